// Growable pointer array: the list type of the whole system, also used by name in generated
// engine code. Stores pointers only; a per-array delete mode (MKEEP/MDELETE/MFREE, or -1 for
// the array's own mode in a call) says what happens to an object taken out. First table 20
// slots, then linear growth by 100 slots, never more than 999999999 items. Not thread-safe.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <type_traits>

// Delete modes.
constexpr int MKEEP = 0;    // forget the pointer only
constexpr int MDELETE = 1;  // destroy the object (destructor, then its storage)
constexpr int MFREE = 2;    // release the storage with the C heap's free, no destructor

// Adding flags.
constexpr int UNIQ = 1;      // refuse a pointer the array already holds
constexpr int MULTIPLE = 0;  // allow duplicates

namespace array_detail {
// Zero-filled table of n item pointers, or null when the heap refuses.
void** allocTable(int64_t n);
void freeTable(void** table);
// Zero-filled block of count cells of size bytes (Array2D rows and row tables).
void* allocZeroed(size_t count, size_t size);
// Prints "Array allocation error! No more memory!\n" to the standard output.
void reportNoMemory();
}  // namespace array_detail

// Test seam: the next `succeed` table allocations work, the `fail` after them are refused as
// if the heap were exhausted. arraySimulateAllocFailure(0, 0) turns it off.
void arraySimulateAllocFailure(int succeed, int fail);

// What mode MDELETE does for an element type. Classes and records are destroyed with delete;
// character strings are heap strings of the C library and go back with free. Specialise for
// another element type that needs its own release.
template <class T>
struct ArrayDestroy {
  static void destroy(T* item) { delete item; }
};
template <>
struct ArrayDestroy<char> {
  static void destroy(char* item) { std::free(item); }
};

template <class T>
class Array {
 public:
  static constexpr int kDefaultCapacity = 20;
  static constexpr int kDefaultStep = 100;
  static constexpr int kLimit = 999999999;

  typedef int (*CompareFn)(T*, T*);

  // The name is accepted and not kept.
  explicit Array(const char* name = nullptr) { (void)name; }
  // First capacity and growth step (0 means the default); the caller sets the mode itself.
  Array(const char* name, int firstCapacity, int growthStep) {
    (void)name;
    if (firstCapacity > 0) capacity = firstCapacity > kLimit ? kLimit : firstCapacity;
    if (growthStep > 0) step = growthStep;
  }
  ~Array() { resetTable(); }

  // Arrays hold owning pointers: copying one would destroy its objects twice.
  Array(const Array&) = delete;
  Array& operator=(const Array&) = delete;

  int nbElem() const { return itemCount; }
  int count() const { return itemCount; }
  // The caller keeps i within 0 .. count - 1.
  T* get(int i) const { return items[i]; }
  T* operator[](int i) const { return items[i]; }

  int hasElem(const T* item) const {
    for (int i = 0; i < itemCount; i++)
      if (items[i] == item) return 1;
    return 0;
  }

  // Appends; with the item alone it appends without a uniqueness test.
  int addElem(T* item, int unique = MULTIPLE) {
    if (item == nullptr) return 0;
    if (unique && hasElem(item)) return 0;
    if (!makeRoom()) return 0;
    if (itemCount >= limit) return 0;
    items[itemCount++] = item;
    changes++;
    return 1;
  }

  T* addUnique(T* item) {
    if (item == nullptr) return nullptr;
    if (hasElem(item)) return item;
    if (!makeRoom()) return item;
    if (itemCount < limit) {
      items[itemCount++] = item;
      changes++;
    }
    return item;
  }

  // Inserts before slot `index`; an index outside the items appends.
  int insertAt(int index, T* item, int unique = MULTIPLE) {
    if (index < 0 || index >= itemCount || itemCount == 0) return addElem(item, unique);
    if (unique && hasElem(item)) return 0;
    if (!makeRoom()) return 0;
    if (itemCount < limit) {
      std::memmove(items + index + 1, items + index, sizeof(T*) * (size_t)(itemCount - index));
      items[index] = item;
      itemCount++;
    } else {
      // Full at the limit: the last item falls out (its object is left alone).
      std::memmove(items + index + 1, items + index,
                   sizeof(T*) * (size_t)(itemCount - 1 - index));
      items[index] = item;
    }
    changes++;
    return 1;
  }

