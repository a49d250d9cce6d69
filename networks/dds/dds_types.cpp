/*
 * Holds, copies and serialises the DDS data types. One class, TopicDef, carries the fields, keys
 * and members of all kinds, and its kind code decides which of these lists a record contains. The
 * subclasses fix the kind at construction and make new elements with default names and positions.
 * Writing and reading both take the marker line from the same function, so they agree on when a
 * list follows. Because an object's class cannot change once it is made, the list reads a typed
 * record twice: first to learn the kind, then into an object of the right class.
 */
#include "networks/dds/dds_types.h"

#include <cstring>

#include "networks/net_box.h"
#include "networks/net_manager.h"
#include "core/text_io.h"
#include "core/type_codes.h"
#include "database/record_io.h"
#include "dbobj/services.h"
#include "networks/dds/dds_list.h"
#include "networks/net_io.h"

namespace {

struct KindRow {
  int code;
  const char* name;
};
// The index of a kind is its row here, not its code: code 50 is index 13 and code 100 is index 17.
// Records store the code, so reordering rows would change the indexes but not the files. The row
// count 20 is repeated as the bound in indexOf and setKindIndex.
const KindRow kKinds[20] = {{0, "bool"},       {1, "octet"},     {2, "char"},
                            {3, "wchar"},      {4, "short"},     {5, "ushort"},
                            {6, "long"},       {7, "ulong"},     {8, "longlong"},
                            {9, "ulonglong"},  {10, "float"},    {11, "double"},
                            {12, "longdouble"}, {50, "string"},  {51, "wstring"},
                            {52, "sequence"},  {53, "fixed"},    {100, "enum"},
                            {101, "struct"},   {102, "union"}};

const char* const kFieldsMarker = "TopicFields";
const char* const kKeysMarker = "TopicKeys";
const char* const kMembersMarker = "TopicMembers";

// Null means that the kind has no list: write then stops after the kind line, and read accepts the
// record as complete there.
const char* markerOf(int kind) {
  switch (kind) {
    case TT_TopicType: return kFieldsMarker;
    case TT_TopicEnum: return kKeysMarker;
    case TT_TopicUnion: return kMembersMarker;
    default: return nullptr;
  }
}

// readTopicField takes these values back in the same order, so a change to one needs the same
// change in the other.
void writeField(FILE* f, TopicField& field) {
  fileWriteString(f, field.name.c_str());
  fprintf(f, "%d\t%d\t%d\t%d\n", field.kind, field.attribute, field.shortAttribute, field.word);
  fileWriteString(f, field.text.c_str());
  field.code.write(f);
}

int readTopicField(RecordIn& in, int v, TopicField* field, const char* typeName) {
  if (!readField(in, &field->name, 80, false, "field name") ||
      !in.num(&field->kind, "field kind") || !in.num(&field->attribute, "field attribute") ||
      !in.num(&field->shortAttribute, "field attribute") || !in.num(&field->word, "field word") ||
      !in.token(&field->text, "field text") || !in.code(&field->code, v, "field code"))
    return 0;
  // An unknown code does not reject the record: a field of kind 20, which has no row in the table,
  // is reported, set to -1 and kept. The value -1 has no row either, so it is let through first to
  // avoid a report for a field that simply has no kind.
  if (field->kind != -1 && TopicField::indexOf(field->kind) < 0) {
    kernelReport("%s: line %d: field <%s> of <%s> has the unknown kind %d; kept as none (-1)\n",
                 fileNameOf(in.file()).c_str(), fileLineAt(in.file()) - 1, field->name.c_str(),
                 typeName ? typeName : "", field->kind);
    field->kind = -1;
  }
  return 1;
}

// A field joins the list only once it is read completely. On failure the unfinished one is freed,
// but those before it stay in out. Owners are left for the caller to set.
int readFields(RecordIn& in, int v, std::vector<std::unique_ptr<TopicField>>* out,
               const char* typeName) {
  int n = 0;
  if (!readCount(in, &n, 8, "fields")) return 0;
  for (int i = 0; i < n; i++) {
    std::unique_ptr<TopicField> field(new TopicField);
    if (!readTopicField(in, v, field.get(), typeName)) return 0;
    out->push_back(std::move(field));
  }
  return 1;
}

}  // namespace

