// The user-data accessor emitter on interfaces parsed from annotated declarations.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "codegen/driver/gen_families.h"
#include "codegen/tests/support/gen_test_env.h"
#include "codegen/families/gen_userdata.h"
#include "dbobj/interface_class.h"

namespace {

std::string emit(const char* declarations, GenSection section, const UserDataObject& o) {
  CInterface ifc(o.name.c_str());
  ifc.parseDeclarations(declarations);
  char* buffer = nullptr;
  size_t size = 0;
  FILE* f = open_memstream(&buffer, &size);
  genUserData(&ifc, f, section, o);
  std::fclose(f);
  std::string out(buffer, size);
  std::free(buffer);
  return out;
}

UserDataObject logic(const char* name) {
  UserDataObject o;
  o.type = 1;
  o.name = name;
  return o;
}

struct Case {
  const char* what;
  const char* declarations;
  GenSection section;
  int type;
  std::vector<std::string> present;
  std::vector<std::string> absent;
};

TEST(UserData, Emitter) {
  const char* onOff = "   int mode;  //&& DEF[1] ENUM[Off=0,On=1]\n";
  const std::vector<Case> cases = {
      {"enumerated default through the setter", onOff, GenSection::UserDataSetDefault, 1,
       {"void L_Lgk::setDefault()\n{\n", "   setMode((int) 1 ); \n"}, {}},
      {"enumerated setUserData: one line per label", onOff, GenSection::UserDataSetUserData, 1,
       {"   _data = intfc->getValue(\"mode\");\n",
        "     if (strEqual(_data, \"Off\")) setMode((int) 0 ); // Off\n",
        "     if (strEqual(_data, \"On\")) setMode((int) 1 ); // On\n"}, {}},
      {"enumerated update: one line per entry", onOff, GenSection::UserDataUpdate, 1,
       {"     if (mode == 0) snprintf(_data, NAME_SIZE, \"%s\", \"Off\");\n",
        "     if (mode == 1) snprintf(_data, NAME_SIZE, \"%s\", \"On\");\n",
        "     if (GOTSTR(_data)) Cv_Logic::update(\"mode\", _data); \n\n", "   startUpdate(\"L\"); \n\n"}, {}},
      {"a default matching no entry gives no line", "   int mode;  //&& DEF[7] ENUM[Off=0,On=1]\n", GenSection::UserDataSetDefault, 1,
       {"{\n}\n\n"}, {"mode"}},
      {"NOSET: assigned directly", "   int count;  //&& DEF[3] NOSET\n", GenSection::UserDataSetDefault, 1, {"   count = 3; \n"}, {"setCount"}},
      {"NOSET: no declaration", "   int count;  //&& DEF[3] NOSET\n", GenSection::UserDataSetterDecls, 1, {}, {"setCount"}},
      {"NOSET: setUserData assigns", "   int count;  //&& NOSET\n", GenSection::UserDataSetUserData, 1,
       {"   _data = intfc->getValue(\"count\");  count = atoi(_data); \n"}, {}},
      {"USRSET: no declaration", "   int speed;  //&& USRSET\n", GenSection::UserDataSetterDecls, 1, {}, {"setSpeed"}},
      {"USRSET: no definition", "   int speed;  //&& USRSET\n", GenSection::UserDataSetters, 1, {"//*******************************\n"}, {"setSpeed"}},
      {"USRSET: set through its setter", "   int speed;  //&& DEF[2] USRSET\n", GenSection::UserDataSetDefault, 1, {"   setSpeed((int)2); \n"}, {}},
      {"a setter declared", "   int speed;  //&& DEF[2]\n", GenSection::UserDataSetterDecls, 1, {"     void setSpeed(int);\n"}, {}},
      {"char* setter copies within the member", "   char label[32];  //&& DEF[abc]\n", GenSection::UserDataSetters, 1,
       {"inline void L_Lgk::setLabel(const char* _data) { genSetText(label, _data); }\n"}, {"strcpy"}},
      {"char* declaration", "   char label[32];  //&& DEF[abc]\n", GenSection::UserDataSetterDecls, 1, {"     void setLabel(const char*);\n"}, {}},
      {"char* default quoted", "   char label[32];  //&& DEF[abc]\n", GenSection::UserDataSetDefault, 1, {"   setLabel((char*)\"abc\"); \n"}, {}},
      {"empty interface: no _data", "", GenSection::UserDataSetUserData, 1,
       {"   CInterface* intfc = setup->get(\"L\");\n", "      return; \n   } \n\n   // Put below user code"},
       {"_data"}},
      {"the error line keeps a literal %s", "", GenSection::UserDataSetUserData, 1,
       {"      printf(\"Error L::setUserData() with %s!\\n\", setup->getFullName());\n"}, {}},
      {"update without an enumeration still marks its text used (no unused-variable warning)",
       "   int count;  //&& DEF[3]\n", GenSection::UserDataUpdate, 1,
       {"   char* _data = strGetNew(NAME_SIZE); \n   (void) _data; \n", "   Cv_Logic::update(\"count\", trimInt(count)); \n"},
       {}},
      {"routines: no separator before the setters", "   int speed;  //&& DEF[1]\n", GenSection::UserDataSetters, 92,
       {"inline void L_Rtn::setSpeed(int _data) { speed = _data; }\n"}, {"//****"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UserDataObject o = logic("L");
    o.type = c.type;
    const std::string out = emit(c.declarations, c.section, o);
    for (const std::string& s : c.present) EXPECT_NE(out.find(s), std::string::npos) << s << "\n---\n" << out;
    for (const std::string& s : c.absent) EXPECT_EQ(out.find(s), std::string::npos) << s << "\n---\n" << out;
  }
}

// An update copies an entry's label into the engine's text of NAME_SIZE (80) bytes: the copy
// is bounded, and a label that will be cut (80 characters or more) is said at generation
// time, once per label; a label with a quote stays one literal.
TEST(UserData, LabelsCopiedWithinTheEngineTextAndALongOneSaid) {
  const std::string fits(79, 'a'), cut(80, 'b'), long200(200, 'c');
  const std::string declarations = "   int mode;  //&& ENUM[" + fits + "=0," + cut + "=1," + long200 +
                                   "=2,say\"hi\"=3]\n";
  genTakeNotes();
  for (int pass = 0; pass < 2; pass++) emit(declarations.c_str(), GenSection::UserDataUpdate, logic("L"));
  const std::string out = emit(declarations.c_str(), GenSection::UserDataUpdate, logic("L"));
  EXPECT_EQ(out.find("strcpy"), std::string::npos) << out;
  for (const auto& [value, label] : std::vector<std::pair<int, std::string>>{
           {0, fits}, {1, cut}, {2, long200}, {3, "say\\\"hi\\\""}}) {
    const std::string line = "     if (mode == " + std::to_string(value) +
                             ") snprintf(_data, NAME_SIZE, \"%s\", \"" + label + "\");\n";
    EXPECT_NE(out.find(line), std::string::npos) << line << "\n---\n" << out;
  }
  const std::string said = " characters an engine's update text holds: it is cut";
  EXPECT_EQ(genTakeNotes(),
            (std::vector<std::string>{
                "User data of L, member mode: the enumeration label \"" + cut + "\" is longer than the 79" + said,
                "User data of L, member mode: the enumeration label \"" + long200 + "\" is longer than the 79" + said}));
}

}  // namespace
