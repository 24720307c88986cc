// Degree-based trigonometry, small numeric helpers and collision tests.
#include <cmath>

#include "VORNCore.h"

// Angles are degrees, positive clockwise on screen (y grows downward).

float VORNCore::Sin(float d) { return (float)sin((double)d * 0.0174532925); }
float VORNCore::Cos(float d) { return (float)cos((double)d * 0.0174532925); }

// The divisor is a shade under the exact radian factor, so results run about
// 0.0017 percent wide; the game's bearings have always been measured this way.
float VORNCore::Atan2(float y, float x) { return (float)(atan2((double)y, (double)x) / 0.017453); }
float VORNCore::aTan2(float y, float x) { return Atan2(y, x); }

// Bearing from point 1 to point 2: 0 straight up, 90 to the right.
float VORNCore::Atan2(float x1, float y1, float x2, float y2) {
  return (float)(atan2((double)(x2 - x1), (double)(y1 - y2)) / 0.017453);
}

float VORNCore::aTan2(float x1, float y1, float x2, float y2) { return Atan2(x1, y1, x2, y2); }

float VORNCore::Mod(float a, float b) { return fmodf(a, b); }
float VORNCore::Abs(float a) { return fabsf(a); }
// The most negative int has no positive counterpart and comes back as itself.
int VORNCore::Abs(int a) { return a < 0 ? (int)(0u - (unsigned)a) : a; }

float VORNCore::Pyth(float a, float b) {
  float sum = b * b + a * a;
  return (float)sqrt((double)sum);
}

float VORNCore::Dist(float x1, float y1, float x2, float y2) {
  float dy = y1 - y2;
  float dx = x1 - x2;
  float sum = dy * dy + dx * dx;
  return (float)sqrt((double)sum);
}

float VORNCore::WhichWayDoIGo(float from, float to) { return WhichWayDoIGo(from, to, 0, 359); }

// Signed turn from one angle to another on a circle of hi - lo + 1 steps:
// positive turns clockwise, negative counter-clockwise, whichever is shorter.
float VORNCore::WhichWayDoIGo(float from, float to, float lo, float hi) {
  float r = hi - lo;
  float n = r + 1;
  float a = Mod(from, n);
  if (a < 0) a += n;
  float b = Mod(to, n);
  if (b < 0) b += n;
  float d = Mod(b - a, n);
  if (d < 0) d += n;
  d += lo;
  if (d > lo + r / 2) return -(r - d);
  return d;
}

// Number of a grid cell along a square spiral that starts at the centre
// cell and winds clockwise, heading up first; 0 for cells the spiral does
// not reach before it leaves the grid, and for numbers beyond an int.
//
// Ring m (m >= 1) starts just after (2m - 1)^2 with the cell above the top
// left corner of ring m - 1, runs right along its top row, down its right
// column, left along its bottom row and up its left column, ending at
// (2m + 1)^2 in its top left corner. The numbers are worked out directly,
// so huge grids cost no time and cannot overflow.
int VORNCore::SpiralAt(int x, int y, int w, int h) {
  // Cells off the grid are never visited, and an empty grid has no centre.
  if (w < 1 || h < 1 || x < 1 || x > w || y < 1 || y > h) return 0;
  typedef long long Big;
  const Big cx = w / 2 + w % 2, cy = h / 2 + h % 2;
  const Big dx = x - cx, dy = y - cy;
  // Room on each side of the centre; the right and lower sides have at
  // least as much as the left and upper ones.
  const Big up = cy - 1, left = cx - 1, right = w - cx, down = h - cy;

  // The number of (dx, dy) on the endless spiral.
  auto number = [](Big dx, Big dy) -> Big {
    Big m = dx < 0 ? -dx : dx;
    if ((dy < 0 ? -dy : dy) > m) m = dy < 0 ? -dy : dy;
    if (m == 0) return 1;
    const Big s = (2 * m - 1) * (2 * m - 1);
    if (dy == -m && dx > -m) return s + dx + m;
    if (dx == m) return s + 3 * m + dy;
    if (dy == m) return s + 5 * m - dx;
    return s + 7 * m - dy;
  };
  // The first number that lies off the grid: in the first ring that does
  // not fit, the first side that leaves it.
  const Big n = (left < up ? left : up) + 1;
  const Big s = (2 * n - 1) * (2 * n - 1);
  Big off;
  if (up < n) {
    off = s + 1;
  } else if (right < n) {
    off = s + right + 1 + n;
  } else if (down < n) {
    off = s + 3 * n + down + 1;
  } else {
    off = s + 5 * n + left + 1;
  }
  const Big at = number(dx, dy);
  if (at >= off || at > 2147483647LL) return 0;
  return (int)at;
}

