// Loading PNG files into image slots: single images, sprite sheets re-packed
// with margins, key colours, the edge colour fill, the blurred copy, the
// asset path rules and the image records. No window needed.
#include <gtest/gtest.h>
#include <lodepng.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "RenderSupport.h"
#include "TestSupport.h"
#include "VORNSysInternal.h"

namespace {

MyGame& G = ThisGame;

class Images : public rs::ImageTest {
 protected:
  // Writes px as name.png and loads it into slot at the given frame size;
  // returns the log.
  std::string Load(int slot, const rs::Pixels& px, int size, const char* name = "img") {
    rs::WritePng(data + "/" + name + ".png", px);
    ts::StdoutCapture out;
    G.LoadImg(slot, name, size);
    return out.Text();
  }
  static const unsigned char* Texel(int slot, int x, int y) {
    return &Image[slot][((size_t)y * iSize[slot] + x) * 4];
  }
};

// ---- Sheet geometry ---------------------------------------------------------------

TEST_F(Images, SheetGeometry) {
  struct Case {
    int w, h, size;
    int side, perRow, frames;
  } cases[] = {
      {96, 32, 32, 128, 3, 3},       // cell 40: 120 rounds up to 128
      {160, 8, 8, 512, 32, 20},      // 320 rounds up to 512
      {64, 8, 8, 128, 8, 8},         // exactly 128 stays
      {26, 10, 8, 64, 4, 3},         // small sheets are at least 64; leftover ignored
      {512, 192, 32, 1024, 25, 96},  // a font sheet
      {2400, 32, 32, 3000, 75, 75},  // beyond 2048 the side keeps its value
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " at " << c.size);
    Load(1, rs::Pixels(c.w, c.h, 9, 9, 9, 255), c.size);
    EXPECT_EQ(iSize[1], c.side);
    EXPECT_EQ(iFramesW[1], c.perRow);
    EXPECT_EQ(ImgFrames[1], c.frames);
    EXPECT_EQ(ImgFramePx[1], c.size);
    EXPECT_FLOAT_EQ(iFramesWz[1], (c.size + 8.0f) / c.side);
    EXPECT_FLOAT_EQ(ImgScale[1], (c.size + 8.0f) / 800);
    EXPECT_EQ(Image[1].size(), (size_t)c.side * c.side * 4);
    EXPECT_EQ(BlurredCopy(1).size(), Image[1].size());
  }
}

TEST_F(Images, SheetFramesSitInTheirCellsInsideAMargin) {
  rs::Pixels sheet(96, 32);
  sheet.Fill(0, 0, 32, 32, 255, 0, 0);
  sheet.Fill(32, 0, 64, 32, 0, 255, 0);
  sheet.Fill(64, 0, 96, 32, 0, 0, 255);
  sheet.Set(64, 0, 1, 2, 3);  // top-left texel of frame 2
  std::string log = Load(2, sheet, 32);
  EXPECT_NE(log.find("> " LOG_LoadImage "img \n"), std::string::npos) << log;
  EXPECT_NE(log.find("> " LOG_LoadedSheet "3 x 32x32 sprites\n"), std::string::npos) << log;
  // Frame 2 covers texels 84..115 x 4..35.
  int inside = 0;
  for (int y = 0; y < 128; y++)
    for (int x = 0; x < 128; x++) {
      const unsigned char* p = Texel(2, x, y);
      bool frame2 = x >= 84 && x <= 115 && y >= 4 && y <= 35;
      if (frame2) inside += p[3] == 255 && (p[2] == 255 || (x == 84 && y == 4));
    }
  EXPECT_EQ(inside, 32 * 32);
  EXPECT_EQ(Texel(2, 84, 4)[0], 1);
  EXPECT_EQ(Texel(2, 83, 20)[3], 0);
  EXPECT_EQ(Texel(2, 116, 20)[3], 0);
  EXPECT_EQ(Texel(2, 100, 3)[3], 0);
  EXPECT_EQ(Texel(2, 100, 36)[3], 0);
  EXPECT_EQ(Texel(2, 4, 4)[0], 255);  // frame 0 at the first cell
  EXPECT_EQ(Texel(2, 44, 35)[1], 255);
}

TEST_F(Images, LongSheetKeepsEveryFrameInTheFirstRow) {
  rs::Pixels strip(160, 8);
  for (int f = 0; f < 20; f++) strip.Fill(f * 8, 0, f * 8 + 8, 8, f * 10, 0, 0);
  Load(3, strip, 8);
  for (int f = 0; f < 20; f++) {
    const unsigned char* p = Texel(3, f * 16 + 4, 4);
    EXPECT_EQ(p[0], f * 10) << f;
    EXPECT_EQ(p[3], 255) << f;
  }
}

