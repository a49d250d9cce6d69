// Viewer definitions: what the code generator needs to target one visualisation front end (the
// engine's console, a user front end, an OpenGL window, or an outside scene-graph product):
// a block of defines for the generated header, the front end's runtime source and extra files
// with their makefile lines, header and configuration files, window settings and a few
// kind-specific options. One definition per Viewer (viewer.h), which owns it; its kind never
// changes. Fifteen kinds, codes 0 to 15 without 8 (ViewerKind).
// Text fields hold at most their width less one character; a longer text keeps what fits.
// Opaque settings (named a*, f*, h*, t*, w*) mean nothing inside this system: they are made
// with fixed defaults and copied, written and read back unchanged.
// The design maker (makeDesignViewerDef) gives each new definition its design defaults
// (setDesignFiles: the runtime sources, headers, configuration files and build folders under
// the install); the engine installs a maker of its own (engine/hmi/engine_viewers.h) whose
// kinds set no such file, write nothing for generation, check nothing and are never add-ons.
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

#include "core/array.h"
#include "core/wcoord.h"
#include "dbobj/code_item.h"

class Base;
class RecordIn;
class ScnRep;
class Viewer;
class ViewerList;

enum ViewerKind {
  VK_Console = 0,
  VK_User = 1,
  VK_OpenGL = 2,
  VK_VegaPrime = 3,
  VK_GEarth = 4,
  VK_Osg = 5,
  VK_Stk = 6,
  VK_Delta3D = 7,
  VK_GlStudio = 9,
  VK_Triton = 10,
  VK_Qt = 11,
  VK_Nimbrel = 12,
  VK_SilverLining = 13,
  VK_OsgEarth = 14,
  VK_Titan = 15,
};

// The kind's name ("Console" ... "Titan"), "???" for a code that is not a kind.
const char* viewerKindName(int kind);
// 1 for the fifteen kind codes.
int isViewerKind(int kind);
class ViewerDef;
// Makes a new definition of the kind owned by owner; null for a code that is not a kind.
typedef ViewerDef* (*ViewerDefMakerFn)(int kind, Viewer* owner);
// The maker makeViewerDef uses; installViewers() sets the design maker, an engine its own.
// Null (the default) stands for the design maker.
void setViewerDefMaker(ViewerDefMakerFn maker);
// A new definition of the kind owned by owner, by the installed maker; null for a code that
// is not a kind.
ViewerDef* makeViewerDef(int kind, Viewer* owner);
// The design maker: the kind's class with its design defaults (setDesignFiles).
ViewerDef* makeDesignViewerDef(int kind, Viewer* owner);

// Copies text into a fixed field of that width (at most width - 1 bytes, always ended).
void setViewerField(char* field, size_t width, const char* text);

class ViewerDef {
 public:
  ViewerDef(int kind, Viewer* owner);
  virtual ~ViewerDef();
  ViewerDef(const ViewerDef&) = delete;
  ViewerDef& operator=(const ViewerDef&) = delete;

  // The kind's settings, then the kind code, code item, source file and extra files into dst
  // (a definition of the same kind; dst keeps its owner). Nothing for another kind.
  void copyTo(ViewerDef* dst);
  // The definition's record: "%d\n" kind, source file, code item, "%d\n" extra-file count and
  // names, then the kind's lines (file version 610).
  int write(FILE* f);
  // Reads a record of that file version (the kind line included). 1 done; 0 with a
  // diagnostic when cut short or malformed (the definition then partly read: callers discard
  // it).
  int read(FILE* f, int version);
  // After the owning viewer relinked: the Qt kind takes the first OpenGL viewer's enabled flag.
  virtual void relink() {}
  // The definition's share of a generated file for one section code (base: makefile lines
  // for codes 78, 79 and 80).
  virtual void generate(FILE* f, int section);
  // The OSG kind forgets a tracked object; returns the object's id there, else 0.
  virtual int unlinkObject(Base* obj);
  virtual void saveValues() {}
  virtual void restoreValues() {}
  // The first error message (a temporary), or null.
  virtual const char* check();
  // The kind's defines for the generated header (a temporary; "" in the base).
  virtual const char* defineBlock() { return ""; }
  virtual int isWindowsApp() { return 0; }
  virtual int isAddOn() { return 0; }
  virtual void addObject(void* obj) { (void)obj; }
  // The GEarth kind of an engine keeps the object's id; nothing elsewhere.
  virtual void addObjectId(Base* obj) { (void)obj; }
  // The design defaults of a new definition: the kind's files and folders under the runtime,
  // install and product folders (nothing in the base).
  virtual void setDesignFiles() {}

