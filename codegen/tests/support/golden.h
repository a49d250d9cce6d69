// Golden files: texts the generator must give byte for byte, kept in the golden folder of the
// test program's data (CRV_TEST_DATA/golden). A difference names the first line that differs,
// both forms of it, and leaves the whole text given in <TMPDIR or /tmp>/golden/<name>.
//
// Rewriting goldens on purpose: run the test program with CRV_WRITE_GOLDEN=1 in its
// environment (`CRV_WRITE_GOLDEN=1 ctest -R codegen_tests`); every compared text is then
// written as its golden first (missing folders made), and `git diff` shows what changed.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gentest {

// The golden folder of the test program's data.
std::string goldenFolder();
// text equals the golden <goldenFolder()>/<name>; with CRV_WRITE_GOLDEN set, text is written
// there first.
testing::AssertionResult matchesGolden(const std::string& name, const std::string& text);
// Generated text with this machine's folders as tokens, as the goldens hold them: the out folder
// as <out> (when given), the database folder as <database>, the install tree (CORVANE_DIR) as
// <install>; each also in its resolved form.
std::string withFolderTokens(std::string text, const std::string& database, const std::string& out = "");
// True when the goldens are being rewritten (CRV_WRITE_GOLDEN set).
bool rewritingGoldens();

// The lines of a that b lacks ("-" first) and of b that a lacks ("+"), in order, from the
// longest common subsequence of the two; "" for equal texts.
std::string lineDiff(const std::string& a, const std::string& b);

}  // namespace gentest
