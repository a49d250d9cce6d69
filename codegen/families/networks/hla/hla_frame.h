// The frame of the HLA federate generators: the RTI kinds and the generators that serve each
// (the federate ambassador of the HLA manager and the class of each federation item), the
// file "crv_header.h" the item emitters write beside the sources, and the checks of the names
// the generated federate gives to the federation. The HLA manager's emitter reaches the
// generators through hlaAmbassador and hlaItem, whatever the kind; each picks the generator
// of the kind itself. Kinds 7 and 2 share the HLA 1.3 generators; 0, 6 and any other value
// have none. Generators only write text: no RTI is used.
#pragma once

#include "codegen/driver/gen_section.h"

#include "codegen/driver/gen_families.h"
#include <cstdio>
#include <string>
#include <vector>

class Database;
class FedList;
class FedItem;
struct GenName;
struct GenCode;

typedef void (*HlaAmbassadorGenerator)(Database& db, FedList& hla, FILE* f, GenSection section);
typedef void (*HlaItemEmitter)(Database& db, FedItem& item, FILE* f, GenSection section);

// One RTI kind: its standard, the macro written after the includes (GenSection::Includes), the
// adapter include lines of the class declarations (ClassDecl), the folder of "crv_header.h" under the generation folder's include/, and its two
// generators (null: the generator is not built yet and writes nothing).
struct HlaKind {
  int rtiKind;
  const char* standard;
  const char* rti;
  const char* versionMacro;
  const char* adapterIncludes;
  const char* headerFolder;
  HlaAmbassadorGenerator ambassador;
  HlaItemEmitter item;
};

// The row of a kind, the kinds compared with 7, 2, 1, 3, 5, 4 in this order; null for any other.
const HlaKind* hlaKind(int rtiKind);
// The six rows, in that order.
const std::vector<HlaKind>& hlaKinds();

// The ambassador generator of the manager's RTI kind with the section code (nothing for a
// kind without one).
void hlaAmbassador(Database& db, FedList& hla, FILE* f, GenSection section);
// One federation item (FedItem::generate): nothing for an excluded item; else, with ClassDecl,
// the kind's "crv_header.h" beside the sources, then the item emitter of the owning manager's
// kind.
void hlaItem(Database& db, FedItem& item, FILE* f, GenSection section);

// The federate's text with the engine's forms of what the design named otherwise (the
// controller's state, the current scenario, the monitor test, an entity's data model).
std::string hlaEngineDialect(const std::string& text);

// The text of "crv_header.h" for the kind and the engine name N: the database header (two
// folders up, the header lives in the generation folder) and the two globals.
std::string hlaHeaderText(int rtiKind, const char* engineName);
// "include/<folder>/crv_header.h" of the kind; "" for a kind without generators.
std::string hlaHeaderPath(int rtiKind);
// The include folder ("include/hla13" ...) a database's generated build puts first: that of a
// live federation (items, not disabled) of a kind with generators; "" otherwise.
std::string hlaGenerationIncludeFolder(Database& db);

// The driver's HLA condition: a live federation (items, not disabled) of a kind whose
// generators write the ambassador, so that the start-up lines, the entry-point externs and
// the code file's globals (CodeGlobals) have a class `CorvaneAmbassador` to name.
bool hlaFederateGenerated(Database& db);
// The RTI kind of the database's HLA manager (0 without one).
int hlaRtiKind(Database& db);

// The names the federate makes identifiers of ("Fed%c_%s", the handle holders and members,
// "%sId"), for the driver's identifier check.
void hlaFederateNames(Database& db, std::vector<GenName>& names, std::vector<GenCode>& codes);
// Two database names that give one generated name, refused naming both.
void hlaFederateChecks(Database& db, std::vector<std::string>& problems);
// The family of the HLA federate's names and checks.
extern const GenFamilyEntry kHlaFederateFamily;
