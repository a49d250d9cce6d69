// The SDK options (sdk_root.cmake): a prefix laid out like an SDK install, its include/ and lib/
// made of our own doubles' headers and libraries, is named in the option of a small project of
// its own; the program built there links the prefix's library, found through its run path, and
// not the build tree's double. A prefix that lacks the headers or the library, or no prefix,
// stops the configuration with a line naming the option. scripts/stage-include-lib follows the
// same options of a build.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string quoted(const fs::path& p) { return "'" + p.string() + "'"; }

// The words of a text with one space between them (CMake wraps its messages).
std::string words(const std::string& text) {
  std::string out;
  for (char c : text) {
    const bool space = c == ' ' || c == '\n' || c == '\t';
    if (space && (out.empty() || out.back() == ' ')) continue;
    out += space ? ' ' : c;
  }
  return out;
}

// Runs a shell command with its output into log; the exit status.
int run(const std::string& command, const fs::path& log) {
  return std::system((command + " > " + quoted(log) + " 2>&1").c_str());
}

struct Sdk {
  const char* probe;                    // PROBE of the project
  const char* option;                   // the prefix's cache variable
  std::vector<const char*> headers;     // from the sources into include/ (a file or a folder)
  std::vector<const char*> libraries;   // from the build's lib/ into lib/ (the SDK's own first)
  const char* printed;                  // what the program prints
};

const std::vector<Sdk>& sdks() {
  static const std::vector<Sdk> table = {
      {"cigi", "CRV_CIGI_ROOT", {"doubles/cigi/cigi_subset.h"}, {"libcrv_cigi.so", "libcrv_platform.so"},
       "cigi 1 24 4242\n"},
      {"stanag4586", "CRV_STANAG4586_ROOT", {"doubles/stanag4586/include/4586"}, {"libcrv_stanag4586.so"},
       "stanag4586 1 127.0.0.1 0\n"},
  };
  return table;
}

class SdkRoot : public testing::Test {
 protected:
  void SetUp() override {
    const char* source = std::getenv("CRV_SOURCE_DIR");
    const char* lib = std::getenv("CRV_LIB_DIR");
    ASSERT_TRUE(source && lib) << "CRV_SOURCE_DIR and CRV_LIB_DIR are needed";
    source_ = source;
    lib_ = lib;
    scratch_ = fs::path(testing::TempDir()) / ("sdk_root_" + std::to_string(std::random_device{}()));
    fs::remove_all(scratch_);
    fs::create_directories(scratch_);
  }
  void TearDown() override {
    if (!HasFailure()) fs::remove_all(scratch_);
  }

  // The prefix of an SDK made of our double: include/ and lib/ as the table says (lib/ left
  // out when withLibrary is false).
  fs::path stagePrefix(const Sdk& sdk, bool withLibrary) {
    const fs::path prefix = scratch_ / (std::string(sdk.probe) + "_sdk");
    fs::create_directories(prefix / "include");
    for (const char* header : sdk.headers) {
      const fs::path from = source_ / header;
      fs::copy(from, prefix / "include" / from.filename(), fs::copy_options::recursive);
    }
    fs::create_directories(prefix / "lib");
    if (!withLibrary) return prefix;
    // As installed, an SDK's libraries find each other beside them ($ORIGIN), not in our build.
    std::ofstream script(scratch_ / "run_path.cmake");
    for (const char* library : sdk.libraries) {
      fs::copy_file(lib_ / library, prefix / "lib" / library);
      const std::string file = "\"" + (prefix / "lib" / library).string() + "\"";
      script << "unset(path)\nfile(READ_ELF " << file << " RUNPATH path)\n"
             << "if(path)\n  file(RPATH_SET FILE " << file << " NEW_RPATH \"$ORIGIN\")\nendif()\n";
    }
    script.close();
    EXPECT_EQ(run("cmake -P " + quoted(scratch_ / "run_path.cmake"), scratch_ / "run_path.txt"), 0)
        << readAll(scratch_ / "run_path.txt");
    return prefix;
  }

