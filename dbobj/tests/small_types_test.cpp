#include "dbobj/small_types.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "dbobj/obj_list.h"
#include "draw/opengl_lib.h"
#include "platform/gl_surface.h"
#include "dbobj/tests/support/test_objects.h"

namespace {

TEST(SmallTypesSymbolDef, NamesAndPaths) {
  SymbolDef s;
  s.setName("42");
  EXPECT_EQ(s.name, nullptr);
  s.setName("car");
  EXPECT_STREQ(s.name, "car");
  s.setName("");
  EXPECT_EQ(s.name, nullptr);
  s.setPath("sym/car");
  EXPECT_EQ(s.path, nullptr);
  EXPECT_EQ(s.format, nullptr);
  s.setPath("sym/car.png");
  EXPECT_STREQ(s.path, "sym/car.png");
  EXPECT_STREQ(s.format, "PNG");
  s.setPath(nullptr);
  EXPECT_EQ(s.path, nullptr);
  EXPECT_EQ(s.format, nullptr);
}

TEST(SmallTypesSymbolDef, ListFileWithCommentsBlankLinesAndEmptyColumns) {
  DArray<SymbolDef> list;
  list.addElem(new SymbolDef());   // the reader empties the list first
  ASSERT_EQ(readSymbolList(testDataPath("symbols_mixed.txt").c_str(), &list), 1);
  ASSERT_EQ(list.count(), 4);
  struct Expect {
    int code;
    const char* name;
    int kind;
    float size;
    const char* path;
    const char* format;
  };
  const Expect expected[] = {
      {1, "car", 2, 1.5f, "sym/car.png", "PNG"},
      {2, "tank", 3, 2.0f, "sym/my tank.png", "PNG"},   // a path holding a space
      {3, nullptr, 1, 0.5f, "sym/noname.tga", "TGA"},   // a numeric name is no name
      {4, "boat", 1, 1.0f, nullptr, nullptr},
  };
  for (int i = 0; i < 4; i++) {
    const Expect& e = expected[i];
    SymbolDef* s = list.get(i);
    EXPECT_EQ(s->code, e.code);
    EXPECT_EQ(s->kind, e.kind);
    EXPECT_FLOAT_EQ(s->size, e.size);
    if (e.name) EXPECT_STREQ(s->name, e.name); else EXPECT_EQ(s->name, nullptr);
    if (e.path) EXPECT_STREQ(s->path, e.path); else EXPECT_EQ(s->path, nullptr);
    if (e.format) EXPECT_STREQ(s->format, e.format); else EXPECT_EQ(s->format, nullptr);
  }
}

TEST(SmallTypesSymbolDef, RoundTripKeepsEmptyColumns) {
  DArray<SymbolDef> list;
  SymbolDef* nameless = new SymbolDef();
  nameless->code = 7;
  nameless->kind = 4;
  nameless->size = 0.25f;
  nameless->setPath("sym/x.bmp");
  SymbolDef* pathless = new SymbolDef();
  pathless->code = 8;
  pathless->setName("jeep");
  list.addElem(nameless);
  list.addElem(pathless);
  std::string path = tempPath("symbols.txt");
  ASSERT_EQ(writeSymbolList(path.c_str(), &list), 1);
  EXPECT_EQ(readWholeFile(path),
            "7\t\t4\t0.250000\tBMP\tsym/x.bmp\n8\tjeep\t0\t0.000000\t\t\n");

  DArray<SymbolDef> back;
  ASSERT_EQ(readSymbolList(path.c_str(), &back), 1);
  ASSERT_EQ(back.count(), 2);
  EXPECT_EQ(back.get(0)->code, 7);
  EXPECT_EQ(back.get(0)->name, nullptr);
  EXPECT_EQ(back.get(0)->kind, 4);
  EXPECT_FLOAT_EQ(back.get(0)->size, 0.25f);
  EXPECT_STREQ(back.get(0)->path, "sym/x.bmp");
  EXPECT_STREQ(back.get(1)->name, "jeep");
  EXPECT_EQ(back.get(1)->path, nullptr);

  // A missing file: 0, and the list is left as it was.
  EXPECT_EQ(readSymbolList(tempPath("missing.txt").c_str(), &back), 0);
  EXPECT_EQ(back.count(), 2);
}

TEST(SmallTypesTextBuffer, GrowsBy500WhileTheTextDoesNotFit) {
  struct Case {
    int first, second;
    int size;
  };
  const Case cases[] = {{500, 0, 1000}, {499, 0, 500}, {499, 1, 1000}, {1200, 0, 1500}};
  for (const auto& c : cases) {
    TextBuffer b;
    std::string one(c.first, 'a'), two(c.second, 'b');
    ASSERT_EQ(b.append(one.c_str()), 1);
    if (c.second) b.append(two.c_str());
    EXPECT_EQ(b.size, c.size) << c.first << "+" << c.second;
    EXPECT_EQ(b.length, c.first + c.second);
    EXPECT_EQ(std::string(b.data), one + two);
  }
  TextBuffer empty;
  EXPECT_EQ(empty.append(nullptr), 1);
  EXPECT_EQ(empty.data, nullptr);
  EXPECT_EQ(empty.size, 0);
  EXPECT_EQ(empty.reserve(), 1);
  EXPECT_EQ(empty.size, 500);
  empty.release();
  EXPECT_EQ(empty.data, nullptr);
  EXPECT_EQ(empty.length, 0);
}

TEST(SmallTypesDiagramGrid, SnapTowardZero) {
  struct Case {
    int visible, snap, step;
    int x, y, sx, sy;
  };
  const Case cases[] = {
      {1, 1, 10, 27, -13, 20, -10},
      {1, 0, 10, 27, -13, 27, -13},   // snap off
      {0, 1, 10, 27, -13, 27, -13},   // grid hidden
      {1, 1, 12, 25, 35, 24, 24},
      {1, 1, 0, 27, -13, 27, -13},    // no step: no snap (no division by zero)
  };
  for (const auto& c : cases) {
    DiagramGrid g;
    g.visible = (int16_t)c.visible;
    g.snapOn = (int16_t)c.snap;
    g.step = c.step;
    int x = c.x, y = c.y;
    g.snap(x, y);
    EXPECT_EQ(x, c.sx);
    EXPECT_EQ(y, c.sy);
  }
  DiagramGrid g;
  g.offset1 = 3;
  g.offset2 = 4;
  g.resetOffsets();
  EXPECT_EQ(g.offset1, 0);
  EXPECT_EQ(g.offset2, 0);
}

// An offscreen 100 x 100 surface with a pixel projection (origin lower left).
class SmallTypesGridDraw : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!surfaceDisplayAvailable()) GTEST_FAIL() << "no X display (run under xvfb-run)";
    surface_ = surfaceOpen(GL_SURFACE_OFFSCREEN, 100, 100, "grid");
    ASSERT_NE(surface_, nullptr);
    GlPixelFormat pf = {};
    pf.nSize = sizeof pf;
    pf.nVersion = 1;
    pf.dwFlags = GLPF_DRAW_TO_WINDOW | GLPF_SUPPORT_OPENGL | GLPF_DOUBLEBUFFER;
    pf.iPixelType = GLPF_TYPE_RGBA;
    pf.cColorBits = 24;
    int format = surfaceChoosePixelFormat(surface_, &pf);
    ASSERT_TRUE(format && surfaceSetPixelFormat(surface_, format));
    context_ = surfaceCreateContext(surface_);
    ASSERT_NE(context_, nullptr);
    ASSERT_TRUE(surfaceMakeCurrent(surface_, context_));
    glViewport(0, 0, 100, 100);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluOrtho2D(0, 100, 0, 100);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  void TearDown() override {
    OpenGlLib::clearHeaps();   // what the end of a frame does with the pen stacks
    if (surface_ != nullptr) surfaceClose(surface_);
  }
  // Red of the brightest pixel of rows y0 .. y1 at column x (lines sit on pixel edges).
  int rowBand(int x, int y0, int y1) {
    glFinish();
    int best = 0;
    for (int y = y0; y <= y1; y++) {
      unsigned char px[4] = {0, 0, 0, 0};
      glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
      if (px[0] > best) best = px[0];
    }
    return best;
  }
  GlSurface* surface_ = nullptr;
  GlContext* context_ = nullptr;
};

