/*
 * Tests the game's seeded random generator through its global state: reseeding sets the state,
 * seeded draws replay fixed outputs, and each draw advances the counter by 7. Clock draws (tRnd,
 * tRand) must leave the seeded state alone and must match a formula worked out separately. Every
 * draw must stay in range near the integer limits, with negative seeds, and with a negative clock.
 * All tests share the jRand_ globals and the game clock kept in starttick, so each test reseeds
 * before it relies on a sequence.
 */
#include <gtest/gtest.h>
#include <sys/time.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <set>
#include <vector>

#include "TestSupport.h"

namespace {

// Copies the five seeded-state globals. jRand_tSeed is left out on purpose, since clock draws are
// expected to advance it.
struct Snapshot {
  int seed, count, bit, plus, out;
};

Snapshot Take() { return {jRand_Seed, jRand_Count, jRand_Bit, jRand_Plus, jRand_Out}; }

bool Same(const Snapshot& a, const Snapshot& b) {
  return a.seed == b.seed && a.count == b.count && a.bit == b.bit && a.plus == b.plus &&
         a.out == b.out;
}

// Every reachable state keeps the table cursor inside the table and the
// output inside its range.
void ExpectSaneState() {
  // Bit indexes the 256-byte table, so it must stay below 256. Out is the remainder by 1310725, so
  // dividing by that modulus gives a fraction in [0, 1).
  EXPECT_GE(jRand_Seed, 0);
  EXPECT_GE(jRand_Count, 0);
  EXPECT_GE(jRand_Bit, 0);
  EXPECT_LT(jRand_Bit, 256);
  EXPECT_GE(jRand_Plus, 0);
  EXPECT_GE(jRand_Out, 0);
  EXPECT_LT(jRand_Out, 1310725);
}

// Moves the game clock so that Mills() reads about ms from now on.
void SetClock(long long ms) {
  struct timeval now;
  gettimeofday(&now, nullptr);
  // The start time is now minus ms, in milliseconds. For example, with now at 1,000,000,500 and ms
  // at 5000, start is 999,995,500, which splits into 999,995 s and 500,000 µs. A negative ms puts
  // the start in the future, so Mills reads below zero.
  long long start = (long long)now.tv_sec * 1000 + now.tv_usec / 1000 - ms;
  starttick.tv_sec = start / 1000;
  starttick.tv_usec = (start % 1000) * 1000;
}

class RandomTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // GameNum 604 is the value the clock-seed test adds into Plus. A clock at 5000 ms keeps Mills
    // small and positive.
    ThisGame.GameNum = 604;
    SetClock(5000);
  }
};

}  // namespace

TEST(NoiseTable, HoldsTheNoiseBytes) {
  const char* rows[8] = {
      "34674e35474e4755484f3c306456574e5e6c5e38336b346b3a3244655153566d",
      "354a313d3048584154695b584b6052594c516f46625e4f6a6f6f4d37495b3b45",
      "3e3d516e554c3d6d4756486a5a4e3163445f416759435d683d425a4d636e4952",
      "613f55325433415d634d47456e30566635423e385f55646c5b4554643e38594b",
      "44675b3952574d406c5e323a694246513a3c6b373b4a53616b6c40406d3b705f",
      "50355961506849524453623a30346658486968646a433f4b66346245434c3346",
      "4042375f6e495a3f604c3c4a6750586f5a613357504f31605343604b3e323651",
      "396765636a3946675d653b3c36364154384a376d695d653157683f6266364f39",
  };
  // Each row is 32 bytes written as 64 hex digits. Byte i sits in row i/32 at digit (i%32)*2; for
  // example, byte 33 is read from row 1 at digit offset 2.
  for (int i = 0; i < 256; i++) {
    unsigned byte = 0;
    sscanf(rows[i / 32] + (i % 32) * 2, "%2x", &byte);
    EXPECT_EQ(byte, jRand_Txt[i]) << "byte " << i;
  }
}

struct SeedCase {
  int seed;
  int gameNum;
  std::vector<int> outs;  // raw outputs of the first draws
};

void PrintTo(const SeedCase& c, std::ostream* os) {
  *os << "seed " << c.seed << " game " << c.gameNum;
}

class SeededSequence : public ::testing::TestWithParam<SeedCase> {};

