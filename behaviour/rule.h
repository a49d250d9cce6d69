// Rule: one entry of a knowledge context (type code 30, tag of the framework): if its
// condition holds its action runs, else its otherwise code, and its fire mode (1-7) says what
// it does after firing. Rules are named by their place in the context ("1", "2" ...) and laid
// out by it; a rule's box is 25 pixels high (bottom = top + 25). The context owns its rules;
// a rule links back to its context (resolved by name after reading). restartDelay is a time
// text "hh:mm:ss" of at most 9 characters with blanks stored as '_'.
#pragma once

#include <cstdint>
#include <cstdio>

#include "dbobj/base.h"
#include "dbobj/code_item.h"

class CntxtRep;
class GfxObjList;

class Rule : public Base {
 public:
  static constexpr int kDelayWidth = 10;     // restartDelay field, terminator included
  static constexpr int kContextNameWidth = 100;

  explicit Rule(CntxtRep* context);
  explicit Rule(Rule* source);               // copy: the context link is left to the caller
  ~Rule() override;

  // --- Base slots ---------------------------------------------------------------------------
  void clear() override;
  // "%f\t%d\t%d\t%d\n" factor, left, top, fireMode; restartDelay line; the context link
  // ("<name>\n<type>\n" or "NULL\n"); condition, action, otherwise; the Base record.
  int write(FILE* f) override;
  // 1 done; 0 with a diagnostic when cut short (the rule then unchanged).
  int read(FILE* f, int version) override;
  void moveBy(int dx, int dy) override;
  void moveTo(int x, int y) override;
  int isInside(int x1, int y1, int x2, int y2) override;
  Base* pick(int x, int y, int mode) override;
  Base* duplicate() override { return new Rule(this); }
  void getPos(int spot, int out[2]) override;   // 0: (left, top); 1: (right, bottom)
  int update() override;
  const char* check() override;
  const char* getCode() override { return nullptr; }

  // --- other operations -----------------------------------------------------------------
  void copyTo(Rule* target);
  void setPosition(int x, int y);
  int setBottom();
  // Resolves the pending context name against context (run by the context's relink).
  void relinkRule(CntxtRep* context);
  int searchCode(const char* pattern, const char* replacement, int replace, int nameOnly,
                 GfxObjList* hits);
  // A temporary copy of text with carriage returns and line feeds turned into blanks.
  static const char* oneLine(const char* text);
  // Lower edge of the box for picking (50 below the top's row with an otherwise text, 25
  // without).
  int extentBottom();

  // Fields, in order.
  CodeItem condition;        // tag 10, "condition"
  CodeItem action;           // tag 11, "action"
  CodeItem otherwise;        // tag 12, "otherwise"
  float factor = 1.0f;
  int32_t left = 0, top = 0, right = 0, bottom = 25;
  int32_t fireMode = 1;
  char restartDelay[kDelayWidth] = "00:00:00";
  CntxtRep* context = nullptr;   // link
  char* pendingContext = nullptr;
  int32_t contextType = 29;
};
