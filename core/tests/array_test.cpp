#include "core/array.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Counts live instances so that tests can see which objects an array destroyed.
struct Tracked {
  static int live;
  int value;
  explicit Tracked(int v = 0) : value(v) { live++; }
  virtual ~Tracked() { live--; }
};
int Tracked::live = 0;

struct DerivedTracked : Tracked {
  static int derivedDestroyed;
  using Tracked::Tracked;
  ~DerivedTracked() override { derivedDestroyed++; }
};
int DerivedTracked::derivedDestroyed = 0;

class ArrayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Tracked::live = 0;
    arraySimulateAllocFailure(0, 0);
  }
  void TearDown() override { arraySimulateAllocFailure(0, 0); }
};

std::vector<int> values(const Array<Tracked>& a) {
  std::vector<int> v;
  for (int i = 0; i < a.nbElem(); i++) v.push_back(a[i]->value);
  return v;
}

TEST_F(ArrayTest, NewArrayHasConstructionValues) {
  Array<Tracked> a;
  EXPECT_EQ(a.nbElem(), 0);
  EXPECT_EQ(a.count(), 0);
  EXPECT_EQ(a.capacity, 20);
  EXPECT_EQ(a.step, 100);
  EXPECT_EQ(a.limit, 999999999);
  EXPECT_EQ(a.changes, 0);
  EXPECT_EQ(a.mode, MKEEP);
  EXPECT_EQ(a.reserved, 0);
  EXPECT_EQ(a.items, nullptr);
  DArray<Tracked> d;
  EXPECT_EQ(d.mode, MDELETE);
  Array<char> sized("strings", 5, 7);
  EXPECT_EQ(sized.capacity, 5);
  EXPECT_EQ(sized.step, 7);
}

TEST_F(ArrayTest, GrowthIsLinearByStep) {
  std::vector<Tracked> objs(121);
  Array<Tracked> a;
  const int expected[][2] = {{1, 20}, {20, 20}, {21, 120}, {120, 120}, {121, 220}};
  int added = 0;
  for (const auto& e : expected) {
    while (added < e[0]) ASSERT_EQ(a.addElem(&objs[added++]), 1);
    EXPECT_EQ(a.capacity, e[1]) << "after " << e[0] << " appends";
  }
  EXPECT_EQ(a.nbElem(), 121);
  EXPECT_EQ(a.changes, 121);
  for (int i = 0; i < 121; i++) ASSERT_EQ(a.get(i), &objs[i]);
}

TEST_F(ArrayTest, NullAndDuplicateRules) {
  Tracked x(1), y(2);
  Array<Tracked> a;
  EXPECT_EQ(a.addElem(nullptr), 0);
  EXPECT_EQ(a.nbElem(), 0);
  EXPECT_EQ(a.changes, 0);
  EXPECT_EQ(a.addElem(&x, UNIQ), 1);
  EXPECT_EQ(a.addElem(&x, UNIQ), 0);
  EXPECT_EQ(a.nbElem(), 1);
  EXPECT_EQ(a.addElem(&x, MULTIPLE), 1);
  EXPECT_EQ(a.nbElem(), 2);
  Tracked xCopy(1);  // equal contents, different object
  EXPECT_EQ(a.addElem(&xCopy, UNIQ), 1);
  EXPECT_EQ(a.addUnique(&x), &x);
  EXPECT_EQ(a.nbElem(), 3);
  EXPECT_EQ(a.addUnique(&y), &y);
  EXPECT_EQ(a.nbElem(), 4);
  EXPECT_EQ(a.addUnique(nullptr), nullptr);
  EXPECT_EQ(a.hasElem(&y), 1);
  EXPECT_EQ(a.hasElem(nullptr), 0);
}

TEST_F(ArrayTest, CleanDestroysOnlyInOwningArrays) {
  {
    DArray<Tracked> owning;
    for (int i = 0; i < 30; i++) owning.addElem(new Tracked(i));
    EXPECT_EQ(Tracked::live, 30);
    owning.clean();
    EXPECT_EQ(Tracked::live, 0);
    EXPECT_EQ(owning.nbElem(), 0);
    EXPECT_EQ(owning.capacity, 120);  // the table stays
    EXPECT_NE(owning.items, nullptr);
    EXPECT_EQ(owning.changes, 30);  // the count before the clean
  }
  std::vector<Tracked> objs(5);
  Array<Tracked> keeping;
  for (auto& o : objs) keeping.addElem(&o);
  keeping.clean();
  EXPECT_EQ(Tracked::live, 5);
  EXPECT_EQ(keeping.changes, 5);
  // A keeping array destroys on request, through the virtual destructor.
  DerivedTracked::derivedDestroyed = 0;
  keeping.addElem(new DerivedTracked(9));
  keeping.clean(MDELETE);
  EXPECT_EQ(DerivedTracked::derivedDestroyed, 1);
  EXPECT_EQ(Tracked::live, 5);
}

