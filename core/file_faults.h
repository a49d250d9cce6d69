// Why a path is no file to read, in the words of the lines that name it ("cannot read <path>:
// it is a folder"). The path is found with the file layer's rules (platform/fs.h).
#pragma once

#include <string>

// "" when the path (after the fallbacks) is a regular file that opens for reading; else
// kFsMissing ("it is missing") or "it is a link to nothing", "it is a link that loops", "it is
// a folder", "it is not a regular file", "it cannot be opened (<reason>)".
extern const char* const kFsMissing;
std::string fsReadFault(const char* path);
