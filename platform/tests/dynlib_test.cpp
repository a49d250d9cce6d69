/*
 * Follows a stored library name through the layer: it is turned into a file name, looked for in a
 * folder, opened, and asked for a symbol, with failures read back as a code and a text. The tests
 * that need a real library take its folder from CRV_LIB_DIR and fail when that is not set. The
 * others make their own files under /tmp and remove them at the end.
 */
#include "platform/dynlib.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

TEST(DynlibFileName, OneRuleMapsStoredNamesToSharedObjects) {
  struct Case { const char* in; const char* out; };
  const Case cases[] = {
      {"def_coast.dll", "libdef_coast.so"},
      {"Def_Coast.DLL", "libDef_Coast.so"},   // extension in any case, name case kept
      {"libdraw.dll", "libdraw.so"},          // no second "lib"
      {"draw.so", "libdraw.so"},
      {"libdraw.so", "libdraw.so"},
      {"plain", "libplain.so"},
      {"", "lib.so"},
  };
  char out[64];
  for (const auto& c : cases) EXPECT_STREQ(dynlibFileName(c.in, out, sizeof out), c.out) << c.in;
}

TEST(DynlibFileName, CutsToTheBuffer) {
  char out[6];
  // Six bytes hold five characters and the terminator, so libabcdef.so is cut to libab.
  EXPECT_STREQ(dynlibFileName("abcdef.dll", out, sizeof out), "libab");
}

TEST(DynlibFindFile, JoinsFolderAndReportsExistence) {
  const char* lib = getenv("CRV_LIB_DIR");
  ASSERT_NE(lib, nullptr);
  char path[512];
  EXPECT_EQ(dynlibFindFile(lib, "crv_platform.dll", path, sizeof path), 1);
  EXPECT_EQ(std::string(path), std::string(lib) + "/libcrv_platform.so");
  // The path is filled in even when nothing is found, so a caller can name the file it looked for.
  EXPECT_EQ(dynlibFindFile(lib, "no_such_library.dll", path, sizeof path), 0);
  EXPECT_EQ(std::string(path), std::string(lib) + "/libno_such_library.so");
}

TEST(DynlibFindFile, StoredNameInAnotherCaseFindsTheFile) {
  // mkdtemp writes the final name over the X's, so this must be a writable array and not a pointer
  // to a literal.
  char dirTmpl[] = "/tmp/dynlib_caseXXXXXX";
  ASSERT_NE(mkdtemp(dirTmpl), nullptr);
  std::string file = std::string(dirTmpl) + "/libdef_coast.so";
  FILE* f = fopen(file.c_str(), "w");
  ASSERT_NE(f, nullptr);
  fclose(f);
  char path[512];
  // This name maps to libDEF_Coast.so, which is not on disk. The match ignores case and gives back
  // the spelling the folder holds.
  EXPECT_EQ(dynlibFindFile(dirTmpl, "DEF_Coast.DLL", path, sizeof path), 1);
  EXPECT_EQ(std::string(path), file);
  EXPECT_EQ(dynlibFindFile(dirTmpl, "def_coast.dll", path, sizeof path), 1);
  // A folder of that name is no library file.
  std::string folder = std::string(dirTmpl) + "/libsub.so";
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  EXPECT_EQ(dynlibFindFile(dirTmpl, "sub.dll", path, sizeof path), 0);
  rmdir(folder.c_str());
  // rmdir takes only an empty folder, so the file goes first.
  remove(file.c_str());
  rmdir(dirTmpl);
}

TEST(DynlibOpen, ReportsMissingFileBadFileAndMissingSymbol) {
  EXPECT_EQ(dynlibOpen("/nonexistent/folder/libx.so"), nullptr);
  EXPECT_EQ(dynlibErrorCode(), 2);

  char tmpl[] = "/tmp/dynlib_testXXXXXX";
  int fd = mkstemp(tmpl);
  ASSERT_GE(fd, 0);
  FILE* f = fdopen(fd, "w");
  fputs("not a library\n", f);
  fclose(f);
  EXPECT_EQ(dynlibOpen(tmpl), nullptr);
  // A file that is there but is no library gives 8, apart from the 2 of a missing file.
  EXPECT_EQ(dynlibErrorCode(), 8);
  EXPECT_STRNE(dynlibErrorText(), "");
  remove(tmpl);

  const char* lib = getenv("CRV_LIB_DIR");
  ASSERT_NE(lib, nullptr);
  char path[512];
  ASSERT_EQ(dynlibFindFile(lib, "crv_platform", path, sizeof path), 1);
  void* h = dynlibOpen(path);
  ASSERT_NE(h, nullptr);
  // A successful open clears the 8 left by the failed one above.
  EXPECT_EQ(dynlibErrorCode(), 0);
  EXPECT_EQ(dynlibSymbol(h, "NoSuchEntryPoint"), nullptr);
  EXPECT_EQ(dynlibErrorCode(), 127);
  dynlibClose(h);
}
