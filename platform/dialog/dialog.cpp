// The dialog layer on FLTK 1.3.
#include "platform/dialog/dialog.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Gl_Window.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Scrollbar.H>
#include <FL/fl_ask.H>
#include <FL/x.H>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <map>
#include <vector>

#include "platform/dialog/frame_clock.h"
#include "platform/signals.h"

namespace {

int px(int units) { return units * kDialogUnitPixels; }

// The OpenGL view: creation on the first draw (the context exists only then), a paint per
// draw, and the next frame asked from a timer when the handlers want one, at the ticks of the
// view's frame clock (so that the time a paint takes does not lengthen the period); a mouse
// event repaints it too.
class GlView : public Fl_Gl_Window {
 public:
  GlView(int x, int y, int w, int h, GlViewHandlers handlers)
      : Fl_Gl_Window(x, y, w, h), handlers_(std::move(handlers)) {
    const int wanted = FL_RGB | FL_DOUBLE | FL_DEPTH | FL_ALPHA;
    if (!can_do(wanted)) {
      messageBox("ChoosePixelFormat Failed");
      mode(FL_RGB | FL_DOUBLE);
    } else if (!mode(wanted)) {
      messageBox("SetPixelFormat Failed");
    }
    end();
  }
  ~GlView() override {
    Fl::remove_timeout(hideLater, this);
    Fl::remove_timeout(repaint, this);
    if (created_ == 1 && handlers_.destroy && context()) {
      make_current();
      handlers_.destroy();
    }
  }

  void draw() override {
    if (created_ == 0) {
      created_ = (handlers_.create && handlers_.create(w(), h()) != 0) ? -1 : 1;
      if (created_ < 0) {
        // Not made: no more frames, and the window goes once this draw is over.
        Fl::remove_timeout(repaint, this);
        Fl::add_timeout(0.0, hideLater, this);
        return;
      }
    }
    if (created_ < 0) return;
    if (handlers_.paint) handlers_.paint(w(), h());
    // The handlers may have changed other controls (list rows) while this window was drawn:
    // the loop comes round once more, so that they are drawn too before it waits.
    Fl::add_timeout(0.0, comeRound, nullptr);
    // One pending frame at most, at the clock's next tick: a frame drawn early (an expose, a
    // user action) leaves the tick where it was.
    Fl::remove_timeout(repaint, this);
    const double next = handlers_.nextFrame ? handlers_.nextFrame() : 0.0;
    const double now =
        std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    const double delay = frames_.delayAfterFrame(now, next);
    if (next > 0.0) Fl::add_timeout(delay, repaint, this);
  }

  // A repaint for a user action; nothing for a view that was refused.
  void changed() {
    if (created_ >= 0) redraw();
  }

  int handle(int event) override {
    switch (event) {
      case FL_PUSH:
      case FL_RELEASE:
        if (created_ == 1 && handlers_.button) {
          const int button = Fl::event_button() == FL_RIGHT_MOUSE ? 3 : 1;
          handlers_.button(button, event == FL_PUSH ? 1 : 0, Fl::event_x(), Fl::event_y());
          redraw();
        }
        return 1;
      case FL_DRAG:
        if (created_ == 1 && handlers_.move) {
          handlers_.move(Fl::event_x(), Fl::event_y());
          redraw();
        }
        return 1;
      case FL_MOVE:
      case FL_ENTER:
      case FL_LEAVE:
        return 1;
      default:
        return Fl_Gl_Window::handle(event);
    }
  }

  static void hideLater(void* view) { static_cast<GlView*>(view)->hide(); }
  static void comeRound(void*) {}
  static void repaint(void* view) { static_cast<GlView*>(view)->redraw(); }

 private:
  GlViewHandlers handlers_;
  FrameClock frames_;
  int created_ = 0;   // 0 not yet, 1 made, -1 refused
};

class MainWindow : public Fl_Double_Window {
 public:
  MainWindow(int w, int h, const char* caption) : Fl_Double_Window(w, h) {
    copy_label(caption);
  }
  int handle(int event) override {
    if (event == FL_SHORTCUT && (Fl::event_state() & FL_ALT)) {
      const int key = Fl::event_key();
      for (auto& k : altKeys) {
        if (key == std::tolower(static_cast<unsigned char>(k.first))) {
          k.second();
          return 1;
        }
      }
    }
    return Fl_Double_Window::handle(event);
  }
  std::vector<std::pair<char, std::function<void()>>> altKeys;
};

}  // namespace

