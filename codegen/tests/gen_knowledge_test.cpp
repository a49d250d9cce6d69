// Knowledge in generated code: the manager's table and factory, contexts and their rules.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "behaviour/context.h"
#include "behaviour/knowledge.h"
#include "behaviour/knowledge_manager.h"
#include "behaviour/rule.h"
#include "codegen/codegen.h"
#include "codegen/driver/gen_families.h"
#include "codegen/driver/gen_section.h"
#include "codegen/families/behaviour/gen_knowledge.h"
#include "codegen/driver/gen_program.h"
#include "codegen/tests/support/gen_test_env.h"
#include "core/type_codes.h"
#include "database/database.h"

namespace {

using gentest::emit;

// CodeItem::setText takes a writable char pointer and normalises the text in place, so a string
// literal cannot be handed to it directly. The local copy gives it a buffer, which lives only
// until this helper returns.
void setText(CodeItem& item, const char* text) {
  std::string copy(text);
  item.setText(&copy[0], "");
}

// Each test calls this first, so a test can run alone or in any order. The static flag lets
// genProcessSetUp run once per process, however many tests ask for it.
void setUp() {
  static bool done = false;
  if (!done) genProcessSetUp();
  done = true;
}

// An EXPECT rather than an ASSERT: a missing piece fails the test but the later pieces are still
// compared, and the message prints the whole generated text beside the wanted one.
void expectHas(const std::string& text, const std::string& piece) {
  EXPECT_NE(text.find(piece), std::string::npos) << "missing:\n" << piece << "\nin:\n" << text;
}

// The cast is unchecked and relies on TT_Context making a CntxtRep. The id is set by hand because
// the expected rows and factories spell it out.
CntxtRep* context(KnowRep& k, const char* name, int id) {
  auto* c = static_cast<CntxtRep*>(k.createElement(TT_Context, 0, 0, name));
  c->id = id;
  return c;
}

// The order of calls matters: the first rule added to a context has position 0, which is the index
// in _done[0], while traceRule counts from 1. A null cond, act or delay leaves that field as the
// Rule constructor set it. The delay is cut to the size of restartDelay if it is longer.
Rule* rule(CntxtRep* c, int kind, const char* cond, const char* act, const char* delay = nullptr) {
  auto* r = new Rule(c);
  c->addRule(r);
  r->fireMode = kind;
  if (delay) std::snprintf(r->restartDelay, sizeof r->restartDelay, "%s", delay);
  if (cond) setText(r->condition, cond);
  if (act) setText(r->action, act);
  return r;
}

TEST(GenKnowledge, ContextsAndRules) {
  setUp();
  KnowRep k("K");
  CntxtRep* empty = context(k, "Empty", 71);
  (void)empty;
  CntxtRep* c = context(k, "Watch", 72);
  rule(c, 3, "a > 1", "go()", "00:00:10");
  rule(c, 1, "b", nullptr);   // no action: nothing
  const std::string s1 = emit([&](FILE* f) { genKnowledge(&k, f, GenSection::ClassDecl); });
  const std::string s2 = emit([&](FILE* f) { genKnowledge(&k, f, GenSection::Tables); });
  const std::string s3 = emit([&](FILE* f) { genKnowledge(&k, f, GenSection::Bodies); });
  // A context without rules: a done array of one, loops bounded by 0, a tic that only activates.
  expectHas(s1, "class K_Ctx_Empty : public Cv_Context\n");
  // A context with no rules still gets one element, since standard C++ has no arrays of length
  // zero; the size is the number of rules plus one.
  expectHas(s1, "  private: \n    int _done[1]; \n\n");
  expectHas(s3, "void K_Ctx_Empty::freeze()\n{ \n   for (int i=0; i<0; i++) _done[i] = true;\n}\n\n");
  expectHas(s3, "int K_Ctx_Empty::tic()\n{\n  activate();\n  return AGAIN;\n}\n\n");
  // Kind 3 at position 0, ten seconds: restarts itself with 0 and 10.000000, traces rule 1.
  expectHas(s3, "  if (!_done[0] && (a > 1\n)) { _done[0]++;\n Cv_Context::restart(0,10.000000); "
                "traceRule(convIntToStr(1),1);\n go()\n;\n };\n");
  // Two rules plus one give 3. The rule without an action still counts here, although it writes no
  // block in tic.
  expectHas(s1, "    int _done[3]; \n");
  EXPECT_EQ(s3.find("_done[1] && (b"), std::string::npos) << "a rule without action writes nothing";
  // The leading 1 marks a row in use and the row starting with 0 ends the table. The last column
  // holds the group path, empty for both contexts here.
  expectHas(s2, "const ContextTableRow K_Knw::context_tbl[] = {\n\t{1, 71, \"Empty\", \"\" },\n\t{1, 72, \"Watch\", \"\" },\n"
                "\t{0, 0, \"\", \"\" }\n};\n\n");
  expectHas(s2, "Cv_Context* K_Knw::createContext(int id)\n{\n  if (id == 71) return new K_Ctx_Empty(71);\n"
                "  if (id == 72) return new K_Ctx_Watch(72);\n  return NULL;\n}\n\n");
}

// Every fire mode with an "otherwise" part: the rule's block, then the block of its otherwise
// code, which ends the rule (no lone ";" line); a restart delay of two seconds.
TEST(GenKnowledge, EveryFireModeWithItsOtherwiseBlock) {
  setUp();
  // Modes 2 and 4 set _done[0] back to 0, so the rule may fire again at a later tic; the others
  // increment it, which blocks the rule until something clears it. The otherwise branch tests
  // !_done[0] again because the first test also fails for a rule that is already done, and that
  // must not run stop().
  const struct {
    int mode;
    const char* block;
  } cases[] = {
      {1, "  if (!_done[0] && (a > 1\n)) { _done[0]++; traceRule(convIntToStr(1),1);\n go()\n;\n }"
          "  else if (!_done[0]) { _done[0]++; traceRule(convIntToStr(1),1);\n stop()\n;\n };\n"},
      {2, "  if (!_done[0] && (a > 1\n)) { _done[0]=0; traceRule(convIntToStr(1),1);\n go()\n;\n}"
          "  else if (!_done[0]) { _done[0]=0; traceRule(convIntToStr(1),1);\n stop()\n;\n}\n"},
      {3, "  if (!_done[0] && (a > 1\n)) { _done[0]++;\n Cv_Context::restart(0,2.000000); traceRule(convIntToStr(1),1);\n"
          " go()\n;\n }  else if (!_done[0]) { _done[0]++;\n Cv_Context::restart(0,2.000000); "
          "traceRule(convIntToStr(1),1);\n stop()\n;\n };\n"},
      {4, "  if (!_done[0] && (a > 1\n)) { _done[0]=0;\n reset(NULL);\n go()\n;\n }"
          "  else if (!_done[0]) { _done[0]=0;\n reset(NULL);\n stop()\n;\n }\n"},
      {5, "  if (!_done[0] && (a > 1\n)) { _done[0]++;\n Cv_Context::restart(RULES_ALL,2.000000); "
          "traceRule(convIntToStr(1),1);\n go()\n;\n }  else if (!_done[0]) { _done[0]++;\n "
          "Cv_Context::restart(RULES_ALL,2.000000); traceRule(convIntToStr(1),1);\n stop()\n;\n };\n"},
      {6, "  if (!_done[0] && (a > 1\n)) { _done[0]++;\n go()\n;\n deactivate(QUIT);\n }"
          "  else if (!_done[0]) { _done[0]++;\n stop()\n;\n deactivate(QUIT);\n }\n"},
      {7, "  if (!_done[0] && (a > 1\n)) { _done[0]++;\n go()\n;\n knowledge->deactivate(QUIT);\n }"
          "  else if (!_done[0]) { _done[0]++;\n stop()\n;\n knowledge->deactivate(QUIT);\n }\n"},
  };
  // A new knowledge per case keeps the rule at position 0, which each expected block relies on.
  // The two-second delay is set for every mode, but only 3 and 5 write it, as 2.000000.
  for (const auto& c : cases) {
    KnowRep k("K");
    Rule* r = rule(context(k, "Watch", 72), c.mode, "a > 1", "go()", "00:00:02");
    setText(r->otherwise, "stop()");
    const std::string s3 = emit([&](FILE* f) { genKnowledge(&k, f, GenSection::Bodies); });
    // Matching from the head of tic to its return in one piece means that stray text before,
    // inside or after the block fails the case.
    expectHas(s3, std::string("int K_Ctx_Watch::tic()\n{\n  activate();\n") + c.block + "  return AGAIN;\n}\n\n");
  }
}

// A knowledge whose contexts lie in group paths (one of two levels, one of one) beside a
// context outside any group, in the logic fixture's database: the factory makes each context
// by the class it declares, and the generated sources compile with the real compiler against
// the engine's include folder.
TEST(GenKnowledge, ContextsOfGroupsAreMadeAsTheirClassesAreDeclaredAndCompile) {
  setUp();
  Database db;
  std::string why;
  ASSERT_EQ(genLoadDatabase(db, (gentest::dataDir() + "/gen_logic").c_str(), &why), 1) << why;
  auto* part = dynamic_cast<KnowledgePart*>(db.knowledge);
  ASSERT_NE(part, nullptr);
  // Created through the loaded database's own manager, so that genSources below writes this
  // knowledge along with the fixture's.
  KnowRep* k = part->manager.create("Grouped");
  k->id = 9101;
  const struct {
    const char* name;
    const char* group;
    int id;
  } contexts[] = {{"Near", "Zone::Inner", 9102}, {"Far", "Zone", 9103}, {"Plain", nullptr, 9104}};
  for (const auto& c : contexts) {
    CntxtRep* ctx = context(*k, c.name, c.id);
    if (c.group) ctx->setBaseClass(c.group);
    // The doubled backslash leaves an escape sequence, not a real line break, inside the string
    // literal of the generated code.
    rule(ctx, 1, "true", "printf(\"fired\\n\")");
  }
  const std::string s2 = emit([&](FILE* f) { genKnowledge(k, f, GenSection::Tables); });
  for (const auto& c : contexts) {
    const std::string id = std::to_string(c.id);
    // The class name leaves out the group path: Near in Zone::Inner is still Grouped_Ctx_Near. The
    // path shows up in the context's table row instead.
    expectHas(s2, "  if (id == " + id + ") return new Grouped_Ctx_" + c.name + "(" + id + ");\n");
  }
  expectHas(s2, "\t{1, 9102, \"Near\", \"Zone::Inner\" },\n");
  GenTexts t;
  GenOptions options;
  options.name = "gen_logic";
  std::vector<std::string> lines;
  ASSERT_EQ(genSources(db, options, t, lines), 1) << (lines.empty() ? "" : lines[0]);
  const std::string dir = gentest::freshScratch("gen_knowledge_groups");
  gentest::writeTexts(t, dir);
  const char* source = std::getenv("CRV_SOURCE_DIR");
  // Building a std::string from a null pointer is undefined, so the variable must be known to be
  // set before the next line uses it.
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(gentest::syntaxErrors(dir, {t.intfName, t.codeName}, {std::string(source) + "/engine/gen_include"}), "");
}

TEST(GenKnowledge, SwitchedOffKnowledgeKeepsItsRowOnly) {
  setUp();
  Database db;
  auto* part = dynamic_cast<KnowledgePart*>(db.knowledge);
  ASSERT_NE(part, nullptr);
  KnowRep* on = part->manager.create("On");
  KnowRep* off = part->manager.create("Off");
  on->id = 81;
  off->id = 82;
  off->off = 1;
  // The knowledge's own generator writes nothing in any section; its row comes from the family's
  // text, which emitFamily writes below.
  for (GenSection s : {GenSection::Includes, GenSection::ClassDecl, GenSection::Tables, GenSection::Bodies})
    EXPECT_EQ(emit([&](FILE* f) { genKnowledge(off, f, s); }), "") << genCode(s);
  const std::string s2 = emit([&](FILE* f) { emitFamily(GF_Knowledge, db, f, GenSection::Tables); });
  expectHas(s2, "\t{1, 82, \"Off\" },\n");
  // Id 82 has a row but no line in the factory, so createKnowledge(82) falls through to NULL.
  expectHas(s2, "Cv_Knowledge* createKnowledge(int id)\n{\n  if (id == 81) return new On_Knw(81);\n  return NULL;\n}\n\n");
  // Only switched-off knowledge: a factory that makes nothing, its id marked used; so is the
  // context factory of a knowledge without contexts.
  on->off = 1;
  expectHas(emit([&](FILE* f) { emitFamily(GF_Knowledge, db, f, GenSection::Tables); }),
            "Cv_Knowledge* createKnowledge(int id)\n{\n  (void) id;\n  return NULL;\n}\n\n");
  // This knowledge belongs to no manager: genKnowledge works from the KnowRep alone.
  KnowRep bare("Bare");
  expectHas(emit([&](FILE* f) { genKnowledge(&bare, f, GenSection::Tables); }),
            "Cv_Context* Bare_Knw::createContext(int id)\n{\n  (void) id;\n  return NULL;\n}\n\n\n");
}

}  // namespace
