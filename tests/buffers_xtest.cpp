// The screen snapshot and screenshots read the real framebuffer (Xvfb, Mesa):
// the snapshot can be drawn back over the screen, and screenshots are PNG
// files of the finished frame.
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>
#include <lodepng.h>

#include "RenderSupport.h"
#include "TestSupport.h"
#include "VORNSysInternal.h"

namespace {

MyGame& G = ThisGame;

// A frame with a red block top-left, a green one bottom-right and a blue
// one across the centre, on grey; with snapshot, the frame also takes the
// snapshot of itself.
void DrawScene(bool snapshot = false) {
  rs::StartDrawing();
  if (snapshot) G.CopyBuffer();
  G.SetCLS(40, 40, 40);
  G.SetCol(255, 0, 0);
  G.Rect_UL(0, 0, 100, 50);
  G.SetCol(0, 255, 0);
  G.Rect_UL(G.jscrWide - 60, G.jscrHigh - 30, 60, 30);
  G.SetCol(0, 0, 255);
  G.Rect(G.jscrWide / 2, G.jscrHigh / 2, 20, 10);
  rs::Frame();
}

const unsigned char* Snap(int x, int y) { return &Image[102][((size_t)y * iSize[102] + x) * 4]; }

TEST(Snapshot, TextureSizeAndPlacementFollowTheFramebuffer) {
  struct Case {
    int w, h, side, ox, oy;
  } cases[] = {{800, 600, 1024, 112, 212},
               {1280, 720, 2048, 384, 664},
               {1024, 768, 1024, 0, 128},
               {60, 40, 64, 2, 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    rs::OpenWindow(c.w, c.h);
    DrawScene(true);
    EXPECT_EQ(iSize[102], c.side);
    EXPECT_EQ(ImgFrames[102], 1);
    EXPECT_EQ(iFramesW[102], c.side);
    EXPECT_EQ(iFramesWz[102], 1);
    EXPECT_FLOAT_EQ(ImgScale[102], (float)c.side / c.w);
    ASSERT_EQ(Image[102].size(), (size_t)c.side * c.side * 4);
    // Upright: the top-left pixel of the screen is red, the bottom-right green.
    const unsigned char* tl = Snap(c.ox, c.oy);
    EXPECT_EQ(tl[0], 255);
    EXPECT_EQ(tl[2], 0);
    EXPECT_EQ(tl[3], 255);
    const unsigned char* br = Snap(c.ox + c.w - 1, c.oy + c.h - 1);
    EXPECT_EQ(br[1], 255);
    EXPECT_EQ(br[0], 0);
    if (c.ox > 0) {
      EXPECT_EQ(Snap(c.ox - 1, c.oy)[3], 0);
    }
    if (c.oy > 0) {
      EXPECT_EQ(Snap(c.ox, c.oy - 1)[3], 0);
    }
  }
}

TEST(Snapshot, DrawingItBackShowsTheSameScreen) {
  rs::OpenWindow(800, 600);
  DrawScene(true);
  rs::Picture before = rs::Grab();
  rs::StartDrawing();
  G.SetCLS(255, 255, 0);
  EXPECT_GT(G.DrawBuffer(), 0);
  rs::Frame();
  rs::Picture after = rs::Grab();
  int differ = 0;
  for (size_t i = 0; i < before.px.size(); i++) differ += before.px[i] != after.px[i];
  EXPECT_EQ(differ, 0);
  EXPECT_TRUE(after.Is(10, 10, 255, 0, 0));
  EXPECT_TRUE(after.Is(400, 300, 0, 0, 255));
}

TEST(Snapshot, PortraitSnapshotStillCoversTheScreen) {
  rs::OpenWindow(600, 800);
  DrawScene(true);
  rs::Picture before = rs::Grab();
  rs::StartDrawing();
  G.DrawBuffer();
  rs::Frame();
  rs::Picture after = rs::Grab();
  EXPECT_EQ(before.px, after.px);
}

// After a swap the back buffer may hold anything (drivers that flip give
// back an older frame): the snapshot is read from the finished frame before
// it is shown, never from what the back buffer holds later.
TEST(Snapshot, IsReadFromTheFinishedFrameBeforeTheSwap) {
  rs::OpenWindow(800, 600);
  DrawScene();
  glClearColor(1, 1, 0, 1);  // what a flip could leave in the back buffer
  glClear(GL_COLOR_BUFFER_BIT);
  SnapshotTaken = 0;
  rs::StartDrawing();
  G.CopyBuffer();
  EXPECT_EQ(0, SnapshotTaken) << "taken when the frame is finished";
  G.SetCLS(40, 40, 40);
  G.SetCol(255, 0, 0);
  G.Rect_UL(0, 0, 100, 50);
  rs::Frame();
  glClear(GL_COLOR_BUFFER_BIT);
  ASSERT_EQ(1, SnapshotTaken);
  const unsigned char* tl = Snap(112, 212);
  EXPECT_EQ(255, tl[0]);
  EXPECT_EQ(0, tl[1]);
  const unsigned char* mid = Snap(112 + 400, 212 + 300);
  EXPECT_EQ(40, mid[0]);
  EXPECT_EQ(40, mid[2]);
  // One request, one snapshot.
  DrawScene();
  EXPECT_EQ(40, Snap(112 + 400, 212 + 300)[2]);
}

TEST(Snapshot, DrawBufferWithoutASnapshotIsLogged) {
  SnapshotTaken = 0;  // no snapshot has been taken in this test
  rs::OpenWindow(800, 600);
  rs::StartDrawing();
  ts::StdoutCapture out;
  EXPECT_EQ(G.DrawBuffer(), -1);
  EXPECT_NE(out.Text().find("> " LOG_PreviousBufferMissing "\n"), std::string::npos);
  EXPECT_EQ(ASys.DrawCount, 0);
}

TEST(Snapshot, HugeFramebufferKeepsItsCentredPart) {
  rs::OpenWindow(4200, 2200);
  ASSERT_EQ(ASys.RealW, 4200);
  ASSERT_EQ(ASys.RealH, 2200);
  DrawScene(true);
  EXPECT_EQ(iSize[102], 4096);
  ASSERT_EQ(Image[102].size(), 4096u * 4096 * 4);
  // The picture starts 52 columns left of the texture, so its centre stays
  // at the centre; rows fit and start at 948.
  // (A virtual height of 419.05 units puts the origin half a unit, about
  // three pixels, below the top edge.)
  EXPECT_EQ(Snap(0, 948 + 10)[0], 255);  // the red block reaches past column 52
  EXPECT_EQ(Snap(0, 948)[3], 255);
  EXPECT_EQ(Snap(0, 947)[3], 0);
  EXPECT_EQ(Snap(4095, 948 + 2199)[1], 255);
  EXPECT_EQ(Snap(4095, 948 + 2200)[3], 0);
  EXPECT_EQ(Snap(2048, 2048)[2], 255);
}

class Screenshots : public ::testing::Test {
 protected:
  ts::TempDir dir;
  void SetUp() override { rs::OpenWindow(800, 600); }
  std::string Name(const char* file) {
    std::string path = dir.File(file);
    snprintf(ASys.ScreenshotName, sizeof(ASys.ScreenshotName), "%s", path.c_str());
    return path;
  }
};

TEST_F(Screenshots, RequestedFrameIsSavedAsPng) {
  std::string path = Name("Screenshot_604_2024-01-02_03-04-05.png");
  ASys.ScreenshotRequest = 1;
  ts::StdoutCapture out;
  DrawScene();
  std::string log = out.Text();
  ASys.ScreenshotRequest = 0;
  EXPECT_NE(log.find("> " LOG_SavingImage "800x600  to " + path + "\n"), std::string::npos) << log;
  std::vector<unsigned char> px;
  unsigned w = 0, h = 0;
  ASSERT_EQ(lodepng::decode(px, w, h, path), 0u);
  EXPECT_EQ(w, 800u);
  EXPECT_EQ(h, 600u);
  rs::Picture shown = rs::Grab();
  EXPECT_EQ(px, shown.px);
  EXPECT_EQ(px[0], 255);  // top-left red, first row first
  EXPECT_EQ(px[3], 255);
}

TEST_F(Screenshots, NoRequestNoFile) {
  std::string path = Name("none.png");
  DrawScene();
  EXPECT_FALSE(ts::FileExists(path));
  G.TakeScreenshot();  // asked for between frames: the frame on screen
  std::vector<unsigned char> px;
  unsigned w = 0, h = 0;
  ASSERT_EQ(lodepng::decode(px, w, h, path), 0u);
  EXPECT_EQ(px, rs::Grab().px);
}

TEST_F(Screenshots, ScreenToBufferReadsWithoutSaving) {
  std::string path = Name("unused.png");
  DrawScene();
  ASys.ScreenToBuffer();
  ASSERT_EQ(Image[100].size(), 800u * 600 * 4);
  EXPECT_EQ(Image[100][0], 255);
  EXPECT_EQ(Image[100][(599 * 800 + 799) * 4 + 1], 255);
  EXPECT_FALSE(ts::FileExists(path));
}

TEST_F(Screenshots, FailedSaveIsLogged) {
  ASys.ScreenToBuffer();
  std::string path = dir.File("no/such/dir/shot.png");
  ts::StdoutCapture out;
  ASys.SavePNG(path.c_str(), 100, 800, 600);
  ASys.SavePNG(dir.File("short.png").c_str(), 100, 801, 600);  // more pixels than the slot
  std::string log = out.Text();
  EXPECT_NE(log.find("> " LOG_SavingImage "800x600  to " + path + "\n"), std::string::npos) << log;
  size_t first = log.find("> " LOG_ImageSaveFailed);
  ASSERT_NE(first, std::string::npos) << log;
  EXPECT_NE(log.find("The image save didn't work", first + 10), std::string::npos) << log;
  EXPECT_FALSE(ts::FileExists(dir.File("short.png")));
}

}  // namespace
