// Path names and the file system. See paths.h.
#include "core/paths.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/strings.h"
#include "core/temp_strings.h"
#include "platform/fs.h"

namespace {

char kEmpty[1] = {0};

inline bool isSep(char c) { return c == '/' || c == '\\'; }

// A temporary of at least minSize bytes holding s.
char* temp(const std::string& s, size_t minSize) {
    size_t size = std::max(minSize, s.size() + 1);
    char* out = strGetNew((int)size - 1);
    if (!out) return kEmpty;
    memcpy(out, s.data(), s.size());
    out[s.size()] = 0;
    return out;
}

std::string slashed(const char* path) {
    std::string s(path ? path : "");
    for (char& c : s)
        if (c == '\\') c = '/';
    return s;
}

// Index of the file name: after the last separator (one in the first position not counting).
size_t nameIndex(const char* path) {
    size_t at = 0;
    if (!path[0]) return 0;  // the loop below starts past the first character
    for (size_t i = 1; path[i]; i++)
        if (isSep(path[i])) at = i + 1;
    return at;
}

// Index of the extension's dot in the file name starting at name, or npos.
size_t extIndex(const char* name) {
    const char* dot = strrchr(name, '.');
    if (!dot || dot == name) return std::string::npos;
    return (size_t)(dot - name);
}

std::string g_baseBuffer;  // the static buffer of pathGetBase and pathRelativeBase

char* setBase(const std::string& s) {
    g_baseBuffer = s;
    if (g_baseBuffer.capacity() < 180) g_baseBuffer.reserve(180);
    return &g_baseBuffer[0];
}

std::string withoutExt(const std::string& p) {
    size_t name = nameIndex(p.c_str());
    size_t ext = extIndex(p.c_str() + name);
    return ext == std::string::npos ? p : p.substr(0, name + ext);
}

bool containsWord(const char* word, const char* text) {
    return strFindWord(word, text, 1) != nullptr;
}

// Appends matching entries of folder (one level, or recursively for dirListAll).
void listInto(Array<char>* out, const std::string& folder, const std::vector<std::string>& pats,
              bool all, bool recurse, bool withFolder) {
    std::vector<FsEntry> entries;
    if (!fsListDir(folder.c_str(), entries)) return;
    std::sort(entries.begin(), entries.end(),
              [](const FsEntry& a, const FsEntry& b) { return a.name < b.name; });
    for (const FsEntry& e : entries) {
        if (all && e.name[0] == '.') continue;
        std::string full = folder;
        if (full.empty() || full.back() != '/') full += '/';
        full += e.name;
        if (e.isDir) {
            if (!all) continue;  // dirList never lists folders
            if (recurse) {
                if (!e.isLink) listInto(out, full, pats, all, recurse, withFolder);
                continue;
            }
        }
        for (const std::string& p : pats) {
            if (e.name.find(p) == std::string::npos) continue;
            out->addElem(strAlloc(withFolder ? full.c_str() : e.name.c_str()), MULTIPLE);
            break;
        }
    }
}

Array<char>* listFolder(const char* fn, const char* folder, const char* patterns, bool all,
                        bool recurse, bool withFolder) {
    Array<char>* out = new Array<char>();
    out->mode = MFREE;
    std::vector<std::string> pats;
    if (Array<char>* split = strExplode(patterns, '|', 1)) {
        for (int i = 0; i < split->nbElem(); i++) pats.push_back(split->get(i));
        delete split;
    }
    if (pats.empty()) return out;
    FsInfo info;
    if (!folder || !*folder || !fsStat(folder, &info) || !info.isDir) {
        fprintf(stderr, "%s: folder %s not found; empty list\n", fn, folder ? folder : "(null)");
        return out;
    }
    std::string dir = slashed(folder);
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    listInto(out, dir, pats, all, recurse, withFolder);
    return out;
}

}  // namespace

// --- paths -----------------------------------------------------------------------------------

bool pathHasDrive(const char* path) { return path && path[0] && path[1] == ':'; }

bool pathIsRelative(const char* path) {
    return path && *path && !pathHasDrive(path) && !isSep(path[0]);
}

char* pathGetDrive(const char* path) {
    if (!path || strlen(path) <= 2 || !pathHasDrive(path)) return kEmpty;
    return temp(std::string(path, 2), 3);
}

