// The scenery of a run: floor strips ("fl01".."fl10" in front, "fla01".."fla10"
// behind) and backdrop silhouettes ("bg01".."bg10"). All are 128 x 128, drawn
// in white and greys because the game tints them, and all repeat seamlessly
// from their right edge to their left edge.
#include <algorithm>
#include <cmath>

#include "AssetGen.h"

namespace ag {

static const int S = 128;  // side of every scenery picture

// Offset of px from a feature at cx on a strip that repeats every S pixels:
// -64..64.
static float Near(float px, float cx) { return Wrap(px - cx + S / 2, S) - S / 2; }

// Coverage of a pixel by a shape given as an inside test, 4 x 4 samples.
template <class F>
static float Coverage(F inside, float px, float py) {
  int n = 0;
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i)
      if (inside(px - 0.5f + (i + 0.5f) / 4, py - 0.5f + (j + 0.5f) / 4)) ++n;
  return n / 16.0f;
}

// Distance to a segment on the repeating strip.
static float WrapSeg(float x, float y, V2 a, V2 b) {
  float d = 1e9f;
  for (int k = -1; k <= 1; ++k) d = std::min(d, SdSegment(x + k * S, y, a, b));
  return d;
}

// ================================================================ back floors
// Opaque ground below the surface line: a bright lip on the top rows, then a
// patterned body that darkens with depth.

static float Lip(float y) {
  if (y < 1) return 1.0f;
  if (y < 2) return 0.92f;
  if (y < 3) return 0.78f;
  return -1;
}

static float Depth(float y) { return Mix(1.0f, 0.32f, std::pow(Clamp01((y - 3) / 125), 0.75f)); }

