// Drawing calls append 30-double records stamped with the drawing state; the
// state setters clamp and convert as the game relies on. No window needed.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>

#include "RenderSupport.h"
#include "TestSupport.h"
#include "VORNSysInternal.h"

// Counts heap allocations so the test can show that recording makes none.
static std::atomic<long> gAllocations{0};
// Replaces the global allocator for the whole test program, so every new anywhere is counted. A
// zero-byte request asks malloc for one byte, so each call still gets a distinct pointer, and a
// failed allocation throws as operator new must.
void* operator new(std::size_t n) {
  gAllocations++;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
// Both deletes free with free() because the counting new above takes its memory from malloc. The
// sized form is replaced too, so sized deallocation also ends in free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

MyGame& G = ThisGame;

using rs::Rec;

// A landscape 800x600 virtual screen, an empty list, and the drawing state
// of a fresh start: the list's slots that a record kind leaves unwritten, and
// the state entries that ResetDraw leaves alone, start at zero too.
class DrawList : public ::testing::Test {
 protected:
  void SetUp() override {
    for (double& v : ASys.DrawList) v = 0;
    for (float& v : ASys.DrawState) v = 0;
    rs::LandscapeRecording();
  }
};

TEST(DrawStateStart, FirstUpdateRecordsFiniteSizes) {
  // Before any frame has measured the window, sizes already use 800 units.
  ViewScale = 2.0f / 800.0f;
  ASys.DrawCount = 0;
  G.ResetDraw();
  EXPECT_FLOAT_EQ(ASys.DrawState[DS_SizeX], 400);
  EXPECT_FLOAT_EQ(ASys.DrawState[DS_SizeY], -400);
  G.Rect(10, 10, 20, 30);
  EXPECT_DOUBLE_EQ(Rec(0)[3], 20);
  EXPECT_DOUBLE_EQ(Rec(0)[4], -30);
}

TEST_F(DrawList, RectangleRecordCarriesCentreSizeAndStateCopy) {
  G.SetGradient(10, 20, 30, 0.5f, 40, 50, 60, 1);
  G.SetRot(33);
  G.SetLineThickness(3);
  G.SetDepth(0.25f, 0.75f);
  ASys.DrawState[DS_Reserved10] = 7;
  ASys.DrawState[DS_Reserved13 + 2] = 9;
  G.Rect(100, 50, 40, 20);
  ASSERT_EQ(ASys.DrawCount, 1);
  const double* r = Rec(0);
  // The centre (100, 50) less half the 800x600 screen gives -300, -250. The second gradient colour
  // (40, 50, 60, alpha 1 as 255) comes before the first (10, 20, 30, alpha 0.5 as 127.5). After
  // them come the rotation 33, half the thickness 3 as 1.5, the reserved 7, the two depths, and
  // the reserved 9 in slot 25.
  double want[26] = {1,  -300,  -250, 40, -20, 0,  0,   0, 0,    0,    255, 40, 50,
                     60, 127.5, 10,   20, 30,  33, 1.5, 7, 0.25, 0.75, 0,   0,  9};
  for (int i = 0; i < 26; i++)
    if (i != 9) {
      EXPECT_DOUBLE_EQ(r[i], want[i]) << "slot " << i;
    }
  // Size factors multiply the given width and height, giving 10 × 2 and 10 × 3. The near check
  // allows for float rounding.
  G.SetSize(2, 3);
  G.Rect(0, 0, 10, 10);
  EXPECT_NEAR(Rec(1)[3], 20, 1e-4);
  EXPECT_NEAR(Rec(1)[4], -30, 1e-4);
}

TEST_F(DrawList, ShapeFormsRecordTheirGeometry) {
  struct Case {
    const char* name;
    void (*draw)();
    int kind;
    // x, y, w, h are the expected centre and size in screen units. The record then shifts x by 400
    // and y by 300 and negates the height.
    double x, y, w, h;
  } cases[] = {
      {"Rect square", [] { G.Rect(10, 20, 6); }, 1, 10, 20, 6, 6},
      {"Plot", [] { G.Plot(5, 7); }, 1, 5, 7, 1, 1},
      {"Rect_UL square", [] { G.Rect_UL(0, 0, 40); }, 1, 20, 20, 40, 40},
      {"Rect_UL", [] { G.Rect_UL(0, 0, 40, 20); }, 1, 20, 10, 40, 20},
      {"Oval", [] { G.Oval(10, 20, 30, 40); }, 3, 10, 20, 30, 40},
      {"Oval radius", [] { G.Oval(10, 20, 5); }, 3, 10, 20, 10, 10},
      {"Circle", [] { G.Circle(10, 20, 5); }, 3, 10, 20, 10, 10},
      {"Circle w h", [] { G.Circle(10, 20, 8, 6); }, 3, 10, 20, 8, 6},
      {"Oval_UL", [] { G.Oval_UL(0, 0, 30, 40); }, 3, 15, 20, 30, 40},
      {"Oval_UL radius", [] { G.Oval_UL(0, 0, 5); }, 3, 5, 5, 10, 10},
      {"Circle_UL", [] { G.Circle_UL(1, 2, 5); }, 3, 6, 7, 10, 10},
      {"Fan", [] { G.Fan(10, 20, 5); }, 5, 10, 20, 10, 10},
  };
  // DrawCount is reset for each case, so each shape is always record 0. Corner forms turn into
  // centres: Rect_UL(0, 0, 40, 20) becomes (20, 10). A single radius doubles to a size, so
  // Oval(10, 20, 5) gives 10 by 10.
  for (const Case& c : cases) {
    ASys.DrawCount = 0;
    c.draw();
    ASSERT_EQ(ASys.DrawCount, 1) << c.name;
    const double* r = Rec(0);
    EXPECT_EQ(r[0], c.kind) << c.name;
    EXPECT_DOUBLE_EQ(r[1], c.x - 400) << c.name;
    EXPECT_DOUBLE_EQ(r[2], c.y - 300) << c.name;
    EXPECT_NEAR(r[3], c.w, 1e-4) << c.name;
    EXPECT_NEAR(r[4], -c.h, 1e-4) << c.name;  // height negative: top edge up
  }
}

TEST_F(DrawList, CornerShapesKeepTheirCornerOrder) {
  // Quad corners are stored in call order, each less (400, 300), so (1, 2) becomes (-399, -298).
  G.Quad(1, 2, 3, 4, 5, 6, 7, 8);
  // FullTri returns the list's record count, which is 2 here because the quad came first.
  EXPECT_EQ(G.FullTri(10, 20, 30, 40, 50, 60), 2);
  double quad[9] = {2, -399, -298, -397, -296, -395, -294, -393, -292};
  for (int i = 0; i < 9; i++) EXPECT_DOUBLE_EQ(Rec(0)[i], quad[i]) << i;
  double tri[7] = {6, -390, -280, -370, -260, -350, -240};
  for (int i = 0; i < 7; i++) EXPECT_DOUBLE_EQ(Rec(1)[i], tri[i]) << i;
}

TEST_F(DrawList, TrianglesPointUpAndMoveAlongTheirAxis) {
  // At the screen centre the record's origin is zero, so the corners read directly. The first sits
  // h = 20 up at (0, -20). The second sits w sin 120° across and -h cos 120° = 10 down.
  G.Tri(400, 300, 10, 20);
  const double* r = Rec(0);
  EXPECT_NEAR(r[1], 0, 1e-4);  // first corner straight up, h above
  EXPECT_NEAR(r[2], -20, 1e-4);
  EXPECT_NEAR(r[3], 10 * std::sin(2.0943951), 1e-3);
  EXPECT_NEAR(r[4], 10, 1e-3);  // -20 * cos(120)
  // A last argument of 1 moves the whole triangle down by h × 1 / 2 = 10, and the call returns the
  // record count.
  EXPECT_EQ(G.Tri_Fix(400, 300, 10, 20, 1), 2);
  EXPECT_NEAR(Rec(1)[2], Rec(0)[2] + 10, 1e-3);  // moved down by h f / 2
  EXPECT_NEAR(Rec(1)[1], Rec(0)[1], 1e-3);
  G.SetRot(90);
  G.Tri(400, 300, 10, 20);
  EXPECT_NEAR(Rec(2)[1], 10, 1e-3);  // turned clockwise: first corner to the right
  EXPECT_NEAR(Rec(2)[2], 0, 1e-3);
}

TEST_F(DrawList, LineIsAQuadAroundTheSegment) {
  // Thickness 4 puts corners 2 units either side of the horizontal segment, which runs from x -300
  // to -200 at y 0.
  G.SetLineThickness(4);
  G.Line(100, 300, 200, 300);
  const double* r = Rec(0);
  EXPECT_EQ(r[0], 2);
  // Start corners 1 and 4, end corners 2 and 3, 2 units either side.
  double want[8] = {-300, 2, -200, 2, -200, -2, -300, -2};
  for (int i = 0; i < 8; i++) EXPECT_NEAR(r[1 + i], want[i], 1e-3) << i;
  // A thickness of 0 still keeps a half-thickness of 0.025, so a vertical line comes out 0.05
  // wide, measured as corner 1's x minus corner 4's x.
  G.SetLineThickness(0);
  EXPECT_FLOAT_EQ(ASys.DrawState[DS_HalfThick], 0.025f);
  G.Line(400, 0, 400, 100);
  EXPECT_NEAR(Rec(1)[1] - Rec(1)[7], -0.05, 1e-4);
}

TEST_F(DrawList, GradientBackdropOverhangsTheView) {
  G.VirtW = 800;
  G.VirtH = 600;
  // Without overscan the quad reaches 8 units past each edge of the 800x600 view; with overscan
  // 0.1 it reaches 128. The corners go from (+, +) round through (+, -), (-, -) and (-, +).
  for (float overscan : {0.0f, 0.1f}) {
    ASys.DrawCount = 0;
    G.OverscanLevel = overscan;
    G.CLSGradient(255, 0, 0, 1, 0, 0, 255, 0.5f);
    double m = overscan > 0 ? 128 : 8;
    const double* r = Rec(0);
    double want[8] = {400 + m, 300 + m, 400 + m, -300 - m, -400 - m, -300 - m, -400 - m, 300 + m};
    for (int i = 0; i < 8; i++) EXPECT_DOUBLE_EQ(r[1 + i], want[i]) << i;
    EXPECT_EQ(r[15], 255);  // colour A, first given, on the top corners
    EXPECT_EQ(r[13], 255);
    EXPECT_DOUBLE_EQ(r[10], 127.5);
  }
  // G is shared by every test, so the overscan level is put back.
  G.OverscanLevel = 0;
}

TEST_F(DrawList, BlendCommandOnlyOnChange) {
  // The current blend is already 1 here, so asking for it again records nothing.
  G.SetBlend(1);
  EXPECT_EQ(ASys.DrawCount, 0);
  // A marker in slot 10 shows that the blend command (kind 50, mode in slot 1) writes no state
  // copy there.
  ASys.DrawList[10] = -1;
  G.SetBlend(2);
  ASSERT_EQ(ASys.DrawCount, 1);
  EXPECT_EQ(Rec(0)[0], 50);
  EXPECT_EQ(Rec(0)[1], 2);
  EXPECT_EQ(Rec(0)[10], -1);  // no state copy
  G.SetBlend(2);
  EXPECT_EQ(ASys.DrawCount, 1);
  G.SetBlend(7);
  EXPECT_EQ(ASys.DrawCount, 2);
  // Handing over the frame puts the current blend back to 1, so the next SetBlend(1) is skipped.
  G.BufferGame();
  EXPECT_EQ(ASys.CurrentBlend, 1);
  G.SetBlend(1);
  EXPECT_EQ(ASys.DrawCount, 0);
}

TEST_F(DrawList, HandOverCopiesTheListAndEmptiesIt) {
  // With ShowFPS off, exactly the five rectangles are handed over. Record 4's x slot holds 4 -
  // 400, and TriTotal is passed on to PolyShown.
  G.ShowFPS = 0;
  for (int i = 0; i < 5; i++) G.Rect((float)i, 0, 1);
  ASys.TriTotal = 77;
  G.BufferGame();
  EXPECT_EQ(DrawToRT, 5);
  EXPECT_EQ(ASys.DrawCount, 0);
  EXPECT_EQ(G.PolyShown, 77);
  EXPECT_DOUBLE_EQ(DrawR[4 * kDrawSlots + 1], 4 - 400);
}

TEST_F(DrawList, AFullListKeepsItsFirstRecordsAndDropsTheRest) {
  // The 50 calls past kDrawListMax are dropped. A blend change with no room is not recorded and
  // leaves the current blend at 1, and FullTri still returns the full count.
  for (int i = 0; i < kDrawListMax + 50; i++) G.Rect((float)i, 0, 1);
  EXPECT_EQ(ASys.DrawCount, kDrawListMax);
  EXPECT_DOUBLE_EQ(Rec(kDrawListMax - 1)[1], kDrawListMax - 1 - 400);
  G.SetBlend(2);
  EXPECT_EQ(ASys.CurrentBlend, 1);
  EXPECT_EQ(G.FullTri(0, 0, 1, 1, 2, 2), kDrawListMax);
  G.ShowFPS = 0;
  G.BufferGame();
  EXPECT_EQ(DrawToRT, kDrawListMax);
  EXPECT_DOUBLE_EQ(DrawR[(kDrawListMax - 1) * kDrawSlots + 1], kDrawListMax - 1 - 400);
}

TEST_F(DrawList, RecordingAllocatesNothing) {
  G.SetBlend(2);
  long before = gAllocations;
  // Each pass records every shape kind, both image kinds and a blend change, because the mode
  // alternates between 2 and 1. Any heap use would show in the counter.
  for (int i = 0; i < 500; i++) {
    G.SetCol(1, 2, 3);
    G.Rect(1, 2, 3, 4);
    G.Oval(1, 2, 3);
    G.Quad(1, 2, 3, 4, 5, 6, 7, 8);
    G.Tri(1, 2, 3, 4);
    G.Fan(1, 2, 3);
    G.Line(1, 2, 3, 4);
    G.SetBlend(i % 2 + 1);
    G.DrawImg(3, 1, 2, 0);
    G.QuadImg(3, 1, 2, 3, 4, 5, 6, 7, 8, 0);
  }
  EXPECT_EQ(gAllocations - before, 0);
}

// ---- State setters ---------------------------------------------------------------

float Col(int i) { return G.GetCol(i); }

TEST_F(DrawList, ColoursAreClampedAndShared) {
  // Channels are clamped to 0..255 but keep fractions. SetCol writes both gradient colours and
  // leaves their alphas as they were.
  G.SetCol(-5, 300, 128.5f);
  for (int base : {DS_ColA, DS_ColB}) {
    EXPECT_EQ(Col(base + 1), 0);
    EXPECT_EQ(Col(base + 2), 255);
    EXPECT_EQ(Col(base + 3), 128.5f);
    EXPECT_EQ(Col(base), 255);  // alpha untouched
  }
  // Alpha arguments run 0..1, are scaled to 255 and clamped: 0.5 gives 127.5, 2 gives 255 and -1
  // gives 0.
  G.SetCol(1, 2, 3, 0.5f);
  EXPECT_EQ(Col(0), 127.5f);
  G.Alpha(2);
  EXPECT_EQ(Col(4), 255);
  G.SetAlpha(-1);
  EXPECT_EQ(Col(0), 0);
  // The first alpha, 0.2, becomes 51 at entry 4, with the first colour from entry 5 onward. The
  // second alpha, 0.4, becomes 102 at entry 0, with the second colour at entries 1 to 3.
  G.SetGradient(1, 2, 3, 0.2f, 4, 5, 6, 0.4f);
  EXPECT_FLOAT_EQ(Col(4), 51);
  EXPECT_EQ(Col(5), 1);
  EXPECT_FLOAT_EQ(Col(0), 102);
  EXPECT_EQ(Col(3), 6);
  // GetCol returns 0 outside the colour entries.
  EXPECT_EQ(G.GetCol(31), 0);  // depth lives there but is not a colour
  EXPECT_EQ(G.GetCol(-1), 0);
}

TEST_F(DrawList, InkPaletteWrapsWithTheSignRule) {
  struct Case {
    int n, r, g, b;
  } cases[] = {{0, 0, 0, 0},        {1, 255, 0, 0},     {2, 255, 128, 0}, {7, 180, 0, 255},
               {8, 255, 0, 180},    {9, 255, 255, 255}, {10, 0, 0, 0},    {19, 255, 255, 255},
               {-3, 255, 255, 255}, {-10, 0, 0, 0},     {16, 0, 0, 255}};
  // Alpha(0) before each Ink shows that Ink also sets alpha to 255. Indices wrap every ten, so 10
  // matches 0 and 19 matches 9. Negative indices follow their own rule: -3 is white and -10 is
  // black.
  for (const Case& c : cases) {
    G.Alpha(0);
    G.Ink(c.n);
    EXPECT_EQ(Col(5), c.r) << c.n;
    EXPECT_EQ(Col(6), c.g) << c.n;
    EXPECT_EQ(Col(3), c.b) << c.n;
    EXPECT_EQ(Col(0), 255) << c.n;
  }
}

TEST_F(DrawList, HueSaturationValue) {
  struct Case {
    double h, s, v;
    float r, g, b;
  } cases[] = {
      {0, 1, 1, 255, 0, 0},     {120, 1, 1, 0, 255, 0},   {240, 1, 1, 0, 0, 255},
      {60, 1, 1, 255, 255, 0},  {-30, 1, 1, 255, 0, 0},   {33, 0, 0.5, 127.5, 127.5, 127.5},
      {720, 1, 1, 255, 0, 0},   {300, 1, 1, 255, 0, 255}, {30, 0.5, 1, 255, 191.25, 127.5},
      {-90, 1, 1, 255, 0, 255},
  };
  for (const Case& c : cases) {
    // Hue 720 comes back to red. Saturation 0 gives grey at v × 255. Hue 30 at half saturation
    // gives red 255, blue 127.5 and green halfway between them, 191.25.
    G.HSV2RGB(c.h, c.s, c.v);
    EXPECT_NEAR(Col(5), c.r, 1e-3) << c.h;
    EXPECT_NEAR(Col(6), c.g, 1e-3) << c.h;
    EXPECT_NEAR(Col(7), c.b, 1e-3) << c.h;
  }
  // InkRot(120) lands on pure green.
  G.InkRot(120);
  EXPECT_EQ(Col(6), 255);
  EXPECT_EQ(Col(5), 0);
}

TEST_F(DrawList, ClearColourSetters) {
  // SetCLS clamps each channel and sets the fade entry to 1, so the clear colour is set at once.
  G.SetCLS(300, -1, 20);
  EXPECT_EQ(Col(21), 255);
  EXPECT_EQ(Col(22), 0);
  EXPECT_EQ(Col(26), 20);
  EXPECT_EQ(Col(27), 1);
  // FadeCLS sets only the target and rate. A rate of 0.5 leaves the rate at 1, while 12 is stored
  // as given.
  G.FadeCLS(1, 2, 3, 0.5f);
  EXPECT_EQ(Col(27), 1);
  EXPECT_EQ(Col(21), 255);  // current colour moves only frame by frame
  EXPECT_EQ(Col(24), 1);
  G.FadeCLS(1, 2, 3, 12);
  EXPECT_EQ(Col(27), 12);
  // SetCLSRot(0, 100, 200) gives 200 for red and 200 ± 86.6 for the other two, with 286.6 cut to
  // 255. The target takes the same values, and the fade is 1.
  G.SetCLSRot(0, 100, 200);
  EXPECT_NEAR(Col(21), 200, 1e-3);
  EXPECT_NEAR(Col(22), 255, 1e-3);  // 286.6 cut at 255
  EXPECT_NEAR(Col(23), 113.4, 0.01);
  EXPECT_EQ(Col(27), 1);
  EXPECT_NEAR(Col(26), 113.4, 0.01);
}

TEST_F(DrawList, ResetDrawLeavesBlendClearSmoothAndFontAlone) {
  G.SetCLS(1, 2, 3);
  G.Smooth(1);
  ASys.CurrentFont = 51;
  G.SetRot(5);
  G.SetSize(3);
  G.SetDepth(0.1f);
  // ResetDraw sets rotation to 0, half thickness to 0.5, the sizes to 400 and -400 and depth to
  // 0.5. It keeps the clear colour, the smoothing and the font.
  G.ResetDraw();
  EXPECT_EQ(Col(8), 0);
  EXPECT_EQ(Col(9), 0.5f);
  EXPECT_FLOAT_EQ(Col(11), 400);
  EXPECT_FLOAT_EQ(Col(12), -400);
  EXPECT_EQ(ASys.DrawState[DS_DepthA], 0.5f);
  EXPECT_EQ(Col(23), 3);
  EXPECT_EQ(ASys.DrawState[DS_Smooth], 1);
  EXPECT_EQ(ASys.CurrentFont, 51);
}

}  // namespace
