// What the console tools share on their command line: the option scan (each option an exact,
// case-sensitive "/name" followed by a fixed number of values, other words skipped alone, a
// repeated option overriding the earlier one), "--help" (usage on standard output, status 0,
// before anything else happens) and the exit statuses every tool ends with.
#pragma once

#include <cstdio>
#include <map>
#include <string>
#include <vector>

// Exit statuses of the tools.
enum ToolExit : int {
  kToolDone = 0,        // the run completed
  kToolNoWindow = 1,    // the graphics window could not be created
  kToolFailed = 1,      // a step failed (message on standard error)
  kToolUsage = 2,       // the command line is wrong (usage on standard error)
  kToolNoTerrain = 255  // the terrain cannot be loaded (the shell's view of -1)
};

// One option of a tool's table: its name with the slash, how many words follow it, what the
// values are (for the usage text) and what it does.
struct ToolOption {
  const char* name;
  int values;
  const char* valueText;
  const char* help;
};

// Integer of a word as atoi reads it (leading blanks, sign, digits; 0 without a number).
int toolInt(const std::string& word);
// Real of a word as atof reads it (decimal number with fraction and exponent; 0 without one).
double toolReal(const std::string& word);

class ToolArgs {
 public:
  // Scans every word (argv[0] included) against the table. False on a command-line error,
  // with error() saying which; "--help" anywhere sets helpAsked() and scans no further.
  bool scan(int argc, char** argv, const std::vector<ToolOption>& table);
  bool helpAsked() const { return help_; }
  const std::string& error() const { return error_; }

  bool has(const char* name) const { return values_.count(name) != 0; }
  // The words of the last occurrence of the option; empty when it was not given.
  const std::vector<std::string>& values(const char* name) const;
  int intValue(const char* name, int fallback, size_t index = 0) const;
  double realValue(const char* name, double fallback, size_t index = 0) const;
  std::string text(const char* name, const std::string& fallback = std::string()) const;

 private:
  bool help_ = false;
  std::string error_;
  std::map<std::string, std::vector<std::string>> values_;
};

// "usage: <program> <synopsis>" and one line per option of the table.
void printToolUsage(FILE* out, const char* program, const char* synopsis,
                    const std::vector<ToolOption>& table);
// A wrong command line: "<program>: <why>" and the usage on err; answers kToolUsage.
int toolUsageError(FILE* err, const char* program, const char* synopsis,
                   const std::vector<ToolOption>& table, const std::string& why);
// What every tool does first: scans the command line into args and answers "--help". The
// status to end with, or kToolGoOn: kToolDone with the usage on out for "--help", kToolUsage
// with the scan's error and the usage on err.
constexpr int kToolGoOn = -1;
int scanToolCommandLine(ToolArgs& args, int argc, char** argv, const char* program,
                        const char* synopsis, const std::vector<ToolOption>& table, FILE* out,
                        FILE* err);
