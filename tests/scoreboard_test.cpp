// The scoreboards: filing a finished run into "Top 5" and "Last 5", the
// score line during a run, and the panels beside the mode list.
#include <gtest/gtest.h>

#include <cstring>

#include "ShellSupport.h"
#include "VORNSysInternal.h"

namespace {

using shell::Hold;

// The mode the fixture highlights through ModeCursor; every helper below reads and writes only
// this mode's part of ScoreData.
const int kMode = 2;
// Each mode owns 20 consecutive ScoreData entries, so mode 2 starts at entry 40. Top 5 sits at
// kBase..kBase+4, best first, and Last 5 at kBase+5..kBase+9, newest first.
const int kBase = kMode * 20;

// Fixture that resets the global ThisGame state used by filing and drawing, and gives helpers to
// fill and read the two lists of mode kMode.
class Boards : public ::testing::Test {
 protected:
  // Clears the local and online tables and the run block, turns screenshots and less motion off,
  // and zeroes the panel's timer, page and slide. The table-driven tests call it again for each
  // case because ThisGame is one global that every case shares.
  void SetUp() override {
    shell::PlainScreen();
    memset(ThisGame.ScoreData, 0, sizeof(ThisGame.ScoreData));
    memset(ThisGame.OnlineScore, 0, sizeof(ThisGame.OnlineScore));
    memset(ThisGame.OnlineName, 0, sizeof(ThisGame.OnlineName));
    memset(&ThisGame.RunBlock, 0, sizeof(ThisGame.RunBlock));
    ThisGame.OnlineBoardReady = 0;
    ThisGame.ScreenshotMode = 0;
    ThisGame.ModeCursor = kMode;
    ThisGame.Setting[SET_LessMotion] = 0;
    ThisGame.BoardTimer = 0;
    ThisGame.BoardPage = 0;
    ThisGame.BoardSlide = 0;
  }
  // Fills Top 5 from its first row. Rows past the vector's length keep their current value, which
  // is zero after SetUp.
  void SetTop(std::vector<int64_t> v) {
    for (size_t i = 0; i < v.size(); i++) ThisGame.ScoreData[kBase + i] = v[i];
  }
  // Same as SetTop for Last 5, where the first entry is the newest run.
  void SetLast(std::vector<int64_t> v) {
    for (size_t i = 0; i < v.size(); i++) ThisGame.ScoreData[kBase + 5 + i] = v[i];
  }
  // Copies the five Top 5 entries so a whole list can be compared with one EXPECT_EQ.
  std::vector<int64_t> Top() {
    return std::vector<int64_t>(&ThisGame.ScoreData[kBase], &ThisGame.ScoreData[kBase + 5]);
  }
  std::vector<int64_t> Last() {
    return std::vector<int64_t>(&ThisGame.ScoreData[kBase + 5], &ThisGame.ScoreData[kBase + 10]);
  }
  // Files a finished run: HandleDefaultScoreboards reads RunBlock.Score and the mode from
  // ModeCursor.
  void File(float score) {
    ThisGame.RunBlock.Score = score;
    ThisGame.HandleDefaultScoreboards();
  }
  // Texts drawn since the last ClearDraws; used only to print what was drawn when a check fails.
  std::vector<std::string> Texts() {
    std::vector<std::string> out;
    for (const shell::DrawnText& t : shell::TextsDrawn()) out.push_back(t.text);
    return out;
  }
  bool Drawn(const std::string& s) { return shell::FindText(shell::TextsDrawn(), s) != nullptr; }
};

using V = std::vector<int64_t>;

// Each case sets both lists, files one score, and checks both lists whole. Top 5 stays in
// descending order and places a new score below any equal one. Last 5 always shifts right and
// drops its oldest entry. A zero score enters Last 5 only.
TEST_F(Boards, FilingRanksStrictlyAndKeepsTheLastFive) {
  struct Case {
    const char* what;
    V top, last;
    float score;
    V topAfter, lastAfter;
  };
  const Case cases[] = {
      {"empty top five takes any positive score first",
       {},
       {},
       37,
       {37, 0, 0, 0, 0},
       {37, 0, 0, 0, 0}},
      {"a score of 0 enters only the last five",
       {50, 40},
       {40, 50},
       0,
       {50, 40, 0, 0, 0},
       {0, 40, 50, 0, 0}},
      {"an equal score goes below", {50, 40, 30}, {}, 40, {50, 40, 40, 30, 0}, {40, 0, 0, 0, 0}},
      {"a new best pushes the fifth out",
       {50, 40, 30, 20, 10},
       {},
       60,
       {60, 50, 40, 30, 20},
       {60, 0, 0, 0, 0}},
      {"below the fifth changes only the last five",
       {50, 40, 30, 20, 10},
       {1, 2, 3, 4, 5},
       10,
       {50, 40, 30, 20, 10},
       {10, 1, 2, 3, 4}},
      {"a sixth score pushes the oldest out",
       {},
       {9, 8, 7, 6, 5},
       1,
       {1, 0, 0, 0, 0},
       {1, 9, 8, 7, 6}},
      {"the score is filed as whole points", {}, {}, 12.9f, {12, 0, 0, 0, 0}, {12, 0, 0, 0, 0}},
  };
  // SCOPED_TRACE adds the case's description to any failure reported in this pass.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    SetTop(c.top);
    SetLast(c.last);
    // The float score is cut to whole points, as the last case shows: 12.9 files as 12 in both
    // lists.
    File(c.score);
    EXPECT_EQ(c.topAfter, Top());
    EXPECT_EQ(c.lastAfter, Last());
  }
}

