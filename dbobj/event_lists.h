// The events, facts and orders that a scenario or an entity declares. EventList: events as
// code items (name = event name, text = callback run when it arrives). FactList: facts as
// labels (text = fact name, with scope and value). OrderList: the orders an operator can give,
// each an Order (a menu group, a target kind, a parameter) that is sent to a running engine as
// an event on the GUI-to-engine ring. Each list owns its elements. The holder (scenario or
// entity) sets itself in `holder`; its id tags the written code items.
// Event and fact names are stored with '_' for every space; events compare names without
// regard to case, facts and orders byte for byte. A fact name is cut to 31 characters, an
// event name sent to the engine to 31; an order's static text to 127, its prompt to 199.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "core/array.h"
#include "core/wcoord.h"
#include "dbobj/base_item.h"
#include "dbobj/code_item.h"
#include "dbobj/placed_object.h"

// Callback of a new event without code of its own.
extern const char* const EVENT_DEFAULT_CALLBACK;

// The 356-byte payload of an order event (the event ring's payload area).
struct OrderPayload {
  int32_t parameterKind;   // 0 none, 1 static, 2 requested
  int32_t entityType;      // type code of the target entity, 0 when none
  int32_t objectWord;      // word2 of the target object, 0 when none
  int32_t targetId;        // id of the target object, else of the target entity, else -1
  float x, y, z;           // target position
  char text[328];          // the static text, terminated; the rest zero
};
static_assert(sizeof(OrderPayload) == 356, "order payload is 356 bytes");
static_assert(offsetof(OrderPayload, entityType) == 4 && offsetof(OrderPayload, objectWord) == 8 &&
                  offsetof(OrderPayload, targetId) == 12,
              "order payload words");
static_assert(offsetof(OrderPayload, x) == 16 && offsetof(OrderPayload, y) == 20 &&
                  offsetof(OrderPayload, z) == 24 && offsetof(OrderPayload, text) == 28,
              "order payload position and text");

class EventList : public BaseItem {
 public:
  EventList();
  ~EventList() override;

  // --- slots 1-9 (BaseItem), those replaced here ------------------------------------------
  using BaseItem::copyTo;
  void clear() override;                      // every event deleted (texts unless shared)
  int write(FILE* f) override;                // "%d\n" count, then each event's code item
  // Replaces the events by those of the file (older forms upgraded); sorted. 1 done; 0 with a
  // diagnostic when the list is cut short or malformed (the list is then unchanged).
  int read(FILE* f, int version) override;
  // --- slot 10 -------------------------------------------------------------------------------
  // target's events become copies of these (its own are deleted); item fields as copyItem.
  virtual void copyList(EventList* target);

  CodeItem* find(const char* name);
  const char* getCallback(const char* name);       // "" when there is no such event
  // Sets the callback (an empty code: the default callback); adds the event when missing.
  void setCallback(const char* name, const char* code);
  void addEvent(const char* name, const char* code);   // then sorted
  void add(CodeItem* event);                           // appended (owned), no sort
  void removeEvent(const char* name);
  int swap(int a, int b);          // 0 for equal, negative or out-of-range indexes
  int sort();                      // by name (locale collation), stable; count - 1
  // Without nameOnly: occurrences of pattern in the callbacks (replaced when asked), the list
  // added to hits once; with nameOnly: 1 per event named pattern.
  int searchCode(const char* pattern, const char* replacement, int replace, int nameOnly,
                 Array<BaseItem>* hits);

  Array<CodeItem> events;          // owned (mode MDELETE)
  BaseItem* holder = nullptr;      // the scenario or entity that declares them (link)
};

class FactList : public BaseItem {
 public:
  FactList();
  ~FactList() override;

  using BaseItem::copyTo;
  void clear() override;
  // "%d\n" count, then each fact as a valued label block.
  int write(FILE* f) override;
  // 1 done (sorted); 0 with a diagnostic when cut short (the list is then unchanged).
  int read(FILE* f, int version) override;
  // Copies name, value and scope of every fact (flags 0, no long text).
  virtual void copyList(FactList* target);

