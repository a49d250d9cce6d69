// Knowledge objects: rules laid out and renamed by their context, rule records of old
// versions, context naming and spots, ".knw" files, the knowledge manager's names and list
// records (inline and one file per knowledge, damaged and read-only files), and the services
// the knowledge installs.
#include "behaviour/knowledge.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "behaviour/knowledge_manager.h"
#include "behaviour/tests/support/behaviour_env.h"
#include "behaviour/tests/support/store_env.h"
#include "database/database.h"
#include "database/preferences.h"
#include "dbobj/folder.h"
#include "dbobj/interface_set.h"
#include "dbobj/services.h"
#include "dbobj/text_note.h"
#include "link/ring_records.h"
#include "platform/fs.h"

namespace {

void setText(CodeItem& item, const char* text) {
  item.freeText();
  item.text = strdup(text);
}

// A knowledge K with contexts Alert (rules: the first and third with an otherwise text) and
// Calm (one rule), and a note.
KnowRep* fill(KnowledgeMgr* m, const char* name = "K") {
  KnowRep* k = m->create(name);
  CntxtRep* alert = static_cast<CntxtRep*>(k->createElement(TT_Context, 100, 50, "Alert"));
  for (int i = 0; i < 3; i++) {
    Rule* r = alert->newRule(TT_Rule, "x");
    setText(r->condition, "distance < 100");
    setText(r->action, "fire();");
    if (i != 1) setText(r->otherwise, "wait();");
  }
  alert->arrangeRules();
  alert->rule(2)->fireMode = 4;
  snprintf(alert->rule(2)->restartDelay, sizeof alert->rule(2)->restartDelay, "00:01:30");
  CntxtRep* calm = static_cast<CntxtRep*>(k->createElement(TT_Context, 200, 50, "Calm"));
  setText(calm->newRule(TT_Rule, "x")->action, "rest();");
  k->createElement(TT_Text, 10, 10, nullptr);
  return k;
}

std::string summary(KnowRep* k) {
  std::string out = std::string(k->name) + ":";
  for (int i = 0; i < k->contexts.count(); i++) {
    CntxtRep* c = k->contexts.at(i);
    out += std::string(" ") + c->name + "[";
    for (int j = 0; j < c->ruleCount(); j++) {
      Rule* r = c->rule(j);
      out += std::string(r->name) + "@" + std::to_string(r->top) + "m" +
             std::to_string(r->fireMode) + (r->context == c ? "" : "!") + " ";
    }
    out += "]";
  }
  return out + " notes " + std::to_string(k->texts.count());
}

}  // namespace

TEST(KnowledgeRules, ContextsPlaceNameAndReorderTheirRules) {
  ScratchInstall install;
  KnowledgeMgr m;
  KnowRep* k = fill(&m);
  CntxtRep* alert = k->contexts.find("Alert");
  ASSERT_NE(alert, nullptr);
  ASSERT_EQ(alert->ruleCount(), 3);
  const int tops[] = {80, 185, 265};
  for (int i = 0; i < 3; i++) {
    EXPECT_STREQ(alert->rule(i)->name, std::to_string(i + 1).c_str());
    EXPECT_EQ(alert->rule(i)->top, tops[i]);
    EXPECT_EQ(alert->rule(i)->bottom, tops[i] + 25);
  }
  Rule* first = alert->rule(0);
  Rule* second = alert->rule(1);
  alert->moveRuleDown(first);
  EXPECT_STREQ(first->name, "2");
  EXPECT_STREQ(second->name, "1");
  EXPECT_EQ(second->top, 80);
  EXPECT_EQ(first->top, 160) << "the rule above it has no otherwise text";
  alert->moveRuleDown(alert->rule(2));   // the last one stays
  EXPECT_STREQ(alert->rule(2)->name, "3");
  alert->removeRule(second, -1);
  EXPECT_EQ(alert->ruleCount(), 2);
  EXPECT_STREQ(first->name, "1");
}

