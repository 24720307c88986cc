// The title screen: its two backdrop layers ("menu_back", "menu_front"), the
// game's title artwork ("logo") and the framework's mark ("VORNLogo") that the
// loading screen assembles piece by piece.
#include <algorithm>
#include <cmath>

#include "AssetGen.h"

namespace ag {

// ---------------------------------------------------------------- backdrop

Image MakeMenuBack() {
  // A violet nebula with soft rays, fading out well inside its edges so the
  // enlarged layer never shows a border.
  Image im(512, 512);
  Paint(im, [](float px, float py) {
    float dx = (px - 256) / 256, dy = (py - 256) / 256;
    float r = std::hypot(dx, dy), a = std::atan2(dy, dx);
    float fall = 1 - Smooth(0.25f, 0.98f, r);
    if (fall <= 0) return Col(0, 0, 0, 0);
    float neb = Fbm2(px / 64, py / 64, 8, 8, 5, 77);
    float tint = Fbm2(px / 96 + 3, py / 96, 6, 6, 3, 91);
    Rgba deep = Col(0.22f, 0.08f, 0.45f), hot = Col(0.85f, 0.2f, 0.75f),
         cool = Col(0.1f, 0.55f, 0.85f);
    Rgba c = Lerp(deep, tint > 0.5f ? hot : cool, Clamp01(std::fabs(tint - 0.5f) * 2.4f) * neb);
    float rays = std::pow(0.5f + 0.5f * std::cos(a * 12), 4.0f) * (1 - r) * 0.7f;
    float core = std::exp(-r * r / 0.02f);
    c = Lerp(c, Col(1, 0.85f, 1), Clamp01(rays * 0.6f + core));
    float alpha = fall * (0.35f + 0.65f * neb) + rays * 0.5f + core;
    return WithAlpha(c, Clamp01(alpha));
  });
  return im;
}

Image MakeMenuFront() {
  // A wreath of thorns: a glowing ring with spikes outwards and inwards,
  // its colour running from cyan round to magenta.
  Image im(512, 512);
  const float cx = 256, cy = 256, R = 180;
  Paint(im, [&](float px, float py) {
    float dx = px - cx, dy = py - cy, r = std::hypot(dx, dy);
    float a = std::atan2(dy, dx) * 180 / Pi;
    float hue = 190 + 120 * (0.5f + 0.5f * std::sin((a + 30) * Pi / 180));
    Rgba col = Hsv(hue, 0.7f, 1);
    // The ring and its glow.
    float ring = std::fabs(r - R) - 3;
    float v = Cover(ring) + 0.5f * std::exp(-std::max(0.0f, ring) / 9);
    // Spikes: 24 out, 24 in between them.
    float sector = 15, ao = Wrap(a, sector) - sector / 2;  // -7.5..7.5 degrees
    float outLen = 44, inLen = 20;
    float w = std::fabs(ao) * Pi / 180 * r;  // distance across the spike's axis
    float out = (r > R && r < R + outLen) ? w - 9 * (1 - (r - R) / outLen) : 1e9f;
    float ai = Wrap(a + sector / 2, sector) - sector / 2;
    float wi = std::fabs(ai) * Pi / 180 * r;
    float in = (r < R && r > R - inLen) ? wi - 6 * (1 - (R - r) / inLen) : 1e9f;
    float spike = std::min(out, in);
    float sv = Cover(spike);
    Rgba c = WithAlpha(col, Clamp01(v));
    if (sv > 0) {
      float shade = (out < in ? (ao < 0 ? 1.0f : 0.7f) : (ai < 0 ? 0.9f : 0.6f));
      c = Lerp(c, WithAlpha(Scale(col, shade), 1), sv);
    }
    // Faint guide rings inside and outside.
    float inner = std::exp(-std::pow(r - 120, 2.0f) / 2) * (Wrap(a, 6) < 3 ? 0.7f : 0.2f);
    float outer = 0.35f * std::exp(-std::pow(r - 244, 2.0f) / 3);
    c = Lerp(c, WithAlpha(Col(0.8f, 0.9f, 1), 1), Clamp01(inner + outer) * (1 - sv));
    c.a = std::max(c.a, Clamp01(inner + outer));
    return c;
  });
  return im;
}

// ---------------------------------------------------------------- title

// The text set in the game font, every font pixel k x k, softened into
// rounded strokes: coverage 0..1 per pixel of a w x h field.
static std::vector<float> TextField(const std::string& s, int k, int w, int h, int x0, int y0,
                                    float soften) {
  std::vector<float> f((size_t)w * h, 0.0f);
  int x = x0;
  for (unsigned char ch : s) {
    unsigned char g[16][16];
    if (Glyph(ch, g))
      for (int gy = 0; gy < 16; ++gy)
        for (int gx = 0; gx < 16; ++gx)
          if (g[gy][gx])
            for (int j = 0; j < k; ++j)
              for (int i = 0; i < k; ++i) {
                int px = x + (gx - 5) * k + i, py = y0 + (gy - 3) * k + j;
                if (px >= 0 && py >= 0 && px < w && py < h) f[(size_t)py * w + px] = 1;
              }
    x += FontWidth(ch) * k;
  }
  // Gaussian blur, then a soft threshold: square pixels become round strokes.
  Image im(w, h);
  for (int y = 0; y < h; ++y)
    for (int xx = 0; xx < w; ++xx) im.Set(xx, y, Grey(1, f[(size_t)y * w + xx]));
  Blur(im, soften);
  float edge = 0.5f / (soften * 2.5f) * 1.2f;
  for (int y = 0; y < h; ++y)
    for (int xx = 0; xx < w; ++xx) {
      float v = im.Get(xx, y).a;
      f[(size_t)y * w + xx] = Smooth(0.5f - edge, 0.5f + edge, v);
    }
  return f;
}

static std::vector<float> Blurred(const std::vector<float>& f, int w, int h, float radius) {
  Image im(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) im.Set(x, y, Grey(1, f[(size_t)y * w + x]));
  Blur(im, radius);
  std::vector<float> out(f.size());
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) out[(size_t)y * w + x] = im.Get(x, y).a;
  return out;
}

