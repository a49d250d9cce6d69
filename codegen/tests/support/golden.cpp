/*
 * Compares generated text byte for byte with a stored golden text and, on a mismatch, points to
 * the first differing line. Text that holds this machine's paths has to go through
 * withFolderTokens before matchesGolden, which compares it as given. When goldens are rewritten,
 * matchesGolden stores the text first and then runs the same comparison. lineDiff touches no files
 * and works on its two strings alone.
 */
#include "codegen/tests/support/golden.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <utility>

#include "codegen/tests/support/gen_test_env.h"
#include "platform/fs.h"

namespace gentest {

namespace {

// The newline is dropped and a final one opens no extra line: "a\nb\n" gives a and b, "" gives no
// line.
std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return lines;
}

std::string parentOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

bool writeText(const std::string& path, const std::string& text) {
  fsMakeDirs(parentOf(path).c_str());
  std::ofstream out(path, std::ios::binary);
  out << text;
  return static_cast<bool>(out);
}

std::string resolved(const std::string& path) {
  char* real = ::realpath(path.c_str(), nullptr);
  if (!real) return path;
  std::string out(real);
  std::free(real);
  return out;
}

}  // namespace

std::string withFolderTokens(std::string text, const std::string& database, const std::string& out) {
  const char* install = std::getenv("CORVANE_DIR");
  // The order matters for nested folders: with out at /w/db/gen and database at /w/db, replacing
  // database first would leave <database>/gen and no <out>.
  const std::pair<std::string, const char*> folders[] = {
      {out, "<out>"}, {database, "<database>"}, {install ? install : "", "<install>"}};
  for (const auto& folder : folders) {
    if (folder.first.empty()) continue;
    text = withToken(text, folder.first, folder.second);
    text = withToken(text, resolved(folder.first), folder.second);
  }
  return text;
}

std::string goldenFolder() { return dataDir() + "/golden"; }

bool rewritingGoldens() {
  const char* write = std::getenv("CRV_WRITE_GOLDEN");
  return write && *write && std::string(write) != "0";
}

testing::AssertionResult matchesGolden(const std::string& name, const std::string& text) {
  const std::string path = goldenFolder() + "/" + name;
  if (rewritingGoldens() && !writeText(path, text))
    return testing::AssertionFailure() << "cannot write the golden " << path;
  FsInfo info;
  // readAll gives "" for an unreadable file too, so this test is what tells a missing golden from
  // an empty one.
  if (!fsStat(path.c_str(), &info))
    return testing::AssertionFailure() << "no golden " << path
                                       << " (CRV_WRITE_GOLDEN=1 writes it from the text given)";
  const std::string want = readAll(path);
  if (text == want) return testing::AssertionSuccess();

  const char* tmp = std::getenv("TMPDIR");
  const std::string actual = std::string(tmp && *tmp ? tmp : "/tmp") + "/golden/" + name;
  writeText(actual, text);
  size_t at = 0;
  while (at < text.size() && at < want.size() && text[at] == want[at]) at++;
  const size_t start = at == 0 ? 0 : text.rfind('\n', at - 1) == std::string::npos ? 0 : text.rfind('\n', at - 1) + 1;
  auto lineAt = [start](const std::string& t) {
    if (start >= t.size()) return std::string("<end of text>");
    return "\"" + t.substr(start, t.find('\n', start) - start) + "\"";
  };
  return testing::AssertionFailure()
         << name << " differs from its golden at line "
         << std::count(text.begin(), text.begin() + static_cast<long>(start), '\n') + 1 << ": "
         << lineAt(text) << ", golden " << lineAt(want) << " (" << text.size() << " bytes, golden "
         << want.size() << "); the text given is in " << actual;
}

std::string lineDiff(const std::string& a, const std::string& b) {
  const std::vector<std::string> x = splitLines(a), y = splitLines(b);
  // l[i][j] is the length of the longest common subsequence of the lines from x[i] and y[j] on;
  // the extra row and column of zeros stand for an exhausted side.
  std::vector<std::vector<int>> l(x.size() + 1, std::vector<int>(y.size() + 1, 0));
  for (size_t i = x.size(); i-- > 0;)
    for (size_t j = y.size(); j-- > 0;)
      l[i][j] = x[i] == y[j] ? l[i + 1][j + 1] + 1 : std::max(l[i + 1][j], l[i][j + 1]);
  std::string out;
  size_t i = 0, j = 0;
  while (i < x.size() || j < y.size()) {
    if (i < x.size() && j < y.size() && x[i] == y[j]) {
      i++, j++;
    } else if (i < x.size() && (j == y.size() || l[i + 1][j] >= l[i][j + 1])) {
      // A tie takes the removal first, so "a" against "b" gives "-a", then "+b".
      out += "-" + x[i++] + "\n";
    } else {
      out += "+" + y[j++] + "\n";
    }
  }
  return out;
}

}  // namespace gentest
