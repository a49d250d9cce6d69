// Object ids from "last_id.txt". See id_counter.h.
#include "core/id_counter.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/kernel_flavour.h"
#include "core/text_io.h"
#include "platform/fs.h"

namespace {

constexpr int kLoadFromFile = 119;

int32_t g_ownCounter = 0;
int32_t* g_counter = &g_ownCounter;
char* g_idFile = nullptr;
int g_memoryOnly = 0;

const char* idFileName() { return g_idFile ? g_idFile : "NULL"; }

void reportNoFile() { printf("Warning: setIdFile(null)!\n"); }

void reportCannotAccess() { printf("Cannot access the ID file (%s)\n", idFileName()); }

// The counter holds the largest id there is: no further id can be handed out.
bool atLimit(int32_t value) {
    if (value < INT32_MAX) return false;
    fprintf(stderr, "nextId: the ID counter (%s) is at its limit %d; no id handed out\n",
            g_idFile && !g_memoryOnly ? g_idFile : "memory", (int)value);
    return true;
}

// Reads "%d" from the start of an open, locked file. False when it holds no number.
bool readNumber(FILE* f, int32_t* value) {
    int v = 0;
    if (fscanf(f, "%d", &v) != 1) return false;
    *value = v;
    return true;
}

// Rewrites an open, locked file so that it holds exactly "value\n".
bool writeNumber(FILE* f, int32_t value) {
    rewind(f);
    if (fprintf(f, "%d\n", (int)value) < 0) return false;
    long end = ftell(f);
    return end >= 0 && fsTruncate(f, end) && fflush(f) == 0;
}

// Opens the ID file and locks it (the lock is released by fclose).
FILE* openLocked(const char* mode) {
    FILE* f = fileOpen(g_idFile, mode);
    if (f && !fsLockExclusive(f)) {
        fclose(f);
        return nullptr;
    }
    return f;
}

}  // namespace

int32_t* setIdFileCounter(int32_t* counter) {
    int32_t* before = g_counter;
    g_counter = counter ? counter : &g_ownCounter;
    return before;
}

void setIdFile(const char* folder) {
    clearIdFile();
    if (!folder || !*folder || fsIsRootLike(folder)) {
        // A file beside no database would land at the file-system root.
        fprintf(stderr, "setIdFile: no database folder (%s); no ID file set\n",
                folder ? (*folder ? folder : "empty") : "null");
        return;
    }
    std::string path(folder);
    if (path.back() != '/' && path.back() != '\\') path += '/';
    path += "last_id.txt";
    g_idFile = strdup(path.c_str());
}

void clearIdFile() {
    std::free(g_idFile);
    g_idFile = nullptr;
}

const char* getIdFile() { return g_idFile; }

bool idFileExists() {
    if (!g_idFile) return false;
    FILE* f = fileOpen(g_idFile, "r");
    if (!f) return false;
    fclose(f);
    return true;
}

int setIdMode(int mode) {
    if (kernelIsEngine()) {
        // The engine keeps ids in memory whatever the mode: nothing is reloaded.
        g_memoryOnly = mode == kLoadFromFile ? 0 : mode;
        return g_memoryOnly;
    }
    if (mode == kLoadFromFile) {
        g_memoryOnly = 0;
        int value = getIdCounter();
        if (value >= 0) *g_counter = value;  // a failed read leaves the counter alone
        return g_memoryOnly;
    }
    g_memoryOnly = mode;
    return g_memoryOnly;
}

int getIdMode() { return g_memoryOnly; }

int getIdCounter() {
    if (g_memoryOnly || kernelIsEngine()) return *g_counter;
    if (!g_idFile) {
        reportNoFile();
        return -1;
    }
    FILE* f = openLocked("r");
    if (!f) {
        reportCannotAccess();
        return -1;
    }
    int32_t value = 0;
    readNumber(f, &value);
    fclose(f);
    return value;
}

int setIdCounter(int value) {
    if (g_memoryOnly || kernelIsEngine()) {
        *g_counter = value;
        return 1;
    }
    if (!g_idFile) {
        reportNoFile();
        return 0;
    }
    // Opened without emptying it first, so that a reader holding the lock never sees it empty.
    FILE* f = openLocked("r+");
    if (!f) f = openLocked("w");
    if (!f) {
        reportCannotAccess();
        return 0;
    }
    bool ok = writeNumber(f, value);
    ok = fclose(f) == 0 && ok;
    if (!ok) {
        reportCannotAccess();
        return 0;
    }
    *g_counter = value;
    return 1;
}

void raiseIdCounter(int value) {
    if (*g_counter < value) *g_counter = value;
}

int nextId() {
    if (!g_memoryOnly && !kernelIsEngine()) {
        if (!g_idFile) {
            reportNoFile();
            return -1;
        }
        // The lock makes read, increment and write one step for every process sharing the file.
        FILE* f = openLocked("r+");
        if (!f) {
            reportCannotAccess();
            return -1;
        }
        readNumber(f, g_counter);  // no number: the word keeps its value
        if (atLimit(*g_counter)) {
            fclose(f);
            return -1;
        }
        bool ok = writeNumber(f, *g_counter + 1);
        ok = fclose(f) == 0 && ok;
        if (!ok) {
            reportCannotAccess();
            return -1;
        }
    } else if (atLimit(*g_counter)) {
        return -1;
    }
    *g_counter += 1;
    return *g_counter;
}
