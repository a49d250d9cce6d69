// Data models and federation items made from the marked items of the OMT document: the
// declaration and init lines, replacement by a second run, inheritance and uses, names that
// would clash, the lines read back by the interface parser, the entries and places of the
// federation items, and a class model compiled by the real compiler through the generated
// code's compatibility header.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/type_codes.h"
#include "dbobj/interface_class.h"
#include "models/component.h"
#include "models/data_model.h"
#include "models/model.h"
#include "models/model_list.h"
#include "database/database.h"
#include "dbobj/folder.h"
#include "networks/hla/hla_def.h"
#include "networks/networks.h"
#include "networks/hla/omt_def.h"
#include "networks/tests/support/networks_test_env.h"

namespace {

// The prefixed value goes into spare and decides the generated enumerator names: 1 gives names
// such as e1_On, while 0 writes them bare, so Red stays Red and can clash with another
// enumeration's Red.
OmtEnum* enumeration(OmtDef& doc, const char* name, int prefixed,
                     std::vector<std::pair<const char*, int>> values) {
  auto* e = new OmtEnum(0, 0, name);
  e->spare = prefixed;
  for (auto& v : values) e->addEnumerator(v.first, v.second);
  doc.add(e);
  // Marked here, so a test that wants the type present but not generated has to clear the mark
  // afterwards.
  e->setMark(1);
  return e;
}

// The cardinality is text: "1" means a single value and "3" a member declared with [3].
OmtField field(const char* name, const char* type, const char* card = "1", const char* sem = "") {
  OmtField f;
  f.name = name;
  f.dataType = type;
  f.cardinality = card;
  f.semantics = sem;
  return f;
}

OmtAttribute attribute(const char* name, const char* type, const char* card = "1",
                       const char* sem = "") {
  OmtAttribute a;
  a.name = name;
  a.dataType = type;
  a.cardinality = card;
  a.semantics = sem;
  return a;
}

// The fields are in place before setMark, because marking a type can pass the mark on to the types
// its fields name.
OmtComplex* record(OmtDef& doc, const char* name, std::vector<OmtField> fields) {
  auto* r = new OmtComplex(0, 0, name);
  r->fields = fields;
  doc.add(r);
  r->setMark(1);
  return r;
}

// Links the parent directly by pointer, so no idents are needed, and leaves the class unmarked.
// Callers choose which classes get a model.
OmtClass* objectClass(OmtDef& doc, const char* name, OmtClass* parent,
                      std::vector<OmtAttribute> attributes) {
  auto* c = new OmtClass(0, 0, name);
  c->attributes = attributes;
  c->superclass = parent;
  doc.add(c);
  return c;
}

// A marked interaction with parameters of the given names (all HLAfloat32BE).
OmtInteraction* markedInteraction(OmtDef& doc, const char* name,
                                  std::vector<const char*> parameters) {
  auto* c = new OmtInteraction(0, 0, name);
  for (const char* p : parameters) c->parameters.push_back(HlaRecordField{p, "HLAfloat32BE", "", ""});
  doc.add(c);
  // Sets the field itself instead of calling setMark, so the mark stays on this one item.
  c->mark = 1;
  return c;
}

// The MOM root the relink adds, marked "true".
OmtClass* momRoot(OmtDef& doc) {
  OmtClass* root = objectClass(doc, "HLAobjectRoot", nullptr, {});
  // A class directly below such a root inherits no model: it uses the base types model instead, as
  // ParentsUsesAndPlaces checks.
  root->mom = "true";
  return root;
}

// Building a std::string from a null pointer is undefined, so a null text is turned into an empty
// one before the comparisons.
std::string text(const char* t) { return t ? t : ""; }

// The search moves on by one character, so overlapping matches count too: "aa" is found twice in
// "aaa".
size_t occurrences(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) n++;
  return n;
}

class OmtModelsTest : public NetworksTest {
 protected:
  // The list becomes the current one before the first model is created in it. The tests then share
  // one model, Federation, as the place where data models appear.
  void SetUp() override {
    NetworksTest::SetUp();
    setCurrentModelList(&list);
    models = list.createModel("Federation");
    doc.settings = &def;
  }
  void TearDown() override {
    // The list is a member and is destroyed after TearDown, so the global pointer has to be
    // cleared first or it would be left pointing at a dead list.
    setCurrentModelList(nullptr);
    NetworksTest::TearDown();
  }
  // Gives null when nothing of that name exists, which the tests use to check that a model was not
  // made.
  DModRep* dataModel(const char* name) {
    return dynamic_cast<DModRep*>(models->findByTypeName(TT_DataModel, name));
  }
  // Declared before doc, whose settings pointer refers to it, so it outlives the document.
  HlaDef def;
  OmtDef doc;
  ModelList list;
  ModelRep* models = nullptr;
};

// The types the member cases use: an enumeration, a vector and a pointer array, a simple
// type, a record and a class.
void addTypes(OmtDef& doc, HlaDef& def) {
  enumeration(doc, "Mode", 1, {{"Off", 0}, {"On", 1}});
  auto* track = new OmtArray(0, 0, "Track");
  track->dataType = "HLAfloat64BE";
  // "Dynamic" makes Track a vector, which the init text empties with clear(). Handle, with
  // cardinality "1", is a plain array and is zeroed with memset.
  track->cardinality = "Dynamic";
  doc.add(track);
  auto* one = new OmtArray(0, 0, "Handle");
  one->dataType = "HLAoctet";
  one->cardinality = "1";
  doc.add(one);
  auto* meters = new OmtSimple(0, 0, "Meters");
  meters->representation = "HLAfloat64BE";
  doc.add(meters);
  record(doc, "Spot", {field("x", "HLAfloat64BE")});
  objectClass(doc, "Radar", nullptr, {});
  // This definition is shared by all rows of the calling test while the document is new for each,
  // so without the check every row would add another Meters.
  if (def.simpleData.empty()) {
    def.simpleData.push_back(std::make_unique<HlaSimpleData>());
    def.simpleData.back()->name = "Meters";
    def.simpleData.back()->representation = "HLAfloat64BE";
  }
  // The enumeration and record helpers mark what they add. Clearing here leaves just the caller's
  // own items marked, which is why Spot is expected to have no model.
  doc.clearMarks();
}

