// The game: the course generator, the run set-up, movement and bounce,
// collision, scoring and combos, the end of a run, the pause controls and
// the camera.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <set>

#include "AudioSupport.h"
#include "GameSupport.h"
#include "VORNSysInternal.h"

namespace {

RunData& Block() { return ThisGame.RunBlock; }

// Heights of rows 1..n of the current run: the ten laid out by the reset,
// then further rows generated one by one. Between rows something else draws
// from the generator, as pop-ups and stars do during play.
std::vector<int> CourseRows(int n, int drawsBetween) {
  std::vector<int> rows;
  for (int j = 0; j < 10; j++) rows.push_back((int)Block().SpikeHeight[j]);
  while ((int)rows.size() < n) {
    for (int k = 0; k < drawsBetween; k++) ThisGame.Rnd(0, 1);
    ThisGame.ASpike();
    rows.push_back((int)Block().SpikeHeight[9]);
  }
  return rows;
}

// Lays the next spike rows at the given heights: a course whose passes a
// known timing clears, since the ball meets some heights at some phases.
void LayCourse(std::initializer_list<int> heights) {
  int j = 0;
  for (int h : heights) Block().SpikeHeight[j++] = (float)h;
}

// Points of every pass made within n steps, taken from the score.
std::vector<int> PassPoints(gs::GameRig& rig, int n, bool (*hold)(int step)) {
  std::vector<int> points;
  float score = Block().Score;
  for (int i = 0; i < n; i++) {
    rig.Step(hold(i));
    if (Block().Score != score) {
      points.push_back((int)(Block().Score - score));
      EXPECT_EQ(Block().Score - score, Block().LastPoints);
      score = Block().Score;
    }
  }
  return points;
}

class Game : public ::testing::Test {
 protected:
  gs::GameRig rig_;
};

}  // namespace

// ---- The course --------------------------------------------------------------

TEST_F(Game, FixedPathsAreTheSameOnEveryRun) {
  std::vector<int> runs[2][2];
  for (int mode = 1; mode <= 2; mode++) {
    for (int run = 0; run < 2; run++) {
      // Each run starts from another clock seed and draws differently
      // between rows.
      ThisGame.SeedRnd(run == 0 ? 17 : 900001);
      rig_.StartRun(mode);
      runs[mode - 1][run] = CourseRows(40, run == 0 ? 1 : 7);
    }
    EXPECT_EQ(runs[mode - 1][0], runs[mode - 1][1]) << "mode " << mode;
  }
  EXPECT_NE(runs[0][0], runs[1][0]);
  for (int h : runs[0][0]) {
    EXPECT_GE(h, 0);
    EXPECT_LE(h, 7);
  }
}

TEST_F(Game, RandomCourseDiffersBetweenRuns) {
  ThisGame.SeedRnd(4242);
  rig_.StartRun(3);
  std::vector<int> first = CourseRows(30, 0);
  // The generator runs on from where the last run left it...
  rig_.StartRun(3);
  std::vector<int> second = CourseRows(30, 0);
  // ...and a program start seeds it from the clock.
  ThisGame.SeedRnd(777);
  rig_.StartRun(3);
  std::vector<int> third = CourseRows(30, 0);
  EXPECT_NE(first, second);
  EXPECT_NE(first, third);
  EXPECT_NE(second, third);
  std::set<int> seen(first.begin(), first.end());
  EXPECT_GE(seen.size(), 5u) << "heights should spread over 0..7";
}

