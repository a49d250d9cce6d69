#include "hla_federate_hdr.h"
