// The entity record (EntBase part, then EntRep part) and the single-entity files: the exchange
// file ".ent", the order file ".ecmd", the entity template "Ent_<name>.db" with the members of
// a unit, and the per-entity file "<scenario>_<entity>.db". Readers branch on the version of
// the file; every count is checked against what follows and every fixed-width name is cut.
#include <cmath>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/folders.h"
#include "core/paths.h"
#include "core/strings.h"
#include "core/temp_strings.h"
#include "core/text_io.h"
#include "core/type_codes.h"
#include "database/database.h"
#include "core/kernel_flavour.h"
#include "database/entity.h"
#include "database/entity_track.h"
#include "database/file_commit.h"
#include "database/object_seams.h"
#include "database/scenario.h"
#include "database/text_fields.h"
#include "dbobj/base_obj.h"
#include "dbobj/plan_point.h"
#include "dbobj/services.h"
#include "dbobj/text_note.h"

namespace {

constexpr int kNameWidth = 80;          // fixed name fields (member names, order names)
constexpr int kMaxCount = 1000000;      // no list of a file is longer
constexpr int kOrderFileType = 68;     // header type of ".ecmd" files (the order type code)

// Scans the next filled line with a format; 1 when exactly `expected` values were read.
int readCountLine(FILE* f, int* n) {
  if (!textScanLine(f, 1, "%d", n)) return 0;
  // A count of 1000001 is refused here, before a caller loops on it; zero is valid and gives an
  // empty list.
  return *n <= kMaxCount;
}

// A token line (decoded), cut to width - 1 bytes when width > 0. 0 at the end of the file.
int readToken(FILE* f, std::string* out, size_t width = 0) {
  if (!dbReadToken(f, *out)) return 0;
  // The width counts a closing zero byte, so a width of 80 keeps at most 79 bytes of the name.
  if (width && out->size() > width - 1) out->resize(width - 1);
  return 1;
}

void setText(char** field, const char* text) {
  // The copy is made before the old text is freed, so text may point into the field's present
  // value. A null text leaves the field null.
  char* copy = text ? strdup(text) : nullptr;
  free(*field);
  *field = copy;
}

// Returns 0 so that a reader can report and give up in one statement, as in "return fail(this,
// ...)".
int fail(const EntBase* e, const char* what) {
  kernelReport("entity record <%s>: %s cut short or malformed; nothing more read\n",
               e->name ? e->name : "", what);
  return 0;
}

// A behaviour-tree object record of files 458 to 464: read and discarded.
class DiscardedObject : public PlainObj {
 public:
  // The overrides are empty because the object lives just long enough for its inherited read to
  // move the file past the old record.
  DiscardedObject() : PlainObj(0, nullptr) {}
  void moveBy(int, int) override {}
  void moveTo(int, int) override {}
  int isInside(int, int, int, int) override { return 0; }
  Base* pick(int, int, int) override { return nullptr; }
  Base* duplicate() override { return nullptr; }
  void getPos(int, int out[2]) override { out[0] = out[1] = 0; }
  const char* getCode() override { return nullptr; }
};

int writeAttachments(FILE* f, GfxObjList& list) {
  fprintf(f, "%d\n", list.nbElem());
  // One failed attachment does not stop the loop; the rest is still written and the failure
  // reaches the caller through the result.
  int ok = 1;
  for (int i = 0; i < list.nbElem(); i++)
    if (!attachmentHooks()->writeAttachment(list.get(i), f)) ok = 0;
  return ok;
}

// The kind tells the hook which sort of attachment to build: 15 for logics, 16 for knowledges, 39
// for models and 136 for btrees. New elements are appended, so a caller that wants to replace the
// list has to empty it first.
int readAttachments(FILE* f, int version, int kind, EntRep* e, GfxObjList& list) {
  int n = 0;
  if (!readCountLine(f, &n)) return fail(e, "an attachment count");
  for (int i = 0; i < n; i++) {
    Base* a = attachmentHooks()->readAttachment(kind, e, f, version);
    if (!a) {
      // The two messages part a damaged file from a program that has no attachment hooks
      // installed. Without hooks a count of 0 still reads well, as the loop is not entered.
      if (attachmentHooksInstalled()) {
        kernelReport("entity record <%s>: behaviour attachment %d of %d (kind %d) is cut short "
                     "or damaged; nothing loaded\n", e->name ? e->name : "", i + 1, n, kind);
      } else {
        kernelReport("entity record <%s>: %d behaviour attachments of kind %d cannot be read by "
                     "this build; nothing loaded\n", e->name ? e->name : "", n, kind);
      }
      return 0;
    }
    list.addElem(a);
  }
  return 1;
}

void writeNotes(FILE* f, GfxObjList& list) {
  fprintf(f, "%d\n", list.nbElem());
  for (int i = 0; i < list.nbElem(); i++) list.get(i)->write(f);
}

int readNotes(FILE* f, int version, EntRep* e, GfxObjList& list) {
  int n = 0;
  if (!readCountLine(f, &n)) return fail(e, "a note count");
  for (int i = 0; i < n; i++) {
    Info* note = new Info(0, 0);
    if (!note->read(f, version)) {
      delete note;
      return fail(e, "a note");
    }
    // The note is dropped after its read and not before, because its lines have to be consumed for
    // the next record to start in the right place.
    if (kernelIsEngine()) {
      // An engine keeps no diagram notes.
      delete note;
      continue;
    }
    note->setScenario(e->scenario);
    note->container = e;   // the entity's page holds it
    list.addElem(note);
  }
  return 1;
}

void writeModelEntry(FILE* f, const ModelEntry& m) {
  fprintf(f, "%d\t%d\t%f\t%f\t%f\t%f\n", m.kind, m.code, m.scale, m.value2, m.value3, m.value4);
  // A missing file name still takes up its token, as "NULL", so that the values behind it stay in
  // place; readModelEntry turns it back into no file.
  fileWriteString(f, m.file ? m.file : "NULL\n");
  fprintf(f, "%f\t%f\t%f\n", m.extra[0], m.extra[1], m.extra[2]);
}

int readModelEntry(FILE* f, int v, EntRep* e, ModelEntry* m) {
  // Cleared first, so that values an older line does not carry stay at their cleared state and do
  // not keep those of the former model.
  m->clear();
  int ok;
  if (v == 142)
    ok = textScanLine(f, 2, "%hd %f", &m->kind, &m->scale);
  else if (v < 150)
    ok = textScanLine(f, 4, "%hd %f %f %f", &m->kind, &m->scale, &m->value2, &m->value3);
  else if (v < 520)
    ok = textScanLine(f, 5, "%hd %f %f %f %f", &m->kind, &m->scale, &m->value2, &m->value3,
                  &m->value4);
  else
    ok = textScanLine(f, 6, "%hd %hd %f %f %f %f", &m->kind, &m->code, &m->scale, &m->value2,
                  &m->value3, &m->value4);
  if (!ok) return fail(e, "a model entry");
  std::string file;
  if (!readToken(f, &file)) return fail(e, "a model file");
  // Just the first four characters are compared, so a file name that begins with "NULL" counts as
  // no file.
  if (file.compare(0, 4, "NULL") != 0 && !file.empty()) e->setModelFile(m, file.c_str(), 0);
  if (v >= 167) {
    // Versions 167 to 485 and 500 to 511 store one value, which belongs in the last slot; 486 to
    // 499 and 512 onwards store three. Version 490 thus reads three values and version 505 reads
    // one.
    if ((v <= 485) || (v >= 500 && v <= 511)) {
      if (!textScanLine(f, 1, "%f", &m->extra[2])) return fail(e, "a model entry's last value");
    } else if (!textScanLine(f, 3, "%f %f %f", &m->extra[0], &m->extra[1], &m->extra[2])) {
      return fail(e, "a model entry");
    }
  }
  return 1;
}

// The values of the display line, taken from the entity and given back once a line was read.
struct DisplayFields {
  // Starting from the entity's values lets a short old line leave the missing fields as they were.
  // Because store runs after a successful scan, a broken line changes nothing on the entity.
  explicit DisplayFields(const EntRep* e)
      : on(e->displayOn), kind(e->shapeKind), code(e->symbolCode), stype(e->symbolType),
        b(e->displayB), a(e->displayA), size(e->shapeSize), colour(e->exportRec->colour) {}
  void store(EntRep* e, int v) const {
    e->displayOn = on;
    e->shapeKind = kind;
    e->symbolCode = code;
    e->shapeSize = size;
    e->symbolType = stype;
    e->displayB = b;
    e->displayA = a;
    if (v < 214) e->exportRec->colour = colour;   // older unit lines carry no colour
  }
  int16_t on, kind, code, stype, b, a;
  float size;
  int colour;
};

// Display line of the record by version; lead receives the leading value of old files.
int readDisplayLine(FILE* f, int v, EntRep* e, int16_t* lead) {
  // The branches are tested in rising order, so each upper bound closes the range begun by the one
  // before: version 100 fails the test for 86 and takes the seven-value line up to 213. From 554
  // the line has no leading value and lead keeps what the caller put there.
  DisplayFields d(e);
  int ok;
  if (v <= 24)
    ok = textScanLine(f, 2, "%hd %hd", lead, &d.kind);
  else if (v <= 28)
    ok = textScanLine(f, 3, "%hd %hd %d", lead, &d.kind, &d.colour);
  else if (v <= 85)
    ok = textScanLine(f, 4, "%hd %hd %hd %d", lead, &d.kind, &d.code, &d.colour);
  else if (v == 86)
    ok = textScanLine(f, 6, "%hd %hd %hd %f %hd %d", lead, &d.kind, &d.code, &d.size, &d.stype,
                      &d.colour);
  else if (v <= 213)
    ok = textScanLine(f, 7, "%hd %hd %hd %hd %f %hd %d", lead, &d.on, &d.kind, &d.code, &d.size,
                      &d.stype, &d.colour);
  else if (v <= 216)
    ok = textScanLine(f, 6, "%hd %hd %hd %hd %f %hd", lead, &d.on, &d.kind, &d.code, &d.size,
                      &d.stype);
  else if (v <= 232)
    ok = textScanLine(f, 7, "%hd %hd %hd %hd %f %hd %hd", lead, &d.on, &d.kind, &d.code, &d.size,
                      &d.stype, &d.b);
  else if (v <= 553)
    ok = textScanLine(f, 8, "%hd %hd %hd %hd %f %hd %hd %hd", lead, &d.on, &d.kind, &d.code,
                      &d.size, &d.stype, &d.b, &d.a);
  else
    ok = textScanLine(f, 7, "%hd %hd %hd %f %hd %hd %hd", &d.on, &d.kind, &d.code, &d.size,
                      &d.stype, &d.b, &d.a);
  if (!ok) return fail(e, "the display line");
  d.store(e, v);
  return 1;
}

// Display line of the short template record.
int readShortDisplayLine(FILE* f, int v, EntRep* e, int16_t* lead) {
  // From 233 the short record uses the same line as the full one; below that it has layouts of its
  // own, and the size and symbol type appear from 217 on.
  if (v >= 233) return readDisplayLine(f, v, e, lead);
  DisplayFields d(e);
  int ok;
  if (v <= 28)
    ok = textScanLine(f, 3, "%hd %hd %d", lead, &d.kind, &d.colour);
  else if (v <= 41)
    ok = textScanLine(f, 4, "%hd %hd %hd %hd", lead, &d.on, &d.kind, &d.code);
  else if (v <= 213)
    ok = textScanLine(f, 5, "%hd %hd %hd %hd %d", lead, &d.on, &d.kind, &d.code, &d.colour);
  else if (v <= 216)
    ok = textScanLine(f, 4, "%hd %hd %hd %hd", lead, &d.on, &d.kind, &d.code);
  else
    ok = textScanLine(f, 7, "%hd %hd %hd %hd %f %hd %hd", lead, &d.on, &d.kind, &d.code, &d.size,
                      &d.stype, &d.b);
  if (!ok) return fail(e, "the display line");
  d.store(e, v);
  return 1;
}

// The code parts of the record: events, the two code items and the display code.
int readCodeParts(FILE* f, int v, EntRep* e) {
  // The parts have no markers between them, so this order must match the one in EntRep::write:
  // events, init code, runtime code, display code.
  if (!e->events.read(f, v)) return fail(e, "the event list");
  if (!e->initCode.read(f, v) || !e->runtimeCode.read(f, v)) return fail(e, "the code items");
  if (!e->displayCode.read(f, v)) return fail(e, "the display code");
  return 1;
}

// The order list (from 50), the picture (from 80) and the two model entries (from 142, the
// second from 151).
int readOrdersAndDisplay(FILE* f, int v, EntRep* e) {
  if (v >= 50) {
    // Emptied first, so the file's orders replace those held and are not added to them.
    e->orders.clear();
    if (!e->orders.read(f, v)) return fail(e, "the order list");
  }
  if (v >= 80) {
    std::string pic;
    if (!readToken(f, &pic)) return fail(e, "the picture");
    // An empty token and one beginning with "NULL" both mean no picture and give a null field.
    setText(&e->picture, pic.empty() || pic.compare(0, 4, "NULL") == 0 ? nullptr : pic.c_str());
  }
  if (v >= 142) {
    // Has to precede the model entries, since it would otherwise clear what they have just set up.
    e->clearDisplayRefs();
    if (!readModelEntry(f, v, e, &e->model1)) return 0;
    if (v >= 151 && !readModelEntry(f, v, e, &e->model2)) return 0;
  }
  return 1;
}

// For files before 554 the leading value of the display line is turned round into the label style:
// lead 0 gives 1, any other value gives 0. Newer files bring the style themselves.
void shapeFixUps(EntRep* e, int v, int16_t lead) {
  if (v < 554) e->labelStyle.value1 = lead == 0 ? 1 : 0;
  // The test for a size that is not a number comes before the fixed sizes: kind 7 in a version 500
  // file goes from NaN to 1 and then to 8, while a kind without a fixed size stays at 1.
  if (std::isnan(e->shapeSize)) e->shapeSize = 1.0f;
  if (v < 568) {
    if (e->shapeKind == 1 || e->shapeKind == 7) e->shapeSize = 8;
    else if (e->shapeKind == 6 || e->shapeKind == 8) e->shapeSize = 15;
    else if (e->shapeKind == 2) e->shapeSize = 5;
  }
}

// Code items: the old 3D helper call of files before 350 becomes the new form.
void upgradeInitCode(EntRep* e, int v) {
  if (v >= 350) return;
  e->initCode.replaceText("cvOsg::sim2osg(0, 0, db->sim_3d.dt_offz)",
                          "osg::Vec3f(0,0,db->sim_3d.dt_offz)");
}

ScnRep* scenarioOf(const Base* e) { return static_cast<ScnRep*>(e->scenario); }

// A plan list held when a record is read gives way to the file's plan: its points go as
// removeAllPlans takes them (out of the validation table first, "_RemovePlan" with -1 to a
// live engine). The entity part of every record is an EntRep's.
void giveUpHeldPlan(EntBase* e) {
  if (e->plans) static_cast<EntRep*>(e)->removeAllPlans();
}

// Asks the hook about the attachments without writing, so a save can be refused before any output
// starts.
int canWriteList(GfxObjList& list) {
  for (int i = 0; i < list.nbElem(); i++)
    if (!attachmentHooks()->canWriteAttachment(list.get(i))) return 0;
  return 1;
}

}  // namespace

