/*
 * Reads and writes a simple line-based XML through stdio streams. Writing keeps one indentation
 * and one pile of open tag names for the whole program, so output to two files at once shares both
 * until xmlWriteReset clears them. Most readers take one line at a time into a shared buffer and
 * hand back temporary copies, while xmlReadTag goes character by character and can follow a tag of
 * any length. xmlParseTag leaves its attributes in a global list, which xmlAttrValue then reads by
 * index until the next parse replaces them.
 */
#include "core/xml.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/log_file.h"
#include "core/strings.h"
#include "core/temp_strings.h"

DArray<XmlAttribute> xmlTagList("xmlTagList");
// Names of the tags now open, the innermost at index 0. Each is a strdup copy, so it must be
// released with free.
Array<char> xmlPile("xmlPile");

namespace {

// Runs during static initialisation. It must stay below xmlPile, because objects of one source
// file are initialised in the order they are defined.
const bool pileFreesItsNames = (xmlPile.mode = MFREE, true);

constexpr int kNameLimit = 511;  // characters of a parsed tag name
// fgets returns a longer line in pieces, one per call.
constexpr int kLineSize = 1024;  // line buffer of the readers (1023 characters and the end)
constexpr int kIndentStep = 5;

int indentation = 0;
char* lineBuffer = nullptr;

bool isLineEnd(char c) { return c == '\0' || c == '\n' || c == '\r'; }

// Temporary copy of the n characters at s.
char* tempCopy(const char* s, size_t n) {
  // The end character goes at t[n], so strGetNew(n) has to leave room for n + 1 characters.
  char* t = strGetNew(static_cast<int>(n));
  std::memcpy(t, s, n);
  t[n] = '\0';
  return t;
}

void addAttribute(char* name, char* value) {
  XmlAttribute* record = new XmlAttribute{name, value};
  // A record the list refuses still belongs to this function.
  if (!xmlTagList.addElem(record, MULTIPLE)) delete record;
}

// Reads the next line into the line buffer; null at the end of the file.
char* readLine(FILE* file) {
  if (!file) return nullptr;
  if (!lineBuffer) {
    lineBuffer = static_cast<char*>(malloc(kLineSize));
    if (!lineBuffer) return nullptr;
  }
  // Each call overwrites the previous line, so text that must outlive the next read has to be
  // copied first.
  return fgets(lineBuffer, kLineSize, file);
}

const char* indentText() { return strSpaces(indentation); }

}  // namespace

// Returns the tag name and fills xmlTagList. For <rect width="5" fill=red> the name is "rect" and
// the list holds width=5 and fill=red. For <size>12</size> there is one record, size=12, made from
// the text after the tag.
char* xmlParseTag(const char* line) {
  (void)pileFreesItsNames;
  // Done before the null check, so even a null line drops the previous tag's attributes.
  xmlTagList.clean(MDELETE);
  char* name = strGetNew(kNameLimit);
  if (!line) return name;
  const char* p = std::strchr(line, '<');
  if (!p || isLineEnd(p[1])) return name;
  ++p;
  int n = 0;
  while (!isLineEnd(*p) && *p != ' ' && *p != '>') {
    // Characters past the limit are dropped but still stepped over, so the attributes after them
    // are found.
    if (n < kNameLimit) name[n++] = *p;
    ++p;
  }
  name[n] = '\0';
  if (isLineEnd(*p)) return name;
  if (*p == '>') {
    const char* text = p + 1;
    size_t length = 0;
    while (text[length] != '<' && !isLineEnd(text[length])) ++length;
    addAttribute(tempCopy(name, n), tempCopy(text, length));
    return name;
  }
  // Attributes, each starting at a space.
  while (*p == ' ') {
    const char* nameStart = p + 1;
    const char* equals = std::strchr(nameStart, '=');
    if (!equals) break;
    char* attrName = tempCopy(nameStart, static_cast<size_t>(equals - nameStart));
    const char* v = equals + 1;
    char* value;
    if (*v == '"') {
      const char* close = std::strchr(v + 1, '"');
      size_t length = 0;
      if (close) {
        length = static_cast<size_t>(close - (v + 1));
      } else {
        while (!isLineEnd(v[1 + length])) ++length;
      }
      value = tempCopy(v + 1, length);
      // With no closing quote the value takes the rest of the line and p stops at its end, which
      // ends the loop.
      p = close ? close + 1 : v + 1 + length;
    } else {
      size_t length = 0;
      // A slash ends an unquoted value, so n=4/> gives "4".
      while (v[length] != ' ' && v[length] != '>' && v[length] != '/' && !isLineEnd(v[length]))
        ++length;
      value = tempCopy(v, length);
      p = v + length;
    }
    addAttribute(attrName, value);
    while (*p != ' ' && *p != '>' && *p != '/' && !isLineEnd(*p)) ++p;
  }
  return name;
}