char* pathJoin(const char* folder, const char* path) {
    if (!path) return nullptr;
    const char* p = path;
    while (*p == ' ' || *p == '\t') p++;
    if (p[0] == '$' && p[1] == '(') return const_cast<char*>(path);
    std::string copy = slashed(path);
    if (pathHasDrive(copy.c_str()) || copy.size() <= 1 || copy[0] == '/') return temp(copy, 512);
    if (copy.compare(0, 2, "./") == 0) {
        // Drop every "./" component (not the "./" ending a "../").
        std::string out;
        for (size_t i = 0; i < copy.size();) {
            bool componentStart = i == 0 || copy[i - 1] == '/';
            if (componentStart && copy.compare(i, 2, "./") == 0) {
                i += 2;
                continue;
            }
            out += copy[i++];
        }
        copy.swap(out);
    }
    std::string dir = slashed(folder);
    // No folder: the path stays relative rather than becoming one at the root.
    if (dir.empty()) return temp(copy, 512);
    if (dir.back() != '/') dir += '/';
    return temp(dir + copy, 512);
}

bool pathHasDir(const char* path) { return path && strpbrk(path, "/\\") != nullptr; }

bool pathIsBare(const char* path) { return !pathHasDir(path); }

// ".." is refused inside a name as well as alone ("a..b"): no stored name needs it, and no
// reader then has to decide which ".." would climb out of the folder.
bool isPlainName(const char* name) {
    if (!name || !*name || strcmp(name, ".") == 0) return false;
    if (strpbrk(name, "/\\") || strstr(name, "..")) return false;
    return !pathHasDrive(name);
}

char* pathGetName(const char* path) {
    if (!path || !*path) return kEmpty;
    return const_cast<char*>(path) + nameIndex(path);
}

char* pathGetDir(const char* path) {
    if (!path) return nullptr;
    size_t at = nameIndex(path);
    if (at == 0) return temp(path, 180);
    return temp(std::string(path, at), 180);
}

char* pathGetLastName(const char* path) {
    if (!path) return nullptr;
    std::string p(path);
    while (!p.empty() && isSep(p.back())) p.pop_back();
    size_t at = p.find_last_of("/\\");
    return temp(at == std::string::npos ? p : p.substr(at + 1), 80);
}

char* pathGetBase(const char* path) {
    if (!path) return setBase("");
    return setBase(withoutExt(pathGetName(path)));
}

char* pathRelativeBase(const char* folder, const char* path) {
    if (!path) return nullptr;
    if (!folder || !*folder) return const_cast<char*>(path);
    std::string lowerPath(path);
    std::string lowerFolder(folder);
    for (char& c : lowerPath) c = (char)std::tolower((unsigned char)c);
    for (char& c : lowerFolder) c = (char)std::tolower((unsigned char)c);
    size_t at = lowerPath.find(lowerFolder);
    if (at == std::string::npos) return const_cast<char*>(path);
    const char* rest = path + at + lowerFolder.size();
    while (isSep(*rest)) rest++;
    return setBase(withoutExt(rest));
}

char* pathGetExt(const char* path, int withDot) {
    if (!path) return kEmpty;
    const char* name = path + nameIndex(path);
    size_t ext = extIndex(name);
    if (ext == std::string::npos) return kEmpty;
    return temp(name + ext + (withDot ? 0 : 1), 80);
}

bool pathHasExt(const char* path) {
    return path && extIndex(path + nameIndex(path)) != std::string::npos;
}

bool pathCheckExt(const char* path, const char* ext) {
    if (!path || !ext) return false;
    if (*ext == '.') ext++;
    const char* name = path + nameIndex(path);
    size_t at = extIndex(name);
    if (at == std::string::npos) return false;
    return strEqualNoCase(name + at + 1, ext);
}

char* pathSetExt(const char* path, const char* ext) {
    if (!path || !ext) return const_cast<char*>(path);
    std::string newExt = (*ext == '.') ? ext : std::string(".") + ext;
    std::string p(path);
    size_t name = nameIndex(path);
    size_t at = extIndex(path + name);
    // Only the file name's extension changes: a folder holding the same text stays as it is.
    if (at != std::string::npos) p.erase(name + at);
    return temp(p + newExt, 180);
}

