// The federate settings block of the HLA manager by file version, and the object model's
// queries: MOM names, top-level class lists, class and parent searches, C++ types of simple
// types, default ambassador files and the parent stack of the readers.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "core/ctypes.h"
#include "core/folders.h"
#include "core/log_file.h"
#include "database/record_io.h"
#include "networks/hla/hla_def.h"
#include "networks/tests/support/networks_test_env.h"
#include "platform/fs.h"

namespace {

// A settings block of version v: regulating 1, constrained 1, asynchronous 0, lookahead 0.5,
// FOM "fom/Model.fed", host "rti host", the federation name from 230, port 9000 and the RTI
// kind, CRC flag and file-name flag from 230/231, ticks from 262, the CRC name from 609, five
// sources, the ambassador paths from 53 and the rate (cyclic 0, period 4, mode 0) from 54.
std::string settingsText(int v, int kind, const char* header, const char* ticks = "0.2\t0.3") {
  // Each later field is added only from the version that introduced it, so a field that read()
  // takes too early or too late shifts everything after it. The '@' in the host line is there on
  // purpose: the tests expect "rtihost" back.
  std::string t = "1\t1\t0\t0.5\n***\nfom/Model.fed\nrti@host\n";
  if (v >= 230) t += "Fed\n";
  t += "9000\t" + std::to_string(kind);
  if (v >= 230) t += "\t1";
  if (v >= 231) t += "\t1";
  t += "\n";
  if (v > 261) t += std::string(ticks) + "\n";
  if (v > 608) t += "crc\n";
  t += "src1.cpp\n***\n***\n***\n***\n";
  // The source path is stored with a backslash and is expected back as "sub/amb.cpp".
  if (v >= 53) t += std::string(header) + "\nsub\\amb.cpp\n";
  // The rate line has the same four fields for every version from 54 on, so the mode expected by
  // the tests depends on the version passed to read(), not on the text.
  if (v >= 54) t += "0\t4.000000\t0\t30\n";
  return t;
}

int readSettings(HlaDef& def, const std::string& text, int v) {
  FILE* f = tmpfile();
  fputs(text.c_str(), f);
  // The position must return to the start before RecordIn reads, since fputs left it at the end of
  // the text.
  rewind(f);
  RecordIn in(f, "HLA manager");
  int ok = def.read(in, v);
  fclose(f);
  return ok;
}

std::string written(HlaDef& def) {
  FILE* f = tmpfile();
  def.write(f);
  // After write() the file position equals the number of bytes written, so ftell must run before
  // rewind to size the buffer. The resize then trims it to what fread really delivered.
  std::string out(ftell(f), '\0');
  rewind(f);
  out.resize(fread(&out[0], 1, out.size(), f));
  fclose(f);
  return out;
}

std::string install(const char* tail) { return std::string(getCorvaneDir()) + tail; }

}  // namespace

class HlaDefTest : public NetworksTest {};

