// Style names of shapefile attribute columns (see shape_styles.h).
#include "maps/shape_styles.h"

#include <cctype>
#include <cstring>

namespace {

// Lower case without blanks, '-' and '_'.
std::string normal(const std::string& name) {
  // Queries alone pass through here, so the names in the tables must already be in this form:
  // "Dash-Dot" becomes "dashdot", and a table entry spelled "dash dot" could not match.
  std::string out;
  for (char c : name)
    if (c != ' ' && c != '-' && c != '_' && c != '\t')
      out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

struct Entry {
  const char* name;
  int value;
};

// The table's length is deduced from the array, so entries can be added without touching a count.
// The first match wins, and known may be null for callers that do not care whether the fallback
// was used.
template <size_t N>
int lookUp(const std::string& name, const Entry (&table)[N], int fallback, bool* known) {
  const std::string n = normal(name);
  for (const Entry& e : table)
    if (n == e.name) {
      if (known) *known = true;
      return e.value;
    }
  if (known) *known = false;
  return fallback;
}

}  // namespace

uint16_t shapeLinePattern(const std::string& name, bool* known) {
  static const Entry table[] = {{"", 0xFFFF},       {"solid", 0xFFFF},    {"dash", 0x00FF},
                                {"dashed", 0x00FF}, {"dot", 0x3333},      {"dotted", 0x3333},
                                {"dashdot", 0x18FF}, {"dashdotdot", 0x6C3F}, {"null", 0},
                                {"none", 0},        {"nopen", 0}};
  return static_cast<uint16_t>(lookUp(name, table, 0xFFFF, known));
}

int shapeFill(const std::string& name, bool* known) {
  static const Entry table[] = {
      {"", SF_Solid},
      {"solid", SF_Solid},
      {"solidfill", SF_Solid},
      {"nofill", SF_None},
      {"none", SF_None},
      {"hollow", SF_None},
      {"horizontal", SF_Horizontal},
      {"horizontalhatch", SF_Horizontal},
      {"vertical", SF_Vertical},
      {"verticalhatch", SF_Vertical},
      {"cross", SF_Cross},
      {"crosshatch", SF_Cross},
      {"forwarddiagonal", SF_Forward},
      {"forwarddiagonalhatch", SF_Forward},
      {"backwarddiagonal", SF_Backward},
      {"backwarddiagonalhatch", SF_Backward},
      {"diagonalcross", SF_DiagonalCross},
      {"diagonalcrosshatch", SF_DiagonalCross}};
  return lookUp(name, table, SF_Solid, known);
}

void shapeHatchMask(int fill, uint8_t mask[128]) {
  std::memset(mask, 0, 128);
  // A row takes 4 bytes and the leftmost pixel is the high bit: x = 10, y = 1 sets 0x20 in byte 5.
  auto set = [mask](int x, int y) { mask[y * 4 + x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8)); };
  for (int y = 0; y < 32; y++)
    for (int x = 0; x < 32; x++) {
      const bool h = y % 8 == 0, v = x % 8 == 0;
      // With rows counted from the bottom, f falls to the right and b rises to the right. The step
      // of 8 divides 32, so the lines meet without a seam when the mask repeats.
      const bool f = (x + y) % 8 == 0, b = (x - y + 32) % 8 == 0;
      bool on = false;
      switch (fill) {
        case SF_Horizontal: on = h; break;
        case SF_Vertical: on = v; break;
        case SF_Cross: on = h || v; break;
        case SF_Forward: on = f; break;
        case SF_Backward: on = b; break;
        case SF_DiagonalCross: on = f || b; break;
        // Values that are not hatches, SF_None among them, give a full mask.
        default: on = true; break;
      }
      if (on) set(x, y);
    }
}

int shapeSymbol(const std::string& name, bool* known) {
  static const Entry table[] = {{"", SS_Square},        {"square", SS_Square},
                                {"box", SS_Square},     {"dot", SS_Dot},
                                {"point", SS_Dot},      {"circle", SS_Circle},
                                {"triangle", SS_Triangle}, {"cross", SS_Cross},
                                {"plus", SS_Cross},     {"x", SS_X},
                                {"diamond", SS_Diamond}};
  return lookUp(name, table, SS_Square, known);
}
