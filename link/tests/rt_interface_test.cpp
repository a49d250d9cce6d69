// Interface rings: binding by name, text fields, report count.
#include "link/rt_interface.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "link/tests/support/link_test_support.h"

namespace {

std::unique_ptr<UpdSharedMem> freshUpdateBlock() {
  std::unique_ptr<UpdSharedMem> upd(new UpdSharedMem());
  std::memset(upd.get(), 0, sizeof(UpdSharedMem));
  return upd;
}

TEST(RtInterfaceTest, NamesChooseTheirRingOthersLeaveItUnbound) {
  auto upd = freshUpdateBlock();
  struct Case { const char* name; bool bound; int32_t* write; };
  const Case cases[] = {
      {"gui", true, &upd->gui_interface.write},
      {"sim", true, &upd->sim_interface.write},
      {"SIM", false, nullptr},
      {nullptr, false, nullptr},
  };
  for (const Case& c : cases) {
    RtInterface ring;
    ring.attach(upd.get(), c.name, true);
    EXPECT_EQ(ring.isBound(), c.bound) << (c.name ? c.name : "null");
    EXPECT_EQ(ring.push(84, "n", "v", "x"), c.bound ? 1 : 0);
    if (c.write) {
      EXPECT_EQ(*c.write, 1);
    }
  }
  RtInterface none;
  none.attach(nullptr, "gui", true);
  EXPECT_FALSE(none.isBound());
}

TEST(RtInterfaceTest, MessagesKeepTheirFieldsAndCutLongTexts) {
  auto upd = freshUpdateBlock();
  RtInterface engine, gui;
  engine.setSide(LINK_ENGINE);
  engine.attach(upd.get(), "sim", true);
  gui.attach(upd.get(), "sim", false);
  const std::string longText(100, 'v');
  ASSERT_EQ(engine.push(84, "speed", longText.c_str(), nullptr), 1);
  ASSERT_EQ(engine.push(0, nullptr, nullptr, nullptr), 1);
  EXPECT_EQ(upd->sim_interface_slots[0].code, 84);
  EXPECT_STREQ(upd->sim_interface_slots[0].name, "speed");

  const IfcMessage* m = gui.pop();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->code, 84);
  EXPECT_STREQ(m->name, "speed");
  EXPECT_EQ(std::string(m->value), std::string(79, 'v'));
  EXPECT_STREQ(m->extra, "");
  m = gui.pop();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->code, 0);
  EXPECT_STREQ(m->name, "");
  EXPECT_EQ(gui.pop(), nullptr);
}

TEST(RtInterfaceTest, ReportCountRisesAndFallsButNotBelowZero) {
  auto upd = freshUpdateBlock();
  RtInterface engine, gui;
  engine.attach(upd.get(), "sim", true);
  gui.attach(upd.get(), "sim", false);
  engine.addReport();
  engine.addReport();
  EXPECT_EQ(gui.reports(), 2);
  EXPECT_EQ(upd->sim_interface.reports, 2);  // word at header + 8
  gui.takeReport();
  gui.takeReport();
  gui.takeReport();
  EXPECT_EQ(gui.reports(), 0);
}

TEST(RtInterfaceTest, FullRingSpillsOntoTheStackAndFlushesInOrder) {
  LogCapture log;
  auto upd = freshUpdateBlock();
  RtInterface engine, gui;
  engine.attach(upd.get(), "sim", true);
  gui.attach(upd.get(), "sim", false);
  for (int i = 0; i < 105; ++i) engine.push(i, "n", nullptr, nullptr);
  EXPECT_EQ(engine.stackSize(), 6);
  EXPECT_EQ(log.count("Overfilled Stack used for RtInterface (6)\n"), 1);
  int expected = 0;
  for (int round = 0; round < 3 && expected < 105; ++round) {
    while (const IfcMessage* m = gui.pop()) ASSERT_EQ(m->code, expected++);
    engine.flushStack();
  }
  EXPECT_EQ(expected, 105);
}

}  // namespace
