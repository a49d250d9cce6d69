// Launch files and the GUI log.
#include "rundesk/launcher.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/folders.h"
#include "core/log_file.h"
#include "database/database.h"
#include "database/preferences.h"
#include "hmi/viewers_part.h"
#include "platform/process.h"
#include "platform/user_files.h"
#include "core/whole_file.h"

namespace {

// Turns the database options, the settings and the environment into a shell script, writes it and
// optionally runs it, and keeps the GUI's log file. The four writeStartBatch functions go through
// launch, which gathers a LaunchInputs, picks the path, lets one of the text functions build the
// script from those inputs and passes both to writeAndRunLaunchFile. Refusals go through refuse to
// the console and, when it is open, to the log, so openGuiLog has to come first for them to be
// logged.
const char* const kKeyVariables[3] = {"CRV_RTC_SHMKEY", "CRV_UPD_SHMKEY", "CRV_ENT_SHMKEY"};
// Bounds the wait for the shell alone: the engine is started with &, so the length of its run does
// not count against this minute.
constexpr int kScriptWaitMs = 60000;

std::string logPath;

void refuse(const std::string& why) {
  if (logFile) {
    std::fprintf(logFile, "%s\n", why.c_str());
    std::fflush(logFile);
  }
  std::printf("%s\n", why.c_str());
  std::fflush(stdout);
}

// The user's texts end with what they hold; the pre-command always gets its line end.
std::string exportLines(const LaunchInputs& in, const char* prefix, const char* suffix) {
  // The caller chooses on which side of each export the line end goes. With a suffix of "\n" the
  // lines can be followed by more text; with a prefix of "\n" they can follow a text that may lack
  // its own line end.
  std::string s;
  for (const auto& k : in.keys) s += prefix + ("export " + k.first + "=" + shellQuote(k.second)) + suffix;
  return s;
}

}  // namespace

std::string shellQuote(const std::string& text) {
  std::string out = "'";
  // Inside single quotes the shell takes everything literally except the quote itself, so that one
  // closes the word, adds an escaped quote and reopens it: it's becomes 'it'\''s'.
  for (char c : text) {
    if (c == '\'')
      out += "'\\''";
    else
      out += c;
  }
  return out + "'";
}

bool isProgramIdentifier(const std::string& name) {
  if (name.empty() || name.size() > 79) return false;
  if (name[0] >= '0' && name[0] <= '9') return false;
  for (char c : name) {
    // The ranges are spelled out so that the answer does not depend on the locale, as isalnum
    // would.
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '_';
    if (!ok) return false;
  }
  return true;
}

// The checks run in order and the first failure ends the gathering, so after false *out may be
// partly filled and is not to be used. Both why and the two inputs may be null; a null db or out
// is itself a refusal.
bool gatherLaunchInputs(Database* db, LaunchInputs* out, std::string* why) {
  auto fail = [why](const std::string& text) {
    if (why) *why = text;
    return false;
  };
  if (!db || !out) return fail("START: no database is loaded");
  *out = LaunchInputs();
  const char* install = getCorvaneDir();
  if (!install || !*install)
    return fail("START refused: CORVANE_DIR is not set, so there is no install folder for "
                "\"start.sh\"");
  out->install = install;
  out->targetName = db->options.targetName;
  if (!isProgramIdentifier(out->targetName))
    return fail("START refused: the target name \"" + out->targetName +
                "\" is not an identifier (letters, digits and '_')");
  const char* build = db->options.getBuildPath();
  out->buildFolder = build ? build : "";
  if (out->buildFolder.empty()) return fail("START refused: the options name no build folder");
  // A "$(" still present after getBuildPath means a variable was not expanded; the script would
  // quote it and cd into a folder of that literal name.
  if (out->buildFolder.find("$(") != std::string::npos)
    return fail("START refused: the build folder \"" + out->buildFolder +
                "\" names an environment variable that is not set");
  // The flag follows the pointer, not the length: an empty but present text still counts as a
  // command.
  if (db->options.batchPrologue) {
    out->hasPreCommand = true;
    out->preCommand = db->options.batchPrologue;
  }
  if (db->options.batchEpilogue) {
    out->hasPostCommand = true;
    out->postCommand = db->options.batchEpilogue;
  }
  out->path64 = preferences()->win64 != 0;
  // A variable that is not set is left out, while one set to an empty text is kept and exported as
  // empty.
  for (const char* name : kKeyVariables) {
    const char* value = std::getenv(name);
    if (value) out->keys.emplace_back(name, value);
  }
  if (const char* nimbrel = getNimbrelDir()) out->nimbrelFolder = nimbrel;
  out->viewerSections = viewerLaunchSections(db);
  return true;
}

