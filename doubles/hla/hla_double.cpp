// The recording RTI double's recorder: log, handles by name, failures and the callback script.
#include "doubles/hla/hla_double.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/clock.h"

// Keeps one process-wide record of simulated RTI activity and decides what each recorded call
// answers. noteCall counts a call, queues the built-in answers to it, and moves callbacks waiting
// for that call from delayed to pending, which takePending then empties. Handles are given out by
// name, and failures are looked up by method name in failureFor. Script text goes through
// parseScript, which fills the same failures, refusals and queues that the direct setters fill. No
// member takes a lock, so callers must stay on one thread.
HlaDouble& HlaDouble::instance() {
  static HlaDouble* d = new HlaDouble();  // never destroyed: federates may call it at exit
  return *d;
}

HlaDouble::HlaDouble() {
  // The log is opened before the script is read, so that the "script refused" line below also
  // reaches the log file.
  if (const char* log = std::getenv("CRV_HLA_DOUBLE_LOG"))
    if (*log) logTo(log);
  if (const char* script = std::getenv("CRV_HLA_DOUBLE_SCRIPT"))
    if (*script) {
      std::string error;
      if (!loadScript(script, &error)) {
        std::fprintf(stderr, "hla double: %s; no script followed\n", error.c_str());
        record("script refused: " + error);
      }
    }
}

// logPath is left as it is, so a log file already in use keeps receiving lines after a reset.
// Clearing handles and names together restarts the numbering at 1, which makes handles obtained
// earlier meaningless.
void HlaDouble::reset() {
  lines.clear();
  handles.clear();
  names.clear();
  instanceClass.clear();
  failures.clear();
  callCounts.clear();
  pending.clear();
  delayed.clear();
  refusals = 0;
  answers = true;
  idleWait = true;
}

void HlaDouble::idle(double seconds) {
  // Written as !(seconds > 0) so that a NaN returns here too, along with zero and negative waits.
  if (!idleWait || !(seconds > 0)) return;
  if (seconds > 0.2) seconds = 0.2;
  clockSleepUntil(clockNowNs() + static_cast<int64_t>(seconds * CLOCK_NS_PER_SECOND));
}

void HlaDouble::record(const std::string& line) {
  lines.push_back(line);
  // The line is already in memory here, so a missing or unopenable file loses only the written
  // copy. Opening and closing around each line gets it out of the stdio buffer at once, even if
  // the process later aborts.
  if (logPath.empty()) return;
  if (FILE* f = std::fopen(logPath.c_str(), "a")) {
    std::fprintf(f, "%s\n", line.c_str());
    std::fclose(f);
  }
}

bool HlaDouble::logTo(const std::string& path) {
  // Cleared first, so a failed open leaves file logging off instead of continuing in the previous
  // file.
  logPath.clear();
  if (path.empty()) return true;
  // A trial open: append mode creates the file when needed and keeps what it already holds.
  FILE* f = std::fopen(path.c_str(), "a");
  if (!f) {
    std::fprintf(stderr, "hla double: cannot open the log <%s>; the calls are not written\n", path.c_str());
    return false;
  }
  std::fclose(f);
  logPath = path;
  return true;
}

unsigned long HlaDouble::handle(HlaHandleKind kind, const std::string& name) {
  // The kind is part of the key, but the numbers are shared by all kinds: the same name asked
  // first as an object class and then as an instance gets 1 and then 2.
  const auto key = std::make_pair((int)kind, name);
  auto at = handles.find(key);
  if (at != handles.end()) return at->second;
  names.push_back(name);
  // The size after the push is the new handle, so handle h belongs to names[h - 1]. nameOf relies
  // on this, so names must only grow between resets.
  handles[key] = names.size();
  return names.size();
}

unsigned long HlaDouble::knownHandle(HlaHandleKind kind, const std::string& name) const {
  auto at = handles.find(std::make_pair((int)kind, name));
  return at == handles.end() ? 0 : at->second;
}

std::string HlaDouble::nameOf(unsigned long h) const {
  if (h == 0) return "none";
  if (h > names.size()) return "#" + std::to_string(h);
  return names[h - 1];
}

std::string HlaDouble::classOfInstance(const std::string& instance) const {
  auto at = instanceClass.find(instance);
  return at == instanceClass.end() ? "" : at->second;
}

void HlaDouble::setClassOfInstance(const std::string& instance, const std::string& className) {
  instanceClass[instance] = className;
}

