// Pictures in floating point, anti-aliased shapes by signed distance,
// periodic noise, blur and PNG output.
#include <lodepng.h>

#include <algorithm>
#include <cmath>

#include "AssetGen.h"

namespace ag {

// ---------------------------------------------------------------- numbers

float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
float Clamp01(float v) { return Clamp(v, 0, 1); }
float Mix(float a, float b, float t) { return a + (b - a) * t; }
float Smooth(float e0, float e1, float x) {
  float t = Clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}
// std::fmod keeps the sign of v, so a negative remainder is shifted up by one period: Wrap(-3, 32)
// gets -3 from fmod and returns 29.
float Wrap(float v, float period) {
  float m = std::fmod(v, period);
  return m < 0 ? m + period : m;
}

// Each call adds a fixed step to the 64-bit state, mixes the result with xor-shifts and
// multiplies, and keeps the upper 32 bits, so the same seed always gives the same sequence.
uint32_t Rng::Next() {
  uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
}
// Keeps the top 24 bits of Next and scales them by 2^-24, so every value is exact in a float and
// stays strictly below 1.
float Rng::Unit() { return (Next() >> 8) * (1.0f / 16777216.0f); }
float Rng::Range(float a, float b) { return a + (b - a) * Unit(); }
// Picks from hi - lo + 1 values by remainder: Int(0, 11) returns Next() % 12.
int Rng::Int(int lo, int hi) { return lo + static_cast<int>(Next() % (uint32_t)(hi - lo + 1)); }

// Hashes a lattice point and seed to [0, 1) with the same 24-bit scaling as Rng::Unit; Noise2
// calls it only at wrapped lattice indices, so corners that wrap to the same index get the same
// value.
static float Hash(int x, int y, uint32_t seed) {
  uint32_t h = seed * 0x27D4EB2Du ^ (uint32_t)x * 0x85EBCA6Bu ^ (uint32_t)y * 0xC2B2AE35u;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return (h >> 8) * (1.0f / 16777216.0f);
}

// C++ % takes the sign of a, so a negative result is lifted by m: Mod(-1, 8) is -1 + 8 = 7.
static int Mod(int a, int m) {
  int r = a % m;
  return r < 0 ? r + m : r;
}

// Reads one row of Noise2 at y = 0 with a vertical period of 1, so both y lattice indices wrap to
// 0.
float Noise1(float x, int period, uint32_t seed) { return Noise2(x, 0, period, 1, seed); }

// Blends hashed values at the four lattice corners around (x, y); the corner indices wrap by px
// and py, so with px = 4 and x = 3.5 columns 3 and 0 are mixed and the noise repeats every 4
// units.
float Noise2(float x, float y, int px, int py, uint32_t seed) {
  float fx = std::floor(x), fy = std::floor(y);
  int ix = (int)fx, iy = (int)fy;
  float tx = x - fx, ty = y - fy;
  // Smoothstep weights give zero slope at lattice points, so the grid does not show as creases.
  tx = tx * tx * (3 - 2 * tx);
  ty = ty * ty * (3 - 2 * ty);
  int x0 = Mod(ix, px), x1 = Mod(ix + 1, px), y0 = Mod(iy, py), y1 = Mod(iy + 1, py);
  float a = Hash(x0, y0, seed), b = Hash(x1, y0, seed);
  float c = Hash(x0, y1, seed), d = Hash(x1, y1, seed);
  return Mix(Mix(a, b, tx), Mix(c, d, tx), ty);
}

// Each octave doubles the frequency and the periods, so it still repeats over the same span,
// halves the amplitude and takes its own seed; dividing by the sum of amplitudes keeps the result
// in 0..1, e.g. three octaves weigh 0.5, 0.25 and 0.125 over 0.875.
float Fbm2(float x, float y, int px, int py, int octaves, uint32_t seed) {
  float sum = 0, amp = 0.5f, norm = 0;
  for (int o = 0; o < octaves; ++o) {
    sum += amp * Noise2(x, y, px, py, seed + o * 101);
    norm += amp;
    x *= 2;
    y *= 2;
    px *= 2;
    py *= 2;
    amp *= 0.5f;
  }
  return sum / norm;
}

// ---------------------------------------------------------------- colour

Rgba Col(float r, float g, float b, float a) { return Rgba{r, g, b, a}; }
Rgba Grey(float v, float a) { return Rgba{v, v, v, a}; }

// h becomes 0..6; i picks the sextant and f the position inside it. For example, h = 90 gives 1.5,
// so sextant 1 returns (q, v, p) with q = v(1 - s/2).
Rgba Hsv(float h, float s, float v, float a) {
  h = Wrap(h, 360) / 60;
  int i = (int)h;
  float f = h - i, p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  switch (i) {
    case 0:
      return Col(v, t, p, a);
    case 1:
      return Col(q, v, p, a);
    case 2:
      return Col(p, v, t, a);
    case 3:
      return Col(p, q, v, a);
    case 4:
      return Col(t, p, v, a);
    default:
      return Col(v, p, q, a);
  }
}

Rgba Lerp(const Rgba& a, const Rgba& b, float t) {
  return Rgba{Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t), Mix(a.a, b.a, t)};
}
Rgba Scale(const Rgba& c, float k) { return Rgba{c.r * k, c.g * k, c.b * k, c.a}; }
Rgba WithAlpha(const Rgba& c, float a) { return Rgba{c.r, c.g, c.b, a}; }

