// rundesk_shot <file.bmp>: saves the whole screen of the display (DISPLAY) as a BMP file.
#include <cstdio>

#include "core/screen_grab.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: rundesk_shot <file.bmp>\n");
    return 2;
  }
  if (!grabScreen(argv[1])) {
    const char* why = grabScreenError();
    std::fprintf(stderr, "rundesk_shot: %s\n", why ? why : "cannot capture the screen");
    return 1;
  }
  return 0;
}
