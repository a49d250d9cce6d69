// DModRep: a data model (type 40, tag "Dml"), a user data class held by a model: a box on the
// model's diagram with the class's code parts, a reaction code block, its interface set, its
// parent class (inherit), the classes it uses and two generation switches. A data model is
// written by the user, or bound to a predefined class whose header (models/header_markers.h)
// gives its parent, used classes and switches and whose type-list record gives its header
// and library. The component (models/component.h) derives from it.
// Record (DModRep::write): BaseObj form; inherit, header, library token lines;
// "x y width height bound off modelOnly instanciate"; "%d\n" uses count and one "%s\n" line a
// name; interface set; "%d\t%s\n" OMT kind and name ("0 NULL" for none); reaction code block;
// "%d\t%d\n" the two react switches. Older versions lack parts of it (see the reader).
// A ".dml" file is the header "40\t610" and the record.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "core/array.h"
#include "dbobj/base_obj.h"
#include "dbobj/code_item.h"
#include "dbobj/pointless_obj.h"

class UsrInterface;
class ModelList;

// Process-wide editor state read by the box editing: a drag is in progress (the active spot
// is then kept by pick).
extern int dmodDragInProgress;

class DModRep : public PointlessObj {
 public:
  static constexpr int kTextField = 80;   // header, library, inherit, omtName (79 + NUL)

  DModRep(int x, int y, const char* name);
  explicit DModRep(DModRep* source);      // a copy of source (copyTo)
  ~DModRep() override;

  // --- Base / BaseObj slots replaced --------------------------------------------------------
  int newId() override;                   // a bound data model binds its header again
  void clear() override;
  int write(FILE* f) override;
  // 1 done; 0 with a diagnostic when the record is cut short or malformed (object unchanged).
  int read(FILE* f, int version) override;
  int rename(const char* name, int check) override;
  void moveBy(int dx, int dy) override;
  void moveTo(int px, int py) override;
  int isInside(int x1, int y1, int x2, int y2) override;
  Base* pick(int px, int py, int mode) override;
  Base* duplicate() override;
  void getPos(int spot, int out[2]) override;
  int relink() override;
  int update() override;
  void afterLoad() override;
  void unlink(Base* obj) override;
  const char* check() override;
  const char* getCode() override;         // none
  const char* getDescription() override;
  int hitSide(int px, int py) override;
  void describe(std::ostream& report) override;   // the code generator's summary
  UsrInterface* getInterface() override;
  int searchCode(const char* pattern, const char* replacement, int replace, int nameOnly,
                 GfxObjList* hits) override;
  void fitSize() override;
  int isOn() override;
  int isOff() override;
  const char* defaultInit() override;
  const char* defaultSource() override;
  const char* defaultVariables() override;
  const char* defaultInline() override;

  // --- slots added here -----------------------------------------------------------------------
  virtual void classHook(int a, int b);
  using BaseObj::copyTo;
  virtual void copyTo(DModRep* target);
  // Import and export of a ".dml" file (see the .cpp for the path rule). 1 done, 0 refused.
  virtual int importFile(const char* path);
  virtual int exportFile(const char* path);
  virtual int isForeign();

  // --- other operations ---------------------------------------------------------------------
  void setInherit(const char* name);
  virtual void bindHeader(const char* name, const char* header, const char* library);
  void rebindHeader();
  void addUses(const char* name);
  void removeUses(const char* name);
  int hasUses(const char* name);
  int inheritsFrom(const char* name);
  void syncClasses(int mode);
  void computeScreenBox(float viewScale);
  // The reaction template (empty for a bound data model); a temporary string.
  const char* defaultReact();
  // The model manager this object answers to (its model's, else the current one).
  ModelList* manager();

  // Fields, in order.
  int32_t x = 0, y = 0;
  int32_t width = 110, height = 60;
  int16_t off = 0;
  int16_t shown = 1;
  int16_t reactAccept1 = 0, reactAccept2 = 0;
  Base* omtItem = nullptr;          // link
  int16_t depth = 0;
  int16_t genMark = 0;
  BaseObj* parent = nullptr;        // link
  UsrInterface* interfaces = nullptr;   // owned
  Array<char> uses;                 // mode MFREE
  Array<BaseItem> users;            // scratch, owns nothing
  int32_t headerBound = 0;
  char header[kTextField] = "";
  char library[kTextField] = "";
  int16_t modelOnly = 0;
  int16_t instanciate = 1;
  CodeItem reactCode;
  char inherit[kTextField] = "";
  int32_t screenBox[4] = {0, 0, 0, 0};
  int32_t headerMissing = 0;
  int32_t omtKind = 0;
  char omtName[kTextField] = "NULL";
  int16_t activeSpot = -1;          // spot being dragged (-1 none, 0 body)
  int32_t dragDx = 0, dragDy = 0;   // offsets of the last moveTo

 protected:
  // The data-model record parsed but not yet applied, so that a reader can check a whole
  // record (a component's too) before it changes the object.
  struct DModFields {
    ObjFields obj;
    std::string inherit, header, library;
    int x = 0, y = 0, width = 110, height = 60, bound = 0;
    int16_t off = 0, modelOnly = 0, instanciate = 1;
    Array<char> uses{"DModFields::uses"};   // MFREE copies
    UsrInterface* interfaces = nullptr;     // read set (owned until applied)
    bool hasOmt = false;
    int omtKind = 0;
    std::string omtName = "NULL";
    CodeItem react;
    bool hasReact = false;
    int16_t accept1 = 0, accept2 = 0;
    DModFields();
    ~DModFields();
  };
  // Reads the record of that version; 1 done, 0 with a diagnostic naming what is missing.
  int readDModFields(FILE* f, int version, DModFields& out);
  void applyDModFields(DModFields& in, int version);
  // Import and export with a kind's extension, type code and shared sub-folder.
  int importAs(const char* path, const char* ext, int typeCode, const char* sharedSub);
  int exportAs(const char* path, const char* ext, int typeCode, const char* sharedSub);
  std::string sharedFolderFile(const char* path, const char* ext, const char* sharedSub,
                               bool keepExt);
  void upgradeInitCode();
  void emptyUses();
  static void copyText(char* field, const char* text);
};

// The data folder's "shared" folder file of a bare name (see DModRep::exportFile).
std::string modelSharedPath(const char* sub, const char* base, const char* ext);