void HlaDouble::failOn(const std::string& method, const std::string& exception, int times) {
  if (times == 0) {
    failures.erase(method);
    return;
  }
  // A method has one failure at a time; a later order replaces the earlier one with its count.
  failures[method] = Failure{exception, times};
}

std::string HlaDouble::failureFor(const std::string& method) {
  auto at = failures.find(method);
  if (at == failures.end()) return "";
  // Copied before the erase below, which destroys the map entry.
  const std::string e = at->second.exception;
  // With times 2, the first call leaves 1, the second removes the entry, and both return the
  // exception. A negative count is never decremented, so it lasts until it is replaced or removed.
  if (at->second.times > 0 && --at->second.times == 0) failures.erase(at);
  return e;
}

void HlaDouble::scriptAfter(const std::string& method, int nth, const HlaCallback& cb) {
  // The relative nth becomes an absolute call number: after 3 calls, nth 2 waits for call 5.
  // Values below 1 count as 1.
  delayed.push_back(Delayed{method, calls(method) + (nth < 1 ? 1 : nth), cb});
}

int HlaDouble::calls(const std::string& method) const {
  auto at = callCounts.find(method);
  return at == callCounts.end() ? 0 : at->second;
}

void HlaDouble::noteCall(const std::string& method, const std::string& argument, double time) {
  // Counted before the delayed callbacks are compared, so the current call can itself be the
  // awaited one.
  const int n = ++callCounts[method];
  if (answers) {
    HlaCallback cb;
    cb.name = argument;
    cb.time = time;
    // Each use pushes a copy of cb, so one call can queue several callbacks with the same name and
    // time.
    auto answer = [&](HlaCallback::Kind k) {
      cb.kind = k;
      pending.push_back(cb);
    };
    if (method == "enableTimeRegulation") answer(HlaCallback::RegulationEnabled);
    else if (method == "enableTimeConstrained") answer(HlaCallback::ConstrainedEnabled);
    else if (method == "timeAdvanceRequest") answer(HlaCallback::Grant);
    else if (method == "reserveObjectInstanceName") {
      // Refusals are used up only while answers are on.
      if (refusals > 0) {
        refusals--;
        answer(HlaCallback::ReservationFailed);
      } else {
        answer(HlaCallback::ReservationSucceeded);
      }
    } else if (method == "registerFederationSynchronizationPoint") {
      answer(HlaCallback::SyncRegistrationSucceeded);
      answer(HlaCallback::Announce);
    } else if (method == "synchronizationPointAchieved") {
      answer(HlaCallback::Synchronized);
    }
  }
  // Runs after the built-in answers, so a callback scripted for this call is delivered behind
  // them. Matches keep their scripted order.
  for (size_t i = 0; i < delayed.size();) {
    if (delayed[i].method == method && delayed[i].nth == n) {
      pending.push_back(delayed[i].cb);
      // The next entry slides into position i, so i must not advance here.
      delayed.erase(delayed.begin() + (long)i);
    } else {
      i++;
    }
  }
}

std::vector<HlaCallback> HlaDouble::takePending() {
  std::vector<HlaCallback> out(pending.begin(), pending.end());
  // The queue is emptied before the caller delivers anything, so callbacks queued during delivery
  // wait for the next takePending.
  pending.clear();
  return out;
}

// ---- the script ------------------------------------------------------------------------------

