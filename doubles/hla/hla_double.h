// The recording RTI double that stands in for an HLA run-time infrastructure (none is packaged
// for this platform): the RTI ambassadors of the three API headers of doubles/hla/include
// (IEEE 1516-2010 `rti1516e`, IEEE 1516 `RTI` and `rti1516`) all report to this one process-wide
// recorder. It
//  - logs every call with its arguments, one line each, handles shown by the names they were
//    given for (class "HLAobjectRoot.Aircraft", attribute "HLAobjectRoot.Aircraft.speed",
//    instance "Aircraft-1"), values as hexadecimal bytes, times as the API's time text;
//  - gives handles by name: one name, one handle, numbered from 1 in the order first asked;
//  - throws, on request, the named exception of the API from the named call (a number of
//    times, or always);
//  - delivers callbacks only inside evokeMultipleCallbacks: the ones a test scripts (now, or
//    after the n-th call of a method) and its own answers (a time grant for a time advance
//    request, regulation and constraint enabled, a reservation succeeded or refused, a
//    synchronisation point registered, announced and reached); a call that finds nothing due
//    waits its minimum time (at most 0.2 s), as with an RTI.
// A program that links the double (a generated engine) is scripted through the environment:
// CRV_HLA_DOUBLE_SCRIPT names a script file (format in loadScript), CRV_HLA_DOUBLE_LOG the file
// that receives every log line as it is written. Single-threaded, like the federates it serves.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

// A callback the double will deliver. Names are handle names (see above); values are raw bytes.
struct HlaCallback {
  enum Kind {
    Discover,                  // object class `name`, instance `instance`
    Remove,                    // instance `instance`
    Reflect,                   // instance `instance`, attribute names (without the class) and bytes
    Receive,                   // interaction class `name`, parameter names (without the class) and bytes
    ReservationSucceeded,      // instance name `name`
    ReservationFailed,         // instance name `name`
    SyncRegistrationSucceeded, // label `name`
    SyncRegistrationFailed,    // label `name`
    Announce,                  // label `name`
    Synchronized,              // label `name`
    RegulationEnabled,         // `time`
    ConstrainedEnabled,        // `time`
    Grant,                     // `time`
  };
  Kind kind = Discover;
  std::string name, instance;
  std::vector<std::pair<std::string, std::string>> values;
  double time = 0;
};

// What a handle stands for.
enum class HlaHandleKind { ObjectClass, Attribute, InteractionClass, Parameter, Instance, Federate, Region };

class HlaDouble {
 public:
  // The process-wide double; on first use it reads CRV_HLA_DOUBLE_SCRIPT and opens
  // CRV_HLA_DOUBLE_LOG when they are set.
  static HlaDouble& instance();

  // Everything back to a fresh double: log, handles, failures, script, joined federation.
  void reset();

  // ---- the log ----
  void record(const std::string& line);
  const std::vector<std::string>& log() const { return lines; }
  // Also write every further line to this file (appended, flushed per line); "" stops it.
  bool logTo(const std::string& path);

  // ---- handles ----
  // The handle of a name (made on first request), 1 upwards; 0 is no handle.
  unsigned long handle(HlaHandleKind kind, const std::string& name);
  // The handle of a name only when it was given already, else 0.
  unsigned long knownHandle(HlaHandleKind kind, const std::string& name) const;
  // The name a handle was given for ("#<n>" for a number never given, "none" for 0).
  std::string nameOf(unsigned long handle) const;
  // The object class an instance was registered or discovered with ("" when unknown).
  std::string classOfInstance(const std::string& instance) const;
  void setClassOfInstance(const std::string& instance, const std::string& className);

  // ---- failures ----
  // The next `times` calls of `method` (all of them when times < 0) throw `exception` (a class
  // name of the API, "FederationExecutionAlreadyExists", "RTIinternalError", ...).
  void failOn(const std::string& method, const std::string& exception, int times = -1);
  // The exception a call of `method` must throw now, or "" (counts the failure down).
  std::string failureFor(const std::string& method);
  // The next n name reservations are answered with a refusal instead of a success.
  void refuseReservations(int n) { refusals = n; }

  // ---- callbacks ----
  // Delivered at the next evokeMultipleCallbacks.
  void script(const HlaCallback& cb) { pending.push_back(cb); }
  // Delivered at the first evokeMultipleCallbacks after the `nth` call of `method` (1: the next).
  void scriptAfter(const std::string& method, int nth, const HlaCallback& cb);
  // Called by the ambassadors for every call they record: counts the call, moves the
  // callbacks scripted after it to the pending ones, and adds the double's own answers.
  void noteCall(const std::string& method, const std::string& argument = "", double time = 0);
  // The pending callbacks, handed over once (the ambassadors deliver them and log each).
  std::vector<HlaCallback> takePending();
  // An evokeMultipleCallbacks that found nothing due waits its minimum time, at most 0.2 s
  // (0 by setIdleWait(false): the tests' own federates do not wait).
  void idle(double seconds);
  void setIdleWait(bool on) { idleWait = on; }
  // Own answers on or off (on by default).
  void setAnswers(bool on) { answers = on; }

  // Reads a script: one order a line, blank lines and lines starting with '#' skipped.
  //   fail <method> <exception> [times]
  //   refuse-reservations <n>
  //   [after <method>[#<n>]] discover <class> <instance>
  //   [after <method>[#<n>]] remove <instance>
  //   [after <method>[#<n>]] reflect <instance> <attribute>=<value> ...
  //   [after <method>[#<n>]] receive <interaction class> <parameter>=<value> ...
  //   [after <method>[#<n>]] announce|synchronized <label>
  //   [after <method>[#<n>]] grant|regulation|constrained <time>
  // A value is hex:<bytes> (pairs of hexadecimal digits), double:<number> (the 8 bytes of a
  // double in this machine's order), float64be:<number> and int32be:<integer> (HLAfloat64BE and
  // HLAinteger32BE, big-endian, as the object model declares them) or text:<characters>
  // (with the terminating zero). A malformed line refuses the whole script: false, with the
  // file, the line number and what is wrong in *error; nothing of it is kept.
  bool loadScript(const std::string& path, std::string* error);
  bool parseScript(const std::string& text, const std::string& origin, std::string* error);

  // The number of calls of a method recorded so far.
  int calls(const std::string& method) const;

 private:
  HlaDouble();
  struct Failure {
    std::string exception;
    int times;
  };
  struct Delayed {
    std::string method;
    int nth;
    HlaCallback cb;
  };
  std::vector<std::string> lines;
  std::string logPath;
  std::map<std::pair<int, std::string>, unsigned long> handles;
  std::vector<std::string> names;  // by handle number - 1
  std::map<std::string, std::string> instanceClass;
  std::map<std::string, Failure> failures;
  std::map<std::string, int> callCounts;
  std::deque<HlaCallback> pending;
  std::vector<Delayed> delayed;
  int refusals = 0;
  bool answers = true;
  bool idleWait = true;
};

// Bytes as pairs of lower-case hexadecimal digits.
std::string hlaHex(const void* data, size_t size);
// A wide text narrowed to bytes (characters above 0xff become '?').
std::string hlaNarrow(const std::wstring& text);
std::wstring hlaWiden(const std::string& text);
// A time for the log: at most 6 decimals, without trailing zeros ("0", "1.5").
std::string hlaTimeText(double t);