TEST_F(HlaDefTest, SettingsBlockByVersion) {
  const std::string pitch = install("/include/Hla1516/PitchFederateAmbassador.h");
  const std::string pitch13 = install("/include/Hla13/PitchFederateAmbassador.h");
  struct Case {
    int version, kind;
    const char* header;     // stored header path
    std::string expectHeader, firstSource, federation;
    int useCrc, fomByFile;
    float tickMin, tickMax;
    const char* crc;
    int rateMode;
  };
  // Rows sit on both sides of the version steps, such as 229/230 and 608/609. At 52 no header is
  // stored, so the path comes from the RTI kind. At 53 and 142 a stored BaseFederateAmbassador.h
  // still gives way to the default for the kind, while at 143 it is kept with its slashes turned.
  // The first source changes only at 52, for kinds 1 and 2.
  const Case cases[] = {
      {52, 1, "", pitch, "$(CORVANE_DIR)/src/Hla1516/LogicalTimeDouble.cpp", "Corvane", 0, 0,
       0.001f, 0.01f, "", 1},
      {52, 2, "", pitch13, "", "Corvane", 0, 0, 0.001f, 0.01f, "", 1},
      {52, 4, "", install("/include/Hla1516/MakFederateAmbassador.h"), "src1.cpp", "Corvane", 0,
       0, 0.001f, 0.01f, "", 1},
      {53, 1, "x\\BaseFederateAmbassador.h", pitch, "src1.cpp", "Corvane", 0, 0, 0.001f, 0.01f,
       "", 1},
      {142, 2, "x\\BaseFederateAmbassador.h", pitch13, "src1.cpp", "Corvane", 0, 0, 0.001f,
       0.01f, "", 1},
      {143, 2, "x\\BaseFederateAmbassador.h", "x/BaseFederateAmbassador.h", "src1.cpp",
       "Corvane", 0, 0, 0.001f, 0.01f, "", 1},
      {229, 0, "my.h", "my.h", "src1.cpp", "Corvane", 0, 0, 0.001f, 0.01f, "", 1},
      {230, 0, "my.h", "my.h", "src1.cpp", "Fed", 1, 0, 0.001f, 0.01f, "", 1},
      {231, 0, "my.h", "my.h", "src1.cpp", "Fed", 1, 1, 0.001f, 0.01f, "", 1},
      {261, 0, "my.h", "my.h", "src1.cpp", "Fed", 1, 1, 0.001f, 0.01f, "", 1},
      {262, 0, "my.h", "my.h", "src1.cpp", "Fed", 1, 1, 0.2f, 0.3f, "", 1},
      {427, 0, "my.h", "my.h", "src1.cpp", "Fed", 1, 1, 0.2f, 0.3f, "", 1},
      {428, 0, "my.h", "my.h", "src1.cpp", "Fed", 1, 1, 0.2f, 0.3f, "", 0},
      {608, 0, "my.h", "my.h", "src1.cpp", "Fed", 1, 1, 0.2f, 0.3f, "", 0},
      {609, 0, "my.h", "my.h", "src1.cpp", "Fed", 1, 1, 0.2f, 0.3f, "crc", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.version) + " kind " + std::to_string(c.kind));
    HlaDef def;
    def.rate.mode = 0;  // rate lines before 429 carry no mode; before 428 it becomes 1
    ASSERT_EQ(readSettings(def, settingsText(c.version, c.kind, c.header), c.version), 1);
    EXPECT_EQ(def.timeRegulating, 1);
    EXPECT_EQ(def.asynchronous, 0);
    EXPECT_EQ(def.fomName, "Model");
    EXPECT_EQ(def.fomPath, "fom/Model.fed");
    EXPECT_EQ(def.rtiHost, "rtihost");
    EXPECT_EQ(def.federationName, c.federation);
    EXPECT_EQ(def.rtiPort, 9000);
    EXPECT_EQ(def.rtiKind, c.kind);
    EXPECT_EQ(def.useCrc, c.useCrc);
    EXPECT_EQ(def.fomByFile, c.fomByFile);
    EXPECT_FLOAT_EQ(def.tickMin, c.tickMin);
    EXPECT_FLOAT_EQ(def.tickMax, c.tickMax);
    EXPECT_EQ(def.crcName, c.crc);
    EXPECT_EQ(def.sources[0], c.firstSource);
    EXPECT_EQ(def.ambHeader, c.expectHeader);
    EXPECT_EQ(def.rate.mode, c.rateMode);
    // Versions 52 and 53 have no rate line, so there is no stored period to compare.
    if (c.version >= 54) {
      EXPECT_FLOAT_EQ(def.rate.period, 4.0f);
    }
    // This holds only for the "my.h" rows. It leaves out headers replaced by a default, and also
    // the 143 row, whose backslash was converted and so differs from the stored text.
    if (c.version >= 53 && c.expectHeader == c.header) {
      EXPECT_EQ(def.ambSource, "sub/amb.cpp");
    }
  }
}