static float BackFloorGrey(int n, float x, float y, const std::vector<V2>& pts) {
  float g = 0.5f;
  switch (n) {
    case 1: {  // bricks in offset courses, bevelled
      float yy = y - 4;
      int row = (int)std::floor(yy / 16);
      float bx = Wrap(x + (row & 1) * 16, 32), by = Wrap(yy, 16);
      float d = SdBox(bx, by, 16, 8, 15, 7, 1.5f);
      float face = 0.55f + 0.1f * (Fbm2(x / 8, y / 8, 16, 16, 3, 11 + row) - 0.5f);
      if (by < 3 && d < -1) face += 0.12f;
      if (by > 13 && d < -1) face -= 0.1f;
      g = Mix(0.16f, face, Cover(d + 0.5f));
      break;
    }
    case 2: {                            // hexagonal tiles
      const float w = 32, h = 27.7128f;  // hex spacing across and down
      float best = 1e9f, lx = 0, ly = 0;
      for (int lat = 0; lat < 2; ++lat)
        for (int j = -1; j <= 6; ++j)
          for (int i = -1; i <= 5; ++i) {
            float cx = i * w + lat * 16, cy = 2 * j * h + lat * h;
            float dx = x - cx, dy = y - cy, d2 = dx * dx + dy * dy;
            if (d2 < best) best = d2, lx = dx, ly = dy;
          }
      // Distance to the hexagon's edge (pointy top, inner radius 16).
      float ax = std::fabs(lx), ay = std::fabs(ly);
      float e = std::max(ax, ax * 0.5f + ay * 0.8660254f);
      float d = e - 14.5f;
      float face = 0.5f + 0.12f * (-ly / 16) + 0.06f * (-lx / 16);
      g = Mix(0.14f, face, Cover(d));
      g += 0.15f * Cover(std::fabs(d + 2.2f) - 0.6f) * (ly < 0 ? 1 : 0.3f);
      break;
    }
    case 3: {  // fluted columns with capitals every 32 rows
      float lx = Wrap(x, 16);
      float round = std::pow(std::sin(Pi * lx / 16), 0.6f);
      g = 0.2f + 0.45f * round * (0.8f + 0.2f * (lx < 7 ? 1 : 0));
      float by = Wrap(y - 6, 32);
      if (by < 4) g = by < 1.5f ? 0.72f : 0.5f;
      if (by >= 4 && by < 5) g = 0.12f;
      break;
    }
    case 4: {  // diamond chequer with lit edges
      float u = (x + y) / 16, v = (x - y) / 16;
      float fu = u - std::floor(u), fv = v - std::floor(v);
      int par = ((int)std::floor(u) + (int)std::floor(v)) & 1;
      float edge = std::min(std::min(fu, 1 - fu), std::min(fv, 1 - fv)) * 16 / 1.414f;
      g = par ? 0.52f : 0.3f;
      if (fu < 0.1f || fv < 0.1f) g += 0.08f;
      g = Mix(0.12f, g, Clamp01(edge - 0.3f));
      break;
    }
    case 5: {  // circuit board: traces with pads, a chip
      g = 0.26f + 0.05f * Fbm2(x / 16, y / 16, 8, 8, 2, 5);
      float trace = 1e9f, pad = 1e9f;
      for (size_t i = 0; i + 1 < pts.size(); i += 2) {
        if (pts[i].x < -500) {  // a pad marker
          pad = std::min(pad, std::hypot(Near(x, pts[i + 1].x), y - pts[i + 1].y));
          continue;
        }
        trace = std::min(trace, WrapSeg(x, y, pts[i], pts[i + 1]));
      }
      float chip = SdBox(Near(x, 88), y, 0, 70, 14, 10, 1.5f);
      float pins = std::max(std::fabs(Wrap(Near(x, 88) + 100, 5) - 2.5f) - 1.0f,
                            std::fabs(std::fabs(y - 70) - 12) - 2.5f);
      pins = std::max(pins, std::fabs(Near(x, 88)) - 12);
      g = Mix(g, 0.18f, Cover(trace - 2.4f));  // a dark groove along each trace
      g = Mix(g, 0.7f, Cover(trace - 1.0f));
      g = Mix(g, 0.72f, Cover(pins));
      g = Mix(g, 0.16f, Cover(chip));
      g = Mix(g, 0.3f, Cover(chip + 2) * (y < 67 ? 1.0f : 0.4f));
      g = Mix(g, 0.9f, Cover(std::fabs(pad - 2.6f) - 0.9f));
      g = Mix(g, 0.2f, Cover(pad - 1.4f));
      break;
    }
    case 6: {  // wavy strata
      float yy = y - 4;
      int band = 0;
      float top = 0, edge = 1e9f;
      for (int k = 0; k < 12; ++k) {
        float b = k * 13 + 5 * std::sin(Tau * (x / S * (1 + k % 3)) + k * 1.7f) +
                  2 * std::sin(Tau * (x / S * 4) + k);
        if (yy > b) band = k, top = b;
        edge = std::min(edge, std::fabs(yy - b));
      }
      g = (band & 1) ? 0.5f : 0.36f;
      g += 0.08f * (Fbm2(x / 8, y / 4, 16, 32, 3, 40 + band) - 0.5f);
      if (yy - top < 2) g += 0.14f;
      g = Mix(0.12f, g, Clamp01(edge - 0.2f));
      break;
    }
    case 7: {  // cobblestones
      float f1 = 1e9f, f2 = 1e9f, cx = 0, cy = 0;
      for (const V2& p : pts) {
        float dx = Near(x, p.x), dy = y - p.y, d = std::hypot(dx, dy);
        if (d < f1)
          f2 = f1, f1 = d, cx = dx, cy = dy;
        else if (d < f2)
          f2 = d;
      }
      float gap = (f2 - f1) * 0.5f;
      float dome = 0.5f - 0.012f * (cx + cy) - 0.004f * f1;
      g = Mix(0.12f, Clamp(dome, 0.25f, 0.7f), Cover(1.3f - gap));
      break;
    }
    case 8: {  // receding grid: rows crowd towards the surface
      float t = std::sqrt(Clamp01((y - 3) / 125));
      float rows = t * 7;
      float fr = rows - std::floor(rows);
      float rowLine = std::min(fr, 1 - fr) * (125 / 7.0f) / (0.6f + t * 1.5f);
      float colLine = std::fabs(Wrap(x, 16) - 8);  // 8 on a line, 0 between lines
      float lw = 0.6f + t * 1.4f;
      g = 0.22f;
      g = Mix(g, 0.78f, Cover(rowLine - 0.9f));
      g = Mix(g, 0.7f, Cover(8 - colLine - lw));
      g += 0.25f * std::exp(-(8 - colLine) / 3) * 0.4f;
      break;
    }
    case 9: {  // overlapping scales, each row laid over the one below
      g = 0.2f;
      for (int r = 0; r <= 14; ++r) {
        float cy = r * 10.0f - 6, cx = (r & 1) * 16.0f;
        float dx = Wrap(x - cx, 32) - 16, dy = y - cy;
        float d = std::hypot(dx, dy) - 16;
        if (d < 0.5f) {
          float face = 0.34f + 0.22f * Clamp01(dy / 16) - 0.04f * (dx / 16);
          float rim = Cover(std::fabs(d + 1.6f) - 0.7f) * Clamp01(dy / 6);
          g = Mix(0.1f, face + 0.22f * rim, Cover(d));
          break;
        }
      }
      break;
    }
    default: {  // halftone: dots swell with depth
      float t = Clamp01((y - 3) / 125);
      int row = (int)std::floor((y - 3) / 8);
      float lx = Wrap(x + (row & 1) * 4, 8) - 4, ly = Wrap(y - 3, 8) - 4;
      float r = 1.0f + 2.4f * t;
      g = Mix(0.22f, 0.62f, Cover(std::hypot(lx, ly) - r));
      break;
    }
  }
  return g;
}