TEST(KnowledgeRules, PickingReachesBelowTheBoxByTheOtherwiseText) {
  CntxtRep c(100, 50, "C");
  Rule* plain = c.newRule(TT_Rule, "p");
  EXPECT_EQ(c.newRule(TT_Context, "no"), nullptr);
  plain->setPosition(50, 80);
  plain->right = 250;
  EXPECT_EQ(plain->pick(100, 120, 0), plain);
  EXPECT_EQ(plain->pick(100, 135, 0), nullptr);
  setText(plain->otherwise, "other();");
  EXPECT_EQ(plain->pick(100, 150, 0), plain);
  EXPECT_EQ(plain->pick(100, 160, 0), nullptr);
}

TEST(KnowledgeRules, AnUnresolvedContextIsReportedByCheck) {
  ScratchInstall install;
  KnowledgeMgr m;
  KnowRep* k = m.create("K");
  CntxtRep* c = k->contexts.create(k, 100, 50, "Here");
  Rule* r = c->newRule(TT_Rule, "");
  EXPECT_EQ(r->check(), nullptr);
  // A record whose link names another context.
  FILE* f = tmpfile();
  c->changeName("Elsewhere");
  ASSERT_EQ(r->write(f), 1);
  c->changeName("Here");
  rewind(f);
  Rule back(c);
  ASSERT_EQ(back.read(f, 610), 1);
  fclose(f);
  back.relinkRule(c);
  EXPECT_EQ(back.context, nullptr);
  back.changeName("1");
  EXPECT_STREQ(back.check(), "1: Cannot find corresponding knowledge!");
  // Through the knowledge's check.
  c->addRule(new Rule(&back));
  c->rule(1)->context = nullptr;
  EXPECT_STREQ(k->check(), "2: Cannot find corresponding knowledge!");
}

namespace {

// A record of version 557 or later in the form of versions 546 to 556: code blocks have no
// name line (an empty block "0" is followed by "***" then its owner line "id\ttype\ttag").
std::string withoutCodeNames(const std::string& text) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  std::string out;
  for (size_t i = 0; i < lines.size(); i++) {
    int a = 0, b = 0, c = 0;
    bool ownerNext = i + 1 < lines.size() &&
                     sscanf(lines[i + 1].c_str(), "%d\t%d\t%d", &a, &b, &c) == 3;
    if (i > 0 && lines[i - 1] == "0" && lines[i] == "***" && ownerNext) continue;
    out += lines[i] + "\n";
  }
  return out;
}

}  // namespace

TEST(KnowledgeRules, RecordVersionsAndFields) {
  ScratchInstall install;
  CntxtRep c(100, 50, "Ctx");
  Rule r(&c);
  r.newId();
  r.factor = 2.5f;
  r.setPosition(50, 185);
  r.fireMode = 7;
  snprintf(r.restartDelay, sizeof r.restartDelay, "0 :01:00");
  FILE* f = tmpfile();
  ASSERT_EQ(r.write(f), 1);
  std::string current = fileText(f);
  fclose(f);
  std::string older = withoutCodeNames(current);
  ASSERT_NE(older, current);
  struct Case {
    const std::string* record;
    int version;
    bool keepsId;
  } cases[] = {{&older, 546, false}, {&older, 547, true}, {&current, 610, true}};
  for (const Case& k : cases) {
    FILE* g = tmpfile();
    fputs(k.record->c_str(), g);
    rewind(g);
    Rule back(&c);
    ASSERT_EQ(back.read(g, k.version), 1) << k.version;
    EXPECT_TRUE(dbAtEnd(g)) << k.version << ": the whole record is read";
    fclose(g);
    EXPECT_EQ(back.id == r.id, k.keepsId) << k.version;
    EXPECT_FLOAT_EQ(back.factor, 2.5f);
    EXPECT_EQ(back.left, 50);
    EXPECT_EQ(back.top, 185);
    EXPECT_EQ(back.bottom, 210);
    EXPECT_EQ(back.fireMode, 7);
    EXPECT_STREQ(back.restartDelay, "0_:01:00") << "blanks are stored as '_'";
    EXPECT_STREQ(back.pendingContext, "Ctx");
  }
  // Code texts come back.
  setText(r.condition, "a > b");
  setText(r.otherwise, "stop();");
  f = tmpfile();
  ASSERT_EQ(r.write(f), 1);
  std::string all = fileText(f);
  fclose(f);
  {
    FILE* g = tmpfile();
    fputs(all.c_str(), g);
    rewind(g);
    Rule back(&c);
    ASSERT_EQ(back.read(g, 610), 1);
    fclose(g);
    EXPECT_STREQ(back.condition.text, "a > b");
    EXPECT_EQ(back.action.text, nullptr);
    EXPECT_STREQ(back.otherwise.text, "stop();");
  }
  // Cut short anywhere: refused, the rule unchanged.
  for (size_t cutAt : {(size_t)5, all.size() / 2, all.rfind('\n', all.size() - 2) + 1}) {
    FILE* g = tmpfile();
    fwrite(all.data(), 1, cutAt, g);
    rewind(g);
    Rule back(&c);
    back.changeName("untouched");
    Diagnostics quiet;
    EXPECT_EQ(back.read(g, 610), 0) << cutAt;
    EXPECT_STREQ(back.name, "untouched");
    fclose(g);
  }
}

