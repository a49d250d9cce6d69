// STANAG 4586 definition importers: ".def" message descriptions, "msgSet3" XML message sets,
// the field classification and LOI tables, the edition's name tables, and refused files that
// leave the definitions as they were.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "core/folders.h"
#include "core/log_file.h"
#include "networks/stanag/stn_msg.h"
#include "networks/tests/support/networks_test_env.h"
#include "platform/fs.h"

namespace {

// The null check is needed because building a std::string from a null pointer is undefined. With
// CRV_TEST_DATA unset, "messages.def" becomes "/messages.def", so the import fails on a missing
// file instead.
std::string data(const char* name) {
  const char* root = getenv("CRV_TEST_DATA");
  return std::string(root ? root : "") + "/" + name;
}

// ASSERT_NE returns from this helper and not from the test that called it, so the test runs on
// with the failure already recorded. The macro also requires the helper to return void.
void writeFile(const std::string& path, const char* text) {
  FILE* f = fopen(path.c_str(), "w");
  ASSERT_NE(f, nullptr) << path;
  fputs(text, f);
  fclose(f);
}

// GoogleTest builds a new fixture for each test, so an edition or definition set in one test does
// not reach the next. The importer is called on the definitions but also works on the settings of
// the list around them, which is why tests read list.settings after defs().importFile.
class StnImportTest : public NetworksTest {
 protected:
  StnDefList& defs() { return list.definitions; }
  StnMsgList list;
};

TEST_F(StnImportTest, DefFileFields) {
  // The edition has to be set before the import, because a ".def" file is checked against it and
  // refused when it describes another one.
  list.settings.edition = 3;
  std::string log = captured([&] { EXPECT_EQ(defs().importFile(data("messages.def").c_str()), 2); });
  StnDef* d = defs().findByName("Vehicle_ID");
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->number, 20);
  // Fatal on purpose: the loop below indexes fields 0 to 4 and would read past the end of a
  // shorter vector.
  ASSERT_EQ(d->fields.size(), 5u) << "a line of one part is skipped";
  const struct {
    const char* name;
    int type, size, isUnsigned;
    const char* comment;
  } cases[] = {{"Time Stamp", 4, 8, 0, "seconds since 1970"},
               {"Vehicle ID", 1, 2, 1, "// who sends"},
               {"Name", 13, 16, 0, ""},
               {"Flag", 0, 1, 1, ""},
               {"Odd", 3, 4, 0, ""}};
  for (size_t i = 0; i < 5; i++) {
    SCOPED_TRACE(cases[i].name);
    const StnField& f = d->fields[i];
    EXPECT_EQ(f.name, cases[i].name);
    EXPECT_EQ(f.typeCode, cases[i].type);
    EXPECT_EQ(f.size, cases[i].size);
    EXPECT_EQ(f.isUnsigned, cases[i].isUnsigned);
    EXPECT_EQ(f.comment, cases[i].comment);
  }
  // A type name that is not found does not drop the field. "Odd" stays in its place with type code
  // 3 and size 4, and the log tells which name failed.
  EXPECT_NE(log.find("4586 Importer: Cannot find type<quaternion> for <Odd>"), std::string::npos);
  StnDef* h = defs().findByName("Heartbeat");
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->fields[0].typeCode, 8);
}