// --- EntBase part ---------------------------------------------------------------------------

int EntBase::write(FILE* f) {
  // The lines follow one another without names, so their order and the number of values must agree
  // with what read expects at the current version. A new line here needs a new version and a
  // branch there.
  if (!Base::write(f)) return 0;
  const EntityExport& r = *exportRec;
  fprintf(f, "%f\t%f\t%f\t%f\t%f\n", r.x, r.y, r.z, r.heading, r.speed);
  fprintf(f, "%d\t%f\t%f\t%f\n", r.has_velocity, r.vx, r.vy, r.vz);
  // The leading 1 fills the slot that read scans into constant and does not use further.
  fprintf(f, "%d\t%d\t%d\t%d\n", 1, r.shown, r.grounded, membersFollow);
  fprintf(f, "%d\t%d\t%d\t%d\n", r.is_unit, memberOf, r.unit_side, r.colour);
  fprintf(f, "%d\n", members.nbElem());
  for (int i = 0; i < members.nbElem(); i++) {
    EntRep* m = members.get(i);
    // A null or nameless member still writes an empty name, which keeps the number of names equal
    // to the count above.
    fileWriteString(f, m && m->name ? m->name : "");
  }
  // The live track when there is one (switched on or off since the file was read); the
  // settings as read while the entity has not made its track yet.
  if (track) {
    if (track->active)
      fprintf(f, "1\n%d\t%d\t%d\n%d\t%d\t%d\n", track->active, track->trackArg3,
              track->duration, track->colour, track->trackOpt, track->fade);
    else
      fprintf(f, "0\n");
  } else if (trackStored) {
    fprintf(f, "1\n%d\t%d\t%d\n%d\t%d\t%d\n", trackValues[0], trackValues[1], trackValues[2],
            trackValues[3], trackValues[4], trackValues[5]);
  } else {
    fprintf(f, "0\n");
  }
  if (ftrack)
    fprintf(f, "1\n%d\t%d\t%d\n", ftrack->setting, ftrack->length, ftrack->colour);
  else
    fprintf(f, "0\n");
  // A plan list without points is written as 0, the same as none, so it does not come back as an
  // empty list.
  if (plans && plans->points.nbElem() > 0) {
    fprintf(f, "1\n");
    plans->write(f);
  } else {
    fprintf(f, "0\n");
  }
  fprintf(f, "%d\t%f\t%d\t%d\n", infoSize, infoAngle, infoWidth, infoHeight);
  // The fprintf results are not tested one by one; the stream's error flag gathers a failure from
  // any of the lines above.
  return !ferror(f);
}

