// One PNG that shows every picture of the set, labelled, on a dark ground,
// with the frame grid of each sheet, and a mock-up of a game scene built
// from the scenery the way the game tints and stacks it.
#include <algorithm>
#include <cmath>

#include "AssetGen.h"

namespace ag {

// Width of the sheet, spacing around slots, and the height of the label strip above each picture.
static const int SheetW = 1760, Pad = 24, LabelH = 30;

// x, y is the top-left of the picture area under its label; w and h are the picture's size after
// scaling by k.
struct Slot {
  const Picture* pic;  // null for the scene mock-up
  float k;             // display scale
  int x, y, w, h;
};

// The logos and menu pictures are shown at half size, sheets with 16- or 32-pixel frames are
// doubled, and everything else is shown at 1.
static float ScaleFor(const Picture& p) {
  if (p.file == "logo.png") return 0.5f;
  if (p.file == "VORNLogo.png") return 0.5f;
  if (p.file.rfind("menu_", 0) == 0) return 0.5f;
  if (p.frame == 16 || p.frame == 32) return 2;
  return 1;
}

// Dark checks behind transparent pictures, so their edges show.
static void Checks(Image& im, int x0, int y0, int w, int h) {
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      bool odd = ((x / 8) + (y / 8)) & 1;
      im.Set(x0 + x, y0 + y, odd ? Col(0.13f, 0.13f, 0.18f) : Col(0.1f, 0.1f, 0.14f));
    }
}

// The frame size is used on both axes. Nothing is drawn for a picture that fits in one frame, or
// when a frame would show under 12 pixels; a 16-pixel frame at k = 2 gives a 32-pixel step.
static void Grid(Image& im, const Slot& s) {
  const Picture& p = *s.pic;
  if (p.image.W() <= p.frame && p.image.H() <= p.frame) return;
  float step = p.frame * s.k;
  if (step < 12) return;
  Rgba line = Col(0.5f, 0.6f, 0.9f, 0.35f);
  // Lines start one step in, so the outer border is never lined; the 0.5 margin keeps a line off
  // the far edge.
  for (float gx = step; gx < s.w - 0.5f; gx += step)
    for (int y = 0; y < s.h; ++y) im.Over(s.x + (int)gx, s.y + y, line);
  for (float gy = step; gy < s.h - 0.5f; gy += step)
    for (int x = 0; x < s.w; ++x) im.Over(s.x + x, s.y + (int)gy, line);
}

// A frozen moment of play: sky, both backdrops, both floors, spikes, ball.
static void Scene(Image& im, int x0, int y0, int w, int h, const std::vector<Picture>& set) {
  // Returns the picture with that file name, or the first picture of the set when none matches.
  auto find = [&](const std::string& f) -> const Image& {
    for (const Picture& p : set)
      if (p.file == f) return p.image;
    return set[0].image;
  };
  Image view(w, h);
  for (int y = 0; y < h; ++y) {
    float t = (float)y / h;
    Rgba sky = Lerp(Col(0, 20 / 255.0f, 60 / 255.0f), Col(40 / 255.0f, 0, 60 / 255.0f), t);
    for (int x = 0; x < w; ++x) view.Set(x, y, sky);
  }
  // Stars.
  const Image& stars = find("particles.png");
  // The fixed seed gives the same star field on every run.
  Rng rng(99);
  for (int i = 0; i < 50; ++i) {
    // One of 12 frames in a 4-column grid of 32-pixel cells, placed in the upper half of the view
    // and shrunk to 8 x 8.
    int f = rng.Int(0, 11), sx = rng.Int(0, w - 8), sy = rng.Int(0, h / 2);
    Image one(32, 32);
    one.Copy(stars, (f % 4) * 32, (f / 4) * 32, 32, 32, 0, 0);
    view.Blit(one, sx, sy, 0.25f, rng.Range(0.25f, 1));
  }
  // Floor layers start at base; floorY, 16 pixels higher, is the line that spikes and the ball are
  // placed from.
  const int base = h - 150, floorY = base - 16;
  float hueA = 200, hueB = 300;
  auto layer = [&](const std::string& f, const Rgba& tint, int top, float alpha, int shift) {
    Image copy = find(f);
    copy.Tint(tint);
    // Each layer is drawn at three times its size as five copies 384 pixels apart, the first
    // starting one step left of the view.
    for (int k = -1; k < 4; ++k) view.Blit(copy, k * 384 + shift, top, 3, alpha, Image::Tiled);
  };
  // Three sines 120 degrees apart around 64/255, with amplitude 48/255, give a dim colour that
  // changes with the hue angle q.
  auto back = [](float q) {
    return Col((48 * std::sin(q * Pi / 180) + 64) / 255,
               (48 * std::sin((q + 120) * Pi / 180) + 64) / 255,
               (48 * std::sin((q + 240) * Pi / 180) + 64) / 255);
  };
  // The backdrops are faint at alpha 0.2 and sit 384 pixels above base; the floors are opaque at
  // base, and each layer has its own offset.
  layer("bg03.png", back(hueA), base - 384, 0.2f, -60);
  layer("bg02.png", back(hueB), base - 384, 0.2f, -140);
  layer("fla04.png", Hsv(hueA, 0.9f, 0.9f), base, 1, -20);
  layer("fl05.png", Hsv(hueB, 0.8f, 1.0f), base, 1, -24);
  // Spikes and the ball, at the game's own size.
  const Image& sheet = find("01-1.png");
  // A spike at height step s uses frame 12 + s and is raised by 32 pixels per step.
  const int heights[6] = {0, 3, 6, 1, 4, 7};
  for (int j = 0; j < 6; ++j) {
    int f = 12 + heights[j];
    Image one(32, 32);
    one.Copy(sheet, (f % 4) * 32, (f / 4) * 32, 32, 32, 0, 0);
    view.Blit(one, 180 + j * 110 - 16, floorY - 32 * heights[j] - 16);
  }
  Image ball(32, 32);
  ball.Copy(sheet, 0, 0, 32, 32, 0, 0);
  // Six fading copies trail the ball. Copy i sits (6 - i) * 4 left and (6 - i) * 6 lower, and its
  // alpha rises from 0.05 at i = 0 to 0.425 at i = 5.
  for (int i = 0; i < 6; ++i)
    view.Blit(ball, 64 - 16 - (6 - i) * 4, floorY - 32 * 2 - 16 + (6 - i) * 6, 1,
              (i * 3 - 2) / 40.0f + 0.1f);
  view.Blit(ball, 64 - 16, floorY - 32 * 2 - 16);
  im.Blit(view, x0, y0);
}

