// The desktop through the X display named by DISPLAY: screen size, capture of a rectangle of
// the root window, and text placed on the CLIPBOARD selection. Nothing outside platform/ sees X11.
// Captured pixels are handed out as device-independent bitmap rows: bottom row first, each
// row padded to a multiple of 4 bytes, blue-green-red byte order (plus one unused byte at
// 32 bits per pixel). One thread at a time.
#pragma once

struct ScreenBitmap;  // a captured rectangle of the screen

// Size of the default screen in pixels; 1 on success, 0 when no display can be opened.
int screenSize(int* width, int* height);

// Captures width x height pixels whose top-left corner is (x, y) on the default screen. Parts
// of the rectangle outside the screen are black. Null when width or height is below 1, the
// rectangle holds more than 2^28 pixels or its memory cannot be had, no display can be opened,
// or the server refuses the capture.
ScreenBitmap* screenCapture(int x, int y, int width, int height);

// Width, height, planes (1) and bits per pixel (24 or 32, the display's pixel size; other
// pixel sizes are handed out at 32) of a capture; 1 on success, 0 for null.
int screenBitmapDescribe(const ScreenBitmap* bitmap, int* width, int* height, int* planes,
                         int* bitsPerPixel);

// Writes the capture's rows in the layout above at its own bits per pixel into out, which
// holds at least bytes; returns the number of rows written, 0 when out is too small.
int screenBitmapRows(const ScreenBitmap* bitmap, unsigned char* out, long long bytes);

void screenBitmapFree(ScreenBitmap* bitmap);

// Places the text on the CLIPBOARD selection as plain text (UTF8_STRING, STRING, TEXT). A
// background process of ours owns the selection and answers other programs until another
// program takes the selection over or the display closes. Returns 1 when the selection is
// ours; 0 with a diagnostic line on the standard error when there is no display, the text is
// too long for one transfer, or the selection could not be taken.
int clipboardSetText(const char* text);
