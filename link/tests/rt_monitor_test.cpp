// Trace ring: fields at their offsets, texts terminated, free-run filter on domain 15.
#include "link/rt_monitor.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "link/tests/support/link_test_support.h"

namespace {

class RtMonitorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    upd_.reset(new UpdSharedMem());
    std::memset(upd_.get(), 0, sizeof(UpdSharedMem));
    engine_.setSide(LINK_ENGINE);
    engine_.attach(upd_.get(), true);
    gui_.attach(upd_.get(), false);
  }
  void TearDown() override { rtc_shm = nullptr; }
  std::unique_ptr<UpdSharedMem> upd_;
  RtMonitor engine_;
  RtMonitor gui_;
};

TEST_F(RtMonitorTest, TraceFieldsArriveInPlace) {
  ASSERT_EQ(engine_.push(3.5f, 14, 2, "scn", "drone", "logic", "state entered", "idle", -4,
                         "extra"),
            1);
  const MonRecord* r = gui_.pop();
  ASSERT_NE(r, nullptr);
  EXPECT_STREQ(r->scenario, "scn");
  EXPECT_STREQ(r->entity, "drone");
  EXPECT_STREQ(r->owner, "logic");
  EXPECT_STREQ(r->text, "state entered");
  EXPECT_STREQ(r->object, "idle");
  EXPECT_STREQ(r->text2, "extra");
  EXPECT_EQ(r->value, -4);
  EXPECT_EQ(r->domain, 2);
  EXPECT_EQ(r->type, 14);
  EXPECT_FLOAT_EQ(r->time, 3.5f);
}

TEST_F(RtMonitorTest, UnterminatedTextsFromThePeerAreCutInTheCopy) {
  ASSERT_EQ(engine_.push(0, 0, 0, "s", "e", "o", "t", "b", 0, "x"), 1);
  std::memset(upd_->monitor_slots[0].text, 'Z', 256 + 80 + 128);  // text, object and text2
  const MonRecord* r = gui_.pop();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(std::strlen(r->text), 255u);
  EXPECT_EQ(std::strlen(r->object), 79u);
  EXPECT_EQ(std::strlen(r->text2), 127u);
}

TEST_F(RtMonitorTest, FreeRunKeepsOnlyDomainFifteen) {
  RtcSharedMem rtc;
  std::memset(&rtc, 0, sizeof rtc);
  rtc.max_speed = 1;
  rtc_shm = &rtc;
  EXPECT_EQ(engine_.push(0, 0, 3, "s", "e", "o", "t", "b", 0, "x"), 1);
  EXPECT_EQ(engine_.push(0, 0, MONITOR_ALWAYS_DOMAIN, "s", "e", "o", "net", "b", 0, "x"), 1);
  const MonRecord* r = gui_.pop();
  ASSERT_NE(r, nullptr);
  EXPECT_STREQ(r->text, "net");
  EXPECT_EQ(gui_.pop(), nullptr);
}

TEST_F(RtMonitorTest, UnboundRingRefuses) {
  RtMonitor unbound;
  EXPECT_EQ(unbound.push(0, 0, 0, "s", "e", "o", "t", "b", 0, "x"), 0);
  EXPECT_EQ(unbound.pop(), nullptr);
}

}  // namespace
