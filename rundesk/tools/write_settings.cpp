// rundesk_settings: writes the application settings file "default.db" of an install folder
// (CORVANE_DIR) with the default settings for that folder, so that the GUI of the install
// starts from a settings file of its own. An existing file is left as it is.
#include <cstdio>

#include "database/preferences.h"

int main(int argc, char** argv) {
  (void)argv;
  if (argc != 1) {
    std::fprintf(stderr, "usage: CORVANE_DIR=<install> rundesk_settings\n");
    return 2;
  }
  Preferences settings;   // the defaults of the install, or the file it already holds
  if (!settings.settingsMissing) {
    std::printf("rundesk_settings: %s kept\n", settings.settingsPath());
    return 0;
  }
  if (!settings.save()) {
    std::fprintf(stderr, "rundesk_settings: cannot write the settings file of CORVANE_DIR\n");
    return 1;
  }
  std::printf("rundesk_settings: %s written\n", settings.settingsPath());
  return 0;
}
