// The OSG and OsgEarth automatic-code blocks.
#include "codegen/families/gen_osg.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "behaviour/user_class.h"
#include "codegen/driver/gen_context.h"
#include "codegen/driver/gen_families.h"
#include "codegen/driver/gen_section.h"
#include "codegen/templates/osg.h"
#include "codegen/text/gen_out.h"
#include "codegen/text/gen_template.h"
#include "core/code_text.h"
#include "core/strings.h"
#include "core/type_codes.h"
#include "database/database.h"
#include "database/entity.h"
#include "database/scenario.h"
#include "dbobj/viewer_list.h"
#include "hmi/viewer.h"
#include "hmi/viewer_def.h"
#include "hmi/viewers_part.h"

namespace {

// Inserts or removes marked blocks of OSG and OsgEarth code in the user-code texts of classes and
// entities; only the globals section writes to the output file, the others change the database.
// direction() looks at the current viewer and turns a positive mode into an insert, a removal or
// no action. editSet(), genOsgClassInit() and genOsgEntity() then read a text with its default,
// edit it and store it only if it changed. Each block carries its family and tag, by which
// insert() avoids a second copy and osgRemoveBlocks() finds it again. osgCheck() reports unclosed
// blocks, which a removal would leave in place.
typedef std::vector<const char*> Lines;

// Null when the database's viewers object is not a ViewersMember; direction() allows for that.
ViewerList* viewers(Database& db) {
  auto* member = dynamic_cast<ViewersMember*>(db.viewers);
  return member ? &member->list : nullptr;
}

// The direction of a call with mode m: +m insert, -m remove, 0 nothing (OsgEarth without the
// OsgEarth viewer).
int direction(Database& db, bool earth, int m) {
  // Only the sign of the result matters to the callers. With m = 2, a current viewer whose
  // autoCode is on gives 2 (insert) and one with it off gives -2 (remove).
  ViewerList* list = viewers(db);
  Viewer* current = list ? list->getCurrent() : nullptr;
  if (earth) {
    // Zero makes the callers skip the family, so OsgEarth blocks already in the texts stay as they
    // are.
    if (!list || !list->isOsgEarth() || !current) return 0;
    auto* def = dynamic_cast<OsgEarthViewer*>(current->definition);
    // A definition of another type fails the cast and counts as automatic code switched off.
    return def && def->autoCode ? m : -m;
  }
  if (list && list->isOsg() && current) {
    auto* def = dynamic_cast<OsgViewer*>(current->definition);
    return def && def->autoCode ? m : -m;
  }
  // Without a current OSG viewer the sprite test decides. OSG therefore never yields 0 for a
  // nonzero m: its blocks are either wanted or taken out.
  return db.hmiUsesSprite(16) ? m : -m;
}

bool present(const std::string& text, const std::string& pattern) {
  return strFind(pattern.c_str(), text.c_str(), 1) || strFind(pattern.c_str(), text.c_str(), 0);
}

// Gives for example "OSG 1733" or "OsgEarth 2533". insert() and osgRemoveBlocks() both search for
// this text, so a change here would orphan the blocks already stored in a database.
std::string tagText(bool earth, int tag) { return std::string(earth ? "OsgEarth " : "OSG ") + std::to_string(tag); }

// A block of the family with its body.
std::string blockOf(bool earth, int tag, const std::string& body) {
  const GenSlots slots = {{"family", earth ? "OsgEarth" : "OSG"}, {"tag", tag}, {"guard", earth ? "_VOsgEarth" : "_VOSG"}};
  return genFill(kOsgBlockHead, slots) + body + kOsgBlockTail;
}

// requestData handing out the members as the types 11, 12, ... in turn.
std::string requestData(std::initializer_list<const char*> members) {
  std::string cases;
  // The numbers follow the order of the list: {"osg_node", "node_pat", "ent_pat"} become types 11,
  // 12 and 13. Reordering the members changes what each type returns.
  int type = 11;
  for (const char* member : members) cases += genFill(kOsgRequestDataCase, {{"type", type++}, {"member", member}});
  return genFill(kOsgRequestData, {{"cases", cases}});
}

enum Place { AFTER_FIRST, AFTER_LAST, APPEND };

// Inserts the block unless its tag (or the guard) is present.
void insert(std::string& text, bool earth, int tag, Place place, const char* anchor, const char* guard,
            const std::string& body) {
  // A block already present is kept as it stands, so repeated generation adds no second copy, but
  // a changed template reaches the text only after the old block is removed.
  if (present(text, tagText(earth, tag))) return;
  // The guard is a piece of the code to be inserted, such as a declaration. If the text already
  // has it outside a block, inserting would define it twice.
  if (guard && present(text, guard)) return;
  const std::string block = blockOf(earth, tag, body);
  const char* out = nullptr;
  if (place == AFTER_FIRST && anchor) out = strInsertAfter(block.c_str(), text.c_str(), anchor, 1);
  else if (place == AFTER_LAST && anchor) out = strInsert(block.c_str(), text.c_str(), anchor, 1);
  // With APPEND, or when the anchored insertion gives no result, the block goes at the end of the
  // text.
  text = out ? std::string(out) : text + block;
}

// Removes the blocks of the tags, then drops the user-code markers of a text it changed (a
// text without markers is left as the removal gives it).
void remove(std::string& text, bool earth, std::initializer_list<int> tags) {
  // Kept to tell whether any block was really cut; a text that had none must keep its user-code
  // markers.
  const std::string before = text;
  for (int tag : tags) text = osgRemoveBlocks(text, tagText(earth, tag));
  if (text == before || !present(text, "//@@")) return;
  std::string copy = text;
  // The user block is taken from a separate copy, which also becomes the result when the call
  // returns null.
  const char* user = strGetUserBlock(&copy[0]);
  text = user ? std::string(user) : copy;
}

// Writes an edited text back as its setter does (a text equal to the default leaves the item
// empty) but as it is: the setter's normalisation would merge the line end that opens a block
// with blank lines before it, and a later removal could not give the text back.
void store(CodeItem& item, const std::string& text, const std::string& def) {
  // A text of one character, such as a lone line end left by a removal, counts as empty like one
  // of length zero.
  if (text.size() <= 1 || text == def) {
    item.freeText();
    return;
  }
  // The new buffer is obtained before the old text is freed, so a failed allocation leaves the
  // item unchanged.
  char* copy = static_cast<char*>(std::malloc(text.size() + 1));
  if (!copy) return;
  std::memcpy(copy, text.c_str(), text.size() + 1);
  item.freeText();
  item.text = copy;
  // The pointer now refers to a buffer made for this item alone, so the shared mark must not
  // survive from the previous text.
  item.shared = 0;
}

// A code part of a class, read with its default and written back through its setter.
struct PartRef {
  UserClass* cls;
  // The same number selects the getter in read() and the item and default in write(); the chains
  // of conditions there must stay in step.
  int which;   // 0 include, 1 init, 2 source, 3 variables
  std::string read() const {
    // A missing class reads as empty and write() ignores it, so editSet() can build its references
    // without testing the root classes.
    if (!cls) return "";
    const char* t = which == 0 ? cls->code.getInclude() : which == 1 ? cls->code.getInit()
                    : which == 2 ? cls->code.getSource() : cls->code.getVariables();
    return t ? t : "";
  }
  void write(const std::string& text) const {
    // Comparing with read() keeps an untouched default out of the item: if the edit changed
    // nothing, nothing is stored.
    if (!cls || text == read()) return;
    CodeItem& item = which == 0 ? cls->code.include : which == 1 ? cls->code.init
                     : which == 2 ? cls->code.source : cls->code.variables;
    const char* def = which == 0 ? cls->code.defaultInclude() : which == 1 ? cls->code.defaultInit()
                      : which == 2 ? cls->code.defaultSource() : cls->code.defaultVariables();
    store(item, text, def ? def : "");
  }
};

template <typename Edit>
void editPart(const PartRef& ref, Edit edit) {
  // The edit works on a copy, and the class sees the result only through write(), after all
  // insertions and removals of that edit are done.
  std::string text = ref.read();
  edit(text);
  ref.write(text);
}

// An entity's code item with its default text.
void editItem(CodeItem& item, const char* fallback, const std::function<void(std::string&)>& edit) {
  std::string def = fallback ? fallback : "";
  // An empty item is edited starting from its default, so the inserted blocks find anchors such as
  // "case INIT:" in it.
  std::string text = item.text && *item.text ? item.text : def;
  const std::string before = text;
  edit(text);
  // Without this return, an item whose text was not edited would still be reallocated or freed.
  if (text == before) return;
  store(item, text, def);
}

// The globe's positions of the model and the label at an indentation: "ecef", "abs" or "rel".
std::string positions(int indent, const char* kind) {
  const std::string pad(indent, ' ');
  // The "ecef" form has its own template; the other two share one and differ only in the altitude
  // mode, where any kind but "abs" gives ALTMODE_RELATIVE.
  if (std::strcmp(kind, "ecef") == 0) return genFill(kOsgEarthPositionsEcef, {{"pad", pad}});
  return genFill(kOsgEarthPositionsGeo,
                 {{"pad", pad}, {"mode", std::strcmp(kind, "abs") == 0 ? "ALTMODE_ABSOLUTE" : "ALTMODE_RELATIVE"}});
}

std::string globeLoader() {
  // The numbers are the spaces put before the lines: 14 for the ECEF part and 17 for the others.
  // globeUpdate() uses 9 and 12 with the same helper.
  return genFill(kOsgEarthEntityLoader,
                 {{"ecef", positions(14, "ecef")}, {"abs", positions(17, "abs")}, {"rel", positions(17, "rel")}});
}

std::string globeUpdate() {
  return genFill(kOsgEarthEntityDraw,
                 {{"ecef", positions(9, "ecef")}, {"abs", positions(12, "abs")}, {"rel", positions(12, "rel")}});
}

std::string osgLoader(EntRep* e) {
  // An entity without a model file gets the word NULL in the slot where the file name would go.
  const char* file = e && e->model1.file && *e->model1.file ? e->model1.file : "NULL";
  return genFill(kOsgEntityLoader, {{"file", file}});
}

// The class-set edits of one family with a signed code; the global block for code 2.
std::string editSet(Database& db, bool earth, GenSection code) {
  // The section's code serves as the mode, so it must be positive: a zero would look like "no
  // action" and a negative one would swap insert and remove.
  const int m = direction(db, earth, genCode(code));
  if (m == 0) return "";
  UserClass* ent = genRootClass(db, TT_EntCode);
  UserClass* scn = genRootClass(db, TT_ScnCode);
  const PartRef eVars{ent, 3}, eSource{ent, 2}, sInclude{scn, 0}, sInit{scn, 1}, sSource{scn, 2}, sVars{scn, 3};
  // The globals are returned as text for the output file and no class is edited. Only a direction
  // of 0 suppresses them; the sign is not looked at.
  if (code == GenSection::OsgGlobals)
    return earth ? blockOf(true, 2500, kOsgEarthGlobals) : blockOf(false, 1700, kOsgGlobals);
  const bool in = m > 0;
  if (!earth) {
    switch (code) {
      case GenSection::OsgEntityMembers:
        editPart(eVars, [&](std::string& t) {
          if (in) insert(t, false, 1733, AFTER_LAST, "public:", "osg::Node* osg_node",
                         kOsgEntityMembers);
          else remove(t, false, {1733});
        });
        break;
      // The declaration goes into the class variables and the definition into the source, so both
      // parts are edited in the same step, each with its own tag and guard.
      case GenSection::OsgEntityRequestData:
        editPart(eVars, [&](std::string& t) {
          if (in) insert(t, false, 1744, AFTER_FIRST, "public:", "void* requestData(int)", kOsgRequestDataDecl);
          else remove(t, false, {1744});
        });
        editPart(eSource, [&](std::string& t) {
          if (in) insert(t, false, 1745, APPEND, nullptr, "Entity::requestData(",
                         requestData({"osg_node", "node_pat", "ent_pat"}));
          else remove(t, false, {1745});
        });
        break;
      case GenSection::OsgScenarioMembers:
        editPart(sVars, [&](std::string& t) {
          if (in) {
            // The guard covers only the altitude declaration. The members of 1754 depend on their
            // own tag alone, so they are added even when myGetAlt was already there.
            insert(t, false, 1753, AFTER_FIRST, "public:", "myGetAlt", kOsgScenarioAltDecl);
            insert(t, false, 1754, AFTER_LAST, "public:", nullptr,
                   kOsgScenarioMembers);
          } else {
            remove(t, false, {1753, 1754});
          }
        });
        break;
      case GenSection::OsgScenarioInit:
        editPart(sInit, [&](std::string& t) {
          if (in) insert(t, false, 1763, AFTER_FIRST, "INIT: {", "myGetAlt", kOsgScenarioInit);
          else remove(t, false, {1763});
        });
        break;
      case GenSection::OsgScenarioSource:
        editPart(sSource, [&](std::string& t) {
          // The include part below uses tag 1773 as well. That causes no clash, since tags are
          // searched within one text and these are two different parts.
          if (in) insert(t, false, 1773, APPEND, nullptr, "myGetAlt",
                         genFill(kOsgAlt, {{"cls", "Scenario"}, {"body", kOsgScenarioAlt}}));
          else remove(t, false, {1773});
        });
        break;
      case GenSection::OsgScenarioInclude:
        editPart(sInclude, [&](std::string& t) {
          if (in) insert(t, false, 1773, APPEND, nullptr, "osg_terrain.h", kOsgScenarioInclude);
          else remove(t, false, {1773});
        });
        break;
      default:
        break;
    }
    return "";
  }
  switch (code) {
    case GenSection::OsgEntityMembers:
      editPart(eVars, [&](std::string& t) {
        if (in) insert(t, true, 2533, AFTER_LAST, "public:", "osg::Node* ent_node",
                       kOsgEarthEntityMembers);
        else remove(t, true, {2533});
      });
      break;
    case GenSection::OsgEntityRequestData:
      editPart(eVars, [&](std::string& t) {
        if (in) insert(t, true, 2544, AFTER_FIRST, "public:", "void* requestData(int)",
                       kOsgEarthRequestDataDecl);
        else remove(t, true, {2544});
      });
      editPart(eSource, [&](std::string& t) {
        if (in) insert(t, true, 2545, APPEND, nullptr, "Entity::requestData(",
                       genFill(kOsgEarthRequestData, {{"requestData", requestData({"ent_node", "ent_modl"})}}));
        else remove(t, true, {2545});
      });
      break;
    // OsgEarth handles the scenario's variables, init and source together here, whereas OSG
    // spreads them over separate sections. This is why osgEmit() does not call the OsgEarth side
    // for the sections after this one.
    case GenSection::OsgScenarioMembers:
      editPart(sVars, [&](std::string& t) {
        if (in) insert(t, true, 2554, AFTER_FIRST, "public:", nullptr, kOsgEarthAltDecl);
        else remove(t, true, {2554});
      });
      editPart(sInit, [&](std::string& t) {
        if (in) insert(t, true, 2555, AFTER_FIRST, "INIT:", nullptr, kOsgEarthScenarioInit);
        else remove(t, true, {2555});
      });
      editPart(sSource, [&](std::string& t) {
        if (in) insert(t, true, 2556, APPEND, nullptr, nullptr,
                       genFill(kOsgAlt, {{"cls", "Scn"}, {"body", kOsgEarthAlt}}));
        else remove(t, true, {2554, 2555, 2556});
      });
      break;
    default:
      break;
  }
  return "";
}

void osgEmit(GenContext& g, FILE* f, GenSection section) {
  Database& db = *g.db;
  const int c = genCode(section);
  // Relies on the OSG sections having consecutive codes from OsgGlobals to OsgScenarioInclude,
  // with OsgScenarioMembers dividing those that OsgEarth shares from the rest.
  if (c < genCode(GenSection::OsgGlobals) || c > genCode(GenSection::OsgScenarioInclude)) return;
  const GenSection code = section;
  const std::string osg = editSet(db, false, code);
  const std::string earth = c <= genCode(GenSection::OsgScenarioMembers) ? editSet(db, true, code) : "";
  if (code == GenSection::OsgGlobals) {
    // The other sections have done their work in the database by now and returned empty strings.
    genPut(f, osg);
    genPut(f, earth);
  }
}

// The texts the maintenance edits, each refused when a block opened by "//>>" is not closed.
void osgCheck(Database& db, std::vector<std::string>& problems) {
  // Looks at the stored text itself, not at the default; a null text has no open block and passes.
  auto check = [&](const char* kind, const char* name, int id, const char* text) {
    if (osgHasOpenBlock(text))
      problems.push_back(std::string("Cannot generate: ") + kind + " " + (name ? name : "") + " (id " +
                         std::to_string(id) + "): an automatic code block opened by \"//>>\" has no \"//<<\" end line");
  };
  for (int type : {TT_ScnCode, TT_EntCode}) {
    // The cast gives null when the user classes are of another type; the list is then null and the
    // loop below does not run.
    auto* set = dynamic_cast<UserClassSet*>(db.userClasses);
    Array<UserClass>* list = set ? set->family(type) : nullptr;
    for (int i = 0; list && i < list->nbElem(); i++) {
      UserClass* c = list->get(i);
      if (!c) continue;
      for (CodeItem* item : {&c->code.include, &c->code.init, &c->code.source, &c->code.variables})
        check("Class", c->name, c->id, item->text);
    }
  }
  for (int i = 0; i < db.scenarios.nbElem(); i++) {
    ScnRep* s = db.scenarios.get(i);
    auto entity = [&](EntRep* e) {
      if (!e) return;
      check("Entity", e->name, e->id, e->initCode.text);
      check("Entity", e->name, e->id, e->displayCode.sim.text);
    };
    // Both the scenario's entities and those of its catalog are checked, on the two texts that
    // genOsgEntity() edits: init code and draw code.
    for (int k = 0; k < s->entityCount(); k++) entity(s->entity(k));
    for (int k = 0; k < s->catalogCount(); k++) entity(s->catalog->get(k));
  }
}

}  // namespace

