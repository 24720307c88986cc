// The title menu in a real window: real key presses reach it through the
// default bindings, and starting a run from the keyboard moves the pointer
// off the window.
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <cstring>

#include "ShellSupport.h"
#include "VORNSysInternal.h"

namespace {

class MenuWindow : public ::testing::Test {
 protected:
  // Starts game 604 with its start-up output hidden, pumps 50 ms of window events, then restores
  // the default bindings, clears both lock arrays and forces the title menu onto page 0 with
  // MenuCursor 0 and ModeCursor 2 on an 800 x 600 screen.
  void SetUp() override {
    {
      ts::StdoutCapture quiet;
      ThisGame.Begin(604, "Classic Thornhop");
    }
    ts::PumpEvents(50);
    ThisGame.FlushKeys();
    ThisGame.KeyDefaults();
    memset(ThisGame.KeyLock, 0, sizeof(ThisGame.KeyLock));
    memset(ThisGame.MouseLock, 0, sizeof(ThisGame.MouseLock));
    ThisGame.GameMode = GM_Menu;
    ThisGame.Overlay = OV_None;
    ThisGame.MenuPage = 0;
    ThisGame.MenuCursor = 0;
    ThisGame.ModeCursor = 2;
    ThisGame.SendPending = -1;
    ThisGame.jscrWide = 800;
    ThisGame.jscrHigh = 600;
  }
  void TearDown() override {
    // Releases every key the tests tap, so a test that stopped mid-press leaves nothing held for
    // the next one.
    ts::Xdo("keyup Down Up Return Escape");
    ts::StdoutCapture quiet;
    ASys.Close();
  }
  // Taps a key, polls until the poll sees it and runs one menu step, then
  // runs a step with it released.
  void Press(const char* key, bool (*seen)()) {
    ASSERT_EQ(0, ts::Xdo(std::string("key ") + key));
    ASSERT_TRUE(ts::PollUntil(seen, 2000)) << key;
    Step();
    // Both steps are needed: the first step sees the press, and this wait lets the second step see
    // the key up, so the next Press starts from a released state.
    ASSERT_TRUE(ts::PollUntil(
        [] {
          return ASys.Keyv[10] == 0 && ASys.Keyv[99] == 0 && ThisGame.Joy(VK_Up) == 0 &&
                 ThisGame.Joy(VK_Down) == 0;
        },
        2000));
    Step();
  }
  // Runs one menu frame: latches the pointer buttons, starts a fresh draw list, runs the menu and
  // buffers the result.
  void Step() {
    ThisGame.MouseDownAll = ThisGame.mdall();
    ThisGame.ResetDraw();
    ThisGame.DoMenu();
    ThisGame.BufferGame();
  }
};

// Down then Up brings MenuCursor back to 0, Return on entry 0 opens the mode list (page 1), and Up
// there moves ModeCursor from 2 to 1.
TEST_F(MenuWindow, DefaultBindingsDriveBothListsFromTheKeyboard) {
  Press("Down", [] { return ThisGame.Joy(VK_Down) == 1; });
  EXPECT_EQ(1, ThisGame.MenuCursor);
  Press("Up", [] { return ThisGame.Joy(VK_Up) == 1; });
  EXPECT_EQ(0, ThisGame.MenuCursor);
  Press("Return", [] { return ThisGame.Joy(VK_Button1) == 1; });
  EXPECT_EQ(1, ThisGame.MenuPage);

  Press("Up", [] { return ThisGame.Joy(VK_Up) == 1; });
  EXPECT_EQ(1, ThisGame.ModeCursor);
  // Escape must show both as the start control and as raw key slot 99 before the step runs.
  Press("Escape", [] { return ThisGame.Joy(VK_Start) == 1 && ASys.Keyv[99] == 1; });
  EXPECT_EQ(0, ThisGame.MenuPage) << "Escape goes back from the mode list";
  EXPECT_EQ(GM_Menu, ThisGame.GameMode);
  EXPECT_EQ(0, ThisGame.GameBreak) << "the same press must not also quit";
}

TEST_F(MenuWindow, StartingWithTheKeyboardMovesThePointerAway) {
  ThisGame.MenuPage = 1;
  int w = 0, h = 0;
  glfwGetWindowSize(window, &w, &h);
  // The pointer starts inside the window, a third of the way down, so the final check shows that
  // the keyboard start moved it.
  glfwSetCursorPos(window, w / 2, h / 3);
  ts::PumpEvents(50);
  double x = 0, y = 0;
  glfwGetCursorPos(window, &x, &y);
  ASSERT_LT(x, w);

  Press("Return", [] { return ThisGame.Joy(VK_Button1) == 1; });
  // ModeCursor was left at 2 by SetUp, so the run starts with GameType 2.
  EXPECT_EQ(GM_StartRun, ThisGame.GameMode);
  EXPECT_EQ(2, ThisGame.GameType);
  EXPECT_EQ(0, ThisGame.PointerStart);
  glfwGetCursorPos(window, &x, &y);
  EXPECT_GT(x, w) << "the pointer waits just off the right edge";
}

}  // namespace
