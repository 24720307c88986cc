// Pixel buffers are painted texel by texel: fills, lines, plots and frames of
// other images stamped in, clipped at the edges. No window needed.
#include <gtest/gtest.h>

#include "RenderSupport.h"
#include "TestSupport.h"
#include "VORNSysInternal.h"

namespace {

MyGame& G = ThisGame;

const unsigned char* Texel(int slot, int x, int y) {
  return &Image[slot][((size_t)y * iSize[slot] + x) * 4];
}

bool IsRGBA(int slot, int x, int y, int r, int g, int b, int a) {
  const unsigned char* p = Texel(slot, x, y);
  return p[0] == r && p[1] == g && p[2] == b && p[3] == a;
}

// Texels of a buffer that are not transparent black.
int Painted(int slot) {
  int n = 0;
  for (int y = 0; y < iSize[slot]; y++)
    for (int x = 0; x < iSize[slot]; x++) n += !IsRGBA(slot, x, y, 0, 0, 0, 0);
  return n;
}

class Buffers : public ::testing::Test {
 protected:
  void SetUp() override {
    ASys.VirtualW = 800;
    G.ResetDraw();
  }
};

TEST_F(Buffers, CreateMakesAClearedSingleImage) {
  Image[56].assign(16, 7);
  G.CreateBuffer(56, 1024);
  EXPECT_EQ(Image[56].size(), 1024u * 1024 * 4);
  EXPECT_EQ(Painted(56), 0);
  EXPECT_EQ(ImgFrames[56], 1);
  EXPECT_EQ(iFramesW[56], 1024);
  EXPECT_EQ(iFramesWz[56], 1);
  EXPECT_EQ(iSize[56], 1024);
  EXPECT_EQ(ImgFramePx[56], 1024);
  EXPECT_FLOAT_EQ(ImgScale[56], 1024.0f / 800);
  G.CreateBuffer(100, 8);
  EXPECT_EQ(iSize[100], 8);
  for (int slot : {-1, 101, 102}) {
    G.CreateBuffer(slot, 8);
    if (slot >= 0) {
      EXPECT_EQ(iSize[slot], 0) << slot;
    }
  }
}

TEST_F(Buffers, FillClampsEachChannel) {
  G.CreateBuffer(3, 4);
  G.BufferFill(3, -5, 300, 128, 255);
  for (int i = 0; i < 16; i++) EXPECT_TRUE(IsRGBA(3, i % 4, i / 4, 0, 255, 128, 255)) << i;
  G.BufferCLS(3);
  EXPECT_EQ(Painted(3), 0);
  // Slots without a size, or beyond the table, are left alone.
  G.BufferFill(4, 1, 1, 1, 1);
  G.BufferFill(104, 1, 1, 1, 1);
  G.BufferFill(-1, 1, 1, 1, 1);
  G.BufferFill(105, 1, 1, 1, 1);
  EXPECT_TRUE(Image[4].empty());
}

TEST_F(Buffers, LinesWriteBothPassesButNotTheEnd) {
  struct Case {
    float x1, y1, x2, y2;
    std::vector<std::pair<int, int>> texels;
  } cases[] = {
      {0, 0, 3, 1, {{0, 0}, {1, 0}, {2, 0}}},
      {3, 1, 0, 0, {{0, 0}, {1, 0}, {2, 0}}},
      {1, 1, 1, 4, {{1, 1}, {1, 2}, {1, 3}}},
      {0, 0, 2, 2, {{0, 0}, {1, 1}}},
      {2, 2, 2, 2, {}},
      {-2, 1, 2, 1, {{0, 1}, {1, 1}}},         // clipped on the left
      {5, 0, 9, 0, {{5, 0}, {6, 0}, {7, 0}}},  // clipped on the right
  };
  G.SetCol(10, 20, 30, 0.5f);
  for (const Case& c : cases) {
    G.CreateBuffer(5, 8);
    G.BufferLine(5, c.x1, c.y1, c.x2, c.y2);
    SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2);
    EXPECT_EQ(Painted(5), (int)c.texels.size());
    for (auto& t : c.texels) EXPECT_TRUE(IsRGBA(5, t.first, t.second, 10, 20, 30, 127));
  }
  // Far-away ends cost no more than the buffer's own width.
  G.CreateBuffer(5, 8);
  G.BufferLine(5, -1e9f, 3, 1e9f, 3);
  EXPECT_EQ(Painted(5), 8);
}