struct Dialog::Impl {
  MainWindow* window = nullptr;
  std::map<int, Fl_Hold_Browser*> lists;
  std::map<int, std::function<void()>> actions;   // by control id
  std::vector<std::unique_ptr<std::function<void()>>> callbacks;
  std::vector<std::string> labels;
  std::function<bool()> askClose;
  std::vector<GlView*> views;
  bool running = false;
  bool endOnStop = false;
  int result = 0;

  Fl_Hold_Browser* list(int id) const {
    auto it = lists.find(id);
    return it == lists.end() ? nullptr : it->second;
  }
  // A user action: the views repaint after it.
  void* keep(std::function<void()> f) {
    callbacks.push_back(std::make_unique<std::function<void()>>([this, f = std::move(f)] {
      if (f) f();
      repaintViews();
    }));
    return callbacks.back().get();
  }
  void repaintViews() {
    for (GlView* v : views) v->changed();
  }
};

namespace {

void runAction(Fl_Widget*, void* action) { (*static_cast<std::function<void()>*>(action))(); }

}  // namespace

Dialog::Dialog(int widthUnits, int heightUnits, const char* caption) : impl_(new Impl) {
  Fl::visual(FL_DOUBLE | FL_RGB);
  impl_->window = new MainWindow(px(widthUnits), px(heightUnits), caption ? caption : "");
  impl_->window->end();
  Impl* impl = impl_.get();
  impl->window->callback(
      [](Fl_Widget* w, void* data) {
        Impl* self = static_cast<Impl*>(data);
        if (self->askClose && !self->askClose()) return;
        w->hide();
        self->running = false;
      },
      impl);
}

Dialog::~Dialog() {
  delete impl_->window;   // deletes its children (the view runs its destroy handler)
}

void Dialog::addGroupBox(const char* text, DlgRect r) {
  impl_->window->begin();
  Fl_Box* box = new Fl_Box(FL_ENGRAVED_FRAME, px(r.x), px(r.y), px(r.w), px(r.h), nullptr);
  box->copy_label(text);
  box->align(FL_ALIGN_TOP_LEFT | FL_ALIGN_INSIDE);
  box->labelsize(12);
  impl_->window->end();
}

void Dialog::addText(const char* text, DlgRect r) {
  impl_->window->begin();
  Fl_Box* box = new Fl_Box(FL_NO_BOX, px(r.x), px(r.y), px(r.w), px(r.h), nullptr);
  box->copy_label(text);
  box->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
  impl_->window->end();
}

void Dialog::addListBox(int id, DlgRect r, std::function<void()> onSelect) {
  impl_->window->begin();
  Fl_Hold_Browser* list = new Fl_Hold_Browser(px(r.x), px(r.y), px(r.w), px(r.h));
  list->textsize(12);
  list->callback(runAction, impl_->keep(std::move(onSelect)));
  list->when(FL_WHEN_CHANGED);
  impl_->lists[id] = list;
  impl_->window->end();
}

void Dialog::addButton(int id, const char* text, DlgRect r, std::function<void()> onClick,
                       bool isDefault) {
  impl_->window->begin();
  Fl_Button* b = isDefault ? new Fl_Return_Button(px(r.x), px(r.y), px(r.w), px(r.h))
                           : new Fl_Button(px(r.x), px(r.y), px(r.w), px(r.h));
  b->copy_label(text);
  b->labelsize(12);
  impl_->actions[id] = onClick;
  b->callback(runAction, impl_->keep(std::move(onClick)));
  impl_->window->end();
}

void Dialog::addScrollBar(int, bool horizontal, DlgRect r) {
  impl_->window->begin();
  Fl_Scrollbar* s = new Fl_Scrollbar(px(r.x), px(r.y), px(r.w), px(r.h));
  s->type(horizontal ? FL_HORIZONTAL : FL_VERTICAL);
  impl_->window->end();
}

void Dialog::addGlView(int left, int top, int right, int bottom, GlViewHandlers handlers) {
  impl_->window->begin();
  GlView* view = new GlView(left, top, right - left, bottom - top, std::move(handlers));
  impl_->views.push_back(view);
  impl_->window->end();
}

void Dialog::onClose(std::function<bool()> ask) { impl_->askClose = std::move(ask); }

void Dialog::addAltKey(char letter, std::function<void()> action) {
  Impl* impl = impl_.get();
  static_cast<MainWindow*>(impl_->window)
      ->altKeys.emplace_back(letter, [impl, action = std::move(action)] {
        if (action) action();
        impl->repaintViews();
      });
}