TEST_F(Game, StartOfRunLaysOutTenRowsFromTheRightEdge) {
  ThisGame.PlayCount = 4;
  ThisGame.EndCode = 1;
  ThisGame.Paused = 1;
  rig_.StartRun(2);
  EXPECT_EQ(GM_Playing, ThisGame.GameMode);
  EXPECT_EQ(5, ThisGame.PlayCount);
  EXPECT_EQ(0, ThisGame.EndCode);
  EXPECT_EQ(0, ThisGame.Paused);
  EXPECT_EQ(800, Block().CourseX);
  EXPECT_EQ(160, Block().SpikeSpacing);
  EXPECT_EQ(10, Block().SpikeCount);
  EXPECT_EQ(0, Block().Score);
  for (int j = 0; j < 10; j++) {
    EXPECT_EQ(j + 1, Block().SpikeId[j]);
    float h = Block().SpikeHeight[j];
    EXPECT_EQ(h, std::floor(h));
    EXPECT_TRUE(h >= 0 && h <= 7) << h;
    float sky = Block().SkyColour[j];
    EXPECT_TRUE(sky == 0 || sky == 20 || sky == 40 || sky == 60) << sky;
  }
  // Both layer pairs sit a whole number of sixths of the wheel from a
  // common base, at most two sixths away.
  float apart = Block().HueA - Block().HueB;
  EXPECT_NEAR(0, std::remainder(apart, 60.0f), 1e-3) << apart;
  EXPECT_LE(std::fabs(apart), 240.01f);

  // A new row enters at the back and the oldest leaves; the columns on
  // screen stay where they were.
  float heights[10];
  for (int j = 0; j < 10; j++) heights[j] = Block().SpikeHeight[j];
  ThisGame.ASpike();
  EXPECT_EQ(11, Block().SpikeCount);
  EXPECT_EQ(800 + 320, Block().CourseX);
  for (int j = 0; j < 9; j++) {
    EXPECT_EQ(j + 2, Block().SpikeId[j]);
    EXPECT_EQ(heights[j + 1], Block().SpikeHeight[j]);
  }
  EXPECT_EQ(11, Block().SpikeId[9]);
}

TEST_F(Game, SceneryNeverUsesTheSameBackdropTwice) {
  const std::regex load(LOG_LoadImage "(bg|fla|fl)([0-9]+) ");
  std::set<int> farSeen;
  for (int mode = 1; mode <= 3; mode++) {
    for (int run = 0; run < 80; run++) {
      ThisGame.SeedRnd(run * 31 + mode);
      std::string log = rig_.StartRun(mode);
      std::vector<std::string> kinds;
      std::vector<int> numbers;
      for (auto it = std::sregex_iterator(log.begin(), log.end(), load);
           it != std::sregex_iterator(); ++it) {
        kinds.push_back((*it)[1]);
        numbers.push_back(std::stoi((*it)[2]));
      }
      ASSERT_EQ((std::vector<std::string>{"bg", "bg", "fl", "fla"}), kinds) << log;
      for (int n : numbers) {
        EXPECT_GE(n, 1);
        EXPECT_LE(n, 10);
      }
      EXPECT_NE(numbers[0], numbers[1]) << "mode " << mode << " run " << run;
      farSeen.insert(numbers[0]);
    }
  }
  EXPECT_EQ(10u, farSeen.size());
}

TEST(GameMusic, RunStartsItsTrack) {
  gs::GameRig rig(true);
  ASSERT_EQ(0, ASys.MusicPlaying);
  rig.StartRun(1);
  EXPECT_EQ(2, ASys.MusicPlaying) << "pressured.ogg streams";
}

// ---- Movement and bounce ---------------------------------------------------------

TEST_F(Game, WorldEasesInOverTenStepsThenMovesEightPixels) {
  rig_.StartRun(1);
  LayCourse({3, 6});
  float x = Block().CourseX;
  for (int step = 1; step <= 14; step++) {
    rig_.Step(true);
    float expected = step <= 10 ? 0.8f * step : 8;
    EXPECT_NEAR(expected, x - Block().CourseX, 1e-3) << "step " << step;
    x = Block().CourseX;
  }
  EXPECT_NEAR(800 - 8 * 5.5f - 32, Block().CourseX, 1e-3);
  EXPECT_NEAR(8 * 5.5f + 32, ThisGame.CamTargetX, 1e-3);

  // A long step is spread over the ten steps it is averaged with.
  rig_.Controls(true);
  ThisGame.FrameScale = 8;
  rig_.Run();
  EXPECT_NEAR(8 * (9 + 8) / 10.0f, x - Block().CourseX, 1e-3);

  // Released, the world stands still.
  x = Block().CourseX;
  rig_.Steps(5, false);
  EXPECT_EQ(x, Block().CourseX);
}