std::string pathLinesText(const LaunchInputs& in) {
  if (!in.path64) return "";
  // The install's 32-bit program folders leave the search path; its 64-bit ones join it.
  const std::string bin = in.install + "/Bin";
  // crv_drop splits its first argument at ':' and joins again the entries that differ from the
  // second. Dropping /c/Bin from /a:/c/Bin:/b gives /a:/b. Whole entries are compared, so
  // /c/Bin/x64 stays. IFS is put back for the commands that follow.
  std::string s =
      "crv_drop() { p=; o=$IFS; IFS=:; for d in $1; do [ \"$d\" = \"$2\" ] || "
      "p=\"${p:+$p:}$d\"; done; IFS=$o; printf '%s' \"$p\"; }\n";
  for (const char* sub : {"", "/vc140", "/vc140/osgPlugins"})
    s += "PATH=\"$(crv_drop \"$PATH\" " + shellQuote(bin + sub) + ")\"\n";
  s += "#set new\n";
  // The 64-bit folders go to the end, so a program of the same name found earlier in the path
  // still wins. The change lives in the script's own shell and does not reach the GUI's
  // environment.
  s += "PATH=\"$PATH\":" + shellQuote(bin + "/x64") + ":" + shellQuote(bin + "/x64/vc140") +
       "; export PATH\n";
  return s;
}

namespace {

// Path lines, the pre-command with its line end, the key variables.
std::string preamble(const LaunchInputs& in) {
  std::string s = pathLinesText(in);
  if (in.hasPreCommand) s += in.preCommand;
  // The line end is added even without a pre-command; without it, a text that does not end its
  // last line would run into the first export.
  return s + "\n" + exportLines(in, "", "\n");
}

}  // namespace

std::string startScriptText(const LaunchInputs& in) {
  std::string s = preamble(in);
  s += "\n";   // the drive line: folders have no drive here
  // When the folder cannot be entered the script ends here with status 1, so neither the engine
  // nor the post-command runs from a wrong folder.
  s += "cd " + shellQuote(in.buildFolder) + " || exit 1\n";
  // The & lets the script go on at once: the post-command runs beside the engine, not after it.
  // With no post-command the status is 0 even if the program fails to start.
  s += shellQuote("./" + in.targetName) + " &\n";
  if (in.hasPostCommand) s += in.postCommand;
  return s;
}

std::string viewersScriptText(const LaunchInputs& in) {
  std::string s = preamble(in);
  // The sections are joined as they come, with no line end added between them.
  for (const auto& section : in.viewerSections) s += section;
  if (in.hasPostCommand) s += in.postCommand;
  return s;
}

// Takes neither the pre-command nor the key exports, unlike the two scripts built on preamble.
std::string nimbrelScriptText(const LaunchInputs& in) {
  std::string s = pathLinesText(in);
  s += "cd " + shellQuote(in.buildFolder) + " || exit 1\n";
  s += shellQuote(in.buildFolder + "/" + in.targetName) + " &\n";
  if (in.hasPostCommand) s += in.postCommand;
  return s;
}

std::string envScriptText(const LaunchInputs& in) {
  std::string s = pathLinesText(in);
  if (in.hasPostCommand) s += in.postCommand;
  // Here the exports come after the post-command, so each starts with its own line end and the
  // last one is closed separately below.
  s += exportLines(in, "\n", "");
  s += "\n";
  return s;
}

std::string startScriptPath(const LaunchInputs& in) { return in.install + "/start.sh"; }

std::string nimbrelScriptPath(const LaunchInputs& in) {
  return in.nimbrelFolder.empty() ? "" : in.nimbrelFolder + "/start.sh";
}