std::string osgBlock(const char* family, int tag, const Lines& lines) {
  std::string body;
  for (const char* l : lines) body += l;
  // Any family name other than "OsgEarth" makes an OSG block.
  return blockOf(std::strcmp(family, "OsgEarth") == 0, tag, body);
}

std::string osgRemoveBlocks(const std::string& text, const std::string& t) {
  std::string cur = text;
  size_t from = 0;
  for (;;) {
    size_t marker = std::string::npos;
    for (size_t m = cur.find("//>>", from); m != std::string::npos; m = cur.find("//>>", m + 4)) {
      const size_t at = cur.find(t, m);
      // The tag must start within 10 characters of the marker's start. With a marker at 100, a tag
      // at 105 belongs to it; one at 140 is probably a later block's, so the search moves to the
      // next marker.
      if (at != std::string::npos && at - m <= 10) {
        marker = m;
        break;
      }
    }
    if (marker == std::string::npos) break;
    const size_t close = cur.find("//<<", marker);
    if (close == std::string::npos) break;   // an open block is refused by the check, never cut
    size_t end = cur.find('\n', close);
    // The whole closing line goes, including whatever follows "//<<" on it; without a final line
    // end the cut runs to the end of the text.
    end = end == std::string::npos ? cur.size() : end + 1;
    // The block's own leading line end goes with it.
    size_t start = marker;
    // Undoes the line end that opens a block: "a", a line end, then the block and "b" becomes "a",
    // one line end and "b" again. Without this, each insert and removal would leave one more blank
    // line.
    if (start > 0 && cur[start - 1] == '\n') start--;
    cur.erase(start, end - start);
    // The search resumes at the cut, so further blocks with the same tag are removed too.
    from = start;
  }
  return cur;
}

