// The KD adapter under the name the KD federate's sources include.
#pragma once

#include "Hla13/KdFederateAmbassador.h"
