// The companion of the test feature library: its draw counts the features it was given.
class Feature;
class OpenGlLib;

namespace {
int g_drawn = 0;
}

extern "C" __attribute__((visibility("default"))) int draw(Feature* feature, OpenGlLib* context,
                                                          int code) {
  (void)context;
  if (feature && code == 0) g_drawn++;
  return 1;
}

extern "C" __attribute__((visibility("default"))) int stubFeaturesDrawn() { return g_drawn; }