TEST(KnowledgeContexts, NamingSpotsAndRecordWithoutArrow) {
  ScratchInstall install;
  KnowRep k("K");
  CntxtRep* first = k.contexts.create(&k, 100, 50, "");
  EXPECT_STREQ(first->name, "") << "the first unnamed context keeps its empty name";
  CntxtRep* second = new CntxtRep(200, 50, "");
  second->changeName("");
  second->id = 12;
  k.contexts.add(second);
  EXPECT_STREQ(second->name, "Ctx_12");
  EXPECT_EQ(first->arrow, nullptr);
  EXPECT_EQ(first->width, 60);
  EXPECT_EQ(first->height, 80);
  // Spots: handle 3 at (130, 50).
  EXPECT_EQ(first->hitSide(134, 50), 3);
  EXPECT_EQ(first->hitSide(136, 50), -1);
  EXPECT_EQ(first->hitSide(100, 50), 1);
  // Written and read back: the arrow part is "NULL" and the rate stays.
  FILE* f = tmpfile();
  ASSERT_EQ(first->write(f), 1);
  rewind(f);
  CntxtRep back(0, 0, nullptr);
  ASSERT_EQ(back.read(f, 610), 1);
  fclose(f);
  EXPECT_EQ(back.arrow, nullptr);
  EXPECT_FLOAT_EQ(back.rate.period, 15.0f);
  EXPECT_EQ(back.x, 100);
  EXPECT_EQ(back.y, 50);
}

TEST(KnowledgeFiles, ExportImportAndAFolderSaveKeepEverything) {
  ScratchInstall install;
  std::string parent = install.file("dbs");
  fsMakeDirs(parent.c_str());
  std::string expected;
  {
    Database db;
    KnowRep* k = fill(databaseKnowledgeMgr());
    expected = summary(k);
    EXPECT_EQ(expected, "K: Alert[1@80m1 2@185m1 3@265m4 ] Calm[1@80m1 ] notes 1");
    SaveMode mode(0);
    ASSERT_EQ(db.save(parent.c_str(), "D"), 1);
    ASSERT_EQ(k->exportFile("K"), 1);
  }
  std::string file = readWholeFile(parent + "/D/K.knw");
  EXPECT_EQ(file.rfind("28\t610\n", 0), 0u);
  EXPECT_EQ(file, readWholeFile(install.data("shared/K.knw")));
  {
    // Loaded and saved again: the file is the same, byte for byte.
    Database db;
    SaveMode mode(0);
    ASSERT_EQ(db.load(parent.c_str(), "D"), 1);
    ASSERT_EQ(databaseKnowledgeMgr()->count(), 1);
    EXPECT_EQ(summary(databaseKnowledgeMgr()->knowledge(0)), expected);
    ASSERT_EQ(db.save(parent.c_str(), "D"), 1);
    EXPECT_EQ(readWholeFile(parent + "/D/K.knw"), file);
    // Imported into a database that holds K: a unique name, new ids, the same content.
    KnowRep* imported = new KnowRep("X");
    ASSERT_EQ(imported->importFile("K"), 1);
    EXPECT_STREQ(imported->name, "K2");
    EXPECT_NE(imported->id, databaseKnowledgeMgr()->knowledge(0)->id);
    imported->rename("K", 0);
    EXPECT_EQ(summary(imported), expected);
    ASSERT_EQ(imported->exportFile(install.file("again.knw").c_str()), 1);
    EXPECT_EQ(withoutIds(readWholeFile(install.file("again.knw"))), withoutIds(file));
    delete imported;
  }
  // A logic file, and a knowledge file cut short, are refused and change nothing.
  writeWholeFile(install.data("shared/L.knw"), "1\t610\n");
  writeWholeFile(install.data("shared/Half.knw"), file.substr(0, file.size() / 2));
  KnowledgeMgr m;
  KnowRep* other = fill(&m, "Other");
  Diagnostics quiet;
  EXPECT_EQ(other->importFile("L"), 0);
  EXPECT_EQ(other->importFile("Half"), 0);
  EXPECT_EQ(summary(other), "Other: Alert[1@80m1 2@185m1 3@265m4 ] Calm[1@80m1 ] notes 1");
  // A name read with folder parts would name a file outside the database folder.
  other->changeName("../up");
  FILE* f = tmpfile();
  ASSERT_EQ(other->write(f), 1);
  rewind(f);
  KnowRep back("x");
  ASSERT_EQ(back.read(f, 610), 1);
  fclose(f);
  EXPECT_EQ(strpbrk(back.name, "/\\"), nullptr) << back.name;
}

