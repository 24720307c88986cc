// Effects and backdrops: the drifting stars, the title backdrop with the
// frozen last scene and the logo, the tiled page backdrop and the
// particle pass.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstring>

#include "GameSupport.h"
#include "VORNSysInternal.h"

namespace {

// Each test starts with an empty particle table (kind 0 marks a free record) and a zeroed run
// block, which counts as no run yet. The camera is at the origin and no drawing is recorded.
class Effects : public ::testing::Test {
 protected:
  void SetUp() override {
    memset(ThisGame.Particle, 0, sizeof(ThisGame.Particle));
    memset(&ThisGame.RunBlock, 0, sizeof(ThisGame.RunBlock));  // no run yet
    ThisGame.CamX = ThisGame.CamY = 0;
    gs::ClearDrawing();
  }
  gs::GameRig rig_;
};

}  // namespace

// ---- Stars --------------------------------------------------------------------

TEST_F(Effects, StarsScatterOverTheScreenAndItsMargin) {
  // The seed makes the field repeatable. Stars spread over the 800x600 screen plus a 128-unit
  // margin on each side, so X lies in -128..928 and Y in -128..728, with whole frames 0 to 11.
  ThisGame.SeedRnd(99);
  ThisGame.ResetStars(100);
  ASSERT_EQ(100, ThisGame.StarCount);
  StarRec first[100];
  for (int i = 0; i < 100; i++) {
    const StarRec& s = ThisGame.Star[i];
    first[i] = s;
    EXPECT_EQ(s.Frame, std::floor(s.Frame));
    EXPECT_TRUE(s.Frame >= 0 && s.Frame <= 11) << s.Frame;
    EXPECT_TRUE(s.X >= -128 && s.X < 928) << s.X;
    EXPECT_TRUE(s.Y >= -128 && s.Y < 728) << s.Y;
    EXPECT_TRUE(s.Speed >= 0.25f && s.Speed < 1) << s.Speed;
    EXPECT_TRUE(s.Turn >= 0 && s.Turn < 360);
    EXPECT_TRUE(s.Spin >= -3 && s.Spin < 3);
  }
  // The field comes from the seeded generator.
  ThisGame.SeedRnd(99);
  ThisGame.ResetStars(100);
  for (int i = 0; i < 100; i++) {
    EXPECT_EQ(first[i].X, ThisGame.Star[i].X);
    EXPECT_EQ(first[i].Frame, ThisGame.Star[i].Frame);
  }

  // Every star in use is drawn, at a quarter size and as bright as it is
  // fast.
  ThisGame.StarfieldScroll(0, 0);
  // Image 55 is drawn once per star, in table order, at quarter size, with alpha equal to the
  // star's speed.
  std::vector<gs::Drawn> drawn = gs::Images(55);
  ASSERT_EQ(100u, drawn.size());
  for (int i = 0; i < 100; i++) {
    EXPECT_NEAR(ThisGame.Star[i].X, drawn[i].x, 1e-3);
    EXPECT_EQ((int)ThisGame.Star[i].Frame, drawn[i].frame);
    EXPECT_NEAR(ThisGame.Star[i].Speed, drawn[i].alpha, 0.003f);
    EXPECT_NEAR(0.25f, drawn[i].size, 1e-5);
  }
}

TEST_F(Effects, StarCountStaysWithinTheTable) {
  struct Case {
    int asked, kept;
  };
  // Counts are clamped into 0..260, and each kept star is drawn.
  for (Case c : {Case{0, 0}, Case{-4, 0}, Case{260, 260}, Case{1000, 260}}) {
    SCOPED_TRACE(c.asked);
    gs::ClearDrawing();
    ThisGame.ResetStars(c.asked);
    EXPECT_EQ(c.kept, ThisGame.StarCount);
    ThisGame.StarfieldScroll(-3, 0);
    EXPECT_EQ((size_t)c.kept, gs::Images(55).size());
  }
}

