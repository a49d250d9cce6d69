// The process-wide build flavour of the kernel. One set of sources serves the design side
// (rundesk, tools) and the engines; the few behaviours that differ ask kernelIsEngine().
// A program sets the flavour once at start, before the first database object exists
// (engines call kernelSetEngine(1)); the design flavour is the default. Tests may switch it.
#pragma once

// 1 makes the process an engine, 0 the design side.
void kernelSetEngine(int on = 1);
// 1 in an engine process, 0 on the design side.
int kernelIsEngine();
