#include "core/type_codes.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

struct TypeCase {
  int code;
  const char* identifier;  // null: "???"
  const char* tag;
  const char* name;
};

// Rows typed from the published table of codes, chosen among the codes that stored files,
// generated code and the other libraries use, and the rows with a quirk (a shared name, a
// six-letter tag, a tag alone, a hyphen, a name that starts with a digit).
const TypeCase kKnownRows[] = {
    {1, "TT_Logic", "Lgk", "Logic"},
    {8, "TT_Link", "Lnk", "Trans"},
    {14, "TT_Entity", "Ent", "Entity"},
    {17, "TT_Scenario", "Scn", "Scenario"},
    {27, "TT_Database", nullptr, "Database"},
    {31, "TT_ScnCode", nullptr, "Scenario Cls"},
    {61, "TT_Folder", "Folder", "Folder"},
    {67, nullptr, "FPt", nullptr},
    {93, "TT_PlanPoint", "Pln", "Plan"},
    {102, "TT_SqlDb", "Dtb", "Database"},
    {119, "TT_FlightPlan", "Fpl", "Flight-Plan"},
    {124, "TT_Stn4586", nullptr, "4586 Manager"},
    {136, "TT_EntBhvT", nullptr, "EntBTree"},
    {151, "TT_DsplCode", nullptr, "DisplayCode"},
    {162, "TT_PacketDef", "Pkd", "PacketDef"},
};

// Returning std::string makes EXPECT_EQ compare characters instead of pointers, and keeps a null
// from reaching a string constructor.
std::string orUnknown(const char* s) { return s != nullptr ? s : "???"; }

TEST(TypeCodesTest, KnownRowsGiveTheirThreeTexts) {
  for (const auto& c : kKnownRows) {
    EXPECT_EQ(getTreeTagName(c.code), orUnknown(c.identifier)) << c.code;
    EXPECT_EQ(getTypeTag(c.code), orUnknown(c.tag)) << c.code;
    EXPECT_EQ(getTypeName(c.code), orUnknown(c.name)) << c.code;
  }
}