Image MakeBackFloor(int n) {
  Image im(S, S);
  Rng rng(1000 + n);
  std::vector<V2> pts;
  if (n == 5) {  // circuit traces: a run, a 45-degree dog-leg, a run; pads at the ends
    for (int i = 0; i < 13; ++i) {
      float x0 = std::floor(rng.Range(0, 16)) * 8, y0 = 12 + std::floor(rng.Range(0, 14)) * 8;
      float l1 = 8 * (float)rng.Int(2, 6),
            dl = 8 * (float)rng.Int(1, 2) * (rng.Unit() < 0.5f ? -1 : 1);
      float l2 = 8 * (float)rng.Int(1, 4);
      V2 a{x0, y0}, b{x0 + l1, y0}, c{b.x + std::fabs(dl), y0 + dl}, d{c.x + l2, c.y};
      if (c.y < 8 || c.y > 124) c.y = y0, d.y = y0;
      pts.insert(pts.end(), {a, b, b, c, c, d});
      pts.insert(pts.end(), {V2{-1000, 0}, a, V2{-1000, 0}, d});
    }
  }
  if (n == 7) {  // cobble centres, jittered grid
    for (int j = 0; j < 9; ++j)
      for (int i = 0; i < 6; ++i)
        pts.push_back(
            V2{i * 21.33f + (j & 1) * 10.0f + rng.Range(-4, 4), j * 16.0f + 4 + rng.Range(-3, 3)});
  }
  for (int y = 0; y < S; ++y)
    for (int x = 0; x < S; ++x) {
      float px = x + 0.5f, py = y + 0.5f;
      float lip = Lip(py);
      float g = lip >= 0 ? lip : BackFloorGrey(n, px, py, pts) * Depth(py);
      // A faint shadow line under the lip gives the edge some thickness.
      if (py >= 3 && py < 5) g *= 0.6f;
      im.Set(x, y, Grey(Clamp01(g)));
    }
  return im;
}

// ================================================================ front floors
// Laid over the back floor: a bright surface band on the top rows and a
// partly transparent pattern below it.

static Rgba Band(float y) {
  // Surface band: highlight, body, then a soft dark shadow under it.
  if (y < 1) return Grey(1.0f);
  if (y < 4) return Grey(0.92f);
  if (y < 5) return Grey(0.7f);
  if (y < 8) return Grey(0.0f, 0.35f * (8 - y) / 3);
  return Grey(0, 0);
}

