// Generic layer operations (see map_layer.h).
#include "maps/map_layer.h"

#include "core/folders.h"
#include "core/log_file.h"
#include "core/paths.h"
#include "maps/map_text.h"
#include "platform/fs.h"

// Keeps a layer's path, display name and hooks in step while it is loaded, saved, copied or
// queried. setPath relocates a data-tree path through localPath, runs the virtual load, and takes
// the display name from the file only when that succeeds. saveOwnFile relocates the same way but
// then restores the stored path. mapCut counts a terminator in its width, so width 80 keeps 79
// bytes.
std::string mapCut(const std::string& text, size_t width) {
  return text.size() < width ? text : text.substr(0, width - 1);
}

MapLayer::MapLayer(int kind, const char* tagText, const char* folderText, const char* labelText)
    : kindCode(kind), tag(tagText), folder(folderText), label(labelText) {}

void MapLayer::setDisplayName(const char* fileName) {
  std::string name = fileName ? fileName : "";
  for (char& c : name)
    if (c == ' ') c = '_';
  displayName = mapCut(name, 80);
}

void MapLayer::setPath(const char* text) {
  if (!text || !*text) {
    displayName.clear();
    return;
  }
  path = localPath(mapCut(text, 256));
  if (load(path.c_str()) > 0) setDisplayName(pathGetName(path.c_str()));
}

std::string MapLayer::localPath(const std::string& stored) const {
  // A layer built with a null tag or folder is never relocated.
  if (!tag || !folder || !pathIsInDataTree(stored.c_str(), tag)) return stored;
  // Only a plain file name moves into the layer folder, so that the new path stays inside
  // the data folder.
  const char* data = getCorvaneData();
  const std::string name = pathGetName(stored.c_str());
  if (!data || !*data || name.empty() || name == "." || name == "..") return stored;
  return mapCut(std::string(data) + "/" + folder + "/" + name, 256);
}

void MapLayer::keepPath(const std::string& text) {
  path = mapCut(text, 256);
  if (!path.empty() && logFile)
    std::fprintf(logFile, "%s layer: %s kept as its path; not loaded by this build\n", label,
                 path.c_str());
}

int MapLayer::load(const char* file) {
  if (logFile)
    std::fprintf(logFile, "%s layer: %s not loaded; this build reads no %s files\n", label,
                 file ? file : "", label);
  return 0;
}

int MapLayer::save(const char* file) {
  (void)file;
  return 0;
}

int MapLayer::saveOwnFile() {
  if (path.empty()) return 0;
  // A path of the data tree is written where this install reads it from.
  // The layer keeps the data tree's name, which the database stores, whatever name its own
  // save takes.
  const std::string stored = path;
  const std::string target = localPath(stored);
  // Nothing was relocated, so no folder is made here and path stays as save leaves it.
  if (target == stored) return save(target.c_str());
  const std::string parent = pathGetDir(target.c_str());
  if (!parent.empty() && !dirExists(parent.c_str())) fsMakeDirs(parent.c_str());
  const int written = save(target.c_str());
  path = stored;
  return written;
}

void MapLayer::copyTo(MapLayer* other) const {
  if (!other || other == this) return;
  copyGenericTo(other);
  copySettingsTo(other);
  // The settings are already in place, so a clear override that reset one of them would undo the
  // copy.
  other->clear();
  other->setPath(path.c_str());
  other->terrain = nullptr;
}

void MapLayer::writeNames(FILE* f) const {
  mapWriteToken(f, displayName);
  mapWriteToken(f, path);
}

int MapLayer::readNames(MapIn& in, std::string* file) {
  std::string name;
  if (!in.token("display name", &name) || !in.token("path", file)) return 0;
  // The name changes only after both lines are read. The path goes back to the caller, which
  // decides whether to load it or just keep it.
  displayName = mapCut(name, 80);
  return 1;
}

void MapLayer::copyGenericTo(MapLayer* other) const {
  other->displayName = displayName;
  other->hidden = hidden;
  other->kindCode = kindCode;
  other->options = options;
  other->altitudeHook = altitudeHook;
  other->queryHook = queryHook;
}

float MapLayer::altitude(const WCoord& position) {
  // ownAltitude sets missed but does not reset it, so it is cleared here. When a hook answers,
  // missed stays 0 and a lack of answer shows only in the returned value.
  missed = 0;
  return altitudeHook ? altitudeHook(&position, 0) : ownAltitude(position);
}

void MapLayer::query(int code, double value, double* out1, double* out2) {
  if (queryHook) queryHook(code, value, out1, out2);
  else ownQuery(code, value, out1, out2);
}