// Every enumerator of MainType with its identifier as the compiler spells it.
struct Named {
  int code;
  const char* identifier;
};
// The # operator takes the spelling of the argument, so the text always equals the enumerator's
// name, and a misspelt one does not compile.
#define NAMED(x) Named{x, #x}
// This list is kept by hand. When a type gains a code and an identifier, add it here too, or the
// round trip test stops on an identifier it cannot find.
const Named kEnumerators[] = {
    NAMED(TT_Logic), NAMED(TT_EPoint), NAMED(TT_XPoint), NAMED(TT_XArrow), NAMED(TT_Task),
    NAMED(TT_Action), NAMED(TT_Group), NAMED(TT_Link), NAMED(TT_Choice), NAMED(TT_Synchro),
    NAMED(TT_Splitter), NAMED(TT_Delay), NAMED(TT_Entity), NAMED(TT_EntLogk), NAMED(TT_EntKnow),
    NAMED(TT_Scenario), NAMED(TT_Component), NAMED(TT_Database), NAMED(TT_Knowledge),
    NAMED(TT_Context), NAMED(TT_Rule), NAMED(TT_ScnCode), NAMED(TT_EntCode), NAMED(TT_GblCode),
    NAMED(TT_Event), NAMED(TT_Fact), NAMED(TT_Model), NAMED(TT_EntModl), NAMED(TT_DataModel),
    NAMED(TT_Graph), NAMED(TT_Curves), NAMED(TT_Matlab), NAMED(TT_Feature), NAMED(TT_Network),
    NAMED(TT_FedItem), NAMED(TT_Socket), NAMED(TT_DisPdu), NAMED(TT_Mesh), NAMED(TT_Player),
    NAMED(TT_Folder), NAMED(TT_Catalog), NAMED(TT_PlyCode), NAMED(TT_Viewer), NAMED(TT_Behavior),
    NAMED(TT_State), NAMED(TT_Text), NAMED(TT_Watcher), NAMED(TT_EventLst), NAMED(TT_FactLst),
    NAMED(TT_OrderLst), NAMED(TT_Trigger), NAMED(TT_Chart), NAMED(TT_Batch), NAMED(TT_HLA),
    NAMED(TT_LAN), NAMED(TT_DIS), NAMED(TT_SomItem), NAMED(TT_FomItem), NAMED(TT_OmtItem),
    NAMED(TT_RoutineList), NAMED(TT_Routine), NAMED(TT_PlanPoint), NAMED(TT_Pattern),
    NAMED(TT_Formation), NAMED(TT_SqlDb), NAMED(TT_SqlTable), NAMED(TT_Simulink),
    NAMED(TT_GlStudio), NAMED(TT_Sprite), NAMED(TT_HMI), NAMED(TT_Road), NAMED(TT_FlightPlan),
    NAMED(TT_FlightPoint), NAMED(TT_SearchPath), NAMED(TT_Stn4586), NAMED(TT_StnMsg),
    NAMED(TT_StnDef), NAMED(TT_CigiPkt), NAMED(TT_RoadMgr), NAMED(TT_WindMgr), NAMED(TT_MeshMgr),
    NAMED(TT_Orbit), NAMED(TT_SpaceDb), NAMED(TT_Satellite), NAMED(TT_Function),
    NAMED(TT_OrbitTLE), NAMED(TT_EntBhvT), NAMED(TT_BehaveTree), NAMED(TT_BtRoot),
    NAMED(TT_BtDecorator), NAMED(TT_BtComposite), NAMED(TT_BtLeaf), NAMED(TT_WebMap),
    NAMED(TT_SvgMap), NAMED(TT_Earth), NAMED(TT_DDS), NAMED(TT_Topic), NAMED(TT_TopicDef),
    NAMED(TT_TopicType), NAMED(TT_TopicEnum), NAMED(TT_TopicUnion), NAMED(TT_DsplCode),
    NAMED(TT_BaseCode), NAMED(TT_HmiWin), NAMED(TT_HmiPanel), NAMED(TT_LogicMgr),
    NAMED(TT_KnowledgeMgr), NAMED(TT_BTreeMgr), NAMED(TT_PacketDef)
};
#undef NAMED

// Every code from -5 to 1199 that has a text of some kind.
std::vector<int> namedCodes() {
  // Filled in ascending order, which the uniqueness test below relies on for its early exit and
  // for deciding which of two equal names came first.
  std::vector<int> codes;
  // The range starts below zero and runs past the sprite names at 1001 to 1016 and the wildcards
  // at 1111 and 1112, so stray texts around them are noticed.
  for (int code = -5; code < 1200; code++) {
    // One known text is enough: code 67 has just a tag, and the sprite and feature codes have just
    // a display name.
    if (std::string(getTreeTagName(code)) != "???" || std::string(getTypeTag(code)) != "???" ||
        std::string(getTypeName(code)) != "???")
      codes.push_back(code);
  }
  return codes;
}

TEST(TypeCodesTest, IdentifiersRoundTripThroughTheirCodes) {
  std::map<std::string, int> byIdentifier;
  for (const auto& e : kEnumerators) byIdentifier[e.identifier] = e.code;
  // A repeated identifier would collapse into one map key, so equal sizes prove that the list
  // names each enumerator once.
  ASSERT_EQ(byIdentifier.size(), sizeof kEnumerators / sizeof kEnumerators[0]);
  // identifier -> code -> identifier: each enumerator's code gives back its own identifier,
  // and has a display name.
  for (const auto& e : kEnumerators) {
    // Two enumerators sharing a value would fail here as well, since one code can give back only
    // one identifier.
    EXPECT_STREQ(getTreeTagName(e.code), e.identifier) << e.code;
    EXPECT_STRNE(getTypeName(e.code), "???") << e.identifier;
  }
  // code -> identifier -> code: every identifier a code gives is the enumerator of that code.
  for (int code : namedCodes()) {
    std::string identifier = getTreeTagName(code);
    // Codes known just by a tag or a display name have nothing to map back.
    if (identifier == "???") continue;
    auto found = byIdentifier.find(identifier);
    // Must be an ASSERT: the next line dereferences the iterator, which would be invalid at end().
    ASSERT_NE(found, byIdentifier.end()) << code << " " << identifier;
    EXPECT_EQ(found->second, code) << identifier;
  }
}