TEST_F(OmtModelsTest, DeclarationAndInitLines) {
  // Each member as a record field, a class attribute and an interaction parameter: its
  // declaration line and its init line (fields and attributes; interactions have none).
  const struct {
    // The three columns differ on purpose. An enumeration gets DEF with its first enumerator as an
    // attribute or parameter, but not as a record field. A cardinality of 3 gives "[3]" for fields
    // and attributes, while the parameter built below carries none. A line break in a hint becomes
    // a space, as the annotation must stay on its one comment line.
    OmtField f;
    const char *fieldLine, *attributeLine, *parameterLine, *init;
  } cases[] = {
      {field("mode", "Mode", "1", "engine state"),
       "   Mode mode; //&&  LIST[Off=0, On=1]  HINT[engine state]",
       "   Mode mode; //&&  LIST[Off=0, On=1]  DEF[Off]  HINT[engine state]",
       "   Mode mode; //&&  LIST[Off=0, On=1]  DEF[Off]  HINT[engine state]",
       "   memset(&mode, 0, sizeof(mode));"},
      {field("range", "Meters", "1", "slant"), "   double range; //&&  HINT[slant]",
       "   double range; //&&  HINT[slant]", "   double range; //&& HINT[slant]",
       "   memset(&range, 0, sizeof(range));"},
      {field("count", "HLAinteger32BE", "3"), "   _int32 count[3]; //&&  HINT[]",
       "   _int32 count[3]; //&&  HINT[]", "   _int32 count; //&&  HINT[]",
       "   memset(&count, 0, sizeof(count));"},
      {field("at", "Spot"), "   Spot at; ", "   Spot at; ", "   Spot at; ",
       "   memset(&at, 0, sizeof(at));"},
      {field("seen", "Radar"), "   Radar seen; //&& INTF[Radar]  HINT[]",
       "   Radar seen; //&& INTF[Radar]  HINT[]", "   Radar seen; //&& INTF[Radar]  HINT[]",
       "   memset(&seen, 0, sizeof(seen));"},
      {field("path", "Track"), "   Track path; ", "   Track path; ", "   Track path; ",
       "   path.clear();"},
      {field("raw", "Handle"), "   Handle raw; ", "   Handle raw; ", "   Handle raw; ",
       "   memset(&raw, 0, sizeof(raw));"},
      {field("alive", "boolean"), "   bool alive; //&&  HINT[]", "   bool alive; //&&  HINT[]",
       "   bool alive; //&&  HINT[]", "   alive = false;"},
      {field("ready", "Bool"), "   Bool ready; //&&  HINT[]", "   Bool ready; //&&  HINT[]",
       "   Bool ready; //&&  HINT[]", "   ready = false;"},
      // A string is emptied by its own clear(): zeroing its bytes would break it.
      {field("label", "String"), "   String label; //&&  HINT[]", "   String label; //&&  HINT[]",
       "   String label; //&&  HINT[]", "   label.clear();"},
      {field("callsign", "HLAASCIIstring", "1", "two\nlines"),
       "   std::string callsign; //&&  HINT[two lines]",
       "   std::string callsign; //&&  HINT[two lines]",
       "   std::string callsign; //&&  HINT[two lines]", "   callsign.clear();"},
      {field("names", "HLAASCIIstring", "2"), "   std::string names[2]; //&&  HINT[]",
       "   std::string names[2]; //&&  HINT[]", "   std::string names; //&&  HINT[]",
       "   for (auto& e : names) e.clear();"},
  };
  for (const auto& c : cases) {
    const std::string what = c.f.name;
    // Each row gets its own document but the same target model, so from the second row on Holder,
    // hlaOwner and hlaEvent replace those of the row before.
    OmtDef local;
    local.settings = &def;
    addTypes(local, def);
    record(local, "Holder", {c.f});
    OmtClass* cls = objectClass(local, "Owner", nullptr,
                                {attribute(c.f.name.c_str(), c.f.dataType.c_str(),
                                           c.f.cardinality.c_str(), c.f.semantics.c_str())});
    cls->mark = 1;
    auto* inter = new OmtInteraction(0, 0, "Event");
    // The third string is empty and the cardinality is not passed on, so the parameter "count" is
    // declared without its [3].
    inter->parameters = {HlaRecordField{c.f.name, c.f.dataType, "", c.f.semantics}};
    local.add(inter);
    inter->mark = 1;
    // Record models keep the record's own name, while classes and interactions get the prefix hla:
    // Holder, hlaOwner, hlaEvent.
    ASSERT_EQ(local.makeRecordModels(100, 500, models), 1) << what;
    ASSERT_EQ(local.makeClassModels(100, 600, models, "HlaTypes"), 1) << what;
    ASSERT_EQ(local.makeInteractionModels(100, 700, models, "HlaTypes"), 1) << what;
    EXPECT_EQ(dataModel("Spot"), nullptr) << "an unmarked record gets no model";
    const std::pair<const char*, const char*> lines[] = {
        {"Holder", c.fieldLine}, {"hlaOwner", c.attributeLine}, {"hlaEvent", c.parameterLine}};
    for (const auto& l : lines) {
      const std::string vars = text(dataModel(l.first)->getVariables());
      // After the last "public:", the data section's.
      const size_t at = vars.find("\n\n" + std::string(l.second) + "\n");
      // The blank line in front of the declaration is part of what is searched for, so the member
      // has to be the first one in its section.
      EXPECT_NE(at, std::string::npos) << what << " in " << l.first << "\n" << vars;
      // The match starts right where the blank line does, and "public:" is 7 characters long, so
      // its last occurrence must end exactly there, with nothing in between.
      EXPECT_EQ(vars.rfind("public:", at) + 7, at) << what << " in " << l.first;
    }
    // The whole init text is compared, so a second init line or one left from the previous row
    // fails.
    for (const char* name : {"Holder", "hlaOwner"})
      EXPECT_EQ(text(dataModel(name)->getInit()),
                "// General Object Interface.\n// Put here code to init the data model "
                "attributes.\n\n" + std::string(c.init) + "\n")
          << what << " in " << name;
    // An interaction's model must keep the default init text, since no lines are generated for its
    // parameters.
    EXPECT_EQ(text(dataModel("hlaEvent")->getInit()), text(dataModel("hlaEvent")->defaultInit()))
        << what;
  }
}

