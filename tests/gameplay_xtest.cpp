// The game on a real window with the game's own data: what a player sees of
// the ball, the spikes, the scenery and the frozen scene behind the menu.
// Set THORNHOP_KEEP_PICTURES to a directory to keep the frames as PNG files.
#include <gtest/gtest.h>
#include <lodepng.h>

#include <cstdlib>

#include "RenderSupport.h"
#include "TestSupport.h"
#include "VORNSysInternal.h"

namespace {

MyGame& G = ThisGame;

void Keep(const rs::Picture& p, const char* name) {
  const char* dir = getenv("THORNHOP_KEEP_PICTURES");
  if (!dir) return;
  lodepng::encode(std::string(dir) + "/" + name, p.px, (unsigned)p.w, (unsigned)p.h, LCT_RGBA, 8);
}

// Whether the pixel is the ball's warm orange rather than sky or scenery.
bool Warm(const rs::Picture& p, int x, int y) {
  const unsigned char* c = p.At(x, y);
  return c[0] > 120 && c[0] > c[1] && c[0] > c[2] + 60;
}

class GameOnScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    rs::OpenWindow(800, 600);
    ts::SetHome(ts::BuildDir());
    G.GameNum = 604;
    ts::StdoutCapture quiet;
    // What the loader puts in the slots the game draws.
    G.LoadImgFull(IMG_Sprites, "01-1", 32);
    G.LoadImgFull(IMG_Icons, "icons", 64);
    G.LoadImg(IMG_Particles, "particles", 32);
    G.LoadImgFull(IMG_Sparkles, "stars", 64);
    G.NewLoadFont(51, "bandwidth.png", "3,3,5,7,7,7,7,3,5,5,6,7,3,7,3,7,7,7,7,7,7,7,7,7,7,7");
    G.LoadImg(IMG_MenuBack, "menu_back", 512);
    G.LoadImg(IMG_MenuFront, "menu_front", 512);
    G.LoadImg(IMG_Logo, "logo", 1024);
    ASSERT_EQ(20, ImgFrames[IMG_Sprites]) << "the game data is built with the game";
    G.GameType = 1;
    G.LoadGame();
  }

  // One update of play at the nominal step, then the frame it drew.
  rs::Picture Play(int steps, bool go) {
    for (int i = 0; i < steps; i++) {
      rs::StartDrawing();
      G.SetJoy(VK_Right, go ? 1.0f : 0.0f);
      G.FrameScale = 1;
      G.DoGame();
      G.Ingame();
      if (i + 1 < steps) G.BufferGame();
    }
    rs::Frame();
    return rs::Grab();
  }
};

}  // namespace

TEST_F(GameOnScreen, BallAndSpikesStandWhereTheyCollide) {
  RunData& r = G.RunBlock;
  for (float& s : r.ScaleHistory) s = 1;
  r.CourseX = 300;
  r.SpikeHeight[0] = 2;
  r.SpikeHeight[1] = 6;
  rs::Picture p = Play(20, false);
  Keep(p, "game.png");

  // The ball: its centre and 12 pixels around it are ball, 18 out is not
  // (the collision circle has radius 16).
  const int by = (int)(284 - 32 * r.BounceHeight);
  EXPECT_TRUE(Warm(p, 64, by)) << p.Describe(64, by);
  EXPECT_TRUE(Warm(p, 64 - 11, by)) << p.Describe(53, by);
  EXPECT_TRUE(Warm(p, 64 + 11, by)) << p.Describe(75, by);
  EXPECT_FALSE(Warm(p, 64 + 19, by)) << p.Describe(83, by);
  EXPECT_FALSE(Warm(p, 64 - 19, by)) << p.Describe(45, by);

  // The spikes: the thorn's body just below its centre differs from the sky
  // beside it, at the height its row gives.
  for (int j = 0; j < 2; j++) {
    int x = 300 + 320 * j, y = 284 - 32 * (int)r.SpikeHeight[j];
    const unsigned char* body = p.At(x, y + 8);
    const unsigned char* beside = p.At(x + 40, y + 8);
    int diff = abs(body[0] - beside[0]) + abs(body[1] - beside[1]) + abs(body[2] - beside[2]);
    EXPECT_GT(diff, 60) << p.Describe(x, y + 8) << " vs " << p.Describe(x + 40, y + 8);
  }

  // The top of the sky is its gradient's dark top colour, seen through the
  // faint backdrops.
  const unsigned char* top = p.At(400, 2);
  EXPECT_LT(top[0] + top[1] + top[2], 3 * 120) << p.Describe(400, 2);
}

TEST_F(GameOnScreen, MenuKeepsTheLastSceneAfterACrash) {
  RunData& r = G.RunBlock;
  r.CourseX = 64;
  r.SpikeHeight[0] = 4;
  r.SpikeHeight[1] = 0;
  r.SpikeHeight[2] = 1;
  for (int i = 0; i < 80 && G.EndCode == 0; i++) Play(1, false);
  ASSERT_EQ(1, G.EndCode);
  rs::Picture game = Play(1, true);
  Keep(game, "crash.png");

  auto menu = [] {
    rs::StartDrawing();
    // As while the mode list is open: the logo at half size leaves the
    // scene below and beside it in view.
    G.MenuZoom = 2;
    G.Menu_Background();
    rs::Frame();
    return rs::Grab();
  };
  rs::Picture withScene = menu();
  Keep(withScene, "menu_scene.png");
  // The same menu as before any run: the scene is what differs.
  const float ballX = r.TrailX[99];
  r.TrailX[99] = 0;
  rs::Picture without = menu();
  r.TrailX[99] = ballX;
  Keep(without, "menu_empty.png");
  auto differs = [&](int x, int y) {
    const unsigned char *a = withScene.At(x, y), *b = without.At(x, y);
    return abs(a[0] - b[0]) + abs(a[1] - b[1]) + abs(a[2] - b[2]) > 60;
  };
  const int by = (int)(284 - 32 * r.BounceHeight);
  EXPECT_TRUE(differs(64 + 8, by))
      << withScene.Describe(72, by) << " vs " << without.Describe(72, by);
  for (int j = 1; j < 3; j++) {
    int x = 64 + 320 * j, y = 284 - 32 * (int)r.SpikeHeight[j] + 8;
    EXPECT_TRUE(differs(x, y)) << withScene.Describe(x, y) << " vs " << without.Describe(x, y);
  }
  EXPECT_FALSE(differs(400, 560));
  // The logo sits at the top, centred, with a 16-pixel margin.
  const unsigned char* m = withScene.At(400, 4);
  EXPECT_LT(m[0] + m[1] + m[2], 120) << withScene.Describe(400, 4);
}
