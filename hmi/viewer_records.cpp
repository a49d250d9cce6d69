// The text records of the viewer definitions: the current layout (file version 610) and the
// older layouts the readers still accept. Paths marked swapped take the current install's
// version folder when read; raw ones are kept as read.
#include <cstring>
#include <string>

#include "core/strings.h"
#include "core/text_io.h"
#include "database/record_io.h"
#include "dbobj/services.h"
#include "hmi/viewer_def.h"

namespace {

void writeToken(FILE* f, const char* text) { fileWriteString(f, text); }

// The field's width goes to token, so the limit applies to the text exactly as it stands in the
// file.
int readRaw(RecordIn& in, char* field, size_t width, const char* name) {
  std::string s;
  if (!in.token(&s, name, width)) return 0;
  setViewerField(field, width, s.c_str());
  return 1;
}

// Token gets no width here, because the length that counts is the one after the version folder is
// swapped; setViewerField then receives the field's width.
int readSwapped(RecordIn& in, char* field, size_t width, const char* name) {
  std::string s;
  if (!in.token(&s, name)) return 0;
  // Empty text skips the swap and is stored as an empty field.
  setViewerField(field, width, s.empty() ? "" : strUpgradeVersionDir(s.c_str()));
  return 1;
}

// Consumes a text that has no field any more, so that the values after it are still read from
// their own places.
int skipToken(RecordIn& in, const char* name) {
  std::string s;
  return in.token(&s, name);
}

// Reads in list order and stops at the first failure. Values before it are already stored, so a
// failed record leaves its object partly filled.
int readInts(RecordIn& in, std::initializer_list<int32_t*> values, const char* name) {
  for (int32_t* v : values)
    if (!in.num(v, name)) return 0;
  return 1;
}

// The 16-bit twin of readInts. A field's declared type decides which one takes it: autoCode goes
// through readInts in OsgViewer but through readShorts in OsgEarthViewer.
int readShorts(RecordIn& in, std::initializer_list<int16_t*> values, const char* name) {
  for (int16_t* v : values)
    if (!in.num(v, name)) return 0;
  return 1;
}

int readFloats(RecordIn& in, std::initializer_list<float*> values, const char* name) {
  for (float* v : values)
    if (!in.real(v, name)) return 0;
  return 1;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Base part

int ViewerDef::write(FILE* f) {
  if (f == nullptr) return 0;
  // The kind leads the record so that read can turn down a record of another kind before it
  // changes a field.
  fprintf(f, "%d\n", kind);
  writeToken(f, sourceFile);
  code.write(f);
  // The count comes before the names because read needs it to know where the list ends and the
  // kind part begins.
  fprintf(f, "%d\n", extraFiles.count());
  for (int i = 0; i < extraFiles.count(); i++) writeToken(f, extraFiles.get(i));
  writeKind(f);
  // The stream's error flag stays set once raised, so this one test covers the writes above,
  // including those of writeKind.
  return ferror(f) ? 0 : 1;
}

// Reads the base part in the order write puts it out, then hands the same RecordIn to readKind.
// The version travels along, since each kind has its own layout history. Returns 1 only when both
// parts succeed.
int ViewerDef::read(FILE* f, int version) {
  if (f == nullptr) return 0;
  const std::string what = std::string("viewer definition ") + viewerKindName(kind);
  RecordIn in(f, what.c_str());
  int recorded = -1;
  if (!in.num(&recorded, "kind")) return 0;
  // The object was made for one kind beforehand; a mismatch is reported and returns with the
  // fields still as they were.
  if (recorded != kind) {
    kernelReport("database file: the %s record names kind %d; not read\n", what.c_str(),
                 recorded);
    return 0;
  }
  if (!readSwapped(in, sourceFile, sizeof sourceFile, "source file")) return 0;
  if (!in.code(&code, version, "code")) return 0;
  // Versions before 164 have no list at this place. StkViewer::readKind reads its own for 132 to
  // 163.
  if (version >= 164) {
    int n = 0;
    if (!in.num(&n, "extra file count")) return 0;
    if (n < 0) return in.fail("extra file count");
    // Emptied only after the count has proved usable, so a bad count leaves the previous list in
    // place.
    extraFiles.clean(MFREE);
    for (int i = 0; i < n; i++) {
      std::string name;
      if (!in.token(&name, "extra file")) return 0;
      // The list needs its own copy, because name ends with this pass of the loop.
      extraFiles.addElem(strAlloc(name.c_str()));
    }
  }
  return readKind(in, version) && in.ok();
}

// Reads the view values that records before version 500 carry in the middle of a kind part; from
// 500 on it consumes nothing and succeeds. With values 1 to 6, version 400 gives legacyFirst (1,
// 2, 3) and legacySecond (4, 5, 6).
int ViewerDef::readLegacyView(RecordIn& in, int version, bool keep) {
  if (version >= 500) return 1;
  int ignored = 0;
  // The zeros matter: before version 329 only two coordinates are stored, so a[2] keeps 0 as the
  // third.
  double a[3] = {0, 0, 0}, b[3] = {0, 0, 0};
  bool hasB = false;
  if (version < 329) {
    if (!in.num(&ignored, "view") || !in.real(&a[0], "view") || !in.real(&a[1], "view")) return 0;
  } else if (version < 337) {
    if (!in.num(&ignored, "view")) return 0;
    for (double& v : a)
      if (!in.real(&v, "view")) return 0;
  } else {
    // From version 337 the leading integer is gone and the b triple comes first, ahead of a.
    for (double& v : b)
      if (!in.real(&v, "view")) return 0;
    for (double& v : a)
      if (!in.real(&v, "view")) return 0;
    hasB = true;
  }
  // Tested only after reading: a viewer that doesn't keep the view must still move past its values
  // to reach the next field.
  if (!keep) return 1;
  hasLegacyView = true;
  hasLegacyFirst = hasB;
  legacySecond = WCoord(a[0], a[1], a[2], 0);
  if (hasB) legacyFirst = WCoord(b[0], b[1], b[2], 0);
  return 1;
}

// ---------------------------------------------------------------------------------------------
// Kind parts

void UserViewer::writeKind(FILE* f) { writeToken(f, headerFile); }
// One layout serves all versions, so the version goes unused.
int UserViewer::readKind(RecordIn& in, int) {
  return readSwapped(in, headerFile, sizeof headerFile, "header file");
}

void OpenGLViewer::writeKind(FILE* f) {
  fprintf(f, "%f\t%f\t%f\n", background[0], background[1], background[2]);
  fprintf(f, "%d\t%d\t%d\t%d\n", windowX, windowY, windowWidth, windowHeight);
  fprintf(f, "%d\t%d\t%d\t%d\t%d\t%d\n", h[0], h[1], h[2], h[3], h[4], h[5]);
}
int OpenGLViewer::readKind(RecordIn& in, int v) {
  if (!readFloats(in, {&background[0], &background[1], &background[2]}, "background"))
    return 0;
  if (v < 49) return 1;
  if (v < 96) {
    int32_t size = 0;
    if (!in.num(&size, "window size")) return 0;
    windowWidth = windowHeight = size;
  }
  // These versions store a size but no position, so windowX and windowY keep the values they had.
  if (v < 574) {
    if (!readInts(in, {&windowWidth, &windowHeight}, "window size")) return 0;
    // Version 236 ends after the size, 237 to 389 add two settings, and 390 to 573 add three.
    // Version 300, for example, reads width, height, h[0] and h[1].
    if (v > 236) {
      if (v < 390) return readShorts(in, {&h[0], &h[1]}, "settings");
      return readShorts(in, {&h[0], &h[1], &h[2]}, "settings");
    }
    return 1;
  }
  return readInts(in, {&windowX, &windowY, &windowWidth, &windowHeight}, "window") &&
         readShorts(in, {&h[0], &h[1], &h[2], &h[3], &h[4], &h[5]}, "settings");
}

void VegaPrimeViewer::writeKind(FILE* f) {
  writeToken(f, headerFile);
  writeToken(f, acfFile);
  fprintf(f, "%d\n", generation);
}
int VegaPrimeViewer::readKind(RecordIn& in, int v) {
  if (!readSwapped(in, headerFile, sizeof headerFile, "header file") ||
      !readSwapped(in, acfFile, sizeof acfFile, "ACF file"))
    return 0;
  // The number exists from version 553 on; for an older record generation keeps its present value.
  return v > 552 ? in.num(&generation, "generation") : 1;
}

void GEarthViewer::writeKind(FILE* f) {
  writeToken(f, kmlFolder);
  fprintf(f, "%d\n", a1);
  // The style goes with its text also into the runtime export, which omits other code.
  const int omitted = omitCode;
  omitCode = 0;
  kmlStyle.write(f);
  // Puts back the saved value, so code written later in the same export is again treated as the
  // caller asked.
  omitCode = omitted;
}
int GEarthViewer::readKind(RecordIn& in, int v) {
  if (!readRaw(in, kmlFolder, sizeof kmlFolder, "KML folder")) return 0;
  // Version 58 ends with the folder, 59 adds a1, and 60 adds the style behind it.
  if (v < 59) return 1;
  if (!in.num(&a1, "settings")) return 0;
  return v >= 60 ? in.code(&kmlStyle, v, "style") : 1;
}

// The stream is called fo because f is the array of floats that this class writes.
void OsgViewer::writeKind(FILE* fo) {
  writeToken(fo, headerFile);
  // The constant 0 holds a place in the layout; readKind reads it into ignored.
  fprintf(fo, "%d\t%d\t%d\t%d\t%d\t%d\n", windowX, windowY, windowWidth, windowHeight, 0, a[1]);
  fprintf(fo, "%d\t%d\t%d\n", a[2], a[3], a[4]);
  fprintf(fo, "%d\t%d\t%d\t%d\n", a[5], a[6], trackedId, a[7]);
  // The constant 34 stands where readKind fills osgVersion, so a saved record reads back as 34
  // whatever the object held.
  fprintf(fo, "%d\t%d\t%d\t%d\n", a[8], a[9], autoCode, 34);
  fprintf(fo, "%f\t%f\n", f[1], f[2]);
  fprintf(fo, "%d\t%d\t%d\t%d\t%d\t%d\n", h[1], h[2], h[3], h[4], h[5], h[6]);
  fprintf(fo, "%f\t%f\t%f\t%f\t%f\t%d\t%d\t%d\n", f[3], f[4], f[5], f[6], f[7], a[10], a[11],
          a[12]);
}
int OsgViewer::readKind(RecordIn& in, int v) {
  if (!readSwapped(in, headerFile, sizeof headerFile, "header file")) return 0;
  if (v < 322 && !skipToken(in, "old file")) return 0;
  if (v < 285) {
    // Older installs named the runtime files without "runtime"; their extra files are gone.
    setViewerField(headerFile, sizeof headerFile,
                   strUpgradeVersionDir(strReplaceAll("cv_osg.h", "cv_runtime_osg.h", headerFile)));
    // ViewerDef::read has already filled sourceFile and extraFiles by the time a kind part runs,
    // which is why they can be corrected here.
    setViewerField(sourceFile, sizeof sourceFile,
                   strUpgradeVersionDir(strReplaceAll("cv_osg.cpp", "cv_runtime_osg.cpp", sourceFile)));
    extraFiles.clean(MFREE);
  }
  int32_t ignored = 0;
  if (!readInts(in, {&windowX, &windowY, &windowWidth, &windowHeight, &ignored, &a[1]}, "window"))
    return 0;
  // Version 346 has none of these, 347 has two and 348 has three. A wrong boundary would shift
  // each value after it.
  if (v > 347 && !readInts(in, {&a[2], &a[3], &a[4]}, "settings")) return 0;
  if (v == 347 && !readInts(in, {&a[2], &a[3]}, "settings")) return 0;
  if (!readInts(in, {&a[5], &a[6], &trackedId, &a[7]}, "tracking")) return 0;
  if (v < 90) return 1;
  // The group grew in steps: a[9] alone from 90, autoCode from 196, osgVersion from 317, and a[8]
  // in front from 341. A version 200 record with "3 1" here gives a[9] = 3 and autoCode = 1.
  if (v < 196) {
    if (!in.num(&a[9], "options")) return 0;
  } else if (v < 317) {
    if (!readInts(in, {&a[9], &autoCode}, "options")) return 0;
  } else if (v < 341) {
    if (!readInts(in, {&a[9], &autoCode, &osgVersion}, "options")) return 0;
  } else if (!readInts(in, {&a[8], &a[9], &autoCode, &osgVersion}, "options")) {
    return 0;
  }
  if (v > 345 && !readFloats(in, {&f[1], &f[2]}, "ranges")) return 0;
  // Must stay between the ranges and the switches, where older records hold the view.
  if (!readLegacyView(in, v, keepsLegacyView())) return 0;
  if (v < 333) return 1;
  // Version 333 starts at h[2]; h[1] joins in front from 334 and h[6] at the end from 343.
  if (v == 333) {
    if (!readShorts(in, {&h[2], &h[3], &h[4], &h[5]}, "switches")) return 0;
  } else if (v < 343) {
    if (!readShorts(in, {&h[1], &h[2], &h[3], &h[4], &h[5]}, "switches")) return 0;
  } else if (!readShorts(in, {&h[1], &h[2], &h[3], &h[4], &h[5], &h[6]}, "switches")) {
    return 0;
  }
  if (v < 335) return 1;
  if (!readFloats(in, {&f[3], &f[4], &f[5], &f[6], &f[7]}, "effects")) return 0;
  // Versions 335 to 410 end with a[10]; the other two came with 411.
  if (v < 411) return in.num(&a[10], "effects");
  return readInts(in, {&a[10], &a[11], &a[12]}, "effects");
}

void StkViewer::writeKind(FILE* fo) {
  writeToken(fo, scenarioFile);
  writeToken(fo, headerFile);
  fprintf(fo, "%d\t%f\t%f\t%f\n", mode, f[1], f[2], f[3]);
  writeToken(fo, t1);
  writeToken(fo, t2);
}
// Versions up to 131 store nothing for this kind, so every test below passes them by and the read
// succeeds with the fields unchanged.
int StkViewer::readKind(RecordIn& in, int v) {
  if (v > 131) {
    if (!readSwapped(in, scenarioFile, sizeof scenarioFile, "scenario file")) return 0;
    if (v > 134 && !readSwapped(in, headerFile, sizeof headerFile, "header file")) return 0;
  }
  // In these versions the extra files follow the paths. From 164 ViewerDef::read takes them ahead
  // of the kind part, so a record's list is read in one place only.
  if (v > 131 && v < 164) {
    int n = 0;
    if (!in.num(&n, "extra file count")) return 0;
    if (n < 0) return in.fail("extra file count");
    for (int i = 0; i < n; i++) {
      std::string name;
      if (!in.token(&name, "extra file")) return 0;
      extraFiles.addElem(strAlloc(name.c_str()));
    }
  }
  if (v < 133) return 1;
  // Version 133 has two numbers and no mode, 134 to 223 put mode in front, and 224 adds f[3]. The
  // || chain keeps mode ahead of the numbers.
  if (v == 133) {
    if (!readFloats(in, {&f[1], &f[2]}, "settings")) return 0;
  } else if (v < 224) {
    if (!in.num(&mode, "mode") || !readFloats(in, {&f[1], &f[2]}, "settings")) return 0;
  } else if (!in.num(&mode, "mode") || !readFloats(in, {&f[1], &f[2], &f[3]}, "settings")) {
    return 0;
  }
  return readRaw(in, t1, sizeof t1, "speed") && readRaw(in, t2, sizeof t2, "time");
}

void Delta3DViewer::writeKind(FILE* f) {
  writeToken(f, headerFile);
  writeToken(f, t1);
  writeToken(f, mapFile);
  fprintf(f, "%d\t%d\t%d\t%d\t%d\t%d\n", windowX, windowY, windowWidth, windowHeight, a[1], a[2]);
  fprintf(f, "%d\t%d\t%d\t%d\n", a[3], a[4], a[5], a[6]);
  fprintf(f, "%d\t%d\n", a[7], a[8]);
}
int Delta3DViewer::readKind(RecordIn& in, int v) {
  if (!readSwapped(in, headerFile, sizeof headerFile, "header file") ||
      !readSwapped(in, t1, sizeof t1, "settings file"))
    return 0;
  // The map file came with version 165; older records go straight on to the window.
  if (v > 164 && !readSwapped(in, mapFile, sizeof mapFile, "map file")) return 0;
  if (!readInts(in, {&windowX, &windowY, &windowWidth, &windowHeight, &a[1], &a[2]}, "window") ||
      !readInts(in, {&a[3], &a[4], &a[5], &a[6]}, "settings"))
    return 0;
  if (v < 90) return 1;
  // Versions 90 to 340 store a[8] alone; a[7] was put before it in 341, so the single value must
  // not go to a[7].
  if (v < 341) {
    if (!in.num(&a[8], "settings")) return 0;
  } else if (!readInts(in, {&a[7], &a[8]}, "settings")) {
    return 0;
  }
  // The engine reads the positions of a legacy record and hands them to nobody.
  return readLegacyView(in, v, keepsLegacyView());
}

void TritonViewer::writeKind(FILE* f) {
  writeToken(f, headerFile);
  writeToken(f, configFile);
  fprintf(f, "%d\t%d\n", mode, a1);
}
int TritonViewer::readKind(RecordIn& in, int v) {
  if (!readSwapped(in, headerFile, sizeof headerFile, "header file") ||
      !readSwapped(in, configFile, sizeof configFile, "configuration file"))
    return 0;
  // Up to version 322 the record ends with mode, and a1 keeps its value.
  return v > 322 ? readInts(in, {&mode, &a1}, "mode") : in.num(&mode, "mode");
}

void SilverLiningViewer::writeKind(FILE* f) {
  writeToken(f, headerFile);
  writeToken(f, configFile);
  fprintf(f, "%d\n", mode);
}
int SilverLiningViewer::readKind(RecordIn& in, int) {
  return readSwapped(in, headerFile, sizeof headerFile, "header file") &&
         readSwapped(in, configFile, sizeof configFile, "configuration file") &&
         in.num(&mode, "mode");
}

void QtViewer::writeKind(FILE* f) {
  writeToken(f, buildFolder);
  writeToken(f, exeName);
  fprintf(f, "%d\n", qtGui);
}
int QtViewer::readKind(RecordIn& in, int v) {
  if (!readSwapped(in, buildFolder, sizeof buildFolder, "build folder")) return 0;
  // Version 324 ends with the folder, 325 adds the program name and 326 adds qtGui. The name is
  // read raw because it gets no version folder.
  if (v < 325) return 1;
  if (!readRaw(in, exeName, sizeof exeName, "program name")) return 0;
  return v > 325 ? in.num(&qtGui, "Qt GUI") : 1;
}

void NimbrelViewer::writeKind(FILE* f) {
  writeToken(f, buildFolder);
  fprintf(f, "%d\n", a1);
}
int NimbrelViewer::readKind(RecordIn& in, int v) {
  if (!readRaw(in, buildFolder, sizeof buildFolder, "build folder")) return 0;
  // The two ranges overlap: version 350 has both the old folder and a1, so the folder has to be
  // skipped first to reach the number.
  if (v < 371 && !skipToken(in, "old folder")) return 0;
  return v > 341 ? in.num(&a1, "settings") : 1;
}

void OsgEarthViewer::writeKind(FILE* fo) {
  writeToken(fo, configFile);
  writeToken(fo, t1);
  writeToken(fo, headerFile);
  fprintf(fo, "%d\t%d\t%d\n", h[1], h[2], autoCode);
  // The position writes itself in its own format, between the options and the window; readKind
  // must call WCoord's read at the same point.
  w1.write(fo);
  fprintf(fo, "%d\t%d\t%d\t%d\n", windowX, windowY, windowWidth, windowHeight);
  fprintf(fo, "%d\t%d\t%d\t%d\n", h[3], h[4], h[5], a1);
  fprintf(fo, "%d\t%d\t%d\t%d\n", h[6], h[7], h[8], h[9]);
  fprintf(fo, "%d\t%d\n", a2, h[10]);
  fprintf(fo, "%d\t%f\t%f\t%f\n", h[11], f[1], f[2], f[3]);
}
int OsgEarthViewer::readKind(RecordIn& in, int v) {
  if (!readSwapped(in, configFile, sizeof configFile, "configuration file") ||
      !readRaw(in, t1, sizeof t1, "settings file"))
    return 0;
  // Before version 500 there is neither a header file nor h[2], so autoCode directly follows h[1].
  if (v < 500) {
    if (!readShorts(in, {&h[1], &autoCode}, "options")) return 0;
  } else if (!readSwapped(in, headerFile, sizeof headerFile, "header file") ||
             !readShorts(in, {&h[1], &h[2], &autoCode}, "options")) {
    return 0;
  }
  // Reads into a copy, so a position that fails to read leaves w1 untouched.
  WCoord position = w1;
  // WCoord reads from the stream itself, past RecordIn. Hence the ok() test before it and the
  // explicit fail after it, which reports the error through the record.
  if (!in.ok() || !position.read(in.file())) return in.fail("position");
  w1 = position;
  if (!readInts(in, {&windowX, &windowY, &windowWidth, &windowHeight}, "window") ||
      !readShorts(in, {&h[3], &h[4], &h[5]}, "settings") || !in.num(&a1, "settings"))
    return 0;
  if (v < 500) return 1;
  // The calls follow the order of writeKind, switching between 16-bit, 32-bit and float fields;
  // grouping them by type would mix up the values.
  return readShorts(in, {&h[6], &h[7], &h[8], &h[9]}, "settings") && in.num(&a2, "settings") &&
         in.num(&h[10], "settings") && in.num(&h[11], "settings") &&
         readFloats(in, {&f[1], &f[2], &f[3]}, "settings");
}
