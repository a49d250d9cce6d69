#include "core/identifiers.h"

#include <gtest/gtest.h>

TEST(IdentifiersTest, MakesIdentifiersFromNames) {
  struct Case {
    const char* in;
    const char* extra;
    const char* out;
  };
  const Case cases[] = {
      {"Red Team-1.a", nullptr, "Red_Team_1_a"},
      {"A&B <x>", nullptr, "AnB_x"},
      {"f(x)", "()", "f_x_"},
      {"f(x)", nullptr, "f(x)"},          // parentheses stay unless asked for
      {"a/b,c;d\te", nullptr, "a_b_c_d_e"},
      {"#line\r\nx", nullptr, "linex"},
      {"9lives", nullptr, "9lives"},      // a leading digit is left alone
      {"", nullptr, ""},
      {"A&B", "n", "A_B"},                // extra characters apply after '&' became 'n'
      {"a<b>", "<", "ab"},                // removed characters are gone before extra applies
  };
  for (const auto& c : cases) EXPECT_STREQ(strToIdentifier(c.in, c.extra), c.out) << c.in;
  EXPECT_EQ(strToIdentifier(nullptr, nullptr), nullptr);
}
