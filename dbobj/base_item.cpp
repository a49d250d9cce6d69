/*
 * Keeps the name, id, type code and time stamp that database items share, and reads and writes
 * them as text, alone or as a whole file with a header. Reading takes two steps: readItemFields
 * parses a record into an ItemFields, and applyItemFields changes the object once that record is
 * complete. After construction a new name goes through replaceName, which keeps the heap string
 * and the cached label width in step. The version found by dbReadHeader is handed to the item's
 * read, where it decides which fields are expected. In an engine, ids and stamps follow their own
 * branches and getUsers returns an empty list.
 */
#include "dbobj/base_item.h"

#include <cctype>
#include <cstring>
#include <ctime>

#include "core/id_counter.h"
#include "core/kernel_flavour.h"
#include "core/identifiers.h"
#include "core/strings.h"
#include "core/temp_strings.h"
#include "core/text_io.h"
#include "core/type_codes.h"
#include "dbobj/services.h"
#include "core/whole_file.h"

// ---------------------------------------------------------------------------------------------
// ItemRoot

ItemRoot* ItemRoot::copyTo(ItemRoot* target) {
  if (target != nullptr) target->mark = 0;
  return target;
}

// ---------------------------------------------------------------------------------------------
// Helpers

int32_t itemStampNow() {
  // The clock value is cut to its low 32 bits, so 2147483648 seconds (January 2038) is stored as
  // the negative number -2147483648.
  int64_t now = (int64_t)std::time(nullptr);
  return (int32_t)(uint32_t)(uint64_t)now;
}

namespace {

// Null gives a copy of the empty string instead of null, because an item's name must not be null.
// The copy belongs to the caller.
char* heapCopy(const char* text) {
  char* copy = strAlloc(text ? text : "");
  return copy;
}

const char* tagOf(int type) {
  const char* tag = getTypeTag(type);
  return tag ? tag : "???";
}

}  // namespace

int dbAtEnd(FILE* f) {
  if (f == nullptr) return 1;
  int c;
  while ((c = fgetc(f)) != EOF) {
    if (!isspace((unsigned char)c)) {
      ungetc(c, f);
      return 0;
    }
  }
  return 1;
}

bool dbReadLine(FILE* f, std::string& out) {
  out.clear();
  if (f == nullptr) return false;
  int c = fgetc(f);
  // The end of the file is a failure only when no character was read: an empty line gives true
  // with an empty out, and a last line without a line feed is still returned.
  if (c == EOF) return false;
  while (c != EOF && c != '\n') {
    out += (char)c;
    c = fgetc(f);
  }
  if (!out.empty() && out.back() == '\r') out.pop_back();
  return true;
}

int dbReadWord(FILE* f, std::string& out, int width) {
  out.clear();
  if (f == nullptr) return 0;
  int c = fgetc(f);
  while (c != EOF && isspace(c)) c = fgetc(f);
  if (c == EOF) return 0;
  bool tooLong = false;
  while (c != EOF && !isspace(c)) {
    // Characters beyond width are dropped but still consumed, so the next read starts behind the
    // whole word. With width 3 the word abcdef leaves abc in out and gives -1.
    if ((int)out.size() < width)
      out += (char)c;
    else
      tooLong = true;
    c = fgetc(f);
  }
  while (c != EOF && isspace(c)) c = fgetc(f);
  if (c != EOF) ungetc(c, f);
  return tooLong ? -1 : 1;
}

int dbReadToken(FILE* f, std::string& out) {
  out.clear();
  // The end is tested before the string is read, so that 0 means the file ran out, while an empty
  // string still gives 1.
  if (dbAtEnd(f)) return 0;
  const char* s = fileReadString(f);
  out = s ? s : "";
  return 1;
}

// ---------------------------------------------------------------------------------------------
// BaseItem

BaseItem::BaseItem() : BaseItem(0, nullptr) {}

BaseItem::BaseItem(int typeCode, const char* itemName) {
  type = typeCode;
  stamp = kernelIsEngine() ? 0 : itemStampNow();
  const char* tag = tagOf(typeCode);
  // The tag is stored first because changeName compares against the current name. When no name was
  // given the two are equal, changeName returns at once, and the tag stays as it is, without
  // conversion to an identifier.
  name = heapCopy(tag);
  changeName(itemName == nullptr || itemName[0] == '\0' ? tag : itemName);
}

BaseItem::~BaseItem() {
  isAlias = 1;
  free(name);
  name = nullptr;
  mark = 0;
}

int BaseItem::newId() {
  if (kernelIsEngine()) {
    if (id >= 0) return 0;
    id = nextId();
    return id;
  }
  id = nextId();
  return id;
}

