#include "core/translator.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

TEST(TranslatorHook, LoadSucceedsWithoutEffect) {
  Translator t;
  EXPECT_EQ(t.load("any source text"), 0);
  EXPECT_EQ(t.load(nullptr), 0);
  EXPECT_EQ(t.entries.nbElem(), 0);
  EXPECT_EQ(t.reservedHead, 0);
  EXPECT_EQ(t.reservedTail, 0);
}

// Entries and their lists are emptied and their contents released (the sanitizer run finds
// anything left behind); the translator itself can be used again.
TEST(TranslatorHook, CleanupEmptiesEveryList) {
  Translator t;
  for (int i = 0; i < 3; i++) {
    TranslationEntry* e = new TranslationEntry();
    e->first.addElem(new TranslationRecord{i, 1});
    e->second.addElem(new TranslationRecord{i, 2});
    e->texts.addElem(strdup("label"));
    ASSERT_EQ(t.entries.addElem(e), 1);
  }
  TranslationEntry* kept = t.entries.get(0);
  EXPECT_EQ(kept->first.nbElem(), 1);
  t.cleanup();
  EXPECT_EQ(t.entries.nbElem(), 0);
  t.cleanup();  // twice is harmless
  EXPECT_EQ(t.load("x"), 0);
}