// Reference outputs worked out from the table independently of this code.
TEST_P(SeededSequence, ReplaysTheSameOutputs) {
  const SeedCase& c = GetParam();
  ThisGame.GameNum = c.gameNum;
  ThisGame.SeedRnd(c.seed);
  EXPECT_EQ(c.seed, jRand_Seed);
  EXPECT_EQ(c.seed % 256, jRand_Bit);
  // Plus is gameNum plus seed/256. For seed 12345 and game 604, 12345/256 is 48, so Plus is 652,
  // and Bit is 12345 - 48*256 = 57.
  EXPECT_EQ(c.gameNum + c.seed / 256, jRand_Plus);
  EXPECT_EQ(0, jRand_Count);
  EXPECT_EQ(0, jRand_Out);
  for (size_t i = 0; i < c.outs.size(); i++) {
    // Rnd(0, 1) returns Out divided by 1310725, so both the raw output and the float are checked
    // on each draw.
    float r = ThisGame.Rnd(0, 1);
    EXPECT_EQ(c.outs[i], jRand_Out) << "draw " << i;
    EXPECT_EQ((float)c.outs[i] / 1310725.0f, r) << "draw " << i;
  }
  // Seven counter steps per draw, so eight draws leave 56.
  EXPECT_EQ(7 * (int)c.outs.size(), jRand_Count);
}

// The last case repeats seed 0 with game 605. Because the game number enters through Plus, the
// whole sequence changes.
INSTANTIATE_TEST_SUITE_P(
    Seeds, SeededSequence,
    ::testing::Values(
        SeedCase{0, 604, {990962, 135078, 195715, 1300780, 932370, 57069, 79789, 177282}},
        SeedCase{12345, 604, {1251141, 1210375, 386247, 21959, 957087, 508863, 1298660, 390628}},
        SeedCase{74347, 604, {252578, 223703, 1241332, 829406, 469738, 523825, 751976, 675024}},
        SeedCase{
            2000000000, 604, {955517, 194480, 922746, 1187753, 734344, 1013692, 1013915, 1293332}},
        SeedCase{0, 605, {1221414, 113642, 1309858, 1112413}}));

// The fixed courses are Rand(0, 7) draws after a reseed; this is the start of
// the one behind seed 74347.
TEST_F(RandomTest, RandReplaysAFixedCourse) {
  ThisGame.SeedRnd(74347);
  std::vector<int> got;
  // Rand(0, 7) gives whole numbers from 0 to 7 inclusive, as the range test below confirms.
  for (int i = 0; i < 12; i++) got.push_back(ThisGame.Rand(0, 7));
  EXPECT_EQ((std::vector<int>{1, 1, 7, 5, 2, 3, 4, 4, 1, 1, 0, 1}), got);
}

TEST_F(RandomTest, ClockDrawsLeaveTheSeededSequenceAlone) {
  ThisGame.SeedRnd(4242);
  std::vector<float> plain;
  for (int i = 0; i < 200; i++) plain.push_back(ThisGame.Rnd(-3, 50));

  ThisGame.SeedRnd(4242);
  for (int i = 0; i < 200; i++) {
    // Four clock draws run between each pair of seeded draws. The snapshot must be unchanged, and
    // the seeded draw must equal the one from the uninterrupted run.
    Snapshot before = Take();
    ThisGame.tRnd(0, 10);
    ThisGame.tRnd(5);
    ThisGame.tRand(1, 6);
    ThisGame.tRand(3);
    ASSERT_TRUE(Same(before, Take())) << "a clock draw changed the seeded state at " << i;
    EXPECT_EQ(plain[i], ThisGame.Rnd(-3, 50)) << "draw " << i;
  }
}

TEST_F(RandomTest, ShortFormsDrawFromZero) {
  ThisGame.SeedRnd(99);
  std::vector<float> two;
  std::vector<int> twoInt;
  for (int i = 0; i < 50; i++) two.push_back(ThisGame.Rnd(0, 12.5f));
  for (int i = 0; i < 50; i++) twoInt.push_back(ThisGame.Rand(0, 9));
  ThisGame.SeedRnd(99);
  // Rnd(x) and Rand(x) from the same state must equal Rnd(0, x) and Rand(0, x).
  for (int i = 0; i < 50; i++) EXPECT_EQ(two[i], ThisGame.Rnd(12.5f));
  for (int i = 0; i < 50; i++) EXPECT_EQ(twoInt[i], ThisGame.Rand(9));
}