  // Slot of the item, -1 when absent.
  int indexOf(const T* item) const {
    for (int i = 0; i < itemCount; i++)
      if (items[i] == item) return i;
    return -1;
  }
  // Inserts right after (or before) a given item; appends when that item is absent.
  int insertAfter(const T* after, T* item, int unique = MULTIPLE) {
    const int i = indexOf(after);
    if (i < 0 || i + 1 >= itemCount) return addElem(item, unique);
    return insertAt(i + 1, item, unique);
  }
  int insertBefore(const T* before, T* item, int unique = MULTIPLE) {
    const int i = indexOf(before);
    if (i < 0) return addElem(item, unique);
    return insertAt(i, item, unique);
  }
  // The item after (before) a given one; null at the ends or when it is absent.
  T* nextAfter(const T* item) const {
    const int i = indexOf(item);
    return (i < 0 || i + 1 >= itemCount) ? nullptr : items[i + 1];
  }
  T* prevBefore(const T* item) const {
    const int i = indexOf(item);
    return i <= 0 ? nullptr : items[i - 1];
  }

  // Takes over the other array's items and empties it; optionally deletes the other array.
  void addAll(Array* other, int unique = MULTIPLE, int deleteOther = 0) {
    if (other == nullptr || other == this) return;
    moveFrom(*other, unique);
    if (deleteOther) delete other;
  }

  void moveFrom(Array& other, int unique = MULTIPLE) {
    if (&other == this) return;
    for (int i = 0; i < other.itemCount; i++)
      if (other.items[i] != nullptr) addElem(other.items[i], unique);
    other.release(MKEEP);
  }

  // Appends the other array's items; when both own their items, ownership passes here.
  Array& addArray(Array& other, int unique = MULTIPLE) {
    if (&other == this) return other;
    if (mode != 0 && other.mode != 0) other.mode = 0;
    for (int i = 0; i < other.itemCount; i++)
      if (other.items[i] != nullptr) addElem(other.items[i], unique);
    return other;
  }

  void clean(int delMode = -1) {
    changes = itemCount;
    if (delMode == -1) delMode = mode;
    if (items != nullptr) {
      for (int i = 0; i < itemCount; i++) {
        if (items[i] != nullptr) {
          treat(items[i], delMode);
          items[i] = nullptr;
        }
      }
    }
    itemCount = 0;
  }

  void clear() { clean(MKEEP); }

  int delElem(int index, int delMode = -1) {
    if (index < 0 || index >= itemCount) return 0;
    if (delMode == -1) delMode = mode;
    if (items[index] != nullptr) treat(items[index], delMode);
    items[index] = nullptr;
    compact();
    changes++;
    return 1;
  }

  // Removes an item by pointer; returns the lowest slot it stood in (0 when absent).
  int delItem(const T* item, int delMode = -1, int once = 1) {
    if (item == nullptr) return 0;
    if (delMode == -1) delMode = mode;
    int found = 0;
    bool treated = false;
    for (int i = itemCount - 1; i >= 0; i--) {
      if (items[i] == item) {
        if (!treated) {
          treat(items[i], delMode);
          treated = true;
        }
        items[i] = nullptr;
        found = i;
        if (once) break;
      }
    }
    compact();
    changes++;
    return found;
  }

  // Removes every null slot below count; the other items keep their order.
  void compact() {
    if (items == nullptr) return;
    int kept = 0;
    for (int i = 0; i < itemCount; i++)
      if (items[i] != nullptr) items[kept++] = items[i];
    for (int i = kept; i < itemCount; i++) items[i] = nullptr;
    itemCount = kept;
  }

  // clean with the mode, then free the table and return to the construction values.
  void release(int delMode = -1) {
    clean(delMode);
    freeAndReset();
  }

  // Takes an item out without treating its object.
  T* take(int index) {
    if (index < 0 || index >= itemCount || items[index] == nullptr) return nullptr;
    T* item = items[index];
    itemCount--;
    if (index == itemCount)
      items[index] = nullptr;
    else
      std::memmove(items + index, items + index + 1, sizeof(T*) * (size_t)(itemCount - index));
    changes++;
    return item;
  }

  // A fresh table of n slots (any existing table is cleaned with the own mode and freed).
  int alloc(int n) {
    if (items != nullptr) resetTable();
    if (n < 0) n = 0;
    capacity = n > limit ? limit : n;
    items = reinterpret_cast<T**>(array_detail::allocTable(capacity));
    return items != nullptr ? 1 : 0;
  }

