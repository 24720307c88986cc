// The game data generator: every picture, the font, the sounds and the music
// of Classic Thornhop are drawn and synthesised here from code. Nothing is
// read from outside and nothing depends on the clock, so every run writes
// the same bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ag {

// ---------------------------------------------------------------- numbers

const float Pi = 3.14159265358979f;
const float Tau = 6.28318530717959f;

float Clamp(float v, float lo, float hi);
float Clamp01(float v);
float Mix(float a, float b, float t);
float Smooth(float e0, float e1, float x);
// Remainder that is never negative, for wrapping positions into a tile.
float Wrap(float v, float period);

// A small seeded generator (splitmix64): the only source of variety, so the
// output never changes from run to run.
class Rng {
 public:
  explicit Rng(uint64_t seed) : s_(seed) {}
  uint32_t Next();
  float Unit();                   // 0 <= u < 1
  float Range(float a, float b);  // a <= v < b
  int Int(int lo, int hi);        // lo..hi inclusive

 private:
  uint64_t s_;
};

// Value noise that repeats every `period` units in x (and in y for Noise2).
float Noise1(float x, int period, uint32_t seed);
float Noise2(float x, float y, int px, int py, uint32_t seed);
float Fbm2(float x, float y, int px, int py, int octaves, uint32_t seed);

// ---------------------------------------------------------------- colour

struct Rgba {
  float r, g, b, a;
};

Rgba Col(float r, float g, float b, float a = 1);
Rgba Grey(float v, float a = 1);
// Hue in degrees, saturation and value 0..1.
Rgba Hsv(float h, float s, float v, float a = 1);
Rgba Lerp(const Rgba& a, const Rgba& b, float t);
Rgba Scale(const Rgba& c, float k);  // colour times k, alpha kept
Rgba WithAlpha(const Rgba& c, float a);

// ---------------------------------------------------------------- images

// A picture in floating point, straight (not premultiplied) alpha, rows from
// the top. Drawing composites with "over" unless said otherwise.
class Image {
 public:
  Image() {}
  Image(int w, int h);
  int W() const { return w_; }
  int H() const { return h_; }
  Rgba Get(int x, int y) const;
  Rgba GetWrap(int x, int y) const;
  // Bilinear sample at continuous coordinates (pixel centres at +0.5);
  // outside the picture counts as transparent, or wraps across the left and
  // right edges when wrapX is set.
  Rgba Sample(float x, float y, bool wrapX = false) const;
  void Set(int x, int y, const Rgba& c);
  void Over(int x, int y, const Rgba& c);
  // Adds light: colour brightens, alpha grows towards 1.
  void Glow(int x, int y, const Rgba& c);
  void Fill(const Rgba& c);
  // Places src scaled by k with its top-left corner at (x, y): smaller with
  // a box filter, larger bilinear (Bilinear), pixel by pixel (Blocky) or
  // bilinear wrapping across the left and right edges (Tiled).
  enum Filter { Bilinear, Blocky, Tiled };
  void Blit(const Image& src, int x, int y, float k = 1, float alpha = 1, Filter f = Bilinear);
  // Copies a w x h block of src at (sx, sy) to (dx, dy), replacing pixels.
  void Copy(const Image& src, int sx, int sy, int w, int h, int dx, int dy);
  // Multiplies colour channels by c (alpha by c.a).
  void Tint(const Rgba& c);

 private:
  int w_ = 0, h_ = 0;
  std::vector<float> p_;
};

// Paints the picture pixel by pixel: f(x, y) gets the pixel centre and
// returns the colour to lay over it (alpha 0 leaves the pixel alone).
template <class F>
void Paint(Image& im, F f) {
  for (int y = 0; y < im.H(); ++y)
    for (int x = 0; x < im.W(); ++x) {
      Rgba c = f(x + 0.5f, y + 0.5f);
      if (c.a > 0) im.Over(x, y, c);
    }
}

// Same over a part of the picture only.
template <class F>
void PaintRect(Image& im, int x0, int y0, int w, int h, F f) {
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) {
      if (x < 0 || y < 0 || x >= im.W() || y >= im.H()) continue;
      Rgba c = f(x + 0.5f, y + 0.5f);
      if (c.a > 0) im.Over(x, y, c);
    }
}