TEST_F(RandomTest, SeedingFromTheClockUsesTheGameClock) {
  int before = ThisGame.Mills();
  ThisGame.SeedRnd();
  int after = ThisGame.Mills();
  // The clock seed is the Mills reading taken during the call, so it lies between the two readings
  // around it.
  EXPECT_GE(jRand_Seed, before);
  EXPECT_LE(jRand_Seed, after);
  EXPECT_EQ(jRand_Seed % 256, jRand_Bit);
  EXPECT_EQ(604 + jRand_Seed / 256, jRand_Plus);
}

struct RangeCase {
  float lo, hi;
  int min, max;
};

void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.lo << " to " << c.hi; }

class RandRange : public ::testing::TestWithParam<RangeCase> {};

TEST_P(RandRange, CoversEveryValueAndNoOther) {
  const RangeCase& c = GetParam();
  ThisGame.GameNum = 604;
  ThisGame.SeedRnd(31337);
  std::set<int> seen;
  // Across 4000 draws every integer from min to max must turn up. The {0, 0} case checks that a
  // one-value range gives only 0.
  for (int i = 0; i < 4000; i++) {
    int v = ThisGame.Rand(c.lo, c.hi);
    ASSERT_GE(v, c.min);
    ASSERT_LE(v, c.max);
    seen.insert(v);
  }
  EXPECT_EQ((size_t)(c.max - c.min + 1), seen.size());
}

INSTANTIATE_TEST_SUITE_P(Ranges, RandRange,
                         ::testing::Values(RangeCase{0, 7, 0, 7}, RangeCase{-2, 2, -2, 2},
                                           RangeCase{1, 10, 1, 10}, RangeCase{0, 0, 0, 0}));

TEST_F(RandomTest, RndStaysInsideItsRange) {
  ThisGame.SeedRnd(777);
  float lowest = 1e9f, highest = -1e9f;
  for (int i = 0; i < 20000; i++) {
    float v = ThisGame.Rnd(-4, 4);
    ASSERT_GE(v, -4.0f);
    // The upper bound is never reached.
    ASSERT_LT(v, 4.0f);
    lowest = std::min(lowest, v);
    highest = std::max(highest, v);
  }
  // Spread over the whole range, not stuck in a corner of it.
  EXPECT_LT(lowest, -3.9f);
  EXPECT_GT(highest, 3.9f);
}

TEST_F(RandomTest, EmptyAndReversedRanges) {
  ThisGame.SeedRnd(5);
  for (int i = 0; i < 100; i++) EXPECT_EQ(2.5f, ThisGame.Rnd(2.5f, 2.5f));
  for (int i = 0; i < 2000; i++) {
    // A reversed range is accepted: the test allows 10 but never 3, which is the result of lo plus
    // a negative span times a fraction below one.
    float v = ThisGame.Rnd(10, 3);
    ASSERT_GT(v, 3.0f);
    ASSERT_LE(v, 10.0f);
  }
}

TEST_F(RandomTest, CounterRestartsAtZeroInsteadOfTurningNegative) {
  ThisGame.SeedRnd(1234);
  // Adding 7 would pass INT_MAX. Instead the counter must read 0 after this draw and 7 after the
  // next.
  jRand_Count = INT_MAX - 3;
  float v = ThisGame.Rnd(0, 1);
  EXPECT_EQ(0, jRand_Count);
  EXPECT_GE(v, 0.0f);
  EXPECT_LT(v, 1.0f);
  ExpectSaneState();
  ThisGame.Rnd(0, 1);
  EXPECT_EQ(7, jRand_Count);
}

// Close to the top of the counter the sums inside a draw pass the largest
// int; the draw must still read inside the table and land in range.
TEST_F(RandomTest, DrawsNearTheCounterLimitStayInRange) {
  // Counters from INT_MAX - 280 upward in steps of 7 cover every draw whose inner sums can
  // overflow. The seed changes with each start.
  for (int start = INT_MAX - 7 * 40; start < INT_MAX - 6; start += 7) {
    ThisGame.SeedRnd(start % 50000);
    jRand_Count = start;
    float v = ThisGame.Rnd(0, 1);
    ASSERT_GE(v, 0.0f) << "count " << start;
    ASSERT_LT(v, 1.0f) << "count " << start;
    ExpectSaneState();
  }
}

