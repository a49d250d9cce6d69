// The one-line summaries (`describe`) of logics, their elements, groups and exit arrows, and
// of knowledge and contexts; and the trigger text that they share with the point summaries.
#pragma once

#include <ostream>
#include <string>

class Base;
class PlacedObject;
class Trigger;

// The trigger's summary: its time ("at ...", "between ... and ..."), its events or facts with
// the "///" comment lines of its filter, its condition's label and "///" comment lines.
std::string genTriggerText(const Trigger& trigger);
// The end-event text of an element, arrow or attachment: "send Event (<label>)" when its placed
// event is set (a type code other than 0), else nothing.
std::string genEndEventText(const PlacedObject& event);
// The summary of a logic (its elements, or only its open group), a logic element or group, an
// exit arrow, a knowledge or a context into report; false for any other object.
bool genDescribe(Base* object, std::ostream& report);
