// The model family's emitters: the model list, the models, and the data-model and component
// members with their lists. registerModelFamily installs the family.
#pragma once

#include <cstdio>
#include <ostream>

class BaseObj;
class Database;
class DModRep;
class GraphRep;
class MemberList;
class ModelRep;

// A data model or a component by section code (0, 1, 2, 3, 76).
void genMember(DModRep* member, FILE* f, int code);
// A model's component or data-model list: codes 0, 2, 3, and 33 (components) or 34 (data models).
void genMemberList(MemberList* list, FILE* f, int code, ModelRep* model);
// A model by code (0, 1, 2, 3, 39, 56).
void genModel(ModelRep* model, FILE* f, int code);
void registerModelFamily();

// The Simulink, GL Studio and MATLAB members (gen_sim_members.cpp): a member by code (false
// when it is none of these kinds), its summary, and a model's list of them by code (96 and 97
// the Simulink and GL Studio tables, each with its factory beside it).
bool genWrappedMember(BaseObj* member, FILE* f, int code);
bool describeWrappedMember(BaseObj* member, std::ostream& report);
// The summary of a model ("Model <"), a component ("Component <") or a data model ("Object <"):
// the word, the name, ">: ", the description when there is one, a line end. False for any
// other object (the Simulink, GL Studio and MATLAB members are describeWrappedMember's).
bool describeModelObject(BaseObj* object, std::ostream& report);
// A model's summary followed by those of its members: components, data models, MATLAB
// functions, Simulink and GL Studio members, each list in its order.
void describeModelWithMembers(ModelRep* model, std::ostream& report);
void genWrappedList(MemberList* list, FILE* f, int code, ModelRep* model);

// A graph by code: 0 its include part, 1 "\n\n" and its curve list's "\n\n", 2 and 3 a line
// end (curve sets and charts write only their factory cases, from the graph list).
void genGraph(GraphRep* graph, FILE* f, int code);
void registerGraphFamily();
// The summary of a curve set ("Curves <") or a chart ("Chart <"): the word, the name, ">: ",
// the description when there is one, a line end. False for any other object.
bool describeGraphMember(BaseObj* member, std::ostream& report);
// The summaries of every graph's curve sets, then its charts, graph by graph.
void describeGraphMembers(Database& db, std::ostream& report);

// The class files of a data model or a component: the header (skipped when it cannot be
// created) and the code file. 1 when the code file was written, else 0.
int genClassFiles(DModRep* member, const char* headerPath, const char* codePath);