// A second run deletes the models it made and makes them again: one model per item, with the
// newest declarations; the type models' includes hold each typedef once.
TEST_F(OmtModelsTest, SecondRunReplaces) {
  enumeration(doc, "Mode", 1, {{"Off", 0}, {"On", 1}});
  auto* meters = new OmtSimple(0, 0, "Meters");
  meters->representation = "HLAfloat64BE";
  doc.add(meters);
  // The simple type has no helper that marks it, and makeTypeModels needs the mark to write its
  // typedef.
  meters->setMark(1);
  OmtComplex* pos = record(doc, "Pos", {field("x", "HLAfloat64BE")});
  OmtClass* tank = objectClass(doc, "Tank", nullptr, {attribute("fuel", "HLAfloat32BE")});
  tank->setMark(1);
  // Between the runs the only field changes from x to y and the only attribute from fuel to load,
  // so anything left from the first run can be told from the second by name.
  for (int run = 0; run < 2; run++) {
    if (run == 1) {
      pos->fields = {field("y", "HLAinteger32BE")};
      tank->attributes = {attribute("load", "HLAinteger16BE")};
    }
    ASSERT_EQ(doc.makeTypeModels(400, models, "HlaTypes"), 1);
    ASSERT_EQ(doc.makeRecordModels(100, 500, models), 1);
    ASSERT_EQ(doc.makeClassModels(100, 600, models, "HlaTypes"), 1);
  }
  EXPECT_EQ(models->countNamed(TT_DataModel, "Pos"), 1);
  EXPECT_EQ(models->countNamed(TT_DataModel, "hlaTank"), 1);
  EXPECT_EQ(models->count(TT_DataModel), 7);  // the five type models, Pos and hlaTank
  const std::string vars = text(dataModel("Pos")->getVariables());
  // The leading space and the semicolon keep the search to a member called x.
  EXPECT_EQ(vars.find(" x;"), std::string::npos) << vars;
  EXPECT_NE(vars.find("   _int32 y; //&&  HINT[]\n"), std::string::npos) << vars;
  // There is one member, so one annotated line; two would mean that the second run had appended to
  // the old text.
  EXPECT_EQ(occurrences(vars, "//&&  HINT[]"), 1u) << vars;
  const std::string cls = text(dataModel("hlaTank")->getVariables());
  EXPECT_EQ(cls.find("fuel"), std::string::npos) << cls;
  // HLAinteger16BE is declared as short in the data model.
  EXPECT_NE(cls.find("   short load; //&&  HINT[]\n"), std::string::npos) << cls;
  // A record's model is MODEL_ONLY and INSTANCIATE; a class's keeps the switches it was made
  // with.
  EXPECT_EQ(dataModel("Pos")->modelOnly, 1);
  EXPECT_EQ(dataModel("Pos")->instanciate, 1);
  EXPECT_EQ(dataModel("hlaTank")->modelOnly, 0);
  EXPECT_EQ(dataModel("hlaTank")->instanciate, 1);
  // The typedef text is built again on the second run, so a count of two would show that the
  // include had been extended instead of rewritten.
  const std::string basic = text(dataModel("HlaTypes_basic")->getInclude());
  EXPECT_EQ(occurrences(basic, "typedef double Meters;\n"), 1u) << basic;
  EXPECT_EQ(occurrences(text(dataModel("HlaTypes_enum")->getInclude()), "} Mode;"), 1u);
  const std::string rec = text(dataModel("HlaTypes_struct")->getInclude());
  EXPECT_EQ(occurrences(rec, "} Pos;"), 1u) << rec;
  // The struct text keeps the document's type name, HLAinteger32BE, whereas the data model Pos
  // declares the same field as _int32.
  EXPECT_NE(rec.find("    HLAinteger32BE y;\n"), std::string::npos) << rec;
  // The base model uses the four, once each; all five are MODEL_ONLY and INSTANCIATE.
  DModRep* base = dataModel("HlaTypes");
  ASSERT_NE(base, nullptr);
  // Must be exactly four, as the loop below reads them by index. Their order matters too:
  // ClassModelCompiles joins the include texts in it.
  ASSERT_EQ(base->uses.count(), 4);
  const char* const parts[4] = {"HlaTypes_basic", "HlaTypes_enum", "HlaTypes_struct", "HlaTypes_array"};
  // With a start of 400 the base model stands at x 400, and the four parts stand in a column at x
  // 250, 100 apart from y 100 to 400.
  const int places[4][2] = {{250, 100}, {250, 200}, {250, 300}, {250, 400}};
  for (int i = 0; i < 4; i++) {
    EXPECT_STREQ(base->uses.get(i), parts[i]);
    DModRep* d = dataModel(parts[i]);
    ASSERT_NE(d, nullptr) << parts[i];
    EXPECT_EQ(d->x, places[i][0]) << parts[i];
    EXPECT_EQ(d->y, places[i][1]) << parts[i];
    EXPECT_EQ(d->modelOnly, 1) << parts[i];
  }
  EXPECT_EQ(base->x, 400);
  EXPECT_EQ(base->y, 100);
  EXPECT_EQ(base->modelOnly, 1);
  // Section 92 after the models still writes the simple typedef.
  int ok = 0;
  EXPECT_NE(doc.typeDefinitions(&ok).find("typedef double Meters;\n"), std::string::npos);
}

