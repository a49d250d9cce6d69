// Behaviour attachments: an entity does not own its logics, knowledge, models and behaviour
// trees; it owns attachments that name them (BaseBhv) and carry the values of the target's
// variables for this entity. Four kinds: LogkBhv (15) a logic, KnowBhv (16) a knowledge,
// ModlBhv (39) a member of a model, BhvtBhv (136) a behaviour tree. Each kind differs in its
// shape on the entity's behaviour page, its exit arrow and the manager in which it finds its
// target by name. The box words (x, y, width, height of the node part) hold the kind's shape:
// logic a diamond centred on (x, y) with half sizes w, h; knowledge and behaviour tree a
// six-cornered tag whose top vertex is (x, y), w wide, h high; model a rectangle centred on
// (x, y), w by h.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "core/array.h"
#include "core/type_codes.h"
#include "dbobj/arrow_node.h"
#include "dbobj/placed_object.h"
#include "link/ring_records.h"

class EntRep;
class UsrInterface;
class Database;

class BaseBhv : public ArrowNodeObj {
 public:
  BaseBhv(int type, EntRep* entity);
  ~BaseBhv() override;

  // --- slots replaced -----------------------------------------------------------------------
  int newId() override;
  void clear() override;
  int write(FILE* f) override;
  // The attachment record of that file version. 0 with a diagnostic when it is cut short or
  // damaged (counts out of range, a member line without id).
  int read(FILE* f, int version) override;
  int rename(const char* name, int check) override;
  // The drop at the end of a drag of the exit arrow's ends (the arrow's pickPart: 10 its
  // start, 11 its end): the start takes this attachment's spot under it (else the kind's
  // port); the end connects to the spot of a shown attachment of this kind under it, else
  // it is cleared and dangling. The drag state returns to -1 and the validation table is
  // told with code 1. Returns 1.
  int update() override;
  // The node's selection or search, then the label's.
  int select(int n) override;
  int searchCode(const char* pattern, const char* replacement, int replace, int nameOnly,
                 GfxObjList* hits) override;
  void afterLoad() override;
  void unlink(Base* obj) override;
  const char* check() override;
  UsrInterface* getInterface() override { return params; }
  void saveValues() override;
  void restoreValues() override;
  int isOn() override { return !isOff(); }
  int isOff() override;
  int hasBaseClass() override { return group != nullptr; }
  // The node's own search (the attachment, its entry and exit points), else this attachment
  // when its target bears the id (and the type): an entity's look-up of a logic, knowledge,
  // tree or model member by id leads to the attachment that uses it.
  Base* findById(int wanted) override;
  Base* findByTypeId(int wantedType, int wanted) override;
  Base* duplicate() override;
  void getPos(int spot, int out[2]) override;
  int hitSide(int px, int py) override;
  Base* pick(int px, int py, int mode) override;
  int isInside(int x1, int y1, int x2, int y2) override;
  void moveTo(int px, int py) override;
  void fitSize() override;
  int acceptsSpot(int spot) override;
  void runtimeRefresh(int a, float b) override;
  int onRuntimeMsg(MonRecord* msg) override;
  int onRuntimeMsgTyped(MonRecord* msg) override;
  int decHighlight() override;
  const char* defaultInit() override;

  // --- kind operations ----------------------------------------------------------------------
  // A new empty attachment of the same kind for the entity.
  virtual BaseBhv* makeSame(EntRep* owner) = 0;
  // The object of the attachment's name in the database's manager of the kind, else the name
  // without its last "_..." part; null when none.
  virtual BaseObj* findTargetNamed(Database* db, const char* wanted) = 0;
  // The spots in screen units for a zoom (the kind's handles and the arrow start).
  virtual void layout(float zoom);
  // The kind's spot count for hitSide (logic 4, knowledge and tree 6, model 8).
  virtual int spotCount() const = 0;
  // Spot positions in diagram units (1-based spots; 0 the shape's middle).
  virtual void spotPos(int spot, int out[2]) = 0;
  // Where the exit arrow starts (diagram units); 0 for kinds without arrow.
  virtual int arrowStart(int out[2]);
  // The spot at which an entry (2) or exit (3) point attaches; -1 none.
  virtual int pointPort(int kind);

