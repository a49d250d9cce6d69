// Anchor node base: the anchor beside the box corner, entry points only, copies with their
// anchor, and the old text forms (entry point first up to version 63, no box up to 25).
#include "dbobj/anchor_node.h"

#include <gtest/gtest.h>

#include <string>

#include "dbobj/point_rep.h"
#include "dbobj/tests/support/diagram_fakes.h"
#include "dbobj/tests/support/test_objects.h"

// Exercises DiagAnchor nodes along three paths: construction with point handling, copyTo into a
// second node, and write followed by read, with stored older texts read as well. Each test builds
// its own nodes, so their order does not matter. Copy and read targets start at other positions
// than the source, so a matching anchor must have been carried over.
TEST(AnchorNode, AnchorBesideTheCornerAndEntryPointsOnly) {
  DiagAnchor choice(9, 10, 50, "Choice");
  EXPECT_EQ(choice.x, 10);
  EXPECT_EQ(choice.y, 50);
  EXPECT_EQ(choice.anchorX, 15);
  EXPECT_EQ(choice.anchorY, 45);
  EXPECT_EQ(choice.isPointFree(3), 0);   // even without any point
  EXPECT_EQ(choice.isPointFree(2), 1);
  EXPECT_EQ(choice.isPointFree(8), 1);
  EXPECT_EQ(choice.createPoint(3), nullptr);
  // A refused point is not taken over, so the test still owns it and deletes it.
  PointRep* exit = new PointRep(0, 0, 3, nullptr);
  EXPECT_EQ(choice.setPoint(exit), nullptr);
  delete exit;
  PointRep* entry = choice.createPoint(2);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(choice.getPoint(2), entry);
  EXPECT_EQ(choice.getPoint(3), nullptr);
  for (int spot = -1; spot <= 9; spot++) EXPECT_NE(choice.acceptsSpot(spot), 0);
}

TEST(AnchorNode, CopiesTakeTheAnchor) {
  DiagAnchor choice(9, 10, 50, "Choice");
  choice.createPoint(2);
  // Differs from the 15 that x + 5 would give, so a recomputed anchor would fail.
  choice.anchorX = 99;
  choice.id = 4;
  DiagAnchor target(9, 0, 0, "T");
  choice.copyTo(&target);
  EXPECT_EQ(target.anchorX, 99);
  EXPECT_EQ(target.anchorY, 45);
  EXPECT_EQ(target.x, 10);
  EXPECT_EQ(target.id, -1);
  ASSERT_NE(target.entryPoint, nullptr);
  EXPECT_EQ(target.entryPoint->target, &target);
}

TEST(AnchorNode, TextFormsOfEveryVersion) {
  DiagAnchor choice(9, 10, 50, "Choice");
  choice.createPoint(2);
  std::string text = captureWrite([&](FILE* f) { EXPECT_EQ(choice.write(f), 1); });
  EXPECT_EQ(text.rfind("15\t45\n10\t50\t80\t40\nEPOINT\n", 0), 0u);
  DiagAnchor back(9, 0, 0, "x");
  FILE* f = streamOf(text);
  ASSERT_EQ(back.read(f, DB_FILE_VERSION), 1);
  EXPECT_TRUE(dbAtEnd(f));
  fclose(f);
  EXPECT_EQ(back.anchorX, 15);
  EXPECT_EQ(back.y, 50);
  EXPECT_NE(back.entryPoint, nullptr);

  struct Case {
    const char* file;
    int x, y, w, h;
  };
  const Case cases[] = {
      {"anchor_v25.txt", 7, 8, 80, 40},    // no box line: the box keeps its values
      {"anchor_v26.txt", 10, 50, 30, 20},
  };
  for (const Case& c : cases) {
    // At (7, 8) the constructor puts the anchor at (12, 3); the 15 and 45 below must come from the
    // file.
    DiagAnchor old(9, 7, 8, "x");
    old.createPoint(2);   // the file's NULL entry section clears it
    ASSERT_EQ(readObjectFile(diagramData(c.file).c_str(), &old), 1) << c.file;
    EXPECT_EQ(old.anchorX, 15) << c.file;
    EXPECT_EQ(old.anchorY, 45);
    EXPECT_EQ(old.x, c.x) << c.file;
    EXPECT_EQ(old.y, c.y);
    EXPECT_EQ(old.width, c.w);
    EXPECT_EQ(old.height, c.h);
    EXPECT_EQ(old.id, 8);
    EXPECT_STREQ(old.name, "Choice");
    EXPECT_EQ(old.entryPoint, nullptr);
  }
  DiagAnchor kept(9, 1, 2, "Kept");
  // The anchor line stops after its first number: the read fails and anchorX stays 1 + 5 = 6, not
  // 15.
  f = streamOf("NULL\n15\n");
  EXPECT_EQ(kept.read(f, 40), 0);
  fclose(f);
  EXPECT_EQ(kept.anchorX, 6);
}
