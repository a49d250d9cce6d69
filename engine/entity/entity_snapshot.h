// What an entity's restore reads as ids and its rebuild turns into objects again: its members
// and master (entities of its scenario) and the points waiting in its event, fact, condition
// and cycle lists.
#pragma once

#include <cstdint>
#include <vector>

struct RestoredIds {
  std::vector<int32_t> members;
  int32_t master = 0;
  std::vector<int32_t> eventWait, factWait, conditionWait, cycleWait;
};
