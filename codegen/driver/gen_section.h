// The sections of the generated sources: what a family writes when the file emitters, a
// scenario or an owning object call on it. The values are the section codes the design objects'
// own generate(FILE*, int code) takes, so a name converts to that code with genCode(); the
// same value may have a second name where a family uses it for its own part.
#pragma once

enum class GenSection : int {
  // The four places every family writes to.
  Includes = 0,       // header, after the engine's includes: includes and forward declarations
  ClassDecl = 1,      // header: the class declarations
  Tables = 2,         // interface file: the tables and factories
  Bodies = 3,         // code file: the bodies of the classes

  // The other places of the three files.
  FirstIncludes = 45,       // header, before the engine's includes
  CodeIncludes = 46,        // code file, before its defines
  IntfGlobals = 39,         // interface file: includes, global objects
  CodeGlobals = 40,         // code file: the federate's and the VSM's globals
  TypeDefs = 92,            // header, between TYPEDEF START and TYPEDEF END
  AfterTypeDefs = 124,      // header, after TYPEDEF END
  ViewerDecl = 128,         // header: the current viewer's declarations
  NetInit = 130,            // Net::init: the managers' lines
  FederateTable = 41,       // interface file: the federation's "fed_tbl"

  // The point tables of a scenario's entities (and catalog entries) and of its player, and the
  // points of the logics, knowledge and attachments they hold.
  EntityPointTableDecl = 27,     // class Entity: "static const PointRow point_tbl_<id>[];"
  EntityPointTable = 28,         // interface file: the entity's point table
  EntityPoints = 29,             // the entity's points, forwarded to its attachments
  EntityPointTableLookup = 30,   // Entity::getPointTbl: "if (isId(<id>)) return point_tbl_<id>;"
  EntityPointConditions = 31,    // Ent_PntDef::cond: a case per point condition
  PlayerPointTableDecl = 47,
  PlayerPointTable = 48,
  PlayerPoints = 49,
  PlayerPointTableLookup = 50,
  PlayerPointConditions = 51,
  EntityPointFilters = 68,       // Ent_PntDef::accept: a case per point filter
  PlayerPointFilters = 69,
  PlayerFindAccessors = 81,      // class Player: a find accessor per model part
  EntityFindAccessors = 82,      // class Entity: a find accessor per model part
  SetUserDataBindings = 59,      // setUserData(int id): the entities' binding lines

  // The points of an owner (logic, knowledge, attachment).
  PointRows = 5,                 // the owner's point table rows
  PointFactory = 6,              // the owner's point factory lines
  PointConditionCalls = 7,       // "if (sel_func == <id>) return ...PntCond_<name>();"
  PointMethodDecl = 8,           // the point class's condition and filter methods
  PointMethodBodies = 10,        // their bodies
  PointFilterCalls = 70,         // "if (sel_func == <id>) return ...PntValid_<name>(param);"

  // Each family's own sections.

  // ---- the source files, points and built families

  // ---- the behaviour families (families/behaviour/: logics, knowledge, trees)
  LogicTaskTable = 4,          // a logic's "task_tbl"
  LogicActionTable = 11,       // a logic's "action_tbl"
  LogicLinkTable = 13,         // a logic's "link_tbl" (its transitions)
  LogicChoiceTable = 16,       // a logic's "choice_tbl"
  LogicSplitterTable = 18,     // a logic's "splitter_tbl"
  LogicDelayTable = 20,        // a logic's "delay_tbl", the actions' own delays among them
  LogicSynchroTable = 22,      // a logic's "synchro_tbl"
  LogicGroupTable = 26,        // a logic's "group_tbl"
  LogicStateTable = 62,        // a logic's "state_tbl"
  LogicWatcherTable = 71,      // a logic's "watcher_tbl"

  // ---- the user classes, models, user data, graphs and simulation members (families/)
  UserClassBodies = 2,          // code file: the classes derived from Entity and Player, defined
  RoutineTable = 83,             // interface file: "routine_tbl" and createPlanPoint
  RoutineFactory = 84,           // interface file, after the routine table: nothing (the factory is the table's)
  RoutineDecl = 85,              // header, after the scenario's inline part: the routine classes
  ModelComponentTable = 33,      // a model's "component_tbl"
  ModelDataModelTable = 34,      // a model's "datamodel_tbl"
  MatlabMember = 36,             // class CMatLab: a member per MATLAB function
  ModelCodeGlobals = 56,         // code file, globals: MATLAB handlers, Simulink externs, GL Studio includes
  MemberClassFileBodies = 76,    // a member's class code file: its bodies, old names rewritten
  MatlabInit = 94,               // globalInit, INIT phase: the MATLAB application and library start
  MatlabExit = 95,               // globalInit, EXIT phase: the MATLAB library and application end
  SimulinkTable = 96,            // a model's "simulink_tbl" and createSimulink
  GlStudioTable = 97,            // a model's "glstudio_tbl" and createGlStudio
  GlStudioInit = 98,             // globalInit, INIT phase: GL Studio (nothing of its own)
  GlStudioExit = 99,             // globalInit, EXIT phase: GL Studio (nothing of its own)
  UserDataSetterDecls = 57,      // class declaration: a setter declaration per annotated member
  UserDataSetters = 58,          // after the class: the inline setters
  UserDataSetDefault = 77,       // setDefault()
  UserDataSetUserData = 60,      // setUserData(UsrInterface*)
  UserDataUpdate = 75,           // update(const char*)

