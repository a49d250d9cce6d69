// The engine build of the network definitions against the design build, in one binary: each
// row an operation run in both flavours. Also objects exported by the design side and written
// again by the engine byte for byte.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "core/id_counter.h"
#include "core/kernel_flavour.h"
#include "core/type_codes.h"
#include "database/database.h"
#include "database/record_io.h"
#include "engine/install.h"
#include "networks/tests/support/networks_test_env.h"
#include "platform/fs.h"

namespace {

// Runs the same operations on network objects under two settings of one process-wide switch,
// design and engine, and compares each outcome with the text or value expected for that setting. A
// Flavour object sets the switch on construction and puts design back on destruction, so its scope
// decides which build the calls inside it meet; designRecord alone switches for itself and
// restores what it found. Objects pass from one flavour to the other as record text, written by
// design and read under the current setting. The version number given to a read call has to match
// the layout of that text.
Networks* netOf(Database& db) { return databaseNetworks(&db); }

// The engine's build through the engine's composition root (installEngine: the engine flavour
// and the engine's build of the network definitions), or the design's.
class Flavour {
 public:
  // Zero selects design, any other value the engine. Flavours do not nest: an inner one would
  // leave design set for the rest of the outer scope, so each scope below ends before the next
  // begins.
  explicit Flavour(int engine) {
    if (engine)
      installEngine();
    else
      kernelSetEngine(0);
  }
  // Runs also when a failed ASSERT returns early, so an engine case cannot leave its setting
  // behind for the next test in the process.
  ~Flavour() { kernelSetEngine(0); }
};

// A null object, a null name and an empty name all count as "empty"; the tests stand in this order
// so that no null pointer is followed.
std::string named(BaseItem* o) { return o && o->name && *o->name ? "named" : "empty"; }

// "boxed" when any point of an outline is set.
template <class Point, size_t N>
std::string boxed(const Point (&outline)[N]) {
  // One non-zero coordinate is enough, so a box with a corner at the origin still counts through
  // its other corners.
  for (const Point& q : outline)
    if (q.x || q.y) return "boxed";
  return "unboxed";
}
// For the classes that keep their box as four separate numbers: 0, 0, 100, 50 is boxed, four zeros
// are not.
std::string boxed(long a, long b, long c, long d) { return a || b || c || d ? "boxed" : "unboxed"; }

// The record of an object made and written by the design build, whatever the current one.
template <class Make>
std::string designRecord(Make make) {
  // Engine rows call this too, so the setting in force is saved and put back. Making and writing
  // both stay between the two switches, because the constructor already differs: a PacketDef is
  // 60x35 in design and 0x0 in the engine.
  const int engine = kernelIsEngine();
  kernelSetEngine(0);
  auto obj = make();
  const std::string text = objectText(obj.get());
  kernelSetEngine(engine);
  return text;
}

// The object read, in the current build, from the design's record of a like object.
template <class T, class Make>
std::unique_ptr<T> readBack(Make make) {
  // The maker runs twice, first under design for the text, then under the current setting for the
  // object that reads it. In the engine a PacketDef therefore starts 0 wide, and a width of 60
  // afterwards can only have come from the record.
  const std::string text = designRecord(make);
  auto obj = make();
  EXPECT_EQ(readObjectText(obj.get(), text, 610), 1);
  return obj;
}

// The write leaves the position at the end, so without the rewind a reader would meet the end of
// the file at once. The caller closes the file, which also deletes it.
FILE* textFile(const std::string& text) {
  FILE* f = std::tmpfile();
  std::fwrite(text.data(), 1, text.size(), f);
  std::rewind(f);
  return f;
}

}  // namespace