  // The path with '\\' turned into '/' (in the stored copy), every equal name (ignoring case)
  // removed, then appended.
  void addFile(const char* path);
  // Frees and removes every entry equal to name (ignoring case).
  void removeFile(const char* name);
  int isOwnerEnabled();
  // The list that holds the owning viewer, or null.
  ViewerList* ownerList();

  int32_t kind;
  CodeItem code;
  Viewer* owner;
  char sourceFile[256] = "";
  Array<char> extraFiles;   // heap texts (mode MFREE)

  // Positions of a legacy OSG or Delta3D record (older than 500) for the 3D view of every
  // scenario's map area; applied by the list once the whole list was read.
  bool hasLegacyView = false;
  bool hasLegacyFirst = false;
  WCoord legacyFirst, legacySecond;

 protected:
  virtual void copyKind(ViewerDef* dst) { (void)dst; }
  virtual void writeKind(FILE* f) { (void)f; }
  virtual int readKind(RecordIn& in, int version) {
    (void)in;
    (void)version;
    return 1;
  }
  // Whether the positions of a legacy OSG or Delta3D record are kept for the scenarios' 3D
  // views (an engine reads them and hands them to nobody).
  virtual bool keepsLegacyView() { return true; }
  // The test every kind ends with: the source file of an enabled owner is missing.
  const char* baseCheck();
  // The base part's makefile lines.
  void generateFiles(FILE* f, int section);
  // The owner's name ("" without an owner).
  const char* ownerName();
  // Reads the legacy position lines of OSG and Delta3D records (keep: store them).
  int readLegacyView(RecordIn& in, int version, bool keep);
};

// --- the kinds -------------------------------------------------------------------------------

// The place and size of the window a kind opens (OpenGL, OSG, Delta3D, osgEarth).
struct ViewerWindow {
  ViewerWindow(int x = 300, int y = 200, int w = 800, int h = 600)
      : windowX(x), windowY(y), windowWidth(w), windowHeight(h) {}
  void setWindow(int x, int y, int w, int h) {
    windowX = x;
    windowY = y;
    windowWidth = w;
    windowHeight = h;
  }
  void copyWindow(ViewerWindow* dst) const { *dst = *this; }
  int32_t windowX, windowY, windowWidth, windowHeight;
};

class ConsoleViewer : public ViewerDef {
 public:
  explicit ConsoleViewer(Viewer* owner);
  void setDesignFiles() override;
  const char* defineBlock() override;
};

class UserViewer : public ViewerDef {
 public:
  explicit UserViewer(Viewer* owner);
  const char* defineBlock() override;
  const char* check() override;
  char headerFile[256] = "";

 protected:
  void copyKind(ViewerDef* dst) override;
  void writeKind(FILE* f) override;
  int readKind(RecordIn& in, int version) override;
};

class OpenGLViewer : public ViewerDef, public ViewerWindow {
 public:
  explicit OpenGLViewer(Viewer* owner);
  void setDesignFiles() override;
  const char* defineBlock() override;
  int isWindowsApp() override { return 1; }
  int isAddOn() override;
  // background from a 0xBBGGRR colour.
  void setBackground(int colour);
  float background[3] = {1.0f, 1.0f, 1.0f};
  int16_t h[6] = {1, 1, 0, 0, 1, 0};

 protected:
  void copyKind(ViewerDef* dst) override;
  void writeKind(FILE* f) override;
  int readKind(RecordIn& in, int version) override;
};

class VegaPrimeViewer : public ViewerDef {
 public:
  explicit VegaPrimeViewer(Viewer* owner);
  void setDesignFiles() override;
  const char* defineBlock() override;
  const char* check() override;
  char headerFile[256] = "";
  char acfFile[256] = "";
  int32_t generation = 1;

 protected:
  void copyKind(ViewerDef* dst) override;
  void writeKind(FILE* f) override;
  int readKind(RecordIn& in, int version) override;
};

class GEarthViewer : public ViewerDef {
 public:
  explicit GEarthViewer(Viewer* owner);
  void setDesignFiles() override;
  ~GEarthViewer() override;
  const char* defineBlock() override;
  void restoreValues() override;
  void addObject(void* obj) override;
  // "<kmlFolder>/initial.kml" (viewer_config.cpp): 1 written, 0 when it cannot be created.
  int writeInitialKml(ScnRep* scenario);
  // One part of the document alone: the feature kind ids 1, 3, 14 and 4; part 0 is the
  // scenario's road network (which writes nothing in this mode).
  void writeKmlPart(ScnRep* scenario, FILE* f, int part);
  char kmlFolder[256] = "";
  int32_t a1 = 3;
  CodeItem kmlStyle;
  std::vector<void*> objects;   // not owned
  Array<char> objectIds;  // heap texts

