// The managers on the shared bases (BoxManager: DIS, LAN; NodeManager: CIGI, DDS), run through
// the same cases: naming, linking, renaming and removing objects, and an exchange file cut
// short that is refused with a diagnostic while the manager stays as it was.
#include <gtest/gtest.h>

#include <string>

#include "core/type_codes.h"
#include "platform/fs.h"
#include "networks/tests/support/networks_test_env.h"

namespace {

// Each kind: its manager in the container and the type code of its objects.
struct DisKind {
  static PduList& of(Networks& n) { return n.pdus; }
  static constexpr int kType = TT_DisPdu;
};
struct LanKind {
  static SocketList& of(Networks& n) { return n.lan; }
  static constexpr int kType = TT_Socket;
};
struct CigiKind {
  static PacketList& of(Networks& n) { return n.cigi; }
  static constexpr int kType = TT_CigiPkt;
};
struct DdsKind {
  static TopicList& of(Networks& n) { return n.dds; }
  static constexpr int kType = TT_Topic;
};

// Kind supplies of(), which picks the manager out of a container, and kType, the code of its
// objects; the test bodies use nothing else that depends on the kind.
template <class Kind>
class NetManagerTest : public NetworksTest {};

using Kinds = ::testing::Types<DisKind, LanKind, CigiKind, DdsKind>;
TYPED_TEST_SUITE(NetManagerTest, Kinds);

TYPED_TEST(NetManagerTest, NamesLinksRenamesAndRemovesThroughTheSharedBase) {
  Networks n;
  auto& m = TypeParam::of(n);
  EXPECT_EQ(m.owner, static_cast<NetOwner*>(&n));
  // This lookup goes by the manager's own code, m.type, whereas the lookup by name further down
  // takes the code of the objects, kType.
  EXPECT_EQ(n.manager(m.type), static_cast<BaseItem*>(&m)) << "the owner answers the manager";

  auto* tagged = m.create(0, 0, "");
  ASSERT_NE(tagged, nullptr);
  const std::string tag = getTypeTag(TypeParam::kType);
  // Only the first tag.size() characters are compared, so a suffix added to make the name unique
  // does not matter.
  EXPECT_EQ(std::string(tagged->name).compare(0, tag.size(), tag), 0) << tagged->name;
  auto* second = m.create(0, 0, "");
  EXPECT_STRNE(second->name, tagged->name) << "the next unnamed one is made unique";
  EXPECT_EQ(tagged->networks, n.link()) << "linked to the owner's networks link";

  auto* zed = m.create(0, 0, "Zed");
  EXPECT_EQ(m.findByName("Zed"), zed);
  EXPECT_EQ(m.find("Zed", nullptr), zed);
  // The refusal must leave the object under its old name, which the next lookup confirms before
  // the rename that succeeds.
  EXPECT_EQ(m.renameObject("Zed", tagged->name), 0) << "a name taken is refused";
  EXPECT_EQ(m.findByName("Zed"), zed);
  EXPECT_EQ(m.renameObject("Zed", "Alpha"), 1);
  EXPECT_EQ(m.findByName("Zed"), nullptr);
  EXPECT_EQ(m.findByName("Alpha"), zed);
  EXPECT_EQ(n.findByName(TypeParam::kType, "Alpha"), zed) << "the owner finds it by type code";

  EXPECT_EQ(m.remove(zed), 1);
  EXPECT_EQ(m.findByName("Alpha"), nullptr);
  // Three objects were made and one removed, so the two unnamed ones remain.
  EXPECT_EQ(m.list.count(), 2);
  Networks other;
  // The stranger has the right type but sits in another container's list, so remove has to go by
  // membership rather than by type.
  auto* stranger = TypeParam::of(other).create(0, 0, "Stranger");
  EXPECT_EQ(m.remove(stranger), 0) << "another manager's object is left alone";
  EXPECT_EQ(TypeParam::of(other).findByName("Stranger"), stranger);
}

TYPED_TEST(NetManagerTest, ExchangeFileCutShortIsRefusedAndTheManagerKept) {
  const std::string folder = this->dir.file("x") + "/";
  fsMakeDirs(folder.c_str());
  Networks n;
  auto& m = TypeParam::of(n);
  m.create(0, 0, "Alpha");
  m.create(0, 0, "Beta");
  // The path is given without an extension: the manager appends a dot and its kind.ext, which is
  // why the test adds them itself when it opens the file directly.
  ASSERT_EQ(m.exportFile((folder + "all").c_str()), 1);

  Networks again;
  auto& read = TypeParam::of(again);
  ASSERT_EQ(read.importFile((folder + "all").c_str()), 1);
  EXPECT_NE(read.findByName("Alpha"), nullptr);
  EXPECT_NE(read.findByName("Beta"), nullptr);
  EXPECT_EQ(read.findByName("Alpha")->networks, again.link()) << "relinked to its new owner";

  // The same file cut after its header and first object line: nothing of it is taken.
  const std::string path = folder + "all." + m.kind.ext;
  FILE* f = fsOpen(path.c_str(), "r");
  ASSERT_NE(f, nullptr);
  std::string text;
  // c is an int because EOF must stay distinct from every character value.
  for (int c; (c = fgetc(f)) != EOF;) text += (char)c;
  fclose(f);
  const std::string cut = folder + "cut";
  const std::string cutPath = cut + "." + m.kind.ext;
  f = fsOpen(cutPath.c_str(), "w");
  ASSERT_NE(f, nullptr);
  fputs(text.substr(0, text.size() / 2).c_str(), f);
  fclose(f);

  // An object that the file does not hold, added before the snapshot: an import that cleared the
  // manager first, or kept part of the file, would change the body text compared below.
  read.create(0, 0, "Mine");
  const std::string before = bodyText(&read);
  // The import runs inside the capture so that its diagnostic can be searched; the message names
  // the full path with the extension, although the caller passed it without.
  const std::string log = captured([&] { EXPECT_EQ(read.importFile(cut.c_str()), 0); });
  EXPECT_NE(log.find("cannot import " + cutPath), std::string::npos) << log;
  EXPECT_NE(log.find(read.kind.what + std::string(" unchanged")), std::string::npos) << log;
  EXPECT_EQ(bodyText(&read), before);
  EXPECT_NE(read.findByName("Mine"), nullptr);
}

}  // namespace
