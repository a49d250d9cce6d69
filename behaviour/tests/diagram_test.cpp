// The diagram base, once for both kinds (a logic and a knowledge): the user code a new diagram
// starts with names its own kind and class.
#include "behaviour/diagram.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "behaviour/knowledge.h"
#include "behaviour/logic.h"
#include "behaviour/tests/support/behaviour_env.h"

namespace {

struct Kind {
  const char* label;
  std::unique_ptr<DiagramRep> (*make)(const char* name);
  const char* source;      // defaultSource of the diagram "D"
  const char* variables;   // its defaultVariables, head
};

std::unique_ptr<DiagramRep> makeLogic(const char* name) {
  return std::make_unique<LogkRep>(nullptr, name);
}
std::unique_ptr<DiagramRep> makeKnowledge(const char* name) {
  return std::make_unique<KnowRep>(name);
}

const Kind kKinds[] = {
    {"logic", makeLogic,
     "// Declare here all your logic methods\n// Do not forget to write Logic|D_Lgk::method(...\n\n",
     "// Declare here your logic data and methods\n// They will be accessible using L:\n\n"},
    {"knowledge", makeKnowledge,
     "// Declare here all your knowledge methods\n// Do not forget to write "
     "Knowledge|D_Knw::method(...\n\n",
     "// Declare here your knowledge data and methods\n// They will be accessible using K:\n\n"},
};

const char kSections[] =
    "// Methods section:\npublic:\n\nprotected:\n\nprivate:\n\n\n"
    "// Data & Interface section:\npublic:\n\nprotected:\n\nprivate:\n\n";

TEST(Diagram, NewUserCodeNamesTheKindAndItsClass) {
  ScratchInstall install;
  for (const Kind& k : kKinds) {
    std::unique_ptr<DiagramRep> d = k.make("D");
    EXPECT_STREQ(d->defaultInclude(), "// Declare here #include, #define and typedef\n\n")
        << k.label;
    EXPECT_STREQ(d->defaultSource(), k.source) << k.label;
    EXPECT_EQ(std::string(d->defaultVariables()), std::string(k.variables) + kSections)
        << k.label;
  }
}

}  // namespace