int EntBase::read(FILE* f, int v) {
  // Before the name is read: the engine knows the plan by the name the entity holds now.
  giveUpHeldPlan(this);
  if (!Base::read(f, v)) return 0;
  EntityExport& r = *exportRec;
  double x = 0, y = 0;
  float z = 0, heading = 0, speed = 0;
  if (v >= 26) {
    if (!textScanLine(f, 5, "%lf %lf %f %f %f", &x, &y, &z, &heading, &speed))
      return fail(this, "the position line");
  } else {
    if (!textScanLine(f, 4, "%lf %lf %f %f", &x, &y, &z, &heading))
      return fail(this, "the position line");
    // Angles in these files are in degrees and the record holds radians: 90 becomes about 1.5708.
    heading = (float)(heading * M_PI / 180.0);
  }
  r.x = x;
  r.y = y;
  r.z = z;
  r.heading = heading;
  r.speed = speed;
  // The record starts from defaults, because old versions lack some of the lines below. A file
  // without a state line leaves the entity shown and not grounded.
  r.shown = 1;
  r.is_frozen = r.free = r.grounded = r.has_velocity = 0;
  r.colour = 0;
  // The flags are scanned into 16-bit locals, since %hd writes two bytes and the record stores
  // these flags as single bytes; they are narrowed at the end.
  int16_t shown = 1, grounded = 0, hasVelocity = 0, isUnit = 0, unitSide = 0;
  if (v >= 403) {
    if (!textScanLine(f, 4, "%hd %f %f %f", &hasVelocity, &r.vx, &r.vy, &r.vz))
      return fail(this, "the velocity line");
  }
  int constant = 0;
  // Preset with the present value, so files before 235, which do not carry the setting, leave it
  // alone.
  int16_t follow = membersFollow;
  if (v == 30) {
    if (!textScanLine(f, 1, "%d", &constant)) return fail(this, "the state line");
  } else if (v >= 31 && v <= 43) {
    if (!textScanLine(f, 2, "%d %hd", &constant, &shown)) return fail(this, "the state line");
  } else if (v >= 44 && v <= 234) {
    if (!textScanLine(f, 3, "%d %hd %hd", &constant, &shown, &grounded))
      return fail(this, "the state line");
  } else if (v >= 235) {
    if (!textScanLine(f, 4, "%d %hd %hd %hd", &constant, &shown, &grounded, &follow))
      return fail(this, "the state line");
  }
  membersFollow = follow;
  int unitOf = memberOf;
  if (v >= 48) {
    int colour = 0;
    if (v <= 213) {
      if (!textScanLine(f, 3, "%hd %d %hd", &isUnit, &unitOf, &unitSide))
        return fail(this, "the unit line");
    } else {
      if (!textScanLine(f, 4, "%hd %d %hd %d", &isUnit, &unitOf, &unitSide, &colour))
        return fail(this, "the unit line");
      // From 214 the colour sits on the unit line; before that it comes with the display line, and
      // DisplayFields stores it for those versions alone.
      r.colour = colour;
    }
    setMemberOf(unitOf);
    int n = 0;
    if (!readCountLine(f, &n)) return fail(this, "the member count");
    // The names are held as strdup copies, which is why the list is cleaned with MFREE. No member
    // entity is made here; just the names are kept.
    memberNames.clean(MFREE);
    for (int i = 0; i < n; i++) {
      std::string member;
      if (!readToken(f, &member, kNameWidth)) return fail(this, "a member name");
      memberNames.addElem(strdup(member.c_str()));
    }
  }
  trackStored = 0;
  // Versions 52 to 61 have the track lines with no flag in front, so the flag is preset to 1 for
  // them. From 62 the file's own flag decides, and before 52 there are no track lines at all.
  int hasTrack = v >= 52 && v <= 61 ? 1 : 0;
  if (v >= 62 && !textScanLine(f, 1, "%d", &hasTrack)) return fail(this, "the track flag");
  if (v >= 52 && hasTrack) {
    int t[6] = {0, 0, 0, 0, 0, 0};
    if (!textScanLine(f, 3, "%d %d %d", &t[0], &t[1], &t[2])) return fail(this, "a track line");
    if (v >= 563) {
      int16_t opt = 0, fade = 0;
      if (!textScanLine(f, 3, "%d %hd %hd", &t[3], &opt, &fade)) return fail(this, "a track line");
      t[4] = opt;
      t[5] = fade;
    } else {
      int a, b, c;   // the second line of older files is read and dropped
      if (!textScanLine(f, 3, "%d %d %d", &a, &b, &c)) return fail(this, "a track line");
    }
    // In these versions a duration beyond 50000 either way is taken as no track: 1, 0, 60000
    // becomes 0, 0, 0, and trackStored then ends up 0.
    if (v <= 60 && t[0] && (t[2] > 50000 || t[2] < -50000)) t[0] = t[1] = t[2] = 0;
    // The first three values are narrowed to 16 bits; the last three keep their full width.
    for (int i = 0; i < 6; i++) trackValues[i] = i < 3 ? (int16_t)t[i] : t[i];
    trackStored = t[2] != 0 ? 1 : 0;   // a duration of 0 turns the track off
  }
  // Done for all versions, so reading a file older than 566 also leaves the entity without a
  // future track.
  delete ftrack;
  ftrack = nullptr;
  if (v >= 566) {
    int flag = 0;
    if (!textScanLine(f, 1, "%d", &flag)) return fail(this, "the future-track flag");
    if (flag) {
      ftrack = new EntFTrack;
      if (!textScanLine(f, 3, "%hd %hd %d", &ftrack->setting, &ftrack->length, &ftrack->colour))
        return fail(this, "the future-track line");
    }
  }
  if (v >= 137) {
    int flag = 0;
    if (!textScanLine(f, 1, "%d", &flag)) return fail(this, "the plan flag");
    if (flag) {
      // The held plan was given up at the start, yet the list object may still be there; a new one
      // is made just when there is none.
      if (!plans) plans = new PlanList(static_cast<EntRep*>(this));
      if (!plans->read(f, v)) return fail(this, "the plan list");
    }
  }
  if (v >= 300) {
    // Up to 514 the line has no width and height, and the entity keeps those it had.
    if (v <= 514) {
      if (!textScanLine(f, 2, "%hd %f", &infoSize, &infoAngle)) return fail(this, "the info line");
    } else if (!textScanLine(f, 4, "%hd %f %hd %hd", &infoSize, &infoAngle, &infoWidth,
                         &infoHeight)) {
      return fail(this, "the info line");
    }
  }
  // Handed to the record after the last line was read. A failure further up leaves the defaults
  // set at the start for these flags.
  r.shown = (uint8_t)shown;
  r.is_unit = (uint8_t)isUnit;
  r.unit_side = (uint8_t)unitSide;
  r.grounded = (uint8_t)grounded;
  r.has_velocity = (uint8_t)hasVelocity;
  return 1;
}