  // Configures the project for the SDK with its option set to prefix ("" for none); the
  // configuration's exit status, its output in *log.
  int configure(const Sdk& sdk, const std::string& prefix, std::string* log) {
    const fs::path build = scratch_ / (std::string(sdk.probe) + "_build");
    std::string command = "cmake -S " + quoted(source_ / "doubles/tests/data/sdk_project") + " -B " + quoted(build) +
                          " -DCRV_SOURCE_DIR=" + quoted(source_) + " -DPROBE=" + sdk.probe + " '-D" + sdk.option +
                          "=" + prefix + "'";
    // Our libraries in a sanitizer build are instrumented: so must the program be.
    if (const char* flags = std::getenv("CRV_HAND_BUILD_FLAGS"))
      command += std::string(" '-DCMAKE_CXX_FLAGS=") + flags + "' '-DCMAKE_EXE_LINKER_FLAGS=" + flags + "'";
    const int status = run(command, scratch_ / "configure.txt");
    *log = readAll(scratch_ / "configure.txt");
    return status;
  }

  fs::path source_, lib_, scratch_;
};

// Built against the prefix, the program needs the SDK's library, its run path holds the
// prefix's lib/ and not the build tree's, the loader takes the library from the prefix, and the
// program runs on the library's code.
TEST_F(SdkRoot, TheProgramLinksThePrefixsLibraryNotTheDouble) {
  for (const Sdk& sdk : sdks()) {
    SCOPED_TRACE(sdk.probe);
    const fs::path prefix = stagePrefix(sdk, true);
    std::string log;
    ASSERT_EQ(configure(sdk, prefix.string(), &log), 0) << log;
    const fs::path build = scratch_ / (std::string(sdk.probe) + "_build");
    ASSERT_EQ(run("cmake --build " + quoted(build), scratch_ / "build.txt"), 0) << readAll(scratch_ / "build.txt");
    const fs::path program = build / "probe";

    ASSERT_EQ(run("readelf -d " + quoted(program), scratch_ / "dynamic.txt"), 0);
    const std::string dynamic = readAll(scratch_ / "dynamic.txt");
    EXPECT_NE(dynamic.find(std::string("Shared library: [") + sdk.libraries[0] + "]"), std::string::npos) << dynamic;
    EXPECT_NE(dynamic.find((prefix / "lib").string()), std::string::npos) << dynamic;
    EXPECT_EQ(dynamic.find(lib_.string()), std::string::npos) << dynamic;

    ASSERT_EQ(run("env -u LD_LIBRARY_PATH ldd " + quoted(program), scratch_ / "ldd.txt"), 0);
    const std::string ldd = readAll(scratch_ / "ldd.txt");
    const std::string resolved = std::string(sdk.libraries[0]) + " => " + (prefix / "lib" / sdk.libraries[0]).string();
    EXPECT_NE(ldd.find(resolved), std::string::npos) << ldd;
    EXPECT_EQ(ldd.find(lib_.string()), std::string::npos) << ldd;

    ASSERT_EQ(run("env -u LD_LIBRARY_PATH " + quoted(program), scratch_ / "run.txt"), 0)
        << readAll(scratch_ / "run.txt");
    EXPECT_EQ(readAll(scratch_ / "run.txt"), sdk.printed);
  }
}