TEST_F(Images, TallSheetGrowsUntilEveryFrameFits) {
  // One frame across, twelve down: 40 units wide would round to 64, which
  // holds one row; the texture grows so all twelve cells exist.
  rs::Pixels tall(40, 12 * 32);
  for (int f = 0; f < 12; f++) tall.Fill(0, f * 32, 32, f * 32 + 32, 0, 20 * f, 200);
  Load(4, tall, 32);
  EXPECT_EQ(ImgFrames[4], 12);
  EXPECT_EQ(iSize[4], 512);
  EXPECT_EQ(iFramesW[4], 12);
  for (int f = 0; f < 12; f++) {
    int x = (f % iFramesW[4]) * 40 + 4, y = (f / iFramesW[4]) * 40 + 4;
    EXPECT_EQ(Texel(4, x + 31, y + 31)[1], 20 * f) << f;
    EXPECT_EQ(Texel(4, x + 31, y + 31)[3], 255) << f;
  }
}

// ---- Key colours and the edge fill ------------------------------------------------------

TEST_F(Images, KeyColoursBecomeTransparent) {
  struct Case {
    int r, g, b;
    bool key;
  } cases[] = {{255, 0, 255, true},  {251, 4, 251, true},   {250, 0, 255, false},
               {255, 5, 255, false}, {0, 255, 255, true},   {4, 251, 251, true},
               {5, 255, 255, false}, {255, 255, 255, false}};
  rs::Pixels single(8, 8, 10, 20, 30, 255);
  for (int i = 0; i < 8; i++) single.Set(i, 0, cases[i].r, cases[i].g, cases[i].b);
  std::string log = Load(5, single, 8);
  EXPECT_NE(log.find(">     Loaded 8x8 Image\n"), std::string::npos) << log;
  for (int i = 0; i < 8; i++) {
    const unsigned char* p = Texel(5, i, 0);
    if (cases[i].key) {
      EXPECT_EQ(p[0] | p[1] | p[2] | p[3], 0) << i;  // (0, 0, 0, 0) in a single image
    } else {
      EXPECT_EQ(p[3], 255) << i;
      EXPECT_EQ(p[0], cases[i].r) << i;
    }
  }
}

TEST_F(Images, SheetTransparentTexelsTakeTheirNeighboursColour) {
  rs::Pixels sheet(16, 8, 255, 0, 255, 255);  // all magenta
  sheet.Set(3, 3, 200, 0, 0);
  sheet.Set(5, 3, 0, 0, 100);
  Load(6, sheet, 8);
  // File (3,3) lands at texel (7,7).
  const unsigned char* between = Texel(6, 8, 7);  // neighbours: red and blue
  EXPECT_EQ(between[3], 0);
  EXPECT_EQ(between[0], 100);
  EXPECT_EQ(between[2], 50);
  const unsigned char* left = Texel(6, 6, 7);  // only red
  EXPECT_EQ(left[0], 200);
  EXPECT_EQ(left[3], 0);
  const unsigned char* far = Texel(6, 3, 3);
  EXPECT_EQ(far[0] | far[1] | far[2] | far[3], 0);  // no opaque neighbour
  EXPECT_EQ(Texel(6, 7, 7)[3], 255);
  // Key texels away from any opaque one lose their colour as well.
  EXPECT_EQ(Texel(6, 5, 5)[0], 0);
  EXPECT_EQ(Texel(6, 5, 5)[2], 0);
}

TEST_F(Images, SmallFileInABigFrameIsPaddedTransparent) {
  Load(7, rs::Pixels(16, 8, 50, 60, 70, 255), 32);
  EXPECT_EQ(iSize[7], 32);
  EXPECT_EQ(Texel(7, 15, 7)[3], 255);
  EXPECT_EQ(Texel(7, 15, 8)[3], 0);
  EXPECT_EQ(Texel(7, 31, 31)[3], 0);
  // A 32x32 file at 32 is one image.
  Load(7, rs::Pixels(32, 32, 1, 1, 1, 255), 32);
  EXPECT_EQ(ImgFrames[7], 1);
  EXPECT_EQ(iFramesWz[7], 1);
  EXPECT_EQ(iFramesW[7], 32);
  EXPECT_FLOAT_EQ(ImgScale[7], 32.0f / 800);
}

// ---- Blurred copy -----------------------------------------------------------------------