namespace {

std::vector<std::string> words(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream in(line);
  std::string w;
  while (in >> w) out.push_back(w);
  return out;
}

bool parseNumber(const std::string& s, double* out) {
  if (s.empty()) return false;
  char* end = nullptr;
  *out = std::strtod(s.c_str(), &end);
  // The whole word must be consumed: "1.5" passes, "1.5s" does not.
  return end && *end == '\0';
}

bool parseCount(const std::string& s, int* out) {
  // Nine digits at most keep the value within a 32-bit int. Signs are refused by the digit check,
  // so a parsed count is never negative.
  if (s.empty() || s.size() > 9) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  *out = std::atoi(s.c_str());
  return true;
}

// The bytes of a value in big-endian order (the object model's "BE" representations).
std::string bigEndian(const void* value, size_t size) {
  std::string bytes(static_cast<const char*>(value), size);
  const unsigned short one = 1;
  // A first byte of 1 means the machine stores the low byte first, so the bytes are reversed:
  // int32be:1 becomes 00 00 00 01.
  if (*reinterpret_cast<const unsigned char*>(&one) == 1) std::reverse(bytes.begin(), bytes.end());
  return bytes;
}

// "name=hex:..", "name=double:..", "name=float64be:..", "name=int32be:..", "name=text:.." into a
// name and its bytes.
bool parseValue(const std::string& w, std::pair<std::string, std::string>* out, std::string* why) {
  // Only the first '=' separates, so a=text:x=y gives the name a and the text x=y.
  const size_t eq = w.find('=');
  if (eq == std::string::npos || eq == 0) {
    *why = "a value is <name>=<kind>:<value>, not \"" + w + "\"";
    return false;
  }
  out->first = w.substr(0, eq);
  const std::string v = w.substr(eq + 1);
  if (v.compare(0, 4, "hex:") == 0) {
    const std::string h = v.substr(4);
    if (h.size() % 2) {
      *why = "odd number of hexadecimal digits in \"" + w + "\"";
      return false;
    }
    std::string bytes;
    // Two digits make one byte: "a5" gives 10, then 10 * 16 + 5 = 165. An empty "hex:" skips the
    // loop and yields a value of zero bytes.
    for (size_t i = 0; i < h.size(); i += 2) {
      int b = 0;
      for (size_t k = i; k < i + 2; k++) {
        const char c = h[k];
        const int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        if (d < 0) {
          *why = "not a hexadecimal digit in \"" + w + "\"";
          return false;
        }
        b = b * 16 + d;
      }
      bytes += (char)b;
    }
    out->second = bytes;
    return true;
  }
  if (v.compare(0, 7, "double:") == 0) {
    double d = 0;
    if (!parseNumber(v.substr(7), &d)) {
      *why = "not a number in \"" + w + "\"";
      return false;
    }
    out->second.assign(reinterpret_cast<const char*>(&d), sizeof d);
    return true;
  }
  if (v.compare(0, 10, "float64be:") == 0) {
    double d = 0;
    if (!parseNumber(v.substr(10), &d)) {
      *why = "not a number in \"" + w + "\"";
      return false;
    }
    out->second = bigEndian(&d, sizeof d);
    return true;
  }
  if (v.compare(0, 8, "int32be:") == 0) {
    char* end = nullptr;
    const std::string n = v.substr(8);
    const long i = std::strtol(n.c_str(), &end, 10);
    // *end refuses trailing characters, and the range check matters where long is wider than 32
    // bits, before the cast below.
    if (n.empty() || *end || i < INT32_MIN || i > INT32_MAX) {
      *why = "not a 32-bit integer in \"" + w + "\"";
      return false;
    }
    const int32_t i32 = (int32_t)i;
    out->second = bigEndian(&i32, sizeof i32);
    return true;
  }
  if (v.compare(0, 5, "text:") == 0) {
    out->second = v.substr(5);
    // The zero counts in the string's size: text:AB is 3 bytes. Blanks cannot occur in the text,
    // because the line was already split at them.
    out->second += '\0';
    return true;
  }
  *why = "a value is hex:, double:, float64be:, int32be: or text:, not \"" + w + "\"";
  return false;
}

}  // namespace

bool HlaDouble::loadScript(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = "cannot read the script <" + path + ">";
    return false;
  }
  std::stringstream text;
  // An empty file gives an empty text, which is accepted as a script without orders.
  text << in.rdbuf();
  return parseScript(text.str(), path, error);
}

