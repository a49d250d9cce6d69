// The recording double behind our IEEE 1516.1-2010 API header (namespace rti1516e, RTI kind 3).
#include "doubles/hla/include/rti1516e/RTI/RTI1516.h"
#include "doubles/hla/hla_double.h"

namespace rti1516e {
#include "doubles/hla/rti_double_impl.inc"
}  // namespace rti1516e
