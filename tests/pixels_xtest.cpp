// Every screen of the real game, with its real assets, drawn by the renderer
// and by the plain reference replay of the same draw list: the two pictures
// must be the same to the last pixel. Whatever the renderer does to draw a
// frame faster (blending switched off, quads trimmed, shapes left
// untextured, the sky taken by the clear, textures kept between batches),
// it may not change what is on the screen.
#define GLFW_INCLUDE_NONE
#include <GL/gl.h>
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>
#include <lodepng.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "RenderSupport.h"
#include "TestSupport.h"
#include "VORNSysInternal.h"

namespace {

MyGame& G = ThisGame;

// One update at the nominal 16 ms step.
void Steps(int n) {
  for (int i = 0; i < n; i++) {
    G.ThisTick = G.Mills() - 16;
    G.Update();
  }
}

// The title menu, every page closed, controls released.
void ToMenu() {
  ts::Xdo("keyup Right");
  G.GameMode = GM_Menu;
  G.Overlay = OV_None;
  G.MenuPage = 0;
  G.Paused = 0;
  G.EndCode = 0;
  G.EndBanner = 0;
  G.EndTimer = 0;
  G.LockKeys();
  Steps(20);
}

// A run of Path A from its start, with go held for the given steps.
void RunPathA(int steps) {
  G.ModeCursor = 1;
  G.GameType = 1;
  G.PointerStart = 0;
  G.GameMode = GM_StartRun;
  Steps(1);
  ts::Xdo("keydown Right");
  for (int i = 0; i < steps && G.EndCode == 0; i++) Steps(1);
}

class Pixels : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static ts::TempDir saves;
    setenv("XDG_DATA_HOME", saves.Path().c_str(), 1);
    ScoreServerHost = "localhost:1";
    ts::StdoutCapture quiet;
    // The game's own start-up up to its loop, then the loader run to the
    // end on the built asset tree.
    std::string exe = ts::BuildDir() + "/thornhop";
    G.StartUp(exe.c_str());
    G.ShowFPS = 0;
    if (ASys.RealW != 800 || ASys.RealH != 600) G.SetWindow(800, 600);
    ts::PumpEvents(200);
    for (int i = 0; i < 2000 && G.LoadTo > 0; i++) {
      Steps(1);
      G.RenderGame(G.jscrWide, G.jscrHigh);
    }
    // The keyboard follows the pointer when there is no window manager.
    ts::Xdo("mousemove 400 300");
  }
  static void TearDownTestSuite() {
    ts::Xdo("keyup Right");
    ts::StdoutCapture quiet;
    ASys.Close();
  }

  void SetUp() override {
    ASSERT_EQ(0, G.LoadTo) << "the loader did not finish on " << ts::BuildDir();
    G.Smooth(0);
    G.Setting[SET_Overscan] = 0;
    G.OverscanLevel = 0;
    ToMenu();
  }

  // Renders the list of the last update through the renderer and through
  // the reference, and compares the two pictures.
  static void Compare(const std::string& what) {
    ASSERT_GT(DrawToRT, 5) << what << ": nearly nothing was drawn";
    G.RenderGame(G.jscrWide, G.jscrHigh);
    std::vector<unsigned char> game = rs::ReadBack();
    rs::ReferenceReplay(G.OverscanLevel);
    std::vector<unsigned char> ref = rs::ReadBack();
    ASSERT_EQ(ref.size(), game.size());
    int w = ASys.RealW, h = ASys.RealH;
    long differ = 0, lit = 0;
    std::string first;
    for (size_t i = 0; i < ref.size(); i += 3) {
      if (ref[i] != ref[0] || ref[i + 1] != ref[1] || ref[i + 2] != ref[2]) lit++;
      if (memcmp(&ref[i], &game[i], 3) == 0) continue;
      if (differ++ < 3) {
        int p = (int)(i / 3);
        char buf[128];
        snprintf(buf, sizeof(buf), " (%d,%d) game %d,%d,%d reference %d,%d,%d;", p % w,
                 h - 1 - p / w, game[i], game[i + 1], game[i + 2], ref[i], ref[i + 1],
                 ref[i + 2]);
        first += buf;
      }
    }
    // A picture of one colour would prove nothing about the drawing.
    EXPECT_GT(lit, (long)w * h / 50) << what << ": the picture is nearly empty";
    EXPECT_EQ(0, differ) << what << ": " << differ << " pixels differ:" << first;
    // PIXELS_SHOTS keeps the pictures of every case, to look at.
    if (differ || getenv("PIXELS_SHOTS")) Save(what, w, h, game, ref);
  }

  // Both pictures as PNG files in the build directory, to look at.
  static void Save(std::string what, int w, int h, const std::vector<unsigned char>& game,
                   const std::vector<unsigned char>& ref) {
    for (char& c : what)
      if (c == ' ' || c == ',' || c == '/') c = '_';
    const std::vector<unsigned char>* pics[2] = {&game, &ref};
    const char* names[2] = {"game", "reference"};
    for (int k = 0; k < 2; k++) {
      std::vector<unsigned char> rows((size_t)w * h * 3);
      for (int y = 0; y < h; y++)
        memcpy(&rows[(size_t)y * w * 3], &(*pics[k])[(size_t)(h - 1 - y) * w * 3], (size_t)w * 3);
      std::string path = ts::BuildDir() + "/pixels-" + what + "-" + names[k] + ".png";
      lodepng::encode(path, rows, (unsigned)w, (unsigned)h, LCT_RGB, 8);
    }
  }
};