  // --- binding ------------------------------------------------------------------------------
  // See the naming rule: 1 when the attachment took a new name.
  int setTarget(BaseObj* newTarget);
  int bind(BaseObj* newTarget);
  // After reading: the stored target name is looked up in the entity's database.
  void link(EntRep* owner);
  // The exit arrow leaves this attachment; a read arrow that still holds its target's name
  // is connected to the entity's entry point of that id, else to the attachment of that name
  // on the page of its stored type (own type when none); dangling (with a log line) when
  // neither is found.
  void linkArrow();
  void relinkParams(EntRep* owner);
  // The parameter set adds the target's variables (its classes and declarations).
  void addTargetVariables();
  void rebindByName();
  virtual void bindInModels() {}
  const char* targetName() const;
  BaseObj* targetObject() const { return target; }
  int isNameTaken();
  void notifyTree();
  // The database of the attachment's entity, or null.
  Database* database() const;

  // The target name of a record of that file version (older files named some model members
  // differently), and the attachment's own name likewise.
  static std::string targetNameForVersion(const std::string& n, int version);
  static std::string ownNameForVersion(const char* n, int version);

  // The attachment's own type or its target's is wanted (isNotOfType: neither is).
  int isOfType(int wanted) const;
  int isNotOfType(int wanted) const;
  // A model attachment whose target, or an ancestor along the target's parent chain, bears
  // the name (byte for byte).
  int targetInheritsFrom(const char* wanted);
  // Of that type (own or target's) and name; with a group name, the group path equals it
  // (any case), or there is none and the group name is empty. A null name never matches.
  int matches(int wanted, const char* wantedName, const char* groupName);
  // The attachment's group is the shown group of its page (none: the top level).
  int isShownInEntity();
  // The parameter set has that interface and the index lies within its variables / a
  // variable of that name.
  int hasParamIndex(const char* interfaceName, int index);
  int hasParamVariable(const char* interfaceName, const char* variableName);

  // --- groups -------------------------------------------------------------------------------
  void makeGroup();
  int add(BaseBhv* member);
  int removeMember(BaseBhv* member);
  // The member moves one level up (into this group's group, or to the top level), renamed
  // while the name is taken there. 0 when it was not grouped.
  int leaveGroup(BaseBhv* member);
  // Every member leaves; the attachment is no group any more.
  void ungroup();
  void resolveGroup();
  void updateLabels();
  int hasMemberNamed(int wantedType, const char* wanted);
  void setEntity(EntRep* owner);
  int memberCount() const { return members ? members->count() : 0; }
  BaseBhv* member(int i) const { return members->get(i); }

  // --- copies and messages ------------------------------------------------------------------
  void copyTo(BaseBhv* dest);
  // The design copy: its own parameter set, a copy of this one's.
  void copyIntoIndependent(BaseBhv* dest);
  // The runtime copy: the parameter set shared with this attachment in every state of the link
  // (it is bound to the same target as during a live run), no code parts (nor in its points),
  // no entity, no messages.
  void copyInto(BaseBhv* dest);
  void addRuntimeMsg(const MonRecord* msg);
  int replayMessages(int count);

  // Fields.
  PlacedObject label;
  Array<BaseBhv>* members = nullptr;   // not owned: the members are the entity's
  std::vector<MonRecord> messages;
  int32_t off = 0;
  int32_t auxWord = 0;
  int32_t targetType = -1;
  BaseObj* target = nullptr;
  std::string pendingTarget;           // the target's name between reading and linking
  bool targetPending = false;
  EntRep* entity = nullptr;
  BaseBhv* group = nullptr;
  int32_t pendingGroupId = 0;
  std::vector<int> pendingMemberIds;
  UsrInterface* params = nullptr;      // owned, or shared with runtime copies (its refs)
  int16_t spots[14] = {0};             // screen x, y of the spots

