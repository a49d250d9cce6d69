// The SVG layer: the subset reader (placement, attributes, messages, crop), the ".vgm" file,
// picture lookup, the map-area body, the plug-in notice on clearing, and the drawing entry
// read back in pixels (an image with the texture its layer owns).
#include "maps/svg_map.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/temp_strings.h"
#include "database/database.h"
#include "database/plugin_table.h"
#include "draw/opengl_lib.h"
#include "draw/tests/support/offscreen_gl.h"
#include "link/tests/support/link_test_support.h"
#include "maps/layer_draw.h"
#include "maps/terrain_rep.h"
#include "maps/tests/support/maps_test_env.h"
#include "platform/fs.h"
#include "platform/gl_surface.h"

#include <GL/gl.h>

namespace {

const WCoord kUnplaced(0, 0, 0, 99);

// An SVG file of one view box 0 0 100 50 around the given lines.
std::string svgAround(const std::string& body) {
  return "<?xml version=\"1.0\"?>\n<svg viewBox=\"0 0 100 50\">\n" + body + "\n</svg>\n";
}

// The element read from one SVG text (unplaced), in a layer of its own.
struct OneDrawing {
  explicit OneDrawing(const std::string& text, const WCoord& origin = kUnplaced) {
    putWholeFile(dir.file("one.svg"), text);
    result = layer.importSvg(dir.file("one.svg").c_str(), origin);
  }
  // Null when the layer holds no drawing, so a test of refused input has to check it. The layer
  // owns the drawing, and the pointer is good only while this object lives.
  SvgDrawing* drawing() { return layer.drawings.empty() ? nullptr : layer.drawings[0].get(); }
  ScratchFolder dir;
  SvgMap layer;
  int result = 0;
};

TEST(SvgReader, ViewBoxIsPlacedOnTheOriginOneUnitAMetre) {
  OptionsScope flat;
  const std::string line = "<line x1=\"0\" y1=\"0\" x2=\"100\" y2=\"50\" stroke=\"rgb(0,0,0)\"/>";
  OneDrawing placed(svgAround(line), WCoord(10, 20, 0, WC_XYZ));
  ASSERT_NE(placed.drawing(), nullptr);
  const SvgItem& l = *placed.drawing()->items[SVG_Line][0];
  // y is turned over within the view box and then moved by the origin: 20 + (50 - 0) = 70 for the
  // first end and 20 + (50 - 50) = 20 for the second. x is only moved, 10 + 100 = 110.
  EXPECT_FLOAT_EQ(l.x1, 10);
  EXPECT_FLOAT_EQ(l.y1, 70);
  EXPECT_FLOAT_EQ(l.x2, 110);
  EXPECT_FLOAT_EQ(l.y2, 20);
  EXPECT_DOUBLE_EQ(placed.drawing()->minCorner.x, 10);
  EXPECT_DOUBLE_EQ(placed.drawing()->minCorner.y, 20);
  EXPECT_DOUBLE_EQ(placed.drawing()->maxCorner.x, 110);
  EXPECT_DOUBLE_EQ(placed.drawing()->maxCorner.y, 70);

  OneDrawing unplaced(svgAround(line));  // type 99: flipped SVG units
  const SvgItem& u = *unplaced.drawing()->items[SVG_Line][0];
  EXPECT_FLOAT_EQ(u.y1, 50);
  EXPECT_FLOAT_EQ(u.x2, 100);
  EXPECT_FLOAT_EQ(u.y2, 0);

  // Latitude/longitude origin: laid out in metres, x east and y north, from (45 N, 10 E).
  OneDrawing geo(svgAround(line), WCoord(45, 10, 0, WC_LLA));
  const SvgItem& g = *geo.drawing()->items[SVG_Line][0];
  WCoord a(g.x1, g.y1, 0), b(g.x2, g.y2, 0);
  a.convertToLLA();
  b.convertToLLA();
  // The distance is the root of 100 * 100 + 50 * 50, about 111.8 m. A degree of latitude is about
  // 111 km, so the 50 m below come to 0.00045 degrees.
  EXPECT_NEAR(a.distanceTo(b), 111.8, 0.5) << "100 m east and 50 m south of each other";
  EXPECT_NEAR(a.lat, 45.00045, 1e-5) << "the first end lies 50 m north of the origin";
  EXPECT_NEAR(a.lon, 10.0, 1e-6);
}

TEST(SvgReader, AttributesByTable) {
  // One element and what must be read from it. Widths and opacities are in hundredths: 1.5 is 150,
  // and 0.125 comes to 12.5 and is rounded to 13. Colours keep red in the lowest byte, so
  // rgb(1,2,3) is 0x030201.
  struct Case {
    const char* element;
    int kind;  // the list the element lands in; -1: none at all
    int strokeWidth, opacity, filled, fillColour, fillOpacity;
  };
  // The rows pin rules that are easy to lose: a fill of #ff0000 leaves the polygon unfilled, a
  // fill-opacity of 0 is read as 50, a polyline of two points becomes a line, and points without
  // commas give nothing. A stroke width of 0 drops a line and an unfilled polygon but keeps a
  // polyline of three points.
  const Case cases[] = {
      {"<polygon points=\"0,0 10,0 10,10\" stroke-width=\"1.5\"/>", SVG_Polygon, 150, 100, 0, 0, 100},
      {"<polygon points=\"0,0 10,0 10,10\" stroke-opacity=\"0.125\"/>", SVG_Polygon, 100, 13, 0, 0, 100},
      {"<polygon points=\"0,0 10,0 10,10\" fill=\"rgb(1,2,3)\" fill-opacity=\"0\"/>", SVG_Polygon,
       100, 100, 1, 0x030201, 50},
      {"<polygon points=\"0,0 10,0 10,10\" fill=\"#ff0000\"/>", SVG_Polygon, 100, 100, 0, 0, 100},
      {"<polygon points=\"0,0 10,0 10,10\" fill=\"rgb(255,0,0)\"/>", SVG_Polygon, 100, 100, 1,
       0x0000FF, 100},
      {"<polyline points=\"0,0 10,10\" stroke-width=\"3\"/>", SVG_Line, 300, 100, 0, 0, 0},
      {"<polyline points=\"0,0\"/>", -1, 0, 0, 0, 0, 0},
      {"<polyline points=\"0 0 10 10 20 0\"/>", -1, 0, 0, 0, 0, 0},
      {"<line x1=\"0\" y1=\"0\" x2=\"9\" y2=\"9\" stroke-width=\"0\"/>", -1, 0, 0, 0, 0, 0},
      {"<polygon points=\"0,0 10,0 10,10\" stroke-width=\"0\" fill=\"none\"/>", -1, 0, 0, 0, 0, 0},
      {"<polyline points=\"0,0 10,0 10,10\" stroke-width=\"0\"/>", SVG_Polyline, 0, 100, 0, 0, 100},
      // A value beyond its field reads as 0 (the cast of 1e300 hundredths to int was undefined).
      {"<polyline points=\"0,0 10,0 10,10\" stroke-width=\"1e300\"/>", SVG_Polyline, 0, 100, 0,
       0, 100},
  };
  for (const Case& c : cases) {
    OneDrawing one(svgAround(c.element));
    // The import succeeds even when its only element is dropped, so the count of elements has to
    // tell the two cases apart.
    ASSERT_EQ(one.result, 1) << c.element;
    SvgDrawing* d = one.drawing();
    if (c.kind < 0) {
      EXPECT_EQ(d ? d->total() : 0, 0) << c.element;
      continue;
    }
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->total(), 1) << c.element;
    ASSERT_EQ(d->items[c.kind].size(), 1u) << c.element;
    const SvgItem& e = *d->items[c.kind][0];
    EXPECT_EQ(e.strokeWidth, c.strokeWidth) << c.element;
    EXPECT_EQ(e.opacity, c.opacity) << c.element;
    if (c.kind == SVG_Line) continue;
    EXPECT_EQ(e.filled, c.filled) << c.element;
    EXPECT_EQ(e.fillColour, c.fillColour) << c.element;
    EXPECT_EQ(e.fillOpacity, c.fillOpacity) << c.element;
  }
}

