// Entity records of older versions, the exchange file ".ent" with the members of a unit, the
// order file ".ecmd", entity templates and attachments through the attachment hooks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "core/id_counter.h"
#include "core/text_io.h"
#include "core/type_codes.h"
#include "database/database.h"
#include "database/entity_track.h"
#include "database/preferences.h"
#include "database/scenario.h"
#include "dbobj/base_item.h"
#include "dbobj/text_note.h"
#include "platform/fs.h"
#include "database/tests/support/db_test_env.h"
#include "database/tests/support/object_test_env.h"
#include "database/tests/support/test_map_area.h"

namespace {

// Attachment hooks that can write and read a test attachment: its name as a token line.
class RecordHooks : public TestAttachmentHooks {
 public:
  int canWriteAttachment(Base*) override { return 1; }
  int writeAttachment(Base* a, FILE* f) override {
    fileWriteString(f, a->name);
    return 1;
  }
  Base* readAttachment(int kind, EntRep*, FILE* f, int) override {
    std::string n;
    if (!dbReadToken(f, n)) return nullptr;
    return new TestObject(kind, n.c_str());
  }
  void relinkParams(Base* a, EntRep* e) override { relinked.push_back({a, e}); }
  std::vector<std::pair<Base*, EntRep*>> relinked;
};

class EntityFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scenario = new ScnRep(&db);
    scenario->setName("Main", 1);
    db.addScenario(scenario);
  }
  EntRep* add(const char* name, double x, double y) {
    EntRep* e = new EntRep(scenario, TT_Entity, name);
    scenario->addEntity(e, 1);
    e->placeAt(x, y, 0);
    return e;
  }
  // Reads text as an entity record of that version into e.
  static int readText(EntRep* e, const std::string& text, int version) {
    FILE* f = tmpfile();
    fwrite(text.data(), 1, text.size(), f);
    rewind(f);
    int ok = e->read(f, version);
    fclose(f);
    return ok;
  }
  static std::string recordText(EntRep* e) {
    FILE* f = tmpfile();
    e->write(f);
    std::string out((size_t)ftell(f), '\0');
    rewind(f);
    EXPECT_EQ(fread(&out[0], 1, out.size(), f), out.size());
    fclose(f);
    return out;
  }

  TestInstall install;
  ScratchDir& dir = install.dir;
  MemoryIds ids;
  Preferences*& prefs = install.prefs;
  TestMapAreaScope maps;
  Database db;
  ScnRep* scenario = nullptr;
};

// A record of the versions 470 to 500: the behaviour-tree attachments and their notes exist in
// 465 to 484 and from 500 on, not in 485 to 499.
std::string oldRecord(int version, bool withTrees) {
  std::string stamp = version >= 500 ? "\t0" : "";
  // The model entries' trailing floats: the third alone in 167 to 485 and 500 to 511.
  std::string trailing = version <= 485 || version >= 500 ? "0.000000\n" : "0.0\t0.0\t0.0\n";
  std::string text = "Tank\n7\t14" + stamp + "\n0\t0\n0\n"          // Base part
                     "10.000000\t20.000000\t3.000000\t0.500000\t0.000000\n"
                     "1\t1.000000\t2.000000\t0.000000\n"              // velocity
                     "1\t1\t0\t1\n0\t0\t0\t255\n0\n"                  // state, unit, members
                     "0\n0\n20\t1.047198\n"                           // track, plan, info box
                     "0\n0\t1\n"                                      // list flags, enabled
                     "0\t1\t2\t0\t1.500000\t0\t0\t0\n100\t80\n"       // display, diagram
                     "0\n0\n0\n0\n0\n"                                // events, code items
                     "1\nPatrol\n0\n0\n0\n"                           // attachments, facts
                     "Entity\n0\nNULL\n"
                     "0\t1.000000\t0.000000\t0.000000\t0.000000\nNULL\n" + trailing +
                     "0\t1.000000\t0.000000\t0.000000\t0.000000\nNULL\n" + trailing +
                     "***\ndefault\n0\n0\n0\n0\n";
  if (withTrees) text += "1\nRoot\n0\n";
  return text;
}

}  // namespace

