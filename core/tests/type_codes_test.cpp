#include "core/type_codes.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

struct TypeCase {
  int code;
  const char* identifier;  // null: "???"
  const char* tag;
  const char* name;
};

// The whole table of codes with their three texts.
const TypeCase kTable[] = {
    {1, "TT_Logic", "Lgk", "Logic"},
    {2, "TT_EPoint", "EPt", "EPoint"},
    {3, "TT_XPoint", "XPt", "XPoint"},
    {4, "TT_XArrow", "Arw", "Arrow"},
    {5, "TT_Task", "Tsk", "Task"},
    {6, "TT_Action", "Act", "Action"},
    {7, "TT_Group", "Grp", "Group"},
    {8, "TT_Link", "Lnk", "Trans"},
    {9, "TT_Choice", "Chc", "Choice"},
    {10, "TT_Synchro", "Syn", "Synchro"},
    {11, "TT_Splitter", "Spl", "Splitter"},
    {13, "TT_Delay", "Dly", "Delay"},
    {14, "TT_Entity", "Ent", "Entity"},
    {15, "TT_EntLogk", nullptr, "EntLogk"},
    {16, "TT_EntKnow", nullptr, "EntKnow"},
    {17, "TT_Scenario", "Scn", "Scenario"},
    {18, "TT_Component", "Cpt", "Component"},
    {27, "TT_Database", nullptr, "Database"},
    {28, "TT_Knowledge", "Knw", "Knowledge"},
    {29, "TT_Context", "Ctx", "Context"},
    {30, "TT_Rule", "Rle", "Rule"},
    {31, "TT_ScnCode", nullptr, "Scenario Cls"},
    {32, "TT_EntCode", nullptr, "Entity Cls"},
    {33, "TT_GblCode", nullptr, "Global Cls"},
    {34, "TT_Event", "Evt", "Event"},
    {35, "TT_Fact", "Fct", "Fact"},
    {38, "TT_Model", "Mdl", "Model"},
    {39, "TT_EntModl", nullptr, "EntModl"},
    {40, "TT_DataModel", "Dml", "DataModel"},
    {41, "TT_Graph", "Gph", "Graph"},
    {42, "TT_Curves", "Crv", "Curves"},
    {46, "TT_Matlab", "Mlb", "Matlab"},
    {48, "TT_Feature", "Fea", "Feature"},
    {52, "TT_Network", nullptr, "Network"},
    {53, "TT_FedItem", "Fed", "FedItem"},
    {54, "TT_Socket", "Skt", "Socket"},
    {55, "TT_DisPdu", "Pdu", "DisPdu"},
    {59, "TT_Mesh", "Msh", "Mesh"},
    {60, "TT_Player", "Ply", "Player"},
    {61, "TT_Folder", "Folder", "Folder"},
    {63, "TT_Catalog", "Cat", "Catalog"},
    {64, "TT_PlyCode", nullptr, "Player Cls"},
    {65, "TT_Viewer", "Vwr", "Viewer"},
    {67, nullptr, "FPt", nullptr},
    {69, "TT_Behavior", nullptr, "Behavior"},
    {70, "TT_State", "Ste", "State"},
    {71, "TT_Text", nullptr, "Text"},
    {73, "TT_Watcher", "Wch", "Watcher"},
    {75, "TT_EventLst", nullptr, "Events"},
    {76, "TT_FactLst", nullptr, "Facts"},
    {77, "TT_OrderLst", nullptr, "Orders"},
    {78, "TT_Trigger", nullptr, "Trigger"},
    {80, "TT_Chart", "Cht", "Chart"},
    {81, "TT_Batch", "Bat", "Batch"},
    {85, "TT_HLA", nullptr, "HLA Manager"},
    {86, "TT_LAN", nullptr, "LAN Manager"},
    {87, "TT_DIS", nullptr, "DIS Manager"},
    {88, "TT_SomItem", nullptr, "SOM"},
    {89, "TT_FomItem", nullptr, "FOM"},
    {90, "TT_OmtItem", "Omt", "OMT"},
    {91, "TT_RoutineList", nullptr, "Routine List"},
    {92, "TT_Routine", "Rtn", "Routine"},
    {93, "TT_PlanPoint", "Pln", "Plan"},
    {98, "TT_Pattern", "Ptn", "Pattern"},
    {99, "TT_Formation", "Fmt", "Formation"},
    {102, "TT_SqlDb", "Dtb", "Database"},
    {103, "TT_SqlTable", "Tbl", "Table"},
    {105, "TT_Simulink", "Slk", "Simulink"},
    {106, "TT_GlStudio", "Gls", "GlStudio"},
    {107, "TT_Sprite", "Spt", "Sprite"},
    {108, "TT_HMI", nullptr, "HMI"},
    {110, "TT_Road", "Rds", "Road"},
    {119, "TT_FlightPlan", "Fpl", "Flight-Plan"},
    {121, "TT_FlightPoint", nullptr, "FlightPoint"},
    {123, "TT_SearchPath", "Srp", "SearchPath"},
    {124, "TT_Stn4586", nullptr, "4586 Manager"},
    {125, "TT_StnMsg", "Msg", "Message"},
    {126, "TT_StnDef", "Def", "Definition"},
    {127, "TT_CigiPkt", "Pkt", "Packet"},
    {128, "TT_RoadMgr", nullptr, "Roads"},
    {129, "TT_WindMgr", nullptr, "Winds"},
    {130, "TT_MeshMgr", nullptr, "Meshes"},
    {131, "TT_Orbit", "Orb", "Orbit"},
    {132, "TT_SpaceDb", nullptr, "Space"},
    {133, "TT_Satellite", nullptr, "Satellite"},
    {134, "TT_Function", nullptr, "Function"},
    {135, "TT_OrbitTLE", nullptr, "Orbit TLE"},
    {136, "TT_EntBhvT", nullptr, "EntBTree"},
    {137, "TT_BehaveTree", "Bvt", "BehaveTree"},
    {138, "TT_BtRoot", nullptr, "Root"},
    {139, "TT_BtDecorator", nullptr, "Decorator"},
    {140, "TT_BtComposite", nullptr, "Composite"},
    {141, "TT_BtLeaf", nullptr, "Leaf"},
    {142, "TT_WebMap", nullptr, "WebMap"},
    {143, "TT_SvgMap", nullptr, "SvgMap"},
    {144, "TT_Earth", nullptr, "Earth"},
    {145, "TT_DDS", nullptr, "DDS"},
    {146, "TT_Topic", "Tpk", "Topic"},
    {147, "TT_TopicDef", "Tpd", "TopicDef"},
    {148, "TT_TopicType", nullptr, "TopicType"},
    {149, "TT_TopicEnum", nullptr, "TopicEnum"},
    {150, "TT_TopicUnion", nullptr, "TopicUnion"},
    {151, "TT_DsplCode", nullptr, "DisplayCode"},
    {152, "TT_BaseCode", nullptr, "BaseCode"},
    {153, "TT_HmiWin", nullptr, "HmiWin"},
    {154, "TT_HmiPanel", nullptr, "HmiPanel"},
    {155, "TT_LogicMgr", nullptr, "LogicMgr"},
    {156, "TT_KnowledgeMgr", nullptr, "KnowledgeMgr"},
    {157, "TT_BTreeMgr", nullptr, "BTreeMgr"},
    {162, "TT_PacketDef", "Pkd", "PacketDef"},
};