  // ---- the HMI, SQL, navigation, patterns and OSG families (families/)
  HmiSpriteRows = 34,            // interface file: the rows of sprite_tbl, one per place of a sprite
  HmiSpriteFactory = 102,        // createSprite: a case per sprite
  HmiStubs = 104,                // interface file: the HMI callbacks of a database without HMI
  HmiManagerCode = 77,           // interface file: the sprite managers' code (their sprites' classes hold it)
  HmiManagerBodies = 117,        // code file: the sprite managers' bodies (their sprites' bodies hold them)
  HmiManagerDecl = 118,          // header: the sprite managers' declarations (their sprites' classes hold them)
  HmiEntries = 201,              // generatedEngine(): the HMI's and the sprite catalogue's entries
  SqlRowLists = 36,              // class <X>Db: a row list member per table that keeps its rows
  MaterialMeshFactory = 43,      // createMshMatl: a case per material mesh
  ProximityMeshFactory = 44,     // createMshProx: a case per proximity mesh
  UserMeshFactory = 116,         // createMshUser: a case per user mesh
  WindAreaFactory = 106,         // createWindArea: a case per wind area
  WindTubeFactory = 107,         // createWindTube: a case per wind tube
  BatchTable = 74,               // interface file: batch_tbl, a row per batch that is on
  PatternTable = 90,             // interface file: the patterns' part of the tables (pattern_tbl is in Tables)
  OsgGlobals = 2,                // code file: the OSG and OsgEarth viewers' global block
  OsgEntityMembers = 3,          // root Entity class: the viewers' member block
  OsgEntityRequestData = 4,      // root Entity class: requestData, declared and defined
  OsgScenarioMembers = 5,        // root Scenario class: the terrain's altitude function and members
  OsgScenarioInit = 6,           // root Scenario class's init: the terrain's altitude function set
  OsgScenarioSource = 7,         // root Scenario class's code: the altitude function's body
  OsgScenarioInclude = 8,        // root Scenario class's include part: the terrain header

  // ---- the networks, CIGI, DDS and STANAG 4586 families (families/networks/)
  NetworkEntries = 200,            // generatedEngine(): the network factory's and managers' entry lines
  SocketTable = 38,                // interface file: the LAN manager's "socket_tbl"
  PduTable = 89,                   // interface file: the DIS manager's "pdu_tbl"
  StanagTable = 111,               // interface file: the STANAG 4586 "msg_tbl" and message factory
  StanagHandlerCases = 112,        // Stanag4586::handle_msg: a case per received message
  StanagSlotDecl = 113,            // class Stanag4586: a slot per message ("<name>_msg", "<name>_tic")
  CigiPacketTable = 119,           // interface file: the CIGI manager's "cgi_pkt_tbl"
  CigiPointTable = 125,            // interface file: "point_tbl_cgi", the packets' entry and exit points
  CigiPointConditions = 126,       // Cgi_PntDef::cond: a case per packet point condition
  CigiPointFilters = 127,          // Cgi_PntDef::accept: a case per packet point filter
  DdsTopicTable = 129,             // interface file: the DDS manager's "dds_topic_tbl"

  // ---- the IEEE 1516 federate (families/networks/hla/: hla_amb1516, hla_item1516, hla_emitters1516, hla_blocks)
  Ambassador1516Bodies = 2,   // interface file: the IEEE 1516 ambassador's bodies and the engine's entry points
  Ambassador1516Hooks = 3,    // code file: the IEEE 1516 ambassador's six user hooks (usrConnect ... usrDisconnect)

  // ---- the HLA 1.3 federate and the federate frame (families/networks/hla/: hla13_*, hla_frame, hla_mapping)

  // ---- the build files (build_files/)
  MakeCleanList = 78,       // the makefiles' clean list: a viewer's objects ("-@erase" lines)
  MakeObjects = 79,         // the makefiles' object list: a viewer's objects
  MakeSourceRules = 80,     // the makefiles' source rules: a viewer's sources
  MatlabLibraryBuild = 0,       // after the files: the MATLAB library build (no file)
};

// The section code a design object's generate(FILE*, int) takes.
constexpr int genCode(GenSection section) { return static_cast<int>(section); }
