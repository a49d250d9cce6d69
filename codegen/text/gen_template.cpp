/*
 * Fills a template in one pass from left to right, copying plain text and looking up each closed
 * @name@ among the slots; genEmit fills the whole text before writing it.
 */
#include "codegen/text/gen_template.h"

#include <cctype>
#include <cstring>

namespace {

bool slotChar(char c, bool first) {
  const unsigned char u = static_cast<unsigned char>(c);
  return c == '_' || std::isalpha(u) || (!first && std::isdigit(u));
}

}  // namespace

std::string genFill(const char* tpl, GenSlots slots) {
  std::string out;
  if (!tpl) return out;
  const char* p = tpl;
  while (*p) {
    const char* at = std::strchr(p, '@');
    if (!at) {
      out.append(p);
      break;
    }
    out.append(p, at);
    const char* end = at + 1;
    while (*end && slotChar(*end, end == at + 1)) end++;
    const GenSlot* found = nullptr;
    if (*end == '@' && end > at + 1) {
      const size_t length = static_cast<size_t>(end - at - 1);
      // The loop runs on after a match, so the last of two equal names wins.
      for (const GenSlot& s : slots)
        if (std::strlen(s.name) == length && std::strncmp(s.name, at + 1, length) == 0) found = &s;
    }
    if (found) {
      out.append(found->value);
      p = end + 1;
    } else {
      // Only this '@' is passed over, so the next one can still open a slot: in "a@b@name@" with
      // only name known, "a@b" stays and name is filled.
      out.push_back('@');
      p = at + 1;
    }
  }
  return out;
}

void genEmit(FILE* f, const char* tpl, GenSlots slots) {
  if (!f || !tpl) return;
  const std::string text = genFill(tpl, slots);
  std::fwrite(text.data(), 1, text.size(), f);
}
