#include "dbobj/interface_services.h"

#include <cstring>

#include "core/temp_strings.h"
#include "dbobj/base_obj.h"
#include "dbobj/interface_class.h"

int InterfaceServices::isNamedOrDerived(BaseObj* dataModel, const char* name) {
  if (name == nullptr) return 0;
  // Walk up the base chain; a chain that loops ends after a bounded number of steps. A name is
  // compared as a class holds it (cut to its field), so a long one finds its class.
  int steps = 0;
  char held[sizeof CInterface::name], wanted[sizeof CInterface::name];
  copyField(wanted, sizeof wanted, name);
  for (BaseObj* m = dataModel; m != nullptr && steps < 1000; m = baseDataModel(m), steps++)
    if (m->name != nullptr) {
      copyField(held, sizeof held, m->name);
      if (std::strcmp(held, wanted) == 0) return 1;
    }
  return 0;
}

const char* InterfaceServices::routineDefaultDataText() {
  static const char* const text =
      "// Declare here your data (for the interface)\n"
      "// All parameters are private to the Routine.\n"
      "// To define Interface (public), add //&& LBL[...\n"
      "\n"
      "   float speed;  //&&  DEF[] UNIT[m/s]\n"
      "   // add your declarations here...\n";
  char* out = strGetNew(300);
  if (out == nullptr) return text;
  std::strncpy(out, text, 300);
  out[300] = '\0';
  return out;
}

namespace {
InterfaceServices defaultServices;
InterfaceServices* installed = &defaultServices;
}  // namespace

InterfaceServices* interfaceServices() { return installed; }

void setInterfaceServices(InterfaceServices* services) {
  installed = services ? services : &defaultServices;
}
