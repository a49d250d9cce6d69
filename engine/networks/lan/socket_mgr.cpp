// The socket manager of the runtime network, and the socket list file.
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/log_file.h"
#include "core/paths.h"
#include "core/type_codes.h"
#include "engine/kernel/engine_clock.h"
#include "engine/kernel/generated_entry.h"
#include "engine/kernel/rtc.h"
#include "engine/kernel/snapshot_stream.h"
#include "engine/networks/cv_network.h"
#include "engine/networks/lan/cv_socket.h"
#include "networks/networks.h"

// `all` is the one list set to delete its sockets. The four wait lists hold the same pointers, so
// items are taken off them with MKEEP.
Cv_SocketMgr::Cv_SocketMgr() { all.mode = MDELETE; }

// The wait lists are emptied first, so that none of them still points at a socket once `all`
// deletes it.
Cv_SocketMgr::~Cv_SocketMgr() {
  cycleWait.clear();
  eventWait.clear();
  connectList.clear();
  listenList.clear();
  all.clean(MDELETE);
}

// Walks the table up to its row with valid 0. A row for which the network creates no socket is
// skipped; a row without a matching definition still gives a socket, which then keeps its
// constructor's values.
int Cv_SocketMgr::build(Cv_Network* net, Networks* definitions) {
  SocketList* lan = definitions ? &definitions->lan : nullptr;
  if (lan && lan->lanDisabled()) return 0;
  const SocketTbl* table = net ? net->getSocketTbl() : nullptr;
  for (int i = 0; table && table[i].valid; i++) {
    Cv_Socket* s = net->createSocket(table[i].id);
    if (!s) continue;
    s->id = table[i].id;
    s->lan = lan;
    Socket* def = definitions && table[i].name
                      ? static_cast<Socket*>(definitions->findByName(TT_Socket, table[i].name))
                      : nullptr;
    if (def) s->takeDefinition(def, lan, net);
    // A socket already listed is not added again: `all` deletes its elements, so a second entry
    // could delete it twice.
    if (!all.hasElem(s)) all.addElem(s);
  }
  return all.nbElem();
}

void Cv_SocketMgr::init(int phase, MData* data) { initEnabled(all, phase, data); }

void Cv_SocketMgr::activate(Event* event, Cv_Base* caller) { activateEnabled(all, event, caller); }

// The entity lookup comes first, so that it has been tried by the time the socket's own reset
// runs. Disabled sockets get neither.
void Cv_SocketMgr::reset() {
  for (int i = 0; i < all.nbElem(); i++) {
    Cv_Socket* s = all[i];
    if (s->disabled) continue;
    s->findEntity();
    s->reset(s->gEvent());
  }
}

namespace {

// The sockets of a list as they were when the walk began (user code may take some off).
std::vector<Cv_Socket*> copyOf(const Array<Cv_Socket>& list) {
  // Only pointers are copied, so a walk over the copy asks the real list whether the socket is
  // still there before it touches the socket.
  std::vector<Cv_Socket*> copy;
  for (int i = 0; i < list.nbElem(); i++) copy.push_back(list[i]);
  return copy;
}

// Receive calls of one due socket in one step, at most.
constexpr int RECEIVE_REPEAT_MAX = 10000;

}  // namespace

// The order matters: each copy is taken when its pass begins, so a socket that start() moves to
// the listen or cycle list in the first pass can be served in the same step.
void Cv_SocketMgr::update() {
  if (connectList.nbElem()) {
    for (Cv_Socket* s : copyOf(connectList)) {
      if (connectList.indexOf(s) < 0 || s->disabled) continue;
      // A socket whose start() gives 0 stays listed and is called again at the next step;
      // connectAttempt() itself spaces the real attempts.
      if (s->start()) connectList.delItem(s, MKEEP);
    }
  }
  if (listenList.nbElem()) {
    for (Cv_Socket* s : copyOf(listenList)) {
      // isDue() is asked last because it counts the run: a socket that left the list or is
      // disabled must not have one counted.
      if (listenList.indexOf(s) < 0 || s->disabled || !s->isDue()) continue;
      // Calls are made for n = 1 to 9999 at most, so a peer that sends without pause can't hold
      // the engine step forever. What is left waits for the next due step.
      for (int n = 1; n < RECEIVE_REPEAT_MAX && s->receiveStep() == 0; n++) {
        // User code in the receive call may have taken the socket off the list or disabled it, so
        // this is checked before its rate is written.
        if (listenList.indexOf(s) < 0 || s->disabled) break;
        s->rate.runs++;
        s->rate.timeBase = getCurrentTime();
      }
    }
  }
  if (cycleWait.nbElem()) {
    for (Cv_Socket* s : copyOf(cycleWait)) {
      // A skipUntil of 50 keeps the socket out of cycles up to 49; at cycle 50 the rate gate
      // decides.
      if (cycleWait.indexOf(s) < 0 || s->disabled || s->skipUntil > engineClock.cycle || !s->isDue())
        continue;
      int result = s->tic();
      // AGAIN keeps the socket in the cycle list. Another answer deactivates it with that answer
      // and takes it off; QUIT also raises the network's stop flag.
      if (result != AGAIN) {
        s->deactivate(result);
        if (result == QUIT && s->network) s->network->stopFlag = 1;
        cycleWait.delItem(s, MKEEP);
      }
    }
  }
}