TEST_F(Effects, StarsDriftByTheirSpeedAndWrapAround) {
  // Where a star goes out, it comes back at the opposite edge with a new
  // random position along that edge.
  struct Case {
    float x, y, speed, dx, dy;
    // NAN marks an axis where any new value inside the margins is accepted.
    float nx, ny;  // NAN: any new value within the margins
  };
  // A star moves by its speed times the shift: 100 + 0.5 × -10 = 95 and 100 + 0.5 × 4 = 102. A
  // star at x -120 moving -10 reaches -130, past -128, and reappears at 928. The corner case shows
  // that -128 itself still counts as inside.
  const Case cases[] = {
      {100, 100, 0.5f, -10, 4, 95, 102}, {-120, 200, 1, -10, 0, 928, NAN},
      {920, 200, 1, 10, 0, -128, NAN},   {300, -120, 1, 0, -10, NAN, 728},
      {300, 720, 1, 0, 10, NAN, -128},   {-128, -128, 1, 0, 0, -128, -128},
  };
  ThisGame.ResetStars(1);
  StarRec& s = ThisGame.Star[0];
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    s.X = c.x;
    s.Y = c.y;
    s.Speed = c.speed;
    gs::ClearDrawing();
    ThisGame.StarfieldScroll(c.dx, c.dy);
    // On a wrapped axis the new place must also differ from where plain drift would have put the
    // star.
    if (std::isnan(c.nx)) {
      EXPECT_TRUE(s.X >= -128 && s.X < 928) << s.X;
      EXPECT_NE(c.x + c.speed * c.dx, s.X) << "a new place along the edge";
    } else {
      EXPECT_FLOAT_EQ(c.nx, s.X);
    }
    if (std::isnan(c.ny)) {
      EXPECT_TRUE(s.Y >= -128 && s.Y < 728) << s.Y;
      EXPECT_NE(c.y + c.speed * c.dy, s.Y) << "a new place along the edge";
    } else {
      EXPECT_FLOAT_EQ(c.ny, s.Y);
    }
    std::vector<gs::Drawn> drawn = gs::Images(55);
    ASSERT_EQ(1u, drawn.size());
    EXPECT_NEAR(s.X, drawn[0].x, 1e-3);
    EXPECT_NEAR(s.Y, drawn[0].y, 1e-3);
  }
}

// ---- Title backdrop -------------------------------------------------------------

TEST_F(Effects, TitleBackdropShowsNoSceneBeforeTheFirstRun) {
  ThisGame.MenuZoom = 1;
  // With the run block zeroed, no scene image 0 is drawn. Both backdrops centre on (400, 300):
  // image 53 at size 2.25 and alpha 0.25, image 57 at size 1 and alpha 0.3. The clear colour
  // targets black with a fade of 8.
  ThisGame.Menu_Background();
  EXPECT_TRUE(gs::Images(0).empty());
  std::vector<gs::Drawn> back = gs::Images(53), front = gs::Images(57), logo = gs::Images(54);
  ASSERT_EQ(1u, back.size());
  ASSERT_EQ(1u, front.size());
  ASSERT_EQ(1u, logo.size());
  EXPECT_EQ(400, back[0].x);
  EXPECT_EQ(300, back[0].y);
  EXPECT_NEAR(2.25f, back[0].size, 1e-5);
  EXPECT_NEAR(0.25f, back[0].alpha, 0.003f);
  EXPECT_EQ(400, front[0].x);
  EXPECT_EQ(300, front[0].y);
  EXPECT_NEAR(1, front[0].size, 1e-5);
  EXPECT_NEAR(0.3f, front[0].alpha, 0.003f);
  EXPECT_NEAR(1, logo[0].alpha, 0.003f);
  // The clear colour fades to black.
  EXPECT_EQ(0, ASys.DrawState[DS_ClsTarget]);
  EXPECT_EQ(8, ASys.DrawState[DS_ClsFade]);
}