TEST_F(ArrayTest, DestructorUsesOwnMode) {
  {
    DArray<Tracked> d;
    d.addElem(new Tracked(1));
    d.addElem(new Tracked(2));
  }
  EXPECT_EQ(Tracked::live, 0);
  auto* heap = new DArray<Tracked>;
  heap->addElem(new Tracked(3));
  delete heap;
  EXPECT_EQ(Tracked::live, 0);
}

TEST_F(ArrayTest, FreeModeReleasesHeapStrings) {
  Array<char> strs("names", 0, 0);
  strs.mode = MFREE;
  for (int i = 0; i < 3; i++) strs.addElem(strdup("text"));
  strs.delElem(1);  // freed (the sanitizer run would see a leak otherwise)
  EXPECT_EQ(strs.nbElem(), 2);
  // Character strings under MDELETE also go back to the C heap.
  strs.delElem(0, MDELETE);
  EXPECT_EQ(strs.nbElem(), 1);
}

TEST_F(ArrayTest, DelItemReturnsSlotAndKeepsOrder) {
  DArray<Tracked> d;
  Tracked* objs[5];
  for (int i = 0; i < 5; i++) d.addElem(objs[i] = new Tracked(i));
  int changesBefore = d.changes;
  EXPECT_EQ(d.delItem(objs[2], MDELETE, 1), 2);
  EXPECT_EQ(Tracked::live, 4);
  EXPECT_EQ(values(d), (std::vector<int>{0, 1, 3, 4}));
  EXPECT_EQ(d.changes, changesBefore + 1);

  // Absent pointer: 0, one more change, null slots closed.
  Tracked stranger(99);
  d.insertAt(1, nullptr);  // a null stands in the middle
  EXPECT_EQ(d.nbElem(), 5);
  int c = d.changes;
  EXPECT_EQ(d.delItem(&stranger, MKEEP, 1), 0);
  EXPECT_EQ(d.changes, c + 1);
  EXPECT_EQ(values(d), (std::vector<int>{0, 1, 3, 4}));

  // A loop removing matches goes on at the returned slot.
  for (int i = 0; i < d.nbElem();) {
    if (d[i]->value % 2 == 1)
      i = d.delItem(d[i], MDELETE, 1);
    else
      i++;
  }
  EXPECT_EQ(values(d), (std::vector<int>{0, 4}));
  EXPECT_EQ(d.delItem(nullptr), 0);
}

TEST_F(ArrayTest, DelItemOfDuplicateFreesOnce) {
  Array<char> a;
  char* s = strdup("dup");
  char* t = strdup("other");
  a.addElem(t);
  a.addElem(s);
  a.addElem(t, MULTIPLE);
  a.addElem(s, MULTIPLE);
  EXPECT_EQ(a.delItem(s, MFREE, 0), 1);  // both slots go, freed once, lower slot returned
  ASSERT_EQ(a.nbElem(), 2);
  EXPECT_EQ(a[0], t);
  EXPECT_EQ(a[1], t);
  a.clean(MKEEP);
  std::free(t);
}

TEST_F(ArrayTest, DelElemBounds) {
  DArray<Tracked> d;
  d.addElem(new Tracked(1));
  EXPECT_EQ(d.delElem(1), 0);
  EXPECT_EQ(d.delElem(-1), 0);
  EXPECT_EQ(d.nbElem(), 1);
  EXPECT_EQ(d.delElem(0), 1);
  EXPECT_EQ(d.nbElem(), 0);
  EXPECT_NE(d.items, nullptr);
  EXPECT_EQ(Tracked::live, 0);
}

TEST_F(ArrayTest, InsertAtPositions) {
  Tracked o[5] = {Tracked(0), Tracked(1), Tracked(2), Tracked(3), Tracked(4)};
  Array<Tracked> a;
  a.addElem(&o[0]);
  a.addElem(&o[1]);
  a.addElem(&o[2]);
  EXPECT_EQ(a.insertAt(5, &o[3]), 1);  // beyond the end appends
  EXPECT_EQ(a.insertAt(0, &o[4]), 1);
  EXPECT_EQ(values(a), (std::vector<int>{4, 0, 1, 2, 3}));
  EXPECT_EQ(a.insertAt(2, &o[4], UNIQ), 0);
  EXPECT_EQ(a.insertAt(-1, nullptr), 0);  // appending refuses null
  EXPECT_EQ(a.changes, 5);
}