TEST_F(EntityFilesTest, OldRecordsFollowTheirVersionTables) {
  RecordHooks hooks;
  struct Case {
    int version;
    bool trees;
  } cases[] = {{500, true}, {470, true}, {490, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    EntRep e(scenario, TT_Entity);
    ASSERT_EQ(readText(&e, oldRecord(c.version, c.trees), c.version), 1);
    EXPECT_STREQ(e.name, "Tank");
    EXPECT_DOUBLE_EQ(e.posX(), 10);
    EXPECT_FLOAT_EQ(e.exportRec->heading, 0.5f);
    EXPECT_EQ(e.exportRec->has_velocity, 1);
    EXPECT_EQ(e.exportRec->colour, 255);
    EXPECT_EQ(e.shapeKind, 2);
    EXPECT_FLOAT_EQ(e.shapeSize, 5.0f);   // files before 568: size from the shape kind
    EXPECT_EQ(e.labelStyle.value1, 1);    // lead 0 before 554
    EXPECT_EQ(e.logics.nbElem(), 1);
    EXPECT_EQ(e.btrees.nbElem(), c.trees ? 1 : 0);
    EXPECT_EQ(e.picture, nullptr);
    e.clear();
  }
  // Without the kinds registered, a record holding attachments is refused.
  setAttachmentHooks(nullptr);
  EntRep e(scenario, TT_Entity);
  EXPECT_EQ(readText(&e, oldRecord(490, false), 490), 0);
  setAttachmentHooks(&hooks);
}

// Before version 26 the record has no map part: the position line moves a unit with its
// members.
TEST_F(EntityFilesTest, Version25RecordMovesAUnitWithItsMembers) {
  EntRep* unit = add("Squad", 0, 0);
  EntRep* member = add("Rifle", 5, 5);
  unit->makeUnit(1);
  unit->addMember(member);
  std::string text = "Squad\n" + std::to_string(unit->id) + "\t14\t0\t0\n0\n"
                     "100.0\t200.0\t7.0\t0.0\t0\t1\n"   // x, y, altitude, heading, flags
                     "1\t1\t0\n"                        // display line of 25 to 28
                     "0\n0\n0\n0\n0\n"                  // events, code items
                     "0\n0\n0\n0\n";                    // attachments and facts
  ASSERT_EQ(readText(unit, text, 25), 1);
  EXPECT_DOUBLE_EQ(unit->posX(), 100);
  EXPECT_DOUBLE_EQ(unit->posY(), 200);
  EXPECT_DOUBLE_EQ(member->posX(), 105);
  EXPECT_DOUBLE_EQ(member->posY(), 205);
}

// The record written now reads back the same; a missing picture is "NULL" with the encoded
// line feed; attachments go through the hooks.
TEST_F(EntityFilesTest, RecordRoundTripAndPictureMarker) {
  RecordHooks hooks;
  EntRep* e = add("Truck", 12.5, -3);
  e->exportRec->heading = 1.25f;
  e->setMemberOf(70000);
  e->logics.addElem(new TestObject(TT_Behavior, "Drive"));
  Info* note = new Info(5, 6);
  note->newId();
  e->btreeNotes.addElem(note);
  e->update();  // as the editor does after a change: the note now names its entity
  std::string text = recordText(e);
  EXPECT_NE(text.find("\nNULL\xAC\n"), std::string::npos);
  EntRep back(scenario, TT_Entity);
  ASSERT_EQ(readText(&back, text, 610), 1);
  back.relink();
  EXPECT_EQ(back.picture, nullptr);
  EXPECT_EQ(back.memberOfId(), 70000);
  EXPECT_FLOAT_EQ(back.exportRec->heading, 1.25f);
  ASSERT_EQ(back.logics.nbElem(), 1);
  EXPECT_STREQ(back.logics.get(0)->name, "Drive");
  EXPECT_EQ(back.btreeNotes.nbElem(), 1);
  EXPECT_EQ(recordText(&back), text);
  // A record cut anywhere is refused.
  for (size_t cut : {text.size() / 4, text.size() / 2, text.size() - 10}) {
    EntRep part(scenario, TT_Entity);
    EXPECT_EQ(readText(&part, text.substr(0, cut), 610), 0) << cut;
  }
}

// ".ent" of a unit: a member at distance 100 and bearing pi/2 comes back 100 east; a bare name
// uses the data folder's "shared" folder; the name is made unique in the scenario; a file of
// another type is refused.
TEST_F(EntityFilesTest, EntFileCarriesTheUnitMembers) {
  EntRep* unit = add("Convoy", 1000, 2000);
  EntRep* lead = add("Lead", 1100, 2000);
  unit->makeUnit(1);
  unit->addMember(lead);
  ASSERT_EQ(unit->writeEnt("Convoy"), 1);
  std::string path = dir.path() + "/Data/shared/Convoy.ent";
  std::string text = readWholeFile(path);
  EXPECT_EQ(text.substr(0, 7), "14\t610\n");
  EXPECT_NE(text.find("\n100.000000\t1.570796\n"), std::string::npos);

  EntRep* imported = new EntRep(scenario, TT_Entity, "Fresh");
  scenario->addEntity(imported, 1);
  imported->placeAt(0, 0, 0);
  ASSERT_EQ(imported->readEnt(path.c_str()), 1);
  EXPECT_STRNE(imported->name, "Convoy");
  EXPECT_STREQ(unit->name, "Convoy");
  ASSERT_EQ(imported->members.nbElem(), 1);
  EntRep* member = imported->members.get(0);
  EXPECT_NEAR(member->posX() - imported->posX(), 100, 1e-3);
  EXPECT_NEAR(member->posY() - imported->posY(), 0, 1e-3);
  EXPECT_NE(member, lead);

  writeWholeFile(dir.file("wrong.ent"), "17\t610\n" + text.substr(7));
  EntRep* other = add("Other", 1, 1);
  EXPECT_EQ(other->readEnt(dir.file("wrong.ent").c_str()), 0);
  EXPECT_EQ(other->readEnt(dir.file("missing.ent").c_str()), 0);
  writeWholeFile(dir.file("cut.ent"), text.substr(0, text.size() / 2));
  EXPECT_EQ(other->readEnt(dir.file("cut.ent").c_str()), 0);
  EXPECT_STREQ(other->name, "Other");
  EXPECT_DOUBLE_EQ(other->posX(), 1);
}

// ".ecmd": orders already in the entity are replaced in place, new ones added, and each order's
// code item lands in the event of its name.
TEST_F(EntityFilesTest, OrderFileReplacesOrdersInPlace) {
  EntRep* source = add("Source", 0, 0);
  source->orders.setOrder("Go", "", 1, 0, "", "", 1, 1);
  source->orders.setOrder("Halt", "", 0, 0, "", "", 1, 1);
  source->events.addEvent("Go", "speed = 10;");
  ASSERT_EQ(source->writeCommands(dir.file("orders").c_str()), 1);
  std::string text = readWholeFile(dir.file("orders.ecmd"));
  EXPECT_EQ(text.substr(0, 7), "68\t610\n");

  EntRep* target = add("Target", 0, 0);
  target->orders.setOrder("Alpha", "", 0, 0, "", "", 1, 1);
  target->orders.setOrder("Halt", "", 2, 0, "", "", 1, 1);
  ASSERT_EQ(target->readCommands(dir.file("orders").c_str()), 1);
  Order* halt = target->orders.find("Halt");
  ASSERT_NE(halt, nullptr);
  EXPECT_EQ(halt->target, 0);
  EXPECT_NE(target->orders.find("Go"), nullptr);
  EXPECT_NE(target->orders.find("Alpha"), nullptr);
  ASSERT_NE(target->events.find("Go"), nullptr);
  EXPECT_STREQ(target->events.find("Go")->text, "speed = 10;");

  writeWholeFile(dir.file("bad.ecmd"), "14\t610\n" + text.substr(7));
  EXPECT_EQ(target->readCommands(dir.file("bad").c_str()), 0);
  writeWholeFile(dir.file("cut.ecmd"), text.substr(0, text.size() - 12));
  EntRep* untouched = add("Untouched", 0, 0);
  EXPECT_EQ(untouched->readCommands(dir.file("cut").c_str()), 0);
  EXPECT_EQ(untouched->orders.find("Go"), nullptr);
}

// ".ecmd" of a version before 556 keeps each order's code as a bare counted block. Its text is
// taken as every code block of that version is (old calls upgraded, the generated sources'
// marker lines dropped); taken as it stood, the file written from it lost the marker lines on
// the next read and an old call was never upgraded.
TEST_F(EntityFilesTest, OldOrderFileCodeIsTakenAsCodeBlocksOfItsVersionAre) {
  EntRep* source = add("Source", 0, 0);
  source->orders.setOrder("Go", "", 1, 0, "", "", 1, 1);
  FILE* list = tmpfile();
  source->orders.write(list);
  std::string orders((size_t)ftell(list), '\0');
  rewind(list);
  ASSERT_EQ(fread(&orders[0], 1, orders.size(), list), orders.size());
  fclose(list);
  struct Case { int version; const char* stored; const char* taken; };
  const Case cases[] = {
      {540, "//@@ BEGIN 14 1\xbc" "dyn->forceSpeed(5);\xbc//@@ END Entity (Source)\xbc" "done = 1;",
       "dyn->speed.enforce(5);\ndone = 1;"},
      {500, "a = 1;\xbc//@@ ENDing\xbc" "b = 2;", "a = 1;\nb = 2;"},
      {550, "speed = 10;", "speed = 10;"},
  };
  for (const Case& c : cases) {
    const std::string block = c.stored;
    writeWholeFile(dir.file("old.ecmd"), "68\t" + std::to_string(c.version) + "\n" + orders +
                                             std::to_string(block.size()) + "\nGo\n" + block);
    EntRep* target = add("Target", 0, 0);
    ASSERT_EQ(target->readCommands(dir.file("old").c_str()), 1) << c.version;
    ASSERT_NE(target->events.find("Go"), nullptr) << c.version;
    EXPECT_STREQ(target->events.find("Go")->text, c.taken) << c.version;
    // Written and read back, the code and the file stay as they are.
    ASSERT_EQ(target->writeCommands(dir.file("first").c_str()), 1);
    EntRep* again = add("Again", 0, 0);
    ASSERT_EQ(again->readCommands(dir.file("first").c_str()), 1);
    ASSERT_NE(again->events.find("Go"), nullptr);
    EXPECT_STREQ(again->events.find("Go")->text, c.taken) << c.version;
    ASSERT_EQ(again->writeCommands(dir.file("second").c_str()), 1);
    EXPECT_EQ(readWholeFile(dir.file("second.ecmd")), readWholeFile(dir.file("first.ecmd")))
        << c.version;
  }
}

// Entity templates live in the database template's folder; a template of version 40 is read
// with the short record.
TEST_F(EntityFilesTest, TemplatesFullAndShortRecords) {
  EntRep* e = add("Scout", 10, 10);
  EXPECT_EQ(e->saveTemplate("Scout"), 0);   // no database template
  snprintf(db.templateName, sizeof db.templateName, "Base");
  fsMakeDirs((dir.path() + "/Data/Template/Base").c_str());
  e->shapeKind = 6;
  ASSERT_EQ(e->saveTemplate("Scout"), 1);
  std::string file = dir.path() + "/Data/Template/Base/Ent_Scout.db";
  EXPECT_EQ(readWholeFile(file).substr(0, 4), "610\n");
  EntRep* copy = add("Blank", 0, 0);
  ASSERT_EQ(copy->loadTemplate("Scout"), 1);
  EXPECT_EQ(copy->shapeKind, 6);

  writeWholeFile(dir.path() + "/Data/Template/Base/Ent_Old.db",
                 "40\nOld\n3\t14\t0\t0\n0\n"      // version, Base part (old form)
                 "0\t1\n"                          // copy flag, enabled
                 "0\t1\t7\t4\n"                    // display line of 29 to 41
                 "100\t90\n0\n0\n0\n0\n0\n0\n");   // diagram, events, code, models
  EntRep* old = add("Older", 0, 0);
  ASSERT_EQ(old->loadTemplate("Old"), 1);
  EXPECT_EQ(old->shapeKind, 7);
  EXPECT_EQ(old->symbolCode, 4);
  EXPECT_FLOAT_EQ(old->shapeSize, 8.0f);
  EXPECT_EQ(old->diagY, 90);

  // The model attachments of a short record bind their parameters as they are read, once
  // each: nothing relinks the entity after it.
  RecordHooks hooks;
  writeWholeFile(dir.path() + "/Data/Template/Base/Ent_Moving.db",
                 "40\nMoving\n3\t14\t0\t0\n0\n0\t1\n0\t1\t7\t4\n"
                 "100\t90\n0\n0\n0\n0\n0\n1\nCruise\n");
  EntRep* moving = add("Mover", 0, 0);
  ASSERT_EQ(moving->loadTemplate("Moving"), 1);
  ASSERT_EQ(moving->models.nbElem(), 1);
  ASSERT_EQ(hooks.relinked.size(), 1u);
  EXPECT_EQ(hooks.relinked[0].first, moving->models.get(0));
  EXPECT_EQ(hooks.relinked[0].second, moving);
  moving->clear();
}

// A relink makes the history track of the record's settings, with the record's colour when it
// names none, and keeps no track that is off or lasts less than a second; nor does the next
// save write one.
TEST_F(EntityFilesTest, RelinkKeepsOnlyATrackThatIsOnAndLasts) {
  struct Case {
    const char* lines;   // the two track lines read
    bool kept;
    int colour;
  } cases[] = {
      {"1\t1\t30\n0\t1\t1\n", true, 255},
      {"1\t1\t30\n77\t1\t1\n", true, 77},
      {"0\t1\t30\n0\t1\t1\n", false, 0},
      {"1\t1\t-1\n0\t1\t1\n", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    EntRep* e = add("Tracked", 0, 0);
    e->exportRec->colour = 255;
    std::string text = recordText(e);
    const std::string none = "\n0\n0\n0\n";   // no members, no track, no future track
    size_t at = text.find(none);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, none.size(), std::string("\n0\n1\n") + c.lines + "0\n");
    ASSERT_EQ(readText(e, text, 610), 1);
    e->relink();
    ASSERT_EQ(e->track != nullptr, c.kept);
    if (c.kept) {
      EXPECT_EQ(e->track->colour, c.colour);
    }
    std::string out = recordText(e);
    size_t colour = out.find("\t255\n");
    ASSERT_NE(colour, std::string::npos) << out;
    EXPECT_EQ(out.substr(colour + 5, 4), c.kept ? "0\n1\n" : "0\n0\n") << out;
  }
}

// Switching the history track on or off is what the next save writes, whether the track came
// from the file or was made since.
TEST_F(EntityFilesTest, HistoryTrackSwitchReachesTheRecord) {
  struct Case {
    bool fromFile;    // the record read had a track (duration 30)
    int on;           // then switched with setHistoryTrack
    // After the colour word: members, the track part and the future-track flag written.
    const char* expected;
  } cases[] = {
      {true, 0, "0\n0\n0\n"},
      {false, 1, "0\n1\n1\t2\t45\n255\t1\t1\n0\n"},
      {true, 1, "0\n1\n1\t2\t45\n255\t1\t1\n0\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.fromFile ? "from file, " : "none, ") + (c.on ? "on" : "off"));
    EntRep* e = add(c.fromFile ? "Tracked" : "Plain", 0, 0);
    e->exportRec->colour = 255;
    if (c.fromFile) {
      std::string text = recordText(e);
      const std::string none = "\n0\n0\n0\n";   // no members, no track, no future track
      size_t at = text.find(none);
      ASSERT_NE(at, std::string::npos);
      text.replace(at, none.size(), "\n0\n1\n1\t1\t30\n0\t1\t1\n0\n");
      ASSERT_EQ(readText(e, text, 610), 1);
      e->relink();
      ASSERT_NE(e->track, nullptr);
    }
    e->setHistoryTrack(c.on, 45, 2, 1);
    std::string out = recordText(e);
    size_t colour = out.find("\t255\n");
    ASSERT_NE(colour, std::string::npos) << out;
    EXPECT_EQ(out.substr(colour + 5, strlen(c.expected)), c.expected) << out;
  }
}