TEST_F(HlaDefTest, StoredTicksOfZeroComeBackAsTheDefaultsAndTheBlockWritesBackAsRead) {
  HlaDef def;
  // Version 610 lies above every step in settingsText, so all optional fields are present.
  ASSERT_EQ(readSettings(def, settingsText(610, 3, "a.h", "0.000000\t0.000000"), 610), 1);
  EXPECT_FLOAT_EQ(def.tickMin, 0.001f);
  EXPECT_FLOAT_EQ(def.tickMax, 0.01f);
  // The first written text is the reference, not the input, because reading has already replaced
  // the zero ticks with 0.001 and 0.01.
  const std::string text = written(def);
  HlaDef again;
  ASSERT_EQ(readSettings(again, text, 610), 1);
  EXPECT_EQ(written(again), text);
  // Cut short anywhere, the block is refused.
  for (size_t cut : {text.size() / 3, text.size() - 3}) {
    // A fresh object takes each cut text, so nothing from an earlier read can fill the gap. Losing
    // just the last three characters is enough for read() to return 0.
    HlaDef partial;
    EXPECT_EQ(readSettings(partial, text.substr(0, cut), 610), 0) << cut;
  }
}

TEST_F(HlaDefTest, DefaultAmbassadorPerRtiKind) {
  const struct {
    int kind;
    const char *header, *source;
  } cases[] = {
      {1, "/include/Hla1516/PitchFederateAmbassador.h", "/src/Hla1516/PitchFederateAmbassador.cpp"},
      {3, "/include/HlaEvolved/PitchFederateAmbassador.h",
       "/src/HlaEvolved/PitchFederateAmbassador.cpp"},
      {5, "/include/Hla13/MakFederateAmbassador.h", "/src/Hla13/MakFederateAmbassador.cxx"},
      {7, "/include/Hla13/KdFederateAmbassador.h", "/src/Hla13/KdFederateAmbassador.cpp"},
  };
  // One object serves all kinds, so each call has to overwrite the paths left by the one before.
  HlaDef def;
  for (const auto& c : cases) {
    def.rtiKind = c.kind;
    def.setDefaultAmbassador();
    EXPECT_EQ(def.ambHeader, install(c.header)) << c.kind;
    EXPECT_EQ(def.ambSource, install(c.source)) << c.kind;
  }
  // Kind 0 runs right after kind 7 and so starts with both paths filled; a kind without a default
  // must clear them rather than leave them alone.
  for (int kind : {0, 6}) {
    def.rtiKind = kind;
    def.setDefaultAmbassador();
    EXPECT_EQ(def.ambHeader, "") << kind;
    EXPECT_EQ(def.ambSource, "") << kind;
  }
}

TEST_F(HlaDefTest, MomNamesByPrefixAndFromTheResourceFile) {
  const std::string data = getCorvaneData();
  const std::string mom = data + "/Resource/mom.txt";
  fsMakeDirs((data + "/Resource").c_str());
  // The names are kept between queries, so the reset makes the next isMomName() go back to the
  // resource file, which is removed first.
  resetMomNames();
  std::remove(mom.c_str());
  std::string log = data + "/log.txt";
  logFile = fopen(log.c_str(), "w+");
  ASSERT_NE(logFile, nullptr);
  // Leading blanks and letter case do not matter, but "HLA" has to be at the front: "ManagerHLA"
  // ends with it and is not matched while the file is missing.
  EXPECT_TRUE(isMomName("  \tHLAfederate"));
  EXPECT_TRUE(isMomName("hlaX"));
  EXPECT_FALSE(isMomName("ManagerHLA"));
  fflush(logFile);
  fclose(logFile);
  // The global pointer is cleared so that later logging does not use a closed file.
  logFile = nullptr;
  EXPECT_NE(readWholeFile(log).find("Cannot open resource file: " + mom + "!"), std::string::npos);

  // The file mixes leading blanks, a carriage return and an empty line. The names must still
  // match, and the empty line must not let "Other" through.
  writeWholeFile(mom, "  ManagerHLA\r\n\n\tFederate\n");
  resetMomNames();
  EXPECT_TRUE(isMomName("managerhla"));
  EXPECT_TRUE(isMomName("Federate"));
  EXPECT_FALSE(isMomName("Other"));
  // Drops the names loaded here so that later tests do not inherit them.
  resetMomNames();
}

