// Small text helpers shared by the readers of outside files of the model members (Simulink
// model files, GL Studio designs and generated mains, M-files): lines are read one at a time
// and cut at 511 characters, keyword values are taken from the line, and fixed fields are
// filled with a cut copy.
#pragma once

#include <cstdio>
#include <string>

namespace member_text {

// Longest line kept by the readers; the rest of a longer line is skipped.
constexpr size_t kLineWidth = 511;

// The next line without its line end (LF, CR LF) cut to kLineWidth characters. 0 at the end
// of the file.
int readLine(FILE* f, std::string& line);
// The line without its leading blanks and tabs.
std::string trimLeft(const std::string& line);
// The line without blanks and tabs at both ends.
std::string trim(const std::string& line);
// 1 when the keyword begins the line after blanks or tabs only (case-sensitive).
bool startsWith(const std::string& line, const char* keyword);
// The text after the first ':' of the line, leading blanks and tabs removed, trailing
// blanks, tabs and CR removed; "" without ':'.
std::string colonValue(const std::string& line);
// The text between the first pair of double quotes of the line; "" without a pair.
std::string quotedValue(const std::string& line);
// The folder part of a path with its trailing separator ("" for a bare name).
std::string folderOf(const char* path);
// Copies text into a fixed field of that width: at most width - 1 characters, terminated.
void putField(char* field, size_t width, const char* text);
// Lower-case copy.
std::string lower(const std::string& text);

}  // namespace member_text
