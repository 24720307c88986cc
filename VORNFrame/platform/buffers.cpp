// Pixel buffers painted texel by texel on the processor, the screen snapshot
// (slot 102) and PNG screenshots of the framebuffer.
#define GLFW_INCLUDE_NONE
#include <GL/gl.h>
#include <GLFW/glfw3.h>
#include <lodepng.h>

#include <cmath>
#include <cstring>

#include "VORNSysInternal.h"

namespace {

const int kMaxBuffer = 8192;
const int kMaxSnapshot = 4096;
const int kShotSlot = 100;
const int kReadSlot = 101;
const int kSnapSlot = 102;

float ClampF(float v) {
  if (!(v >= 0)) return 0;
  return v > 255 ? 255 : v;
}

int Clamp255(float v) { return (int)ClampF(v); }

// A slot whose texture can be painted: it has a size and pixels for all of
// it. Slots 100 and 101 are also scratch for screenshots, which may leave a
// differently sized array behind, so the array is checked and not assumed.
bool Paintable(int slot) {
  if (slot < 0 || slot >= kImageSlots || iSize[slot] <= 0) return false;
  return Image[slot].size() >= (size_t)iSize[slot] * iSize[slot] * 4;
}

// Integer part of a coordinate, or a value outside any texture when it has
// none.
long long Texel(double v) {
  if (!(v > -1e15 && v < 1e15)) return -1;
  return (long long)std::floor(v);
}

void Put(int slot, long long x, long long y, const unsigned char* c) {
  int n = iSize[slot];
  if (x < 0 || y < 0 || x >= n || y >= n) return;
  memcpy(&Image[slot][((size_t)y * n + x) * 4], c, 4);
}

// One pass of a line: steps along a (x or y) from a1 towards a2, computing
// the other coordinate; texels outside the buffer are skipped, so the steps
// are limited to the buffer's range.
void LinePass(int slot, double a1, double b1, double a2, double b2, bool alongX,
              const unsigned char* c) {
  if (a2 < a1) {
    double t = a1;
    a1 = a2, a2 = t;
    t = b1;
    b1 = b2, b2 = t;
  }
  if (!(a1 > -1e15 && a2 < 1e15)) return;
  // Steps before 0 or from the buffer's side on write nothing.
  double start = std::trunc(a1);
  if (start < 0) start = 0;
  double end = a2 < iSize[slot] ? a2 : iSize[slot];
  for (double a = start; a < end; a++) {
    long long b = Texel((a - a1) * (b2 - b1) / (a2 - a1) + b1);
    if (alongX)
      Put(slot, (long long)a, b, c);
    else
      Put(slot, b, (long long)a, c);
  }
}

// Reads the framebuffer, rows from the bottom, into slot 101. The back
// buffer is read: inside a frame it holds the finished picture, and between
// frames the drivers this runs on (swapping by copy) keep the frame just
// presented there, while a front-buffer read is not served by every server.
bool ReadFrame(int w, int h) {
  if (!window || w <= 0 || h <= 0) return false;
  Image[kReadSlot].resize((size_t)w * h * 4);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, Image[kReadSlot].data());
  ImageTouched(kReadSlot);
  return true;
}

}  // namespace

void VORNSys::Buffer_Create(int slot, int size) {
  if (slot < 0 || slot > 100 || size < 1 || size > kMaxBuffer) return;
  Image[slot].assign((size_t)size * size * 4, 0);
  ImageTouched(slot);
  // A buffer has no blurred copy; a blurred draw of it shows nothing.
  std::vector<unsigned char>().swap(ImageBlur[slot]);
  ImgFrames[slot] = 1;
  iFramesW[slot] = size;
  iFramesWz[slot] = 1;
  iSize[slot] = size;
  ImgFramePx[slot] = size;
  ImgScale[slot] = size / (VirtualW > 0 ? VirtualW : 800);
}

void VORNSys::Buffer_Fill(int slot, int r, int g, int b, int a) {
  if (!Paintable(slot)) return;
  unsigned char c[4] = {(unsigned char)Clamp255(r), (unsigned char)Clamp255(g),
                        (unsigned char)Clamp255(b), (unsigned char)Clamp255(a)};
  ImageTouched(slot);
  unsigned char* p = Image[slot].data();
  size_t n = (size_t)iSize[slot] * iSize[slot];
  for (size_t i = 0; i < n; i++) memcpy(p + i * 4, c, 4);
}

void VORNSys::Buffer_Line(int slot, float x1, float y1, float x2, float y2, float r, float g,
                          float b, float a) {
  if (!Paintable(slot)) return;
  unsigned char c[4] = {(unsigned char)Clamp255(r), (unsigned char)Clamp255(g),
                        (unsigned char)Clamp255(b), (unsigned char)Clamp255(a)};
  // Two passes, one stepping across and one stepping down, so that the line
  // has no gaps at any slope. The end point itself is not written.
  ImageTouched(slot);
  LinePass(slot, x1, y1, x2, y2, true, c);
  LinePass(slot, y1, x1, y2, x2, false, c);
}

