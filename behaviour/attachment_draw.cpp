// Behaviour page drawing (see attachment_draw.h).
#include "behaviour/attachment_draw.h"

#include <vector>

#include "behaviour/attachment.h"
#include "core/type_codes.h"
#include "core/wcoord.h"
#include "database/entity.h"
#include "dbobj/diagram_draw.h"
#include "dbobj/point_rep.h"
#include "dbobj/text_note.h"
#include "draw/opengl_lib.h"

namespace {

// Draws attachments as filled, framed polygons: drawBehaviourPage picks those in the page's shown
// group, hands each to drawAttachment and draws the notes afterwards. drawAttachment takes the
// shape from outline in diagram units, scales and flips it once into window coordinates, and
// reuses those points for the fill, the frame and a group's inner frame. Fill colours are held as
// 0xRRGGBB and must pass through pen, while the frame constants are already in the pen's byte
// order.
constexpr int kBlackPen = 0x000000;
constexpr int kBluePen = 0xFF0000;   // the pen takes 0x00BBGGRR
constexpr int kRedPen = 0x0000FF;

// Both 0xFFFFFF and -1 count as having no colour, so an attachment explicitly set to white still
// gets its kind's colour.
int fillOf(BaseBhv* a) {
  int c = a->colour;
  if (c != 0xFFFFFF && c != -1) return c;
  switch (a->type) {
    case TT_EntLogk: return 0xA0C8F0;
    case TT_EntKnow: return 0xF0D890;
    case TT_EntBhvT: return 0xB8E0B0;
    default: return 0xFFFFFF;
  }
}

// Swaps the red and blue bytes and keeps green: 0xA0C8F0 becomes 0xF0C8A0.
int pen(int rrggbb) {
  return ((rrggbb & 0xFF) << 16) | (rrggbb & 0xFF00) | ((rrggbb >> 16) & 0xFF);
}

// The outline of the attachment's shape (diagram units), clockwise, and the convex parts
// that fill it (index lists into the outline).
void outline(BaseBhv* a, std::vector<Coord2D>& out, std::vector<std::vector<int>>& parts) {
  int order[6];
  int n = 0;
  if (a->type == TT_EntLogk) {
    int o[] = {1, 4, 3, 2};
    n = 4;
    for (int i = 0; i < n; i++) order[i] = o[i];
    parts = {{0, 1, 2, 3}};
  } else if (a->type == TT_EntModl) {
    int o[] = {1, 3, 5, 7};
    n = 4;
    for (int i = 0; i < n; i++) order[i] = o[i];
    parts = {{0, 1, 2, 3}};
  } else {
    // The tag has a notch at its top vertex: two convex halves.
    int o[] = {1, 6, 5, 4, 3, 2};
    n = 6;
    for (int i = 0; i < n; i++) order[i] = o[i];
    // The halves share the edge from index 0 (spot 1, the notch) to index 3 (spot 4); one
    // six-corner polygon would be concave at the notch and not suit fillConvexPolygon.
    parts = {{0, 1, 2, 3}, {0, 3, 4, 5}};
  }
  out.clear();
  for (int i = 0; i < n; i++) {
    int p[2];
    a->spotPos(order[i], p);
    out.push_back({(float)p[0], (float)p[1]});
  }
}

}  // namespace

void drawAttachment(OpenGlLib* gl, BaseBhv* a) {
  if (gl == nullptr || a == nullptr) return;
  const float zoom = a->scale > 0 ? a->scale : 1.0f;
  const float height = (float)gl->vpHeight;
  std::vector<Coord2D> shape;
  std::vector<std::vector<int>> parts;
  outline(a, shape, parts);
  for (Coord2D& c : shape) {
    c.x = c.x * zoom;
    // Turns the y axis over: with a height of 600 and zoom 2, y 100 lands at 400. The group's
    // middle below needs the same flip to be comparable with these points.
    c.y = height - c.y * zoom;
  }
  gl->setColor(pen(fillOf(a)));
  for (const std::vector<int>& part : parts) {
    std::vector<Coord2D> poly;
    for (int i : part) poly.push_back(shape[i]);
    gl->fillConvexPolygon((int)poly.size(), poly.data(), 0);
  }
  gl->popColor();
  int framePen = kBlackPen;
  float width = gl->lineWidth;
  if (a->highlight > 0) {
    framePen = kRedPen;
    width *= 2;
  } else if (a->selCount > 0) {
    framePen = kBluePen;
  }
  gl->setLineWidth(width);
  gl->setColor(framePen);
  gl->drawPolyline((int)shape.size(), shape.data(), 0, 1);
  if (a->members != nullptr) {
    // A group: a second frame 4 pixels inside towards the shape's middle.
    int mid[2];
    a->spotPos(0, mid);
    std::vector<Coord2D> inner = shape;
    const float mx = mid[0] * zoom, my = height - mid[1] * zoom;
    for (Coord2D& c : inner) {
      // The 4 is added after zooming, so the shift does not grow with the zoom; a corner level
      // with the middle stays put on that axis.
      c.x += c.x < mx ? 4 : c.x > mx ? -4 : 0;
      c.y += c.y < my ? 4 : c.y > my ? -4 : 0;
    }
    gl->drawPolyline((int)inner.size(), inner.data(), 0, 1);
  }
  gl->popColor();
  gl->popLineWidth();
  if (a->entryPoint != nullptr) drawPoint(gl, a->entryPoint);
  if (a->exitPoint != nullptr) drawPoint(gl, a->exitPoint);
  if (a->arrow != nullptr) drawArrow(gl, a->arrow);
}

void drawBehaviourPage(OpenGlLib* gl, EntRep* entity, int kind) {
  if (gl == nullptr || entity == nullptr) return;
  GfxObjList* page = entity->attachmentList(kind);
  if (page == nullptr) return;
  // When no group is shown this is null, and the comparison with a->group then picks the
  // attachments that lie in no group.
  Base* shown = kind == TT_EntLogk ? entity->shownLogicGroup
                : kind == TT_EntKnow ? entity->shownKnowledgeGroup
                : kind == TT_EntModl ? entity->shownModelGroup : entity->shownBtreeGroup;
  for (int i = 0; i < page->count(); i++) {
    BaseBhv* a = dynamic_cast<BaseBhv*>(page->get(i));
    if (a != nullptr && a->group == shown) drawAttachment(gl, a);
  }
  GfxObjList* notes = kind == TT_EntLogk ? &entity->logicNotes
                      : kind == TT_EntKnow ? &entity->knowledgeNotes
                      : kind == TT_EntModl ? &entity->modelNotes : &entity->btreeNotes;
  for (int i = 0; i < notes->count(); i++)
    if (Info* note = dynamic_cast<Info*>(notes->get(i))) drawNote(gl, note);
}