TEST_F(Game, BallBouncesEvery72StepsAndPeaksAtSevenRows) {
  rig_.StartRun(1);
  Block().CourseX = 5000;  // nothing to hit
  std::vector<int> bounces;
  float peak = 0;
  gs::SoundsStarted();
  for (int step = 1; step <= 300; step++) {
    rig_.Step(false);
    peak = std::max(peak, Block().BounceHeight);
    int n = gs::Count(gs::SoundsStarted(), 3);
    for (int k = 0; k < n; k++) bounces.push_back(step);
    // The ball is drawn once per step, over the floor line at 300 - 16.
    std::vector<gs::Drawn> ball;
    for (const gs::Drawn& d : gs::Images(0))
      if (d.frame == 0 && d.alpha == 1) ball.push_back(d);
    ASSERT_EQ(1u, ball.size());
    EXPECT_EQ(64, ball[0].x);
    EXPECT_NEAR(284 - 32 * Block().BounceHeight, ball[0].y, 1e-3);
    EXPECT_EQ(1, ball[0].size);
  }
  // The first ten steps ease in (5.5 nominal steps), then one step each:
  // 72 steps of 2.5 degrees make a bounce.
  ASSERT_EQ(4u, bounces.size());
  EXPECT_EQ(77, bounces[0]);  // 13.75 degrees after ten steps, then 2.5 each
  EXPECT_EQ(72, bounces[1] - bounces[0]);
  EXPECT_EQ(72, bounces[2] - bounces[1]);
  EXPECT_EQ(72, bounces[3] - bounces[2]);
  EXPECT_NEAR(7, peak, 0.01);
}

TEST_F(Game, FloorFollowsTheScreenButNeverRisesAbove272) {
  struct Case {
    float high;
    float floorY;
  };
  for (Case c : {Case{500, 272}, Case{576, 272}, Case{600, 284}, Case{801, 384}}) {
    SCOPED_TRACE(c.high);
    ThisGame.jscrHigh = c.high;
    rig_.StartRun(1);
    LayCourse({0, 7});
    Block().CourseX = 300;
    rig_.Step(false);
    std::vector<gs::Drawn> img = gs::Images(0);
    bool ball = false, low = false, high = false;
    for (const gs::Drawn& d : img) {
      if (d.frame == 0 && d.x == 64 && d.alpha == 1) {
        ball = true;
        EXPECT_NEAR(c.floorY - 32 * Block().BounceHeight, d.y, 1e-3);
      }
      if (d.frame == 12 && d.x == 300) low = d.y == c.floorY;
      if (d.frame == 19 && d.x == 620) high = d.y == c.floorY - 224;
    }
    EXPECT_TRUE(ball && low && high);
  }
}

