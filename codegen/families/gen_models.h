// The model family's emitters: the model list, the models, and the data-model and component
// members with their lists; kModelFamily is the family's entry.
#pragma once

#include "codegen/driver/gen_families.h"
#include <cstdio>
#include <initializer_list>
#include <ostream>

#include "codegen/driver/gen_section.h"

class BaseObj;
class Database;
class DModRep;
class GraphRep;
class MemberList;
class ModelRep;

// A data model or a component by section (Includes, ClassDecl, Tables, Bodies,
// MemberClassFileBodies).
void genMember(DModRep* member, FILE* f, GenSection section);
// The user-data sections (UserDataSetterDecls, UserDataSetters, UserDataSetDefault, ...) of the
// member's interface, in the order given.
void genMemberUserData(DModRep* member, FILE* f, std::initializer_list<GenSection> sections);
// A model's component or data-model list: Includes, Tables, Bodies, and ModelComponentTable
// (components) or ModelDataModelTable (data models).
void genMemberList(MemberList* list, FILE* f, GenSection section, ModelRep* model);
// A model by section (Includes, ClassDecl, Tables, Bodies, ModelCodeGlobals).
void genModel(ModelRep* model, FILE* f, GenSection section);
// The family of models.
extern const GenFamilyEntry kModelFamily;

// The Simulink, GL Studio and MATLAB members (gen_sim_members.cpp): a member by section (false
// when it is none of these kinds; the int form takes the section's code, as the object services
// pass it), its summary, and a model's list of them by section (SimulinkTable and GlStudioTable
// the tables, each with its factory beside it).
bool genWrappedMember(BaseObj* member, FILE* f, GenSection section);
bool describeWrappedMember(BaseObj* member, std::ostream& report);
// The summary of a model ("Model <"), a component ("Component <") or a data model ("Object <"):
// the word, the name, ">: ", the description when there is one, a line end. False for any
// other object (the Simulink, GL Studio and MATLAB members are describeWrappedMember's).
bool describeModelObject(BaseObj* object, std::ostream& report);
// A model's summary followed by those of its members: components, data models, MATLAB
// functions, Simulink and GL Studio members, each list in its order.
void describeModelWithMembers(ModelRep* model, std::ostream& report);
void genWrappedList(MemberList* list, FILE* f, GenSection section, ModelRep* model);

// A graph by section: Includes its include part, ClassDecl blank lines (its own and its curve
// list's), Tables and Bodies a line end (curve sets and charts write only their factory cases,
// from the graph list).
void genGraph(GraphRep* graph, FILE* f, GenSection section);
// The family of graphs.
extern const GenFamilyEntry kGraphFamily;
// The summary of a curve set ("Curves <") or a chart ("Chart <"): the word, the name, ">: ",
// the description when there is one, a line end. False for any other object.
bool describeGraphMember(BaseObj* member, std::ostream& report);
// The summaries of every graph's curve sets, then its charts, graph by graph.
void describeGraphMembers(Database& db, std::ostream& report);

// The class files of a data model or a component: the header (skipped when it cannot be
// created) and the code file. 1 when the code file was written, else 0.
int genClassFiles(DModRep* member, const char* headerPath, const char* codePath);
