// PNG decoding into image slots. A file no wider than the frame size is one
// square image; a wider one is a sprite sheet whose frames are re-packed,
// each with a 4-pixel transparent margin, into a square texture. A loaded
// slot gets a blurred copy of its texture the first time it is drawn
// blurred: building one costs far more than the load itself.
#include <lodepng.h>
#include <sys/stat.h>

#include <cstdio>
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

// Decodes to 8-bit RGBA. The header is read first: pictures larger than any
// texture the game can hold are refused before the decoder reserves memory
// for them, and the decoder may not inflate more than such a picture holds.
unsigned DecodePng(std::vector<unsigned char>& px, unsigned& w, unsigned& h,
                   const std::vector<unsigned char>& file) {
  lodepng::State state;
  unsigned err = lodepng_inspect(&w, &h, &state, file.data(), file.size());
  if (err) return err;
  if (w < 1 || h < 1 || w > (unsigned)kMaxSide || h > (unsigned)kMaxSide) return 1;
  // Widest raw form: 16-bit RGBA rows with a filter byte, and the extra
  // rows of an interlaced image.
  state.decoder.zlibsettings.max_output_size = ((size_t)w * 8 + 1) * h * 2 + 64;
  state.info_raw.colortype = LCT_RGBA;
  state.info_raw.bitdepth = 8;
  return lodepng::decode(px, w, h, state, file);
}

}  // namespace

void VORNSys::GetPNG(int slot, const char* path, unsigned size) {
  if (slot < 0 || slot > 99) {
    printf(LOG_ImageOutOfBounds);
    fflush(stdout);
    return;
  }
  ImgFrames[slot] = -1;
  // The copy of whatever the slot held before is of no use any more.
  std::vector<unsigned char>().swap(ImageBlur[slot]);
  Pending[slot] = BlurPlan();

  std::vector<unsigned char> px;
  unsigned w = 0, h = 0;
  std::vector<unsigned char> file;
  unsigned err = ReadSmallFile(path, file) ? DecodePng(px, w, h, file) : 1;
  // A frame size of 0 cannot cut frames, and a huge one cannot be held.
  if (err || size < 1 || size > (unsigned)kMaxSide || px.size() < (size_t)w * h * 4) {
    Debuglog(LOG_ImageError);
    return;
  }

  if (w <= size) {
    // One image. Texels beyond the file (one smaller than the frame size)
    // are transparent.
    int n = (int)size;
    Image[slot].assign((size_t)n * n * 4, 0);
    for (unsigned y = 0; y < size && y < h; y++)
      for (unsigned x = 0; x < w; x++) {
        const unsigned char* p = &px[((size_t)y * w + x) * 4];
        unsigned char* q = &Image[slot][((size_t)y * n + x) * 4];
        if (!KeyColour(p)) memcpy(q, p, 4);
      }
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
  for (size_t i = 0; i < (size_t)w * h; i++)
    if (KeyColour(&px[i * 4])) px[i * 4 + 3] = 0;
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

  int ox = 0, oy = 0;
  for (int fy = 0; fy < down; fy++)
    for (int fx = 0; fx < across; fx++) {
      for (int y = 0; y < fs; y++)
        memcpy(&tex[((size_t)(oy + kMargin + y) * t + ox + kMargin) * 4],
               &px[((size_t)(fy * fs + y) * w + fx * fs) * 4], (size_t)fs * 4);
      ox += cell;
      if (ox + cell > t) {
        ox = 0;
        oy += cell;
      }
    }

  // Transparent texels take the average colour of their opaque neighbours,
  // so linear filtering blends sprite edges towards their own colour rather
  // than towards black.
  for (int y = 1; y <= t - 2; y++)
    for (int x = 1; x <= t - 2; x++) {
      unsigned char* p = &tex[((size_t)y * t + x) * 4];
      if (p[3] != 0) continue;
      int sum[3] = {0, 0, 0}, count = 0;
      for (int dy = -1; dy <= 1; dy++)
        for (int dx = -1; dx <= 1; dx++) {
          if (!dx && !dy) continue;
          const unsigned char* q = &tex[((size_t)(y + dy) * t + x + dx) * 4];
          if (q[3] == 0) continue;
          sum[0] += q[0], sum[1] += q[1], sum[2] += q[2];
          count++;
        }
      for (int c = 0; c < 3; c++) p[c] = (unsigned char)(count ? sum[c] / count : 0);
    }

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
