// The family entries of the flow elements: actions, states, choices, synchros, splitters,
// delays and watchers (makers, copiers, selection rules, and the action's own delay that comes
// along with it). The family table of element_list.cpp takes them when it is built.
#pragma once

#include <vector>

#include "behaviour/element_list.h"

std::vector<ElementKind> flowElementKinds();