TEST(TypeCodesTest, NoTwoCodesShareATagOrIdentifier) {
  std::map<std::string, int> tags, identifiers, names;
  for (int code : namedCodes()) {
    // Leaving the loop is enough because the codes ascend; nothing after this point belongs to the
    // main table.
    if (code > 500) break;  // the sprite and feature kinds' names follow
    std::string tag = getTypeTag(code), identifier = getTreeTagName(code),
                name = getTypeName(code);
    if (tag != "???") {
      // emplace leaves an existing entry alone and reports false, so tags[tag] in the message
      // still names the first owner.
      EXPECT_TRUE(tags.emplace(tag, code).second)
          << "tag " << tag << " of " << code << " also belongs to " << tags[tag];
      // Every tag has three letters but that of the folder.
      EXPECT_EQ(tag.size(), code == TT_Folder ? 6u : 3u) << code;
    }
    if (identifier != "???") {
      EXPECT_TRUE(identifiers.emplace(identifier, code).second)
          << identifier << " of " << code << " also belongs to " << identifiers[identifier];
    }
    // Display names go into file names: only the SQL database shares one (with the database).
    if (name != "???" && !names.emplace(name, code).second) {
      // Reached on a repeated name. TT_Database is 27 and TT_SqlDb is 102, so the ascending scan
      // stores the first and meets the clash at the second; any other pair fails these checks.
      EXPECT_EQ(name, "Database") << code;
      EXPECT_EQ(names[name], TT_Database) << code;
      EXPECT_EQ(code, TT_SqlDb);
    }
  }
  // The loop has shown the identifiers to be distinct; the count shows that the lookups yield as
  // many as the enumeration list holds.
  EXPECT_EQ(identifiers.size(), sizeof kEnumerators / sizeof kEnumerators[0]);
}

TEST(TypeCodesTest, CodesOutsideTheTableGiveUnknown) {
  // Starts with the exception, then adds the enumerators, so whatever is left over in the scanned
  // range must be unknown.
  std::set<int> listed = {67};  // the one code with a tag and no identifier
  for (const auto& e : kEnumerators) listed.insert(e.code);
  for (int code = -5; code < 1200; code++) {
    if (listed.count(code)) continue;
    EXPECT_STREQ(getTreeTagName(code), "???") << code;
    EXPECT_STREQ(getTypeTag(code), "???") << code;
    // Codes 501 to 516 and 1001 to 1016 may have a display name, though still no tag or
    // identifier. Gaps inside these bands, such as 506, are covered by the table of kinds further
    // down.
    bool namedKind = (code > 500 && code < 517) || (code > 1000 && code < 1017);
    if (!namedKind) {
      EXPECT_STREQ(getTypeName(code), "???") << code;
    }
  }
  // Spot checks on the edges: 500 and 1000 are the bases to which a kind is added, and kind 0 has
  // no display name; 1111 and 1112 are the wildcards, which have none either.
  for (int code : {0, 12, 1000, 1111, 1112, 500}) {
    EXPECT_STREQ(getTypeTag(code), "???") << code;
    EXPECT_STREQ(getTypeName(code), "???") << code;
  }
}

