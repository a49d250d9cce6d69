// The runtime GUI's program state and handlers, apart from the window system: the dialog's
// buttons and lists (Load, Delete, Create, START, Freeze, STOP, entity selection), the map
// view's creation, frame and mouse, and the list refreshes. The dialog itself (platform/dialog)
// calls these; the tests call them through a list stand-in. One instance per process: the
// link's attach hooks reach it.
// Times: START waits up to quitWaitMs for an engine told to quit to let go (and is refused if
// it does not), then polls the state word every 500 ms, for at most startWaitMs; Freeze and STOP
// wait 100 ms after their request.
#pragma once

#include <string>

#include "draw/gl_window.h"

class Database;
class ScnRep;
class Base;
class Repository;

// Control ids of the main dialog.
enum DeskControl {
  IDC_ENTITIES = 1001,
  IDC_START = 1002,
  IDC_STOP = 1003,
  IDC_LOAD = 1004,
  IDC_DELETE = 1005,
  IDC_CREATE = 1006,
  IDC_SCENARIOS = 1010,
  IDC_CATALOG = 1011,
  IDC_HSCROLL = 1014,
  IDC_VSCROLL = 1015,
  IDC_FREEZE = 1016
};

// The dialog's three lists and its message box, as the handlers see them.
class DeskLists {
 public:
  virtual ~DeskLists() = default;
  virtual void clear(int id) = 0;
  virtual void add(int id, const char* text) = 0;
  virtual int current(int id) const = 0;   // -1 when none
  virtual void setCurrent(int id, int row) = 0;
  virtual void message(const char* text) = 0;
};

// Tool states shared with the drawing context.
enum DeskTool { TOOL_NONE = 0, TOOL_SELECT_RECT = 25, TOOL_DRAG = 26, TOOL_ZOOM_RECT = 49 };

class Rundesk {
 public:
  explicit Rundesk(DeskLists* lists);
  ~Rundesk();
  Rundesk(const Rundesk&) = delete;
  Rundesk& operator=(const Rundesk&) = delete;

  // The map view's creation, with its GL context current: the link attached, the feature
  // catalogues read, the viewport set and the database "viredored" loaded (data/db/console of
  // the install, else data/samples/console). 0, or -1 with the reason in lastMessage (also
  // shown) when no database could be loaded.
  int createView(int width, int height);
  // The view goes: the database emptied, the link detached.
  void destroyView();
  // Dialog initialisation: the Scenarios list from the database.
  void fillScenarios();
  // One frame of the map view (projection, clear, scenario, status, pump, texts, tool
  // rectangles) without the buffer swap.
  void paint(int width, int height);
  // The dialog's paint: the Entities row follows a selection made on the map.
  void dialogPaint();
  // The interval in seconds between the map view's frames when nothing else happens (the
  // dialog keeps them to the ticks of its frame clock): while a run is starting, live or
  // stopping (state words 3 to 8), one tick of kLiveFrameRate, whatever the engine's rate
  // (each frame pumps what the engine sent since the one before); otherwise 0, for none (the
  // view repaints on user actions and exposes only).
  static constexpr int kLiveFrameRate = 60;
  double frameInterval() const;

  void load();
  void selectEntity();
  void deleteEntity();
  void create();
  // 1 when the engine came up and the run started; 0 when refused (among others while a run is
  // under way on the link: starting, live, pausing or stopping) or the engine never reported
  // ready (the user is told). What the engine-to-GUI rings still hold is taken off unread first.
  int start();
  void freeze();
  void stop();

  // Mouse in view pixels (origin top left); button 1 left, 3 right.
  void mouseDown(int button, int x, int y);
  void mouseUp(int button);
  void mouseMove(int x, int y);

  void refreshEntities();

  Database* database() const { return db_; }
  ScnRep* scenario() const { return scenario_; }
  Base* selection() const { return selection_; }
  int toolState() const { return toolState_; }
  void setToolState(int tool) { toolState_ = tool; }
  const std::string& lastMessage() const { return lastMessage_; }
  int viewWidth() const { return width_; }
  int viewHeight() const { return height_; }

  int startWaitMs = 60000;   // how long START waits for the engine to report ready
  int quitWaitMs = 10000;    // how long START waits for an engine told to quit to let go

  // A frame's check of a run under way (states 3 to 8): when nothing but this GUI holds the
  // control block, the engine has ended without a word; the block is set to 9 with the run word
  // cleared, the user is told and the run's entities are dropped as STOP drops them. True then.
  bool checkEngineGone();

 private:
  void tell(const std::string& text);
  // STOP's side of the GUI: a runtime selection cleared, the drawing plug-in told, the
  // scenario's runtime entities dropped and the database's runtime state reset.
  void dropRun();
  static void resetToolHook();
  static void clearSelectionHook();

  DeskLists* lists_;
  Database* db_ = nullptr;
  Repository* repository_ = nullptr;
  ScnRep* scenario_ = nullptr;
  Base* selection_ = nullptr;
  Base* previous_ = nullptr;
  int toolState_ = 0;
  int button_ = 0;            // -1 left down, 1 right down, 0 none
  float lastX_ = 0, lastY_ = 0;
  GuiRect selectRect_{0, 0, 0, 0};
  GuiRect zoomRect_{0, 0, 0, 0};
  int selectionChanged_ = 0;
  int runtimeListed_ = 0;
  int justLoaded_ = 0;        // the next frame is the first after Load     // change count of the runtime entity list the Entities list shows
  int width_ = 0, height_ = 0;
  int attached_ = 0;
  std::string lastMessage_;
};

// The scroll of the network diagram as the kernel keeps it (GuiState): rundesk has no diagram
// editor, so all three stay 0.
int guiDiagramScrolled();
int guiScrollX();
int guiScrollY();
