/*
 * Tests BindingTable, which keeps bindings between a source and a target variable by name and
 * turns them into pointers to the variables of an entity's attachments. The fixture supplies the
 * entities and attachments through fake services, so resolving needs no real model. Reading fills
 * the list of bindings, and resolving then builds a separate list with one entry per entity that
 * has pairs. The remaining tests cover the file format, faulty input and editing by name.
 */
#include "dbobj/bindings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/type_codes.h"
#include "dbobj/interface_set.h"
#include "dbobj/tests/support/interface_fakes.h"
#include "dbobj/tests/support/test_objects.h"

namespace {

// An attachment instantiating `definition`, publishing a set of that name with one class.
IfaceObj* attachmentOf(const char* definition, const char* setName, const char* decls) {
  // The caller owns the result. The class gets the definition's name, while the set may be called
  // something else: "Display Unit" is published in a set named "Display".
  IfaceObj* a = new IfaceObj(TT_Logic, definition);
  a->definition = definition;
  copyField(a->iface.name, sizeof(a->iface.name), setName);
  addParsedClass(a->iface, definition, decls);
  return a;
}

// One entity carries a motion and two equal displays, so a single binding can reach two targets.
// The other has a display but no source for any binding.
class BindingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    motion = attachmentOf("Motion", "Motion", "float speed; //&&\nfloat heading; //&&\n");
    display1 = attachmentOf("Display Unit", "Display", "float shown_speed; //&&\nint pos; //&&\n");
    display2 = attachmentOf("Display Unit", "Display", "float shown_speed; //&&\nint pos; //&&\n");
    services.attachments[&entity] = {motion, display1, display2};
    // display1 is attached to both entities, yet TearDown deletes it once: the attachments are
    // owned by the fixture.
    services.attachments[&displaysOnly] = {display1};
  }
  void TearDown() override {
    delete motion;
    delete display1;
    delete display2;
  }
  // Looks in the first class, the only one attachmentOf adds. The resolve test compares these
  // pointers by address, which also tells apart the equally named variables of the two displays.
  Variable* var(IfaceObj* a, const char* name) { return a->iface.classes[0]->findVariable(name); }

  FakeIfaceServices services;
  TestObj entity{TT_Entity, "Drone"};
  TestObj displaysOnly{TT_Entity, "Screen"};
  IfaceObj* motion = nullptr;
  IfaceObj* display1 = nullptr;
  IfaceObj* display2 = nullptr;
};

TEST_F(BindingsTest, FileIsByteIdenticalAfterReadAndWrite) {
  BindingTable table;
  ASSERT_EQ(table.read(testDataPath("bindings.bdr").c_str()), 1);
  ASSERT_EQ(table.bindings.nbElem(), 3);
  const Binding* b = table.bindings[0];
  EXPECT_EQ(b->source.kind, 38);
  EXPECT_STREQ(b->source.className, "Motion");
  EXPECT_STREQ(b->target.className, "Display Unit");
  EXPECT_STREQ(b->target.variable, "shown_speed");
  // The third binding targets an entity kind; it is read and written like the others but is left
  // out when resolving.
  EXPECT_EQ(table.bindings[2]->target.kind, TT_Entity);
  std::string out = tempPath("out.bdr");
  ASSERT_EQ(table.write(out.c_str()), 1);
  EXPECT_EQ(readWholeFile(out), readWholeFile(testDataPath("bindings.bdr")));
}

TEST_F(BindingsTest, CrLfFileReadsTheSame) {
  std::string lf = readWholeFile(testDataPath("bindings.bdr"));
  std::string crlf;
  // Turns each line feed into CR LF and leaves all other characters alone.
  for (char c : lf) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  std::string in = tempPath("crlf.bdr");
  writeWholeFile(in, crlf);
  BindingTable table;
  ASSERT_EQ(table.read(in.c_str()), 1);
  // A carriage return left on the line would show at the end of this name. The part before the
  // colon is the name of the set.
  EXPECT_STREQ(table.bindings[1]->target.variable, "Display:pos");
  std::string out = tempPath("out.bdr");
  ASSERT_EQ(table.write(out.c_str()), 1);
  // Output uses plain line feeds whatever the input had.
  EXPECT_EQ(readWholeFile(out), lf);
}

