// Writes the engine sources of a database folder with the watcher switch on (which no program
// of the product turns on), so that the build compiles the watcher classes of the logic
// fixture. Usage: codegen_gen_watchers <database folder> <out folder>.
#include <cstdio>
#include <string>

#include "codegen/codegen.h"
#include "codegen/driver/gen_program.h"
#include "database/database.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: codegen_gen_watchers <database folder> <out folder>\n", stderr);
    return 2;
  }
  genProcessSetUp();
  Database db;
  std::string why;
  if (!genLoadDatabase(db, argv[1], &why)) {
    std::fprintf(stderr, "%s\n", why.c_str());
    return 1;
  }
  GenOptions options;
  options.name = db.options.targetName;
  options.watchers = true;
  GenReport report;
  const int ok = generateDatabase(db, argv[2], options, report);
  for (const std::string& line : report.problems) std::fprintf(stderr, "%s\n", line.c_str());
  return ok ? 0 : 1;
}
