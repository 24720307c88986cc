// The ball and the spikes ("01-1"), the drifting stars ("particles") and the
// score sparkles ("stars").
#include <cmath>

#include "AssetGen.h"

namespace ag {

// ---------------------------------------------------------------- helpers

// Light of a twinkle at offset (dx, dy) from its centre: a soft core and
// `rays` thin rays of length len (turned by rot degrees), 0..about 1.
static float Twinkle(float dx, float dy, int rays, float len, float width, float core, float rot) {
  float r2 = dx * dx + dy * dy;
  float v = std::exp(-r2 / (core * core));
  for (int i = 0; i < rays; ++i) {
    float a = (rot + 360.0f * i / rays) * Pi / 180;
    float along = dx * std::cos(a) + dy * std::sin(a);
    float perp = -dx * std::sin(a) + dy * std::cos(a);
    if (along <= 0) continue;
    float t = 1 - along / len;
    if (t <= 0) continue;
    float w = width * (0.35f + 0.65f * t);
    v += t * t * std::exp(-perp * perp / (w * w));
  }
  return v;
}

// Lays light of the given colour over a frame, with intensity f(dx, dy)
// measured from the frame centre.
template <class F>
static void Light(Image& im, int fx, int fy, int size, const Rgba& c, F f) {
  float h = size / 2.0f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float v = f(x + 0.5f - h, y + 0.5f - h);
      if (v <= 0.002f) continue;
      // Bright centres run to white, as a glowing light does.
      float hot = Clamp01(v - 0.8f) * 0.6f;
      Rgba k = Lerp(c, Col(1, 1, 1), hot);
      im.Glow(fx + x, fy + y, WithAlpha(k, 1 - std::exp(-1.6f * v)));
    }
}

// ---------------------------------------------------------------- ball and spikes

static void DrawBall(Image& im, int fx, int fy) {
  const float cx = 16, cy = 16, R = 14.4f;
  const float lx = -0.45f, ly = -0.62f, lz = 0.64f;  // light from the upper left
  PaintRect(im, fx, fy, 32, 32, [&](float px, float py) {
    float dx = px - fx - cx, dy = py - fy - cy, r = std::hypot(dx, dy);
    float d = r - R;
    if (d > 0) {
      // Soft halo so the ball glows against the dark sky.
      float a = 0.42f * std::exp(-d / 1.3f);
      return Col(1.0f, 0.75f, 0.25f, a);
    }
    float nx = dx / R, ny = dy / R, nz = std::sqrt(std::max(0.0f, 1 - nx * nx - ny * ny));
    float diff = std::max(0.0f, nx * lx + ny * ly + nz * lz);
    float hx = lx, hy = ly, hz = lz + 1, hl = std::sqrt(hx * hx + hy * hy + hz * hz);
    float shine = std::pow(std::max(0.0f, (nx * hx + ny * hy + nz * hz) / hl), 36.0f);
    Rgba dark = Col(0.55f, 0.12f, 0.10f), mid = Col(1.0f, 0.55f, 0.12f),
         lit = Col(1.0f, 0.88f, 0.38f);
    Rgba c = diff < 0.5f ? Lerp(dark, mid, diff * 2) : Lerp(mid, lit, (diff - 0.5f) * 2);
    // Cool rim light on the shadow side: the neon sky reflected.
    float rim = std::pow(1 - nz, 2.5f) * Clamp01(0.6f + nx * 0.5f + ny * 0.5f);
    c = Lerp(c, Col(0.45f, 0.85f, 1.0f), rim * 0.75f);
    c = Lerp(c, Col(1, 1, 1), Clamp01(shine * 1.1f));
    c.a = Cover(d);
    // The halo continues under the anti-aliased edge.
    if (c.a < 1) {
      Rgba halo = Col(1.0f, 0.75f, 0.25f, 0.42f);
      return Lerp(halo, WithAlpha(c, 1), c.a);
    }
    return c;
  });
}

// Outline of a thorn: a triangle over the whole frame whose sides curve in
// a little.
static std::vector<V2> ThornOutline(float fx, float fy) {
  std::vector<V2> pts;
  const V2 l{fx + 1.0f, fy + 31.5f}, apex{fx + 16, fy + 0.6f}, r{fx + 31.0f, fy + 31.5f};
  const int n = 10;
  for (int i = 0; i <= n; ++i) {  // left side, base to apex
    float t = (float)i / n, bow = 2.2f * std::sin(Pi * t);
    pts.push_back(V2{Mix(l.x, apex.x, t) + bow, Mix(l.y, apex.y, t)});
  }
  for (int i = 1; i <= n; ++i) {  // right side, apex to base
    float t = (float)i / n, bow = 2.2f * std::sin(Pi * t);
    pts.push_back(V2{Mix(apex.x, r.x, t) - bow, Mix(apex.y, r.y, t)});
  }
  return pts;
}

