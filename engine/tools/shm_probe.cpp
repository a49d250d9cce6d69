// shm_probe: reads and writes a running engine's control-block words and ring records. The
// keys come from CRV_RTC_SHMKEY, CRV_UPD_SHMKEY and CRV_IFC_SHMKEY as for the engine.
//   shm_probe get <word>                 prints the word's value
//   shm_probe set <word> <value>         writes it
//   shm_probe words                      prints every word as "name value"
//   shm_probe fill-scenario <char>       fills the scenario field without a terminator
//   shm_probe push <name> [name2] [code] [value] [text]   an event on the "gui" ring
//   shm_probe pop                        the oldest "sim" event: name, name2, code, value, text
//   shm_probe command <name> [field=value]...   a command on the "gui" ring (fields: id, code,
//                                        entity, new, feature, text, catg, class, x, y, unit,
//                                        f1, f2 at their payload offsets)
//   shm_probe pop-fields                 the oldest "sim" event with its payload read as the
//                                        commands lay it out: name, int32 at 0 and 4, texts at
//                                        8, 12, 88, 92, 124, floats at 156 and 160
//   shm_probe command-to <entity> <name> [field=value]...   the same with the entity as the
//                                        second name (plan commands; fields also w12, w16,
//                                        routine, px, py, pz)
//   shm_probe pop-words                  the oldest "sim" event: name, name2, code, then the
//                                        eight int32 words of the payload at 0 to 28
//   shm_probe key <key> [shift] [control]   a "__Keyboard" event on the "gui" ring
//   shm_probe ifc                        the engine's interface records: code first|group|value
//   shm_probe motion                     the motion of the slots in use (see probePrintMotion)
//   shm_probe units                      the unit fields of the slots in use: slot id
//                                        is-a-unit side member-of x y
//   shm_probe pool                       the pool slots in use: slot id enabled frozen
//                                        runtime copiedFrom x y
//   shm_probe focus <entity> [kind] [object]   a focus request in the update block
//   shm_probe focus-word                 the focus request word and the focused entity name
// Exit status: 0 done, 1 bad command line, 2 block or ring not found, 3 nothing to pop.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/control/shm_probe_ops.h"
#include "link/link_state.h"
#include "link/shared_word.h"