TEST_F(SmallTypesGridDraw, LinesEveryStepFromTheOffsetInGrey) {
  OpenGlLib gl("grid");
  DiagramGrid g;
  g.visible = 1;
  g.step = 20;
  g.offset1 = 5;   // rows at 5 + 3 (scroll) = 8, 28, 48 ...
  g.offset2 = 0;   // columns at 0 + 10 = 10, 30, 50 ...
  g.draw(&gl, 3, 10, 100, 100);
  EXPECT_EQ(rowBand(55, 7, 9), 204) << "a row line, light grey";
  EXPECT_EQ(rowBand(55, 47, 49), 204);
  EXPECT_EQ(rowBand(55, 15, 20), 0) << "nothing between rows";
  EXPECT_EQ(rowBand(20, 15, 20), 0) << "nothing between columns";
  int column = 0;
  for (int x = 29; x <= 31; x++) column = std::max(column, rowBand(x, 15, 15));
  EXPECT_EQ(column, 204) << "a column line";
  EXPECT_FLOAT_EQ(gl.lineWidth, 1.0f);

  glClear(GL_COLOR_BUFFER_BIT);
  g.draw(&gl, 3, 10, 100, 100, 1);
  EXPECT_EQ(rowBand(55, 7, 9), 102) << "dark grey with the editors' option";

  glClear(GL_COLOR_BUFFER_BIT);
  g.visible = 0;
  g.draw(&gl, 3, 10, 100, 100);
  EXPECT_EQ(rowBand(55, 0, 99), 0) << "a hidden grid draws nothing";
}