// --- TopicField ----------------------------------------------------------------------------------

int TopicField::indexOf(int code) {
  for (int i = 0; i < 20; i++)
    if (kKinds[i].code == code) return i;
  return -1;
}

const char* TopicField::nameOf(int code) {
  int i = indexOf(code);
  return i < 0 ? "???" : kKinds[i].name;
}

void TopicField::setKindIndex(int index) {
  // Set first, so that an index outside the table leaves the field without a kind instead of with
  // its old one.
  kind = -1;
  if (index >= 0 && index < 20) kind = kKinds[index].code;
}

void TopicField::copyTo(TopicField* target) const {
  target->name = name;
  target->kind = kind;
  target->attribute = attribute;
  target->shortAttribute = shortAttribute;
  target->text = text;
  // CodeItem::copyTo cannot be called on a const object, hence the cast.
  const_cast<CodeItem&>(code).copyTo(&target->code);
  target->word = word;
}

// --- TopicDef ------------------------------------------------------------------------------------

TopicDef::TopicDef(int px, int py, const char* defName) : TopicDef(px, py, defName, 0, nullptr) {}

// A null or empty name is replaced by the subclass's default, so TopicEnum(0, 0, "") passes "Enum"
// to the base. The plain definition has no default and passes null instead.
TopicDef::TopicDef(int px, int py, const char* defName, int k, const char* unnamed)
    : NetDefItem(TT_TopicDef, px, py, defName && defName[0] ? defName : unnamed) {
  kind = k;
}

TopicDef::~TopicDef() = default;

void TopicDef::clear() {
  BaseObj::clear();
  fields.clear();
  keys.clear();
  members.clear();
}

// The kind has to be known before construction, because newField, newKey and newMember exist only
// in the matching subclass: 149 gives a TopicEnum, while 0 or an unknown code gives a plain
// TopicDef. The caller owns the result.
TopicDef* makeTopicDef(int kind, int x, int y, const char* name) {
  switch (kind) {
    case TT_TopicType: return new TopicType(x, y, name);
    case TT_TopicEnum: return new TopicEnum(x, y, name);
    case TT_TopicUnion: return new TopicUnion(x, y, name);
    default: return new TopicDef(x, y, name);
  }
}

// The position 0, 0 is only a placeholder, since copyInto sets the box. Choosing the class by kind
// keeps the copy's type-specific methods available.
Base* TopicDef::duplicate() {
  TopicDef* copy = makeTopicDef(kind, 0, 0, name);
  copyInto(copy);
  return copy;
}

void TopicDef::copyInto(TopicDef* target) {
  // Copying onto itself must be stopped here, because clearing the target's fields and members
  // below would empty the source before it is read.
  if (!target || target == this) return;
  target->copyFrom(this);
  BaseObj::copyTo(static_cast<BaseObj*>(target));
  target->mark = mark;
  target->kind = kind;
  target->x = x, target->y = y, target->width = width, target->height = height;
  target->updateOutline();
  target->fields.clear();
  target->keys = keys;
  target->members.clear();
  // Fields and members are held by unique_ptr and cannot be assigned as a whole, so each one is
  // created anew and filled. The target then shares no element with the source, and either can be
  // deleted alone.
  for (auto& f : fields) {
    target->fields.emplace_back(new TopicField);
    f->copyTo(target->fields.back().get());
  }
  for (auto& m : members) {
    target->members.emplace_back(new TopicMember);
    target->members.back()->position = m->position;
    for (auto& f : m->fields) {
      target->members.back()->fields.emplace_back(new TopicField);
      f->copyTo(target->members.back()->fields.back().get());
    }
  }
  target->typeText = typeText;
  target->id = -1;
}

