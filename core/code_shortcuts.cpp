// User-code shorthands and object-kind words. See code_shortcuts.h.
#include "core/code_shortcuts.h"

#include <cstring>

#include "core/code_text.h"
#include "core/temp_strings.h"

namespace {

// The pointed-to word stays with the caller and is read again at every expansion, so it must live
// until another word or null is bound in its place.
const int* g_switch = nullptr;

// One row of the replacement table. The token includes its colon, and none of the expansions holds
// a colon, so a later row cannot match inside text that an earlier row produced.
struct Shorthand {
  const char* token;
  const char* expansion;
};

// Table order matters: "T:" runs before "NET:" and "S:" before "DDS:", which the token rule
// protects (a shorthand right after a letter is left alone).
const Shorthand kShorthands[] = {
    {"P:", "ply()->"},
    {"E:", "ent()->"},
    {"C:", "ctx()->"},
    {"S:", "scen()->"},
    {"L:", "logk()->"},
    {"K:", "know()->"},
    {"G:", "group()->"},
    {"R:", "cv_rtc->"},
    {"A:", "cv_amb->"},
    {"H:", "cv_rtc->hmi->"},
    {"T:", "scen()->terrain.db->"},
    {"M:", "scen()->meshes.db->"},
    {"W:", "scen()->winds.db->"},
    {"V:", "scen()->roads.db->"},
    {"N:", "cv_rtc->networks->"},
    {"D:", "cv_rtc->getDatabase()->"},
    {"NET:", "cv_rtc->networks->"},
    {"CGI:", "((CigiMgr*)cv_rtc->networks->cigi)->"},
    {"DDS:", "((DdsMgr*)cv_rtc->networks->dds)->"},
};

struct KindWord {
  int code;
  const char* word;
};

const KindWord kKindWords[] = {
    {1, "Context"},    {2, "Group"},    {3, "Logic"},      {4, "Knowledge"},  {5, "Model"},
    {6, "Entity"},     {7, "Scenario"}, {8, "Network"},    {9, "Socket"},     {10, "FedItem"},
    {11, "Player"},    {12, "Component"}, {13, "Master"},  {14, "Members"},   {15, "Batch"},
    {16, "PDU"},       {18, "Formation"}, {19, "FlightPlan"}, {20, "HMI"},    {24, "Packet"},
    {29, "Topic"},
};

}  // namespace

void setShortcutExpansionSwitch(const int* flag) { g_switch = flag; }

char* expandCodeShortcuts(char* code) {
  if (code == nullptr) return nullptr;
  // Only a bound word that holds 0 stops the expansion; an unbound switch counts as on.
  if (g_switch != nullptr && *g_switch == 0) return code;
  char* text = expandTypedShortcut(code, "P(", "ply");
  text = expandTypedShortcut(text, "E(", "ent");
  for (const Shorthand& s : kShorthands)
    if (std::strstr(text, s.token) != nullptr) text = strReplaceToken(s.token, s.expansion, text, 1);
  size_t length = std::strlen(text);
  if (length == 0 || text[length - 1] == '\n') return text;
  // The requested size leaves out the terminator: for 10 characters 11 are asked for, index 10
  // takes the line feed and index 11 the zero.
  char* out = strGetNew((int)length + 1);
  if (out == nullptr) return text;
  std::memcpy(out, text, length);
  out[length] = '\n';
  out[length + 1] = '\0';
  return out;
}

int parseKindWord(const char* word) {
  if (word == nullptr) return 0;
  // This alias stays out of the table because the reverse lookup has one word per code: "Unit"
  // reads as 13, but kindWordName(13) gives "Master".
  if (std::strcmp(word, "Unit") == 0) return 13;
  for (const KindWord& k : kKindWords)
    if (std::strcmp(word, k.word) == 0) return k.code;
  // No row uses code 0, so it cannot be confused with a known word.
  return 0;
}

const char* kindWordName(int code) {
  for (const KindWord& k : kKindWords)
    if (k.code == code) return k.word;
  return "???";
}