// --- EntRep part ----------------------------------------------------------------------------

int EntRep::canWrite() {
  // writeEnt and saveTemplate ask this before they call commitFile, so an entity with an
  // attachment that cannot be written does not start a file.
  int ok = 1;
  for (GfxObjList* l : {&logics, &knowledges, &models, &btrees})
    if (!canWriteList(*l)) ok = 0;
  return ok;
}

int EntRep::write(FILE* f) {
  // The code items carry the entity's present identity.
  if (id >= 0) {
    // Has to happen before the code items are written below. An entity with a negative id has no
    // identity to give them, so their present one stays.
    initCode.attachTo(this, 12, "init", 0);
    runtimeCode.attachTo(this, 13, "runtime", 0);
    displayCode.setOwner(id, strAdd(name, ".display"));
  }
  if (!EntBase::write(f)) return 0;
  int ok = 1;
  writeFlags(f);
  fprintf(f, "%d\t%d\n", flag17Copy, exportRec->enabled);
  fprintf(f, "%d\t%d\t%d\t%f\t%d\t%d\t%d\n", displayOn, shapeKind, symbolCode, shapeSize,
          symbolType, displayB, displayA);
  fprintf(f, "%d\t%d\n", diagX, diagY);
  events.write(f);
  initCode.write(f);
  runtimeCode.write(f);
  displayCode.write(f);
  // The results are gathered with &= so that a failing list does not cut the record off; the
  // method still returns 0 in the end.
  ok &= writeAttachments(f, logics);
  ok &= writeAttachments(f, knowledges);
  facts.write(f);
  ok &= writeAttachments(f, models);
  fileWriteString(f, baseClass ? baseClass : "Entity");
  orders.write(f);
  fileWriteString(f, picture ? picture : "NULL\n");
  writeModelEntry(f, model1);
  writeModelEntry(f, model2);
  fileWriteString(f, tags ? tags : "");
  // A null catalog name is written as "default", and read turns that word back into null.
  fileWriteString(f, catalogName ? catalogName : "default");
  fprintf(f, "%d\n", displayOpt);
  writeNotes(f, logicNotes);
  writeNotes(f, knowledgeNotes);
  writeNotes(f, modelNotes);
  ok &= writeAttachments(f, btrees);
  writeNotes(f, btreeNotes);
  labelStyle.write(f);
  return ok && !ferror(f);
}

