// The instrument panel of the drone sample: the horizon and the label of the engine's HMI
// window with their runtime code, their records, and the horizon's picture written beside the
// database when it is saved.
#include "tools/sample_db/sample_builder.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "core/text_io.h"
#include "core/whole_file.h"
#include "database/database.h"
#include "hmi/hmi_member.h"
#include "hmi/sprite_mgr.h"

using namespace sample_build;

namespace {

// The panel "Cockpit" of the engine's HMI window: the horizon "Attitude" (hmi_horizon) over the
// label "Readout" (hmi_label). Their runtime code runs in the engine at the sprites' rate and
// reads the drone: the horizon rolls with its rate of turn (the bank of a coordinated turn) and
// pitches with its climb rate; the label shows its speed, altitude and the distance it has flown.
// The widget classes live in their plug-ins, which the kernel loads: the builder sets their
// fields through their records (the layout their libraries read), then their code.

// What both widgets' code shares: the time of the last tic among their variables; at the start
// of their step, the widget as its class (name) and the drone's dynamics, found through the
// HMI's scenario (nothing done without either), and the time.
const std::string kLastTimeVariable =
    "double lastTime = -1.0;   // the time of the last tic, -1 before the first\n";

std::string droneStep(const std::string& widgetClass, const std::string& name, const char* rest) {
  return widgetClass + "* " + name + " = dynamic_cast<" + widgetClass + "*>(db);\n" +
         R"(Cv_Scenario* scn = cv_rtc->hmi ? cv_rtc->hmi->scenario() : NULL;
Cv_Entity* drone = scn ? scn->findEntity("drone") : NULL;
BasicDyn* dyn = drone ? drone->getDyn() : NULL;
if (!)" + name + R"( || !dyn) return 0;
const double now = cv_rtc->getCurrentTime();
)" + rest;
}

const std::string kHorizonVariables = kLastTimeVariable +
    "double lastAzim = 0.0;    // the drone's heading then (radians, clockwise from north)\n"
    "double turnRate = 0.0;    // its rate of turn as the indicator shows it (radians a second)\n";
const std::string kHorizonRuntime = droneStep(
    "Horizon", "h", R"(const double azim = dyn->getAzim();
const double speed = dyn->getSpeed();
if (now < lastTime) {   // a new run or a jump back in a replay
   lastTime = -1.0;
   turnRate = 0.0;
}
if (lastTime >= 0.0 && now > lastTime) {
   double turn = azim - lastAzim;
   while (turn > M_PI) turn -= 2.0 * M_PI;
   while (turn < -M_PI) turn += 2.0 * M_PI;
   // The rate of turn through the indicator's lag of 8 s: the drone turns at its path's
   // corners at once, and the horizon stays banked for a while after such a turn.
   turnRate = turnRate * exp(-(now - lastTime) / 8.0) + turn / 8.0;
}
if (lastTime < 0.0 || now > lastTime) {
   lastTime = now;
   lastAzim = azim;
}
// The bank of a coordinated turn at that rate, over the horizon's quarter turn.
h->rollValue = (float) (atan(speed * turnRate / 9.81) / (0.5 * M_PI));
// The climb angle over a quarter turn: 1 climbs straight up.
const double climb = dyn->getVerticalSpeed();
const double ratio = speed > 0.1 ? climb / speed : 0.0;
h->pitchValue = (float) (asin(ratio > 1.0 ? 1.0 : (ratio < -1.0 ? -1.0 : ratio)) / (0.5 * M_PI));
h->layout();
)");
const std::string kLabelVariables = kLastTimeVariable +
    "double flown = 0.0;       // metres the drone has flown since the run started\n"
    "WCoord last;              // the drone's position at the last tic\n";
const std::string kLabelRuntime = droneStep(
    "Label", "l", R"(if (now < lastTime) lastTime = -1.0;   // a new run or a jump back in a replay
if (lastTime < 0.0) flown = 0.0;
else if (now > lastTime) flown += tadDistance(last, *drone->getPos());
lastTime = now;
last = *drone->getPos();
char text[80];
// Speed, altitude, distance flown.
snprintf(text, sizeof text, "%.0f m/s  %.0f m  %.0f m", dyn->getSpeed(), dyn->getAltitude(),
         flown);
l->setText(text);
)");

