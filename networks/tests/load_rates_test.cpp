// Cycle rates of a whole database load: rates stated in one base frequency in a database whose
// options name another are rescaled by the first load already, so that the first save after it
// is the save every later load gives. The networks' list files and a logic's own file are the
// places such rates live.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "behaviour/logic.h"
#include "behaviour/logic_manager.h"
#include "behaviour/task.h"
#include "core/rates.h"
#include "core/type_codes.h"
#include "database/database.h"
#include "database/db_options.h"
#include "networks/hla/fed_item.h"
#include "networks/stanag/stn_msg.h"
#include "networks/tests/support/networks_test_env.h"

namespace {

// The logics whose rates are rescaled come with the design kernel the fixture installs.
class LoadRatesTest : public NetworksTest {};

// The rate line of a period of 2 base ticks stated at 30 Hz, and the same rate at 60 Hz.
constexpr const char* kAt30 = "\t2.000000\t0\t30\n";
constexpr const char* kAt60 = "\t4.000000\t0\t60\n";

struct Case {
  const char* what;
  const char* file;   // the file of the database folder that holds the rate
  std::function<void(Database&)> fill;   // one object with a rate of period 2
};

const Case kCases[] = {
    {"federation item", "feditems.db",
     [](Database& db) {
       FedItem* it = databaseNetworks(&db)->hla.createItem(0, 0, -50, "PubAircraft");
       it->rate.setPeriod(2);
     }},
    {"STANAG 4586 message", "stanag4586.db",
     [](Database& db) {
       StnMsg* m = databaseNetworks(&db)->stn.createMessage(50, -200, "SendId");
       m->rate.setPeriod(2);
     }},
    {"task of a logic", "Guard.lgk",
     [](Database&) {
       LogkRep* guard = databaseLogicMgr()->create("Guard");
       auto* task = static_cast<TaskRep*>(guard->createElement(TT_Task, 100, 60, "Start"));
       task->rate.setPeriod(2);
     }},
};

// The first line where two texts differ, with its number ("" when they are the same).
std::string firstDifference(const std::string& a, const std::string& b) {
  size_t at = 0, line = 1;
  while (at < a.size() && at < b.size() && a[at] == b[at]) {
    if (a[at] == '\n') line++;
    at++;
  }
  if (at == a.size() && at == b.size()) return "";
  auto lineOf = [&](const std::string& s) {
    size_t begin = s.rfind('\n', at == 0 ? 0 : at - 1);
    begin = begin == std::string::npos || at == 0 ? 0 : begin + 1;
    return s.substr(begin, s.find('\n', begin) - begin);
  };
  return "line " + std::to_string(line) + ": \"" + lineOf(a) + "\" then \"" + lineOf(b) + "\"";
}

// The cycle-rate lines of a text ("%d\t%f\t%d\t%d" with the period's six decimals), in order.
std::string rateLines(const std::string& text) {
  std::string out;
  size_t begin = 0;
  while (begin < text.size()) {
    size_t end = text.find('\n', begin);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(begin, end - begin);
    int cyclic = 0, mode = 0, hz = 0;
    float period = 0;
    char rest = 0;
    if (line.find(".000000\t") != std::string::npos &&
        sscanf(line.c_str(), "%d\t%f\t%d\t%d%c", &cyclic, &period, &mode, &hz, &rest) == 4)
      out += line + "\n";
    begin = end + 1;
  }
  return out;
}

}  // namespace