int EntRep::read(FILE* f, int v) {
  // Stays 0 for files from 554 on, whose display line has no leading value; shapeFixUps does not
  // look at it for those.
  int16_t lead = 0;
  // Before 26 the copy and enabled values share the position line, so EntBase::read is bypassed;
  // from 26 they follow on a line of their own.
  if (v < 26) {
    giveUpHeldPlan(this);   // these files carry no plan (EntBase::read gives it up for the others)
    if (!Base::read(f, v)) return 0;
    double x = 0, y = 0;
    float z = 0, heading = 0;
    int16_t copy = 0, enabled = 1;
    if (!textScanLine(f, 6, "%lf %lf %f %f %hd %hd", &x, &y, &z, &heading, &copy, &enabled))
      return fail(this, "the position line");
    exportRec->heading = heading;
    flag17Copy = copy;
    exportRec->enabled = (uint8_t)enabled;
    setPos(x, y);
    exportRec->z = z;
    // Comes last, once the position and the height from the file are both in place.
    followTerrain();
  } else {
    if (!EntBase::read(f, v)) return 0;
    if (v >= 73 && !readFlags(f, v)) return fail(this, "the list flags");
    int16_t copy = 0, enabled = 1;
    if (!textScanLine(f, 2, "%hd %hd", &copy, &enabled)) return fail(this, "the enabled line");
    flag17Copy = copy;
    exportRec->enabled = (uint8_t)enabled;
  }
  if (!readDisplayLine(f, v, this, &lead)) return 0;
  if (v >= 39 && !textScanLine(f, 2, "%hd %hd", &diagX, &diagY)) return fail(this, "the diagram line");
  if (!readCodeParts(f, v, this)) return 0;
  // Attachments and notes are added to the lists the entity holds. An entity that is read again
  // needs them emptied first, as readEnt does.
  if (!readAttachments(f, v, 15, this, logics)) return 0;
  if (v >= 15) {
    if (!readAttachments(f, v, 16, this, knowledges)) return 0;
    if (!facts.read(f, v)) return fail(this, "the fact list");
  }
  if (v >= 25 && !readAttachments(f, v, 39, this, models)) return 0;
  if (v >= 41) {
    std::string cls;
    if (!readToken(f, &cls)) return fail(this, "the base class");
    setBaseClass(cls.empty() ? nullptr : cls.c_str());
  }
  if (!readOrdersAndDisplay(f, v, this)) return 0;
  if (v >= 221) {
    std::string t;
    if (!readToken(f, &t)) return fail(this, "the tags");
    setText(&tags, t.empty() ? nullptr : t.c_str());
  }
  if (v >= 381) {
    std::string c;
    if (!readToken(f, &c)) return fail(this, "the catalog name");
    // Empty and "default" both give a null catalog name, so the pair of write and read keeps null
    // as null.
    setText(&catalogName, c.empty() || c == "default" ? nullptr : c.c_str());
  }
  if (v >= 452 && !textScanLine(f, 1, "%hd", &displayOpt)) return fail(this, "the display option");
  if (v >= 415) {
    if (!readNotes(f, v, this, logicNotes) || !readNotes(f, v, this, knowledgeNotes) ||
        !readNotes(f, v, this, modelNotes))
      return 0;
  }
  // Behaviour trees come in two forms with a gap between: 458 to 464 hold one old record, 465 to
  // 484 and 500 onwards a list. Version 490 has neither, nor the notes read below.
  if ((v >= 465 && v <= 484) || v >= 500) {
    if (!readAttachments(f, v, 136, this, btrees)) return 0;
  } else if (v >= 458 && v <= 464) {
    DiscardedObject old;
    if (!old.read(f, v)) return fail(this, "the behaviour-tree record");
  }
  if ((v >= 458 && v <= 484) || v >= 500) {
    if (!readNotes(f, v, this, btreeNotes)) return 0;
  }
  if (v >= 554 && !labelStyle.read(f)) return fail(this, "the label style");
  // Runs after the display line and the label style have been read, because it overrides values
  // from both for old versions.
  shapeFixUps(this, v, lead);
  upgradeInitCode(this, v);
  return 1;
}

