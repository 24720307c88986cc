/*
 * Drives a real GLFW window on an X display. Each test opens the game window with Begin, sends key
 * and pointer events through ts::Xdo, and checks what PollInput, GetKey, the fullscreen switch and
 * Render make of them. Events arrive asynchronously, so tests either wait with PollUntil or use
 * SendAndDeliver, which lets a press and its release both land before the next PollInput. Most
 * tests check that a tap or click between two polls counts for exactly one poll, and that a held
 * key acts once per press.
 */
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "TestSupport.h"
#include "VORNSysInternal.h"

namespace {

class RealWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ts::StdoutCapture quiet;
    ThisGame.Begin(604, "Classic Thornhop");
    ts::PumpEvents(50);
  }
  void TearDown() override {
    // Releases every key a test may press, so a test that fails midway leaves nothing held for the
    // next window.
    ts::Xdo("keyup Right space F1 F11 Escape");
    ts::StdoutCapture quiet;
    ASys.Close();
  }
};

// Runs game updates (event pump and poll) for about ms milliseconds.
void Updates(int ms) {
  // A condition that never holds makes PollUntil run for the whole time given.
  ts::PollUntil([] { return false; }, ms);
}

// Sends the events of args, then moves the pointer to a new spot and pumps
// events until the window has seen the move: X delivers events in order, so
// everything sent before it has arrived too. No poll runs meanwhile.
void SendAndDeliver(const std::string& args) {
  // Each call moves the spot 7 pixels and wraps below 207 (10, 17, 24, …), so it always differs
  // from the last one and the window is sure to report a new position.
  static int spot = 10;
  spot = spot % 200 + 7;
  ts::Xdo(args + " mousemove --window " + std::to_string(ts::WindowId()) + " " +
          std::to_string(spot) + " 33");
  int start = ThisGame.Mills();
  double x = -1, y = -1;
  do {
    // Only GLFW's event pump runs here, not the game's poll, so the press and the release both
    // land before the test's next PollInput.
    glfwPollEvents();
    glfwGetCursorPos(window, &x, &y);
    if ((int)x == spot && (int)y == 33) return;
    usleep(2000);
  } while (ThisGame.Mills() - start < 5000);
  ADD_FAILURE() << "the window never saw the pointer move after: " << args;
}

}  // namespace

TEST_F(RealWindow, TapBetweenTwoPollsCountsForExactlyOnePoll) {
  ThisGame.SetKey(10, GLFW_KEY_SPACE);
  struct Case {
    const char* key;
    int keyv;
  };
  const Case cases[] = {{"space", 10}, {"Return", 98}, {"Return", 10},
                        {"F4", 100},   {"Escape", 99}, {"F10", 66}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    ThisGame.PollInput(0);
    ASSERT_EQ(0, ASys.Keyv[c.keyv]);
    SendAndDeliver(std::string("key ") + c.key);
    // Cleared before each poll so the F4 case shows that the tap itself, through Keyv[100], sets
    // it.
    ThisGame.GameBreak = 0;
    ThisGame.PollInput(0);
    EXPECT_EQ(1, ASys.Keyv[c.keyv]) << "the tap came and went between two polls";
    if (c.key == std::string("space")) {
      EXPECT_FLOAT_EQ(1.0f, ThisGame.Joy(VK_Button1)) << "bound to virtual key 10";
    }
    if (c.keyv == 100) {
      EXPECT_EQ(1, ThisGame.GameBreak);
    }
    if (c.keyv == 66) {
      EXPECT_EQ(1, ASys.ScreenshotRequest);
    }
    // Every read until the next poll agrees with this one.
    EXPECT_EQ(1, ThisGame.PlayKey(c.keyv));
    // No release event arrives at this poll; the release was taken together with the press, and
    // this poll must still clear the entry.
    ThisGame.PollInput(0);
    EXPECT_EQ(0, ASys.Keyv[c.keyv]) << "a tap counts once";
    if (c.keyv == 66) {
      // Several updates can run before a frame is drawn.
      EXPECT_EQ(1, ASys.ScreenshotRequest) << "kept until the renderer saves the frame";
      ASys.ScreenshotRequest = 0;
    }
    EXPECT_FLOAT_EQ(0.0f, ThisGame.Joy(VK_Button1));
  }
  ThisGame.GameBreak = 0;
}

