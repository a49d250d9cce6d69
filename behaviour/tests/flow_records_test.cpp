// Records of the flow elements: a logic holding every kind round-trips through its ".lgk" file
// byte for byte, old delay, splitter and synchro records read into the current fields, watchers
// in the runtime export, damaged records, the repository's action and delay kinds, and
// drawing.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "behaviour/action.h"
#include "behaviour/behaviour_services.h"
#include "behaviour/choice.h"
#include "behaviour/delay.h"
#include "behaviour/logic.h"
#include "behaviour/logic_draw.h"
#include "behaviour/splitter.h"
#include "behaviour/state.h"
#include "behaviour/synchro.h"
#include "behaviour/tests/support/behaviour_env.h"
#include "behaviour/watcher.h"
#include "core/folders.h"
#include "database/db_options.h"
#include "dbobj/code_item.h"
#include "dbobj/point_rep.h"
#include "dbobj/repository.h"
#include "draw/opengl_lib.h"
#include "platform/fs.h"

namespace {

// One element of every flow kind, joined: A (with its delay) -> C; C YES -> Sp, NO -> St;
// Sp -> S twice over two branches; S -> D; a watcher apart.
void buildFlow(LogkRep& logic) {
  ActnRep* a = static_cast<ActnRep*>(logic.createElement(TT_Action, 100, 60, "A"));
  a->getDelay();
  ChoiceRep* c = static_cast<ChoiceRep*>(logic.createElement(TT_Choice, 100, 160, "C"));
  StateRep* st = static_cast<StateRep*>(logic.createElement(TT_State, 20, 220, "St"));
  SplitRep* sp = static_cast<SplitRep*>(logic.createElement(TT_Splitter, 200, 220, "Sp"));
  SyncRep* s = static_cast<SyncRep*>(logic.createElement(TT_Synchro, 200, 320, "S"));
  DelayRep* d = static_cast<DelayRep*>(logic.createElement(TT_Delay, 210, 400, "D"));
  WatchRep* w = static_cast<WatchRep*>(logic.createElement(TT_Watcher, 400, 40, "W"));
  a->arrow->setTo(c, 1);
  c->setYesTarget(sp);
  c->setNoTarget(st);
  sp->setFirstTarget(s);
  sp->setSecondTarget(s);
  behaviourServices()->addSyncInput(s, sp);
  s->arrows[0]->setTo(d, 1);
  s->setWaitTime("00:01:00");
  d->trigger.kind = TRG_AT_TIME;
  Trigger::setTimeText(d->trigger.time3, "00:00:10");
  w->offSwitch = 1;
  st->createPoint(3);
}

std::string exportText(LogkRep& logic, const std::string& path) {
  EXPECT_EQ(logic.exportFile(path.c_str()), 1);
  return readWholeFile(path);
}

template <class T>
T* readOne(const std::string& text, int version, T* element) {
  FILE* f = tmpfile();
  fputs(text.c_str(), f);
  rewind(f);
  int ok = element->read(f, version);
  fclose(f);
  if (!ok) {
    delete element;
    return nullptr;
  }
  return element;
}

// Old record parts (files of versions up to 70): a placed label, a link without ends, and the
// coded part with an optional source text.
std::string placed(int version) {
  return std::string(version >= 26 ? "0\t0\n???\n-1\t0\t0\t0\n0\n" : "0\n") +
         (version >= 68 ? "6\t0\n" : "6\n") + "***\n0\n***\n";
}
std::string coded(const char* name, int type, const std::string& source = "",
                  int version = 60) {
  std::string code = source.empty() ? "0\n" : std::to_string(source.size()) + "\n" + source;
  // Description and callback kind, then the code parts (no inline part before version 20).
  std::string parts = version >= 20 ? "0\n0\n0\n0\n0\n0\n" : "0\n0\n0\n0\n0\n";
  return "NULL\n" + std::string(name) + "\n20\t" + std::to_string(type) + "\t0\t0\n" + parts +
         code;
}
std::string oldArrow(const char* from, int type, int version = 60) {
  std::string link = std::string(from) + "\n" + std::to_string(type) +
                     "\nNULL\n2\t0\t0\t0\t0\t0\t0\t0\n";
  for (int i = 0; i < 7; i++) link += "0\t0\n";
  // Before version 15 the flags line holds the label's scope and the label is one text.
  const std::string head = version >= 15 ? "1\t0\t2\n" + placed(version) : "1\t0\t0\t2\nout\n";
  return head + link + coded("Arrow", 4, "", version);
}

}  // namespace

