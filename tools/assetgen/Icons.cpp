// The button icons ("icons", 64-pixel frames: pause, quit, play, the options
// cog in two parts, the page pattern tile) and the option row icons
// ("options", 32-pixel frames, white so the menus can tint them).
#include <cmath>

#include "AssetGen.h"

namespace ag {

// ---------------------------------------------------------------- buttons

// A round glass button with a neon ring of the given colour.
static void Button(Image& im, int fx, int fy, const Rgba& ring) {
  const float cx = fx + 32, cy = fy + 32;
  PaintRect(im, fx, fy, 64, 64, [&](float px, float py) {
    float r = std::hypot(px - cx, py - cy);
    float d = r - 26;
    // Outer glow of the ring.
    Rgba c = WithAlpha(ring, 0.55f * std::exp(-std::max(0.0f, d - 2) / 2.2f) * (d > 0 ? 1 : 0));
    if (d <= 0.5f) {
      // Dark glass disc, lighter towards the top.
      float t = (py - (cy - 26)) / 52;
      Rgba glass = Col(Mix(0.16f, 0.03f, t), Mix(0.14f, 0.03f, t), Mix(0.32f, 0.1f, t), 0.72f);
      c = Lerp(c, glass, Cover(d));
    }
    // The ring itself: bright core, coloured edges.
    float ringD = std::fabs(r - 25) - 2.2f;
    float core = std::exp(-(r - 25) * (r - 25) / 0.8f);
    Rgba rc = Lerp(ring, Col(1, 1, 1), core * 0.65f);
    c = Lerp(c, WithAlpha(rc, 1), Cover(ringD));
    // A glossy highlight over the upper half.
    float gloss = Cover(SdBox(px, py, cx, cy - 13, 16, 7, 7)) * 0.13f;
    if (gloss > 0 && r < 23) c = Lerp(c, Col(1, 1, 1, std::max(c.a, 0.8f)), gloss);
    return c;
  });
}

// White symbol with a soft vertical shade, drawn from a distance function.
template <class F>
static void Symbol(Image& im, int fx, int fy, int size, F sd) {
  PaintRect(im, fx, fy, size, size, [&](float px, float py) {
    float d = sd(px - fx, py - fy);
    float a = Cover(d);
    float t = (py - fy) / size;
    return Grey(Mix(1.0f, 0.8f, t), a);
  });
}

static void Cog(Image& im, int fx, int fy, int teeth, float r0, float r1, float hole,
                const Rgba& lit, const Rgba& dark) {
  const float cx = fx + 32, cy = fy + 32;
  PaintRect(im, fx, fy, 64, 64, [&](float px, float py) {
    float d =
        std::max(SdGear(px, py, cx, cy, teeth, r0, r1, 0), hole - std::hypot(px - cx, py - cy));
    float a = Cover(d);
    if (a <= 0) return Col(0, 0, 0, 0);
    // Lit from the upper left, with a bevel along every edge.
    float dx = (px - cx) / r1, dy = (py - cy) / r1;
    float light = Clamp01(0.55f - 0.45f * (dx + dy));
    Rgba c = Lerp(dark, lit, light);
    float bevel = Clamp01(1 + d / 2.0f);
    c = Lerp(c, Col(1, 1, 0.9f), bevel * 0.35f * Clamp01(0.5f - dx - dy));
    c = Lerp(c, Scale(dark, 0.6f), bevel * 0.4f * Clamp01(dx + dy));
    // A groove ring gives the face some depth.
    float rr = std::hypot(px - cx, py - cy);
    float groove = std::exp(-std::pow(rr - (hole + (r0 - hole) * 0.55f), 2.0f) / 0.9f);
    c = Lerp(c, Scale(dark, 0.7f), groove * 0.55f);
    c.a = a;
    return c;
  });
}

Image MakeIcons() {
  Image im(192, 192);  // 3 x 3 frames of 64
  const Rgba cyan = Col(0.25f, 0.85f, 1), pink = Col(1, 0.28f, 0.55f), green = Col(0.35f, 1, 0.55f);

  // 0: pause (also the resume button of the pause menu).
  Button(im, 0, 0, cyan);
  Symbol(im, 0, 0, 64, [](float x, float y) {
    return std::min(SdBox(x, y, 24.5f, 32, 4, 12, 1.8f), SdBox(x, y, 39.5f, 32, 4, 12, 1.8f));
  });

  // 1: quit the run, a cross.
  Button(im, 64, 0, pink);
  Symbol(im, 64, 0, 64, [](float x, float y) {
    float a = SdSegment(x, y, V2{22, 22}, V2{42, 42}) - 3.6f;
    float b = SdSegment(x, y, V2{42, 22}, V2{22, 42}) - 3.6f;
    return std::min(a, b);
  });

  // 2: play.
  Button(im, 128, 0, green);
  Symbol(im, 128, 0, 64, [](float x, float y) {
    std::vector<V2> tri = {{25, 19}, {45, 32}, {25, 45}};
    return SdPolygon(x, y, tri) - 1.5f;
  });

  // 3 and 4: the options cog, a large ring-gear and a small gear that turns
  // inside it; both are centred in their frames so they can be drawn over
  // each other.
  Cog(im, 0, 64, 10, 23, 29.5f, 14.5f, Col(1, 0.8f, 0.3f), Col(0.7f, 0.3f, 0.08f));
  Cog(im, 64, 64, 7, 9.5f, 12.8f, 3.2f, Col(1, 0.97f, 0.85f), Col(0.95f, 0.55f, 0.2f));

  // 8: the page pattern tile, seamless on all four sides: a diamond lattice
  // of fine lines with sparks where they cross and a small thorn in each cell.
  {
    const int fx = 128, fy = 128;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        float px = x + 0.5f, py = y + 0.5f;
        float u = Wrap(px + py, 32), v = Wrap(px - py, 32);
        float line = std::min(std::min(u, 32 - u), std::min(v, 32 - v)) / 1.4142f;
        float a = 0.45f * Cover(line - 0.6f);
        // Crossings of the lattice sit at (0, 0), (16, 16) and their repeats.
        float cxp = Wrap(px, 32), cyp = Wrap(py, 32);
        float cross = 1e9f, cell = 1e9f;
        for (int j = 0; j <= 2; ++j)
          for (int i = 0; i <= 2; ++i) {
            float ox = i * 16.0f, oy = j * 16.0f;
            float d = std::hypot(cxp - ox, cyp - oy);
            if ((i + j) % 2 == 0)
              cross = std::min(cross, d);
            else
              cell = std::min(cell, SdStar(cxp, cyp, ox, oy, 4, 4.5f, 1.4f, 0));
          }
        a = std::max(a, 0.85f * Cover(cross - 1.6f));
        a = std::max(a, 0.25f * std::exp(-cross / 2.5f));
        a = std::max(a, 0.5f * Cover(cell));
        if (a > 0.003f) im.Set(fx + x, fy + y, Grey(cross < 2.5f ? 1.0f : 0.85f, a));
      }
  }
  return im;
}

