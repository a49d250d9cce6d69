// The process-wide build flavour of the kernel. One set of sources serves the design side
// (rundesk, tools) and the engines. Where a class answers differently in many places, the
// engine has a subclass of its own that its composition root installs (engine/install.h,
// installEngine(), which also calls kernelSetEngine(1)); the few single differences left ask
// kernelIsEngine(). A program sets the flavour once at start, before the first database object
// exists; the design flavour is the default. Tests may switch it.
#pragma once

// 1 makes the process an engine, 0 the design side.
void kernelSetEngine(int on = 1);
// 1 in an engine process, 0 on the design side.
int kernelIsEngine();
