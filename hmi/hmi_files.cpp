// ".hmi" files: the HMI root with the sprite files of its managers beside it.

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "core/file_faults.h"
#include "core/folders.h"
#include "core/paths.h"
#include "dbobj/base_item.h"
#include "dbobj/services.h"
#include "hmi/sprite_mgr.h"
#include "platform/fs.h"
#include "core/whole_file.h"

namespace {

// Writes an HMI as one text file plus a sprite file for each manager that has sprites, and reads
// such a set back. The text file holds a header line with version and manager count, a line per
// manager, then the root record; export and import must keep to the same order. Both take their
// paths from placeOf. Import fills a separate HmiSprites first and moves its contents into this
// one only after all reading has succeeded.
constexpr int kHmiFileVersion = 610;
// Above this both the version and the count say the file holds no header and no root.
constexpr int kHeaderless = 10000;

// Folder (no trailing separator), file name and base name of an ".hmi" path.
struct HmiPlace {
  std::string folder, file, base;
  bool shared = false;  // the data folder's "shared" folder, the path naming no folder
};

// Gives 0 when the base or file name is not a plain one. "/a/b/map" becomes folder "/a/b", file
// "map.hmi" and base "map". Only the last extension is cut, so "x.y.hmi" has the base "x.y".
int placeOf(const char* path, HmiPlace* out) {
  const std::string p = path ? path : "";
  const size_t cut = p.find_last_of("/\\");
  std::string name = cut == std::string::npos ? p : p.substr(cut + 1);
  if (!pathHasExt(name.c_str())) name += ".hmi";
  const size_t dot = name.find_last_of('.');
  out->base = dot == std::string::npos ? name : name.substr(0, dot);
  out->file = name;
  if (!isPlainName(out->base.c_str()) || !isPlainName(name.c_str())) return 0;
  if (cut != std::string::npos)
    out->folder = cut == 0 ? std::string("/") : p.substr(0, cut);
  else
  {
    out->folder = std::string(getCorvaneData()) + "/shared";
    out->shared = true;
  }
  return 1;
}

std::string sptPathOf(const HmiPlace& at, const SpriteMgr* m) {
  // For "/a/map.hmi" and a manager named M this is "/a/map/M.spt".
  return at.folder + "/" + at.base + "/" + m->name + ".spt";
}

}  // namespace

int HmiSprites::exportHmi(const char* path) {
  HmiPlace at;
  if (!placeOf(path, &at)) {
    kernelReport("HMI export: %s is not a file name the HMI can be written to\n",
                 path ? path : "(none)");
    return 0;
  }
  if (at.shared) fsMakeDir(at.folder.c_str(), 0755);  // a fresh data folder lacks it
  const std::string file = at.folder + "/" + at.file;
  FILE* f = wholeFileCreateAsGiven(file.c_str());
  if (!f) {
    kernelReport("HMI export: cannot write %s\n", file.c_str());
    return 0;
  }
  // The sprite folder has to exist before the loop below calls writeSpt.
  if (countUsedManagers() > 0) fsMakeDir((at.folder + "/" + at.base).c_str(), 0755);
  fprintf(f, "%d\t%d\n", kHmiFileVersion, managers.count());
  for (int i = 0; i < managers.count(); i++) {
    SpriteMgr* m = managers.get(i);
    if (m->sprites.count() == 0) {
      // An empty manager still takes a line, so the number of lines matches the count in the
      // header; import skips the word.
      fprintf(f, "NULL\n");
      continue;
    }
    fprintf(f, "%s\n", m->name);
    if (!m->writeSpt(at.folder.c_str(), at.base.c_str())) {
      kernelReport("HMI export: cannot write the sprite file %s\n", sptPathOf(at, m).c_str());
      // Gives up the main file, but sprite files already written for earlier managers stay on
      // disk.
      wholeFileAbandon(f);
      return 0;
    }
  }
  int ok = write(f);
  if (!wholeFileFinish(f, ok)) ok = 0;
  if (!ok) kernelReport("HMI export: %s could not be written whole\n", file.c_str());
  return ok;
}

