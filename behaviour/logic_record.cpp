// The logic record (".lgk" files and inline list records; its reading and the exchange files
// are the diagram base's) and the logic's kind. The lists stand in the record in the order
// tasks, actions, transitions, choices, synchros, splitters, delays, groups, interface,
// states, texts, watchers.
#include <cstdio>
#include <cstring>
#include <string>

#include "behaviour/logic.h"
#include "behaviour/logic_manager.h"
#include "core/text_io.h"
#include "dbobj/services.h"
#include "dbobj/text_note.h"

int LogkRep::write(FILE* f) {
  if (f == nullptr) return 0;
  fprintf(f, "%d\t%d\n", headWord, off);
  if (!scope.write(f)) return 0;
  fprintf(f, "%d\t%d\n", x, y);
  if (!BaseObj::write(f)) return 0;
  static const int before[] = {TT_Task,     TT_Action, TT_Link, TT_Choice,
                               TT_Synchro, TT_Splitter, TT_Delay, TT_Group};
  for (int kind : before)
    if (!listOf(kind)->write(f)) return 0;
  if (!writeInterface(f)) return 0;
  if (!states.write(f)) return 0;
  if (!writeTexts(f)) return 0;
  if (!watchers.writeList(f)) return 0;
  return ferror(f) ? 0 : 1;
}

int LogkRep::readBody(FILE* f, int version) {
  if (version < 15) {
    int size = 0;
    if (fscanf(f, "%d %d", &headWord, &size) != 2) return cut("first line");
    std::string text;
    if (!dbReadToken(f, text)) return cut("scope text");
    scope.labelChanged(text.c_str());
    scope.label.scope = size;
    off = 0;
  } else {
    if (!readHeadWords(f, version)) return cut("first line");
    if (!scope.read(f, version)) return cut("scope label");
  }
  scope.holder = this;
  if (version >= 38 && fscanf(f, "%d %d", &x, &y) != 2) return cut("icon position");
  if (!BaseObj::read(f, version)) return cut("object part");
  static const int before[] = {TT_Task,     TT_Action, TT_Link, TT_Choice,
                               TT_Synchro, TT_Splitter, TT_Delay, TT_Group};
  for (int kind : before)
    if (!listOf(kind)->read(f, version)) return cut(listOf(kind)->listName);
  if (!readInterface(f, version)) return 0;
  if (version >= 64 && !states.read(f, version)) return cut("StateList");
  if (!readTexts(f, version)) return 0;
  if (version >= 76 && !watchers.read(f, version)) return cut("WatchList");
  settleReadName();
  setOwnerAll(0);
  return 1;
}

bool LogkRep::keepReadNote(Info* note) {
  note->setLogic(this);
  return true;
}

namespace {

FILE* openLogicFile(const std::string& file, int* version) {
  return openDiagramFile(file, version, kLogicKind);
}

}  // namespace

const DiagramKind kLogicKind = {TT_Logic, "logic", "Logic", ".lgk", "Logk_", "_Lgk", "L",
                                openLogicFile, false};

std::string LogkRep::singleFilePath(const char* path) {
  return DiagramRep::singleFilePath(path, kLogicKind.extension);
}

void LogkRep::nameUniquely() {
  if (LogicMgr* manager = databaseLogicMgr()) manager->keepUnique(this);
}