// The box line and the kind line are always written, and a plain definition ends there. An
// enumeration with two keys goes on with "TopicKeys", the count 2, and then each key's name and
// position.
int TopicDef::write(FILE* f) {
  if (!Base::write(f) || !CodeParts::write(f)) return 0;
  fprintf(f, "%d\t%d\t%d\t%d\n", width, height, x, y);
  fprintf(f, "%d\n", kind);
  if (const char* marker = markerOf(kind)) {
    fprintf(f, "%s\n", marker);
    if (kind == TT_TopicType) {
      fileWriteString(f, typeText.c_str());
      fprintf(f, "%d\n", (int)fields.size());
      for (auto& field : fields) writeField(f, *field);
    } else if (kind == TT_TopicEnum) {
      fprintf(f, "%d\n", (int)keys.size());
      for (TopicKey& k : keys) {
        fileWriteString(f, k.name.c_str());
        fprintf(f, "%d\n", k.position);
      }
    } else {
      // Only unions arrive here, since markerOf gives a marker to just three kinds and the other
      // two are handled above.
      fprintf(f, "%d\n", (int)members.size());
      for (auto& m : members) {
        fprintf(f, "%d\t%d\n", m->position, (int)m->fields.size());
        for (auto& field : m->fields) writeField(f, *field);
      }
    }
  }
  return !ferror(f);
}

int TopicDef::read(FILE* f, int v) {
  if (!Base::read(f, v)) return 0;
  if (!CodeParts::read(f, v)) {
    kernelReport("cannot read DDS data type <%s>: code parts cut short\n", name);
    return 0;
  }
  RecordIn in(f, "DDS data type");
  if (!in.num(&width, "width") || !in.num(&height, "height") || !in.num(&x, "x") ||
      !in.num(&y, "y") || !in.num(&kind, "kind"))
    return 0;
  // Emptied before the marker is looked for, so that a record without a list leaves none behind,
  // even in an object that was filled before.
  fields.clear();
  keys.clear();
  members.clear();
  typeText.clear();
  if (netBuild().laysOutBoxes()) updateOutline();
  const char* marker = markerOf(kind);
  if (!marker) return 1;
  // The list follows when the marker line does; older records end with the kind.
  long at = ftell(f);
  char line[64];
  if (!fileReadFilledLine(f, line, sizeof line) || strcmp(line, marker) != 0) {
    // A line that is not the marker belongs to whatever follows this record, so the position goes
    // back to its start for the next reader.
    if (at >= 0) fseek(f, at, SEEK_SET);
    return 1;
  }
  if (kind == TT_TopicType) {
    if (!readField(in, &typeText, 80, false, "type text")) return 0;
    if (!readFields(in, v, &fields, name)) return 0;
    // The cast gives null when this object is a plain TopicDef, as in the first pass of
    // TopicDefList::readDefinition. In the second pass the object is a real TopicType and the
    // fields get their owner.
    for (auto& field : fields) field->owner = static_cast<TopicType*>(dynamic_cast<TopicType*>(this));
  } else if (kind == TT_TopicEnum) {
    int n = 0;
    if (!readCount(in, &n, 4, "keys")) return 0;
    for (int i = 0; i < n; i++) {
      TopicKey k;
      if (!readField(in, &k.name, 80, false, "key name") || !in.num(&k.position, "key position"))
        return 0;
      k.owner = dynamic_cast<TopicEnum*>(this);
      keys.push_back(k);
    }
  } else {
    int n = 0;
    if (!readCount(in, &n, 4, "members")) return 0;
    for (int i = 0; i < n; i++) {
      std::unique_ptr<TopicMember> m(new TopicMember);
      int count = 0;
      if (!in.num(&m->position, "member position") || !readCount(in, &count, 8, "member fields"))
        return 0;
      for (int j = 0; j < count; j++) {
        std::unique_ptr<TopicField> field(new TopicField);
        if (!readTopicField(in, v, field.get(), name)) return 0;
        m->fields.push_back(std::move(field));
      }
      m->owner = dynamic_cast<TopicUnion*>(this);
      // The member joins the list only after all its fields are read; an early return above frees
      // it together with the fields it already has.
      members.push_back(std::move(m));
    }
  }
  return 1;
}