  // Enlarges the table by the step (the array's own step for 0).
  int grow(int growth = 0) {
    if (capacity >= limit) return 1;
    int64_t add = growth > 0 ? growth : step;
    if (add <= 0) add = kDefaultStep;
    int64_t wanted = (int64_t)capacity + add;
    if (wanted > limit) wanted = limit;
    T** table = reinterpret_cast<T**>(array_detail::allocTable(wanted));
    if (table == nullptr) {
      array_detail::reportNoMemory();
      return 0;
    }
    if (items != nullptr) {
      if (itemCount > 0) std::memcpy(table, items, sizeof(T*) * (size_t)itemCount);
      array_detail::freeTable(reinterpret_cast<void**>(items));
    }
    items = table;
    capacity = (int)wanted;
    return 1;
  }

  // Stable exchange sort; cmp < 0 keeps (a, b), > 0 swaps them. Returns the exchanges.
  int bubbleSort(CompareFn cmp, int descending = 0, int ignored = 0) {
    (void)ignored;
    if (cmp == nullptr) return -1;
    int swaps = 0;
    int j = 0;
    while (j < itemCount - 1) {
      int r = cmp(items[j], items[j + 1]);
      bool swap = (descending == 0 && r > 0) || (descending == 1 && r < 0);
      if (swap) {
        T* t = items[j];
        items[j] = items[j + 1];
        items[j + 1] = t;
        swaps++;
        if (j > 0) j--;
        continue;
      }
      j++;
    }
    return swaps;
  }

  // Fields, in this order (all 32-bit except the table).
  int itemCount = 0;                // number of items in use
  int capacity = kDefaultCapacity;  // slots of the table (of the first table while none)
  int step = kDefaultStep;          // slots added when the table is full
  int changes = 0;                  // change count
  T** items = nullptr;              // heap table of capacity item pointers
  int mode = MKEEP;                 // default delete mode
  int limit = kLimit;               // most items the array holds
  int reserved = 0;                 // always 0

 private:
  static void treat(T* item, int delMode) {
    if (item == nullptr) return;
    if (delMode == MDELETE)
      ArrayDestroy<T>::destroy(item);
    else if (delMode == MFREE)
      std::free(const_cast<void*>(static_cast<const void*>(item)));
  }

  // Table present and not full (growing or making it as needed).
  bool makeRoom() {
    if (items == nullptr && !alloc(capacity)) return false;
    if (itemCount >= capacity && !grow(0)) return false;
    return true;
  }

  void freeAndReset() {
    if (items != nullptr) array_detail::freeTable(reinterpret_cast<void**>(items));
    items = nullptr;
    itemCount = 0;
    changes = 0;
    capacity = kDefaultCapacity;
    step = kDefaultStep;
    limit = kLimit;
  }

  void resetTable() {
    if (items != nullptr) clean(-1);
    freeAndReset();
  }
};

// The owning variant: mode MDELETE from construction.
template <class T>
class DArray : public Array<T> {
 public:
  explicit DArray(const char* name = nullptr) : Array<T>(name) { this->mode = MDELETE; }
  DArray(const char* name, int firstCapacity, int growthStep)
      : Array<T>(name, firstCapacity, growthStep) {
    this->mode = MDELETE;
  }
};

// A rectangular grid of plain cells allocated row by row, reached as grid[row][column].
// Cells are zero-filled raw memory: no constructor or destructor runs.
template <class T>
class Array2D {
  static_assert(std::is_trivially_copyable<T>::value && std::is_trivially_destructible<T>::value,
                "Array2D cells are plain records");

 public:
  Array2D() = default;
  ~Array2D() { release(); }
  Array2D(const Array2D&) = delete;
  Array2D& operator=(const Array2D&) = delete;

  // 1 when every row was made; 0 for an empty size or when the heap refused (a part-way
  // grid keeps its rows count and null rows; release frees it completely).
  int alloc(int nRows, int nCols) {
    release();
    if (nRows <= 0 || nCols <= 0) return 0;
    grid = static_cast<T**>(array_detail::allocZeroed((size_t)nRows, sizeof(T*)));
    if (grid == nullptr) return 0;
    rows = nRows;
    for (int r = 0; r < nRows; r++) {
      grid[r] = static_cast<T*>(array_detail::allocZeroed((size_t)nCols, sizeof(T)));
      if (grid[r] == nullptr) return 0;
    }
    cols = nCols;
    return 1;
  }

  void release() {
    if (grid != nullptr) {
      for (int r = 0; r < rows; r++)
        if (grid[r] != nullptr) std::free(grid[r]);
      std::free(grid);
    }
    rows = 0;
    cols = 0;
    grid = nullptr;
  }

  T* operator[](int row) const { return grid[row]; }

  int rows = 0;
  int cols = 0;
  T** grid = nullptr;
};
