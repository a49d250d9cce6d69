// The send and user-value blocks of publisher items: goldens of the blocks for the IEEE 1516
// kinds and the HLA 1.3 kinds, the pending list's order, the type tables.
#include "codegen/families/networks/hla/hla_blocks.h"

#include <gtest/gtest.h>

#include <string>

#include "codegen/families/networks/hla/tests/hla_fixture.h"
#include "codegen/tests/support/gen_test_env.h"
#include "networks/hla/omt_items.h"

using hlatest::addEntry;
using hlatest::addItem;
using hlatest::setSection;

namespace {

// Collects what flushPendingBlocks writes into a string. The flush also empties the list, so a
// second call gives "" until a block is queued again; a test that checks the same text more than
// once must keep the returned string.
std::string flushed() {
  return gentest::emit([](FILE* f) { flushPendingBlocks(f); });
}

// The list behind pendingBlocks() outlives a single test, so it is cleared both before and after
// each one. Otherwise a block left over by one test would turn up in the flushed text of the next.
// The FedList is a member and so starts fresh for every test.
class BlockTest : public testing::Test {
 protected:
  void SetUp() override {
    gentest::setUpProcess();
    pendingBlocks().clear();
  }
  void TearDown() override { pendingBlocks().clear(); }
  FedList fed;
};

TEST(HlaTypes, CTypeAndConverterOfTheDataTypes) {
  const struct {
    const char* type;
    const char* cType;
    // Three outcomes must stay apart: a name is a function to wrap around the value, "" means the
    // text is used as it stands, and null means there is no conversion.
    const char* converter;  // null: cannot convert
  } cases[] = {
      {"HLAinteger16BE", "short", "atoi"},
      {"HLAinteger32BE", "int", "atoi"},
      {"HLAinteger64LE", "long", "atoi"},
      {"hlaoctet", "char", "atoi"},
      {"unsignedshort", "unsigned short", "atoi"},
      {"HLAfloat32BE", "float", "atof"},
      {"HLAfloat64BE", "double", "atof"},
      {"String", "std::string", ""},
      {"HLAASCIIstring", "std::string", ""},
      {"HLAunicodeString", "std::wstring", "char2wstring"},
      {"HLAboolean", "HLAboolean", "atoi"},
      {"Vec3D", "Vec3D", nullptr},
      {"char*", "char*", ""},
      // "int" anywhere gives atoi: the rows are tried in order.
      {"PointInteger", "PointInteger", "atoi"},
  };
  // A type the tables don't know keeps its own name as C type: Vec3D stays Vec3D and has no
  // converter. The two lookups are independent, so PointInteger also keeps its name yet still gets
  // atoi.
  for (const auto& c : cases) {
    EXPECT_STREQ(hlaCTypeName(c.type), c.cType) << c.type;
    const char* conv = hlaValueConverter(c.type);
    if (c.converter) {
      // ASSERT rather than EXPECT: the first type that wrongly has no converter ends the test, and
      // the rows after it are not tried.
      ASSERT_NE(conv, nullptr) << c.type;
      EXPECT_STREQ(conv, c.converter) << c.type;
    } else {
      EXPECT_EQ(conv, nullptr) << c.type;
    }
  }
}

TEST_F(BlockTest, PendingBlocksAreWrittenNewestFirstThenForgotten) {
  appendPendingBlock("A\n");
  appendPendingBlock("B\n");
  appendPendingBlock("C\n");
  // Blocks appended as A, B, C come out as C, B, A. The goldens below that queue several blocks
  // rely on this order.
  EXPECT_EQ(flushed(), "C\nB\nA\n");
  EXPECT_EQ(flushed(), "");
}

// ---- IEEE 1516 ------------------------------------------------------------------------------

// A worked example: kind 3, a published Fire with an automatic HLAfloat64BE speed.
TEST_F(BlockTest, AutomaticFloatParameterOfAPublishedInteraction) {
  fed.def.rtiKind = 3;
  // The 7 comes back as the first argument of sendInteraction, and the 21 and 22 of the entries
  // below as its second argument and as the getValue index. The final 1 goes with interaction
  // items; object class items are added with 0.
  FedItem* item = addItem(fed, "Shots", 7, 0, 1);
  SomEntry* fire = addEntry(item, SOM_Interaction, "Fire", 21);
  // After the id come the active flag, the data type and the automatic flag. With the last one
  // set, the conversion code is generated from the type instead of being taken from a section of
  // the entry.
  addEntry(item, SOM_Parameter, "speed", 22, 1, "HLAfloat64BE", 1);
  // The block goes to the pending list and not to f, which is why the direct output is empty. The
  // return value is the number of parameters handled, here one.
  std::string direct = gentest::emit([&](FILE* f) { EXPECT_EQ(gen1516UserDataBlock(f, item, fire, 0), 1); });
  EXPECT_EQ(direct, "");
  // Member names are built from the entry names: Fire gives _pIfire and speed gives SpeedId. The C
  // type of HLAfloat64BE, double, serves both for the local variable and for the sizeof.
  EXPECT_EQ(flushed(),
            "   { ParameterHandleValueMap parameters;\n"
            "     value = intfc->getValue(22); // = Fire.speed\n"
            "     double _speed = atof(value);\n"
            "parameters[cv_amb->_pIfire.SpeedId] = VariableLengthData(&_speed, sizeof(double));;\n"
            "     cv_amb->sendInteraction(7, 21, parameters);  // Fire\n"
            "     if (cv_rtc->doMonitor(EE_HLA)) traceIt(2);\n"
            "   }\n");
}

TEST_F(BlockTest, StringsConvertWithoutAFunctionAndUnknownTypesAreCommented) {
  fed.def.rtiKind = 4;
  // Verbose adds the printf line after each getValue; the example above runs without it and has
  // none.
  fed.verbose = 1;
  FedItem* item = addItem(fed, "Shots", 7, 0, 1);
  SomEntry* fire = addEntry(item, SOM_Interaction, "Fire", 21);
  addEntry(item, SOM_Parameter, "label", 22, 1, "HLAASCIIstring", 1);
  addEntry(item, SOM_Parameter, "where", 23, 1, "Vec3D", 1);
  addEntry(item, SOM_Parameter, "text", 24, 1, "HLAunicodeString", 1);
  // The count is 3 although Vec3D cannot be converted: "where" is still read and traced, but only
  // a comment stands for its conversion and nothing is stored in the map for it.
  gentest::emit([&](FILE* f) { EXPECT_EQ(gen1516UserDataBlock(f, item, fire, 0), 3); });
  // Strings are sent with size()+1, so the terminating null of label travels along. The local
  // types are written as plain string and wstring, without the std:: that hlaCTypeName returns.
  EXPECT_EQ(flushed(),
            "   { ParameterHandleValueMap parameters;\n"
            "     value = intfc->getValue(22); // = Fire.label\n"
            "     if (GOTSTR(value)) printf(\"update Fire.label with: %s\\n\", value); \n"
            "     string _label = (value);\n"
            "parameters[cv_amb->_pIfire.LabelId] = VariableLengthData(_label.c_str(), _label.size()+1);;\n"
            "     value = intfc->getValue(23); // = Fire.where\n"
            "     if (GOTSTR(value)) printf(\"update Fire.where with: %s\\n\", value); \n"
            "    // Vec3D _where = cannot convert!\n"
            "     value = intfc->getValue(24); // = Fire.text\n"
            "     if (GOTSTR(value)) printf(\"update Fire.text with: %s\\n\", value); \n"
            "     wstring _text = char2wstring(value);\n"
            "parameters[cv_amb->_pIfire.TextId] = VariableLengthData(_text.c_str(), _text.size()+1);;\n"
            "     cv_amb->sendInteraction(7, 21, parameters);  // Fire\n"
            "     if (cv_rtc->doMonitor(EE_HLA)) traceIt(2);\n"
            "   }\n");
}

TEST_F(BlockTest, ObjectUpdateOnlyFromAttributeContainerLines1516) {
  fed.def.rtiKind = 3;
  FedItem* item = addItem(fed, "Planes", 5, 0, 0);
  SomEntry* plane = addEntry(item, SOM_ObjectClass, "Aircraft", 11);
  // The qualified name appears only in the heading comment of the block; the updateObject line
  // still ends with the short name Aircraft.
  plane->qualifiedName = "Vehicle.Aircraft";
  addEntry(item, SOM_Attribute, "speed", 12);   // default code text: no container line
  SomEntry* alt = addEntry(item, SOM_Attribute, "alt", 13);
  // For an object class a mapping line with "<-" does not count as a container line. The same form
  // in an interaction's parameter is translated into code, as the next test shows.
  setSection(alt, SomEntry::Code, "\"alt\" <- (float) &alt;\n");
  // Nothing counted: no block at all.
  gen1516SendBlock(item, plane, 0);
  EXPECT_TRUE(pendingBlocks().empty());

  // Holds a proper container line but is inactive, so it shows that the active flag is tested as
  // well as the text.
  SomEntry* off = addEntry(item, SOM_Attribute, "off", 14, 0);
  setSection(off, SomEntry::Code, "attributes[cv_amb->_pOaircraft.OffId] = VariableLengthData(&o, 4);\n");
  SomEntry* heading = addEntry(item, SOM_Attribute, "heading", 15);
  // The container line is found even though a comment precedes it, and it is written without its
  // two leading blanks: the search below expects it right after a line break.
  setSection(heading, SomEntry::Code,
             "  // the heading\n  attributes[cv_amb->_pOaircraft.HeadingId] = VariableLengthData(&h, sizeof(h));\n");
  gen1516SendBlock(item, plane, 0);
  const std::string block = flushed();
  // 62 is the length of the two expected lines, 22 characters for the heading and 40 for the map
  // declaration, line breaks included. It must change together with the literal.
  EXPECT_EQ(block.substr(0, 62), "  // Vehicle.Aircraft\n  { AttributeHandleValueMap attributes;\n");
  EXPECT_NE(block.find("\nattributes[cv_amb->_pOaircraft.HeadingId] = VariableLengthData(&h, sizeof(h));\n"
                       "    cv_amb->updateObject(5, 11, entity, attributes); // Aircraft\n"
                       "    if (cv_rtc->doMonitor(EE_HLA)) traceIt(2);\n"
                       "  }\n"),
            std::string::npos)
      << block;
  // The mapping line of alt left an empty line; the inactive attribute wrote nothing.
  EXPECT_EQ(block.find("alt"), std::string::npos) << block;
  EXPECT_EQ(block.find("OffId"), std::string::npos) << block;
  EXPECT_NE(block.find("\n\nattributes[cv_amb->_pOaircraft.HeadingId]"), std::string::npos) << block;
}

TEST_F(BlockTest, InteractionIsSentEvenWithoutParameterLines1516) {
  fed.def.rtiKind = 1;
  FedItem* item = addItem(fed, "Shots", 7, 0, 1);
  SomEntry* fire = addEntry(item, SOM_Interaction, "Fire", 21);
  SomEntry* speed = addEntry(item, SOM_Parameter, "speed", 22);
  setSection(speed, SomEntry::Code, "// only words\n");
  // An object class without container lines gives no block, but an interaction is an event in
  // itself: it is sent with an empty parameter map.
  gen1516SendBlock(item, fire, 0);
  EXPECT_EQ(flushed(),
            "     { ParameterHandleValueMap parameters;\n"
            "       cv_amb->sendInteraction(7, 21, parameters);  // Fire\n"
            "       if (cv_rtc->doMonitor(EE_HLA)) traceIt(2);\n"
            "  }\n");
  // The type in the cast becomes the size: (float) &s turns into &s, sizeof(float). For kind 1 the
  // value is wrapped in ParameterValue, where the user-value goldens of kinds 3 and 4 have
  // VariableLengthData.
  setSection(speed, SomEntry::Code, "\"speed\" <- (float) &s;\n");
  gen1516SendBlock(item, fire, 0);
  EXPECT_EQ(flushed(),
            "     { ParameterHandleValueMap parameters;\n"
            "parameters[cv_amb->_pIfire.SpeedId] = ParameterValue(&s, sizeof(float));;\n"
            "       cv_amb->sendInteraction(7, 21, parameters);  // Fire\n"
            "       if (cv_rtc->doMonitor(EE_HLA)) traceIt(2);\n"
            "  }\n");
}

TEST_F(BlockTest, UserValuesOfAnObjectWithDataModelAndGuardedAutomaticAttribute1516) {
  fed.def.rtiKind = 3;
  FedItem* item = addItem(fed, "Planes", 5, 0, 0);
  item->dataModelName = "PlaneData";
  SomEntry* plane = addEntry(item, SOM_ObjectClass, "Aircraft", 11);
  addEntry(item, SOM_Attribute, "speed", 12, 1, "HLAfloat64BE", 1);
  addEntry(item, SOM_Attribute, "skip", 13, 0);
  SomEntry* track = addEntry(item, SOM_Attribute, "track", 14, 1, "TrackArray");
  addEntry(item, SOM_Attribute, "name", 15, 1, "HLAASCIIstring", 0);
  // Gives the model an array with the name of track's data type. The attribute is dropped through
  // this name match, since its own flags would let it pass.
  auto* array = static_cast<OmtArray*>(fed.omt.newItem(OMT_Array, 0, 0, "TrackArray"));
  array->cardinality = "dynamic";
  // A string type passes even when the model holds a dynamic array of that name.
  auto* names = static_cast<OmtArray*>(fed.omt.newItem(OMT_Array, 0, 0, "HLAASCIIstring"));
  names->cardinality = "Dynamic";
  (void)track;
  // Queued before the Aircraft block, so it must come out after it.
  appendPendingBlock("   // an earlier block\n");
  const std::string out = gentest::emit([&](FILE* f) {
    // Counts speed and name. The inactive skip and the dynamic array track are left out, while
    // name counts without being automatic.
    EXPECT_EQ(gen1516UserDataBlock(f, item, plane, 0), 2);
    // Flushing into the same file shows both routes in one text: the data-model line is written to
    // f at once, the block only arrives with the flush.
    flushPendingBlocks(f);
  });
  EXPECT_EQ(out.substr(0, out.find("   // Aircraft\n")),
            "   local = entity? (PlaneData*)entity->findDataModel(\"PlaneData\"): NULL;\n");
  // If the heading were absent, find would give npos and substr would throw, which also fails the
  // test.
  const std::string block = out.substr(out.find("   // Aircraft\n"));
  // Compares only up to the value of name, so the code for that attribute is not pinned here. The
  // store of speed is guarded by GOTSTR, so an attribute without a value is not put into the
  // update; the parameter in the Fire example has no such guard.
  EXPECT_EQ(block.substr(0, block.find("     value = intfc->getValue(15)")),
            "   // Aircraft\n"
            "   { AttributeHandleValueMap attributes;\n"
            "     value = intfc->getValue(12); // = Aircraft.speed\n"
            "     double _speed = atof(value);\n"
            "     if (GOTSTR(value)) attributes[cv_amb->_pOaircraft.SpeedId] = VariableLengthData(&_speed, sizeof(double));;\n");
  EXPECT_NE(block.find("     cv_amb->updateObject(5, 11, entity, attributes); // Aircraft\n"
                       "     if (cv_rtc->doMonitor(EE_HLA)) traceIt(2);\n"
                       "   }\n"
                       "   // an earlier block\n"),
            std::string::npos)
      << block;
  EXPECT_EQ(block.find("getValue(13)"), std::string::npos) << block;
  EXPECT_EQ(block.find("getValue(14)"), std::string::npos) << block;
}

TEST_F(BlockTest, InactiveObjectHasNoUserValuesWhileAnInteractionKeepsItsBraces1516) {
  fed.def.rtiKind = 3;
  FedItem* item = addItem(fed, "Planes", 5, 0, 0);
  SomEntry* plane = addEntry(item, SOM_ObjectClass, "Aircraft", 11, 0);
  addEntry(item, SOM_Attribute, "speed", 12, 1, "HLAfloat64BE", 1);
  // The inactive class decides alone: speed is active and automatic, yet nothing is counted or
  // queued.
  std::string direct = gentest::emit([&](FILE* f) { EXPECT_EQ(gen1516UserDataBlock(f, item, plane, 0), 0); });
  EXPECT_EQ(direct, "");
  EXPECT_TRUE(pendingBlocks().empty());

  FedItem* shots = addItem(fed, "Shots", 7, 0, 1);
  SomEntry* fire = addEntry(shots, SOM_Interaction, "Fire", 21, 0);
  addEntry(shots, SOM_Parameter, "speed", 22, 0);
  gentest::emit([&](FILE* f) { EXPECT_EQ(gen1516UserDataBlock(f, shots, fire, 0), 0); });
  // The map is declared and the braces are closed, but there is no sendInteraction line, since
  // neither Fire nor its parameter is active.
  EXPECT_EQ(flushed(), "   { ParameterHandleValueMap parameters;\n   }\n");
}

// ---- HLA 1.3 --------------------------------------------------------------------------------

TEST_F(BlockTest, ObjectSendBlockCountsOnlyHandWrittenAdds13) {
  fed.def.rtiKind = 2;
  FedItem* item = addItem(fed, "Planes", 5, 0, 0);
  SomEntry* plane = addEntry(item, SOM_ObjectClass, "Aircraft", 11);
  SomEntry* speed = addEntry(item, SOM_Attribute, "speed", 12);
  // As in the 1516 object block, a mapping line is not a hand-written add and does not make the
  // block necessary.
  setSection(speed, SomEntry::Code, "// comment\n\"speed\" <- (float) &speed;\n");
  // Only comments and a mapping line: no block, the position given back.
  EXPECT_EQ(genHla13SendBlock(item, plane, 0), 0);
  EXPECT_TRUE(pendingBlocks().empty());

  SomEntry* skipped = addEntry(item, SOM_Attribute, "off", 13, 0);
  setSection(skipped, SomEntry::Code, "attributes->add(cv_amb->_pOaircraft.OffId, (char*)&o, 4);\n");
  SomEntry* alt = addEntry(item, SOM_Attribute, "alt", 14);
  setSection(alt, SomEntry::Code, "attributes->add(cv_amb->_pOaircraft.AltId, (char*)&alt, sizeof(alt));\n");
  addEntry(item, SOM_ObjectClass, "Ship", 15);
  // The result is a position, not a count: Aircraft is entry 0, then speed 1, off 2 and alt 3, and
  // Ship starts the next class. So 3 is the last entry belonging to Aircraft, while the number of
  // adds appears in create(1).
  EXPECT_EQ(genHla13SendBlock(item, plane, 0), 3);
  // The empty line is what remains of speed's section. The 1.3 factory returns a set on the heap
  // that the caller owns, hence the delete after the update; the 1516 map is a local value and
  // needs none.
  EXPECT_EQ(flushed(),
            "   // Aircraft\n"
            "   { RTI::AttributeHandleValuePairSet* attributes = RTI::AttributeSetFactory().create(1);\n"
            "\n"
            "attributes->add(cv_amb->_pOaircraft.AltId, (char*)&alt, sizeof(alt));\n"
            "     cv_amb->updateObject(5, 11, entity, attributes); // Aircraft\n"
            "     if (cv_rtc->doMonitor(EE_HLA)) traceIt(2);\n"
            "     delete attributes;\n"
            "   }\n");
}

TEST_F(BlockTest, InteractionSendBlockAlwaysMadeAndParametersMapped13) {
  fed.def.rtiKind = 7;
  FedItem* item = addItem(fed, "Shots", 7, 0, 1);
  SomEntry* fire = addEntry(item, SOM_Interaction, "Fire", 21);
  SomEntry* speed = addEntry(item, SOM_Parameter, "speed", 22);
  setSection(speed, SomEntry::Code, "// nothing\n");
  // No parameter line counts, so the position stays 0 and the set is created with room for 0, but
  // the interaction is still sent.
  EXPECT_EQ(genHla13SendBlock(item, fire, 0), 0);
  EXPECT_EQ(flushed(),
            "     { RTI::ParameterHandleValuePairSet* parameters = RTI::ParameterSetFactory::create(0);\n"
            "       cv_amb->sendInteraction(7, 21, parameters);  // Fire\n"
            "       if (monitor) traceIt(2);\n"
            "       delete parameters;\n"
            "     }\n");
  // This mapping gives address and size itself instead of a cast to a type. Both are carried over,
  // with (char*) put before the address.
  setSection(speed, SomEntry::Code, "\"speed\" <- (&s, sizeof(s));\n");
  EXPECT_EQ(genHla13SendBlock(item, fire, 0), 1);
  EXPECT_EQ(flushed(),
            "     { RTI::ParameterHandleValuePairSet* parameters = RTI::ParameterSetFactory::create(1);\n"
            "parameters->add(cv_amb->_pIfire.SpeedId,(char*)&s, sizeof(s));\n"
            "       cv_amb->sendInteraction(7, 21, parameters);  // Fire\n"
            "       if (monitor) traceIt(2);\n"
            "       delete parameters;\n"
            "     }\n");
}

TEST_F(BlockTest, UserValuesOfAnObject13) {
  fed.def.rtiKind = 5;
  fed.verbose = 1;
  FedItem* item = addItem(fed, "Planes", 5, 0, 0);
  item->dataModelName = "PlaneData";
  SomEntry* plane = addEntry(item, SOM_ObjectClass, "Aircraft", 11);
  addEntry(item, SOM_Attribute, "speed", 12, 1, "HLAfloat64BE", 1);
  addEntry(item, SOM_Attribute, "skip", 13, 0);
  SomEntry* alt = addEntry(item, SOM_Attribute, "alt", 14, 1, "HLAfloat32BE", 0);
  // The user-value block of a non-automatic attribute copies its Variables section, not the Code
  // section that the send blocks read. The copied text has to do its own conversion and its own
  // add.
  setSection(alt, SomEntry::Variables, "float a = atof(value);\nattributes->add(cv_amb->_pOaircraft.AltId, (char*)&a, 4);\n");
  // Active and automatic, yet left out because its type is a dynamic array. The 1516 test spells
  // the cardinality "dynamic" and this one "Dynamic"; both have to be recognised.
  addEntry(item, SOM_Attribute, "track", 15, 1, "TrackArray", 1);
  auto* array = static_cast<OmtArray*>(fed.omt.newItem(OMT_Array, 0, 0, "TrackArray"));
  array->cardinality = "Dynamic";
  const std::string out = gentest::emit([&](FILE* f) {
    EXPECT_EQ(genHla13UserDataBlock(f, item, plane, 0), 2);
    flushPendingBlocks(f);
  });
  // Unlike the 1516 block, an automatic attribute is added as text, with strlen(value)+1 bytes and
  // no atof, whatever its type. The nb in create(nb) is written literally as a variable of the
  // generated code. Despite verbose, alt gets no printf line, as its code is hand-written.
  EXPECT_EQ(out,
            "    local = entity? (PlaneData*)entity->findDataModel(\"PlaneData\"): NULL;\n"
            "   // Aircraft\n"
            "   { RTI::AttributeHandleValuePairSet* attributes = RTI::AttributeSetFactory().create(nb);\n"
            "     value = intfc->getValue(12); // = Aircraft.speed\n"
            "     if (GOTSTR(value)) printf(\"update Aircraft.speed with: %s\\n\", value); \n"
            "     if (GOTSTR(value)) attributes->add(cv_amb->_pOaircraft.SpeedId, value, strlen(value)+1);;\n"
            "     value = intfc->getValue(14); // = Aircraft.alt\n"
            "float a = atof(value);\n"
            "attributes->add(cv_amb->_pOaircraft.AltId, (char*)&a, 4);\n"
            "     cv_amb->updateObject(5, 11, entity, attributes); // Aircraft\n"
            "     if (cv_rtc->doMonitor(EE_HLA)) traceIt(2);\n"
            "     delete attributes;\n"
            "   }\n");
}

TEST_F(BlockTest, UserValuesOfAnInteractionAndEmptyBlocks13) {
  fed.def.rtiKind = 2;
  FedItem* item = addItem(fed, "Shots", 7, 0, 1);
  item->dataModelName = "ShotData";  // an interaction item writes no data-model line
  SomEntry* fire = addEntry(item, SOM_Interaction, "Fire", 21);
  addEntry(item, SOM_Parameter, "speed", 22, 1, "HLAfloat64BE", 1);
  std::string out = gentest::emit([&](FILE* f) {
    EXPECT_EQ(genHla13UserDataBlock(f, item, fire, 0), 1);
    flushPendingBlocks(f);
  });
  EXPECT_EQ(out,
            "   { RTI::ParameterHandleValuePairSet* parameters = RTI::ParameterSetFactory::create(nb);\n"
            "     value = intfc->getValue(22); // = Fire.speed\n"
            "     if (GOTSTR(value)) parameters->add(cv_amb->_pIfire.SpeedId, value, strlen(value)+1);;\n"
            "     cv_amb->sendInteraction(7, 21, parameters);  // Fire\n"
            "     if (cv_rtc->doMonitor(EE_HLA)) traceIt(2);\n"
            "     delete parameters;\n"
            "   }\n");

  // An active object class without eligible attributes: its comment and its set, made and
  // deleted again (no update); an inactive one: nothing.
  FedItem* planes = addItem(fed, "Planes", 5, 0, 0);
  SomEntry* plane = addEntry(planes, SOM_ObjectClass, "Aircraft", 11);
  addEntry(planes, SOM_Attribute, "speed", 12, 0);
  out = gentest::emit([&](FILE* f) {
    // A return of 0 does not mean that nothing was queued: the active class still leaves its block
    // in the list. Only the next call, with the class inactive, adds none.
    EXPECT_EQ(genHla13UserDataBlock(f, planes, plane, 0), 0);
    plane->active = 0;
    EXPECT_EQ(genHla13UserDataBlock(f, planes, plane, 0), 0);
    fire->active = 0;
    addEntry(item, SOM_Parameter, "off", 23, 0);
    // Entry 1 is speed, right after Fire at 0. With it switched off and the new parameter inactive
    // too, the interaction has nothing left to send.
    item->entry(1)->active = 0;
    EXPECT_EQ(genHla13UserDataBlock(f, item, fire, 0), 0);
    flushPendingBlocks(f);
  });
  // The Fire block was queued last and so comes first. Aircraft appears once, although it was
  // asked for twice.
  EXPECT_EQ(out,
            "   { RTI::ParameterHandleValuePairSet* parameters = RTI::ParameterSetFactory::create(nb);\n"
            "     delete parameters;\n"
            "   }\n"
            "   // Aircraft\n"
            "   { RTI::AttributeHandleValuePairSet* attributes = RTI::AttributeSetFactory().create(nb);\n"
            "     delete attributes;\n"
            "   }\n");
}

}  // namespace
