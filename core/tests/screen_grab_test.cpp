#include "core/screen_grab.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/tests/support/display_env.h"
#include "platform/x11_screen.h"

namespace fs = std::filesystem;

namespace {

std::vector<unsigned char> readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

template <typename T>
T at(const std::vector<unsigned char>& b, size_t offset) {
  T v;
  std::memcpy(&v, &b[offset], sizeof v);
  return v;
}

struct TempDir {
  fs::path path;
  TempDir() {
    path =
        fs::temp_directory_path() /
        ("screen_grab_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "_" + std::to_string(reinterpret_cast<uintptr_t>(this)));
    fs::create_directories(path);
  }
  ~TempDir() { fs::remove_all(path); }
};

}  // namespace

TEST(ScreenGrabInfo, ColourDepthRoundingAndColourTable) {
  struct Case {
    int planes, bpp;
    uint32_t colours;  // colours used = entries of the colour table
    uint32_t imageSize;
  };
  // 10 x 3 pixels: row bytes ((10 c + 31) / 32) * 4.
  const Case cases[] = {
      {1, 1, 2, 4 * 3},    {1, 2, 16, 8 * 3},   {1, 4, 16, 8 * 3},
      {1, 8, 256, 12 * 3}, {2, 4, 256, 12 * 3}, {1, 16, 65536, 20 * 3},
      {1, 24, 0, 32 * 3},  {1, 32, 0, 40 * 3},  {3, 8, 0, 32 * 3},
  };
  for (const auto& c : cases) {
    BitmapInfoHeader* info = bitmapInfoForFormat(10, 3, c.planes, c.bpp);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->biSize, 40u);
    EXPECT_EQ(info->biWidth, 10);
    EXPECT_EQ(info->biHeight, 3);
    EXPECT_EQ(info->biPlanes, c.planes);
    EXPECT_EQ(info->biBitCount, c.bpp);
    EXPECT_EQ(info->biCompression, 0u);
    EXPECT_EQ(info->biClrUsed, c.colours) << c.planes << "x" << c.bpp;
    EXPECT_EQ(info->biClrImportant, 0u);
    EXPECT_EQ(info->biSizeImage, c.imageSize) << c.planes << "x" << c.bpp;
    // The colour table is part of the block (zero-filled), so its last entry is addressable.
    if (c.colours) {
      const unsigned char* table = reinterpret_cast<unsigned char*>(info + 1);
      EXPECT_EQ(table[4 * c.colours - 1], 0);
    }
    free(info);
  }
}

TEST(ScreenGrabFile, ThirtyTwoBitCaptureLayoutAndReversedCorners) {
  if (!haveDisplay()) GTEST_FAIL() << "no X display (DISPLAY unset): run under xvfb-run";
  TempDir dir;
  fs::path a = dir.path / "a.bmp", b = dir.path / "b.bmp", again = dir.path / "again.bmp";
  // The test run shares its display with other tests' windows: the corners given in the other
  // order must give the same area whenever the screen held still over the two grabs (the
  // first grab, taken again after the second, shows it did).
  std::vector<unsigned char> fa, fb;
  bool still = false;
  for (int attempt = 0; attempt < 20 && !still; ++attempt) {
    ASSERT_TRUE(grabScreenRect(5, 7, 45, 37, a.c_str())) << grabScreenError();
    EXPECT_EQ(grabScreenError(), nullptr);
    ASSERT_TRUE(grabScreenRect(45, 37, 5, 7, b.c_str()));
    ASSERT_TRUE(grabScreenRect(5, 7, 45, 37, again.c_str()));
    fa = readAll(a);
    fb = readAll(b);
    still = fa == readAll(again);
  }
  ASSERT_TRUE(still) << "the screen never held still over two grabs";
  ASSERT_GE(fa.size(), 54u);
  EXPECT_EQ(fa, fb);  // corners given in the other order: the same area
  int w = 40, h = 30;
  uint16_t bpp = at<uint16_t>(fa, 28);
  EXPECT_EQ(fa[0], 'B');
  EXPECT_EQ(fa[1], 'M');
  EXPECT_EQ(at<uint32_t>(fa, 2), fa.size());
  EXPECT_EQ(at<uint32_t>(fa, 6), 0u);  // reserved words
  EXPECT_EQ(at<uint32_t>(fa, 14), 40u);
  EXPECT_EQ(at<int32_t>(fa, 18), w);
  EXPECT_EQ(at<int32_t>(fa, 22), h);
  EXPECT_EQ(at<uint16_t>(fa, 26), 1);
  EXPECT_EQ(at<uint32_t>(fa, 30), 0u);
  if (bpp == 32) {
    EXPECT_EQ(at<uint32_t>(fa, 10), 54u);  // no colour table
    EXPECT_EQ(fa.size(), 54u + 4u * w * h);
    EXPECT_EQ(at<uint32_t>(fa, 34), 4u * w * h);
  } else {
    EXPECT_EQ(bpp, 24);
    EXPECT_EQ(fa.size(), 54u + ((w * 24 + 31) / 32 * 4) * h);
  }
}

