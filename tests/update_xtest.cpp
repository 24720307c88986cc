// The frame update with a real window and mouse: the pressed state it hands
// the screens belongs to the same poll as the pointer position.
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include "ShellSupport.h"

namespace {

TEST(FrameUpdate, PressAndPointerComeFromTheSamePoll) {
  {
    ts::StdoutCapture quiet;
    ThisGame.Begin(604, "Classic Thornhop");
  }
  ts::PumpEvents(50);
  shell::PlainScreen();
  ThisGame.LoadTo = 0;
  ThisGame.GameMode = 99;  // no screen: only the update's own work
  ThisGame.Overlay = OV_None;
  ThisGame.EndCode = 0;
  ThisGame.EndTimer = 0;
  ThisGame.SavePending = 0;

  ts::Xdo("mousemove --window " + std::to_string(ts::WindowId()) + " 200 150");
  for (int i = 0; i < 5; i++) {
    ts::PumpEvents(20);
    ThisGame.Update();
  }
  EXPECT_EQ(0, ThisGame.MouseDownAll);
  ts::Xdo("click 1");
  bool seen = false;
  for (int i = 0; i < 100 && !seen; i++) {
    ts::PumpEvents(20);
    ThisGame.Update();
    // The update that polls the press hands it on in the same step.
    EXPECT_EQ(ThisGame.mdall(), ThisGame.MouseDownAll) << "update " << i;
    seen = ThisGame.MouseDownAll == 1;
  }
  EXPECT_TRUE(seen);
  {
    ts::StdoutCapture quiet;
    ASys.Close();
  }
}

}  // namespace
