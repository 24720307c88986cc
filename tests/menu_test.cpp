// The title menu: the main list and the mode list, driven by setting the
// controls a poll would leave and calling the screen once per step.
#include <gtest/gtest.h>

#include <cstring>

#include "ShellSupport.h"
#include "VORNSysInternal.h"

namespace {

using shell::Hold;
using shell::Played;

// Rows are 34 units apart; clicks are aimed at these heights.
const float kRowY[5] = {447, 481, 515, 549, 583};  // main-list rows on a 600-high screen
// The mode list's footer, found by exact text and also measured to check its right alignment.
const char kFooter[] = "Arrows choose - Enter starts - Esc back";

// Writes a player name into the packed name settings.
void SetPlayerName(const std::string& name) {
  // Cleared first because the loop below only ORs characters in.
  for (int i = 50; i <= 55; i++) ThisGame.Setting[i] = 0;
  // Two characters per setting, the even-indexed one in the low byte and the odd one shifted up 8,
  // so "JO" packs into one setting; characters past 12 are cut, and a character Char64b never
  // yields is stored as 0.
  for (size_t i = 0; i < name.size() && i < 12; i++) {
    int code = 0;
    for (int v = 1; v < 64; v++)
      if (ThisGame.Char64b(v) == name[i]) code = v;
    ThisGame.Setting[SET_PlayerName + i / 2] |= i % 2 == 0 ? code : code << 8;
  }
}

// Holds a direction for a number of steps after a step with nothing held;
// returns the steps (0-based) in which the cursor moved.
template <class StepFn>
std::vector<int> CursorMoves(StepFn step, const int& cursor, int control, int steps) {
  // The released step makes the first held step a fresh press; cursor is a reference, so it sees
  // each step's change.
  shell::ReleaseAll();
  step();
  std::vector<int> moves;
  for (int s = 0; s < steps; s++) {
    int before = cursor;
    Hold(control);
    step();
    if (cursor != before) moves.push_back(s);
  }
  return moves;
}

struct WrapCase {
  int start, control, end;
  float pitch;
};

// Each case: from a start row, one step with a direction held lands on the
// end row with one tick at the given pitch.
template <class StepFn>
void CheckDirections(StepFn step, int& cursor, shell::Sounds& sounds,
                     const std::vector<WrapCase>& cases) {
  for (const WrapCase& c : cases) {
    SCOPED_TRACE("from " + std::to_string(c.start) + " with control " + std::to_string(c.control));
    // The release and its step come before the cursor is placed, so that step cannot move it.
    shell::ReleaseAll();
    step();
    cursor = c.start;
    sounds.Mark();
    Hold(c.control);
    step();
    EXPECT_EQ(c.end, cursor);
    std::vector<Played> played = sounds.Since();
    // Exactly one sound, the tick in slot 99; moving forward ticks at 1.2 and moving back at 0.8
    // on the main list.
    ASSERT_EQ(1u, played.size());
    EXPECT_EQ(99, played[0].slot);
    EXPECT_FLOAT_EQ(c.pitch, played[0].pitch);
  }
}

class MainList : public ::testing::Test {
 protected:
  // Puts back every field the tests change, so a test can call SetUp again to start a fresh case
  // in the same run.
  void SetUp() override {
    shell::PlainScreen();
    ThisGame.GameMode = GM_Menu;
    ThisGame.Overlay = OV_None;
    ThisGame.MenuPage = 0;
    ThisGame.MenuCursor = 0;
    ThisGame.GameBreak = 0;
    ThisGame.AskName = 0;
    // -1 is the idle value; PendingScoresAreSentOnce shows a step returns any other value to it.
    ThisGame.SendPending = -1;
    SetPlayerName("");
    sounds_.Mark();
  }
  void Step() {
    // Draws are cleared first so TextsDrawn holds only this step's text.
    shell::ClearDraws();
    ThisGame.Menu_Start();
  }
  std::vector<int> MovesWhileHolding(int control, int steps) {
    return CursorMoves([this] { Step(); }, ThisGame.MenuCursor, control, steps);
  }
  shell::Sounds sounds_;
};

TEST_F(MainList, DirectionsWrapAroundTheFiveRows) {
  // Controls are virtual-key numbers: 0 and 3 (Up, Left) move back and 1 and 2 (Right, Down) move
  // forward, wrapping between rows 0 and 4.
  CheckDirections([this] { Step(); }, ThisGame.MenuCursor, sounds_,
                  {{4, 2, 0, 1.2f},
                   {4, 1, 0, 1.2f},
                   {0, 0, 4, 0.8f},
                   {0, 3, 4, 0.8f},
                   {2, 2, 3, 1.2f},
                   {2, 0, 1, 0.8f}});
}

TEST_F(MainList, HeldDirectionStepsAtOnceThenAfter30And18And6ThenEvery2) {
  // Counted from 0 after the released step, the gaps 30, 18 and 6 put moves at 30, 48 and 54, then
  // every 2 steps to 62.
  std::vector<int> expected = {0, 30, 48, 54, 56, 58, 60, 62};
  EXPECT_EQ(expected, MovesWhileHolding(2, 63));
}

TEST_F(MainList, ReleasingADirectionRestartsTheRepeat) {
  // The second call releases before holding again, so its timing starts over with a move at once
  // and the next only after 30.
  EXPECT_EQ(std::vector<int>{0}, MovesWhileHolding(0, 10));
  EXPECT_EQ((std::vector<int>{0, 30}), MovesWhileHolding(0, 31));
}

TEST_F(MainList, WeakDeflectionDoesNotMove) {
  // The threshold lies between 0.35 and 0.45 here; the mode list ignores 0.45.
  Hold(2, 0.35f);
  Step();
  EXPECT_EQ(0, ThisGame.MenuCursor);
  Hold(2, 0.45f);
  Step();
  EXPECT_EQ(1, ThisGame.MenuCursor);
}

TEST_F(MainList, EscapeRequestsQuitOncePerPress) {
  // Key 99 is the Escape this test presses; holding it over two more steps must not request a quit
  // again, and one released step re-arms it.
  shell::Key(99, true);
  Step();
  EXPECT_EQ(1, ThisGame.GameBreak);
  ThisGame.GameBreak = 0;
  Step();
  Step();
  EXPECT_EQ(0, ThisGame.GameBreak) << "held Escape must not fire again";
  shell::Key(99, false);
  Step();
  shell::Key(99, true);
  Step();
  EXPECT_EQ(1, ThisGame.GameBreak);
}

TEST_F(MainList, ConfirmActsOnTheHighlightedRow) {
  for (int row = 0; row < 5; row++) {
    SCOPED_TRACE("row " + std::to_string(row));
    SetUp();
    ThisGame.ShowFPS = 1;
    ThisGame.Setting[SET_DebugStats] = 0;
    // Odd values placed so the Options row can be seen to reset them; the stored debug option
    // starts at 0 while ShowFPS is 1.
    ThisGame.ScreenCursor = 5;
    ThisGame.OptionScroll = -300;
    ThisGame.MenuCursor = row;
    Hold(10);
    Step();
    std::vector<Played> played = sounds_.Since();
    // Four sample entries of the two lock tables stand for a full lock of keys and mouse buttons.
    bool locked = ThisGame.KeyLock[0] == 1 && ThisGame.KeyLock[50] == 1 &&
                  ThisGame.MouseLock[0] == 1 && ThisGame.MouseLock[99] == 1;
    switch (row) {
      case 0:
        EXPECT_EQ(1, ThisGame.MenuPage);
        EXPECT_TRUE(locked);
        break;
      case 1:
        EXPECT_EQ(1, ThisGame.AskName);
        EXPECT_EQ(OV_NameEntry, ThisGame.Overlay);
        break;
      case 2:
        EXPECT_EQ(OV_Options, ThisGame.Overlay);
        EXPECT_EQ(0, ThisGame.ScreenCursor);
        EXPECT_EQ(0, ThisGame.OptionScroll);
        EXPECT_EQ(1, ThisGame.Setting[SET_DebugStats]) << "the stored option follows F1";
        EXPECT_TRUE(locked);
        break;
      case 3:
        EXPECT_EQ(OV_Credits, ThisGame.Overlay);
        EXPECT_TRUE(locked);
        break;
      case 4:
        EXPECT_EQ(1, ThisGame.GameBreak);
        EXPECT_TRUE(played.empty());
        break;
    }
    // Every row but Quit plays one sound, slot 98 at pitch 1.0.
    if (row != 4) {
      ASSERT_EQ(1u, played.size());
      EXPECT_EQ(98, played[0].slot);
      EXPECT_FLOAT_EQ(1.0f, played[0].pitch);
    }
    EXPECT_EQ(row == 1 ? 1 : 0, ThisGame.AskName);
    EXPECT_EQ(row == 4 ? 1 : 0, ThisGame.GameBreak);
  }
}

TEST_F(MainList, HeldConfirmFiresOnce) {
  ThisGame.MenuCursor = 1;  // the name row locks nothing itself
  Hold(10, 0.35f);          // just past the confirm threshold
  Step();
  EXPECT_EQ(OV_NameEntry, ThisGame.Overlay);
  ThisGame.Overlay = OV_None;
  Step();
  EXPECT_EQ(OV_None, ThisGame.Overlay);
  // 0.2 counts as released, which re-arms confirm for the full press after it.
  Hold(10, 0.2f);
  Step();
  Hold(10);
  Step();
  EXPECT_EQ(OV_NameEntry, ThisGame.Overlay);
}

// A click on an unhighlighted row only moves the cursor and ticks at pitch 1.0; holding does not
// choose, and a second press after a release opens Credits.
TEST_F(MainList, FirstClickHighlightsSecondClickChooses) {
  shell::Pointer(400, kRowY[3], true);
  Step();
  EXPECT_EQ(3, ThisGame.MenuCursor);
  EXPECT_EQ(OV_None, ThisGame.Overlay);
  std::vector<Played> played = sounds_.Since();
  ASSERT_EQ(1u, played.size());
  EXPECT_EQ(99, played[0].slot);
  EXPECT_FLOAT_EQ(1.0f, played[0].pitch);

  Step();  // still held
  EXPECT_EQ(OV_None, ThisGame.Overlay);
  shell::PointerUp();
  Step();
  shell::Pointer(400, kRowY[3], true);
  Step();
  EXPECT_EQ(OV_Credits, ThisGame.Overlay);
}

TEST_F(MainList, ClickOutsideTheRowsDoesNothing) {
  // 40 units above the first row, outside every row: no cursor move and no sound.
  shell::Pointer(400, kRowY[0] - 40, true);
  Step();
  EXPECT_EQ(0, ThisGame.MenuCursor);
  EXPECT_TRUE(sounds_.Since().empty());
}

// Although the cursor already sits on row 3, the locked button chooses nothing; after a release
// the next press chooses at once because the row is already highlighted.
TEST_F(MainList, ButtonHeldOverAScreenChangeChoosesNothing) {
  ThisGame.MenuCursor = 3;
  ThisGame.MouseLock[20] = 1;  // as LockKeys leaves it
  shell::Pointer(400, kRowY[3], true);
  Step();
  EXPECT_EQ(OV_None, ThisGame.Overlay);
  shell::PointerUp();
  Step();
  shell::Pointer(400, kRowY[3], true);
  Step();
  EXPECT_EQ(OV_Credits, ThisGame.Overlay);
}

TEST_F(MainList, RowsShowTheNameAndTheHighlight) {
  Step();
  std::vector<shell::DrawnText> texts = shell::TextsDrawn();
  const char* labels[5] = {"Start Game", "Enter Your Name", "Options", "Credits", "Quit"};
  for (int i = 0; i < 5; i++) {
    const shell::DrawnText* t = shell::FindText(texts, labels[i]);
    ASSERT_NE(nullptr, t) << labels[i];
    EXPECT_FLOAT_EQ(kRowY[i], t->y) << labels[i];
  }
  // The highlighted row is indented and bigger.
  const shell::DrawnText* start = shell::FindText(texts, "Start Game");
  const shell::DrawnText* quit = shell::FindText(texts, "Quit");
  // The highlighted row starts more than 30 units right of the others and is drawn 1.25 times
  // their size.
  EXPECT_GT(start->x, quit->x + 30);
  EXPECT_FLOAT_EQ(1.25f * quit->size, start->size);

  // With a name set, row 1 shows "Name - " and the name instead of its prompt.
  SetPlayerName("JO");
  std::string name = ThisGame.ShowName();
  ASSERT_NE("Enter Your Name", name);
  Step();
  texts = shell::TextsDrawn();
  EXPECT_NE(nullptr, shell::FindText(texts, "Name - " + name));
  EXPECT_EQ(nullptr, shell::FindText(texts, "Enter Your Name"));
}

TEST_F(MainList, PendingScoresAreSentOnce) {
  // Both 0 and a positive value are reset to -1 after one step.
  ThisGame.SendPending = 0;
  Step();
  EXPECT_EQ(-1, ThisGame.SendPending);
  ThisGame.SendPending = 4;
  Step();
  EXPECT_EQ(-1, ThisGame.SendPending);
}

// ---- The screen around both lists --------------------------------------------

TEST(TitleScreen, LogoZoomFollowsThePage) {
  shell::PlainScreen();
  struct Case {
    int page, lessMotion;
    float zoom;
  };
  // MenuZoom starts at 1.5 for each case; one DoMenu moves it down on page 0 and up on page 1, by
  // 0.1 normally and by 5.1 with less motion set.
  const Case cases[] = {{0, 0, 1.4f}, {0, 1, 1.5f - 5.1f}, {1, 0, 1.6f}, {1, 1, 1.5f + 5.1f}};
  for (const Case& c : cases) {
    ThisGame.MenuPage = c.page;
    ThisGame.Setting[SET_LessMotion] = c.lessMotion;
    ThisGame.MenuZoom = 1.5f;
    // Set to 7 so page 0 can be seen to zero all three.
    ThisGame.BoardSlide = ThisGame.BoardTimer = ThisGame.BoardPage = 7;
    ThisGame.DoMenu();
    EXPECT_NEAR(c.zoom, ThisGame.MenuZoom, 1e-5) << c.page << " " << c.lessMotion;
    if (c.page == 0) {
      EXPECT_EQ(0, ThisGame.BoardSlide);
      EXPECT_EQ(0, ThisGame.BoardTimer);
      EXPECT_EQ(0, ThisGame.BoardPage);
    }
  }
}

TEST(TitleScreen, ReturningFromARunResetsTheRunAndRequestsASave) {
  shell::PlainScreen();
  // Leaving a run goes back to GM_Menu, clears EndCode, requests a save and stops the music.
  ThisGame.GameMode = GM_BackToMenu;
  ThisGame.EndCode = 1;
  ThisGame.SavePending = 0;
  ASys.MusicPlaying = 2;
  ThisGame.LoadMenu();
  EXPECT_EQ(GM_Menu, ThisGame.GameMode);
  EXPECT_EQ(0, ThisGame.EndCode);
  EXPECT_EQ(1, ThisGame.SavePending);
  EXPECT_EQ(0, ASys.MusicPlaying);
}

// ---- The mode list -------------------------------------------------------------------

class ModeList : public ::testing::Test {
 protected:
  void SetUp() override {
    shell::PlainScreen();
    ThisGame.GameMode = GM_Menu;
    ThisGame.Overlay = OV_None;
    ThisGame.MenuPage = 1;
    // Mode indices run 1 to 3, so 2 is the middle mode, "Path B".
    ThisGame.ModeCursor = 2;
    ThisGame.ModeListScroll = 426;  // settled on "Path B"
    ThisGame.OnlineBoardReady = 0;
    ThisGame.GameType = 0;
    // -1 lets the start tests see 0 for a start by keys and 1 for a start by pointer.
    ThisGame.PointerStart = -1;
    sounds_.Mark();
  }
  void Step() {
    shell::ClearDraws();
    // DoMenu picks the list from MenuPage, which SetUp sets to 1.
    ThisGame.DoMenu();
  }
  void Settle() {
    // The list eases a quarter of the way per step, so after 80 steps 0.75^80 of the gap, about
    // 1e-10, remains.
    for (int i = 0; i < 80; i++) Step();
  }
  std::vector<int> MovesWhileHolding(int control, int steps) {
    return CursorMoves([this] { Step(); }, ThisGame.ModeCursor, control, steps);
  }
  shell::Sounds sounds_;
};

TEST_F(ModeList, DirectionsWrapAroundTheThreeModes) {
  // The pitches are the other way round from the main list: moving up to a lower index ticks at
  // 1.2, down at 0.8, wrapping between 1 and 3.
  CheckDirections([this] { Step(); }, ThisGame.ModeCursor, sounds_,
                  {{1, 0, 3, 1.2f},
                   {1, 3, 3, 1.2f},
                   {3, 2, 1, 0.8f},
                   {3, 1, 1, 0.8f},
                   {2, 0, 1, 1.2f},
                   {2, 2, 3, 0.8f}});
}

TEST_F(ModeList, HeldDirectionStepsAtOnceThenAfter24And18And12And6ThenEvery3) {
  // Gaps of 24, 18, 12 and 6 put moves at 24, 42, 54 and 60, then every 3 steps.
  std::vector<int> expected = {0, 24, 42, 54, 60, 63, 66, 69};
  EXPECT_EQ(expected, MovesWhileHolding(2, 70));
}

TEST_F(ModeList, RepeatCounterLeftHighByTheBannerDelaysAHeldDirection) {
  // No released step here: with these two counters preset, the first move comes at step 49 instead
  // of at once.
  ThisGame.KeyLock[5] = 50;
  ThisGame.KeyLock[6] = 24;
  std::vector<int> moves;
  for (int s = 0; s < 51; s++) {
    int before = ThisGame.ModeCursor;
    Hold(2);
    Step();
    if (ThisGame.ModeCursor != before) moves.push_back(s);
  }
  ASSERT_FALSE(moves.empty());
  EXPECT_EQ(49, moves[0]);
}

TEST_F(ModeList, WeakDeflectionDoesNotMove) {
  Hold(0, 0.45f);
  Step();
  EXPECT_EQ(2, ThisGame.ModeCursor);
}

TEST_F(ModeList, CursorFromASettingsFileIsBroughtIntoTheList) {
  // Any value below 1 becomes 3 and any above 3 becomes 1, however far out.
  const int cases[][2] = {{0, 3}, {-5, 3}, {4, 1}, {1000000, 1}};
  for (const auto& c : cases) {
    ThisGame.ModeCursor = c[0];
    Step();
    EXPECT_EQ(c[1], ThisGame.ModeCursor) << c[0];
  }
}

TEST_F(ModeList, ConfirmStartsTheHighlightedModeWithKeys) {
  // Control 10 confirms and control 8 also starts; both use the highlighted mode as the game type
  // with PointerStart 0.
  for (int control : {10, 8}) {
    SCOPED_TRACE("control " + std::to_string(control));
    SetUp();
    ThisGame.ModeCursor = 3;
    Hold(control);
    Step();
    EXPECT_EQ(GM_StartRun, ThisGame.GameMode);
    EXPECT_EQ(3, ThisGame.GameType);
    EXPECT_EQ(0, ThisGame.PointerStart);
    EXPECT_EQ(1, ThisGame.MenuPage) << "a start must not also cancel";
    std::vector<Played> played = sounds_.Since();
    ASSERT_EQ(1u, played.size());
    EXPECT_EQ(98, played[0].slot);
  }
}

TEST_F(ModeList, EscapeGoesBackInsteadOfStarting) {
  Hold(8);  // Escape drives Start as well
  shell::Key(99, true);
  Step();
  EXPECT_EQ(0, ThisGame.MenuPage);
  EXPECT_EQ(GM_Menu, ThisGame.GameMode);
  EXPECT_EQ(1, ThisGame.KeyLock[99]) << "the main list must not quit on the same press";
  ASSERT_EQ(1u, sounds_.Since().size());
}

TEST_F(ModeList, CancelGoesBack) {
  Hold(11);
  Step();
  EXPECT_EQ(0, ThisGame.MenuPage);
  EXPECT_EQ(GM_Menu, ThisGame.GameMode);
}

// After LockKeys, held confirm and cancel do nothing; one released step clears the lock and the
// next confirm starts.
TEST_F(ModeList, ControlsHeldFromThePreviousScreenDoNothingUntilReleased) {
  ThisGame.LockKeys();
  Hold(10);
  Hold(11);
  Step();
  Step();
  EXPECT_EQ(GM_Menu, ThisGame.GameMode);
  EXPECT_EQ(1, ThisGame.MenuPage);
  shell::ReleaseAll();
  Step();
  Hold(10);
  Step();
  EXPECT_EQ(GM_StartRun, ThisGame.GameMode);
}

TEST_F(ModeList, ClickHighlightsAModeThenStartsIt) {
  ThisGame.BoardTimer = 200;
  ThisGame.BoardPage = 1;
  // With the scroll at 426 the centre line is 472, where "Path B" sits, so 518 is "Random"; the
  // first click highlights it with sound slot 98, resets the board fields and starts nothing.
  shell::Pointer(400, 518, true);  // "Random", one row below the centre
  shell::ClearDraws();
  ThisGame.Menu_Default("Path A|Path B|Random",
                        "For learning the ropes|Just right|When you feel like a challenge");
  EXPECT_EQ(3, ThisGame.ModeCursor);
  EXPECT_EQ(0, ThisGame.BoardTimer);
  EXPECT_EQ(0, ThisGame.BoardPage);
  EXPECT_EQ(GM_Menu, ThisGame.GameMode);
  std::vector<Played> played = sounds_.Since();
  ASSERT_EQ(1u, played.size());
  EXPECT_EQ(98, played[0].slot);

  Step();  // still held: nothing more
  EXPECT_EQ(GM_Menu, ThisGame.GameMode);
  shell::PointerUp();
  Settle();  // the list eases "Random" onto the centre line
  // After settling, "Random" is on the centre line at 472, and a press there starts it with
  // PointerStart 1.
  shell::Pointer(400, 472, true);
  Step();
  EXPECT_EQ(GM_StartRun, ThisGame.GameMode);
  EXPECT_EQ(3, ThisGame.GameType);
  EXPECT_EQ(1, ThisGame.PointerStart);
}

TEST_F(ModeList, BackButtonReturnsToTheMainList) {
  // The back button near the top-left corner returns to page 0 and locks key 20 against the same
  // press.
  shell::Pointer(40, 24, true);
  Step();
  EXPECT_EQ(0, ThisGame.MenuPage);
  EXPECT_EQ(1, ThisGame.KeyLock[20]);
  ASSERT_EQ(1u, sounds_.Since().size());
}

TEST_F(ModeList, ListEasesTowardsTheHighlightedMode) {
  ThisGame.ModeCursor = 1;
  Step();
  // One step closes a quarter of the gap: 426 + 46 / 4 = 437.5; settled, the first item sits at
  // the scroll value, 472, and the next 46 lower.
  EXPECT_FLOAT_EQ(426 + (472 - 426) / 4.0f, ThisGame.ModeListScroll);
  Settle();
  EXPECT_NEAR(472, ThisGame.ModeListScroll, 0.01);
  std::vector<shell::DrawnText> texts = shell::TextsDrawn();
  ASSERT_NE(nullptr, shell::FindText(texts, "Path A"));
  EXPECT_NEAR(472, shell::FindText(texts, "Path A")->y, 0.01);
  EXPECT_NEAR(518, shell::FindText(texts, "Path B")->y, 0.01);
}

TEST_F(ModeList, ModesFadeAwayFromTheCentreLine) {
  ThisGame.ModeCursor = 1;
  Settle();
  std::vector<shell::DrawnText> texts = shell::TextsDrawn();
  EXPECT_NEAR(255, shell::FindText(texts, "Path A")->alpha, 0.6);
  EXPECT_NEAR(255, shell::FindText(texts, "Path B")->alpha, 0.6);
  // "Random" stands 92 below: 1 - (92 - 55.2) / 55.2 of full.
  EXPECT_NEAR(255 * (1 - (92 - 55.2) / 55.2), shell::FindText(texts, "Random")->alpha, 1.0);

  // A longer list drops the items 2.4 rows or more away.
  shell::ClearDraws();
  // Called directly with five items and the cursor on the first: "C3" is 92 below and drawn, "D4"
  // 138 below and dropped.
  ThisGame.Menu_Default("A1|B2|C3|D4|E5", "");
  texts = shell::TextsDrawn();
  EXPECT_NE(nullptr, shell::FindText(texts, "C3"));
  EXPECT_EQ(nullptr, shell::FindText(texts, "D4"));
}

TEST_F(ModeList, OnlineTableMovesTheListRight) {
  Step();
  float plain = shell::FindText(shell::TextsDrawn(), "Path A")->x;
  ThisGame.OnlineBoardReady = 1;
  Step();
  // A ready online table moves the items 160 units right.
  EXPECT_NEAR(plain + 160, shell::FindText(shell::TextsDrawn(), "Path A")->x, 0.01);
}

TEST_F(ModeList, PortraitScreenUsesBiggerRowsHigherUp) {
  shell::PortraitScreen(512, 900);
  Settle();
  // The target keeps the 46-unit spacing: 900 - 128 - 46 - 64.
  EXPECT_NEAR(662, ThisGame.ModeListScroll, 0.01);
  std::vector<shell::DrawnText> texts = shell::TextsDrawn();
  const shell::DrawnText* a = shell::FindText(texts, "Path A");
  const shell::DrawnText* b = shell::FindText(texts, "Path B");
  const shell::DrawnText* r = shell::FindText(texts, "Random");
  ASSERT_TRUE(a && b && r);
  // Rows are 58 apart here rather than 46, and the highlighted "Path B" is drawn at 1.5 against
  // 1.2 for the others.
  EXPECT_NEAR(662, a->y, 0.01);
  EXPECT_NEAR(720, b->y, 0.01);
  EXPECT_NEAR(778, r->y, 0.01);
  // The expected sizes double when NewFontStyle is 1.
  float style = NewFontStyle == 1 ? 2 : 1;
  float unit = ASys.PortraitScale / ViewScale;  // recorded width factor of size 1
  EXPECT_NEAR(1.2f * unit * style, a->size, 0.01);
  EXPECT_NEAR(1.5f * unit * style, b->size, 0.01);
}

TEST_F(ModeList, FooterShowsTheControlsAndTheHighlightedModesNote) {
  Step();
  std::vector<shell::DrawnText> texts = shell::TextsDrawn();
  const shell::DrawnText* footer = shell::FindText(texts, kFooter);
  ASSERT_NE(nullptr, footer);
  EXPECT_FLOAT_EQ(584, footer->y);
  // Right-aligned 8 units from the right edge.
  ThisGame.ResetDraw();
  float width = ThisGame.StringWidth(kFooter);
  float lead = ThisGame.StringWidth(" ");
  // Right edge at 792, 8 in from the 800-wide screen; the expected x adds back one space's width.
  EXPECT_NEAR(792 - width + lead, footer->x, 0.01);
  EXPECT_NE(nullptr, shell::FindText(texts, "Just right"));

  // Moving down to "Random" swaps the footer note to that mode's description.
  Hold(2);
  Step();
  texts = shell::TextsDrawn();
  EXPECT_NE(nullptr, shell::FindText(texts, "When you feel like a challenge"));
  EXPECT_EQ(nullptr, shell::FindText(texts, "Just right"));
}

}  // namespace
