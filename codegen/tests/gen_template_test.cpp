// Filling generator templates: slots by name, text around them byte for byte (trailing blanks
// and line ends kept), values never searched again, '@' that opens no known slot kept.
#include <gtest/gtest.h>

#include <string>

#include "codegen/tests/support/gen_test_env.h"
#include "codegen/text/gen_template.h"

namespace {

TEST(GenTemplate, SlotsAreFilledByNameAndTheRestIsKept) {
  struct Case {
    const char* tpl;
    std::string out;
  };
  const Case cases[] = {
      {"class @cls@: public @base@ { \n", "class Cv_Pkt: public Cv_CigiMgr { \n"},
      {"@cls@@cls@", "Cv_PktCv_Pkt"},                    // two slots side by side
      {"mail@host and @unknown@ @", "mail@host and @unknown@ @"},   // no slot of the table
      {"@base", "@base"},                                // a slot cut short
      {"@@cls@", "@Cv_Pkt"},                             // the first '@' opens nothing
      {"", ""},
      {"  \n\n  ", "  \n\n  "},                          // blanks and line ends as they stand
      {"@n@ rows", "12 rows"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(genFill(c.tpl, {{"cls", "Cv_Pkt"}, {"base", "Cv_CigiMgr"}, {"n", 12}}), c.out) << c.tpl;
}

TEST(GenTemplate, ValuesAreNotSearchedAgain) {
  EXPECT_EQ(genFill("@a@-@b@", {{"a", "@b@"}, {"b", "x"}}), "@b@-x");
  EXPECT_EQ(genFill("@a@", {{"a", static_cast<const char*>(nullptr)}}), "");
  EXPECT_EQ(genFill(nullptr, {{"a", "x"}}), "");
}

TEST(GenTemplate, EmitWritesTheFilledText) {
  const std::string text = gentest::emit([](FILE* f) {
    genEmit(f, "int @name@;\n", {{"name", "count"}});
    genEmit(f, nullptr);
    genEmit(f, "// end \n");
  });
  EXPECT_EQ(text, "int count;\n// end \n");
}

}  // namespace