void Dialog::listClear(int id) {
  if (Fl_Hold_Browser* l = impl_->list(id)) l->clear();
}

void Dialog::listAdd(int id, const char* text) {
  if (Fl_Hold_Browser* l = impl_->list(id)) l->add(text ? text : "");
}

int Dialog::listCount(int id) const {
  Fl_Hold_Browser* l = impl_->list(id);
  return l ? l->size() : 0;
}

int Dialog::listCurrent(int id) const {
  Fl_Hold_Browser* l = impl_->list(id);
  return l ? l->value() - 1 : -1;
}

void Dialog::listSetCurrent(int id, int row) {
  Fl_Hold_Browser* l = impl_->list(id);
  if (l && row >= 0 && row < l->size()) l->value(row + 1);
}

std::string Dialog::listText(int id, int row) const {
  Fl_Hold_Browser* l = impl_->list(id);
  if (!l || row < 0 || row >= l->size()) return "";
  const char* t = l->text(row + 1);
  return t ? t : "";
}

int Dialog::runModal() {
  impl_->window->show();
  impl_->running = true;
  impl_->result = 0;
  while (impl_->running && impl_->window->shown()) {
    // A stop signal wakes the wait; the half-second bound covers one that came just before it.
    if ((impl_->endOnStop ? Fl::wait(0.5) : Fl::wait()) < 0) break;
    if (impl_->endOnStop && signalsStopPending()) break;
  }
  impl_->window->hide();
  return impl_->result;
}

void Dialog::endOnStopSignal() {
  impl_->endOnStop = signalsInstallStopHandler() == 1;
}

void Dialog::endModal(int result) {
  impl_->result = result;
  impl_->running = false;
}

int Dialog::pixelWidth() const { return impl_->window->w(); }
int Dialog::pixelHeight() const { return impl_->window->h(); }

namespace {

int boxesOpen = 0;   // message boxes showing (a box's own loop runs the others' callbacks)

// While a box is open, a console stop request (taken only where the program asked for them)
// closes it as closing its window does: the box's own loop would otherwise hold the program.
void closeBoxOnStop(void*) {
  if (signalsStopPending()) {
    if (Fl_Window* box = Fl::modal()) {
      box->do_callback();
      box->hide();
    }
    return;
  }
  Fl::repeat_timeout(0.2, closeBoxOnStop);
}

void showBox(const char* text, const char* caption) {
  fl_message_title(caption);
  if (boxesOpen++ == 0) Fl::add_timeout(0.2, closeBoxOnStop);
  fl_message("%s", text);
  if (--boxesOpen == 0) Fl::remove_timeout(closeBoxOnStop);
}

struct LaterMessage {
  std::string text, caption;
};

void showLater(void* data) {
  if (boxesOpen > 0) {
    // One box at a time (the toolkit has one message window): this one after the open one.
    Fl::add_timeout(0.2, showLater, data);
    return;
  }
  std::unique_ptr<LaterMessage> m(static_cast<LaterMessage*>(data));
  showBox(m->text.c_str(), m->caption.c_str());
}

}  // namespace

void messageBox(const char* text, const char* caption) {
  std::fprintf(stderr, "%s: %s\n", caption ? caption : "rundesk", text ? text : "");
  if (!dialogHasDisplay()) return;
  showBox(text ? text : "", caption ? caption : "rundesk");
}

void messageBoxLater(const char* text, const char* caption) {
  std::fprintf(stderr, "%s: %s\n", caption ? caption : "rundesk", text ? text : "");
  if (!dialogHasDisplay()) return;
  Fl::add_timeout(0.0, showLater,
                  new LaterMessage{text ? text : "", caption ? caption : "rundesk"});
}

void dialogPump(double seconds) {
  if (seconds <= 0)
    Fl::check();
  else
    Fl::wait(seconds);
}

// The connection found here becomes the toolkit's own: a probe that closed its connection
// could leave the server without a client, and a server with none resets itself and turns the
// next connection away, the toolkit's among them. A server that is starting or resetting is
// asked again for a while (three seconds).
bool dialogHasDisplay() {
  if (fl_display) return true;
  const char* name = std::getenv("DISPLAY");
  if (!name || !*name) return false;
  for (int attempt = 0; attempt < 30; ++attempt) {
    if (Display* d = XOpenDisplay(name)) {
      fl_open_display(d);
      return true;
    }
    const struct timespec pause = {0, 100 * 1000 * 1000};  // 0.1 s
    nanosleep(&pause, nullptr);
  }
  return false;
}