TEST_F(BindingsTest, OlderFilesAreWrittenWithTheCurrentVersion) {
  BindingTable table;
  ASSERT_EQ(table.read(testDataPath("bindings_v500.bdr").c_str()), 1);
  std::string out = tempPath("out.bdr");
  ASSERT_EQ(table.write(out.c_str()), 1);
  std::string expected = readWholeFile(testDataPath("bindings_v500.bdr"));
  // The version is the first three characters of the file; everything after it must come out
  // unchanged.
  expected.replace(0, 3, "610");
  EXPECT_EQ(readWholeFile(out), expected);
}

TEST_F(BindingsTest, EmptyMissingAndCutShortFiles) {
  BindingTable table;
  // Put in first to show that read replaces the contents of the table, even when the file holds no
  // bindings.
  table.add(BindingEnd(38, "A", "a"), BindingEnd(1, "B", "b"));
  ASSERT_EQ(table.read(testDataPath("bindings_empty.bdr").c_str()), 1);
  EXPECT_EQ(table.bindings.nbElem(), 0);

  // Loads three bindings so that the single one left after the failed read must come from the cut
  // file.
  ASSERT_EQ(table.read(testDataPath("bindings.bdr").c_str()), 1);
  testing::internal::CaptureStdout();
  EXPECT_EQ(table.read(testDataPath("bindings_cut_short.bdr").c_str()), 0);
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("binding 2 of 2 cut short"), std::string::npos);
  // The binding before the fault is kept, the one cut short is not.
  ASSERT_EQ(table.bindings.nbElem(), 1);
  EXPECT_STREQ(table.bindings[0]->source.variable, "speed");
  EXPECT_STREQ(table.bindings[0]->target.variable, "shown_speed");

  // A file that stops before its count reads nothing.
  std::string headless = tempPath("headless.bdr");
  writeWholeFile(headless, "610\n");
  testing::internal::CaptureStdout();
  EXPECT_EQ(table.read(headless.c_str()), 0);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("count missing"), std::string::npos);
  EXPECT_EQ(table.bindings.nbElem(), 0);

  // A missing file is reported as a failure, and the table stays empty.
  EXPECT_EQ(table.read(tempPath("none.bdr").c_str()), 0);
  EXPECT_EQ(table.bindings.nbElem(), 0);
  // The folder does not exist; write fails rather than creating it.
  EXPECT_EQ(table.write((tempPath("no_folder") + "/x/y.bdr").c_str()), 0);
}

TEST_F(BindingsTest, OverLongNamesAreCutToTheirFieldsWithADiagnostic) {
  const std::string cls(100, 'K'), var(200, 'v');
  std::string in = tempPath("long.bdr");
  // After version and count, each binding takes six lines: kind, class and variable of the source,
  // then the same for the target.
  writeWholeFile(in, "610\n2\n38\n" + cls + "\nspeed\n1\nDisplay\n" + var +
                         "\n38\nMotion\nspeed\n1\nDisplay\nshown\n");
  BindingTable table;
  testing::internal::CaptureStdout();
  // Cutting a name is reported but is not a failure, so read still returns 1.
  EXPECT_EQ(table.read(in.c_str()), 1);
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("binding 1 names a class or variable longer than 79 or 179"),
            std::string::npos) << out;
  // Both long names exceed their limit by 21 characters. That rest has to be skipped, or it would
  // be taken for the next field and the second binding would be read wrongly.
  EXPECT_EQ(out.find("binding 2"), std::string::npos) << out;
  ASSERT_EQ(table.bindings.nbElem(), 2);
  EXPECT_EQ(std::string(table.bindings[0]->source.className), cls.substr(0, 79));
  EXPECT_EQ(std::string(table.bindings[0]->target.variable), var.substr(0, 179));
  EXPECT_STREQ(table.bindings[1]->target.variable, "shown");
}