// ---------------------------------------------------------------- images

Image::Image(int w, int h) : w_(w), h_(h), p_((size_t)w * h * 4, 0.0f) {}

// Pixels are stored row-major as four floats each; reads outside the picture return transparent
// black, and Sample, Blit and Copy rely on that at the edges.
Rgba Image::Get(int x, int y) const {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return Rgba{0, 0, 0, 0};
  const float* q = &p_[((size_t)y * w_ + x) * 4];
  return Rgba{q[0], q[1], q[2], q[3]};
}

Rgba Image::GetWrap(int x, int y) const { return Get(Mod(x, w_), Mod(y, h_)); }

// The half-pixel shift puts pixel centres on integers, so x = 2.5 reads pixel 2 alone. Each
// neighbour is weighted by its bilinear weight times its alpha, so transparent neighbours add no
// colour; the colour is divided by the weight sum, and that sum becomes the alpha.
Rgba Image::Sample(float x, float y, bool wrapX) const {
  x -= 0.5f;
  y -= 0.5f;
  int x0 = (int)std::floor(x), y0 = (int)std::floor(y);
  float tx = x - x0, ty = y - y0;
  float acc[4] = {0, 0, 0, 0};
  for (int j = 0; j < 2; ++j)
    for (int i = 0; i < 2; ++i) {
      // Only the column wraps; rows above or below the picture still read as transparent.
      Rgba c = wrapX ? Get(Mod(x0 + i, w_), y0 + j) : Get(x0 + i, y0 + j);
      float w = (i ? tx : 1 - tx) * (j ? ty : 1 - ty) * c.a;
      acc[0] += c.r * w;
      acc[1] += c.g * w;
      acc[2] += c.b * w;
      acc[3] += w;
    }
  // All four neighbours are transparent, so there is nothing to divide by.
  if (acc[3] <= 0) return Rgba{0, 0, 0, 0};
  return Rgba{acc[0] / acc[3], acc[1] / acc[3], acc[2] / acc[3], acc[3]};
}

void Image::Set(int x, int y, const Rgba& c) {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
  float* q = &p_[((size_t)y * w_ + x) * 4];
  q[0] = c.r;
  q[1] = c.g;
  q[2] = c.b;
  q[3] = c.a;
}

// Straight-alpha over: the destination alpha is scaled by what the source lets through, and the
// colours are averaged with those weights. For example, source alpha 0.5 over an opaque pixel
// gives da = 0.5, oa = 1 and a colour halfway between the two.
void Image::Over(int x, int y, const Rgba& c) {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
  float* q = &p_[((size_t)y * w_ + x) * 4];
  float sa = Clamp01(c.a), da = q[3] * (1 - sa), oa = sa + da;
  // Both pixels are transparent; the pixel is left as it is instead of dividing by zero.
  if (oa <= 0) return;
  q[0] = (c.r * sa + q[0] * da) / oa;
  q[1] = (c.g * sa + q[1] * da) / oa;
  q[2] = (c.b * sa + q[2] * da) / oa;
  q[3] = oa;
}