// A class under the MOM root uses the base types model and the classes its attributes name; a
// class under another class inherits that class's model. MOM classes get no model. Models are
// placed 150 apart, a row lower past 1500.
TEST_F(OmtModelsTest, ParentsUsesAndPlaces) {
  // The hierarchy is root, then Radar, Tank and HLAmanager, with HeavyTank under Tank. HeavyTank
  // sorts before Tank, so a child's model comes first by name and must still end up with its
  // parent.
  OmtClass* root = momRoot(doc);
  OmtClass* radar = objectClass(doc, "Radar", root, {});
  OmtClass* tank = objectClass(doc, "Tank", root, {attribute("sensor", "Radar"), attribute("fuel", "HLAfloat32BE")});
  OmtClass* heavy = objectClass(doc, "HeavyTank", tank, {attribute("armour", "HLAinteger32BE")});
  OmtClass* manager = objectClass(doc, "HLAmanager", root, {});
  manager->mom = "true";
  // The manager is marked as well, so that the lack of a model for it below is down to its being a
  // MOM class and not to a missing mark.
  for (OmtClass* c : {radar, tank, heavy, manager}) c->setMark(1);
  auto* fire = new OmtInteraction(0, 0, "Fire");
  doc.add(fire);
  fire->setMark(1);
  // The base name has a space and turns up in the uses as Hla_Types, the form that can serve as a
  // C name.
  ASSERT_EQ(doc.makeClassModels(1300, 50, models, "Hla Types"), 1);
  ASSERT_EQ(doc.makeInteractionModels(100, 800, models, "HlaTypes"), 1);

  // Starting at 1300,50, HeavyTank takes 1300 and Radar 1450. The next place would be 1600, past
  // 1500, so Tank goes back to 1300 and one row down, from 50 to 150. Tank's second use is the
  // class name Radar, not the model name hlaRadar.
  const struct {
    const char* model;
    const char* inherit;
    std::vector<std::string> uses;
    int x, y;
  } cases[] = {
      // Sorted by name: HeavyTank, Radar, Tank.
      {"hlaHeavyTank", "hlaTank", {}, 1300, 50},
      {"hlaRadar", "", {"Hla_Types"}, 1450, 50},
      {"hlaTank", "", {"Hla_Types", "Radar"}, 1300, 150},
      {"hlaFire", "", {"HlaTypes"}, 100, 800},
  };
  for (const auto& c : cases) {
    DModRep* d = dataModel(c.model);
    ASSERT_NE(d, nullptr) << c.model;
    EXPECT_STREQ(d->inherit, c.inherit) << c.model;
    // Collected into a vector so that number, names and order are compared in one step.
    std::vector<std::string> uses;
    for (int i = 0; i < d->uses.count(); i++) uses.push_back(d->uses.get(i));
    EXPECT_EQ(uses, c.uses) << c.model;
    EXPECT_EQ(d->x, c.x) << c.model;
    EXPECT_EQ(d->y, c.y) << c.model;
  }
  // inherit holds the parent's name and parent the pointer to it, so both have to be set.
  EXPECT_EQ(dataModel("hlaHeavyTank")->parent, dataModel("hlaTank"));
  EXPECT_EQ(dataModel("hlaHLAmanager"), nullptr);
  EXPECT_EQ(dataModel("hlaHLAobjectRoot"), nullptr);
  // Class models are bound to their items, and keep the binding through a save.
  DModRep* t = dataModel("hlaTank");
  EXPECT_EQ(t->omtItem, tank);
  EXPECT_STREQ(t->omtName, "Tank");
  // A temporary file that goes away when it is closed. The rewind is needed because writing leaves
  // the position at the end.
  FILE* f = tmpfile();
  ASSERT_EQ(t->write(f), 1);
  rewind(f);
  DModRep back(0, 0, "");
  ASSERT_EQ(back.read(f, 610), 1);
  fclose(f);
  // The kind and the name are what the read model is checked for, since the item's pointer has no
  // meaning in a file.
  EXPECT_EQ(back.omtKind, TT_OmtItem);
  EXPECT_STREQ(back.omtName, "Tank");
}

