// What the generated code of a database gives the engine runtime: its hooks (`autostart`,
// `runtimeSetup`, `globalInit`, the global and federate hooks, `getRuntimePath`, the pool
// sizes) and the factories of the objects the controller creates. The generated main fills
// one table and registers it before it creates the controller. A null hook is skipped, a
// null factory means no such object, and the sizes default to the sample database's.
#pragma once

class Cv_RTC;
class MData;
class RuntimeWorld;
class Cv_Network;
struct FedTbl;
class Cv_FedItem;
class Cv_Socket;
struct SocketTbl;
struct PduTbl;
class Cv_DisPdu;
struct CigiPktTbl;
class Cv_CigiPkt;
class Cv_TopicMgrBase;
struct DdsTopicTbl;
class Cv_DdsTopic;
class Cv_StanagLink;
class Logger;
class SpriteMgr;
class Sprite;
struct SpriteTbl;
class Cv_Sprite;
class Timeline;
class SqlObject;
class SnapshotMgr;
class Cv_GraphMgr;
class Cv_PatternMgr;
class Cv_BatchMgr;
class Cv_Scenario;
struct ScenarioTableRow;
struct LogicTableRow;
class Cv_Logic;
struct ModelTableRow;
class Cv_Model;
struct KnowledgeTableRow;
class Cv_Knowledge;
struct BhvTreeTableRow;
class Cv_BhvNode;
class Cv_PlanPoint;
class Cv_Entity;
struct GraphTableRow;
class Cv_Graph;
struct PatternTableRow;
class Cv_Pattern;
struct BatchTableRow;
class Cv_Batch;
class MeshRep;
class Cv_MshMatl;
class Cv_MshProx;
class Cv_MshUser;
class WindArea;
class WindTube;
class Cv_WindArea;
class Cv_WindTube;

struct GeneratedEngine {
  const char* databaseName = nullptr;             // compiled into the generated code
  int (*autostart)() = nullptr;                   // false when null
  void (*runtimeSetup)(Cv_RTC* rtc) = nullptr;    // frequencies, step, pacing options
  void (*globalInit)(int phase, MData* data) = nullptr;  // INIT, RESET, EXIT (with SQL)
  void (*globalHook)(int phase, MData* data) = nullptr;  // INIT, RESET, CLEAN, EXIT
  // The federate's entry points: the controller's state changes, the end of the program, and
  // the start of each run (before the items and the world start).
  void (*federateState)(int state) = nullptr;
  void (*federateExit)() = nullptr;
  void (*federateReset)() = nullptr;
  const char* (*getRuntimePath)() = nullptr;      // the runtime folder
  int (*rtEntPoolSize)() = nullptr;               // 100 when null
  int (*sgEvtPoolSize)(const char* ring) = nullptr;  // 50 "sim", 10 "gui" when null
  void (*autorun)() = nullptr;                    // called by the main after construction

  RuntimeWorld* (*createWorld)() = nullptr;
  // The runtime network (the generated `Net`), and the socket table (ended by valid 0) with
  // the factory of the generated socket classes by id.
  Cv_Network* (*createNetwork)() = nullptr;
  const SocketTbl* (*getSocketTbl)() = nullptr;
  Cv_Socket* (*createSocket)(int id, Cv_Network* net) = nullptr;
  // The federation item table (ended by valid 0) and the factory of the generated federate
  // item classes by id.
  const FedTbl* (*getFederateTbl)() = nullptr;
  Cv_FedItem* (*createFederate)(int id, Cv_Network* net) = nullptr;
  // The DIS PDU table (ended by valid 0) and the factory of the generated PDU classes by id.
  const PduTbl* (*getPduTbl)() = nullptr;
  Cv_DisPdu* (*createPdu)(int id, Cv_Network* net) = nullptr;
  // The CIGI packet table (ended by valid 0) and the factory of the generated packet classes.
  const CigiPktTbl* (*getCigiPktTbl)() = nullptr;
  Cv_CigiPkt* (*createCigiPkt)(int id, Cv_Network* net) = nullptr;
  // The DDS manager (the generated `DdsMgr`, of the engine's DDS library), the topic table
  // (ended by valid 0) and the factory of the generated topic classes by id; null without
  // topics.
  Cv_TopicMgrBase* (*createDdsMgr)() = nullptr;
  const DdsTopicTbl* (*getDdsTopicTbl)() = nullptr;
  Cv_DdsTopic* (*createDdsTopic)(int id) = nullptr;
  // The STANAG 4586 VSM (the generated `Stanag4586` in its adapter); null without messages.
  Cv_StanagLink* (*createStanag)() = nullptr;
  Logger* (*createLogger)(RuntimeWorld* world) = nullptr;
  Timeline* (*createTimeline)() = nullptr;
  SqlObject* (*createSql)() = nullptr;
  SnapshotMgr* (*createSnapshots)() = nullptr;
  Cv_GraphMgr* (*createGraphs)() = nullptr;
  Cv_PatternMgr* (*createPatterns)() = nullptr;
  Cv_BatchMgr* (*createBatches)() = nullptr;

