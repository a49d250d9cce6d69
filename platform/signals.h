// Console stop requests (SIGINT, SIGTERM, SIGHUP) as a posted flag: the handler only records
// which signal came; the program's main loop asks for it and does the stopping itself.
#pragma once

// Installs the handler for the three signals (sigaction, no SA_RESTART, so that sleeps wake
// up). 1 on success, 0 when the system refused one of them.
int signalsInstallStopHandler();
// The number of the last stop signal received since the last clear, or 0.
int signalsStopPending();
// Forgets a received stop signal.
void signalsClearStop();
// Restores the default action of the three signals.
void signalsRestoreDefaults();
