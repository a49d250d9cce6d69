// The drawing companion of the default feature library: each item draws itself.
#include "database/features.h"

extern "C" __attribute__((visibility("default"))) int draw(Feature* feature, OpenGlLib* context,
                                                          int code) {
  (void)code;
  if (!feature || !context) return 0;
  feature->draw(context);
  return 1;
}