TEST_F(Game, LongStepsRunAsNominalSubStepsAndDrawOnce) {
  // Two runs of the same path: one at eight nominal steps per update, one at
  // one. Both start with a full step history, so no easing in.
  struct Outcome {
    int crashStep;
    float score, phase, courseX;
  };
  auto play = [&](float scale, int updates) {
    ThisGame.SeedRnd(5);
    rig_.StartRun(2);
    for (float& s : Block().ScaleHistory) s = scale;
    Outcome o{-1, 0, 0, 0};
    for (int u = 1; u <= updates && o.crashStep < 0; u++) {
      rig_.Controls(true);
      ThisGame.FrameScale = scale;
      rig_.Run();
      if (scale == 8) {
        // One ball, eight columns and the visible ghosts per update.
        int balls = 0, spikes = 0;
        for (const gs::Drawn& d : gs::Images(0)) {
          balls += d.frame == 0;
          spikes += d.frame >= 12;
        }
        EXPECT_EQ(34, balls);  // every third of 99 trail entries, and the ball
        EXPECT_EQ(8, spikes);
      }
      if (ThisGame.EndCode) o.crashStep = u;
    }
    o.score = Block().Score;
    o.phase = Block().BouncePhase;
    o.courseX = Block().CourseX;
    return o;
  };
  Outcome fine = play(1, 2000);
  Outcome coarse = play(8, 250);
  ASSERT_GT(fine.crashStep, 0);
  ASSERT_GT(fine.score, 0) << "pick a path that scores before it crashes";
  // The crash stops the world in the sub-step that touched the spike, not
  // at the end of the update.
  EXPECT_EQ((fine.crashStep + 7) / 8, coarse.crashStep);
  EXPECT_EQ(fine.score, coarse.score);
  EXPECT_EQ(fine.phase, coarse.phase);
  EXPECT_EQ(fine.courseX, coarse.courseX);
}

TEST_F(Game, SceneryLayersSlideAtTheirOwnPace) {
  struct Layer {
    int slot;
    float parallax, y;
  };
  const Layer layers[] = {{5, 0.45f, 108}, {6, 0.6f, 108}, {2, 1.1f, 492}, {1, 1.11f, 492}};
  for (int lessMotion = 0; lessMotion <= 1; lessMotion++) {
    SCOPED_TRACE(lessMotion);
    ThisGame.Setting[SET_LessMotion] = lessMotion;
    rig_.StartRun(1);
    ThisGame.CamX = ThisGame.CamTargetX = 2345;
    rig_.Step(false);
    for (const Layer& l : layers) {
      SCOPED_TRACE(l.slot);
      float p = lessMotion ? 1 : l.parallax;
      std::multiset<int> want, got;
      for (int k = 0; k < 4; k++) {
        float m = std::fmod(k * 384 - 2345 * p, 1536.0f);
        if (m < -384) m += 1536;
        if (m > 1152) m -= 1536;
        want.insert((int)std::lround((192 * 0.85f + m) * 10));
      }
      std::vector<gs::Drawn> img = gs::Images(l.slot);
      ASSERT_EQ(4u, img.size());
      for (const gs::Drawn& d : img) {
        got.insert((int)std::lround(d.x * 10));
        EXPECT_EQ(l.y, d.y);
        EXPECT_NEAR(3, d.size, 1e-4);
        // Four copies 384 wide cover the screen whatever the camera.
        EXPECT_GE(d.x, 163.2f - 384 - 0.01f);
        EXPECT_LE(d.x, 163.2f + 1152 + 0.01f);
      }
      EXPECT_EQ(want, got);
      if (l.slot == 5 || l.slot == 6) {
        EXPECT_NEAR(0.2f, img[0].alpha, 0.003f);
      }
    }
  }
  ThisGame.Setting[SET_LessMotion] = 0;
}

// ---- Collision and the course moving on --------------------------------------------

