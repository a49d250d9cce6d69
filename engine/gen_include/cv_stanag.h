// Generated code's view of the engine for the STANAG 4586 VSM (the generated `Stanag4586`, a Qt
// object over the message-handler library): the link through which the network builds, joins,
// steps and quits it (`Cv_StanagOf`, made by the generated entry's `createStanag`), and the names
// its text uses: `genEngineRunning`, `genPlayerComponent`, the monitor names `EE_4586`,
// `NSTNMSG`, `DNETWORK` and the time of the last trace `ltrace`.
#pragma once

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