TEST_F(HlaDefTest, ObjectModelQueries) {
  HlaDef def;
  // Kinds 0 and 1 share the object list and higher kinds go to the interaction list. The returned
  // pointer stays usable as the list grows, since the record itself does not move.
  auto add = [&def](int kind, const char* name, const char* parent, int mom = 0) {
    HlaClass* c = def.newClassRecord();
    c->kind = kind;
    c->name = name;
    c->parent = parent;
    c->mom = mom;
    (kind < 2 ? def.objectClasses : def.interactionClasses).emplace_back(c);
    return c;
  };
  std::unique_ptr<HlaClass> fresh(def.newClassRecord());  // the defaults of a new record
  EXPECT_EQ(fresh->dataType, "String");
  EXPECT_EQ(fresh->kind, -1);
  EXPECT_EQ(fresh->ownership, "Neither");
  EXPECT_EQ(fresh->sharing, "PublishSubscribe");
  EXPECT_EQ(fresh->dimensions, "NA");

  add(0, "HLAobjectRoot", "");
  add(0, "Vehicle", "HLAobjectRoot");
  HlaClass* speed = add(1, "speed", "Vehicle");
  HlaClass* car = add(0, "Car", "Vehicle");
  add(0, "Aircraft", "HLAobjectRoot");
  add(0, "HLAmanager", "HLAobjectRoot", 1);
  add(2, "Fire", "HLAinteractionRoot");

  // Of the three classes directly under the root, HLAmanager is left out by its mom flag. The
  // other two come back sorted by name, although Vehicle was added first. The caller frees the
  // vector but not the records in it.
  std::unique_ptr<std::vector<HlaClass*>> top(def.getListOf(0));
  ASSERT_EQ(top->size(), 2u);
  EXPECT_EQ((*top)[0]->name, "Aircraft");
  EXPECT_EQ((*top)[1]->name, "Vehicle");
  std::unique_ptr<std::vector<HlaClass*>> interactions(def.getListOf(2));
  ASSERT_EQ(interactions->size(), 1u);
  // Kind 1 yields a null pointer, not an empty list, so callers must check before use.
  EXPECT_EQ(def.getListOf(1), nullptr);

  // The kind selects which list to search and does not filter its records: 0 finds the kind 1
  // record "speed", while 1 itself finds nothing.
  EXPECT_EQ(def.findClass(0, "speed"), speed);  // any record of the list
  EXPECT_EQ(def.findClass(2, "speed"), nullptr);
  EXPECT_EQ(def.findClass(1, "speed"), nullptr);
  EXPECT_EQ(def.findParentClass(car)->name, "Vehicle");
  // The parent field of speed names Vehicle, yet the search gives null for this kind 1 record.
  EXPECT_EQ(def.findParentClass(speed), nullptr);
  // The object list holds six records; speed is not counted, while the root and HLAmanager are.
  EXPECT_EQ(def.countObjectClasses(), 5);
  EXPECT_EQ(def.countInteractionClasses(), 1);

  auto* simple = new HlaSimpleData;
  simple->name = "Meters";
  simple->representation = "HLAinteger32BE";
  def.simpleData.emplace_back(simple);
  // A simple type is resolved through its representation; a name without such a record is
  // converted directly.
  EXPECT_STREQ(def.getCppType("Meters"), convHlaTypeToC("HLAinteger32BE"));
  EXPECT_STREQ(def.getCppType("HLAfloat64BE"), convHlaTypeToC("HLAfloat64BE"));

  def.setFomFile("");  // an empty FOM path clears the model
  EXPECT_TRUE(def.objectClasses.empty());
  EXPECT_TRUE(def.simpleData.empty());
}

TEST_F(HlaDefTest, ParentStackWarnsWhenPoppedEmpty) {
  HlaDef def;
  def.pushParent("A");
  def.pushParent("B");
  EXPECT_STREQ(def.currentParent(), "B");
  EXPECT_STREQ(def.popParent(), "B");
  EXPECT_STREQ(def.popParent(), "A");
  fsMakeDirs(getCorvaneData());
  std::string log = std::string(getCorvaneData()) + "/pop.txt";
  // The log is opened only after the two valid pops, and the directory must exist by then.
  logFile = fopen(log.c_str(), "w+");
  ASSERT_NE(logFile, nullptr);
  EXPECT_STREQ(def.popParent(), "");
  // Asking for the current parent of an empty stack gives "" without a message, as the exact
  // comparison below allows a single warning.
  EXPECT_STREQ(def.currentParent(), "");
  fclose(logFile);
  logFile = nullptr;
  EXPECT_EQ(readWholeFile(log), "Warning: popParent() called outside nest!\n");
}