 protected:
  void copyKind(ViewerDef* dst) override;
  void writeKind(FILE* f) override;
  int readKind(RecordIn& in, int version) override;
};

class OsgViewer : public ViewerDef, public ViewerWindow {
 public:
  explicit OsgViewer(Viewer* owner);
  void setDesignFiles() override;
  const char* defineBlock() override;
  void generate(FILE* f, int section) override;
  int unlinkObject(Base* obj) override;
  const char* check() override;
  int isAddOn() override;
  char headerFile[256] = "";
  int32_t autoCode = 0, trackedId = -1, osgVersion = 34;
  int32_t a[13] = {0, 0, 0, 0, 0, 4, 0, 5, 0, 0, 0, 12, 0};   // a1..a12 (a[0] unused)
  float f[8] = {0, 200.0f, 1000.0f, 1.0f, 1.0f, 1.0f, 0.05f, 100.0f};   // f1..f7
  int16_t h[7] = {0, 1, 0, 0, 0, 0, 0};   // h1..h6

 protected:
  void copyKind(ViewerDef* dst) override;
  void writeKind(FILE* f) override;
  int readKind(RecordIn& in, int version) override;
};

class StkViewer : public ViewerDef {
 public:
  explicit StkViewer(Viewer* owner);
  const char* defineBlock() override;
  void generate(FILE* f, int section) override;
  const char* check() override;
  int isWindowsApp() override { return mode == 1; }
  char headerFile[256] = "";
  char scenarioFile[256] = "";
  int32_t mode = 0;
  float f[4] = {0, 30.0f, 0.1f, 1.0f};   // f1..f3
  char t1[20] = "HighSpeed";
  char t2[20] = "XRealTime";

 protected:
  void copyKind(ViewerDef* dst) override;
  void writeKind(FILE* f) override;
  int readKind(RecordIn& in, int version) override;
};

class Delta3DViewer : public ViewerDef, public ViewerWindow {
 public:
  explicit Delta3DViewer(Viewer* owner);
  void setDesignFiles() override;
  const char* defineBlock() override;
  const char* check() override;
  int isAddOn() override;
  // Adds the d3d_base source again (nothing when present).
  void addBaseSource();
  char headerFile[256] = "";
  char mapFile[180] = "";
  char t1[256] = "";
  int32_t a[9] = {0, 0, 0, 4, 0, -1, 5, 0, 0};   // a1..a8 (a7 gets 0 when made)

 protected:
  void copyKind(ViewerDef* dst) override;
  void writeKind(FILE* f) override;
  int readKind(RecordIn& in, int version) override;
};

class GlStudioViewer : public ViewerDef {
 public:
  explicit GlStudioViewer(Viewer* owner);
  void setDesignFiles() override;
  const char* defineBlock() override;
  int isWindowsApp() override;
};

// A configuration file's setting, group (comment block and its settings) and section.
struct CfgGroup;
struct CfgSetting {
  char key[50] = "";
  char value[50] = "";
  CfgGroup* group = nullptr;
  // A line the reader has no rule for, kept as it stands and written back (key and value
  // unused).
  char* verbatim = nullptr;
  ~CfgSetting();
};
struct CfgGroup {
  Array<char> comments;        // heap texts with their "# "
  Array<CfgSetting> settings;  // owned
  CfgGroup();
  ~CfgGroup();
};
struct CfgSection {
  char* title = nullptr;   // heap text, every '#' removed
  char label[52] = "";
  Array<CfgGroup> groups;  // owned
  CfgSection();
  ~CfgSection();
};

// The Triton and SilverLining kinds: an add-on (mode 0) or a front end of their own, with the
// outside product's configuration file loaded into sections for editing.
class SkyViewerBase : public ViewerDef {
 public:
  // The design's config file is configTail under the folder that pathVariable names (both
  // texts outlive the definition).
  SkyViewerBase(int kind, Viewer* owner, const char* pathVariable, const char* configTail);
  void setDesignFiles() override;
  ~SkyViewerBase() override;
  void generate(FILE* f, int section) override;
  const char* check() override;
  int isWindowsApp() override { return mode == 0; }
  int isAddOn() override;
  // Empties sections, then reads configFile into them (a missing file leaves them empty).
  void loadConfig();
  // Writes sections to configFile: 1 written, 0 when it cannot be created.
  int saveConfig();
  void clearConfig();
  char headerFile[256] = "";
  char configFile[256] = "";
  int32_t mode = 0;
  Array<CfgSection> sections;   // owned

 protected:
  virtual const char* productName() = 0;
  virtual const char* titleFormat() = 0;
  void copyKind(ViewerDef* dst) override;

