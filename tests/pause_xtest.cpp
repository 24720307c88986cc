// The pause menu with a real window and a real mouse: a press held on a
// button fires it once; the next press fires it again.
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include "ShellSupport.h"

namespace {

class PauseWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    {
      ts::StdoutCapture quiet;
      ThisGame.Begin(604, "Classic Thornhop");
    }
    ts::PumpEvents(50);
    shell::PlainScreen();
    ASys.VirtualW = 800;
    ASys.CentreX = 400;
    ASys.CentreY = 300;
    ThisGame.GameMode = GM_Playing;
    ThisGame.Paused = 1;
    ThisGame.PauseSelect = 1;
    ThisGame.PauseSlide = 0;
    ThisGame.PauseIdle = 0;
    ThisGame.Overlay = OV_None;
    ThisGame.EndCode = 0;
  }
  void TearDown() override {
    ts::Xdo("mouseup 1");
    ts::StdoutCapture quiet;
    ASys.Close();
  }
  // One update of the pause menu as the frame update runs it; returns 1
  // when the options button fired (and closes the page it opened).
  static int Step() {
    glfwPollEvents();
    ThisGame.MouseDownAll = ThisGame.mdall();
    ThisGame.PollInput(0);
    shell::ClearDraws();
    ThisGame.PauseMenu();
    int fired = ThisGame.Overlay == OV_Options ? 1 : 0;
    ThisGame.Overlay = OV_None;
    ThisGame.Rest(16);
    return fired;
  }
};

TEST_F(PauseWindow, HeldPressOnOptionsFiresOnce) {
  ts::Xdo("mousemove --window " + std::to_string(ts::WindowId()) + " 600 472");
  for (int i = 0; i < 10; i++) Step();
  ASSERT_NEAR(600, ThisGame.MouseX(), 2);

  ts::Xdo("mousedown 1");
  int fired = 0;
  int start = ThisGame.Mills();
  while (ThisGame.Mills() - start < 800) fired += Step();
  EXPECT_GE(ThisGame.MouseDown(), 1) << "still held";
  EXPECT_EQ(1, fired);

  ts::Xdo("mouseup 1");
  for (int i = 0; i < 10; i++) fired += Step();
  ts::Xdo("click 1");
  for (int i = 0; i < 20; i++) fired += Step();
  EXPECT_EQ(2, fired) << "a new press fires again";
}

}  // namespace