// Every test clears the crossing point first, so a stale point from an
// earlier segment test is never mistaken for a new one.
static const float NoPoint = -3717;

int VORNCore::Collide_Point_Circle(float px, float py, float cx, float cy, float r) {
  LastColPointX = LastColPointY = NoPoint;
  float dx = px - cx, dy = py - cy;
  return r * r >= dx * dx + dy * dy ? 1 : 0;
}

int VORNCore::Collide_Circle_Circle(float x1, float y1, float r1, float x2, float y2, float r2) {
  LastColPointX = LastColPointY = NoPoint;
  float dx = x1 - x2, dy = y1 - y2, r = r1 + r2;
  return r * r >= dx * dx + dy * dy ? 1 : 0;
}

int VORNCore::Collide_Line_Line(float x1, float y1, float x2, float y2, float x3, float y3,
                                float x4, float y4) {
  LastColPointX = LastColPointY = NoPoint;
  float dx = x2 - x1, dy = y2 - y1;
  float den = dx * (y4 - y3) - dy * (x4 - x3);
  // Parallel segments, and segments of no length, never cross.
  if (den == 0) return 0;
  float ua = ((y1 - y3) * (x4 - x3) - (x1 - x3) * (y4 - y3)) / den;
  float ub = ((y1 - y3) * dx - (x1 - x3) * dy) / den;
  if (ua < 0 || ua > 1 || ub < 0 || ub > 1) return 0;
  LastColPointX = x1 + dx * ua;
  LastColPointY = y1 + dy * ua;
  return 1;
}

int VORNCore::Collide_Rect_Rect(float x1, float y1, float w1, float h1, float x2, float y2,
                                float w2, float h2) {
  LastColPointX = LastColPointY = NoPoint;
  float l1 = x1 - w1 / 2, t1 = y1 - h1 / 2;
  float l2 = x2 - w2 / 2, t2 = y2 - h2 / 2;
  return (l2 + w2 >= l1 && l1 + w1 >= l2 && t2 + h2 >= t1 && t1 + h1 >= t2) ? 1 : 0;
}

static bool Within(float v, float lo, float hi) { return v >= lo && v <= hi; }

// True when rectangle a has a vertical edge inside b's horizontal span and a
// horizontal edge inside b's vertical span.
static bool EdgeInside(float la, float ta, float ra, float ba, float lb, float tb, float rb,
                       float bb) {
  bool across = Within(la, lb, rb) || Within(ra, lb, rb);
  bool down = Within(ta, tb, bb) || Within(ba, tb, bb);
  return across && down;
}

// An edge-based test: rectangles crossing like a plus sign, with no corner
// region of one inside the other, are not a hit here.
int VORNCore::Collide_Rect_Rect_Complex(float x1, float y1, float w1, float h1, float x2, float y2,
                                        float w2, float h2) {
  LastColPointX = LastColPointY = NoPoint;
  float l1 = x1 - w1 / 2, t1 = y1 - h1 / 2, r1 = l1 + w1, b1 = t1 + h1;
  float l2 = x2 - w2 / 2, t2 = y2 - h2 / 2, r2 = l2 + w2, b2 = t2 + h2;
  if (EdgeInside(l2, t2, r2, b2, l1, t1, r1, b1)) return 1;
  return EdgeInside(l1, t1, r1, b1, l2, t2, r2, b2) ? 1 : 0;
}
