// The networks container a network definition keeps: stored by the design build only (the
// engine build of the definitions never stores it).
#pragma once

#include "core/kernel_flavour.h"
#include "dbobj/base.h"

inline void linkNetworks(Base* definition, Base* networks) {
  if (definition && !kernelIsEngine()) definition->setNetworks(networks);
}