void BaseItem::clear() { mark = 0; }

void BaseItem::copyItem(BaseItem* target) {
  // Copying an item onto itself must stop here: the steps below would take away its own id and
  // renew its stamp.
  if (target == nullptr || target == this) return;
  target->mark = 0;
  target->isAlias = isAlias;
  target->word1 = word1;
  target->stamp = stamp;
  target->id = id;
  target->type = type;
  target->word2 = word2;
  target->replaceName(name);
  target->id = -1;
  // In an engine the copy keeps the source's stamp, set a few lines above.
  if (!kernelIsEngine()) target->stamp = itemStampNow();
}

void BaseItem::copy(BaseItem* target) { copyItem(target); }

int BaseItem::write(FILE* f) {
  if (f == nullptr) return 0;
  // A missing id does not stop the write: the record goes out with the negative id, and an engine
  // does not even log it.
  if (id < 0 && !kernelIsEngine()) kernelLog("Warning: <%s> has id == %d !!\n", name, id);
  fileWriteString(f, name);
  fprintf(f, "%d\t%d\t%d\n", id, type, stamp);
  return ferror(f) ? 0 : 1;
}

int BaseItem::readItemFields(FILE* f, int version, ItemFields& out) {
  if (f == nullptr) return 0;
  if (!dbReadToken(f, out.name)) {
    kernelReport("cannot read item: file ends before its name line; item unchanged\n");
    return 0;
  }
  out.stamp = 0;
  // Files below version 500 carry no stamp on this line, so the 0 set above stays and the object
  // ends up with stamp 0, not with the time of reading.
  if (version >= 500) {
    if (fscanf(f, "%d\t%d\t%d\n", &out.id, &out.type, &out.stamp) != 3) {
      kernelReport("cannot read item <%s>: id, type and stamp line missing or cut short; "
                   "item unchanged\n", out.name.c_str());
      return 0;
    }
  } else {
    if (fscanf(f, "%d\t%d\n", &out.id, &out.type) != 2) {
      kernelReport("cannot read item <%s>: id and type line missing or cut short; "
                   "item unchanged\n", out.name.c_str());
      return 0;
    }
  }
  return 1;
}

void BaseItem::applyItemFields(const ItemFields& in) {
  // The name is stored exactly as the file holds it, without conversion to an identifier. The type
  // code is replaced as well, so a record of another type changes what the object counts as.
  replaceName(in.name.c_str());
  id = in.id;
  type = in.type;
  stamp = in.stamp;
}

int BaseItem::read(FILE* f, int version) {
  ItemFields fields;
  if (!readItemFields(f, version, fields)) return 0;
  applyItemFields(fields);
  return 1;
}

int BaseItem::rename(const char* newName, int check) {
  (void)check;
  changeName(newName);
  return 1;
}

void BaseItem::replaceName(const char* text) {
  // The copy is made before the old name is freed, so text may point into the current name.
  char* copy = heapCopy(text);
  free(name);
  name = copy;
  labelWidthCache = 0;
}

// Unlike changeName, this stores the text unconverted unless makeIdentifier is set, and it takes
// null as an empty name instead of ignoring it.
int BaseItem::setName(const char* newName, int makeIdentifier) {
  if (newName == nullptr) newName = "";
  if (makeIdentifier) newName = strToIdentifier(newName, nullptr);
  replaceName(newName);
  return 0;
}

int BaseItem::changeName(const char* newName) {
  if (newName == nullptr) return 0;
  // An equal name returns before any conversion, which also spares the cached label width.
  if (name != nullptr && strcmp(name, newName) == 0) return 0;
  const char* ident = strToIdentifier(strToIdentifier(newName, nullptr), nullptr);
  replaceName(ident);
  return 0;
}

int BaseItem::isValidName() {
  if (name == nullptr || name[0] == '\0') return 0;
  return strpbrk(name, "?*()^&") == nullptr ? 1 : 0;
}

int BaseItem::labelWidth() {
  int width = 6 * (int)strlen(name ? name : "");
  labelWidthCache = (int16_t)width;
  return width;
}

// Membership goes one level deep and is not followed further: type 30 belongs to family 29 and
// type 29 to family 28, but type 30 does not belong to family 28. A new type code must therefore
// be entered under each family that should accept it.
int BaseItem::isKindOf(int family) {
  if (type == family) return 1;
  switch (family) {
    case 1:
      return (type >= 2 && type <= 13) || type == 70 || type == 71 || type == 73 ||
             type == 78 || type == 79;
    case 14:
      return type == 15 || type == 16 || type == 39 || type == 68 || type == 69 ||
             type == 72 || type == 93 || type == 136;
    case 17:
      return type == 14 || type == 60;
    case 28:
      return type == 29;
    case 29:
      return type == 30;
    case 38:
      return type == 18 || type == 40 || type == 46 || type == 105 || type == 106;
    case 52:
      return type == 53 || type == 54 || type == 55 || type == 88 || type == 90 ||
             type == 125 || type == 126 || type == 127 || type == 146 || type == 147 ||
             type == 162;
    case 108:
      return type == 107;
    case 137:
      return type >= 138 && type <= 141;
    default:
      return 0;
  }
}

