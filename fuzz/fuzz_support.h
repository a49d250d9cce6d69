// What the fuzz targets share: a scratch install folder made once per process (the install
// and data folders point at it, fresh application settings, ids drawn in memory), and the
// input written out as the file a reader opens.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The scratch install folder of this process, made (with its settings) on the first call.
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
