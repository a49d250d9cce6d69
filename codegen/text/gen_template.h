// Generator text as templates: a template is the text the generator writes, with named slots
// "@name@" (a letter or '_' first, then letters, digits, '_') filled from a table of values.
// Loops and choices stay in the family's C++; the fixed text lives in codegen/templates/.
// An '@' that opens no slot of the table is written as it stands (a slot's value is never
// searched again).
#pragma once

#include <cstdio>
#include <initializer_list>
#include <string>
#include <utility>

// The values of a template's slots, by name.
struct GenSlot {
  const char* name;
  std::string value;
  GenSlot(const char* n, std::string v) : name(n), value(std::move(v)) {}
  GenSlot(const char* n, const char* v) : name(n), value(v ? v : "") {}
  GenSlot(const char* n, int v) : name(n), value(std::to_string(v)) {}
};
using GenSlots = std::initializer_list<GenSlot>;

// The template with its slots filled.
std::string genFill(const char* tpl, GenSlots slots = {});
// Writes the template with its slots filled (nothing for a null template).
void genEmit(FILE* f, const char* tpl, GenSlots slots = {});
