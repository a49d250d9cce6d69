// Variable bindings of a database: declared pairs of (class, variable path) that tie an
// interface variable of one definition (a model, a logic ...) to one of another, resolved
// entity by entity into pairs of the actual Variable objects found in the interface sets of
// the entity's attachments. Stored as "<database>/<name>.bdr" (written with version 610):
//   "%d\n" version, "%d\n" count, then per binding "%d\n" source kind, source class and source
//   variable token lines, "%d\n" target kind, target class and target variable token lines.
// A binding whose target kind is 14 (Entity) is kept and stored but never resolved. Class
// names are cut to 79 characters and variable paths to 179. The table owns its bindings and
// resolved entries; resolved pairs point at variables owned by the attachments, so they are
// rebuilt (resolve) or dropped (unresolve) before those variables go away.
#pragma once

#include <cstdint>
#include <cstdio>

#include "core/array.h"

class BaseItem;
class Variable;

// One side of a binding.
struct BindingEnd {
  int32_t kind = 0;          // type code of the side
  char className[80] = "";   // the definition object an attachment instantiates
  char variable[180] = "";   // path in that class's interface set

  BindingEnd() = default;
  BindingEnd(int kind, const char* className, const char* variable);
};

struct Binding {
  BindingEnd source;
  BindingEnd target;
};

struct BoundPair {
  int32_t state = 0;
  Variable* source = nullptr;  // link
  Variable* target = nullptr;  // link
};

struct ResolvedBindings {
  explicit ResolvedBindings(BaseItem* forEntity) : entity(forEntity) {}
  BaseItem* entity;            // link
  DArray<BoundPair> pairs;
};

class BindingTable {
 public:
  BindingTable() = default;
  BindingTable(const BindingTable&) = delete;
  BindingTable& operator=(const BindingTable&) = delete;
  virtual ~BindingTable();

  // Deletes every binding and every resolved entry.
  virtual void clear();

  // 1 when read. 0 when the file cannot be opened (the table is then empty) or is cut short
  // (a diagnostic; the table keeps the bindings read before the fault). Over-long names are
  // cut to their fields, with a diagnostic.
  int read(const char* path);
  // 1 when written; 0 when the file cannot be created (the table is unchanged).
  int write(const char* path);
  // The file's text to an open stream; 0 when a write failed.
  int write(FILE* f);
  // Exchanges bindings and resolved entries with the other table.
  void swapWith(BindingTable& other);

  void add(const BindingEnd& source, const BindingEnd& target);
  // Delete every binding whose source (target) class and variable equal those of the half.
  void removeSource(const BindingEnd& half);
  void removeTarget(const BindingEnd& half);
  // Appends to result (no duplicates, not owned) every binding with that source.
  void collect(const BindingEnd& half, Array<Binding>* result);

  // Rebuilds the entity's resolved pairs (see the header comment).
  void resolve(BaseItem* entity);
  void unresolve(BaseItem* entity);
  // resolve for every design entity, then every runtime entity of the current scenario.
  void resolveAll();
  // The entity's resolved entry, or null.
  ResolvedBindings* resolvedFor(BaseItem* entity);

  DArray<Binding> bindings;
  DArray<ResolvedBindings> resolved;
};