static Rgba FloorPattern(int n, float x, float y, const std::vector<V2>& pts,
                         const std::vector<float>& vals) {
  float fade = Mix(1.0f, 0.35f, Clamp01(y / S));  // patterns thin out with depth
  switch (n) {
    case 1: {  // a thick rail with rivets and a rule below
      if (y < 10) {
        float lx = Near(Wrap(x, 16) + 56, 64);
        float riv = std::hypot(lx, y - 6.5f);
        Rgba c = Grey(y < 1 ? 1.0f : (y < 9 ? 0.82f - 0.03f * y : 0.5f));
        c = Lerp(c, Grey(0.45f), Cover(std::fabs(riv - 2.2f) - 0.7f));
        c = Lerp(c, Grey(1.0f), Cover(riv - 1.1f));
        return c;
      }
      float rule = std::fabs(y - 14);
      if (rule < 1.5f) return Grey(0.85f, 0.7f * Cover(rule - 0.8f));
      if (y < 13) return Grey(0, 0.3f);
      return Grey(0, 0);
    }
    case 2: {  // a fringe of thorns hanging under the edge
      float best = 0;
      for (size_t i = 0; i < pts.size(); ++i) {
        float w = vals[i], lx = Near(x, pts[i].x), len = pts[i].y;
        if (y < 4 || y > 4 + len) continue;
        float half = w * 0.5f * (1 - (y - 4) / len);
        float d = std::fabs(lx) - half;
        float c = Cover(d * 1.5f);
        if (c > best) best = c;
      }
      if (best <= 0) return Band(y);
      float shade = Mix(0.95f, 0.55f, Clamp01((y - 4) / 24));
      return Grey(shade, best * 0.95f);
    }
    case 3: {  // neon tubes running along the floor
      const float rows[3] = {11, 18, 27};
      float v = 0;
      for (float r : rows) {
        float d = std::fabs(y - r);
        v += std::exp(-d * d / 1.4f) + 0.35f * std::exp(-d / 3.0f);
      }
      v *= fade;
      return Grey(1.0f, Clamp01(v) * 0.9f);
    }
    case 4: {  // zigzag band with dots
      float lx = Wrap(x, 16);
      float zy = 16 + 5 * (std::fabs(lx - 8) / 4 - 1);
      float d = std::fabs(y - zy) * 0.8f;
      float dot = std::hypot(Wrap(x + 8, 16) - 8, y - 28) - 1.8f;
      float a = std::max(Cover(d - 1.4f), Cover(dot));
      return Grey(0.95f, a * 0.85f * fade);
    }
    case 5: {  // chevrons pointing the way the world scrolls in
      float lx = Wrap(x, 32), ly = y - 19;
      float d = std::fabs(std::fabs(ly) * 0.9f + (lx - 20)) * 0.74f;
      float a = Cover(d - 2.2f) * (std::fabs(ly) < 9 ? 1 : 0);
      float trail = 0;
      if (std::fabs(ly) < 1.2f && lx > 2 && lx < 14) trail = 0.5f * (lx - 2) / 12;
      return Grey(0.95f, std::max(a * 0.8f, trail) * fade);
    }
    case 6: {  // crystals hanging from the edge
      for (size_t i = 0; i < pts.size(); ++i) {
        float w = vals[i], lx = Near(x, pts[i].x), len = pts[i].y;
        if (y < 3 || y > 3 + len) continue;
        float t = (y - 3) / len;
        float half = t < 0.7f ? w : w * (1 - t) / 0.3f;
        float d = std::fabs(lx) - half;
        if (d > 0.5f) continue;
        float shade = lx < 0 ? 0.95f : 0.62f;
        shade -= 0.2f * t;
        return Grey(shade, Cover(d) * 0.85f);
      }
      return Band(y);
    }
    case 7: {  // a bridge of arches under the edge
      if (y > 30) return Grey(0, 0);
      float lx = Near(Wrap(x, 32) + 48, 64);
      float arch = std::hypot(lx, y - 30) - 11;
      float a = Clamp01(arch + 0.5f) * Cover(y - 29.5f);
      float shade = Mix(0.9f, 0.55f, y / 30);
      if (arch > 0 && arch < 1.5f) shade = 1.0f;
      return Grey(shade, a * 0.8f);
    }
    case 8: {  // dashed lanes
      float a = 0;
      float d1 = std::max(std::fabs(y - 13) - 1.5f, std::fabs(Wrap(x, 16) - 7) - 6);
      float d2 = std::max(std::fabs(y - 25) - 1.2f, std::fabs(Wrap(x + 4, 16) - 4) - 3);
      float d3 = std::max(std::fabs(y - 40) - 1.0f, std::fabs(Wrap(x + 10, 32) - 6) - 4);
      a = std::max({Cover(d1) * 0.85f, Cover(d2) * 0.65f, Cover(d3) * 0.45f});
      return Grey(0.95f, a * fade);
    }
    case 9: {  // two glowing ribbons twisting round each other
      float v = 0;
      for (int k = 0; k < 2; ++k) {
        float cy = 18 + 7 * std::sin(Tau * x / 64 + k * Pi);
        float d = std::fabs(y - cy) * 0.85f;
        float front = 0.6f + 0.4f * std::cos(Tau * x / 64 + k * Pi);
        v += front * (std::exp(-d * d / 2.0f) + 0.3f * std::exp(-d / 3));
      }
      return Grey(1.0f, Clamp01(v) * 0.9f);
    }
    default: {  // studded panels
      float lx = Wrap(x, 32) - 16, ly = y - 20;
      float d = SdBox(lx, ly, 0, 0, 14, 10, 3);
      float outline = Cover(std::fabs(d) - 0.9f);
      float inner = Cover(d) * 0.18f;
      float stud = 1e9f;
      for (int sx = -1; sx <= 1; sx += 2)
        for (int sy = -1; sy <= 1; sy += 2)
          stud = std::min(stud, std::hypot(lx - sx * 10, ly - sy * 6) - 1.8f);
      float a = std::max({outline * 0.8f, inner, Cover(stud) * 0.95f});
      return Grey(stud < 0 ? 1.0f : 0.9f, a);
    }
  }
}