// The sky-and-ground picture of the horizon: a file of the database folder (kept under its
// bare name, which a load finds beside the database's files).
constexpr const char* kHorizonPicture = "viredored_horizon.tga";
constexpr const char* kHorizonName = "Attitude";
constexpr const char* kLabelName = "Readout";
// The HMI area, which the engine's HMI window takes as its place on the screen and its size:
// 260 x 400 right of rundesk's dialog (1010 pixels wide at the screen's left edge), within a
// screen 1280 pixels wide. Design coordinates are the window's (y up) plus the area's place.
constexpr int kHmiX = 1016, kHmiY = 20, kHmiWidth = 260, kHmiHeight = 400;
// The horizon's frame (a square larger than its clip window by the picture's turn and pitch
// shift), its clip window, the label's frame: centres in window pixels.
constexpr float kHorizonX = kHmiX + 130, kHorizonY = kHmiY + 250, kHorizonSize = 320;
constexpr int kClipSize = 180;
constexpr float kLabelX = kHmiX + 130, kLabelY = kHmiY + 60, kLabelWidth = 250, kLabelHeight = 30;

std::string recordText(const std::function<void(FILE*)>& write) {
  char* data = nullptr;
  size_t size = 0;
  FILE* f = open_memstream(&data, &size);
  if (f == nullptr) return "";
  write(f);
  std::fclose(f);
  std::string text(data != nullptr ? data : "", size);
  std::free(data);
  return text;
}

// Reads a record (its manager's layout) into a widget; 1 done.
int readRecord(Sprite* sprite, const std::string& text) {
  FILE* f = fmemopen(const_cast<char*>(text.data()), text.size(), "r");
  if (f == nullptr) return 0;
  const int ok = sprite->read(f, sprite->manager->dataVersion(), 610);
  std::fclose(f);
  return ok;
}

// The horizon's record: its shape (fill off, the frame, the pictures), the sprite's own part,
// the strip's (pitch offsets of +-30, the clip window at the centre) and the horizon's (the
// default roll ranges, the symbol of style 2, two bars).
std::string horizonRecord(Sprite* s, const std::string& pictures) {
  char text[512];
  std::snprintf(text, sizeof text, "0\t50\t0\t0\n%f\t%f\t%f\t%f\n", (double)kHorizonX,
                (double)kHorizonY, (double)kHorizonSize, (double)kHorizonSize);
  std::string r = text;
  r += pictures.empty() ? "0\n" : pictures;
  r += recordText([&](FILE* f) { s->Sprite::write(f); });
  std::snprintf(text, sizeof text, "0\t%f\t%f\n%f\t%f\n%d\t%d\n%f\t%f\n0\t0\t0\n", -30.0, 30.0,
                -1.0, 1.0, kClipSize, kClipSize, (double)kHorizonX, (double)kHorizonY);
  r += text;
  std::snprintf(text, sizeof text, "%f\t%f\n%f\t%f\n%d\t\n", -M_PI / 2, M_PI / 2, -1.0, 1.0, 2);
  return r + text;
}

// The label's record: the text, a filled background, the frame, the sprite's own part and the
// text style (the 9 x 15 bitmap face in white: no font file of the machine that builds it).
std::string labelRecord(Sprite* s) {
  char text[256];
  std::snprintf(text, sizeof text, "1\t50\n%f\t%f\t%f\t%f\n", (double)kLabelX, (double)kLabelY,
                (double)kLabelWidth, (double)kLabelHeight);
  std::string r = recordText([&](FILE* f) { fileWriteString(f, "drone"); });
  r += text;
  r += recordText([&](FILE* f) { s->Sprite::write(f); });
  TextStyle style;
  style.setGlutFont(TEXT_GLUT_BITMAP, 0);
  style.colour = 0xFFFFFF;
  return r + recordText([&](FILE* f) { style.write(f); });
}

Sprite* makeSprite(Builder& b, HmiSprites* root, const char* kind, const char* name) {
  SpriteMgr* mgr = root->findMgrByName(kind);
  if (mgr == nullptr || mgr->createSprite(name, 0) != nullptr || mgr->findSprite(name) == nullptr) {
    b.fail(std::string("no sprite kind ") + kind + " in the sprite catalogue of <install>/Sprite (CORVANE_DIR)");
    return nullptr;
  }
  return mgr->findSprite(name);
}

}  // namespace