namespace {

// An empty knowledge record ("E", icon at 10, 20) in the form of a file of that version,
// followed by the word 7 that the next record of a list would start with.
std::string emptyRecord(int version) {
  std::string head = version >= 26 ? "4\t1\n" : "4\n";
  if (version >= 39) head += "10\t20\n";
  // The scope label: before version 26 its type code alone, then a position and a name.
  std::string placed = std::string(version >= 26 ? "0\t0\n???\n-1\t0\t0\t0\n0\n" : "0\n") +
                       (version >= 68 ? "6\t0\n" : "6\n") + "***\n0\n***\n";
  // Base-class line, old name form, description, callback kind, the code parts.
  std::string obj = "NULL\nE\n5\t1\t0\t0\n0\n0\n";
  for (int i = 0; i < 5; i++) obj += "0\n";
  std::string text = head + placed + obj + "0\n";   // no contexts
  if (version >= 58) text += "E\n0\n";
  if (version >= 66) text += "0\n";
  return text + "7\n";
}

}  // namespace

TEST(KnowledgeFiles, EachVersionReadsExactlyItsFields) {
  ScratchInstall install;
  for (int version : {25, 26, 38, 39, 57, 58, 65, 66, 137}) {
    FILE* f = tmpfile();
    fputs(emptyRecord(version).c_str(), f);
    rewind(f);
    KnowRep k("x");
    ASSERT_EQ(k.read(f, version), 1) << version;
    int next = 0;
    EXPECT_EQ(fscanf(f, "%d", &next), 1) << version;
    EXPECT_EQ(next, 7) << version << ": the record read too much or too little";
    fclose(f);
    EXPECT_STREQ(k.name, "E") << version;
    EXPECT_EQ(k.headWord, 4) << version;
    EXPECT_EQ(k.off, version >= 26 ? 1 : 0) << version;
    EXPECT_EQ(k.x, version >= 39 ? 10 : 100) << version;
    EXPECT_STREQ(k.interface->name, "E") << version;
  }
}

TEST(KnowledgeManager, NamesAsATable) {
  ScratchInstall install;
  KnowledgeMgr m;
  struct Step {
    const char* name;
    int id;
    const char* expected;
  } steps[] = {
      {"", 3, ""},          // the first unnamed one keeps its empty name
      {"", 4, "Know_4"},
      {"Rules", 5, "Rules"},
      {"Rules", 6, "Rules2"},
      {"Rules2", 7, "Rules3"},
  };
  for (const Step& s : steps) {
    KnowRep* k = new KnowRep(s.name);
    k->changeName(s.name);
    k->id = s.id;
    m.add(k);
    EXPECT_STREQ(k->name, s.expected) << s.id;
  }
  EXPECT_EQ(m.renameKnowledge("Rules", "Rules2"), 0) << "taken";
  EXPECT_EQ(m.renameKnowledge("Rules", "Plan"), 1);
  EXPECT_NE(m.find("Plan"), nullptr);
  // create stacks the icons below the others.
  KnowRep* made = m.create("New");
  EXPECT_EQ(made->x, 100);
  EXPECT_EQ(made->y, 200);
}