TEST(FlowFile, EveryKindRoundTripsByteForByte) {
  ScratchInstall install;
  LogkRep logic(nullptr, "Flow");
  buildFlow(logic);
  // Labels edited long ago: a read keeps their stamps.
  logic.addTransition(TT_Link, logic.findElement(TT_State, "St", nullptr), 6,
                      logic.findElement(TT_Delay, "D", nullptr), 2, "L");
  ASSERT_EQ(logic.transitions.count(), 1);
  static_cast<LinkRep*>(logic.transitions.at(0))->scopeLabel.stamp = 12345;
  static_cast<SyncRep*>(logic.findElement(TT_Synchro, "S", nullptr))->scopeLabel.stamp = 23456;
  std::string first = exportText(logic, install.file("flow.lgk"));
  // Read the record back as it is (no new ids), relink and write it again.
  FILE* f = fopen(install.file("flow.lgk").c_str(), "r");
  ASSERT_NE(f, nullptr);
  int type = 0, version = 0;
  ASSERT_EQ(fscanf(f, "%d %d", &type, &version), 2);
  LogkRep back(nullptr, "x");
  ASSERT_EQ(back.read(f, version), 1);
  fclose(f);
  back.relink();
  std::string second = exportText(back, install.file("again.lgk"));
  EXPECT_EQ(first, second);
  // What came back is joined as it was.
  ActnRep* a = static_cast<ActnRep*>(back.findElement(TT_Action, "A", nullptr));
  ASSERT_NE(a, nullptr);
  ASSERT_NE(a->delay, nullptr);
  EXPECT_STREQ(a->delay->name, "A_dly");
  ChoiceRep* c = static_cast<ChoiceRep*>(back.findElement(TT_Choice, "C", nullptr));
  EXPECT_EQ(a->arrow->link.to, c);
  EXPECT_EQ(c->getYesTarget(), back.findElement(TT_Splitter, "Sp", nullptr));
  EXPECT_EQ(c->getNoTarget(), back.findElement(TT_State, "St", nullptr));
  SyncRep* s = static_cast<SyncRep*>(back.findElement(TT_Synchro, "S", nullptr));
  EXPECT_EQ(s->waitTime, 60);
  EXPECT_EQ(s->inputCount(), 1);
  EXPECT_EQ(static_cast<WatchRep*>(back.watchers.at(0))->offSwitch, 1);
  // Imported (new ids), the diagram is the same but for ids.
  LogkRep imported(nullptr, "y");
  ASSERT_EQ(imported.importFile(install.file("flow.lgk").c_str()), 1);
  std::string renewed = exportText(imported, install.file("renewed.lgk"));
  LogkRep third(nullptr, "z");
  ASSERT_EQ(third.importFile(install.file("renewed.lgk").c_str()), 1);
  ActnRep* a3 = static_cast<ActnRep*>(third.actions.at(0));
  ASSERT_NE(a3->delay, nullptr) << "the renewed delay id is the one written";
  EXPECT_EQ(a3->delay->owned, 1);
  EXPECT_EQ(third.delays.count(), 2);
}