char* pathUp(int levels, const char* path) {
    if (!path) return nullptr;
    std::string p(path);
    for (int i = 0; i < levels; i++) {
        while (!p.empty() && isSep(p.back())) p.pop_back();
        size_t at = p.find_last_of("/\\");
        if (at == std::string::npos) return strAlloc(path);
        p.erase(at);
    }
    while (!p.empty() && isSep(p.back())) p.pop_back();
    return strAlloc(p.c_str());
}

int pathToSlashes(const char* path, char* dest) {
    if (!dest) return 0;
    int n = 0;
    if (path) {
        for (size_t i = 0; path[i]; i++) {
            char c = path[i];
            if (c == '\\') {
                if (i == 0 || (n > 0 && dest[n - 1] == '/')) continue;
                c = '/';
            }
            dest[n++] = c;
        }
    }
    dest[n] = 0;
    return n;
}

char* pathDoubleBackslashes(const char* path, char* dest) {
    if (!dest) return nullptr;
    size_t n = 0;
    for (size_t i = 0; path && path[i]; i++) {
        if (isSep(path[i])) {
            dest[n++] = '\\';
            dest[n++] = '\\';
        } else {
            dest[n++] = path[i];
        }
    }
    dest[n] = 0;
    return dest;
}

bool pathIsInDataTree(const char* path, const char* extra) {
    if (!path) return false;
    // '\\' is no word delimiter: test the path with '/' separators.
    char* lower = strLower(slashed(path).c_str());
    if (!lower) return false;
    if (!containsWord("ardenfold", lower) || !containsWord("corvane", lower) ||
        !containsWord("data", lower))
        return false;
    if (extra && *extra && !containsWord(strLower(extra), lower)) return false;
    return !containsWord("tools", lower);
}

char* getModuleDir() {
    std::string exe = fsModulePath();
    if (exe.empty()) return kEmpty;
    size_t at = exe.rfind('/');
    return temp(exe.substr(0, at + 1), 180);
}

// --- files and folders ---------------------------------------------------------------------------

bool fileExists(const char* path) {
    if (!path || !*path) return false;
    FsInfo info;
    if (!fsStat(path, &info) || info.isDir) return false;
    FILE* f = fsOpen(path, "r");
    if (!f) return false;
    fclose(f);
    return true;
}

bool dirExists(const char* path) {
    FsInfo info;
    return path && *path && fsStat(path, &info) && info.isDir;
}

long long fileSize(const char* path) {
    FsInfo info;
    return fsStat(path, &info) ? info.size : 0;
}

int fileCountLines(const char* path) {
    if (!path || !*path) return 0;
    FILE* f = fsOpen(path, "r");
    if (!f) {
        fprintf(stderr, "fileCountLines: cannot open %s; 0 lines\n", path);
        return 0;
    }
    int lines = 0;
    int c;
    while ((c = getc(f)) != EOF) {
        if (c == '\n') {
            lines++;
        } else if (c == '\r') {
            lines++;
            int d = getc(f);
            if (d != '\n' && d != EOF) ungetc(d, f);
        }
    }
    fclose(f);
    return lines;
}

int dirCreate(const char* path) {
    if (!path || !*path) return 0;
    if (fsMakeDirs(path)) return 1;
    fprintf(stderr, "dirCreate: cannot create folder %s\n", path);
    return 0;
}

int dirRemove(const char* path) {
    std::string last = pathGetLastName(path ? path : "");
    if (!path || !*path || fsIsRootLike(path) || last == "." || last == "..") {
        fprintf(stderr,
                "dirRemove: refused to remove \"%s\" (empty, root, drive or relative dots)\n",
                path ? path : "(null)");
        return 0;
    }
    if (!dirExists(path)) return 0;
    if (fsRemoveTree(path)) return 1;
    fprintf(stderr, "dirRemove: folder %s not removed completely\n", path);
    return 0;
}

bool dirRemoveAllowed(const char*) { return false; }

Array<char>* dirList(const char* folder, const char* patterns, int withFolder) {
    return listFolder("dirList", folder, patterns, false, false, withFolder != 0);
}

Array<char>* dirListAll(const char* folder, const char* patterns, int recurse) {
    return listFolder("dirListAll", folder, patterns, true, recurse != 0, true);
}

char* getLocalIp() {
    static char ip[64];
    if (!fsHostIPv4(ip, sizeof(ip))) strcpy(ip, "127.0.0.1");
    return ip;
}