TEST_F(RandomTest, NegativeSeedsFoldIntoTheNonNegativeRange) {
  const int seeds[] = {-1, -5, -256, -37171, INT_MIN};
  for (int s : seeds) {
    ThisGame.SeedRnd(s);
    // Clearing the sign bit maps -1 to INT_MAX and INT_MIN to 0. The sequence is then replayed
    // from the folded seed to show the two match.
    int folded = s & INT_MAX;
    EXPECT_EQ(folded, jRand_Seed) << s;
    std::vector<float> got;
    for (int i = 0; i < 500; i++) {
      float v = ThisGame.Rnd(0, 100);
      ASSERT_GE(v, 0.0f) << "seed " << s;
      ASSERT_LT(v, 100.0f) << "seed " << s;
      got.push_back(v);
    }
    ExpectSaneState();
    ThisGame.SeedRnd(folded);
    for (int i = 0; i < 500; i++) ASSERT_EQ(got[i], ThisGame.Rnd(0, 100)) << "seed " << s;
  }
}

TEST_F(RandomTest, SeedsNearTheTopStayInRange) {
  // Large seeds make Plus = 604 + seed/256 large too, which stresses the sums inside a draw.
  const int seeds[] = {INT_MAX, INT_MAX - 1, INT_MAX - 15215178, 2140000000};
  for (int s : seeds) {
    ThisGame.SeedRnd(s);
    for (int i = 0; i < 2000; i++) {
      float v = ThisGame.Rnd(0, 1);
      ASSERT_GE(v, 0.0f) << "seed " << s;
      ASSERT_LT(v, 1.0f) << "seed " << s;
    }
    ExpectSaneState();
  }
}

// The clock-driven draw worked out independently for a clock reading m that
// did not change during the draw.
static float ClockDraw(long long m, long long plus, long long tseed, float lo, float hi) {
  // Every table index is reduced modulo 256 before use. long long keeps the sums from overflowing,
  // so the result is exact for any clock reading m.
  auto T = [](long long i) { return (long long)jRand_Txt[i]; };
  long long b = (m + m + 37171 + 2 * plus) % 256;
  long long p = (T(b) + m + plus) % 13817278;
  b = (b + p) % 256;
  p = (T(b) + p + tseed) % 15215178;
  b = (b + p + m) % 256;
  long long o = T(b) + tseed + T(m % 256);
  o = (o * 16 + b + m) % 371716;
  o = (o * 1024 + p + 7 * tseed) % 1310725;
  return (float)((hi - lo) * (o / 1310725.0) + lo);
}

TEST_F(RandomTest, ClockDrawFollowsTheClockAndItsOwnCounter) {
  ThisGame.SeedRnd(8080);
  int checked = 0;
  for (int i = 0; i < 400 && checked < 50; i++) {
    // The counter must rise by one per clock draw. The expected value is computed with the counter
    // as it stands after the draw.
    int counter = jRand_tSeed;
    int before = ThisGame.Mills();
    float v = ThisGame.tRnd(-2, 6);
    int after = ThisGame.Mills();
    EXPECT_EQ(counter + 1, jRand_tSeed);
    // If the millisecond changes during the draw, the reading the draw used is unknown, so that
    // sample is skipped. At least 11 samples must still be checked.
    if (before != after) continue;  // the millisecond turned during the draw
    EXPECT_EQ(ClockDraw(before, jRand_Plus, jRand_tSeed, -2, 6), v) << "clock " << before;
    checked++;
  }
  EXPECT_GT(checked, 10);
}

TEST_F(RandomTest, ClockDrawsStayInRange) {
  for (int i = 0; i < 5000; i++) {
    float v = ThisGame.tRnd(1, 3);
    ASSERT_GE(v, 1.0f);
    ASSERT_LT(v, 3.0f);
    int k = ThisGame.tRand(-2, 2);
    ASSERT_GE(k, -2);
    ASSERT_LE(k, 2);
    int h = ThisGame.tRand(4);
    ASSERT_GE(h, 0);
    ASSERT_LE(h, 4);
  }
}

// A clock reading below zero (a game clock that has wrapped) must not move
// the table cursor below the table.
TEST_F(RandomTest, ClockDrawsWithANegativeClockStayInRange) {
  // Moving the clock start a billion milliseconds into the future makes Mills negative.
  SetClock(-1000000000LL);
  ASSERT_LT(ThisGame.Mills(), 0);
  for (int i = 0; i < 5000; i++) {
    float v = ThisGame.tRnd(0, 1);
    ASSERT_GE(v, 0.0f);
    ASSERT_LT(v, 1.0f);
  }
}
