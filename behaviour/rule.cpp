// Rules: record, context link, box and picking.
#include "behaviour/rule.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "behaviour/context.h"
#include "core/strings.h"
#include "core/text_io.h"
#include "core/type_codes.h"
#include "dbobj/obj_list.h"
#include "dbobj/services.h"

namespace {

void copyCode(CodeItem& from, CodeItem& to) {
  to.freeText();
  if (from.text != nullptr) to.text = strdup(from.text);
}

}  // namespace

Rule::Rule(CntxtRep* owner) : Base(TT_Rule, nullptr), context(owner) {
  changeName("");
}

Rule::Rule(Rule* source) : Base(TT_Rule, nullptr) {
  changeName("");
  if (source != nullptr) source->copyTo(this);
}

Rule::~Rule() {
  mark = 0;
  clear();
}

void Rule::clear() {
  condition.freeText();
  action.freeText();
  otherwise.freeText();
  free(pendingContext);
  pendingContext = nullptr;
  Base::clear();
}

void Rule::copyTo(Rule* target) {
  if (target == nullptr) return;
  Base::copyTo(target);
  target->id = -1;
  copyCode(condition, target->condition);
  copyCode(action, target->action);
  copyCode(otherwise, target->otherwise);
  target->factor = factor;
  target->left = left;
  target->top = top;
  target->right = right;
  target->bottom = bottom;
  target->fireMode = fireMode;
  memcpy(target->restartDelay, restartDelay, sizeof restartDelay);
  target->contextType = contextType;
  target->context = nullptr;
}

int Rule::write(FILE* f) {
  if (f == nullptr) return 0;
  fprintf(f, "%f\t%d\t%d\t%d\n", factor, left, top, fireMode);
  fileWriteString(f, restartDelay);
  // The link line is a plain word: an unnamed context cannot be named in it (an empty line
  // would make the reader take the next line for the name), so its rules are written unlinked.
  if (context != nullptr && context->name != nullptr && context->name[0] != '\0')
    fprintf(f, "%s\n%d\n", context->name, contextType);
  else
    fputs("NULL\n", f);
  struct {
    CodeItem* item;
    int tag;
    const char* suffix;
  } parts[] = {{&condition, 10, "condition"}, {&action, 11, "action"},
               {&otherwise, 12, "otherwise"}};
  for (auto& p : parts) {
    p.item->setOwner(TT_Rule, id, p.tag, p.suffix, 0);
    if (!p.item->write(f)) return 0;
  }
  if (!Base::write(f)) return 0;
  return ferror(f) ? 0 : 1;
}

int Rule::read(FILE* f, int version) {
  auto cut = [&](const char* what) {
    kernelReport("cannot read rule <%s>: %s missing or cut short; rule unchanged\n",
                 name ? name : "", what);
    return 0;
  };
  if (f == nullptr) return 0;
  float readFactor = 1.0f;
  int readLeft = 0, readTop = 0, readMode = 1;
  if (fscanf(f, "%f %d %d %d", &readFactor, &readLeft, &readTop, &readMode) != 4)
    return cut("first line");
  std::string delay;
  if (!dbReadToken(f, delay)) return cut("restart delay");
  std::string contextName;
  int width = dbReadWord(f, contextName, kContextNameWidth - 1);
  if (width == 0) return cut("context link");
  int readType = contextType;
  bool linked = contextName != "NULL";
  if (linked && fscanf(f, "%d", &readType) != 1) return cut("context type");
  CodeItem parts[3];
  for (CodeItem& p : parts)
    if (!p.read(f, version)) return cut("code");
  BaseFields base;
  if (!readBaseFields(f, version, base)) return cut("object part");

  applyBaseFields(base);
  factor = readFactor;
  left = readLeft;
  top = readTop;
  bottom = top + 25;
  fireMode = readMode;
  for (char& c : delay)
    if (c == ' ') c = '_';
  snprintf(restartDelay, sizeof restartDelay, "%s", delay.c_str());
  free(pendingContext);
  pendingContext = nullptr;
  context = nullptr;
  if (linked) {
    contextType = readType;
    pendingContext = strdup(contextName.c_str());
  }
  condition.takeFrom(parts[0]);
  action.takeFrom(parts[1]);
  otherwise.takeFrom(parts[2]);
  if (version < 547) newId();
  return 1;
}

void Rule::relinkRule(CntxtRep* owner) {
  select(0);
  if (id < 0) newId();
  if (pendingContext != nullptr) {
    if (owner != nullptr && contextType == TT_Context && owner->name != nullptr &&
        strcmp(pendingContext, owner->name) == 0)
      context = owner;
    free(pendingContext);
    pendingContext = nullptr;
  }
}

void Rule::setPosition(int x, int y) {
  left = x;
  top = y;
  bottom = y + 25;
}

int Rule::setBottom() {
  bottom = top + 25;
  return bottom;
}

int Rule::extentBottom() {
  return bottom + (otherwise.text != nullptr && otherwise.text[0] != '\0' ? 50 : 25);
}

void Rule::moveBy(int dx, int dy) {
  if (locked) return;
  left += dx;
  right += dx;
  top += dy;
  bottom += dy;
}

void Rule::moveTo(int x, int y) {
  (void)x;
  (void)y;
}

int Rule::isInside(int x1, int y1, int x2, int y2) {
  int lx = x1 < x2 ? x1 : x2, hx = x1 < x2 ? x2 : x1;
  int ly = y1 < y2 ? y1 : y2, hy = y1 < y2 ? y2 : y1;
  if (left > lx && right < hx && top > ly && extentBottom() < hy) {
    select(1);
    return 1;
  }
  return 0;
}

Base* Rule::pick(int x, int y, int mode) {
  (void)mode;
  pickPart = -1;
  float s = scale > 0 ? scale : 1.0f;
  int px = (int)((float)x / s), py = (int)((float)y / s);
  if (px >= left && px <= right && py >= top && py <= extentBottom()) {
    pickPart = 0;
    return this;
  }
  return nullptr;
}

void Rule::getPos(int spot, int out[2]) {
  if (spot == 1) {
    out[0] = right;
    out[1] = bottom;
  } else {
    out[0] = left;
    out[1] = top;
  }
}

int Rule::update() {
  pickPart = -1;
  return 1;
}

const char* Rule::check() {
  if (context != nullptr) return nullptr;
  return strDupTemp(
      (std::string(name ? name : "") + ": Cannot find corresponding knowledge!").c_str());
}

int Rule::searchCode(const char* pattern, const char* replacement, int replace, int nameOnly,
                     GfxObjList* hits) {
  int n = 0;
  if (!nameOnly) {
    n += condition.searchReplace(pattern, replacement, replace);
    n += action.searchReplace(pattern, replacement, replace);
    n += otherwise.searchReplace(pattern, replacement, replace);
  }
  if (n > 0 && hits != nullptr) hits->addElem(this, UNIQ);
  return n;
}

const char* Rule::oneLine(const char* text) {
  std::string s = text != nullptr ? text : "";
  for (char& c : s)
    if (c == '\r' || c == '\n') c = ' ';
  return strDupTemp(s.c_str());
}