namespace {

int usage() {
  std::fputs("usage: shm_probe get <word> | set <word> <value> | words | fill-scenario <char> |\n"
             "       push <name> [name2] [code] [value] [text] | pop | key <key> [shift] [control] |\n"
             "       command <name> [field=value]... | pop-fields | motion | ifc |\n"
             "       command-to <entity> <name> [field=value]... | pop-words |\n"
             "       pool | units | focus <entity> [kind] [object] | focus-word | monitor |\n"
             "       snap <__Snapshot|__Restore> <number> <name>\n",
             stderr);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return usage();
  const char* command = argv[1];
  if (std::strcmp(command, "key") == 0 || std::strcmp(command, "pool") == 0 ||
      std::strcmp(command, "units") == 0 || std::strcmp(command, "motion") == 0 || std::strcmp(command, "ifc") == 0 ||
      std::strcmp(command, "focus") == 0 || std::strcmp(command, "focus-word") == 0) {
    UpdSharedMem* upd = probeAttachUpdate();
    if (!upd) {
      std::fputs("shm_probe: no update block under CRV_UPD_SHMKEY\n", stderr);
      return 2;
    }
    if (std::strcmp(command, "key") == 0) {
      if (argc < 3) return usage();
      if (!probePushKey(upd, argv[2], argc > 3 ? std::atoi(argv[3]) : 0,
                        argc > 4 ? std::atoi(argv[4]) : 0)) {
        std::fputs("shm_probe: the gui event ring cannot be attached\n", stderr);
        return 2;
      }
      return 0;
    }
    if (std::strcmp(command, "ifc") == 0) {
      probePrintInterface(upd, stdout);
      return 0;
    }
    if (std::strcmp(command, "pool") == 0 || std::strcmp(command, "motion") == 0 ||
        std::strcmp(command, "units") == 0) {
      int slots = 0;
      const EntityExport* pool = probeAttachPool(upd, &slots);
      if (!pool) {
        std::fputs("shm_probe: no entity pool under CRV_ENT_SHMKEY\n", stderr);
        return 2;
      }
      if (command[0] == 'u') {
        probePrintUnits(pool, slots, stdout);
      } else if (command[0] == 'p') {
        probePrintPool(pool, slots, stdout);
      } else {
        probePrintMotion(pool, slots, stdout);
      }
      return 0;
    }
    if (std::strcmp(command, "focus") == 0) {
      if (argc < 3) return usage();
      probeRequestFocus(upd, argv[2], argc > 3 ? std::atoi(argv[3]) : 14, argc > 4 ? argv[4] : "");
      return 0;
    }
    char name[81];
    copyFieldText(name, sizeof name, upd->focus_entity, sizeof upd->focus_entity);
    std::printf("%d %s\n", wordLoad(&upd->focus_state), name);
    return 0;
  }
  if (std::strcmp(command, "monitor") == 0) {
    // Every trace waiting in the monitor ring, one line each; status 3 when there is none.
    UpdSharedMem* upd = probeAttachUpdate();
    if (!upd) {
      std::fputs("shm_probe: no update block under CRV_UPD_SHMKEY\n", stderr);
      return 2;
    }
    MonRecord m;
    int n = 0;
    while (probePopMonitor(upd, &m)) {
      std::printf("%d\t%d\t%d\t%s\t%s\t%s\t%s\t%s\t%s\n", m.type, m.domain, m.value, m.scenario,
                  m.entity, m.owner, m.text, m.object, m.text2);
      n++;
    }
    return n ? 0 : 3;
  }
  if (std::strcmp(command, "command-to") == 0 || std::strcmp(command, "pop-words") == 0) {
    UpdSharedMem* upd = probeAttachUpdate();
    if (!upd) {
      std::fputs("shm_probe: no update block under CRV_UPD_SHMKEY\n", stderr);
      return 2;
    }
    if (command[0] == 'c') {
      if (argc < 4) return usage();
      EvtData check;
      if (!probeCommandPayload(&check, argc - 4, argv + 4)) {
        std::fputs("shm_probe: bad command field\n", stderr);
        return 1;
      }
      return probePushCommandTo(upd, argv[3], argv[2], argc - 4, argv + 4) ? 0 : 2;
    }
    EvtRecord e;
    if (!probePopSimEvent(upd, &e)) return 3;
    int32_t words[8];
    std::memcpy(words, e.evt_dt.raw, sizeof words);
    std::printf("%s\t%s\t%d", e.name, e.name2, e.code);
    for (int32_t w : words) std::printf("\t%d", w);
    std::printf("\n");
    return 0;
  }
  if (std::strcmp(command, "command") == 0 || std::strcmp(command, "pop-fields") == 0) {
    UpdSharedMem* upd = probeAttachUpdate();
    if (!upd) {
      std::fputs("shm_probe: no update block under CRV_UPD_SHMKEY\n", stderr);
      return 2;
    }
    if (command[0] == 'c') {
      if (argc < 3) return usage();
      EvtData check;
      if (!probeCommandPayload(&check, argc - 3, argv + 3)) {
        std::fputs("shm_probe: bad command field\n", stderr);
        return 1;
      }
      if (!probePushCommand(upd, argv[2], argc - 3, argv + 3)) {
        std::fputs("shm_probe: the gui event ring cannot be attached\n", stderr);
        return 2;
      }
      return 0;
    }
    EvtRecord e;
    if (!probePopSimEvent(upd, &e)) return 3;
    auto text = [&e](int at, int width) {
      std::string s(reinterpret_cast<const char*>(e.evt_dt.raw) + at, static_cast<size_t>(width));
      return s.substr(0, s.find('\0'));
    };
    int32_t words[2];
    float xy[2];
    std::memcpy(words, e.evt_dt.raw, sizeof words);
    std::memcpy(xy, e.evt_dt.raw + 156, sizeof xy);
    std::printf("%s\t%d\t%d\t%s\t%s\t%s\t%s\t%s\t%g\t%g\n", e.name, words[0], words[1],
                text(8, 80).c_str(), text(12, 80).c_str(), text(88, 128).c_str(),
                text(92, 32).c_str(), text(124, 32).c_str(), static_cast<double>(xy[0]),
                static_cast<double>(xy[1]));
    return 0;
  }
  if (std::strcmp(command, "snap") == 0) {
    if (argc < 5) return usage();
    UpdSharedMem* upd = probeAttachUpdate();
    if (!upd || !probePushSnapshot(upd, argv[2], std::atoi(argv[3]), argv[4])) {
      std::fputs("shm_probe: the gui event ring cannot be attached\n", stderr);
      return 2;
    }
    return 0;
  }
  if (std::strcmp(command, "push") == 0 || std::strcmp(command, "pop") == 0) {
    UpdSharedMem* upd = probeAttachUpdate();
    if (!upd) {
      std::fputs("shm_probe: no update block under CRV_UPD_SHMKEY\n", stderr);
      return 2;
    }
    if (command[1] == 'u') {
      if (argc < 3) return usage();
      const int code = argc > 4 ? std::atoi(argv[4]) : 0;
      const int value = argc > 5 ? std::atoi(argv[5]) : 0;
      if (!probePushGuiEvent(upd, argv[2], argc > 3 ? argv[3] : "", code, value,
                             argc > 6 ? argv[6] : nullptr)) {
        std::fputs("shm_probe: the gui event ring cannot be attached\n", stderr);
        return 2;
      }
      return 0;
    }
    EvtRecord e;
    if (!probePopSimEvent(upd, &e)) return 3;
    char text[129];
    std::memcpy(text, e.evt_dt.raw, 128);
    text[128] = '\0';
    std::printf("%s\t%s\t%d\t%d\t%s\n", e.name, e.name2, e.code, e.value, text);
    return 0;
  }

  RtcSharedMem* rtc = probeAttachControl();
  if (!rtc) {
    std::fputs("shm_probe: no control block under CRV_RTC_SHMKEY\n", stderr);
    return 2;
  }
  char value[96];
  if (std::strcmp(command, "get") == 0 && argc == 3) {
    if (!probeGetWord(rtc, argv[2], value, sizeof value)) {
      std::fprintf(stderr, "shm_probe: unknown word %s\n", argv[2]);
      return 1;
    }
    std::printf("%s\n", value);
    return 0;
  }
  if (std::strcmp(command, "set") == 0 && argc == 4) {
    if (!probeSetWord(rtc, argv[2], argv[3])) {
      std::fprintf(stderr, "shm_probe: cannot set %s to \"%s\"\n", argv[2], argv[3]);
      return 1;
    }
    return 0;
  }
  if (std::strcmp(command, "words") == 0 && argc == 2) {
    for (const ProbeWord* w = probeWords(); w->name; ++w) {
      probeGetWord(rtc, w->name, value, sizeof value);
      std::printf("%s %s\n", w->name, value);
    }
    return 0;
  }
  if (std::strcmp(command, "fill-scenario") == 0 && argc == 3 && argv[2][0]) {
    probeFillScenario(rtc, argv[2][0]);
    return 0;
  }
  return usage();
}