TEST_F(StnImportTest, RefusedFilesAddNothing) {
  const struct {
    const char* file;
    const char* message;
  } cases[] = {
      {"edition2.def", "not a message description of edition 3"},
      {"cut.def", "cut.def:6: an \"args\" block never closed"},
      {"big_array.def", "big_array.def:7: an array size out of range"},
      {"msgset_bad_length.xml", "msgset_bad_length.xml:5: a field length out of range"},
      {"absent.def", "cannot open"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    // Each case gets its own list holding one definition, so a count of 1 afterwards shows both
    // that nothing was added and that the old content was not cleared.
    StnMsgList l;
    l.settings.edition = 3;
    l.definitions.add(new StnDef(&l.definitions, 0, 0, "Kept"));
    std::string log = captured([&] { EXPECT_EQ(l.definitions.importFile(data(c.file).c_str()), 0); });
    EXPECT_NE(log.find(c.message), std::string::npos) << log;
    EXPECT_EQ(l.definitions.list.count(), 1);
    EXPECT_EQ(l.settings.edition, 3);
  }
  // An over-long line is refused, never split.
  const std::string path = parent + "/long.def";
  // The long line is the seventh of the text, after type, version, edition, class, message and
  // "args", and has 2 + 1100 = 1102 characters. The "args" block is closed, so the refusal comes
  // from the length and not from an open block.
  writeFile(path, ("<type>messages</type>\n<version>1</version>\n<edition>3</edition>\n<class>\nM\t1\n<args>\nA\t" +
                   std::string(1100, 'x') + "\n</args>\n")
                      .c_str());
  list.settings.edition = 3;
  std::string log = captured([&] { EXPECT_EQ(defs().importFile(path.c_str()), 0); });
  EXPECT_NE(log.find("long.def:7: a line longer than 1023 characters"), std::string::npos) << log;
  EXPECT_EQ(defs().list.count(), 0);
}

TEST_F(StnImportTest, MessageSetOfEdition3) {
  std::string log = captured([&] { EXPECT_EQ(defs().importFile(data("msgset_ed3.xml").c_str()), 2); });
  // The edition was 0 before the import. Unlike a ".def" file, which must match the setting, a
  // message set that names its edition changes the setting.
  EXPECT_EQ(list.settings.edition, 3);
  StnDef* d = defs().findByName("VehicleID");
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->number, 20);
  EXPECT_EQ(d->maxLatency, 100);
  EXPECT_EQ(d->sender, "VSM_CUC");
  EXPECT_EQ(d->pushPull, 1);
  EXPECT_EQ(d->loi[0], 1);
  EXPECT_EQ(d->loi[1], 0);
  EXPECT_EQ(d->loi[2], 1);
  EXPECT_EQ(d->loi[3], 2);
  ASSERT_EQ(d->fields.size(), 4u);
  EXPECT_EQ(d->fields[0].typeCode, 9);
  EXPECT_EQ(d->fields[0].comment, "When");
  const StnField& alt = d->fields[1];
  EXPECT_EQ(alt.typeCode, 7);
  EXPECT_EQ(alt.isUnsigned, 0);
  EXPECT_EQ(alt.defaultValue, "");
  // 0.02 has no exact binary form, so the comparison allows the few units of rounding that
  // EXPECT_FLOAT_EQ accepts.
  EXPECT_FLOAT_EQ(alt.scale, 0.02f);
  EXPECT_FLOAT_EQ(alt.minimum, -1000.0f);
  // An integer of 16 bytes has no type code of its own. The field is still kept with its size and
  // code 3, and the log reports it under the message number, #20.
  EXPECT_EQ(d->fields[2].typeCode, 3);
  EXPECT_EQ(d->fields[2].size, 16);
  EXPECT_NE(log.find("#20: Size 16 not defined for: msgSet3:IntegerField"), std::string::npos);
  // The problem is also written into the definition's own description, so it can be read there
  // after the log is gone.
  EXPECT_NE(d->descriptionText.find("Rep: Unsupported type: msgSet3:RepeatedFields"),
            std::string::npos)
      << d->descriptionText;
  EXPECT_EQ(d->defMark, 1);
  EXPECT_EQ(defs().findByName("Heartbeat")->pushPull, 2);

  // The message names go where the table reader looks first.
  defs().loadNameTables();
  // The table is filled from what the import stored for edition 3. The order matters: the import
  // both writes the names and sets the edition by which they are looked up.
  ASSERT_EQ(defs().messageNames.size(), 2u);
  EXPECT_EQ(defs().messageNames[1].number, 16002);
  EXPECT_EQ(defs().messageNames[1].name, "Heartbeat");

  // The first list already holds edition 3, which would hide whether this set touches the setting.
  // A new list starts at 0.
  StnMsgList other;
  EXPECT_EQ(other.definitions.importFile(data("msgset_other.xml").c_str()), 2);
  EXPECT_EQ(other.settings.edition, 0) << "a set naming no edition";
}