// A database saved with its rates at 30 Hz and its options at 60 Hz, loaded into a database
// whose options (30 Hz) are current: the first load rescales, and its save is every later save.
TEST_F(LoadRatesTest, FirstLoadRescalesRatesToTheLoadedBaseFrequency) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    const std::string name = std::string("Rates") + std::to_string(&c - kCases);
    const std::string path = parent + "/" + name + "/" + c.file;
    {
      Database made;
      ASSERT_EQ(currentOptions(), &made.options);
      c.fill(made);
      made.options.baseFrequency = 60;   // changed after the rate was stated at 30 Hz
      ASSERT_EQ(made.save(parent.c_str(), name.c_str()), 1);
    }
    ASSERT_NE(readWholeFile(path).find(kAt30), std::string::npos);

    Database held;
    ASSERT_EQ(currentOptions(), &held.options);
    ASSERT_EQ(held.options.baseFrequency, 30);
    std::string saves[3];
    for (std::string& save : saves) {
      ASSERT_EQ(held.load(parent.c_str(), name.c_str()), 1);
      EXPECT_EQ(held.options.baseFrequency, 60);
      EXPECT_EQ(rateOptionsBaseHz(), 60);
      ASSERT_EQ(held.save(parent.c_str(), name.c_str()), 1);
      save = readWholeFile(path);
    }
    EXPECT_NE(saves[0].find(kAt60), std::string::npos) << "no rate rescaled to 60 Hz";
    EXPECT_EQ(saves[0].find(kAt30), std::string::npos) << "a rate kept at 30 Hz";
    EXPECT_EQ(firstDifference(saves[0], saves[1]), "") << "first and second save";
    EXPECT_EQ(firstDifference(saves[0], saves[2]), "") << "first and third save";
  }
}

// A load that fails after the 60 Hz options have been read leaves the held database and the
// options current before it as they were: rates still count in 30 Hz.
TEST_F(LoadRatesTest, FailedLoadKeepsTheHeldOptionsCurrent) {
  {
    Database made;
    kCases[0].fill(made);
    made.options.baseFrequency = 60;
    ASSERT_EQ(made.save(parent.c_str(), "Cut"), 1);
  }
  const std::string main = parent + "/Cut/Cut.db";
  const std::string text = readWholeFile(main);
  writeWholeFile(main, text.substr(0, text.size() / 3));

  Database held;
  StnMsg* kept = databaseNetworks(&held)->stn.createMessage(0, 0, "Kept");
  kept->rate.setPeriod(3);
  const std::string out = captured([&] { EXPECT_EQ(held.load(parent.c_str(), "Cut"), 0); });
  EXPECT_NE(out.find("Cut.db"), std::string::npos) << out;
  EXPECT_EQ(currentOptions(), &held.options);
  EXPECT_EQ(held.options.baseFrequency, 30);
  EXPECT_EQ(rateOptionsBaseHz(), 30);
  EXPECT_EQ(RateDef().baseHz, 30);
  EXPECT_EQ(databaseNetworks(&held)->stn.findMessage("Kept"), kept);
  EXPECT_FLOAT_EQ(kept->rate.period, 3);
  EXPECT_EQ(kept->rate.baseHz, 30);
}

// A template read is a load too: its rates are counted in the template's options from the
// first read on (its objects take new ids at every read, so only the rates are compared).
TEST_F(LoadRatesTest, TemplateReadRescalesRatesToItsBaseFrequency) {
  {
    Database made;
    kCases[1].fill(made);
    made.options.baseFrequency = 60;
    ASSERT_EQ(made.saveTemplate("Fast"), 1);
  }
  Database held;
  std::string saves[2];
  for (std::string& save : saves) {
    ASSERT_EQ(held.loadTemplate("Fast"), 1);
    EXPECT_EQ(held.options.baseFrequency, 60);
    ASSERT_NE(databaseNetworks(&held)->stn.findMessage("SendId"), nullptr);
    ASSERT_EQ(held.save(parent.c_str(), "FromTemplate"), 1);
    save = readWholeFile(parent + "/FromTemplate/stanag4586.db");
  }
  EXPECT_NE(saves[0].find(kAt60), std::string::npos) << "no rate rescaled to 60 Hz";
  EXPECT_EQ(saves[0].find(kAt30), std::string::npos) << "a rate kept at 30 Hz";
  EXPECT_EQ(rateLines(saves[1]), rateLines(saves[0])) << "first and second save";
}