TEST(TypeCodesTest, EnumerationValuesAndWildcards) {
  // Checked at compile time, so renumbering one of these enumerators stops the build instead of
  // failing a test run.
  static_assert(TT_Logic == 1 && TT_Entity == 14 && TT_Scenario == 17, "codes");
  static_assert(TT_Link == 8 && TT_FlightPoint == 121 && TT_PacketDef == 162, "codes");
  static_assert(ALL == 1112 && ALL_SELECTED == 1111, "wildcards");
  EXPECT_STREQ(getTreeTagName(TT_StnMsg), "TT_StnMsg");
  EXPECT_STREQ(getTypeName(TT_FlightPlan), "Flight-Plan");
  // Both codes give the same display name, so a name alone cannot be turned back into a code.
  EXPECT_STREQ(getTypeName(27), "Database");
  EXPECT_STREQ(getTypeName(102), "Database");
}

TEST(TypeCodesTest, SpriteAndFeatureKinds) {
  // One number read in two independent ways, as a sprite kind and as a feature kind, each with its
  // identifier and its display name.
  struct Kind {
    int kind;
    const char* sprite;
    const char* spriteName;  // getTypeName(1000 + kind)
    const char* feature;
    const char* featureName;  // getTypeName(500 + kind)
  };
  // Sprite kinds run without gaps from 0 to 16, while feature kinds skip 6 to 8 and 11 to 13.
  // Display names are not always the identifier without its prefix: FT_SZone shows as "SpZone" and
  // FT_SPattern as "SearchPattern". The rows 17 and -1 lie just outside both ranges.
  const Kind kinds[] = {
      {0, "SP_Void", "???", "FT_Void", "???"},
      {1, "SP_TexShape", "TexShape", "FT_LocPoint", "LocPoint"},
      {2, "SP_Rotator", "Rotator", "FT_TrajPoint", "TrajPoint"},
      {3, "SP_Lamp", "Lamp", "FT_Trajectory", "Trajectory"},
      {4, "SP_Knob", "Knob", "FT_SZone", "SpZone"},
      {5, "SP_Switch", "Switch", "FT_Shape", "ZoneShape"},
      {6, "SP_Slider", "Slider", "???", "???"},
      {7, "SP_Label", "Label", "???", "???"},
      {8, "SP_CheckBox", "CheckBox", "???", "???"},
      {9, "SP_TextField", "TextField", "FT_PathPoint", "PathPoint"},
      {10, "SP_ValueList", "ValueList", "FT_Path", "Path"},
      {11, "SP_ImageList", "ImageList", "???", "???"},
      {12, "SP_Strip", "Strip", "???", "???"},
      {13, "SP_Horizon", "Horizon", "???", "???"},
      {14, "SP_Gdi", "Gdi", "FT_SPattern", "SearchPattern"},
      {15, "SP_GdiMap", "GdiMap", "FT_SearchArea", "SearchArea"},
      {16, "SP_GdiOsg", "GdiOsg", "FT_AreaGate", "SearchAreaGate"},
      {17, "???", "???", "???", "???"},
      {-1, "???", "???", "???", "???"},
  };
  for (const auto& k : kinds) {
    EXPECT_STREQ(getSpriteKindName(k.kind), k.sprite) << k.kind;
    EXPECT_STREQ(getFeatureKindName(k.kind), k.feature) << k.kind;
    // Kind -1 would turn into codes 999 and 499, which lie outside the two name bands, so it is
    // tried on the kind lookups alone.
    if (k.kind >= 0) {
      // The same kind is offset by a different base for each family: kind 9 is "TextField" at 1009
      // and "PathPoint" at 509.
      EXPECT_STREQ(getTypeName(1000 + k.kind), k.spriteName) << k.kind;
      EXPECT_STREQ(getTypeName(500 + k.kind), k.featureName) << k.kind;
    }
  }
  static_assert(SP_Strip == 12 && FT_AreaGate == 16 && FT_PathPoint == 9, "kinds");
}

}  // namespace