// The sending log line shows that a submission started. It appears only when the filed score beats
// the current best. A zero score is never sent, even on an empty board, and a score equal to the
// best is not sent.
TEST_F(Boards, OnlyANewBestIsSentAtOnce) {
  struct Case {
    const char* what;
    V top;
    float score;
    bool sent;
  };
  const Case cases[] = {
      {"first score on an empty board", {}, 5, true},
      {"a score of 0", {}, 0, false},
      {"a new best", {50, 40}, 51, true},
      {"equal to the best", {50, 40}, 50, false},
      {"second place", {50, 40}, 45, false},
  };
  // Nothing listens there: the submission fails at once and is throttled.
  std::string host = ScoreServerHost;
  ScoreServerHost = "127.0.0.1:1";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    SetTop(c.top);
    ts::StdoutCapture out;
    File(c.score);
    // The marker must follow the "> " that ends each numbered log prefix and must end its line, so
    // only that exact log line matches.
    EXPECT_EQ(c.sent, out.Text().find("> " LOG_SendingHighscores "\n") != std::string::npos);
  }
  // Restores the host so later tests see the configured server again.
  ScoreServerHost = host;
}

// After one filing only the mode's best and newest entries may be nonzero. Then a cursor of 0 and
// a cursor of 900 must both leave the table untouched, so mode 0 counts as invalid just as a mode
// far past the table does.
TEST_F(Boards, FilingTouchesOnlyTheHighlightedMode) {
  File(25);
  for (int i = 0; i < kScoreEntries; i++) {
    if (i == kBase || i == kBase + 5) continue;
    ASSERT_EQ(0, ThisGame.ScoreData[i]) << i;
  }
  // A mode read from a damaged file files nowhere.
  ThisGame.ModeCursor = 0;
  File(30);
  ThisGame.ModeCursor = 900;
  File(30);
  EXPECT_EQ(0, ThisGame.ScoreData[0]);
  EXPECT_EQ(0, ThisGame.ScoreData[5]);
  EXPECT_EQ(0, ThisGame.ScoreData[900 * 20]);
}

// With Top 5 at 500..100, the target is the lowest entry the score has not passed. A score of 100
// ties the fifth entry and still aims at it, 101 aims at 200, and any score from 450 up aims at
// the best. Scores are drawn as eight zero-padded digits.
TEST_F(Boards, ScoreLineEasesAndShowsTheNextTarget) {
  SetTop({500, 400, 300, 200, 100});
  struct Case {
    float score;
    const char* target;
  };
  const Case cases[] = {
      {0, "5th 00000100"},   {100, "5th 00000100"}, {101, "4th 00000200"},
      {450, "1st 00000500"}, {500, "1st 00000500"}, {900, "1st 00000500"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.score);
    ThisGame.RunBlock.Score = c.score;
    // Setting ShownScore equal to Score leaves nothing to ease, so the drawn digits are the score
    // itself.
    ThisGame.RunBlock.ShownScore = c.score;
    shell::ClearDraws();
    ThisGame.DefaultScoreDisplay(0);
    EXPECT_TRUE(Drawn(c.target)) << ::testing::PrintToString(Texts());
    EXPECT_TRUE(Drawn(std::string(ThisGame.fstr("%08d", (int)c.score))));
  }

  // The shown score eases towards the score and snaps when close.
  ThisGame.RunBlock.ShownScore = 0;
  ThisGame.RunBlock.Score = 60;
  shell::ClearDraws();
  ThisGame.DefaultScoreDisplay(0);
  // From 0 towards 60, one call brings the shown score to 10. The 40 further calls are enough for
  // it to land exactly on 60.
  EXPECT_FLOAT_EQ(10, ThisGame.RunBlock.ShownScore);
  EXPECT_TRUE(Drawn("00000010"));
  for (int i = 0; i < 40; i++) ThisGame.DefaultScoreDisplay(0);
  EXPECT_FLOAT_EQ(60, ThisGame.RunBlock.ShownScore);
}