TEST_F(RealWindow, QuickClickActsWhereItWasMade) {
  // The virtual screen of an 800 x 600 window: one unit per pixel.
  ASys.VirtualW = 800;
  ASys.CentreX = 400;
  ASys.CentreY = 300;
  ThisGame.PollInput(0);
  // Click at (120, 90), then the pointer moves on before the next poll.
  SendAndDeliver("mousemove --window " + std::to_string(ts::WindowId()) + " 120 90 click 1");
  // The click was made at (120, 90) and the pointer then moved on to SendAndDeliver's spot, yet
  // this poll must report the click's place.
  ThisGame.PollInput(0);
  EXPECT_EQ(1, ThisGame.MouseDown());
  EXPECT_NEAR(120, ThisGame.MouseX(), 1.0);
  EXPECT_NEAR(90, ThisGame.MouseY(), 1.0);
  // The next poll follows the pointer again.
  ThisGame.PollInput(0);
  EXPECT_EQ(0, ThisGame.MouseDown());
  EXPECT_GT(std::abs(ThisGame.MouseX() - 120), 2.0f);
}

TEST_F(RealWindow, MouseClickBetweenTwoPollsCountsOnce) {
  ThisGame.PollInput(0);
  ASSERT_EQ(0, ThisGame.MouseDown());
  SendAndDeliver("click 1");
  ThisGame.PollInput(0);
  EXPECT_EQ(1, ThisGame.MouseDown());
  EXPECT_EQ(1, ThisGame.mdall());
  ThisGame.PollInput(0);
  EXPECT_EQ(0, ThisGame.MouseDown());
}

TEST_F(RealWindow, TapSeenByKeyCapture) {
  ThisGame.LockForGet();
  Updates(30);
  ASSERT_EQ(-1, ThisGame.GetKey());
  SendAndDeliver("key x");
  ThisGame.PollInput(0);
  EXPECT_EQ(GLFW_KEY_X, ThisGame.GetKey());
}

// X repeats a held key, and a window created while it is held receives the
// repeat as a first press.
TEST_F(RealWindow, HeldF11SwitchesOnceAndEachNewPressSwitchesAgain) {
  isFullscreen = 0;
  Updates(50);
  int switches = 0, last = isFullscreen;
  ASSERT_EQ(0, ts::Xdo("keydown F11"));
  int start = ThisGame.Mills();
  // Held for 2.5 s, X sends repeated presses; every change of isFullscreen is counted, and only
  // the first press may switch.
  while (ThisGame.Mills() - start < 2500) {
    Updates(10);
    if (isFullscreen != last) switches++;
    last = isFullscreen;
  }
  ts::Xdo("keyup F11");
  Updates(100);
  EXPECT_EQ(1, switches) << "held for 2.5 s";
  EXPECT_EQ(1, isFullscreen);

  ASSERT_EQ(0, ts::Xdo("key F11"));
  EXPECT_TRUE(ts::PollUntil([] { return isFullscreen == 0; }, 3000)) << "a second press";
  Updates(300);
  EXPECT_EQ(0, isFullscreen);
  ASSERT_NE(nullptr, window);
}

TEST_F(RealWindow, KeyPressReachesHardWiredKeysAndVirtualKeys) {
  ThisGame.SetKey(1, GLFW_KEY_RIGHT);
  ASSERT_EQ(0, ts::Xdo("keydown Right"));
  // Binding column 1 to Right makes the same press that sets Keyv[5] drive VK_Right as well.
  EXPECT_TRUE(ts::PollUntil([] { return ASys.Keyv[5] == 1; }, 2000));
  EXPECT_FLOAT_EQ(1.0f, ThisGame.Joy(VK_Right));
  EXPECT_EQ(1, ThisGame.PlayKey(HK_Right));
  EXPECT_EQ(1, ThisGame.Active) << "the focused window makes the game active";
  ts::Xdo("keyup Right");
  EXPECT_TRUE(ts::PollUntil([] { return ASys.Keyv[5] == 0; }, 2000));
  EXPECT_FLOAT_EQ(0.0f, ThisGame.Joy(VK_Right));
}

