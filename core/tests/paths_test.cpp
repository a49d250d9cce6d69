#include "core/paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/tests/support/scratch_dir.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> names(Array<char>* list) {
  std::vector<std::string> out;
  for (int i = 0; i < list->nbElem(); i++) out.push_back(list->get(i));
  return out;
}

std::string str(const char* s) { return s ? s : "<null>"; }

}  // namespace

TEST(PathsJoin, Table) {
  struct Case {
    const char* folder;
    const char* path;
    const char* out;
  };
  const Case cases[] = {
      {"C:\\db", ".\\sub/a.txt", "C:/db/sub/a.txt"},
      {"/db", "D:\\x\\y.txt", "D:/x/y.txt"},      // a drive: the path alone
      {"/db", "$(OUT)\\x", "$(OUT)\\x"},          // a makefile macro: untouched
      {"/db", "  $(OUT)/x", "  $(OUT)/x"},
      {"/db/", "a.txt", "/db/a.txt"},             // one separator
      {"/db", "./a/../b", "/db/a/../b"},          // the "./" ending "../" stays
      {"/db", ".\\.\\c", "/db/c"},
      {"/db", "/abs/file", "/abs/file"},          // absolute: the path alone
      {"", "rel/x", "rel/x"},                     // no folder: never a path at the root
      {nullptr, "rel", "rel"},
      {"/db", "x", "x"},                          // one character: the path alone
  };
  for (const Case& c : cases)
    EXPECT_STREQ(pathJoin(c.folder, c.path), c.out) << str(c.folder) << " + " << c.path;
  char mine[] = "a\\b";
  pathJoin("/db", mine);
  EXPECT_STREQ(mine, "a\\b");  // the caller's string is left alone
}

TEST(PathsSplit, NamesDirsAndDrives) {
  EXPECT_STREQ(pathGetDrive("C:"), "");
  EXPECT_STREQ(pathGetDrive("C:\\x"), "C:");
  EXPECT_STREQ(pathGetDrive("/x/y"), "");
  EXPECT_STREQ(pathGetName("a/b/"), "");
  EXPECT_STREQ(pathGetName("a\\b.txt"), "b.txt");
  EXPECT_STREQ(pathGetName("/abc"), "/abc");  // a separator first is not one
  EXPECT_STREQ(pathGetName(""), "");
  EXPECT_STREQ(pathGetLastName("a/b/"), "b");
  EXPECT_STREQ(pathGetLastName(""), "");
  EXPECT_EQ(pathGetLastName(nullptr), nullptr);
  EXPECT_STREQ(pathGetDir("a/b/c.txt"), "a/b/");
  EXPECT_STREQ(pathGetDir("c.txt"), "c.txt");
  EXPECT_STREQ(pathGetBase("dir/name.ext"), "name");
  EXPECT_STREQ(pathRelativeBase("/Data/DB", "/data/db//sub/x.txt"), "sub/x");
  const char* other = "/else/x.txt";
  EXPECT_EQ(pathRelativeBase("/data", other), other);
  EXPECT_TRUE(pathHasDir("a\\b"));
  EXPECT_TRUE(pathIsBare("ab"));

  struct Rel {
    const char* path;
    bool relative;
  };
  const Rel rels[] = {{"a/b", true}, {"/a", false}, {"C:x", false}, {"", false}};
  for (const Rel& r : rels) EXPECT_EQ(pathIsRelative(r.path), r.relative) << r.path;

  // Longer than the fixed sizes of the stored formats: kept whole.
  std::string deep = "/" + std::string(300, 'd') + "/" + std::string(100, 'n') + ".txt";
  EXPECT_EQ(std::string(pathGetDir(deep.c_str())), "/" + std::string(300, 'd') + "/");
  EXPECT_EQ(std::string(pathGetLastName(deep.c_str())), std::string(100, 'n') + ".txt");
  EXPECT_EQ(std::string(pathGetBase(deep.c_str())), std::string(100, 'n'));
  std::string longRel(600, 'r');
  EXPECT_EQ(std::string(pathJoin("/db", longRel.c_str())), "/db/" + longRel);
}

// The one rule every reader applies before it joins a stored or given name to a folder.
TEST(PathsPlainName, RefusesEveryWayOutOfTheFolder) {
  struct Case {
    const char* name;
    bool plain;
  };
  const Case cases[] = {
      {nullptr, false},
      {"", false},
      {".", false},             // the folder itself
      {"..", false},
      {"...", false},           // ".." anywhere, not only alone
      {"a..b", false},
      {"..x", false},
      {"x..", false},
      {"/", false},
      {"/abs", false},
      {"a/b", false},
      {"a/", false},
      {"\\x", false},           // Windows separators too
      {"a\\b", false},
      {"C:x", false},           // a drive, with or without more after it
      {"c:", false},
      {"Scn", true},
      {"a.b", true},            // single dots are ordinary characters
      {".hidden", true},
      {"a.", true},
      {"a.b.c", true},
      {"ab:c", true},           // a ':' past the second character names no drive
      {" padded ", true},       // blanks are kept and pass
      {"Alpha Two", true},
      {"x", true},
  };
  for (const Case& c : cases) EXPECT_EQ(isPlainName(c.name), c.plain) << str(c.name);
}