  // The database's runtime scenarios: the generated scenario table (ended by a record whose
  // first word is 0) and the factory of the generated `Scenario` class by scenario id.
  const ScenarioTableRow* scenarioTable = nullptr;
  Cv_Scenario* (*createScenario)(int id) = nullptr;

  // The database's logics: `logic_tbl` (ended by a record whose first word is 0) and the
  // factory of the generated `%s_Lgk` classes by logic id.
  const LogicTableRow* logicTable = nullptr;
  Cv_Logic* (*createLogic)(int id) = nullptr;
  // The database's models: the generated model table (ModelTbl, ended by valid 0) and the
  // global createModel by model id.
  const ModelTableRow* modelTable = nullptr;
  Cv_Model* (*createModel)(int id) = nullptr;
  // The database's knowledge (`knowledge_tbl`, ended by valid 0) and the factory of the
  // generated `%s_Knw` classes by id; the behaviour-tree table (`btree_tbl`) and the factory
  // of its generated nodes by id (a tree's root id gives the tree).
  const KnowledgeTableRow* knowledgeTable = nullptr;
  Cv_Knowledge* (*createKnowledge)(int id) = nullptr;
  const BhvTreeTableRow* btreeTable = nullptr;
  Cv_BhvNode* (*createBhvNode)(int id) = nullptr;
  // The routine object of a plan point: the generated createPlanPoint by routine class id,
  // bound to the owner entity and its scenario; null for an unknown id.
  Cv_PlanPoint* (*createPlanPoint)(int routineId, Cv_Entity* owner) = nullptr;
  // The snapshot folder compiled into the program (getSnapshotPath), null when none.
  const char* (*getSnapshotPath)() = nullptr;
  // The design-time database folder and name compiled into the program (getDatabasePath),
  // the start of the charts' data files; null when none.
  const char* (*getDatabasePath)() = nullptr;
  // The graph table (GraphTbl, ended by valid 0) and the global createGraph by graph id.
  const GraphTableRow* (*getGraphTbl)() = nullptr;
  Cv_Graph* (*createGraph)(int id) = nullptr;
  // The pattern table (PatternTbl, ended by valid 0) and the global createPattern by id.
  const PatternTableRow* (*getPatternTbl)() = nullptr;
  Cv_Pattern* (*createPattern)(int id) = nullptr;
  // The batch table (BatchTbl, ended by valid 0) and the global createBatch ("%s_BatDef").
  const BatchTableRow* (*getBatchTbl)() = nullptr;
  Cv_Batch* (*createBatch)(int id) = nullptr;
  // The runtime objects of the scenarios' meshes and wind zones, by design object; null for a
  // mesh or zone the generated code does not know.
  Cv_MshMatl* (*createMshMatl)(MeshRep* mesh) = nullptr;
  Cv_MshProx* (*createMshProx)(MeshRep* mesh) = nullptr;
  Cv_MshUser* (*createMshUser)(MeshRep* mesh) = nullptr;
  Cv_WindArea* (*createWindArea)(WindArea* zone) = nullptr;
  Cv_WindTube* (*createWindTube)(WindTube* zone) = nullptr;
  // The design-side sprite manager of a manager name (the generated `createSprite (char*)`),
  // which the HMI section of the runtime export is read with; null for a name it does not know.
  SpriteMgr* (*createSpriteMgr)(const char* name) = nullptr;
  // The HMI's runtime sprites: `sprite_tbl` (ended by a row whose first word is 0) and the
  // factory of the generated "%s_Spt" classes for a row and its design sprite (null for a row
  // it does not know). Without a table the engine has no HMI.
  const SpriteTbl* spriteTable = nullptr;
  Cv_Sprite* (*createSprite)(const SpriteTbl& def, Sprite* obj) = nullptr;
  // The panel and window callbacks (`Cv_Hmi::onEvent`: panel, window or -1, phase), the
  // frame of the HMI window (`hmi_display`: the selector code, then the panel drawn), and
  // what runs once the window is open (the `AllSprites` look-ups); each skipped when null
  // (the frame is then the display manager's own).
  void (*hmiEvent)(int panel, int window, int phase) = nullptr;
  void (*hmiDisplay)() = nullptr;
  void (*hmiSetup)() = nullptr;
};

// Registers the table (kept by pointer; it must outlive the controller). Null clears it.
void cvSetGenerated(const GeneratedEngine* table);
// The registered table, or an empty one.
const GeneratedEngine& cvGenerated();

// The hooks with their defaults.
int genAutostart();
const char* genRuntimePath();
int genEntPoolSize();
int genEvtPoolSize(const char* ring);
