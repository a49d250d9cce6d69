#include "behaviour/tests/support/behaviour_env.h"

#include <GL/gl.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

#include "behaviour/behaviour_services.h"
#include "core/id_counter.h"
#include "core/log_file.h"
#include "core/temp_strings.h"
#include "platform/fs.h"
#include "platform/gl_surface.h"

namespace {

// The behaviour subsystem is installed before any test builds a database.
class BehaviourInstalled : public ::testing::Environment {
 public:
  void SetUp() override { installBehaviour(); }
  void TearDown() override { uninstallBehaviour(); }
};
::testing::Environment* const g_env = ::testing::AddGlobalTestEnvironment(new BehaviourInstalled);

}  // namespace

ScratchInstall::ScratchInstall() {
  char tmpl[] = "/tmp/bhvtestXXXXXX";
  char* made = mkdtemp(tmpl);
  path_ = made ? made : "/tmp/bhvtest-fallback";
  fsMakeDirs((path_ + "/Data/shared").c_str());
  setenv("CORVANE_DIR", path_.c_str(), 1);
  setenv("CORVANE_DATA", (path_ + "/Data").c_str(), 1);
  utilCleanup();
  setIdMode(1);
  setIdCounter(100);
}

ScratchInstall::~ScratchInstall() {
  setIdMode(0);
  unsetenv("CORVANE_DIR");
  unsetenv("CORVANE_DATA");
  utilCleanup();
  fsRemoveTree(path_.c_str());
}

Diagnostics::Diagnostics() : file_(tmpfile()), previousLog_(logFile) { logFile = file_; }

Diagnostics::~Diagnostics() {
  logFile = previousLog_;
  if (file_ != nullptr) fclose(file_);
}

std::string Diagnostics::text() {
  if (file_ == nullptr) return "";
  fflush(file_);
  rewind(file_);
  std::string out;
  char buf[512];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, file_)) > 0) out.append(buf, n);
  fseek(file_, 0, SEEK_END);
  return out;
}

std::string readWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void writeWholeFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

std::string fixture(const std::string& name) {
  const char* dir = getenv("CRV_TEST_DATA");
  return std::string(dir ? dir : ".") + "/" + name;
}

std::string withoutIds(const std::string& text) {
  static const std::regex item("(^|\n)-?[0-9]+\t([0-9]+)\t-?[0-9]+\n");
  std::string once = std::regex_replace(text, item, "$1ID\t$2\tSTAMP\n");
  return std::regex_replace(once, item, "$1ID\t$2\tSTAMP\n");
}

namespace {
GlSurface* g_surface = nullptr;
GlContext* g_context = nullptr;
std::string g_failure;
}  // namespace

bool useOffscreenGl(std::string* why) {
  if (g_context == nullptr && g_failure.empty()) {
    if (!surfaceDisplayAvailable()) {
      g_failure = "no display";
    } else {
      g_surface = surfaceOpen(GL_SURFACE_OFFSCREEN, kSurface, kSurface, "logic");
      GlPixelFormat pf = {};
      pf.nSize = sizeof pf;
      pf.nVersion = 1;
      pf.dwFlags = GLPF_DRAW_TO_WINDOW | GLPF_SUPPORT_OPENGL | GLPF_DOUBLEBUFFER;
      pf.iPixelType = GLPF_TYPE_RGBA;
      pf.cColorBits = 24;
      pf.cDepthBits = 32;
      int format = g_surface != nullptr ? surfaceChoosePixelFormat(g_surface, &pf) : 0;
      if (!format || !surfaceSetPixelFormat(g_surface, format)) {
        g_failure = "cannot make an offscreen surface";
      } else {
        g_context = surfaceCreateContext(g_surface);
        if (g_context == nullptr) g_failure = "cannot make an OpenGL context";
      }
    }
  }
  if (g_context == nullptr) {
    if (why != nullptr) *why = g_failure;
    return false;
  }
  if (!surfaceMakeCurrent(g_surface, g_context)) {
    if (why != nullptr) *why = "cannot make the OpenGL context current";
    return false;
  }
  return true;
}

Pixel surfacePixel(int x, int y) {
  unsigned char px[4] = {0, 0, 0, 0};
  glFinish();
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, kSurface - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
  return Pixel{px[0], px[1], px[2]};
}
