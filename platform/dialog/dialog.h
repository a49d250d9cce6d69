// A small dialog layer on FLTK for the runtime GUI: one dialog window laid out in dialog units
// (one unit is kDialogUnitPixels pixels both ways), group boxes, list boxes with a current row,
// push buttons, inert scroll bars, static texts, an OpenGL child view that repaints when
// something changed (an expose, a user action, a timer its handlers ask for), message boxes
// and modal runs. Controls are found by their numeric id; a control
// without id (group boxes, texts) takes -1. Single-threaded: everything runs in the FLTK loop.
// The library of its own (crv_dialog) keeps FLTK out of every program that shows no dialog.
#pragma once

#include <functional>
#include <memory>
#include <string>

constexpr int kDialogUnitPixels = 2;

// A rectangle in dialog units (x, y of the top-left corner, width, height).
struct DlgRect {
  int x, y, w, h;
};

// The OpenGL child view's handlers. Coordinates are window pixels, origin at the top left.
struct GlViewHandlers {
  // Once, with the GL context current, before the first paint: 0 to go on, -1 when the view
  // cannot be made (it is then hidden and never painted).
  std::function<int(int width, int height)> create;
  // Each frame, with the context current; the layer swaps the buffers afterwards.
  std::function<void(int width, int height)> paint;
  // Mouse: button 1 left, 3 right; down 1 press, 0 release. move with any button held.
  std::function<void(int button, int down, int x, int y)> button;
  std::function<void(int x, int y)> move;
  // Once when the view goes (context still current).
  std::function<void()> destroy;
  // After each paint: the interval in seconds at which the view wants frames without any
  // event, or 0 (also when unset) for none. The frames keep to the ticks of a clock (see
  // frame_clock.h): the time a paint takes does not add to the interval. The view repaints as well when it is exposed, after a user
  // action in the dialog (a button, a list row, an Alt key) and after a mouse event in it.
  std::function<double()> nextFrame;
};

class Dialog {
 public:
  // A dialog of that size in dialog units, with that caption.
  Dialog(int widthUnits, int heightUnits, const char* caption);
  ~Dialog();
  Dialog(const Dialog&) = delete;
  Dialog& operator=(const Dialog&) = delete;

  void addGroupBox(const char* text, DlgRect r);
  void addText(const char* text, DlgRect r);
  // A list box (not sorted); onSelect runs when the user changes the current row.
  void addListBox(int id, DlgRect r, std::function<void()> onSelect);
  void addButton(int id, const char* text, DlgRect r, std::function<void()> onClick,
                 bool isDefault = false);
  void addScrollBar(int id, bool horizontal, DlgRect r);
  // The OpenGL view at a rectangle of window pixels (left, top, right, bottom): RGBA, double
  // buffer, depth. It repaints when something changed (see GlViewHandlers::nextFrame), never
  // from an idle loop. When the display offers no
  // such visual, messageBox("ChoosePixelFormat Failed") and the view takes what it can get.
  void addGlView(int left, int top, int right, int bottom, GlViewHandlers handlers);
  // Runs when the user closes the dialog (window manager close, Escape); true lets it close.
  void onClose(std::function<bool()> ask);
  // Alt + the letter runs the action (the dialog's menu mnemonics).
  void addAltKey(char letter, std::function<void()> action);

  // List boxes.
  void listClear(int id);
  void listAdd(int id, const char* text);
  int listCount(int id) const;
  // Current row (0-based), -1 when none.
  int listCurrent(int id) const;
  void listSetCurrent(int id, int row);
  std::string listText(int id, int row) const;

  // Shows the dialog and runs the loop until it closes (or endModal). Its result.
  int runModal();
  // From now on a console stop request (SIGINT, SIGTERM, SIGHUP) ends runModal as a close
  // does, so that the program takes its normal way out.
  void endOnStopSignal();
  void endModal(int result);
  // Pixel size of the window.
  int pixelWidth() const;
  int pixelHeight() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// A modal message box with an OK button (logged to standard error too when no display).
void messageBox(const char* text, const char* caption = "rundesk");
// The same box shown from the event loop as soon as it runs again (safe from a view's
// handlers, which run while a frame is drawn).
void messageBoxLater(const char* text, const char* caption = "rundesk");
// Runs pending user-interface events for at most seconds (0: only what is pending).
void dialogPump(double seconds);
// True when a display can be opened.
bool dialogHasDisplay();
