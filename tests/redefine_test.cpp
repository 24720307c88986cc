// The key redefinition page without a window: moving the cursor over the
// pad, the test period, leaving by "Save", Escape or the pointer, and
// capturing a controller button.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "ShellSupport.h"
#include "VORNSysInternal.h"

namespace {

using shell::Hold;

// Hard-wired key codes the page navigates with.
enum { kUp = 0, kLeft = 3, kRight = 5, kDown = 8, kButton1 = 10 };

// Each test starts on the open redefinition page with the cursor on row -1 (Test), all timers and
// the pending save cleared and keys locked, then runs one update so the page has drawn once before
// the test acts.
class Redefine : public ::testing::Test {
 protected:
  void SetUp() override {
    shell::PlainScreen();
    // Zeroing JoyState marks no controller as present, so nothing left from an earlier test is
    // read as a button; TearDown zeroes it again.
    memset(ASys.JoyState, 0, sizeof(ASys.JoyState));
    ThisGame.KeyDefaults();
    ThisGame.Overlay = OV_Redefine;
    ThisGame.RedefRow = -1;
    ThisGame.RedefColumn = 0;
    ThisGame.TestTimer = 0;
    ThisGame.CaptureTimer = 0;
    ThisGame.SavePending = 0;
    // A key still down from the options row starts nothing until it is let go (see
    // ButtonHeldFromTheOptionsStartsNothingUntilPressedAgain).
    ThisGame.LockKeys();  // as the options row leaves them
    Step();
  }
  void TearDown() override { memset(ASys.JoyState, 0, sizeof(ASys.JoyState)); }
  // One update of the page, while it is shown.
  void Step() {
    // Draw records are cleared before each update, so Records and TextsDrawn hold only this
    // update's drawing; once the overlay leaves OV_Redefine a step runs nothing.
    shell::ClearDraws();
    if (ThisGame.Overlay == OV_Redefine) ThisGame.RedefineKeys();
  }
  // A press is two updates, one with the key down and one after its release, so actions taken on
  // either edge have happened when it returns.
  void Press(int key) {
    shell::Key(key, true);
    Step();
    shell::Key(key, false);
    Step();
  }
  void Click(float x, float y) {
    shell::Pointer(x, y, true);
    Step();
    shell::PointerUp();
    Step();
  }
  // A live controller 0 (present and seen at rest), as a poll leaves it.
  void Controller(int button, bool down) {
    // Slots 98 and 99 set to 1 make controller 0 present and seen at rest; only then is the button
    // slot read as a press.
    ASys.JoyState[98] = 1;
    ASys.JoyState[99] = 1;
    ASys.JoyState[button] = down ? 1.0f : 0.0f;
  }
  // Pointer positions below are taken from this point, e.g. Save at (cx, cy - 200) and Left
  // Shoulder at (cx - 153, cy - 108).
  static constexpr float cx = 400, cy = 600 - 112;
};

// Row -1 is Test, -2 is Save, 0 to 4 the pad rows: up from -1 gives -2, up again wraps to 4, and
// down from 4 wraps back to -2.
TEST_F(Redefine, CursorRowsWrapAndColumnsAreCut) {
  EXPECT_EQ(-1, ThisGame.RedefRow) << "opens on Test";
  Press(kUp);
  EXPECT_EQ(-2, ThisGame.RedefRow);
  Press(kUp);
  Step();
  EXPECT_EQ(4, ThisGame.RedefRow) << "up from Save wraps to the bottom row";
  Press(kDown);
  Step();
  EXPECT_EQ(-2, ThisGame.RedefRow) << "down from the bottom row wraps to Save";

  // Rows have different widths: five rights on row 2 stop at column 3, and moving down to row 3
  // cuts the column to 1.
  ThisGame.RedefRow = 2;
  ThisGame.RedefColumn = 0;
  for (int i = 0; i < 5; i++) Press(kRight);
  EXPECT_EQ(3, ThisGame.RedefColumn) << "row 2 reaches column 3 (Button 2)";
  Press(kDown);
  EXPECT_EQ(3, ThisGame.RedefRow);
  EXPECT_EQ(1, ThisGame.RedefColumn) << "cut to Button 1 on row 3";
  for (int i = 0; i < 3; i++) Press(kLeft);
  EXPECT_EQ(0, ThisGame.RedefColumn);

  // Held: one step per press.
  shell::Key(kUp, true);
  for (int i = 0; i < 5; i++) Step();
  EXPECT_EQ(2, ThisGame.RedefRow);
}

TEST_F(Redefine, SelectedPartIsHighlightedAndHeldPartsGrow) {
  ThisGame.RedefRow = 1;  // "Up"
  ThisGame.RedefColumn = 0;
  Step();
  bool lit = false;
  // Rect records hold positions from the screen centre, so adding rw2 and rh2 gives page
  // coordinates; the lit Up part has 40 in r[3], 50 once held.
  for (const double* r : shell::Records(DK_Rect)) {
    if (r[1] + rw2 == cx - 150 && r[2] + rh2 == cy - 40 && r[3] == 40) lit = true;
  }
  EXPECT_TRUE(lit);
  Hold(0);
  Step();
  bool held = false;
  for (const double* r : shell::Records(DK_Rect))
    if (r[1] + rw2 == cx - 150 && r[2] + rh2 == cy - 40 && r[3] == 50) held = true;
  EXPECT_TRUE(held) << "a held direction is drawn larger";
}

TEST_F(Redefine, TestPeriodCountsDownAndFreezesTheCursor) {
  // Button 1 on Test starts a timer above 350 updates, shown as whole seconds from "5"; cursor
  // keys are ignored until it reaches 0.
  Press(kButton1);
  EXPECT_GT(ThisGame.TestTimer, 350);
  EXPECT_TRUE(shell::FindText(shell::TextsDrawn(), "5"));
  Press(kUp);
  EXPECT_EQ(-1, ThisGame.RedefRow) << "the cursor stays during the test";
  for (int i = 0; i < 400 && ThisGame.TestTimer > 0; i++) Step();
  EXPECT_EQ(0, ThisGame.TestTimer);
  Press(kUp);
  EXPECT_EQ(-2, ThisGame.RedefRow);
}

TEST_F(Redefine, SaveLeavesAndSaves) {
  struct Case {
    const char* what;
    int how;  // 0 button 1 on Save, 1 Escape, 2 two clicks on Save, 3 Escape during the test
  };
  const Case cases[] = {{"Save", 0}, {"Escape", 1}, {"clicks", 2}, {"Escape in test", 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case ends off the page, so the fixture is set up again and every key released first; 99
    // is the Escape code these tests press.
    SetUp();
    shell::ReleaseAll();
    Step();
    if (c.how == 0) {
      Press(kUp);
      Press(kButton1);
    } else if (c.how == 1) {
      Press(99);
    } else if (c.how == 2) {
      Click(cx, cy - 200);
      EXPECT_EQ(-2, ThisGame.RedefRow) << "the first click highlights";
      EXPECT_EQ(OV_Redefine, ThisGame.Overlay);
      Click(cx, cy - 200);
    } else {
      Press(kButton1);
      ASSERT_GT(ThisGame.TestTimer, 0);
      Press(99);
    }
    EXPECT_EQ(OV_Options, ThisGame.Overlay) << "back to the options";
    EXPECT_EQ(1, ThisGame.SavePending);
    EXPECT_EQ(0, ThisGame.TestTimer);
    // KeyLock[66] at 1 keeps button 1 from acting on the options page until released.
    EXPECT_EQ(1, ThisGame.KeyLock[66]) << "locked until button 1 is let go";
  }
}

// Only a fresh press after release sets KeyLock[66] to 2, the capture state, and shows the prompt
// naming the part.
TEST_F(Redefine, ButtonHeldFromTheOptionsStartsNothingUntilPressedAgain) {
  ThisGame.RedefRow = 3;  // "Button 1"
  ThisGame.RedefColumn = 1;
  ThisGame.LockKeys();
  shell::Key(kButton1, true);
  for (int i = 0; i < 5; i++) Step();
  EXPECT_EQ(0, ThisGame.CaptureTimer);
  EXPECT_NE(2, ThisGame.KeyLock[66]);
  shell::Key(kButton1, false);
  Step();
  Press(kButton1);
  EXPECT_EQ(2, ThisGame.KeyLock[66]);
  EXPECT_TRUE(shell::FindText(shell::TextsDrawn(), "Hit button for"));
  EXPECT_TRUE(shell::FindText(shell::TextsDrawn(), "Button 1"));
}

// Button 9 held through the three locked updates is ignored; after release and a new press it is
// logged and stored as 509, ending the capture.
TEST_F(Redefine, CapturesAControllerButtonAfterTwoLockedSteps) {
  // Pick "Left Shoulder" by pointer: a click highlights, a second starts
  // the capture.
  Click(cx - 153, cy - 108);
  ASSERT_EQ(0, ThisGame.RedefRow);
  ASSERT_EQ(0, ThisGame.RedefColumn);
  Click(cx - 153, cy - 108);
  ASSERT_EQ(2, ThisGame.KeyLock[66]);

  ts::StdoutCapture out;
  Controller(9, true);  // button 9, pressed during the locked steps
  Step();
  Step();
  Step();
  EXPECT_EQ(2, ThisGame.KeyLock[66]) << "a press held through the lock does not count";
  Controller(9, false);
  Step();
  Controller(9, true);
  Step();
  std::string text = out.Text();
  EXPECT_EQ(0, ThisGame.KeyLock[66]);
  EXPECT_NE(std::string::npos, text.find(LOG_ButtonCaught "509\n")) << text;
  EXPECT_EQ(509, ThisGame.KeyValue(14, 63));
  EXPECT_EQ(0, ThisGame.CaptureTimer);
}

// The first Escape ends the prompt and leaves Up's binding as it was; the second leaves the page.
TEST_F(Redefine, EscapeCancelsACaptureAndBindsNothing) {
  ThisGame.RedefRow = 1;
  ThisGame.RedefColumn = 0;
  Step();
  Press(kButton1);
  ASSERT_EQ(2, ThisGame.KeyLock[66]);
  int before = ThisGame.KeyValue(0, 63);
  Press(99);
  EXPECT_EQ(0, ThisGame.KeyLock[66]);
  EXPECT_EQ(OV_Redefine, ThisGame.Overlay) << "the first Escape only ends the prompt";
  EXPECT_EQ(before, ThisGame.KeyValue(0, 63));
  Press(99);
  EXPECT_EQ(OV_Options, ThisGame.Overlay);
}

}  // namespace

namespace {

// The press starts the capture and its release is update 1; updates 2 to 358 keep it waiting, and
// update 359 ends it with no binding.
TEST_F(Redefine, CaptureWithNoInputTimesOutAfter359Updates) {
  ThisGame.RedefRow = 1;
  ThisGame.RedefColumn = 0;
  Step();
  int before[64];
  for (int r = 0; r < 64; r++) before[r] = ThisGame.KeyValue(0, r);
  Press(kButton1);  // the press starts it, the release is its first update
  std::vector<std::string> seconds;
  // Single-character texts near (400, 300) are gathered each time they change, giving the
  // countdown 5 to 0.
  for (int i = 2; i <= 358; i++) {
    Step();
    ASSERT_EQ(2, ThisGame.KeyLock[66]) << "update " << i;
    // The seconds left, centred on the screen.
    for (const shell::DrawnText& t : shell::TextsDrawn())
      if (t.text.size() == 1 && std::abs(t.x - 400) < 20 && std::abs(t.y - 300) < 20 &&
          (seconds.empty() || seconds.back() != t.text))
        seconds.push_back(t.text);
  }
  Step();
  EXPECT_EQ(0, ThisGame.KeyLock[66]) << "over after 359 updates";
  EXPECT_EQ(0, ThisGame.CaptureTimer);
  EXPECT_EQ((std::vector<std::string>{"5", "4", "3", "2", "1", "0"}), seconds);
  // All 64 slots of part 0 are unchanged after the timeout.
  for (int r = 0; r < 64; r++) EXPECT_EQ(before[r], ThisGame.KeyValue(0, r)) << r;
  EXPECT_FALSE(shell::FindText(shell::TextsDrawn(), "Hit button for"));
}

}  // namespace