int TopicDef::relink() {
  if (!networks) linkNetworks(this, currentNetworksLink());  // the link its list gave it stays
  BaseObj::relink();
  if (netBuild().laysOutBoxes()) updateOutline();
  return 0;
}

void TopicDef::fitSize() {
  width = 60;
  height = 35;
  updateOutline();
}

int TopicDef::exportFile(const char* p) {
  // Types of every kind travel under the one code TT_TopicDef; the kind line inside the record
  // tells them apart.
  return writeExchange(exchangePath(p, "pkt"), TT_TopicDef, [this](FILE* f) { return write(f); });
}

int TopicDef::importFile(const char* p, const char* ext) {
  return importSingle(this, p, ext && ext[0] ? ext : "pkt", TT_TopicDef, "data type", [this] {
    TopicList* dds = ddsManagerOf(networks);
    // Without a manager there is no definition list to compare names with, and taking the address
    // of a member through a null pointer would be undefined, so null is passed.
    return namesakesIn(dds ? &dds->definitions : nullptr);
  });
}

// --- subclasses ----------------------------------------------------------------------------------

std::unique_ptr<TopicField> TopicType::newField() {
  // The name counts the fields already in the list: with two present it is "Field~3". The caller
  // has to add the field before asking for another, or both get the same name.
  std::unique_ptr<TopicField> field(new TopicField);
  field->name = "Field~" + std::to_string(fields.size() + 1);
  field->owner = this;
  return field;
}

// Positions start at 0 but names at 1, so with two keys present the next one has position 2 and
// the name "Key~3".
TopicKey TopicEnum::newKey() {
  TopicKey k;
  k.position = (int)keys.size();
  k.name = "Key~" + std::to_string(keys.size() + 1);
  k.owner = this;
  return k;
}

std::unique_ptr<TopicMember> TopicUnion::newMember() {
  std::unique_ptr<TopicMember> m(new TopicMember);
  // Unlike keys, members count from 1: with two present the next one gets position 3.
  m->position = (int)members.size() + 1;
  m->owner = this;
  return m;
}

// --- TopicDefList --------------------------------------------------------------------------------

namespace {

const NetDefList::Kind kTopicDefKind = {TT_TopicDef, TT_TopicDef, "icd.db", "PSM is read-only!",
                                        "icd", "DDS data types"};

}  // namespace

TopicDefList::TopicDefList() : NetDefList(TT_DDS, "DDS-DEF", kTopicDefKind) {}

// A plain or unknown kind needs no second pass, and the first object is returned as it is. For a
// typed record the file must be seekable, otherwise the result is null even though the first pass
// succeeded. Failed objects are freed on return, and release hands a good one to the caller.
BaseObj* TopicDefList::readDefinition(FILE* f, int v) {
  // Read once to learn the kind, then again into a definition of that kind's class.
  long start = ftell(f);
  std::unique_ptr<TopicDef> plain(new TopicDef(0, 0, ""));
  if (!plain->read(f, v)) return nullptr;
  if (plain->kind != TT_TopicType && plain->kind != TT_TopicEnum && plain->kind != TT_TopicUnion)
    return plain.release();
  if (start < 0 || fseek(f, start, SEEK_SET) != 0) return nullptr;
  std::unique_ptr<TopicDef> def(makeTopicDef(plain->kind, 0, 0, ""));
  if (!def->read(f, v)) return nullptr;
  return def.release();
}

// Makes a plain definition of kind 0 only; typed ones come from makeTopicDef.
TopicDef* TopicDefList::create(int px, int py, const char* n) {
  return static_cast<TopicDef*>(add(new TopicDef(px, py, n)));
}

void TopicDefList::clearMarks() {
  // The cast relies on the list holding nothing but TopicDef objects, which is what makeEmpty,
  // readDefinition and create produce.
  for (int i = 0; i < list.count(); i++) static_cast<TopicDef*>(list.get(i))->mark = 0;
  folders.clearMarks();
}
