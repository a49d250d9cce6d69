/*
 * Exercises Variable, the record built from one annotated C++ member declaration. A declaration
 * goes in as text, parseDeclaration fills name, type, label, default, range and setter, and the
 * tests then drive values through checkValue, setValue, syncWith and the write/read text form.
 * Members with an inner structure get a nested set of CInterface objects, reached through nested,
 * firstNested or findPath. Some tests depend on process-wide state: a FakeIfaceServices object
 * standing by for type and model lookups, the omitCode global and the engine switch. The last two
 * are put back before the test ends, since later tests would otherwise see them.
 */
#include "dbobj/interface_variable.h"

#include <gtest/gtest.h>

#include "core/kernel_flavour.h"

#include <cstring>
#include <string>

#include "core/type_codes.h"
#include "dbobj/code_item.h"
#include "dbobj/interface_class.h"
#include "dbobj/interface_set.h"
#include "dbobj/tests/support/interface_fakes.h"
#include "dbobj/tests/support/test_objects.h"

namespace {

// Runs write() through captureWrite and hands back the text, so the saved form can be compared as
// one string, tabs and line ends included.
std::string written(Variable& v) {
  return captureWrite([&](FILE* f) { v.write(f); });
}

TEST(InterfaceVariableTest, AnnotatedDeclarationGivesLabelDefaultRangeAndSetter) {
  Variable v;
  // Blanks before the type and inside DEF[ 10 ] are dropped, so the default compares equal to
  // "10". The setter has no tag here and is built from the member: max_speed loses its underscore
  // and becomes setMaxSpeed.
  v.parseDeclaration("   float max_speed;  //&& LBL[Max] DEF[ 10 ] MMX[0,50] UNIT[m/s]\n");
  EXPECT_STREQ(v.name, "max_speed");
  EXPECT_STREQ(v.cType, "float");
  EXPECT_STREQ(v.label, "Max");
  EXPECT_STREQ(v.defaultValue, "10");
  EXPECT_STREQ(v.range, "0,50");
  EXPECT_STREQ(v.unit, "m/s");
  EXPECT_STREQ(v.setter, "setMaxSpeed");
  EXPECT_EQ(v.kind, 0);
  EXPECT_EQ(v.enabled, 1);
  EXPECT_EQ(v.parseCount, 2);  // 1 from construction, 1 from the parse
  EXPECT_EQ(v.changed, 0);
}

TEST(InterfaceVariableTest, LabelKeySetterAndFlagsFromTags) {
  struct Case {
    const char* declaration;
    const char* name;
    const char* label;
    const char* setter;
    const char* cType;
  };
  // KEY renames the variable and its label, but the setter still follows the C++ member: KEY[ms]
  // on max_speed gives name ms, label Ms and setter setMaxSpeed. SET overrides the setter
  // outright. A char array is reported as char*, and "[!#" opens an annotation just as "//&&"
  // does.
  const Case cases[] = {
      {"float max_speed; //&& DEF[1]", "max_speed", "Max Speed", "setMaxSpeed", "float"},
      {"float max_speed; //&& KEY[ms]", "ms", "Ms", "setMaxSpeed", "float"},
      {"char name[32]; //&& LBL[Name]", "name", "Name", "setName", "char*"},
      {"unsigned char* buffer; //&&", "buffer", "Buffer", "setBuffer", "unsigned char*"},
      {"int count; //&& SET[changeCount]", "count", "Count", "changeCount", "int"},
      {"double alt; [!# LBL[Altitude]", "alt", "Altitude", "setAlt", "double"},
      {"/* block */ int a_b_c; //&&", "a_b_c", "A B C", "setABC", "int"},
  };
  for (const Case& c : cases) {
    Variable v;
    v.parseDeclaration(c.declaration);
    EXPECT_STREQ(v.name, c.name) << c.declaration;
    EXPECT_STREQ(v.label, c.label) << c.declaration;
    EXPECT_STREQ(v.setter, c.setter) << c.declaration;
    EXPECT_STREQ(v.cType, c.cType) << c.declaration;
  }

  Variable f;
  f.parseDeclaration("bool on; //&& NOSET DSPL DISABLED READONLY USERSET TYPE[Boolean] HINT[h]");
  EXPECT_EQ(f.noSetter, 1);
  EXPECT_EQ(f.displayed, 1);
  EXPECT_EQ(f.enabled, 0);
  EXPECT_EQ(f.readOnly, 1);
  EXPECT_EQ(f.userSetter, 1);
  EXPECT_EQ(f.kind, VK_BOOL);
  EXPECT_STREQ(f.hint, "h");
  EXPECT_STREQ(f.setter, "setOn");  // NOSET was not set before this parse
  f.parseAnnotations("bool on; //&& NOSET", 1);
  EXPECT_STREQ(f.setter, "");        // now it was
}

TEST(InterfaceVariableTest, DeclarationNamesAndTypes) {
  struct Case {
    const char* line;
    const char* member;
    const char* type;
  };
  // The type keeps the spacing of the source, so "char *p;" answers "char *", while an array is
  // rewritten to "char*" without a blank. Lines with no usable declaration answer empty strings,
  // not null.
  const Case cases[] = {
      {"float x; //&& LBL[X]", "x", "float"},
      {"  std::string label;", "label", "std::string"},
      {"char *p;", "p", "char *"},
      {"int& ref;", "ref", "int&"},
      {"char buf [ 10 ];", "buf", "char*"},
      {"int a", "", "int"},          // no ';': no member name, the last word names it
      {"// int hidden;", "", ""},    // a comment only
      {"", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_STREQ(declMemberName(c.line), c.member) << c.line;
    EXPECT_STREQ(declTypeName(c.line), c.type) << c.line;
  }
  // The tail starts after the first colon, so "a:b:c" leaves "b:c" for the next level down; with
  // no colon there is no tail and the answer is an empty string.
  EXPECT_STREQ(pathTail("a:b:c"), "b:c");
  EXPECT_STREQ(pathTail("abc"), "");
}

TEST(InterfaceVariableTest, KindWords) {
  struct Case {
    const char* word;
    int kind;
  };
  // Words match whatever their case, and the ent words are accepted with a hyphen or an
  // underscore. An empty word is kind 0, while an unknown one is -1, so the two can be told apart.
  const Case cases[] = {{"color", 1},     {"CURVES", 2},       {"ent-x", 3},
                        {"ent_heading", 7}, {"Zones", 12},     {"string", 17},
                        {"null", 19},      {"fplan", 22},      {"file", 25},
                        {"boolean", 26},   {"value", 27},      {"filedef", 28},
                        {"mesh", 30},      {"catalog", 31},    {"", 0},
                        {"vehicle", -1}};
  for (const Case& c : cases) EXPECT_EQ(variableKindOf(c.word), c.kind) << c.word;
}

TEST(InterfaceVariableTest, LongTagValuesAreCutToTheirFields) {
  // 700 characters exceed the longest limit checked below, 511, so each of these tags has to be
  // cut. The member name gets 120 characters for the same reason, against a limit of 79.
  std::string big(700, 'a');
  std::string decl = "int " + std::string(120, 'n') + "; //&& LBL[" + big + "] DEF[" + big +
                     "] MMX[" + big + "] UNIT[" + big + "] HINT[" + big + "] ENUM[" + big +
                     "] SET[" + big + "]";
  Variable v;
  v.parseDeclaration(decl.c_str());
  EXPECT_EQ(strlen(v.name), 79u);
  EXPECT_EQ(strlen(v.label), 79u);
  EXPECT_EQ(strlen(v.defaultValue), 127u);
  EXPECT_EQ(strlen(v.range), 79u);
  EXPECT_EQ(strlen(v.unit), 31u);
  EXPECT_EQ(strlen(v.hint), 199u);
  EXPECT_EQ(strlen(v.enumeration), 511u);
  EXPECT_EQ(strlen(v.setter), 511u);
  EXPECT_EQ(v.enabled, 1);  // the field after them is intact
  // setValue applies its own cut at 127 characters, and the default that was parsed earlier must
  // come through unchanged.
  v.setValue(big.c_str());
  EXPECT_EQ(strlen(v.value), 127u);
  EXPECT_STREQ(v.defaultValue, std::string(127, 'a').c_str());
}

TEST(InterfaceVariableTest, CheckValueOverEveryKindOfRule) {
  struct Case {
    const char* declaration;
    const char* text;
    const char* message;  // null: valid
  };
  // Messages start with the label, not the member name, hence "Speed" for speed. LIST matches a
  // name in either case or the number after "=", ignoring blanks around both, and lets empty text
  // pass. MMX includes both limits and applies to int, short, long, float and double; the rows
  // with other types accept 99 against [0,50].
  const Case cases[] = {
      {"int speed; //&& LIST[slow,fast=2]", "slow", nullptr},
      {"int speed; //&& LIST[slow,fast=2]", "FAST", nullptr},
      {"int speed; //&& LIST[slow,fast=2]", "2", nullptr},
      {"int speed; //&& LIST[slow,fast=2]", " slow ", nullptr},
      {"int speed; //&& LIST[slow,fast=2]", "medium", "Speed: medium not in [slow,fast=2]"},
      {"int speed; //&& LIST[slow,fast=2]", "", nullptr},
      {"int speed; //&& LIST[ slow , fast =2\t]", "fast", nullptr},   // blanks around names
      {"int speed; //&& LIST[ slow , fast =2\t]", "2", nullptr},
      {"int speed; //&& LIST[ slow , fast =2\t]", "slo", "Speed: slo not in [ slow , fast =2\t]"},
      {"bool on; //&& LIST[off=0, on=1]", "yes", nullptr},  // same truth as 1
      {"bool on; //&& LIST[off=0, on=1]", "maybe", "On: maybe not in [off=0, on=1]"},
      {"int n; //&& MMX[0,50]", "50", nullptr},
      {"int n; //&& MMX[0,50]", "0", nullptr},
      {"int n; //&& MMX[0,50]", "51", "N(51) is outbound [0,50]"},
      {"int n; //&& MMX[0,50]", "-1", "N(-1) is outbound [0,50]"},
      {"short n; //&& MMX[-5,5]", "-5", nullptr},
      {"long n; //&& MMX[-5,5]", "6", "N(6) is outbound [-5,5]"},
      {"float f; //&& MMX[0,50]", "50.0", nullptr},
      {"float f; //&& MMX[0,50]", "50.5", "F(50.5) is outbound [0,50]"},
      {"double d; //&& MMX[-1.5,1.5]", "-1.5", nullptr},
      {"double d; //&& MMX[-1.5,1.5]", "-1.6", "D(-1.6) is outbound [-1.5,1.5]"},
      {"std::string s; //&& MMX[0,50]", "99", nullptr},  // never range-checked
      {"char s[8]; //&& MMX[0,50]", "99", nullptr},
      {"unsigned int u; //&& MMX[0,50]", "99", nullptr},  // only the exact names
      {"int n; //&& MMX[50]", "99", nullptr},            // no "min,max"
  };
  for (const Case& c : cases) {
    Variable v;
    v.parseDeclaration(c.declaration);
    const char* msg = v.checkValue(c.text);
    if (c.message == nullptr)
      EXPECT_EQ(msg, nullptr) << c.declaration << " / " << c.text << ": " << msg;
    else
      EXPECT_STREQ(msg, c.message) << c.declaration << " / " << c.text;
  }

  // A long list is named by the C type; messages are cut to 149 characters.
  std::string items;
  // Ten items of 6 characters and twenty of 7, commas included, make a list of 200 characters.
  // That is too long to quote, so the message below says "int" where the short lists above were
  // shown in brackets.
  for (int i = 0; i < 30; i++) items += "item" + std::to_string(i) + ",";
  Variable longList;
  longList.parseDeclaration(("int mode; //&& LIST[" + items + "]").c_str());
  EXPECT_STREQ(longList.checkValue("other"), "Mode: other not in int");
  Variable longText;
  longText.parseDeclaration("int n; //&& MMX[0,1]");
  std::string huge(300, '9');
  EXPECT_EQ(strlen(longText.checkValue(huge.c_str())), 149u);
}

// The return value tells whether the stored text changed. For a bool "1" after "yes" is no change
// and the old text stays, whereas an int is compared as text after trimming, so "05" replaces "5"
// although the number is the same.
TEST(InterfaceVariableTest, SetValueTrimsAndComparesBoolsByMeaning) {
  Variable b;
  b.parseDeclaration("bool on; //&&");
  EXPECT_EQ(b.setValue(" yes "), 1);
  EXPECT_STREQ(b.value, "yes");
  EXPECT_EQ(b.setValue("1"), 0);  // same truth value: no change
  EXPECT_STREQ(b.value, "yes");
  EXPECT_EQ(b.setValue("no"), 1);
  Variable i;
  i.parseDeclaration("int n; //&&");
  EXPECT_EQ(i.setValue("\t5 "), 1);
  EXPECT_EQ(i.setValue("5"), 0);
  EXPECT_EQ(i.setValue("05"), 1);
}

TEST(InterfaceVariableTest, TypeTestsWithTheHlaMap) {
  // Nothing passes this object to the variables, yet its two hlaTypes entries decide the
  // HLAinteger32BE and Flag rows, so it has to exist before they are tested.
  FakeIfaceServices services;
  services.hlaTypes["HLAinteger32BE"] = "int";
  services.hlaTypes["Flag"] = "bool";
  struct Case {
    const char* declaration;
    bool integer, boolean, character, real, string, charPointer, wstring, pointer;
  };
  // The tests are not exclusive. TYPE[bool] on an int answers both integer and bool, and a char
  // array is both a char pointer and a pointer. TYPE can also decide alone: text turns void* into
  // a char pointer, and null makes the plain type Thing count as a pointer.
  const Case cases[] = {
      {"int a; //&&", true, false, false, false, false, false, false, false},
      {"unsigned _int64 a; //&&", true, false, false, false, false, false, false, false},
      {"HLAinteger32BE a; //&&", true, false, false, false, false, false, false, false},
      {"Flag a; //&&", false, true, false, false, false, false, false, false},
      {"int a; //&& TYPE[bool]", true, true, false, false, false, false, false, false},
      {"unsigned char a; //&&", false, false, true, false, false, false, false, false},
      {"char a[4]; //&&", false, false, false, false, false, true, false, true},
      {"double a; //&&", false, false, false, true, false, false, false, false},
      {"std::string a; //&&", false, false, false, false, true, false, false, false},
      {"wstring a; //&&", false, false, false, false, false, false, true, false},
      {"void* a; //&& TYPE[text]", false, false, false, false, false, true, false, true},
      {"Thing a; //&& TYPE[null]", false, false, false, false, false, false, false, true},
  };
  for (const Case& c : cases) {
    Variable v;
    v.parseDeclaration(c.declaration);
    EXPECT_EQ(v.isInteger(), c.integer) << c.declaration;
    EXPECT_EQ(v.isBool(), c.boolean) << c.declaration;
    EXPECT_EQ(v.isChar(), c.character) << c.declaration;
    EXPECT_EQ(v.isReal(), c.real) << c.declaration;
    EXPECT_EQ(v.isString(), c.string) << c.declaration;
    EXPECT_EQ(v.isCharPointer(), c.charPointer) << c.declaration;
    EXPECT_EQ(v.isWString(), c.wstring) << c.declaration;
    EXPECT_EQ(v.isPointer(), c.pointer) << c.declaration;
  }
}

TEST(InterfaceVariableTest, FileKindTakesFolderFileAndExtension) {
  Variable v;
  // DIR and FILE are joined with a slash into maps/a.map. The extension is trimmed, loses its
  // leading dot and is kept in unit, which a file variable therefore does not use for a measuring
  // unit.
  v.parseDeclaration("char f[80]; //&& TYPE[file] DIR[maps] FILE[a.map] EXT[ .map]");
  EXPECT_EQ(v.kind, VK_FILE);
  EXPECT_STREQ(v.filePath, "maps/a.map");
  EXPECT_STREQ(v.unit, "map");
  v.setFilePath("other/b.map");
  v.parseAnnotations("char f[80]; //&& TYPE[file] PATH[x] FILE[y]", 1);
  EXPECT_STREQ(v.filePath, "other/b.map");  // an existing path is kept
  Variable d;
  // With TYPE[filedef] the EXT tag leaves unit empty, unlike TYPE[file] above. Without a DIR the
  // path is the bare file name, with no slash in front.
  d.parseDeclaration("char f[80]; //&& TYPE[filedef] FILE[only.txt] EXT[txt]");
  EXPECT_STREQ(d.filePath, "only.txt");
  EXPECT_STREQ(d.unit, "");
}

TEST(InterfaceVariableTest, CoordinateMembersGetAPredefinedNestedSet) {
  Variable v;
  // The C type alone brings the nested set here; no INTF tag is needed. In DEF the members are
  // addressed by name, so y may be left out.
  v.parseDeclaration("Coord3D pos; //&& DEF[x(1), z(3)]");
  ASSERT_NE(v.nested, nullptr);
  EXPECT_EQ(v.nested->owningVariable, &v);
  CInterface* c = v.firstNested();
  ASSERT_NE(c, nullptr);
  EXPECT_STREQ(c->name, "Coord3D");
  EXPECT_EQ(c->variables.nbElem(), 3);
  EXPECT_STREQ(c->findVariable("z")->label, "Z");
  c->setValue("x", "7");
  v.parseAnnotations("Coord3D pos; //&&", 1);  // refreshed, value kept
  EXPECT_EQ(v.firstNested(), c);
  EXPECT_STREQ(c->getValue("x"), "7");
  // x shows the 7 set by hand. z reads 0 although the first declaration listed z(3); the later
  // annotation carries no DEF list.
  EXPECT_STREQ(v.getDisplayValue(), "[7, 0, 0]");

  // The first part of a path must be the variable's whole name, so "po:y" fails, and "pos" alone
  // answers the variable itself. The rest is looked up in the nested set, and an unknown member
  // gives null.
  Variable* found = v.findPath("pos:y");
  EXPECT_EQ(found, c->findVariable("y"));
  EXPECT_EQ(v.findPath("pos"), &v);
  EXPECT_EQ(v.findPath("po:y"), nullptr);
  EXPECT_EQ(v.findPath("pos:w"), nullptr);
  // The lookup has to separate "pos" from "y", and the caller's string must not show any trace of
  // that afterwards.
  const std::string path = "pos:y";
  v.findPath(path.c_str());
  EXPECT_EQ(path, "pos:y");
}

TEST(InterfaceVariableTest, CoordsInterfaceOnlyForWCoordMembers) {
  FakeIfaceServices services;
  Variable fresh;
  fresh.parseDeclaration("float c; //&& INTF[Coords]");
  EXPECT_EQ(fresh.nested, nullptr);
  EXPECT_EQ(fresh.parseCount, 1);  // the parse stopped before counting
  // Zeroed so that a count by the second parse would show. The lower-case spelling takes the same
  // early way out, and neither parse asks the model list.
  fresh.parseCount = 0;
  fresh.parseAnnotations("float c; //&& INTF[coords]", 1);
  EXPECT_EQ(fresh.parseCount, 0);
  EXPECT_EQ(services.modelLookups, 0);
}

TEST(InterfaceVariableTest, NestedInterfaceFromTheModelList) {
  FakeIfaceServices services;
  IfaceObj model(TT_DataModel, "Engine", "int rpm; //&& DEF[100]\nfloat temp; //&& DEF[20]\n");
  services.models.push_back(&model);
  Variable v;
  // The DEF list of the member wins over the model's own annotations: rpm becomes 250 instead of
  // 100, while temp, which is not listed, keeps the model's 20.
  v.parseDeclaration("Engine motor; //&& INTF[Engine] DEF[rpm(250)]");
  ASSERT_NE(v.nested, nullptr);
  EXPECT_TRUE(v.hasInterface("Engine"));
  CInterface* c = v.nested->get("Engine");
  ASSERT_NE(c, nullptr);
  EXPECT_STREQ(c->getValue("rpm"), "250");  // the defaults list of the declaration
  EXPECT_STREQ(c->getValue("temp"), "20");
  EXPECT_EQ(v.findPath("motor:rpm"), c->findVariable("rpm"));
  // Another INTF name replaces the nested set.
  v.parseAnnotations("Engine motor; //&&", 1);
  EXPECT_EQ(v.nested, nullptr);
}

TEST(InterfaceVariableTest, InterfacesThatReferToThemselvesStopNesting) {
  FakeIfaceServices services;
  // Node holds a member of its own type, so filling nested sets without a stop would never end.
  IfaceObj node(TT_DataModel, "Node", "int value; //&& DEF[1]\nNode next; //&& INTF[Node]\n");
  services.models.push_back(&node);
  Variable v;
  testing::internal::CaptureStdout();
  v.parseDeclaration("Node head; //&& INTF[Node]");
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("interface Node of next refers back to itself"), std::string::npos);
  int depth = 0;
  // Follows next downwards and counts the sets. head has a filled set, giving 1; its next has a
  // set without an interface, giving 2, and there firstNested() is null, which ends the walk.
  for (Variable* at = &v; at != nullptr && at->nested != nullptr; depth++)
    at = at->firstNested() ? at->firstNested()->findVariable("next") : nullptr;
  EXPECT_EQ(depth, 2);  // head's set is filled; next's set is left empty
  EXPECT_STREQ(v.firstNested()->getValue("value"), "1");
}

TEST(InterfaceVariableTest, TouchCountsUpToTheSet) {
  UsrInterface set(nullptr, "s");
  CInterface* c = new CInterface("C");
  // The owner link leads from the interface up to the set. Two touches of the variable therefore
  // show as 2 on all three levels, which also proves that parsing the declarations added nothing
  // to the counts.
  c->owner = &set;
  set.add(c);
  c->parseDeclarations("int a; //&&\n");
  Variable* a = c->findVariable("a");
  a->touch();
  a->touch();
  EXPECT_EQ(a->changed, 2);
  EXPECT_EQ(c->changeCount, 2);
  EXPECT_EQ(set.changeCount, 2);
  EXPECT_EQ(set.lastChanged, a);
  EXPECT_STREQ(a->getFullName(), "C::a");
}

TEST(InterfaceVariableTest, SaveAndRestoreValue) {
  Variable v("speed", "3");
  v.restoreValue();  // nothing saved: unchanged
  EXPECT_STREQ(v.value, "3");
  v.saveValue();
  v.setValue("9");
  // Restoring uses up the saved copy: the value returns to 3 and savedValue becomes null, so
  // another restore would find nothing saved and change nothing.
  v.restoreValue();
  EXPECT_STREQ(v.value, "3");
  EXPECT_EQ(v.savedValue, nullptr);
}

TEST(InterfaceVariableTest, UpdateFromEntityForEntityKinds) {
  FakeIfaceServices services;
  TestObj entity(TT_Entity, "e1");
  EntityRuntimeState state;
  // These numbers have exact binary forms, the float ones too, so the six printed decimals carry
  // no rounding noise and can be compared as text.
  state.x = 1500.25;
  state.y = -2.5;
  state.z = 120.0f;
  state.speed = 33.5f;
  state.heading = 1.5f;
  services.states[&entity] = state;
  struct Case {
    const char* type;
    const char* value;
  };
  const Case cases[] = {{"ent-x", "1500.250000"}, {"ent_y", "-2.500000"}, {"ent-z", "120.000000"},
                        {"ent-speed", "33.500000"}, {"ent_heading", "1.500000"}, {"text", "old"}};
  // Each variable starts as "old", so the text row shows that a kind unrelated to the entity
  // leaves the value alone.
  for (const Case& c : cases) {
    Variable v("p", "old");
    v.parseAnnotations((std::string("float p; //&& TYPE[") + c.type + "]").c_str(), 1);
    v.updateFromEntity(&entity);
    EXPECT_STREQ(v.value, c.value) << c.type;
  }
}

TEST(InterfaceVariableTest, SyncAndCopyValues) {
  Variable mine, other;
  mine.parseDeclaration("int a; //&& DEF[1]");
  other.parseDeclaration("int a; //&& DEF[2]");
  // Aligning works on the default. While other has only its declared default, that 2 is taken;
  // once other holds the value 5, the 5 is taken in preference to its default 2.
  mine.syncWith(&other);
  EXPECT_STREQ(mine.defaultValue, "2");
  other.setValue("5");
  mine.syncWith(&other);
  EXPECT_STREQ(mine.defaultValue, "5");
  mine.syncWith(&other);  // a second alignment changes nothing
  EXPECT_STREQ(mine.defaultValue, "5");

  mine.copyValueFrom(&other);
  EXPECT_STREQ(mine.value, "5");
  // Values are copied only between variables of the same name, so the 8 of "b" does not reach "a".
  Variable stranger("b", "8");
  mine.copyValueFrom(&stranger);
  EXPECT_STREQ(mine.value, "5");
}

TEST(InterfaceVariableTest, CopyDuplicatesHeapPartsAndNestedSet) {
  Variable v;
  v.parseDeclaration("Coord2D p; //&& LIST[a,b] TYPE[file] FILE[f.txt]");
  v.comment = strdup("note");
  v.saveValue();
  v.index = 4;
  Variable* copy = v.duplicate();
  // A copy starts without a position: index 4 belongs to the original, and the copy gets -1.
  EXPECT_EQ(copy->index, -1);
  EXPECT_STREQ(copy->allowed, "a,b");
  // Equal text at a different address shows that the copy has storage of its own. The same holds
  // for the nested set, so copy can be deleted below while v lives on.
  EXPECT_NE(copy->allowed, v.allowed);
  EXPECT_STREQ(copy->comment, "note");
  EXPECT_STREQ(copy->filePath, "f.txt");
  EXPECT_NE(copy->savedValue, nullptr);
  ASSERT_NE(copy->nested, nullptr);
  EXPECT_NE(copy->nested, v.nested);
  EXPECT_EQ(copy->nested->owningVariable, copy);
  copy->firstNested()->setValue("x", "4");
  EXPECT_STREQ(v.firstNested()->getValue("x"), "0");
  // The copied interface must point to the copied set, because touch() climbs through owner and
  // would otherwise count changes on the original.
  EXPECT_EQ(copy->firstNested()->owner, copy->nested);
  delete copy;
}

TEST(InterfaceVariableTest, WriteFormsAndOmitCode) {
  Variable v;
  v.parseDeclaration("bool on; //&& DEF[no]");
  v.setValue("Yes");
  // The form is name, value and default on a line each, then kind and three flags for nested set,
  // comment and path. A bool value is normalised, "Yes" to "true", but its default stays as typed.
  // With a comment and a path the last two flags turn to 1, and blanks in both texts are saved as
  // "@".
  EXPECT_EQ(written(v), "on\ntrue\nno\n0\t0\t0\t0\n");
  v.comment = strdup("two words");
  v.setFilePath("a b.txt");
  EXPECT_EQ(written(v), "on\ntrue\nno\n0\t0\t1\t1\ntwo@words\na@b.txt\n");

  CInterface userClass("Mine");
  CInterface libraryClass("LinearDyn");
  Variable* u = userClass.addVariable("speed", nullptr);
  u->setDefault("4");
  Variable* l = libraryClass.addVariable("gain", nullptr);
  l->setDefault("2");
  captureWrite([&](FILE* f) { libraryClass.write(f); });  // sets its user-defined flag to 0
  // With omitCode on, a variable of a class marked as not user-defined saves "***", the mark for
  // empty text, in place of its value, while the user class still writes its 4. The write just
  // above has to come first because it sets that mark.
  omitCode = 1;
  EXPECT_EQ(written(*u), "speed\n4\n4\n0\t0\t0\t0\n");
  EXPECT_EQ(written(*l), "gain\n***\n2\n0\t0\t0\t0\n");
  Variable p;
  p.parseDeclaration("Coord2D p; //&& DEF[x(1)]");
  std::string nested = written(p);
  // Put back before the last comparison, which expects the default x(1) that the shortened form
  // left out.
  omitCode = 0;
  EXPECT_EQ(nested.substr(0, 8), "p\n***\n**");  // empty value, empty default line
  EXPECT_EQ(written(p).substr(0, 14), "p\n***\nx(1)\n0\t1");
}

TEST(InterfaceVariableTest, ReadBranchesOnTheVersion) {
  struct Case {
    int version;
    const char* bytes;
    const char* value;
    const char* def;
    int kind;
    bool nested;
  };
  // Later versions carry more: 113 has a nested flag but no default line, 119 has both, 534 puts
  // the kind before the flag, 540 adds a third number and 545 a fourth. A value equal to its
  // default is emptied at 540 and 545 but kept at 546. The spelling Adaptative is corrected at 546
  // and left alone at 547.
  const Case cases[] = {
      {56, "a\n5\n", "5", "", 0, false},
      {113, "a\n5\n1\n", "5", "", 0, true},          // no default line; "%d\n" has-nested
      {119, "a\n5\n7\n0\n", "5", "7", 0, false},
      {534, "a\n5\n7\n26\t0\n", "5", "7", 26, false},
      {540, "a\n5\n5\n3\t0\t0\n", "", "5", 3, false},  // equal to the default: emptied
      {545, "a\n5\n5\n0\t0\t0\t0\n", "", "5", 0, false},
      {545, "a\nyes\n1\n26\t0\t0\t0\n", "", "1", 26, false},  // bool: same truth value
      {546, "a\n5\n5\n0\t0\t0\t0\n", "5", "5", 0, false},
      {546, "a\nAdaptative\n***\n0\t0\t0\t0\n", "Adaptive", "", 0, false},
      {547, "a\nAdaptative\n***\n0\t0\t0\t0\n", "Adaptative", "", 0, false},
  };
  for (const Case& c : cases) {
    std::string bytes = c.bytes;
    // The has-nested flag promises a set right after the variable, so even an empty one must be
    // there for the read to succeed.
    if (c.nested) bytes += "***\n0\n";  // an empty nested set
    Variable v;
    FILE* f = streamOf(bytes);
    ASSERT_EQ(v.read(f, c.version), 1) << c.version << " " << c.bytes;
    fclose(f);
    EXPECT_STREQ(v.name, "a");
    EXPECT_STREQ(v.value, c.value) << c.version << " " << c.bytes;
    EXPECT_STREQ(v.defaultValue, c.def) << c.version;
    EXPECT_EQ(v.kind, c.kind) << c.version;
    EXPECT_EQ(v.nested != nullptr, c.nested) << c.version;
  }
}

TEST(InterfaceVariableTest, RoundTripWithNestedSetCommentAndPath) {
  Variable v;
  v.parseDeclaration("Coord2D at; //&& DEF[y(2)]");
  v.firstNested()->setValue("x", "1.5");
  // The form is read line by line, so a line break inside the comment has to be encoded on writing
  // and come back on reading.
  v.comment = strdup("line one\nline two");
  v.setFilePath("maps/a.map");
  std::string first = written(v);
  Variable back;
  FILE* f = streamOf(first);
  ASSERT_EQ(back.read(f, DB_FILE_VERSION), 1);
  fclose(f);
  EXPECT_STREQ(back.comment, "line one\nline two");
  ASSERT_NE(back.firstNested(), nullptr);
  EXPECT_STREQ(back.firstNested()->getValue("x"), "1.5");
  EXPECT_EQ(back.nested->owningVariable, &back);
  // Writing the reread variable again covers whatever the form holds, including parts with no
  // check of their own above.
  EXPECT_EQ(written(back), first);
}

TEST(InterfaceVariableTest, CutShortFormsFail) {
  // The forms stop one step later each time: nothing, after the name, after the value, after the
  // default. The last two have full number lines, but their flag announces a nested set or a
  // comment that never comes.
  const char* forms[] = {"", "a\n", "a\n5\n", "a\n5\n5\n", "a\n5\n5\n0\t1\t0\t0\n",
                         "a\n5\n5\n0\t0\t1\t0\n"};
  for (const char* bytes : forms) {
    Variable v;
    FILE* f = streamOf(bytes);
    testing::internal::CaptureStdout();
    EXPECT_EQ(v.read(f, DB_FILE_VERSION), 0) << bytes;
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("cannot read interface"), std::string::npos) << bytes;
    fclose(f);
  }
}