// Layout comes first so the slots fix the sheet height before the image is made; drawing follows.
Image MakeContactSheet(const std::vector<Picture>& set) {
  // Lay the pictures out in rows, left to right.
  std::vector<Slot> slots;
  // Rows start below a 40-pixel strip for the title.
  int x = Pad, y = Pad + 40, rowH = 0;
  // Wraps to a new row when the slot would pass the right margin; each row advances by its tallest
  // picture plus the label strip and padding.
  auto place = [&](const Picture* p, float k, int w, int h) {
    if (x + w + Pad > SheetW) {
      x = Pad;
      y += rowH + LabelH + Pad;
      rowH = 0;
    }
    slots.push_back(Slot{p, k, x, y + LabelH, w, h});
    x += w + Pad;
    rowH = std::max(rowH, h);
  };
  // Does nothing on an empty row, so repeated breaks add no blank rows.
  auto breakRow = [&]() {
    if (x == Pad) return;
    x = Pad;
    y += rowH + LabelH + Pad;
    rowH = 0;
  };
  std::string last;
  for (const Picture& p : set) {
    // A new family starts a new row.
    std::string family = p.file.substr(0, p.file.find_first_of("0123456789._"));
    if (family != last &&
        (family == "fl" || family == "fla" || family == "bg" || family == "menu" || last == "bg"))
      breakRow();
    last = family;
    float k = ScaleFor(p);
    place(&p, k, (int)std::lround(p.image.W() * k), (int)std::lround(p.image.H() * k));
  }
  // The scene mock-up gets its own 800 x 420 row at the end.
  breakRow();
  place(nullptr, 1, 800, 420);
  breakRow();

  // The height is the y left after the last row break, plus the bottom padding.
  Image im(SheetW, y + Pad);
  im.Fill(Col(0.05f, 0.05f, 0.08f));
  DrawText(im, Pad, Pad, "Classic Thornhop - game data", 2, Col(1, 0.8f, 0.4f));
  for (const Slot& s : slots) {
    if (!s.pic) {
      DrawText(im, s.x, s.y - LabelH + 4, "scene mock-up (tinted as in play)", 2,
               Col(0.7f, 0.85f, 1));
      Scene(im, s.x, s.y, s.w, s.h, set);
      continue;
    }
    const Picture& p = *s.pic;
    char label[96];
    std::snprintf(label, sizeof label, "%s %dx%d /%d", p.file.c_str(), p.image.W(), p.image.H(),
                  p.frame);
    DrawText(im, s.x, s.y - LabelH + 4, label, 1, Col(0.7f, 0.85f, 1));
    Checks(im, s.x, s.y, s.w, s.h);
    // Doubled pictures are drawn Blocky so their pixels stay sharp.
    im.Blit(p.image, s.x, s.y, s.k, 1, s.k >= 2 ? Image::Blocky : Image::Bilinear);
    Grid(im, s);
  }
  return im;
}

}  // namespace ag