// Two generated names that would be one C name refuse the run, naming both, with nothing
// changed.
TEST_F(OmtModelsTest, NamesThatWouldClashAreRefused) {
  // Every builder fills an empty document and answers with the result of its own run. The messages
  // name both sides with their kind and owner, so they are matched in full apart from any text
  // around them.
  const struct {
    const char* what;
    std::function<int(OmtDef&, ModelRep*)> build;
    const char* message;
  } cases[] = {
      {"two attributes of one C name",
       [](OmtDef& d, ModelRep* m) {
         // A dot is not allowed in a C name and becomes an underscore, which turns speed.x into
         // the name the other attribute already has.
         objectClass(d, "Tank", nullptr, {attribute("speed.x", "HLAfloat32BE"), attribute("speed_x", "HLAfloat32BE")})->setMark(1);
         return d.makeClassModels(0, 0, m, "HlaTypes");
       },
       "Cannot generate: <speed.x> of class <Tank> and <speed_x> of class <Tank> both give the C name <speed_x>"},
      {"two parameters of one C name",
       [](OmtDef& d, ModelRep* m) {
         markedInteraction(d, "Fire", {"aim.x", "aim_x"});
         return d.makeInteractionModels(0, 0, m, "HlaTypes");
       },
       "Cannot generate: <aim.x> of interaction <Fire> and <aim_x> of interaction <Fire> both give the C name <aim_x>"},
      {"an interaction model named like a component",
       [](OmtDef& d, ModelRep* m) {
         // The component bears the full generated name, prefix included. One called just Fire
         // would not meet the model hlaFire.
         m->createMember(TT_Component, 0, 0, "hlaFire")->rename("hlaFire", 0);
         markedInteraction(d, "Fire", {});
         return d.makeInteractionModels(0, 0, m, "HlaTypes");
       },
       "Cannot generate: component <hlaFire> and interaction <Fire> both give the C name <hlaFire>"},
      {"two fields of one C name",
       [](OmtDef& d, ModelRep* m) {
         // Neither field is a valid C name as it stands: the dash and the space both become
         // underscores, and each gives a_b.
         record(d, "Pos", {field("a-b", "HLAfloat32BE"), field("a b", "HLAfloat32BE")});
         return d.makeRecordModels(0, 0, m);
       },
       "<a-b> of <Pos> and <a b> of <Pos> both give the C name <a_b>"},
      {"a record model named like a component",
       [](OmtDef& d, ModelRep* m) {
         // Record models have no prefix, so here the record's plain name is enough to clash.
         m->createMember(TT_Component, 0, 0, "Pos")->rename("Pos", 0);
         record(d, "Pos", {field("x", "HLAfloat32BE")});
         return d.makeRecordModels(0, 0, m);
       },
       "Cannot generate: component <Pos> and record <Pos> both give the C name <Pos>"},
      {"enumerators without prefix",
       [](OmtDef& d, ModelRep* m) {
         // The values differ, 0 and 1, but that does not help: enumerators of unscoped C
         // enumerations share the scope around them, so the name Red could not be declared twice.
         enumeration(d, "Colour", 0, {{"Red", 0}});
         enumeration(d, "Light", 0, {{"Red", 1}});
         return d.makeTypeModels(0, m, "HlaTypes");
       },
       "enumerator <Red> of <Colour> and enumerator <Red> of <Light> both give the C name <Red>"},
      {"a type named like a type model",
       [](OmtDef& d, ModelRep* m) {
         // With the base name HlaTypes, the run wants to create a type model called HlaTypes_enum,
         // which is this record's name.
         record(d, "HlaTypes_enum", {field("x", "HLAfloat32BE")});
         return d.makeTypeModels(0, m, "HlaTypes");
       },
       "Complex <HlaTypes_enum> and the type model <HlaTypes_enum> both give the C name <HlaTypes_enum>"},
  };
  for (const auto& c : cases) {
    // A document and a model of its own for each row, so the count of data models at the end
    // speaks for that row alone.
    OmtDef d;
    d.settings = &def;
    ModelRep* m = list.createModel(c.what);
    // Starts at a value the builders are not expected to return, so an answer that was not set
    // cannot pass for a refusal.
    int answer = -1;
    const std::string log = captured([&] { answer = c.build(d, m); });
    EXPECT_EQ(answer, 0) << c.what;
    EXPECT_NE(log.find(c.message), std::string::npos) << c.what << ": " << log;
    // The clash has to be found before the first data model is created, or a refused run would
    // leave part of its models behind.
    EXPECT_EQ(m->count(TT_DataModel), 0) << c.what;
  }
}

// The annotated lines read back by the interface parser give each variable its C type, its
// list, its default and its hint.
TEST_F(OmtModelsTest, LinesParsedBackByTheInterface) {
  enumeration(doc, "Mode", 1, {{"Off", 0}, {"On", 1}});
  objectClass(doc, "Radar", nullptr, {});
  objectClass(doc, "Tank", nullptr,
              {attribute("mode", "Mode", "1", "engine state"), attribute("fuel", "HLAfloat32BE", "1", "litres"),
               attribute("count", "HLAinteger16BE", "3", "rounds"), attribute("sensor", "Radar", "1", "main")})
      ->setMark(1);
  // Keeps Tank as the one marked class, so Radar serves only as the type of an attribute.
  doc.find(OMT_Class, "Radar")->mark = 0;
  ASSERT_EQ(doc.makeClassModels(0, 0, models, "HlaTypes"), 1);
  CInterface parsed("hlaTank");
  parsed.parseDeclarations(dataModel("hlaTank")->getVariables());
  // The default of mode comes from DEF[Off], which the generator takes from the first enumerator.
  // The others have no DEF and read back an empty default. The declaration "short count[3]" comes
  // back as the type "short*".
  const struct {
    const char *name, *cType, *list, *def, *hint;
  } cases[] = {
      {"mode", "Mode", "Off=0, On=1", "Off", "engine state"},
      {"fuel", "float", "", "", "litres"},
      {"count", "short*", "", "", "rounds"},  // an array member
      {"sensor", "Radar", "", "", "main"},
  };
  // An exact count, so that section words such as "public:" are not taken for variables.
  ASSERT_EQ(parsed.variables.count(), 4);
  for (const auto& c : cases) {
    Variable* v = parsed.findVariable(c.name);
    ASSERT_NE(v, nullptr) << c.name;
    EXPECT_STREQ(v->cType, c.cType) << c.name;
    EXPECT_EQ(text(v->allowed), c.list) << c.name;
    EXPECT_STREQ(v->defaultValue, c.def) << c.name;
    EXPECT_STREQ(v->hint, c.hint) << c.name;
  }
}

