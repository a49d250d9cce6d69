// Object clipboard: copies owned by their entries, pasted objects, removal by type, and the
// reconnection of pasted arrows to the pasted elements.
#include "dbobj/clipboard.h"

#include <gtest/gtest.h>

#include "dbobj/arrow.h"
#include "dbobj/point_rep.h"
#include "dbobj/tests/support/diagram_fakes.h"
#include "dbobj/tests/support/test_objects.h"

TEST(ClipboardCopy, PastedLinkedElementsAreRelinkedAmongThemselves) {
  DiagArrowNode a(5, 100, 100, "A");
  DiagArrowNode b(5, 100, 200, "B");   // box (60, 180)-(140, 220): top middle (100, 180)
  a.arrow->setTo(&b, 2);

  CutPaste clip;
  clip.add(&a);
  clip.add(&b);
  clip.add(nullptr);
  ASSERT_EQ(clip.entries.count(), 2);
  DiagArrowNode* ca = static_cast<DiagArrowNode*>(clip.entries.get(0)->copy);
  DiagArrowNode* cb = static_cast<DiagArrowNode*>(clip.entries.get(1)->copy);
  EXPECT_EQ(clip.entries.get(0)->source, &a);
  EXPECT_EQ(clip.entries.get(0)->owned, 1);
  EXPECT_EQ(ca->arrow->link.to, nullptr);   // a copy's arrow starts loose

  // The paste places the copies elsewhere; the loose end moves along.
  ca->moveBy(300, 0);
  cb->moveBy(300, 0);
  clip.relink();
  EXPECT_EQ(ca->arrow->link.to, cb);
  EXPECT_EQ(ca->arrow->link.toPort, 2);
  EXPECT_EQ(ca->arrow->dangling, 0);
  EXPECT_EQ(a.arrow->link.to, &b);          // the originals are untouched
  EXPECT_EQ(cb->arrow->link.to, nullptr);   // b's arrow leads nowhere

  // The pasted objects are recorded and selected together.
  clip.disownAll();
  EXPECT_EQ(clip.entries.get(0)->owned, 0);
  clip.addPasted(ca);
  clip.addPasted(cb);
  clip.addPasted(nullptr);
  EXPECT_EQ(clip.pasted.count(), 2);
  clip.selectAll();
  EXPECT_EQ(ca->selCount, 1);
  clip.reset();
  EXPECT_EQ(clip.entries.count(), 0);
  EXPECT_EQ(clip.pasted.count(), 0);
  delete ca;   // the paste's own now
  delete cb;
}

TEST(ClipboardCopy, ANodeLoopingToItsEntryPointPastesLoopingToItsOwnCopy) {
  DiagArrowNode loop(5, 100, 100, "Loop");   // box (60, 80)-(140, 120)
  PointRep* entry = loop.createPoint(2);     // on the box corner, where spot 1 of the box is
  ASSERT_NE(entry, nullptr);
  loop.arrow->setTo(entry, 1);
  DiagArrowNode next(5, 100, 200, "Next");

  CutPaste clip;
  clip.add(&loop);
  clip.add(&next);
  DiagArrowNode* copy = static_cast<DiagArrowNode*>(clip.entries.get(0)->copy);
  DiagArrowNode* nextCopy = static_cast<DiagArrowNode*>(clip.entries.get(1)->copy);
  ASSERT_NE(copy->entryPoint, nullptr);
  EXPECT_EQ(copy->arrow->link.to, copy->entryPoint);

  // Pasted at the same place (into another diagram) and relinked among the pasted copies:
  // the loop stays on the copy's own entry point, not on the copy's box, whose corner spot
  // lies under the loop's end.
  clip.relink();
  EXPECT_EQ(copy->arrow->link.to, copy->entryPoint);
  EXPECT_EQ(copy->arrow->link.toPort, 1);
  EXPECT_EQ(copy->arrow->dangling, 0);
  EXPECT_EQ(nextCopy->arrow->link.to, nullptr);
  EXPECT_EQ(loop.arrow->link.to, entry);   // the original keeps its own loop
  clip.removeType(5, 1);                   // the copies are the clipboard's
  EXPECT_EQ(clip.entries.count(), 0);
}

