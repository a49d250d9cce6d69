// What three viewer kinds do with files of their outside front end: the Triton and SilverLining
// configuration files (sections, groups of comments and settings), the Nimbrel project file
// and configuration sources, the Qt and Nimbrel start and build commands, and the GEarth
// kind's initial KML document.
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/folders.h"
#include "core/paths.h"
#include "core/strings.h"
#include "core/temp_strings.h"
#include "core/text_io.h"
#include "database/database.h"
#include "database/features.h"
#include "database/preferences.h"
#include "database/scenario.h"
#include "dbobj/services.h"
#include "dbobj/viewer_list.h"
#include "hmi/viewer.h"
#include "hmi/viewer_def.h"
#include "core/whole_file.h"

namespace {

// The KML 2.2 namespaces and the arrow of the standard icon set.
const char* const kKmlNamespace = "http://www.opengis.net/kml/2.2";
const char* const kKmlExtNamespace = "http://www.google.com/kml/ext/2.2";
const char* const kArrowIcon = "http://maps.google.com/mapfiles/kml/shapes/arrow.png";

// A whole line of any length without its line end; false at the end of the file.
bool readLine(FILE* f, std::string* line) {
  // The caller's string is emptied first, so one string can be reused across calls. A true result
  // with an empty string is a blank line, and false alone marks the end of the file, so a loop has
  // to test the result and not the text.
  line->clear();
  char buf[1024];
  bool any = false;
  while (std::fgets(buf, sizeof buf, f) != nullptr) {
    any = true;
    *line += buf;
    // One fgets call takes at most 1023 characters, so a line of 1500 characters needs two rounds.
    // The loop stops at the line feed, or at the end of the file for a last line without one,
    // which still returns true.
    if (!line->empty() && line->back() == '\n') break;
  }
  while (!line->empty() && (line->back() == '\n' || line->back() == '\r')) line->pop_back();
  return any;
}

// The text as the inside of a C string literal.
std::string cLiteral(const std::string& text) {
  std::string out;
  for (char c : text) {
    // A backslash or quote gets a backslash in front, so the four characters a\b" become a\\b\".
    // Without this, a Windows path inside an #include or string literal would end early or turn
    // into escape sequences.
    if (c == '\\' || c == '"') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else {
      out += c;
    }
  }
  return out;
}

// Single quotes keep a POSIX shell from expanding anything inside. A quote in the text closes the
// string, adds an escaped quote and opens it again, so it's becomes 'it'\''s'. An empty text gives
// '', which the shell still sees as one argument.
std::string shellQuoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

bool isProgramName(const char* name) {
  const size_t n = std::strlen(name);
  // Accepts 1 to 79 characters with no digit in front. "viewer2" passes; "2view", "a.out" and "my
  // viewer" do not. The character ranges are written out, so the locale has no influence on the
  // answer.
  if (n == 0 || n > 79 || (name[0] >= '0' && name[0] <= '9')) return false;
  for (size_t i = 0; i < n; i++) {
    const char c = name[i];
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'))
      return false;
  }
  return true;
}

// The way from a definition to its database runs over the owning viewer and that viewer's list. A
// definition without an owner, or one not yet held by a list, gives null, so callers test the
// result.
Database* databaseOf(ViewerDef* def) {
  ViewerList* list = def->ownerList();
  return list != nullptr ? list->database : nullptr;
}

// The line starts with the word, only blanks and tabs before it.
bool startsWith(const std::string& line, const char* word) {
  const size_t first = line.find_first_not_of(" \t");
  return first != std::string::npos && line.compare(first, std::strlen(word), word) == 0;
}

// Returns a pointer into the argument and copies nothing, so the result lives as long as path
// does. "C:/qt/build" gives "/qt/build".
const char* strippedDrive(const char* path) {
  return pathHasDrive(path) ? path + 2 : path;
}

// Section 114: the NMAKE build commands of a Qt-built front end (text only).
void writeBuildCommands(FILE* f, const char* folder, Database* db) {
  // The drive goes on a line of its own before the cd, because cd in the Windows command shell
  // does not switch the current drive. In the debug case the two io files land in the folder just
  // entered; the release case names the database's build path for them.
  fprintf(f, "%s\n", pathGetDrive(folder));
  fprintf(f, "cd %s\n", strippedDrive(folder));
  if (db != nullptr && db->options.debugBuild) {
    fprintf(f, "nmake -f Makefile.Debug 1> io1.err 2> io2.err\n");
  } else {
    const char* build = db != nullptr ? db->options.getBuildPath() : "";
    fprintf(f, "nmake -f Makefile.Release 1> %s/io1.err 2> %s/io2.err\n", build, build);
  }
}

// Creates path holding text; skipped silently when it cannot be created.
void writeSmallFile(const std::string& path, const std::string& text) {
  FILE* f = wholeFileCreate(path.c_str());
  if (f == nullptr) return;
  std::fputs(text.c_str(), f);
  wholeFileCommit(f);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Configuration sections

CfgSetting::~CfgSetting() { std::free(verbatim); }

// The modes match how loadConfig allocates: comment lines come from strAlloc and are freed,
// settings come from new and are deleted. Elements added from elsewhere must be allocated the same
// way.
CfgGroup::CfgGroup() : comments("comments"), settings("settings") {
  comments.mode = MFREE;
  settings.mode = MDELETE;
}
CfgGroup::~CfgGroup() {
  comments.clean(MFREE);
  settings.clean(MDELETE);
}

CfgSection::CfgSection() : groups("groups") { groups.mode = MDELETE; }
CfgSection::~CfgSection() {
  std::free(title);
  groups.clean(MDELETE);
}

// Deleting a section deletes its groups, and these delete their settings and free their comments.
// Pointers to any of them, including the group link in a setting, are dead after this call.
void SkyViewerBase::clearConfig() { sections.clean(MDELETE); }

// Reads the configuration file line by line into sections, each with groups of comments followed
// by settings, the layout saveConfig writes back. The old sections go first, so a file that cannot
// be opened leaves the list empty and not with its earlier contents.
void SkyViewerBase::loadConfig() {
  clearConfig();
  FILE* f = fileOpen(configFile, "r");
  if (f == nullptr) return;
  // Tracks the title frame: 0 outside, 1 after the opening rule, 2 after the title. A rule line
  // turns 0 into 1 and any other value into 0, so the sequence rule, title, rule runs 0, 1, 2, 0.
  int header = 0;
  CfgSection* section = nullptr;
  CfgGroup* group = nullptr;
  auto newGroup = [&]() {
    group = new CfgGroup;
    section->groups.addElem(group);
  };
  auto keepVerbatim = [&](const std::string& line) {
    // A line the layout has no rule for stays where it is: among the comments of a group
    // that has no setting yet, else among its settings.
    if (group == nullptr) newGroup();
    if (group->settings.count() == 0) {
      group->comments.addElem(strAlloc(line.c_str()));
      return;
    }
    auto* s = new CfgSetting;
    s->group = group;
    s->verbatim = strAlloc(line.c_str());
    group->settings.addElem(s);
  };
  std::string raw;
  while (readLine(f, &raw)) {
    // Longer lines are cut to 511 characters before anything else looks at them, so the limit
    // holds for titles, comments, settings and verbatim lines alike.
    if (raw.size() > 511) raw.resize(511);
    if (raw.empty()) continue;
    const size_t first = raw.find_first_not_of(" \t");
    if (first == std::string::npos) continue;
    const std::string line = raw.substr(first);
    if (line.compare(0, 5, "#####") == 0) {
      header = header == 0 ? 1 : 0;
      continue;
    }
    if (header == 1) {
      auto* s = new CfgSection;
      std::string title;
      for (char c : raw)
        if (c != '#') title += c;
      s->title = strAlloc(title.c_str());
      // The label is the first title word other than the three filler words. A title "# settings
      // for clouds #" loses its # signs and gives the label "clouds". If only filler words are
      // found, the label is not set here.
      for (int n = 1;; n++) {
        const char* word = strGetWord(n, s->title);
        if (word == nullptr) break;
        if (!strEqual(word, "settings") && !strEqual(word, "for") && !strEqual(word, "the")) {
          setViewerField(s->label, sizeof s->label, word);
          break;
        }
      }
      sections.addElem(s);
      section = s;
      group = nullptr;   // a section's settings never join a group of an earlier section
      header = 2;
      continue;
    }
    if (section == nullptr) continue;   // nothing before the first section is kept
    // An indented line that is not a comment is stored with its indentation and never split at
    // '='. raw is passed on, not line, because line has already lost the leading blanks.
    if (first > 0 && line.compare(0, 2, "# ") != 0) {
      keepVerbatim(raw);
      continue;
    }
    if (line.compare(0, 2, "# ") == 0) {
      // A comment that follows a setting opens a new group, while comments in a row share one. The
      // lines "# a", "# b", "x = 1", "# c" therefore give two groups, the first with two comments
      // and one setting.
      if (group == nullptr || group->settings.count() > 0) newGroup();
      group->comments.addElem(strAlloc(line.c_str()));
      continue;
    }
    if (line[0] == '#') continue;
    const size_t eq = line.find('=');
    if (eq == std::string::npos) {
      keepVerbatim(raw);
      continue;
    }
    if (group == nullptr) newGroup();
    // Only the first '=' separates, so "path = a=b" gives the key "path" and the value "a=b".
    // Blanks around the separator are dropped, since saveConfig writes its own " = " between the
    // two.
    std::string key = line.substr(0, eq);
    while (!key.empty() && (key.back() == ' ' || key.back() == '\t')) key.pop_back();
    std::string value = line.substr(eq + 1);
    const size_t start = value.find_first_not_of(" \t");
    // A value of blanks only has no start position, so the whole string is erased and the setting
    // keeps an empty value.
    value.erase(0, start == std::string::npos ? value.size() : start);
    auto* s = new CfgSetting;
    setViewerField(s->key, sizeof s->key, key.c_str());
    setViewerField(s->value, sizeof s->value, value.c_str());
    s->group = group;
    group->settings.addElem(s);
  }
  std::fclose(f);
  strGetReset();
}

// Writes the sections in list order, in the form loadConfig reads: rule, title, rule, then the
// groups. Returns 0 when the file cannot be created; otherwise the result comes from finishing the
// file.
int SkyViewerBase::saveConfig() {
  FILE* f = wholeFileCreate(configFile);
  if (f == nullptr) return 0;
  // The rule has 89 # signs; loadConfig needs at least five at the start of a line to see a frame.
  const std::string rule(89, '#');
  for (int i = 0; i < sections.count(); i++) {
    CfgSection* s = sections.get(i);
    fprintf(f, "%s\n", rule.c_str());
    fprintf(f, titleFormat(), s->title ? s->title : "");
    fprintf(f, "%s\n\n", rule.c_str());
    for (int g = 0; g < s->groups.count(); g++) {
      CfgGroup* group = s->groups.get(g);
      for (int c = 0; c < group->comments.count(); c++) fprintf(f, "%s\n", group->comments.get(c));
      for (int k = 0; k < group->settings.count(); k++) {
        CfgSetting* setting = group->settings.get(k);
        if (setting->verbatim)
          fprintf(f, "%s\n", setting->verbatim);
        else
          fprintf(f, "%s = %s\n", setting->key, setting->value);
      }
      // The blank line only separates groups. loadConfig skips empty lines, so the separators do
      // not pile up over repeated loading and saving.
      fprintf(f, "\n");
    }
  }
  const int ok = !ferror(f);
  return wholeFileFinish(f, ok);
}

// ---------------------------------------------------------------------------------------------
// Qt and Nimbrel

void QtViewer::generate(FILE* f, int section) {
  if (f == nullptr) return;
  Database* db = databaseOf(this);
  if (section == 115) {
    // The launch file's shell form: every name quoted; a folder with a line break or a program
    // name that is not an identifier cannot be made safe and gives no section.
    if (std::strpbrk(buildFolder, "\r\n") != nullptr || !isProgramName(exeName)) {
      kernelReport("viewer %s: the Qt build folder \"%s\" or program name \"%s\" cannot be "
                   "started safely; no launch section written\n",
                   ownerName(), buildFolder, exeName);
      return;
    }
    const bool debug = db != nullptr && db->options.debugBuild;
    fprintf(f, "\n");
    // Each cd ends the script when it fails. Without that, the program name would be looked up in
    // whatever folder the shell happened to be in.
    fprintf(f, "cd %s || exit 1\n", shellQuoted(buildFolder).c_str());
    fprintf(f, "cd %s || exit 1\n", shellQuoted(debug ? "debug" : "release").c_str());
    // The ./ prefix starts the program from the folder just entered, where a bare name would be
    // searched for on PATH. The & lets the script go on while the front end runs.
    fprintf(f, "%s &\n", shellQuoted(std::string("./") + exeName).c_str());
    return;
  }
  if (section == 114) {
    writeBuildCommands(f, buildFolder, db);
    return;
  }
  generateFiles(f, section);
}

// Sections 45 and 39 write small include files into the Nimbrel folder rather than into f. Both
// need a known folder and a database. Whatever the section, control then reaches generateFiles,
// which acts on 78, 79 and 80 only.
void NimbrelViewer::generate(FILE* f, int section) {
  if (f == nullptr) return;
  Database* db = databaseOf(this);
  const char* nimbrel = getNimbrelDir();
  const bool haveFolder = nimbrel != nullptr && *nimbrel != '\0';
  // Builds one #include line for a generated file, keeping only its file name and placing it under
  // the Gen folder. It may run only when haveFolder holds, because a std::string cannot be made
  // from a null pointer.
  auto include = [&](const char* path) {
    return "#include \"" + cLiteral(std::string(nimbrel) + "/Gen/" + pathGetName(path)) + "\"\n";
  };
  if (section == 45 && haveFolder && db != nullptr) {
    writeSmallFile(std::string(nimbrel) + "/Include/db_config.h",
                   include(db->genHeaderPath(nullptr)));
  } else if (section == 39 && haveFolder && db != nullptr) {
    std::string text = include(db->genCodePath(nullptr));
    text += include(db->genIntfPath(nullptr));
    writeSmallFile(std::string(nimbrel) + "/Src/db_config.cpp", text);
  } else if (section == 114) {
    writeBuildCommands(f, buildFolder, db);
  }
  generateFiles(f, section);
}

// Copies the project file line by line, replacing the DESTDIR and TARGET lines with values from
// the database options and keeping the order of the lines. A missing database, an empty sourceFile
// or a file that cannot be opened gives 0 before anything is written.
int NimbrelViewer::patchProject() {
  Database* db = databaseOf(this);
  if (db == nullptr || sourceFile[0] == '\0') return 0;
  const std::string project = sourceFile;
  FILE* in = fileOpen(project.c_str(), "r");
  if (in == nullptr) return 0;
  FILE* out = wholeFileCreate(project.c_str());
  if (out == nullptr) {
    std::fclose(in);
    return 0;
  }
  // The slashes are changed in a temporary duplicate, so the path held by the database options
  // keeps its own form.
  char* build = strDupTemp(db->options.getBuildPath());
  strReplaceChar('\\', '/', build);
  std::string line;
  while (readLine(in, &line)) {
    if (startsWith(line, "DESTDIR"))
      fprintf(out, "DESTDIR = %s\n", build);
    else if (startsWith(line, "TARGET"))
      fprintf(out, "TARGET = %s\n", db->options.targetName);
    else
      fprintf(out, "%s\n", line.c_str());
  }
  std::fclose(in);
  // Renamed over the project in one step: a failure leaves the project as it was.
  return wholeFileFinish(out, true);
}

// ---------------------------------------------------------------------------------------------
// GEarth

GEarthViewer::GEarthViewer(Viewer* o)
    : ViewerDef(VK_GEarth, o), objectIds("objectIds") {
  objectIds.mode = MFREE;
}

// The style text is set in any case, but sourceFile only when the runtime folder is known;
// otherwise it keeps the value it had.
void GEarthViewer::setDesignFiles() {
  const char* rt = preferences()->runtimeFolder;
  if (rt != nullptr && *rt != '\0')
    setViewerField(sourceFile, sizeof sourceFile,
                   strUpgradeVersionDir((std::string(rt) + "/GEarth/cv_gearth.cpp").c_str()));
  std::string style =
      "<!-- Points -->\n"
      "    <Style id=\"PointIcon\"> \n"
      "      <IconStyle>\n"
      "        <Icon> \n";
  style += std::string(10, ' ') + "<href>" + kArrowIcon + "</href> \n";
  style +=
      "        </Icon> \n"
      "      </IconStyle> \n"
      "      <LineStyle> \n"
      "        <width>1</width> \n"
      "      </LineStyle> \n"
      "    </Style> \n";
  std::string copy = style;
  kmlStyle.setText(&copy[0], nullptr);
}

GEarthViewer::~GEarthViewer() {
  objectIds.clean(MFREE);
}

const char* GEarthViewer::defineBlock() {
  return "#ifndef _VGEarth // Viewer Google-Earth\n#define _VGEarth\n#endif\n";
}

// clear() drops the object pointers without deleting the objects, which belong to others. The id
// strings are this definition's own and are freed.
void GEarthViewer::restoreValues() {
  objects.clear();
  objectIds.clean(MFREE);
}

void GEarthViewer::addObject(void* obj) {
  if (obj != nullptr) objects.push_back(obj);
}

// The cast relies on copyTo, which turns away a destination of another kind. The collected objects
// and their ids stay behind; the copy takes the folder and the style.
void GEarthViewer::copyKind(ViewerDef* dst) {
  auto* d = static_cast<GEarthViewer*>(dst);
  std::memcpy(d->kmlFolder, kmlFolder, sizeof kmlFolder);
  d->a1 = a1;
  kmlStyle.copyTo(&d->kmlStyle);
}

void GEarthViewer::writeKmlPart(ScnRep* scenario, FILE* f, int part) {
  if (scenario == nullptr || f == nullptr) return;
  if (part == 0) return;   // the road network writes nothing into this document
  // A scenario without features, or one with no manager for this part, adds nothing to the
  // document and is not an error.
  FeatureMgr* manager = scenario->features ? scenario->features->findById(part) : nullptr;
  if (manager != nullptr) manager->writeItems(f, 100);
}

// Writes header, style and scenario parts in that order, as the closing tags expect. A null
// scenario still gives a complete document holding just the style; an empty folder or a file that
// cannot be created gives 0.
int GEarthViewer::writeInitialKml(ScnRep* scenario) {
  if (kmlFolder[0] == '\0') return 0;
  const std::string path = std::string(kmlFolder) + "/initial.kml";
  FILE* f = wholeFileCreate(path.c_str());
  if (f == nullptr) return 0;
  fprintf(f, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
  fprintf(f, "<kml xmlns=\"%s\"\n     xmlns:gx=\"%s\">\n", kKmlNamespace, kKmlExtNamespace);
  fprintf(f, "  <Document id=\"initial\">\n");
  std::fputs(kmlStyle.text != nullptr ? kmlStyle.text : "", f);
  if (scenario != nullptr)
    for (int part : {1, 3, 0, 4}) writeKmlPart(scenario, f, part);
  fprintf(f, " </Document> \n");
  fprintf(f, "</kml> \n");
  // Flushing pushes the buffered text out, so that a write error such as a full disk already shows
  // in the ferror test below.
  std::fflush(f);
  const int ok = !ferror(f);
  return wholeFileFinish(f, ok);
}