TEST(FlowFile, WatchersReachTheRuntimeExportOnlyWhenEnabled) {
  ScratchInstall install;
  LogkRep logic(nullptr, "L");
  logic.createElement(TT_Watcher, 10, 10, "W1");
  logic.createElement(TT_Watcher, 40, 10, "W2");
  DbOptions options;
  DbOptions* before = currentOptions();
  setCurrentOptions(&options);
  struct Case {
    int omit, enabled, count;
  };
  for (const Case& k : {Case{1, 0, 0}, Case{1, 1, 2}, Case{0, 0, 2}}) {
    omitCode = k.omit;
    options.watchersEnabled = k.enabled;
    FILE* f = tmpfile();
    ASSERT_EQ(logic.watchers.writeList(f), 1);
    rewind(f);
    int n = -1;
    EXPECT_EQ(fscanf(f, "%d", &n), 1);
    EXPECT_EQ(n, k.count) << "omit " << k.omit << " enabled " << k.enabled;
    fclose(f);
  }
  omitCode = 0;
  setCurrentOptions(before);
}

TEST(FlowFile, OldDelayRecordsReadIntoTheTrigger) {
  ScratchInstall install;
  // Delay line values a, b, c, d, e, f per version form; the node and rate parts after them.
  const std::string node60 = "NULL\n59\t44\n50\t60\t0\t0\n" + coded("D", 13);
  const std::string rate = "0\t6.000000\n";
  struct Case {
    const char* what;
    int version;
    std::string text;
    int kind, eventMode, conditionMode, timeReference, radius;
    const char* condition;   // null: none
  };
  const std::string times = "00:00:00\n00:00:00\n01@00@00\nfire\n";
  const Case cases[] = {
      {"v60 c and f", 60, oldArrow("D", 13) + "9\t0\t0\t1\t0\t0\t1\t0\n" + times + node60 + rate,
       17, 0, 15, 0, 9, nullptr},
      {"v60 d, e and b", 60,
       oldArrow("D", 13) + "7\t3\t2\t1\t1\t1\t0\t0\n" + times + node60 + rate, 13, 14, 0, 2, 7,
       nullptr},
      {"v20 position on the line", 20,
       oldArrow("D", 13, 20) + "80\t90\t7\t4\t0\t0\t0\t0\t1\t0\n" + "NULL\n59\t44\n" +
           coded("D", 13) +
           rate,
       0, 0, 15, 4, 7, nullptr},
      {"v70 code moves to the condition", 70,
       oldArrow("D", 13, 70) + "7\t0\t0\t0\t1\n" +
           "0\t0\t0\n00:00:00\n00:00:00\n00:00:00\n***\n***\n" +
           "59\t44\n50\t60\t0\t0\nNULL\nNULL\n" + coded("D", 13, "return ready;") + rate,
       0, 0, 15, 0, 7, "return ready;"},
  };
  for (const Case& k : cases) {
    Diagnostics diagnostics;
    DelayRep* d = readOne(k.text, k.version, new DelayRep(0, 0, nullptr));
    ASSERT_NE(d, nullptr) << k.what << "\n" << diagnostics.text();
    EXPECT_EQ(d->trigger.kind, k.kind) << k.what;
    EXPECT_EQ(d->trigger.eventMode, k.eventMode) << k.what;
    EXPECT_EQ(d->trigger.conditionMode, k.conditionMode) << k.what;
    EXPECT_EQ(d->trigger.timeReference, k.timeReference) << k.what;
    EXPECT_EQ(d->radius, k.radius) << k.what;
    if (k.condition != nullptr) {
      EXPECT_STREQ(d->trigger.condition.text, k.condition) << k.what;
      EXPECT_EQ(d->source.text, nullptr) << k.what << ": the source is emptied";
    }
    if (k.version == 60) {
      EXPECT_STREQ(d->trigger.time3, "01_00_00") << k.what;
      EXPECT_STREQ(d->trigger.keywords, "fire") << k.what;
      EXPECT_EQ(d->x, 50);
    }
    if (k.version == 20) {
      EXPECT_EQ(d->x, 80) << k.what;
      EXPECT_EQ(d->y, 90) << k.what;
    }
    delete d;
  }
}

