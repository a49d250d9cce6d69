// The logic record (".lgk" files and inline list records) and the single-logic import and
// export. The lists stand in the record in the order tasks, actions, transitions, choices,
// synchros, splitters, delays, groups, interface, states, texts, watchers.
#include <cstdio>
#include <cstring>
#include <string>

#include "behaviour/logic.h"
#include "behaviour/logic_manager.h"
#include "behaviour/record_probe.h"
#include "core/folders.h"
#include "core/paths.h"
#include "core/text_io.h"
#include "dbobj/interface_set.h"
#include "dbobj/services.h"
#include "dbobj/text_note.h"
#include "core/whole_file.h"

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
  if (interface == nullptr) interface = new UsrInterface(this, name);
  interface->addFromObject(this);
  if (!interface->write(f)) return 0;
  if (!states.write(f)) return 0;
  fprintf(f, "%d\n", texts.count());
  for (int i = 0; i < texts.count(); i++)
    if (!texts.get(i)->write(f)) return 0;
  if (!watchers.writeList(f)) return 0;
  return ferror(f) ? 0 : 1;
}

int LogkRep::read(FILE* f, int version) {
  if (f == nullptr) return 0;
  clear();
  if (readBody(f, version)) return 1;
  // A damaged record leaves the logic empty (its name kept, when it was read).
  clear();
  return 0;
}

int LogkRep::readBody(FILE* f, int version) {
  auto cut = [&](const char* what) {
    kernelReport("cannot read logic <%s>: %s missing, cut short or damaged; logic left empty\n",
                 name ? name : "", what);
    return 0;
  };
  if (version < 15) {
    int size = 0;
    if (fscanf(f, "%d %d", &headWord, &size) != 2) return cut("first line");
    std::string text;
    if (!dbReadToken(f, text)) return cut("scope text");
    scope.labelChanged(text.c_str());
    scope.label.scope = size;
    off = 0;
  } else {
    if (version < 26) {
      if (fscanf(f, "%d", &headWord) != 1) return cut("first line");
    } else if (fscanf(f, "%d %d", &headWord, &off) != 2) {
      return cut("first line");
    }
    if (!scope.read(f, version)) return cut("scope label");
  }
  scope.holder = this;
  if (version >= 38 && fscanf(f, "%d %d", &x, &y) != 2) return cut("icon position");
  if (!BaseObj::read(f, version)) return cut("object part");
  static const int before[] = {TT_Task,     TT_Action, TT_Link, TT_Choice,
                               TT_Synchro, TT_Splitter, TT_Delay, TT_Group};
  for (int kind : before)
    if (!listOf(kind)->read(f, version)) return cut(listOf(kind)->listName);
  if (version >= 58) {
    if (interface == nullptr) interface = new UsrInterface(this, name);
    if (!interface->read(f, version)) return cut("interface");
  }
  if (version >= 64 && !states.read(f, version)) return cut("StateList");
  if (version >= 66) {
    int n = 0;
    if (fscanf(f, "%d", &n) != 1 || n < 0 || n > kMaxElementCount) return cut("text count");
    for (int i = 0; i < n; i++) {
      Info* note = new Info(0, 0);
      if (note->read(f, version) != 1) {
        delete note;
        return cut("text note");
      }
      note->setLogic(this);
      texts.addElem(note, UNIQ);
    }
  }
  if (version >= 76 && !watchers.read(f, version)) return cut("WatchList");
  // The name names the logic's file in a database folder: a name read with folder parts
  // becomes an identifier like every name given in the editor.
  // An empty name holds no folder part and is left as read.
  if (name != nullptr && name[0] != '\0' && !isPlainName(name)) {
    std::string read = name;
    setName(read.c_str(), 1);
    kernelReport("logic name <%s> holds folder parts; the logic is named <%s>\n", read.c_str(),
                 name);
  }
  if (interface != nullptr) snprintf(interface->name, sizeof interface->name, "%s", name);
  setOwnerAll(0);
  return 1;
}

std::string LogkRep::singleFilePath(const char* path) {
  if (path == nullptr || path[0] == '\0') return "";
  std::string p = path;
  for (char& c : p)
    if (c == '\\') c = '/';
  size_t slash = p.rfind('/');
  std::string folder, base;
  if (slash == std::string::npos) {
    const char* data = getCorvaneData();
    if (data == nullptr || data[0] == '\0') return "";
    folder = std::string(data) + "/shared/";
    base = p;
  } else {
    folder = p.substr(0, slash + 1);
    base = p.substr(slash + 1);
  }
  size_t dot = base.rfind('.');
  if (dot != std::string::npos && dot > 0) base.erase(dot);
  if (base.empty()) return "";
  return folder + base + ".lgk";
}

namespace {

// Opens a logic file and reads its header: the file (positioned at the record) and the
// version, or null with a diagnostic.
FILE* openLogicFile(const std::string& file, int* version) {
  FILE* f = file.empty() ? nullptr : fileOpen(file.c_str(), "r");
  if (f == nullptr) {
    kernelReport("cannot import logic file %s: it does not open\n", file.c_str());
    return nullptr;
  }
  int type = 0;
  if (fscanf(f, "%d %d", &type, version) != 2 || type != TT_Logic) {
    kernelReport("cannot import logic file %s: not a logic file (type %d); nothing changed\n",
                 file.c_str(), type);
    fclose(f);
    return nullptr;
  }
  return f;
}

}  // namespace

int LogkRep::importFile(const char* path) {
  std::string file = singleFilePath(path);
  {
    LogkRep probe(nullptr, "probe");
    if (!recordFileReads(file, openLogicFile, probe, "logic")) return 0;
  }
  int version = 0;
  FILE* f = openLogicFile(file, &version);
  if (f == nullptr) return 0;
  clear();
  int ok = read(f, version);
  fclose(f);
  if (!ok) return 0;
  relink();
  if (LogicMgr* manager = databaseLogicMgr()) {
    LogkRep* other = manager->find(name);
    if (other != nullptr && other != this) manager->makeUniqueName(this);
  }
  afterLoad();
  newId();
  return 1;
}

int LogkRep::exportFile(const char* path) {
  std::string file = singleFilePath(path);
  FILE* f = file.empty() ? nullptr : wholeFileCreate(file.c_str());
  if (f == nullptr) {
    kernelReport("cannot export logic <%s>: file %s cannot be made\n", name, file.c_str());
    return 0;
  }
  fprintf(f, "%d\t%d\n", TT_Logic, DB_FILE_VERSION);
  int ok = write(f);
  if (!wholeFileFinish(f, ok)) ok = 0;
  return ok;
}