std::string orUnknown(const char* s) { return s != nullptr ? s : "???"; }

TEST(TypeCodesTest, EveryCodeGivesItsThreeTexts) {
  for (const auto& c : kTable) {
    EXPECT_EQ(getTreeTagName(c.code), orUnknown(c.identifier)) << c.code;
    EXPECT_EQ(getTypeTag(c.code), orUnknown(c.tag)) << c.code;
    EXPECT_EQ(getTypeName(c.code), orUnknown(c.name)) << c.code;
  }
}

TEST(TypeCodesTest, CodesOutsideTheTableGiveUnknown) {
  std::set<int> listed;
  for (const auto& c : kTable) listed.insert(c.code);
  for (int code = -5; code < 1200; code++) {
    if (listed.count(code)) continue;
    EXPECT_STREQ(getTreeTagName(code), "???") << code;
    EXPECT_STREQ(getTypeTag(code), "???") << code;
    bool namedKind = (code > 500 && code < 517) || (code > 1000 && code < 1017);
    if (!namedKind) {
      EXPECT_STREQ(getTypeName(code), "???") << code;
    }
  }
  for (int code : {0, 12, 1000, 1111, 1112, 500}) {
    EXPECT_STREQ(getTypeTag(code), "???") << code;
    EXPECT_STREQ(getTypeName(code), "???") << code;
  }
}

TEST(TypeCodesTest, EnumerationValuesAndWildcards) {
  static_assert(TT_Logic == 1 && TT_Entity == 14 && TT_Scenario == 17, "codes");
  static_assert(TT_Link == 8 && TT_FlightPoint == 121 && TT_PacketDef == 162, "codes");
  static_assert(ALL == 1112 && ALL_SELECTED == 1111, "wildcards");
  EXPECT_STREQ(getTreeTagName(TT_StnMsg), "TT_StnMsg");
  EXPECT_STREQ(getTypeName(TT_FlightPlan), "Flight-Plan");
  EXPECT_STREQ(getTypeName(27), getTypeName(102));  // both "Database"
}

TEST(TypeCodesTest, SpriteAndFeatureKinds) {
  struct Kind {
    int kind;
    const char* sprite;
    const char* spriteName;  // getTypeName(1000 + kind)
    const char* feature;
    const char* featureName;  // getTypeName(500 + kind)
  };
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
    if (k.kind >= 0) {
      EXPECT_STREQ(getTypeName(1000 + k.kind), k.spriteName) << k.kind;
      EXPECT_STREQ(getTypeName(500 + k.kind), k.featureName) << k.kind;
    }
  }
  static_assert(SP_Strip == 12 && FT_AreaGate == 16 && FT_PathPoint == 9, "kinds");
}

}  // namespace