// Picture sizes beyond a 16-bit field (or not numbers) read as 0 (their cast was undefined).
TEST(SvgReader, PictureSizesBeyondTheirFieldReadAsZero) {
  OneDrawing one(svgAround("<image x=\"1\" y=\"2\" width=\"2e103\" height=\"40\" "
                           "xlink:href=\"a.png\"/>\n<image x=\"1\" y=\"2\" width=\"30\" "
                           "height=\"-40000\" xlink:href=\"b.png\"/>"));
  ASSERT_EQ(one.result, 1);
  ASSERT_NE(one.drawing(), nullptr);
  const auto& images = one.drawing()->items[SVG_Image];
  ASSERT_EQ(images.size(), 2u);
  // Each field is judged by itself: 2e103 and -40000 do not fit in 16 signed bits, while the
  // height of 40 and the width of 30 beside them are kept.
  EXPECT_EQ(images[0]->width, 0);
  EXPECT_EQ(images[0]->height, 40);
  EXPECT_EQ(images[1]->width, 30);
  EXPECT_EQ(images[1]->height, 0);
}

TEST(SvgReader, DrawingProgramFileGivesItsElementsAndMessages) {
  LogCapture log;
  SvgMap layer;
  const std::string file = fixturePath("svg/drawing.svg");
  ASSERT_EQ(layer.importSvg(file.c_str(), WCoord(10, 20, 0, WC_XYZ)), 1);
  const SvgDrawing& d = *layer.drawings[0];
  EXPECT_EQ(d.name, "drawing");
  EXPECT_EQ(d.folder, fixturePath("svg/"));
  EXPECT_EQ(d.items[SVG_Polygon].size(), 1u);
  EXPECT_EQ(d.items[SVG_Polyline].size(), 1u);
  EXPECT_EQ(d.items[SVG_Line].size(), 1u) << "the line inside the comment is not read";
  EXPECT_EQ(d.items[SVG_Image].size(), 1u);
  ASSERT_EQ(d.items[SVG_Text].size(), 1u);
  EXPECT_EQ(d.items[SVG_Text][0]->text, "first line\nsecond line");
  EXPECT_EQ(d.items[SVG_Text][0]->fontSize, 1) << "no font-size";
  EXPECT_EQ(d.items[SVG_Text][0]->fontFamily, "Sans");
  EXPECT_EQ(d.items[SVG_Text][0]->colour, 0xFF0000);
  EXPECT_EQ(d.items[SVG_Polyline][0]->colour, 0x00FF00) << "a stroke without rgb( is hexadecimal";
  EXPECT_EQ(d.items[SVG_Image][0]->href, "pic.png");
  EXPECT_EQ(d.total(), 5);
  EXPECT_EQ(log.count("SVG: Unknown tag <g> line 4\n"), 1);
  EXPECT_EQ(log.count("SVG: Unknown tag <rect> line 5\n"), 1);
  EXPECT_EQ(log.count("SVG: processing path (6)...\n"), 1);
  EXPECT_EQ(log.count("Unknown tag <path"), 0);
  EXPECT_EQ(log.count("SVG: processing polygon (7)...\n"), 1);
  EXPECT_EQ(log.count("SVG: processing image (11)...\n"), 1);
  EXPECT_EQ(log.count("Unknown tag"), 2);
}

