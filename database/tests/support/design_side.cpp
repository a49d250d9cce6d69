/*
 * Runs a callback with the process-wide kernel flavour, id mode, id counter and shared-memory
 * pointers switched to the design side, then restores them. The id counter lives on this
 * function's stack, so its pointer must be swapped back before returning.
 */
#include "database/tests/support/design_side.h"

#include <cstdint>

#include "core/id_counter.h"
#include "core/kernel_flavour.h"
#include "link/link_state.h"

int asDesignSide(const std::function<int()>& write) {
  const int engine = kernelIsEngine();
  kernelSetEngine(0);
  const int mode = getIdMode();
  setIdMode(1);
  int32_t counter = 0;
  int32_t* previousCounter = setIdFileCounter(&counter);
  RtcSharedMem* const heldControl = rtc_shm;
  UpdSharedMem* const heldUpdate = upd_shm;
  rtc_shm = nullptr;
  upd_shm = nullptr;
  const int ok = write();
  rtc_shm = heldControl;
  upd_shm = heldUpdate;
  setIdFileCounter(previousCounter);
  clearIdFile();
  setIdMode(mode);
  kernelSetEngine(engine);
  return ok;
}