TEST_F(RealWindow, CaptureIgnoresWhatWasHeldWhenItBegan) {
  ts::Xdo("keydown space");
  ASSERT_TRUE(ts::PollUntil([] { return ASys.Keyv[10] == 1; }, 2000));
  // The capture begins while Space is held, so neither the hold nor its release may be reported;
  // only a fresh press afterwards is.
  ThisGame.LockForGet();
  for (int i = 0; i < 5; i++) {
    Updates(10);
    EXPECT_EQ(-1, ThisGame.GetKey()) << "Space was held when the capture began";
  }
  ts::Xdo("keyup space");
  Updates(50);
  EXPECT_EQ(-1, ThisGame.GetKey());
  ts::Xdo("keydown space");
  int code = -1;
  for (int i = 0; i < 100 && code < 0; i++) {
    Updates(10);
    code = ThisGame.GetKey();
  }
  EXPECT_EQ(GLFW_KEY_SPACE, code);
  ts::Xdo("keyup space");
}

TEST_F(RealWindow, PointerIsMappedToVirtualUnits) {
  // The renderer keeps the virtual screen; these are its values for an
  // 800 x 600 window.
  ASys.VirtualW = 800;
  ASys.CentreX = 400;
  ASys.CentreY = 300;
  ts::Xdo(std::string("mousemove --window ") + std::to_string(ts::WindowId()) + " 200 150");
  ASSERT_TRUE(
      ts::PollUntil([] { return ThisGame.MouseX() > 190 && ThisGame.MouseX() < 210; }, 2000));
  EXPECT_NEAR(200, ThisGame.MouseX(), 1.0);
  EXPECT_NEAR(150, ThisGame.MouseY(), 1.0);
  EXPECT_EQ(0, ThisGame.MouseDown());
  EXPECT_FLOAT_EQ(-100, ASys.Touch[3]) << "previous position while the button is up";
  EXPECT_FLOAT_EQ(0, ASys.Touch[8]);

  ts::Xdo("mousedown 1");
  ASSERT_TRUE(ts::PollUntil([] { return ThisGame.MouseDown() == 1; }, 2000));
  ThisGame.PollInput(0);
  // MouseHeld counts polls with the button down: the poll that saw the press plus this one make at
  // least 2.
  EXPECT_GE(ThisGame.MouseHeld(), 2);
  EXPECT_EQ(1, ThisGame.mdall());
  ts::Xdo("mouseup 1");
  EXPECT_TRUE(ts::PollUntil([] { return ThisGame.MouseDown() == 0; }, 2000));
  EXPECT_EQ(0, ThisGame.MouseHeld());
}

TEST_F(RealWindow, CloseRequestQuits) {
  ThisGame.GameBreak = 0;
  std::string cmd = std::string(getenv("X11CLOSE") ? getenv("X11CLOSE") : "") + " " +
                    std::to_string(ts::WindowId());
  ASSERT_EQ(0, system(cmd.c_str()));
  EXPECT_TRUE(ts::PollUntil([] { return ThisGame.GameBreak == 1; }, 2000));
  // The close request sets the same Keyv[100] entry that the F4 tap sets.
  EXPECT_EQ(1, ASys.Keyv[100]);
}

TEST_F(RealWindow, F1TogglesTheRateOverlayOncePerPress) {
  ThisGame.ShowFPS = 0;
  ts::Xdo("keydown F1");
  ASSERT_TRUE(ts::PollUntil([] { return ASys.Keyv[68] == 1; }, 2000));
  for (int i = 0; i < 5; i++) ThisGame.PollInput(0);
  EXPECT_EQ(1, ThisGame.ShowFPS);
  ts::Xdo("keyup F1");
  ASSERT_TRUE(ts::PollUntil([] { return ASys.Keyv[68] == 0; }, 2000));
  // A second press toggles back.
  ts::Xdo("keydown F1");
  ts::PollUntil([] { return ThisGame.ShowFPS == 0; }, 2000);
  EXPECT_EQ(0, ThisGame.ShowFPS);
  ts::Xdo("keyup F1");
}