Image MakeLogo() {
  Image im(1024, 1024);
  // Work in the middle band only; everything else stays transparent.
  const int W = 1024, H = 512, band = 256;
  const std::string big = "THORNHOP", small = "CLASSIC";
  const int kb = 17, ks = 10;
  int wb = TextWidth(big, kb) - kb, ws = TextWidth(small, ks) - ks;
  int xb = (W - wb) / 2, xs = (W - ws) / 2;
  const int ys = 96, yb = ys + 9 * ks + 34;  // tops of the two lines
  std::vector<float> title = TextField(big, kb, W, H, xb, yb, kb * 0.32f);
  std::vector<float> sub = TextField(small, ks, W, H, xs, ys, ks * 0.3f);
  std::vector<float> outline = Blurred(title, W, H, 5);
  std::vector<float> glow = Blurred(title, W, H, 22);
  std::vector<float> subGlow = Blurred(sub, W, H, 9);

  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      size_t i = (size_t)y * W + x;
      int py = y + band;
      // Magenta haze behind the title, cyan behind the subtitle.
      float g = Clamp01(glow[i] * 1.6f);
      if (g > 0) im.Over(x, py, Col(1, 0.2f, 0.65f, g * 0.55f));
      float sg = Clamp01(subGlow[i] * 1.8f);
      if (sg > 0) im.Glow(x, py, Col(0.2f, 0.8f, 1, sg * 0.6f));
      // Dark outline round the title letters.
      float o = Smooth(0.03f, 0.2f, outline[i]);
      if (o > 0) im.Over(x, py, Col(0.07f, 0.02f, 0.16f, o));
      // The title's body: a sunset gradient with a glossy upper half and a
      // bevel lit from above.
      float t = title[i];
      if (t > 0) {
        float v = Clamp01((float)(y - yb) / (9 * kb));
        Rgba c = v < 0.5f ? Lerp(Col(1, 0.97f, 0.5f), Col(1, 0.6f, 0.15f), v * 2)
                          : Lerp(Col(1, 0.6f, 0.15f), Col(1, 0.18f, 0.5f), (v - 0.5f) * 2);
        float above = y >= 5 ? title[i - 5 * W] : 0;
        float below = y + 5 < H ? title[i + 5 * W] : 0;
        c = Lerp(c, Col(1, 1, 0.95f), Clamp01(t - above) * 0.7f);
        c = Lerp(c, Col(0.5f, 0.05f, 0.3f), Clamp01(t - below) * 0.5f);
        if (std::fabs(v - 0.42f) < 0.018f) c = Lerp(c, Col(1, 1, 1), 0.45f);
        im.Over(x, py, WithAlpha(c, t));
      }
      // The subtitle as a neon tube: white core, cyan rim.
      float s = sub[i];
      if (s > 0) {
        float inner = Clamp01((s - 0.5f) * 2);
        im.Over(x, py, WithAlpha(Lerp(Col(0.3f, 0.9f, 1), Col(0.92f, 1, 1), inner), s));
      }
    }

  // A row of little thorns along the foot of the title, and the ball
  // hopping over them, its path dotted.
  const float footY = band + yb + 9 * kb + 26;
  Paint(im, [&](float px, float py) {
    float dy = py - footY;
    if (dy < -40 || dy > 12) return Col(0, 0, 0, 0);
    float lx = Wrap(px - xb, 40) - 20;
    bool onRow = px > xb - 10 && px < xb + wb + 10;
    float bar = std::fabs(dy - 4) - 2.5f;
    float thorn = (onRow && dy < 2 && dy > -20) ? std::fabs(lx) - 7 * (dy + 20) / 22 : 1e9f;
    float d = std::min(onRow ? bar : 1e9f, thorn);
    float a = Cover(d);
    if (a <= 0) return Col(0, 0, 0, 0);
    float hue = 170 + 180 * Clamp01((px - xb) / wb);
    Rgba c = Hsv(hue, 0.6f, lx < 0 ? 1.0f : 0.75f);
    return WithAlpha(c, a);
  });
  {
    // The ball at the top of a hop off the title, its path dotted behind it.
    float bx = xs + ws + 120.0f, by = band + ys + 26.0f, R = 26;
    float x0 = bx - 110, y0 = band + yb - 6.0f;
    for (int i = 0; i < 7; ++i) {
      float t = (i + 0.5f) / 8.5f;
      float ax = Mix(x0, bx, t), ay = y0 + (by - y0) * (1 - (1 - t) * (1 - t));
      float rr = 3 + 5 * t;
      PaintRect(im, (int)(ax - 10), (int)(ay - 10), 20, 20, [&](float px, float py) {
        return Col(1, 0.85f, 0.4f, (0.25f + 0.6f * t) * Cover(SdCircle(px, py, ax, ay, rr)));
      });
    }
    PaintRect(im, (int)(bx - R - 12), (int)(by - R - 12), (int)(2 * R + 24), (int)(2 * R + 24),
              [&](float px, float py) {
                float dx = (px - bx) / R, dy = (py - by) / R, r = std::hypot(dx, dy);
                float d = (r - 1) * R;
                if (d > 0) return Col(1, 0.7f, 0.25f, 0.5f * std::exp(-d / 5));
                float nz = std::sqrt(std::max(0.0f, 1 - r * r));
                float diff = Clamp01(-0.45f * dx - 0.6f * dy + 0.65f * nz);
                Rgba c = Lerp(Col(0.6f, 0.12f, 0.1f), Col(1, 0.85f, 0.35f), diff);
                float shine = std::pow(Clamp01(-0.3f * dx - 0.45f * dy + 0.85f * nz), 30.0f);
                c = Lerp(c, Col(0.45f, 0.85f, 1), std::pow(1 - nz, 2.5f) * 0.6f);
                c = Lerp(c, Col(1, 1, 1), shine);
                return WithAlpha(c, Cover(d));
              });
  }
  return im;
}