TEST_F(Buffers, PlotBlendsColourBOverTheTexel) {
  G.CreateBuffer(6, 4);
  G.SetCol(255, 255, 255);
  G.Alpha(0.5f);
  G.BufferPlot(6, 1.7f, 2.2f);
  EXPECT_TRUE(IsRGBA(6, 1, 2, 127, 127, 127, 255));
  G.SetCol(255, 0, 0, 1);
  G.BufferPlot(6, 1, 2);
  EXPECT_TRUE(IsRGBA(6, 1, 2, 255, 0, 0, 255));
  G.BufferPlot(6, -0.5f, 0);
  G.BufferPlot(6, 4, 0);
  EXPECT_EQ(Painted(6), 1);
}

class Tiles : public Buffers {
 protected:
  ts::TempDir dir;
  void SetUp() override {
    Buffers::SetUp();
    std::string data = rs::MakeAssetTree(dir.Path());
    // An icon sheet of 32-pixel frames, 4 across and 3 down; frame 8 (first
    // of the last row) is a green square with a transparent left half and a
    // white top-left... texel at (16, 0).
    rs::Pixels sheet(128, 96, 200, 0, 0, 255);
    sheet.Fill(0, 64, 32, 96, 0, 200, 0);
    sheet.Fill(0, 64, 16, 96, 255, 0, 255);
    sheet.Set(16, 64, 255, 255, 255);
    rs::WritePng(data + "/icons.png", sheet);
    G.LoadImg(50, "icons", 32);
    ASSERT_EQ(ImgFrames[50], 12);
    rs::WritePng(data + "/one.png", rs::Pixels(4, 4, 9, 8, 7, 255));
    G.LoadImg(51, "one", 4);
    G.CreateBuffer(56, 1024);
    G.BufferFill(56, 1, 2, 3, 4);
  }
};

TEST_F(Tiles, FrameIsStampedWithItsTopLeftAtThePoint) {
  G.BufferTile(56, 50, 64, 128, 8);
  // Left half transparent: the buffer keeps its fill there.
  EXPECT_TRUE(IsRGBA(56, 64, 128, 1, 2, 3, 4));
  EXPECT_TRUE(IsRGBA(56, 79, 159, 1, 2, 3, 4));
  EXPECT_TRUE(IsRGBA(56, 80, 128, 255, 255, 255, 255));
  EXPECT_TRUE(IsRGBA(56, 95, 159, 0, 200, 0, 255));
  EXPECT_TRUE(IsRGBA(56, 96, 140, 1, 2, 3, 4));
  EXPECT_TRUE(IsRGBA(56, 90, 160, 1, 2, 3, 4));
  EXPECT_TRUE(IsRGBA(56, 90, 127, 1, 2, 3, 4));
}

TEST_F(Tiles, EdgesClipAndBadArgumentsDoNothing) {
  G.BufferTile(56, 50, 1010, -20, 0);  // only the part inside lands
  EXPECT_TRUE(IsRGBA(56, 1023, 0, 200, 0, 0, 255));
  EXPECT_TRUE(IsRGBA(56, 1010, 11, 200, 0, 0, 255));
  EXPECT_TRUE(IsRGBA(56, 1010, 12, 1, 2, 3, 4));
  std::vector<unsigned char> before = Image[56];
  G.BufferTile(56, 50, 0, 0, 12);  // no frame 12
  G.BufferTile(56, 50, 0, 0, -1);
  G.BufferTile(56, 77, 0, 0, 0);  // never loaded
  G.BufferTile(56, 150, 0, 0, 0);
  G.BufferTile(-3, 50, 0, 0, 0);
  EXPECT_EQ(Image[56], before);
}

TEST_F(Tiles, SingleImageIsStampedFromItsCorner) {
  G.BufferTile(56, 51, 10, 10, 0);
  EXPECT_TRUE(IsRGBA(56, 10, 10, 9, 8, 7, 255));
  EXPECT_TRUE(IsRGBA(56, 13, 13, 9, 8, 7, 255));
  EXPECT_TRUE(IsRGBA(56, 14, 13, 1, 2, 3, 4));
}

TEST_F(Buffers, AScratchArrayShorterThanItsSizeIsNotPainted) {
  // A screenshot reuses slot 100's pixel array at the framebuffer's size.
  G.CreateBuffer(100, 64);
  Image[100].assign(16, 0);
  G.BufferFill(100, 1, 1, 1, 1);
  G.BufferLine(100, 0, 0, 60, 60);
  G.BufferPlot(100, 30, 30);
  G.BufferTile(100, 100, 0, 0, 0);
  EXPECT_EQ(Image[100], std::vector<unsigned char>(16, 0));
}

}  // namespace