bool HlaDouble::parseScript(const std::string& text, const std::string& origin, std::string* error) {
  struct Order {
    std::string after;
    int nth = 0;
    HlaCallback cb;
  };
  // Orders, failures and refusals are collected locally and applied only after the last line has
  // parsed, so an error return leaves the object unchanged.
  std::vector<Order> orders;
  std::map<std::string, Failure> fails;
  // Starts from the current count, so a script without refuse-reservations does not alter it.
  int refuse = refusals;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  auto bad = [&](const std::string& why) {
    *error = origin + ":" + std::to_string(number) + ": " + why;
    return false;
  };
  while (std::getline(in, line)) {
    number++;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> w = words(line);
    if (w.empty() || w[0][0] == '#') continue;
    if (w[0] == "fail") {
      int times = -1;
      if (w.size() < 3 || w.size() > 4 || (w.size() == 4 && !parseCount(w[3], &times)))
        return bad("fail <method> <exception> [times]");
      // If a method is named in several fail lines, the last one wins.
      fails[w[1]] = Failure{w[2], times};
      continue;
    }
    if (w[0] == "refuse-reservations") {
      if (w.size() != 2 || !parseCount(w[1], &refuse)) return bad("refuse-reservations <n>");
      continue;
    }
    Order o;
    size_t at = 0;
    if (w[0] == "after") {
      if (w.size() < 3) return bad("after <method>[#<n>] <callback> ...");
      o.after = w[1];
      o.nth = 1;
      const size_t hash = o.after.find('#');
      if (hash != std::string::npos) {
        // For "tick#3", nth becomes 3 and the erase below leaves "tick" as the method.
        if (!parseCount(o.after.substr(hash + 1), &o.nth) || o.nth < 1) return bad("after <method>#<n>: n is 1 or more");
        o.after.erase(hash);
      }
      at = 2;
    }
    const std::string what = w[at];
    // The words behind the callback's name: "after tick#2 grant 5" has 4 words and at is 2, so
    // args is 1.
    const size_t args = w.size() - at - 1;
    HlaCallback& cb = o.cb;
    if (what == "discover") {
      if (args != 2) return bad("discover <class> <instance>");
      cb.kind = HlaCallback::Discover;
      cb.name = w[at + 1];
      cb.instance = w[at + 2];
    } else if (what == "remove") {
      if (args != 1) return bad("remove <instance>");
      cb.kind = HlaCallback::Remove;
      cb.instance = w[at + 1];
    } else if (what == "reflect" || what == "receive") {
      if (args < 2) return bad(what + " <name> <member>=<value> ...");
      cb.kind = what == "reflect" ? HlaCallback::Reflect : HlaCallback::Receive;
      (what == "reflect" ? cb.instance : cb.name) = w[at + 1];
      for (size_t k = at + 2; k < w.size(); k++) {
        std::pair<std::string, std::string> v;
        std::string why;
        if (!parseValue(w[k], &v, &why)) return bad(why);
        cb.values.push_back(v);
      }
    } else if (what == "announce" || what == "synchronized") {
      if (args != 1) return bad(what + " <label>");
      cb.kind = what == "announce" ? HlaCallback::Announce : HlaCallback::Synchronized;
      cb.name = w[at + 1];
    } else if (what == "grant" || what == "regulation" || what == "constrained") {
      if (args != 1 || !parseNumber(w[at + 1], &cb.time)) return bad(what + " <time>");
      cb.kind = what == "grant" ? HlaCallback::Grant
                : what == "regulation" ? HlaCallback::RegulationEnabled
                                       : HlaCallback::ConstrainedEnabled;
    } else {
      return bad("unknown order \"" + what + "\"");
    }
    orders.push_back(o);
  }
  for (auto& f : fails) failures[f.first] = f.second;
  refusals = refuse;
  // Applied in file order, which is also the delivery order of callbacks that fall due together.
  // An nth counts from the calls already made at this moment.
  for (const Order& o : orders) {
    if (o.after.empty()) script(o.cb);
    else scriptAfter(o.after, o.nth, o.cb);
  }
  return true;
}

// ---- texts -----------------------------------------------------------------------------------

std::string hlaHex(const void* data, size_t size) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  const unsigned char* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < size; i++) {
    out += digits[p[i] >> 4];
    out += digits[p[i] & 15];
  }
  return out;
}

std::string hlaNarrow(const std::wstring& text) {
  std::string out;
  // The test for c >= 0 matters where wchar_t is signed. Each wide character gives exactly one
  // byte.
  for (wchar_t c : text) out += (c >= 0 && c < 256) ? (char)c : '?';
  return out;
}

std::wstring hlaWiden(const std::string& text) {
  std::wstring out;
  // Going through unsigned char prevents sign extension: byte 0xe9 becomes character 0xe9, which
  // hlaNarrow turns back into the same byte.
  for (char c : text) out += (wchar_t)(unsigned char)c;
  return out;
}

std::string hlaTimeText(double t) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.6f", t);
  std::string s = buf;
  while (!s.empty() && s.back() == '0') s.pop_back();
  // The point stops the removal of zeros, so 10 goes from "10.000000" to "10." and then to "10",
  // keeping its own zero.
  if (!s.empty() && s.back() == '.') s.pop_back();
  // A tiny negative such as -0.0000001 prints as "-0.000000" and would otherwise be logged as
  // "-0".
  if (s == "-0") s = "0";
  return s;
}
