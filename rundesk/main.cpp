// rundesk: the runtime GUI. One dialog ("Corvane Sample Runtime GUI") with the Scenarios,
// Entities and Catalog lists, the Load, Delete, Create, START, Freeze and STOP buttons and the
// OpenGL map view; the program ends when the dialog closes. Alt+A opens the About box.
// The install folder is CORVANE_DIR; the database "viredored" is loaded from its
// data/db/console, else its data/samples/console.
#include <cstdio>

#include "platform/dialog/dialog.h"
#include "rundesk/desk.h"

namespace {

class DialogLists : public DeskLists {
 public:
  explicit DialogLists(Dialog* d) : d_(d) {}
  void clear(int id) override { d_->listClear(id); }
  void add(int id, const char* text) override { d_->listAdd(id, text); }
  int current(int id) const override { return d_->listCurrent(id); }
  void setCurrent(int id, int row) override { d_->listSetCurrent(id, row); }
  void message(const char* text) override { messageBoxLater(text, "rundesk"); }

 private:
  Dialog* d_;
};

void showAbout() {
  Dialog about(235, 55, "Corvane Runtime User Control Sample");
  about.addGroupBox("", DlgRect{11, 17, 20, 20});   // the place of the application icon
  about.addText("Corvane Runtime GUI", DlgRect{40, 10, 119, 8});
  about.addText("Sample Demo", DlgRect{40, 25, 119, 8});
  about.addButton(1, "OK", DlgRect{178, 7, 50, 14}, [&about] { about.endModal(1); }, true);
  about.runModal();
}

}  // namespace

int main() {
  if (!dialogHasDisplay()) {
    std::fprintf(stderr, "rundesk: no X display (DISPLAY is not set or does not answer)\n");
    return 1;
  }
  Rundesk* current = nullptr;   // the view's destroy handler may run after the dialog's loop
  Dialog dlg(505, 399, "Corvane Sample Runtime GUI");
  DialogLists lists(&dlg);
  Rundesk desk(&lists);
  current = &desk;

  dlg.addGroupBox("Scenarios", DlgRect{7, 7, 73, 78});
  dlg.addListBox(IDC_SCENARIOS, DlgRect{11, 17, 65, 53}, [] {});
  dlg.addButton(IDC_LOAD, "Load", DlgRect{14, 72, 58, 10}, [&desk] { desk.load(); });
  dlg.addGroupBox("Entities", DlgRect{7, 91, 73, 94});
  dlg.addListBox(IDC_ENTITIES, DlgRect{13, 101, 63, 68}, [&desk] { desk.selectEntity(); });
  dlg.addButton(IDC_DELETE, "Delete", DlgRect{15, 171, 58, 10}, [&desk] { desk.deleteEntity(); });
  dlg.addGroupBox("Catalog", DlgRect{7, 193, 73, 80});
  dlg.addListBox(IDC_CATALOG, DlgRect{13, 204, 64, 53}, [] {});
  dlg.addButton(IDC_CREATE, "Create", DlgRect{16, 260, 58, 10}, [&desk] { desk.create(); });
  dlg.addGroupBox("Controls", DlgRect{7, 283, 74, 67});
  dlg.addButton(IDC_START, "START", DlgRect{11, 293, 66, 13}, [&desk] { desk.start(); });
  dlg.addButton(IDC_FREEZE, "Freeze", DlgRect{11, 313, 65, 12}, [&desk] { desk.freeze(); });
  dlg.addButton(IDC_STOP, "STOP", DlgRect{11, 331, 66, 13}, [&desk] { desk.stop(); });
  dlg.addScrollBar(IDC_HSCROLL, true, DlgRect{83, 384, 407, 8});
  dlg.addScrollBar(IDC_VSCROLL, false, DlgRect{490, 7, 8, 377});
  dlg.addAltKey('a', showAbout);

  GlViewHandlers view;
  view.create = [&desk](int w, int h) {
    const int r = desk.createView(w, h);
    if (r == 0) desk.fillScenarios();
    return r;
  };
  view.paint = [&desk](int w, int h) {
    desk.paint(w, h);
    desk.dialogPaint();
  };
  view.button = [&desk](int button, int down, int x, int y) {
    if (down)
      desk.mouseDown(button, x, y);
    else
      desk.mouseUp(button);
  };
  view.move = [&desk](int x, int y) { desk.mouseMove(x, y); };
  view.nextFrame = [&desk] { return desk.frameInterval(); };
  view.destroy = [&current] {
    if (current) current->destroyView();
  };
  dlg.addGlView(168, 15, 980, 720, view);
  // Killed from a console, it still leaves the engine link as a close does.
  dlg.endOnStopSignal();
  dlg.runModal();
  desk.destroyView();
  current = nullptr;
  return 0;
}