TEST(SmallTypesTypeIdTable, PairsAndHits) {
  TypeIdTable t;
  EXPECT_EQ(t.find(5, 0), nullptr);
  t.setFirst(5, 10, 1, 2);
  t.setBoth(5, 11, 3, 4, 5, 6);
  EXPECT_EQ(t.count(), 2);
  EXPECT_EQ(t.hits(5, 11), 2);   // setBoth on a new key counts two
  EXPECT_EQ(t.hits(5, 10), 1);
  // Id 0: the first entry of the type, whatever its id, and never one of another type.
  const TypeIdEntry* first = t.find(5, 0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->type, 5);
  EXPECT_EQ(first->id, 10);
  EXPECT_EQ(first->a, 1);
  TypeIdTable mixed;
  mixed.setFirst(4, 7, 0, 0);
  mixed.setFirst(5, 12, 0, 0);
  ASSERT_NE(mixed.find(5, 0), nullptr);
  EXPECT_EQ(mixed.find(5, 0)->id, 12);
  EXPECT_EQ(mixed.find(6, 0), nullptr);
  int a = 0, b = 0, c = 0, d = 0;
  EXPECT_TRUE(t.getBoth(5, 11, a, b, c, d));
  EXPECT_EQ(a + b * 10 + c * 100 + d * 1000, 3 + 40 + 500 + 6000);
  EXPECT_TRUE(t.getFirst(5, 10, a, b));
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  EXPECT_TRUE(t.getSecond(5, 10, c, d));
  EXPECT_EQ(c, 0);
  EXPECT_FALSE(t.getFirst(6, 10, a, b));
  t.setSecond(5, 10, 7, 8);
  EXPECT_EQ(t.hits(5, 10), 2);
  EXPECT_EQ(t.resetHits(5, 10)->hits, 0);
  EXPECT_EQ(t.resetHits(9, 9), nullptr);
  EXPECT_EQ(t.hits(9, 9), 0);
}

TEST(SmallTypesPairTable, SetTwiceKeepsOneEntry) {
  PairTable t;
  EXPECT_EQ(t.set(1, 2, 0.5f, 3, 4), 4);
  EXPECT_EQ(t.set(1, 2, 1.5f, 5, 6), 6);
  EXPECT_EQ(t.set(2, 1, 9.0f, 0, 0), 0);
  EXPECT_EQ(t.count(), 2);
  PairEntry* e = t.find(1, 2);
  ASSERT_NE(e, nullptr);
  EXPECT_FLOAT_EQ(e->value, 1.5f);
  EXPECT_EQ(e->a, 5);
  EXPECT_EQ(e->b, 6);
  EXPECT_EQ(t.find(3, 3), nullptr);
}

TEST(SmallTypesItemRef, TypeValueAndId) {
  TestObj item(14, "ent");
  item.id = 31;
  ItemRef r;
  EXPECT_EQ(r.set(&item, 5), &r);
  EXPECT_EQ(r.type, 14);
  EXPECT_EQ(r.value, 5);
  EXPECT_EQ(r.id, 31);
}

TEST(SmallTypesStringTables, ClearFreesStringsAndRecords) {
  StringTables tables;
  StringListPair* speeds = new StringListPair();
  speeds->name = strdup("Speeds");
  speeds->first.addElem(strdup("slow"));
  speeds->second.addElem(strdup("1"));
  tables.addElem(speeds);
  StringList* names = new StringList();
  names->name = strdup("Names");
  names->strings.addElem(strdup("a"));
  tables.second.addElem(names);
  StringList* other = new StringList();
  other->name = strdup("Other");
  tables.third.addElem(other);
  EXPECT_EQ(findByLeadingName<StringListPair>(&tables, "Speeds"), speeds);
  EXPECT_EQ(findByLeadingName<StringListPair>(&tables, "speeds"), nullptr);
  EXPECT_EQ(findByLeadingName(&tables.third, "Other"), other);
  tables.clear();   // under the leak checker every string and record must go
  EXPECT_EQ(tables.count(), 0);
  EXPECT_EQ(tables.second.count(), 0);
  EXPECT_EQ(tables.third.count(), 0);
}

TEST(SmallTypesListHelpers, MoveBothListsAndFalseFlag) {
  TestObj a(5, "a", 1, 1), b(6, "b", 2, 2);
  GfxObjList first, second;
  first.addElem(&a);
  second.addElem(&b);
  moveObjectLists(&first, &second, 10, -1);
  EXPECT_EQ(a.x, 11);
  EXPECT_EQ(b.y, 1);
  EXPECT_EQ(isFalseFlag(0, nullptr), 1);
  EXPECT_EQ(isFalseFlag(3, &a), 0);
}

}  // namespace
