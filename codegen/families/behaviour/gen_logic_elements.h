// The element classes of a logic in generated code (tasks, states, transitions, actions,
// delays, choices, splitters, synchros, watchers, groups): their classes, tables, factories,
// bodies and points, for the logic family (gen_logics.cpp).
#pragma once

#include <cstdio>
#include <initializer_list>
#include <string>

#include "behaviour/element_list.h"
#include "codegen/driver/gen_section.h"
#include "dbobj/base_obj.h"
#include "dbobj/obj_list.h"

class LogkRep;

enum LogicKind { LK_Task, LK_State, LK_Action, LK_Link, LK_Choice, LK_Splitter, LK_Delay, LK_Watcher, LK_Synchro, LK_Group };

// The share of section s of the logic L's elements, one kind after the other in the order given.
void genLogicElements(FILE* f, const std::string& L, LogkRep* logic, GenSection s,
                      std::initializer_list<LogicKind> kinds);

// The element's name in generated identifiers: its group path and name joined by '_'.
std::string logicElementName(BaseObj* element);

// Each element of the list, in list order.
template <class F> void forEachElement(ElementList& list, F fn) {
  GfxObjList* items = list.getList();
  for (int i = 0; items && i < items->count(); i++)
    if (auto* e = dynamic_cast<BaseObj*>(items->get(i))) fn(e);
}