TEST_F(ArrayTest, InsertAtLimitDropsLastItem) {
  Tracked o[4] = {Tracked(0), Tracked(1), Tracked(2), Tracked(3)};
  Array<Tracked> a;
  a.limit = 3;
  for (int i = 0; i < 3; i++) a.addElem(&o[i]);
  EXPECT_EQ(a.addElem(&o[3]), 0);  // full at the limit
  EXPECT_EQ(a.insertAt(0, &o[3]), 1);
  EXPECT_EQ(values(a), (std::vector<int>{3, 0, 1}));
  EXPECT_EQ(Tracked::live, 4);  // the dropped object is left alone
}

TEST_F(ArrayTest, TakeAndCompact) {
  Tracked o[3] = {Tracked(0), Tracked(1), Tracked(2)};
  Array<Tracked> a;
  for (auto& t : o) a.addElem(&t);
  EXPECT_EQ(a.take(3), nullptr);
  EXPECT_EQ(a.take(0), &o[0]);
  EXPECT_EQ(values(a), (std::vector<int>{1, 2}));
  EXPECT_EQ(a.take(1), &o[2]);
  EXPECT_EQ(values(a), (std::vector<int>{1}));
  a.insertAt(0, nullptr);
  a.addElem(&o[0]);
  a.insertAt(2, nullptr);
  EXPECT_EQ(a.nbElem(), 4);
  EXPECT_EQ(a.take(0), nullptr);  // null slot
  a.compact();
  EXPECT_EQ(values(a), (std::vector<int>{1, 0}));
}

TEST_F(ArrayTest, HandOversBetweenArrays) {
  // addArray between owning arrays passes ownership.
  auto* source = new DArray<Tracked>;
  DArray<Tracked> target;
  source->addElem(new Tracked(1));
  source->addElem(new Tracked(2));
  EXPECT_EQ(&target.addArray(*source), source);
  EXPECT_EQ(source->mode, MKEEP);
  EXPECT_EQ(source->nbElem(), 2);
  delete source;
  EXPECT_EQ(Tracked::live, 2);
  target.clean();
  EXPECT_EQ(Tracked::live, 0);

  // moveFrom with UNIQ: the shared pointer once, the source empty without a table.
  Tracked a(1), b(2), c(3);
  Array<Tracked> to, from;
  to.addElem(&a);
  from.addElem(&a);
  from.addElem(&b);
  to.moveFrom(from, UNIQ);
  EXPECT_EQ(values(to), (std::vector<int>{1, 2}));
  EXPECT_EQ(from.nbElem(), 0);
  EXPECT_EQ(from.items, nullptr);
  EXPECT_EQ(from.capacity, 20);

  // addAll may delete the other array.
  auto* heap = new Array<Tracked>;
  heap->addElem(&c);
  to.addAll(heap, UNIQ, 1);
  to.addAll(nullptr, UNIQ, 1);
  EXPECT_EQ(values(to), (std::vector<int>{1, 2, 3}));
}

int compareValues(Tracked* x, Tracked* y) { return x->value - y->value; }
int compareCalls = 0;
int countingCompare(Tracked* x, Tracked* y) {
  compareCalls++;
  return x->value - y->value;
}

TEST_F(ArrayTest, BubbleSortIsStableAndCounts) {
  std::vector<Tracked> objs;
  for (int v : {5, 1, 4, 1, 3}) objs.emplace_back(v);
  Array<Tracked> a;
  for (auto& o : objs) a.addElem(&o);
  EXPECT_EQ(a.bubbleSort(nullptr), -1);
  int swaps = a.bubbleSort(compareValues);
  EXPECT_EQ(values(a), (std::vector<int>{1, 1, 3, 4, 5}));
  EXPECT_EQ(swaps, 6);  // the number of inversions
  EXPECT_EQ(a[0], &objs[1]);  // equal items keep their order
  EXPECT_EQ(a[1], &objs[3]);
  compareCalls = 0;
  EXPECT_EQ(a.bubbleSort(countingCompare), 0);
  EXPECT_EQ(compareCalls, 4);
  EXPECT_GT(a.bubbleSort(compareValues, 1), 0);
  EXPECT_EQ(values(a), (std::vector<int>{5, 4, 3, 1, 1}));
  Array<Tracked> one;
  one.addElem(&objs[0]);
  compareCalls = 0;
  EXPECT_EQ(one.bubbleSort(countingCompare), 0);
  EXPECT_EQ(compareCalls, 0);
}

TEST_F(ArrayTest, ReleaseAndAllocReset) {
  DArray<Tracked> d;
  for (int i = 0; i < 25; i++) d.addElem(new Tracked(i));
  d.release(MDELETE);
  EXPECT_EQ(Tracked::live, 0);
  EXPECT_EQ(d.items, nullptr);
  EXPECT_EQ(d.capacity, 20);
  EXPECT_EQ(d.changes, 0);
  EXPECT_EQ(d.mode, MDELETE);
  d.addElem(new Tracked(1));
  EXPECT_EQ(d.capacity, 20);
  EXPECT_EQ(d.alloc(50), 1);  // cleans with the own mode first
  EXPECT_EQ(Tracked::live, 0);
  EXPECT_EQ(d.capacity, 50);
  EXPECT_EQ(d.nbElem(), 0);
  // A request above the limit is capped; a refused table leaves none and keeps the size.
  arraySimulateAllocFailure(0, 1);
  EXPECT_EQ(d.alloc(2000000000), 0);
  EXPECT_EQ(d.capacity, 999999999);
  EXPECT_EQ(d.items, nullptr);
}