TEST(SvgReader, MessagesAndWhatStaysOfCutFiles) {
  struct Case {
    std::string text;
    int result;
    int elements;
    const char* message;
  };
  // The order of the rows matters: the check after the loop takes the text with the unclosed
  // comment by its index, 3. In that row the line before the comment is kept, the one behind it is
  // lost, and the import still returns 1. A missing viewBox instead gives 0 and no elements,
  // although the line in it is well formed.
  const Case cases[] = {
      {svgAround("<circle cx=\"1\" cy=\"1\" r=\"3\"/>"), 1, 0, "SVG: Unknown tag <circle> line 3\n"},
      {svgAround("<ellipse cx=\"1\" cy=\"1\" rx=\"3\" ry=\"2\"/>"), 1, 0,
       "SVG: Unknown tag <ellipse> line 3\n"},
      {"<svg width=\"100\">\n<line x1=\"0\" y1=\"0\" x2=\"9\" y2=\"9\"/>\n</svg>\n", 0, 0,
       "XML: Cannot find viewBox tag\n"},
      {"<svg viewBox=\"0 0 100 50\">\n<line x1=\"0\" y1=\"0\" x2=\"9\" y2=\"9\"/>\n<!-- never closed\n"
       "<line x1=\"1\" y1=\"1\" x2=\"9\" y2=\"9\"/>\n",
       1, 1, "does not have --> ending comment!\n"},
      // A comment closed on its own line hides nothing after it.
      {svgAround("<!-- one line --><line x1=\"0\" y1=\"0\" x2=\"9\" y2=\"9\"/>"), 1, 1, nullptr},
  };
  for (const Case& c : cases) {
    LogCapture log;
    OneDrawing one(c.text);
    EXPECT_EQ(one.result, c.result) << c.text;
    EXPECT_EQ(one.drawing() ? one.drawing()->total() : 0, c.elements) << c.text;
    if (c.message) {
      EXPECT_EQ(log.count(c.message), 1) << c.text;
    }
  }
  LogCapture log;
  OneDrawing unterminated(cases[3].text);
  EXPECT_EQ(log.count("SvgMap: File <" + unterminated.dir.file("one.svg") + "> does not have"), 1);
}

