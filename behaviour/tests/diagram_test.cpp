// The diagram base, once for both kinds (a logic and a knowledge): the user code a new diagram
// starts with names its own kind and class; the walks over the elements and notes move, count,
// pick, find and fade them alike.
#include "behaviour/diagram.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "behaviour/knowledge.h"
#include "behaviour/logic.h"
#include "behaviour/tests/support/behaviour_env.h"
#include "core/type_codes.h"
#include "dbobj/text_note.h"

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

// One element of each kind's own (a task, a context) and one note, far apart.
struct Placed {
  const char* label;
  std::unique_ptr<DiagramRep> (*make)(const char* name);
  int elementType;
  Base* (*add)(DiagramRep* d, int kind, int x, int y);
  Info* (*addNote)(DiagramRep* d, int x, int y);
};

template <class D> Base* addTo(DiagramRep* d, int kind, int x, int y) {
  return static_cast<D*>(d)->createElement(kind, x, y, "E");
}
template <class D> Info* noteOn(DiagramRep* d, int x, int y) {
  Info* note = new Info(x, y);
  note->setText("a note");
  return static_cast<D*>(d)->addText(note);
}

const Placed kPlaced[] = {
    {"logic", makeLogic, TT_Task, addTo<LogkRep>, noteOn<LogkRep>},
    {"knowledge", makeKnowledge, TT_Context, addTo<KnowRep>, noteOn<KnowRep>},
};

// A point the object itself answers a pick at (the search starts at its corner).
bool hitPoint(Base* b, int fromX, int fromY, int out[2]) {
  for (int dy = 0; dy < 120; dy += 2)
    for (int dx = -60; dx < 120; dx += 2)
      if (b->pick(fromX + dx, fromY + dy, 0) == b) {
        out[0] = fromX + dx;
        out[1] = fromY + dy;
        return true;
      }
  return false;
}

TEST(Diagram, WalksReachTheElementsAndTheNotes) {
  ScratchInstall install;
  for (const Placed& k : kPlaced) {
    SCOPED_TRACE(k.label);
    std::unique_ptr<DiagramRep> d = k.make("D");
    Base* element = k.add(d.get(), k.elementType, 100, 100);
    Info* note = k.addNote(d.get(), 600, 600);
    ASSERT_NE(element, nullptr);
    ASSERT_NE(note, nullptr);
    d->newId();
    int e[2], n[2];
    ASSERT_TRUE(hitPoint(element, 100, 100, e));
    ASSERT_TRUE(hitPoint(note, 600, 600, n));

    EXPECT_EQ(d->pick(e[0], e[1], 0), element);
    EXPECT_EQ(d->pick(n[0], n[1], 0), note);
    EXPECT_EQ(d->pick(400, 400, 0), nullptr);
    EXPECT_EQ(d->pickType(e[0], e[1], 0, k.elementType), element);
    EXPECT_EQ(d->pickType(e[0], e[1], 0, TT_Text), nullptr);
    EXPECT_EQ(d->pickExcept(e[0], e[1], 0, element), nullptr);
    EXPECT_EQ(d->pickTypeExcept(n[0], n[1], 0, TT_Text, nullptr), note);

    EXPECT_EQ(d->isInside(0, 0, 1000, 1000), 2);
    EXPECT_EQ(d->isInside(0, 0, 400, 400), 1);
    d->moveBy(1000, 0);
    EXPECT_EQ(d->pick(e[0], e[1], 0), nullptr);
    EXPECT_EQ(d->pick(e[0] + 1000, e[1], 0), element);
    EXPECT_EQ(d->pick(n[0] + 1000, n[1], 0), note);

    EXPECT_EQ(d->findByTypeId(k.elementType, element->id), element);
    EXPECT_EQ(d->findByTypeId(TT_Text, note->id), note);
    EXPECT_EQ(d->findByTypeId(TT_Text, element->id), nullptr);
    EXPECT_EQ(d->check(), nullptr);

    d->highlight = 2;
    element->highlight = 2;
    EXPECT_EQ(d->decHighlight(), 1);
    EXPECT_EQ(element->highlight, 1);
  }
}

}  // namespace
