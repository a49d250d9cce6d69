#include "core/value_store.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/temp_strings.h"

namespace {

std::vector<int> keys(const ValueStore& s) {
  std::vector<int> out;
  for (int i = 0; i < s.nbElem(); i++) out.push_back(s[i]->key);
  return out;
}

TEST(ValueStoreTest, SettersUpdateTheFirstEntryOfTheKey) {
  ValueStore s;
  s.setInt(1, 5);
  s.setFloat(2, 1.5f);
  s.setDouble(1, 2.5);  // the same entry becomes a double
  EXPECT_EQ(s.nbElem(), 2);
  EXPECT_EQ(s.findEntry(1)->kind, VS_DOUBLE);
  EXPECT_DOUBLE_EQ(s.getDouble(1), 2.5);
  double d = 2.5;
  int32_t low;
  std::memcpy(&low, &d, sizeof(low));
  EXPECT_EQ(s.getInt(1), low);  // the low 32 bits of the double's bytes
  EXPECT_FLOAT_EQ(s.getFloat(2), 1.5f);
  EXPECT_EQ(s.findEntry(2)->owned, 0);
}

TEST(ValueStoreTest, StringsAreOwnedCopiesAndRemovalLeavesNoEntry) {
  ValueStore s;
  char text[] = "first";
  s.setString(7, text);
  text[0] = 'X';  // the store holds its own copy
  EXPECT_STREQ(s.getString(7), "first");
  s.setString(7, "second");  // the first copy is freed (checked by the sanitizer build)
  EXPECT_EQ(s.countKey(7), 1);
  EXPECT_EQ(s.findEntry(7)->owned, 1);
  char* got = s.getString(7, true);
  EXPECT_STREQ(got, "second");
  EXPECT_EQ(s.hasKey(7), 0);
  EXPECT_EQ(s.nbElem(), 0);
  // The result is a temporary of the ring, still valid after the entry is gone.
  EXPECT_STREQ(got, "second");
}

TEST(ValueStoreTest, StoringItsOwnTextAgainKeepsItValid) {
  ValueStore s;
  s.setString(1, "abc");
  s.setString(1, s.findEntry(1)->value.text);
  EXPECT_STREQ(s.getString(1), "abc");
}

TEST(ValueStoreTest, MissingKeysAndForeignKinds) {
  ValueStore s;
  s.setInt(1, 3);
  EXPECT_EQ(s.getString(9), nullptr);
  EXPECT_EQ(s.getString(9, true), nullptr);
  EXPECT_FLOAT_EQ(s.getFloat(9, true), 0.0f);
  EXPECT_EQ(s.getInt(9), 0);
  EXPECT_EQ(s.getPointer(9), nullptr);
  EXPECT_EQ(s.nbElem(), 1);
  EXPECT_EQ(s.getString(1), nullptr);  // an int entry holds no text
  s.setString(2, nullptr);
  EXPECT_EQ(s.hasKey(2), 1);
  EXPECT_EQ(s.getString(2), nullptr);
}

TEST(ValueStoreTest, RemoveKeyTakesEveryDuplicateAndKeepsTheOrder) {
  ValueStore s;
  // Duplicates arise only through the array itself: append three entries with key 4.
  for (int k : {1, 4, 2, 4, 4, 3}) {
    ValueEntry* e = new ValueEntry();
    std::memset(e, 0, sizeof(*e));
    e->key = k;
    e->kind = VS_TEXT;
    e->owned = 1;
    e->value.text = strdup("t");
    s.addElem(e);
  }
  EXPECT_EQ(s.countKey(4), 3);
  s.removeKey(4);
  EXPECT_EQ(keys(s), (std::vector<int>{1, 2, 3}));
  s.remove(nullptr);
  s.remove(s.findEntry(2));
  EXPECT_EQ(keys(s), (std::vector<int>{1, 3}));
}

TEST(ValueStoreTest, OwnedPointersAreFreedAndOthersLeftAlone) {
  char* mine = static_cast<char*>(std::malloc(16));
  std::strcpy(mine, "kept");
  {
    ValueStore s;
    s.setPointer(3, std::malloc(32), 1);
    s.setPointer(4, mine, 0);
    s.setPointer(5, std::malloc(8), 1);
    s.setPointer(5, s.getPointer(5), 1);  // the same pointer again is not released
    int tableBefore = s.capacity;
    s.clear();
    EXPECT_EQ(s.nbElem(), 0);
    EXPECT_EQ(s.capacity, tableBefore);
    EXPECT_NE(s.items, nullptr);  // the table is kept
  }
  EXPECT_STREQ(mine, "kept");  // not owned: still usable
  std::free(mine);

  ValueStore s;
  void* handed = std::malloc(8);
  s.setPointer(6, handed, 1);
  EXPECT_EQ(s.getPointer(6, true), handed);  // removal hands the owned pointer over
  EXPECT_EQ(s.nbElem(), 0);
  std::free(handed);
  s.setString(8, "text");
  s.setInt(8, 1);  // the owned text is released when the entry changes kind
  EXPECT_EQ(s.findEntry(8)->owned, 0);
}

TEST(ValueStoreTest, FailedGrowthStoresNothing) {
  ValueStore s;
  arraySimulateAllocFailure(0, 1);
  s.setString(1, "lost");
  arraySimulateAllocFailure(0, 0);
  EXPECT_EQ(s.nbElem(), 0);
  EXPECT_EQ(s.getString(1), nullptr);
  s.setInt(1, 2);
  EXPECT_EQ(s.getInt(1), 2);
}

}  // namespace