TEST(FlowFile, OldSplitterAndSynchroRecords) {
  ScratchInstall install;
  struct Case {
    int version;
    std::string waitPart;
    int x, waitTime, waitOption;
  };
  const Case splitters[] = {
      {20, "70\t80\t5\t10\t3\n", 70, 0, 3},
      {60, "3\n00:00:05\n", 50, 5, 3},
  };
  for (const Case& k : splitters) {
    const std::string node = "NULL\n75\t75\n" + std::string(k.version >= 26 ? "50\t60\t5\t10\n" : "") +
                             coded("Sp", 11);
    const std::string arrow = oldArrow("Sp", 11, k.version);
    Diagnostics diagnostics;
    SplitRep* s =
        readOne(arrow + arrow + k.waitPart + node, k.version, new SplitRep(0, 0, nullptr));
    ASSERT_NE(s, nullptr) << k.version << "\n" << diagnostics.text();
    EXPECT_EQ(s->waitTime, k.waitTime) << k.version;
    EXPECT_EQ(s->waitOption, k.waitOption) << k.version;
    EXPECT_EQ(s->x, k.x) << k.version;
    EXPECT_EQ(s->height, 10) << k.version;
    delete s;
  }
  // Synchros of versions 14 (box, label size and text on the box line), 20 (box line, then
  // the label) and 60 (wait option on its own line, the wait time as a time text), with their
  // inputs and node; no exit point before version 28.
  struct SyncCase {
    int version;
    std::string head;
    int x, width, waitTime, waitOption;
  };
  const SyncCase syncs[] = {
      {14, "40\t50\t30\t6\t1\n00:00:09\nzone\n", 40, 30, 9, 1},
      {20, "40\t50\t30\t1\n" + placed(20), 40, 30, 0, 1},
  };
  for (const SyncCase& k : syncs) {
    std::string text = oldArrow("S", 10, k.version) + k.head + "1\n5\tT\t***\n" +
                       "NULL\n65\t75\n" + coded("S", 10, "", k.version);
    Diagnostics diagnostics;
    SyncRep* s = readOne(text, k.version, new SyncRep(0, 0, nullptr));
    ASSERT_NE(s, nullptr) << k.version << "\n" << diagnostics.text();
    EXPECT_EQ(s->x, k.x) << k.version;
    EXPECT_EQ(s->width, k.width) << k.version;
    EXPECT_EQ(s->waitTime, k.waitTime) << k.version;
    EXPECT_EQ(s->waitOption, k.waitOption) << k.version;
    EXPECT_EQ(s->pending.size(), 1u) << k.version;
    if (k.version == 14) {
      EXPECT_STREQ(s->scopeLabel.label.text, "zone");
    }
    delete s;
  }
  // A synchro of version 60: wait option on its own line, the wait time as a time text, the
  // inputs, the node, and no exit point.
  std::string text = oldArrow("S", 10) + "2\n00:00:30\n" + placed(60) + "1\n5\tT\t***\n" +
                     "NULL\n65\t75\n50\t60\t20\t10\n" + coded("S", 10) + "NULL\n";
  Diagnostics diagnostics;
  SyncRep* s = readOne(text, 60, new SyncRep(0, 0, nullptr));
  ASSERT_NE(s, nullptr) << diagnostics.text();
  EXPECT_EQ(s->waitTime, 30);
  EXPECT_EQ(s->waitOption, 2);
  ASSERT_EQ(s->pending.size(), 1u);
  EXPECT_EQ(s->pending[0].name, "T");
  EXPECT_EQ(s->pending[0].path, "");
  delete s;
}

