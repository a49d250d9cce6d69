// Launch files, START's refusals and the GUI log.
#include "rundesk/launcher.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "core/log_file.h"
#include "core/paths.h"
#include "core/temp_strings.h"
#include "database/database.h"
#include "engine/tests/support/engine_run.h"
#include "platform/user_files.h"
#include "rundesk/tests/support/desk_test_env.h"

namespace {

// Fills in the three values a test varies and leaves the rest at their defaults. The tests rely on
// those defaults: with nothing else set there are no commands, no key exports and no path lines.
LaunchInputs inputs(const std::string& build, const std::string& target) {
  LaunchInputs in;
  in.install = "/opt/corvane";
  in.buildFolder = build;
  in.targetName = target;
  return in;
}

// Clears the three key variables for the scope and puts them back afterwards.
class KeyVariables {
 public:
  // Each value is copied into a std::string before unsetenv, because the pointer getenv returns
  // need not stay valid once the environment changes.
  KeyVariables() {
    for (int i = 0; i < 3; i++) {
      const char* v = std::getenv(kNames[i]);
      had_[i] = v != nullptr;
      if (v) old_[i] = v;
      unsetenv(kNames[i]);
    }
  }
  // A variable that was unset is removed again rather than set to an empty text, since a set but
  // empty variable is not the same as an absent one.
  ~KeyVariables() {
    for (int i = 0; i < 3; i++) {
      if (had_[i])
        setenv(kNames[i], old_[i].c_str(), 1);
      else
        unsetenv(kNames[i]);
    }
  }
  static constexpr const char* kNames[3] = {"CRV_RTC_SHMKEY", "CRV_UPD_SHMKEY", "CRV_ENT_SHMKEY"};

 private:
  // Tells a variable that was absent from one that was set to an empty text; old_ is empty in both
  // cases.
  bool had_[3] = {};
  std::string old_[3];
};

}  // namespace

TEST(LaunchFile, StartScriptQuotesTheFolderAndStartsTheEngineInTheBackground) {
  LaunchInputs in = inputs("/tmp/a b/target_and_drone", "target_and_drone");
  const std::string text = startScriptText(in);
  // No pre-command, no key variables: an empty pre-command line, no export, the drive line.
  EXPECT_EQ(text, "\n\ncd '/tmp/a b/target_and_drone' || exit 1\n'./target_and_drone' &\n");
  EXPECT_EQ(text.find("export"), std::string::npos);

  in.hasPreCommand = in.hasPostCommand = true;
  in.preCommand = "echo before";
  in.postCommand = "echo after";
  // The second value holds a single quote, which would end the quoted text early. It is expected
  // as '\'' (close, escaped quote, reopen), so 0x1011'0000 becomes '0x1011'\''0000'.
  in.keys = {{"CRV_RTC_SHMKEY", "0x10100000"}, {"CRV_ENT_SHMKEY", "0x1011'0000"}};
  // The order matters: the exports stand before the engine's line so that the engine inherits
  // them, and a failed cd ends the script before the engine could start in the wrong folder. The &
  // lets the post-command run while the engine is still running.
  EXPECT_EQ(startScriptText(in),
            "echo before\n"
            "export CRV_RTC_SHMKEY='0x10100000'\n"
            "export CRV_ENT_SHMKEY='0x1011'\\''0000'\n"
            "\n"
            "cd '/tmp/a b/target_and_drone' || exit 1\n"
            "'./target_and_drone' &\n"
            "echo after");
  // With the 64-bit flag off the file begins with the pre-command line.
  EXPECT_EQ(startScriptText(in).rfind("echo before\n", 0), 0u);
}

