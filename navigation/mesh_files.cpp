// The mesh record (in scenario mesh files, the runtime export and shared mesh files) and the
// shared mesh file "<data>/shared/<name>.msh".
#include <cmath>
#include <cstring>
#include <string>

#include "core/folders.h"
#include "core/text_io.h"
#include "database/text_fields.h"
#include "dbobj/services.h"
#include "navigation/mesh_grid.h"
#include "navigation/rnav_db.h"
#include "core/whole_file.h"

namespace {

// Versions whose mesh record holds the kind line and the top-left corner only.
bool oldLayout(int v) { return v < 355 || (v >= 370 && v <= 433) || v == 450; }

bool finiteCorner(const WCoord& c) {
  return std::isfinite(c.x) && std::isfinite(c.y) && std::isfinite(c.z);
}

int refuse(const MeshRep* m, const char* what) {
  kernelReport("mesh record <%s>: %s\n", m->name ? m->name : "", what);
  return 0;
}

}  // namespace

int MeshRep::write(FILE* f) {
  cutDiagonals();
  int ok = Base::write(f);
  fprintf(f, "%d\t%f\t%f\t%f\n", kind, width, height, cellSize);
  topLeft.write(f);
  bottomRight.write(f);
  ok &= costCode.write(f);
  ok &= auxCode.write(f);
  fprintf(f, "%d\t%d\t%d\t%d\n", option1, option2, option3, weightsDone);
  if (kind == MESH_MATERIAL && tags.columns)
    for (int i = 0; i < tags.rows; i++)
      for (int j = 0; j < tags.cols; j++) tags.at(j, i)->writeLine(f);
  return ok && !ferror(f);
}

int MeshRep::read(FILE* f, int v) {
  clear();
  if (!Base::read(f, v)) return refuse(this, "cut short in its object part");
  if (!textScanLine(f, 4, "%d %f %f %f", &kind, &width, &height, &cellSize))
    return refuse(this, "no kind and size line");
  if (!topLeft.read(f)) return refuse(this, "no top-left corner");
  if (oldLayout(v)) {
    bottomRight.x = topLeft.x + width;
    bottomRight.y = topLeft.y - height;
  } else if (!bottomRight.read(f)) {
    return refuse(this, "no bottom-right corner");
  }
  if (!costCode.read(f, v) || !auxCode.read(f, v)) return refuse(this, "cut short in its code");
  int ok;
  if (v < 88)
    ok = textScanLine(f, 2, "%d %d", &option1, &option2);
  else if (v < 162)
    ok = textScanLine(f, 3, "%d %d %d", &option1, &option2, &option3);
  else
    ok = textScanLine(f, 4, "%d %d %d %d", &option1, &option2, &option3, &weightsDone);
  if (!ok) return refuse(this, "no option line");
  // A mesh that cannot have a grid is read to its end and left without one (its owner drops
  // it); such a record holds no node lines.
  const char* unusable = nullptr;
  if (kind != MESH_MATERIAL && kind != MESH_PROXIMITY && kind != MESH_USER)
    unusable = "a kind other than 1, 2 or 4";
  else if (!(cellSize > 0))
    unusable = "a cell size of 0 or below";
  else if (!finiteCorner(topLeft) || !finiteCorner(bottomRight) || !std::isfinite(width) ||
           !std::isfinite(height))
    unusable = "a corner or an extent that is not a number";
  if (unusable) {
    kernelReport("mesh record <%s>: %s; refused\n", name ? name : "", unusable);
    return 1;
  }
  // A material mesh (and an old proximity one) holds a record of two bytes at least for each
  // node, so that a grid of more nodes than the rest of the file can hold is not built: a few
  // bytes could announce millions of nodes, allocated before the records were found missing.
  const bool nodeRecords = kind == MESH_MATERIAL || (kind == MESH_PROXIMITY && v < 285);
  const long left = navBytesLeft(f);
  const double fewest =
      std::floor(std::fabs(width) / cellSize) * std::floor(std::fabs(height) / cellSize);
  if (nodeRecords && left >= 0 && fewest > left / 2.0)
    return refuse(this, "more node records than the rest of the file holds");
  topLeft.convertToXYZ();
  bottomRight.convertToXYZ();
  if (!build(1)) return refuse(this, "no grid can be built");
  // Node records, row by row from the north, west to east. Below version 285 each starts
  // with the node's centre (a position record); proximity nodes below 274 carry one more
  // line, dropped. The file's grid of old layouts may differ from the built one: records
  // outside the built grid are read into a scratch node and dropped.
  long nc = cols, nr = rows;
  if (oldLayout(v)) {
    nc = (long)std::trunc(std::fabs(width) / cellSize + 1);
    nr = (long)std::trunc(std::fabs(height) / cellSize + 1);
  }
  if (kind == MESH_USER) return 1;
  if (kind == MESH_PROXIMITY && v >= 285) return 1;
  TagNode scratch;
  for (long i = 0; i < nr; i++)
    for (long j = 0; j < nc; j++) {
      TagNode* n = kind == MESH_MATERIAL ? static_cast<TagNode*>(getCell((int)j, (int)i, 1))
                                         : nullptr;
      if (!n) {
        scratch.setScratch();
        n = &scratch;
      }
      if (v < 285) {
        WCoord centre;
        if (!centre.read(f)) return refuse(this, "cut short in its node records");
        n->x = centre.x;
        n->y = centre.y;
      }
      if (kind == MESH_PROXIMITY) {
        int a = 0, b = 0;
        if (v < 274 &&
            !(v < 161 ? textScanLine(f, 1, "%d", &a) : textScanLine(f, 2, "%d %d", &a, &b)))
          return refuse(this, "cut short in its node records");
        continue;
      }
      int status = 0;
      int16_t weight = n->weight;
      if (!(v < 161 ? textScanLine(f, 1, "%d", &status)
                    : textScanLine(f, 2, "%d %hd", &status, &weight)))
        return refuse(this, "cut short in its node records");
      n->status = status;
      n->weight = weight;
    }
  cutDiagonals();
  return 1;
}

