// Catalogue lists of the install folder.
#include "rundesk/catalogues.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/folders.h"
#include "core/log_file.h"
#include "core/paths.h"
#include "database/features.h"
#include "rundesk/text_lines.h"

namespace {

constexpr size_t kNameLimit = 49;

void say(const std::string& text) {
  std::printf("%s\n", text.c_str());
  std::fflush(stdout);
  if (logFile) {
    std::fprintf(logFile, "%s\n", text.c_str());
    std::fflush(logFile);
  }
}

// Calls f on every non-comment line of <install>/<folder>/<name> (lines cut to 256
// characters); false when the file does not open.
template <class F>
bool eachCatalogueLine(const char* folder, const char* name, F f) {
  const char* install = getCorvaneDir();
  if (!install || !*install || !name || !*name) return false;
  const std::string path = std::string(install) + "/" + folder + "/" + name;
  return eachTextLine(path, 256, [&f](const char* line) {
    if (std::strncmp(line, "//", 2) != 0) f(line);
  });
}

bool namesFit(const std::vector<std::string>& fields, const char* what) {
  for (size_t i = 1; i < fields.size() && i < 5; i++) {
    if (fields[i].size() > kNameLimit) {
      say(std::string(what) + " entry refused: \"" + fields[i].substr(0, 60) +
          "...\" is longer than 49 characters");
      return false;
    }
  }
  return true;
}

}  // namespace

std::vector<std::string> catalogueFields(const char* line) {
  std::vector<std::string> out;
  const char* p = line ? line : "";
  while (*p && *p != '\n' && *p != '\r') {
    while (*p == '\t') p++;
    if (!*p || *p == '\n' || *p == '\r') break;
    std::string field;
    while (*p && *p != '\t' && *p != '\n' && *p != '\r') field += *p++;
    out.push_back(field);
  }
  return out;
}

int loadFeatureList(const char* name, bool required) {
  int added = 0;
  const bool opened = eachCatalogueLine("Feature", name, [&added](const char* line) {
    const std::vector<std::string> fields = catalogueFields(line);
    FeatureDef def;
    if (fields.size() != 5 || !FeatureConfig::parseLine(line, &def)) return;
    if (!namesFit(fields, "Feature")) return;
    if (!isPlainName(fields[2].c_str())) {
      say("Feature entry refused: the library name \"" + fields[2] +
          "\" holds a folder part or \"..\"");
      return;
    }
    if (!featureLibs()) setFeatureLibs(new FeatureLibs);   // the process's, kept to the end
    FeatureLibs* libs = featureLibs();
    if (!libs->find(def.name)) libs->add(def);
    added++;
    char message[512] = "";
    const int r = libs->bind(def.name, message, sizeof message);
    if (r > 0) return;
    if (r == 0) {   // not found: the message names what is missing
      say(message[0] ? message : std::string("Cannot bind the feature kind ") + def.name);
      return;
    }
    char text[1024];
    if (message[0])
      std::snprintf(text, sizeof text, "%s\nError Code: %d", message, r);
    else
      std::snprintf(text, sizeof text, "Problem Loading:\n%s/Feature/%s.dll\nError Code: %d",
                    getCorvaneDir(), def.dll, -r);
    say(text);
  });
  // Without an install folder the caller says that instead.
  const char* install = getCorvaneDir();
  if (required && !added && install && *install) {
    const std::string path = std::string(install) + "/Feature/" + (name ? name : "");
    say(opened ? "The feature catalogue " + path + " lists no feature library"
               : "Cannot open the feature catalogue " + path + ": no feature library is loaded");
  }
  return added;
}

std::vector<SpriteCatalogueEntry>& spriteTable() { return spriteCatalogue().entries; }

int loadSpriteList(const char* name) {
  const char* install = getCorvaneDir();
  if (!install || !*install || !name || !*name) return 0;
  const int user = std::strcmp(name, "sprites_user.lst") == 0 ? 1 : 0;
  SpriteCatalogue read;
  const std::string path = std::string(install) + "/Sprite/" + name;
  if (!spriteReadListFile(read, path.c_str(), user)) return 0;  // a missing file changes nothing
  SpriteCatalogue& catalogue = spriteCatalogue();
  std::vector<SpriteCatalogueEntry> kept;
  for (const SpriteCatalogueEntry& e : catalogue.entries)
    if (e.user != user) kept.push_back(e);
  kept.insert(kept.end(), read.entries.begin(), read.entries.end());
  catalogue.entries = kept;
  return 0;
}
