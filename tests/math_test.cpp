/*
 * Checks the game's numeric helpers reached through ThisGame: sine and cosine in degrees, bearings
 * between points, a modulus, absolute value and distances, the shorter turn between two headings,
 * a spiral numbering of grid cells, and collision tests for points, circles, segments and
 * rectangles. Most groups are value-parameterised suites, each with a case struct and a PrintTo
 * overload that gtest uses to show a failing case by its inputs. The collision routines share
 * state: Collide_Line_Line leaves its crossing point in LastColPointX and LastColPointY, and each
 * of the five collision calls resets that pair to NoPoint, so a point must be read right after the
 * call that found it. WalkedSpiral is a slow cell-by-cell reference that SpiralAt is checked
 * against on small grids, while worked cases cover huge ones.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "TestSupport.h"

// The value LastColPointX and LastColPointY hold when no crossing point is recorded; the tests
// compare against it exactly.
static const float NoPoint = -3717;

struct TrigCase {
  float deg, sin, cos;
};

// gtest prints a failing parameter with this overload, so the message names the angle rather than
// the struct's raw bytes.
void PrintTo(const TrigCase& c, std::ostream* os) { *os << c.deg; }

class DegreeTrig : public ::testing::TestWithParam<TrigCase> {};

// The cases include negative angles and angles past a full turn, so Sin and Cos must wrap: 450
// gives the same 1 and 0 as 90.
TEST_P(DegreeTrig, TakesDegrees) {
  const TrigCase& c = GetParam();
  EXPECT_NEAR(c.sin, ThisGame.Sin(c.deg), 1e-6) << c.deg;
  EXPECT_NEAR(c.cos, ThisGame.Cos(c.deg), 1e-6) << c.deg;
}

INSTANTIATE_TEST_SUITE_P(Angles, DegreeTrig,
                         ::testing::Values(TrigCase{0, 0, 1}, TrigCase{30, 0.5f, 0.8660254f},
                                           TrigCase{90, 1, 0}, TrigCase{180, 0, -1},
                                           TrigCase{-90, -1, 0}, TrigCase{270, -1, 0},
                                           TrigCase{450, 1, 0}));

// Exact equality rather than the 1e-6 tolerance above: the quarter-turn values must round to
// exactly 1.0f in single precision.
TEST(DegreeTrigExact, RightAngleIsOneInSinglePrecision) {
  EXPECT_EQ(1.0f, ThisGame.Sin(90));
  EXPECT_EQ(1.0f, ThisGame.Cos(0));
}

struct BearingCase {
  float x1, y1, x2, y2, deg;
};

void PrintTo(const BearingCase& c, std::ostream* os) {
  *os << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2;
}

class Bearing : public ::testing::TestWithParam<BearingCase> {};

// Bearings are 0 straight up and grow clockwise, and run a shade wide of true
// degrees (90 comes out as 90.0015).
TEST_P(Bearing, FromPointOneToPointTwo) {
  const BearingCase& c = GetParam();
  EXPECT_NEAR(c.deg, ThisGame.Atan2(c.x1, c.y1, c.x2, c.y2), 2e-4);
  // The two spellings must return the very same float, not just values within the tolerance.
  EXPECT_EQ(ThisGame.Atan2(c.x1, c.y1, c.x2, c.y2), ThisGame.aTan2(c.x1, c.y1, c.x2, c.y2));
}

// Y grows downward, so straight up is a negative y step; every expected angle is the true one
// times the same small factor, e.g. 135.00226 for the down-right diagonal from (5, 5) and
// -45.00075 for the up-left step from (100, 50) to (90, 40); equal points give 0.
INSTANTIATE_TEST_SUITE_P(
    Directions, Bearing,
    ::testing::Values(BearingCase{0, 0, 0, -10, 0}, BearingCase{0, 0, 10, 0, 90.00151f},
                      BearingCase{0, 0, -10, 0, -90.00151f}, BearingCase{5, 5, 15, 15, 135.00226f},
                      BearingCase{100, 50, 90, 40, -45.00075f}, BearingCase{0, 0, 0, 0, 0}));

TEST(Bearing, StraightDownIsHalfATurn) {
  // Only the size is checked, because straight down sits on the seam where either sign of a half
  // turn is correct.
  EXPECT_NEAR(180.00302f, std::fabs(ThisGame.Atan2(0, 0, 0, 10)), 2e-4);
}

TEST(Bearing, TwoArgumentFormIsPlainAtan2InDegrees) {
  // The arguments come in the standard atan2 order, y first: (1, 0) is a quarter turn and (-2, -2)
  // is -135.
  EXPECT_NEAR(90.00151f, ThisGame.Atan2(1, 0), 2e-4);
  EXPECT_NEAR(45.00075f, ThisGame.Atan2(3, 3), 2e-4);
  EXPECT_NEAR(-135.00226f, ThisGame.Atan2(-2, -2), 2e-4);
  EXPECT_EQ(ThisGame.Atan2(-2, 7), ThisGame.aTan2(-2, 7));
  // Not the exact radian factor: a quarter turn is visibly over 90.
  EXPECT_GT(ThisGame.Atan2(1, 0), 90.001f);
}

TEST(Arithmetic, ModKeepsTheSignOfTheDividend) {
  // The result follows the dividend's sign as std::fmod does, so Mod(-10, 360) is -10, not 350,
  // and 7.5 and -7.5 modulo 2 give 1.5 and -1.5.
  EXPECT_FLOAT_EQ(-10, ThisGame.Mod(-10, 360));
  EXPECT_FLOAT_EQ(10, ThisGame.Mod(370, 360));
  EXPECT_FLOAT_EQ(1.5f, ThisGame.Mod(7.5f, 2));
  EXPECT_FLOAT_EQ(-1.5f, ThisGame.Mod(-7.5f, 2));
}

TEST(Arithmetic, AbsPythDist) {
  EXPECT_FLOAT_EQ(2.5f, ThisGame.Abs(-2.5f));
  EXPECT_FLOAT_EQ(2.5f, ThisGame.Abs(2.5f));
  // The integer overload is checked with EXPECT_EQ; Pyth(3, 4) is 5 whichever leg is negative, and
  // Dist(1, 1, 4, 5) is 5 from legs 3 and 4 in either point order.
  EXPECT_EQ(7, ThisGame.Abs(-7));
  EXPECT_EQ(7, ThisGame.Abs(7));
  EXPECT_FLOAT_EQ(5, ThisGame.Pyth(3, 4));
  EXPECT_FLOAT_EQ(5, ThisGame.Pyth(-4, 3));
  EXPECT_FLOAT_EQ(5, ThisGame.Dist(1, 1, 4, 5));
  EXPECT_FLOAT_EQ(5, ThisGame.Dist(4, 5, 1, 1));
  EXPECT_FLOAT_EQ(0, ThisGame.Dist(3, 3, 3, 3));
}

struct TurnCase {
  float from, to, turn;
};

void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.from << " to " << c.to; }

class Turn : public ::testing::TestWithParam<TurnCase> {};

// Positive is a clockwise turn of up to 179.5; longer turns come back as the
// counter-clockwise way round, counted on a circle of 359.
TEST_P(Turn, DefaultCircle) {
  const TurnCase& c = GetParam();
  EXPECT_FLOAT_EQ(c.turn, ThisGame.WhichWayDoIGo(c.from, c.to)) << c.from << " -> " << c.to;
  // The short form must agree with the explicit arguments 0 and 359.
  EXPECT_FLOAT_EQ(c.turn, ThisGame.WhichWayDoIGo(c.from, c.to, 0, 359));
}

// Worked: from 0 to 270 the clockwise difference 270 is past 179.5, so the result is 270 - 359 =
// -89; whole turns in the inputs drop out, so 720 to 45 gives 45 and 45 to -315 gives 0.
INSTANTIATE_TEST_SUITE_P(Angles, Turn,
                         ::testing::Values(TurnCase{0, 90, 90}, TurnCase{0, 270, -89},
                                           TurnCase{90, 0, -89}, TurnCase{350, 10, 20},
                                           TurnCase{10, 350, -19}, TurnCase{0, 0, 0},
                                           TurnCase{0, 179, 179}, TurnCase{0, 180, -179},
                                           TurnCase{-10, 10, 20}, TurnCase{720, 45, 45},
                                           TurnCase{45, -315, 0}));

struct SpiralCase {
  int x, y, w, h, at;
};

void PrintTo(const SpiralCase& c, std::ostream* os) {
  *os << c.x << "," << c.y << " on " << c.w << "x" << c.h;
}

class Spiral : public ::testing::TestWithParam<SpiralCase> {};

TEST_P(Spiral, NumbersCellsFromTheCentre) {
  const SpiralCase& c = GetParam();
  EXPECT_EQ(c.at, ThisGame.SpiralAt(c.x, c.y, c.w, c.h))
      << "(" << c.x << ", " << c.y << ") on " << c.w << " x " << c.h;
}

// Cells are 1-based; on 5 x 5 the centre (3, 3) is 1, the walk goes up to (3, 2) for 2 and then
// turns clockwise, right, down, left, so the ring around the centre ends at 9 in its top-left
// corner (2, 2) and the outer ring ends at 25 in (1, 1); cells off the grid give 0.
INSTANTIATE_TEST_SUITE_P(
    Cells, Spiral,
    ::testing::Values(
        SpiralCase{3, 3, 5, 5, 1}, SpiralCase{3, 2, 5, 5, 2}, SpiralCase{4, 2, 5, 5, 3},
        SpiralCase{4, 3, 5, 5, 4}, SpiralCase{4, 4, 5, 5, 5}, SpiralCase{2, 2, 5, 5, 9},
        SpiralCase{2, 1, 5, 5, 10}, SpiralCase{5, 1, 5, 5, 13}, SpiralCase{1, 5, 5, 5, 21},
        SpiralCase{1, 1, 5, 5, 25}, SpiralCase{0, 0, 5, 5, 0}, SpiralCase{6, 3, 5, 5, 0},
        SpiralCase{3, 6, 5, 5, 0},
        // Not square: the walk stops at the first ring that leaves.
        SpiralCase{3, 2, 5, 3, 1}, SpiralCase{2, 1, 5, 3, 9}, SpiralCase{1, 2, 5, 3, 0},
        SpiralCase{5, 3, 5, 3, 0},
        // Even sizes take the centre left of and above the middle.
        SpiralCase{2, 2, 4, 4, 1}, SpiralCase{4, 4, 4, 4, 0}, SpiralCase{1, 1, 1, 1, 1},
        SpiralCase{1, 1, 0, 0, 0}, SpiralCase{0, 0, 0, 0, 0}, SpiralCase{0, 0, -1, -1, 0}));

// Only odd sizes, because an even square grid leaves cells unnumbered (4, 4 on 4 x 4 is 0); a set
// of size squared values from 1 to size squared proves each cell got a distinct number and none
// got 0.
TEST(SpiralGrid, SquareGridsGetEveryNumberOnce) {
  for (int size : {1, 3, 5, 7}) {
    std::set<int> seen;
    for (int y = 1; y <= size; y++)
      for (int x = 1; x <= size; x++) seen.insert(ThisGame.SpiralAt(x, y, size, size));
    EXPECT_EQ((size_t)(size * size), seen.size()) << size;
    EXPECT_EQ(1, *seen.begin()) << size;
    EXPECT_EQ(size * size, *seen.rbegin()) << size;
  }
}

// The spiral walked cell by cell, for comparison on small grids.
int WalkedSpiral(int x, int y, int w, int h) {
  // Cells outside the grid and empty or negative grids give 0 before any walking.
  if (w < 1 || h < 1 || x < 1 || x > w || y < 1 || y > h) return 0;
  // Integer halving takes the centre left of and above the middle on even sizes: 5 gives 3, 4
  // gives 2.
  const int cx = (w + 1) / 2, cy = (h + 1) / 2;
  int px = cx, py = cy, count = 1, ring = 0, heading = 0;
  while (px != x || py != y) {
    // Headings 0 to 3 are up, right, down and left; a step up past the current ring's top opens
    // the next ring and turns right at once, so each ring starts one cell above the previous
    // ring's top-left corner.
    if (heading == 0) {
      if (--py < cy - ring) ring++, heading = 1;
    } else if (heading == 1) {
      if (++px >= cx + ring) heading = 2;
    } else if (heading == 2) {
      if (++py >= cy + ring) heading = 3;
    } else if (--px <= cx - ring) {
      heading = 0;
    }
    // The first step off the grid ends the walk with 0 even when the target lies further round,
    // which is why non-square grids lose whole rings.
    if (px < 1 || px > w || py < 1 || py > h) return 0;
    count++;
  }
  return count;
}

TEST(SpiralGrid, EveryCellOfSmallGridsMatchesTheWalk) {
  // Sizes 1 to 14 in both directions, with x and y running one cell past each edge so the off-grid
  // 0 is compared too; ASSERT stops at the first mismatch instead of reporting thousands.
  for (int w = 1; w <= 14; w++)
    for (int h = 1; h <= 14; h++)
      for (int y = 0; y <= h + 1; y++)
        for (int x = 0; x <= w + 1; x++)
          ASSERT_EQ(WalkedSpiral(x, y, w, h), ThisGame.SpiralAt(x, y, w, h))
              << "(" << x << ", " << y << ") on " << w << " x " << h;
}

TEST(SpiralGrid, HugeGridsNeitherOverflowNorTakeTime) {
  const int big = 2147483647;  // centre (1073741824, 1073741824)
  const int c = 1073741824;
  // Near the centre the numbers repeat the 5 x 5 pattern: up is 2, right of centre is 4 and the
  // diagonal up-left is 9.
  EXPECT_EQ(1, ThisGame.SpiralAt(c, c, big, big));
  EXPECT_EQ(2, ThisGame.SpiralAt(c, c - 1, big, big));
  EXPECT_EQ(4, ThisGame.SpiralAt(c + 1, c, big, big));
  EXPECT_EQ(9, ThisGame.SpiralAt(c - 1, c - 1, big, big));
  // Numbers beyond an int are not given.
  EXPECT_EQ(0, ThisGame.SpiralAt(1, 1, big, big));
  // This run only finishes if SpiralAt reaches these numbers without a walk like WalkedSpiral's,
  // which would take about 2^31 steps for the ring 23169 corner alone.
  EXPECT_EQ(0, ThisGame.SpiralAt(big, big, big, big));
  // Ring m ends at (2m + 1)^2 in its top left corner: within an int for
  // ring 23169, beyond it for ring 23170.
  EXPECT_EQ(46339 * 46339, ThisGame.SpiralAt(c - 23169, c - 23169, big, big));
  EXPECT_EQ(0, ThisGame.SpiralAt(c - 23170, c - 23170, big, big));
  // A long thin grid: one row, the spiral leaves it at once.
  EXPECT_EQ(1, ThisGame.SpiralAt(c, 1, big, 1));
  // With height 1 the centre is row 1, and the first step up leaves the grid, so every other cell
  // is 0.
  EXPECT_EQ(0, ThisGame.SpiralAt(c + 1, 1, big, 1));
}

struct CircleCase {
  float px, py, cx, cy, r;
  int hit;
};

void PrintTo(const CircleCase& c, std::ostream* os) { *os << c.px << "," << c.py << " r " << c.r; }

class PointCircle : public ::testing::TestWithParam<CircleCase> {};

TEST_P(PointCircle, BoundaryCounts) {
  const CircleCase& c = GetParam();
  EXPECT_EQ(c.hit, ThisGame.Collide_Point_Circle(c.px, c.py, c.cx, c.cy, c.r));
}

// A point exactly on the circle hits: (16, 0) at radius 16 is 1 while 16.01 misses; (12, 12) is
// about 16.97 away and misses, (11, 11) about 15.56 and hits; a zero radius still catches its own
// centre.
INSTANTIATE_TEST_SUITE_P(
    Points, PointCircle,
    ::testing::Values(CircleCase{16, 0, 0, 0, 16, 1}, CircleCase{16.01f, 0, 0, 0, 16, 0},
                      CircleCase{0, -16, 0, 0, 16, 1}, CircleCase{12, 12, 0, 0, 16, 0},
                      CircleCase{11, 11, 0, 0, 16, 1}, CircleCase{105, 205, 100, 200, 8, 1},
                      CircleCase{0, 0, 0, 0, 0, 1}));

TEST(Circles, TouchingCirclesHit) {
  // Each circle is x, y, radius; centres 25 apart with radii 10 and 15 just touch and count, a
  // circle wholly inside another counts, and a zero-radius circle at (3, 4) touches the radius-5
  // circle at the origin.
  EXPECT_EQ(1, ThisGame.Collide_Circle_Circle(0, 0, 10, 25, 0, 15));
  EXPECT_EQ(0, ThisGame.Collide_Circle_Circle(0, 0, 10, 25.1f, 0, 15));
  EXPECT_EQ(1, ThisGame.Collide_Circle_Circle(0, 0, 10, 1, 1, 1));
  EXPECT_EQ(1, ThisGame.Collide_Circle_Circle(3, 4, 0, 0, 0, 5));
}

struct SegmentCase {
  float x1, y1, x2, y2, x3, y3, x4, y4;
  int hit;
  float px, py;
};

void PrintTo(const SegmentCase& c, std::ostream* os) {
  *os << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2 << " and " << c.x3 << "," << c.y3 << "-"
      << c.x4 << "," << c.y4;
}

class Segments : public ::testing::TestWithParam<SegmentCase> {};

TEST_P(Segments, CrossingAndItsPoint) {
  const SegmentCase& c = GetParam();
  EXPECT_EQ(c.hit, ThisGame.Collide_Line_Line(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.x4, c.y4));
  EXPECT_FLOAT_EQ(c.px, ThisGame.LastColPointX);
  EXPECT_FLOAT_EQ(c.py, ThisGame.LastColPointY);
}

// Only a single crossing is a hit: overlapping collinear segments and zero-length segments report
// 0 and leave NoPoint, while a segment ending exactly on the other hits at that end.
INSTANTIATE_TEST_SUITE_P(Pairs, Segments,
                         ::testing::Values(
                             // An X crossing in the middle.
                             SegmentCase{0, 0, 10, 10, 0, 10, 10, 0, 1, 5, 5},
                             // A plus crossing off-centre.
                             SegmentCase{0, 3, 8, 3, 2, -1, 2, 9, 1, 2, 3},
                             // One segment ends on the other: the ends count.
                             SegmentCase{0, 0, 10, 0, 4, 0, 4, 10, 1, 4, 0},
                             SegmentCase{0, 0, 10, 0, 10, -5, 10, 5, 1, 10, 0},
                             // The lines cross, the segments do not.
                             SegmentCase{0, 0, 4, 4, 0, 10, 10, 0, 0, NoPoint, NoPoint},
                             SegmentCase{0, 0, 10, 0, 4, 1, 4, 10, 0, NoPoint, NoPoint},
                             // Identical, parallel, overlapping collinear and zero-length segments.
                             SegmentCase{0, 0, 10, 10, 0, 0, 10, 10, 0, NoPoint, NoPoint},
                             SegmentCase{0, 0, 10, 0, 0, 5, 10, 5, 0, NoPoint, NoPoint},
                             SegmentCase{0, 0, 10, 0, 5, 0, 15, 0, 0, NoPoint, NoPoint},
                             SegmentCase{3, 3, 3, 3, 0, 0, 10, 10, 0, NoPoint, NoPoint}));

TEST(CollisionPoint, EveryTestClearsTheLastCrossing) {
  // The ASSERT inside the lambda only leaves the lambda, so the checks that follow still run when
  // the setup crossing fails.
  auto cross = [] { ASSERT_EQ(1, ThisGame.Collide_Line_Line(0, 0, 10, 10, 0, 10, 10, 0)); };
  auto cleared = [](const char* what) {
    EXPECT_EQ(NoPoint, ThisGame.LastColPointX) << what;
    EXPECT_EQ(NoPoint, ThisGame.LastColPointY) << what;
  };
  cross();
  ThisGame.Collide_Line_Line(0, 0, 1, 0, 0, 1, 1, 1);
  cleared("missed segments");
  cross();
  // Each call below hits or misses as it likes; what matters is that the known point from cross()
  // is gone afterwards, even after a call that hits.
  ThisGame.Collide_Point_Circle(0, 0, 0, 0, 5);
  cleared("point in circle");
  cross();
  ThisGame.Collide_Circle_Circle(0, 0, 5, 1, 1, 5);
  cleared("circles");
  cross();
  ThisGame.Collide_Rect_Rect(0, 0, 10, 10, 1, 1, 10, 10);
  cleared("rectangles");
  cross();
  ThisGame.Collide_Rect_Rect_Complex(0, 0, 10, 10, 1, 1, 10, 10);
  cleared("rectangle edges");
}

struct RectCase {
  const char* what;
  float x1, y1, w1, h1, x2, y2, w2, h2;
  int simple, complex;
};

void PrintTo(const RectCase& c, std::ostream* os) { *os << c.what; }

class Rectangles : public ::testing::TestWithParam<RectCase> {};

// Both tests are run with the rectangles swapped, so each must be symmetric in its arguments.
TEST_P(Rectangles, BothTestsEitherOrder) {
  const RectCase& c = GetParam();
  EXPECT_EQ(c.simple, ThisGame.Collide_Rect_Rect(c.x1, c.y1, c.w1, c.h1, c.x2, c.y2, c.w2, c.h2))
      << c.what;
  EXPECT_EQ(c.simple, ThisGame.Collide_Rect_Rect(c.x2, c.y2, c.w2, c.h2, c.x1, c.y1, c.w1, c.h1))
      << c.what << " (swapped)";
  EXPECT_EQ(c.complex,
            ThisGame.Collide_Rect_Rect_Complex(c.x1, c.y1, c.w1, c.h1, c.x2, c.y2, c.w2, c.h2))
      << c.what;
  EXPECT_EQ(c.complex,
            ThisGame.Collide_Rect_Rect_Complex(c.x2, c.y2, c.w2, c.h2, c.x1, c.y1, c.w1, c.h1))
      << c.what << " (swapped)";
}

// Rectangles are x, y, width, height, and edges or corners that only touch count; the simple test
// reports any overlap, and the complex one agrees on every case except the two crossed shapes,
// where it reports 0.
INSTANTIATE_TEST_SUITE_P(
    Pairs, Rectangles,
    ::testing::Values(RectCase{"apart", 0, 0, 10, 10, 20, 0, 10, 10, 0, 0},
                      RectCase{"apart vertically", 0, 0, 10, 10, 0, 10.5f, 10, 10, 0, 0},
                      RectCase{"touching edges", 0, 0, 10, 10, 10, 0, 10, 10, 1, 1},
                      RectCase{"touching corners", 0, 0, 10, 10, 10, 10, 10, 10, 1, 1},
                      RectCase{"corner overlap", 0, 0, 10, 10, 6, 6, 10, 10, 1, 1},
                      RectCase{"one inside the other", 0, 0, 20, 20, 1, 1, 4, 4, 1, 1},
                      RectCase{"identical", 5, 5, 8, 8, 5, 5, 8, 8, 1, 1},
                      RectCase{"plus sign", 0, 0, 10, 2, 0, 0, 2, 10, 1, 0},
                      RectCase{"off-centre cross", 3, 1, 30, 4, 0, 0, 6, 40, 1, 0},
                      RectCase{"overlapping bands", 0, 0, 20, 4, 8, 0, 20, 2, 1, 1}));