// Each row builds its own objects and returns a string, so one table can hold sizes, links and
// messages alike. The trace names the row that failed, and the streamed text names the build.
TEST_F(NetworksTest, EngineBuildRowsAgainstTheDesignBuild) {
  const std::string blocked = parent + "/engine_blocked";
  // Makes a folder under the very name that the list file needs, so opening it for writing fails
  // even for a user whom file permissions would not stop. The inner x keeps that folder from being
  // removed as an empty one.
  fsMakeDirs((blocked + "/sockets.db/x").c_str());
  struct Row {
    const char* operation;
    std::function<std::string()> run;
    std::string design, engine;
  };
  const Row rows[] = {
      {"a socket added without a name",
       [] {
         Networks n;
         return named(n.lan.add(new Socket(0, 0, "")));
       },
       "named", "empty"},
      {"a CIGI packet added without a name",
       [] {
         Networks n;
         return named(n.cigi.add(new Packet(0, 0, "")));
       },
       "named", "empty"},
      {"a 4586 message added without a name, its networks container",
       [] {
         Networks n;
         StnMsg* m = n.stn.add(new StnMsg(0, 0, ""));
         // In the engine the networks pointer is still null after add, so code shared by both
         // builds has to test it before following it.
         return named(m) + (m->networks ? " linked" : " unlinked");
       },
       "named linked", "empty unlinked"},
      {"a socket constructed: box and networks container",
       [] {
         Socket s(3, 4, "S");
         return std::to_string(s.width) + "x" + std::to_string(s.height);
       },
       "100x40", "0x0"},
      {"a CIGI packet, a federation item and a 4586 message constructed: boxes",
       [] {
         Packet p(3, 4, "P");
         FedItem it(3, 4, "F");
         StnMsg m(3, 4, "M");
         return std::to_string(p.width) + "x" + std::to_string(p.height) + " " +
                std::to_string(it.boxW) + "x" + std::to_string(it.boxH) + " " +
                std::to_string(m.width) + "x" + std::to_string(m.height);
       },
       "60x35 60x40 60x40", "0x0 0x0 0x0"},
      {"a CIGI packet definition, a DDS topic and data type, an OMT item and a 4586 definition "
       "constructed: boxes",
       [] {
         PacketDef pd(30, 40, "D");
         Topic t(30, 40, "T");
         TopicDef td(30, 40, "Y");
         OmtClass oc(30, 40, "K");
         StnDef sd(nullptr, 30, 40, "S");
         auto size = [](int w, int h) { return std::to_string(w) + "x" + std::to_string(h); };
         // Size and outline are reported apart because they do not go together in the engine:
         // constructed objects lack both, while objects read from a record have a size and still
         // no outline, as the next row shows.
         return size(pd.width, pd.height) + boxed(pd.outline) + " " + size(t.width, t.height) +
                boxed(t.outline) + " " + size(td.width, td.height) + boxed(td.outline) + " " +
                size(oc.width, oc.height) + boxed(oc.left, oc.top, oc.right, oc.bottom) + " " +
                size(sd.width, sd.height) + boxed(sd.x0, sd.y0, sd.x1, sd.y1);
       },
       "60x35boxed 60x35boxed 60x35boxed 100x50boxed 100x50boxed",
       "0x0unboxed 0x0unboxed 0x0unboxed 0x0unboxed 0x0unboxed"},
      {"each of them read from the design's records: boxes",
       [] {
         auto pd = readBack<PacketDef>([] { return std::make_unique<PacketDef>(30, 40, "D"); });
         auto t = readBack<Topic>([] { return std::make_unique<Topic>(30, 40, "T"); });
         auto td = readBack<TopicDef>([] { return std::make_unique<TopicDef>(30, 40, "Y"); });
         auto oc = readBack<OmtClass>([] { return std::make_unique<OmtClass>(30, 40, "K"); });
         auto sd = readBack<StnDef>([] { return std::make_unique<StnDef>(nullptr, 30, 40, "S"); });
         // The sizes are the record's in both builds.
         EXPECT_EQ(pd->width, 60);
         EXPECT_EQ(sd->height, 50);
         return boxed(pd->outline) + " " + boxed(t->outline) + " " +
                boxed(td->outline) + " " + boxed(oc->left, oc->top, oc->right, oc->bottom) + " " +
                boxed(sd->x0, sd->y0, sd->x1, sd->y1);
       },
       "boxed boxed boxed boxed boxed", "unboxed unboxed unboxed unboxed unboxed"},
      {"a federation item read from a record with an 80 wide box",
       [] {
         auto it = readBack<FedItem>([] {
           auto item = std::make_unique<FedItem>(30, 40, "F");
           // The maker sets 80 on the object that is written and on the one that reads. Design
           // still ends at 60, its constructor's width, so reading resets the box there; the
           // engine ends with 80.
           item->boxW = 80;
           return item;
         });
         return std::to_string(it->boxW);
       },
       "60", "80"},
      {"a socket and a federation item placed",
       [] {
         Socket s(0, 0, "S");
         s.setPosition(7, 9);
         FedItem it(0, 0, "F");
         it.placeAt(50, 60);
         // The position is stored in both builds, and only the edges worked out from it differ:
         // placed at 50,60, left becomes 50 in design and stays 0 in the engine. The cast prints
         // it without decimals.
         return std::to_string(s.x) + "," + std::to_string(s.y) + boxed(s.outline) + " " +
                std::to_string(it.boxX) + "," + std::to_string(it.boxY) + " left " +
                std::to_string(static_cast<int>(it.left));
       },
       "7,9boxed 50,60 left 50", "7,9unboxed 50,60 left 0"},
      {"an HLA manager with an item and no RTI: its check",
       [] {
         Networks n;
         n.hla.add(new FedItem(0, 0, "F"));
         // The item has no declaration either, so two faults are present at once. Design reports
         // the RTI; the engine passes over it and reports the item.
         n.hla.def.rtiKind = 0;
         const char* m = n.hla.check();
         return std::string(m ? m : "none");
       },
       "Set an RTI for HLA!", "FedItem F has no declaration!"},
      {"an OMT class without a superclass: the document's check",
       [] {
         OmtDef omt;
         omt.add(new OmtClass(0, 0, "Klass"));
         const char* m = omt.check();
         return std::string(m ? "reported" : "none");
       },
       "reported", "none"},
      {"a publishing item's entry code appended to an empty text",
       [] {
         FedItem it(0, 0, "F");
         SomEntry* e = it.newEntry();
         // newEntry does not put the entry into the list; the caller does. The plain pointer stays
         // usable afterwards because the list holds the same object.
         it.entries.emplace_back(e);
         it.defaultEntryCode(e, "x = 1;\n");
         const char* t = e->sections[SomEntry::Code].text;
         // Design puts its default text, which opens with a comment sign, before the given line,
         // while the engine stores the line alone. A null text becomes an empty string, since a
         // std::string must not be built from null.
         return std::string(t && std::strncmp(t, "//", 2) == 0 ? "default first" : t ? t : "");
       },
       "default first", "x = 1;\n"},
      {"a federation item's entry removed, another renamed",
       [] {
         FedItem it(0, 0, "F");
         for (const char* n : {"Gone", "Kept"}) {
           SomEntry* e = it.newEntry();
           e->changeName(n);
           e->kind = SOM_ObjectClass;
           it.entries.emplace_back(e);
         }
         it.removeEntry("Gone", "", SOM_ObjectClass);
         // In the engine neither the removal nor the renaming changes the list, and the result 0
         // is the caller's only sign of it. Design returns 1 and is left with the single entry
         // Other.
         const int renamed = it.renameEntry("Kept", "", SOM_ObjectClass, "Other");
         std::string out = std::to_string(renamed);
         for (auto& e : it.entries) out += std::string(" ") + e->name;
         return out;
       },
       "1 Other", "0 Gone Kept"},
      {"the 4586 definitions all removed",
       [] {
         Networks n;
         n.stn.definitions.createDef(0, 0, "S");
         n.stn.definitions.removeAll(ALL);
         return std::to_string(n.stn.definitions.list.count());
       },
       "0", "1"},
      {"a DIS PDU constructed: box",
       [] {
         DisPdu p(3, 4, "P");
         const bool boxed = p.outline[0].x != 0 || p.outline[0].y != 0;
         return std::to_string(p.width) + "x" + std::to_string(p.height) + (boxed ? " boxed" : " unboxed");
       },
       "120x60 boxed", "0x0 unboxed"},
      {"a socket relinked: networks container",
       [] {
         Socket s(0, 0, "S");
         s.networks = nullptr;
         // In both builds relink clears the pending mark but leaves a null container null, so it
         // cannot be relied on to restore that pointer.
         s.relink();
         return std::string(s.networks ? "linked" : "unlinked") + (s.needsRelink ? " pending" : " done");
       },
       "unlinked done", "unlinked done"},
      {"an unwritable sockets.db",
       [&blocked] {
         Database db;
         Networks* n = netOf(db);
         // The log and the messages of the database are two separate channels. The engine logs the
         // failed write and posts nothing, so a caller that looks only at db.messages would not
         // notice it there.
         std::string log = captured([&] {
           FILE* f = std::tmpfile();
           n->write(f, blocked.c_str());
           std::fclose(f);
         });
         std::string m = db.messages ? db.messages : "";
         return std::string(m.find("Sockets are read-only!") != std::string::npos ? "posted" : "silent") +
                (log.find("cannot write the list file sockets.db") != std::string::npos ? " logged" : "");
       },
       "posted logged", "silent logged"},
      {"a CIGI manager's check with a settings fault",
       [] {
         Networks n;
         n.cigi.add(new Packet(0, 0, "P"));
         n.cigi.settings.linkMode = 0;   // unicast to a group: a settings fault
         n.cigi.settings.address = "224.0.0.1";
         const char* m = n.cigi.check();
         return std::string(m ? "reported" : "none");
       },
       "reported", "none"},
      {"a folder removed through the networks",
       [] {
         Networks n;
         Folder* f = n.stn.sentFolders.newFolder(nullptr);
         n.remove(f);
         // Looks the folder up by the name that newFolder gave it, not through f, which may no
         // longer point to a live object once design has removed it.
         return std::string(n.stn.sentFolders.findFolder("folder") ? "kept" : "removed");
       },
       "removed", "kept"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.operation);
    {
      Flavour design(0);
      EXPECT_EQ(r.run(), r.design) << "design build";
    }
    {
      Flavour engine(1);
      EXPECT_EQ(r.run(), r.engine) << "engine build";
    }
  }
}

