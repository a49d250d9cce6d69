// One frame of an HMI panel of 20 widgets (5 horizons, 5 strips, 5 labels and 5 pictures, from
// the widget libraries an engine links) drawn by the display manager (`Cv_Hmi::draw`) into a
// 1024 x 768 offscreen surface, finished with glFinish; beside it, in the same run, an empty
// frame (clear and glFinish). The runtime sprites are built as an engine builds them: the
// design sprites in the engine's HMI root, a generated-style sprite table and factory.
#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "benchmarks/support/offscreen_surface.h"
#include "core/kernel_flavour.h"
#include "draw/opengl_lib.h"
#include "engine/hmi/cv_hmi.h"
#include "engine/hmi/engine_hmi.h"
#include "engine/kernel/generated_entry.h"
#include "hmi/sprite_mgr.h"
#include "platform/fs.h"
#include "plugins/hmi_horizon/hmi_horizon.h"
#include "plugins/hmi_label/hmi_label.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;

std::string scratchFolder() {
  const char* tmp = std::getenv("TMPDIR");
  return std::string(tmp && *tmp ? tmp : "/tmp") + "/bench_hmi_panel_" + std::to_string(getpid());
}

// An install whose labels' face is DejaVu Sans, as the staged install has it.
void stageFont(const std::string& install) {
  const std::string fonts = install + "/Data/Resource/Fonts";
  fsMakeDirs(fonts.c_str());
  const std::string face = fonts + "/Vanilla.ttf";
  if (symlink("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", face.c_str()) != 0)
    std::fprintf(stderr, "cannot stage the labels' face: %s\n", face.c_str());
  setenv("CORVANE_DIR", install.c_str(), 1);
}

// A 64 x 64 picture, sky over ground, as a 24-bit BMP.
std::string writePicture(const std::string& folder) {
  const std::string path = folder + "/panel.bmp";
  const int w = 64, h = 64, row = w * 3, size = 54 + row * h;
  unsigned char header[54] = {'B', 'M'};
  auto put32 = [&](int at, int v) {
    for (int i = 0; i < 4; i++) header[at + i] = (unsigned char)(v >> (8 * i));
  };
  put32(2, size);
  put32(10, 54);
  put32(14, 40);
  put32(18, w);
  put32(22, h);
  header[26] = 1;
  header[28] = 24;
  put32(34, row * h);
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return "";
  std::fwrite(header, 1, sizeof header, f);
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) {
      const unsigned char sky[3] = {230, 160, 60}, ground[3] = {40, 90, 140};   // B, G, R
      std::fwrite(y < h / 2 ? ground : sky, 1, 3, f);
    }
  std::fclose(f);
  return path;
}

// The generated side: a "%s_Spt" class per sprite doing nothing per step.
class PanelSpt : public Cv_Sprite {
 public:
  explicit PanelSpt(int id) : Cv_Sprite(id) {}
  int tic() override { return 0; }
};
Cv_Sprite* makeSprite(const SpriteTbl& def, Sprite*) { return new PanelSpt(def.id); }

class Panel {
 public:
  bool build(std::string* why) {
    kernelSetEngine(1);
    if (!surface.open(why)) return false;
    folder = scratchFolder();
    stageFont(folder);
    picture = writePicture(folder);
    root.managers.addElem(new HorizonMgr("Horizon", &root, nullptr));
    root.managers.addElem(new StripMgr("Strip", &root, nullptr));
    root.managers.addElem(new LabelMgr("Label", &root, nullptr));
    root.managers.addElem(new TexShapeMgr("TexShape", &root, nullptr));
    root.posX = root.posY = 0;
    root.color = 0x202020;
    const char* kinds[] = {"Horizon", "Strip", "Label", "TexShape"};
    const int codes[] = {SP_Horizon, SP_Strip, SP_Label, SP_TexShape};
    for (int i = 0; i < 20; i++) {
      const int k = i % 4;
      SpriteMgr* m = root.findMgrByName(kinds[k]);
      const std::string name = std::string(kinds[k]) + std::to_string(i);
      if (m->createSprite(name.c_str(), 0)) continue;
      Sprite* s = m->findSprite(name.c_str());
      s->moveBy(110.0f + 200.0f * (i % 5), 100.0f + 190.0f * (i / 5));
      s->setColor(0x00FF00);
      s->setVisible(1);
      if (auto* shape = dynamic_cast<TexShape*>(s)) shape->addPicture(picture.c_str());
      if (auto* h = dynamic_cast<Horizon*>(s)) h->rollValue = 0.3f;
      if (auto* l = dynamic_cast<Label*>(s)) l->setText("ALT 1250 ft");
      s->layout();
      names.push_back(name);
      rows.push_back({1, i + 1, codes[k], 0, -1, names.back().c_str()});
    }
    rows.push_back({0, 0, SP_Void, 0, 0, nullptr});
    for (size_t i = 0; i + 1 < rows.size(); i++) rows[i].name = names[i].c_str();
    entry.spriteTable = rows.data();
    entry.createSprite = makeSprite;
    cvSetGenerated(&entry);
    hmi.build(&root);
    if (sprites.build(&root, &hmi) != 20) {
      *why = "the panel did not get its 20 runtime sprites";
      return false;
    }
    hmi.hmi_draw = new OpenGlLib("hmi_draw");
    hmi.resize(kWidth, kHeight);
    glViewport(0, 0, kWidth, kHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, kWidth, 0, kHeight, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(0.125f, 0.125f, 0.125f, 1.0f);
    return true;
  }
  ~Panel() {
    cvSetGenerated(nullptr);
    if (!folder.empty()) fsRemoveTree(folder.c_str());
  }

  OffscreenSurface surface{kWidth, kHeight, 24, "bench_hmi_panel"};
  EngineHmiSprites root;
  Cv_Hmi hmi;
  Cv_SpriteMgr sprites;
  GeneratedEngine entry;
  std::vector<std::string> names;
  std::vector<SpriteTbl> rows;
  std::string folder, picture;
};

Panel* panel(benchmark::State& state) {
  static Panel* p = nullptr;
  static std::string why;
  if (!p && why.empty()) {
    p = new Panel;
    if (!p->build(&why)) {
      delete p;
      p = nullptr;
    }
  }
  if (!p) state.SkipWithError(why.c_str());
  return p;
}

void BM_EmptyFrame(benchmark::State& state) {
  if (!panel(state)) return;
  for (auto _ : state) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glFinish();
  }
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond);

void BM_HmiPanelFrame(benchmark::State& state) {
  Panel* p = panel(state);
  if (!p) return;
  int roll = 0;
  for (auto _ : state) {
    // The horizons turn a little every frame, as a running sprite's code would make them.
    for (Cv_Sprite* s : p->hmi.panelAt(0)->sprites)
      if (auto* h = dynamic_cast<Horizon*>(s->db)) h->rollValue = std::sin(0.01 * roll) * 0.5f;
    roll++;
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    p->hmi.draw();
    OpenGlLib::clearHeaps();
    glFinish();
  }
  state.counters["widgets"] = static_cast<double>(p->hmi.panelAt(0)->sprites.size());
}
BENCHMARK(BM_HmiPanelFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
