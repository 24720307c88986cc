// The options page: the rows in order, moving the highlight, changing values
// by keys and pointer, the actions of the rows, scrolling and leaving.
#include <gtest/gtest.h>

#include <cstring>

#include "ShellSupport.h"
#include "VORNSysInternal.h"

namespace {

using shell::Hold;
using shell::Played;

// The selectable rows in ScreenCursor order, matching kLabels; kRows is their count, 10.
enum Row {
  kBack,
  kSfx,
  kMusic,
  kName,
  kFullscreen,
  kMotion,
  kOverscan,
  kController,
  kInvert,
  kDebug,
  kRows
};

class OptionsPage : public ::testing::Test {
 protected:
  // Both volumes start at 7, the middle of the range, so steps in either direction can be seen;
  // Mark makes sounds_.Since report only sounds played after it.
  void SetUp() override {
    shell::PlainScreen();
    ThisGame.Overlay = OV_Options;
    ThisGame.ScreenCursor = 0;
    ThisGame.OptionScroll = 0;
    ThisGame.SavePending = 0;
    ThisGame.ShowFPS = 0;
    for (int s = 0; s < 100; s++) ThisGame.Setting[s] = 0;
    ThisGame.Setting[SET_SFXVolume] = 7;
    ThisGame.Setting[SET_MusicVolume] = 7;
    sounds_.Mark();
  }
  void Step() {
    // Draws are cleared first, so TextsDrawn and Records hold only this step's frame.
    shell::ClearDraws();
    ThisGame.Options();
  }
  // One step with nothing held, then one with the control held.
  void Press(int control) {
    // The step with everything released comes first, so the page sees the held control as a new
    // press; the tests show that a held control acts only once.
    shell::ReleaseAll();
    Step();
    Hold(control);
    Step();
    shell::ReleaseAll();
  }
  // Steps until the highlighted row has scrolled into view.
  void Settle() {
    // The scroll moves 16 per step, so 80 steps can cover up to 1280 units of travel.
    for (int i = 0; i < 80; i++) Step();
  }
  // Centre of a row as the last step placed it (the highlighted one stands
  // 8 up and left).
  float RowY(int row) {
    for (const shell::DrawnText& t : shell::TextsDrawn())
      if (t.text == kLabels[row]) return (float)(t.y + 28);
    // -1000 means the label wasn't drawn; tests that click first assert a positive value.
    return -1000;
  }
  // Press, hold and release take one step each, because the page acts on the state it reads during
  // each step.
  void Click(float x, float y) {
    shell::ReleaseAll();
    Step();
    shell::Pointer(x, y, true);
    Step();
    shell::PointerUp();
    Step();
  }
  static const char* const kLabels[kRows];
  shell::Sounds sounds_;
};

const char* const OptionsPage::kLabels[kRows] = {"Back",
                                                 "SFX Volume",
                                                 "Music Volume",
                                                 "Online Name",
                                                 "Fullscreen [F11]",
                                                 "Motion Reduction",
                                                 "Overscan",
                                                 "Controller",
                                                 "Invert Thumbstick Y",
                                                 "Debug Stats [F1]"};

TEST_F(OptionsPage, RowsAndSectionsInOrder) {
  // At 1400 high, every row fits without scrolling, which also sets where the bottom corners are
  // expected.
  ThisGame.jscrHigh = 1400;  // tall enough to show every row
  Step();
  EXPECT_EQ(kRows, ThisGame.OptionCount);
  std::vector<std::string> order;
  for (const shell::DrawnText& t : shell::TextsDrawn()) {
    for (const char* want : {"Back", "Sound", "SFX Volume", "Music Volume", "Player", "Online Name",
                             "Screen", "Fullscreen [F11]", "Motion Reduction", "Overscan", "Input",
                             "Controller", "Invert Thumbstick Y", "System", "Debug Stats [F1]"})
      if (t.text == want) order.push_back(t.text);
  }
  EXPECT_EQ((std::vector<std::string>{"Back", "Sound", "SFX Volume", "Music Volume", "Player",
                                      "Online Name", "Screen", "Fullscreen [F11]",
                                      "Motion Reduction", "Overscan", "Input", "Controller",
                                      "Invert Thumbstick Y", "System", "Debug Stats [F1]"}),
            order);
  std::vector<shell::DrawnText> t = shell::TextsDrawn();
  for (const char* value : {"Return", "Enter Your Name", "Switch", "Normal", "Define", "Off"})
    EXPECT_TRUE(shell::FindText(t, value)) << value;
  // Rows 86 apart, a section label takes 56 more.
  EXPECT_NEAR(86, RowY(kMusic) - RowY(kSfx), 0.5);
  // One section label, Player, lies between Music Volume and Online Name.
  EXPECT_NEAR(86 + 56, RowY(kName) - RowY(kMusic), 0.5);
  // The four corner squares.
  int corners = 0;
  // Counts rect records whose field 3 is 8 and whose offset position lands on a corner of the 800
  // by 1400 area.
  for (const double* r : shell::Records(DK_Rect)) {
    if (r[3] != 8) continue;
    float x = (float)(r[1] + rw2), y = (float)(r[2] + rh2);
    if ((x == 0 || x == 800) && (y == 0 || y == 1400)) corners++;
  }
  EXPECT_EQ(4, corners);
}

TEST_F(OptionsPage, HighlightMovesOncePerPressAndNeverWraps) {
  // Control 0 moves the highlight up and control 2 moves it down.
  Press(0);
  EXPECT_EQ(0, ThisGame.ScreenCursor) << "up from Back stays on Back";
  Press(2);
  EXPECT_EQ(1, ThisGame.ScreenCursor);
  std::vector<Played> played = sounds_.Since();
  ASSERT_FALSE(played.empty());
  // A move plays slot 99 at pitch 1.5.
  EXPECT_EQ(99, played.back().slot);
  EXPECT_FLOAT_EQ(1.5f, played.back().pitch);
  Step();
  Hold(2);
  for (int i = 0; i < 5; i++) Step();
  EXPECT_EQ(2, ThisGame.ScreenCursor) << "a held press moves once";
  // Twelve presses from row 2 would pass the end; the cursor stops at row 9.
  for (int i = 0; i < 12; i++) Press(2);
  EXPECT_EQ(kRows - 1, ThisGame.ScreenCursor) << "down from the last row stays there";
}

TEST_F(OptionsPage, ConfirmMutesAndRestoresToTheMaximum) {
  ThisGame.ScreenCursor = kSfx;
  // Control 10 confirms: on a volume row, it mutes.
  Press(10);
  EXPECT_EQ(0, ThisGame.Setting[SET_SFXVolume]);
  Hold(10);
  // No released step comes between the earlier press and this one, so the page still sees the
  // control as held.
  Step();
  EXPECT_EQ(0, ThisGame.Setting[SET_SFXVolume]) << "held: once";
  Press(10);
  EXPECT_EQ(10, ThisGame.Setting[SET_SFXVolume]) << "restores to the maximum, not the old 7";
  // Return itself confirms too.
  shell::ReleaseAll();
  Step();
  // Key 98, Return, is a new press after the released step, so it mutes again: 10 goes to 0.
  shell::Key(98, true);
  Step();
  EXPECT_EQ(0, ThisGame.Setting[SET_SFXVolume]);
}

TEST_F(OptionsPage, LeftAndRightStepWithinTheRange) {
  ThisGame.ScreenCursor = kMusic;
  // Control 3 steps the value down and control 1 steps it up, within 0..10.
  Press(3);
  EXPECT_EQ(6, ThisGame.Setting[SET_MusicVolume]);
  Press(1);
  Press(1);
  EXPECT_EQ(8, ThisGame.Setting[SET_MusicVolume]);
  Step();
  Hold(1);
  for (int i = 0; i < 5; i++) Step();
  EXPECT_EQ(9, ThisGame.Setting[SET_MusicVolume]) << "held: once";
  Press(1);
  EXPECT_EQ(10, ThisGame.Setting[SET_MusicVolume]);
  sounds_.Mark();
  Press(1);
  EXPECT_EQ(10, ThisGame.Setting[SET_MusicVolume]) << "right at the maximum does nothing";
  // At the maximum, a further step doesn't even play a sound.
  for (const Played& p : sounds_.Since()) ADD_FAILURE() << "played " << p.slot;
  ThisGame.Setting[SET_MusicVolume] = 0;
  Press(3);
  EXPECT_EQ(0, ThisGame.Setting[SET_MusicVolume]);
  EXPECT_TRUE(sounds_.Since().empty());
  EXPECT_EQ(7, ThisGame.Setting[SET_SFXVolume]) << "only the highlighted row changes";
}

TEST_F(OptionsPage, ClickHighlightsThenActsOrSetsTheDot) {
  Settle();
  float y = RowY(kMotion);
  ASSERT_GT(y, 0);
  // The first click on a row that isn't highlighted only moves the highlight there.
  Click(400, y);
  EXPECT_EQ(kMotion, ThisGame.ScreenCursor);
  EXPECT_EQ(0, ThisGame.Setting[SET_LessMotion]) << "the first click only highlights";
  Settle();
  // x is 392 because the highlighted row is drawn 8 further left; the second click uses the row.
  Click(392, RowY(kMotion));
  EXPECT_EQ(1, ThisGame.Setting[SET_LessMotion]);
  EXPECT_TRUE(shell::FindText(shell::TextsDrawn(), "Less Motion"));

  // A dot of the highlighted volume row: step 320 / 11 from x - 160.
  ThisGame.ScreenCursor = kSfx;
  Settle();
  float sy = RowY(kSfx);
  float step = 320.0f / 11;
  // The dot for value v is centred at 392 − 160 + step × (v + 1); for v = 3 that is about 232 + 4
  // × 29.09 ≈ 348.4.
  Click(392 - 160 + step + step * 3, sy);
  EXPECT_EQ(3, ThisGame.Setting[SET_SFXVolume]);
  Click(392 - 160 + step + step * 10, sy);
  EXPECT_EQ(10, ThisGame.Setting[SET_SFXVolume]);
}

TEST_F(OptionsPage, HeldClickOnlyHighlightsWhenTheUpdateSeesItLate) {
  // The frame update takes MouseDownAll before polling, so the first step
  // of a press reads it up while the pointer itself is down.
  Settle();
  float y = RowY(kMotion);
  shell::Pointer(400, y, true);
  // Clearing MouseDownAll before the first step reproduces the late read described above.
  ThisGame.MouseDownAll = 0;
  Step();
  shell::Pointer(400, y, true);
  for (int i = 0; i < 5; i++) Step();
  shell::PointerUp();
  Step();
  EXPECT_EQ(kMotion, ThisGame.ScreenCursor);
  EXPECT_EQ(0, ThisGame.Setting[SET_LessMotion]) << "one press, held: highlighted, not used";
}

TEST_F(OptionsPage, RowActions) {
  struct Case {
    int row;
    int overlay;
  };
  const Case cases[] = {{kBack, 0}, {kName, 4}, {kController, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(kLabels[c.row]);
    // SetUp runs again for each case, so no case inherits the overlay or cursor left by the one
    // before.
    SetUp();
    ThisGame.ScreenCursor = c.row;
    // RedefRow and RedefColumn are given values beforehand so the Controller case can show that
    // they are reset.
    ThisGame.RedefRow = 3;
    ThisGame.RedefColumn = 2;
    Press(10);
    EXPECT_EQ(c.overlay, ThisGame.Overlay);
    EXPECT_EQ(1, ThisGame.KeyLock[10]) << "locks the controls";
    if (c.row == kBack) {
      EXPECT_EQ(1, ThisGame.SavePending);
    }
    if (c.row == kName) {
      EXPECT_EQ(0, ThisGame.ScreenCursor);
    }
    if (c.row == kController) {
      EXPECT_EQ(-1, ThisGame.RedefRow);
      EXPECT_EQ(0, ThisGame.RedefColumn);
    }
  }

  // Toggles flip their setting; Debug Stats drives the overlay and follows F1.
  SetUp();
  ThisGame.ScreenCursor = kInvert;
  Press(10);
  EXPECT_EQ(1, ThisGame.Setting[SET_InvertY]);
  Press(10);
  EXPECT_EQ(0, ThisGame.Setting[SET_InvertY]);
  ThisGame.ScreenCursor = kDebug;
  Press(10);
  EXPECT_EQ(1, ThisGame.ShowFPS);
  EXPECT_EQ(1, ThisGame.Setting[SET_DebugStats]);
  ThisGame.ShowFPS = 0;  // F1 pressed while the page is open
  // The page follows ShowFPS into the setting on its next step.
  Step();
  EXPECT_EQ(0, ThisGame.Setting[SET_DebugStats]);
}

TEST_F(OptionsPage, LeavingSavesByEscapeOrBackspace) {
  struct Case {
    const char* what;
    int control;  // -1: the Escape key
  };
  const Case cases[] = {{"Escape", -1}, {"control 9", 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    ThisGame.ScreenCursor = kMusic;
    Step();
    // Key 99 is Escape; control 9 is the other way to leave.
    if (c.control < 0)
      shell::Key(99, true);
    else
      Hold(c.control);
    Step();
    EXPECT_EQ(OV_None, ThisGame.Overlay);
    EXPECT_EQ(1, ThisGame.SavePending);
    EXPECT_EQ(1, ThisGame.KeyLock[10]) << "locks the controls";
  }
}

TEST_F(OptionsPage, EscapeHeldWhenThePageOpensDoesNotCloseIt) {
  // Locked keys keep an Escape that is already held from closing the page; only a release followed
  // by a new press closes it.
  ThisGame.LockKeys();  // as every way into the page leaves them
  shell::Key(99, true);
  for (int i = 0; i < 5; i++) Step();
  EXPECT_EQ(OV_Options, ThisGame.Overlay);
  EXPECT_EQ(0, ThisGame.SavePending);
  shell::Key(99, false);
  Step();
  shell::Key(99, true);
  Step();
  EXPECT_EQ(OV_None, ThisGame.Overlay);
}

TEST_F(OptionsPage, HighlightedRowIsKeptOnScreen) {
  ThisGame.ScreenCursor = kDebug;
  Step();
  // The scroll moves toward the highlighted row by 16 per step rather than jumping there.
  EXPECT_EQ(-16, ThisGame.OptionScroll) << "16 per step";
  Settle();
  // The row's top is the scroll plus 64, plus five section labels of 56, plus 86 per row; after
  // settling, it lies within 16 of the lower edge, 600 − 80.
  float y = ThisGame.OptionScroll + 64 + 5 * 56 + kDebug * 86;
  EXPECT_LE(y, 600 - 80);
  EXPECT_GT(y, 600 - 80 - 16);
  ThisGame.ScreenCursor = kBack;
  Settle();
  // Back settles with its top within 16 below 80.
  EXPECT_GE(ThisGame.OptionScroll + 64, 80);
  EXPECT_LT(ThisGame.OptionScroll + 64, 80 + 16);
}

TEST_F(OptionsPage, DraggingScrollsTheList) {
  ThisGame.ScreenCursor = kSfx;
  Settle();
  int before = ThisGame.OptionScroll;
  // The pointer is placed beside the rows so the press drags the list instead of hitting a row.
  shell::Pointer(60, 400, true);  // beside the rows
  Step();
  shell::Pointer(60, 380, true);
  Step();
  // The list follows the pointer one to one: moving 20 up lowers OptionScroll by 20.
  EXPECT_EQ(before - 20, ThisGame.OptionScroll);
  // KeyLock[2] is -1 while the drag lasts and goes back to 0 on release.
  EXPECT_EQ(-1, ThisGame.KeyLock[2]);
  shell::PointerUp();
  Step();
  EXPECT_EQ(0, ThisGame.KeyLock[2]);
}

}  // namespace
