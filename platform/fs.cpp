// File-system seam on POSIX: stat, opendir, mkdir, nftw, readlink, realpath, flock, gethostname.
#include "platform/fs.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <ftw.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <strings.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "platform/net_socket.h"

namespace {

std::string withSlashes(const char* path) {
    std::string s(path);
    for (char& c : s)
        if (c == '\\') c = '/';
    return s;
}

// Uses lstat, so a dangling link counts as existing.
bool exists(const std::string& p) {
    struct stat st;
    return lstat(p.c_str(), &st) == 0;
}

// Splits at '/', dropping empty components (repeated separators).
std::vector<std::string> components(const std::string& p) {
    // The leading '/' is lost here: "/a//b/" and "a/b" both give "a", "b". Callers look at the
    // first character of the path to tell them apart.
    std::vector<std::string> out;
    size_t i = 0;
    while (i < p.size()) {
        size_t j = p.find('/', i);
        if (j == std::string::npos) j = p.size();
        if (j > i) out.push_back(p.substr(i, j - i));
        i = j + 1;
    }
    return out;
}

std::string joinComponent(const std::string& base, const std::string& name) {
    // An empty base stands for the working folder, so the result stays relative.
    if (base.empty()) return name;
    if (base.back() == '/') return base + name;
    return base + "/" + name;
}

// The entry of folder dir whose name equals name without regard to case; empty when none.
std::string findNoCase(const std::string& dir, const std::string& name) {
    DIR* d = opendir(dir.empty() ? "." : dir.c_str());
    if (!d) return std::string();
    std::string found;
    while (struct dirent* e = readdir(d)) {
        // The first match in readdir order wins, and that order is unspecified when several names
        // differ only in case.
        if (strcasecmp(e->d_name, name.c_str()) == 0) {
            found = e->d_name;
            break;
        }
    }
    closedir(d);
    return found;
}

// Resolves the first n components of p component by component, each exactly or else without
// regard to case. Returns false when one is missing.
bool resolvePrefix(const std::string& p, size_t n, std::string* out) {
    std::vector<std::string> parts = components(p);
    std::string cur = (!p.empty() && p[0] == '/') ? "/" : "";
    for (size_t i = 0; i < n && i < parts.size(); i++) {
        const std::string& name = parts[i];
        std::string next = joinComponent(cur, name);
        // "." and ".." are kept as written, and an exact name is preferred, so the folder is
        // scanned only for names that are missing as spelled.
        if (name == "." || name == ".." || exists(next)) {
            cur = next;
            continue;
        }
        std::string other = findNoCase(cur, name);
        if (other.empty()) return false;
        cur = joinComponent(cur, other);
    }
    *out = cur;
    return true;
}

}  // namespace

bool fsHasDrive(const char* path) {
    return path && path[0] && path[1] == ':' &&
           ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
}

std::string fsResolveExisting(const char* path) {
    if (!path || !*path || fsHasDrive(path)) return std::string();
    // The path is tried exactly as given before '\\' is converted, since a POSIX file name may
    // itself contain a backslash.
    if (exists(path)) return path;
    std::string p = withSlashes(path);
    if (exists(p)) return p;
    std::string out;
    size_t n = components(p).size();
    if (n == 0 || !resolvePrefix(p, n, &out)) return std::string();
    return exists(out) ? out : std::string();
}

std::string fsResolveForCreate(const char* path) {
    if (!path || !*path || fsHasDrive(path)) return std::string();
    if (exists(path)) return path;
    std::string p = withSlashes(path);
    if (exists(p)) return p;
    std::vector<std::string> parts = components(p);
    if (parts.empty()) return p;
    // Resolve the longest existing prefix; keep the rest as given.
    size_t n = parts.size();
    std::string base;
    while (n > 0 && !resolvePrefix(p, n, &base)) n--;
    // resolvePrefix leaves base untouched when it fails, so with no prefix found the start is set
    // here. Example: for "Data/New/x.txt" with only "data" on disk, n drops from 3 to 1, base is
    // "data", and the rest is appended to give "data/New/x.txt".
    if (n == 0) base = (p[0] == '/') ? "/" : "";
    for (size_t i = n; i < parts.size(); i++) base = joinComponent(base, parts[i]);
    return base;
}

FILE* fsOpen(const char* path, const char* mode) {
    if (!path || !*path || !mode || fsHasDrive(path)) return nullptr;
    // The path as given goes first and the fallbacks serve only when that fails. A "w" open whose
    // folder exists as spelled therefore creates the name as given, even beside one that differs
    // only in case.
    FILE* f = fopen(path, mode);
    if (f) return f;
    std::string p = mode[0] == 'r' ? fsResolveExisting(path) : fsResolveForCreate(path);
    // An unchanged path would only repeat the open that just failed.
    if (p.empty() || p == path) return nullptr;
    return fopen(p.c_str(), mode);
}