int HmiSprites::importHmi(const char* path, int merge) {
  clearSelection();
  HmiPlace at;
  FILE* f = path ? fopen(path, "r") : nullptr;
  if (!f || !placeOf(path, &at)) {
    if (f) fclose(f);
    kernelReport("HMI import: cannot read %s\n", path ? path : "(none)");
    return 0;
  }
  auto fail = [&](const std::string& why) {
    fclose(f);
    kernelReport("HMI import: %s: %s; the HMI is left as it was\n", path, why.c_str());
    return 0;
  };
  int v = 0, n = 0;
  if (fscanf(f, "%d\t%d\n", &v, &n) != 2) return fail("the header line is missing");
  // Both numbers must be above 10000. "610\t3" is an ordinary header followed by three manager
  // lines; 20000 and 20000 send reading back to the start of the file. A count above 10000 beside
  // a smaller version is refused below.
  const bool headerless = v > kHeaderless && n > kHeaderless;
  if (headerless) {
    rewind(f);
  } else if (v <= 0 || n < 0 || n > kHeaderless) {
    return fail("the header line " + std::to_string(v) + "\t" + std::to_string(n) +
                " is not a version and a manager count");
  }

  // The file is read into a fresh HMI with this one's plug-ins and settings.
  std::unique_ptr<HmiSprites> fresh(new HmiSprites);
  copyTo(fresh.get());
  Array<Sprite> freshList;
  fresh->current = &freshList;
  for (int i = 0; i < n; i++) {
    std::string name;
    const int got = dbReadWord(f, name, 79);
    if (got == 0) break;  // the end of the file
    if (got < 0 || !isPlainName(name.c_str()))
      return fail("manager name " + std::to_string(i + 1) + " is too long or not a name");
    if (name == "NULL") continue;
    SpriteMgr* m = fresh->findMgrByName(name.c_str());
    if (!m) {
      kernelReport("HMI import: %s: this installation has no sprite manager %s; its sprites "
                   "are not read\n", path, name.c_str());
      continue;
    }
    // A missing file leaves its manager empty; one that is there must read.
    const std::string spt = sptPathOf(at, m);
    const std::string fault = fsReadFault(spt.c_str());
    if (!fault.empty() && fault != kFsMissing)
      return fail("the sprite file " + spt + " cannot be read: " + fault);
    // A 0 from readSpt is an error only when no fault was found beforehand, which lets a missing
    // file pass.
    if (!m->readSpt(at.folder.c_str(), at.base.c_str(), 0) && fault.empty())
      return fail("the sprite file " + spt + " cannot be read");
  }
  if (!headerless && !fresh->read(f, v, 0)) return fail("the HMI root is cut short or malformed");
  // No failure is returned from here on, so the moves below need no way back.
  fclose(f);

  // The fresh HMI's sprites and panels move into this one.
  if (!merge) {
    clearPanels();
    dropManagers();
    for (int i = 0; i < fresh->managers.count(); i++) managers.addElem(fresh->managers.get(i));
    // The managers now belong to this HMI; fresh must not still list them when it is destroyed.
    fresh->managers.clear();
    for (int i = 0; i < managers.count(); i++) {
      SpriteMgr* m = managers.get(i);
      m->hmi = this;
      for (int j = 0; j < m->sprites.count(); j++) m->sprites.get(j)->setHmi(this);
    }
    if (!headerless) {
      copyFrom(*fresh);
      winSelector.takeFrom(fresh->winSelector);
      hudSelector.takeFrom(fresh->hudSelector);
    }
  } else {
    for (int i = 0; i < fresh->managers.count(); i++) {
      SpriteMgr* from = fresh->managers.get(i);
      SpriteMgr* to = findMgrByName(from->name);
      // Sprites of a manager this HMI lacks stay in fresh and are dropped with it.
      if (!to) continue;
      for (int j = 0; j < from->sprites.count(); j++) {
        Sprite* s = from->sprites.get(j);
        s->manager = to;
        s->setHmi(this);
        to->addSprite(s);
      }
      // The sprites are in the other manager's list now, so this one must let go of them.
      from->sprites.clear();
    }
    // A merge takes the file's settings over the present ones but leaves both selectors alone,
    // unlike a replacement.
    if (!headerless) {
      disabled = fresh->disabled;
      for (int i = 0; i < 4; i++) settings[i] = fresh->settings[i];
      border = fresh->border;
      afterBorder = fresh->afterBorder;
      menu = fresh->menu;
      frameLimit = fresh->frameLimit;
      setting3 = fresh->setting3;
      displayPeriod = fresh->displayPeriod;
      color = fresh->color;
      title = fresh->title;
    }
  }
  for (size_t i = 0; i < fresh->panels.size(); i++) {
    fresh->panels[i]->hmi = this;
    // A merge replaces panels by position: with three panels here and two in the file, the first
    // two are replaced and the third stays; with four in the file, the fourth is appended. Without
    // merge the list was cleared above, so each panel is appended.
    if (merge && i < panels.size())
      panels[i] = std::move(fresh->panels[i]);
    else
      panels.push_back(std::move(fresh->panels[i]));
  }
  fresh->panels.clear();
  // It may point to a list inside a panel that has just moved, or to freshList, which is destroyed
  // before fresh.
  fresh->current = nullptr;
  // The old pointer may refer to a panel that was cleared or replaced, so it is set anew, or to
  // null when there are no panels.
  current = panels.empty() ? nullptr : &panels[0]->sprites;
  prepare();
  return 1;
}