// ---------------------------------------------------------------- option icons

Image MakeOptionIcons() {
  Image im(128, 96);  // 4 x 3 frames of 32
  auto at = [&](int k, auto sd) { Symbol(im, (k % 4) * 32, (k / 4) * 32, 32, sd); };

  at(0, [](float x, float y) {  // back: an arrow to the left
    float shaft = SdSegment(x, y, V2{26, 16}, V2{8, 16});
    float h1 = SdSegment(x, y, V2{7, 16}, V2{15, 8});
    float h2 = SdSegment(x, y, V2{7, 16}, V2{15, 24});
    return std::min(shaft, std::min(h1, h2)) - 2.2f;
  });
  at(1, [](float x, float y) {  // sound effects: a speaker with waves
    std::vector<V2> spk = {{4, 12}, {10, 12}, {17, 6}, {17, 26}, {10, 20}, {4, 20}};
    float d = SdPolygon(x, y, spk) - 0.6f;
    float r = std::hypot(x - 17, y - 16), ang = std::fabs(std::atan2(y - 16, x - 17));
    for (float R : {6.5f, 11.5f}) {
      float arc = std::fabs(r - R) - 1.3f;
      if (ang > 0.85f) arc = std::max(arc, (ang - 0.85f) * r);
      d = std::min(d, arc);
    }
    return d;
  });
  at(2, [](float x, float y) {  // music: two beamed notes
    auto head = [&](float cx, float cy) {
      V2 p = Rot(V2{x - cx, y - cy}, 25);
      return std::hypot(p.x / 4.6f, p.y / 3.4f) * 3.4f - 3.4f;
    };
    float d = std::min(head(9, 24), head(23, 21));
    d = std::min(d, std::max(std::fabs(x - 12.6f) - 1.1f, std::max(7 - y, y - 24)));
    d = std::min(d, std::max(std::fabs(x - 26.6f) - 1.1f, std::max(4 - y, y - 21)));
    float beam = std::fabs((y - 7) - (x - 12.6f) * (-3.0f / 14)) - 2.2f;
    d = std::min(d, std::max(beam, std::max(11.5f - x, x - 27.7f)));
    return d;
  });
  at(3, [](float x, float y) {  // screen: a monitor on a stand
    float frame = std::fabs(SdBox(x, y, 16, 14, 12.5f, 9, 2)) - 1.3f;
    float glare = std::max(SdBox(x, y, 16, 14, 9.5f, 6, 0), std::fabs(x - y + 2) - 1.2f);
    float neck = SdBox(x, y, 16, 25, 1.6f, 2.5f, 0);
    float foot = SdBox(x, y, 16, 27.5f, 6.5f, 1.3f, 1.2f);
    return std::min(std::min(frame, glare), std::min(neck, foot));
  });
  at(6, [](float x, float y) {  // statistics: a bar chart
    float d = SdBox(x, y, 16, 27, 13, 1.2f, 0.6f);
    const float h[3] = {8, 14, 20};
    for (int i = 0; i < 3; ++i)
      d = std::min(d, SdBox(x, y, 8.5f + i * 7.5f, 25 - h[i] / 2, 2.6f, h[i] / 2, 0.8f));
    return d;
  });
  at(7, [](float x, float y) {  // controller: a game pad
    float body = std::min(SdBox(x, y, 16, 15.5f, 12, 5.5f, 4),
                          std::min(SdCircle(x, y, 8.5f, 20, 5), SdCircle(x, y, 23.5f, 20, 5)));
    float dpad =
        std::min(SdBox(x, y, 9.5f, 15.5f, 3.6f, 1.1f, 0), SdBox(x, y, 9.5f, 15.5f, 1.1f, 3.6f, 0));
    float btn = std::min(SdCircle(x, y, 21.5f, 14, 1.7f), SdCircle(x, y, 25, 17.5f, 1.7f));
    return std::max(body, -std::min(dpad, btn) - 0.2f);
  });
  at(8, [](float x, float y) {  // inverted stick: a joystick between crossed arrows
    float base = std::hypot((x - 16) / 8.5f, (y - 26) / 3.2f) * 3.2f - 3.2f;
    float stick = SdSegment(x, y, V2{16, 25}, V2{16, 12}) - 1.3f;
    float knob = SdCircle(x, y, 16, 10, 4.2f);
    float up = std::min(SdSegment(x, y, V2{5, 22}, V2{5, 6}),
                        std::min(SdSegment(x, y, V2{5, 5}, V2{1.5f, 9.5f}),
                                 SdSegment(x, y, V2{5, 5}, V2{8.5f, 9.5f}))) -
               1.1f;
    float down = std::min(SdSegment(x, y, V2{27, 6}, V2{27, 22}),
                          std::min(SdSegment(x, y, V2{27, 23}, V2{23.5f, 18.5f}),
                                   SdSegment(x, y, V2{27, 23}, V2{30.5f, 18.5f}))) -
                 1.1f;
    return std::min(std::min(base, stick), std::min(knob, std::min(up, down)));
  });
  at(10, [](float x, float y) {  // player name: a head and shoulders
    float head = SdCircle(x, y, 16, 10.5f, 5.5f);
    float body = std::max(std::hypot((x - 16) / 11, (y - 29) / 10) * 10 - 10, y - 27.5f);
    float gap = SdCircle(x, y, 16, 10.5f, 7.2f);
    return std::min(head, std::max(body, -gap));
  });
  at(11, [](float x, float y) {  // reduced motion: a snail
    float shell = SdCircle(x, y, 18, 15, 8.5f);
    float r = std::hypot(x - 18, y - 15), a = std::atan2(y - 15, x - 18);
    // A spiral groove cut into the shell.
    float turn = (a + Pi) / Tau;
    float spiral = 1e9f;
    for (int k = 0; k < 3; ++k)
      spiral = std::min(spiral, std::fabs(r - (2.0f + (turn + k) * 2.6f)));
    float body = SdBox(x, y, 15, 24.5f, 12, 2.2f, 2.2f);
    float stalk1 = SdSegment(x, y, V2{6, 23}, V2{4, 15}) - 0.9f;
    float stalk2 = SdSegment(x, y, V2{8.5f, 23}, V2{9, 15}) - 0.9f;
    float eyes = std::min(SdCircle(x, y, 4, 14.5f, 1.6f), SdCircle(x, y, 9, 14.5f, 1.6f));
    float s = std::max(shell, -(spiral - 0.7f));
    if (r > 8.5f) s = shell;
    return std::min(std::min(s, body), std::min(std::min(stalk1, stalk2), eyes));
  });
  return im;
}

}  // namespace ag