// Takes five list bodies from design to the engine and back to text. The HLA body is not among
// them, as the engine keeps none of the OMT items it reads.
TEST_F(NetworksTest, ObjectsExportedByTheDesignAreWrittenAgainByTheEngineByteForByte) {
  Networks n;
  {
    Flavour design(0);
    fillNetworks(&n);
    fillCigi(&n);
    fillDds(&n);
  }
  struct Case {
    const char* what;
    ListBody* body;
    std::function<ListBody*()> make;
  };
  // The design scope has closed, but its destructor set design again, so these texts are still the
  // design's. They have to be taken before the engine is installed below.
  const std::string lan = bodyText(&n.lan);
  const std::string pdus = bodyText(&n.pdus);
  const std::string cigi = bodyText(&n.cigi);
  const std::string dds = bodyText(&n.dds);
  const std::string stn = bodyText(&n.stn);
  Flavour engine(1);
  Networks again;
  ASSERT_EQ(readBodyText(&again.lan, lan, 610), 1);
  ASSERT_EQ(readBodyText(&again.pdus, pdus, 610), 1);
  ASSERT_EQ(readBodyText(&again.cigi, cigi, 610), 1);
  ASSERT_EQ(readBodyText(&again.dds, dds, 610), 1);
  ASSERT_EQ(readBodyText(&again.stn, stn, 610), 1);
  // Relinking before the texts are compared shows that it, too, changes nothing the engine writes.
  again.relinkAll();
  EXPECT_EQ(bodyText(&again.lan), lan);
  EXPECT_EQ(bodyText(&again.pdus), pdus);
  EXPECT_EQ(bodyText(&again.cigi), cigi);
  // The data types, topics and 4586 definitions sized no box on reading: they write the
  // sizes they read.
  EXPECT_EQ(bodyText(&again.dds), dds);
  EXPECT_EQ(bodyText(&again.stn), stn);
  // The engine's sockets carry no box outline and no networks container.
  Socket* s = static_cast<Socket*>(again.lan.list.get(0));
  EXPECT_EQ(s->outline[2].x, 0);
  EXPECT_EQ(s->networks, nullptr);
}

