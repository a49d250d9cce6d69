// What the fuzz targets share: a scratch install folder made once per process (the install
// and data folders point at it, fresh application settings, ids drawn in memory), and the
// input written out as the file a reader opens.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

// The entry point of a target: each fuzz_<reader>.cpp defines LLVMFuzzerTestOneInput, which
// its build compiles under this name (fuzz/CMakeLists.txt); the entry point libFuzzer and the
// replay program call (fuzz_support.cpp) runs it, then releases the kernel's temporary strings.
extern "C" int fuzzTargetOneInput(const uint8_t* data, size_t size);

// The scratch install folder of this process, made (with its settings) on the first call, in
// the shared-memory file system (/dev/shm) when there is one.
const std::string& fuzzInstall();
// Writes size bytes of data to path (folders made as needed); false when it cannot.
bool fuzzWriteFile(const std::string& path, const uint8_t* data, size_t size);
// Empties the scratch log of the readers' diagnostics once it holds more than a megabyte, so
// that a long run of a target that loads and saves much does not fill the disk.
void fuzzTrimLog();
// Empties folder (removing it and what it holds, then making it again); false when it cannot.
bool fuzzFreshFolder(const std::string& folder);
// The first file (a path relative to the folders, sub-folders walked in name order) that is in
// only one of the folders or differs in a byte; empty when both hold the same files. The file
// skip (such a relative path) is not compared.
std::string fuzzFolderDifference(const std::string& a, const std::string& b,
                                 const std::string& skip = "");

// The rounds a save of a file holding counted text blocks may take to settle: one, and one
// more for each byte of the input (after its first, the target's pick) that a block
// normalises (CR, the block's markers 0xBC and 0xBD, a space), at most 64. A text that opens
// with blanks before a line end loses one of them with every save: the block's encoding
// writes a leading space as the CR marker, which reads back as a space, and folds a CR before
// a line end into it.
int fuzzTextRounds(const uint8_t* data, size_t size);
// Requires saves to settle: from first (the first save), next is called (read what the last
// save wrote, save it again, return the bytes) until it gives the save before it; the first
// rounds calls may still change the bytes (the format's normalising rounds), the one after
// must not. Otherwise it says so ("<what>: <file> saved, loaded and saved again differs
// from the save before"), keeps the last two saves beside file (".first", ".second") for the
// one who reads the fault, and stops the run.
void fuzzRequireSettled(std::string first, int rounds, const std::function<std::string()>& next,
                        const std::string& file, const std::string& what);