TEST_F(Effects, TitleBackdropKeepsTheLastSceneFrozen) {
  RunData& r = ThisGame.RunBlock;
  // The trail's last entry, 64, sets the player's x. A bounce of 2.5 lifts the player 2.5 × 32 =
  // 80 above the floor at 284.
  r.TrailX[99] = 64;
  r.BounceHeight = 2.5f;
  r.CourseX = 90;
  r.SpikeSpacing = 160;
  for (int j = 0; j < 10; j++) r.SpikeHeight[j] = (float)(j % 8);
  // Two passes give the same nine images, so drawing the backdrop does not advance the scene.
  for (int pass = 0; pass < 2; pass++) {
    gs::ClearDrawing();
    ThisGame.Menu_Background();
    std::vector<gs::Drawn> scene = gs::Images(0);
    ASSERT_EQ(9u, scene.size());
    EXPECT_EQ(0, scene[0].frame);
    EXPECT_EQ(64, scene[0].x);
    EXPECT_EQ(284 - 80, scene[0].y);
    // Spikes stand 320 apart, starting from the course x of 90. Each sits 32 × its height above
    // the floor and uses frame 12 plus its height.
    for (int j = 0; j < 8; j++) {
      EXPECT_EQ(j % 8 + 12, scene[j + 1].frame);
      EXPECT_EQ(90 + 320 * j, scene[j + 1].x);
      EXPECT_EQ(284 - 32 * (j % 8), scene[j + 1].y);
    }
  }
  // A window lower than 576 keeps the floor at 272.
  ThisGame.jscrHigh = 450;
  gs::ClearDrawing();
  ThisGame.Menu_Background();
  EXPECT_EQ(272 - 80, gs::Images(0)[0].y);
}

TEST_F(Effects, LogoFillsTheWindowAndShrinksForTheModeList) {
  struct Case {
    float wide, high, zoom;
    float scale, zoomAfter;
  };
  // The scale is the smaller of a width bound and the height bound (high - 196) / 512, divided by
  // the zoom clamped to 1..2. An 800x600 window is width-bound at 0.75, so zoom 2 gives 0.375 and
  // zoom 1.5 gives 0.5. At 150 high the height bound is below zero and the scale is 0.
  const Case cases[] = {
      {800, 600, 1, 0.75f, 1},
      {2000, 700, 1, 0.984375f, 1},  // height-bound: (700 - 196) / 512
      {800, 450, 1, (450 - 196) / 512.0f, 1},
      {800, 600, 2, 0.375f, 2},
      {800, 600, 1.5f, 0.5f, 1.5f},
      {800, 600, 0.2f, 0.75f, 1},  // clamped to 1..2
      {800, 600, 6, 0.375f, 2},
      {800, 150, 1, 0, 1},  // no room at all: no mirrored logo
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.wide << "x" << c.high << " zoom " << c.zoom);
    ThisGame.jscrWide = c.wide;
    ThisGame.jscrHigh = c.high;
    ThisGame.MenuZoom = c.zoom;
    gs::ClearDrawing();
    ThisGame.Menu_Background();
    std::vector<gs::Drawn> logo = gs::Images(54);
    ASSERT_EQ(1u, logo.size());
    EXPECT_NEAR(c.scale, logo[0].size, 1e-5);
    EXPECT_NEAR(c.wide / 2, logo[0].x, 1e-3);
    // The logo's centre sits 16 plus half of its scaled 512-unit height below the top.
    EXPECT_NEAR(c.scale * 256 + 16, logo[0].y, 1e-3);
    EXPECT_EQ(0, logo[0].rot);
    EXPECT_FLOAT_EQ(c.zoomAfter, ThisGame.MenuZoom);
  }
}

// ---- Page backdrop -------------------------------------------------------------------

TEST_F(Effects, PagePatternTilesTheIconFrameOverTheBuffer) {
  // CreateBuffer(56, 1024) makes the 1024-square buffer that Image[IMG_PagePattern] then holds.
  // The byte set to 9 shows that clear texels keep what the buffer already held.
  ThisGame.CreateBuffer(56, 1024);
  // Something already in the buffer shows through clear texels.
  Image[IMG_PagePattern][0] = 9;
  ThisGame.MakePlatBG();
  const std::vector<unsigned char>& px = Image[IMG_PagePattern];
  ASSERT_EQ(1024u * 1024 * 4, px.size());
  int red = 0;
  for (size_t i = 0; i < px.size(); i += 4)
    red += px[i] == 255 && px[i + 1] == 0 && px[i + 3] == 255;
  // 1024 / 64 gives 16 tiles a side, 256 tiles in all. Only each tile's top-left texel is left
  // clear, so 1024² - 256 texels are opaque red.
  EXPECT_EQ(1024 * 1024 - 256, red) << "all but the clear top-left texel of each tile";
  for (int i = 0; i < 16; i++) {
    for (int j = 0; j < 16; j++) {
      size_t corner = ((size_t)(j * 64) * 1024 + i * 64) * 4;
      EXPECT_EQ(0, px[corner + 3]);
      size_t inside = ((size_t)(j * 64 + 63) * 1024 + i * 64 + 63) * 4;
      EXPECT_EQ(255, px[inside]);
    }
  }
  EXPECT_EQ(9, px[0]);
}