bool osgHasOpenBlock(const char* text) {
  if (!text) return false;
  const std::string s = text;
  for (size_t m = s.find("//>>"); m != std::string::npos; m = s.find("//>>", m + 4)) {
    const size_t close = s.find("//<<", m);
    if (close == std::string::npos) return true;
    const size_t next = s.find("//>>", m + 4);
    // A second opening before the first close also counts as open: in "//>> A //>> B //<<" the
    // close belongs to B, and removing A would take B with it.
    if (next != std::string::npos && next < close) return true;
  }
  return false;
}

void genOsgClassInit(Database& db, UserClass* cls) {
  for (bool earth : {false, true}) {
    // Mode 1 is used only for its sign, and the two families are decided separately, so one can be
    // inserted while the other is removed.
    const int m = direction(db, earth, 1);
    if (m == 0 || !cls) continue;
    editPart(PartRef{cls, 1}, [&](std::string& t) {
      if (m < 0) {
        // Both tags go together, as the INIT and CLEAN blocks are inserted as a pair.
        remove(t, earth, earth ? std::initializer_list<int>{2523, 2528} : std::initializer_list<int>{1723, 1728});
        return;
      }
      // With no guard, only the block's own tag prevents a second insertion. The names passed here
      // match the members that the entity class gets from editSet().
      insert(t, earth, earth ? 2523 : 1723, AFTER_FIRST, "case INIT:", nullptr,
             genFill(kOsgClassInit,
                     {{"node", earth ? "ent_node" : "osg_node"}, {"model", earth ? "ent_modl" : "node_pat"}}));
      insert(t, earth, earth ? 2528 : 1728, AFTER_FIRST, "case CLEAN:", nullptr,
             genFill(kOsgClassClean, {{"held", earth ? "ent_modl" : "ent_pat"},
                                      {"root", earth ? "earth_root" : "osg_root"},
                                      {"resets", earth ? kOsgEarthClassCleanResets : kOsgClassCleanReset}}));
    });
  }
}