bool fsStat(const char* path, FsInfo* out) {
    FsInfo info;
    std::string p = fsResolveExisting(path);
    if (!p.empty()) {
        struct stat st;
        struct stat lst;
        bool haveTarget = stat(p.c_str(), &st) == 0;
        bool haveLink = lstat(p.c_str(), &lst) == 0;
        // A dangling link fails stat but passes lstat: it is reported as existing and as a link,
        // with size 0 and the other flags false.
        info.exists = haveTarget || haveLink;
        info.isLink = haveLink && S_ISLNK(lst.st_mode);
        if (haveTarget) {
            info.isDir = S_ISDIR(st.st_mode);
            info.size = (long long)st.st_size;
            // The mode bits are tested as well because access grants root writing even when no
            // write bit is set.
            info.readOnly = (st.st_mode & 0222) == 0 || access(p.c_str(), W_OK) != 0;
        }
    }
    // Written on failure too, so the caller gets default values and not stale ones.
    if (out) *out = info;
    return info.exists;
}

FsKind fsKindAt(const char* path, bool followLinks) {
    struct stat st;
    if ((followLinks ? stat(path, &st) : lstat(path, &st)) != 0) return FsKind::None;
    if (S_ISREG(st.st_mode)) return FsKind::File;
    if (S_ISDIR(st.st_mode)) return FsKind::Folder;
    return S_ISLNK(st.st_mode) ? FsKind::Link : FsKind::Other;
}

std::string fsRealPath(const char* path) {
    char buffer[PATH_MAX];
    if (!realpath(path, buffer)) return std::string();
    return buffer;
}

int fsUnlink(const char* path) { return unlink(path) == 0 ? 0 : errno; }

bool fsReadSmallFile(const char* path, long long maxSize, std::string* text) {
    text->clear();
    const int fd = open(path, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    // The limit is exclusive: with maxSize 100, a file of 99 bytes is read, while one of 100
    // leaves the text empty and the result still true.
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size < maxSize) {
        char buffer[4096];
        ssize_t n;
        while ((n = ::read(fd, buffer, sizeof buffer)) > 0) text->append(buffer, static_cast<size_t>(n));
    }
    close(fd);
    return true;
}

bool fsListDir(const char* path, std::vector<FsEntry>& out) {
    std::string p = fsResolveExisting(path);
    if (p.empty()) return false;
    DIR* d = opendir(p.c_str());
    if (!d) return false;
    while (struct dirent* e = readdir(d)) {
        if (strcmp(e->d_name, ".") == 0 || strcmp(e->d_name, "..") == 0) continue;
        FsEntry entry;
        entry.name = e->d_name;
        std::string full = joinComponent(p, entry.name);
        struct stat lst;
        struct stat st;
        // isLink comes from lstat and isDir from stat, so a link to a folder sets both. An entry
        // that vanishes or dangles is still listed, with isDir false.
        if (lstat(full.c_str(), &lst) == 0) entry.isLink = S_ISLNK(lst.st_mode);
        if (stat(full.c_str(), &st) == 0) entry.isDir = S_ISDIR(st.st_mode);
        // Entries are appended; whatever out already held stays in front of them.
        out.push_back(entry);
    }
    closedir(d);
    return true;
}

bool fsMakeDirs(const char* path) {
    std::string p = fsResolveForCreate(path);
    if (p.empty()) return false;
    std::vector<std::string> parts = components(p);
    std::string cur = (p[0] == '/') ? "/" : "";
    for (const std::string& name : parts) {
        cur = joinComponent(cur, name);
        // EEXIST is normal for the folders already there, but it is also what a plain file gives,
        // so the stat after the loop decides whether the whole path really is a folder.
        if (mkdir(cur.c_str(), 0777) != 0 && errno != EEXIST) return false;
    }
    struct stat st;
    if (stat(p.c_str(), &st) != 0) return false;
    if (!S_ISDIR(st.st_mode)) {
        errno = ENOTDIR;   // what is there is a file: the mkdir's EEXIST would mislead
        return false;
    }
    return true;
}

bool fsMakeDir(const char* path, int mode) {
    return path && *path && mkdir(path, static_cast<mode_t>(mode)) == 0;
}

bool fsIsRootLike(const char* path) {
    // Null counts as root-like, which errs towards refusal for a caller about to remove something.
    if (!path) return true;
    std::string p = withSlashes(path);
    bool drive = fsHasDrive(p.c_str());
    std::string rest = drive ? p.substr(2) : p;
    // Only separators and dots after an optional drive, anchored at the root or the drive:
    // "", "/", "//", "/.", "/..", "C:", "C:/" (while ".", "./" are the working folder).
    bool onlyRootChars = rest.find_first_not_of("/.") == std::string::npos;
    return onlyRootChars && (drive || rest.empty() || rest[0] == '/');
}