// Lists and hints longer than any fixed work buffer are written whole.
TEST_F(OmtModelsTest, LongListsAndHintsAreWrittenWhole) {
  // Gives 4000 enumerators, Value0 to Value3999, each with its own index as value, so the last one
  // is easy to look for.
  auto* e = new OmtEnum(0, 0, "Code");
  for (int i = 0; i < 4000; i++) e->addEnumerator(("Value" + std::to_string(i)).c_str(), i);
  doc.add(e);
  e->setMark(1);
  // 40000 characters without spaces or brackets, so the hint must come back unchanged.
  const std::string hint(40000, 'h');
  objectClass(doc, "Tank", nullptr, {attribute("code", "Code", "1", hint.c_str())})->setMark(1);
  ASSERT_EQ(doc.makeTypeModels(400, models, "HlaTypes"), 1);
  ASSERT_EQ(doc.makeClassModels(0, 0, models, "HlaTypes"), 1);
  const std::string vars = text(dataModel("hlaTank")->getVariables());
  // The piece runs from the last list entry through the default to the bracket after the hint, so
  // a cut anywhere at the end of the line breaks the match.
  EXPECT_NE(vars.find(", Value3999=3999]  DEF[Value0]  HINT[" + hint + "]\n"), std::string::npos);
  // Guards the part of the list the search does not touch. The shortest entry, "Value0=0, ", has
  // 10 characters, so 4000 entries take at least about 40000, well above the 30000 asked for
  // besides the hint.
  EXPECT_GT(vars.size(), 30000u + hint.size());
  const std::string include = text(dataModel("HlaTypes_enum")->getInclude());
  // The closing brace and name directly after the last enumerator show that the typedef was
  // finished as well.
  EXPECT_NE(include.find("    e1_Value3999 =3999,\n} Code;"), std::string::npos);
}

// The rows follow x = 30 + 70 * n, so n = 7 gives 520 and n = 10 gives 730. Odd and even places
// alternate between two heights, 400 and 300 for direction 0, 600 and 700 for direction 1.
TEST_F(OmtModelsTest, FederationItemPlaces) {
  const struct {
    int direction, n, x, y;
  } cases[] = {
      {0, 1, 100, 400}, {0, 2, 170, 300}, {0, 7, 520, 400},
      {1, 1, 100, 600}, {1, 2, 170, 700}, {1, 10, 730, 700},
  };
  for (const auto& c : cases) {
    int x = 0, y = 0;
    OmtDef::fedItemPlace(c.direction, c.n, &x, &y);
    EXPECT_EQ(x, c.x) << c.direction << " " << c.n;
    EXPECT_EQ(y, c.y) << c.direction << " " << c.n;
  }
}