void VORNSys::Buffer_Plot(int slot, float x, float y, float r, float g, float b, float a) {
  if (!Paintable(slot)) return;
  long long tx = Texel(x), ty = Texel(y);
  int n = iSize[slot];
  if (tx < 0 || ty < 0 || tx >= n || ty >= n) return;
  float col[3] = {ClampF(r), ClampF(g), ClampF(b)};
  float al = ClampF(a);
  ImageTouched(slot);
  unsigned char* p = &Image[slot][((size_t)ty * n + tx) * 4];
  for (int k = 0; k < 3; k++) p[k] = (unsigned char)Clamp255(p[k] - (p[k] - col[k]) / 255 * al);
  p[3] = 255;
}

void VORNSys::Buffer_Tile(int dst, int src, float x, float y, int frame) {
  if (!Paintable(dst) || !Paintable(src)) return;
  if (frame < 0 || frame >= ImgFrames[src] || iFramesW[src] <= 0) return;
  int fp = ImgFramePx[src];
  // Sheet frames sit inside a 4-texel margin; a single image or a buffer has
  // none, so its one frame starts at the corner.
  int fx = 0, fy = 0;
  if (iFramesWz[src] < 1) {
    fx = (fp + 8) * (frame % iFramesW[src]) + 4;
    fy = (fp + 8) * (frame / iFramesW[src]) + 4;
  }
  int sn = iSize[src], dn = iSize[dst];
  const unsigned char* s = Image[src].data();
  unsigned char* d = Image[dst].data();
  if (!(x > -1e9f && x < 1e9f && y > -1e9f && y < 1e9f)) return;
  ImageTouched(dst);
  for (int j = 0; j < fp; j++) {
    long long dy = (long long)(j + y), sy = fy + j;
    if (dy < 0 || dy >= dn || sy < 0 || sy >= sn) continue;
    for (int i = 0; i < fp; i++) {
      long long dx = (long long)(i + x), sx = fx + i;
      if (dx < 0 || dx >= dn || sx < 0 || sx >= sn) continue;
      const unsigned char* sp = s + ((size_t)sy * sn + sx) * 4;
      if (sp[3] == 0) continue;
      memcpy(d + ((size_t)dy * dn + dx) * 4, sp, 4);
    }
  }
}

void VORNSys::GrabBuffer() { SnapshotRequest = 1; }

void VORNSys::TakeSnapshot() {
  SnapshotRequest = 0;
  int w = RealW, h = RealH;
  int m = w > h ? w : h;
  int side = 64;
  while (side < m && side < kMaxSnapshot) side *= 2;
  if (!ReadFrame(w, h)) return;

  // A snapshot of another size lays its rows out differently: start that
  // one from a clear texture rather than from scrambled old rows.
  std::vector<unsigned char>& tex = Image[kSnapSlot];
  if (iSize[kSnapSlot] != side) tex.assign((size_t)side * side * 4, 0);
  tex.resize((size_t)side * side * 4);
  ImgFrames[kSnapSlot] = 1;
  iFramesW[kSnapSlot] = side;
  iFramesWz[kSnapSlot] = 1;
  iSize[kSnapSlot] = side;
  ImgFramePx[kSnapSlot] = side;
  ImgScale[kSnapSlot] = (float)side / w;

  // Centred and upright; a framebuffer larger than the texture keeps its
  // centred part.
  int ox = side / 2 - w / 2, oy = side / 2 - h / 2;
  const unsigned char* read = Image[kReadSlot].data();
  for (int y = 0; y < h; y++) {
    int ty = oy + y;
    if (ty < 0 || ty >= side) continue;
    const unsigned char* row = read + (size_t)(h - 1 - y) * w * 4;
    for (int x = 0; x < w; x++) {
      int tx = ox + x;
      if (tx < 0 || tx >= side) continue;
      unsigned char* p = &tex[((size_t)ty * side + tx) * 4];
      memcpy(p, row + (size_t)x * 4, 3);
      p[3] = 255;
    }
  }
  ImageTouched(kSnapSlot);
  SnapshotTaken = 1;
}

void VORNSys::ScreenToBuffer() {
  int w = RealW, h = RealH;
  if (!ReadFrame(w, h)) return;
  std::vector<unsigned char>& shot = Image[kShotSlot];
  shot.resize((size_t)w * h * 4);
  const unsigned char* read = Image[kReadSlot].data();
  size_t row = (size_t)w * 4;
  for (int y = 0; y < h; y++) {
    unsigned char* p = &shot[(size_t)y * row];
    memcpy(p, read + (size_t)(h - 1 - y) * row, row);
    for (int x = 0; x < w; x++) p[x * 4 + 3] = 255;
  }
  ImageTouched(kShotSlot);
}

void VORNSys::Screenshot() {
  if (!window || RealW <= 0 || RealH <= 0) return;
  ScreenToBuffer();
  SavePNG(ScreenshotName, kShotSlot, RealW, RealH);
}

void VORNSys::SavePNG(const char* path, int slot, unsigned w, unsigned h) {
  Debuglog(fstrSys(LOG_SavingImage "%ix%i  to %s", (int)w, (int)h, path ? path : ""));
  static const std::vector<unsigned char> kNone;
  const std::vector<unsigned char>& px = (slot >= 0 && slot < kImageSlots) ? Image[slot] : kNone;
  // The encoder refuses an array smaller than w x h pixels.
  unsigned err = lodepng::encode(std::string(path ? path : ""), px, w, h, LCT_RGBA, 8);
  if (err) Debuglog(fstrSys(LOG_ImageSaveFailed "%i", err));
}
