// The MAK HLA 1.3 adapter of the generated federates (its time callbacks take RTIfedTime).
#pragma once

#include "Hla13/BaseFederateAmbassador13.h"

typedef BaseFederateAmbassador13<RTIfedTime> BaseFederateAmbassador;
