// Helpers of the viewer tests: a scratch install with the viewer kinds installed, the
// environment variables the kinds read set for the life of a test, and whole-text capture
// of what a writer puts into a stream.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "core/temp_strings.h"
#include "database/preferences.h"
#include "database/tests/support/db_test_env.h"
#include "database/tests/support/object_test_env.h"
#include "dbobj/viewer_list.h"
#include "hmi/viewer.h"
#include "hmi/viewer_def.h"
#include "hmi/viewers_part.h"
#include "install/install.h"

// An environment variable set (or unset with null) for the life of the object.
class EnvVar {
 public:
  EnvVar(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) {
      had_ = true;
      old_ = old;
    }
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
    utilCleanup();
  }
  ~EnvVar() {
    if (had_)
      setenv(name_.c_str(), old_.c_str(), 1);
    else
      unsetenv(name_.c_str());
    utilCleanup();
  }

 private:
  std::string name_, old_;
  bool had_ = false;
};

// What write puts into a stream.
inline std::string captured(const std::function<void(FILE*)>& write) {
  FILE* f = std::tmpfile();
  write(f);
  std::string text;
  std::rewind(f);
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
  std::fclose(f);
  return text;
}

// A stream that reads text (closed by the caller).
inline FILE* streamOf(const std::string& text) {
  FILE* f = std::tmpfile();
  std::fwrite(text.data(), 1, text.size(), f);
  std::rewind(f);
  return f;
}

class ViewerTest : public ::testing::Test {
 protected:
  void SetUp() override { installViewers(); }
  TestInstall install;
  MemoryIds ids{100};
  EnvVar nimbrel{"NIMBREL_DIR", nullptr};
  EnvVar triton{"TRITON_PATH", nullptr};
  EnvVar silver{"SILVERLINING_PATH", nullptr};
  EnvVar delta{"DELTA_ROOT", nullptr};
};

// A viewer test whose databases load and save whole folders (the design kernel installed)
// in the scratch install (parent).
class ViewerRecordTest : public ViewerTest {
 protected:
  void SetUp() override {
    ViewerTest::SetUp();
    installDesignKernel();
    install.prefs->saveWithoutFolder = 0;
    parent = install.dir.path();
  }
  std::string parent;
};

// The definition of the list's first viewer of that kind as its class.
template <class Kind>
inline Kind* defOf(ViewerList& list, int kind) {
  return static_cast<Kind*>(list.findDef(kind));
}

// One viewer of each kind with every named and opaque setting away from its default.
inline void fillEveryKind(ViewerList& list) {
  const int kinds[] = {0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15};
  for (int k : kinds) {
    Viewer* v = list.create(10 * k, 20 * k, k);
    ASSERT_NE(v, nullptr) << k;
    setViewerField(v->definition->sourceFile, 256, (std::string("/src/kind") + std::to_string(k) + ".cpp").c_str());
    v->definition->addFile("C:\\extra\\one.cpp");
    v->definition->addFile("/extra/res.rc");
    char code[] = "int hook() { return 1; }\n";
    v->definition->code.setText(code, nullptr);
    v->width = 120;
  }
  auto* user = defOf<UserViewer>(list, VK_User);
  setViewerField(user->headerFile, 256, "/inc/user.h");
  auto* gl = defOf<OpenGLViewer>(list, VK_OpenGL);
  gl->windowX = 1, gl->windowY = 2, gl->windowWidth = 3, gl->windowHeight = 4;
  gl->setBackground(0x336699);
  for (int i = 0; i < 6; i++) gl->h[i] = (int16_t)(10 + i);
  auto* vega = defOf<VegaPrimeViewer>(list, VK_VegaPrime);
  setViewerField(vega->acfFile, 256, "/acf/scene.acf");
  vega->generation = 7;
  auto* earth = defOf<GEarthViewer>(list, VK_GEarth);
  setViewerField(earth->kmlFolder, 256, "/kml out");
  earth->a1 = 9;
  char style[] = "<Style id=\"X\"/>\n";
  earth->kmlStyle.setText(style, nullptr);
  auto* osg = defOf<OsgViewer>(list, VK_Osg);
  osg->setWindow(5, 6, 7, 8);
  osg->autoCode = 1;
  osg->trackedId = 321;
  for (int i = 1; i <= 12; i++) osg->a[i] = 100 + i;
  for (int i = 1; i <= 7; i++) osg->f[i] = 0.5f * i;
  for (int i = 1; i <= 6; i++) osg->h[i] = (int16_t)(20 + i);
  auto* stk = defOf<StkViewer>(list, VK_Stk);
  setViewerField(stk->scenarioFile, 256, "/stk/scenario.sc");
  stk->mode = 2;
  stk->f[1] = 1.5f, stk->f[2] = 2.5f, stk->f[3] = 3.5f;
  setViewerField(stk->t1, 20, "Slow");
  setViewerField(stk->t2, 20, "Real");
  auto* d3d = defOf<Delta3DViewer>(list, VK_Delta3D);
  setViewerField(d3d->mapFile, 180, "/maps/demo");
  setViewerField(d3d->t1, 256, "/d3d/settings.xml");
  d3d->setWindow(11, 12, 13, 14);
  for (int i = 1; i <= 8; i++) d3d->a[i] = 40 + i;
  auto* triton = defOf<TritonViewer>(list, VK_Triton);
  setViewerField(triton->headerFile, 256, "/triton/Triton.h");
  setViewerField(triton->configFile, 256, "/triton/Triton.config");
  triton->mode = 1;
  triton->a1 = 5;
  auto* silver = defOf<SilverLiningViewer>(list, VK_SilverLining);
  setViewerField(silver->configFile, 256, "/sky/SilverLining.config");
  silver->mode = 3;
  auto* qt = defOf<QtViewer>(list, VK_Qt);
  qt->qtGui = 1;
  setViewerField(qt->exeName, 80, "front_end");
  setViewerField(qt->buildFolder, 256, "/qt/build");
  auto* nimbrel = defOf<NimbrelViewer>(list, VK_Nimbrel);
  setViewerField(nimbrel->buildFolder, 256, "/nimbrel/exe");
  nimbrel->a1 = 4;
  auto* oe = defOf<OsgEarthViewer>(list, VK_OsgEarth);
  setViewerField(oe->t1, 256, "/earth/extra");
  oe->w1 = WCoord(1.25, 2.5, 3.75, 2);
  oe->autoCode = 1;
  oe->setWindow(15, 16, 17, 18);
  for (int i = 1; i <= 11; i++) oe->h[i] = (int16_t)(60 + i);
  oe->a1 = 151, oe->a2 = 152;
  oe->f[1] = 0.25f, oe->f[2] = 0.75f, oe->f[3] = 1.25f;
  // Enabled flags that activation would not leave together; the Qt option follows the OpenGL
  // viewer's flag (its relink takes it from there).
  for (int i = 0; i < list.viewers.count(); i++)
    static_cast<Viewer*>(list.viewers.get(i))->enabled = (int16_t)(i % 2);
  gl->owner->enabled = 1;
}