int BaseItem::isNodeType() {
  static const int codes[] = {1,   2,   3,   4,   5,   6,   7,   8,   9,   10,  11,  13,
                              18,  28,  29,  30,  38,  40,  41,  42,  46,  53,  54,  65,
                              70,  73,  80,  81,  90,  98,  99,  102, 103, 105, 106, 107,
                              119, 123, 125, 126, 127, 131, 137, 146, 147, 162};
  for (int code : codes)
    if (type == code) return 1;
  return 0;
}

void BaseItem::reset() {
  isAlias = 0;
  labelWidthCache = 0;
  word1 = 0;
  word2 = 0;
  id = -1;
  replaceName(tagOf(type));
  if (!kernelIsEngine()) stamp = itemStampNow();
}

void BaseItem::touch() { stamp = itemStampNow(); }

Array<BaseItem>* BaseItem::getUsers(Array<BaseItem>* list) {
  if (list == nullptr) return nullptr;
  list->clean(MKEEP);
  if (kernelIsEngine()) return list;
  DatabaseServices* db = databaseServices();
  int scenarios = db->scenarioCount();
  for (int s = 0; s < scenarios; s++) {
    BaseItem* player = db->scenarioPlayer(s);
    if (player != nullptr && db->entityFindObject(player, type, id) != nullptr)
      list->addElem(player, MULTIPLE);
    int entities = db->entityCount(s);
    for (int i = 0; i < entities; i++) {
      BaseItem* ent = db->entity(s, i);
      if (ent != nullptr && db->entityFindObject(ent, type, id) != nullptr)
        list->addElem(ent, MULTIPLE);
    }
    if (db->sharesCatalog()) {
      // The shared catalog is walked again for each scenario, so its entries are added with UNIQ;
      // otherwise an entry would be listed once per scenario. A scenario's own catalog is walked
      // once and needs no such check.
      int entries = db->sharedCatalogCount();
      for (int i = 0; i < entries; i++) {
        BaseItem* entry = db->sharedCatalogEntry(i);
        if (entry != nullptr && db->entityFindObject(entry, type, id) != nullptr)
          list->addElem(entry, UNIQ);
      }
    } else {
      int entries = db->catalogCount(s);
      for (int i = 0; i < entries; i++) {
        BaseItem* entry = db->catalogEntry(s, i);
        if (entry != nullptr && db->entityFindObject(entry, type, id) != nullptr)
          list->addElem(entry, MULTIPLE);
      }
    }
    db->addFeatureUsers(s, list, type, id);
  }
  networksServices()->addUsers(list, type, id);
  return list;
}