TEST_F(BindingsTest, EditingOperations) {
  BindingTable table;
  std::string longName(300, 'c');
  table.add(BindingEnd(38, "Motion", "speed"), BindingEnd(1, "A", "x"));
  table.add(BindingEnd(38, "Motion", "speed"), BindingEnd(1, "B", "y"));
  table.add(BindingEnd(38, "Motion", "heading"), BindingEnd(1, "A", "x"));
  // BindingEnd itself cuts 300 characters to 79 and 179, so names added in code obey the same
  // limits as names read from a file.
  table.add(BindingEnd(38, longName.c_str(), longName.c_str()), BindingEnd(1, "C", "z"));
  EXPECT_EQ(strlen(table.bindings[3]->source.className), 79u);
  EXPECT_EQ(strlen(table.bindings[3]->source.variable), 179u);

  Array<Binding> found;
  // The kind is 0 here but 38 in the table: ends are matched by class and variable alone.
  table.collect(BindingEnd(0, "Motion", "speed"), &found);
  table.collect(BindingEnd(0, "Motion", "speed"), &found);  // no duplicates
  EXPECT_EQ(found.nbElem(), 2);
  // Drops the first and third bindings, which both lead to A.x. The next removal takes the one
  // from Motion.speed to B.y and leaves only the one to C.
  table.removeTarget(BindingEnd(0, "A", "x"));
  EXPECT_EQ(table.bindings.nbElem(), 2);
  table.removeSource(BindingEnd(0, "Motion", "speed"));
  EXPECT_EQ(table.bindings.nbElem(), 1);
  EXPECT_STREQ(table.bindings[0]->target.className, "C");
}

TEST_F(BindingsTest, ResolvePairsPerTargetAttachmentAndNeverForEntityTargets) {
  BindingTable table;
  ASSERT_EQ(table.read(testDataPath("bindings.bdr").c_str()), 1);
  table.resolve(&entity);
  ResolvedBindings* r = table.resolvedFor(&entity);
  ASSERT_NE(r, nullptr);
  // Pairs are ordered by binding first and by target attachment second: speed to both displays,
  // then heading to both.
  ASSERT_EQ(r->pairs.nbElem(), 4);  // two bindings, two target attachments each
  EXPECT_EQ(r->pairs[0]->source, var(motion, "speed"));
  EXPECT_EQ(r->pairs[0]->target, var(display1, "shown_speed"));
  EXPECT_EQ(r->pairs[1]->target, var(display2, "shown_speed"));
  EXPECT_EQ(r->pairs[2]->source, var(motion, "heading"));
  // The file names this target "Display:pos"; resolving finds pos in the set called Display.
  EXPECT_EQ(r->pairs[3]->target, var(display2, "pos"));
  EXPECT_EQ(r->pairs[0]->state, 0);

  table.resolve(&entity);  // rebuilt, not doubled
  EXPECT_EQ(table.resolved.nbElem(), 1);

  table.resolve(&displaysOnly);  // no source attachment: no entry
  EXPECT_EQ(table.resolvedFor(&displaysOnly), nullptr);

  // Only the entity-kind binding: it stays in the table but resolves to nothing.
  BindingTable entityOnly;
  // Class and variable both exist on the entity's displays, so the kind alone keeps this binding
  // from resolving.
  entityOnly.add(BindingEnd(38, "Motion", "speed"), BindingEnd(TT_Entity, "Display Unit",
                                                                "shown_speed"));
  entityOnly.resolve(&entity);
  EXPECT_EQ(entityOnly.resolved.nbElem(), 0);
  EXPECT_EQ(entityOnly.bindings.nbElem(), 1);

  table.unresolve(&entity);
  EXPECT_EQ(table.resolved.nbElem(), 0);
}

TEST_F(BindingsTest, ResolveAllWalksDesignThenRuntimeEntities) {
  BindingTable table;
  ASSERT_EQ(table.read(testDataPath("bindings.bdr").c_str()), 1);
  TestObj runtime(TT_Entity, "Drone_rt");
  // With one display instead of two, the two usable bindings give two pairs.
  services.attachments[&runtime] = {motion, display1};
  // Index 0 holds the design entities and index 1 the runtime ones.
  services.entities[0] = {&entity, &displaysOnly};
  services.entities[1] = {&runtime};
  table.resolveAll();  // no current scenario: nothing
  EXPECT_EQ(table.resolved.nbElem(), 0);
  services.hasScenario = true;
  table.resolveAll();
  // Three entities are visited, but displaysOnly has no source attachment and gets no entry.
  ASSERT_EQ(table.resolved.nbElem(), 2);
  EXPECT_EQ(table.resolved[0]->entity, &entity);
  EXPECT_EQ(table.resolved[1]->entity, &runtime);
  EXPECT_EQ(table.resolved[1]->pairs.nbElem(), 2);
  BindingTable none;
  none.resolveAll();
  EXPECT_EQ(none.resolved.nbElem(), 0);
  // Clearing drops the resolved entries together with the bindings they were built from.
  table.clear();
  EXPECT_EQ(table.bindings.nbElem(), 0);
  EXPECT_EQ(table.resolved.nbElem(), 0);
}

}  // namespace
