// Named points ("Points"): record, KML, drawing, feature events, the operations of generated
// code and the ".pnt" / ".txt" exchange files.
#include <cstring>
#include <string>

#include "core/folders.h"
#include "core/id_counter.h"
#include "core/paths.h"
#include "core/strings.h"
#include "core/text_io.h"
#include "database/db_parts.h"
#include "database/file_commit.h"
#include "database/text_fields.h"
#include "dbobj/services.h"
#include "draw/opengl_lib.h"
#include "mapfeatures/map_features.h"

namespace {
constexpr size_t kIconPathMax = 260;   // an icon path longer than this is cut
}

LocPoint::LocPoint(FeatureMgr* owner, const char* pointName)
    : MapFeature(FT_LocPoint, pointName, owner) {}

LocPoint::~LocPoint() = default;

// setIcon has to come last: it stores the target's iconScale in iconRecordScale, so iconScale must
// be copied first. It also zeroes the texture fields, and the copy then loads its own texture when
// it is first drawn.
void LocPoint::copyFieldsTo(LocPoint* o) const {
  v.copyTo(o->v);
  o->spareInt = spareInt;
  o->size = size;
  o->size2 = size2;
  o->iconScale = iconScale;
  o->followGround = followGround;
  o->iconFollowsMap = iconFollowsMap;
  copyFeatureTo(o);
  o->setIcon(iconPath.c_str());
}

// K selects the layout of the record and D is handed to the event's reader. The order must mirror
// writeBody line for line, because each read continues where the last one stopped. A failed read
// returns 0 at once and leaves the fields read so far changed.
int LocPoint::readBody(FILE* f, int K, int D) {
  if (!v.pos.read(f)) return 0;
  // With K at 147 or below the line holds size alone, from 148 to 243 it adds followGround, and
  // from 244 on there are two lines with six values. K = 200 therefore reads two values, and the
  // remaining four fields keep what they had.
  if (K <= 147) {
    if (!textScanLine(f, 1, "%f", &size)) return 0;
  } else if (K <= 243) {
    if (!textScanLine(f, 2, "%f\t%hd", &size, &followGround)) return 0;
  } else {
    if (!textScanLine(f, 4, "%f\t%hd\t%d\t%f", &size, &followGround, &spareInt, &size2) ||
        !textScanLine(f, 2, "%f\t%hd", &iconScale, &iconFollowsMap))
      return 0;
  }
  if (!v.event.read(f, D) || !v.readValues(f)) return 0;
  if (!Feature::read(f, K, 0)) return 0;
  // The icon path stands after the common part, so it can be read only once Feature::read has
  // consumed that part. The word NULL means no icon.
  if (K >= 244) {
    const char* token = fileReadString(f);
    if (!token) return 0;
    const std::string icon = token;
    setIcon(icon == "NULL" ? "" : icon.c_str());
  }
  return 1;
}

int LocPoint::writeBody(FILE* f) {
  v.pos.write(f);
  std::fprintf(f, "%f\t%d\t%d\t%f\n", size, followGround, spareInt, size2);
  std::fprintf(f, "%f\t%d\n", iconScale, iconFollowsMap);
  if (!v.event.write(f)) return 0;
  v.writeValues(f);
  if (!writeCommon(f)) return 0;
  // An empty path is written as NULL so that readBody still finds a token here.
  fileWriteString(f, iconPath.empty() ? "NULL" : iconPath.c_str());
  // The stream remembers an earlier write error, so this one test also covers the fprintf calls
  // above, whose results are not checked.
  return std::ferror(f) ? 0 : 1;
}

// Texture number 0 means "not loaded yet" and makes draw load the picture. iconScale is captured
// here in iconRecordScale, the value draw uses, so a later change of iconScale shows only after
// another setIcon. A null or empty path removes the icon.
void LocPoint::setIcon(const char* path) {
  if (!path || !*path) {
    iconPath.clear();
    iconName.clear();
    iconTexture = iconWidth = iconHeight = 0;
    return;
  }
  iconPath.assign(path, std::min(std::strlen(path), kIconPathMax));
  const char* base = pathGetBase(iconPath.c_str());
  iconName = base ? base : "";
  iconTexture = iconWidth = iconHeight = 0;
  iconRecordScale = iconScale;
}