// Screenshot mode draws nothing. Without an online table only the score and the local target are
// drawn. With a ready table, the target is the lowest online entry above the score, drawn with its
// name.
TEST_F(Boards, ScoreLineHidesInScreenshotModeAndShowsTheOnlineTarget) {
  ThisGame.RunBlock.Score = 150;
  ThisGame.ScreenshotMode = 1;
  ThisGame.DefaultScoreDisplay(0);
  EXPECT_TRUE(Texts().empty());
  ThisGame.ScreenshotMode = 0;

  // No online table yet: no online target.
  shell::ClearDraws();
  ThisGame.DefaultScoreDisplay(0);
  // The two texts are the score and the local target. No online line appears until
  // OnlineBoardReady is set.
  EXPECT_EQ(2u, Texts().size());

  const int scores[5] = {900, 700, 200, 100, 0};
  const char* names[5] = {"Ann", "Bo", "Cyd", "Dee", ""};
  for (int r = 0; r < 5; r++) {
    ThisGame.OnlineScore[kBase + r] = scores[r];
    // Each name is written with a 16-byte limit, the size the test assumes for an OnlineName slot.
    snprintf(ThisGame.OnlineName[kBase + r], 16, "%s", names[r]);
  }
  ThisGame.OnlineBoardReady = 1;
  shell::ClearDraws();
  ThisGame.DefaultScoreDisplay(0);
  // 150 beats 100 and 200 is next; the empty fifth place counts as beaten.
  EXPECT_TRUE(Drawn("Cyd 00000200")) << ::testing::PrintToString(Texts());
  // A score above every online entry aims at the first place, as the local target does.
  ThisGame.RunBlock.Score = 1000;
  shell::ClearDraws();
  ThisGame.DefaultScoreDisplay(0);
  EXPECT_TRUE(Drawn("Ann 00000900")) << ::testing::PrintToString(Texts());
}

// The first call moves the slide to -16 and the timer to 1. By call 30 the slide rests at -180. By
// call 271 it has moved back out to -164. Call 301 switches to the other list and resets the timer
// to 0, so the timer counts calls.
TEST_F(Boards, PanelAlternatesTheListsAndSlides) {
  SetTop({300, 200, 100});
  SetLast({7, 100, 300});
  shell::ClearDraws();
  ThisGame.DisplayScoreboard();
  EXPECT_TRUE(Drawn("Top 5"));
  EXPECT_TRUE(Drawn("00000300"));
  EXPECT_EQ(1, ThisGame.BoardTimer);
  EXPECT_EQ(-16, ThisGame.BoardSlide);

  for (int s = 2; s <= 30; s++) ThisGame.DisplayScoreboard();
  EXPECT_EQ(-180, ThisGame.BoardSlide) << "in after 30 steps, and no further";
  for (int s = 31; s <= 271; s++) ThisGame.DisplayScoreboard();
  EXPECT_EQ(-164, ThisGame.BoardSlide) << "going out";
  for (int s = 272; s <= 300; s++) ThisGame.DisplayScoreboard();
  EXPECT_EQ(0, ThisGame.BoardPage);
  shell::ClearDraws();
  ThisGame.DisplayScoreboard();
  EXPECT_EQ(1, ThisGame.BoardPage) << "the other list after 301 steps";
  EXPECT_EQ(0, ThisGame.BoardTimer);
  EXPECT_TRUE(Drawn("Last 5"));
  EXPECT_TRUE(Drawn("00000007"));

  // With less motion the panel stands still at the right edge.
  ThisGame.Setting[SET_LessMotion] = 1;
  shell::ClearDraws();
  ThisGame.DisplayScoreboard();
  const shell::DrawnText* title = shell::FindText(shell::TextsDrawn(), "Last 5");
  ASSERT_TRUE(title);
  // The check treats the first DK_Rect record as the panel, so the panel must stay the first
  // rectangle drawn.
  std::vector<const double*> panels = shell::Records(DK_Rect);
  ASSERT_FALSE(panels.empty());
  EXPECT_NEAR(702 - rw2, panels[0][1], 0.01);
}