TEST(ClipboardCopy, RelinkOfAnEmptyClipboardDoesNothing) {
  CutPaste clip;
  clip.relink();
  EXPECT_EQ(clip.entries.count(), 0);
  EXPECT_EQ(clip.hasType(5), 0);
}

TEST(ClipboardCopy, RemoveTypeKeepsOrDeletesTheCopies) {
  int before = CodedBox::live;
  CutPaste clip;
  CodedBox task(5, "T"), state(70, "S");
  clip.add(&task);
  clip.add(&state);
  EXPECT_EQ(CodedBox::live, before + 4);
  EXPECT_EQ(clip.hasType(70), 1);
  Base* stateCopy = clip.entries.get(1)->copy;
  clip.addPasted(stateCopy);
  clip.addPasted(&task);

  clip.removeType(70, 0);   // the copy stays alive, only the entry goes
  EXPECT_EQ(clip.entries.count(), 1);
  EXPECT_EQ(clip.hasType(70), 0);
  EXPECT_EQ(CodedBox::live, before + 4);
  EXPECT_EQ(clip.pasted.count(), 1);   // the pasted state is forgotten too
  delete stateCopy;
  EXPECT_EQ(CodedBox::live, before + 3);

  clip.removeType(5, 1);    // deleted with its entry
  EXPECT_EQ(clip.entries.count(), 0);
  EXPECT_EQ(CodedBox::live, before + 2);
  EXPECT_EQ(clip.pasted.count(), 0);

  // Aliases leave the pasted list with any type removed.
  CodedBox alias(6, "A");
  alias.isAlias = 1;
  clip.addPasted(&alias);
  clip.addPasted(&task);
  clip.removePasted(99);
  ASSERT_EQ(clip.pasted.count(), 1);
  EXPECT_EQ(clip.pasted.get(0), &task);
  clip.clearPasted();

  // Owned copies are deleted by a release that asks for it.
  clip.add(&task);
  clip.entries.get(0)->release(1);
  EXPECT_EQ(CodedBox::live, before + 3);
  clip.reset();
}

TEST(ClipboardCopy, UnlinkReachesOwnedCopiesAndPastedObjects) {
  DiagArrowNode a(5, 100, 100, "A");
  DiagNode b(5, 60, 140, "B");
  CutPaste clip;
  clip.add(&a);
  DiagArrowNode* ca = static_cast<DiagArrowNode*>(clip.entries.get(0)->copy);
  ca->arrow->setTo(&b, 2);
  DiagArrowNode pasted(5, 100, 100, "P");
  pasted.arrow->setTo(&b, 2);
  clip.addPasted(&pasted);
  clip.unlinkAll(&b);
  EXPECT_EQ(ca->arrow->link.to, nullptr);
  EXPECT_EQ(pasted.arrow->link.to, nullptr);
  clip.clearPasted();
  clip.entries.get(0)->release(1);
  clip.reset();
}

TEST(ClipboardCopy, WhatCanBeCopied) {
  struct Case {
    int type;
    int ok;
  };
  const Case cases[] = {{1, 0},  {17, 0}, {14, 0}, {2, 1},    {5, 1},   {13, 1},  {71, 1},
                        {8, 1},  {70, 1}, {4, 0},  {162, 1},  {161, 0}, {136, 1}, {46, 1},
                        {48, 1}, {49, 0}, {123, 1}, {124, 0}};
  for (const Case& c : cases) {
    CodedBox obj(c.type, "o");
    EXPECT_EQ(CutPaste::canCopy(&obj), c.ok) << c.type;
  }
  EXPECT_EQ(CutPaste::canCopy(nullptr), 0);
}
