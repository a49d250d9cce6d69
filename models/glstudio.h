// GlStRep: a GL Studio component (type 106, tag "Gls"), a component that creates an
// instrument panel from a GL Studio design and runs its frame code at its rate. It keeps the
// design file and the folder of the source the builder generates, six code blocks (the
// builder's init, runtime and clean code and the user's own), a panel interface set of its
// own, and three lists read from the design (live components, objects with callback code,
// properties of the live components; neither stored nor copied).
// Record (GlStRep::write): the component record; designFile and sourceFolder token lines; the
// six code blocks (tags 20 to 25); "%d\n" buildDesign; the panel interface set (version >=
// 195). A ".slk" file is the header "106\t610" and the record. The engine calls the class
// GlStudioRep.
#pragma once

#include <cstdint>
#include <cstdio>

#include "core/array.h"
#include "dbobj/code_item.h"
#include "models/component.h"

class UsrInterface;

struct GlsProperty {
  char name[80] = "";
  char type[80] = "";
};
struct GlsCallback {
  char objectName[80] = "";
  char className[80] = "";
};
struct GlsLiveComponent {
  char name[80] = "";
  char componentFile[80] = "";
  char liveObjectName[80] = "";
};

class GlStRep : public CompRep {
 public:
  static constexpr int kBoxWidth = 100, kBoxHeight = 40;
  // Deepest nesting of "ObjectClass:" objects a design may hold; a deeper object ends with one
  // log line.
  static constexpr int kMaxNesting = 32;

  GlStRep(int x, int y, const char* name);
  explicit GlStRep(GlStRep* source);   // a copy of source (copyTo)
  ~GlStRep() override;

  void clear() override;
  int write(FILE* f) override;
  // 1 done; 0 with a diagnostic when the record is cut short or malformed.
  int read(FILE* f, int version) override;
  int rename(const char* name, int check) override;
  Base* duplicate() override;
  int relink() override;
  void afterLoad() override;
  const char* check() override;
  UsrInterface* getInterface() override;          // the panel interface set
  int searchCode(const char* pattern, const char* replacement, int replace, int nameOnly,
                 GfxObjList* hits) override;
  void fitSize() override;
  int importFile(const char* path) override;
  int exportFile(const char* path) override;
  const char* defaultVariables() override;

  using CompRep::copyTo;
  void copyTo(GlStRep* target);
  // designFile, designName and (when empty) sourceFolder from the path; the object takes the
  // design's bare name (uniqueness tested).
  void setDesignFile(const char* path);
  int hasComponentFile(const char* file);
  // Writes the builder's batch file "gbuild.bat" in the install folder (never run here).
  // 0 with buildDesign 0, a design path that could carry a command, or a file that cannot be
  // written; else 1, with a log line saying the builder is not run on this platform.
  int buildWithBuilder();
  // The builder's init, runtime and clean code from its generated main source.
  void readGeneratedMain(FILE* f);
  // Empties the three design lists and reads the design file from its start: each
  // top-level "ObjectClass:" runs parseObject. 0 when the design file does not open.
  int parseDesign();
  void parseObject(FILE* f, const char* className, int depth = 0);
  void parseComponent(FILE* f, int depth = 0);
  void parseComponentFile(FILE* f, int depth = 0);
  // Missing or very short user blocks take their default texts.
  void setDefaultUserBlocks();
  static const char* defaultUserInit();
  static const char* defaultUserRuntime();
  static const char* defaultUserClean();

  // Fields, in order.
  char designFile[256] = "";
  char sourceFolder[256] = "";
  char designName[80] = "";
  int32_t buildDesign = 1;
  DArray<GlsProperty> properties{"GlStRep::properties"};
  DArray<GlsCallback> callbacks{"GlStRep::callbacks"};
  DArray<GlsLiveComponent> liveComponents{"GlStRep::liveComponents"};
  CodeItem builderInit, userInit, builderRuntime, userRuntime, builderClean, userClean;
  UsrInterface* panelInterfaces = nullptr;   // owned

 private:
  CodeItem* block(int i);   // the six blocks in record order
  bool tooDeep(int depth);
};

typedef GlStRep GlStudioRep;