Image MakeFloor(int n) {
  Image im(S, S);
  Rng rng(2000 + n);
  std::vector<V2> pts;  // per design: teeth or crystals (x, length)
  std::vector<float> vals;
  if (n == 2)
    for (int i = 0; i < 16; ++i) {
      pts.push_back(V2{i * 8.0f + rng.Range(-1.5f, 1.5f), rng.Range(6, 20)});
      vals.push_back(rng.Range(5, 8));
    }
  if (n == 6)
    for (int i = 0; i < 9; ++i) {
      pts.push_back(V2{i * 14.2f + rng.Range(-3, 3), rng.Range(10, 42)});
      vals.push_back(rng.Range(2.5f, 5));
    }
  for (int y = 0; y < S; ++y)
    for (int x = 0; x < S; ++x) {
      float px = x + 0.5f, py = y + 0.5f;
      Rgba pat = FloorPattern(n, px, py, pts, vals);
      Rgba band = Band(py);
      Rgba c = py < 5 ? band : pat;
      if (py >= 5 && pat.a < band.a) c = band;  // keep the shadow under the band
      if (n == 1 && py < 10) c = pat;
      im.Set(x, y, c);
    }
  return im;
}

// ================================================================ backdrops
// Silhouettes standing on the floor (the bottom row), white at their tops
// fading to grey towards the ground, transparent sky above.

// Lays a layer of silhouette over the picture: inside(x, y) tells the shape,
// shade(x, y) its grey.
template <class In, class Sh>
static void Layer(Image& im, In inside, Sh shade) {
  for (int y = 0; y < S; ++y)
    for (int x = 0; x < S; ++x) {
      float px = x + 0.5f, py = y + 0.5f;
      float c = Coverage(inside, px, py);
      if (c > 0) im.Over(x, y, Grey(Clamp01(shade(px, py)), c));
    }
}

static float Ground(float y) { return Mix(1.0f, 0.55f, Clamp01((y - 40) / 88)); }