// The publishing and subscribing items of the marked classes and interactions hold the
// entries of the definition's record; a second run replaces them, one place further.
TEST_F(OmtModelsTest, FederationItemsHoldTheRecordsEntries) {
  Database db;
  Networks* n = databaseNetworks(&db);
  ASSERT_NE(n, nullptr);
  // The definition and the document have to come from the same network, because the items are
  // picked from the document and their entries from the definition.
  HlaDef& model = n->hla.def;
  // The records form a flat list in which each names its parent. Kind 0 is a class and 1 an
  // attribute, 2 an interaction and 3 a parameter.
  auto add = [](std::vector<std::unique_ptr<HlaClass>>& list, const char* name, const char* parent, int kind) {
    list.push_back(std::make_unique<HlaClass>());
    list.back()->name = name;
    list.back()->parent = parent;
    list.back()->kind = kind;
  };
  add(model.objectClasses, "tank", "HLAobjectRoot", 0);
  add(model.objectClasses, "fuel", "tank", 1);
  add(model.objectClasses, "speed", "tank", 1);
  // A subclass with an attribute of its own. Neither Heavy nor armour may turn up among tank's
  // entries, although Heavy names tank as its parent.
  add(model.objectClasses, "Heavy", "tank", 0);
  add(model.objectClasses, "armour", "Heavy", 1);
  add(model.objectClasses, "radar", "HLAobjectRoot", 0);
  add(model.interactionClasses, "Fire", "HLAinteractionRoot", 2);
  add(model.interactionClasses, "target", "Fire", 3);
  OmtDef& omt = n->hla.omt;
  OmtClass* root = momRoot(omt);
  // The document's classes have no attributes here, so fuel and speed can reach the entries only
  // through the definition's records.
  OmtClass* tank = objectClass(omt, "tank", root, {});
  tank->publish = tank->subscribe = 1;
  OmtClass* radar = objectClass(omt, "radar", root, {});
  radar->subscribe = 1;
  OmtClass* quiet = objectClass(omt, "quiet", root, {});  // marked, neither publishes nor subscribes
  // Publishes but is not marked, so no pSpare may appear; quiet is the opposite case, marked with
  // both flags at 0.
  OmtClass* unmarked = objectClass(omt, "spare", root, {});
  unmarked->publish = 1;
  auto* fire = new OmtInteraction(0, 0, "Fire");
  fire->publish = 1;
  fire->subscribe = 0;
  omt.add(fire);
  // The casts give the braced list one element type, without which the loop could not deduce it
  // from class and interaction pointers.
  for (OmtRep* it : {(OmtRep*)tank, (OmtRep*)radar, (OmtRep*)quiet, (OmtRep*)fire}) it->mark = 1;
  // An open folder in each tree receives the items of its direction.
  Folder* published = n->hla.publishFolders.newFolder("Out");
  Folder* subscribed = n->hla.subscribeFolders.newFolder("In");
  published->open();
  subscribed->open();

  // Turns each entry into "name/kind", so a whole item compares as one list: tank/0, fuel/1,
  // speed/1.
  auto entries = [](FedItem* it) {
    std::vector<std::string> out;
    for (int i = 0; i < it->entryCount(); i++)
      out.push_back(std::string(it->entry(i)->name) + "/" + std::to_string(it->entry(i)->kind));
    return out;
  };
  // fedItemPlace answers with the middle of an item, so the box corner is moved by half its size
  // before the two are compared.
  auto centre = [](FedItem* it) { return std::make_pair(it->boxX + it->boxW / 2, it->boxY + it->boxH / 2); };
  // Keeps the centres of the first run by item name, for the second run to measure against.
  std::map<std::string, std::pair<int, int>> first;
  for (int run = 0; run < 2; run++) {
    ASSERT_EQ(omt.makeClassFedItems(n), 1);
    ASSERT_EQ(omt.makeInteractionFedItems(n), 1);
    // The item's name is p or s, for its direction, followed by the class name with a capital
    // first letter: tank gives pTank and sTank. The entries keep the record's own spelling.
    const struct {
      const char* name;
      int direction, kind;
      std::vector<std::string> entries;
    } cases[] = {
        {"pTank", 0, 0, {"tank/0", "fuel/1", "speed/1"}},
        {"sTank", 1, 0, {"tank/0", "fuel/1", "speed/1"}},
        {"sRadar", 1, 0, {"radar/0"}},
        {"pFire", 0, 1, {"Fire/2", "target/3"}},
    };
    for (const auto& c : cases) {
      auto* it = dynamic_cast<FedItem*>(n->findByName(TT_FedItem, c.name));
      ASSERT_NE(it, nullptr) << c.name;
      EXPECT_EQ(it->direction, c.direction) << c.name;
      EXPECT_EQ(it->kind, c.kind) << c.name;
      EXPECT_EQ(entries(it), c.entries) << c.name;
      for (int i = 0; i < it->entryCount(); i++)
        EXPECT_EQ(it->entry(i)->publish, c.direction == 0) << c.name;
      EXPECT_TRUE((c.direction == 0 ? published : subscribed)->members.hasElem(it)) << c.name;
      // Checked in both trees, as an item filed in both folders would pass the first test alone.
      EXPECT_FALSE((c.direction == 0 ? subscribed : published)->members.hasElem(it)) << c.name;
      if (run == 0) {
        first[c.name] = centre(it);
      } else {
        // One place further along its direction's counter.
        auto [x0, y0] = first[c.name];
        // Undoes x = 30 + 70 * n: a centre at x 170 gives n = 2. Putting n back through
        // fedItemPlace then also confirms the height, which depends on whether n is odd or even.
        const int n0 = (x0 - 30) / 70;
        int x = 0, y = 0;
        OmtDef::fedItemPlace(c.direction, n0, &x, &y);
        EXPECT_EQ(std::make_pair(x, y), first[c.name]) << c.name;
        auto [x1, y1] = centre(it);
        // The second run deletes the old items yet does not reuse their places, so each new centre
        // lies further right.
        EXPECT_GT(x1, x0) << c.name;
        OmtDef::fedItemPlace(c.direction, (x1 - 30) / 70, &x, &y);
        EXPECT_EQ(std::make_pair(x, y), std::make_pair(x1, y1)) << c.name;
      }
    }
    // Two for tank, one for radar and one for Fire, on both runs: a run that only added would give
    // 8 the second time.
    EXPECT_EQ(n->count(TT_FedItem), 4) << "run " << run;
  }
  // Radar only subscribes, Fire only publishes, quiet does neither, spare is unmarked and the root
  // has no mark.
  for (const char* none : {"pRadar", "pQuiet", "sQuiet", "pSpare", "sFire", "pHLAobjectRoot"})
    EXPECT_EQ(n->findByName(TT_FedItem, none), nullptr) << none;
}