TEST_F(Images, BlurredCopyIsSoftAndStaysInsideEachFrame) {
  rs::Pixels sheet(64, 32);
  sheet.Fill(8, 8, 24, 24, 255, 0, 0);   // frame 0: red square, transparent around
  sheet.Fill(32, 0, 64, 32, 0, 255, 0);  // frame 1: all green
  Load(8, sheet, 32);
  const std::vector<unsigned char>& b = BlurredCopy(8);
  auto at = [&](int x, int y) { return &b[((size_t)y * iSize[8] + x) * 4]; };
  // Frame 0 square is texels 12..27: solid inside, fading across its edge.
  EXPECT_EQ(at(20, 20)[3], 255);
  EXPECT_EQ(at(20, 20)[0], 255);
  EXPECT_GT(at(11, 20)[3], 0);
  EXPECT_LT(at(11, 20)[3], 255);
  EXPECT_EQ(at(11, 20)[0], 255);  // the colour does not darken at the edge
  EXPECT_EQ(at(4, 20)[3], 0);
  // The green frame next door never bleeds into frame 0's cell.
  for (int y = 0; y < 40; y++)
    for (int x = 0; x < 40; x++) ASSERT_EQ(at(x, y)[1], 0) << x << "," << y;
  EXPECT_EQ(at(60, 20)[1], 255);
  // The plain texture is untouched by it.
  EXPECT_EQ(Texel(8, 11, 20)[3], 0);
}

// The copy costs far more than the load: it is made when first asked for, of
// the picture the slot holds then, and a buffer or a failed load has none.
TEST_F(Images, BlurredCopyIsMadeOnFirstUseOfWhatTheSlotHolds) {
  Load(9, rs::Pixels(16, 16, 255, 0, 0, 255), 16);
  EXPECT_TRUE(ImageBlur[9].empty());
  std::vector<unsigned char> plain = Image[9];
  ASSERT_EQ(BlurredCopy(9).size(), (size_t)16 * 16 * 4);
  EXPECT_EQ(BlurredCopy(9)[(8 * 16 + 8) * 4], 255);
  EXPECT_EQ(Image[9], plain);

  // A new picture in the slot: the old copy goes, the next is of the new one.
  Load(9, rs::Pixels(16, 16, 0, 0, 255, 255), 16);
  EXPECT_TRUE(ImageBlur[9].empty());
  EXPECT_EQ(BlurredCopy(9)[(8 * 16 + 8) * 4 + 2], 255);
  EXPECT_EQ(BlurredCopy(9)[(8 * 16 + 8) * 4], 0);

  // A loaded slot made a buffer before anything drew it blurred.
  Load(10, rs::Pixels(16, 16, 255, 0, 0, 255), 16);
  ASys.Buffer_Create(10, 16);
  EXPECT_TRUE(BlurredCopy(10).empty());
  {
    ts::StdoutCapture quiet;
    ASys.GetPNG(9, (data + "/missing.png").c_str(), 16);
  }
  EXPECT_TRUE(BlurredCopy(9).empty());
  EXPECT_TRUE(BlurredCopy(-1).empty());
  EXPECT_TRUE(BlurredCopy(kImageSlots).empty());
}

// ---- Paths and failures -----------------------------------------------------------------

TEST_F(Images, AClaimFarBeyondTheDataIsRefusedWithoutMakingRoomForIt) {
  // Full-colour noise, so the file is stored as 8-bit RGBA.
  rs::Pixels noise(32, 32);
  for (int y = 0; y < 32; y++)
    for (int x = 0; x < 32; x++) noise.Set(x, y, x * 8, y * 8, (x * y) & 255, 100 + x + y);
  rs::WritePng(data + "/noise.png", noise);
  std::vector<unsigned char> b = ts::ReadBytes(data + "/noise.png");
  ASSERT_EQ(6, b[25]) << "colour type";
  // The header claims 8192 x 8192 (a 256 MiB picture), its checksum made right.
  for (int k = 0; k < 4; k++) b[16 + k] = b[20 + k] = (unsigned char)(8192u >> (24 - 8 * k));
  unsigned crc = lodepng_crc32(&b[12], 17);
  for (int k = 0; k < 4; k++) b[29 + k] = (unsigned char)(crc >> (24 - 8 * k));
  ts::WriteBytes(data + "/claim.png", b);
  struct rusage before, after;
  getrusage(RUSAGE_SELF, &before);
  ts::StdoutCapture out;
  G.LoadImg(20, "claim", 16);
  getrusage(RUSAGE_SELF, &after);
  EXPECT_NE(out.Text().find("> " LOG_ImageError "\n"), std::string::npos);
  EXPECT_EQ(ImgFrames[20], -1);
  EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 64 * 1024) << "kB of peak memory";
}