// Gaussian blur of all four channels; wrapX makes it periodic across the
// left and right edges (for tiles).
void Blur(Image& im, float radius, bool wrapX = false, bool wrapY = false);

// Writes an 8-bit RGBA PNG. Fully transparent pixels take the colour of
// their nearest visible neighbours, so filtering at run time shows no dark
// fringes. Returns false on a write error.
bool SavePng(const Image& im, const std::string& path);
// 8-bit RGBA bytes as they are written (after the fringe fill).
std::vector<unsigned char> ToBytes(const Image& im);

// ---------------------------------------------------------------- shapes
// Signed distances in pixels: negative inside, positive outside.

struct V2 {
  float x, y;
};

float Cover(float d);  // anti-aliased coverage of a pixel at distance d
float SdCircle(float x, float y, float cx, float cy, float r);
float SdBox(float x, float y, float cx, float cy, float hw, float hh, float round = 0);
float SdSegment(float x, float y, V2 a, V2 b);  // distance to the segment
float SdPolygon(float x, float y, const std::vector<V2>& pts);
// A star with n points: outer radius ro, inner radius ri, turned by rot deg.
float SdStar(float x, float y, float cx, float cy, int n, float ro, float ri, float rot);
// A gear: n teeth between radii r0 and r1.
float SdGear(float x, float y, float cx, float cy, int n, float r0, float r1, float rot);
V2 Rot(V2 p, float deg);

// ---------------------------------------------------------------- font

// The list of advance widths the game gives its font (characters 32..126).
extern const char* FontWidths;
int FontWidth(int ch);  // the listed width of a character, 0 outside
// The glyph of a character as 16 x 16 ink flags (1 = ink), placed in its
// frame as the game expects it. Returns false for characters without one.
bool Glyph(int ch, unsigned char out[16][16]);
Image MakeFont();
// Text in the game font, each font pixel drawn as k x k pixels.
void DrawText(Image& im, int x, int y, const std::string& s, int k, const Rgba& c);
int TextWidth(const std::string& s, int k);

// ---------------------------------------------------------------- pictures

Image MakeBallSheet();       // "01-1"
Image MakeFloor(int n);      // "fl01".."fl10"
Image MakeBackFloor(int n);  // "fla01".."fla10"
Image MakeBackdrop(int n);   // "bg01".."bg10"
Image MakeIcons();           // "icons"
Image MakeParticles();       // "particles"
Image MakeOptionIcons();     // "options"
Image MakeMenuBack();        // "menu_back"
Image MakeMenuFront();       // "menu_front"
Image MakeLogo();            // "logo"
Image MakeFrameworkLogo();   // "VORNLogo"
Image MakeSparkles();        // "stars"

// One named picture of the set, with the frame size the game cuts it by.
struct Picture {
  std::string file;  // file name under Data/604
  int frame;         // frame size in pixels
  Image image;
};
std::vector<Picture> MakeAllPictures();

Image MakeContactSheet(const std::vector<Picture>& set);

// The desktop icon of the installed game. Writes it at every usual size as
// DIR/<n>x<n>/apps/classic-thornhop.png, the layout of an icon theme. Returns false on a write
// error.
bool SaveAppIcons(const std::string& dir);

// ---------------------------------------------------------------- sound

const int Rate = 44100;

// Band-limited step correction for saw and pulse oscillators: t is the phase
// 0..1, dt the phase step per sample.
float PolyBlep(float t, float dt);

// One effect: mono samples in -1..1.
struct Sound {
  int slot;
  std::vector<float> s;
};
std::vector<Sound> MakeAllSounds();
// 16-bit PCM mono WAV; the samples are scaled so that the loudest reaches
// `peak` of full scale.
bool SaveWav(const std::vector<float>& s, const std::string& path, float peak);
std::vector<unsigned char> WavBytes(const std::vector<float>& s, float peak);

// The music loop: interleaved stereo in -1..1 whose end runs into its start.
std::vector<float> MakeMusic();
int MusicFrames();  // length of the loop in sample frames
bool SaveOgg(const std::vector<float>& stereo, const std::string& path);

}  // namespace ag
