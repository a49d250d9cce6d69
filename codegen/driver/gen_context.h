// One formatting of a database's sources, which the three file emitters and every family
// share: the database, the name N and the conditions that decide optional text (evaluated once
// before the files are formatted), and what the families hand back besides their text.
#pragma once

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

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

  // Lines about the input that do not stop the generation (an entity whose base class names no
  // user class ...), each once: handed to the caller's problems after the formatting (the
  // generation still succeeds).
  std::vector<std::string> notes;
  void note(const std::string& line);
  // Files a family writes beside the sources: a path relative to the out folder
  // ("include/hla13/crv_header.h") and its text (a later text of a path replaces the earlier
  // one), written with the sources.
  std::vector<std::pair<std::string, std::string>> sideFiles;
  void sideFile(const std::string& path, const std::string& text);
};

// The formatting under way: genSources hands its context to the helpers that the object
// framework's generate calls reach (they get no context of their own) for as long as the
// scope lives; null outside a formatting, where their notes and side files have no reader.
GenContext* genFormatting();
class GenFormattingScope {
 public:
  explicit GenFormattingScope(GenContext& g);
  ~GenFormattingScope();
  GenFormattingScope(const GenFormattingScope&) = delete;
  GenFormattingScope& operator=(const GenFormattingScope&) = delete;

 private:
  GenContext* previous_;
};
// A note or a side file for the formatting under way (nothing outside one).
void genNote(const std::string& line);
void genSideFile(const std::string& path, const std::string& text);

// The first class of the user-class set's list of that kind (TT_ScnCode, TT_PlyCode,
// TT_EntCode), or null; and the code part of that class ("" when none).
UserClass* genRootClass(Database& db, int kind);
const char* genClassPart(UserClass* cls, int part);   // 0 source, 1 init, 2 variables, 3 inline

void genHeaderFile(GenContext& g, FILE* f);
void genIntfFile(GenContext& g, FILE* f);
void genCodeFile(GenContext& g, FILE* f);
