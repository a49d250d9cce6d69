// The MSVC integer type names and the few Win32 calls that generated engine code makes, for
// this platform. The console control handler is the platform's stop-signal handler: a signal
// only posts a request and the engine's main loop does the work (stop, last step, state 9).
#pragma once

#include <cstdint>
#include <cstring>

#include "platform/clock.h"
#include "platform/signals.h"

typedef int BOOL;
typedef uint32_t DWORD;
typedef uint16_t WORD;
typedef uint8_t BYTE;
typedef uint32_t UINT;
typedef int32_t INT32;
typedef uint32_t UINT32;
typedef int64_t INT64;
typedef uint64_t UINT64;
typedef int64_t __int64;
typedef int32_t __int32;
typedef int16_t __int16;
typedef int8_t __int8;
// The HLA type definitions write "_int32" and "_int64", also after "unsigned": macros, since
// a typedef name takes no "unsigned".
#define _int32 int
#define _int64 long long

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif
#define WINAPI

#define CTRL_C_EVENT 0
#define CTRL_BREAK_EVENT 1
#define CTRL_CLOSE_EVENT 2
#define CTRL_LOGOFF_EVENT 5
#define CTRL_SHUTDOWN_EVENT 6

typedef BOOL (*PHANDLER_ROUTINE)(DWORD ctrlType);

// Installs the stop-signal handler (SIGINT, SIGTERM, SIGHUP) that stands for the console
// control handler; the routine itself is what the main loop does on a request. TRUE when
// the signals were taken.
inline BOOL SetConsoleCtrlHandler(PHANDLER_ROUTINE routine, BOOL add) {
  (void)routine;
  if (!add) {
    signalsRestoreDefaults();
    return TRUE;
  }
  return signalsInstallStopHandler() ? TRUE : FALSE;
}

inline void Sleep(DWORD milliseconds) { clockSleepMs(static_cast<int>(milliseconds)); }


