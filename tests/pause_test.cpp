// The pause menu: resume, quit and options by keys, controller and pointer,
// the highlight, the latches, and the button row sinking after a while
// without input.
#include <gtest/gtest.h>

#include "ShellSupport.h"
#include "VORNSysInternal.h"

namespace {

using shell::Hold;
using shell::Played;

const float kRowY = 600 - 128;  // the button row when in view

class Pause : public ::testing::Test {
 protected:
  void SetUp() override {
    shell::PlainScreen();
    ThisGame.GameMode = GM_Playing;
    ThisGame.Paused = 1;
    ThisGame.PauseSelect = 1;
    ThisGame.PauseSlide = 0;
    ThisGame.PauseIdle = 0;
    ThisGame.PauseSpin = 0;
    ThisGame.Overlay = OV_None;
    ThisGame.EndCode = 0;
    ThisGame.EndTimer = 0;
    sounds_.Mark();
  }
  void Step() {
    shell::ClearDraws();
    ThisGame.PauseMenu();
  }
  // Button records of the icon sheet drawn in the last step, by frame.
  const double* Icon(int frame) {
    for (const double* r : shell::Records(DK_Image, 50))
      if (r[29] == frame) return r;
    return nullptr;
  }
  shell::Sounds sounds_;
};

TEST_F(Pause, EachButtonActsFromKeysAndController) {
  struct Case {
    int select;
    int control;
    int paused, endCode, overlay;
  };
  const Case cases[] = {
      {1, 8, 0, 0, 0},   {1, 10, 0, 0, 0}, {1, 11, 0, 0, 0}, {1, 9, 0, 0, 0},
      {0, 10, 0, -1, 0}, {0, 8, 0, -1, 0}, {2, 10, 1, 0, 1}, {2, 9, 1, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("button " + std::to_string(c.select) + " control " + std::to_string(c.control));
    SetUp();
    ThisGame.PauseSelect = c.select;
    ThisGame.PauseIdle = -100;
    Hold(c.control);
    Step();
    EXPECT_EQ(c.paused, ThisGame.Paused);
    EXPECT_EQ(c.endCode, ThisGame.EndCode);
    EXPECT_EQ(c.overlay, ThisGame.Overlay);
    EXPECT_EQ(0, ThisGame.PauseIdle) << "input wakes the row";
    EXPECT_EQ(1, ThisGame.KeyLock[10]);
    EXPECT_EQ(1, ThisGame.MouseLock[50]) << "every action locks the controls";
    std::vector<Played> played = sounds_.Since();
    ASSERT_EQ(1u, played.size());
    EXPECT_EQ(98, played[0].slot);
    EXPECT_FLOAT_EQ(1.0f, played[0].pitch);
  }
}

TEST_F(Pause, QuitEndsTheRunWithTheQuitBanner) {
  ThisGame.PauseSelect = 0;
  Hold(10);
  Step();
  EXPECT_EQ(-1, ThisGame.EndCode);
  EXPECT_EQ(-1, ThisGame.EndBanner);
  EXPECT_EQ(0, ThisGame.EndTimer);
}

TEST_F(Pause, ControlsHeldWhenPausingDoNothingUntilReleased) {
  ThisGame.LockKeys();  // as pausing leaves them
  Hold(8);              // Escape still down from the pause
  for (int i = 0; i < 5; i++) Step();
  EXPECT_EQ(1, ThisGame.Paused);
  Hold(8, 0.4f);  // between the release and press thresholds
  Step();
  EXPECT_EQ(1, ThisGame.Paused);
  Hold(8, 0.2f);
  Step();
  Hold(8);
  Step();
  EXPECT_EQ(0, ThisGame.Paused);
}

TEST_F(Pause, LeftAndRightMoveTheHighlightOncePerPressAndWrap) {
  struct Case {
    int start, control, end;
  };
  const Case cases[] = {{1, 1, 2}, {2, 1, 0}, {1, 3, 0}, {0, 3, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE("from " + std::to_string(c.start) + " control " + std::to_string(c.control));
    SetUp();
    ThisGame.PauseSelect = c.start;
    ThisGame.PauseIdle = -100;
    Hold(c.control);
    Step();
    EXPECT_EQ(c.end, ThisGame.PauseSelect);
    EXPECT_EQ(0, ThisGame.PauseIdle);
    std::vector<Played> played = sounds_.Since();
    ASSERT_EQ(1u, played.size());
    EXPECT_EQ(99, played[0].slot);
    EXPECT_GE(played[0].pitch, 0.8f);
    EXPECT_LE(played[0].pitch, 1.2f);
    Step();
    Step();
    EXPECT_EQ(c.end, ThisGame.PauseSelect) << "a held direction moves once";
    shell::ReleaseAll();
    Step();
    Hold(c.control);
    Step();
    EXPECT_NE(c.end, ThisGame.PauseSelect);
  }
}

TEST_F(Pause, HighlightedButtonIsDrawnBigger) {
  Step();
  const double* resume = Icon(0);
  const double* quit = Icon(1);
  ASSERT_TRUE(resume && quit);
  EXPECT_DOUBLE_EQ(1.5 * quit[3], resume[3]);
  EXPECT_NEAR(400 - rw2, resume[1], 0.01);
  EXPECT_NEAR(200 - rw2, quit[1], 0.01);
  EXPECT_NEAR(kRowY - rh2, resume[2], 0.01);
  EXPECT_NE(nullptr, shell::FindText(shell::TextsDrawn(), "Paused!"));
}

TEST_F(Pause, ClickingAButtonFiresIt) {
  struct Case {
    float x;
    int paused, endCode, overlay;
  };
  const Case cases[] = {{400, 0, 0, 0}, {200, 0, -1, 0}, {600, 1, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE("x " + std::to_string(c.x));
    SetUp();
    ThisGame.LockKeys();  // the pointer does not wait for a release
    shell::Pointer(c.x + 20, kRowY - 20, true);
    Step();
    EXPECT_EQ(c.paused, ThisGame.Paused);
    EXPECT_EQ(c.endCode, ThisGame.EndCode);
    EXPECT_EQ(c.overlay, ThisGame.Overlay);
  }
}

TEST_F(Pause, PointerBesideTheButtonsDoesNothing) {
  shell::Pointer(300, kRowY, true);
  Step();
  EXPECT_EQ(1, ThisGame.Paused);
  EXPECT_EQ(OV_None, ThisGame.Overlay);
}

TEST_F(Pause, RowSinksAfter360StepsWithoutInputAndComesBackOnInput) {
  for (int s = 1; s <= 359; s++) Step();
  EXPECT_EQ(0, ThisGame.PauseSlide);
  Step();
  EXPECT_EQ(4, ThisGame.PauseSlide);
  Step();
  EXPECT_EQ(8, ThisGame.PauseSlide);
  // Drawn where it stood before the step's movement.
  EXPECT_NEAR(kRowY + 4 - rh2, Icon(0)[2], 0.01);

  for (int s = 0; s < 200; s++) Step();
  EXPECT_EQ(480, ThisGame.PauseSlide) << "sinks no further than off screen";
  EXPECT_EQ(1, ThisGame.Paused);

  // A click anywhere brings it back within a few steps.
  shell::Pointer(10, 10, true);
  Step();
  shell::PointerUp();
  for (int s = 0; s < 7; s++) Step();
  EXPECT_EQ(32, ThisGame.PauseSlide);
  Step();
  EXPECT_EQ(0, ThisGame.PauseSlide);

  // So does a direction.
  ThisGame.PauseIdle = -400;
  ThisGame.PauseSlide = 480;
  Hold(1);
  Step();
  EXPECT_EQ(0, ThisGame.PauseIdle);
  Step();
  EXPECT_EQ(416, ThisGame.PauseSlide);
}

TEST_F(Pause, IdleTimeCarriesOverToTheNextPause) {
  ThisGame.PauseIdle = -500;
  ThisGame.PauseSlide = 480;
  ThisGame.Paused = 0;
  ThisGame.Paused = 1;  // paused again later
  Step();
  EXPECT_EQ(480, ThisGame.PauseSlide);
}

TEST_F(Pause, LongIdlePauseKeepsTheRowHidden) {
  ThisGame.PauseSlide = 480;
  ThisGame.PauseIdle = -2147483000;  // a pause left open for a very long time
  for (int s = 0; s < 2000; s++) Step();
  EXPECT_EQ(480, ThisGame.PauseSlide);
  EXPECT_LT(ThisGame.PauseIdle, -359);
}

TEST_F(Pause, OptionsCogTurnsAgainstItsHub) {
  Step();
  Step();
  EXPECT_EQ(2, ThisGame.PauseSpin);
  const double* cog = Icon(3);
  const double* hub = Icon(4);
  ASSERT_TRUE(cog && hub);
  EXPECT_DOUBLE_EQ(-2, cog[18]);
  EXPECT_DOUBLE_EQ(2, hub[18]);
  EXPECT_NEAR(600 - rw2, hub[1], 0.01);
  ThisGame.PauseSpin = 359;
  Step();
  EXPECT_EQ(0, ThisGame.PauseSpin);
}

}  // namespace

namespace {

TEST_F(Pause, HeldPointerFiresOnce) {
  // The poll counts the polls a press has been down; the menu sees every
  // step of a press held on the options button.
  int fired = 0;
  for (int held = 1; held <= 20; held++) {
    shell::Pointer(600, kRowY, true);
    ASys.Touch[7] = (float)held;
    ThisGame.Overlay = OV_None;
    Step();
    if (ThisGame.Overlay == OV_Options) fired++;
  }
  EXPECT_EQ(1, fired);
  EXPECT_EQ(1u, sounds_.Since().size()) << "one select sound, not one per step";
  // Let go and press again: it fires again.
  shell::PointerUp();
  ASys.Touch[7] = 0;
  ThisGame.Overlay = OV_None;
  Step();
  shell::Pointer(600, kRowY, true);
  ASys.Touch[7] = 1;
  Step();
  EXPECT_EQ(OV_Options, ThisGame.Overlay);
}

}  // namespace
