// The logic engine's part of the CIGI diagram: a point the generated CIGI manager makes takes
// its design (trigger, rate), its owner (the packet or point it belongs to) and the CIGI
// packets' owner kind, so that it waits in the CIGI manager's lists; a point that waits for
// events (mode 18) stays on the event list after it fired. Filled when the engine library is
// loaded.
#include "core/type_codes.h"
#include "dbobj/point_rep.h"
#include "dbobj/trigger.h"
#include "engine/behaviour/logic.h"
#include "engine/networks/cigi/cv_cigi.h"

namespace {

void bindCigiPoint(Cv_Base* object, BaseItem* design, Cv_Base* owner, Cv_Network* net) {
  Cv_Point* p = dynamic_cast<Cv_Point*>(object);
  if (!p) return;
  if (auto* d = dynamic_cast<PointRep*>(design)) takePointDesign(p, d);
  p->parentElement = owner;
  p->network = net;
  p->ownerKind = TK_CigiPacket;
}

int cigiPointRepeats(Cv_Base* object) {
  Cv_Point* p = dynamic_cast<Cv_Point*>(object);
  return p && p->trig.signal == TRG_ON_EVENTS ? 1 : 0;
}

int installCigiPoints() {
  cigiPointHooks.bind = &bindCigiPoint;
  cigiPointHooks.repeats = &cigiPointRepeats;
  return 1;
}

[[maybe_unused]] const int cigiPointsInstalled = installCigiPoints();

}  // namespace