namespace {
// nftw hands its callback no user data, so failures are passed back through this flag.
// fsRemoveTree clears it before each walk; two walks at the same time would share it.
bool g_removeFailed = false;

int removeEntry(const char* path, const struct stat*, int kind, struct FTW*) {
    // With FTW_DEPTH a folder arrives as FTW_DP after its contents, when rmdir can succeed; the
    // other kinds go to unlink.
    int rc = (kind == FTW_DP) ? rmdir(path) : unlink(path);
    // An entry that is already gone is as good as removed.
    if (rc != 0 && errno != ENOENT) g_removeFailed = true;
    return 0;  // go on with the rest
}
}  // namespace

bool fsRemoveTree(const char* path) {
    if (!path || !*path || fsIsRootLike(path)) return false;
    std::string given = withSlashes(path);
    std::vector<std::string> parts = components(given);
    // A final "." or ".." would name the folder itself or its parent and not an entry, as in
    // "a/..", so it is refused before anything is resolved.
    if (parts.empty() || parts.back() == "." || parts.back() == "..") return false;
    std::string p = fsResolveExisting(path);
    // No trailing separator: "link/" would make lstat and nftw look through a link.
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    // Tested again because the path has changed since the first check, through resolving and the
    // loss of its trailing separators.
    if (p.empty() || fsIsRootLike(p.c_str())) return false;
    struct stat lst;
    if (lstat(p.c_str(), &lst) != 0) return false;
    if (!S_ISDIR(lst.st_mode)) return unlink(p.c_str()) == 0;  // a file or a link itself
    g_removeFailed = false;
    // FTW_PHYS: links are reported as links and removed, never followed.
    // FTW_MOUNT: stay on the folder's own file system.
    if (nftw(p.c_str(), removeEntry, 32, FTW_DEPTH | FTW_PHYS | FTW_MOUNT) != 0) return false;
    // The walk goes on past failures, so its own result proves little: success needs a clear flag
    // and the top folder gone.
    return !g_removeFailed && lstat(p.c_str(), &lst) != 0;
}

std::string fsCurrentDir() {
    char here[PATH_MAX];
    if (!getcwd(here, sizeof here)) return std::string();
    return here;
}

// What the symbolic link at link names; "" when it cannot be read.
static std::string linkTarget(const char* link) {
    char buf[4096];
    // readlink adds no terminator, so the string is built from the returned length; a longer
    // target would be cut at the buffer size.
    const ssize_t n = readlink(link, buf, sizeof buf);
    return n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
}

std::string fsModulePath() { return linkTarget("/proc/self/exe"); }

std::string fsStreamPath(FILE* f) {
    if (!f) return std::string();
    char link[64];
    // The kernel keeps a link for each open descriptor here, so the name comes from the system and
    // not from the path the stream was opened with.
    snprintf(link, sizeof link, "/proc/self/fd/%d", fileno(f));
    return linkTarget(link);
}

bool fsHostIPv4(char* out, size_t size) {
    if (!out || size < 8) return false;
    char host[256];
    if (gethostname(host, sizeof(host) - 1) != 0) return false;
    // gethostname may leave a cut name unterminated.
    host[sizeof(host) - 1] = 0;
    in_addr address{};
    if (!netLookUp(host, &address.s_addr)) return false;
    return inet_ntop(AF_INET, &address, out, (socklen_t)size) != nullptr;
}

bool fsLockExclusive(FILE* f) {
    if (!f) return false;
    int rc;
    do {
        // flock can be interrupted by a signal while it waits, so EINTR only starts the wait
        // again. The lock belongs to the open file: a second fopen of the same file, even in this
        // process, has to wait for it.
        rc = flock(fileno(f), LOCK_EX);
    } while (rc != 0 && errno == EINTR);
    return rc == 0;
}

void fsUnlock(FILE* f) {
    // Nothing is flushed here, so buffered writes must be flushed before the unlock if they are to
    // land under the lock.
    if (f) flock(fileno(f), LOCK_UN);
}

long long fsOpenFileSize(FILE* f) {
    struct stat st;
    // fstat sees only what has reached the file; bytes still in the stream's buffer are not
    // counted.
    if (!f || fstat(fileno(f), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    return (long long)st.st_size;
}

bool fsTruncate(FILE* f, long long size) {
    // Without the flush, buffered bytes could be written after the cut and lengthen the file
    // again. The stream position is not moved.
    if (!f || fflush(f) != 0) return false;
    return ftruncate(fileno(f), (off_t)size) == 0;
}
