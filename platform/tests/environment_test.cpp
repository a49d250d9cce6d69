/*
 * Sets and unsets a variable through the wrapper and reads it back with getenv, then checks that
 * bad names and a null value are refused with 0.
 */
#include "platform/environment.h"

#include <gtest/gtest.h>

#include <cstdlib>

TEST(EnvironmentTest, SetAndUnsetAreSeenByGetenv) {
  ASSERT_EQ(envSet("CRV_ENV_TEST_VAR", "a b/c"), 1);
  ASSERT_NE(std::getenv("CRV_ENV_TEST_VAR"), nullptr);
  EXPECT_STREQ(std::getenv("CRV_ENV_TEST_VAR"), "a b/c");
  EXPECT_EQ(envUnset("CRV_ENV_TEST_VAR"), 1);
  EXPECT_EQ(std::getenv("CRV_ENV_TEST_VAR"), nullptr);
  EXPECT_EQ(envSet("", "x"), 0);
  EXPECT_EQ(envSet(nullptr, "x"), 0);
  EXPECT_EQ(envSet("CRV_ENV_TEST_VAR", nullptr), 0);
  EXPECT_EQ(envSet("A=B", "x"), 0);  // a name with '=' is refused by the system
}