int writeAndRunLaunchFile(const std::string& path, const std::string& text, bool run) {
  if (path.empty()) {
    refuse("The launch file has no folder");
    return -1;
  }
  FILE* f = wholeFileCreateAsGiven(path.c_str());
  if (!f) {
    refuse("Cannot create " + path);
    return -1;
  }
  const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  // A short write is passed on as false, so that an incomplete script is reported and not run.
  if (!wholeFileFinish(f, written)) {
    refuse("Cannot write " + path);
    return -1;
  }
  if (!run) return 0;
  const char* argv[] = {"sh", path.c_str(), nullptr};
  int pid = 0;
  if (!procSpawn("/bin/sh", argv, nullptr, &pid)) {
    refuse("Cannot run " + path);
    return -1;
  }
  int status = 0;
  const int r = procWait(pid, kScriptWaitMs, &status);
  // The script's status is handed back as it is, so a caller can get a positive number from a
  // script that ran but failed.
  if (r == PROC_EXITED) return status;
  if (r == PROC_TIMEOUT) {
    refuse(path + " did not end within a minute; stopped");
    // The shell is ended and reaped here, so it is not left behind once the wait is given up.
    procKillAndReap(pid);
  }
  return -1;
}

namespace {

// lookForEngine: the launch file runs the engine in the background, where a missing program
// would only show as an engine that never reports ready, so the program is looked for first.
int launch(Database* db, std::string (*text)(const LaunchInputs&), bool nimbrel, bool run,
           bool lookForEngine, std::string* why) {
  LaunchInputs in;
  std::string reason;
  if (!gatherLaunchInputs(db, &in, &reason)) {
    refuse(reason);
    if (why) *why = reason;
    return -1;
  }
  // With build folder /b and target demo this looks for /b/demo, the same program the script
  // starts as ./demo after its cd. It comes before the writing, so a missing engine leaves the
  // earlier launch file untouched.
  if (run && lookForEngine) {
    const std::string engine = in.buildFolder + "/" + in.targetName;
    if (!procCanRun(engine.c_str())) {
      reason = "START: the engine program " + engine + " is not there or cannot be run";
      refuse(reason);
      if (why) *why = reason;
      return -1;
    }
  }
  // Every variant but the Nimbrel one shares the install's start.sh, so each launch replaces the
  // script of the one before.
  const std::string path = nimbrel ? nimbrelScriptPath(in) : startScriptPath(in);
  if (nimbrel && path.empty()) {
    refuse("NIMBREL_DIR is not set: no folder for the viewer's start.sh");
    return -1;
  }
  const int r = writeAndRunLaunchFile(path, text(in), run);
  // Only a negative result gets this reason; a script that ended with a non-zero status is
  // returned without one.
  if (r < 0 && why) *why = "Cannot write or run " + path;
  return r;
}

}  // namespace

int writeStartBatch(Database* db, std::string* why) {
  return launch(db, startScriptText, false, true, true, why);
}
int writeStartBatchViewers(Database* db, bool run) {
  return launch(db, viewersScriptText, false, run, false, nullptr);
}
int writeStartBatchNimbrel(Database* db, bool run) {
  return launch(db, nimbrelScriptText, true, run, false, nullptr);
}
int writeStartBatchEnv(Database* db, bool run) {
  return launch(db, envScriptText, false, run, false, nullptr);
}

void openGuiLog() {
  // A second call keeps the open log, which would otherwise be started afresh and lose its lines.
  if (logFile) return;
  const char* install = getCorvaneDir();
  std::string path;
  if (install && *install) {
    path = std::string(install) + "/gui_out.txt";
    logFile = fileCreateFresh(path.c_str());
  }
  if (!logFile) {
    // The install path is remembered before path is overwritten, for the message; it stays empty
    // when no install folder is known, and then nothing is said.
    const std::string tried = path;
    const std::string own = userTempDir();
    if (!own.empty()) {
      path = own + "/gui_out.txt";
      logFile = fileCreateFresh(path.c_str());
    }
    // Said where the log went, as one looks for it in the install folder.
    if (logFile && !tried.empty()) {
      std::printf("cannot create %s: the GUI log is %s\n", tried.c_str(), path.c_str());
      std::fflush(stdout);
    }
  }
  if (!logFile) {
    std::printf("Cannot create gui_out.txt!\nCheck that Corvane directory can be written!");
    std::fflush(stdout);
    return;
  }
  // Set only once a log is open, so guiLogPath does not name a file that could not be created.
  logPath = path;
  std::fprintf(logFile, "processHeap(%d)\n", procSelfId());
  std::fflush(logFile);
}

void closeGuiLog() {
  if (logFile) std::fclose(logFile);
  // Clearing the pointer makes refuse skip the closed file and lets openGuiLog open a log again.
  logFile = nullptr;
  logPath.clear();
}

const std::string& guiLogPath() { return logPath; }