const char* xmlAttrValue(int index) {
  if (index < 0 || index >= xmlTagList.nbElem()) return "";
  const char* value = xmlTagList.get(index)->value;
  return value ? value : "";
}

// Null means the attribute was not found or its quotes are incomplete; an attribute written id=""
// gives an empty string instead.
char* xmlGetAttrIn(const char* text, const char* name) {
  if (!text || !name) return nullptr;
  size_t nameLength = std::strlen(name);
  char* pattern = strGetNew(static_cast<int>(nameLength + 1));
  std::memcpy(pattern, name, nameLength);
  pattern[nameLength] = '=';
  pattern[nameLength + 1] = '\0';
  // The name must stand alone: "width=" is not found inside "stroke-width=".
  const char* at = std::strstr(text, pattern);
  while (at && at > text && !std::strchr(" \t\r\n<", at[-1])) at = std::strstr(at + 1, pattern);
  if (!at) return nullptr;
  const char* open = std::strchr(at + nameLength + 1, '"');
  if (!open) return nullptr;
  const char* close = std::strchr(open + 1, '"');
  if (!close) return nullptr;
  return tempCopy(open + 1, static_cast<size_t>(close - open - 1));
}

int xmlOpenTag(FILE* file, const char* name) {
  if (!file) return 0;  // no file: nothing written, nothing opened
  if (!name) name = "";
  fprintf(file, "%s<%s>\n", indentText(), name);
  char* copy = strdup(name);
  int stacked = copy && xmlPile.insertAt(0, copy) ? 1 : 0;
  if (copy && !stacked) free(copy);
  // Grows even when the name could not be stacked, so the matching xmlCloseTag still finds a step
  // to take back.
  indentation += kIndentStep;
  return stacked;
}

// Writes the caller's name and drops one pile entry. With nothing open the line is still written,
// and the pile and indentation stay at zero.
void xmlCloseTag(FILE* file, const char* name) {
  if (!file) return;
  if (!name) name = "";
  fprintf(file, "%s</%s>\n", indentText(), name);
  if (xmlPile.nbElem() > 0) xmlPile.delElem(0, MFREE);
  if (indentation > 0) indentation -= kIndentStep;
  if (indentation < 0) indentation = 0;
}

void xmlWriteLong(FILE* file, const char* name, long value) {
  if (!file) return;
  if (!name) name = "";
  fprintf(file, "%s<%s>%ld</%s>\n", indentText(), name, value, name);
}

void xmlWriteDouble(FILE* file, const char* name, double value) {
  if (!file) return;
  if (!name) name = "";
  // Six decimals are written: 0.1234567 becomes 0.123457.
  fprintf(file, "%s<%s>%lf</%s>\n", indentText(), name, value, name);
}

void xmlWriteText(FILE* file, const char* name, const char* text) {
  if (!file) return;
  if (!name) name = "";
  fprintf(file, "%s<%s>%s</%s>\n", indentText(), name, text ? text : "", name);
}

void xmlWriteReset() {
  free(lineBuffer);
  lineBuffer = nullptr;
  xmlPile.clean(MFREE);
  indentation = 0;
}

// Compares only the start of each tag, which lets attributes follow: "pos" matches <pos x="1">,
// but also <position>. A closing </pos> does not match, as the slash comes first.
int xmlLineHasTag(const char* line, const char* name) {
  if (!line || !name) return 0;
  size_t length = std::strlen(name);
  for (const char* p = std::strchr(line, '<'); p; p = std::strchr(p + 1, '<'))
    if (std::strncmp(p + 1, name, length) == 0) return 1;
  return 0;
}

// Only a match puts the file back to the start of the line; a line without the tag stays consumed.
int xmlPeekTag(FILE* file, const char* name) {
  if (!file) return 0;
  long start = ftell(file);
  char* line = readLine(file);
  if (!line) return 0;
  if (!xmlLineHasTag(line, name)) return 0;
  fseek(file, start, SEEK_SET);
  return 1;
}

int xmlFindTag(FILE* file, const char* name) {
  if (!file) return 0;
  for (;;) {
    long start = ftell(file);
    char* line = readLine(file);
    if (!line) return 0;
    if (xmlLineHasTag(line, name)) {
      // Back to the start of the matching line, so that the next reader gets it whole.
      fseek(file, start, SEEK_SET);
      return 1;
    }
  }
}