TEST(SvgReader, AttributesOnTheNextLineAreNotRead) {
  OneDrawing one(svgAround("<line x1=\"10\" y1=\"0\"\n x2=\"90\" y2=\"50\" stroke=\"rgb(255,0,0)\"/>"));
  ASSERT_EQ(one.drawing()->items[SVG_Line].size(), 1u);
  const SvgItem& l = *one.drawing()->items[SVG_Line][0];
  EXPECT_FLOAT_EQ(l.x1, 10);
  EXPECT_FLOAT_EQ(l.x2, 0) << "x2 stood on the next line";
  EXPECT_FLOAT_EQ(l.y2, 50) << "a missing y counts as 0, flipped";
  EXPECT_EQ(l.colour, 0);
}

TEST(SvgReader, CropKeepsLinesWithOneEndInsideAndPolysWithTwoPoints) {
  struct Case {
    const char* element;
    int kept;
  };
  // The view box is 100 wide, so an x of 150 or 160 is outside. A polyline needs two points inside
  // to survive and a line only one end, so the stretch from 50 to 150 is kept as a line but
  // dropped as the start of a polyline.
  const Case cases[] = {
      {"<polyline points=\"50,25 150,25 150,45\"/>", 0},     // one point inside
      {"<polyline points=\"50,25 60,25 150,45\"/>", 1},      // two points inside
      {"<line x1=\"50\" y1=\"25\" x2=\"150\" y2=\"25\"/>", 1},  // one end inside
      {"<line x1=\"150\" y1=\"25\" x2=\"160\" y2=\"25\"/>", 0},
      // Left of the view box: stays outside when placed (distances keep their sign).
      {"<line x1=\"-50\" y1=\"25\" x2=\"-40\" y2=\"25\"/>", 0},
      {"<text x=\"-20\" y=\"10\">left</text>", 0},
      {"<text x=\"20\" y=\"10\">in</text>", 1},
  };
  // Each row runs unplaced and placed, since the crop has to give the same answer in both. With
  // the origin at x 1000 the box spans 1000 to 1100, and an x of -50 must land on 950, outside it,
  // and not on 1050.
  for (const Case& c : cases)
    for (const WCoord& origin : {kUnplaced, WCoord(1000, 2000, 0, WC_XYZ)}) {
      OneDrawing one(svgAround(c.element), origin);
      EXPECT_EQ(one.drawing() ? one.drawing()->total() : 0, c.kept)
          << c.element << " origin type " << origin.ctype;
    }
}

// --- the ".vgm" file ------------------------------------------------------------------------

class SvgLayerFile : public ::testing::Test {
 protected:
  // Imports the fixture from a copy in the scratch folder, so that its pictures are looked for
  // beside the copy. pic.png is not put there, so reloadPictures() marks the image as missing.
  void SetUp() override {
    placeFlat(&area, 0, 0, 200, 100, 200, 100);
    const std::string svg = dir.file("art/drawing.svg");
    ASSERT_TRUE(fsMakeDirs(dir.file("art").c_str()));
    putWholeFile(svg, wholeFile(fixturePath("svg/drawing.svg")));
    ASSERT_EQ(area.svg.importSvg(svg.c_str(), WCoord(10, 20, 0, WC_XYZ)), 1);
    area.svg.reloadPictures();
  }
  // The order matters: members are made from the top down and destroyed from the bottom up, so the
  // flat options are current before area is built and until it is gone.
  OptionsScope flat;
  ScratchFolder dir;
  TerrainRep area;
};

