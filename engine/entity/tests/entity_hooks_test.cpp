// The behaviour hooks of runtime entities are filled by the engine library itself when a
// program that links it is loaded: the table is taken before any test of this program can
// touch it, and no test here installs anything.
#include <gtest/gtest.h>

#include "engine/entity/entity_hooks.h"

namespace {

// The table as this program found it once the engine library was loaded.
const BehaviourHooks atLoad = behaviourHooks;

TEST(EntityHooks, EveryHookIsFilledByTheRuntimeThatOwnsItWhenTheEngineIsLoaded) {
  struct Row {
    const char* hook;
    const char* owner;
    bool filled;
  };
  const BehaviourHooks& h = atLoad;
  const Row rows[] = {
      {"trigger", "logic points", h.trigger != nullptr},
      {"eventNames", "logic points", h.eventNames != nullptr},
      {"factNames", "logic points", h.factNames != nullptr},
      {"accepts", "logic points", h.accepts != nullptr},
      {"cycleRate", "logic points", h.cycleRate != nullptr},
      {"cycled", "logic points", h.cycled != nullptr},
      {"step", "logics, knowledge, trees", h.step != nullptr},
      {"event", "logics, knowledge, trees", h.event != nullptr},
      {"fact", "logics, knowledge, trees", h.fact != nullptr},
      {"freeze", "logics, knowledge, trees, components, attachments", h.freeze != nullptr},
      {"stop", "logics, knowledge, trees, components", h.stop != nullptr},
      {"start", "components", h.start != nullptr},
      {"attached", "attachment instances", h.attached != nullptr},
      {"updateFlag", "logics, knowledge, model members", h.updateFlag != nullptr},
      {"update", "logics, knowledge, model members", h.update != nullptr},
      {"findMember", "models", h.findMember != nullptr},
  };
  static_assert(sizeof rows / sizeof rows[0] * sizeof(void (*)()) == sizeof(BehaviourHooks),
                "one row per hook of the table");
  for (const Row& r : rows) EXPECT_TRUE(r.filled) << r.hook << " (" << r.owner << ") is empty";
}

}  // namespace
