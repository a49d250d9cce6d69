#include "dbobj/trigger.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "dbobj/obj_list.h"
#include "dbobj/tests/support/test_objects.h"

namespace {

TEST(TriggerBasics, ConstructionDefaultsAndKeywords) {
  Trigger t;
  EXPECT_EQ(t.kind, 0);
  EXPECT_EQ(t.eventMode, 0);
  EXPECT_EQ(t.conditionMode, 0);
  EXPECT_EQ(t.typeCode, 78);
  EXPECT_STREQ(t.time1, "00:00:00");
  EXPECT_STREQ(t.time3, "00:00:00");
  EXPECT_STREQ(t.name, "");
  EXPECT_EQ(t.keywords, nullptr);
  EXPECT_STREQ(t.defaultCondition(),
               "// The function must return true to Trigger\n// and false to keep trying\n\n"
               "return false;\n");
  EXPECT_STREQ(t.defaultFilter(),
               "// Argument is Event* _event or Fact* _fact\n// return true to accept or "
               "false to ignore.\n\nreturn true;\n");
  t.setCondition(t.defaultCondition());
  EXPECT_EQ(t.condition.text, nullptr) << "the default is not stored";
  t.setCondition("return ready;");
  EXPECT_STREQ(t.condition.text, "return ready;");
  t.setKeywords(" evt_a, evt b ,c ");
  EXPECT_STREQ(t.keywords, "evt_a,evtb,c");
  t.setKeywords("   ");
  EXPECT_EQ(t.keywords, nullptr);
  t.kind = 13;
  t.eventMode = 14;
  t.conditionMode = 15;
  t.reset();
  EXPECT_EQ(t.kind + t.eventMode + t.conditionMode, 0);
  t.setKeywords("a");
  t.clear();
  EXPECT_EQ(t.keywords, nullptr);
  EXPECT_EQ(t.condition.text, nullptr);
}

TEST(TriggerFile, RoundTripTagsTheCodesWithTheOwner) {
  TestObj owner(2, "p");
  owner.id = 31;
  Trigger t;
  t.owner = &owner;
  t.kind = 17;
  t.timeReference = 1;
  t.eventMode = 18;
  t.fifthWord = 4;
  snprintf(t.time1, sizeof t.time1, "10:00:00");
  snprintf(t.name, sizeof t.name, "my wait");
  t.setKeywords("a,b");
  t.setCondition("return go;");
  t.setFilter("return true; // all");
  std::string bytes = captureWrite([&](FILE* f) { t.write(f); });
  EXPECT_EQ(bytes.substr(0, bytes.find("10\n")),
            "17\t1\t18\t0\t4\n10:00:00\n00:00:00\n00:00:00\na,b\nmy@wait\n");
  EXPECT_EQ(t.condition.ownerType, 78);
  EXPECT_EQ(t.condition.ownerId, 31);
  EXPECT_EQ(t.condition.tag, 14);
  EXPECT_STREQ(t.condition.ownerName, "condition");
  EXPECT_EQ(t.filter.tag, 15);
  EXPECT_STREQ(t.filter.ownerName, "event");

  Trigger back;
  FILE* f = streamOf(bytes);
  ASSERT_EQ(back.read(f, 610), 1);
  fclose(f);
  EXPECT_EQ(back.kind, 17);
  EXPECT_EQ(back.timeReference, 1);
  EXPECT_EQ(back.eventMode, 18);
  EXPECT_EQ(back.fifthWord, 4);
  EXPECT_STREQ(back.time1, "10:00:00");
  EXPECT_STREQ(back.name, "my wait");
  EXPECT_STREQ(back.keywords, "a,b");
  EXPECT_STREQ(back.condition.text, "return go;");
  EXPECT_STREQ(back.filter.text, "return true; // all");
}

TEST(TriggerFile, OldFormsByVersion) {
  Trigger v70;
  v70.kind = 12;
  v70.conditionMode = 15;
  v70.setCondition("kept();");
  FILE* f = fopen(testDataPath("trigger_v70.txt").c_str(), "r");
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(v70.read(f, 70), 1);
  fclose(f);
  EXPECT_EQ(v70.timeReference, 1) << "a is 0, so b";
  EXPECT_EQ(v70.eventMode, 14);
  EXPECT_EQ(v70.kind, 0);
  EXPECT_EQ(v70.conditionMode, 0);
  EXPECT_STREQ(v70.time1, "12:00:00");
  EXPECT_STREQ(v70.time2, "00:00:00") << "an empty time becomes midnight";
  EXPECT_STREQ(v70.time3, "00:00:05");
  EXPECT_STREQ(v70.keywords, "evt_a,evt_b");
  EXPECT_STREQ(v70.name, "wait here");
  EXPECT_STREQ(v70.condition.text, "kept();") << "version 70 holds no codes";

  Trigger v71;
  f = fopen(testDataPath("trigger_v71.txt").c_str(), "r");
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(v71.read(f, 71), 1);
  EXPECT_TRUE(dbAtEnd(f));
  fclose(f);
  EXPECT_EQ(v71.timeReference, 3);
  EXPECT_EQ(v71.eventMode, 16);
  EXPECT_STREQ(v71.time2, "02:00:00");
  EXPECT_EQ(v71.keywords, nullptr);
  EXPECT_STREQ(v71.name, "cond");
  EXPECT_STREQ(v71.condition.text, "return x;");
  EXPECT_EQ(v71.filter.text, nullptr);

  // 72 to 104: four numbers; times with blanks get '_', long ones are cut.
  Trigger v104;
  f = streamOf("13\t0\t0\t15\n1@2@3\nabcdefghijklmnop\n***\n***\n***\n0\n0\n");
  ASSERT_EQ(v104.read(f, 104), 1);
  fclose(f);
  EXPECT_EQ(v104.kind, 13);
  EXPECT_EQ(v104.conditionMode, 15);
  EXPECT_STREQ(v104.time1, "1_2_3");
  EXPECT_STREQ(v104.time2, "abcdefghi");
  EXPECT_STREQ(v104.time3, "00:00:00");
}

TEST(TriggerFile, CutShortLeavesTheTriggerUnchanged) {
  Trigger t;
  t.kind = 12;
  t.setKeywords("x");
  FILE* f = streamOf("13\t0\t0\t15\t0\n01:00:00\n");
  EXPECT_EQ(t.read(f, 610), 0);
  fclose(f);
  EXPECT_EQ(t.kind, 12);
  EXPECT_STREQ(t.keywords, "x");
  EXPECT_STREQ(t.time1, "00:00:00");
}

TEST(TriggerSearch, CodesAndKeywordsWithTheOwnerAsHit) {
  TestObj owner(2, "p");
  Trigger t;
  t.owner = &owner;
  t.setCondition("return evt_a;");
  t.setFilter("evt_a == evt_a");
  t.setKeywords("evt_a,evt_b");
  GfxObjList hits;
  EXPECT_EQ(t.searchCode("evt_a", nullptr, 0, &hits), 4);
  EXPECT_EQ(hits.count(), 1);
  EXPECT_EQ(hits.get(0), &owner);
  EXPECT_EQ(t.searchCode("evt_a", "go", 1, &hits), 4);
  EXPECT_STREQ(t.condition.text, "return go;");
  EXPECT_STREQ(t.keywords, "evt_a,evt_b") << "keywords are counted, not replaced";
  EXPECT_EQ(hits.count(), 1);
  EXPECT_EQ(t.searchCode("zzz", nullptr, 0, &hits), 0);

  Trigger copy;
  t.copyTo(&copy);
  EXPECT_EQ(copy.owner, nullptr);
  EXPECT_STREQ(copy.keywords, "evt_a,evt_b");
  EXPECT_NE(copy.keywords, t.keywords);
  EXPECT_STREQ(copy.condition.text, "return go;");
}

}  // namespace