TEST_F(SvgLayerFile, SaveLoadSaveGivesTheSameBytesAndKeepsMissing) {
  SvgItem& image = *area.svg.drawings[0]->items[SVG_Image][0];
  EXPECT_EQ(image.missing, 1) << "pic.png is not in the drawing's folder";
  area.svg.path = dir.file("first.vgm");
  ASSERT_EQ(area.svg.save(dir.file("first").c_str()), 1);  // ".vgm" appended
  EXPECT_EQ(area.svg.path, dir.file("first.vgm")) << "saving does not change the path";
  // The picture appears between saving and loading, so the load can now find it. The missing flag
  // still comes back as 1, and the second file has to match the first byte for byte.
  putWholeFile(dir.file("art/pic.png"), "now it exists");
  TerrainRep other;
  placeFlat(&other, 0, 0, 200, 100, 200, 100);
  ASSERT_EQ(other.svg.load(dir.file("first.vgm").c_str()), 1);
  EXPECT_EQ(other.svg.path, dir.file("first.vgm"));
  ASSERT_EQ(other.svg.drawings.size(), 1u);
  EXPECT_EQ(other.svg.drawings[0]->items[SVG_Image][0]->missing, 1) << "never cleared";
  EXPECT_EQ(other.svg.pictures.size(), 1u) << "the picture found now is recorded";
  ASSERT_EQ(other.svg.save(dir.file("second.vgm").c_str()), 1);
  EXPECT_EQ(wholeFile(dir.file("first.vgm")), wholeFile(dir.file("second.vgm")));
  EXPECT_EQ(other.svg.drawings[0]->items[SVG_Text][0]->text, "first line\nsecond line");
}

// A file that takes nothing (a full disk) is no saved layer: the save says so.
TEST_F(SvgLayerFile, SaveToAFullDiskFails) {
  LogCapture log;
  const std::string full = dir.file("full.vgm");
  // On Linux /dev/full can be opened, but every write to it fails for lack of space, so the save
  // gets past the opening and fails while writing.
  ASSERT_EQ(symlink("/dev/full", full.c_str()), 0);
  EXPECT_EQ(area.svg.save(full.c_str()), 0);
  EXPECT_EQ(log.count("full.vgm could not be written whole"), 1) << log.text();
  EXPECT_EQ(area.svg.save(dir.file("room.vgm").c_str()), 1) << "a disk with room still takes it";
}

TEST_F(SvgLayerFile, OldVersionsAndTheTileFolder) {
  SvgMap v11;
  ASSERT_EQ(v11.load(fixturePath("svg/v11.vgm").c_str()), 1);
  ASSERT_EQ(v11.drawings.size(), 1u);
  const SvgDrawing& d = *v11.drawings[0];
  // What version 11 does not store is left at 0 and does not get the defaults of the SVG reader,
  // which gives a text without a font-size the size 1.
  ASSERT_EQ(d.items[SVG_Text].size(), 1u);
  EXPECT_EQ(d.items[SVG_Text][0]->text, "old text");
  EXPECT_EQ(d.items[SVG_Text][0]->fontSize, 0) << "version 11 has no size line";
  EXPECT_EQ(d.items[SVG_Text][0]->opacity, 0) << "nor an opacity";
  ASSERT_EQ(d.items[SVG_Circle].size(), 1u);
  EXPECT_EQ(d.items[SVG_Circle][0]->radius, 4);
  EXPECT_EQ(d.items[SVG_Circle][0]->fillColour, 255);
  EXPECT_EQ(d.items[SVG_Circle][0]->fillOpacity, 0);
  ASSERT_EQ(d.items[SVG_Polygon].size(), 1u);
  EXPECT_EQ(d.items[SVG_Polygon][0]->closed, 1);
  EXPECT_EQ(d.items[SVG_Polygon][0]->fillOpacity, 0);
  EXPECT_EQ(d.items[SVG_Polygon][0]->colour, 0xFF0000);

  SvgMap v10;
  ASSERT_EQ(v10.load(fixturePath("svg/v10.vgm").c_str()), 1);
  // A version 10 file is accepted but gives no drawings, so a return of 1 does not promise that
  // drawings[0] exists.
  EXPECT_TRUE(v10.drawings.empty());

  // A path that fails is looked for by its file name in the data folder's "tile" folder.
  setenv("CORVANE_DATA", dir.file("Data").c_str(), 1);
  utilCleanup();
  ASSERT_TRUE(fsMakeDirs(dir.file("Data/tile").c_str()));
  ASSERT_EQ(area.svg.save(dir.file("Data/tile/moved.vgm").c_str()), 1);
  SvgMap moved;
  // Nothing lies at the path asked for, so the drawing can come only from Data/tile. The layer
  // still keeps the path it was given, not the place where the file was found.
  EXPECT_EQ(moved.load("/nowhere/moved.vgm"), 1);
  EXPECT_EQ(moved.drawings.size(), 1u);
  EXPECT_EQ(moved.path, "/nowhere/moved.vgm");
  EXPECT_EQ(moved.load("/nowhere/absent.vgm"), 0);
  EXPECT_EQ(moved.drawings.size(), 1u) << "a load that finds nothing changes nothing";
  unsetenv("CORVANE_DATA");
  utilCleanup();
}