// STOP is passed on while the lists are still filled. The sockets stay in `all`, ready for another
// activation.
void Cv_SocketMgr::stop() {
  init(STOP, nullptr);
  cycleWait.clear();
  eventWait.clear();
  connectList.clear();
  listenList.clear();
}

// The cast is unchecked, so the caller must pass a Cv_Socket.
void Cv_SocketMgr::removeFromWaitLists(Cv_Base* object) {
  Cv_Socket* s = static_cast<Cv_Socket*>(object);
  eventWait.delItem(s, MKEEP);
  cycleWait.delItem(s, MKEEP);
  connectList.delItem(s, MKEEP);
  listenList.delItem(s, MKEEP);
}

// The user's remove() runs before the pointer is cleared, so it can still compare its entity with
// the removed one. Disabled sockets are included.
void Cv_SocketMgr::entityRemoved(Cv_Entity* entity) {
  for (int i = 0; i < all.nbElem(); i++) {
    all[i]->remove(entity);
    if (all[i]->entity == entity) all[i]->entity = nullptr;
  }
}

void Cv_SocketMgr::setScenario(Cv_Scenario* scenario) {
  for (int i = 0; i < all.nbElem(); i++) all[i]->scenario = scenario;
}

// Writes the count, then id and state per socket in the order of `all`; restore() reads in the
// same order and compares count and ids.
int Cv_SocketMgr::snapshot(SnapshotStream* stream) {
  if (!stream->putInt32(all.nbElem())) return 0;
  for (int i = 0; i < all.nbElem(); i++)
    if (!stream->putInt32(all[i]->id) || !all[i]->snapshot(stream)) return 0;
  return 1;
}

int Cv_SocketMgr::restore(SnapshotStream* stream) {
  int32_t count = 0;
  if (!stream->getInt32(&count)) return 0;
  if (count != all.nbElem()) {
    logText("Restore: the snapshot holds another set of sockets\n");
    return 0;
  }
  for (int i = 0; i < all.nbElem(); i++) {
    int32_t storedId = 0;
    // A failure here leaves the sockets before this one already restored.
    if (!stream->getInt32(&storedId) || storedId != all[i]->id || !all[i]->restore(stream)) return 0;
  }
  return 1;
}

void Cv_SocketMgr::rebuild() {
  for (int i = 0; i < all.nbElem(); i++) all[i]->rebuild();
}

namespace {

void dumpList(FILE* out, const char* head, const char* none, Array<Cv_Socket>& list) {
  if (list.nbElem() == 0) {
    std::fputs(none, out);
    return;
  }
  std::fprintf(out, head, list.nbElem());
  for (int i = 0; i < list.nbElem(); i++) list[i]->dump(out);
}

}  // namespace

void Cv_SocketMgr::dump(FILE* stream) {
  FILE* out = stream ? stream : logFile;
  if (!out) return;
  std::fputs("    *** Socket Manager Lists ***\n", out);
  dumpList(out, "Connect List (%d)\n", "No Connect List\n", connectList);
  dumpList(out, "Listen List (%d)\n", "No Listen List\n", listenList);
  dumpList(out, "Event Wait List (%d)\n", "No Event List\n", eventWait);
  dumpList(out, "Cycle Wait List (%d)\n", "No Cycle List\n", cycleWait);
  std::fputs("    *****************************\n", out);
}

Cv_Socket* Cv_SocketMgr::findById(int id) {
  for (int i = 0; i < all.nbElem(); i++)
    if (all[i]->id == id) return all[i];
  return nullptr;
}

// Compares definition names, case included, so a socket without a definition is not found.
Cv_Socket* Cv_SocketMgr::findByName(const char* name) {
  if (!name) return nullptr;
  for (int i = 0; i < all.nbElem(); i++)
    if (all[i]->def && all[i]->def->name && std::strcmp(all[i]->def->name, name) == 0) return all[i];
  return nullptr;
}

void Cv_SocketMgr::closeAll() {
  int anyEnabled = 0;
  for (int i = 0; i < all.nbElem(); i++) {
    if (!all[i]->disabled) anyEnabled = 1;
    all[i]->close();
  }
  if (anyEnabled) WSACleanup();
}

int Cv_SocketMgr::countEnabled() {
  int n = 0;
  for (int i = 0; i < all.nbElem(); i++) n += all[i]->disabled ? 0 : 1;
  return n;
}

// Goes past start(), so the wait lists stay as they are; a later start() finds the socket
// connected.
void Cv_SocketMgr::connect() {
  for (int i = 0; i < all.nbElem(); i++)
    if (!all[i]->disabled && !all[i]->connected) all[i]->connectAttempt();
}