// Each screen is entered the way its menu entry enters it and left to run a
// little, so that its animations have moved on from their first frame.
struct ScreenCase {
  const char* name;
  std::function<void()> enter;
};

const ScreenCase kScreens[] = {
    {"title menu", [] { Steps(60); }},
    {"mode list",
     [] {
       G.MenuPage = 1;
       G.LockKeys();
       Steps(40);
     }},
    {"run of Path A at step 90", [] { RunPathA(90); }},
    {"run of Path A standing still",
     [] {
       RunPathA(0);
       ts::Xdo("keyup Right");
       Steps(45);
     }},
    {"end banner",
     [] {
       RunPathA(3000);
       if (G.EndCode == 0) G.EndGame(1);
       ts::Xdo("keyup Right");
       Steps(50);
     }},
    {"pause",
     [] {
       RunPathA(40);
       ts::Xdo("keyup Right");
       G.Paused = 1;
       G.PauseSelect = 1;
       G.LockKeys();
       Steps(30);
     }},
    {"credits",
     [] {
       G.Overlay = OV_Credits;
       G.LockKeys();
       Steps(150);
     }},
    {"options",
     [] {
       G.Overlay = OV_Options;
       G.ScreenCursor = 0;
       G.OptionScroll = 0;
       G.LockKeys();
       Steps(30);
     }},
    {"name entry",
     [] {
       G.AskName = 1;
       G.Overlay = OV_NameEntry;
       G.LockKeys();
       Steps(30);
     }},
    {"key redefinition",
     [] {
       G.Overlay = OV_Redefine;
       G.RedefRow = -1;
       G.RedefColumn = 0;
       G.LockKeys();
       Steps(30);
     }},
};

TEST_F(Pixels, EveryScreenMatchesTheReferenceWithNearestFiltering) {
  for (const ScreenCase& s : kScreens) {
    ToMenu();
    G.Smooth(0);
    s.enter();
    Compare(std::string(s.name) + ", nearest");
  }
}

TEST_F(Pixels, EveryScreenMatchesTheReferenceWithLinearFiltering) {
  for (const ScreenCase& s : kScreens) {
    ToMenu();
    G.Smooth(1);
    s.enter();
    Compare(std::string(s.name) + ", linear");
  }
}

// Overscan shrinks the picture: images land off the pixel grid, so any
// shortcut that is only exact on whole pixels shows here.
TEST_F(Pixels, ScreensMatchTheReferenceUnderOverscan) {
  for (const ScreenCase& s : kScreens) {
    ToMenu();
    G.Setting[SET_Overscan] = 7;
    G.OverscanLevel = 7 / 50.0f;
    G.Smooth(s.name[0] == 'r' ? 1 : 0);
    s.enter();
    Compare(std::string(s.name) + ", overscan");
  }
}

// A sky of one opaque colour over the whole view, drawn first, under the
// scenery: the renderer may paint it with the clear. A gradient sky, one
// short of the view, one not quite opaque and one under overscan may not be.
TEST_F(Pixels, SkiesMatchTheReference) {
  struct Sky {
    const char* name;
    float r1, g1, b1, a1, r2, g2, b2, a2;
    float margin;  // beyond the view on every side
    float overscan;
  } skies[] = {
      {"flat sky", 30, 60, 90, 1, 30, 60, 90, 1, 16, 0},
      {"flat sky, white", 255, 255, 255, 1, 255, 255, 255, 1, 16, 0},
      {"gradient sky", 30, 60, 90, 1, 90, 60, 30, 1, 16, 0},
      {"sky short of the view", 30, 60, 90, 1, 30, 60, 90, 1, -2, 0},
      {"translucent sky", 30, 60, 90, 0.9f, 30, 60, 90, 0.9f, 16, 0},
      {"flat sky under overscan", 30, 60, 90, 1, 30, 60, 90, 1, 16, 0.1f},
  };
  for (const Sky& k : skies) {
    G.OverscanLevel = k.overscan;
    G.ResetDraw();
    G.SetCLS(200, 0, 0);
    G.SetGradient(k.r1, k.g1, k.b1, k.a1, k.r2, k.g2, k.b2, k.a2);
    G.Rect(G.jscrWide / 2, G.jscrHigh / 2, G.jscrWide + 2 * k.margin, G.jscrHigh + 2 * k.margin);
    G.ResetDraw();
    for (int i = 0; i < 6; i++) G.DrawImg(IMG_Icons, 100.0f + 110 * i, 300, i);
    G.SetSize(2);
    G.Text(400, 100, std::string("Classic Thornhop"), 1);
    G.BufferGame();
    Compare(k.name);
  }
  G.OverscanLevel = 0;
}

// A frame shown again without an update in between is drawn the same way:
// nothing the renderer keeps from one frame (cached textures, the state it
// left behind) changes the next.
TEST_F(Pixels, ARepeatedFrameMatchesTheReferenceAgain) {
  RunPathA(60);
  Compare("run, first frame");
  Compare("run, drawn again");
  G.Overlay = OV_NameEntry;
  G.AskName = 1;
  G.LockKeys();
  Steps(5);
  Compare("name entry after the run");
}

}  // namespace
