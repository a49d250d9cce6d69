// What a generated HLA federate names of the engine beyond the engine's own headers: the
// controller's state as the federate tests it, the waiting and pausing of its loops, the wide
// and narrow texts of the RTI's names, the next numbered instance name, and the string
// helpers of the default discovery text. Generated code includes it before the federate ambassador's declarations.
#pragma once

#include <cstdlib>
#include <cstring>
#include <string>

#include "core/temp_strings.h"
#include "cv_generated.h"
#include "cv_rtc.h"
#include "engine/kernel/engine_clock.h"
#include "link/link_blocks.h"
#include "link/shared_word.h"
#include "platform/clock.h"

#ifndef ISEMPTY
#define ISEMPTY(s) (!(s) || !*(s))
#endif

#ifndef RANDOM
#define RANDOM(a, b) ((a) + std::rand() % ((b) - (a) + 1))
#endif

// The step answers of a federation item's condition that the engine has no name for.
#ifndef PROCEED
#define PROCEED 10
#endif
#ifndef CONTINUE
#define CONTINUE 11
#endif
#ifndef LEAVE
#define LEAVE 12
#endif

// The controller's state word (RTC_Idle without a control block).
inline int genRtcState() { return cv_rtc && cv_rtc->rtc_shm ? wordLoad(&cv_rtc->rtc_shm->sim_mode) : RTC_Idle; }
// A stop under way, or the end of the engine.
inline bool genRtcStopping() {
  const int s = genRtcState();
  return s == RTC_Stopping || s == RTC_Terminated;
}
// The whole speed factor of the run (at least 1).
inline int genRtcSpeedFactor() {
  const int f = cv_rtc ? (int)cv_rtc->getTimeScale() : 1;
  return f < 1 ? 1 : f;
}
// The simulated time taken from the federation's time.
inline void genRtcSetTime(double seconds) { engineClock.currentTime = seconds; }
// The unit of the federation's integer time (HLAinteger64Time, RTI kind 3): the microsecond,
// so that a lookahead or a step below the second is not lost.
inline long long hlaMicroseconds(double seconds) { return (long long)(seconds * 1e6 + (seconds < 0 ? -0.5 : 0.5)); }
inline double hlaSeconds(long long microseconds) { return (double)microseconds / 1e6; }

// Inside the federate's waits: a millisecond to the rest of the machine.
inline void cvYield() { clockSleepMs(1); }
// The federation cannot be created or joined: the run pauses.
inline void cvPause() {
  if (cv_rtc) cv_rtc->pause();
}

// One wide character a byte (and back: characters above 255 become '?').
inline std::wstring char2wstring(const char* text) {
  std::wstring out;
  for (const char* p = text ? text : ""; *p; p++) out += (wchar_t)(unsigned char)*p;
  return out;
}
inline void string2wstring(std::wstring& out, const char* text) { out = char2wstring(text); }
inline std::wstring string2wstring(const char* text) { return char2wstring(text); }
// A temporary narrow copy (strGetNew's ring).
inline char* wstring2char(const std::wstring& text) {
  char* out = strGetNew((int)text.size() + 1);
  size_t i = 0;
  for (wchar_t c : text) out[i++] = c > 0 && c < 256 ? (char)c : '?';
  out[i] = '\0';
  return out;
}

// The next numbered variant of an instance name: "name" gives "name_1", "name_1" "name_2".
inline std::wstring incNameId(const std::wstring& name) {
  const size_t at = name.rfind(L'_');
  if (at != std::wstring::npos && at + 1 < name.size() &&
      name.find_first_not_of(L"0123456789", at + 1) == std::wstring::npos)
    return name.substr(0, at + 1) + std::to_wstring(std::wcstol(name.c_str() + at + 1, nullptr, 10) + 1);
  return name + L"_1";
}

// The string helpers of the default discovery text (temporary results).
inline char* strFind(const char* pattern, const char* s) { return strFind(pattern, s, 0); }
inline char* strEndAt(const char* s, char c) {
  const char* end = s ? std::strchr(s, c) : nullptr;
  const int n = s ? (int)(end ? end - s : (long)std::strlen(s)) : 0;
  char* out = strGetNew(n + 1);
  if (n) std::memcpy(out, s, n);
  out[n] = '\0';
  return out;
}
// The n-th field (from 1) of s cut at c; "" when there is none.
inline char* strExtract(const char* s, int n, char c) {
  const char* p = s ? s : "";
  for (int i = 1; i < n && p; i++) {
    p = std::strchr(p, c);
    if (p) p++;
  }
  if (!p) p = "";
  return strEndAt(p, c);
}