TEST_F(SvgLayerFile, CountsBeyondTheFileAreRefusedAndTheLayerKept) {
  ASSERT_EQ(area.svg.save(dir.file("good.vgm").c_str()), 1);
  const std::string text = wholeFile(dir.file("good.vgm"));
  struct Case {
    const char* what;
    std::string from, to;
  };
  // Each row damages one place of a good file: the drawing count goes from 1 to 99999999, the
  // element count from 5 to 2000000000, and the last row cuts off the second half of the text.
  const Case cases[] = {
      {"drawing count", "\n1\ndrawing\n", "\n99999999\ndrawing\n"},
      {"element count", "0\n5\n7\t", "0\n2000000000\n7\t"},
      {"cut short", text.substr(text.size() / 2), ""},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(putReplaced(dir.file("bad.vgm"), text, c.from, c.to)) << c.what;
    LogCapture log;
    EXPECT_EQ(area.svg.load(dir.file("bad.vgm").c_str()), 0) << c.what;
    // SetUp() filled this layer, so one drawing with five elements shows that the refused file did
    // not touch the old contents.
    EXPECT_EQ(area.svg.drawings.size(), 1u) << c.what;
    EXPECT_EQ(area.svg.drawings[0]->total(), 5) << c.what;
    EXPECT_GE(log.count("SVG layer file"), 1) << c.what;
  }
}

TEST_F(SvgLayerFile, HiddenKindsAreNotProjectedAndTravelInTheBody) {
  SvgDrawing& d = *area.svg.drawings[0];
  SvgItem& line = *d.items[SVG_Line][0];
  // A mark that a projection would overwrite; it must still be there after updateView(). The
  // polygon, which is not hidden, shows that the view was really updated.
  line.screenX1 = line.screenY1 = -1;
  area.svg.hiddenKinds[SVG_Line] = 1;
  area.updateView(VIEW_CHANGED);
  EXPECT_FLOAT_EQ(line.screenX1, -1) << "a hidden kind is not projected";
  ASSERT_EQ(d.items[SVG_Polygon][0]->screenPoints.size(), 4u);
  EXPECT_FLOAT_EQ(d.items[SVG_Polygon][0]->screenPoints[0].x, area.toScreenX(20));

  // The body keeps the path and the flags; reading it loads the drawing again.
  ASSERT_EQ(area.svg.save(dir.file("body.vgm").c_str()), 1);
  area.svg.path = dir.file("body.vgm");
  FILE* f = std::tmpfile();
  area.writeBody(f);
  // C requires a repositioning call between writing to a stream and reading from it, and the body
  // has to be read from its start.
  std::rewind(f);
  TerrainRep back;
  ASSERT_EQ(back.readBody(f, 610), 1);
  std::fclose(f);
  ASSERT_EQ(back.svg.drawings.size(), 1u);
  EXPECT_EQ(back.svg.drawings[0]->layer, &back.svg) << "copied drawings are bound to their layer";
  EXPECT_EQ(back.svg.displayName, "body.vgm") << back.svg.path;
  EXPECT_EQ(back.svg.hiddenKinds[SVG_Line], 1);
  EXPECT_EQ(back.svg.hiddenKinds[SVG_Text], 0);
}

