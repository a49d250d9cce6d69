// The sprite base: construction, text form, copies, look-ups and code search.
#include "hmi/sprite.h"

#include <cstdlib>
#include <cstring>

#include "core/identifiers.h"
#include "core/kernel_flavour.h"
#include "core/strings.h"
#include "core/text_io.h"
#include "database/record_io.h"
#include "dbobj/services.h"
#include "hmi/sprite_mgr.h"

namespace {

// Writes a code block with its owner fields; the code-omission switch is off meanwhile.
void writeBlock(FILE* f, CodeItem* item, int ownerType, int ownerId, int tag, const char* owner) {
  item->setOwner(ownerType, ownerId, tag, owner, 1);
  item->write(f);
}

}  // namespace

Sprite::Sprite(int spriteKind, const char* text, SpriteMgr* owner, HmiSprites* root)
    : BaseItem(TT_Sprite, nullptr), hmi(root), manager(owner), kind(spriteKind) {
  // Null and empty text both fall back to "Spt", so the name is never built from nothing.
  setName(text && *text ? text : "Spt");
}

Sprite::~Sprite() {
  // During destruction this virtual call reaches Sprite::clear itself, not an override, because
  // the derived part is already gone.
  clear();
  // The value block comes from malloc in copyTo, hence free. clear() does not touch it, so a
  // cleared sprite still holds its values.
  std::free(values.data);
  values.data = nullptr;
}

void Sprite::clear() {
  description.freeText();
  BaseItem::clear();
}

int Sprite::refKind() { return manager ? manager->kind : kind; }

void Sprite::setName(const char* text) {
  const char* ident = strToIdentifier(text ? text : "", nullptr);  // a temporary string
  // A null identifier leaves the old name in place.
  if (ident && (!name || strcmp(ident, name) != 0)) replaceName(ident);
}

void Sprite::setDescription(const char* text) {
  // An engine knows no default text.
  if (!text || (!kernelIsEngine() && strcmp(text, defaultDescription()) == 0)) {
    setCodeText(&description, nullptr);
    return;
  }
  setCodeText(&description, text);
}

int Sprite::isManagerActive() { return manager ? manager->active : 0; }

void Sprite::setFlagAndLinked(int value) {
  linked = value;
  // The flag goes one step only: the other sprite's own link is not followed. A null link or a
  // link to an item that is not a sprite is skipped by the cast.
  if (auto* other = dynamic_cast<Sprite*>(link)) other->linked = value;
}

Sprite* Sprite::matchName(int k, const char* text) {
  return k == kind && text && name && strcmp(text, name) == 0 ? this : nullptr;
}

Sprite* Sprite::matchId(int k, int value) { return k == kind && value == id ? this : nullptr; }

// Only pointers are compared, and the argument comes back whether or not it was the link.
BaseItem* Sprite::dropLink(BaseItem* object) {
  if (link == object) link = nullptr;
  return object;
}

// Writes the newest layout, the one read() takes for versions from 20 on. The order of the parts
// here and there must stay the same, and a new field needs a new version step in read().
int Sprite::write(FILE* f) {
  BaseItem::write(f);
  fprintf(f, "%d\t%d\t%d\n", kind, tag, color);
  fprintf(f, "%d\t%d\t%d\n", visible, layer, option);
  rate.write(f);
  const int savedOmit = omitCode;
  omitCode = 0;
  description.write(f);
  // The owner type is 1000 plus the kind, so a sprite of kind 5 writes 1005; the numbers 1 to 3
  // tell its three blocks apart.
  writeBlock(f, &variable, 1000 + kind, id, 1, "variable");
  writeBlock(f, &init, 1000 + kind, id, 2, "init");
  writeBlock(f, &runtime, 1000 + kind, id, 3, "runtime");
  omitCode = savedOmit;
  // The stream's error flag stays set once raised, so this one test covers the prints above as
  // well.
  return !ferror(f);
}

