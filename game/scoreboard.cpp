// The local scoreboards of each mode ("Top 5" and "Last 5"), the score line
// shown during a run, and the panels beside the mode list.
#include <cmath>
#include <cstring>

#include "MyGame.h"

namespace {

const int kPageLatch = 13;  // KeyLock: Button 4 turns the board's page

// Per mode: entries 0..4 the top five, highest first; 5..9 the last five,
// newest first.
const int kModeStride = 20;
const int kTop = 0;
const int kLast = 5;
const int kRanks = 5;
const int kModes = 3;

// Panel geometry beside the mode list.
const float kPanelWide = 180;
const float kPanelHigh = 360;
const int kBoardShow = 301;  // steps each list stays
const int kSlideSteps = 30;  // steps the panel takes to come in or go out

// The online name of one slot: at most 12 characters, ending early at a zero.
std::string OnlineNameText(const char* slot) {
  size_t n = strnlen(slot, 12);
  return std::string(slot, n);
}

// Modes outside the lists (a damaged settings file, say) file nowhere and
// show nothing.
bool ModeBase(int mode, int& base) {
  base = mode * kModeStride;
  return mode >= 1 && mode <= kModes;
}

}  // namespace

void MyGame::HandleDefaultScoreboards() {
  int base;
  if (!ModeBase(ModeCursor, base)) return;
  int64_t* top = &ScoreData[base + kTop];
  int64_t* last = &ScoreData[base + kLast];
  float score = RunBlock.Score;
  int64_t whole = (int64_t)score;

  // An equal score goes below the one already there.
  int rank = -1;
  for (int r = 0; r < kRanks; r++) {
    if (score > (float)top[r]) {
      rank = r;
      break;
    }
  }
  if (rank >= 0) {
    for (int r = kRanks - 1; r > rank; r--) top[r] = top[r - 1];
    top[rank] = whole;
    // A new best goes out at once, with the latest score still the previous
    // run's.
    if (rank == 0) SendScores(0);
  }

  for (int r = kRanks - 1; r > 0; r--) last[r] = last[r - 1];
  last[0] = whole;
}

void MyGame::DefaultScoreDisplay(int /*showLives*/) {
  RunData& R = RunBlock;
  ResetDraw();
  SetSize(1);
  SetCol(150, 255, 150, 0.8f);

  if (std::fabs(R.ShownScore - R.Score) < 1) R.ShownScore = R.Score;
  R.ShownScore -= (R.ShownScore - R.Score) / 6;
  if (std::fabs(R.ShownScore - R.Score) < 2) R.ShownScore = R.Score;
  if (!ScreenshotMode) Text(jscrWide / 2, 20, std::string(fstr("%08d", (int)R.ShownScore)), 1);

  int base;
  if (!ModeBase(ModeCursor, base)) return;

  // The next local score to beat: the entry just above the score, or the
  // best once every entry is beaten.
  SetSize(0.5f);
  int rank = kRanks;
  for (int i = kRanks - 1; i >= 0; i--)
    if (R.Score > (float)ScoreData[base + kTop + i]) rank = i - 1;
  if (rank < 0) rank = 0;
  if (rank > kRanks - 1) rank = kRanks - 1;
  SetCol(150, 220, 255, 0.8f);
  if (!ScreenshotMode) {
    Text(jscrWide / 2 + 180, 16,
         std::string(
             fstr("%s %08d", nth(rank + 1).c_str(), (int)(int32_t)ScoreData[base + kTop + rank])),
         1);
  }

  // The next online score to beat; an empty online place counts as beaten.
  if (OnlineBoardReady == 1) {
    rank = kRanks - 1;
    for (int i = kRanks - 1; i >= 0; i--)
      if (R.Score > (float)OnlineScore[base + i] || OnlineScore[base + i] == 0) rank = i - 1;
    if (rank < 0) rank = 0;
    if (rank > kRanks - 1) rank = kRanks - 1;
    SetCol(255, 220, 150, 0.8f);
    if (!ScreenshotMode) {
      Text(jscrWide / 2 - 128, 16,
           std::string(fstr("%s %08d", OnlineNameText(OnlineName[base + rank]).c_str(),
                            OnlineScore[base + rank])),
           2);
    }
  }
}

