// The ".elev" file of the elevation layer: the current form read back byte for byte, its
// binary rows, where the band at 0 comes back, the older forms (100 text heights, 102 offset
// negatives, 104 no row words, 105 no row words with the offset), and files whose counts
// exceed what they hold.
#include <gtest/gtest.h>

#include <cstring>

#include "link/tests/support/link_test_support.h"
#include "maps/elev_map.h"
#include "maps/tests/support/maps_test_env.h"

namespace {

void le16(std::string* s, int v) {
  s->push_back(char(v & 0xFF));
  s->push_back(char((v >> 8) & 0xFF));
}

void le32(std::string* s, uint32_t v) {
  le16(s, int(v & 0xFFFF));
  le16(s, int(v >> 16));
}

// The text part of an ".elev" file of one band (height 50) and one grid of 2 x 3 posts whose
// corners are given in degrees (flat after reading), up to the grid's heights.
std::string head(int version, bool fourCorners) {
  std::string s = "1\t" + std::to_string(version) + "\n50\t1\t2\t3\n1\n";
  s += "0.000000\t0.000000\t0.000000\n0\t24\t78\n0.000000\n";  // bounds as stored: replaced
  s += "0.000000\t0.000000\t0.000000\n0\t24\t78\n0.000000\n";
  s += "0\t2\t3\t300\t300\n0.000000\t0.000000\nhand@made\n";
  s += "45.000000\t6.000000\t0.000000\n0\t24\t78\n0.000000\n";
  s += "46.000000\t7.000000\t0.000000\n0\t24\t78\n0.000000\n";
  if (fourCorners) {
    s += "0.000000\t0.000000\t0.000000\n0\t24\t78\n0.000000\n";
    s += "0.000000\t0.000000\t0.000000\n0\t24\t78\n0.000000\n";
  }
  return s;
}

const int kHeights[2][3] = {{-5, 0, 120}, {300, 31000 - 32768, 7}};

TEST(ElevFile, SaveReadSaveGivesTheSameBytesWithBinaryRows) {
  OptionsScope flat;
  ScratchFolder dir;
  ElevMap a;
  ElevGrid* g = addTestGrid(&a, 1000, 2000, 3000, 5000, 2, 3, 0, "two rows");
  ASSERT_NE(g, nullptr);
  for (int i = 0; i < 2; i++)
    for (int j = 0; j < 3; j++) g->at(i, j).height = static_cast<int16_t>(kHeights[i][j]);
  g->at(1, 2).shade = 77;
  g->at(1, 2).mark = 9;  // written as 0
  g->updateMinMax();
  a.updateBounds();
  const std::string first = dir.file("first");  // ".elev" appended
  ASSERT_EQ(a.save(first.c_str()), 1);
  EXPECT_EQ(a.path, first + ".elev");
  const std::string bytes = wholeFile(first + ".elev");

  // The rows: word 0, then height + 10000 little-endian, the shade, a 0 byte; the second
  // row's word is the column count.
  std::string row0, row1;
  le32(&row0, 0);
  for (int j = 0; j < 3; j++) {
    le16(&row0, kHeights[0][j] + 10000);
    row0 += std::string("\xff\x00", 2);
  }
  le32(&row1, 3);
  le16(&row1, 10300);
  row1 += std::string("\xff\x00", 2);
  le16(&row1, kHeights[1][1] + 10000);
  row1 += std::string("\xff\x00", 2);
  le16(&row1, 10007);
  row1 += std::string("\x4d\x00", 2);
  EXPECT_NE(bytes.find("two@rows\n"), std::string::npos);
  EXPECT_NE(bytes.find(row0 + row1 + "***\n"), std::string::npos);
  EXPECT_EQ(bytes.substr(0, 7), "18\t106\n") << "5 negative + 13 positive bands, version 106";

  ElevMap b;
  ASSERT_EQ(b.readElev((first + ".elev").c_str()), 1);
  ASSERT_EQ(b.grids.size(), 1u);
  const ElevGrid& r = *b.grids[0];
  EXPECT_EQ(r.name, "two rows");
  for (int i = 0; i < 2; i++)
    for (int j = 0; j < 3; j++) EXPECT_EQ(r.at(i, j).height, kHeights[i][j]) << i << j;
  EXPECT_EQ(r.at(1, 2).shade, 77);
  const std::string second = dir.file("second.elev");
  ASSERT_EQ(b.save(second.c_str()), 1);
  EXPECT_EQ(wholeFile(second), bytes);
}

TEST(ElevFile, PositiveBandAtZeroComesBackLastAmongTheNegativeBands) {
  OptionsScope flat;
  ScratchFolder dir;
  ElevMap a;
  ASSERT_NE(addTestGrid(&a, 0, 0, 100, 100, 2, 2, 10), nullptr);
  ASSERT_EQ(a.save(dir.file("bands.elev").c_str()), 1);
  ElevMap b;
  ASSERT_EQ(b.readElev(dir.file("bands.elev").c_str()), 1);
  ASSERT_EQ(b.negBands.size(), 6u);
  ASSERT_EQ(b.posBands.size(), 12u);
  EXPECT_EQ(b.negBands[4].height, 0);  // the negative list's own 0 band
  EXPECT_EQ(b.negBands[5].height, 0);  // the positive list's first band
  EXPECT_EQ(b.negBands[5].g, 115);
  EXPECT_EQ(b.posBands[0].height, 100);
}

TEST(ElevFile, OlderVersionsReadTheirOwnHeightForms) {
  OptionsScope flat;
  ScratchFolder dir;
  struct Case {
    int version;
    const char* what;
  };
  const Case cases[] = {{100, "text heights"},
                        {102, "int16 cells, above 30000 less 32768"},
                        {104, "4-byte cells as they are, four corners"},
                        {105, "4-byte cells less 10000"}};
  for (const Case& c : cases) {
    std::string s = head(c.version, c.version >= 104);
    for (int i = 0; i < 2; i++) {
      for (int j = 0; j < 3; j++) {
        const int h = kHeights[i][j];
        if (c.version == 100) {
          s += std::to_string(h) + "\t";
        } else if (c.version == 102) {
          le16(&s, h < 0 ? h + 32768 : h);  // a negative height stored above 30000
        } else {
          le16(&s, c.version == 105 ? h + 10000 : h);
          s += std::string("\x40\x01", 2);  // shade 64, mark 1
        }
      }
    }
    s += c.version == 100 ? "\n***\n" : "***\n";
    const std::string file = dir.file("v" + std::to_string(c.version) + ".elev");
    putWholeFile(file, s);
    ElevMap m;
    ASSERT_EQ(m.readElev(file.c_str()), 1) << c.what;
    const ElevGrid& g = *m.grids[0];
    ASSERT_EQ(g.rows, 2);
    ASSERT_EQ(g.cols, 3);
    for (int i = 0; i < 2; i++)
      for (int j = 0; j < 3; j++)
        EXPECT_EQ(g.at(i, j).height, kHeights[i][j]) << c.what << " " << i << j;
    EXPECT_EQ(g.at(0, 0).shade, c.version >= 104 ? 64 : 255) << c.what;
    // Corners under 90/180 are degrees: both flat now, the other two derived from them.
    WCoord sw(45, 6, 0, WC_LLA), ne(46, 7, 0, WC_LLA);
    sw.convertTo(WC_XYZ);
    ne.convertTo(WC_XYZ);
    EXPECT_NEAR(g.corner[0].x, sw.x, 1e-3) << c.what;
    EXPECT_NEAR(g.corner[1].y, ne.y, 1e-3) << c.what;
    EXPECT_NEAR(g.corner[2].x, ne.x, 1e-3) << c.what;
    EXPECT_NEAR(g.corner[2].y, sw.y, 1e-3) << c.what;
    EXPECT_EQ(m.posBands.size(), 1u);
  }
}

TEST(ElevFile, CountsBeyondTheFileOrTheLimitAreRefusedAndTheLayerKept) {
  OptionsScope flat;
  ScratchFolder dir;
  LogCapture log;
  struct Case {
    const char* name;
    std::string text;
    const char* says;
  };
  std::string big = head(106, true);
  big.replace(big.find("0\t2\t3\t300"), 9, "0\t2\t9000\t300");  // 18000 cells, 0 held
  std::string huge = head(106, true);
  huge.replace(huge.find("0\t2\t3\t300"), 9, "0\t2\t99999\t300");
  std::string none = head(106, true);
  none.replace(none.find("0\t2\t3\t300"), 9, "0\t0\t3\t300");
  const Case cases[] = {{"big.elev", big, "exceed what the file holds"},
                        {"huge.elev", huge, "cols out of range"},
                        {"none.elev", none, "rows out of range"}};
  for (const Case& c : cases) {
    ElevMap m;
    ASSERT_NE(addTestGrid(&m, 0, 0, 10, 10, 2, 2, 33, "kept"), nullptr);
    const std::string file = dir.file(c.name);
    putWholeFile(file, c.text);
    EXPECT_EQ(m.readElev(file.c_str()), 0) << c.name;
    ASSERT_EQ(m.grids.size(), 1u) << c.name;
    EXPECT_EQ(m.grids[0]->name, "kept");
    EXPECT_EQ(m.posBands.size(), 13u) << "bands unchanged";
    EXPECT_EQ(log.count(c.says), 1) << c.name << "\n" << log.text();
    EXPECT_EQ(log.count(c.name), 1) << "the file is named";
  }
}

TEST(ElevFile, NamesAreCutToTheirField) {
  ElevGrid g;
  g.setName(std::string(200, 'n'));
  EXPECT_EQ(g.name.size(), 83u);
}

}  // namespace