// Gives the text between the first brackets of the line, attributes included. The end of the file
// and a line with no complete tag both give an empty string.
char* xmlNextTag(FILE* file) {
  char* line = readLine(file);
  if (!line) return strGetNew(0);
  const char* open = std::strchr(line, '<');
  const char* close = open ? std::strchr(open + 1, '>') : nullptr;
  if (!close) return strGetNew(0);
  return tempCopy(open + 1, static_cast<size_t>(close - open - 1));
}

int xmlNextTagIs(FILE* file, const char* name) { return strEqual(xmlNextTag(file), name) ? 1 : 0; }

char* xmlReadValue(FILE* file, const char* name) {
  char* line = readLine(file);
  if (!line) return strGetNew(0);
  return xmlLineValue(line, name);
}

// <size>12</size> with name "size" gives "12"; another name gives an empty string, and a null name
// accepts any tag.
char* xmlLineValue(const char* line, const char* name) {
  if (!line) return strGetNew(0);
  const char* open = std::strchr(line, '<');
  const char* close = open ? std::strchr(open + 1, '>') : nullptr;
  if (!close) return strGetNew(0);
  if (name) {
    size_t tagLength = static_cast<size_t>(close - open - 1);
    if (!strEqual(tempCopy(open + 1, tagLength), name)) return strGetNew(0);
  }
  const char* text = close + 1;
  const char* end = std::strchr(text, '<');
  // Without a following tag the value runs to the end of the line, line end included.
  size_t length = end ? static_cast<size_t>(end - text) : std::strlen(text);
  char* value = tempCopy(text, length);
  // A CR LF line end reads as LF.
  size_t n = std::strlen(value);
  if (n >= 2 && value[n - 2] == '\r' && value[n - 1] == '\n') {
    value[n - 2] = '\n';
    value[n - 1] = '\0';
  } else if (n >= 1 && value[n - 1] == '\r') {
    value[n - 1] = '\0';
  }
  strTrimLeft(value, '\t');
  strTrimRight(value, '\t');
  return value;
}

// Skips everything up to the first '<', then collects until '>' or a line end. A heap result must
// be freed by the caller and is null on failure, which keeps it distinct from the empty string of
// "<>"; a temporary result is empty in both cases.
char* xmlReadTag(FILE* file, int keepBrackets, int heapResult) {
  size_t size = kLineSize, used = 0;
  char* buffer = static_cast<char*>(malloc(size));
  if (!buffer) return heapResult ? nullptr : strGetNew(0);
  bool started = false, complete = false;
  int c;
  while (!complete && file && (c = fgetc(file)) != EOF) {
    if (!started) {
      if (c != '<') continue;
      started = true;
      if (!keepBrackets) continue;
    } else if (c == '\n' || c == '\r') {
      // Line ends before the first stored character are skipped; a later one completes the tag as
      // '>' would.
      if (used > 0) {
        complete = true;
        break;
      }
      continue;
    } else if (c == '>') {
      complete = true;
      if (!keepBrackets) break;
    } else if (c == '<' && !keepBrackets) {
      continue;
    }
    // Keeps one byte free for the end character.
    if (used + 1 >= size) {
      char* bigger = static_cast<char*>(realloc(buffer, size + kLineSize));
      if (!bigger) {
        // With brackets kept, '>' has already set complete; clearing it stops a tag without its
        // last character from being returned.
        complete = false;
        break;
      }
      buffer = bigger;
      size += kLineSize;
    }
    buffer[used++] = static_cast<char>(c);
  }
  buffer[used] = '\0';
  if (!complete) {
    // Reaching the end of the file without meeting a '<' is reported to the caller only, with no
    // message.
    if (started && used > 0) {
      // A tag begun and never finished: the file ends inside it.
      char line[160];
      std::snprintf(line, sizeof line, "XML: the file ends inside the tag \"%.60s\"\n", buffer);
      if (logFile)
        logText(line);
      else
        std::fputs(line, stderr);
    }
    free(buffer);
    return heapResult ? nullptr : strGetNew(0);
  }
  if (heapResult) return buffer;
  char* temp = tempCopy(buffer, used);
  free(buffer);
  return temp;
}

char* xmlReadItem(FILE* file, int keepBrackets, int heapResult) {
  char* item = xmlReadTag(file, keepBrackets, 1);
  // A failure returns null here even for a temporary result, unlike xmlReadTag, which then gives
  // an empty string.
  if (!item || heapResult) return item;
  char* temp = tempCopy(item, strlen(item));
  free(item);
  return temp;
}
