// The logic family of the generator: logics, their point classes, element classes
// (gen_logic_elements.h), tables and factories, and the logic manager's table and factory.
#pragma once

#include "codegen/driver/gen_families.h"
#include <cstdio>
#include <string>

class CodeParts;
class LogkRep;

// One logic's share of a section (a GenSection's code: Includes, ClassDecl, Tables and
// factories, Bodies).
void genLogic(LogkRep* logic, FILE* f, GenSection section);
// The watcher switch, a generator-wide setting, off by default: off, a logic's watchers get an
// empty "watcher_tbl", a createWatcher that makes nothing and no class; on, the class
// "<N>_WchDef" with one lamp function per watcher, the table rows and the factory.
// generateDatabase sets it from its options for the pass.
void setWatcherSwitch(bool on);
bool watcherSwitchOn();
// The head of a kind's class (the kind's text in codegen/templates/logics.h) for logic L.
struct LogicKindClass;
void genLogicKindClass(FILE* f, const std::string& L, const LogicKindClass& text);
// The family of logics.
extern const GenFamilyEntry kLogicFamily;