TEST(PathsExt, Table) {
  struct Case {
    const char* path;
    const char* withDot;
    const char* withoutDot;
    bool has;
  };
  const Case cases[] = {
      {".bashrc", "", "", false},  // a dot first in the name does not count
      {"a/b.tar.gz", ".gz", "gz", true},
      {"dir.d/file", "", "", false},
      {"x\\y.Bmp", ".Bmp", "Bmp", true},
  };
  for (const Case& c : cases) {
    EXPECT_STREQ(pathGetExt(c.path, 1), c.withDot) << c.path;
    EXPECT_STREQ(pathGetExt(c.path, 0), c.withoutDot) << c.path;
    EXPECT_EQ(pathHasExt(c.path), c.has) << c.path;
  }
  EXPECT_TRUE(pathCheckExt("pic.Bmp", "BMP"));
  EXPECT_TRUE(pathCheckExt("pic.Bmp", ".bmp"));
  EXPECT_FALSE(pathCheckExt("pic.Bmp", "png"));
  EXPECT_FALSE(pathCheckExt("pic", "png"));
  // An empty path has no extension, whatever lies in memory after its end.
  char leftover[] = "\0aps/world.map";
  EXPECT_FALSE(pathCheckExt(leftover, "map"));
  EXPECT_STREQ(pathGetName(leftover), "");

  EXPECT_STREQ(pathSetExt("a/file", "txt"), "a/file.txt");
  EXPECT_STREQ(pathSetExt("a/file.rt", ".txt"), "a/file.txt");
  EXPECT_STREQ(pathSetExt("a.b/file.b", "txt"), "a.b/file.txt");  // the folder keeps its name
  const char* same = "x.y";
  EXPECT_EQ(pathSetExt(same, nullptr), same);
}

TEST(PathsUp, Table) {
  struct Case {
    int levels;
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {1, "a/b/c/", "a/b"}, {2, "a\\b\\c", "a"}, {3, "a/b/c", "a/b/c"}, {0, "a/b/", "a/b"}};
  for (const Case& c : cases) {
    char* up = pathUp(c.levels, c.in);
    EXPECT_STREQ(up, c.out) << c.in;
    std::free(up);
  }
}

TEST(PathsForms, SlashesAndDoubledBackslashes) {
  char buf[64];
  EXPECT_EQ(pathToSlashes("\\a\\\\b/\\c", buf), 5);
  EXPECT_STREQ(buf, "a/b/c");
  EXPECT_STREQ(pathDoubleBackslashes("a/b\\c", buf), "a\\\\b\\\\c");
}

TEST(PathsForms, DataTree) {
  EXPECT_TRUE(pathIsInDataTree("/opt/Ardenfold/Corvane/Data/db", nullptr));
  EXPECT_TRUE(pathIsInDataTree("C:\\ardenfold\\corvane\\data\\db", "DB"));
  EXPECT_FALSE(pathIsInDataTree("/opt/ardenfold/corvane/data/db", "pics"));
  EXPECT_FALSE(pathIsInDataTree("/opt/ardenfold/corvane/tools/data", nullptr));
  EXPECT_FALSE(pathIsInDataTree("/opt/ardenfold/corvanex/data", nullptr));
}

TEST(PathsSystem, ModuleDirAndLocalIp) {
  std::string dir = getModuleDir();
  ASSERT_FALSE(dir.empty());
  EXPECT_EQ(dir.back(), '/');
  EXPECT_EQ(fs::path(dir).parent_path(), fs::read_symlink("/proc/self/exe").parent_path());

  std::string ip = getLocalIp();
  int a, b, c, d;
  char extra;
  ASSERT_EQ(sscanf(ip.c_str(), "%d.%d.%d.%d%c", &a, &b, &c, &d, &extra), 4) << ip;
  for (int part : {a, b, c, d}) {
    EXPECT_GE(part, 0);
    EXPECT_LE(part, 255);
  }
}

TEST(PathsFiles, ExistsSizeAndLines) {
  ScratchDir dir;
  dir.write("a.txt", "a\r\nb\nc\rd");
  fs::create_directory(dir.file("folder"));
  EXPECT_TRUE(fileExists(dir.file("a.txt").c_str()));
  EXPECT_TRUE(fileExists((dir.path() + "\\A.TXT").c_str()));  // '\\' and another case
  EXPECT_FALSE(fileExists(dir.file("folder").c_str()));      // a folder is not a file
  EXPECT_FALSE(fileExists(""));
  EXPECT_FALSE(fileExists("C:\\a.txt"));
  EXPECT_TRUE(dirExists(dir.file("folder").c_str()));
  EXPECT_TRUE(dirExists(dir.file("FOLDER").c_str()));
  EXPECT_FALSE(dirExists(dir.file("a.txt").c_str()));
  EXPECT_EQ(fileSize(dir.file("a.txt").c_str()), 8);
  EXPECT_EQ(fileSize(dir.file("none").c_str()), 0);
  EXPECT_EQ(fileCountLines(dir.file("a.txt").c_str()), 3);  // CR LF, LF, lone CR
  testing::internal::CaptureStderr();
  EXPECT_EQ(fileCountLines(dir.file("none").c_str()), 0);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("none"), std::string::npos);
}