// Each version step adds parts. A version 10 file has the short header, visible alone, the rate
// and the description; version 13 brings the base item header and the three code blocks, version
// 14 the layer, version 20 the option. On a failure the fields read so far keep their new values.
int Sprite::read(FILE* f, int v, int dbVersion) {
  if (v < 13) {
    std::string text;
    if (!dbReadToken(f, text)) return 0;
    int newId = 0, newKind = 0, newColor = 0;
    short newTag = 0;
    // The header goes into locals first, so a malformed line leaves name, id, kind, tag and colour
    // as they were.
    if (fscanf(f, "%d\t%d\t%hd\t%d\n", &newId, &newKind, &newTag, &newColor) != 4) return 0;
    replaceName(text.c_str());
    id = newId;
    kind = newKind;
    tag = newTag;
    color = newColor;
  } else {
    if (!BaseItem::read(f, dbVersion)) return 0;
    short newTag = 0;
    if (fscanf(f, "%d\t%hd\t%d\n", &kind, &newTag, &color) != 3) return 0;
    tag = newTag;
  }
  // Panels and windows refer to a sprite by its name, in a field of 81 characters: a longer
  // name could be written into a reference that no HMI file reads back.
  if (name && std::strlen(name) > kSpriteRefNameMax) {
    kernelReport("sprite file: the sprite name \"%.40s...\" is longer than %d characters\n", name,
                 (int)kSpriteRefNameMax);
    return 0;
  }
  if (v < 14) {
    if (fscanf(f, "%d\n", &visible) != 1) return 0;
  } else if (v < 20) {
    if (fscanf(f, "%d\t%d\n", &visible, &layer) != 2) return 0;
  } else if (fscanf(f, "%d\t%d\t%d\n", &visible, &layer, &option) != 3) {
    return 0;
  }
  if (v > 7 && !rate.read(f, dbVersion)) return 0;
  if (!description.read(f, dbVersion)) return 0;
  if (v > 12 && (!variable.read(f, dbVersion) || !init.read(f, dbVersion) ||
                 !runtime.read(f, dbVersion)))
    return 0;
  return 1;
}

// Here the argument is the source. The hmi, link and manager pointers are taken over as they are,
// so both sprites then refer to the same objects. The user values are not handled here; copyTo
// duplicates them.
void Sprite::copyFrom(Sprite* other) {
  other->copyItem(this);
  other->rate.copyTo(rate);
  linked = other->linked;
  visible = other->visible;
  layer = other->layer;
  hmi = other->hmi;
  link = other->link;
  manager = other->manager;
  other->variable.copyTo(&variable);
  other->init.copyTo(&init);
  other->runtime.copyTo(&runtime);
  other->description.copyTo(&description);
  windowState = other->windowState;
  aux = other->aux;
  kind = other->kind;
  option = other->option;
  color = other->color;
  selected = other->selected;
  tag = other->tag;
  scale = other->scale;
}

int Sprite::copyTo(Sprite* other) {
  other->copyFrom(this);
  // These resets must follow copyFrom, which would otherwise bring back the source's aux and tag.
  // The copy has id -1 until it is given one of its own.
  other->id = -1;
  other->replaceName(name);
  std::free(other->values.data);
  // The old block is dropped before the new one is allocated, so a failed malloc leaves the copy
  // with empty values, not a dangling pointer.
  other->values = Values();
  if (values.used > 0 && values.data) {
    other->values.data = (unsigned char*)std::malloc((size_t)values.used);
    if (other->values.data) {
      std::memcpy(other->values.data, values.data, (size_t)values.used);
      // Only the used bytes are carried over: a source with size 64 and 10 used gives a block of
      // 10.
      other->values.size = other->values.used = values.used;
    }
  }
  other->aux = 0;
  other->tag = 0;
  return 0;
}

// The search by name returns 1 or 0 and replaces nothing. The search in the code returns the sum
// of the hits in all four blocks, yet adds the sprite to the result once, even for 5 hits.
int Sprite::searchCode(const char* pattern, const char* replacement, int replace, int byName,
                       Array<Sprite>* result) {
  if (kernelIsEngine()) return 0;
  if (byName) {
    if (pattern && name && strStartWith(pattern, name, 0)) {
      if (result) result->addElem(this, UNIQ);
      return 1;
    }
    return 0;
  }
  int n = 0;
  for (CodeItem* c : {&description, &variable, &init, &runtime})
    n += c->searchReplace(pattern, replacement, replace);
  if (n && result) result->addElem(this, UNIQ);
  return n;
}