// The newest run (200, the first entry of Last 5) is also in Top 5, and that row alone wobbles.
// The other rows stay in one column 67 px apart, so the first and third rows are 134 px apart.
TEST_F(Boards, NewestScoreWobblesInTheTopFive) {
  SetTop({300, 200, 100});
  SetLast({200});
  ThisGame.BoardTimer = 100;
  shell::ClearDraws();
  ThisGame.DisplayScoreboard();
  std::vector<shell::DrawnText> t = shell::TextsDrawn();
  const shell::DrawnText* a = shell::FindText(t, "00000300");
  const shell::DrawnText* b = shell::FindText(t, "00000200");
  const shell::DrawnText* c = shell::FindText(t, "00000100");
  ASSERT_TRUE(a && b && c);
  EXPECT_DOUBLE_EQ(a->x, c->x) << "older rows stand still";
  EXPECT_DOUBLE_EQ(134, c->y - a->y);
  // The wobble moves the newest row off its straight line over time.
  bool moved = false;
  for (int i = 0; i < 40 && !moved; i++) {
    ThisGame.Rest(10);
    shell::ClearDraws();
    // BoardTimer is set back to 100 before each draw, so neither the page nor the slide advances
    // between samples. Only the time spent in Rest differs.
    ThisGame.BoardTimer = 100;
    ThisGame.DisplayScoreboard();
    const std::vector<shell::DrawnText> drawn = shell::TextsDrawn();
    const shell::DrawnText* now = shell::FindText(drawn, "00000200");
    ASSERT_TRUE(now);
    // The newest row has moved once it leaves the first row's x or the 67 px spacing below it.
    moved = now->x != a->x || now->y - a->y != 67;
  }
  EXPECT_TRUE(moved);
}

// A fresh press of key 13 or the pointer sets BoardTimer to 270, the point where the list starts
// going out. Holding the key does not trigger again. The page does not flip while the pointer is
// held. After release, 31 calls take the timer from 270 to 301, where it flips.
TEST_F(Boards, ClickOrFourthButtonSwitchesTheList) {
  ThisGame.BoardTimer = 50;
  Hold(13);
  ThisGame.DisplayScoreboard();
  EXPECT_EQ(270, ThisGame.BoardTimer);
  ThisGame.BoardTimer = 50;
  ThisGame.DisplayScoreboard();
  // With the key still held, the call only advances the timer by one.
  EXPECT_EQ(51, ThisGame.BoardTimer) << "held: switches once";
  shell::ReleaseAll();
  // One call with nothing held comes between the key and the pointer press, so the pointer press
  // counts as new.
  ThisGame.DisplayScoreboard();
  shell::Pointer(400, 300, true);
  ThisGame.BoardTimer = 50;
  ThisGame.DisplayScoreboard();
  EXPECT_EQ(270, ThisGame.BoardTimer);
  for (int s = 0; s < 40; s++) ThisGame.DisplayScoreboard();
  EXPECT_EQ(0, ThisGame.BoardPage) << "the list goes out while the button is held";
  shell::PointerUp();
  for (int s = 0; s < 31; s++) ThisGame.DisplayScoreboard();
  EXPECT_EQ(1, ThisGame.BoardPage);
}

// The online panel is drawn only once OnlineBoardReady is set. Names are left-aligned between x 16
// and 30 and cut to 12 characters, so a 15-character name shows only its first 12.
TEST_F(Boards, OnlinePanelShowsOnlyWithATable) {
  ThisGame.DisplayScoreboard();
  EXPECT_FALSE(Drawn("Top Online"));

  const int scores[5] = {900, 700, 0, 0, 0};
  const char* names[5] = {"Ann", "123456789012345", "", "", ""};
  for (int r = 0; r < 5; r++) {
    ThisGame.OnlineScore[kBase + r] = scores[r];
    snprintf(ThisGame.OnlineName[kBase + r], 16, "%s", names[r]);
  }
  ThisGame.OnlineBoardReady = 1;
  shell::ClearDraws();
  ThisGame.DisplayScoreboard();
  std::vector<shell::DrawnText> t = shell::TextsDrawn();
  EXPECT_TRUE(shell::FindText(t, "Top Online"));
  const shell::DrawnText* ann = shell::FindText(t, "Ann");
  ASSERT_TRUE(ann);
  EXPECT_GE(ann->x, 16) << "left-aligned at the panel's left edge";
  EXPECT_LT(ann->x, 30);
  EXPECT_TRUE(shell::FindText(t, "00000900"));
  EXPECT_TRUE(shell::FindText(t, "123456789012")) << "names use 12 characters";
  EXPECT_FALSE(shell::FindText(t, "123456789012345"));
}

}  // namespace