TEST(KnowledgeManager, DamagedReadOnlyAndForeignFilesInAFolder) {
  ScratchInstall install;
  std::string folder = install.file("db");
  fsMakeDirs(folder.c_str());
  KnowledgeMgr m;
  fill(&m, "Good");
  fill(&m, "Cut");
  fill(&m, "Locked");
  // The locked one cannot be written: a folder stands where its file would be.
  fsMakeDirs((folder + "/Locked.knw").c_str());
  FILE* f = tmpfile();
  std::string messages;
  EXPECT_EQ(m.save(f, folder.c_str(), &messages), 0);
  EXPECT_EQ(messages, "Knowledge <Locked> is read-only!");
  std::string cutFile = readWholeFile(folder + "/Cut.knw");
  writeWholeFile(folder + "/Cut.knw", cutFile.substr(0, cutFile.size() / 2));
  // The list: count and names only (no folder tree follows).
  rewind(f);
  char line[64];
  ASSERT_NE(fgets(line, sizeof line, f), nullptr);
  EXPECT_STREQ(line, "3\n");
  rewind(f);
  KnowledgeMgr back;
  {
    Diagnostics diagnostics;
    ASSERT_EQ(back.load(f, 610, folder.c_str()), 1);
    EXPECT_NE(diagnostics.text().find("cannot read knowledge file"), std::string::npos);
  }
  fclose(f);
  ASSERT_EQ(back.count(), 3);
  EXPECT_EQ(back.find("Good")->contexts.count(), 2);
  KnowRep* cut = back.find("Cut");
  ASSERT_NE(cut, nullptr) << "an unreadable file keeps its listed name";
  EXPECT_EQ(cut->contexts.count(), 0);
  // A later save keeps the damaged file as it is.
  FILE* g = tmpfile();
  back.save(g, folder.c_str(), nullptr);
  fclose(g);
  EXPECT_EQ(readWholeFile(folder + "/Cut.knw"), cutFile.substr(0, cutFile.size() / 2));
  // A listed name with folder parts reads nothing outside the folder.
  FILE* h = tmpfile();
  fputs("1\n../Good\n", h);
  rewind(h);
  KnowledgeMgr outside;
  Diagnostics quiet;
  ASSERT_EQ(outside.load(h, 610, folder.c_str()), 1);
  fclose(h);
  EXPECT_EQ(outside.knowledge(0)->contexts.count(), 0);
  // A damaged inline list fails.
  FILE* k = tmpfile();
  fputs("2\n", k);
  rewind(k);
  EXPECT_EQ(outside.load(k, 610, nullptr), 0);
  fclose(k);
}

TEST(KnowledgeServices, ListsFoldersAndTheDatabaseMember) {
  ScratchInstall install;
  Database db;
  KnowRep* k = fill(databaseKnowledgeMgr());
  GfxObjList* contexts = behaviourServices()->knowledgeListOf(k, TT_Context, 0);
  ASSERT_NE(contexts, nullptr);
  EXPECT_EQ(contexts->count(), 2);
  EXPECT_EQ(behaviourServices()->knowledgeListOf(k, ALL, 0)->count(), 3);
  EXPECT_EQ(behaviourServices()->knowledgeListOf(k, TT_Task, 0), nullptr);
  EXPECT_EQ(folderOwners()->find(TT_KnowledgeMgr, TT_Knowledge, "K"), k);
  EXPECT_EQ(folderOwners()->find(TT_KnowledgeMgr, TT_Knowledge, "Nope"), nullptr);
  // The database finds, counts and removes through its member.
  CntxtRep* calm = k->contexts.find("Calm");
  EXPECT_EQ(db.knowledge->findObject(TT_Context, calm->id), calm);
  EXPECT_EQ(db.knowledge->countObjects(), 1);
  // The knowledge is found for its contexts' code, and a rule's runtime message reaches it.
  EXPECT_EQ(calm->knowledge, k);
  EXPECT_EQ(db.knowledge->removeObject(k), 1);
  EXPECT_EQ(databaseKnowledgeMgr()->count(), 0);
}