TEST_F(Images, AssetPathRules) {
  rs::Pixels px(4, 4, 1, 2, 3, 255);
  mkdir((data + "/sub").c_str(), 0755);
  struct Case {
    const char* name;
    const char* file;
  } cases[] = {{"bg01", "bg01.png"},
               {"bg01.PNG", "bg01.PNG"},
               {"bg02.Png", "bg02.Png"},
               {"bg01.pNg", "bg01.pNg.png"},
               {"sub\\bg01", "sub/bg01.png"}};
  for (const Case& c : cases) {
    rs::WritePng(data + "/" + c.file, px);
    ImgFrames[10] = -1;
    ts::StdoutCapture out;
    G.LoadImg(10, c.name, 4);
    std::string log = out.Text();
    EXPECT_EQ(ImgFrames[10], 1) << c.name << "\n" << log;
    unlink((data + "/" + c.file).c_str());
  }
  rs::WritePng(data + "/full.png", px);
  G.LoadImgFull(11, "full", 4);
  EXPECT_EQ(ImgFrames[11], 1);
}

TEST_F(Images, FailedLoadsLeaveTheSlotMissing) {
  Load(12, rs::Pixels(8, 8, 1, 1, 1, 255), 8);
  ASSERT_EQ(ImgFrames[12], 1);
  {
    ts::StdoutCapture out;
    G.LoadImg(12, "absent", 8);
    EXPECT_NE(out.Text().find("> " LOG_ImageError "\n"), std::string::npos);
  }
  EXPECT_EQ(ImgFrames[12], -1);
  ts::WriteBytes(data + "/junk.png", {'n', 'o', 't', ' ', 'p', 'n', 'g'});
  G.LoadImg(13, "junk", 8);
  EXPECT_EQ(ImgFrames[13], -1);
  rs::WritePng(data + "/ok.png", rs::Pixels(8, 8, 1, 1, 1, 255));
  G.LoadImg(14, "ok", 0);  // a frame size of 0 cannot cut frames
  EXPECT_EQ(ImgFrames[14], -1);
  {
    ts::StdoutCapture out;
    ImgFrames[100] = 0;
    ASys.GetPNG(100, (data + "/ok.png").c_str(), 8);
    EXPECT_NE(out.Text().find(LOG_ImageOutOfBounds), std::string::npos);
    EXPECT_EQ(ImgFrames[100], 0);
    ASys.GetPNG(-1, (data + "/ok.png").c_str(), 8);
  }
}