TEST_F(NetworksTest, OldBlocksInTheEngineBuild) {
  // A socket record of version 499 whose source part holds the old receiving code.
  auto oldSocket = [] {
    std::string parts = codedObjectText(499, "Sock", TT_Socket);
    // Cuts the record at the last empty block, since the same lines may also end earlier blocks,
    // and puts a filled one in its place.
    size_t at = parts.rfind("0\n16777215\n");
    // The nine characters of get(msg); and the byte after them make the ten announced in front.
    // The literal is split there because a hex escape takes in all hex digits that follow, and
    // would swallow the 16777215.
    std::string text = parts.substr(0, at) + "10\nget(msg);\xBC" "16777215\n";
    text += "1\t1\t6000\t1\n10.0.0.7\nsecond@text\nLinked\n5\t6\t110\t50\t1\t7\t8\t9\n***\n";
    text += "0\t2.000000\t0\t30\n";
    return text;
  };
  for (int engine : {0, 1}) {
    SCOPED_TRACE(engine);
    Flavour f(engine);
    Socket s(0, 0, "x");
    ASSERT_EQ(readObjectText(&s, oldSocket(), 499), 1);
    // The code must turn up in exactly one of two places: in receiveCode for design, in source for
    // the engine. Either text may be null, so that is tested before strstr.
    const bool moved = s.receiveCode.text && std::strstr(s.receiveCode.text, "get(msg);");
    const bool kept = s.source.text && std::strstr(s.source.text, "get(msg);");
    EXPECT_EQ(moved, engine == 0) << "the design build moves the code into the block";
    EXPECT_EQ(kept, engine == 1) << "the engine build leaves the parts as read";
  }
  // CIGI settings of version 503: the control block gets the default text, or is cleared.
  const std::string code = emptyCodeText(503);
  // Three empty code blocks, the settings lines, then two more empty blocks. The blocks are made
  // for version 503, which is also the version given to read.
  const std::string settings = code + code + code + "0\n8004\t8005\t0\t33\n0\n224.0.0.1\n" +
                               code + code;
  for (int engine : {0, 1}) {
    SCOPED_TRACE(engine);
    Flavour f(engine);
    CigiSettings r;
    FILE* file = textFile(settings);
    RecordIn in(file, "CIGI settings");
    ASSERT_EQ(r.read(in, 503), 1);
    std::fclose(file);
    const char* control = r.codes[CigiSettings::Control].text;
    if (engine)
      EXPECT_TRUE(!control || !*control);
    else
      EXPECT_STREQ(control, kCigiControlDefault);
    // control points into these texts, so they are freed only after the comparisons.
    r.freeTexts();
  }
}