TEST_F(Game, SpikeHitsWhenItsCentreOrACornerTouchesTheBall) {
  // Offsets of the spike's centre from the ball's; its five points are the
  // centre and the corners 15 pixels out on both axes.
  struct Case {
    float dx, dy;
    bool hit;
  };
  const Case cases[] = {
      {0, 0, true},    {0, 15.5f, true}, {20, 0, true},   {-20, 0, true},   {31, 0, false},
      {15, -25, true}, {-15, -25, true}, {15, 25, true},  {-15, 25, true},  {30, 30, false},
      {0, 30, false},  {0, -30, false},  {36, 10, false}, {-31, -5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
    rig_.StartRun(1);
    for (float& s : Block().ScaleHistory) s = 1;
    // A spike three rows up, at 284 - 96 = 188; the ball's bounce phase is
    // set so that this step's 2.5 degrees bring it to 188 - dy.
    LayCourse({3});
    Block().CourseX = 64 + c.dx;
    float rows = (284 - (188 - c.dy)) / 32;
    Block().BouncePhase = std::asin(rows / 7) / 0.0174532925f - 2.5f;
    rig_.Step(false);
    EXPECT_NEAR(188 - c.dy, Block().TrailY[99], 0.05f);
    EXPECT_EQ(c.hit ? 1 : 0, ThisGame.EndCode);
  }
}

TEST_F(Game, OneNewRowPerStepOnceAColumnLeavesTheScreen) {
  rig_.StartRun(1);
  Block().CourseX = -150;
  rig_.Step(false);
  EXPECT_EQ(10, Block().SpikeCount) << "still within 160 of the edge";
  // Two columns beyond the edge: one row per step, even a long one.
  for (float& s : Block().ScaleHistory) s = 8;
  Block().CourseX = -500;
  rig_.Controls(false);
  ThisGame.FrameScale = 8;
  rig_.Run();
  EXPECT_EQ(11, Block().SpikeCount);
  EXPECT_EQ(-180, Block().CourseX);
  rig_.Step(false);
  EXPECT_EQ(12, Block().SpikeCount);
  EXPECT_EQ(140, Block().CourseX);
  rig_.Step(false);
  EXPECT_EQ(12, Block().SpikeCount);
  EXPECT_EQ(3, Block().SpikeId[0]);
}

// ---- Scoring ------------------------------------------------------------------------

// Heights of the first columns that the bounce clears when go is held from
// the start at the nominal step, also with the release used below.
#define CLEARED_COURSE \
  { 3, 6, 2, 6 }

TEST_F(Game, HoldingGoScoresTheSquaresOfTheChain) {
  rig_.StartRun(1);
  LayCourse(CLEARED_COURSE);
  gs::SoundsStarted();
  std::vector<int> passes;
  float score = 0;
  for (int i = 0; i < 185 && passes.size() < 3; i++) {
    rig_.Step(true);
    ASSERT_EQ(0, ThisGame.EndCode) << "step " << i;
    std::vector<int> sounds = gs::SoundsStarted();
    if (Block().Score == score) {
      EXPECT_EQ(0, gs::Count(sounds, 2) + gs::Count(sounds, 4));
      continue;
    }
    passes.push_back((int)(Block().Score - score));
    score = Block().Score;
    // The first pass of a chain rings once, later ones with the chain sound
    // at a pitch that climbs with the combo.
    int slot = passes.size() == 1 ? 2 : 4;
    EXPECT_EQ(1, gs::Count(sounds, slot)) << "pass " << passes.size();
    EXPECT_EQ(0, gs::Count(sounds, 6 - slot));
    EXPECT_NEAR(0.8f + 0.05f * passes.size(), gs::PitchStarted(slot), 1e-4);
    EXPECT_EQ(82 - 1, Block().ComboTimer);
  }
  EXPECT_EQ((std::vector<int>{1, 4, 9}), passes);
  EXPECT_EQ(14, Block().Score);
  EXPECT_EQ(3, Block().Combo);
  EXPECT_EQ(3, Block().Chain);
  EXPECT_EQ(3, Block().LastScored);
}

TEST_F(Game, ReleaseBreaksTheChainButKeepsTheCombo) {
  rig_.StartRun(1);
  LayCourse(CLEARED_COURSE);
  // The second pass comes at step 140, the third 15 steps later than held.
  std::vector<int> passes = PassPoints(rig_, 200, [](int i) { return i < 150 || i >= 165; });
  EXPECT_EQ((std::vector<int>{1, 4, 3}), passes);
  EXPECT_EQ(8, Block().Score);
  EXPECT_EQ(3, Block().Combo);
  EXPECT_EQ(1, Block().Chain);
}

TEST_F(Game, StandingStillLetsTheComboRunOutOnce) {
  rig_.StartRun(1);
  LayCourse(CLEARED_COURSE);
  // Hold until the first pass and two steps beyond, clear of the spike.
  int step = 0;
  while (Block().Score == 0 && step < 200) {
    rig_.Step(true);
    step++;
  }
  ASSERT_EQ(1, Block().Score);
  rig_.Steps(2, true);
  gs::SoundsStarted();
  int lostAt = -1, lost = 0;
  for (int i = 3; i <= 300; i++) {
    // The combo bar shows the time left, centred under the score.
    bool bar = false;
    for (int r = 0; r < ASys.DrawCount; r++) {
      const double* rec = &ASys.DrawList[r * kDrawSlots];
      if ((int)rec[0] == DK_Rect && rec[1] + rw2 == 400 && rec[2] + rh2 == 20) {
        bar = true;
        EXPECT_NEAR(Block().ComboTimer * 2, rec[3], 1e-3);
      }
    }
    EXPECT_EQ(Block().ComboTimer > 0, bar) << "step " << i;
    rig_.Step(false);
    int n = gs::Count(gs::SoundsStarted(), 9);
    if (n && lostAt < 0) lostAt = i;
    lost += n;
  }
  ASSERT_EQ(0, ThisGame.EndCode);
  EXPECT_EQ(1, lost);
  // The timer is refilled to 82 by the pass and runs out on the 82nd step
  // counting the pass's own.
  EXPECT_EQ(81, lostAt);
  EXPECT_EQ(0, Block().Combo);
  EXPECT_EQ(0, Block().Chain);
  EXPECT_EQ(0, Block().ComboTimer);
  EXPECT_EQ(1, Block().Score);
}

TEST_F(Game, PassShowsItsPointsFlyingToTheScore) {
  rig_.StartRun(1);
  LayCourse(CLEARED_COURSE);
  for (int i = 0; i < 200 && Block().Score == 0; i++) rig_.Step(true);
  ASSERT_EQ(1, Block().Score);
  const ScorePopupRec& p = ThisGame.ScorePopup[1];
  EXPECT_EQ(1, p.Alive);
  EXPECT_EQ(1, p.Points);
  EXPECT_EQ(3 * 45, p.Hue);
  EXPECT_TRUE(gs::HasText("1")) << "the points, as a whole number";
  std::vector<gs::Drawn> sparkle = gs::Images(9);
  ASSERT_EQ(1u, sparkle.size());
  EXPECT_EQ(1, sparkle[0].frame);

  float x = p.X, y = p.Y;
  int steps = 0;
  while (p.Alive && steps < 1000) {
    rig_.Step(false);
    EXPECT_GE(p.X, x);
    EXPECT_LE(p.Y, y);
    EXPECT_LE(p.X, 800 - 32);
    x = p.X;
    y = p.Y;
    steps++;
  }
  EXPECT_EQ(0, p.Alive);
  EXPECT_LT(p.Y, -48);
  EXPECT_GT(p.X, 800 - 64);
  EXPECT_EQ(0, p.Size);
}

// ---- The end of a run ------------------------------------------------------------

TEST(GameEnd, CrashFreezesTheWorld) {
  gs::GameRig rig(true);
  rig.StartRun(1);
  ASSERT_EQ(2, ASys.MusicPlaying);
  // A spike right in the ball's column, as high as the ball bounces: the
  // ball comes up into it while the world stands still.
  Block().CourseX = 64;
  LayCourse({5});
  gs::SoundsStarted();
  int step = 0;
  std::vector<int> sounds;
  while (ThisGame.EndCode == 0 && step < 80) {
    rig.Step(false);
    sounds = gs::SoundsStarted();
    step++;
  }
  ASSERT_EQ(1, ThisGame.EndCode);
  EXPECT_EQ(1, ThisGame.EndBanner);
  EXPECT_EQ(0, ThisGame.EndTimer);
  EXPECT_EQ(1, gs::Count(sounds, 5));
  EXPECT_EQ(1, gs::Count(sounds, 6));
  EXPECT_EQ(0, ASys.MusicPlaying);
  EXPECT_EQ(0, Block().ComboTimer);
  EXPECT_EQ(1.0f, ThisGame.FrameScale) << "the banner counts whole steps";

  float x = Block().CourseX, cam = ThisGame.CamTargetX;
  float phase = Block().BouncePhase, height = Block().BounceHeight;
  for (int i = 0; i < 100; i++) {
    rig.Step(true);
    EXPECT_EQ(1.0f, ThisGame.FrameScale);
  }
  EXPECT_EQ(x, Block().CourseX);
  EXPECT_EQ(cam, ThisGame.CamTargetX);
  EXPECT_EQ(phase, Block().BouncePhase);
  EXPECT_EQ(height, Block().BounceHeight);
  EXPECT_TRUE(gs::SoundsStarted().empty()) << "no bounce, crash or combo sound";
  EXPECT_EQ(1, ThisGame.EndCode);
  // The frozen scene is still drawn.
  EXPECT_EQ(9u + 33, gs::Images(0).size());
}

TEST(GameEnd, CrashShowsGameOverThenReturnsToTheMenu) {
  gs::GameRig rig;
  rig.StartRun(1);
  ThisGame.LoadTo = 0;
  Block().CourseX = 64;
  LayCourse({0});
  // The pointer held on the right half: the go control, all the way.
  auto update = [] {
    ASys.Touch[1] = 600;
    ASys.Touch[2] = 300;
    ASys.Touch[5] = 1;
    ThisGame.ThisTick = ThisGame.Mills() - 16;
    ThisGame.Update();
  };
  update();
  ASSERT_EQ(1, ThisGame.EndCode) << "the ball starts on the floor, in the spike";
  const float x = Block().CourseX;
  int bannerSteps = 0;
  while (ThisGame.GameMode == GM_Playing && bannerSteps < 200) {
    EXPECT_TRUE(gs::HasText("Game", true)) << bannerSteps;
    EXPECT_TRUE(gs::HasText("Over", true)) << bannerSteps;
    EXPECT_EQ(50, ThisGame.KeyLock[5]);
    EXPECT_EQ(1, ThisGame.KeyLock[98]);
    update();
    bannerSteps++;
  }
  EXPECT_EQ(120, bannerSteps);
  EXPECT_EQ(GM_BackToMenu, ThisGame.GameMode);
  EXPECT_EQ(x, Block().CourseX);
  update();
  EXPECT_NE(GM_Playing, ThisGame.GameMode);
}

// ---- Pausing ---------------------------------------------------------------------------

TEST_F(Game, EscapePausesOnceUntilReleased) {
  rig_.StartRun(1);
  Block().CourseX = 5000;
  rig_.Step(false);
  ASSERT_EQ(0, ThisGame.Paused);

  // Escape, which the default bindings also make the Start control.
  auto hold = [&](bool escape, bool start, bool ret) {
    rig_.Controls(false);
    ASys.Keyv[99] = escape;
    ASys.Keyv[98] = ret;
    ThisGame.SetJoy(VK_Start, start ? 1.0f : 0.0f);
    rig_.Run();
  };
  hold(true, true, false);
  EXPECT_EQ(1, ThisGame.Paused);
  EXPECT_EQ(1, ThisGame.PauseSelect);
  for (int i = 0; i < 100; i++) {
    EXPECT_EQ(1, ThisGame.KeyLock[i]);
    EXPECT_EQ(1, ThisGame.MouseLock[i]);
  }

  // Resumed with the key still held: no new pause.
  ThisGame.Paused = 0;
  hold(true, true, false);
  EXPECT_EQ(0, ThisGame.Paused);
  // Return held keeps the latch too.
  hold(false, false, true);
  EXPECT_EQ(0, ThisGame.Paused);
  EXPECT_EQ(1, ThisGame.KeyLock[98]);
  // Everything released, then the Start control alone pauses.
  hold(false, false, false);
  EXPECT_EQ(0, ThisGame.KeyLock[98]);
  EXPECT_EQ(0, ThisGame.Paused);
  hold(false, true, false);
  EXPECT_EQ(1, ThisGame.Paused);
  // Escape alone pauses as well.
  ThisGame.Paused = 0;
  hold(false, false, false);
  hold(true, false, false);
  EXPECT_EQ(1, ThisGame.Paused);
}

TEST_F(Game, PauseButtonWorksEvenWhenHidden) {
  struct Case {
    int show, pointerStart;
    bool drawn;
    float alpha;
    bool pauses;
  };
  const Case cases[] = {
      {1, 1, true, 0.4f, true},
      {1, 0, true, 0.0f, true},
      {0, 1, false, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.show << c.pointerStart);
    ThisGame.ShowPauseButton = c.show;
    rig_.StartRun(1);
    ThisGame.PointerStart = c.pointerStart;
    Block().CourseX = 5000;
    rig_.Step(false);
    std::vector<gs::Drawn> icon = gs::Images(50);
    ASSERT_EQ(c.drawn ? 1u : 0u, icon.size());
    if (c.drawn) {
      EXPECT_EQ(32, icon[0].x);
      EXPECT_EQ(32, icon[0].y);
      EXPECT_EQ(0, icon[0].frame);
      EXPECT_NEAR(c.alpha, icon[0].alpha, 0.003f);
    }
    EXPECT_EQ(0, ThisGame.Paused);
    // A press on the button, 20 pixels off its centre.
    rig_.Controls(false);
    ASys.Touch[1] = 52;
    ASys.Touch[2] = 20;
    ASys.Touch[5] = 1;
    rig_.Run();
    EXPECT_EQ(c.pauses ? 1 : 0, ThisGame.Paused);
    if (c.pauses) {
      EXPECT_EQ(1, ThisGame.PauseSelect);
      EXPECT_EQ(1, ThisGame.MouseLock[0]);
    }
  }
  ThisGame.ShowPauseButton = 0;
}

// ---- Camera ---------------------------------------------------------------------------------

TEST(Camera, HalvesItsDistanceAndSnapsWhenClose) {
  struct Case {
    float from, target, after;
  };
  const Case cases[] = {
      {0, 100, 50}, {100, 0, 50}, {50, 51, 51}, {10, 10.9f, 10.9f}, {-20, 20, 0}, {7, 7, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " -> " << c.target);
    ThisGame.CamX = c.from;
    ThisGame.CamTargetX = c.target;
    ThisGame.CamY = c.from * 2;
    ThisGame.CamTargetY = c.target * 2;
    ThisGame.Scroll(2);
    EXPECT_FLOAT_EQ(c.after, ThisGame.CamX);
    EXPECT_FLOAT_EQ(c.from, ThisGame.CamPrevX);
    // The move is the eased one, before any snap.
    EXPECT_FLOAT_EQ((c.from - c.target) / 2, ThisGame.CamMoveX);
    EXPECT_FLOAT_EQ(c.from * 2, ThisGame.CamPrevY);
    EXPECT_FLOAT_EQ(c.from - c.target, ThisGame.CamMoveY);
  }
  // A divisor of 4 moves a quarter of the way.
  ThisGame.CamX = 0;
  ThisGame.CamTargetX = 100;
  ThisGame.Scroll(4);
  EXPECT_FLOAT_EQ(25, ThisGame.CamX);
}
