// The hook through which the GUI program would translate its label and hint texts. It holds
// no translations: loading succeeds without effect, and cleanup empties whatever entries the
// translator owns. The GUI program creates one at start, loads it, and cleans it at the end.
#pragma once

#include <cstdint>

#include "core/array.h"

// One small fixed record of a translation entry.
struct TranslationRecord {
    int32_t key = 0;
    int32_t value = 0;
};

// A translation entry: three owning lists (emptied with mode MDELETE by Translator::cleanup).
struct TranslationEntry {
    TranslationEntry() { first.mode = second.mode = texts.mode = MDELETE; }
    Array<TranslationRecord> first;
    Array<TranslationRecord> second;
    Array<char> texts;  // heap strings
};

class Translator {
public:
    // Returns 0 and changes nothing.
    int load(const char* source);
    // Empties the three lists of every entry, then the entry list, deleting what they hold.
    void cleanup();

    int32_t reservedHead = 0;            // unused
    DArray<TranslationEntry> entries;    // owning
    int32_t reservedTail = 0;            // unused
};