const char* BaseItem::genClassName(const char* scope, const char* prefix) {
  const int size = 100;
  char* out = strGetNew(size);
  if (out == nullptr) return "";
  out[0] = '\0';
  if (prefix == nullptr) prefix = "";
  const char* format = nullptr;
  // Types 5 and 7 are absent here because their names also need the scope and the item's own name;
  // they are built after the switch. Any other code without a case leaves the result empty.
  switch (type) {
    case 1: format = "%s_LgkDef"; break;
    case 2: case 3: format = "%s_PntDef"; break;
    case 6: format = "%s_ActDef"; break;
    case 8: format = "%s_LnkDef"; break;
    case 9: format = "%s_ChcDef"; break;
    case 10: format = "%s_SynDef"; break;
    case 11: format = "%s_SplDef"; break;
    case 13: format = "%s_DlyDef"; break;
    case 14: format = "%s_EntDef"; break;
    case 17: format = "%s_ScnDef"; break;
    case 18: case 40: format = "%s"; break;
    case 28: format = "%s_KnwDef"; break;
    case 29: format = "%s_CtxDef"; break;
    case 30: format = "%s_RleDef"; break;
    case 34: format = "%s_EvtDef"; break;
    case 35: format = "%s_FctDef"; break;
    case 38: format = "%s_MdlDef"; break;
    case 41: format = "%s_GphDef"; break;
    case 42: format = "%s_CrvDef"; break;
    case 46: format = "m_%s"; break;
    case 48: format = "%s_FeaDef"; break;
    case 53: format = "%s_FedDef"; break;
    case 54: format = "%s_SktDef"; break;
    case 59: format = "%s_MshDef"; break;
    case 60: format = "%s_PlyDef"; break;
    case 65: format = "%s_VwrDef"; break;
    case 70: format = "%s_SteDef"; break;
    case 73: format = "%s_WchDef"; break;
    case 80: format = "%s_ChtDef"; break;
    case 81: format = "%s_BatDef"; break;
    case 90: format = "%s_OmtDef"; break;
    case 92: format = "%s_RtnDef"; break;
    case 93: format = "%s_PlnDef"; break;
    case 98: format = "%s_PtnDef"; break;
    case 99: format = "%s_FmtDef"; break;
    case 102: format = "%s_DtbDef"; break;
    case 103: format = "%s_TblDef"; break;
    case 105: format = "s_%s"; break;
    case 106: format = "g_%s"; break;
    case 107: format = "%s_SptDef"; break;
    case 110: format = "%s_RdsDef"; break;
    case 119: format = "%s_FplDef"; break;
    case 123: format = "%s_SrpDef"; break;
    case 125: format = "%s_StnMsg"; break;
    case 126: format = "%s_StnDef"; break;
    case 127: format = "%s_PktDef"; break;
    case 131: format = "%s_OrbDef"; break;
    case 137: format = "%s_BvtDef"; break;
    case 146: format = "%s_TpkDef"; break;
    default: break;
  }
  if (type == 5 || type == 7) {
    // Tasks and groups: the scope's "::" become "_", then the scoped own name.
    std::string flatScope = scope ? scope : "";
    // Each "::" is replaced in place and the search goes on from there. For type 5 with scope
    // A::B, name Run and prefix P, the scope becomes A_B and the result P_Tsk_A_B_Run.
    for (size_t at = flatScope.find("::"); at != std::string::npos; at = flatScope.find("::", at))
      flatScope.replace(at, 2, "_");
    std::string scoped = flatScope.empty() ? std::string(name) : flatScope + "_" + name;
    snprintf(out, size, type == 5 ? "%s_Tsk_%s" : "%s_Grp_%s", prefix, scoped.c_str());
  } else if (format != nullptr) {
    snprintf(out, size, format, prefix);
  }
  return out;
}

// ---------------------------------------------------------------------------------------------
// Database file header and whole-object files

int dbWriteHeader(FILE* f, int typeCode) {
  if (f == nullptr) return 0;
  fprintf(f, "%d\t%d\n", typeCode, DB_FILE_VERSION);
  return ferror(f) ? 0 : 1;
}

int dbReadHeader(FILE* f, int expectedType, int* version, const char* what) {
  if (what == nullptr) what = "database file";
  int fileType = 0;
  int fileVersion = 0;
  if (f == nullptr || fscanf(f, "%d\t%d\n", &fileType, &fileVersion) != 2) {
    kernelReport("cannot read %s: no \"type<TAB>version\" header line; nothing read\n", what);
    return 0;
  }
  if (fileType != expectedType) {
    kernelReport("cannot read %s: it holds type code %d where %d (%s) was expected; "
                 "nothing read\n", what, fileType, expectedType, getTypeName(expectedType));
    return 0;
  }
  // The caller's version is set only on success, so it keeps its old value when the header is
  // refused.
  if (version != nullptr) *version = fileVersion;
  return 1;
}

int dbSaveItem(const char* path, BaseItem* item) {
  if (path == nullptr || item == nullptr) return 0;
  FILE* f = wholeFileCreate(path);
  if (f == nullptr) {
    kernelReport("cannot create %s; nothing written\n", path);
    return 0;
  }
  int ok = dbWriteHeader(f, item->type) && item->write(f);
  // wholeFileFinish is called after a failed write too, and is told of the failure through ok. Its
  // own failure also turns the result into 0, so success is reported only after the file has been
  // finished.
  if (!wholeFileFinish(f, ok)) ok = 0;
  if (!ok) kernelReport("cannot write %s completely\n", path);
  return ok ? 1 : 0;
}

int dbLoadItem(const char* path, BaseItem* item) {
  if (path == nullptr || item == nullptr) return 0;
  FILE* f = fileOpen(path, "r");
  if (f == nullptr) {
    kernelReport("cannot open %s; object unchanged\n", path);
    return 0;
  }
  int version = 0;
  // The item must already have the type the file is expected to hold, since its own type code is
  // what the header is compared with.
  if (!dbReadHeader(f, item->type, &version, path)) {
    fclose(f);
    return 0;
  }
  int ok = item->read(f, version);
  fclose(f);
  if (!ok) kernelReport("cannot read %s: the object's record is incomplete\n", path);
  return ok;
}
