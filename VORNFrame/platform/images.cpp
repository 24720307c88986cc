// PNG decoding into image slots. A file no wider than the frame size is one
// square image; a wider one is a sprite sheet whose frames are re-packed,
// each with a 4-pixel transparent margin, into a square texture. A loaded
// slot gets a blurred copy of its texture the first time it is drawn
// blurred: building one costs far more than the load itself. Loading keeps
// each loader step short: the game's large pictures go from the inflated
// data into their texture a row at a time, with no whole copy in between.
#include <libdeflate.h>
#include <lodepng.h>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "VORNSysInternal.h"

std::vector<unsigned char> Image[kImageSlots];
std::vector<unsigned char> ImageBlur[kImageSlots];
int ImgFrames[kImageSlots];
int iFramesW[kImageSlots];
float iFramesWz[kImageSlots];
int iSize[kImageSlots];
int ImgFramePx[kImageSlots];
float ImgScale[kImageSlots];
int SnapshotTaken;
unsigned ImageGen[kImageSlots];
unsigned BlurGen[kImageSlots];

namespace {
unsigned LastImageGen;
}

void ImageTouched(int slot) {
  if (slot < 0 || slot >= kImageSlots) return;
  ImageGen[slot] = ++LastImageGen;
  BlurGen[slot] = ++LastImageGen;
}

namespace {

// Frame layout of a loaded slot whose blurred copy is not built yet: cells
// 0 for a single image; -1 when the slot has no copy to build. The load also
// reserves the copy's room (untouched, so it costs no memory yet): whatever
// takes the slot over afterwards, a buffer for one, frees that room, and
// the plan no longer applies.
struct BlurPlan {
  int cells = -1, cell = 0;
};
BlurPlan Pending[kImageSlots];

// Largest texture side a load may ask for (a 256 MB slot).
const int kMaxSide = 8192;
const int kMargin = 4;
// The game's largest picture is a few hundred kilobytes: a file far beyond
// that is not one of its pictures, and is refused before it is read.
const long kMaxPngBytes = 64L << 20;
const int kBlurRadius = 3;

// Magenta and cyan mark transparent pixels in the art.
bool KeyColour(const unsigned char* p) {
  bool magenta = p[0] >= 251 && p[1] <= 4 && p[2] >= 251;
  bool cyan = p[0] <= 4 && p[1] >= 251 && p[2] >= 251;
  return magenta || cyan;
}

// Sheet texture side: at least 64, and a power of two up to 2048; larger
// sides keep their value.
int RoundSide(int t) {
  if (t <= 64) return 64;
  for (int p = 128; p <= 2048; p *= 2)
    if (t <= p) return p;
  return t;
}

// One box-filter pass of radius kBlurRadius along a line of n values spaced
// `stride` apart; values beyond the line count as 0.
void BoxLine(const float* in, float* out, int n, int stride) {
  float sum = 0;
  for (int k = 0; k <= kBlurRadius && k < n; k++) sum += in[k * stride];
  const float norm = 1.0f / (2 * kBlurRadius + 1);
  for (int i = 0; i < n; i++) {
    out[i * stride] = sum * norm;
    int add = i + kBlurRadius + 1, drop = i - kBlurRadius;
    if (add < n) sum += in[add * stride];
    if (drop >= 0) sum -= in[drop * stride];
  }
}

// Blurs the w x h region at (x0, y0) of texture src (side t) into dst. Colour
// is weighted by alpha so transparent texels do not darken the edges, and the
// region is blurred on its own so sheet frames never bleed into each other.
void BlurRegion(const std::vector<unsigned char>& src, std::vector<unsigned char>& dst, int t,
                int x0, int y0, int w, int h, std::vector<float>& a, std::vector<float>& b) {
  size_t n = (size_t)w * h;
  a.assign(n * 4, 0);
  b.assign(n * 4, 0);
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) {
      const unsigned char* p = &src[((size_t)(y0 + y) * t + x0 + x) * 4];
      float* q = &a[((size_t)y * w + x) * 4];
      float al = p[3] / 255.0f;
      q[0] = p[0] * al;
      q[1] = p[1] * al;
      q[2] = p[2] * al;
      q[3] = p[3];
    }
  // Two passes of the box filter in each direction approach a soft bell.
  for (int pass = 0; pass < 2; pass++) {
    for (int c = 0; c < 4; c++) {
      for (int y = 0; y < h; y++)
        BoxLine(&a[(size_t)y * w * 4 + c], &b[(size_t)y * w * 4 + c], w, 4);
      for (int x = 0; x < w; x++) BoxLine(&b[(size_t)x * 4 + c], &a[(size_t)x * 4 + c], h, w * 4);
    }
  }
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) {
      const float* q = &a[((size_t)y * w + x) * 4];
      unsigned char* p = &dst[((size_t)(y0 + y) * t + x0 + x) * 4];
      float al = q[3];
      if (al < 0.5f) {
        p[0] = p[1] = p[2] = p[3] = 0;
        continue;
      }
      float k = 255.0f / al;
      for (int c = 0; c < 3; c++) {
        float v = q[c] * k + 0.5f;
        p[c] = (unsigned char)(v > 255 ? 255 : (v < 0 ? 0 : v));
      }
      p[3] = (unsigned char)(al > 254.5f ? 255 : al + 0.5f);
    }
}