TEST(PathsFolders, ListFilesOnly) {
  ScratchDir dir;
  dir.write("b.dat", "");
  dir.write("a.txt", "");
  dir.write("c.txt.bak", "");
  dir.write("d.png", "");
  dir.write(".h.txt", "");
  fs::create_directory(dir.file("folder.txt"));
  dir.write("folder.txt/inner.txt", "");

  Array<char>* list = dirList(dir.path().c_str(), "txt|dat", 0);
  EXPECT_EQ(names(list), (std::vector<std::string>{".h.txt", "a.txt", "b.dat", "c.txt.bak"}));
  EXPECT_EQ(list->mode, MFREE);
  delete list;

  list = dirList((dir.path() + "/").c_str(), " dat", 1);
  EXPECT_EQ(names(list), (std::vector<std::string>{dir.path() + "/b.dat"}));
  delete list;

  list = dirList(dir.path().c_str(), "", 0);
  EXPECT_EQ(list->nbElem(), 0);
  delete list;

  testing::internal::CaptureStderr();
  list = dirList(dir.file("missing").c_str(), "txt", 0);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("missing"), std::string::npos);
  EXPECT_EQ(list->nbElem(), 0);
  delete list;

  list = dirListAll(dir.path().c_str(), "txt", 0);  // a folder matched like a file
  EXPECT_EQ(names(list), (std::vector<std::string>{dir.path() + "/a.txt",
                                                   dir.path() + "/c.txt.bak",
                                                   dir.path() + "/folder.txt"}));
  delete list;
  list = dirListAll(dir.path().c_str(), "txt", 1);
  EXPECT_EQ(names(list), (std::vector<std::string>{dir.path() + "/a.txt",
                                                   dir.path() + "/c.txt.bak",
                                                   dir.path() + "/folder.txt/inner.txt"}));
  delete list;
}

TEST(PathsFolders, CreateAndRemove) {
  ScratchDir dir;
  std::string deep = dir.path() + "\\made/a\\b/c";
  EXPECT_EQ(dirCreate(deep.c_str()), 1);
  EXPECT_TRUE(fs::is_directory(dir.file("made/a/b/c")));
  EXPECT_EQ(dirCreate(deep.c_str()), 1);  // already there
  dir.write("made/a/file.txt", "x");
  EXPECT_EQ(dirRemove(dir.file("made").c_str()), 1);
  EXPECT_FALSE(fs::exists(dir.file("made")));
  EXPECT_EQ(dirRemove(dir.file("made").c_str()), 0);

  testing::internal::CaptureStderr();
  EXPECT_EQ(dirCreate(dir.file("blocked").c_str()), 1);
  dir.write("plain", "");
  EXPECT_EQ(dirCreate(dir.file("plain/sub").c_str()), 0);  // a file is in the way
  testing::internal::GetCapturedStderr();
  EXPECT_FALSE(dirRemoveAllowed(dir.path().c_str()));
}

TEST(PathsFolders, RemoveRefusesRootLikePaths) {
  // Only inputs that could do no harm even if the refusal failed are passed to dirRemove;
  // the root itself is checked through the test of the refusal rule.
  for (const char* p : {"", "C:", "C:\\", "c:/", ".", ".."}) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(dirRemove(p), 0) << p;
    EXPECT_NE(testing::internal::GetCapturedStderr().find("refused"), std::string::npos) << p;
  }
  EXPECT_EQ(dirRemove(nullptr), 0);
}

TEST(PathsFolders, RemoveDoesNotFollowLinks) {
  ScratchDir outside;
  outside.write("keep.txt", "precious");
  fs::create_directory(outside.file("sub"));
  outside.write("sub/deep.txt", "also precious");

  ScratchDir dir;
  fs::create_directory(dir.file("tree"));
  fs::create_directory_symlink(outside.path(), dir.file("tree/link_to_folder"));
  fs::create_symlink(outside.file("keep.txt"), dir.file("tree/link_to_file"));
  dir.write("tree/own.txt", "mine");
  EXPECT_EQ(dirRemove(dir.file("tree").c_str()), 1);
  EXPECT_FALSE(fs::exists(dir.file("tree")));
  EXPECT_EQ(outside.read("keep.txt"), "precious");
  EXPECT_EQ(outside.read("sub/deep.txt"), "also precious");

  // A link named with a trailing separator: the link goes, its target stays.
  fs::create_directory_symlink(outside.path(), dir.file("top_link"));
  EXPECT_EQ(dirRemove((dir.file("top_link") + "/").c_str()), 1);
  EXPECT_FALSE(fs::exists(fs::symlink_status(dir.file("top_link"))));
  EXPECT_EQ(outside.read("sub/deep.txt"), "also precious");
}
