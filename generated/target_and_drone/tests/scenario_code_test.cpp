// The generated scenario class of the sample: the callback its init part installs for the
// sample's two scenarios, and its data with their starting values.
#include <gtest/gtest.h>

#include <memory>

#include "target_and_drone_hdr.h"

// The generated factory of scenarios (the program's table gives it as a Cv_Scenario).
Scenario* createScenario(int id);

namespace {

TEST(ScenarioCode, CallbackCasesAndData) {
  ScnCallbackData d{12.0, 2, 5.0, 3.0};
  struct Case {
    int which;
    double result;
  };
  for (const Case& c : {Case{0, 4.0}, Case{1, 12.0}, Case{2, 9.0}, Case{3, 36.0}, Case{4, 1.0}})
    EXPECT_DOUBLE_EQ(Scenario_callback(&d, c.which), c.result) << c.which;
  std::unique_ptr<Scenario> basic(createScenario(34));
  std::unique_ptr<Scenario> other(createScenario(40));
  basic->init(INIT, nullptr);
  other->init(INIT, nullptr);
  EXPECT_EQ(basic->callback, &Scenario_callback);
  EXPECT_EQ(other->callback, nullptr);
  EXPECT_DOUBLE_EQ(basic->m_dangerDistance, 300.0);
  EXPECT_DOUBLE_EQ(basic->m_value, 150.0);
  EXPECT_EQ(basic->m_position.zone, 24);
  EXPECT_EQ(basic->m_position.letter, 'N');
}

}  // namespace