int EntRep::readCode(FILE* f, int v) {
  // Up to 47 just the base part precedes the short record, so the display values are set to
  // defaults first. From 48 a whole record comes first and the short one is read after it.
  if (v <= 47) {
    symbolCode = 0;
    shapeKind = 1;
    symbolType = displayA = displayB = 0;
    shapeSize = 1.0f;
    setText(&picture, nullptr);
    clearDisplayRefs();
    if (!Base::read(f, v)) return 0;
  } else if (!read(f, v)) {
    return 0;
  }
  int16_t lead = 0, copy = 0, enabled = 1;
  if (!textScanLine(f, 2, "%hd %hd", &copy, &enabled)) return fail(this, "the enabled line");
  flag17Copy = copy;
  exportRec->enabled = (uint8_t)enabled;
  if (!readShortDisplayLine(f, v, this, &lead)) return 0;
  if (v >= 39 && !textScanLine(f, 2, "%hd %hd", &diagX, &diagY)) return fail(this, "the diagram line");
  if (!readCodeParts(f, v, this)) return 0;
  // Remembers how many models were there, so the loop below binds the newly read ones and leaves
  // earlier ones untouched.
  const int held = models.nbElem();
  if (!readAttachments(f, v, 39, this, models)) return 0;
  // No relink follows a short record: each model attachment binds its parameters at once.
  for (int i = held; i < models.nbElem(); i++) attachmentHooks()->relinkParams(models.get(i), this);
  if (!readOrdersAndDisplay(f, v, this)) return 0;
  shapeFixUps(this, v, lead);
  return 1;
}

// --- files ----------------------------------------------------------------------------------

const char* EntRep::exchangePath(const char* path, const char* extension) {
  std::string out;
  if (!path || !*path) return nullptr;
  // A path with a folder is used where it points; a bare name goes to the "shared" folder under
  // the data folder. Either way the given extension is appended, so "tank" with "ent" ends in
  // shared/tank.ent.
  if (pathHasDir(path)) {
    std::string dir = pathGetDir(path);
    std::string base = pathGetBase(path);
    out = dir + base + "." + extension;
  } else {
    const char* data = getCorvaneData();
    if (!data) {
      kernelReport("%s file %s: no data folder (CORVANE_DATA / CORVANE_DIR unset)\n", extension,
                   path);
      return nullptr;
    }
    std::string base = pathGetBase(path);
    std::string shared = std::string(data) + "/shared";
    if (!dirExists(shared.c_str())) dirCreate(shared.c_str());
    out = shared + "/" + base + "." + extension;
  }
  // The local string ends with this method, so the text moves to a buffer from strGetNew. readEnt
  // and readCommands take a copy of their own at once.
  char* s = strGetNew((int)out.size() + 1);
  memcpy(s, out.c_str(), out.size() + 1);
  return s;
}

// Works recursively: a unit's own record is followed by the member count and, per member, its
// name, its offset and its whole body, which may be a unit again. An entity that is no unit stops
// after its record.
int EntRep::writeTemplateBody(FILE* f) {
  if (!write(f)) return 0;
  if (!isUnit()) return 1;
  fprintf(f, "%d\n", members.nbElem());
  int ok = 1;
  for (int i = 0; i < members.nbElem(); i++) {
    EntRep* m = members.get(i);
    fileWriteString(f, m->name ? m->name : "");
    double dx = m->posX() - posX(), dy = m->posY() - posY();
    // With dx in front the angle is counted from the y axis towards x. An offset of dx 3, dy 4
    // gives distance 5 and bearing 0.6435; dx -1, dy 0 gives -1.5708, which is raised to 4.7124.
    double bearing = std::atan2(dx, dy);
    if (bearing < 0) bearing += 2 * M_PI;
    fprintf(f, "%f\t%f\n", std::sqrt(dx * dx + dy * dy), bearing);
    if (!m->writeTemplateBody(f)) ok = 0;
  }
  return ok;
}

int EntRep::readTemplateBody(FILE* f, int v) {
  // read has put the file's plan in place of the one held (giveUpHeldPlan).
  if (!read(f, v)) return 0;
  // A plain entity has no member section in the file, so the next line already belongs to the
  // caller.
  if (!isUnit()) {
    relink();
    afterLoad();
    return 1;
  }
  int n = 0;
  if (!readCountLine(f, &n)) return fail(this, "the member count");
  ScnRep* s = scenarioOf(this);
  // The names from the record are replaced by those collected in the loop, which are taken after
  // addEntity and so show what a member is called by then.
  memberNames.clean(MFREE);
  for (int i = 0; i < n; i++) {
    std::string memberName;
    float distance = 0, bearing = 0;
    if (!readToken(f, &memberName, kNameWidth)) return fail(this, "a member name");
    if (!textScanLine(f, 2, "%f %f", &distance, &bearing)) return fail(this, "a member offset");
    EntRep* m = new EntRep(s, TT_Entity);
    m->diagX = 100;
    // Starting places in a column, at 80, 130, 180 and so on; a member record from version 39 on
    // brings its own and overwrites them.
    m->diagY = (int16_t)(80 + 50 * i);
    if (!m->readTemplateBody(f, v)) {
      delete m;
      return 0;
    }
    if (s) {
      s->addEntity(m, 1);
    } else {
      members.addElem(m);   // no scenario to hold it: kept by the unit's list only
    }
    // Undoes the polar form of writeTemplateBody: distance 5 and bearing 0.6435 put the member 3
    // in x and 4 in y from the unit. The member thus follows the unit's position, not the one in
    // its own record.
    double mx = posX() + distance * std::sin(bearing);
    double my = posY() + distance * std::cos(bearing);
    m->placeAt(mx, my, 0);
    memberNames.addElem(strdup(m->name ? m->name : ""));
  }
  // With a scenario the members belong to it, so the list is emptied before relink and the names
  // collected above remain.
  if (s) members.clear();
  relink();
  afterLoad();
  return 1;
}