TEST_F(StnImportTest, FieldKindsBySize) {
  // The answer and the problem text are separate results. An unsupported size still answers 1,
  // with code 3 and a problem, while an unsupported or unknown kind answers 0. Size 0 is a problem
  // for a string but not for binary data.
  const struct {
    const char* kind;
    int size, answer, type, isUnsigned;
    const char* problem;
  } cases[] = {
      {"msgSet3:IntegerField", 3, 1, 7, 0, nullptr},
      {"msgSet3:IntegerField", 16, 1, 3, 0, "#7: Size 16 not defined for: msgSet3:IntegerField"},
      {"msgSet3:UnsignedIntegerField", 8, 1, 12, 1, nullptr},
      {"msgSet3:TimestampEd2Field", 8, 1, 4, 1, nullptr},
      {"msgSet3:EnumeratedField", 1, 1, 0, 1, nullptr},
      {"msgSet3:ID_Ed2Field", 2, 1, 1, 0, nullptr},
      {"msgSet3:StringField", 12, 1, 13, 1, nullptr},
      {"msgSet3:StringField", 0, 1, 3, 1, "#7: Size 0 not defined"},
      {"msgSet3:BinDataField", 0, 1, 13, 0, nullptr},
      {"msgSet3:FloatField", 4, 1, 3, 0, nullptr},
      {"msgSet3:ConditionalMessageFields", 9, 1, 3, 0, nullptr},
      {"msgSet3:RepeatedFields", 1, 0, 3, 0, "Unsupported type: msgSet3:RepeatedFields"},
      {"msgSet3:Odd", 1, 0, 3, 0, "#7: Unknown type: msgSet3:Odd"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.size));
    StnField f;
    // Preset to 1 so that an expected 0 proves the kind cleared the flag; an expected 1 means it
    // was set or left alone.
    f.isUnsigned = 1;
    // Problems pile up over calls, so without this the count of exactly one would fail from the
    // second problem on.
    defs().importProblems.clear();
    EXPECT_EQ(defs().classifyField(7, &f, c.kind, c.size), c.answer);
    EXPECT_EQ(f.typeCode, c.type);
    EXPECT_EQ(f.isUnsigned, c.isUnsigned);
    if (c.problem) {
      ASSERT_EQ(defs().importProblems.size(), 1u);
      EXPECT_NE(defs().importProblems[0].find(c.problem), std::string::npos);
    } else {
      EXPECT_TRUE(defs().importProblems.empty());
    }
  }
}

// Control gives 1, monitor or optional 2, both together 3, and a false or "no" value 0. In the
// last case the line speaks of LOI2 while level 3 is asked for, which also gives 0.
TEST_F(StnImportTest, LoiLevels) {
  const struct {
    const char* line;
    int level, value;
  } cases[] = {
      {"<LOI LOI2=\"true\"/>", 2, 1},          {"<LOI LOI2=\"false\"/>", 2, 0},
      {"<LOI LOI3=\"optional\"/>", 3, 2},       {"<LOI LOI4ControlOnly=\"true\"/>", 4, 1},
      {"<LOI LOI4MonitorOnly=\"true\"/>", 4, 2}, {"<LOI LOI5ControlAndMonitor=\"yes\"/>", 5, 3},
      {"<LOI LOI5ControlAndMonitor=\"no\"/>", 5, 0}, {"<LOI LOI2=\"true\"/>", 3, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(defs().readLoi(c.level, c.line), c.value) << c.line;
}

TEST_F(StnImportTest, NameTablesOfTheEdition) {
  const std::string ed3 = std::string(getCorvaneDir()) + "/data/4586/ed3";
  // The folder must exist first, since fopen with "w" creates a file but no directories.
  ASSERT_TRUE(fsMakeDirs(ed3.c_str()));
  // Four lines give two entries: the number without a name and the empty line are skipped. Blanks
  // and tabs around and inside a name are dropped, so "Fixed  Wing" becomes "FixedWing".
  writeFile(ed3 + "/vehicle_names.def", "  21 Vehicle ID\n42\n\n\t7 Fixed  Wing\t\n");
  writeFile(ed3 + "/country_names.def", "1 Example Land\n");
  writeFile(ed3 + "/message_names.def", "20 Vehicle ID\n");
  list.settings.edition = 3;
  defs().loadNameTables();
  ASSERT_EQ(defs().vehicleNames.size(), 2u);
  EXPECT_EQ(defs().vehicleNames[0].number, 21);
  EXPECT_EQ(defs().vehicleNames[0].name, "VehicleID");
  EXPECT_EQ(defs().vehicleNames[1].name, "FixedWing");
  ASSERT_EQ(defs().countryNames.size(), 1u);
  ASSERT_EQ(defs().messageNames.size(), 1u);
  EXPECT_EQ(defs().typeNames.size(), 12u);

  list.settings.edition = 2;
  defs().loadNameTables();
  // The two entries of edition 3 are gone, so loading replaces a table even when the new edition
  // supplies no names.
  EXPECT_TRUE(defs().vehicleNames.empty()) << "edition 2 has its own folder";
  EXPECT_TRUE(defs().countryNames.empty());
  list.settings.edition = 7;
  defs().loadNameTables();
  EXPECT_TRUE(defs().messageNames.empty());
}

TEST_F(StnImportTest, MessageSetFixturesAreWellFormed) {
  for (const char* f : {"msgset_ed3.xml", "msgset_other.xml"}) {
    // xmllint exits with 0 only for well-formed input, and the shell gives a nonzero status when
    // the tool is not installed, so both cases fail here. The quotes keep a path with blanks in
    // one piece.
    std::string cmd = "xmllint --noout '" + data(f) + "' 2>&1";
    EXPECT_EQ(system(cmd.c_str()), 0) << f << " (xmllint from libxml2-utils is needed)";
  }
}

}  // namespace
