// The fixed tables behind the type code lookups.
#include "core/type_codes.h"

#include <cstddef>

namespace {

// Shared answer of the lookups below when a code, a kind or one of its texts is absent, so that
// they return a printable string and not null.
const char kUnknown[] = "???";

struct TypeTexts {
  int code;
  const char* identifier;  // null: none
  const char* tag;
  const char* name;
};

// Sorted by code.
const TypeTexts kTypes[] = {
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

// Binary search over the half-open range lo..hi. It relies on kTypes being in ascending order
// without repeated codes, so a new row must go in at its numeric place; out of order, it or its
// neighbours could be missed. Returns null for an absent code.
const TypeTexts* findType(int code) {
  // The row count comes from the table itself, so adding a row needs no change here.
  size_t lo = 0, hi = sizeof(kTypes) / sizeof(kTypes[0]);
  while (lo < hi) {
    size_t mid = (lo + hi) / 2;
    if (kTypes[mid].code == code) return &kTypes[mid];
    // mid has already been compared, so lo moves past it, whereas hi may become mid because hi
    // lies outside the range. Either way the range shrinks and the loop ends.
    if (kTypes[mid].code < code)
      lo = mid + 1;
    else
      hi = mid;
  }
  return nullptr;
}

// Callers pass null both for a code with no row and for a row lacking the text, so the two cases
// look the same in the result.
const char* orUnknown(const char* s) { return s != nullptr ? s : kUnknown; }

// Indexed directly by kind from 0, so the order is the mapping: index 3 is "SP_Lamp". No slot is
// null, which lets getSpriteKindName return the entry without a fallback.
const char* const kSpriteKinds[] = {
    "SP_Void",     "SP_TexShape",  "SP_Rotator",   "SP_Lamp",      "SP_Knob",    "SP_Switch",
    "SP_Slider",   "SP_Label",     "SP_CheckBox",  "SP_TextField", "SP_ValueList",
    "SP_ImageList", "SP_Strip",    "SP_Horizon",   "SP_Gdi",       "SP_GdiMap",  "SP_GdiOsg"};
// Parallel to kSpriteKinds, so index 3 is "Lamp" here too.
const char* const kSpriteNames[] = {
    nullptr,     "TexShape", "Rotator",   "Lamp",  "Knob",    "Switch", "Slider", "Label",
    "CheckBox", "TextField", "ValueList", "ImageList", "Strip", "Horizon", "Gdi", "GdiMap",
    "GdiOsg"};
// The null slots 6 to 8 and 11 to 13 keep later kinds at their index; closing the gaps would move
// "FT_SPattern" away from 14.
const char* const kFeatureKinds[] = {
    "FT_Void", "FT_LocPoint", "FT_TrajPoint", "FT_Trajectory", "FT_SZone",    "FT_Shape",
    nullptr,   nullptr,       nullptr,        "FT_PathPoint",  "FT_Path",     nullptr,
    nullptr,   nullptr,       "FT_SPattern",  "FT_SearchArea", "FT_AreaGate"};
// Same indexes and gaps as kFeatureKinds, though the wording can differ: index 14 is
// "SearchPattern" against "FT_SPattern".
const char* const kFeatureNames[] = {
    nullptr, "LocPoint", "TrajPoint", "Trajectory", "SpZone",        "ZoneShape",
    nullptr, nullptr,    nullptr,     "PathPoint",  "Path",          nullptr,
    nullptr, nullptr,    "SearchPattern", "SearchArea", "SearchAreaGate"};
// Length of all four kind tables and the bound of every index check on them. A new kind has to be
// added to each table together with this count, or a check could admit an index past the end of a
// shorter one.
constexpr int kKinds = 17;

}  // namespace

const char* getTypeTag(int code) {
  const TypeTexts* t = findType(code);
  return orUnknown(t != nullptr ? t->tag : nullptr);
}

const char* getTreeTagName(int code) {
  const TypeTexts* t = findType(code);
  return orUnknown(t != nullptr ? t->identifier : nullptr);
}

// Tries the sprite range, then the feature range, then the type table. The result is static text,
// so it stays valid and is not freed.
const char* getTypeName(int code) {
  // The base itself is excluded and goes on to the later tests; base + 3 reads index 3, "Lamp",
  // and base + 16 is the last sprite name.
  if (code > TYPE_NAME_SPRITE_BASE && code < TYPE_NAME_SPRITE_BASE + kKinds)
    return orUnknown(kSpriteNames[code - TYPE_NAME_SPRITE_BASE]);
  if (code > TYPE_NAME_FEATURE_BASE && code < TYPE_NAME_FEATURE_BASE + kKinds)
    return orUnknown(kFeatureNames[code - TYPE_NAME_FEATURE_BASE]);
  const TypeTexts* t = findType(code);
  return orUnknown(t != nullptr ? t->name : nullptr);
}

const char* getSpriteKindName(int kind) {
  if (kind < 0 || kind >= kKinds) return kUnknown;
  return kSpriteKinds[kind];
}

const char* getFeatureKindName(int kind) {
  if (kind < 0 || kind >= kKinds) return kUnknown;
  // A kind within range can still hit a gap, such as 7, hence the fallback that the sprite version
  // does without.
  return orUnknown(kFeatureKinds[kind]);
}