int EntRep::writeEnt(const char* path) {
  const char* file = exchangePath(path, "ent");
  if (!file) return 0;
  if (!canWrite()) {
    kernelReport("entity %s: its behaviour attachments cannot be written by this build; %s not "
                 "written\n", name ? name : "", file);
    return 0;
  }
  return commitFile(file, "entity file", [this](FILE* f) {
    // 610 is the version written and also the highest accepted by readHeader, loadTemplate and
    // loadOwnFile. Raising it in one place means raising it in all of them.
    fprintf(f, "%d\t%d\n", TT_Entity, 610);
    return writeTemplateBody(f);
  });
}

namespace {

// Reads the header "%d\t%d\n"; 1 when the type is wanted (version in *v).
int readHeader(FILE* f, int wanted, int* v, const char* file) {
  int type = 0;
  if (!textScanLine(f, 2, "%d %d", &type, v)) {
    kernelReport("%s: no header line\n", file);
    return 0;
  }
  if (type != wanted) {
    kernelReport("%s: type code %d, not %d; refused\n", file, type, wanted);
    return 0;
  }
  // Accepts 1 to 610. A newer file is refused, because its lines could not be matched to any known
  // layout.
  if (*v <= 0 || *v > 610) {
    kernelReport("%s: version %d is not one this build reads\n", file, *v);
    return 0;
  }
  return 1;
}

// Checks that a record of the file reads cleanly before the entity takes it: the record is
// read into a scratch entity with no scenario.
int recordReads(const char* file, int wanted, int (*body)(EntRep*, FILE*, int)) {
  FILE* f = fileOpen(file, "r");
  if (!f) return 0;
  int v = 0;
  int ok = readHeader(f, wanted, &v, file);
  if (ok) {
    EntRep scratch;
    ok = body(&scratch, f, v);
    // Without a scenario the members hang on the scratch entity's list alone, so they are deleted
    // by hand and the list is emptied before scratch itself goes.
    for (int i = 0; i < scratch.members.nbElem(); i++) delete scratch.members.get(i);
    scratch.members.clear();
  }
  fclose(f);
  return ok;
}

}  // namespace

int EntRep::readEnt(const char* path) {
  const char* file = exchangePath(path, "ent");
  if (!file) return 0;
  std::string fileName = file;
  // The file is read twice: a trial into a scratch entity, then the real read. A damaged file
  // therefore fails here, while this entity still has its lists, members and name.
  if (!recordReads(fileName.c_str(), TT_Entity,
                   [](EntRep* e, FILE* f, int v) { return e->readTemplateBody(f, v); }))
    return 0;
  FILE* f = fileOpen(fileName.c_str(), "r");
  if (!f) return 0;
  int v = 0;
  readHeader(f, TT_Entity, &v, fileName.c_str());
  // Kept because the read puts the file's name in place of the present one.
  std::string before = name ? name : "";
  // The readers append to these lists, so the old contents must go now or they would stand beside
  // the new ones.
  for (GfxObjList* l : {&logics, &knowledges, &models, &btrees, &logicNotes, &knowledgeNotes,
                        &modelNotes, &btreeNotes})
    deleteAll(*l);
  forgetMembers();
  int ok = readTemplateBody(f, v);
  fclose(f);
  newId();
  ScnRep* s = scenarioOf(this);
  if (s) {
    EntRep* other = s->findDesignEntity(name);
    // Inside a scenario the file's name is kept unless another design entity has it; then a unique
    // one is made. Without a scenario the entity goes back to the name it had.
    if (other && other != this) {
      const char* unique = s->uniqueEntityName(this);
      if (unique) setName(unique, 1);
    }
  } else if (!before.empty()) {
    setName(before.c_str(), 1);
  }
  return ok;
}

int EntRep::writeCommands(const char* path) {
  const char* file = exchangePath(path, "ecmd");
  if (!file) return 0;
  return commitFile(file, "order file", [this](FILE* f) {
    fprintf(f, "%d\t%d\n", kOrderFileType, 610);
    orders.write(f);
    for (int i = 0; i < orders.orders.nbElem(); i++) {
      Order* o = orders.orders.get(i);
      // Null entries get no code item. readOrderFile and readCommands skip them in the same way,
      // which keeps codes and orders in step.
      if (!o) continue;
      CodeItem* code = events.find(o->name);
      if (code) {
        code->write(f);
      } else {
        // An order without an event of its name still writes an empty item, so that the next order
        // finds its own code and not this one's.
        CodeItem empty;
        empty.write(f);
      }
    }
    return 1;
  });
}

namespace {

// The orders of an order file with their code items, read before the entity takes them.
struct OrderFile {
  OrderList orders;
  std::vector<CodeItem*> codes;
  // The code items stay owned here to the end, since readCommands takes their contents and not the
  // objects.
  ~OrderFile() {
    for (CodeItem* c : codes) delete c;
  }
};

int readOrderFile(FILE* f, int v, OrderFile* out) {
  if (!out->orders.read(f, v)) return 0;
  for (int i = 0; i < out->orders.orders.nbElem(); i++) {
    if (!out->orders.orders.get(i)) continue;
    CodeItem* c = new CodeItem;
    // Stored before it is filled, so the destructor of OrderFile frees it when one of the returns
    // below is taken.
    out->codes.push_back(c);
    if (v >= 556) {
      if (!c->read(f, v)) return 0;
      continue;
    }
    int length = 0;
    std::string codeName;
    // The length is checked before memory is taken for it: negative values and anything above
    // 16777216 bytes end the read.
    if (!textScanLine(f, 1, "%d", &length) || length < 0 || length > (1 << 24)) return 0;
    if (!readToken(f, &codeName, kNameWidth)) return 0;
    std::string bytes((size_t)length, '\0');
    // The code is read by its byte count and not by lines, as it may hold line breaks of its own.
    if (length > 0 && fread(&bytes[0], 1, (size_t)length, f) != (size_t)length) return 0;
    // The text as every code block of the file's version is taken (upgraded, without marker
    // lines), so that the order file written from it reads back the same.
    char* encoded = strdup(bytes.c_str());
    char* text = codeFromFile(textDecode(encoded), v);
    free(encoded);
    c->setText(text, nullptr);
    free(text);
    free(c->name);
    c->name = strdup(codeName.c_str());
  }
  return 1;
}

}  // namespace