TEST(KnowledgeContexts, PickingMovingAndCopies) {
  ScratchInstall install;
  KnowledgeMgr m;
  KnowRep* k = fill(&m);
  Info* note = static_cast<Info*>(k->texts.get(0));
  ASSERT_NE(note, nullptr);
  CntxtRep* alert = k->contexts.find("Alert");   // centre 100, top 50, 60 x 80
  // Closed: the box between the tabs answers, a corner handle too; open: only its rules.
  EXPECT_EQ(k->pickType(100, 90, 0, TT_Context), alert);
  EXPECT_EQ(k->pick(100, 90, 0), alert);
  EXPECT_EQ(k->pick(500, 500, 0), nullptr);
  EXPECT_EQ(alert->pick(130, 130, 0), alert);
  EXPECT_EQ(alert->pickPart, 6);
  alert->open = 1;
  EXPECT_EQ(k->getOpenContext(TT_Context), alert);
  EXPECT_EQ(k->pick(100, 90, 0), alert->rule(0)) << "the first rule sits at 80";
  alert->open = 0;
  // Dragged by its body: the box is centred on the point.
  alert->pick(100, 90, 0);
  alert->moveTo(200, 140);
  EXPECT_EQ(alert->x, 200);
  EXPECT_EQ(alert->y, 100);
  // A copy of the knowledge: its own contexts and rules, linked to the copies, moved by 10.
  KnowRep copy(k);
  EXPECT_EQ(copy.x, k->x + 10);
  EXPECT_EQ(copy.id, -1);
  CntxtRep* copied = copy.contexts.find("Alert");
  ASSERT_NE(copied, nullptr);
  ASSERT_NE(copied, alert);
  ASSERT_EQ(copied->ruleCount(), 3);
  EXPECT_EQ(copied->rule(0)->context, copied);
  EXPECT_STREQ(copied->rule(2)->restartDelay, "00:01:30");
  EXPECT_EQ(copied->knowledge, &copy);
  EXPECT_EQ(copy.texts.count(), 1);
  EXPECT_NE(copy.texts.get(0), note);
}

TEST(KnowledgeContexts, RuntimeMessagesReachTheirRule) {
  ScratchInstall install;
  KnowledgeMgr m;
  KnowRep* k = fill(&m);
  CntxtRep* alert = k->contexts.find("Alert");
  Rule* second = alert->rule(1);
  second->highlight = 3;
  MonRecord msg;
  memset(&msg, 0, sizeof msg);
  msg.type = TT_Rule;
  msg.value = 9;
  snprintf(msg.object, sizeof msg.object, "2");
  EXPECT_EQ(k->onRuntimeMsg(&msg), 9);
  EXPECT_EQ(second->highlight, 2);
  EXPECT_EQ(alert->rule(0)->highlight, 0);
  snprintf(msg.object, sizeof msg.object, "7");
  EXPECT_EQ(k->onRuntimeMsg(&msg), 0) << "no such rule";
  // A message for the knowledge itself counts its own highlight down and answers 0.
  k->highlight = 2;
  msg.type = TT_Knowledge;
  EXPECT_EQ(k->onRuntimeMsg(&msg), 0);
  EXPECT_EQ(k->highlight, 1);
  // decHighlight goes down the contexts and their rules.
  k->decHighlight();
  EXPECT_EQ(k->highlight, 0);
  EXPECT_EQ(second->highlight, 1);
}

TEST(KnowledgeFiles, UnnamedKnowledgeAndContextsSurviveAFolderSave) {
  ScratchInstall install;
  std::string folder = install.file("db");
  fsMakeDirs(folder.c_str());
  KnowledgeMgr m;
  KnowRep* k = m.create("");
  ASSERT_STREQ(k->name, "");
  CntxtRep* c = k->contexts.create(k, 100, 50, "");
  ASSERT_STREQ(c->name, "");
  c->newRule(TT_Rule, "");
  c->newRule(TT_Rule, "");
  FILE* f = tmpfile();
  ASSERT_EQ(m.save(f, folder.c_str(), nullptr), 1);
  rewind(f);
  KnowledgeMgr back;
  ASSERT_EQ(back.load(f, 610, folder.c_str()), 1);
  fclose(f);
  ASSERT_EQ(back.count(), 1);
  KnowRep* b = back.knowledge(0);
  EXPECT_STREQ(b->name, "");
  ASSERT_EQ(b->contexts.count(), 1);
  EXPECT_EQ(b->contexts.at(0)->ruleCount(), 2) << "the record is read whole";
}
