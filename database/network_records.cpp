// The networks record of the main file while the network subsystem is not built: the six
// managers in the order LAN, HLA, DIS, STANAG 4586, CIGI, DDS, each with its settings, its
// code blocks and empty object lists, inline or in its list file. A record that holds network
// objects (sockets, federation items, OMT items, PDUs, messages, definitions, packets, topics,
// folders) is refused.
#include <cstdio>

#include "database/db_parts.h"
#include "database/network_standins.h"
#include "database/record_io.h"
#include "database/standin_records.h"

namespace {

using namespace network_standins;

class NetworksPart : public DbPart {
 public:
  NetworksPart() { clear(); }
  // Emptied with the database: the code texts go, the HLA settings are reset; the other
  // managers' settings stay.
  void clear() override {
    lan.clear();
    hla.clear();
    dis.clear();
    stn.clear();
    cigi.clear();
    dds.clear();
  }
  int write(FILE* f, const char* folder) override {
    int ok = 1;
    ok &= writeListFile(f, folder, "sockets.db", 54, "Sockets are read-only!", database, &lan);
    ok &= writeListFile(f, folder, "feditems.db", 53, "SOM is read-only!", database, &hla);
    ok &= writeListFile(f, folder, "pdus.db", 55, "PDUs are read-only!", database, &dis);
    ok &= writeListFile(f, folder, "stanag4586.db", 125, "MSG is read-only!", database, &stn);
    ok &= writeListFile(f, folder, "cigipkts.db", 127, "CIGI Packets are read-only!", database,
                        &cigi);
    ok &= writeListFile(f, folder, "dds.db", 145, "DDS is read-only!", database, &dds);
    return ok;
  }
  int read(FILE* f, int v, const char* folder) override {
    clear();
    if (!readListFile(f, v, folder, "LAN", &lan)) return 0;
    if (v >= 26 && !readListFile(f, v, folder, "HLA", &hla)) return 0;
    if (v >= 234 && !readListFile(f, v, folder, "DIS", &dis)) return 0;
    if (v >= 319 && !readListFile(f, v, folder, "STANAG 4586", &stn)) return 0;
    if (v >= 392 && !readListFile(f, v, folder, "CIGI", &cigi)) return 0;
    if (v >= 526 && !readListFile(f, v, folder, "DDS", &dds)) return 0;
    return 1;
  }

  LanManager lan;
  HlaManager hla;
  DisManager dis;
  StnManager stn;
  CigiManager cigi;
  DdsManager dds;
};

}  // namespace

DbPart* makeNetworksStandIn() { return new NetworksPart; }
