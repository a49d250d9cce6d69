// corvane_gen on the sample test_path_slide: the build's sources of simengine_slide are what it
// writes, a second run changes no file, and a sample whose name or code text it refuses leaves
// the sources as they were (so nothing is compiled from them) with its "Cannot generate: " line.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "behaviour/routine.h"
#include "behaviour/user_class.h"
#include "codegen/tests/support/gen_test_env.h"
#include "core/id_counter.h"
#include "core/kernel_flavour.h"
#include "database/database.h"
#include "generated/test_path_slide/tests/support/slide_export.h"
#include "platform/fs.h"
#include "tools/sample_db/sample_db.h"

namespace {

struct FileState {
  std::string content;
  long long mtimeNs = 0;
  bool operator==(const FileState& o) const { return content == o.content && mtimeNs == o.mtimeNs; }
};

// Every file of the folder with its content and modification time.
std::map<std::string, FileState> stateOf(const std::string& dir) {
  std::map<std::string, FileState> files;
  for (const std::string& name : filesOf(dir)) {
    struct stat st {};
    const std::string path = dir + "/" + name;
    if (stat(path.c_str(), &st) != 0) continue;
    files[name] = {gentest::readAll(path),
                   static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec};
  }
  return files;
}

const char* const kSources[] = {"db_config.h", "test_path_slide_hdr.h", "test_path_slide_intf.cpp",
                                 "test_path_slide_code.cpp"};

TEST(SlideGeneration, TheBuildsSourcesAreItsOutputAndASecondRunChangesNothing) {
  slideSetUp();
  const std::string out = gentest::freshScratch("slide_gen") + "/out";
  const std::string sample = shippedSlide();
  ASSERT_FALSE(sample.empty()) << "CRV_SAMPLES is not set";
  std::string said, err;
  ASSERT_EQ(gentest::runGen({sample, out}, &said, &err), 0) << err;
  // The program of this build was compiled from exactly these texts.
  const char* build = std::getenv("CRV_BUILD_DIR");
  ASSERT_NE(build, nullptr);
  for (const char* f : kSources) {
    const std::string built = gentest::readAll(std::string(build) + "/gen/simengine_slide/" + f);
    ASSERT_FALSE(built.empty()) << f;
    EXPECT_TRUE(gentest::readAll(out + "/" + f) == built) << f << " differs from the build's";
  }
  const auto first = stateOf(out);
  ASSERT_GE(first.size(), 6u);   // the four sources, the makefile and CMakeLists.txt

  ASSERT_EQ(gentest::runGen({sample, out}, &said, &err), 0) << err;
  EXPECT_NE(said.find("0 written, 6 unchanged"), std::string::npos) << said;
  const auto second = stateOf(out);
  EXPECT_EQ(second.size(), first.size());
  for (const auto& f : first) {
    ASSERT_EQ(second.count(f.first), 1u) << f.first;
    EXPECT_TRUE(second.at(f.first) == f.second) << f.first << " was written again";
  }
  fsRemoveTree(out.c_str());
}

TEST(SlideGeneration, ARefusedNameOrCodeTextLeavesTheSourcesAsTheyWere) {
  slideSetUp();
  const std::string scratch = gentest::freshScratch("slide_refused");
  struct Case {
    const char* what;
    std::function<bool(RoutineList*)> edit;
  };
  const Case cases[] = {
      {"a routine whose class name is no identifier",
       [](RoutineList* list) {
         RoutineRep* r = list->findRoutine("Goto");
         if (r) r->setName("Go to", 0);
         return r != nullptr;
       }},
      {"a routine's code with an opening brace it never closes",
       [](RoutineList* list) {
         if (!list->findRoutine("Goto")) return false;
         list->setTexts("Goto", "if (call > 1) {\nreturn DONE;\n", "   float speed;  //&& DEF[5] UNIT[m/s]\n", "");
         return true;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string folder = scratch + "/" + std::to_string(&c - cases);
    const std::string out = folder + "/out";
    // The sample saved in place of the edited one: its sources, generated as the build does.
    auto save = [&](bool edited) {
      int32_t counter = 0;
      int32_t* previous = setIdFileCounter(&counter);
      const int mode = getIdMode();
      setIdMode(1);
      kernelSetEngine(0);
      Database db;
      std::string why;
      bool ok = loadSlideCopy(db, folder + (edited ? "/edited" : "/copy"), &why) == 1;
      auto* classes = dynamic_cast<UserClassSet*>(db.userClasses);
      if (ok && edited) ok = classes && c.edit(classes->root(TT_EntCode)->ensureRoutines());
      if (ok) ok = saveSample(db, folder.c_str(), "test_path_slide", 1, &why) == 1;
      setIdMode(mode);
      setIdFileCounter(previous);
      clearIdFile();
      return ok;
    };
    ASSERT_TRUE(save(false));
    std::string said, err;
    ASSERT_EQ(gentest::runGen({folder + "/test_path_slide", out}, &said, &err), 0) << err;
    const auto before = stateOf(out);
    ASSERT_TRUE(save(true));
    EXPECT_EQ(gentest::runGen({folder + "/test_path_slide", out}, &said, &err), 1) << said;
    EXPECT_EQ(err.rfind("Cannot generate: Routine ", 0), 0u) << err;
    EXPECT_TRUE(stateOf(out) == before) << "the sources were written";
  }
  fsRemoveTree(scratch.c_str());
}

}  // namespace
