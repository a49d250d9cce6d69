// The recording double behind our IEEE 1516 API header under kind 1's names (namespace RTI).
#include "doubles/hla/include/pitch1516/RTI/RTI1516.h"
#include "doubles/hla/hla_double.h"

#pragma GCC diagnostic ignored "-Wdeprecated-declarations"  // auto_ptr, as the published API has it

namespace RTI {
#include "doubles/hla/rti_double_impl.inc"
}  // namespace RTI
