// The generated game data in the build's Data/604: every picture against the
// sizes and frame roles the game loads and draws, the font against its width
// list, the sounds and the music loop, and the generator itself (same bytes
// on every run, the contact sheet, its errors).
#include <gtest/gtest.h>
#include <lodepng.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "TestSupport.h"

#define STB_VORBIS_HEADER_ONLY
#include "stb_vorbis.h"

namespace {

std::string Data() { return ts::BuildDir() + "/Data/604"; }
std::string Generator() { return ts::BuildDir() + "/tools/assetgen/assetgen"; }

struct Png {
  unsigned w = 0, h = 0;
  std::vector<unsigned char> px;
  bool ok = false;
  const unsigned char* At(unsigned x, unsigned y) const { return &px[(y * w + x) * 4]; }
};

Png Load(const std::string& path) {
  Png p;
  p.ok = lodepng::decode(p.px, p.w, p.h, path, LCT_RGBA, 8) == 0;
  return p;
}

// Runs a shell command; returns its exit status and what it printed.
int Shell(const std::string& cmd, std::string* out = nullptr) {
  FILE* f = popen((cmd + " 2>&1").c_str(), "r");
  if (!f) return -1;
  std::string text;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
  int st = pclose(f);
  if (out) *out = text;
  return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

// ---------------------------------------------------------------- pictures

// One row per picture: the size the game cuts it by, the file's size, and
// the frames the game draws (which must hold something).
struct Row {
  std::string name;
  int frame, w, h;
  std::vector<int> drawn;
};

// The scenery the runs choose from: ten front floors, back floors, backdrops.
std::vector<std::string> Scenery(const char* kind) {
  std::vector<std::string> v;
  for (int n = 1; n <= 10; ++n) {
    char s[16];
    std::snprintf(s, sizeof s, "%s%02d", kind, n);
    v.push_back(s);
  }
  return v;
}

// What the art of each picture the loader reads must be: file size and the
// frames drawn. The names and frame sizes come from the loader's list.
struct Art {
  const char* name;
  int w, h;
  std::vector<int> drawn;
};
const Art kArt[] = {
    {"01-1", 128, 160, {0, 12, 13, 14, 15, 16, 17, 18, 19}},
    {"icons", 192, 192, {0, 1, 3, 4, 8}},
    {"particles", 128, 96, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
    {"options", 128, 96, {0, 1, 2, 3, 6, 7, 8, 10, 11}},
    {"menu_back", 512, 512, {0}},
    {"menu_front", 512, 512, {0}},
    {"logo", 1024, 1024, {0}},
    {"VORNLogo", 800, 800, {}},
    {"stars", 192, 192, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
    {"bandwidth", 256, 96, {}},
    {"fl01", 128, 128, {0}},
    {"fla01", 128, 128, {0}},
    {"bg01", 128, 128, {0}},
};

// A loader row's file name without its extension.
std::string Stem(const char* name) {
  std::string s = name;
  if (s.size() > 4 && s.compare(s.size() - 4, 4, ".png") == 0) s.resize(s.size() - 4);
  return s;
}

bool ReadsPicture(const LoadRow& r) {
  return r.action == LA_Font || r.action == LA_Image || r.action == LA_ImageFull;
}

std::vector<Row> Pictures() {
  std::vector<Row> v;
  for (int i = 0; i < kLoadSteps; ++i) {
    const LoadRow& r = kLoadList[i];
    if (!ReadsPicture(r)) continue;
    std::string name = Stem(r.name);
    bool seen = false;
    for (const Row& o : v) seen = seen || o.name == name;
    if (seen) continue;
    for (const Art& a : kArt)
      if (name == a.name) v.push_back(Row{name, r.size, a.w, a.h, a.drawn});
  }
  // The runs load the other scenery at the loader's scenery frame size.
  for (const char* kind : {"fl", "fla", "bg"})
    for (const std::string& s : Scenery(kind))
      if (s.compare(s.size() - 2, 2, "01") != 0) v.push_back(Row{s, 128, 128, 128, {0}});
  return v;
}

TEST(AssetImages, EveryPictureTheLoaderReadsHasItsArtDescribed) {
  for (int i = 0; i < kLoadSteps; ++i) {
    if (!ReadsPicture(kLoadList[i])) continue;
    std::string name = Stem(kLoadList[i].name);
    bool known = false;
    for (const Art& a : kArt) known = known || name == a.name;
    EXPECT_TRUE(known) << name;
  }
  EXPECT_EQ(Pictures().size(), 40u);  // every picture the generator makes
}

int Frames(const Png& p, int frame) {
  if ((int)p.w <= frame) return 1;
  return (int)(p.w / frame) * (int)(p.h / frame);
}

// Alpha of the most opaque pixel of frame k.
int FrameInk(const Png& p, int frame, int k) {
  int across = std::max(1, (int)p.w / frame);
  int fx = (k % across) * frame, fy = (k / across) * frame, top = 0;
  for (int y = fy; y < fy + frame && y < (int)p.h; ++y)
    for (int x = fx; x < fx + frame && x < (int)p.w; ++x) top = std::max(top, (int)p.At(x, y)[3]);
  return top;
}

TEST(AssetImages, EveryPictureHasTheSizeAndFramesTheGameExpects) {
  for (const Row& s : Pictures()) {
    SCOPED_TRACE(s.name);
    Png p = Load(Data() + "/" + s.name + ".png");
    ASSERT_TRUE(p.ok);
    EXPECT_EQ((int)p.w, s.w);
    EXPECT_EQ((int)p.h, s.h);
    for (int k : s.drawn) EXPECT_GT(FrameInk(p, s.frame, k), 100) << "frame " << k;
  }
  EXPECT_EQ(Frames(Load(Data() + "/VORNLogo.png"), 32), 625);
  EXPECT_GE(Frames(Load(Data() + "/bandwidth.png"), 16), 95);
  EXPECT_GE(Frames(Load(Data() + "/01-1.png"), 32), 20);
}

TEST(AssetImages, SheetsFitTheTextureTheLoaderPacksThemInto) {
  // The loader packs frames into cells of frame + 8 pixels on a square
  // texture whose side follows from the width alone; every frame must land
  // inside it.
  for (const Row& s : Pictures()) {
    if (s.w <= s.frame) continue;
    SCOPED_TRACE(s.name);
    int across = s.w / s.frame, down = s.h / s.frame, cell = s.frame + 8;
    int t = across * cell;
    if (t < 64)
      t = 64;
    else
      for (int p = 64; p < 2048; p *= 2)
        if (t > p && t < 2 * p) t = 2 * p;
    int perRow = t / cell, rows = (across * down + perRow - 1) / perRow;
    EXPECT_LE(rows * cell, t);
  }
}

TEST(AssetImages, FramesTheGameLeavesUnusedAreEmpty) {
  Png sheet = Load(Data() + "/01-1.png");
  ASSERT_TRUE(sheet.ok);
  for (int k = 1; k <= 11; ++k) EXPECT_EQ(FrameInk(sheet, 32, k), 0) << "frame " << k;
}

TEST(AssetImages, NoVisiblePixelUsesAColourTheLoaderMakesTransparent) {
  // The loader keys out magenta and cyan; art that used them would get holes.
  for (const Row& r : Pictures()) {
    SCOPED_TRACE(r.name);
    Png p = Load(Data() + "/" + r.name + ".png");
    ASSERT_TRUE(p.ok);
    int keyed = 0;
    for (unsigned i = 0; i < p.w * p.h; ++i) {
      const unsigned char* c = &p.px[i * 4];
      bool magenta = c[0] >= 251 && c[1] <= 4 && c[2] >= 251;
      bool cyan = c[0] <= 4 && c[1] >= 251 && c[2] >= 251;
      if (c[3] && (magenta || cyan)) ++keyed;
    }
    EXPECT_EQ(keyed, 0);
  }
}

TEST(AssetImages, TintedLayersAreDrawnInGreys) {
  std::vector<std::string> grey = {"stars", "options", "bandwidth"};
  for (const char* kind : {"fl", "fla", "bg"})
    for (const std::string& s : Scenery(kind)) grey.push_back(s);
  for (const std::string& name : grey) {
    SCOPED_TRACE(name);
    Png p = Load(Data() + "/" + name + ".png");
    ASSERT_TRUE(p.ok);
    int coloured = 0;
    for (unsigned y = 0; y < p.h; ++y)
      for (unsigned x = 0; x < p.w; ++x) {
        const unsigned char* c = p.At(x, y);
        if (c[3] && (c[0] != c[1] || c[1] != c[2])) ++coloured;
      }
    EXPECT_EQ(coloured, 0);
  }
}

// Mean difference of what shows (colour weighted by alpha, and alpha)
// between column a and column b.
double ColumnStep(const Png& p, unsigned a, unsigned b) {
  double sum = 0;
  for (unsigned y = 0; y < p.h; ++y) {
    const unsigned char *u = p.At(a, y), *v = p.At(b, y);
    for (int c = 0; c < 3; ++c) sum += std::fabs(u[c] * u[3] / 255.0 - v[c] * v[3] / 255.0);
    sum += std::abs(u[3] - v[3]);
  }
  return sum / p.h;
}

TEST(AssetImages, SceneryRepeatsWithoutASeam) {
  // Across the wrap from the last column to the first the picture changes no
  // more than it does between any two neighbouring columns inside it.
  for (const char* kind : {"fl", "fla", "bg"})
    for (const std::string& name : Scenery(kind)) {
      SCOPED_TRACE(name);
      Png p = Load(Data() + "/" + name + ".png");
      ASSERT_TRUE(p.ok);
      double inside = 0;
      for (unsigned x = 0; x + 1 < p.w; ++x) inside = std::max(inside, ColumnStep(p, x, x + 1));
      EXPECT_LE(ColumnStep(p, p.w - 1, 0), inside + 0.5);
    }
}

TEST(AssetImages, PagePatternTileRepeatsBothWays) {
  Png p = Load(Data() + "/icons.png");
  ASSERT_TRUE(p.ok);
  // Frame 8 sits at (128, 128) in the 3 x 3 sheet.
  Png tile;
  tile.w = tile.h = 64;
  tile.px.resize(64 * 64 * 4);
  for (unsigned y = 0; y < 64; ++y)
    for (unsigned x = 0; x < 64; ++x)
      std::memcpy(&tile.px[(y * 64 + x) * 4], p.At(128 + x, 128 + y), 4);
  double inside = 0;
  for (unsigned x = 0; x + 1 < 64; ++x) inside = std::max(inside, ColumnStep(tile, x, x + 1));
  EXPECT_LE(ColumnStep(tile, 63, 0), inside + 0.5);
  // Rows: transpose by reading the tile column-wise.
  Png turned = tile;
  for (unsigned y = 0; y < 64; ++y)
    for (unsigned x = 0; x < 64; ++x) std::memcpy(&turned.px[(x * 64 + y) * 4], tile.At(x, y), 4);
  inside = 0;
  for (unsigned x = 0; x + 1 < 64; ++x) inside = std::max(inside, ColumnStep(turned, x, x + 1));
  EXPECT_LE(ColumnStep(turned, 63, 0), inside + 0.5);
}

TEST(AssetImages, FloorsBackdropsAndLogoCoverWhatTheGameShows) {
  for (int n = 0; n < 10; ++n) {
    SCOPED_TRACE(n + 1);
    Png back = Load(Data() + "/" + Scenery("fla")[n] + ".png");
    Png front = Load(Data() + "/" + Scenery("fl")[n] + ".png");
    Png sky = Load(Data() + "/" + Scenery("bg")[n] + ".png");
    ASSERT_TRUE(back.ok && front.ok && sky.ok);
    unsigned clear = 0, topRow = 255, bottomRow = 255, skyRow = 0;
    for (unsigned y = 0; y < 128; ++y)
      for (unsigned x = 0; x < 128; ++x)
        if (back.At(x, y)[3] != 255) ++clear;
    for (unsigned x = 0; x < 128; ++x) {
      topRow = std::min(topRow, (unsigned)front.At(x, 0)[3]);
      bottomRow = std::min(bottomRow, (unsigned)sky.At(x, 127)[3]);
      skyRow = std::max(skyRow, (unsigned)sky.At(x, 0)[3]);
    }
    EXPECT_EQ(clear, 0u) << "the back floor is solid ground";
    EXPECT_EQ(topRow, 255u) << "the front floor's top row is the surface";
    EXPECT_EQ(bottomRow, 255u) << "the backdrop stands on the floor";
    EXPECT_EQ(skyRow, 0u) << "the backdrop's top row is open sky";
  }
  Png logo = Load(Data() + "/logo.png");
  ASSERT_TRUE(logo.ok);
  int outside = 0, inside = 0;
  for (unsigned y = 0; y < logo.h; ++y)
    for (unsigned x = 0; x < logo.w; ++x) {
      bool band = y >= 256 && y < 768;
      if (logo.At(x, y)[3]) (band ? inside : outside)++;
    }
  EXPECT_EQ(outside, 0);
  EXPECT_GT(inside, 50000);
}

// ---------------------------------------------------------------- font

std::vector<int> WidthList() {
  std::vector<int> w;
  for (const char* p = kFontWidths; *p;) {
    w.push_back(std::atoi(p));
    p = std::strchr(p, ',');
    if (!p) break;
    ++p;
  }
  return w;
}

struct Ink {
  int left = 99, right = -1, top = 99, bottom = -1;
};

Ink GlyphInk(const Png& font, int ch) {
  Ink ink;
  int k = ch - 32, fx = (k % 16) * 16, fy = (k / 16) * 16;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      if (font.At(fx + x, fy + y)[3]) {
        ink.left = std::min(ink.left, x);
        ink.right = std::max(ink.right, x);
        ink.top = std::min(ink.top, y);
        ink.bottom = std::max(ink.bottom, y);
      }
  return ink;
}

TEST(AssetFont, EveryGlyphFitsItsListedWidthLessOneColumn) {
  Png font = Load(Data() + "/bandwidth.png");
  ASSERT_TRUE(font.ok);
  std::vector<int> w = WidthList();
  ASSERT_EQ(w.size(), 95u);
  for (int ch = 33; ch <= 126; ++ch) {
    SCOPED_TRACE(std::string(1, (char)ch));
    Ink ink = GlyphInk(font, ch);
    ASSERT_GE(ink.right, 0) << "a printable character has a glyph";
    // Ink starts one space-advance left of the frame centre, where the pen
    // starts, and leaves the last column of the advance clear.
    EXPECT_GE(ink.left, 5);
    EXPECT_LE(ink.right - 5 + 1, w[ch - 32] - 1);
  }
  EXPECT_EQ(GlyphInk(font, ' ').right, -1);
}

TEST(AssetFont, GlyphsAreCrispWhiteOnACommonBaseline) {
  Png font = Load(Data() + "/bandwidth.png");
  ASSERT_TRUE(font.ok);
  for (unsigned i = 0; i < font.w * font.h; ++i) {
    const unsigned char* c = &font.px[i * 4];
    ASSERT_TRUE(c[3] == 0 || (c[3] == 255 && c[0] == 255 && c[1] == 255 && c[2] == 255));
  }
  Ink cap = GlyphInk(font, 'H');
  for (const char* s : {"ABCDEFHIKLMNTUVWXYZ", "0123456789", "acemnorsuvwxz"})
    for (const char* p = s; *p; ++p) {
      SCOPED_TRACE(std::string(1, *p));
      EXPECT_EQ(GlyphInk(font, *p).bottom, cap.bottom);
    }
  for (const char* p = "gjpqy"; *p; ++p) EXPECT_GT(GlyphInk(font, *p).bottom, cap.bottom) << *p;
  // Centred on the frame's middle, as text is drawn about its centre line.
  EXPECT_NEAR((cap.top + cap.bottom + 1) / 2.0, 8.0, 1.0);
}

// ---------------------------------------------------------------- sounds

struct Wav {
  bool fmtFirst = false;  // the game's reader wants "fmt " right after "WAVE"
  int format = 0, channels = 0, rate = 0, bits = 0;
  std::vector<short> s;
};

Wav ReadWav(const std::string& path) {
  Wav w;
  std::vector<unsigned char> b = ts::ReadBytes(path);
  auto u32 = [&](size_t i) {
    return b[i] | b[i + 1] << 8 | b[i + 2] << 16 | (unsigned)b[i + 3] << 24;
  };
  auto u16 = [&](size_t i) { return b[i] | b[i + 1] << 8; };
  if (b.size() < 16 || std::memcmp(&b[0], "RIFF", 4) || std::memcmp(&b[8], "WAVE", 4)) return w;
  w.fmtFirst = !std::memcmp(&b[12], "fmt ", 4);
  for (size_t i = 12; i + 8 <= b.size();) {
    size_t len = u32(i + 4);
    if (!std::memcmp(&b[i], "fmt ", 4)) {
      w.format = u16(i + 8);
      w.channels = u16(i + 10);
      w.rate = (int)u32(i + 12);
      w.bits = u16(i + 22);
    } else if (!std::memcmp(&b[i], "data", 4)) {
      for (size_t k = 0; k + 1 < len && i + 8 + k + 1 < b.size(); k += 2)
        w.s.push_back((short)u16(i + 8 + k));
    }
    i += 8 + len;
  }
  return w;
}

TEST(AssetSounds, EveryEffectIsCleanSixteenBitPcmBelowFullScale) {
  for (int i = 0; i < kLoadSteps; ++i) {
    if (kLoadList[i].action != LA_Sound) continue;
    int slot = kLoadList[i].slot;
    char name[32];
    std::snprintf(name, sizeof name, "/audio/%02d.wav", slot);
    std::string path = Data() + name;
    SCOPED_TRACE(name);
    std::string info;
    ASSERT_EQ(Shell("soxi '" + path + "'", &info), 0) << info;
    EXPECT_NE(info.find("Signed Integer PCM"), std::string::npos) << info;
    EXPECT_NE(info.find("16-bit"), std::string::npos) << info;
    std::string stat;
    ASSERT_EQ(Shell("sox '" + path + "' -n stat", &stat), 0);
    double peak =
        std::max(std::fabs(std::atof(stat.c_str() + stat.find("Maximum amplitude:") + 18)),
                 std::fabs(std::atof(stat.c_str() + stat.find("Minimum amplitude:") + 18)));
    double rms = std::atof(stat.c_str() + stat.find("RMS     amplitude:") + 18);
    EXPECT_GT(rms, 0.02) << "not silent";
    EXPECT_GT(peak, 0.7) << "loud enough";
    EXPECT_LT(peak, 0.99) << "below full scale";

    Wav w = ReadWav(path);
    EXPECT_TRUE(w.fmtFirst);
    EXPECT_EQ(w.format, 1);
    EXPECT_EQ(w.bits, 16);
    ASSERT_GT(w.s.size(), 1000u);
    EXPECT_LT(w.s.size(), (size_t)w.rate * w.channels * 2) << "short, under two seconds";
    int top = 0;
    for (short v : w.s) top = std::max(top, std::abs((int)v));
    EXPECT_LT(top, 32767);
    // No click at either end: the effect starts and ends at rest.
    EXPECT_LT(std::abs((int)w.s.front()), 200);
    EXPECT_LT(std::abs((int)w.s.back()), 200);
  }
}

// ---------------------------------------------------------------- music

TEST(AssetMusic, LoopIsStereoVorbisOfTheRightLength) {
  std::string path = Data() + "/audio/pressured.ogg", info;
  ASSERT_EQ(Shell("ogginfo '" + path + "'", &info), 0) << info;
  int channels = 0, rate = 0;
  short* out = nullptr;
  int frames = stb_vorbis_decode_filename(path.c_str(), &channels, &rate, &out);
  ASSERT_GT(frames, 0);
  std::free(out);
  EXPECT_EQ(channels, 2);
  EXPECT_EQ(rate, 44100);
  double seconds = (double)frames / rate;
  EXPECT_GE(seconds, 45.0);
  EXPECT_LE(seconds, 90.0);
}

TEST(AssetMusic, EndRunsIntoTheStartWithoutAGapOrJump) {
  // Decoded the way the game streams it: to the end, then from the start.
  std::string path = Data() + "/audio/pressured.ogg";
  int channels = 0, rate = 0;
  short* out = nullptr;
  int frames = stb_vorbis_decode_filename(path.c_str(), &channels, &rate, &out);
  ASSERT_GT(frames, 44100);
  ASSERT_EQ(channels, 2);
  std::vector<short> s(out, out + (size_t)frames * channels);
  std::free(out);
  auto at = [&](long i, int c) {
    return (int)s[(size_t)(((i % frames) + frames) % frames) * 2 + c];
  };
  for (int c = 0; c < 2; ++c) {
    SCOPED_TRACE(c);
    // The step across the join is no larger than most steps around it (a
    // cut through the waveform jumps by about the music's whole amplitude).
    std::vector<int> steps;
    for (long i = -2048; i < 2048; ++i)
      if (i != -1) steps.push_back(std::abs(at(i + 1, c) - at(i, c)));
    std::sort(steps.begin(), steps.end());
    EXPECT_LE(std::abs(at(0, c) - at(-1, c)), steps[steps.size() * 95 / 100]);
    // Music keeps playing on both sides of the join: no silent gap.
    double before = 0, after = 0;
    for (long i = 1; i <= 4410; ++i) {
      before += (double)at(-i, c) * at(-i, c);
      after += (double)at(i - 1, c) * at(i - 1, c);
    }
    EXPECT_GT(std::sqrt(before / 4410), 300.0);
    EXPECT_GT(std::sqrt(after / 4410), 300.0);
  }
}

// ---------------------------------------------------------------- the generator

TEST(AssetGenerator, RunningItAgainGivesTheSameBytes) {
  ts::TempDir dir;
  std::string text;
  ASSERT_EQ(Shell("'" + Generator() + "' '" + dir.Path() + "/out'", &text), 0) << text;
  std::string list;
  ASSERT_EQ(Shell("cd '" + Data() + "' && find . -type f | sort", &list), 0);
  int files = 0;
  for (size_t a = 0, b; (b = list.find('\n', a)) != std::string::npos; a = b + 1) {
    std::string f = list.substr(a, b - a);
    SCOPED_TRACE(f);
    ++files;
    std::vector<unsigned char> built = ts::ReadBytes(Data() + "/" + f);
    std::vector<unsigned char> again = ts::ReadBytes(dir.Path() + "/out/" + f);
    ASSERT_FALSE(again.empty());
    EXPECT_TRUE(built == again);
  }
  EXPECT_EQ(files, 54);  // 40 pictures, 13 effects and the music
}

TEST(AssetGenerator, WritesAContactSheetOfTheWholeSet) {
  ts::TempDir dir;
  std::string file = dir.File("sheet.png"), text;
  ASSERT_EQ(Shell("'" + Generator() + "' --contact-sheet '" + file + "'", &text), 0) << text;
  Png p = Load(file);
  ASSERT_TRUE(p.ok);
  EXPECT_GE(p.w, 1024u);
  EXPECT_GE(p.h, 1024u);
  // A dark ground, and no data directory written by this form.
  const unsigned char* corner = p.At(2, 2);
  EXPECT_LT(corner[0] + corner[1] + corner[2], 90);
  EXPECT_FALSE(ts::FileExists(dir.File("audio")));
}

TEST(AssetGenerator, ReportsUsageAndWriteErrors) {
  std::string text;
  EXPECT_EQ(Shell("'" + Generator() + "'", &text), 2);
  EXPECT_NE(text.find("usage"), std::string::npos);
  ts::TempDir dir;
  ts::WriteBytes(dir.File("blocker"), {'x'});
  EXPECT_EQ(Shell("'" + Generator() + "' '" + dir.File("blocker") + "/Data'", &text), 1);
  EXPECT_NE(text.find("cannot write"), std::string::npos) << text;
}

// ---------------------------------------------------------------- desktop icon

TEST(AppIcon, EverySizeIsASquareRoundedTileWithTheBallInTheMiddle) {
  for (int n : {16, 24, 32, 48, 64, 128, 256}) {
    SCOPED_TRACE(n);
    std::string file = ts::BuildDir() + "/icons/hicolor/" + std::to_string(n) + "x" +
                       std::to_string(n) + "/apps/classic-thornhop.png";
    Png p = Load(file);
    ASSERT_TRUE(p.ok) << file;
    EXPECT_EQ(p.w, (unsigned)n);
    EXPECT_EQ(p.h, (unsigned)n);
    // Rounded corners are see-through; the edge middles are not.
    EXPECT_EQ(p.At(0, 0)[3], 0);
    EXPECT_EQ(p.At(n - 1, n - 1)[3], 0);
    EXPECT_GT(p.At(n / 2, n / 8)[3], 200);
    // The ball: bright orange, red well above blue.
    const unsigned char* c = p.At(n / 2, n / 2);
    EXPECT_EQ(c[3], 255);
    EXPECT_GT(c[0], 180);
    EXPECT_GT(c[0], c[2] + 100);
  }
}

TEST(AppIcon, TheGeneratorWritesTheIconsAloneWhenAskedForThemAlone) {
  ts::TempDir dir;
  std::string text;
  ASSERT_EQ(Shell("'" + Generator() + "' --icons '" + dir.File("a/b") + "'", &text), 0) << text;
  std::vector<unsigned char> built =
      ts::ReadBytes(ts::BuildDir() + "/icons/hicolor/48x48/apps/classic-thornhop.png");
  EXPECT_FALSE(built.empty());
  EXPECT_TRUE(built == ts::ReadBytes(dir.File("a/b/48x48/apps/classic-thornhop.png")));
  EXPECT_FALSE(ts::FileExists(dir.File("a/b/audio"))) << "no game data in this form";
  ts::WriteBytes(dir.File("blocker"), {'x'});
  EXPECT_EQ(Shell("'" + Generator() + "' --icons '" + dir.File("blocker") + "/icons'", &text), 1);
  EXPECT_NE(text.find("cannot write"), std::string::npos) << text;
}

}  // namespace