void Cv_SocketMgr::focusPass(int phase, Cv_Entity* entity) {
  MData data(T_Entity, entity);
  for (int i = 0; i < all.nbElem(); i++) all[i]->init(phase, &data);
  data.release();
}

void Cv_SocketMgr::raiseEvent(const char* name, int tag, const void* data, const TargetSpec* target) {
  for (int i = 0; i < all.nbElem(); i++) all[i]->raiseEvent(name, tag, data, target, all[i]->def);
}

// ---- the socket list file ------------------------------------------------------------------------

namespace {

constexpr int LIST_LINE_MAX = 509;

void postList(const char* socketName, const char* text) {
  char title[100];
  std::snprintf(title, sizeof title, "Socket %s", socketName ? socketName : "");
  logText(text);
  logText("\n");
  rtcInform(title, text);
}

void formatError(const char* socketName) {
  postList(socketName, "Config file format error:\n ip, port, {Unicast|Multicast|Broadcast}");
}

// The file of the same name in the running program's folder.
std::string besideProgram(const char* path) {
  // Keeps what follows the last slash or backslash: "conf/lan.txt" gives "lan.txt". No separator
  // is put in between here.
  const char* base = path;
  for (const char* p = path; *p; p++)
    if (*p == '/' || *p == '\\') base = p + 1;
  return std::string(getModuleDir()) + base;
}

}  // namespace

int readSocketList(const char* path, const char* socketName, char* address, int16_t* port,
                   int* castMode) {
  if (!path || !*path) return 0;
  FILE* f = std::fopen(path, "r");
  if (!f) {
    std::string other = besideProgram(path);
    if (!other.empty()) f = std::fopen(other.c_str(), "r");
  }
  if (!f) {
    std::string text = std::string("Cannot open config file: ") + path;
    postList(socketName, text.c_str());
    return 0;
  }
  char line[512];
  int number = 0;
  for (;;) {
    std::memset(line, 0, sizeof line);
    // Reads up to 510 characters, which is 509 and the newline. A last line of 509 without a
    // newline passes too, because fgets then meets the end of the file.
    if (!std::fgets(line, LIST_LINE_MAX + 2, f)) break;
    number++;
    size_t length = std::strlen(line);
    const bool ended = length > 0 && line[length - 1] == '\n';
    if (!ended && !std::feof(f)) {
      // Longer than a line may be: refused whole (the rest of it is skipped, never read as a
      // line of its own).
      int c;
      while ((c = std::fgetc(f)) != EOF && c != '\n') {
      }
      char text[160];
      std::snprintf(text, sizeof text, "Config file line %d is longer than %d characters",
                    number, LIST_LINE_MAX);
      postList(socketName, text);
      continue;
    }
    while (length > 0 && (line[length - 1] == '\n' || line[length - 1] == '\r')) line[--length] = '\0';
    const char* p = line;
    while (*p == ' ' || *p == '\t') p++;
    if (*p == '#') continue;
    // Fields: separated by runs of commas and tabs; leading blanks dropped, trailing ones too.
    std::string fields[4];
    int count = 0;
    p = line;
    while (*p) {
      while (*p == ',' || *p == '\t') p++;
      while (*p == ' ') p++;
      if (!*p) break;
      const char* start = p;
      while (*p && *p != ',' && *p != '\t') p++;
      std::string field(start, static_cast<size_t>(p - start));
      while (!field.empty() && field.back() == ' ') field.pop_back();
      if (field.empty()) continue;
      if (count < 4) fields[count] = field;
      count++;
    }
    if (count == 0) continue;
    if (count == 1 || !netParseAddress(fields[0].c_str(), nullptr)) {
      formatError(socketName);
      continue;
    }
    // A port is read as atoi reads it (no number gives 0), but one outside 0 to 65535 would
    // become another port once held in 16 bits: the line is refused.
    errno = 0;
    const long portValue = std::strtol(fields[1].c_str(), nullptr, 10);
    if (errno == ERANGE || portValue < 0 || portValue > 65535) {
      char text[200];
      std::snprintf(text, sizeof text, "Config file line %d: port %.40s is not 0 to 65535", number,
                    fields[1].c_str());
      postList(socketName, text);
      continue;
    }
    // Nothing is written before the line has passed its checks, so a refused line leaves the
    // earlier values. Port 50000 is held as -15536 and must be read back as unsigned.
    std::snprintf(address, 22, "%s", fields[0].c_str());
    *port = static_cast<int16_t>(static_cast<uint16_t>(portValue));
    *castMode = 0;
    // The cast word counts only in a line of exactly three fields; an unknown word leaves unicast.
    if (count == 3) {
      if (strcasecmp(fields[2].c_str(), "Multicast") == 0) *castMode = 1;
      if (strcasecmp(fields[2].c_str(), "Broadcast") == 0) *castMode = 2;
    }
  }
  std::fclose(f);
  return 1;
}