TEST(SvgPictures, ReferencesOutsideTheDrawingsFolderAreMissing) {
  ScratchFolder dir;
  ASSERT_TRUE(fsMakeDirs(dir.file("art/sub").c_str()));
  // This file exists, so the rows that name it come out as missing because of where it lies;
  // absent.png covers the case of no file at all.
  putWholeFile(dir.file("secret.png"), "outside");
  putWholeFile(dir.file("art/sub/in.png"), "inside");
  struct Case {
    std::string href;
    int missing;
  };
  // The reference sub/../../secret.png begins inside the folder and still ends in its parent, so
  // its first part alone does not decide the case.
  const Case cases[] = {
      {"sub/in.png", 0},
      {"../secret.png", 1},
      {"sub/../../secret.png", 1},
      {dir.file("secret.png"), 1},  // absolute
      {"absent.png", 1},
  };
  for (const Case& c : cases) {
    putWholeFile(dir.file("art/p.svg"),
                 svgAround("<image x=\"1\" y=\"1\" width=\"2\" height=\"2\" xlink:href=\"" +
                           c.href + "\"/>"));
    SvgMap layer;
    ASSERT_EQ(layer.importSvg(dir.file("art/p.svg").c_str(), kUnplaced), 1);
    layer.reloadPictures();
    EXPECT_EQ(layer.drawings[0]->items[SVG_Image][0]->missing, c.missing) << c.href;
    EXPECT_EQ(layer.pictures.size(), c.missing ? 0u : 1u) << c.href;
  }
}

// --- the drawing entry and its notice -------------------------------------------------------

struct Notice {
  void* subject;
  int code;
};
// recordNotice() is a plain function with no object to write to, so its calls are kept here. A
// test must empty the list before it counts.
std::vector<Notice> notices;
int recordNotice(OpenGlLib* context, void* subject, int code) {
  (void)context;
  notices.push_back(Notice{subject, code});
  return 0;
}

TEST(SvgDrawingClear, TellsTheDrawingEntryWithCode16First) {
  Database db;
  ASSERT_EQ(currentDatabase(), &db);
  db.plugins.slot(PLG_SvgMapDraw).entry = recordNotice;
  notices.clear();
  {
    OneDrawing one(svgAround("<line x1=\"0\" y1=\"0\" x2=\"9\" y2=\"9\"/>"));
    EXPECT_EQ(notices.size(), 1u) << "a new drawing clears itself once";
    notices.clear();
    one.drawing()->clear();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].subject, &one.layer);
    EXPECT_EQ(notices[0].code, 16);
    EXPECT_EQ(one.drawing()->total(), 0);
  }
  // The block has ended and the drawing with it: one notice from clear() and one from the deletion
  // make two. The entry must still be set at that point, which is why it is taken out only
  // afterwards.
  EXPECT_EQ(notices.size(), 2u) << "deleting the drawing tells it again";
  db.plugins.slot(PLG_SvgMapDraw).entry = nullptr;
}

TEST(SvgMapDraw, FilledPolygonShowsItsFillColour) {
  REQUIRE_OFFSCREEN_GL();
  OptionsScope flat;
  TerrainRep area;
  placeFlat(&area, 0, 0, 200, 200, kTestSurfaceSize, kTestSurfaceSize);
  ScratchFolder dir;
  // The view box is as large as the area and placed on its corner, so the polygon covers 50 to 150
  // both ways. The fill is green and the stroke blue, so pure green in the middle can come only
  // from the fill.
  putWholeFile(dir.file("fill.svg"),
               "<svg viewBox=\"0 0 200 200\">\n<polygon points=\"50,50 150,50 150,150 50,150\" "
               "fill=\"rgb(0,255,0)\" stroke=\"rgb(0,0,255)\" stroke-width=\"1\"/>\n</svg>\n");
  ASSERT_EQ(area.svg.importSvg(dir.file("fill.svg").c_str(), WCoord(0, 0, 0, WC_XYZ)), 1);
  area.updateView(VIEW_CHANGED);
  OpenGlLib ogl{"svg"};
  resetPixelView();
  EXPECT_EQ(svgMapDraw(&ogl, &area.svg, LAYER_FORGET), 0);
  EXPECT_EQ(litPixels(0, 0, kTestSurfaceSize, kTestSurfaceSize), 0) << "code 16 draws nothing";
  EXPECT_EQ(svgMapDraw(&ogl, &area.svg, LAYER_DRAW), 1);
  const Rgba inside = readPixel(100, 100);
  EXPECT_EQ(inside.r, 0);
  EXPECT_EQ(inside.g, 255);
  EXPECT_EQ(inside.b, 0);
  EXPECT_EQ(readPixel(20, 20).g, 0) << "nothing outside the polygon";
  area.svg.hiddenKinds[SVG_Polygon] = 1;
  // The green of the earlier draw has to be gone first, or the pixel would say nothing about the
  // hidden kind.
  resetPixelView();
  svgMapDraw(&ogl, &area.svg, LAYER_DRAW);
  EXPECT_EQ(readPixel(100, 100).g, 0) << "a hidden kind is not drawn";
}