// Adds premultiplied colours. The alpha is the over-alpha raised to the brightest summed channel
// and capped at 1, so the colour can be stored back without going past 1. For example, white at
// 0.5 on a transparent pixel gives pr = 0.5, oa = 0.5 and colour 1.
void Image::Glow(int x, int y, const Rgba& c) {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
  float* q = &p_[((size_t)y * w_ + x) * 4];
  float sa = Clamp01(c.a);
  float pr = q[0] * q[3] + c.r * sa, pg = q[1] * q[3] + c.g * sa, pb = q[2] * q[3] + c.b * sa;
  float oa = std::min(1.0f, std::max({q[3] + sa * (1 - q[3]), pr, pg, pb}));
  if (oa <= 0) return;
  q[0] = std::min(1.0f, pr / oa);
  q[1] = std::min(1.0f, pg / oa);
  q[2] = std::min(1.0f, pb / oa);
  q[3] = oa;
}

// Goes through Set, so c replaces every pixel, alpha included, instead of compositing.
void Image::Fill(const Rgba& c) {
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) Set(x, y, c);
}

// The target size is the source size times k, rounded: 32 x 32 at k = 0.25 gives 8 x 8. When
// shrinking, n = ceil(1/k) sub-samples per axis form a box filter, so k = 0.25 averages 4 x 4
// source pixels.
void Image::Blit(const Image& src, int x, int y, float k, float alpha, Filter f) {
  int w = (int)std::lround(src.W() * k), h = (int)std::lround(src.H() * k);
  int n = k < 1 ? (int)std::ceil(1 / k) : 1;
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      Rgba c;
      if (n == 1) {
        // At k = 1 or with Blocky, each output pixel copies the source pixel under it by
        // truncation; Tiled is passed to Sample as wrapX.
        if (k == 1 || f == Blocky)
          c = src.Get((int)(i / k), (int)(j / k));
        else
          c = src.Sample((i + 0.5f) / k, (j + 0.5f) / k, f == Tiled);
      } else {
        // Colours are weighted by alpha, as in Sample, so transparent sub-samples do not darken
        // the result; the alpha is the plain mean of the n*n alphas.
        float acc[4] = {0, 0, 0, 0};
        for (int b = 0; b < n; ++b)
          for (int a = 0; a < n; ++a) {
            Rgba s = src.Get((int)((i + (a + 0.5f) / n) / k), (int)((j + (b + 0.5f) / n) / k));
            acc[0] += s.r * s.a;
            acc[1] += s.g * s.a;
            acc[2] += s.b * s.a;
            acc[3] += s.a;
          }
        if (acc[3] <= 0) continue;
        c = Rgba{acc[0] / acc[3], acc[1] / acc[3], acc[2] / acc[3], acc[3] / (n * n)};
      }
      // Fades the whole placement; Over then clips pixels that fall outside this picture.
      c.a *= alpha;
      if (c.a > 0) Over(x + i, y + j, c);
    }
}

// Source pixels outside src read as transparent and still overwrite the destination; targets
// outside this picture are dropped by Set.
void Image::Copy(const Image& src, int sx, int sy, int w, int h, int dx, int dy) {
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) Set(dx + i, dy + j, src.Get(sx + i, sy + j));
}

// Scales every channel of every pixel in place, straight alpha included; Scene uses it to colour
// its scenery layers.
void Image::Tint(const Rgba& c) {
  for (size_t i = 0; i < p_.size(); i += 4) {
    p_[i] *= c.r;
    p_[i + 1] *= c.g;
    p_[i + 2] *= c.b;
    p_[i + 3] *= c.a;
  }
}

// Separable Gaussian with sigma = radius: the kernel reaches ceil(2.5 sigma) taps each side and is
// normalised to sum 1. Radius 2 gives r = 5 and 11 taps.
void Blur(Image& im, float radius, bool wrapX, bool wrapY) {
  if (radius <= 0) return;
  int r = (int)std::ceil(radius * 2.5f);
  std::vector<float> k(2 * r + 1);
  float sum = 0;
  for (int i = -r; i <= r; ++i) sum += k[i + r] = std::exp(-0.5f * i * i / (radius * radius));
  for (float& v : k) v /= sum;
  int w = im.W(), h = im.H();
  // Premultiplied passes, so transparent pixels add no colour.
  std::vector<float> a((size_t)w * h * 4), b((size_t)w * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Rgba c = im.Get(x, y);
      float* q = &a[((size_t)y * w + x) * 4];
      q[0] = c.r * c.a;
      q[1] = c.g * c.a;
      q[2] = c.b * c.a;
      q[3] = c.a;
    }
  // Horizontal pass from a into b. Without wrapX, taps past the edge are skipped and not
  // renormalised, so content fades towards the border.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float acc[4] = {0, 0, 0, 0};
      for (int i = -r; i <= r; ++i) {
        int sx = x + i;
        if (wrapX) sx = Mod(sx, w);
        if (sx < 0 || sx >= w) continue;
        const float* q = &a[((size_t)y * w + sx) * 4];
        for (int c = 0; c < 4; ++c) acc[c] += q[c] * k[i + r];
      }
      std::copy(acc, acc + 4, &b[((size_t)y * w + x) * 4]);
    }
  // Vertical pass from b back into the picture, then unpremultiplied; alpha of 1e-6 or less
  // becomes transparent black rather than dividing by a tiny number.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float acc[4] = {0, 0, 0, 0};
      for (int i = -r; i <= r; ++i) {
        int sy = y + i;
        if (wrapY) sy = Mod(sy, h);
        if (sy < 0 || sy >= h) continue;
        const float* q = &b[((size_t)sy * w + x) * 4];
        for (int c = 0; c < 4; ++c) acc[c] += q[c] * k[i + r];
      }
      if (acc[3] > 1e-6f)
        im.Set(x, y, Rgba{acc[0] / acc[3], acc[1] / acc[3], acc[2] / acc[3], acc[3]});
      else
        im.Set(x, y, Rgba{0, 0, 0, 0});
    }
}