// Files that are not pictures the game could hold are refused before they
// are read or decoded in full: each leaves the slot missing with the usual
// log line, and a good picture loads into the same slot afterwards.
TEST_F(Images, HostileFilesAreRefusedBeforeTheyCostMemoryOrTime) {
  rs::WritePng(data + "/good.png", rs::Pixels(16, 16, 1, 2, 3, 255));
  const std::vector<unsigned char> good = ts::ReadBytes(data + "/good.png");
  ASSERT_GT(good.size(), 60u);
  // Width and height sit at bytes 16..23, the header's CRC at 29..32.
  auto claim = [&](unsigned w, unsigned h) {
    std::vector<unsigned char> b = good;
    for (int k = 0; k < 4; k++) {
      b[16 + k] = (unsigned char)(w >> (24 - 8 * k));
      b[20 + k] = (unsigned char)(h >> (24 - 8 * k));
    }
    unsigned crc = lodepng_crc32(&b[12], 17);
    for (int k = 0; k < 4; k++) b[29 + k] = (unsigned char)(crc >> (24 - 8 * k));
    return b;
  };
  std::vector<unsigned char> cut(good.begin(), good.begin() + good.size() / 2);
  std::vector<unsigned char> flipped = good;
  flipped[good.size() - 20] ^= 0x40;  // inside the image data
  struct Case {
    const char* what;
    std::vector<unsigned char> bytes;
    long long pad;  // grow the file to this size with a hole of zeros
  };
  const Case cases[] = {
      {"100000 x 100000 claimed", claim(100000, 100000), 0},
      {"9000 pixels wide claimed", claim(9000, 16), 0},
      {"padded to 65 MiB", good, 65LL << 20},
      {"padded to 1 GiB", good, 1LL << 30},
      {"cut in half", cut, 0},
      {"a flipped bit", flipped, 0},
      {"empty", {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = data + "/bad.png";
    ts::WriteBytes(path, c.bytes);
    if (c.pad > 0) {
      ASSERT_EQ(0, truncate(path.c_str(), (off_t)c.pad));
    }
    Load(20, rs::Pixels(8, 8, 1, 1, 1, 255), 8, "prior");
    ASSERT_EQ(ImgFrames[20], 1);
    ts::StdoutCapture out;
    G.LoadImg(20, "bad", 16);
    std::string log = out.Text();
    EXPECT_NE(log.find("> " LOG_ImageError "\n"), std::string::npos) << log;
    EXPECT_EQ(ImgFrames[20], -1);
    remove(path.c_str());
  }
  // A picture 8192 pixels tall, the limit, still loads.
  Load(21, rs::Pixels(8, 8192, 1, 1, 1, 255), 8, "tall");
  EXPECT_EQ(ImgFrames[21], 1);
  // A directory in the picture's place.
  ASSERT_EQ(0, mkdir((data + "/dir.png").c_str(), 0755));
  {
    ts::StdoutCapture out;
    G.LoadImg(22, "dir", 8);
    EXPECT_NE(out.Text().find("> " LOG_ImageError "\n"), std::string::npos);
  }
  EXPECT_EQ(ImgFrames[22], -1);
  Load(22, rs::Pixels(16, 16, 1, 2, 3, 255), 16, "good");
  EXPECT_EQ(ImgFrames[22], 1);
}

// ---- Records ----------------------------------------------------------------------------

class ImageRecords : public ::testing::Test {
 protected:
  void SetUp() override {
    rs::LandscapeRecording();
    for (int i = 0; i < 100; i++) ImgFrames[i] = -1;
    ImgFrames[3] = 3;
  }
};

using rs::Rec;

TEST_F(ImageRecords, FramesRecordCentreSizeSlotAndFrame) {
  EXPECT_EQ(G.DrawImg(3, 100, 50, 2, 0.1f), 1);
  G.DrawBlur(3, 10, 20, 1);
  EXPECT_EQ(G.QuadImg(3, 1, 2, 3, 4, 5, 6, 7, 8, 0), 3);
  G.DrawImg(3, 0, 0);
  const double* r = Rec(0);
  EXPECT_EQ(r[0], 11);
  EXPECT_EQ(r[1], -300);
  EXPECT_EQ(r[2], -250);
  EXPECT_FLOAT_EQ(r[3], 400);
  EXPECT_FLOAT_EQ(r[4], -400);
  EXPECT_EQ(r[27], 2);
  EXPECT_EQ(r[28], 3);
  EXPECT_EQ(r[29], 2);
  EXPECT_EQ(r[15], 255);
  EXPECT_EQ(Rec(1)[0], 13);
  EXPECT_EQ(Rec(1)[29], 1);
  EXPECT_EQ(Rec(2)[0], 12);
  for (int i = 0; i < 8; i++) EXPECT_EQ(Rec(2)[1 + i], (i + 1) - (i % 2 ? 300 : 400));
  EXPECT_EQ(Rec(3)[29], 0);
  // Portrait screens keep images at 400 units per size step.
  ASys.PortraitScale = 800.0f / 512;
  ViewScale = 2.0f / 512;
  G.SetSize(1);
  G.DrawImg(3, 0, 0, 0);
  EXPECT_NEAR(Rec(4)[3], 400, 1e-3);
}

TEST_F(ImageRecords, MissingImagesRecordNothing) {
  ts::StdoutCapture out;
  EXPECT_EQ(G.DrawImg(4, 1, 1, 0, 0), -1);
  EXPECT_EQ(G.DrawImg(-1, 1, 1, 0, 0), -1);
  EXPECT_EQ(G.DrawImg(500, 1, 1, 0, 0), -1);
  G.DrawBlur(4, 1, 1);
  EXPECT_EQ(G.QuadImg(200, 0, 0, 0, 0, 0, 0, 0, 0, 0), -1);
  std::string log = out.Text();
  EXPECT_EQ(ASys.DrawCount, 0);
  EXPECT_NE(log.find("> " LOG_MissingImage "4\n"), std::string::npos) << log;
  EXPECT_NE(log.find("> " LOG_MissingImage "200\n"), std::string::npos) << log;
  G.Smooth(1);
  EXPECT_EQ(ASys.DrawState[DS_Smooth], 1);
  G.SetSmooth(0);
  EXPECT_EQ(ASys.DrawState[DS_Smooth], 0);
}

}  // namespace
