// The text of the one-line summaries (`describe`, families/gen_summaries.cpp) of logics, their
// elements, groups and exit arrows, knowledge and contexts, and of the trigger text they share
// with the point summaries. Slots: @name@ the object's name; @points@ @entry@ its points' (or
// entry point's) summaries; @description@ its description; @arrow@ its exit arrow's summary;
// @event@ its end event's text; @comments@ the "///" comment lines of its code.
#pragma once

// ---- logic elements ----
constexpr const char kSummaryTask[] = R"(Task <@name@>: running at @rate@hz - @points@@comments@@description@
)";
constexpr const char kSummaryState[] = R"(State <@name@>: @points@@result@
)";
constexpr const char kSummaryStateResult[] = R"(Result: @description@)";
constexpr const char kSummaryDelay[] = R"(Delay <@name@>: @entry@Reaction: 
@trigger@@description@@arrow@
)";
// An action's summary: its description on a line of its own, then its own delay's summary.
constexpr const char kSummaryAction[] = R"(Action <@name@>: @entry@@comments@@description@@arrow@@delay@
)";
constexpr const char kSummaryActionDescription[] = R"(@description@
)";
constexpr const char kSummaryTransition[] = R"(Transition <@name@>: @trigger@From: @from@ To: @to@
@description@@event@
)";
constexpr const char kSummaryChoice[] = R"(Choice <@name@>: @entry@@description@@yes@@no@
)";
constexpr const char kSummaryChoiceYes[] = R"(If YES: @arrow@)";
constexpr const char kSummaryChoiceNo[] = R"(If NO: @arrow@)";
// A synchro's summary (no line end of its own after the end event).
constexpr const char kSummarySynchro[] = R"(Synchro @name@: @entry@@description@
wait for: 
@inputs@@arrow@@event@)";
constexpr const char kSummarySynchroInput[] = R"(   @name@
)";
constexpr const char kSummarySplitter[] = R"(Splitter <@name@>: @entry@@description@@arrow@@other@
)";
constexpr const char kSummaryWatcher[] = R"(Watch <@name@>: running at @rate@hz - @comments@@description@
)";
// A group's head line and its end line (its members' summaries between).
constexpr const char kSummaryGroupHead[] = R"(++++ Group <@name@>: @points@@description@
)";
constexpr const char kSummaryGroupEnd[] = R"(++++++++++++++++
)";
constexpr const char kSummaryLogic[] = R"(Logic <@name@>
)";

// ---- knowledge, contexts, arrows ----
constexpr const char kSummaryKnowledge[] = R"(Knowledge <@name@>: @description@@event@
)";
constexpr const char kSummaryContext[] = R"(Context <@name@>: @points@@description@@arrow@@event@
)";
// An exit arrow: the element it activates (once it leads somewhere), then its end event.
constexpr const char kSummaryArrowTarget[] = R"(Then activate: @name@
)";
constexpr const char kSummaryArrowEnd[] = R"(@event@
)";

// ---- the trigger text ----
// Its time (@absolute@ kSummaryAbsolute for an absolute time).
constexpr const char kSummaryTriggerAt[] = R"(at @time@@absolute@
)";
constexpr const char kSummaryTriggerBetween[] = R"(between @from@ and @to@@absolute@
)";
constexpr const char kSummaryAbsolute[] = "(absolute)";
// Its events or facts (@label@ one of the four below, @list@ their names), and its filter's
// comment lines.
constexpr const char kSummaryTriggerSignals[] = R"(@label@@list@
)";
constexpr const char kSummaryOnEvent[] = "on Event: ";
constexpr const char kSummaryOnEvents[] = "on Events: ";
constexpr const char kSummaryOnFact[] = "on Fact: ";
constexpr const char kSummaryOnFacts[] = "on Facts: ";
constexpr const char kSummaryTriggerFilter[] = R"(only if:
@comments@)";
// Its condition: the label (@label@ kSummaryConditionLabel, or nothing) and comment lines.
constexpr const char kSummaryTriggerCondition[] = R"(on Condition @label@@comments@)";
constexpr const char kSummaryConditionLabel[] = R"(@name@:
)";
// The end-event text.
constexpr const char kSummaryEndEvent[] = R"(send Event (@label@))";