// Modes 100 and 101 give a Placemark for a shown point; anything else gives an empty string, never
// null. The pointer belongs to textBuffer and lasts until the next call. A point with id 7 becomes
// pt_7, and its geometry pt_p7.
const char* LocPoint::getText(int mode) {
  textBuffer.clear();
  if ((mode != 100 && mode != 101) || !shown()) return textBuffer.c_str();
  char line[512];
  const char* n = name ? name : "";
  std::snprintf(line, sizeof line,
                "      <Placemark id=\"pt_%d\"> \n"
                "        <name>%s</name> \n"
                "        <visibility>1</visibility> \n"
                "        <styleUrl>#PointIcon</styleUrl> \n"
                "        <Point id=\"pt_p%d\"> \n"
                "          <extrude>1</extrude> \n"
                "          <altitudeMode>absolute</altitudeMode> \n",
                id, n, id);
  textBuffer = line;
  textBuffer += "          <coordinates>" + kmlCoordinates(v.pos) + "</coordinates>\n";
  textBuffer += "        </Point>  \n      </Placemark> \n";
  return textBuffer.c_str();
}

// The type must be set before the conversion, which starts from it. The ground lookup then needs
// world x and y, and the event goes out last so that it carries the final height.
void LocPoint::setPosition(int type, float x, float y, float z) {
  v.pos.ctype = type;
  v.pos.set(x, y, z);
  v.pos.convertTo(WC_XYZ);
  if (followGround && mapArea()) v.pos.z = featureGroundAlt(mapArea(), v.pos.x, v.pos.y, v.pos.z);
  notify(FU_Change);
}

// Unlike setPosition, this ignores followGround and sends no event.
void LocPoint::snapToGround() {
  if (mapArea()) v.pos.z = featureGroundAlt(mapArea(), v.pos.x, v.pos.y, v.pos.z);
}

// The text depends on the code: display settings, the icon path, or seven numbers. Any other code
// sends nothing. The order of the seven numbers must match the sscanf in applyUpdate. Both sizes
// travel with two decimals, so 12.347 arrives as 12.35.
void LocPoint::notify(int code) {
  if (!running()) return;
  std::string text;
  if (code == FU_Display) {
    text = displayText();
  } else if (code == FU_Create) {
    text = iconPath;
  } else if (code == FU_Change) {
    char t[160];
    std::snprintf(t, sizeof t, "%.2f\t%.2f\t%d\t%f\t%d\t%d\t%f", size, size2, followGround,
                  v.third, v.second, v.first, v.reach);
    text = t;
  } else {
    return;
  }
  post("_UpdateFea", code, id, kindId, name, text.c_str(), v.pos.x, v.pos.y, v.pos.z);
}

// Posts directly because notify drops FU_Delete; the event therefore does not depend on running().
void LocPoint::releaseItem() {
  post("_DeleteFea", FU_Delete, id, kindId, name, "", v.pos.x, v.pos.y, v.pos.z);
  setIcon("");
}

// Receiving side of notify. A display payload leaves the position alone; the others replace it and
// then read the text by code. The text is copied into a buffer one byte longer, so it is
// terminated even if the sender filled the whole field.
void LocPoint::applyUpdate(const FeaturePayload& p) {
  if (p.code == FU_Display) {
    applyDisplay(p);
    return;
  }
  v.pos = WCoord(p.x, p.y, p.z, WC_XYZ);
  char text[sizeof p.text + 1];
  std::memcpy(text, p.text, sizeof p.text);
  text[sizeof p.text] = 0;
  if (p.code == FU_Create) {
    // An empty text keeps the icon the point already has.
    if (*text) setIcon(text);
  } else {
    // Numbers missing at the end of the text leave their fields unchanged.
    std::sscanf(text, "%f\t%f\t%hd\t%f\t%d\t%d\t%f", &size, &size2, &followGround, &v.third,
                &v.second, &v.first, &v.reach);
  }
  // Done last, because both the position and followGround may have just changed.
  if (followGround && mapArea()) v.pos.z = featureGroundAlt(mapArea(), v.pos.x, v.pos.y, v.pos.z);
}

void LocPoint::relink() {
  if (id < 0) id = nextId();
  // The event definition is written with the point: it takes an id of its own once.
  if (v.event.id < 0) v.event.newId();
}

// The offset is turned into world units by taking the difference between two converted points,
// which cancels the map's own origin. If (0, 0) lands at x 1000 and (dx, 0) at x 1050, the copy
// moves by 50. Without a map area, or with a zero offset, the copy keeps the position. It is not
// added to the manager here; that is left to the caller.
MapFeature* LocPoint::duplicateAt(double dx, double dy) {
  LocPoint* copy = new LocPoint(manager, name);
  copyFieldsTo(copy);
  TerrainRep* area = mapArea();
  if (area && (dx != 0 || dy != 0)) {
    const WCoord o = featureToWorld(area, 0, 0);
    const WCoord a = featureToWorld(area, (float)dx, 0);
    const WCoord b = featureToWorld(area, 0, (float)dy);
    copy->v.pos.x += a.x - o.x;
    copy->v.pos.y -= b.y - o.y;
  }
  return copy;
}