// An image shows its picture; the texture made for it is the layer's, deleted with the
// layer's pictures and only in the context that made it.
TEST(SvgMapDraw, AnImagesTextureGoesWithTheLayersPicturesInItsOwnContext) {
  REQUIRE_OFFSCREEN_GL();
  OptionsScope flat;
  TerrainRep area;
  placeFlat(&area, 0, 0, 200, 200, kTestSurfaceSize, kTestSurfaceSize);
  ScratchFolder dir;
  putWholeFile(dir.file("red.png"), wholeFile(fixturePath("web/red_400x300.png")));
  putWholeFile(dir.file("pic.svg"),
               "<svg viewBox=\"0 0 200 200\">\n<image x=\"50\" y=\"50\" width=\"100\" "
               "height=\"100\" xlink:href=\"red.png\"/>\n</svg>\n");
  OpenGlLib ogl{"svg"};
  // Imports the drawing, looks up its picture, projects, draws, and returns the texture name the
  // layer then holds, or 0 without a picture. It expects exactly one picture, so the layer must be
  // empty when it is called, as it is at the start and after reset().
  auto showPicture = [&]() -> GLuint {
    EXPECT_EQ(area.svg.importSvg(dir.file("pic.svg").c_str(), WCoord(0, 0, 0, WC_XYZ)), 1);
    area.svg.reloadPictures();
    area.updateView(VIEW_CHANGED);
    resetPixelView();
    EXPECT_EQ(svgMapDraw(&ogl, &area.svg, LAYER_DRAW), 1);
    EXPECT_EQ(area.svg.pictures.size(), 1u);
    return area.svg.pictures.empty() ? 0 : GLuint(area.svg.pictures[0]->textureId);
  };
  const GLuint first = showPicture();
  ASSERT_NE(first, 0u);
  EXPECT_EQ(readPixel(100, 100).r, 255) << "the picture over the image's box";
  EXPECT_TRUE(glIsTexture(first));
  {
    // The block destroys the copy before the next check: a copy that had taken over the texture
    // name could delete the original's texture at this point.
    const SvgMap copy(area.svg);
    ASSERT_EQ(copy.pictures.size(), 1u);
    EXPECT_EQ(copy.pictures[0]->textureId, 0);
  }
  EXPECT_TRUE(glIsTexture(first)) << "the copy took nothing of the layer's";
  area.svg.reset();
  EXPECT_FALSE(glIsTexture(first)) << "reset in its own context";

  const GLuint second = showPicture();
  ASSERT_NE(second, 0u);
  GlContext* other = surfaceCreateContext(offscreenSurface());
  ASSERT_TRUE(other);
  ASSERT_EQ(surfaceMakeCurrent(offscreenSurface(), other), 1);
  // Texture names belong to a context, and a new one commonly hands them out from 1 upward. The
  // value of second is used as a count: if it is 3, three names are made, so that the other
  // context has a texture 3 too.
  std::vector<GLuint> theirs(second);
  glGenTextures(GLsizei(second), theirs.data());
  // glGenTextures() only reserves names; glIsTexture() says true for a name only once it has been
  // bound.
  for (GLuint id : theirs) glBindTexture(GL_TEXTURE_2D, id);
  glBindTexture(GL_TEXTURE_2D, 0);
  area.svg.reset();  // while another context is current
  EXPECT_TRUE(glIsTexture(second)) << "the other context's texture of that name stays";
  surfaceDeleteContext(other);
  std::string why;
  // glIsTexture() answers for the current context, so the one that made the texture has to be
  // current again before the last check.
  ASSERT_TRUE(useOffscreenGl(&why)) << why;
  EXPECT_TRUE(glIsTexture(second)) << "not deleted from elsewhere";
}

}  // namespace