TEST(FlowFile, DamagedSynchroInputsAreBoundedOrRefused) {
  ScratchInstall install;
  LogkRep logic(nullptr, "L");
  SyncRep* s = static_cast<SyncRep*>(logic.createElement(TT_Synchro, 10, 10, "S"));
  FILE* f = tmpfile();
  s->write(f);
  rewind(f);
  std::string good;
  for (int c = fgetc(f); c != EOF; c = fgetc(f)) good += (char)c;
  fclose(f);
  // The empty input list as written, just before the anchor line.
  const std::string inputs =
      "\n0\n" + std::to_string(s->anchorX) + "\t" + std::to_string(s->anchorY) + "\n";
  const size_t at = good.find(inputs);
  ASSERT_NE(at, std::string::npos);
  auto withInputs = [&](const std::string& part) {
    return good.substr(0, at + 1) + part + good.substr(at + 3);
  };
  // A name and a path longer than their fields are cut.
  std::string longName(300, 'n'), longPath(3000, 'p');
  SyncRep* r = readOne(withInputs("1\n6\t" + longName + "\t" + longPath + "\n"), 610,
                       new SyncRep(0, 0, nullptr));
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->pending[0].name.size(), 79u);
  EXPECT_EQ(r->pending[0].path.size(), 1199u);
  delete r;
  // Refused: a count that is negative, one larger than the lines that follow, a line without
  // its fields, a line of endless length.
  for (const std::string& bad :
       {std::string("-4\n"), std::string("3\n6\tA\t***\n"), std::string("1\n6\tA\n"),
        "1\n6\t" + std::string(10000, 'x') + "\t***\n", std::string("1\nsix\tA\t***\n")}) {
    Diagnostics diagnostics;
    EXPECT_EQ(readOne(withInputs(bad), 610, new SyncRep(0, 0, nullptr)), nullptr) << bad.substr(0, 20);
    EXPECT_NE(diagnostics.text().find("cannot read synchro"), std::string::npos);
  }
  // Cut anywhere, a record is refused with a diagnostic.
  for (size_t cut : {size_t(3), good.size() / 3, good.size() / 2, good.size() - 3}) {
    Diagnostics diagnostics;
    EXPECT_EQ(readOne(good.substr(0, cut), 610, new SyncRep(0, 0, nullptr)), nullptr) << cut;
  }
}

TEST(FlowFile, ACutShortElementLosesNothingAlreadyLoaded) {
  ScratchInstall install;
  LogkRep logic(nullptr, "Flow");
  buildFlow(logic);
  std::string text = exportText(logic, install.file("flow.lgk"));
  // Every element kind, cut in the middle of its record inside the logic record.
  for (const char* marker : {"\nA_dly\n", "\nSp\n", "\nW\n", "\nSt\n"}) {
    size_t at = text.find(marker);
    ASSERT_NE(at, std::string::npos) << marker;
    std::string path = install.file("cut.lgk");
    FILE* f = fopen(path.c_str(), "w");
    fputs(text.substr(0, at + 3).c_str(), f);
    fclose(f);
    LogkRep kept(nullptr, "Kept");
    kept.createElement(TT_Choice, 10, 10, "Mine");
    Diagnostics diagnostics;
    EXPECT_EQ(kept.importFile(path.c_str()), 0) << marker;
    EXPECT_NE(kept.findElement(TT_Choice, "Mine", nullptr), nullptr) << marker;
    EXPECT_NE(diagnostics.text().find("cannot"), std::string::npos) << marker;
  }
}

