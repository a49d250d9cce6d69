// The dialog's lists and message box as plain vectors, for the handler tests.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "rundesk/desk.h"

class TestLists : public DeskLists {
 public:
  // The selection goes with the rows, so no old row number is left pointing into a refilled list.
  void clear(int id) override {
    rows[id].clear();
    currentRow[id] = -1;
  }
  void add(int id, const char* text) override { rows[id].push_back(text ? text : ""); }
  // Uses find because operator[] would insert an entry, which a const method cannot do. A list not
  // touched yet reports -1.
  int current(int id) const override {
    auto it = currentRow.find(id);
    return it == currentRow.end() ? -1 : it->second;
  }
  void setCurrent(int id, int row) override { currentRow[id] = row; }
  void message(const char* text) override { messages.push_back(text ? text : ""); }

  std::map<int, std::vector<std::string>> rows;
  std::map<int, int> currentRow;
  std::vector<std::string> messages;
};