// Clamps to 0..1 and rounds: 0.5 gives 127.5, which rounds to 128.
static unsigned char Byte(float v) { return (unsigned char)std::lround(Clamp01(v) * 255); }

std::vector<unsigned char> ToBytes(const Image& im) {
  int w = im.W(), h = im.H();
  std::vector<unsigned char> px((size_t)w * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Rgba c = im.Get(x, y);
      unsigned char* q = &px[((size_t)y * w + x) * 4];
      q[0] = Byte(c.r);
      q[1] = Byte(c.g);
      q[2] = Byte(c.b);
      q[3] = Byte(c.a);
    }
  // Fringe fill: spread the colour of visible pixels into the invisible ones
  // around them, a ring per pass; whatever stays unreached gets the mean.
  std::vector<unsigned char> known((size_t)w * h);
  // known marks pixels with non-zero byte alpha; the mean of their colours is the fallback for
  // pixels that no pass reaches.
  long sum[3] = {0, 0, 0}, count = 0;
  for (size_t i = 0; i < known.size(); ++i) {
    known[i] = px[i * 4 + 3] != 0;
    if (known[i]) {
      for (int c = 0; c < 3; ++c) sum[c] += px[i * 4 + c];
      ++count;
    }
  }
  // At most six passes. Each pass reads only the previous known set and writes into next, so
  // colour spreads exactly one ring per pass; the loop stops early once nothing grows.
  for (int pass = 0; pass < 6; ++pass) {
    std::vector<unsigned char> next = known;
    bool grew = false;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        size_t i = (size_t)y * w + x;
        if (known[i]) continue;
        int acc[3] = {0, 0, 0}, n = 0;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
            size_t j = (size_t)ny * w + nx;
            if (!known[j]) continue;
            for (int c = 0; c < 3; ++c) acc[c] += px[j * 4 + c];
            ++n;
          }
        if (n == 0) continue;
        // Integer mean of the known neighbours among the eight around it; the alpha byte stays 0.
        for (int c = 0; c < 3; ++c) px[i * 4 + c] = (unsigned char)(acc[c] / n);
        next[i] = 1;
        grew = true;
      }
    known.swap(next);
    if (!grew) break;
  }
  // Pixels more than six rings from any visible pixel get the mean; in a fully transparent picture
  // count is 0 and they get black.
  for (size_t i = 0; i < known.size(); ++i)
    if (!known[i])
      for (int c = 0; c < 3; ++c) px[i * 4 + c] = count ? (unsigned char)(sum[c] / count) : 0;
  return px;
}

// lodepng::encode returns 0 on success, so any error code turns into false.
bool SavePng(const Image& im, const std::string& path) {
  std::vector<unsigned char> px = ToBytes(im);
  return lodepng::encode(path, px, (unsigned)im.W(), (unsigned)im.H(), LCT_RGBA, 8) == 0;
}

// ---------------------------------------------------------------- shapes

float Cover(float d) { return Clamp01(0.5f - d); }

float SdCircle(float x, float y, float cx, float cy, float r) {
  return std::hypot(x - cx, y - cy) - r;
}