TEST_F(Effects, PageBackdropCreepsUpAndCyclesItsColour) {
  // The clock is read both before and after the call because the lift may step between the two
  // reads.
  int before = ThisGame.Mills();
  ThisGame.AddPlatBG();
  int after = ThisGame.Mills();
  std::vector<gs::Drawn> tiles = gs::Images(56);
  ASSERT_EQ(2u, tiles.size());
  EXPECT_EQ(400, tiles[0].x);
  EXPECT_EQ(400, tiles[1].x);
  EXPECT_EQ(1024, tiles[1].y - tiles[0].y);
  // o is the lift: 300 - 512 minus the y of the upper tile, with the second tile drawn 1024 below
  // it.
  int o = (int)(300 - 512 - tiles[0].y);
  // One pixel per 32 ms, wrapping every 64 (the clock may read negative).
  auto lift = [](int ms) { return ((ms / 32) % 64 + 64) % 64; };
  EXPECT_TRUE(o == lift(before) || o == lift(after)) << o;
  EXPECT_NEAR(0.3f, tiles[0].alpha, 0.003f);
  EXPECT_NEAR(0.3f, tiles[1].alpha, 0.003f);
  // The clear colour is set at once, each channel between 0 and 100.
  EXPECT_EQ(1, ASys.DrawState[DS_ClsFade]);
  for (int c = 0; c < 3; c++) {
    EXPECT_EQ(ASys.DrawState[DS_ClsCol + c], ASys.DrawState[DS_ClsTarget + c]);
    EXPECT_GE(ASys.DrawState[DS_ClsCol + c], 0);
    EXPECT_LE(ASys.DrawState[DS_ClsCol + c], 100);
  }
  // Later the pattern stands higher (or has wrapped by a whole tile).
  usleep(100 * 1000);
  gs::ClearDrawing();
  ThisGame.AddPlatBG();
  int o2 = (int)(300 - 512 - gs::Images(56)[0].y);
  EXPECT_NE(o, o2);
  EXPECT_TRUE(o2 >= 0 && o2 < 64);
}

// ---- Particles ---------------------------------------------------------------------------

TEST_F(Effects, NoParticlesDrawNothing) {
  ThisGame.DoParticles();
  EXPECT_EQ(0, gs::Commands(DK_Image));
}