 private:
  const char* pathVariable;
  const char* configTail;
};

class TritonViewer : public SkyViewerBase {
 public:
  explicit TritonViewer(Viewer* owner);
  const char* defineBlock() override;
  int32_t a1 = 1;

 protected:
  const char* productName() override { return "Triton"; }
  const char* titleFormat() override { return "%s\n"; }
  void copyKind(ViewerDef* dst) override;
  void writeKind(FILE* f) override;
  int readKind(RecordIn& in, int version) override;
};

class SilverLiningViewer : public SkyViewerBase {
 public:
  explicit SilverLiningViewer(Viewer* owner);
  const char* defineBlock() override;

 protected:
  const char* productName() override { return "SilverLining"; }
  const char* titleFormat() override { return "# %s\n"; }
  void writeKind(FILE* f) override;
  int readKind(RecordIn& in, int version) override;
};

class QtViewer : public ViewerDef {
 public:
  explicit QtViewer(Viewer* owner);
  void setDesignFiles() override;
  const char* defineBlock() override;
  void relink() override;
  void generate(FILE* f, int section) override;
  const char* check() override;
  int isWindowsApp() override { return 1; }
  int32_t qtGui = 0;
  char exeName[80] = "";
  char buildFolder[256] = "";

 protected:
  void copyKind(ViewerDef* dst) override;
  void writeKind(FILE* f) override;
  int readKind(RecordIn& in, int version) override;
};

class NimbrelViewer : public ViewerDef {
 public:
  explicit NimbrelViewer(Viewer* owner);
  void setDesignFiles() override;
  const char* defineBlock() override;
  void generate(FILE* f, int section) override;
  const char* check() override;
  int isWindowsApp() override { return 1; }
  // Points the project file (sourceFile) at the database's build folder and engine name
  // (viewer_config.cpp): 1 done, 0 on any failure (the project then as it was).
  int patchProject();
  char buildFolder[256] = "";
  int32_t a1 = 0;

 protected:
  void copyKind(ViewerDef* dst) override;
  void writeKind(FILE* f) override;
  int readKind(RecordIn& in, int version) override;
};

class OsgEarthViewer : public ViewerDef, public ViewerWindow {
 public:
  explicit OsgEarthViewer(Viewer* owner);
  void setDesignFiles() override;
  const char* defineBlock() override;
  void generate(FILE* f, int section) override;
  const char* check() override;
  char configFile[256] = "";
  char headerFile[256] = "";
  char t1[256] = "";
  WCoord w1;
  int16_t autoCode = 0;
  int16_t h[12] = {0, 0, 1, 1, 0, -1, 0, 0, 0, 0, 0, 0};   // h1..h11
  int32_t a1 = 150, a2 = 0;
  float f[4] = {0, 0, 0, 0};   // f1..f3

 protected:
  void copyKind(ViewerDef* dst) override;
  void writeKind(FILE* f) override;
  int readKind(RecordIn& in, int version) override;
};

class TitanViewer : public ViewerDef {
 public:
  explicit TitanViewer(Viewer* owner);
  void setDesignFiles() override;
  const char* defineBlock() override;
};

// A new definition of the kind as Wrap<kind class> (owned by owner); null for a code that is
// not a kind. The design maker uses the classes as they are, the engine wraps each in its
// flavour.
template <class Kind>
using PlainViewerKind = Kind;
template <template <class> class Wrap>
ViewerDef* newViewerOfKind(int kind, Viewer* owner) {
  switch (kind) {
    case VK_Console: return new Wrap<ConsoleViewer>(owner);
    case VK_User: return new Wrap<UserViewer>(owner);
    case VK_OpenGL: return new Wrap<OpenGLViewer>(owner);
    case VK_VegaPrime: return new Wrap<VegaPrimeViewer>(owner);
    case VK_GEarth: return new Wrap<GEarthViewer>(owner);
    case VK_Osg: return new Wrap<OsgViewer>(owner);
    case VK_Stk: return new Wrap<StkViewer>(owner);
    case VK_Delta3D: return new Wrap<Delta3DViewer>(owner);
    case VK_GlStudio: return new Wrap<GlStudioViewer>(owner);
    case VK_Triton: return new Wrap<TritonViewer>(owner);
    case VK_Qt: return new Wrap<QtViewer>(owner);
    case VK_Nimbrel: return new Wrap<NimbrelViewer>(owner);
    case VK_SilverLining: return new Wrap<SilverLiningViewer>(owner);
    case VK_OsgEarth: return new Wrap<OsgEarthViewer>(owner);
    case VK_Titan: return new Wrap<TitanViewer>(owner);
    default: return nullptr;
  }
}
