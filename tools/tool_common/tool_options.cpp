// The tools' option scan, usage text and number readers (see tool_options.h).
#include "tools/tool_common/tool_options.h"

#include <cstdlib>
#include <cstring>

// A word without a number gives 0, which can't be told from a real "0"; a caller that cares must
// look at the text.
int toolInt(const std::string& word) { return std::atoi(word.c_str()); }

double toolReal(const std::string& word) { return std::atof(word.c_str()); }

bool ToolArgs::scan(int argc, char** argv, const std::vector<ToolOption>& table) {
  // Results of an earlier scan are dropped first, so one object can be scanned again.
  help_ = false;
  error_.clear();
  values_.clear();
  for (int i = 0; i < argc; i++) {
    const char* word = argv[i] ? argv[i] : "";
    // Tested only on words the loop lands on; a value word is jumped over below and never gets
    // here.
    if (std::strcmp(word, "--help") == 0) {
      help_ = true;
      return true;
    }
    const ToolOption* option = nullptr;
    for (const ToolOption& o : table)
      if (std::strcmp(word, o.name) == 0) option = &o;
    if (!option) continue;  // any other word is skipped alone
    // The last value sits at i + values, which must stay below argc: "tool /ll 1" gives 1 + 2 = 3
    // against 3 and fails.
    if (i + option->values >= argc) {
      error_ = std::string(option->name) + " needs " + std::to_string(option->values) +
               (option->values == 1 ? " value" : " values") + " (" + option->valueText + ")";
      return false;
    }
    std::vector<std::string> words;
    for (int k = 1; k <= option->values; k++) words.emplace_back(argv[i + k] ? argv[i + k] : "");
    // Replaces the whole list, so a repeated option never mixes old and new values.
    values_[option->name] = words;
    i += option->values;
  }
  return true;
}

const std::vector<std::string>& ToolArgs::values(const char* name) const {
  // Lets a reference be returned for an option not given. A reference to stored values is good
  // only until the next scan clears the map.
  static const std::vector<std::string> none;
  const auto it = values_.find(name);
  return it == values_.end() ? none : it->second;
}

int ToolArgs::intValue(const char* name, int fallback, size_t index) const {
  const std::vector<std::string>& v = values(name);
  // The fallback stands in for a missing word only; a word that is there but holds no number gives
  // 0.
  return index < v.size() ? toolInt(v[index]) : fallback;
}

double ToolArgs::realValue(const char* name, double fallback, size_t index) const {
  const std::vector<std::string>& v = values(name);
  return index < v.size() ? toolReal(v[index]) : fallback;
}

std::string ToolArgs::text(const char* name, const std::string& fallback) const {
  const std::vector<std::string>& v = values(name);
  return v.empty() ? fallback : v[0];
}

void printToolUsage(FILE* out, const char* program, const char* synopsis,
                    const std::vector<ToolOption>& table) {
  std::fprintf(out, "usage: %s %s\n", program, synopsis);
  // The widths pad but do not cut, so a longer name pushes its line to the right. "--help" is
  // added by hand because the scan knows it without a table entry.
  for (const ToolOption& o : table)
    std::fprintf(out, "  %-8s %-24s %s\n", o.name, o.valueText, o.help);
  std::fprintf(out, "  %-8s %-24s %s\n", "--help", "", "this text");
}

int toolUsageError(FILE* err, const char* program, const char* synopsis,
                   const std::vector<ToolOption>& table, const std::string& why) {
  std::fprintf(err, "%s: %s\n", program, why.c_str());
  printToolUsage(err, program, synopsis, table);
  return kToolUsage;
}

int scanToolCommandLine(ToolArgs& args, int argc, char** argv, const char* program,
                        const char* synopsis, const std::vector<ToolOption>& table, FILE* out,
                        FILE* err) {
  // The error is checked before help, since a failed scan returns false while a help request
  // returns true. Callers go on only with kToolGoOn; 0 means the usage was printed and the run is
  // over.
  if (!args.scan(argc, argv, table)) return toolUsageError(err, program, synopsis, table, args.error());
  if (!args.helpAsked()) return kToolGoOn;
  printToolUsage(out, program, synopsis, table);
  return kToolDone;
}