 protected:
  // Lets go of the parameter set: the last holder deletes it; a set that other holders keep
  // no longer names this attachment as its owner. params is null afterwards.
  void releaseParams();
  // Holds the set of another attachment (its count raised) in place of its own.
  void shareParams(UsrInterface* shared);

  std::string checkText_;
  int zoomed(int v) const { return static_cast<int>(v * scale); }
};

class LogkBhv : public BaseBhv {
 public:
  explicit LogkBhv(EntRep* owner);
  BaseBhv* makeSame(EntRep* owner) override { return new LogkBhv(owner); }
  BaseObj* findTargetNamed(Database* db, const char* wanted) override;
  int spotCount() const override { return 4; }
  void spotPos(int spot, int out[2]) override;
  int pointPort(int kind) override { return kind == 2 ? 2 : kind == 3 ? 4 : -1; }
};

class KnowBhv : public BaseBhv {
 public:
  explicit KnowBhv(EntRep* owner, int kindType = TT_EntKnow);
  BaseBhv* makeSame(EntRep* owner) override { return new KnowBhv(owner); }
  BaseObj* findTargetNamed(Database* db, const char* wanted) override;
  int spotCount() const override { return 6; }
  void spotPos(int spot, int out[2]) override;
  int pointPort(int kind) override { return kind == 2 ? 2 : kind == 3 ? 5 : -1; }
};

class BhvtBhv : public KnowBhv {
 public:
  explicit BhvtBhv(EntRep* owner);
  BaseBhv* makeSame(EntRep* owner) override { return new BhvtBhv(owner); }
  BaseObj* findTargetNamed(Database* db, const char* wanted) override;
};

class ModlBhv : public BaseBhv {
 public:
  explicit ModlBhv(EntRep* owner);
  int read(FILE* f, int version) override;
  BaseBhv* makeSame(EntRep* owner) override { return new ModlBhv(owner); }
  BaseObj* findTargetNamed(Database* db, const char* wanted) override;
  int spotCount() const override { return 8; }
  void spotPos(int spot, int out[2]) override;
  int arrowStart(int out[2]) override;
  int pointPort(int kind) override { return BaseBhv::pointPort(kind); }
  void fitSize() override;
  void bindInModels() override;
};

// A new attachment of kind (15, 16, 39, 136) for entity; null for another kind.
BaseBhv* makeAttachment(int kind, EntRep* entity);
// The attachment kind that names an object of that type (logic 1 -> 15, knowledge 28 -> 16,
// behaviour tree 137 -> 136, components, data models, Simulink and GL Studio members -> 39);
// 0 for other types.
int attachmentKindFor(int targetType);
// Attaches target to entity (a new attachment of the target's kind, bound to it and named
// uniquely on its page, moved by dx, dy; an entry point when connect is set or it is the
// page's only attachment). Null when the target's type takes no attachment.
BaseBhv* attachTo(EntRep* entity, BaseObj* target, int connect, int dx, int dy);
// The text split into a base and a trailing number; "<base><n>" for the first n above the
// number (or 1) that no attachment of the page bears; the text itself without a base or after
// as many tries as the page holds attachments plus one. Temporary string.
std::string uniqueAttachmentName(EntRep* entity, const char* text, int kind);
// The attachment named by a runtime monitor record of the entity (page code 3 logic, 4
// knowledge, 12 model, 25 behaviour tree), handled and kept by it (typed: the typed handlers
// and the entity's highlight). Returns the record's value word, 0 when no attachment is named.
int routeMonitorRecord(EntRep* entity, MonRecord* msg, int typed);

// The attachments' hooks of scenarios and entities; chained in front of the hooks installed
// before (anything that is no attachment of these kinds goes on to them).
void installAttachments();
void uninstallAttachments();
