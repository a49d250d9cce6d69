// The list base of the graph list, the pattern list and the SQL manager, once for every kind:
// the main-file section read back, a section cut short, placement and the removal of objects.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "models/graph.h"
#include "models/pattern.h"
#include "models/sql_schema.h"

namespace {

constexpr int kVersion = 610;

template <class List>
std::string sectionText(List& list) {
  FILE* f = tmpfile();
  EXPECT_EQ(1, list.save(f, nullptr));
  std::string text;
  rewind(f);
  for (int c = fgetc(f); c != EOF; c = fgetc(f)) text += static_cast<char>(c);
  fclose(f);
  return text;
}

template <class List>
int loadText(List& list, const std::string& text) {
  FILE* f = tmpfile();
  fputs(text.c_str(), f);
  rewind(f);
  const int ok = list.load(f, kVersion, nullptr);
  fclose(f);
  return ok;
}

template <class List>
void checkKind(const char* kind) {
  SCOPED_TRACE(kind);
  List source;
  // Each new object goes below the lowest one (at least at 150), named uniquely.
  source.create("B");
  source.create("A");
  ASSERT_EQ(2, source.count());
  EXPECT_STREQ("A", source.at(0)->name) << "kept sorted by name";
  EXPECT_EQ(150, source.at(1)->y);
  EXPECT_EQ(250, source.at(0)->y);
  const std::string text = sectionText(source);

  // The whole section reads back in order, with the icon positions.
  List back;
  ASSERT_EQ(1, loadText(back, text));
  ASSERT_EQ(2, back.count());
  EXPECT_STREQ("A", back.at(0)->name);
  EXPECT_STREQ("B", back.at(1)->name);
  EXPECT_EQ(250, back.at(0)->y);
  EXPECT_EQ(100, back.at(1)->x);

  // A section cut inside its last record replaces nothing.
  List kept;
  kept.create("Keep");
  const std::string cut = text.substr(0, text.rfind('\n', text.size() - 2) + 1);
  EXPECT_EQ(0, loadText(kept, cut));
  ASSERT_EQ(1, kept.count());
  EXPECT_STREQ("Keep", kept.at(0)->name);

  // An own object is deleted by removeObject; an object the list does not hold is refused.
  EXPECT_EQ(0, back.removeObject(nullptr));
  EXPECT_EQ(0, back.removeObject(kept.at(0)));
  EXPECT_EQ(1, back.removeObject(back.at(0)));
  ASSERT_EQ(1, back.count());
  EXPECT_STREQ("B", back.at(0)->name);
  EXPECT_EQ(back.at(0), back.findById(back.at(0)->id));
}

TEST(ManagerListTest, SectionsPlacementAndRemovalForEveryKind) {
  installGraphs();
  installPatterns();
  checkKind<GraphList>("graphs");
  checkKind<PatternList>("patterns");
  checkKind<SqlDbList>("SQL schemas");
}

}  // namespace
