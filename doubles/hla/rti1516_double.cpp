// The recording double behind our IEEE 1516 API header under kind 4's names (namespace rti1516).
#include "doubles/hla/include/rti1516/RTI/RTI1516.h"
#include "doubles/hla/hla_double.h"

#pragma GCC diagnostic ignored "-Wdeprecated-declarations"  // auto_ptr, as the published API has it

namespace rti1516 {
#include "doubles/hla/rti_double_impl.inc"
}  // namespace rti1516