static void DrawSpike(Image& im, int fx, int fy, int height) {
  // Colour climbs from sea green at the floor to hot pink at the top row.
  float hue = 165 + height * 26.0f;
  std::vector<V2> outline = ThornOutline((float)fx, (float)fy);
  PaintRect(im, fx, fy, 32, 32, [&](float px, float py) {
    float d = SdPolygon(px, py, outline);
    float a = Cover(d);
    if (a <= 0) return Col(0, 0, 0, 0);
    float u = (px - fx - 16) / 15, v = (py - fy) / 32;  // -1..1 across, 0 top..1 base
    bool left = u < 0;
    float shade = left ? Mix(1.0f, 0.72f, v) : Mix(0.72f, 0.42f, v);
    Rgba c = Hsv(hue, left ? 0.62f : 0.8f, shade);
    // A bright ridge down the middle and lit edges give the facets form.
    float ridge = std::exp(-(u * 15) * (u * 15) / 0.9f) * (1 - v * 0.6f);
    float edge = Clamp01(1.0f + d / 1.6f) * (left ? 0.85f : 0.45f);
    c = Lerp(c, Hsv(hue, 0.25f, 1), Clamp01(ridge * 0.8f + edge * 0.7f));
    // The tip glows.
    float tip = std::exp(-((px - fx - 16) * (px - fx - 16) + (py - fy - 3) * (py - fy - 3)) / 10);
    c = Lerp(c, Col(1, 1, 1), tip * 0.7f);
    c.a = a;
    return c;
  });
}

Image MakeBallSheet() {
  Image im(128, 160);  // 4 x 5 frames of 32
  DrawBall(im, 0, 0);
  for (int h = 0; h < 8; ++h) {
    int k = 12 + h;
    DrawSpike(im, (k % 4) * 32, (k / 4) * 32, h);
  }
  return im;
}

// ---------------------------------------------------------------- particles

Image MakeParticles() {
  Image im(128, 96);  // 4 x 3 frames of 32
  struct Star {
    int rays;
    float len, width, core, rot, bright;
    Rgba col;
  };
  const Rgba white = Col(1, 1, 1), blue = Col(0.7f, 0.85f, 1), gold = Col(1, 0.9f, 0.6f),
             pink = Col(1, 0.75f, 0.9f), mint = Col(0.7f, 1, 0.9f);
  const Star stars[12] = {
      {0, 0, 0, 4.0f, 0, 1.0f, white},      // round glow
      {0, 0, 0, 2.4f, 0, 0.7f, blue},       // small dim dot
      {4, 14, 1.2f, 2.5f, 0, 1.0f, white},  // four-point twinkle
      {4, 15, 0.9f, 2.0f, 45, 0.8f, blue},  // thin diagonal twinkle
      {5, 11, 1.6f, 2.8f, 0, 0.9f, gold},   // five rays
      {6, 12, 1.2f, 2.6f, 0, 0.85f, pink},  // six rays
      {2, 15, 1.0f, 2.4f, 0, 0.75f, mint},  // a flat flare
      {4, 12, 1.5f, 2.2f, 45, 0.9f, gold},  // diagonal cross
      {8, 13, 0.9f, 3.0f, 0, 1.0f, white},  // eight-point burst
      {4, 11, 1.2f, 1.8f, 0, 0.55f, pink},  // faint twinkle
      {0, 0, 0, 5.5f, 0, 0.6f, blue},       // big soft haze
      {6, 9, 1.0f, 2.0f, 30, 0.7f, mint},   // small six rays
  };
  for (int k = 0; k < 12; ++k) {
    const Star& s = stars[k];
    Light(im, (k % 4) * 32, (k / 4) * 32, 32, s.col, [&](float dx, float dy) {
      return s.bright * Twinkle(dx, dy, s.rays, s.len, s.width, s.core, s.rot) * 1.3f;
    });
  }
  return im;
}

// ---------------------------------------------------------------- sparkles

