/*
 * Picks which NetBuild the network objects consult, falling back to the design build.
 */
#include "networks/net_build.h"

#include "core/kernel_flavour.h"

namespace {
NetBuild g_design;
NetBuild* g_engine = nullptr;
}  // namespace

NetBuild& netBuild() { return g_engine && kernelIsEngine() ? *g_engine : g_design; }

void setEngineNetBuild(NetBuild* build) { g_engine = build; }