// The corner radius is taken off the half sizes and added back as distance, which rounds the
// corners. Outside, the result is the length of the overhang; inside, it is the larger (less
// negative) axis distance.
float SdBox(float x, float y, float cx, float cy, float hw, float hh, float round) {
  float dx = std::fabs(x - cx) - (hw - round), dy = std::fabs(y - cy) - (hh - round);
  float ox = std::max(dx, 0.0f), oy = std::max(dy, 0.0f);
  return std::hypot(ox, oy) + std::min(std::max(dx, dy), 0.0f) - round;
}

// Projects the point onto the segment with t clamped to its ends; a zero-length segment gives the
// distance to a.
float SdSegment(float x, float y, V2 a, V2 b) {
  float px = x - a.x, py = y - a.y, bx = b.x - a.x, by = b.y - a.y;
  float l = bx * bx + by * by;
  float t = l > 0 ? Clamp01((px * bx + py * by) / l) : 0;
  return std::hypot(px - bx * t, py - by * t);
}

// The unsigned distance is the smallest squared distance to any edge, square-rooted at the end.
// The sign starts positive and flips for each edge the crossing test counts, so an odd count makes
// the result negative.
float SdPolygon(float x, float y, const std::vector<V2>& v) {
  size_t n = v.size();
  float d = (x - v[0].x) * (x - v[0].x) + (y - v[0].y) * (y - v[0].y);
  float s = 1;
  // j trails i, starting at the last vertex, so the edge from the last vertex back to the first
  // closes the outline.
  for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
    float ex = v[j].x - v[i].x, ey = v[j].y - v[i].y;
    float wx = x - v[i].x, wy = y - v[i].y;
    float t = Clamp01((wx * ex + wy * ey) / (ex * ex + ey * ey));
    float bx = wx - ex * t, by = wy - ey * t;
    d = std::min(d, bx * bx + by * by);
    bool c1 = y >= v[i].y, c2 = y<v[j].y, c3 = ex * wy> ey * wx;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

// Rotates about the origin; with y pointing down, positive angles turn clockwise on screen.
V2 Rot(V2 p, float deg) {
  float a = deg * Pi / 180, c = std::cos(a), s = std::sin(a);
  return V2{p.x * c - p.y * s, p.x * s + p.y * c};
}

// Builds 2n vertices that alternate between the outer and inner radius every 180/n degrees; the
// -90 puts the first outer point straight up when rot is 0.
float SdStar(float x, float y, float cx, float cy, int n, float ro, float ri, float rot) {
  std::vector<V2> pts;
  for (int i = 0; i < 2 * n; ++i) {
    float a = (rot - 90 + 180.0f * i / n) * Pi / 180, r = (i & 1) ? ri : ro;
    pts.push_back(V2{cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return SdPolygon(x, y, pts);
}

float SdGear(float x, float y, float cx, float cy, int n, float r0, float r1, float rot) {
  // Distance to the tooth outline, computed in the sector of the nearest
  // tooth so a many-sided outline costs no more than one tooth.
  float dx = x - cx, dy = y - cy;
  // The point's angle in degrees, measured from the gear's own turn.
  float ang = std::atan2(dy, dx) * 180 / Pi - rot;
  float sector = 360.0f / n;
  // Rounds to the nearest tooth centre: with 10 teeth the sector is 36, so ang = 50 gives
  // floor(1.89) = 1.
  float k = std::floor(ang / sector + 0.5f);
  V2 p = Rot(V2{dx, dy}, -(rot + k * sector));  // tooth k now points along +x
  // Half a tooth pitch on either side, as a polygon: root arc, flanks, tip.
  float h = sector / 2;
  std::vector<V2> pts;
  auto polar = [](float r, float deg) {
    return V2{r * std::cos(deg * Pi / 180), r * std::sin(deg * Pi / 180)};
  };
  pts.push_back(V2{0, 0});
  // The wedge reaches 1.5 half-pitches either side of the tooth axis, past the sector edge at one
  // half-pitch; the flanks rise from 0.62 to the tip at 0.34 half-pitches.
  pts.push_back(polar(r0, -1.5f * h));
  pts.push_back(polar(r0, -h * 0.62f));
  pts.push_back(polar(r1, -h * 0.34f));
  pts.push_back(polar(r1, h * 0.34f));
  pts.push_back(polar(r0, h * 0.62f));
  pts.push_back(polar(r0, 1.5f * h));
  // The disc inside the root hides the wedge's own radial edges.
  return std::min(SdPolygon(p.x, p.y, pts), std::hypot(p.x, p.y) - r0 * 0.97f);
}

}  // namespace ag
