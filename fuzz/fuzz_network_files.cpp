// Network definition files: the first byte picks the reader (0: ".pdu", 1: ".skt", 2: ".lan",
// 3: ".4586", 4: a received message ".4586r", 5: the list files "pdus.db", "sockets.db",
// "stanag4586.db", "cigipkts.db" and "dds.db" of a database folder read as its network part,
// 6: ".cigi", 7: ".pdef" (a definition list), 8: a CIGI packet ".pkt", 9: ".dds", 10: ".icd",
// 11: a DDS data type, 12: the HLA manager's list file "feditems.db" with its federation
// items and OMT document, alone in the folder, 13: a SOM file ".som", 14: a single federation
// item "f[ps][oi]"), the rest is the file.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "fuzz/fuzz_support.h"
#include "networks/networks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const std::string dir = fuzzInstall() + "/net";
  const int which = data[0] % 15;
  const char* names[] = {"in.pdu",  "in.skt",  "in.lan", "in.4586", "in.4586r", "pdus.db",
                         "in.cigi", "in.pdef", "in.pkt", "in.dds",  "in.icd",   "type.pkt",
                         "feditems.db", "in.som",   "in.fpo"};
  const std::string path = dir + "/" + names[which];
  if (!fuzzWriteFile(path, data + 1, size - 1)) return 0;
  Networks n;
  switch (which) {
    case 0: n.pdus.importFile(path.c_str()); break;
    case 1: {
      Socket* s = n.lan.create(0, 0, "S");
      s->importFile(path.c_str());
      break;
    }
    case 2: n.lan.importFile(path.c_str()); break;
    case 3: n.stn.importFile(path.c_str()); break;
    case 4: {
      StnMsg* m = n.stn.createMessage(0, 0, "M");
      m->direction = 1;
      m->importFile(path.c_str(), nullptr);
      break;
    }
    case 6: n.cigi.importFile(path.c_str()); break;
    case 7: n.cigi.definitions.importFile(path.c_str()); break;
    case 8: n.cigi.create(0, -100, "P")->importFile(path.c_str(), nullptr); break;
    case 9: n.dds.importFile(path.c_str()); break;
    case 10: n.dds.definitions.importFile(path.c_str()); break;
    case 11: n.dds.definitions.create(0, 0, "T")->importFile(path.c_str(), nullptr); break;
    case 13: n.hla.importSom(path.c_str()); break;
    case 14: n.hla.createItem(0, 0, 0, "F")->importFile(path.c_str(), nullptr); break;
    default: {
      // Case 5: the same bytes in every list file but "feditems.db"; case 12: that one alone.
      for (const char* other : {"sockets.db", "stanag4586.db", "cigipkts.db", "dds.db"})
        if (which == 5)
          fuzzWriteFile(dir + "/" + other, data + 1, size - 1);
        else
          std::remove((dir + "/" + other).c_str());
      std::remove((dir + "/" + (which == 5 ? "feditems.db" : "pdus.db")).c_str());
      // The main file's network part naming the list files.
      const std::string record = dir + "/record.txt";
      FILE* f = std::fopen(record.c_str(), "w+");
      if (!f) return 0;
      std::fputs("sockets.db\nfeditems.db\npdus.db\nstanag4586.db\ncigipkts.db\ndds.db\n", f);
      std::rewind(f);
      if (n.read(f, 610, dir.c_str())) n.relinkAll();
      std::fclose(f);
      break;
    }
  }
  n.check();
  n.checkData();
  return 0;
}