// ---------------------------------------------------------------- framework mark

// The mark is a mosaic of 50 x 50 rounded tiles, two by two in every 32-pixel
// frame, so the frame edges always fall in the gaps between tiles and the
// assembled pieces show no seams.
Image MakeFrameworkLogo() {
  const int N = 50, T = 16;
  Image im(N * T, N * T);
  auto kind = [&](int i, int j) -> int {  // 0 empty, 1 ring, 2 letter, 3 spark
    float x = i + 0.5f, y = j + 0.5f, c = N / 2.0f;
    float r = std::hypot(x - c, y - c);
    if (r > 20.5f && r < 24) return 1;
    // The V: two thick strokes meeting at the bottom.
    V2 bottom{c, 38}, left{13.5f, 12}, right{36.5f, 12};
    if (SdSegment(x, y, left, bottom) < 2.6f || SdSegment(x, y, right, bottom) < 2.6f) return 2;
    // A four-point spark in the V's mouth.
    if (SdStar(x, y, c, 15, 4, 5.2f, 1.3f, 0) < 0.2f) return 3;
    // A dotted inner ring.
    if (std::fabs(r - 17.5f) < 0.6f && ((i + j) & 1)) return 1;
    return 0;
  };
  for (int j = 0; j < N; ++j)
    for (int i = 0; i < N; ++i) {
      int k = kind(i, j);
      if (!k) continue;
      float gx = (float)i / N, gy = (float)j / N;
      Rgba base;
      if (k == 1)
        base = Lerp(Col(0.3f, 0.9f, 1), Col(0.85f, 0.35f, 1), Clamp01((gx + gy) * 0.6f));
      else if (k == 2)
        base = Lerp(Col(0.95f, 0.98f, 1), Col(0.6f, 0.85f, 1), gy);
      else
        base = Col(1, 0.9f, 0.45f);
      int ox = i * T, oy = j * T;
      PaintRect(im, ox, oy, T, T, [&](float px, float py) {
        float lx = px - ox, ly = py - oy;
        float d = SdBox(lx, ly, 8, 8, 7, 7, 3);
        float a = Cover(d);
        if (a <= 0) return Col(0, 0, 0, 0);
        // Bevelled tile: lit top-left edge, shaded bottom-right.
        float t = (lx + ly) / 16;
        Rgba c = Lerp(Scale(base, 1.08f), Scale(base, 0.72f), t);
        float rim = Clamp01(1 + d / 2.2f);
        c = Lerp(c, t < 0.5f ? Col(1, 1, 1) : Scale(base, 0.5f), rim * 0.45f);
        c.r = Clamp01(c.r);
        c.g = Clamp01(c.g);
        c.b = Clamp01(c.b);
        return WithAlpha(c, a);
      });
    }
  return im;
}

}  // namespace ag
