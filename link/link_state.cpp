// Process-wide link state, the log stream and the key variables.
#include "link/link_state.h"

#include <cctype>
#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

#include "link/shared_word.h"

// Holds the process's pointers to the two attached blocks, which the attach code sets and the
// queries here test for null first. The rest turns outside text into bounded values: keys from
// environment variables, and fixed-width text fields in both directions.
RtcSharedMem* rtc_shm = nullptr;
UpdSharedMem* upd_shm = nullptr;
int engineAutostart = 0;

void linkLog(const char* format, ...) {
  if (!logFile) return;
  va_list args;
  va_start(args, format);
  vfprintf(logFile, format, args);
  va_end(args);
  fflush(logFile);
}

bool linkRunIsLive() {
  if (!rtc_shm) return false;
  const int32_t mode = wordLoad(&rtc_shm->sim_mode);
  // Transitional states such as pausing (5) or resuming (7) do not count as live.
  return mode == RTC_Started || mode == RTC_Paused;
}

bool engineWritesSuppressed() {
  if (engineAutostart) return true;
  return rtc_shm && wordLoad(&rtc_shm->max_speed) != 0;
}

int32_t linkKey(const char* variable, int32_t defaultKey) {
  const char* text = variable ? std::getenv(variable) : nullptr;
  if (!text) return defaultKey;
  const char* p = text;
  while (std::isspace(static_cast<unsigned char>(*p))) ++p;
  if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) p += 2;
  const char* digits = p;
  while (std::isxdigit(static_cast<unsigned char>(*p))) ++p;
  const char* end = p;
  while (std::isspace(static_cast<unsigned char>(*p))) ++p;
  // Rejects an empty number, trailing text and more than 8 digits, the most that 32 bits hold:
  // "0x10100000" passes, "10 20" gives key 0.
  if (end == digits || *p != '\0' || end - digits > 8) {
    linkLog("%s holds no hexadecimal key (\"%.40s\"): key 0, a private block\n", variable, text);
    return 0;
  }
  const unsigned long value = std::strtoul(digits, nullptr, 16);
  // Going through uint32_t keeps all 32 bits, so "ffffffff" becomes -1.
  return static_cast<int32_t>(static_cast<uint32_t>(value));
}

void copyFieldText(char* out, int outSize, const char* field, int fieldWidth) {
  if (!out || outSize <= 0) return;
  out[0] = '\0';
  if (!field || fieldWidth <= 0) return;
  // The smaller limit wins: an 80-byte field copied into 16 bytes yields at most 15 characters and
  // the NUL.
  size_t n = strnlen(field, static_cast<size_t>(fieldWidth - 1));
  if (n > static_cast<size_t>(outSize - 1)) n = static_cast<size_t>(outSize - 1);
  std::memcpy(out, field, n);
  out[n] = '\0';
}

void putFieldText(char* field, int fieldWidth, const char* text) {
  if (!field || fieldWidth <= 0) return;
  // Clearing the whole field first supplies the terminator and leaves no old bytes behind a
  // shorter text.
  std::memset(field, 0, static_cast<size_t>(fieldWidth));
  if (!text) return;
  const size_t n = strnlen(text, static_cast<size_t>(fieldWidth - 1));
  std::memcpy(field, text, n);
}