TEST(InterfaceVariableTest, DescribeHintAndTags) {
  Variable v;
  v.parseDeclaration("float s; //&& DEF[3] MMX[0,9] UNIT[m] HINT[fast]");
  EXPECT_STREQ(v.describe(), "default= float m {3} [0,9]");
  EXPECT_STREQ(v.getHint(), "fast default= 3");
  // A tag without its closing bracket runs to the end of the text. Tag names are case-sensitive,
  // so "def[" finds nothing and answers an empty string.
  EXPECT_STREQ(Variable::getTag("DEF[", "x DEF[ab"), "ab");
  EXPECT_STREQ(Variable::getTag("def[", "x DEF[ab]"), "");
  EXPECT_TRUE(Variable::hasTag("NOSET", "a NOSET"));
  EXPECT_FALSE(Variable::hasTag("NOSET", "a noset"));
  Variable n(nullptr, nullptr);
  EXPECT_STREQ(n.name, "");
  n.ensureLabel();
  Variable m("abc", nullptr);
  // Emptied by hand so that ensureLabel has something to do. It takes the name as it stands,
  // "abc", without the capital that a parsed declaration would give.
  m.label[0] = '\0';
  m.ensureLabel();
  EXPECT_STREQ(m.label, "abc");
}

}  // namespace

