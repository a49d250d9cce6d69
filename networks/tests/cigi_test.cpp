// The CIGI manager: link settings, packet definitions and packets through the database's
// files, exchange files, old records, checks, geometry and runtime records.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/type_codes.h"
#include "database/database.h"
#include "dbobj/arrow.h"
#include "dbobj/interface_class.h"
#include "dbobj/point_rep.h"
#include "platform/fs.h"
#include "database/tests/support/record_text.h"
#include "networks/tests/support/networks_test_env.h"

namespace {

using CigiTest = NetworksTest;

// A main file from its third line (the second holds the random number drawn at each save).
std::string fromLine3(const std::string& t) { return t.substr(t.find('\n', t.find('\n') + 1)); }

}  // namespace

// References between packets are stored in the text and bound again by relinkAll, which therefore
// runs before the second write. Equal text then shows that nothing was lost on the way.
TEST_F(CigiTest, SectionReadsBackAndWritesByteIdentical) {
  Networks n;
  fillCigi(&n);
  const std::string text = bodyText(&n.cigi);
  Networks copy;
  ASSERT_EQ(readBodyText(&copy.cigi, text, 610), 1);
  copy.relinkAll();
  EXPECT_EQ(bodyText(&copy.cigi), text);
  EXPECT_EQ(copy.cigi.list.count(), 3);
  EXPECT_EQ(copy.cigi.definitions.list.count(), 2);
}

TEST_F(CigiTest, SavedDatabaseLoadsWithEveryLinkAndSavesAgainByteIdentical) {
  for (int oneFile : {0, 1}) {
    SCOPED_TRACE(oneFile);
    prefs->saveWithoutFolder = oneFile;
    // Each pass saves under its own name, so the "cigipkts.db" written by pass 0 cannot be found
    // in the folder of pass 1, where no such file may exist.
    const std::string dbName = oneFile ? "one" : "lists";
    Database db;
    fillCigi(databaseNetworks(&db));
    ASSERT_EQ(db.save(parent.c_str(), dbName.c_str()), 1) << (db.messages ? db.messages : "");
    const std::string folder = parent + "/" + dbName + "/";
    EXPECT_EQ(fileExists((folder + "cigipkts.db").c_str()), !oneFile);
    const std::string main = fromLine3(readWholeFile(folder + dbName + ".db"));
    const std::string list = oneFile ? "" : readWholeFile(folder + "cigipkts.db");
    // A second database does the loading, so what is checked below comes from the files and not
    // from objects still in memory.
    Database again;
    ASSERT_EQ(again.load(parent.c_str(), dbName.c_str()), 1);
    PacketList& c = databaseNetworks(&again)->cigi;
    ASSERT_EQ(again.save(parent.c_str(), dbName.c_str()), 1);
    EXPECT_EQ(fromLine3(readWholeFile(folder + dbName + ".db")), main);
    EXPECT_EQ(oneFile ? "" : readWholeFile(folder + "cigipkts.db"), list);
    Packet* a = c.findByName("ViewCtrl");
    ASSERT_NE(a, nullptr);
    // Comparing pointers shows that the arrow leads to the packet of the loaded list, bound by the
    // load itself without a call to relinkAll. The next line follows the same link backwards, from
    // target to source.
    EXPECT_EQ(a->arrow->link.to, c.findByName("EntityCtrl"));
    EXPECT_EQ(c.findByArrowTarget(c.findByName("EntityCtrl")), a);
    ASSERT_NE(a->entryPoint, nullptr);
    ASSERT_NE(a->exitPoint, nullptr);
    ASSERT_NE(a->folder, nullptr);
    EXPECT_STREQ(a->folder->name, "Views");
    ASSERT_NE(c.findByName("SoF")->folder, nullptr);
    EXPECT_STREQ(c.findByName("SoF")->folder->name, "Frames");
    EXPECT_EQ(a->entityName, "drone");
    EXPECT_EQ(a->dataModelName, "Body");
    EXPECT_EQ(a->identifier, "CIGI_VIEW_CTRL");
    EXPECT_EQ(a->once, 1);
    ASSERT_NE(a->iface, nullptr);
    PacketDef* cam = static_cast<PacketDef*>(c.definitions.findByName("Camera"));
    ASSERT_NE(cam, nullptr);
    ASSERT_NE(cam->iface, nullptr);
    ASSERT_NE(cam->folder, nullptr);
    EXPECT_EQ(static_cast<PacketDef*>(c.definitions.findByName("HatHot"))->identifier,
              "CIGI_HAT_HOT_RESP");
    EXPECT_EQ(c.settings.address, "10.2.3.4");
    EXPECT_EQ(c.settings.reserved, 3);
    EXPECT_EQ(c.disabled, 1);
  }
}