TEST(ScreenGrabFile, WholeScreenOverwritesAnExistingFile) {
  if (!haveDisplay()) GTEST_FAIL() << "no X display (DISPLAY unset): run under xvfb-run";
  TempDir dir;
  fs::path p = dir.path / "screen.bmp";
  { std::ofstream(p) << std::string(100000, 'x'); }
  ASSERT_TRUE(grabScreen(p.c_str())) << grabScreenError();
  std::vector<unsigned char> f = readAll(p);
  ASSERT_GE(f.size(), 54u);
  int32_t w = at<int32_t>(f, 18), h = at<int32_t>(f, 22);
  EXPECT_GT(w, 0);
  EXPECT_GT(h, 0);
  EXPECT_EQ(f.size(), at<uint32_t>(f, 10) + at<uint32_t>(f, 34));
  EXPECT_EQ(at<uint32_t>(f, 2), f.size());
}

TEST(ScreenGrabFile, MissingFolderFailsWithCreateFileError) {
  if (!haveDisplay()) GTEST_FAIL() << "no X display (DISPLAY unset): run under xvfb-run";
  TempDir dir;
  fs::path p = dir.path / "no_such_folder" / "grab.bmp";
  testing::internal::CaptureStderr();
  EXPECT_FALSE(grabScreenRect(0, 0, 10, 10, p.c_str()));
  testing::internal::GetCapturedStderr();
  ASSERT_NE(grabScreenError(), nullptr);
  EXPECT_STREQ(grabScreenError(), "CreateBMPFile error: CreateFile");
  EXPECT_FALSE(fs::exists(p));
  // The next good grab clears the error.
  EXPECT_TRUE(grabScreenRect(0, 0, 10, 10, (dir.path / "ok.bmp").c_str()));
  EXPECT_EQ(grabScreenError(), nullptr);
}

TEST(ScreenGrabFile, NoCaptureWritesNothing) {
  TempDir dir;
  fs::path p = dir.path / "grab.bmp";
  testing::internal::CaptureStderr();
  EXPECT_FALSE(grabScreenRect(3, 3, 3, 20, p.c_str()));  // empty rectangle
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_STREQ(grabScreenError(), "CreateBMPFile error: GetDIBits");
  EXPECT_NE(err.find("CreateBitmapInfoStruct error: GetObject"), std::string::npos) << err;
  EXPECT_FALSE(fs::exists(p));
  NoDisplay none;
  testing::internal::CaptureStderr();
  EXPECT_FALSE(grabScreen(p.c_str()));
  testing::internal::GetCapturedStderr();
  EXPECT_NE(grabScreenError(), nullptr);
  EXPECT_FALSE(fs::exists(p));
}

TEST(ScreenGrabClipboard, ReportsWhetherTheTextWasPlaced) {
  {
    NoDisplay none;
    testing::internal::CaptureStderr();
    EXPECT_EQ(copyTextToClipboard("abc"), 0);
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
  }
  if (!haveDisplay()) GTEST_FAIL() << "no X display (DISPLAY unset): run under xvfb-run";
  EXPECT_EQ(copyTextToClipboard("copied from a test"), 1);
}

// The rows of a 3 x 2 capture (no display needed): bottom row first, blue-green-red, rows
// padded to 4 bytes at 24 bits per pixel, a zero fourth byte at 32.
TEST(ScreenGrabRows, BottomUpBlueGreenRedPaddedRows) {
  ScreenBitmap bitmap;
  bitmap.width = 3;
  bitmap.height = 2;
  bitmap.pixels = {0x010203, 0x040506, 0x070809,   // top row
                   0x0A0B0C, 0x0D0E0F, 0x101112};  // bottom row
  struct Case {
    int bpp;
    std::vector<unsigned char> rows;
  };
  const Case cases[] = {
      {24, {0x0C, 0x0B, 0x0A, 0x0F, 0x0E, 0x0D, 0x12, 0x11, 0x10, 0, 0, 0,
            0x03, 0x02, 0x01, 0x06, 0x05, 0x04, 0x09, 0x08, 0x07, 0, 0, 0}},
      {32, {0x0C, 0x0B, 0x0A, 0, 0x0F, 0x0E, 0x0D, 0, 0x12, 0x11, 0x10, 0,
            0x03, 0x02, 0x01, 0, 0x06, 0x05, 0x04, 0, 0x09, 0x08, 0x07, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bpp);
    bitmap.bitsPerPixel = c.bpp;
    int w = 0, h = 0, planes = 0, bpp = 0;
    ASSERT_EQ(screenBitmapDescribe(&bitmap, &w, &h, &planes, &bpp), 1);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(planes, 1);
    EXPECT_EQ(bpp, c.bpp);
    std::vector<unsigned char> out(c.rows.size(), 0xEE);
    EXPECT_EQ(screenBitmapRows(&bitmap, out.data(), static_cast<long long>(out.size()) - 1), 0)
        << "short buffer refused";
    ASSERT_EQ(screenBitmapRows(&bitmap, out.data(), static_cast<long long>(out.size())), 2);
    EXPECT_EQ(out, c.rows);
  }
  int w = 0, h = 0, planes = 0, bpp = 0;
  EXPECT_EQ(screenBitmapDescribe(nullptr, &w, &h, &planes, &bpp), 0);
}
