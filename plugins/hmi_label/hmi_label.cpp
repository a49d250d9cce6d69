// Label and its manager.
#include "plugins/hmi_label/hmi_label.h"

#include <cstring>
#include <string>

#include "core/folders.h"
#include "core/text_io.h"
#include "dbobj/base_item.h"
#include "draw/opengl_lib.h"

namespace {

std::string defaultFontFile() {
  // A null install folder counts as empty, so the path then starts at "/Data".
  const char* install = getCorvaneDir();
  return std::string(install ? install : "") + "/Data/Resource/Fonts/Vanilla.ttf";
}

}  // namespace

Label::Label(const char* name, SpriteMgr* mgr, HmiSprites* root) : FramedWidget(SP_Label, name, mgr, root) {
  frame.w = 80;
  frame.h = 30;
  frame.update(1);
  visible = 1;
  style.setFontFile(defaultFontFile().c_str(), 10);
}

Label::~Label() { dropDbcsFont(); }

void Label::dropDbcsFont() {
  delete dbcsFont;
  dbcsFont = nullptr;
}

// read() calls this first, so a label that is read again keeps neither font. Both pointers are
// nulled because later code tests or deletes them.
void Label::clear() {
  Sprite::clear();
  dropDbcsFont();
  delete style.fontFile;
  style.fontFile = nullptr;
}

void Label::setText(const char* value) {
  snprintf(text, sizeof text, "%s", value ? value : "");
}

void Label::layout() {
  frame.update(1);
  // The text starts 5 right of corner D and 5 below the frame's y: an 80 x 30 box centred on 100,
  // 100 gives 65, 95.
  textX = frame.corners[kCornerD][0] + 5;
  textY = frame.y - 5;
  if (!hmi) return;
  frame.transform(hmi, 1);
  mapPoint(hmi, &textX, &textY);
  pendingLayout = 0;
}

void Label::afterLoad() {
  layout();
  // Must follow layout(), which clears the flag when there is an HMI.
  pendingLayout = 1;
}

void Label::draw(OpenGlLib* gl) {
  if (!visible) return;
  if (runFlag) setCurrentColour(gl, color);
  else gl->color[0] = gl->color[1] = gl->color[2] = 136.0f / 255.0f;
  if (backgroundMode != 0 && gl->fillSwitch) {
    // A higher percentage gives a fainter box: 25 sets 0.25, which turns red 0x80 over black into
    // 96.
    if (backgroundMode == 2) gl->transparency = (float)alphaPercent / 100.0f;
    const Coord2D a = screenCorner(frame, kCornerA), b = screenCorner(frame, kCornerB);
    const Coord2D c = screenCorner(frame, kCornerC), d = screenCorner(frame, kCornerD);
    gl->fillQuad(&a, &b, &c, &d);
    gl->transparency = 0;
  }
  // Below zoom 0.8 the box is still drawn but its text is not.
  if (!hmi || hmi->zoom < 0.8f) return;
  // The cast matters where char is signed, since no byte would then reach 0x80. If no font is
  // made, the style draws the text and the next draw tries again.
  if ((unsigned char)text[0] >= 0x80 && !dbcsFont) dbcsFont = gl->createDbcsFont(20);
  gl->setLineWidth(style.textLineWidth);
  gl->setColor(runFlag ? style.colour : 0x888888, 1.0f);
  if (dbcsFont) {
    // A stroke scale of 1.5 gives size 150.
    dbcsFont->size = style.kind == TEXT_GLUT_STROKE ? (int)(style.scale * 100) : 18;
    gl->drawDbcsText((int)textX, (int)textY, 0, text, dbcsFont);
  } else if (style.kind == TEXT_GLUT_STROKE) {
    gl->drawStrokeText(textX, textY, style.factor3, text, style.scale, style.fontIndex);
  } else {
    gl->drawStyledText(textX, textY, text, &style);
  }
  gl->popColor();
  gl->popLineWidth();
}

// The order of these records must match read(). One ferror() at the end covers every write before
// it.
int Label::write(FILE* f) {
  fileWriteString(f, text);
  fprintf(f, "%d\t%d\n", backgroundMode, alphaPercent);
  writeFrameLine(f, frame);
  Sprite::write(f);
  style.write(f);
  return !ferror(f);
}

int Label::read(FILE* f, int v, int dbVersion) {
  clear();
  std::string value;
  if (!dbReadToken(f, value)) return 0;
  setText(value.c_str());
  int fontIndex = 0, stroke = 0, dropped = 0, colour = 0;
  float size = 1.0f, width = 1.0f, angle = 0.0f;
  // Versions 35 to 50, except 40, carry an extra third integer, which is read only to keep the
  // later fields in step.
  if (v < 35 || v == 40) {
    if (fscanf(f, "%d\t%d\t%f\t%f\t%f\n", &fontIndex, &stroke, &size, &width, &angle) != 5)
      return 0;
  } else if (v <= 50) {
    if (fscanf(f, "%d\t%d\t%d\t%f\t%f\t%f\n", &fontIndex, &stroke, &dropped, &size, &width,
               &angle) != 6)
      return 0;
  }
  // Versions 5 to 50 put the text colour first on this line; older ones leave it 0, and newer ones
  // keep it in the style record.
  if (v < 5 || v > 50) {
    if (fscanf(f, "%d\t%d\n", &backgroundMode, &alphaPercent) != 2) return 0;
  } else if (fscanf(f, "%d\t%d\t%d\n", &colour, &backgroundMode, &alphaPercent) != 3) {
    return 0;
  }
  if (!readFrameLine(f, &frame)) return 0;
  if (!Sprite::read(f, v, dbVersion)) return 0;
  if (v > 50) return style.read(f);
  style.reset();
  style.fontIndex = (int16_t)fontIndex;
  style.kind = stroke ? TEXT_GLUT_STROKE : TEXT_GLUT_BITMAP;
  style.scale = size;
  style.textLineWidth = width;
  style.factor3 = angle;
  style.colour = colour;
  return 1;
}

int Label::copyTo(Sprite* other) {
  Sprite::copyTo(other);
  if (auto* l = dynamic_cast<Label*>(other)) {
    l->frame = frame;
    std::memcpy(l->text, text, sizeof text);
    l->backgroundMode = backgroundMode;
    l->alphaPercent = alphaPercent;
    l->pendingLayout = pendingLayout;
    l->textX = textX;
    l->textY = textY;
    style.copyTo(&l->style);
    // Each label deletes its own double-byte font, so the pointer is not shared; the copy makes
    // one when drawn.
    l->dropDbcsFont();
  }
  return 0;
}

Sprite* Label::clone(float x, float y) {
  return cloneWidget(this, x, y);
}

Sprite* LabelMgr::makeWidget(const char* text) { return new Label(text, this, hmi); }
