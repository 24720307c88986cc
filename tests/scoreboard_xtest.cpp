// Quitting with F4 in the middle of a run, or while its end banner shows,
// still files the run on the scoreboards and in the score file.
#include <gtest/gtest.h>

#include <cstring>

#include "TestSupport.h"

namespace {

// For a paused run and for a run whose end banner is showing, F4 during one GameLoop must file the
// score 42 as mode 1's best (entry 20) and latest (entry 25) and finish the save. Clearing memory
// and loading must then bring both entries back from the score file.
TEST(QuitDuringARun, F4StillFilesTheRun) {
  struct Case {
    const char* what;
    int paused, endCode;
    float endTimer;
  };
  const Case cases[] = {
      {"paused run", 1, 0, 0},
      {"end banner", 0, 1, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets its own temporary home, so one case's score file cannot feed the next.
    ts::TempDir dir;
    {
      ts::StdoutCapture quiet;
      ThisGame.Begin(604, "Classic Thornhop");
    }
    ts::SetHome(dir.Path());
    memset(ThisGame.Setting, 0, sizeof(ThisGame.Setting));
    memset(ThisGame.ScoreData, 0, sizeof(ThisGame.ScoreData));
    memset(&ThisGame.RunBlock, 0, sizeof(ThisGame.RunBlock));
    ThisGame.ModeCursor = 1;
    ThisGame.LoadTo = 0;
    ThisGame.GameMode = GM_Playing;
    ThisGame.Overlay = OV_None;
    ThisGame.Paused = c.paused;
    ThisGame.EndCode = c.endCode;
    ThisGame.EndTimer = c.endTimer;
    ThisGame.SavePending = 0;
    ThisGame.RunBlock.Score = 42;
    ts::PumpEvents(50);

    // The key is sent through xdo to the real window. If the call fails, the remaining checks
    // would say nothing about F4.
    ASSERT_EQ(0, ts::Xdo("keydown F4"));
    {
      ts::StdoutCapture quiet;
      ThisGame.GameLoop();
    }
    // Releases F4 so the held key does not carry into the next case.
    ts::Xdo("keyup F4");

    EXPECT_EQ(42, ThisGame.ScoreData[20]) << "best of the mode";
    EXPECT_EQ(42, ThisGame.ScoreData[25]) << "latest of the mode";
    EXPECT_EQ(0, ThisGame.SavePending) << "the save completed before the end";

    memset(ThisGame.ScoreData, 0, sizeof(ThisGame.ScoreData));
    {
      ts::StdoutCapture quiet;
      ThisGame.Load();
    }
    EXPECT_EQ(42, ThisGame.ScoreData[20]) << "kept in the score file";
    EXPECT_EQ(42, ThisGame.ScoreData[25]);
  }
}

}  // namespace