Image MakeSparkles() {
  // White and grey: the pop-ups tint them with the spike's hue.
  Image im(192, 192);  // 3 x 3 frames of 64
  const Rgba w = Col(1, 1, 1);
  for (int k = 0; k < 9; ++k) {
    int fx = (k % 3) * 64, fy = (k / 3) * 64;
    switch (k) {
      case 0:  // classic four-point sparkle
        Light(im, fx, fy, 64, w,
              [](float x, float y) { return 1.4f * Twinkle(x, y, 4, 30, 2.2f, 5, 0); });
        break;
      case 1:  // eight-point burst, long and short rays
        Light(im, fx, fy, 64, w, [](float x, float y) {
          return 1.3f *
                 (Twinkle(x, y, 4, 30, 1.8f, 5, 0) + 0.7f * Twinkle(x, y, 4, 18, 1.4f, 0.1f, 45));
        });
        break;
      case 2:  // sixteen fine rays
        Light(im, fx, fy, 64, w, [](float x, float y) {
          float v = 0;
          for (int i = 0; i < 16; ++i) {
            float len = (i & 1) ? 18.0f : 29.0f;
            v += Twinkle(x, y, 1, len, 1.0f, 0.1f, i * 22.5f);
          }
          return 1.2f * (v + std::exp(-(x * x + y * y) / 30));
        });
        break;
      case 3:  // ring with a bright heart
        Light(im, fx, fy, 64, w, [](float x, float y) {
          float r = std::hypot(x, y);
          return 1.2f * (std::exp(-(r - 20) * (r - 20) / 5) * 0.8f + std::exp(-r * r / 25) +
                         0.5f * Twinkle(x, y, 4, 16, 1.3f, 0.1f, 45));
        });
        break;
      case 4:  // five-point star with glow
        PaintRect(im, fx, fy, 64, 64, [&](float px, float py) {
          float d = SdStar(px, py, fx + 32, fy + 33, 5, 22, 9.5f, 0);
          float glow = 0.5f * std::exp(-std::max(0.0f, d) / 3) * (1 - Smooth(5, 9, d));
          float body = Cover(d);
          float shade = Clamp01(0.75f + 0.25f * std::exp(-std::max(0.0f, -d) / 3));
          return Lerp(Grey(1, glow), Grey(shade), body);
        });
        break;
      case 5:  // twinkle cross with satellite dots
        Light(im, fx, fy, 64, w, [](float x, float y) {
          float v = Twinkle(x, y, 4, 22, 1.8f, 4, 0);
          for (int i = 0; i < 4; ++i) {
            V2 p = Rot(V2{19, 0}, 45.0f + 90 * i);
            v += std::exp(-((x - p.x) * (x - p.x) + (y - p.y) * (y - p.y)) / 4);
          }
          return 1.3f * v;
        });
        break;
      case 6:  // six-petal flower
        PaintRect(im, fx, fy, 64, 64, [&](float px, float py) {
          float x = px - fx - 32, y = py - fy - 32, r = std::hypot(x, y);
          float a = std::atan2(y, x);
          float edge = 11 + 14 * std::pow(std::fabs(std::cos(a * 3)), 1.5f);
          float d = r - edge;
          float glow = 0.45f * std::exp(-std::max(0.0f, d) / 3) * (1 - Smooth(4, 6.5f, d));
          float shade = 0.7f + 0.3f * std::exp(-r * r / 120);
          return Lerp(Grey(1, glow), Grey(shade), Cover(d));
        });
        break;
      case 7:  // diamond sparkle
        PaintRect(im, fx, fy, 64, 64, [&](float px, float py) {
          std::vector<V2> dia = {{fx + 32.0f, fy + 5.0f},
                                 {fx + 45.0f, fy + 32.0f},
                                 {fx + 32.0f, fy + 59.0f},
                                 {fx + 19.0f, fy + 32.0f}};
          float d = SdPolygon(px, py, dia);
          float glow = 0.5f * std::exp(-std::max(0.0f, d) / 3) * (1 - Smooth(5, 12, d));
          bool left = px < fx + 32;
          float shade = (left ? 1.0f : 0.78f) - 0.12f * ((py - fy) / 64);
          return Lerp(Grey(1, glow), Grey(shade), Cover(d));
        });
        break;
      default:  // a circle of dots around a spark
        Light(im, fx, fy, 64, w, [](float x, float y) {
          float v = Twinkle(x, y, 4, 14, 1.3f, 3.5f, 0);
          for (int i = 0; i < 8; ++i) {
            V2 p = Rot(V2{21, 0}, 45.0f * i);
            float s = (i & 1) ? 3.0f : 6.0f;
            v += std::exp(-((x - p.x) * (x - p.x) + (y - p.y) * (y - p.y)) / s);
          }
          return 1.3f * v;
        });
        break;
    }
  }
  return im;
}

}  // namespace ag
