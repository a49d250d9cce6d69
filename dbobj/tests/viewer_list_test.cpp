// The viewer list: its text form with viewers of kinds installed by a stand-in for the HMI
// subsystem, refusals that keep the list, ownership, sorting and finding.
#include "dbobj/viewer_list.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "dbobj/tests/support/coded_fakes.h"

namespace {

// Viewers of kinds 2 and 5 are coded boxes of type 65; the kind of each is remembered.
class FakeViewerKinds : public ViewerKinds {
 public:
  FakeViewerKinds() { setViewerKinds(this); }
  ~FakeViewerKinds() override { setViewerKinds(nullptr); }
  Base* makeViewer(int kind) override {
    if (kind != 2 && kind != 5) return nullptr;
    return add(kind, "");
  }
  int viewerKind(Base* viewer) override {
    auto it = kinds.find(viewer);
    return it == kinds.end() ? -1 : it->second;
  }
  CodedBox* add(int kind, const char* name) {
    CodedBox* v = new CodedBox(65, name);
    kinds[v] = kind;
    return v;
  }
  std::map<Base*, int> kinds;
};

std::string writtenList(ViewerList& list) {
  char* buf = nullptr;
  size_t len = 0;
  FILE* f = open_memstream(&buf, &len);
  EXPECT_EQ(list.write(f), 1);
  fclose(f);
  std::string out(buf, len);
  free(buf);
  return out;
}

int readList(ViewerList& list, const std::string& text, int version) {
  FILE* f = fmemopen(const_cast<char*>(text.data()), text.size(), "r");
  const int ok = list.read(f, version);
  fclose(f);
  return ok;
}

}  // namespace

TEST(ViewerListForm, EmptyListWithoutKnownKinds) {
  ViewerList list;
  list.locked = 1;
  list.setting = 7;
  EXPECT_EQ(writtenList(list), "1\n7\n0\n");
  ViewerList back;
  ASSERT_EQ(readList(back, "1\n7\n0\n", 610), 1);
  EXPECT_EQ(back.locked, 1);
  EXPECT_EQ(back.setting, 7);
  EXPECT_EQ(back.viewers.count(), 0);
  // Before version 73 there is no lock line.
  ASSERT_EQ(readList(back, "3\n0\n", 72), 1);
  EXPECT_EQ(back.setting, 3);
}

TEST(ViewerListForm, ViewersRoundTripWithTheirKinds) {
  FakeViewerKinds kinds;
  const int before = CodedBox::live;
  {
    ViewerList list;
    list.setting = 4;
    list.viewers.addElem(kinds.add(5, "osg"));
    list.viewers.addElem(kinds.add(2, "console"));
    const std::string text = writtenList(list);
    EXPECT_EQ(text.compare(0, 8, "0\n4\n2\n5\n"), 0) << text;
    ViewerList back;
    ASSERT_EQ(readList(back, text, 610), 1);
    ASSERT_EQ(back.viewers.count(), 2);
    EXPECT_STREQ(back.viewers.get(0)->name, "osg");
    EXPECT_STREQ(back.viewers.get(1)->name, "console");
    EXPECT_EQ(kinds.viewerKind(back.viewers.get(0)), 5);
    EXPECT_EQ(kinds.viewerKind(back.viewers.get(1)), 2);
    EXPECT_EQ(writtenList(back), text);
    // Found by name; sorted by name after a relink.
    EXPECT_EQ(back.find("console", nullptr), back.viewers.get(1));
    EXPECT_EQ(back.find("none", nullptr), nullptr);
    EXPECT_EQ(back.getList(), &back.viewers);
    back.relinkAndSort();
    EXPECT_STREQ(back.viewers.get(0)->name, "console");
  }
  EXPECT_EQ(CodedBox::live, before) << "the lists delete their viewers";
}

TEST(ViewerListForm, RefusedFormsKeepTheList) {
  FakeViewerKinds kinds;
  ViewerList source;
  source.viewers.addElem(kinds.add(2, "one"));
  source.viewers.addElem(kinds.add(5, "two"));
  const std::string good = writtenList(source);
  const int before = CodedBox::live;
  struct Case {
    std::string text;
    const char* what;
  } cases[] = {
      {"0\n", "no setting line"},
      {"0\n1\n", "no count line"},
      {"0\n1\n-2\n", "negative count"},
      {"0\n1\n1\n9\n", "kind 9 is not known"},
      {"0\n1\n1\n", "viewer cut short before its kind"},
      {good.substr(0, good.size() - 10), "second viewer cut short"},
  };
  for (const auto& c : cases) {
    ViewerList list;
    list.setting = 42;
    list.viewers.addElem(kinds.add(2, "kept"));
    testing::internal::CaptureStdout();
    EXPECT_EQ(readList(list, c.text, 610), 0) << c.what;
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("viewer list"), std::string::npos) << c.what << ": " << out;
    EXPECT_EQ(list.setting, 42) << c.what;
    ASSERT_EQ(list.viewers.count(), 1) << c.what;
    EXPECT_STREQ(list.viewers.get(0)->name, "kept") << c.what;
    list.clear();
    EXPECT_EQ(CodedBox::live, before) << c.what << ": viewers read before the refusal deleted";
  }
}

TEST(ViewerListForm, ViewerOfUnknownKindIsNotWrittenSilently) {
  FakeViewerKinds kinds;
  ViewerList list;
  list.viewers.addElem(new CodedBox(65, "stranger"));
  char* buf = nullptr;
  size_t len = 0;
  FILE* f = open_memstream(&buf, &len);
  testing::internal::CaptureStdout();
  EXPECT_EQ(list.write(f), 0);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("no known kind"), std::string::npos);
  fclose(f);
  free(buf);
}