// One set of inputs goes through all three builders, so the differences show side by side: the
// viewers' text has exports but no cd, the nimbrel text has a cd and the engine's full path but no
// exports, and the environment text puts its exports after the post-command.
TEST(LaunchFile, VariantsHaveTheirOwnLines) {
  LaunchInputs in = inputs("/b d/x", "eng");
  in.nimbrelFolder = "/opt/nimbrel";
  in.hasPostCommand = true;
  in.postCommand = "echo post";
  in.keys = {{"CRV_UPD_SHMKEY", "0x10120000"}};
  in.viewerSections = {"viewer one\n", "viewer two\n"};
  struct Case {
    const char* what;
    std::string text;
    const char* expected;
  };
  const Case cases[] = {
      {"viewers", viewersScriptText(in),
       "\nexport CRV_UPD_SHMKEY='0x10120000'\nviewer one\nviewer two\necho post"},
      {"nimbrel", nimbrelScriptText(in), "cd '/b d/x' || exit 1\n'/b d/x/eng' &\necho post"},
      {"environment", envScriptText(in), "echo post\nexport CRV_UPD_SHMKEY='0x10120000'\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.text, c.expected) << c.what;
  EXPECT_EQ(startScriptPath(in), "/opt/corvane/start.sh");
  EXPECT_EQ(nimbrelScriptPath(in), "/opt/nimbrel/start.sh");
  // Without a nimbrel folder the path is empty, not "/start.sh", which would point at the root
  // folder.
  in.nimbrelFolder.clear();
  EXPECT_EQ(nimbrelScriptPath(in), "");
}

TEST(LaunchFile, PathLinesSwapTheInstallsProgramFoldersWhenAsked) {
  LaunchInputs in = inputs("/b", "eng");
  in.install = "/opt/my corvane";
  EXPECT_EQ(pathLinesText(in), "");
  // The flag alone switches the lines on; the same inputs gave an empty text just above.
  in.path64 = true;
  // Run the lines with a search path holding the three 32-bit folders among others.
  const std::string script =
      "PATH='/usr/bin:/opt/my corvane/Bin:/bin:/opt/my corvane/Bin/vc140:/opt/my "
      "corvane/Bin/vc140/osgPlugins'\n" +
      pathLinesText(in) + "printf '%s' \"$PATH\"\n";
  ScratchInstall install;
  const std::string path = install.file("paths.sh");
  writeTextFile(path, script);
  const std::string out = install.file("paths.out");
  // The lines are judged by what a real shell makes of them, not by their wording. The install
  // folder has a space in its name, so a missing quote would show here.
  EXPECT_EQ(std::system(("/bin/sh '" + path + "' > '" + out + "'").c_str()), 0);
  // Of the five entries, /usr/bin and /bin keep their order, the three under Bin drop out wherever
  // they stood, and the two x64 folders are added at the end.
  EXPECT_EQ(readWholeFile(out), "/usr/bin:/bin:/opt/my corvane/Bin/x64:/opt/my corvane/Bin/x64/vc140");
  EXPECT_NE(pathLinesText(in).find("#set new\n"), std::string::npos);
}

TEST(LaunchFile, NamesCannotBecomeCommands) {
  // A folder and key values full of shell syntax reach the engine as plain text; only the
  // user's own pre-command runs.
  ScratchInstall install;
  const std::string build = install.file("b $(touch INJECTED) `touch INJECTED` ; it's");
  ASSERT_TRUE(makeFolders(build));
  const std::string engine = build + "/eng";
  writeTextFile(engine,
                "#!/bin/sh\npwd > ../engine.out\nprintf '%s\\n' \"$CRV_RTC_SHMKEY\" >> ../engine.out\n");
  chmod(engine.c_str(), 0700);
  LaunchInputs in = inputs(build, "eng");
  in.install = install.path();
  in.hasPreCommand = true;
  in.preCommand = "echo pre > " + shellQuote(install.file("pre.out"));
  in.keys = {{"CRV_RTC_SHMKEY", "$(touch INJECTED); echo x"}};
  EXPECT_EQ(writeAndRunLaunchFile(startScriptPath(in), startScriptText(in), true), 0);
  const std::string report = install.file("engine.out");
  // The engine runs in the background, so its report may come after the launch call returns. The
  // wait is for the text of the last line written; once that is there, the folder line is too.
  ASSERT_TRUE(waitForFileText(report, "echo x", 30000)) << readWholeFile(report);
  EXPECT_EQ(readWholeFile(report), build + "\n$(touch INJECTED); echo x\n");
  // No wait is needed here: the pre-command runs in the foreground before the engine starts, so
  // its output is complete once the engine has reported.
  EXPECT_EQ(readWholeFile(install.file("pre.out")), "pre\n");
  EXPECT_FALSE(fileExists((install.file("INJECTED")).c_str()));
  EXPECT_FALSE(fileExists((build + "/INJECTED").c_str()));

  // A file that cannot be created writes and runs nothing.
  EXPECT_EQ(writeAndRunLaunchFile(install.file("no such folder/start.sh"), "touch RAN\n", true), -1);
  EXPECT_FALSE(fileExists((install.file("RAN")).c_str()));
}

TEST(LaunchFile, StartIsRefusedWithAMessage) {
  // The accepted case expects an empty key list, which holds only while none of the three
  // variables is set in the test's own environment.
  KeyVariables keys;
  ScratchInstall install;
  struct Case {
    const char* what;
    const char* target;
    const char* build;
    bool unsetInstall;
    const char* because;   // part of the message; null: accepted
  };
  const Case cases[] = {
      {"accepted", "target_and_drone", "$(CORVANE_DIR)/bin", false, nullptr},
      {"no install folder", "target_and_drone", "/b", true, "CORVANE_DIR is not set"},
      {"command in the name", "x;rm -rf ~", "/b", false, "is not an identifier"},
      {"folder in the name", "../x", "/b", false, "is not an identifier"},
      {"starts with a digit", "1x", "/b", false, "is not an identifier"},
      {"empty name", "", "/b", false, "is not an identifier"},
      {"unset variable", "x", "$(NO_SUCH_VARIABLE_HERE)/bin", false, "not set"},
      {"no build folder", "x", "", false, "no build folder"},
  };
  for (const auto& c : cases) {
    Database db;
    db.options.setTargetName(c.target);
    db.options.setBuildPath(c.build);
    if (c.unsetInstall) unsetenv("CORVANE_DIR");
    // Follows each change of CORVANE_DIR in this loop, before anything looks up the install folder
    // again.
    utilCleanup();
    LaunchInputs in;
    std::string why;
    const bool ok = gatherLaunchInputs(&db, &in, &why);
    // Writing is tried only for the refused cases and while the case's environment still holds. An
    // accepted case would leave a start.sh in the install folder that all cases share, and the
    // later checks for its absence would fail.
    const int written = c.because ? writeStartBatchEnv(&db, false) : 0;
    setenv("CORVANE_DIR", install.path().c_str(), 1);
    utilCleanup();
    if (!c.because) {
      EXPECT_TRUE(ok) << c.what << ": " << why;
      EXPECT_EQ(in.buildFolder, install.path() + "/bin") << c.what;
      EXPECT_TRUE(in.keys.empty()) << c.what;
      continue;
    }
    EXPECT_FALSE(ok) << c.what;
    EXPECT_NE(why.find(c.because), std::string::npos) << c.what << ": " << why;
    // Refused: no launch file is written.
    EXPECT_EQ(written, -1) << c.what;
    EXPECT_FALSE(fileExists(install.file("start.sh").c_str())) << c.what;
  }
}

// START looks for the engine program before it runs the launch file: an engine that is not
// there would only show as one that never reports ready.
TEST(LaunchFile, StartLooksForTheEngineProgramFirst) {
  KeyVariables keys;
  ScratchInstall install;
  ASSERT_TRUE(makeFolders(install.file("bin")));
  writeTextFile(install.file("bin/not_runnable"), "#!/bin/sh\n");   // not executable
  ASSERT_TRUE(makeFolders(install.file("bin/a_folder")));
  // The folder is a case of its own because folders normally carry the execute bit too, so a check
  // of that permission alone would accept it.
  for (const char* target : {"missing", "not_runnable", "a_folder"}) {
    Database db;
    db.options.setTargetName(target);
    db.options.setBuildPath("$(CORVANE_DIR)/bin");
    std::string why;
    EXPECT_EQ(writeStartBatch(&db, &why), -1) << target;
    EXPECT_NE(why.find("START: the engine program " + install.file("bin/") + target +
                       " is not there or cannot be run"),
              std::string::npos)
        << why;
    EXPECT_FALSE(fileExists(install.file("start.sh").c_str())) << target;
  }
}

TEST(LaunchFile, KeyVariablesSetInTheGuiAreExported) {
  KeyVariables keys;
  ScratchInstall install;
  Database db;
  db.options.setTargetName("eng");
  db.options.setBuildPath("/b");
  setenv("CRV_UPD_SHMKEY", "0x30000001", 1);
  setenv("CRV_RTC_SHMKEY", "0x30000000", 1);
  EXPECT_EQ(writeStartBatchEnv(&db, false), 0);
  // The exports come in a fixed order, not the order of the setenv calls above, and
  // CRV_ENT_SHMKEY, which is unset, gets no line. The empty first line stands for the command that
  // was not given.
  EXPECT_EQ(readWholeFile(install.file("start.sh")),
            "\nexport CRV_RTC_SHMKEY='0x30000000'\nexport CRV_UPD_SHMKEY='0x30000001'\n");
}

TEST(GuiLog, OpensOnceInTheInstallFolderElseInThePrivateFolder) {
  // The log is one global handle for the whole process, so the test needs it closed at the start,
  // and each block closes it before the next one opens it elsewhere.
  ASSERT_EQ(logFile, nullptr);
  {
    ScratchInstall install;
    // A link planted at the log's name is replaced, its target left alone.
    const std::string target = install.file("elsewhere.txt");
    writeTextFile(target, "kept");
    ASSERT_EQ(symlink(target.c_str(), install.file("gui_out.txt").c_str()), 0);
    openGuiLog();
    ASSERT_NE(logFile, nullptr);
    FILE* first = logFile;
    openGuiLog();   // once
    EXPECT_EQ(logFile, first);
    EXPECT_EQ(guiLogPath(), install.file("gui_out.txt"));
    // Closing comes before reading, so that buffered text has reached the file.
    closeGuiLog();
    // Exactly one line is expected, which also shows that the second openGuiLog() wrote nothing.
    EXPECT_EQ(readWholeFile(install.file("gui_out.txt")),
              "processHeap(" + std::to_string(getpid()) + ")\n");
    EXPECT_EQ(readWholeFile(target), "kept");
  }
  {
    ScratchInstall install;
    unsetenv("CORVANE_DIR");
    utilCleanup();
    openGuiLog();
    ASSERT_NE(logFile, nullptr);
    EXPECT_EQ(guiLogPath(), userTempDir() + "/gui_out.txt");
    closeGuiLog();
  }
  {
    // A folder where the log should be: the private folder, and a line saying so.
    ScratchInstall install;
    ASSERT_TRUE(makeFolders(install.file("gui_out.txt")));
    // The notice goes to standard output, so the capture has to begin before the log is opened.
    testing::internal::CaptureStdout();
    openGuiLog();
    const std::string said = testing::internal::GetCapturedStdout();
    ASSERT_NE(logFile, nullptr);
    EXPECT_EQ(guiLogPath(), userTempDir() + "/gui_out.txt");
    EXPECT_NE(said.find("cannot create " + install.file("gui_out.txt") + ": the GUI log is " +
                        userTempDir() + "/gui_out.txt"),
              std::string::npos)
        << said;
    closeGuiLog();
  }
  // Closing also resets the handle to null.
  EXPECT_EQ(logFile, nullptr);
}