namespace {

// The picture of an icon: a path with a folder as it is, else in the resource folder of the
// install tree or its "points" folder.
std::string iconPicture(const std::string& path) {
  if (path.find('/') != std::string::npos || path.find('\\') != std::string::npos) return path;
  const char* install = getCorvaneDir();
  if (!install) return path;
  const std::string folder = std::string(install) + "/Data/Resource";
  if (fileExists((folder + "/" + path).c_str())) return folder + "/" + path;
  // This last choice is not tested for existence; a missing file shows up as a failed loadTexture
  // in draw.
  return folder + "/points/" + path;
}

}  // namespace

// drawnWith must run before shown(), whose answer for a hidden item depends on the context that
// drew it last.
void LocPoint::draw(OpenGlLib* ctx) {
  drawnWith(ctx);
  float sx = 0, sy = 0;
  if (!ctx || !featureToScreen(mapArea(), v.pos, &sx, &sy) || !shown()) return;
  if (!iconPath.empty()) {
    if (!iconTexture) {
      int tex = 0, w = 0, h = 0;
      // A failed load leaves iconTexture at 0, so the next draw tries again. Until then nothing is
      // drawn for the point, not even the triangle.
      if (!ctx->loadTexture(iconPicture(iconPath).c_str(), &tex, &w, &h)) return;
      iconTexture = tex;
      iconWidth = w;
      iconHeight = h;
    }
    MapAreaSeam* maps = mapAreaSeam();
    const float fs = maps && iconFollowsMap && mapArea() ? maps->getScale(mapArea()) : 1.0f;
    // Half sizes are cut to whole pixels. A picture 33 wide at scale 1 gives 16.5, cut to 16, so
    // the quad is 32 wide.
    const float hw = (float)(int)(iconWidth * 0.5f * iconRecordScale * fs);
    const float hh = (float)(int)(iconHeight * 0.5f * iconRecordScale * fs);
    const Coord2D a{sx - hw, sy - hh}, b{sx + hw, sy - hh}, c{sx + hw, sy + hh},
        d{sx - hw, sy + hh};
    // The push and pop keep the white from reaching whatever is drawn next.
    ctx->pushColor();
    ctx->setColor(1.0f, 1.0f, 1.0f);
    ctx->drawTexturedQuad(&a, &b, &c, &d, iconTexture, 1, 1);
    ctx->popColor();
    return;
  }
  // Reached only without an icon, so the selection colour and the label do not apply to points
  // that have one.
  if (selected)
    ctx->setColor(1.0f, 0.0f, 1.0f);
  else
    ctx->setColor(colour());
  ctx->fillTriangle(sx, sy, size, 0);
  if (labelShown() && name) ctx->drawText(sx + size, sy, name, 4);
}

// --- the manager ---------------------------------------------------------------------------------

LocPointMgr::LocPointMgr(Database* db, void* events)
    : MapFeatureMgr(FT_LocPoint, "Points", db, events) {}

// Returns null on success and a message for the user on refusal. No point is created yet; the name
// and value are just kept as pending.
const char* LocPointMgr::prepareNew(const char* pointName, int value) {
  if (!pointName || !*pointName) return "Name the Point!";
  if (findByName(pointName)) return "Already exist with this name!";
  textCopy(pendingName, pointName, sizeof pendingName);
  pendingValue = value;
  pending = 1;
  return nullptr;
}

// Refuses a name already in use. The position is stored as given, without the conversion
// setPosition does. The event follows add, so the point is already in the manager when others hear
// of it.
int LocPointMgr::addPoint(const char* pointName, const WCoord& position, const char* icon) {
  if (!pointName || findByName(pointName)) return 0;
  LocPoint* p = new LocPoint(this, pointName);
  p->v.pos = position;
  p->setIcon(icon);
  add(p);
  p->notify(FU_Create);
  return 1;
}

int LocPointMgr::movePoint(const char* pointName, const WCoord& position, const char* icon) {
  // The cast relies on this manager holding nothing but LocPoint items.
  LocPoint* p = static_cast<LocPoint*>(findByName(pointName));
  if (!p) return 0;
  p->v.pos = position;
  // The icon is replaced along with the position; a null or empty path removes it.
  p->setIcon(icon);
  p->notify(FU_Change);
  return 1;
}