TEST_F(ArrayTest, FailedGrowthLeavesArrayUnchanged) {
  std::vector<Tracked> objs(21);
  Array<Tracked> a;
  for (int i = 0; i < 20; i++) a.addElem(&objs[i]);
  Tracked** table = a.items;
  arraySimulateAllocFailure(0, 1);
  testing::internal::CaptureStdout();
  EXPECT_EQ(a.addElem(&objs[20]), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Array allocation error! No more memory!\n");
  EXPECT_EQ(a.nbElem(), 20);
  EXPECT_EQ(a.capacity, 20);
  EXPECT_EQ(a.items, table);
  EXPECT_EQ(a.changes, 20);
  for (int i = 0; i < 20; i++) EXPECT_EQ(a[i], &objs[i]);
  // The next add tries again and succeeds.
  EXPECT_EQ(a.addElem(&objs[20]), 1);
  EXPECT_EQ(a.capacity, 120);

  // A failed first table is silent and refuses the add.
  Array<Tracked> b;
  arraySimulateAllocFailure(0, 1);
  testing::internal::CaptureStdout();
  EXPECT_EQ(b.addElem(&objs[0]), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(b.addElem(&objs[0]), 1);
}

struct Cell {
  float height;
  int flags;
};

TEST_F(ArrayTest, Array2DAllocationAndPartialFailure) {
  Array2D<Cell> g;
  EXPECT_EQ(g.alloc(0, 5), 0);
  EXPECT_EQ(g.alloc(5, 0), 0);
  EXPECT_EQ(g.rows, 0);
  EXPECT_EQ(g.grid, nullptr);
  ASSERT_EQ(g.alloc(3, 4), 1);
  EXPECT_EQ(g.rows, 3);
  EXPECT_EQ(g.cols, 4);
  for (int r = 0; r < 3; r++)
    for (int c = 0; c < 4; c++) EXPECT_EQ(g[r][c].flags, 0);
  g[2][3].height = 7.5f;
  EXPECT_EQ(g.grid[2][3].height, 7.5f);

  // Row table and two rows made, the third row refused.
  arraySimulateAllocFailure(3, 1);
  EXPECT_EQ(g.alloc(4, 2), 0);
  EXPECT_EQ(g.rows, 4);
  EXPECT_EQ(g.cols, 0);
  EXPECT_NE(g.grid[1], nullptr);
  EXPECT_EQ(g.grid[2], nullptr);
  EXPECT_EQ(g.grid[3], nullptr);
  g.release();  // frees the part-way grid (the sanitizer run checks for leaks)
  EXPECT_EQ(g.rows, 0);
  EXPECT_EQ(g.grid, nullptr);
}

// Insert after/before a given item and the neighbours of an item; an absent item appends or
// answers none.
TEST(ArrayNeighbours, InsertAroundAndNeighbours) {
  int v[5] = {0, 1, 2, 3, 4};
  Array<int> a;
  a.addElem(&v[0]);
  a.addElem(&v[2]);
  EXPECT_EQ(a.insertAfter(&v[0], &v[1]), 1);      // 0 1 2
  EXPECT_EQ(a.insertAfter(&v[2], &v[3]), 1);      // 0 1 2 3 (after the last: appended)
  EXPECT_EQ(a.insertBefore(&v[4], &v[4]), 1);     // absent: appended
  EXPECT_EQ(a.insertBefore(&v[0], &v[4], UNIQ), 0);  // already held
  ASSERT_EQ(a.nbElem(), 5);
  for (int i = 0; i < 5; i++) EXPECT_EQ(a[i], &v[i]);
  EXPECT_EQ(a.nextAfter(&v[1]), &v[2]);
  EXPECT_EQ(a.nextAfter(&v[4]), nullptr);
  EXPECT_EQ(a.prevBefore(&v[1]), &v[0]);
  EXPECT_EQ(a.prevBefore(&v[0]), nullptr);
  int other = 9;
  EXPECT_EQ(a.nextAfter(&other), nullptr);
  EXPECT_EQ(a.prevBefore(&other), nullptr);
  int w = 7;
  EXPECT_EQ(a.insertBefore(&v[0], &w), 1);
  EXPECT_EQ(a[0], &w);
  EXPECT_EQ(a.indexOf(&v[0]), 1);
}

}  // namespace
