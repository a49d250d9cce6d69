// What the three file emitters share: the database, the name N and the conditions that
// decide optional text, evaluated once before the files are formatted.
#pragma once

#include <cstdio>
#include <string>

class Database;
class ScnRep;
class ViewerList;
class UserClass;

struct GenContext {
  Database* db = nullptr;
  std::string name;         // N without ".db"
  std::string headerName;   // the header's file name
  ViewerList* viewers = nullptr;
  // Conditions. HLA: a federate is generated (hlaFederateGenerated); rtiKind its RTI kind.
  bool hla = false, hmi = false, qtGui = false, gdiMap = false, library = false;
  bool batches = false, sql = false, stanag = false, cigi = false, lan = false;
  bool lanStart = false, componentModels = false, vegaPrime = false, orbits = false;
  bool features = false;
  int compiler = 0;
  int rtiKind = 0;
  ScnRep* startScenario = nullptr;
};

// The first class of the user-class set's list of that kind (TT_ScnCode, TT_PlyCode,
// TT_EntCode), or null; and the code part of that class ("" when none).
UserClass* genRootClass(Database& db, int kind);
const char* genClassPart(UserClass* cls, int part);   // 0 source, 1 init, 2 variables, 3 inline

void genHeaderFile(GenContext& g, FILE* f);
void genIntfFile(GenContext& g, FILE* f);
void genCodeFile(GenContext& g, FILE* f);