TEST_F(Effects, EveryParticleKindMovesFadesAndDraws) {
  struct Case {
    int kind;
    float xs, ys, turn, alpha;  // after one pass
    float drawnAlpha;           // -1: drawn as a number, not an image
    float drawnTurn;
  };
  const Case cases[] = {
      {1, 2, -1, 15, 0.48f, 0.5f, 15},         {2, 2, -0.75f, 15, 0.48f, 0.5f, 15},
      {4, 1.96f, -0.98f, 15, 0.48f, 0.5f, 15}, {5, 1.8f, -0.9f, 15, 0.42f, 0.4f, 15},
      {6, 2, -1, 0, 0.45f, 0.4f, 0},           {50, 2, -1, 15, 0.48f, 0.5f, 15},
      {99, 2, -1.05f, 15, 0.45f, -1, 0},       {98, 2, -1.05f, 15, 0.4975f, -1, 0},
  };
  ThisGame.CamX = 10;
  ThisGame.CamY = 20;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    float* p = ThisGame.Particle[7];
    // The fields in order are kind, x, y, x speed, y speed, turn, spin, alpha, one left at 0, and
    // frame 3. Every kind first moves by its old speeds, to (102, 99), and then changes them. Kind
    // 2 adds 0.25 to the y speed, kind 4 scales both speeds by 0.98, kind 5 scales them by 0.9,
    // and kinds 99 and 98 take 0.05 off the y speed. Turn gains the spin except for kind 6.
    const float start[10] = {(float)c.kind, 100, 100, 2, -1, 10, 5, 0.5f, 0, 3};
    for (int f = 0; f < 10; f++) p[f] = start[f];
    gs::ClearDrawing();
    ThisGame.DoParticles();
    EXPECT_FLOAT_EQ(102, p[PT_X]);
    EXPECT_FLOAT_EQ(99, p[PT_Y]);
    EXPECT_NEAR(c.xs, p[PT_XSpeed], 1e-5);
    EXPECT_NEAR(c.ys, p[PT_YSpeed], 1e-5);
    EXPECT_NEAR(c.turn, p[PT_Turn], 1e-4);
    EXPECT_NEAR(c.alpha, p[PT_Alpha], 1e-5);
    EXPECT_EQ(c.kind, p[PT_Kind]);
    std::vector<gs::Drawn> img = gs::Images(55);
    // Kinds 99 and 98 draw their frame field as the text "3" in the current font instead of an
    // image.
    if (c.drawnAlpha < 0) {
      EXPECT_TRUE(img.empty());
      ASSERT_EQ((std::vector<std::string>{"3"}), gs::Texts());
      std::vector<gs::Drawn> glyph = gs::Images(ASys.CurrentFont);
      ASSERT_EQ(1u, glyph.size());
      EXPECT_NEAR(0.5f, glyph[0].alpha, 0.003f);
      // Kind 98 is white, the others take their hue (0: red).
      EXPECT_EQ(c.kind == 98 ? 255 : 0, glyph[0].green);
    } else {
      ASSERT_EQ(1u, img.size());
      // The camera (10, 20) is subtracted: 102 - 10 and 99 - 20.
      EXPECT_EQ(92, img[0].x);  // in world space: the camera is subtracted
      EXPECT_EQ(79, img[0].y);
      EXPECT_EQ(3, img[0].frame);
      EXPECT_NEAR(0.5f, img[0].size, 1e-5);
      EXPECT_NEAR(c.drawnAlpha, img[0].alpha, 0.003f);
      EXPECT_NEAR(c.drawnTurn, img[0].rot, 1e-4);
      EXPECT_EQ(255, img[0].red);
      EXPECT_EQ(0, img[0].green);
    }
  }
}

TEST_F(Effects, RollingParticleBouncesOffItsFloor) {
  float* p = ThisGame.Particle[0];
  // Rolling right at 3 per step, floor level 150 kept in the spin field.
  const float start[10] = {3, 0, 140, 3, 4, 350, 150, 1, 0, 0};
  for (int f = 0; f < 10; f++) p[f] = start[f];
  // Above the floor the y speed gains 0.25, and the turn gains the x speed: 350 + 3.
  ThisGame.DoParticles();
  EXPECT_FLOAT_EQ(4.25f, p[PT_YSpeed]);  // above the floor: falls
  EXPECT_FLOAT_EQ(353, p[PT_Turn]);      // turns with its x speed only
  ThisGame.DoParticles();
  // y went from 140 + 4 = 144, then + 4.25 = 148.25.
  EXPECT_FLOAT_EQ(148.25f, p[PT_Y]);
  ThisGame.DoParticles();
  // The third pass crosses 150: the y speed turns upward and loses some of its size, landing
  // between -5 and -2.
  EXPECT_GT(p[PT_Y], 150);
  EXPECT_TRUE(p[PT_YSpeed] <= -2 && p[PT_YSpeed] > -5) << p[PT_YSpeed];
  EXPECT_FLOAT_EQ(359, p[PT_Turn]);
}

TEST_F(Effects, FadedParticlesFreeTheirRecord) {
  float* p = ThisGame.Particle[3];
  // Alpha 0.03 minus 0.02 leaves 0.01, so the particle is still drawn. The next pass takes it
  // below zero and sets kind 0.
  const float start[10] = {1, 50, 50, 0, 0, 0, 0, 0.03f, 0, 0};
  for (int f = 0; f < 10; f++) p[f] = start[f];
  ThisGame.DoParticles();
  EXPECT_EQ(1, p[PT_Kind]);
  EXPECT_EQ(1u, gs::Images(55).size());
  ThisGame.DoParticles();
  EXPECT_EQ(0, p[PT_Kind]) << "alpha fell below 0";
  gs::ClearDrawing();
  ThisGame.DoParticles();
  EXPECT_EQ(0, gs::Commands(DK_Image));
  // A freed record neither moves nor draws.
  EXPECT_EQ(50, p[PT_X]) << "a free record does not move";
}
