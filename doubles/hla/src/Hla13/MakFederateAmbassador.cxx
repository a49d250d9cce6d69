// The adapter source the HLA settings name by default: the adapter is whole in its header
// (our own, on every RTI), so this unit only compiles it once with the engine.
#include "Hla13/MakFederateAmbassador.h"
