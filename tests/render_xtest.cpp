// The renderer draws the recorded list into a real window (Xvfb, Mesa): the
// picture is read back after RenderGame and checked pixel by pixel.
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>

#include "RenderSupport.h"
#include "TestSupport.h"
#include "VORNSysInternal.h"

namespace {

MyGame& G = ThisGame;

class Render : public ::testing::Test {
 protected:
  void SetUp() override {
    rs::OpenWindow();
    rs::StartDrawing();
  }
};

// ---- Shapes -------------------------------------------------------------------------

TEST_F(Render, RectangleSitsWhereRecordedWithColourAOnTopAndBOnBottom) {
  G.SetGradient(255, 0, 0, 1, 0, 0, 255, 1);
  G.Rect_UL(100, 100, 200, 100);
  rs::Frame();
  rs::Picture p = rs::Grab();
  EXPECT_TRUE(p.Is(200, 100, 255, 0, 0, 6)) << p.Describe(200, 100);
  EXPECT_TRUE(p.Is(200, 199, 0, 0, 255, 6)) << p.Describe(200, 199);
  // Exactly 200 x 100 pixels, nothing outside.
  EXPECT_TRUE(p.Is(99, 150, 0, 0, 0, 0)) << p.Describe(99, 150);
  EXPECT_TRUE(p.Is(300, 150, 0, 0, 0, 0)) << p.Describe(300, 150);
  EXPECT_TRUE(p.Is(200, 99, 0, 0, 0, 0)) << p.Describe(200, 99);
  EXPECT_TRUE(p.Is(200, 200, 0, 0, 0, 0)) << p.Describe(200, 200);
  EXPECT_EQ(p.Count(0, 0, 800, 600, 0, 0, 0, 0), 800 * 600 - 200 * 100);
}

TEST_F(Render, RotatedRectangleTurnsClockwise) {
  G.SetCol(255, 255, 255);
  G.SetRot(45);
  G.Rect(400, 300, 200, 10);
  rs::Frame();
  rs::Picture p = rs::Grab();
  // The right end of the bar has turned down, the left end up.
  EXPECT_TRUE(p.Is(460, 360, 255, 255, 255)) << p.Describe(460, 360);
  EXPECT_TRUE(p.Is(340, 240, 255, 255, 255)) << p.Describe(340, 240);
  EXPECT_TRUE(p.Is(460, 240, 0, 0, 0)) << p.Describe(460, 240);
  EXPECT_TRUE(p.Is(480, 300, 0, 0, 0)) << p.Describe(480, 300);
}

TEST_F(Render, OvalFillsItsEllipseWithColourBAtTheCentre) {
  G.SetGradient(255, 0, 0, 1, 0, 0, 255, 1);
  G.Oval(400, 300, 200, 100);
  rs::Frame();
  rs::Picture p = rs::Grab();
  EXPECT_TRUE(p.Is(400, 300, 0, 0, 255, 6)) << p.Describe(400, 300);
  EXPECT_GT(p.At(497, 300)[0], 200) << p.Describe(497, 300);  // rim: colour A
  EXPECT_FALSE(p.Is(400, 347, 0, 0, 0, 0)) << p.Describe(400, 347);
  EXPECT_FALSE(p.Is(303, 300, 0, 0, 0, 0)) << p.Describe(303, 300);
  EXPECT_TRUE(p.Is(480, 345, 0, 0, 0, 0)) << p.Describe(480, 345);  // outside the curve
  EXPECT_TRUE(p.Is(400, 353, 0, 0, 0, 0)) << p.Describe(400, 353);
  EXPECT_TRUE(p.Is(505, 300, 0, 0, 0, 0)) << p.Describe(505, 300);
}

TEST_F(Render, LineHasTheSetThickness) {
  G.SetCol(0, 255, 0);
  G.SetLineThickness(10);
  G.Line(100, 300, 700, 300);
  G.SetLineThickness(4);
  G.Line(400, 50, 400, 250);
  rs::Frame();
  rs::Picture p = rs::Grab();
  EXPECT_EQ(p.Count(250, 280, 251, 320, 0, 255, 0), 10);
  EXPECT_EQ(p.Count(350, 150, 450, 151, 0, 255, 0), 4);
  EXPECT_TRUE(p.Is(100, 300, 0, 255, 0));
  EXPECT_TRUE(p.Is(99, 300, 0, 0, 0));
  EXPECT_TRUE(p.Is(700, 300, 0, 0, 0));
}

TEST_F(Render, TriangleAndQuadTakeColourAAtTheirOwnCorners) {
  G.SetGradient(255, 0, 0, 1, 0, 0, 255, 1);
  G.FullTri(100, 100, 300, 100, 100, 300);
  G.Quad(400, 300, 400, 100, 700, 100, 700, 300);  // corners 2 and 3 on top
  rs::Frame();
  rs::Picture p = rs::Grab();
  EXPECT_GT(p.At(102, 102)[0], 240) << p.Describe(102, 102);
  EXPECT_GT(p.At(102, 296)[2], 240) << p.Describe(102, 296);
  EXPECT_TRUE(p.Is(250, 250, 0, 0, 0, 0)) << p.Describe(250, 250);
  EXPECT_GT(p.At(550, 101)[0], 240) << p.Describe(550, 101);
  EXPECT_GT(p.At(550, 298)[2], 240) << p.Describe(550, 298);
}

TEST_F(Render, FanAlternatesColoursWedgeByWedge) {
  G.SetGradient(255, 0, 0, 1, 0, 0, 255, 1);
  G.Fan(400, 300, 100);
  rs::Frame();
  rs::Picture p = rs::Grab();
  // Wedge 0 starts straight down and runs towards the right edge.
  auto at = [&](float deg) {
    float a = deg * 3.14159265f / 180;
    return p.At((int)(400 + 80 * std::sin(a)), (int)(300 + 80 * std::cos(a)));
  };
  EXPECT_GT(at(5)[0], 240);
  EXPECT_GT(at(15)[2], 240);
  EXPECT_GT(at(25)[0], 240);
  EXPECT_GT(at(95)[2], 240);   // wedge 9
  EXPECT_GT(at(185)[0], 240);  // wedge 18
}

// ---- Blending ---------------------------------------------------------------------------

TEST_F(Render, BlendModesMixAsRecorded) {
  G.SetCol(200, 0, 0);
  G.Rect_UL(100, 100, 300, 100);
  G.SetBlend(2);  // additive
  G.SetCol(0, 200, 0);
  G.Rect_UL(250, 100, 300, 100);
  G.SetBlend(1);  // back to alpha blending
  G.SetCol(0, 0, 255, 0.5f);
  G.Rect_UL(100, 300, 300, 100);
  G.SetCol(255, 255, 255, 1);
  G.Rect_UL(250, 300, 300, 100);
  G.SetCol(255, 0, 0, 0.5f);
  G.Rect_UL(250, 300, 100, 100);
  rs::Frame();
  rs::Picture p = rs::Grab();
  EXPECT_TRUE(p.Is(300, 150, 200, 200, 0)) << p.Describe(300, 150);
  EXPECT_TRUE(p.Is(150, 150, 200, 0, 0)) << p.Describe(150, 150);
  EXPECT_TRUE(p.Is(150, 350, 0, 0, 128, 2)) << p.Describe(150, 350);
  EXPECT_TRUE(p.Is(300, 350, 255, 128, 128, 2)) << p.Describe(300, 350);
}

TEST_F(Render, ScreenWeightedAdditiveBlend) {
  G.SetCol(100, 100, 100);
  G.Rect_UL(0, 0, 800, 600);
  G.SetBlend(3);
  G.SetCol(128, 0, 255);
  G.Rect_UL(100, 100, 100, 100);
  rs::Frame();
  rs::Picture p = rs::Grab();
  // Each channel adds itself times one minus itself: half red adds a quarter,
  // full blue and no green add nothing.
  EXPECT_TRUE(p.Is(150, 150, 164, 100, 100)) << p.Describe(150, 150);
}

// ---- Images -----------------------------------------------------------------------------

class RenderImages : public Render {
 protected:
  ts::TempDir dir;
  void SetUp() override {
    Render::SetUp();
    std::string data = rs::MakeAssetTree(dir.Path());
    // Three 32-pixel frames: red, green, blue, each with a white top-left
    // texel and a magenta bottom-right one.
    rs::Pixels sheet(96, 32);
    int cols[3][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    for (int f = 0; f < 3; f++) {
      sheet.Fill(f * 32, 0, f * 32 + 32, 32, cols[f][0], cols[f][1], cols[f][2]);
      sheet.Set(f * 32, 0, 255, 255, 255);
      sheet.Set(f * 32 + 31, 31, 255, 0, 255);
    }
    rs::WritePng(data + "/sheet.png", sheet);
    rs::Pixels one(16, 16, 255, 255, 0, 255);
    rs::WritePng(data + "/one.png", one);
    rs::Pixels two(16, 16, 0, 200, 255, 255);
    rs::WritePng(data + "/two.png", two);
    G.LoadImg(3, "sheet", 32);
    G.LoadImg(4, "one", 16);
    rs::StartDrawing();
  }
};

TEST_F(RenderImages, SheetFrameIsCutAtTheRightPlaceAndSize) {
  G.SetSize(1);
  G.DrawImg(3, 400, 300, 2);
  rs::Frame();
  rs::Picture p = rs::Grab();
  // The 40-unit cell is centred on (400, 300); the frame sits inside its
  // 4-texel margin: 384..415 x 284..315.
  EXPECT_TRUE(p.Is(384, 284, 255, 255, 255)) << p.Describe(384, 284);
  EXPECT_TRUE(p.Is(385, 284, 0, 0, 255)) << p.Describe(385, 284);
  EXPECT_TRUE(p.Is(414, 314, 0, 0, 255)) << p.Describe(414, 314);
  EXPECT_TRUE(p.Is(415, 315, 0, 0, 0)) << p.Describe(415, 315);  // magenta key
  EXPECT_TRUE(p.Is(383, 300, 0, 0, 0)) << p.Describe(383, 300);
  EXPECT_TRUE(p.Is(416, 300, 0, 0, 0)) << p.Describe(416, 300);
  EXPECT_TRUE(p.Is(400, 283, 0, 0, 0)) << p.Describe(400, 283);
  EXPECT_TRUE(p.Is(400, 316, 0, 0, 0)) << p.Describe(400, 316);
  EXPECT_EQ(p.Count(370, 270, 430, 330, 0, 0, 255), 32 * 32 - 2);
  EXPECT_EQ(p.Count(0, 0, 800, 600, 255, 0, 0), 0);
  EXPECT_EQ(p.Count(0, 0, 800, 600, 0, 255, 0), 0);
}

TEST_F(RenderImages, ImagesScaleTurnTintAndClampTheirFrame) {
  G.SetSize(2);
  G.DrawImg(3, 200, 200, 0);  // 64 x 64 red at 136..199... centred on 200
  G.SetSize(1);
  G.SetRot(90);
  G.DrawImg(3, 600, 200, 1);  // white corner texel turns to the top right
  G.SetRot(0);
  G.SetCol(255, 255, 255, 0.5f);
  G.DrawImg(3, 200, 450, 7);  // no frame 7: frame 0, at half alpha
  G.SetCol(0, 255, 255, 1);
  G.DrawImg(4, 600, 450, 3);  // a single image has only frame 0; tinted
  rs::Frame();
  rs::Picture p = rs::Grab();
  EXPECT_EQ(p.Count(100, 100, 300, 300, 255, 0, 0), 64 * 64 - 2 * 2 - 2 * 2);
  EXPECT_TRUE(p.Is(168 + 1, 168 + 1, 255, 255, 255)) << p.Describe(169, 169);
  EXPECT_TRUE(p.Is(615, 184, 255, 255, 255)) << p.Describe(615, 184);
  EXPECT_TRUE(p.Is(600, 200, 0, 255, 0)) << p.Describe(600, 200);
  EXPECT_TRUE(p.Is(200, 450, 128, 0, 0, 2)) << p.Describe(200, 450);
  EXPECT_TRUE(p.Is(600, 450, 0, 255, 0)) << p.Describe(600, 450);
  EXPECT_EQ(p.Count(580, 430, 620, 470, 0, 255, 0), 16 * 16);
}

TEST_F(RenderImages, QuadImageMapsTheFrameOntoItsCorners) {
  // Top-left, top-right, bottom-right, bottom-left of the 40-texel cell.
  G.QuadImg(3, 100, 100, 180, 100, 180, 180, 100, 180, 1);
  rs::Frame();
  rs::Picture p = rs::Grab();
  // Twice the texel size: the frame covers 108..171, its white texel first.
  EXPECT_TRUE(p.Is(108, 108, 255, 255, 255)) << p.Describe(108, 108);
  EXPECT_TRUE(p.Is(140, 140, 0, 255, 0)) << p.Describe(140, 140);
  EXPECT_TRUE(p.Is(106, 140, 0, 0, 0)) << p.Describe(106, 140);
  EXPECT_EQ(p.Count(90, 90, 190, 190, 0, 255, 0), 64 * 64 - 4 - 4);
}

TEST_F(RenderImages, BlurredImageIsASoftVersionOfTheFrame) {
  G.SetSize(1);
  G.DrawBlur(3, 400, 300, 0);
  rs::Frame();
  rs::Picture p = rs::Grab();
  EXPECT_TRUE(p.Is(400, 300, 255, 0, 0, 3)) << p.Describe(400, 300);
  // Past the frame's edge the colour fades out rather than stopping.
  const unsigned char* edge = p.At(382, 300);
  EXPECT_GT(edge[0], 20) << p.Describe(382, 300);
  EXPECT_LT(edge[0], 200) << p.Describe(382, 300);
  EXPECT_TRUE(p.Is(376, 300, 0, 0, 0, 0)) << p.Describe(376, 300);
}

// ---- Batches and counters --------------------------------------------------------------

// Each texture is sent when its pixels differ from what the renderer's copy
// of it holds, once per frame at most, however many batches use it; an
// unchanged texture is not sent again. The cases change the pixels of slots
// 3 and 4 first (the colour of their first texel, in the sheet's transparent
// margin), so that each starts with both out of date.
TEST_F(RenderImages, TexturesAreSentWhenTheirPixelsChangeNotAtEveryBatch) {
  struct Case {
    const char* name;
    void (*draw)();
    int images;  // image textures sent in the first frame
    int others;  // at most this many more: the white block, blurred copies
  } cases[] = {
      {"same slot twice", [] { G.DrawImg(3, 100, 100, 0), G.DrawImg(3, 200, 100, 1); }, 1, 0},
      {"alternating slots",
       [] {
         for (int i = 0; i < 4; i++) G.DrawImg(i % 2 ? 4 : 3, 100.0f + i * 50, 100, 0);
       },
       2, 0},
      {"blend command closes the batch",
       [] { G.DrawImg(3, 100, 100, 0), G.SetBlend(2), G.DrawImg(3, 200, 100, 0); }, 1, 0},
      {"shapes between images",
       [] { G.DrawImg(3, 100, 100, 0), G.Rect(100, 100, 5), G.DrawImg(3, 200, 100, 0); }, 1, 1},
      {"blurred copy is its own texture", [] { G.DrawImg(3, 100, 100), G.DrawBlur(3, 20, 20); }, 1,
       1},
      {"missing image uploads nothing", [] { G.DrawImg(77, 100, 100, 0); }, 0, 0},
  };
  static int stamp = 0;
  for (const Case& c : cases) {
    // Colours no earlier frame of this process has seen in these texels.
    stamp++;
    for (int slot : {3, 4})
      for (int k = 0; k < 3; k++) Image[slot][k] = (unsigned char)(stamp >> (8 * k));
    for (int slot : {3, 4}) ImageTouched(slot);
    rs::StartDrawing();
    c.draw();
    int before = TexUploads;
    rs::Frame();
    int sent = TexUploads - before;
    EXPECT_GE(sent, c.images) << c.name;
    EXPECT_LE(sent, c.images + c.others) << c.name;
    // The same list again: nothing has changed, nothing is sent.
    before = TexUploads;
    G.RenderGame(G.jscrWide, G.jscrHigh);
    EXPECT_EQ(TexUploads - before, 0) << c.name << ", drawn again";
  }
}

// Pixels changed in place between two frames are on the screen in the
// second, though the texture was sent in the first.
TEST_F(RenderImages, PixelsChangedBetweenFramesAreShown) {
  G.SetSize(4);
  G.DrawImg(4, 400, 300, 0);
  rs::Frame();
  rs::Picture p = rs::Grab();
  EXPECT_TRUE(p.Is(400, 300, 255, 255, 0)) << p.Describe(400, 300);
  int n = iSize[4];
  for (int i = 0; i < n * n; i++) Image[4][i * 4 + 1] = 0;  // yellow to red
  ImageTouched(4);
  G.RenderGame(G.jscrWide, G.jscrHigh);
  p = rs::Grab();
  EXPECT_TRUE(p.Is(400, 300, 255, 0, 0)) << p.Describe(400, 300);
}

// Every way the game can change a texture's pixels between two frames: the
// second frame, replaying the same list, shows the new pixels. Each case
// draws slot 4 (the yellow image) or buffer 20 (blue, 16 texels) 64 pixels
// wide round (400, 300), or the snapshot over the whole screen, so the
// texture is sent once before the write; a write that leaves the slot's
// generation as it was shows the old colour.
TEST_F(RenderImages, EveryWriteToATextureIsShownInTheNextFrame) {
  struct Case {
    const char* name;
    void (*prepare)();
    void (*draw)();
    void (*write)();
  };
  static auto blueBuffer = [] {
    G.CreateBuffer(20, 16);
    G.BufferFill(20, 0, 0, 255, 255);
  };
  static auto drawBuffer = [] {
    G.SetSize(4);
    G.DrawImg(20, 400, 300, 0);
  };
  static auto drawOne = [] {
    G.SetSize(4);
    G.DrawImg(4, 400, 300, 0);
  };
  // A snapshot of one full-screen colour, taken at the end of the frame.
  static auto snapshotOf = [](int r, int g, int b) {
    rs::StartDrawing();
    G.SetCol((float)r, (float)g, (float)b, 1);
    G.Rect_UL(0, 0, 800, 600);
    G.CopyBuffer();
    rs::Frame();
  };
  static auto drawSnapshot = [] {
    G.SetSize(1);
    G.DrawBuffer();
  };
  const int yellow[3] = {255, 255, 0}, sky[3] = {0, 200, 255}, blue[3] = {0, 0, 255},
            red[3] = {255, 0, 0}, black[3] = {0, 0, 0}, green[3] = {0, 255, 0};
  Case cases[] = {
      {"image loaded again over the slot", [] {}, drawOne, [] { G.LoadImg(4, "two", 16); }},
      {"blurred copy of an image loaded again", [] {},
       [] {
         G.SetSize(4);
         G.DrawBlur(4, 400, 300, 0);
       },
       [] { G.LoadImg(4, "two", 16); }},
      {"buffer filled", blueBuffer, drawBuffer, [] { G.BufferFill(20, 255, 0, 0, 255); }},
      {"buffer cleared", blueBuffer, drawBuffer, [] { G.BufferCLS(20); }},
      {"buffer created again", blueBuffer, drawBuffer, [] { G.CreateBuffer(20, 16); }},
      {"buffer lines",
       blueBuffer, drawBuffer,
       [] {
         G.SetCol(255, 0, 0, 1);
         for (int y = 6; y <= 9; y++) G.BufferLine(20, 0, (float)y, 16, (float)y);
       }},
      {"buffer plots", blueBuffer, drawBuffer,
       [] {
         G.SetCol(255, 0, 0, 1);
         for (int y = 6; y <= 9; y++)
           for (int x = 6; x <= 9; x++) G.BufferPlot(20, (float)x, (float)y);
       }},
      {"image tiled into a buffer", blueBuffer, drawBuffer, [] { G.BufferTile(20, 4, 0, 0, 0); }},
      {"buffer mapped onto corners", blueBuffer,
       [] { G.QuadImg(20, 368, 268, 432, 268, 432, 332, 368, 332, 0); },
       [] { G.BufferFill(20, 255, 0, 0, 255); }},
      {"snapshot taken again", [] { snapshotOf(0, 255, 0); }, drawSnapshot,
       [] {
         snapshotOf(255, 0, 0);
         rs::StartDrawing();
         drawSnapshot();
         G.BufferGame();
       }},
  };
  // Expected colours, in the order of the cases.
  const int* expect[][2] = {{yellow, sky},    {yellow, sky}, {blue, red},   {blue, black},
                            {blue, black},  {blue, red},    {blue, red},   {blue, yellow},
                            {blue, red},    {green, red}};
  static_assert(sizeof(expect) / sizeof(expect[0]) == sizeof(cases) / sizeof(cases[0]),
                "a colour pair for every case");
  for (size_t i = 0; i < sizeof(cases) / sizeof(cases[0]); i++) {
    const Case& c = cases[i];
    G.LoadImg(4, "one", 16);
    c.prepare();
    rs::StartDrawing();
    c.draw();
    rs::Frame();
    const int* o = expect[i][0];
    const int* w = expect[i][1];
    rs::Picture p = rs::Grab();
    ASSERT_TRUE(p.Is(400, 300, o[0], o[1], o[2], 3)) << c.name << ": " << p.Describe(400, 300);
    c.write();
    G.RenderGame(G.jscrWide, G.jscrHigh);
    p = rs::Grab();
    EXPECT_TRUE(p.Is(400, 300, w[0], w[1], w[2], 3)) << c.name << ": " << p.Describe(400, 300);
  }
}

// A window closed and opened again brings a new context without the old
// textures: the first frame in it still shows the image, though its pixels
// are the ones sent to the old window.
TEST_F(RenderImages, ImagesAreDrawnInAWindowOpenedAgain) {
  G.SetSize(4);
  G.DrawImg(4, 400, 300, 0);
  rs::Frame();
  EXPECT_TRUE(rs::Grab().Is(400, 300, 255, 255, 0));
  {
    ts::StdoutCapture quiet;
    ASys.Close();
  }
  rs::OpenWindow();
  // Start-up forgets the images: the same file again, the same pixels.
  G.LoadImg(4, "one", 16);
  rs::StartDrawing();
  G.SetSize(4);
  G.DrawImg(4, 400, 300, 0);
  rs::Frame();
  rs::Picture p = rs::Grab();
  EXPECT_TRUE(p.Is(400, 300, 255, 255, 0)) << p.Describe(400, 300);
}

TEST_F(RenderImages, CountersTallyTrianglesAndCommands) {
  G.Rect(10, 10, 5);                        // 2
  G.Oval(10, 10, 5);                        // 36
  G.Fan(10, 10, 5);                         // 36
  G.FullTri(0, 0, 1, 1, 0, 1);              // 1
  G.Line(0, 0, 10, 10);                     // 2
  G.DrawImg(3, 50, 50);                     // 2
  G.QuadImg(3, 0, 0, 1, 0, 1, 1, 0, 1, 0);  // 2
  G.SetBlend(2);                            // not drawn
  rs::Frame();
  EXPECT_EQ(ASys.TriTotal, 2 + 36 + 36 + 1 + 2 + 2 + 2);
  EXPECT_EQ(ASys.ObjTotal, 7);
  // The next hand-over reports the triangles of the frame just shown.
  G.BufferGame();
  EXPECT_EQ(G.PolyShown, 81);
}

TEST_F(Render, LongBatchesAreSplitWithoutLosingShapes) {
  // 1500 ovals are 54,000 wedges: past 50,000 the batch starts again.
  for (int i = 0; i < 1500; i++) G.Oval(400, 300, 2);
  G.SetCol(255, 0, 0);
  G.Rect(700, 500, 10);
  rs::Frame();
  rs::Picture p = rs::Grab();
  EXPECT_TRUE(p.Is(700, 500, 255, 0, 0));
  EXPECT_TRUE(p.Is(400, 300, 255, 255, 255));
}

// ---- Frame state --------------------------------------------------------------------------

TEST_F(Render, ClearColourFadesTowardsItsTarget) {
  G.FadeCLS(255, 255, 255, 10);
  rs::Frame();
  EXPECT_FLOAT_EQ(ASys.DrawState[DS_ClsCol], 25.5f);
  rs::Picture p = rs::Grab();
  EXPECT_TRUE(p.Is(10, 10, 26, 26, 26, 1)) << p.Describe(10, 10);
  rs::Frame();
  EXPECT_NEAR(ASys.DrawState[DS_ClsCol], 48.45f, 1e-3);
  for (int i = 0; i < 60; i++) rs::Frame();
  EXPECT_EQ(ASys.DrawState[DS_ClsCol], 255.0f);
  EXPECT_TRUE(rs::Grab().Is(10, 10, 255, 255, 255, 0));
}

TEST_F(Render, AFrameWithoutAnUpdateShowsTheSameList) {
  G.SetCol(10, 200, 30);
  G.Circle(300, 300, 50);
  rs::Frame();
  rs::Picture a = rs::Grab();
  G.RenderGame(G.jscrWide, G.jscrHigh);
  rs::Picture b = rs::Grab();
  EXPECT_EQ(a.px, b.px);
  EXPECT_TRUE(b.Is(300, 300, 10, 200, 30));
}

TEST_F(Render, WireframeDrawsOutlinesOnly) {
  G.SetCol(255, 255, 255);
  G.Rect_UL(100, 100, 200, 200);
  Wireframe = 1;
  rs::Frame();
  Wireframe = 0;
  rs::Picture p = rs::Grab();
  EXPECT_TRUE(p.Is(200, 200, 0, 0, 0, 0)) << p.Describe(200, 200);
  EXPECT_GT(p.Count(95, 95, 305, 305, 255, 255, 255), 600);
}

// ---- Virtual screen -------------------------------------------------------------------------

TEST(VirtualScreen, FollowsTheWindowShape) {
  struct Case {
    int w, h;
    float virtualW, wide, high;
    int rw2, rh2, bump;
  } cases[] = {
      {800, 600, 800, 800, 600, 400, 300, 0},
      {1920, 1080, 800, 800, 450, 400, 225, 0},
      {600, 800, 512, 512, 682.6667f, 256, 341, 0},
      {400, 1000, 512, 512, 1280 - 32, 256, 640 - 32, 1},
      {1000, 400, 800, 800 - 32, 320, 400 - 32, 160, 2},
  };
  for (const Case& c : cases) {
    rs::OpenWindow(c.w, c.h);
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    EXPECT_EQ(ASys.RealW, c.w);
    EXPECT_EQ(ASys.RealH, c.h);
    EXPECT_EQ(ASys.VirtualW, c.virtualW);
    EXPECT_NEAR(G.jscrWide, c.wide, 1e-3);
    EXPECT_NEAR(G.jscrHigh, c.high, 1e-3);
    EXPECT_EQ(rw2, c.rw2);
    EXPECT_EQ(rh2, c.rh2);
    EXPECT_EQ(iBump, c.bump);
    EXPECT_FLOAT_EQ(ViewScale, 2 / c.virtualW);
    EXPECT_FLOAT_EQ(ASys.PortraitScale, c.virtualW == 512 ? 1.5625f : 1.0f);
    EXPECT_EQ(G.VirtW, (int)c.wide);
    EXPECT_EQ(G.ScreenW, c.w);
  }
}

TEST(VirtualScreen, PortraitWidthTakesEffectFromTheNextFrame) {
  rs::OpenWindow(800, 600);
  ThisGame.SetWindow(600, 800);
  rs::StartDrawing();
  rs::Frame();
  EXPECT_EQ(ThisGame.jscrWide, 800);  // this frame still used the old width
  EXPECT_EQ(ASys.VirtualW, 512);
  rs::Frame();
  EXPECT_EQ(ThisGame.jscrWide, 512);
  EXPECT_NEAR(ThisGame.jscrHigh, 682.667f, 1e-3);
}

TEST(VirtualScreen, PortraitDrawingFillsTheSameShare) {
  rs::OpenWindow(600, 800);
  rs::StartDrawing();
  // The right half of a 512-unit-wide screen.
  G.SetCol(255, 255, 255);
  G.Rect_UL(256, 0, 256, 100);
  rs::Frame();
  rs::Picture p = rs::Grab();
  EXPECT_TRUE(p.Is(301, 50, 255, 255, 255)) << p.Describe(301, 50);
  EXPECT_TRUE(p.Is(298, 50, 0, 0, 0)) << p.Describe(298, 50);
  EXPECT_TRUE(p.Is(599, 50, 255, 255, 255)) << p.Describe(599, 50);
  EXPECT_TRUE(p.Is(450, 160, 0, 0, 0)) << p.Describe(450, 160);
}

// The window system may change the window's size at any time (a window
// manager, a player dragging its corner); the game does not ask for it. The
// frames after the change fill the new framebuffer edge to edge.
TEST(VirtualScreen, AWindowResizedFromOutsideIsDrawnAtItsNewSize) {
  rs::OpenWindow(800, 600);
  rs::StartDrawing();
  rs::Frame();
  // What a window manager does, sent the way it is (the display server
  // applies it in its own time, and the game hears of it with its events).
  glfwSetWindowSize(window, 1000, 500);
  for (int i = 0; i < 200 && ASys.RealW != 1000; i++) {
    rs::Frame();
    usleep(5000);
  }
  ASSERT_EQ(ASys.RealW, 1000);
  EXPECT_EQ(ASys.RealH, 500);
  rs::Frame();  // the virtual screen follows the new shape from this frame on
  rs::StartDrawing();
  G.SetCol(255, 255, 255);
  G.Rect_UL(0, 0, G.jscrWide, G.jscrHigh);
  rs::Frame();
  rs::Picture p = rs::Grab();
  ASSERT_EQ(p.w, 1000);
  const int corners[][2] = {{0, 0}, {999, 0}, {0, 499}, {999, 499}, {500, 250}};
  for (const auto& c : corners)
    EXPECT_TRUE(p.Is(c[0], c[1], 255, 255, 255, 0)) << p.Describe(c[0], c[1]);
}

TEST(VirtualScreen, OverscanLeavesTheSameBorderOnEverySide) {
  rs::OpenWindow(1000, 600);
  G.OverscanLevel = 0.2f;
  rs::StartDrawing();
  G.SetCol(255, 255, 255);
  G.Rect_UL(0, 0, G.jscrWide, G.jscrHigh);
  rs::Frame();
  G.OverscanLevel = 0;
  EXPECT_FLOAT_EQ(OverscanScaleX, 1 / 0.9f);
  EXPECT_FLOAT_EQ(OverscanScaleY, 1 / (1 - ASys.Aspect * 0.1f));
  rs::Picture p = rs::Grab();
  EXPECT_TRUE(p.Is(48, 300, 0, 0, 0, 0)) << p.Describe(48, 300);
  EXPECT_TRUE(p.Is(52, 300, 255, 255, 255)) << p.Describe(52, 300);
  EXPECT_TRUE(p.Is(951, 300, 0, 0, 0, 0)) << p.Describe(951, 300);
  EXPECT_TRUE(p.Is(500, 48, 0, 0, 0, 0)) << p.Describe(500, 48);
  EXPECT_TRUE(p.Is(500, 52, 255, 255, 255)) << p.Describe(500, 52);
  EXPECT_TRUE(p.Is(500, 551, 0, 0, 0, 0)) << p.Describe(500, 551);
}

TEST(FrameRateLine, IsDrawnAtTheBottomLeftWhenShown) {
  ts::TempDir dir;
  std::string data = rs::MakeAssetTree(dir.Path());
  rs::OpenWindow(800, 600);
  // A font whose every glyph is a white block.
  rs::WritePng(data + "/font.png", rs::Pixels(32 * 16, 32 * 6, 255, 255, 255, 255));
  ThisGame.LoadFont(51, "font");
  ThisGame.ShowFPS = 1;
  ThisGame.UpdateRate = 59;
  rs::StartDrawing();
  rs::Frame();
  rs::Frame();
  ThisGame.ShowFPS = 0;
  EXPECT_EQ(ThisGame.UpdateRate, 60);
  rs::Picture p = rs::Grab();
  // Half-size glyphs (16 px cells) centred on y = 592.
  EXPECT_GT(p.Count(0, 580, 800, 600, 255, 255, 255), 2000);
  EXPECT_EQ(p.Count(0, 0, 800, 570, 255, 255, 255), 0);
}

}  // namespace
