// STANAG 4586 definitions, messages and their list: records by version, layout, removal of
// definitions in use, checks, copies, runtime highlights and the ".4586" and single-message
// files.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "core/paths.h"
#include "core/type_codes.h"
#include "link/link_state.h"
#include "link/ring_records.h"
#include "platform/fs.h"
#include "database/tests/support/record_text.h"
#include "networks/tests/support/networks_test_env.h"

// These defaults matter beyond new lists: they are what remains after reading an old record that
// has no line for a setting, as the version 319 case below relies on.
TEST_F(NetworksTest, NewListHasTheDefaultLinkSettings) {
  StnMsgList list;
  EXPECT_EQ(list.settings.address, "238.255.60.20");
  EXPECT_EQ(list.settings.port, 45125);
  EXPECT_EQ(list.settings.edition, 0);
  EXPECT_EQ(list.settings.off, 0);
}

TEST_F(NetworksTest, ListsOfVersions319And320) {
  StnMsgList source;
  source.settings.address = "239.9.9.9";
  source.settings.port = 4000;
  // The old texts are made by cutting the current output down. The port and address differ from
  // the defaults, so the reader cannot pass by leaving the defaults in place for version 320.
  const std::string full = bodyText(&source);
  // Version 319 has no port on the settings line and no address line.
  std::string old = replaced(full, "0\t0\t4000\n239.9.9.9\n", "0\t0\n");
  old = replaced(old, "0\t1.000000\t0\t30\n", "0\t1.000000\n");
  // No folder trees below 527 (the definitions', the sent and the received ones).
  old = old.substr(0, old.size() - 6);
  struct Case {
    int version;
    std::string text;
    const char* address;
    int port;
  };
  // The 320 text is the 319 text with the port and address put back, so the two cases differ in
  // just that. Where the lines are missing, the values of the new list stay: port 45125 and not
  // 4000.
  const Case cases[] = {{319, old, "238.255.60.20", 45125},
                        {320, replaced(old, "0\t0\n", "0\t0\t4000\n239.9.9.9\n"), "239.9.9.9", 4000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    StnMsgList list;
    ASSERT_EQ(readBodyText(&list, c.text, c.version), 1) << c.text;
    EXPECT_EQ(list.settings.address, c.address);
    EXPECT_EQ(list.settings.port, c.port);
  }
}

TEST_F(NetworksTest, DefinitionRecordsOfVersions339And340) {
  Networks n;
  fillNetworks(&n);
  StnDef* def = n.stn.definitions.findByName("VehicleId");
  const std::string full = objectText(def);
  StnDef back(nullptr, 0, 0, "x");
  ASSERT_EQ(readObjectText(&back, full, 610), 1);
  EXPECT_EQ(objectText(&back), full) << "minimum, maximum and scale survive";
  ASSERT_EQ(back.fields.size(), 2u);
  EXPECT_FLOAT_EQ(back.fields[0].minimum, 0.5f);
  EXPECT_EQ(back.fields[0].defaultValue, "7");
  // Version 339: the coded-object part of that version, the box and number, no source,
  // latency or LOI lines, and fields without default value and problem line.
  std::string old = codedObjectText(339, "Old", TT_StnDef) +
                    "***\n1\t2\t100\t50\n20\n1\nParam~1\n3\t4\t0\nc\n";
  StnDef oldDef(nullptr, 0, 0, "x");
  // The extra line stands for whatever follows the record in a file. A reader that expected a
  // default value line after the comment "c" would swallow "next" as that value, and the empty
  // defaultValue below would fail.
  ASSERT_EQ(readObjectText(&oldDef, old + "next\n", 339), 1);
  EXPECT_EQ(oldDef.number, 20);
  EXPECT_EQ(oldDef.sender, "");
  EXPECT_EQ(oldDef.loi[0], 0);
  ASSERT_EQ(oldDef.fields.size(), 1u);
  EXPECT_EQ(oldDef.fields[0].comment, "c");
  EXPECT_EQ(oldDef.fields[0].defaultValue, "");
  // Version 339 stores no limits for a field, so the maximum keeps the value that a new field
  // starts with.
  EXPECT_FLOAT_EQ(oldDef.fields[0].maximum, 1000000.0f);
  // Texts longer than their fields are cut: source 8, default value 21.
  std::string longer = replaced(full, "\nVSM\n", "\nVSM-LONG-SOURCE\n");
  longer = replaced(longer, "\n7\n0\t0.5", "\n" + std::string(40, '9') + "\n0\t0.5");
  // A field of n bytes holds n - 1 characters and a terminator, so 8 bytes keep the 7 of "VSM-LON"
  // and 21 bytes keep 20 of the 40 nines. The object already had two fields from the first read;
  // finding the new value in fields[0] shows that reading replaces them.
  ASSERT_EQ(readObjectText(&back, longer, 610), 1);
  EXPECT_EQ(back.sender, "VSM-LON");
  EXPECT_EQ(back.fields[0].defaultValue.size(), 20u);
}

TEST_F(NetworksTest, DefinitionCopiesOwnTheirFields) {
  auto original = std::make_unique<StnDef>(nullptr, 0, 0, "Orig");
  // newField hands back a field without adding it to the definition, so the caller has to append
  // it.
  original->fields.push_back(original->newField());
  original->fields.push_back(original->newField());
  EXPECT_EQ(original->fields[1].name, "Param~2");
  // The caller owns the duplicate, which is why it goes straight into a unique_ptr.
  std::unique_ptr<Base> copy(original->duplicate());
  original.reset();  // the copy's fields outlive the original
  auto* def = static_cast<StnDef*>(copy.get());
  ASSERT_EQ(def->fields.size(), 2u);
  EXPECT_EQ(def->fields[0].name, "Param~1");
  EXPECT_EQ(def->id, -1);
}

TEST_F(NetworksTest, LayoutPlacesUnplacedDefinitionsInColumns) {
  StnDefList list;
  // Position 0, 0 counts as not yet placed, which is what layout(0) looks for.
  for (int i = 0; i < 25; i++) list.createDef(0, 0, "");
  list.layout(0);
  auto at = [&](int i) { return static_cast<StnDef*>(list.list.get(i)); };
  for (int i = 0; i < 6; i++) {
    EXPECT_EQ(at(i)->x, 100);
    EXPECT_EQ(at(i)->y, 100 + 80 * i);
  }
  // A column takes 24 definitions, 80 apart: index 23 lies at 100 + 80 * 23 = 1940. Index 24 opens
  // the next column, 250 to the right, which starts at y 80 and not at 100.
  EXPECT_EQ(at(23)->y, 1940);
  EXPECT_EQ(at(24)->x, 350);
  EXPECT_EQ(at(24)->y, 80);
  at(0)->x = 999;
  list.layout(1);
  EXPECT_EQ(at(0)->x, 100) << "reset places every definition again";
}

TEST_F(NetworksTest, DefinitionsInUseAreNotRemoved) {
  Networks n;
  fillNetworks(&n);
  StnDef* ack = n.stn.definitions.findByName("Ack");
  StnMsg* other = n.stn.createMessage(0, 0, "AlsoAck");
  // The pointer is set without a definition name or a relink, so countUsers has to go by the
  // pointer. The other user is GetAck.
  other->definition = ack;
  EXPECT_EQ(n.stn.countUsers(ack), 2);
  ack->select(1);
  EXPECT_EQ(n.stn.definitions.remove(ack), 0);
  EXPECT_EQ(n.stn.definitions.findByName("Ack"), ack);
  EXPECT_EQ(ack->selCount, 0) << "only deselected";
  // Both definitions survive, because VehicleId also has a user, the message SendId.
  n.stn.definitions.removeAll(ALL);
  EXPECT_EQ(n.count(TT_StnDef), 2);
  // The users have to go before the definition can. With both messages on Ack removed, the next
  // removeAll takes Ack, while VehicleId stays for SendId and leaves a count of 1.
  n.stn.remove(other);
  n.stn.remove(n.stn.findMessage("GetAck"));
  n.stn.definitions.removeAll(ALL);
  EXPECT_EQ(n.stn.definitions.findByName("Ack"), nullptr);
  EXPECT_EQ(n.count(TT_StnDef), 1);
}

TEST_F(NetworksTest, MessagesWithoutDefinitionFailTheirCheckWhileTheLinkIsOn) {
  Networks n;
  StnMsg* m = n.stn.createMessage(0, 0, "Lonely");
  EXPECT_STREQ(n.stn.check(), "Cannot find definition message!");
  // The same message is still without a definition, but a list that is switched off is not checked
  // for it.
  n.stn.settings.off = 1;
  EXPECT_EQ(n.stn.check(), nullptr);
  // An unresolved definition name survives a save.
  m->definitionName = "Missing";
  // Relinking finds no definition of this name and leaves the pointer null. The name must be kept
  // all the same, since it is what the next save writes; otherwise the reference would be lost.
  m->relink();
  EXPECT_EQ(m->definition, nullptr);
  std::string text = objectText(m);
  EXPECT_NE(text.find("\nMissing\n"), std::string::npos);
}

TEST_F(NetworksTest, MessageRecordsKeepTheirFieldsAndBindByName) {
  Networks n;
  fillNetworks(&n);
  StnMsg* sent = n.stn.findMessage("SendId");
  std::string text = objectText(sent);
  text = replaced(text, "\nIdSent\n", "\nId@Sent\n");  // a blank in the stored event name
  StnMsg back(0, 0, "x");
  // A message read on its own belongs to no list. The owner has to be set before relink, which
  // looks up the definition name among the owner's definitions.
  back.owner = &n.stn;
  ASSERT_EQ(readObjectText(&back, text, 610), 1);
  EXPECT_EQ(back.eventName, "IdSent");
  EXPECT_EQ(back.direction, 0);
  EXPECT_FLOAT_EQ(back.rate.period, 10.0f);
  // Reading brings in just the name of the definition; the pointer is bound here.
  back.relink();
  EXPECT_EQ(back.definition, n.stn.definitions.findByName("VehicleId"));
  ASSERT_NE(back.iface, nullptr);
  EXPECT_NE(back.iface->get("SendId"), nullptr);
  EXPECT_EQ(objectText(&back), objectText(sent));
}

TEST_F(NetworksTest, MessageHighlightsFollowRuntimeRecords) {
  Networks n;
  fillNetworks(&n);
  StnMsg* m = n.stn.findMessage("GetAck");
  MonRecord r;
  // Zeroing leaves the text fields empty, so the record carries no flag in text2 until the test
  // puts one there.
  memset(&r, 0, sizeof r);
  r.type = 21;
  r.value = 3;
  putFieldText(r.object, sizeof r.object, "GetAck");
  EXPECT_EQ(m->onRuntimeMsgTyped(&r), 3);
  EXPECT_EQ(m->decHighlight(), 2);
  // The typed call stored the record's value 3 as the highlight. This one also answers 3 but
  // leaves the highlight at 0, although it stood at 2 before.
  EXPECT_EQ(m->onRuntimeMsg(&r), 3);
  EXPECT_EQ(m->highlight, 0);
  putFieldText(r.text2, sizeof r.text2, "1");  // a flagged record leaves the counter
  m->highlight = 4;
  EXPECT_EQ(m->onRuntimeMsgTyped(&r), 4);
  EXPECT_EQ(m->decHighlight(), 3);
  m->highlight = 0;
  // The counter stops at 0 and does not go negative.
  EXPECT_EQ(m->decHighlight(), 0);
}

TEST_F(NetworksTest, ReimportedMessageBesideItsNamesakeIsRenamed) {
  Networks n;
  fillNetworks(&n);
  // The export writes into this shared folder, so it has to be there first.
  fsMakeDirs((dir.path() + "/Data/shared").c_str());
  StnMsg* ack = n.stn.createMessage(0, 0, "Ack");
  ack->direction = 1;
  ASSERT_EQ(ack->exportFile("Ack"), 1);
  EXPECT_TRUE(fileExists((dir.path() + "/Data/shared/Ack.4586r").c_str()));
  StnMsg* fresh = n.stn.createMessage(0, 0, "");
  // With a null extension the import takes the message's own, which depends on the direction. Left
  // at 0, it would look for "Ack.4586e", while the export wrote "Ack.4586r".
  fresh->direction = 1;
  ASSERT_EQ(fresh->importFile("Ack", nullptr), 1);
  EXPECT_STRNE(fresh->name, "Ack");
  EXPECT_EQ(fresh->direction, 1);
  EXPECT_STREQ(ack->name, "Ack");
  // Another header type answers 0 and changes nothing.
  writeWholeFile(dir.path() + "/Data/shared/Other.4586r", "124\t610\n");
  std::string before = objectText(fresh);
  // The refusal prints its diagnostic to standard output; capturing keeps it out of the test log.
  testing::internal::CaptureStdout();
  EXPECT_EQ(fresh->importFile("Other", "4586r"), 0);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(objectText(fresh), before);
}

TEST_F(NetworksTest, ListFilesRoundTripAndBadOnesLeaveTheListUnchanged) {
  Networks n;
  fillNetworks(&n);
  // A counter of 42 gives the counter line a text that can be found again, so the case below can
  // raise the message count after it from 2 to 70000.
  n.stn.counter = 42;
  std::string folder = dir.path();
  // The path ends in ".txt" but the file is written as "set.4586": the extension is replaced. The
  // import below adds it to a path that has none.
  ASSERT_EQ(n.stn.exportFile((folder + "/set.txt").c_str()), 1);
  const std::string good = readWholeFile(folder + "/set.4586");
  ASSERT_FALSE(good.empty());
  Networks m;
  ASSERT_EQ(m.stn.importFile((folder + "/set").c_str()), 1);
  EXPECT_EQ(m.count(TT_StnMsg), 2);
  EXPECT_EQ(m.count(TT_StnDef), 2);
  // No relink is called here, so importing a list also binds its messages to the definitions that
  // came with it.
  EXPECT_EQ(m.stn.findMessage("SendId")->definition, m.stn.definitions.findByName("VehicleId"));
  struct Case {
    const char* what;
    std::string text;
  };
  const Case cases[] = {
      {"other type", replaced(good, "125\t610", "55\t610")},
      {"cut short", good.substr(0, good.size() * 2 / 3)},
      {"count above the rest", replaced(good, "\n42\t0\t0\n2\n", "\n42\t0\t0\n70000\n")},
      {"malformed number", replaced(good, "\n3\t0\t45000\n", "\n3\t0\tport\n")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeWholeFile(folder + "/bad.4586", c.text);
    Networks k;
    // The target is filled first, because an empty list could not show that a failed import had
    // thrown away old content.
    fillNetworks(&k);
    std::string before = bodyText(&k.stn);
    testing::internal::CaptureStdout();
    EXPECT_EQ(k.stn.importFile((folder + "/bad").c_str()), 0);
    std::string out = testing::internal::GetCapturedStdout();
    // The diagnostic must name the file, so that the user can tell which one was refused.
    EXPECT_NE(out.find("bad.4586"), std::string::npos) << out;
    EXPECT_EQ(bodyText(&k.stn), before);
  }
}
