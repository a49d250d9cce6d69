/*
 * Sets up and takes down the process-wide state that the behaviour tests lean on: the installed
 * subsystem, the folder variables, the id source and the log stream. The constructors of
 * ScratchInstall and Diagnostics change that state and their destructors undo it, so both serve as
 * locals of a test. The remaining functions prepare texts and pixels for comparison.
 */
#include "behaviour/tests/support/behaviour_env.h"

#include <cstdlib>
#include <regex>

#include <GL/gl.h>

#include "behaviour/behaviour_services.h"
#include "core/id_counter.h"
#include "core/log_file.h"
#include "core/temp_strings.h"
#include "draw/opengl_lib.h"
#include "platform/fs.h"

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

std::string withoutIds(const std::string& text) {
  static const std::regex item("(^|\n)-?[0-9]+\t([0-9]+)\t-?[0-9]+\n");
  std::string once = std::regex_replace(text, item, "$1ID\t$2\tSTAMP\n");
  // The second pass catches neighbours: a match consumes its closing newline, which the next item
  // line needs as its opening one. Of two item lines in a row the first pass rewrites one and this
  // pass the other.
  return std::regex_replace(once, item, "$1ID\t$2\tSTAMP\n");
}

void beginSurfaceDrawing(OpenGlLib& gl) {
  glViewport(0, 0, kTestSurfaceSize, kTestSurfaceSize);
  gl.setViewport(kTestSurfaceSize, kTestSurfaceSize);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glDisable(GL_BLEND);
  glClearColor(1, 1, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT);
}

Pixel surfacePixel(int x, int y) {
  // The surface's rows count up from the bottom, so y 0 reads row kTestSurfaceSize - 1.
  Rgba p = readPixel(x, kTestSurfaceSize - 1 - y);
  return Pixel{p.r, p.g, p.b};
}