// Fills the blurred copy of a slot: the whole texture of a single image, or
// each frame cell of a sheet on its own.
void MakeBlur(int slot, int cells, int cell) {
  int t = iSize[slot];
  std::vector<unsigned char>& dst = ImageBlur[slot];
  BlurGen[slot] = ++LastImageGen;
  dst.assign((size_t)t * t * 4, 0);
  std::vector<float> a, b;
  if (cells == 0) {
    BlurRegion(Image[slot], dst, t, 0, 0, t, t, a, b);
    return;
  }
  for (int k = 0; k < cells; k++) {
    int x0 = (k % iFramesW[slot]) * cell, y0 = (k / iFramesW[slot]) * cell;
    if (x0 + cell <= t && y0 + cell <= t) BlurRegion(Image[slot], dst, t, x0, y0, cell, cell, a, b);
  }
}

float LoadWidth() { return ASys.VirtualW > 0 ? ASys.VirtualW : 800; }

// Reads a regular file of at most kMaxPngBytes whole.
bool ReadSmallFile(const char* path, std::vector<unsigned char>& bytes) {
  FILE* f = path ? fopen(path, "rb") : nullptr;
  if (!f) return false;
  struct stat st;
  bool ok = fstat(fileno(f), &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= kMaxPngBytes;
  if (ok) {
    bytes.resize((size_t)st.st_size);
    ok = fread(bytes.data(), 1, bytes.size(), f) == bytes.size();
  }
  fclose(f);
  return ok;
}

// Bytes of the filtered scanlines a PNG's data stream inflates to: one
// filter byte per row, of each of the seven passes when interlaced.
size_t ScanlineBytes(unsigned w, unsigned h, const LodePNGInfo& info) {
  size_t bpp = lodepng_get_bpp(&info.color);
  auto rows = [bpp](size_t pw, size_t ph) { return pw && ph ? ph * (1 + (pw * bpp + 7) / 8) : 0; };
  if (info.interlace_method == 0) return rows(w, h);
  static const int pass[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                 {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
  size_t n = 0;
  for (const int* p : pass) n += rows((w - p[0] + p[2] - 1) / p[2], (h - p[1] + p[3] - 1) / p[3]);
  return n;
}

// Deflate makes at most 1032 bytes of each byte of data: a header that
// promises more than its data can hold is refused before room is made.
const size_t kMaxInflateRatio = 1032;

// The decoder's inflate step, done by a library several times faster on the
// game's pictures. The stream must fill exactly the scanlines the header
// promises (the bound comes in max_output_size) and end where the data does.
unsigned Inflate(unsigned char** out, size_t* outsize, const unsigned char* in, size_t insize,
                 const LodePNGDecompressSettings* settings) {
  size_t cap = settings->max_output_size;
  *out = nullptr;
  *outsize = 0;
  if (cap / kMaxInflateRatio > insize) return 1;
  unsigned char* buf = (unsigned char*)malloc(cap ? cap : 1);
  libdeflate_decompressor* d = libdeflate_alloc_decompressor();
  size_t used = 0, got = 0;
  bool ok = buf && d &&
            libdeflate_zlib_decompress_ex(d, in, insize, buf, cap, &used, &got) ==
                LIBDEFLATE_SUCCESS &&
            used == insize && got == cap;
  if (d) libdeflate_free_decompressor(d);
  if (!ok) {
    free(buf);
    return 1;
  }
  *out = buf;
  *outsize = got;
  return 0;
}

// Reads a big-endian 32-bit value.
unsigned Be32(const unsigned char* p) {
  return (unsigned)p[0] << 24 | (unsigned)p[1] << 16 | (unsigned)p[2] << 8 | p[3];
}

// The pixels of a PNG file as 8-bit RGBA rows, handed out from the top one
// at a time. The game's large pictures (8-bit RGBA, not interlaced, nothing
// but image data) are unfiltered row by row straight out of the inflated
// data, so no whole decoded copy of the picture is ever made; any other file
// goes through the general decoder. A file the direct way has doubts about
// is left to the general decoder, which accepts or refuses it as always.
class PngRows {
 public:
  PngRows() = default;
  PngRows(const PngRows&) = delete;
  PngRows& operator=(const PngRows&) = delete;
  ~PngRows() {
    free(decoded_);
    // The room stays for the next load, unless a picture far larger than
    // the game's own needed it.
    if (Scan.capacity() > kKeepScan) Release();
  }

  unsigned w = 0, h = 0;

  // Returns 0 when the file is a picture, or the decoder's error.
  unsigned Open(const std::vector<unsigned char>& file) {
    lodepng::State state;
    unsigned err = lodepng_inspect(&w, &h, &state, file.data(), file.size());
    if (err) return err;
    if (w < 1 || h < 1 || w > (unsigned)kMaxSide || h > (unsigned)kMaxSide) return 1;
    const LodePNGColorMode& c = state.info_png.color;
    if (c.colortype == LCT_RGBA && c.bitdepth == 8 && state.info_png.interlace_method == 0 &&
        Direct(file))
      return 0;
    state.decoder.zlibsettings.max_output_size = ScanlineBytes(w, h, state.info_png);
    state.decoder.zlibsettings.custom_zlib = Inflate;
    state.info_raw.colortype = LCT_RGBA;
    state.info_raw.bitdepth = 8;
    err = lodepng_decode(&decoded_, &w, &h, &state, file.data(), file.size());
    if (!err && !decoded_) err = 1;
    return err;
  }

  // The next row, w texels; rows come in order from the top, h of them.
  const unsigned char* Next() {
    size_t stride = (size_t)w * 4;
    unsigned y = y_++;
    if (decoded_) return decoded_ + y * stride;
    const unsigned char* in = &Scan[y * (stride + 1)];
    unsigned char* out = &ring_[(y & 1) * stride];
    const unsigned char* up = y ? &ring_[((y + 1) & 1) * stride] : nullptr;
    Unfilter(out, in + 1, up, stride, in[0]);
    return out;
  }

 private:
  unsigned char* decoded_ = nullptr;
  std::vector<unsigned char> ring_;  // the row being made and the one above
  unsigned y_ = 0;
  // Inflated data of the direct way, kept from one load to the next.
  static std::vector<unsigned char> Scan;
  static const size_t kKeepScan = 8u << 20;
  static void Release() { std::vector<unsigned char>().swap(Scan); }

  // Walks the chunks: only IHDR, IDAT and IEND, every checksum right, the
  // data inflating to exactly the rows the header promises, every row's
  // filter known. Anything else is the general decoder's to judge.
  bool Direct(const std::vector<unsigned char>& file) {
    std::vector<unsigned char> idat;
    size_t at = 8;
    bool end = false;
    while (!end) {
      if (file.size() - at < 12) return false;
      size_t len = Be32(&file[at]);
      if (len > file.size() - at - 12) return false;
      const unsigned char* type = &file[at + 4];
      if (libdeflate_crc32(0, type, len + 4) != Be32(&file[at + 8 + len])) return false;
      if (!memcmp(type, "IDAT", 4))
        idat.insert(idat.end(), type + 4, type + 4 + len);
      else if (!memcmp(type, "IEND", 4))
        end = true;
      else if (memcmp(type, "IHDR", 4) || at != 8)
        return false;
      at += 12 + len;
    }
    size_t stride = (size_t)w * 4, need = (stride + 1) * h;
    // A header promising more than the data can hold is the general
    // decoder's to refuse.
    if (need / kMaxInflateRatio > idat.size()) return false;
    if (Scan.size() < need) Scan.resize(need);
    libdeflate_decompressor* d = libdeflate_alloc_decompressor();
    size_t used = 0, got = 0;
    bool ok = d &&
              libdeflate_zlib_decompress_ex(d, idat.data(), idat.size(), Scan.data(), need, &used,
                                            &got) == LIBDEFLATE_SUCCESS &&
              used == idat.size() && got == need;
    if (d) libdeflate_free_decompressor(d);
    for (unsigned y = 0; ok && y < h; y++) ok = Scan[y * (stride + 1)] <= 4;
    if (!ok) Release();
    if (ok) ring_.resize(stride * 2);
    return ok;
  }

  // The predictor nearest to left + up - upper left: left, then up, then
  // upper left on ties.
  static int Paeth(int a, int b, int c) {
    int pa = abs(b - c), pb = abs(a - c), pc = abs(a + b - 2 * c);
    return pa <= pb && pa <= pc ? a : (pb <= pc ? b : c);
  }

#ifdef __SSE2__
  // The Paeth row a texel at a time, its four channels side by side in
  // 16-bit lanes; the texel to the left is the one just made.
  static void PaethRow(unsigned char* out, const unsigned char* in, const unsigned char* up,
                       size_t n) {
    const __m128i zero = _mm_setzero_si128();
    auto load = [zero](const unsigned char* p) {
      int v;
      memcpy(&v, p, 4);
      return _mm_unpacklo_epi8(_mm_cvtsi32_si128(v), zero);
    };
    auto absv = [zero](__m128i x) { return _mm_max_epi16(x, _mm_sub_epi16(zero, x)); };
    auto pick = [](__m128i m, __m128i x, __m128i y) {
      return _mm_or_si128(_mm_and_si128(m, x), _mm_andnot_si128(m, y));
    };
    __m128i a = zero, c = zero;
    for (size_t i = 0; i < n; i += 4) {
      __m128i b = load(up + i);
      __m128i p = _mm_sub_epi16(b, c), q = _mm_sub_epi16(a, c);
      __m128i pa = absv(p), pb = absv(q), pc = absv(_mm_add_epi16(p, q));
      __m128i least = _mm_min_epi16(pc, _mm_min_epi16(pa, pb));
      __m128i near = pick(_mm_cmpeq_epi16(pa, least), a,
                          pick(_mm_cmpeq_epi16(pb, least), b, c));
      a = _mm_and_si128(_mm_add_epi16(near, load(in + i)), _mm_set1_epi16(255));
      int v = _mm_cvtsi128_si32(_mm_packus_epi16(a, a));
      memcpy(out + i, &v, 4);
      c = b;
    }
  }
#else
  static void PaethRow(unsigned char* out, const unsigned char* in, const unsigned char* up,
                       size_t n) {
    for (size_t i = 0; i < 4; i++) out[i] = (unsigned char)(in[i] + up[i]);
    for (size_t i = 4; i < n; i++)
      out[i] = (unsigned char)(in[i] + Paeth(out[i - 4], up[i], up[i - 4]));
  }
#endif

  // Undoes one row's filter; up is nullptr on the first row, which counts
  // its row above as zeros.
  static void Unfilter(unsigned char* out, const unsigned char* in, const unsigned char* up,
                       size_t n, int filter) {
    switch (filter) {
      case 1:
        memcpy(out, in, 4);
        for (size_t i = 4; i < n; i++) out[i] = (unsigned char)(in[i] + out[i - 4]);
        break;
      case 2:
        if (!up) {
          memcpy(out, in, n);
          break;
        }
        for (size_t i = 0; i < n; i++) out[i] = (unsigned char)(in[i] + up[i]);
        break;
      case 3:
        for (size_t i = 0; i < 4; i++) out[i] = (unsigned char)(in[i] + (up ? up[i] >> 1 : 0));
        for (size_t i = 4; i < n; i++)
          out[i] = (unsigned char)(in[i] + ((out[i - 4] + (up ? up[i] : 0)) >> 1));
        break;
      case 4:
        if (!up) {  // with nothing above, the prediction is the texel to the left
          memcpy(out, in, 4);
          for (size_t i = 4; i < n; i++) out[i] = (unsigned char)(in[i] + out[i - 4]);
          break;
        }
        PaethRow(out, in, up, n);
        break;
      default:
        memcpy(out, in, n);
        break;
    }
  }
};
std::vector<unsigned char> PngRows::Scan;

// Copies n texels, key colours made fully transparent (colour and all).
void CopyKeyedOut(unsigned char* dst, const unsigned char* src, int n) {
  memcpy(dst, src, (size_t)n * 4);
  for (int i = 0; i < n; i++)
    if (KeyColour(dst + i * 4)) memset(dst + i * 4, 0, 4);
}

// Copies n texels; key colours keep their colour but become transparent.
void CopyKeyedClear(unsigned char* dst, const unsigned char* src, int n) {
  memcpy(dst, src, (size_t)n * 4);
  for (int i = 0; i < n; i++)
    if (KeyColour(dst + i * 4)) dst[i * 4 + 3] = 0;
}

// Transparent texels take the average colour of their opaque neighbours, so
// linear filtering blends sprite edges towards their own colour rather than
// towards black. Only texels within one texel of a frame (fs square at x0,
// y0) can have an opaque neighbour; the rest of its cell stays as cleared.
// Sums over the three-by-three neighbourhood are built from sums of three
// along each row, kept for three rows at a time and worked out only where a
// row or its neighbours hold an opaque texel. Red, green, blue and the
// count of opaque texels travel as four 16-bit lanes of one integer: nine
// texels sum to at most 2295, so no lane overflows into the next.
// Division by the count of opaque neighbours as a multiplication: for sums
// up to 8 x 255, (sum x kInverse[n]) >> 16 is exactly sum / n, and 0 with no
// opaque neighbour.
const unsigned kInverse[9] = {0, 65536, 32768, 21846, 16384, 13108, 10923, 9363, 8192};

void FillAroundFrame(unsigned char* tex, int t, int x0, int y0, int fs,
                     std::vector<uint64_t>& work) {
  const int n = fs + 2;  // texels that may change, per row, from x0 - 1
  const int rows = fs + 4;  // rows y0 - 2 .. y0 + fs + 1
  work.resize((size_t)3 * n + n + 2 + rows);
  uint64_t* slot[3] = {&work[0], &work[n], &work[(size_t)2 * n]};
  uint64_t* lanes = &work[(size_t)3 * n];  // n + 2 texels from x0 - 2
  uint64_t* any = &work[(size_t)4 * n + 2];  // per row: a texel above alpha 0
  // Which row's sums each of the three slots holds (none yet).
  int held[3] = {-1000000, -1000000, -1000000};
  for (int r = 0; r < rows; r++) {
    const unsigned char* p = tex + ((size_t)(y0 - 2 + r) * t + x0 - 2) * 4 + 3;
    unsigned char seen = 0;
    for (int i = 0; i < n + 2; i++) seen |= p[4 * i];
    any[r] = seen != 0;
  }
  auto sumsOf = [&](int y) -> const uint64_t* {
    int k = ((y % 3) + 3) % 3;
    uint64_t* out = slot[k];
    if (held[k] == y) return out;
    held[k] = y;
    const unsigned char* p = tex + ((size_t)y * t + x0 - 2) * 4;
    for (int i = 0; i < n + 2; i++, p += 4) {
      uint64_t opaque = 0 - (uint64_t)(p[3] != 0);
      lanes[i] = ((uint64_t)p[0] | (uint64_t)p[1] << 16 | (uint64_t)p[2] << 32 | 1ull << 48) & opaque;
    }
    for (int i = 0; i < n; i++) out[i] = lanes[i] + lanes[i + 1] + lanes[i + 2];
    return out;
  };
  for (int y = y0 - 1; y <= y0 + fs; y++) {
    unsigned char* p = tex + ((size_t)y * t + x0 - 1) * 4;
    int r = y - (y0 - 2);
    if (!any[r - 1] && !any[r] && !any[r + 1]) {
      // No texel of the row is opaque, nor any neighbour: each one's
      // average is of nothing, all four bytes 0.
      memset(p, 0, (size_t)n * 4);
      continue;
    }
    const uint64_t* above = sumsOf(y - 1);
    const uint64_t* here = sumsOf(y);
    const uint64_t* below = sumsOf(y + 1);
    for (int i = 0; i < n; i++, p += 4) {
      if (p[3] != 0) continue;
      // The texel itself is transparent and adds nothing to the sums.
      uint64_t sum = above[i] + here[i] + below[i];
      unsigned inv = kInverse[sum >> 48];
      for (int k = 0; k < 3; k++) p[k] = (unsigned char)(((sum >> (16 * k) & 0xffff) * inv) >> 16);
    }
  }
}

}  // namespace

void VORNSys::GetPNG(int slot, const char* path, unsigned size) {
  if (slot < 0 || slot > 99) {
    printf(LOG_ImageOutOfBounds);
    fflush(stdout);
    return;
  }
  ImgFrames[slot] = -1;
  // The copy of whatever the slot held before is of no use any more. The
  // slot's pixels change below, on every path that leaves it drawable.
  std::vector<unsigned char>().swap(ImageBlur[slot]);
  Pending[slot] = BlurPlan();
  ImageTouched(slot);

  PngRows png;
  std::vector<unsigned char> file;
  unsigned err = ReadSmallFile(path, file) ? png.Open(file) : 1;
  file = std::vector<unsigned char>();
  const unsigned w = png.w, h = png.h;
  // A frame size of 0 cannot cut frames, and a huge one cannot be held.
  if (err || size < 1 || size > (unsigned)kMaxSide) {
    Debuglog(LOG_ImageError);
    return;
  }

  if (w <= size) {
    // One image. Texels beyond the file (one smaller than the frame size)
    // are transparent.
    int n = (int)size;
    std::vector<unsigned char>& tex = Image[slot];
    if (w == size && h >= size)
      tex.resize((size_t)n * n * 4);  // every texel is written below
    else
      tex.assign((size_t)n * n * 4, 0);
    for (unsigned y = 0; y < size && y < h; y++)
      CopyKeyedOut(&tex[(size_t)y * n * 4], png.Next(), (int)w);
    Debuglog(fstrSys("    Loaded %ix%i Image", n, n));
    ImgFrames[slot] = 1;
    iFramesW[slot] = n;
    iFramesWz[slot] = 1;
    iSize[slot] = n;
    ImgFramePx[slot] = n;
    ImgScale[slot] = n / LoadWidth();
    Pending[slot].cells = 0;
    ImageBlur[slot].reserve(Image[slot].size());
    return;
  }

  // A sheet of size x size frames, read row by row.
  int fs = (int)size;
  int cell = fs + 2 * kMargin;
  int across = (int)w / fs, down = (int)h / fs;
  int frames = across * down;
  int t = RoundSide(across * cell);
  // A sheet taller than wide may need more cell rows than its width gives:
  // grow the square until every frame has a cell.
  for (;;) {
    if (t > kMaxSide) break;
    int perRow = t / cell;
    int rows = (frames + perRow - 1) / perRow;
    if ((long long)rows * cell <= t) break;
    int need = rows * cell;
    t = RoundSide(need > t ? need : t + 1);
  }
  if (t > kMaxSide) {
    Debuglog(LOG_ImageError);
    return;
  }
  Debuglog(fstrSys(LOG_LoadedSheet "%i x %ix%i sprites", frames, fs, fs));

  std::vector<unsigned char>& tex = Image[slot];
  tex.assign((size_t)t * t * 4, 0);
  ImgFrames[slot] = frames;
  iFramesW[slot] = t / cell;
  iFramesWz[slot] = (float)cell / t;
  iSize[slot] = t;
  ImgFramePx[slot] = fs;
  ImgScale[slot] = cell / LoadWidth();

  // Each frame goes into its cell, key colours made transparent on the way:
  // frame k, counting across the file's rows of frames, takes cell k of the
  // texture's rows of cells, inside a margin. The rows of the file come one
  // at a time; leftover rows below the last frame row are not needed.
  int perRow = t / cell;
  for (int y = 0; y < down * fs; y++) {
    const unsigned char* row = png.Next();
    int fy = y / fs;
    for (int fx = 0; fx < across; fx++) {
      int k = fy * across + fx;
      int ox = (k % perRow) * cell, oy = (k / perRow) * cell;
      CopyKeyedClear(&tex[((size_t)(oy + kMargin + y - fy * fs) * t + ox + kMargin) * 4],
                     row + (size_t)fx * fs * 4, fs);
    }
  }
  std::vector<uint64_t> work;
  for (int k = 0; k < frames; k++)
    FillAroundFrame(tex.data(), t, (k % perRow) * cell + kMargin, (k / perRow) * cell + kMargin, fs,
                    work);

  Pending[slot].cells = frames;
  Pending[slot].cell = cell;
  ImageBlur[slot].reserve(Image[slot].size());
}

const std::vector<unsigned char>& BlurredCopy(int slot) {
  static const std::vector<unsigned char> none;
  if (slot < 0 || slot >= kImageSlots) return none;
  std::vector<unsigned char>& blur = ImageBlur[slot];
  bool planned = Pending[slot].cells >= 0 && blur.empty() && !Image[slot].empty() &&
                 blur.capacity() >= Image[slot].size();
  if (planned) {
    MakeBlur(slot, Pending[slot].cells, Pending[slot].cell);
  }
  Pending[slot] = BlurPlan();
  return blur;
}