TEST_F(NetworksTest, HlaAndOmtInTheEngineBuild) {
  // The OMT document: the engine reads every item and keeps none; what follows is still read.
  Networks n;
  {
    Flavour design(0);
    fillNetworks(&n);
    OmtDef& omt = n.hla.omt;
    omt.add(new OmtEnum());
    omt.add(new OmtClass(0, 0, "Klass"));
    // Makes sure that there is something to drop; with an empty document the engine's count of 0
    // would prove nothing.
    ASSERT_GE(omt.items.count(), 2);
  }
  const std::string hla = bodyText(&n.hla);
  for (int engine : {0, 1}) {
    SCOPED_TRACE(engine);
    Flavour f(engine);
    Networks again;
    ASSERT_EQ(readBodyText(&again.hla, hla + "after\n", 610), 1);
    EXPECT_EQ(again.hla.omt.items.count() == 0, engine == 1);
  }
  // A relink completes the design's document with the standard types, drawing their ids; the
  // engine's document stays empty and draws none, so that an engine writes the id counter of
  // the export it read.
  std::string bare;
  {
    Flavour design(0);
    Networks fresh;
    bare = bodyText(&fresh.hla);
  }
  for (int engine : {0, 1}) {
    SCOPED_TRACE(engine);
    Flavour f(engine);
    Networks again;
    ASSERT_EQ(readBodyText(&again.hla, bare, 610), 1);
    // Taken after the read and just before the relink, so ids drawn while building or reading the
    // objects do not count.
    const int counter = getIdCounter();
    again.relinkAll();
    EXPECT_EQ(again.hla.omt.items.count() == 0, engine == 1);
    EXPECT_EQ(getIdCounter() == counter, engine == 1);
  }
  // Copies of OMT items keep their ids in the engine build.
  for (int engine : {0, 1}) {
    SCOPED_TRACE(engine);
    Flavour f(engine);
    OmtDef from, to;
    auto* e = new OmtEnum();
    from.add(e);
    // Set after add, so that it replaces whatever id the item had by then. The design's copy must
    // not carry 41, so a copy there cannot be found by its source's id.
    e->id = 41;
    from.copyTo(&to);
    ASSERT_EQ(to.items.count(), 1);
    EXPECT_EQ(static_cast<OmtRep*>(to.items.get(0))->id == 41, engine == 1);
  }
  // A federation item's relink: the engine keeps entries of the other kind and references
  // to missing entities, with their links cleared.
  for (int engine : {0, 1}) {
    SCOPED_TRACE(engine);
    Flavour f(engine);
    FedItem it(0, 0, "F");
    it.setKind(0);
    SomEntry* e = it.newEntry();
    e->kind = SOM_Interaction;
    it.entries.emplace_back(e);
    // No entity has this id here. The link starts out set, so a null after relink shows that it
    // was cleared and not merely never filled.
    it.pairedObjects.push_back({12345, 1, &it});
    it.relink();
    EXPECT_EQ(it.entryCount(), engine ? 1 : 0);
    // Stops the test on a wrong size, since the element is indexed next.
    ASSERT_EQ(it.pairedObjects.size(), engine ? 1u : 0u);
    if (engine) {
      EXPECT_EQ(it.pairedObjects[0].object, nullptr);
    }
    SomEntry* again = it.newEntry();
    again->kind = SOM_Interaction;
    it.entries.emplace_back(again);
    // In the engine the entry kept by relink and the new one make 2. In design the first is
    // already gone and update drops the second, which leaves 0.
    it.update();
    EXPECT_EQ(it.entryCount(), engine ? 2 : 0) << "update drops nothing in the engine";
  }
}