TEST_F(RealWindow, ScreenshotNameIsRewrittenEveryPoll) {
  // The name is rebuilt on every PollInput from the home directory, so this poll picks up the new
  // home.
  ts::SetHome("/some/where");
  ThisGame.GameNum = 604;
  ThisGame.PollInput(0);
  std::string name = ASys.ScreenshotName;
  EXPECT_EQ(0u, name.find("/some/where/Screenshot_604_"));
  EXPECT_EQ(".png", name.substr(name.size() - 4));
  // year-month-day_hour-minute-second
  EXPECT_EQ(strlen("/some/where/Screenshot_604_2026-12-12_14-18-21.png"), name.size());
}

TEST_F(RealWindow, ScreenshotNameNeverOverruns) {
  std::string longHome(4000, 'h');
  ts::SetHome(longHome);
  ThisGame.PollInput(0);
  std::string name = ASys.ScreenshotName;
  // The whole 4016-character prefix must survive, and the length must stay below the buffer's
  // size, which leaves room for the terminating zero.
  EXPECT_EQ(0u, name.find(longHome + "/Screenshot_604_"));
  EXPECT_LT(name.size(), sizeof(ASys.ScreenshotName));
}

TEST_F(RealWindow, KeyNameTable) {
  EXPECT_EQ("F11", KeyName[300]);
  EXPECT_EQ("???", KeyName[160]);
  EXPECT_EQ("Space", KeyName[32]);
  EXPECT_EQ("\\", KeyName[92]);
  EXPECT_EQ("Num Enter", KeyName[335]);
  EXPECT_EQ("Menu", KeyName[348]);
  EXPECT_EQ("[ Escape ]", ThisGame.KeyName(256));
}

TEST_F(RealWindow, FullscreenTwiceReturnsToACentredWindow) {
  // After two switches the window must be 800 x 600 and centred on the primary monitor's mode: on
  // 1920 x 1080 it sits at (560, 240).
  ASys.SetScreen(640, 480);
  ASys.FlipFull();
  EXPECT_EQ(1, isFullscreen);
  EXPECT_EQ(800, ASys.RealW) << "the requested size until the renderer reads the framebuffer";
  ASys.FlipFull();
  EXPECT_EQ(0, isFullscreen);
  int w = 0, h = 0, x = 0, y = 0;
  glfwGetWindowSize(window, &w, &h);
  glfwGetWindowPos(window, &x, &y);
  EXPECT_EQ(800, w);
  EXPECT_EQ(600, h);
  const GLFWvidmode* mode = glfwGetVideoMode(glfwGetPrimaryMonitor());
  EXPECT_EQ(mode->width / 2 - 400, x);
  EXPECT_EQ(mode->height / 2 - 300, y);
}

TEST_F(RealWindow, TappedScreenshotKeyWaitsForTheNextFrame) {
  ts::TempDir dir;
  ThisGame.PollInput(0);
  ASys.ScreenshotRequest = 0;
  SendAndDeliver("key F10");
  // Two updates can run before a frame is presented: the second one no
  // longer sees the key, and the request must survive it.
  ThisGame.PollInput(0);
  ThisGame.PollInput(0);
  EXPECT_EQ(1, ASys.ScreenshotRequest);
  std::string path = dir.File("shot.png");
  snprintf(ASys.ScreenshotName, sizeof(ASys.ScreenshotName), "%s", path.c_str());
  {
    ts::StdoutCapture quiet;
    // This Render writes the file and takes the request; the second Render must then write
    // nothing.
    ThisGame.Render();
  }
  EXPECT_EQ(0, access(path.c_str(), F_OK)) << "the frame saved no screenshot";
  EXPECT_EQ(0, ASys.ScreenshotRequest) << "the frame took the request";
  unlink(path.c_str());
  {
    ts::StdoutCapture quiet;
    ThisGame.Render();
  }
  EXPECT_NE(0, access(path.c_str(), F_OK)) << "one tap, one screenshot";
}