// In an engine every value is plain text: booleans change on any other text and are written
// as stored; a missing variable's default is refused without a log line.
TEST(InterfaceVariableTest, AnEngineTreatsBooleansAsText) {
  Variable b;
  b.parseDeclaration("bool on; //&&");
  ASSERT_EQ(b.setValue("true"), 1);
  // The switch is process-wide. Results are therefore collected in locals and checked only after
  // it is back at 0, so that no check runs in engine mode and later tests are unaffected.
  kernelSetEngine(1);
  const int changed = b.setValue("1");
  // Hides the helper of the same name, which goes through write(). Here writeValue() alone is
  // wanted, and fgets keeps the line end, hence the expected "1\n".
  std::string written;
  {
    FILE* f = tmpfile();
    b.writeValue(f);
    // Needed between writing and reading the same stream; without it fgets would start at the end
    // of what was just written.
    rewind(f);
    char line[64] = {0};
    if (fgets(line, sizeof line, f)) written = line;
    fclose(f);
  }
  CInterface ifc("Settings");
  ifc.addVariable("on", "1");
  // Both output streams are captured, so the check for silence holds whichever of them a log line
  // would go to.
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  const int missing = ifc.setDefault("nothere", "3");
  std::string said = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
  kernelSetEngine(0);
  EXPECT_EQ(changed, 1);
  EXPECT_STREQ(b.value, "1");
  EXPECT_EQ(written, "1\n");
  EXPECT_EQ(missing, 0);
  EXPECT_EQ(said.find("Cannot find variable"), std::string::npos) << said;
  // The design side compares by meaning.
  EXPECT_EQ(b.setValue("yes"), 0);
}
