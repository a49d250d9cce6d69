// Generated code's view of the engine for the STANAG 4586 VSM (the generated `Stanag4586`, a Qt
// object over the message-handler library): the link through which the network builds, joins,
// steps and quits it (`Cv_StanagOf`, made by the generated entry's `createStanag`), and the names
// its text uses: `genEngineRunning`, `genPlayerComponent`, the monitor names `EE_4586`,
// `NSTNMSG`, `DNETWORK` and the time of the last trace `ltrace`.
#pragma once

#include <QtNetwork/QHostAddress>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "cv_networks.h"
#include "cv_rtc.h"

#include "engine/entity/cv_entity.h"
#include "engine/entity/cv_scenario.h"
#include "engine/models/model_member.h"
#include "link/link_blocks.h"
#include "link/shared_word.h"

// The monitor code under which the GUI watches STANAG 4586 messages, the object kind of their
// traces (the message's type code) and the network domain of the traces.
constexpr int EE_4586 = 1125;
constexpr int NSTNMSG = TT_StnMsg;
constexpr int DNETWORK = 26;
inline double ltrace = -1.0;

// The engine runs (started, not paused): the VSM's message bodies run only then.
inline bool genEngineRunning() {
  return cv_rtc && cv_rtc->rtc_shm && wordLoad(&cv_rtc->rtc_shm->sim_mode) == RTC_Started;
}

// The first component of the current scenario's player whose class is or derives from the
// class name, as the interface I; null when there is none or it is not an I.
template <class I>
I* genPlayerComponent(const char* className) {
  if (!cvCurrentScenario || !cvCurrentScenario->player) return nullptr;
  Array<Cv_Component>* found = cvCurrentScenario->player->collectComponents(className);
  I* component = found && found->nbElem() ? dynamic_cast<I*>(found->get(0)) : nullptr;
  delete found;
  return component;
}

// The control station the VSM answers: CORVANE_STANAG_CUCS names it ("address" or
// "address:port"); a message of another sender is dropped with a line (the first ten). Unset,
// any sender on the group is taken as the control station, and one line says so.
inline bool genStanagPeerAllowed(const QHostAddress& address, unsigned short port) {
  static const std::string named = std::getenv("CORVANE_STANAG_CUCS") ? std::getenv("CORVANE_STANAG_CUCS") : "";
  static int told = 0;
  if (named.empty()) {
    if (!told++)
      std::printf("STANAG 4586: CORVANE_STANAG_CUCS is not set: any sender on the group is taken as the "
                  "control station\n");
    return true;
  }
  std::string host = named;
  unsigned long only = 0;
  const size_t colon = named.rfind(':');
  if (colon != std::string::npos && named.find(':') == colon) {
    host = named.substr(0, colon);
    only = std::strtoul(named.c_str() + colon + 1, nullptr, 10);
  }
  if (QHostAddress(QString::fromStdString(host)) == address && (only == 0 || only == port)) return true;
  if (told++ < 10) {
    std::printf("STANAG 4586: a message from %s:%u is not from the control station %s; dropped\n",
                address.toString().toUtf8().constData(), port, named.c_str());
    std::fflush(stdout);
  }
  return false;
}

// The generated VSM as the network drives it.
template <class V>
class Cv_StanagOf : public Cv_StanagLink {
 public:
  void build() override { vsm.build(); }
  int join() override { return vsm.join(); }
  int tic() override { return vsm.tic(); }
  int quit() override { return vsm.quit(); }
  V vsm;
};