// --- shared mesh files ------------------------------------------------------------------------

namespace {

std::string sharedMeshPath(const char* name) {
  if (!name || !*name) return "";
  const char* sep = nullptr;
  for (const char* p = name; *p; p++)
    if (*p == '/' || *p == '\\') sep = p;
  if (sep) return std::string(name, sep + 1 - name) + (sep + 1) + ".msh";
  const char* data = getCorvaneData();
  if (!data || !*data) return "";
  return std::string(data) + "/shared/" + name + ".msh";
}

}  // namespace

int MeshRep::saveShared(const char* fileName) {
  const std::string path = sharedMeshPath(fileName);
  FILE* f = path.empty() ? nullptr : wholeFileCreate(path.c_str());
  if (!f) return 0;
  fprintf(f, "%d\t%d\n", MESH_TYPE, 610);
  int ok = write(f);
  return wholeFileFinish(f, ok);
}

int MeshRep::loadShared(const char* fileName) {
  const std::string path = sharedMeshPath(fileName);
  FILE* f = path.empty() ? nullptr : fileOpen(path.c_str(), "r");
  if (!f) return 0;
  int type = 0, v = 0;
  if (!textScanLine(f, 2, "%d %d", &type, &v) || type != MESH_TYPE || v <= 0) {
    kernelReport("shared mesh file %s: not a mesh file\n", path.c_str());
    fclose(f);
    return 0;
  }
  // The record is read into a scratch mesh first: a file cut short leaves this mesh as it was.
  long start = ftell(f);
  int ok;
  {
    MeshRep scratch(WCoord(), WCoord(), nullptr);
    ok = scratch.read(f, v) && scratch.hasGrid();
  }
  if (ok) ok = fseek(f, start, SEEK_SET) == 0 && read(f, v);
  fclose(f);
  if (!ok) {
    kernelReport("shared mesh file %s: cut short or malformed\n", path.c_str());
    return 0;
  }
  relink();
  return 1;
}
