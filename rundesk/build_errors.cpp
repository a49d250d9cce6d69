// Build-error files.
#include "rundesk/build_errors.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "core/paths.h"
#include "database/db_options.h"
#include "platform/dynlib.h"
#include "rundesk/text_lines.h"

namespace {

std::vector<std::string> lines;

}  // namespace

void clearErrors(const char* folder) {
  if (!folder || !*folder) return;
  for (const char* name : {"/io1.err", "/io2.err"}) {
    const std::string path = std::string(folder) + name;
    if (fileExists(path.c_str())) std::remove(path.c_str());
  }
}

void listErrors(const char* folder) {
  lines.clear();
  if (!folder || !*folder) return;
  for (const char* name : {"/io1.err", "/io2.err"}) {
    eachTextLine(std::string(folder) + name, 1023, [](const char* line) {
      if (!std::strstr(line, ".cpp(")) return;
      std::fputs(line, stdout);
      std::string kept = line;
      while (!kept.empty() && (kept.back() == '\n' || kept.back() == '\r')) kept.pop_back();
      lines.push_back(kept);
    });
  }
  std::fflush(stdout);
}

const std::vector<std::string>& errorLines() { return lines; }

int scanErrorFile(const char* path, int verdict) {
  eachTextLine(path ? path : "", 1023, [&verdict](const char* line) {
    if (std::strstr(line, "link.exe")) verdict = 0;
    if (std::strstr(line, "fatal error") || std::strstr(line, ") : error") ||
        std::strstr(line, "Error:"))
      verdict = 1;
  });
  return verdict;
}

int checkBuild(DbOptions* options, const char* nimbrelFolder, const char* genFolder) {
  if (!options) return -1;
  const bool com = options->targetKind == 2 && genFolder && *genFolder;
  std::string folder;
  if (nimbrelFolder && *nimbrelFolder)
    folder = nimbrelFolder;
  else if (com)
    folder = std::string(genFolder) + "/COM";
  else
    folder = options->getBuildPath() ? options->getBuildPath() : "";
  const std::string io1 = folder + "/io1.err", io2 = folder + "/io2.err";
  if (fileSize(io1.c_str()) <= 5) return -1;
  int verdict = 0;
  FILE* probe = std::fopen(io1.c_str(), "r");
  const bool opened = probe != nullptr;
  if (probe) std::fclose(probe);
  if (opened) verdict = scanErrorFile(io1.c_str(), 0);
  if (!opened || verdict == 0) {
    if (fileSize(io2.c_str()) <= 5) return -1;
    FILE* second = std::fopen(io2.c_str(), "r");
    if (!second) return 0;
    std::fclose(second);
    verdict = scanErrorFile(io2.c_str(), verdict);
    if (verdict == 0) return 0;
  }
  char found[1024];
  const bool built =
      com ? dynlibFindFile((std::string(genFolder) + "/COM").c_str(), "cvCOM.dll", found, sizeof found) != 0
          : fileExists((std::string(options->getBuildPath() ? options->getBuildPath() : "") + "/" +
                        options->targetName).c_str());
  return built ? 0 : 1;
}
