// The Pitch adapter under the folder name the Pitch HLA 1.3 ambassador's own include gives.
#pragma once

#include "Hla13/PitchFederateAmbassador.h"