int EntRep::readCommands(const char* path) {
  const char* file = exchangePath(path, "ecmd");
  if (!file) return 0;
  std::string fileName = file;
  FILE* f = fileOpen(fileName.c_str(), "r");
  if (!f) return 0;
  int v = 0;
  OrderFile in;
  // Everything is read into the local OrderFile first, so a broken file leaves the entity's orders
  // and events as they were.
  int ok = readHeader(f, kOrderFileType, &v, fileName.c_str()) && readOrderFile(f, v, &in);
  fclose(f);
  if (!ok) {
    kernelReport("order file %s: cut short or malformed; entity %s unchanged\n", fileName.c_str(),
                 name ? name : "");
    return 0;
  }
  // The orders pass to the entity one by one from the front of the file's list.
  std::vector<Order*> read;
  for (int i = 0; i < in.orders.orders.nbElem(); i++)
    if (in.orders.orders.get(i)) read.push_back(in.orders.orders.get(i));
  // The list lets go of the orders before they are handed out, so that the entity's list is the
  // one left holding them.
  in.orders.orders.clear();
  for (size_t i = 0; i < read.size(); i++) {
    Order* o = read[i];
    CodeItem* code = i < in.codes.size() ? in.codes[i] : nullptr;
    // The name is copied, because it is still needed for the event after the order has passed to
    // the entity's list.
    std::string orderName = o->name ? o->name : "";
    if (Order* old = orders.find(orderName.c_str())) {
      orders.replace(orderName.c_str(), o);   // the replaced order is ours to delete
      delete old;
    } else {
      orders.add(o);
    }
    if (!code) continue;
    CodeItem* event = events.find(orderName.c_str());
    bool fresh = event == nullptr;
    if (fresh) event = new CodeItem;
    event->takeFrom(*code);
    // The name is set after takeFrom, so the event carries the order's name whatever the item in
    // the file was called. writeCommands finds the code by that name.
    free(event->name);
    event->name = strdup(orderName.c_str());
    if (fresh) events.add(event);
  }
  newId();
  return 1;
}

// --- templates and per-entity files ---------------------------------------------------------

namespace {

std::string entityTemplatePath(EntRep* e, const char* templateName) {
  ScnRep* s = scenarioOf(e);
  // The scenario's database comes first, and the current one stands in when there is no scenario
  // or it has none.
  Database* db = s && s->database ? s->database : currentDatabase();
  // An empty result means no usable path, and both callers return 0 on it. isPlainName keeps the
  // template name from pointing outside the template folder.
  if (!db || !db->templateName[0] || !isPlainName(templateName)) return "";
  char dir[512];
  if (!*Database::templateFolder(db->templateName, dir, sizeof dir)) return "";
  return std::string(dir) + "/Ent_" + templateName + ".db";
}

}  // namespace

int EntRep::saveTemplate(const char* templateName) {
  std::string path = entityTemplatePath(this, templateName);
  if (path.empty() || !canWrite()) return 0;
  return commitFile(path.c_str(), "entity template", [this](FILE* f) {
    // A template's header is the version alone, without the type code of the exchange files, so
    // readHeader cannot be used on it.
    fprintf(f, "%d\n", 610);
    return writeTemplateBody(f);
  });
}

int EntRep::loadTemplate(const char* templateName) {
  std::string path = entityTemplatePath(this, templateName);
  if (path.empty()) return 0;
  FILE* f = fileOpen(path.c_str(), "r");
  if (!f) return 0;
  int v = 0;
  int ok = textScanLine(f, 1, "%d", &v) && v > 0 && v <= 610;
  // Version 48 is the border: from there the file holds a full body with members, below it the
  // short record.
  if (ok) ok = v >= 48 ? readTemplateBody(f, v) : readCode(f, v);
  fclose(f);
  if (!ok) {
    kernelReport("entity template %s: cut short or malformed\n", path.c_str());
    return 0;
  }
  // Follows the read, which has brought the name stored in the file; the entity ends up called
  // after the template.
  rename(templateName, 1);
  update();
  return 1;
}

int EntRep::saveOwnFile(FILE* scenarioFile, const char* folder) {
  // Without a folder the record goes straight into the scenario file. With one, the scenario file
  // gets just the file name: scenario "north" and entity "tank" give north_tank.db.
  if (!folder) return write(scenarioFile);
  ScnRep* s = scenarioOf(this);
  std::string fileName = std::string(s && s->name ? s->name : "") + "_" + (name ? name : "") + ".db";
  fileWriteString(scenarioFile, fileName.c_str());
  int ok = commitFile((std::string(folder) + "/" + fileName).c_str(), "entity file",
                      [this](FILE* f) {
                        fprintf(f, "%d\t%d\n", TT_Scenario, 610);
                        // The plain record is written, not the template body, so a unit's file
                        // lists its members by name without their records.
                        return write(f);
                      });
  if (!ok) {
    Database* db = s && s->database ? s->database : currentDatabase();
    if (db) db->addMessage((std::string("Entity <") + (name ? name : "") + "> is read-only!").c_str());
  }
  return ok;
}

// There are three results: 1 for a good read, 0 for a malformed or refused one, -1 for a missing
// file. As -1 counts as true in a plain test, callers must compare it.
int EntRep::loadOwnFile(FILE* scenarioFile, int v, const char* folder) {
  if (!folder) return read(scenarioFile, v);
  std::string fileName;
  // The name is taken from the scenario file before anything else can fail, so after a missing
  // entity file the scenario file stands at its next entry.
  if (!readToken(scenarioFile, &fileName)) return fail(this, "the entity file name");
  if (!isPlainName(fileName.c_str())) {
    kernelReport("scenario file: entity file name %s leaves the database folder; refused\n",
                 fileName.c_str());
    return 0;
  }
  FILE* f = fileOpen((std::string(folder) + "/" + fileName).c_str(), "r");
  if (!f) {
    kernelReport("entity file %s/%s is missing; the entity is left out\n", folder,
                 fileName.c_str());
    return -1;
  }
  int type = 0, fv = 0;
  // The entity file has its own version, and that one steers the read; the scenario file's version
  // applies just when the record is stored inside it.
  int ok = textScanLine(f, 2, "%d %d", &type, &fv) && fv > 0 && fv <= 610 && read(f, fv);
  fclose(f);
  return ok;
}
