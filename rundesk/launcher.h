// The engine launcher of the runtime GUI and its log. START writes the launch file "start.sh"
// (a POSIX shell script) in the install folder and runs it with /bin/sh: the user's
// pre-command, the shared-memory key variables the GUI has, a cd into the build folder, the
// engine program started in the background, the user's post-command. Folder and program names
// are quoted so that no name becomes a command; the pre- and post-command texts are the user's
// own commands and run as written. Three further variants (the viewers' launch sections, the
// Nimbrel viewer's folder, the environment alone) are written the same way.
// The GUI log "gui_out.txt" lives in the install folder, else in the per-user private folder.
#pragma once

#include <string>
#include <vector>

class Database;

// What a launch file is made of.
struct LaunchInputs {
  std::string install;         // CORVANE_DIR, trailing separators cut
  std::string buildFolder;     // the options' build folder, $(VAR) expanded
  std::string targetName;      // the engine program (and its runtime export) name
  std::string preCommand;      // the user's texts (may be empty)
  std::string postCommand;
  bool hasPreCommand = false;
  bool hasPostCommand = false;
  bool path64 = false;         // the settings' 64-bit search-path flag
  // The key variables set in the GUI's environment, in the order RTC, UPD, ENT.
  std::vector<std::pair<std::string, std::string>> keys;
  std::string nimbrelFolder;   // NIMBREL_DIR (the Nimbrel variant's folder)
  std::vector<std::string> viewerSections;   // each enabled viewer's launch section
};

// The text as one single-quoted shell word.
std::string shellQuote(const std::string& text);
// A name the launch file may start as a program: letters, digits and '_', not beginning with a
// digit, at most 79 characters.
bool isProgramIdentifier(const std::string& name);

// Gathers the inputs from the database options, the settings and the environment. False, with
// the reason in *why, when START must be refused: CORVANE_DIR unset, a target name that is not
// an identifier, an empty build folder or one whose $(VAR) stayed unexpanded.
bool gatherLaunchInputs(Database* db, LaunchInputs* out, std::string* why);

// The texts of the launch files.
std::string pathLinesText(const LaunchInputs& in);
std::string startScriptText(const LaunchInputs& in);
std::string viewersScriptText(const LaunchInputs& in);
std::string nimbrelScriptText(const LaunchInputs& in);
std::string envScriptText(const LaunchInputs& in);

// Where each launch file goes: "<install>/start.sh" ("<NIMBREL_DIR>/start.sh" for the Nimbrel
// variant).
std::string startScriptPath(const LaunchInputs& in);
std::string nimbrelScriptPath(const LaunchInputs& in);

// Writes text as the launch file at path (replacing an earlier one without following a link),
// then, when run, runs it with /bin/sh and waits for it (at most a minute: the engine itself
// keeps running in the background). The script's exit status; -1 when the file cannot be
// written (nothing run) or the shell cannot be started or does not end.
int writeAndRunLaunchFile(const std::string& path, const std::string& text, bool run);

// The launchers by the GUI's names: gather, write, run. -1 with a message on the log and the
// console when START is refused or the file cannot be written.
int writeStartBatch(Database* db, std::string* why = nullptr);
int writeStartBatchViewers(Database* db, bool run = true);
int writeStartBatchNimbrel(Database* db, bool run = true);
int writeStartBatchEnv(Database* db, bool run = true);

// Opens the process log once ("gui_out.txt"): in the install folder when it is known, else in
// the per-user private folder; when neither opens, one console message and no log. Writes
// "processHeap(%d)" with the process id. The installed GuiLinkSetup::openLog hook.
void openGuiLog();
// Closes the process log (when open).
void closeGuiLog();
// The path the log was opened at ("" while closed).
const std::string& guiLogPath();
