// The KD HLA 1.3 RTI's header name for the interface of RTI.hh.
#pragma once

#include "RTI.hh"