void MyGame::DisplayScoreboard() {
  int base;
  if (!ModeBase(ModeCursor, base)) return;
  const int64_t* top = &ScoreData[base + kTop];
  const int64_t* last = &ScoreData[base + kLast];

  BoardTimer += 1;
  if (BoardTimer < 0) {
    BoardTimer = 0;
    BoardPage += 1;
  }
  if (BoardTimer >= kBoardShow) {
    BoardTimer = 0;
    BoardPage += 1;
  }
  if (BoardTimer < kSlideSteps) BoardSlide -= 16;
  if (BoardTimer > kBoardShow - 1 - kSlideSteps) BoardSlide += 16;
  if (BoardSlide < -180) BoardSlide = -180;
  if (BoardSlide > 64) BoardSlide = 64;
  if (BoardPage > 1) BoardPage = 0;
  if (BoardPage < 0) BoardPage = 0;

  float W = jscrWide, H = jscrHigh;
  float x = (int)(BoardSlide + 90 + W - 8);
  if (Setting[SET_LessMotion] == 1) x = (int)(W - 98);
  ResetDraw();
  SetCol(0, 0, 0, 0.5f);
  Rect(x, H / 2, kPanelWide, kPanelHigh);

  // The newest score wobbles where it made the top five.
  float t = (float)Mills();
  float wobbleX = 4 * Sin(t * 0.25f), wobbleY = -3 * Cos(t * 0.4f);

  SetCol(255, 255, 255, 1);
  SetSize(1);
  Text(x, H / 2 - 170, std::string(BoardPage == 0 ? "Top 5" : "Last 5"), 1);
  for (int i = 0; i < kRanks; i++) {
    int64_t v = BoardPage == 0 ? top[i] : last[i];
    float dx = 0, dy = 0;
    if (BoardPage == 0 && v == last[0] && v > 0) {
      dx = wobbleX;
      dy = wobbleY;
    }
    Text(x + 90 + dx, H / 2 - 109.5f + 67 * i + dy, std::string(fstr("%08d", (int)(int32_t)v)), 2);
  }

  // Switching by hand: a click anywhere, or the fourth button.
  if (MouseDownAll > 0) {
    KeyLock[kPageLatch] = 1;
    BoardTimer = kBoardShow - 1 - kSlideSteps;
  }
  if (Joy(VK_Button4) < 0.3f && MouseDownAll == 0) KeyLock[kPageLatch] = 0;
  if (Joy(VK_Button4) > 0.5f && KeyLock[kPageLatch] == 0) {
    KeyLock[kPageLatch] = 1;
    BoardTimer = kBoardShow - 1 - kSlideSteps;
  }

  if (OnlineBoardReady == 1) {
    ResetDraw();
    SetCol(0, 0, 0, 0.5f);
    Rect(98, H / 2, kPanelWide, kPanelHigh);
    SetCol(255, 255, 255, 1);
    SetSize(1);
    Text(98, H / 2 - 170, std::string("Top Online"), 1);
    SetSize(0.75f);
    for (int r = 0; r < kRanks; r++) {
      float dx = 0, dy = 0;
      if (OnlineScore[base] > 0 && OnlineScore[base + r] == (int)(int32_t)top[0]) {
        dx = wobbleX;
        dy = wobbleY;
      }
      Text(16 + dx, H / 2 - 139.5f + 67 * r + dy,
           std::string(fstr("%s", OnlineNameText(OnlineName[base + r]).c_str())), 0);
      Text(188 + dx, H / 2 - 109.5f + 67 * r + dy, std::string(fstr("%08d", OnlineScore[base + r])),
           2);
    }
  }
  ResetDraw();
}