Image MakeBackdrop(int n) {
  Image im(S, S);
  Rng rng(3000 + n);
  switch (n) {
    case 1: {  // rolling hills, two ranges
      auto back = [](float x) {
        return 58 + 12 * std::sin(Tau * x / S + 0.5f) + 6 * std::sin(Tau * 3 * x / S + 2);
      };
      auto front = [](float x) {
        return 86 + 12 * std::sin(Tau * 2 * x / S) + 4 * std::sin(Tau * 5 * x / S + 1);
      };
      Layer(
          im, [&](float x, float y) { return y > back(x); },
          [&](float x, float y) { return 0.62f - 0.2f * (y - back(x)) / 70; });
      Layer(
          im, [&](float x, float y) { return y > front(x); },
          [&](float x, float y) {
            float slope = front(x + 1) - front(x - 1), below = y - front(x);
            return 1.0f - 0.35f * below / 40 + 0.05f * slope * std::exp(-below / 6);
          });
      break;
    }
    case 2: {  // city towers with lit windows
      for (int layer = 0; layer < 2; ++layer) {
        float x = rng.Range(0, 8);
        std::vector<float> xs, ws, hs;
        while (x < S - 6) {
          float w = rng.Range(9, 20);
          xs.push_back(x);
          ws.push_back(w);
          hs.push_back(layer ? rng.Range(30, 80) : rng.Range(60, 112));
          x += w + rng.Range(1, 6);
        }
        auto which = [&](float px, float py) -> int {
          if (layer && py > 121) return 0;  // the street the towers stand on
          for (size_t i = 0; i < xs.size(); ++i) {
            float lx = Wrap(px - xs[i], S);
            if (lx < ws[i] && py > S - hs[i]) return (int)i;
            // Antenna on the tall ones.
            if (hs[i] > 90 && std::fabs(lx - ws[i] / 2) < 0.8f && py > S - hs[i] - 14)
              return (int)i;
          }
          return -1;
        };
        Layer(
            im, [&](float px, float py) { return which(px, py) >= 0; },
            [&](float px, float py) {
              if (layer && py > 121) return py < 122.5f ? 0.85f : 0.62f;
              // An edge pixel can be partly covered while its centre is
              // outside every tower: it takes the shade of a tower that
              // covers one of its samples.
              int i = which(px, py);
              for (int s = 0; s < 16 && i < 0; ++s)
                i = which(px - 0.5f + (s % 4 + 0.5f) / 4, py - 0.5f + (s / 4 + 0.5f) / 4);
              if (i < 0) return layer ? 0.95f : 0.6f;
              float lx = Wrap(px - xs[i], S), top = S - hs[i];
              float g = layer ? 0.95f : 0.6f;
              g -= 0.25f * (py - top) / hs[i];
              if (lx < 1.2f) g += 0.1f;
              // Window grid.
              float wx = Wrap(lx - 2, 4), wy = Wrap(py - top - 3, 5);
              bool win = lx > 2 && lx < ws[i] - 2 && py > top + 3 && wx < 2 && wy < 2.5f;
              if (win) g -= (((int)(lx / 4) * 7 + (int)(py / 5) * 3) % 5 == 0) ? -0.05f : 0.28f;
              return g;
            });
      }
      break;
    }
    case 3: {  // jagged peaks with snow caps
      auto ridge = [](float x, uint32_t seed, float base, float amp, int octaves) {
        float v = 0, a = 1, norm = 0;
        for (int o = 0; o < octaves; ++o) {
          float k = (float)(4 << o);
          v += a * (1 - std::fabs(2 * Noise1(x / S * k, (int)k, seed + o) - 1));
          norm += a;
          a *= 0.5f;
        }
        return base - amp * v / norm;
      };
      auto back = [&](float x) { return ridge(x, 31, 118, 96, 3); };
      auto front = [](float x) {
        return 114 + 5 * std::sin(Tau * 2 * x / S + 1) + 3 * std::sin(Tau * 5 * x / S);
      };
      // Two-tone peaks: the face left of each crest catches the light, the
      // face right of it down to the next valley is in shade, split from the
      // lit face by a line running down from the crest; snow lies along the
      // highest crests.
      auto crests = [](auto ridgeAt) {
        std::vector<V2> peaks;  // (x of the crest, x of the valley after it)
        std::vector<int> top;
        for (int i = 0; i < S; ++i) {
          float l = ridgeAt(i - 1.0f), c = ridgeAt((float)i), r = ridgeAt(i + 1.0f);
          if (c < l && c <= r) top.push_back(i);
        }
        for (size_t k = 0; k < top.size(); ++k) {
          int from = top[k], to = k + 1 < top.size() ? top[k + 1] : top[0] + S;
          int valley = from;
          for (int i = from; i <= to; ++i)
            if (ridgeAt((float)i) > ridgeAt((float)valley)) valley = i;
          peaks.push_back(V2{(float)from, (float)valley});
        }
        return peaks;
      };
      auto shade = [](const std::vector<V2>& peaks, auto ridgeAt, float x, float y, float lit,
                      float snowLine) {
        float top = ridgeAt(x);
        bool dark = false;
        for (const V2& p : peaks) {
          float dx = Wrap(x - p.x, S), split = (y - ridgeAt(p.x)) * 0.08f;
          if (dx > split && dx < p.y - p.x) dark = true;
        }
        float g = dark ? lit * 0.68f : lit;
        if (top < snowLine) g = Mix(g, 1.0f, Smooth(7, 3, y - top));
        return g - 0.2f * Clamp01((y - 40) / 88);
      };
      std::vector<V2> peaks = crests(back);
      Layer(
          im, [&](float x, float y) { return y > back(x); },
          [&](float x, float y) { return shade(peaks, back, x, y, 0.92f, 52); });
      Layer(
          im, [&](float x, float y) { return y > front(x); },
          [&](float x, float y) { return 0.66f - 0.1f * Clamp01((y - front(x)) / 10); });
      break;
    }
    case 4: {  // clusters of crystals
      struct Crystal {
        float x, w, h, tilt;
      };
      std::vector<Crystal> cs;
      for (int c = 0; c < 3; ++c) {
        float cx = c * 42.0f + rng.Range(0, 10);
        for (int i = 0; i < 5; ++i)
          cs.push_back(Crystal{cx + rng.Range(-10, 10), rng.Range(5, 9), rng.Range(25, 95),
                               rng.Range(-24, 24)});
      }
      std::sort(cs.begin(), cs.end(), [](const Crystal& a, const Crystal& b) { return a.h > b.h; });
      for (size_t k = 0; k < cs.size(); ++k) {
        const Crystal& c = cs[k];
        auto local = [&](float px, float py) {
          V2 p = Rot(V2{Near(px, c.x), py - (S + 4)}, -c.tilt);
          return p;
        };
        auto inside = [&](float px, float py) {
          V2 p = local(px, py);
          float up = -p.y;
          if (up < 0 || up > c.h) return false;
          float half = up < c.h - c.w * 1.6f ? c.w : c.w * (c.h - up) / (c.w * 1.6f);
          return std::fabs(p.x) < half;
        };
        float bright = 0.55f + 0.45f * (float)k / cs.size();
        Layer(im, inside, [&](float px, float py) {
          V2 p = local(px, py);
          float g = p.x < 0 ? bright : bright * 0.72f;
          if (std::fabs(p.x) < 0.8f) g = std::min(1.0f, bright + 0.15f);
          return g - 0.2f * Clamp01((py - 40) / 90);
        });
      }
      Layer(
          im, [&](float x, float y) { return y > 118 + 3 * std::sin(Tau * 3 * x / S); },
          [](float, float y) { return 0.7f - 0.1f * (y - 118) / 10; });
      break;
    }
    case 5: {  // a forest of thorny conifers
      for (int layer = 0; layer < 2; ++layer) {
        std::vector<V2> trees;  // (x, height)
        int count = layer ? 7 : 9;
        for (int i = 0; i < count; ++i)
          trees.push_back(V2{(i + rng.Range(0.1f, 0.9f)) * S / count,
                             layer ? rng.Range(35, 70) : rng.Range(60, 105)});
        auto inside = [&](float x, float y) {
          if (y > S - 8 - layer * 3) return true;
          for (const V2& t : trees) {
            float lx = std::fabs(Near(x, t.x)), top = S - t.y, up = y - top;
            if (up < 0) continue;
            if (lx < 1.5f) return true;  // trunk
            // Three tiers, each a triangle.
            for (int k = 0; k < 3; ++k) {
              float ty = k * t.y * 0.22f, th = t.y * 0.42f;
              float u = up - ty;
              if (u >= 0 && u < th && lx < (u / th) * t.y * (0.16f + 0.05f * k)) return true;
            }
          }
          return false;
        };
        float g0 = layer ? 0.95f : 0.58f;
        Layer(im, inside, [&](float x, float y) {
          (void)x;
          return g0 - 0.3f * Clamp01((y - 30) / 100);
        });
      }
      break;
    }
    case 6: {  // domes of an observatory town
      struct Dome {
        float x, r, base;
      };
      std::vector<Dome> ds = {{20, 30, 112}, {70, 20, 116}, {104, 38, 124}, {48, 12, 120}};
      Layer(
          im,
          [&](float x, float y) {
            if (y > 120) return true;
            for (const Dome& d : ds) {
              float lx = Near(x, d.x);
              if (std::hypot(lx, y - d.base) < d.r && y < d.base) return true;
              if (std::fabs(lx) < d.r * 0.9f && y >= d.base - 1) return true;
              if (d.r > 25 && std::fabs(lx - d.r * 0.3f) < 1 && y > d.base - d.r - 10) return true;
            }
            return false;
          },
          [&](float x, float y) {
            for (const Dome& d : ds) {
              float lx = Near(x, d.x), dy = y - d.base;
              float r = std::hypot(lx, dy);
              if (r < d.r && y < d.base) {
                float nz = std::sqrt(std::max(0.0f, 1 - r * r / (d.r * d.r)));
                float g = 0.55f + 0.4f * Clamp01(-lx / d.r * 0.6f - dy / d.r * 0.5f + nz * 0.4f);
                if (std::fabs(dy + d.r * 0.45f) < 0.8f) g -= 0.15f;  // seam
                return g;
              }
            }
            return 0.62f - 0.1f * (y - 100) / 28;
          });
      break;
    }
    case 7: {  // stepped pyramids
      struct Zig {
        float x, w, steps;
      };
      std::vector<Zig> zs = {{30, 52, 9}, {92, 34, 6}, {70, 18, 3}};
      Layer(
          im,
          [&](float x, float y) {
            for (const Zig& z : zs) {
              float lx = std::fabs(Near(x, z.x)), up = S - y;
              int step = (int)(up / 9);
              if (step < z.steps && lx < z.w - step * (z.w / z.steps) * 0.85f) return true;
              if (step == (int)z.steps && lx < 3) return true;  // shrine on top
            }
            return false;
          },
          [&](float x, float y) {
            for (const Zig& z : zs) {
              float lx = Near(x, z.x), up = S - y;
              int step = (int)(up / 9);
              float half = z.w - step * (z.w / z.steps) * 0.85f;
              if (step <= z.steps && std::fabs(lx) < std::max(half, 3.0f)) {
                float riser = Wrap(up, 9);
                float g = lx < 0 ? 0.92f : 0.7f;
                if (riser > 7.5f) g = 1.0f;                              // lit tread
                if (std::fabs(lx) < 2.5f && step < z.steps) g -= 0.12f;  // stairway
                return g - 0.15f * (y - 40) / 88;
              }
            }
            return 0.6f;
          });
      break;
    }
    case 8: {  // flat-topped mesas with strata
      // Each mesa: a rough flat top, sheer cliffs, then a talus slope that
      // spreads into the plain.
      const float cx[3] = {22, 70, 108}, hw[3] = {13, 8, 6}, h[3] = {60, 84, 74};
      auto top = [&](float x) {
        float best = 118 + 3 * std::sin(Tau * 2 * x / S);
        for (int i = 0; i < 3; ++i) {
          float lx = std::fabs(Near(x, cx[i]));
          float rough = 3 * Noise1(x / 5, S / 5, 80 + i) - 1.5f;
          float e = lx - hw[i], cliffFoot = h[i] + 24;
          float t = e < 0 ? h[i] + rough : h[i] + e * 6;
          if (t > cliffFoot) t = cliffFoot + (e - 4) * 0.9f;
          best = std::min(best, t);
        }
        return best;
      };
      Layer(
          im, [&](float x, float y) { return y > top(x); },
          [&](float x, float y) {
            float t = top(x), below = y - t;
            float slope = top(x + 0.8f) - top(x - 0.8f);
            float g = 0.82f;
            if (slope < -1.5f) g = 0.95f;  // sunlit left faces
            if (slope > 1.5f) g = 0.62f;   // right faces in shade
            if (below < 2.5f && std::fabs(slope) < 1.5f) g = 1.0f;
            if (Wrap(y + 1.5f * std::sin(Tau * x / 32), 8) < 1.2f && below > 3) g -= 0.12f;
            return g - 0.2f * Clamp01((y - 60) / 68);
          });
      break;
    }
    case 9: {  // needle spires with orbs
      struct Spire {
        float x, h, w;
      };
      std::vector<Spire> sp = {
          {14, 118, 5}, {40, 70, 4}, {62, 100, 6}, {90, 54, 3.5f}, {112, 86, 4.5f}};
      Layer(
          im,
          [&](float x, float y) {
            if (y > 116 + 4 * std::sin(Tau * 2 * x / S)) return true;
            for (const Spire& s : sp) {
              float lx = std::fabs(Near(x, s.x)), up = S - y;
              if (up < 0 || up > s.h) continue;
              if (lx < s.w * (1 - up / s.h) + 0.6f) return true;
              float oy = S - s.h * 0.62f;
              if (std::hypot(lx, y - oy) < s.w * 1.3f) return true;
            }
            return false;
          },
          [&](float x, float y) {
            for (const Spire& s : sp) {
              float lx = Near(x, s.x), oy = S - s.h * 0.62f;
              if (std::hypot(lx, y - oy) < s.w * 1.3f)
                return 0.7f + 0.3f * Clamp01(-(lx + (y - oy)) / (s.w * 1.5f));
              if (std::fabs(lx) < s.w && S - y < s.h) return lx < 0 ? 1.0f : 0.75f;
            }
            return Ground(y) * 0.8f;
          });
      break;
    }
    default: {  // power pylons and sagging cables
      auto towerInside = [](float x, float y, float cx) {
        float lx = Near(x, cx), up = S - y;
        if (up < 0 || up > 92) return false;
        float half = 14 - up * 0.12f;
        float legs = std::fabs(std::fabs(lx) - half);
        if (legs < 1.1f) return true;
        // Cross bracing between the legs.
        if (std::fabs(lx) < half) {
          float seg = Wrap(up, 14), t = seg / 14;
          float brace = std::fabs(std::fabs(lx) - half * (1 - 2 * std::fabs(t - 0.5f)));
          if (brace < 0.7f) return true;
          if (seg < 1.0f) return true;
        }
        // Cross arms.
        if ((std::fabs(up - 80) < 1.2f && std::fabs(lx) < 18) ||
            (std::fabs(up - 66) < 1.2f && std::fabs(lx) < 14))
          return true;
        return false;
      };
      auto cable = [](float x, float y) {
        // Cables hang between the arm tips of the two towers (x 32 and 96).
        for (int arm = 0; arm < 2; ++arm) {
          float yTop = arm ? S - 66.0f : S - 80.0f, reach = arm ? 14.0f : 18.0f;
          for (int side = -1; side <= 1; side += 2) {
            // Span from the arm tip of one tower to that of the next, 64 apart.
            float x0 = 32 + side * reach;
            float u = Wrap(x - x0, 64) / 64;
            float sag = 10 * (1 - (2 * u - 1) * (2 * u - 1));
            if (std::fabs(y - (yTop + 1 + sag)) < 0.55f) return true;
          }
        }
        return false;
      };
      Layer(
          im, [&](float x, float y) { return cable(x, y); }, [](float, float) { return 0.7f; });
      Layer(
          im,
          [&](float x, float y) {
            return towerInside(x, y, 32) || towerInside(x, y, 96) ||
                   y > 120 + 2 * std::sin(Tau * 4 * x / S);
          },
          [](float, float y) { return 1.0f - 0.3f * Clamp01((y - 36) / 92); });
      break;
    }
  }
  return im;
}

}  // namespace ag
