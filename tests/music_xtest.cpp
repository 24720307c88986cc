// The main loop keeps the music stream filled only while the window is
// active and the game is not paused.
#include <gtest/gtest.h>

#include "AudioSupport.h"
#include "VORNSysInternal.h"

namespace {

class LoopMusic : public ::testing::Test {
 protected:
  void SetUp() override {
    ts::UseSilentDevice();
    ts::StdoutCapture quiet;
    ThisGame.Begin(604, "Classic Thornhop");
    ts::SetHome(dir_.Path());
    // A screen code that runs no screen keeps each update short.
    ThisGame.LoadTo = 0;
    ThisGame.GameMode = 99;
    ThisGame.Overlay = OV_None;
    ThisGame.Setting[SET_MusicVolume] = 6;
  }
  void TearDown() override {
    ts::StdoutCapture quiet;
    ASys.Close();
  }
  ts::TempDir dir_;
};

TEST_F(LoopMusic, RefillsOnlyWhileActiveAndNotPaused) {
  ASSERT_TRUE(AudioReady());
  ASSERT_EQ(0, system(("mkdir -p '" + dir_.Path() + "/Data/604/audio'").c_str()));
  ASSERT_TRUE(ts::MakeOggTone(dir_.File("Data/604/audio/t.ogg"), 441, 2.0, 44100, 2));
  ThisGame.PlayMusic("t.ogg");
  ASSERT_EQ(2, ASys.MusicPlaying);
  ASSERT_EQ(-2, MusicBufferTick);

  ThisGame.Paused = 1;
  ThisGame.Active = 1;
  for (int i = 0; i < 3; i++) ThisGame.KeepAlive();
  EXPECT_EQ(-2, MusicBufferTick);
  EXPECT_FLOAT_EQ(0.0f, ASys.MusicVolB);

  ThisGame.Active = 0;
  ThisGame.Paused = 0;
  ThisGame.KeepAlive();
  EXPECT_EQ(-2, MusicBufferTick);

  ThisGame.Active = 1;
  ThisGame.KeepAlive();
  EXPECT_EQ(-1, MusicBufferTick);
  EXPECT_FLOAT_EQ(0.6f, ASys.MusicVolB);
}

}  // namespace
