// The desktop through the X display named by DISPLAY: screen size, capture of a rectangle of
// the root window, and text placed on the CLIPBOARD selection. Nothing outside platform/ sees X11.
// One thread at a time.
#pragma once

#include <cstdint>
#include <vector>

// A captured rectangle of the screen: width * height values 0x00RRGGBB, top row first, and
// the display's pixel size (24 or 32; other pixel sizes are handed out at 32).
struct ScreenBitmap {
  int width = 0;
  int height = 0;
  int bitsPerPixel = 32;
  std::vector<uint32_t> pixels;
};

// Size of the default screen in pixels; 1 on success, 0 when no display can be opened.
int screenSize(int* width, int* height);

// Captures width x height pixels whose top-left corner is (x, y) on the default screen. Parts
// of the rectangle outside the screen are black. Null when width or height is below 1, the
// rectangle holds more than 2^28 pixels or its memory cannot be had, no display can be opened,
// or the server refuses the capture.
ScreenBitmap* screenCapture(int x, int y, int width, int height);

void screenBitmapFree(ScreenBitmap* bitmap);

// Places the text on the CLIPBOARD selection as plain text (UTF8_STRING, STRING, TEXT). A
// background process of ours owns the selection and answers other programs until another
// program takes the selection over or the display closes. Returns 1 when the selection is
// ours; 0 with a diagnostic line on the standard error when there is no display, the text is
// too long for one transfer, or the selection could not be taken.
int clipboardSetText(const char* text);