  LabelText* find(const char* name);
  // Updates the fact (value = hasValue ? value : 0, scope, no long text) or appends a new
  // one; sorts; returns count - 1.
  int setFact(const char* name, int hasValue, int value, int scope);
  void removeFact(const char* name);   // every fact of that name
  int swap(int a, int b);
  int sort();
  // With nameOnly: 1 per fact named pattern, the list added to hits once; otherwise 0.
  int searchCode(const char* pattern, const char* replacement, int replace, int nameOnly,
                 Array<BaseItem>* hits);

  Array<LabelText> facts;          // owned (mode MDELETE)
  BaseItem* holder = nullptr;
};

class Order : public BaseItem {
 public:
  static constexpr int kStaticSize = 128;
  static constexpr int kRequestSize = 200;

  // "-" makes a separator; any other name is made an identifier.
  explicit Order(const char* name);
  explicit Order(Order* source);    // a copy (item fields through copyItem)
  ~Order() override;

  int write(FILE* f) override;      // numbers line, then name, group, static, request tokens
  // 1 done; 0 with a diagnostic when cut short (the order is then unchanged).
  int read(FILE* f, int version) override;

  void set(const char* group, int target, int parameterKind, const char* staticText,
           const char* requestText, int option1, int option2);
  void setGroup(const char* text);  // null or empty: none
  int isSeparator() const;
  // One-line text for order lists (temporary string, at most 150 characters).
  const char* describe();
  // While a simulation run is live: pushes the event named after the order (cut to 31
  // characters) with text (null: "") as second name and the order payload onto the
  // GUI-to-engine event ring, then forgets the picked target. Returns the push's result;
  // 0 and nothing sent when no run is live.
  int send(const char* text);
  // With nameOnly and a name starting with pattern: the order is added to hits, 1.
  int searchName(const char* pattern, const char* replacement, int replace, int nameOnly,
                 Array<BaseItem>* hits);
  // The payload send would push (every byte not listed in OrderPayload is 0).
  void buildPayload(OrderPayload* out);

  // Fields, in order.
  int32_t target = 0;               // 0 none, 1 a position ("-> position"), 2 an object
  int32_t parameterKind = 0;        // 0 none, 1 static, 2 requested from the operator
  char* group = nullptr;            // menu group, owned; null when empty
  char staticText[kStaticSize] = {0};
  char requestText[kRequestSize] = {0};
  int32_t option2 = 1;
  int32_t option1 = 1;
  WCoord position;                  // picked for the next send
  int32_t reserved = 0;
  BaseItem* targetEntity = nullptr; // picked for the next send (link)
  BaseItem* targetObject = nullptr; // picked for the next send (link)
  int32_t modeWord = 1;

 private:
  void resetTarget();
};

class OrderList : public BaseItem {
 public:
  OrderList();
  ~OrderList() override;

  using BaseItem::copyTo;
  void clear() override;                  // every order deleted
  int write(FILE* f) override;            // "%d\n" count, then every order
  // Appends the file's orders (nothing at all before version 50); no sort, no clearing.
  // 1 done; 0 with a diagnostic when cut short (the list is then unchanged).
  int read(FILE* f, int version) override;

  Order* find(const char* name);
  // Changes the named order (unless a separator); otherwise adds a new one (sorted).
  void setOrder(const char* name, const char* group, int target, int parameterKind,
                const char* staticText, const char* requestText, int option1, int option2);
  void add(Order* order);                 // appended unless there (owned), then sorted
  void removeOrder(const char* name);     // the first of that name, deleted
  void remove(Order* order);              // deleted
  // The order takes the slot of the first order of that name (which is not deleted); a null
  // order leaves the slot empty. 1 when found.
  int replace(const char* name, Order* order);
  int swap(int a, int b);
  int sort();                             // grouped orders first, by group, then by name
  // target's orders become copies of these (its own are deleted).
  void copyTo(OrderList* target);
  int searchCode(const char* pattern, const char* replacement, int replace, int nameOnly,
                 Array<BaseItem>* hits);

  Array<Order> orders;                    // owned (mode MDELETE); a replaced slot may be null
  BaseItem* holder = nullptr;
};