// No prefix, a prefix without include/, a prefix without the library: the configuration
// fails with a line naming the option and what is missing.
TEST_F(SdkRoot, APrefixWithoutTheSdkStopsTheConfiguration) {
  for (const Sdk& sdk : sdks()) {
    SCOPED_TRACE(sdk.probe);
    const std::string option = sdk.option;
    const fs::path noLibrary = stagePrefix(sdk, false);
    const fs::path empty = scratch_ / "empty";
    fs::create_directories(empty);
    struct Case {
      std::string prefix, says;
    };
    const Case cases[] = {
        {"", option + " is not set"},
        {empty.string(), option + "=" + empty.string() + " has no include folder"},
        {noLibrary.string(), option + "=" + noLibrary.string() + " has no library '" +
                                 std::string(sdk.libraries[0]).substr(3, std::string(sdk.libraries[0]).size() - 6) +
                                 "' in " + (noLibrary / "lib").string()},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE("prefix '" + c.prefix + "'");
      fs::remove_all(scratch_ / (std::string(sdk.probe) + "_build"));
      std::string log;
      EXPECT_NE(configure(sdk, c.prefix, &log), 0) << log;
      EXPECT_NE(words(log).find(c.says), std::string::npos) << log;
    }
  }
}

// A text file at path (its folders made).
void writeFile(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// scripts/stage-include-lib of a build configured with both SDK options stages the SDKs'
// headers and libraries, not our doubles': the CIGI prefix's include/ and lib/ as the
// install's cigi/, the STANAG 4586 prefix's include/4586 and lib/ into include/4586 and
// lib/4586, where a library of another name is also reached by the name the generated
// CMake file links. A prefix without the headers stops the staging, naming the option. The
// build is a small one of the test's own: the script's engine library is a copy of a kernel
// library without kernel dependencies, its SDK files are marked texts.
TEST_F(SdkRoot, StagingTakesTheSdksOfTheBuildsCache) {
  const fs::path build = scratch_ / "build", install = scratch_ / "install";
  fs::create_directories(build / "lib");
  fs::copy_file(lib_ / "libcrv_platform.so", build / "lib" / "libcrv_engine.so");
  writeFile(build / "engine" / "libcrv_engine_main.a", "");
  const fs::path cigi = scratch_ / "cigi_sdk", stanag = scratch_ / "stanag_sdk";
  writeFile(cigi / "include" / "cigi_subset.h", "// the CIGI SDK's header\n");
  writeFile(cigi / "lib" / "libcrv_cigi.so", "the CIGI SDK's library");
  writeFile(stanag / "include" / "4586" / "handler.h", "// the STANAG SDK's header\n");
  writeFile(stanag / "lib" / "libvsm4586.so", "the STANAG SDK's library");
  const std::string cache = "CRV_CIGI_ROOT:PATH=" + cigi.string() + "\nCRV_STANAG4586_ROOT:PATH=" + stanag.string() +
                            "\nCRV_STANAG4586_LIBRARY:STRING=vsm4586\n";
  writeFile(build / "CMakeCache.txt", cache);
  const std::string stage = "sh " + quoted(source_ / "scripts/stage-include-lib") + " " + quoted(build) + " " + quoted(install);
  ASSERT_EQ(run(stage, scratch_ / "stage.txt"), 0) << readAll(scratch_ / "stage.txt");

  EXPECT_EQ(readAll(install / "cigi" / "include" / "cigi_subset.h"), "// the CIGI SDK's header\n");
  EXPECT_EQ(readAll(install / "cigi" / "lib" / "libcrv_cigi.so"), "the CIGI SDK's library");
  EXPECT_EQ(readAll(install / "include" / "4586" / "handler.h"), "// the STANAG SDK's header\n");
  EXPECT_FALSE(fs::exists(install / "include" / "4586" / "ed3")) << "our double's headers were staged";
  EXPECT_EQ(readAll(install / "lib" / "4586" / "libvsm4586.so"), "the STANAG SDK's library");
  EXPECT_EQ(readAll(install / "lib" / "4586" / "libcrv_stanag4586.so"), "the STANAG SDK's library");

  fs::remove_all(stanag / "include");
  EXPECT_NE(run(stage, scratch_ / "stage.txt"), 0);
  EXPECT_NE(readAll(scratch_ / "stage.txt").find("CRV_STANAG4586_ROOT=" + stanag.string() + " has no include/4586"),
            std::string::npos)
      << readAll(scratch_ / "stage.txt");
}

}  // namespace