void genOsgEntity(Database& db, EntRep* e, int mode) {
  // Mode 2 edits the init code and mode 3 the draw code; any other value changes nothing.
  if (!e || (mode != 2 && mode != 3)) return;
  // Empty draw code is not edited (the entity then has no draw case).
  if (mode == 3 && !(e->displayCode.sim.text && *e->displayCode.sim.text)) return;
  for (bool earth : {false, true}) {
    const int m = direction(db, earth, mode);
    if (m == 0) continue;
    if (mode == 2) {
      // The callback template is the default here, so an entity without init code still has the
      // "case INIT:" and "case RESET:" lines to anchor on, if the template holds them.
      editItem(e->initCode, EntRep::callbackTemplate(), [&](std::string& t) {
        if (m < 0) {
          remove(t, earth, earth ? std::initializer_list<int>{2529} : std::initializer_list<int>{1727, 1729});
        } else if (!earth) {
          insert(t, false, 1727, AFTER_FIRST, "case INIT:", nullptr,
                 kOsgEntityInit);
          insert(t, false, 1729, AFTER_FIRST, "case RESET:", nullptr, osgLoader(e));
        } else {
          insert(t, true, 2529, AFTER_FIRST, "case RESET:", nullptr, globeLoader());
        }
      });
    } else {
      // Draw code has no default: when the removal leaves at most one character, store() empties
      // the item.
      editItem(e->displayCode.sim, nullptr, [&](std::string& t) {
        if (m < 0) {
          remove(t, earth, earth ? std::initializer_list<int>{2532} : std::initializer_list<int>{1732, 1734});
        } else if (!earth) {
          // Uses osgRemoveBlocks() directly, not remove(), so the user-code markers stay in a text
          // that is about to receive a block.
          t = osgRemoveBlocks(t, tagText(false, 1732));   // the obsolete block goes first
          insert(t, false, 1734, APPEND, nullptr, nullptr, kOsgEntityDraw);
        } else {
          insert(t, true, 2532, APPEND, nullptr, nullptr, globeUpdate());
        }
      });
    }
  }
}

const GenFamilyEntry kOsgMaintenanceFamily = {GF_OsgMaintenance, osgEmit, nullptr, osgCheck};
