/*
 * Runs KeepAlive, the scheduler pass that runs game updates and frames on a 16 ms grid. Small
 * delays keep the grid, while a long stall or a clock going back resets it to the present and runs
 * a single step. An inactive window sleeps and polls input on a 150 ms step without updating the
 * game. RunPasses counts the work through the live update and render counters. The Scheduler
 * fixture opens the system with Begin and closes it after each test, and the StartAndStop tests
 * check the startup and farewell log lines.
 */
#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"
#include "VORNSysInternal.h"

namespace {

// Counts the updates and frames one scheduler pass runs.
struct PassCount {
  // Updates and frames counted over the passes that were run.
  int updates, renders;
};

// Starts the rate ticks at the present and zeroes the live counters. It then runs the given number
// of passes and sums the update counter's growth over each one.
PassCount RunPasses(int passes) {
  ThisGame.UpdateRateTick = ThisGame.Mills();
  ThisGame.RenderRateTick = ThisGame.Mills();
  UpdateCountLive = 0;
  RenderCountLive = 0;
  int updates = 0;
  for (int i = 0; i < passes; i++) {
    int before = UpdateCountLive;
    ThisGame.KeepAlive();
    updates += UpdateCountLive - before;
  }
  return {updates, RenderCountLive};
}

class Scheduler : public ::testing::Test {
 protected:
  // Begin runs with stdout captured so its log lines stay out of the test output. Paused is set so
  // no run advances while the scheduler is being timed.
  void SetUp() override {
    ts::StdoutCapture quiet;
    ThisGame.Begin(604, "Classic Thornhop");
    // A screen code that runs no screen keeps each update short.
    ThisGame.LoadTo = 0;
    ThisGame.GameMode = 99;
    ThisGame.Overlay = OV_None;
    ThisGame.Paused = 1;
  }
  // Closes what Begin opened, so the next test's Begin starts fresh.
  void TearDown() override {
    ts::StdoutCapture quiet;
    ASys.Close();
  }
};

}  // namespace

TEST_F(Scheduler, FirstPassRunsAnUpdateAndAFrame) {
  ThisGame.NextUpdate = 0;
  ThisGame.NextRender = 0;
  PassCount c = RunPasses(1);
  EXPECT_GE(c.updates, 1);
  EXPECT_GE(c.renders, 1);
}

TEST_F(Scheduler, StallRunsOneStepNotABurst) {
  ThisGame.KeepAlive();
  int now = ThisGame.Mills();
  ThisGame.NextUpdate = now - 3000;
  ThisGame.NextRender = now - 3000;
  PassCount c = RunPasses(1);
  // One each; a second only if a step itself took over 16 ms on a loaded
  // machine. Catching up would run some 187.
  EXPECT_GE(c.updates, 1);
  EXPECT_LE(c.updates, 2);
  EXPECT_GE(c.renders, 1);
  EXPECT_LE(c.renders, 2);
  // After the reset, the next update lies ahead of the old present but no more than two 16 ms
  // steps past the clock.
  EXPECT_GT(ThisGame.NextUpdate, now);
  EXPECT_LE(ThisGame.NextUpdate, ThisGame.Mills() + 32);
}

TEST_F(Scheduler, SmallDelayAdvancesByOneStep) {
  int now = ThisGame.Mills();
  ThisGame.NextUpdate = now - 20;
  ThisGame.NextRender = now - 20;
  PassCount c = RunPasses(1);
  // 20 ms behind is under the resynchronisation limit: the schedule keeps
  // its 16 ms grid instead of jumping to the present.
  EXPECT_EQ(1, c.updates);
  EXPECT_EQ(1, c.renders);
  // One 16 ms step from the old value: now - 20 + 16 = now - 4, rather than a jump to now.
  EXPECT_EQ(now - 4, ThisGame.NextUpdate);
  EXPECT_EQ(now - 4, ThisGame.NextRender);
}

// A next update 20 s ahead can only mean the clock went back. The pass still runs one step of each
// and brings the next update within 16 ms of the clock.
TEST_F(Scheduler, ClockGoingBackResetsTheSchedule) {
  int now = ThisGame.Mills();
  ThisGame.NextUpdate = now + 20000;
  ThisGame.NextRender = now + 20000;
  PassCount c = RunPasses(1);
  EXPECT_EQ(1, c.updates);
  EXPECT_EQ(1, c.renders);
  EXPECT_LE(ThisGame.NextUpdate, ThisGame.Mills() + 16);
}

// ThisTick starts as a marker value that only a game update would overwrite. Starting NextUpdate
// at 0 shows the inactive step directly: 0 + 150 = 150.
TEST_F(Scheduler, InactiveWindowRunsNoUpdate) {
  ThisGame.NextUpdate = 0;
  ThisGame.NextRender = 0;
  ThisGame.ThisTick = -12345;
  ThisGame.Active = 0;
  int start = ThisGame.Mills();
  ThisGame.KeepAlive();
  EXPECT_EQ(-12345, ThisGame.ThisTick) << "no game update while inactive";
  EXPECT_GE(ThisGame.Mills() - start, 140) << "the inactive pass sleeps";
  EXPECT_EQ(150, ThisGame.NextUpdate) << "input is still polled on the 150 ms step";
  EXPECT_EQ(1, ThisGame.Active) << "the poll sees the focused window again";
}

TEST(StartAndStop, BannerThenNumberedLogLines) {
  DebugMessages = 0;  // as in a fresh program: no log line written yet
  ts::StdoutCapture out;
  ThisGame.Begin(604, "Classic Thornhop");
  ASys.Close();
  std::string text = out.Text();
  // The output must begin with a newline, the banner rule and the banner. The first log line
  // follows, numbered 1 and right-aligned in eight columns before "> ".
  EXPECT_EQ(0u, text.find("\n" LOG_BannerRule "\n" LOG_Banner "\n       1> "));
  EXPECT_NE(std::string::npos, text.find("> " LOG_OpenedWindow "\n"));
  EXPECT_STREQ("Classic Thornhop", ThisGame.GameTitle);
  EXPECT_EQ(604, ThisGame.GameNum);
  EXPECT_EQ(1, ThisGame.MixJoy);
  EXPECT_EQ(1, ThisGame.ShowFPS);
}

// Both the game's copy and the system's copy of a 5000-character title are cut to 1023 characters.
TEST(StartAndStop, LongTitleIsCut) {
  ts::StdoutCapture quiet;
  std::string title(5000, 't');
  ThisGame.Begin(604, title);
  ASys.Close();
  EXPECT_EQ(1023u, strlen(ThisGame.GameTitle));
  EXPECT_EQ(1023u, strlen(GameTitleSys));
}

TEST(StartAndStop, RuntimeLineShowsMinutesAndTwoDigitSeconds) {
  {
    ts::StdoutCapture quiet;
    ThisGame.Begin(604, "Classic Thornhop");
  }
  // Moving the start back by 75 s makes the runtime 75 s, which is written as 1 minute and 15
  // seconds, "1:15".
  starttick.tv_sec -= 75;
  ts::StdoutCapture out;
  ThisGame.Terminate();
  std::string text = out.Text();
  EXPECT_NE(std::string::npos,
            text.find(LOG_Runtime "1:15\n" LOG_Farewell "\n" LOG_BannerRule "\n\n"));
}