TEST(FlowRepository, ActionsKeepTheirDelaysAndFreeDelaysStandApart) {
  ScratchInstall install;
  std::string folder = install.file("repo");
  fsMakeDirs(folder.c_str());
  LogkRep source(nullptr, "Src");
  ActnRep* a = static_cast<ActnRep*>(source.createElement(TT_Action, 50, 50, "Fire"));
  a->getDelay();
  DelayRep* free = static_cast<DelayRep*>(source.createElement(TT_Delay, 200, 50, "Wait"));
  {
    Repository repo;
    ASSERT_EQ(repo.save(folder.c_str(), "lib"), 1);
    ASSERT_NE(repo.add(a), nullptr);
    ASSERT_NE(repo.add(free), nullptr);
    EXPECT_EQ(logicRepository()->logicTemplate.delays.count(), 2)
        << "the action brought its delay";
    ASSERT_EQ(repo.save(folder.c_str(), "lib"), 1);
  }
  LogicRepository* holders = logicRepository();
  std::string actions = readWholeFile(folder + "/lib/Action.db");
  std::string delays = readWholeFile(folder + "/lib/Delay.db");
  EXPECT_NE(actions.find("\nFire_dly\n"), std::string::npos);
  EXPECT_EQ(actions.find("\nWait\n"), std::string::npos);
  EXPECT_NE(delays.find("\nWait\n"), std::string::npos);
  EXPECT_EQ(delays.find("\nFire_dly\n"), std::string::npos);
  holders->clearHolders();
  Repository repo;
  ASSERT_EQ(repo.load(folder.c_str(), "lib"), 1);
  ASSERT_EQ(repo.loadKind(TT_Action), 1);
  ASSERT_EQ(repo.loadKind(TT_Delay), 1);
  ActnRep* stored = static_cast<ActnRep*>(repo.find(TT_Action, "Fire"));
  ASSERT_NE(stored, nullptr);
  ASSERT_NE(stored->delay, nullptr);
  EXPECT_EQ(stored->delay->owned, 1);
  // Reading the delay kind again leaves the action's delay alone.
  ASSERT_EQ(repo.loadKind(TT_Delay), 1);
  EXPECT_EQ(holders->logicTemplate.delays.count(), 2);
  EXPECT_NE(repo.find(TT_Delay, "Wait"), nullptr);
  holders->remove(TT_Action, "Fire");
  EXPECT_EQ(holders->logicTemplate.delays.count(), 1);
  holders->clearHolders();
}

TEST(FlowDraw, EveryKindIsDrawn) {
  ScratchInstall install;
  REQUIRE_OFFSCREEN_GL();
  OpenGlLib gl("flow draw test");
  beginSurfaceDrawing(gl);
  LogkRep logic(nullptr, "L");
  const int red = 0xFF0000, green = 0x00FF00, blue = 0x0000FF;
  struct Case {
    int type, x, y;
    int colour;     // given to the element
    int px, py;     // a pixel inside its body
  };
  const Case cases[] = {
      {TT_Action, 40, 30, red, 40, 30},      {TT_State, 100, 10, green, 120, 30},
      {TT_Choice, 170, 40, blue, 170, 44},   {TT_Synchro, 20, 100, red, 30, 105},
      {TT_Splitter, 90, 110, green, 90, 110}, {TT_Delay, 140, 110, blue, 140, 110},
      {TT_Watcher, 180, 170, 0, 180, 170},
  };
  for (const Case& k : cases) {
    BaseObj* e = static_cast<BaseObj*>(logic.createElement(k.type, k.x, k.y, nullptr));
    ASSERT_NE(e, nullptr);
    e->colour = k.colour;
  }
  static_cast<WatchRep*>(logic.watchers.at(0))->lampColour = WatchRep::kOnColour;
  drawLogic(&gl, &logic);
  for (const Case& k : cases) {
    Pixel p = surfacePixel(k.px, k.py);
    const int want = k.type == TT_Watcher ? WatchRep::kOnColour : k.colour;
    EXPECT_NEAR(p.r, (want >> 16) & 0xFF, 8) << getTypeName(k.type);
    EXPECT_NEAR(p.g, (want >> 8) & 0xFF, 8) << getTypeName(k.type);
    EXPECT_NEAR(p.b, want & 0xFF, 8) << getTypeName(k.type);
  }
}