// A class model using an enumeration, a record, a variant and an array of the record, with the
// type models' include texts, compiled by g++ through the generated code's compatibility
// header.
TEST_F(OmtModelsTest, ClassModelCompiles) {
  // The big-endian representations a FOM file defines (the document adds the others).
  for (auto [name, bits] : {std::pair<const char*, int>{"HLAfloat32BE", 32}, {"HLAinteger32BE", 32}}) {
    // A basic type made by hand needs its size in bits, here 32 for both.
    auto* b = new OmtBasic(0, 0, name);
    b->size = bits;
    doc.add(b);
  }
  enumeration(doc, "Mode", 1, {{"Off", 0}, {"On", 1}});
  auto* meters = new OmtSimple(0, 0, "Meters");
  meters->representation = "HLAfloat64BE";
  doc.add(meters);
  meters->setMark(1);
  // The simple type has to be known on both sides: the document holds the item, and the definition
  // gives the representation behind its name.
  def.simpleData.push_back(std::make_unique<HlaSimpleData>());
  def.simpleData.back()->name = "Meters";
  def.simpleData.back()->representation = "HLAfloat64BE";
  // Refers to the simple type and the enumeration above and has an array of four octets, so its
  // struct compiles only if those declarations come first.
  record(doc, "Position", {field("x", "Meters"), field("mode", "Mode"), field("raw", "HLAoctet", "4")});
  auto* var = new OmtVariant(0, 0, "Payload");
  // The discriminant is a member of the generated type beside the alternatives: the program below
  // sets both load.kind and load.count.
  var->discriminant = field("kind", "Mode");
  var->fields = {field("range", "HLAfloat32BE"), field("count", "HLAinteger32BE")};
  doc.add(var);
  var->setMark(1);
  auto* track = new OmtArray(0, 0, "Track");
  track->dataType = "Position";
  track->cardinality = "Dynamic";
  doc.add(track);
  track->setMark(1);
  // Linked as a loaded document is (the standard basic types among the items), then marked as
  // the user marks: a marked type marks the types it uses.
  doc.relink();
  // The helpers have already marked some types, and relinking adds the standard ones, so the marks
  // are cleared and then set for exactly the five wanted.
  doc.clearMarks();
  for (const char* name : {"Mode", "Meters", "Position", "Payload", "Track"}) doc.findByName(name)->setMark(1);
  OmtClass* root = momRoot(doc);
  objectClass(doc, "Tank", root,
              {attribute("mode", "Mode"), attribute("where", "Position"), attribute("load", "Payload"),
               attribute("path", "Track"), attribute("name", "HLAASCIIstring"), attribute("alive", "boolean"),
               attribute("rounds", "HLAinteger16BE", "3")})
      ->setMark(1);
  ASSERT_EQ(doc.makeTypeModels(600, models, "HlaTypes"), 1);
  ASSERT_EQ(doc.makeClassModels(100, 500, models, "HlaTypes"), 1);

  std::string source = "#include <cstring>\n#include <string>\n#include <vector>\n#include \"win_compat.h\"\n";
  DModRep* base = dataModel("HlaTypes");
  // Joined in the order of the uses, basic, enum, struct, array, because each text may name types
  // of those before it: Track is an array of Position, which in turn uses Meters and Mode.
  for (int i = 0; i < base->uses.count(); i++) source += text(dataModel(base->uses.get(i))->getInclude());
  DModRep* tank = dataModel("hlaTank");
  // The generated variables and init lines are pasted into a hand-written class. The extra
  // "public:" makes init() callable from main whatever section the variables text ends in.
  source += "class hlaTank {\n" + text(tank->getVariables()) + "\npublic:\n  void init() {\n" +
            text(tank->getInit()) + "  }\n};\n";
  // The exit code is 0 only if the values are right: path has 1 element, mode is 1, count is 3,
  // "abc" has 3 characters and alive is 0 after init, and 1 + 1 + 3 + 3 + 0 - 8 = 0.
  source +=
      "int main() {\n  hlaTank t;\n  t.init();\n  t.mode = e1_On;\n  t.path.push_back(t.where);\n"
      "  t.load.kind = e1_Off;\n  t.load.count = 3;\n  t.name = \"abc\";\n"
      "  return (int)t.path.size() + (int)t.mode + t.load.count + (int)t.name.size() + t.alive - 8;\n}\n";

  const char* src = getenv("CRV_SOURCE_DIR");
  // Checked before the directory is made, so this early exit leaves nothing behind to remove.
  ASSERT_NE(src, nullptr);
  // An array and not a pointer to a literal, because mkdtemp writes the final name over the six X
  // characters.
  char dir[] = "/tmp/omt_modelsXXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string file = std::string(dir) + "/model.cpp";
  {
    FILE* f = fopen(file.c_str(), "w");
    ASSERT_NE(f, nullptr);
    fputs(source.c_str(), f);
    // Closing flushes the text to disk, which must happen before g++ reads the file.
    fclose(f);
  }
  // Warnings count as errors, so the generated text has to compile without any. The program runs
  // only after a successful compile, which lets one status of 0 stand for both steps; what the
  // compiler prints goes to cc.txt.
  const std::string cmd = "g++ -std=c++17 -Wall -Werror -I'" + std::string(src) +
                          "/engine/gen_include' -I'" + std::string(src) + "' -o '" + dir +
                          "/model' '" + file + "' > '" + dir + "/cc.txt' 2>&1 && '" + dir + "/model'";
  const int status = system(cmd.c_str());
  std::string out;
  if (FILE* f = fopen((std::string(dir) + "/cc.txt").c_str(), "r")) {
    char b[4096];
    size_t k;
    while ((k = fread(b, 1, sizeof b, f)) > 0) out.append(b, k);
    fclose(f);
  }
  // Not fatal, so that the directory is still removed below. An empty compiler output together
  // with a nonzero status points at the program's sum and not at the compile.
  EXPECT_EQ(status, 0) << "g++ is needed\n" << out << "\n---\n" << source;
  EXPECT_EQ(system(("rm -rf '" + std::string(dir) + "'").c_str()), 0);
}

}  // namespace