int LocPointMgr::setPointValues(const char* pointName, float third, int second, int first,
                                float reach) {
  LocPoint* p = static_cast<LocPoint*>(findByName(pointName));
  if (!p) return 0;
  p->v.setValues(third, second, first, reach);
  p->notify(FU_Change);
  return 1;
}

int LocPointMgr::setPointDisplay(const char* pointName, int style, int colour) {
  LocPoint* p = static_cast<LocPoint*>(findByName(pointName));
  if (!p) return 0;
  p->setStyle(style);
  p->setColour(colour);
  p->notify(FU_Display);
  return 1;
}

int LocPointMgr::setPointVisible(const char* pointName, int flag) {
  LocPoint* p = static_cast<LocPoint*>(findByName(pointName));
  if (!p) return 0;
  p->setVisible(flag);
  p->notify(FU_Display);
  return 1;
}

int LocPointMgr::removePoint(const char* pointName) {
  MapFeature* p = findByName(pointName);
  if (!p) return 0;
  remove(p);
  return 1;
}

// A .pnt file goes to the shared record reader. A .txt file has a header with the count, then one
// line per point: name, x, y, z, colour. Other extensions return 0.
int LocPointMgr::importFile(const char* path, const char* folder) {
  const std::string file = featureExchangePath(path, folder, "pnt");
  const std::string ext = featureExtension(file);
  if (ext == "pnt") return importRecords(file);
  if (ext != "txt") return 0;
  FILE* f = fileOpen(file.c_str(), "r");
  if (!f) return 0;
  int answer = 0;
  {
    char first[501];
    if (std::fgets(first, sizeof first, f)) {
      Array<char>* fields = strExplode(first, ',', 1);
      const int ok = fields && fields->nbElem() >= 2 && strcasecmp(fields->get(0), "LocPoint") == 0;
      // atoi skips the blank that exportFile writes after the comma, so "LocPoint, 3" gives 3.
      const int n = ok ? std::atoi(fields->get(1)) : 0;
      if (fields) {
        delete fields;
      }
      for (int i = 0; i < n && i < kFeatureMaxRecords; i++) {
        char line[1024];
        if (!std::fgets(line, sizeof line, f)) break;
        Array<char>* cols = strExplode(line, ',', 1);
        // A line without a name is skipped but still uses up one of the n announced.
        if (!cols || cols->nbElem() < 1 || !*cols->get(0)) {
          if (cols) {
            delete cols;
          }
          continue;
        }
        // Missing fields count as 0.
        auto num = [&](int k) { return k < cols->nbElem() ? std::atof(cols->get(k)) : 0.0; };
        LocPoint* p = static_cast<LocPoint*>(findByName(cols->get(0)));
        // A point already known by this name is reused and keeps what the line does not carry,
        // such as its icon.
        if (!p) p = new LocPoint(this, cols->get(0));
        p->v.pos = WCoord(num(1), num(2), num(3), WC_XYZ);
        // The file has no columns for zone and letter, so each imported point gets the same pair.
        p->v.pos.zone = 24;
        p->v.pos.letter = 'N';
        p->setStyle(1);
        // A colour beyond an int (or not a number) reads as 0.
        const double colour = num(4);
        // The range is tested before the cast because converting a double that does not fit an int
        // is undefined. 3000000000 gives 0, and so does a NaN, which fails both comparisons.
        p->setColour(colour > -2147483648.0 && colour < 2147483648.0 ? (int)colour : 0);
        add(p);
        delete cols;
      }
      answer = n > 0 ? n : 0;
    }
  }
  std::fclose(f);
  // As every other import: ids for the new points' event definitions, the list in its order.
  relinkItems();
  return answer;
}

// The text form carries name, position and colour; icon, sizes and values need the .pnt form. The
// count is returned only after the commit succeeds, and an empty list also answers 0.
int LocPointMgr::exportFile(const char* path, const char* folder) {
  const std::string file = featureExchangePath(path, folder, "pnt");
  const std::string ext = featureExtension(file);
  if (ext == "pnt") return exportRecords(file);
  if (ext != "txt") return 0;
  FileCommit out;
  FILE* f = out.open(file.c_str());
  if (!f) return 0;
  std::fprintf(f, "LocPoint, %d\n", items.nbElem());
  for (int i = 0; i < items.nbElem(); i++) {
    LocPoint* p = static_cast<LocPoint*>(item(i));
    std::fprintf(f, "%s,%f,%f,%f,%d\n", p->name ? p->name : "", p->v.pos.x, p->v.pos.y,
                 p->v.pos.z, p->colour());
  }
  return out.commit() ? items.nbElem() : 0;
}