namespace sample_build {

void addPanel(Builder& b) {
  HmiSprites* root = hmiOf(&b.db);
  if (root == nullptr) return b.fail("the database has no HMI");
  // Only the two kinds in use are generated and linked.
  b.db.options.usedSpritesOnly = 1;
  root->clearPanels();
  root->current = nullptr;
  root->setPlacement(kHmiX, kHmiY, kHmiWidth, kHmiHeight);
  root->color = 0x302018;   // the window's background, a dark slate (0xBBGGRR)
  Sprite* horizon = makeSprite(b, root, "Horizon", kHorizonName);
  Sprite* label = horizon != nullptr ? makeSprite(b, root, "Label", kLabelName) : nullptr;
  if (label == nullptr) return;
  label->setColor(0x402010);   // the background, dark blue (0xBBGGRR)
  for (Sprite* s : {horizon, label}) {
    s->setVisible(1);
    s->setSelected(0);
  }
  if (!readRecord(horizon, horizonRecord(horizon, "")) || !readRecord(label, labelRecord(label)))
    return b.fail("a widget of the panel does not read its own record");
  setCodeText(horizon->variable, kHorizonVariables.c_str());
  setCodeText(horizon->runtime, kHorizonRuntime.c_str());
  setCodeText(label->variable, kLabelVariables.c_str());
  setCodeText(label->runtime, kLabelRuntime.c_str());
  HmiPanel* cockpit = root->getOrCreatePanel("Cockpit");
  cockpit->placeSprite(nullptr, horizon);
  cockpit->placeSprite(nullptr, label);
  root->title = "target_and_drone";
  root->prepare();
}

}  // namespace sample_build

namespace {

// The horizon's picture: 256 x 256, sky over ground with a white horizon line and a pitch
// ladder, as an uncompressed true-colour TGA (rows from the bottom).
int writeHorizonPicture(const std::string& path) {
  constexpr int kSize = 256;
  unsigned char head[18] = {0, 0, 2};
  head[12] = kSize & 0xFF, head[13] = kSize >> 8, head[14] = kSize & 0xFF, head[15] = kSize >> 8;
  head[16] = 24;
  std::string pixels;
  pixels.reserve(kSize * kSize * 3);
  for (int y = 0; y < kSize; y++)
    for (int x = 0; x < kSize; x++) {
      const int above = y - kSize / 2;   // rows above the horizon are sky
      unsigned char r = 40, g = 120, bl = 220;   // sky
      if (above < 0) r = 140, g = 90, bl = 40;   // ground
      const bool horizonLine = above >= -2 && above < 2;
      const bool rung = (above % 32 == 0) && above != 0 && x > 96 && x < 160;
      if (horizonLine || rung) r = g = bl = 255;
      pixels += static_cast<char>(bl);
      pixels += static_cast<char>(g);
      pixels += static_cast<char>(r);
    }
  FILE* f = wholeFileCreateAsGiven(path.c_str());
  if (f == nullptr) return 0;
  bool ok = std::fwrite(head, 1, sizeof head, f) == sizeof head &&
            std::fwrite(pixels.data(), 1, pixels.size(), f) == pixels.size();
  return wholeFileFinish(f, ok);
}

}  // namespace

namespace sample_build {

// The horizon's picture beside the database: written into the folder, then given to the
// horizon as a load of that folder reads it (its bare name, found beside the database).
int saveHmiPictures(Database& db, const std::string& dir, std::string* why) {
  HmiSprites* root = hmiOf(&db);
  SpriteMgr* mgr = root != nullptr ? root->findMgrByName("Horizon") : nullptr;
  Sprite* horizon = mgr != nullptr ? mgr->findSprite(kHorizonName) : nullptr;
  if (horizon == nullptr) return 1;
  const std::string file = dir + "/" + kHorizonPicture;
  errno = 0;
  if (!writeHorizonPicture(file)) {
    if (why) *why = "cannot write the horizon's picture " + file + withSystemError();
    return 0;
  }
  std::snprintf(db.folder, sizeof db.folder, "%s", dir.c_str());
  DatabaseLoadScope scope(&db);
  // One picture: code, kind, size; width, height; path, display name, name.
  const std::string pictures = "1\n0\t0\t1.000000\n256\t256\n" + recordText([](FILE* f) {
                                 fileWriteString(f, kHorizonPicture);
                                 fileWriteString(f, "");
                                 fileWriteString(f, "viredored_horizon");
                               });
  // The code blocks come back with the sprite's own part of the record.
  if (!readRecord(horizon, horizonRecord(horizon, pictures))) {
    if (why) *why = "the horizon does not read its picture";
    return 0;
  }
  return 1;
}

}  // namespace sample_build
