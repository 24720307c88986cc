/*
 * Opens and settles the game window for render tests, builds RGBA images and the asset folder, and
 * grabs or reads back the rendered frame. ReferenceReplay redraws the handed-over draw list with
 * immediate-mode OpenGL, apart from the game's own renderer. It groups triangles into batches per
 * texture key, tracked by RefKey and RefCount, which each replay resets at its start and end.
 * OpenWindow creates the window through SysInit when none exists, so it comes before drawing,
 * Frame, Grab or ReadBack.
 */
#include "RenderSupport.h"

#define GLFW_INCLUDE_NONE
#include <GL/gl.h>
#include <GLFW/glfw3.h>
#include <lodepng.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "VORNSysInternal.h"

namespace rs {

void OpenWindow(int w, int h) {
  if (!window) ASys.SysInit("Render test");
  // The window is resized only when its real size differs.
  if (ASys.RealW != w || ASys.RealH != h) ThisGame.SetWindow(w, h);
  ThisGame.ShowFPS = 0;
  // The first frames measure the framebuffer and settle the virtual screen
  // (a portrait window switches width one frame late).
  for (int i = 0; i < 3; i++) {
    StartDrawing();
    Frame();
  }
}

void StartDrawing() {
  ThisGame.ResetDraw();
  ThisGame.SetCLS(0, 0, 0);
  ThisGame.Smooth(0);
}

void Frame() {
  ThisGame.BufferGame();
  ThisGame.RenderGame(ThisGame.jscrWide, ThisGame.jscrHigh);
}

bool Picture::Is(int x, int y, int r, int g, int b, int tol) const {
  // Pixels outside the picture never match, so Count over an area past the edge only counts the
  // inside.
  if (x < 0 || y < 0 || x >= w || y >= h) return false;
  const unsigned char* p = At(x, y);
  // Tolerance applies per channel, and alpha is not compared.
  return std::abs(p[0] - r) <= tol && std::abs(p[1] - g) <= tol && std::abs(p[2] - b) <= tol;
}

int Picture::Count(int x0, int y0, int x1, int y1, int r, int g, int b, int tol) const {
  int n = 0;
  for (int y = y0; y < y1; y++)
    for (int x = x0; x < x1; x++) n += Is(x, y, r, g, b, tol);
  return n;
}

std::string Picture::Describe(int x, int y) const {
  if (x < 0 || y < 0 || x >= w || y >= h) return "outside";
  const unsigned char* p = At(x, y);
  char buf[64];
  snprintf(buf, sizeof(buf), "(%d,%d) = %d,%d,%d", x, y, p[0], p[1], p[2]);
  return buf;
}

Picture Grab() {
  Picture pic;
  ASys.ScreenToBuffer();
  pic.w = ASys.RealW;
  pic.h = ASys.RealH;
  // Pixels are read from image slot 100 after ScreenToBuffer. The copy is resized to exactly w*h
  // RGBA bytes, padding with zeros or dropping extra bytes.
  pic.px = Image[100];
  pic.px.resize((size_t)pic.w * pic.h * 4);
  return pic;
}

Pixels::Pixels(int w_, int h_, unsigned char r, unsigned char g, unsigned char b, unsigned char a)
    : w(w_), h(h_), px((size_t)w_ * h_ * 4) {
  for (size_t i = 0; i < px.size(); i += 4) {
    px[i] = r;
    px[i + 1] = g;
    px[i + 2] = b;
    px[i + 3] = a;
  }
}

void Pixels::Set(int x, int y, int r, int g, int b, int a) {
  // No bounds check, so x and y must lie inside the image.
  unsigned char* p = &px[((size_t)y * w + x) * 4];
  p[0] = (unsigned char)r;
  p[1] = (unsigned char)g;
  p[2] = (unsigned char)b;
  p[3] = (unsigned char)a;
}

// Half-open rectangle: x0..x1-1 by y0..y1-1.
void Pixels::Fill(int x0, int y0, int x1, int y1, int r, int g, int b, int a) {
  for (int y = y0; y < y1; y++)
    for (int x = x0; x < x1; x++) Set(x, y, r, g, b, a);
}

std::string WritePng(const std::string& path, const Pixels& p) {
  lodepng::encode(path, p.px, (unsigned)p.w, (unsigned)p.h, LCT_RGBA, 8);
  // Returns the path so a caller can write a file and use its name in one expression.
  return path;
}

std::string MakeAssetTree(const std::string& dir) {
  // mkdir results are not checked, so folders that already exist are fine.
  snprintf(ThisGame.home, sizeof(ThisGame.home), "%s", dir.c_str());
  ThisGame.GameNum = 604;
  std::string data = dir + "/Data";
  mkdir(data.c_str(), 0755);
  data += "/604";
  mkdir(data.c_str(), 0755);
  return data;
}

void ImageTest::SetUp() {
  data = MakeAssetTree(dir.Path());
  ASys.VirtualW = 800;
  // Marks slots 0..99 with -1 frames, which ReferenceReplay skips as unloaded.
  for (int i = 0; i < 100; i++) ImgFrames[i] = -1;
}

// Sets the same screen state GameRig sets, plus an empty draw list and blend mode 1.
void LandscapeRecording() {
  rw2 = 400;
  rh2 = 300;
  ViewScale = 2.0f / 800;
  ASys.PortraitScale = 1;
  ASys.DrawCount = 0;
  ASys.CurrentBlend = 1;
  ThisGame.ResetDraw();
}


// ---- Reference replay ----------------------------------------------------------

namespace {

// Degrees to radians, rounded to six places.
const double kRefDeg = 0.017453;

// Converts only values inside the int range; NaN and out-of-range values give 0.
int RefInt(double v) { return (v > -2147483648.0 && v < 2147483648.0) ? (int)v : 0; }

// Texture key of the open GL_TRIANGLES batch, -1 when none is open. RefCount counts primitives in
// that batch.
int RefKey = -1;
int RefCount = 0;

void RefVertex(double u, double v, const double* c, double x, double y) {
  glTexCoord2d(u, v);
  // A colour record holds alpha first, then red, green and blue. Each is masked to 0..255, so 256
  // becomes 0.
  glColor4ub((GLubyte)(RefInt(c[1]) & 255), (GLubyte)(RefInt(c[2]) & 255),
             (GLubyte)(RefInt(c[3]) & 255), (GLubyte)(RefInt(c[0]) & 255));
  glVertex2f((float)x, (float)y);
}

void RefBatch(int key, const unsigned char* px, int n, GLint filter) {
  // The batch is kept while the key matches and it holds at most 50000 primitives. Otherwise it is
  // ended, the texture is uploaded as n x n RGBA with the chosen filter, and a new batch begins.
  if (RefKey == key && RefCount <= 50000) return;
  if (RefKey != -1) glEnd();
  RefKey = key;
  glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, (GLfloat)filter);
  glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, (GLfloat)filter);
  glTexImage2D(GL_TEXTURE_2D, 0, 4, n, n, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
  glBegin(GL_TRIANGLES);
  RefCount = 0;
}

// Two triangles around the centre in fields 1 and 2, rotated by field 18 degrees. Vertices at -hh
// take colour B from field 10, those at +hh colour A from field 14.
void RefBox(const double* r, float hw, float hh, double u0, double u1, double v0, double v1) {
  double px[4] = {-hw, hw, hw, -hw};
  double py[4] = {-hh, -hh, hh, hh};
  if (r[18] != 0) {
    float t = (float)(r[18] * kRefDeg);
    double c = std::cos((double)t), s = std::sin((double)t);
    for (int k = 0; k < 4; k++) {
      double x = px[k], y = py[k];
      px[k] = x * c - y * s;
      py[k] = x * s + y * c;
    }
  }
  const double* a = r + 14;
  const double* b = r + 10;
  RefVertex(u0, v0, b, r[1] + px[0], r[2] + py[0]);
  RefVertex(u1, v0, b, r[1] + px[1], r[2] + py[1]);
  RefVertex(u1, v1, a, r[1] + px[2], r[2] + py[2]);
  RefVertex(u0, v0, b, r[1] + px[0], r[2] + py[0]);
  RefVertex(u1, v1, a, r[1] + px[2], r[2] + py[2]);
  RefVertex(u0, v1, a, r[1] + px[3], r[2] + py[3]);
  RefCount++;
}

// Draws 36 slices of 10 degrees with half sizes from fields 3 and 4, angle 0 pointing to -y. A fan
// alternates A on even and B on odd slices and rotates by field 18. An oval has B at the centre
// and A on the rim.
void RefOval(const double* r, bool fan) {
  float hw = (float)(r[3] / 2), hh = (float)(r[4] / 2);
  for (int k = 0; k < 36; k++) {
    const double* rim = r + 14;
    const double* mid = r + 10;
    double a0, a1;
    if (fan) {
      rim = mid = r + ((k & 1) ? 10 : 14);
      a0 = (double)(float)((10 * k - r[18]) * kRefDeg);
      a1 = (double)(float)((10 * (k + 1) - r[18]) * kRefDeg);
    } else {
      a0 = (double)(float)(10 * k * kRefDeg);
      a1 = (double)(float)(10 * (k + 1) * kRefDeg);
    }
    RefVertex(0, 0, mid, r[1], r[2]);
    RefVertex(1, 0, rim, r[1] + hw * std::sin(a0), r[2] - hh * std::cos(a0));
    RefVertex(1, 1, rim, r[1] + hw * std::sin(a1), r[2] - hh * std::cos(a1));
    RefCount++;
  }
}

}  // namespace

void ReferenceReplay(float overscan) {
  static unsigned char white[256];
  memset(white, 255, sizeof(white));
  // Smoothing exactly 1 selects linear filtering, anything else nearest.
  GLint filter = ASys.DrawState[DS_Smooth] == 1.0f ? GL_LINEAR : GL_NEAREST;
  glBindTexture(GL_TEXTURE_2D, 0);
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, ASys.RealW, ASys.RealH);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glClearColor(ASys.DrawState[DS_ClsCol] / 255, ASys.DrawState[DS_ClsCol + 1] / 255,
               ASys.DrawState[DS_ClsCol + 2] / 255, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_BLEND);
  glEnable(GL_TEXTURE_2D);
  double o = overscan, vw = ASys.VirtualW, asp = ASys.Aspect;
  glPushMatrix();
  // Maps virtual units to clip space with y flipped. With o 0, VirtualW 800 and aspect 1, x 400
  // lands at clip 1.
  glScalef((float)((2 - o) / vw), (float)(-asp * (2 - asp * o) / vw), 1);
  RefKey = -1;
  RefCount = 0;
  for (int n = 0; n < DrawToRT; n++) {
    double* r = &DrawR[n * kDrawSlots];
    int kind = RefInt(r[0]);
    // A blend command ends the open batch so later primitives draw under the new factors. Modes
    // other than 1..3 keep the current ones.
    if (kind == DK_Blend) {
      if (RefKey != -1) glEnd();
      RefKey = -1;
      int m = RefInt(r[1]);
      if (m == 1) glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      if (m == 2) glBlendFunc(GL_SRC_ALPHA, GL_ONE);
      if (m == 3) glBlendFunc(GL_ONE_MINUS_SRC_COLOR, GL_ONE);
      continue;
    }
    if (kind == DK_Rect || kind == DK_Quad || kind == DK_Oval || kind == DK_Fan ||
        kind == DK_Tri) {
      // Untextured shapes share key -2 and an 8 x 8 white texture (256 bytes).
      RefBatch(-2, white, 8, filter);
      const double* a = r + 14;
      const double* b = r + 10;
      if (kind == DK_Rect) RefBox(r, (float)(r[3] / 2), (float)(r[4] / 2), 0, 1, 0, 1);
      if (kind == DK_Oval || kind == DK_Fan) RefOval(r, kind == DK_Fan);
      if (kind == DK_Quad) {
        RefVertex(0, 0, b, r[1], r[2]);
        RefVertex(1, 0, a, r[3], r[4]);
        RefVertex(1, 1, a, r[5], r[6]);
        RefVertex(0, 0, b, r[1], r[2]);
        RefVertex(1, 1, a, r[5], r[6]);
        RefVertex(0, 1, b, r[7], r[8]);
        RefCount++;
      }
      if (kind == DK_Tri) {
        RefVertex(0, 0, a, r[1], r[2]);
        RefVertex(1, 0, b, r[3], r[4]);
        RefVertex(1, 1, b, r[5], r[6]);
        RefCount++;
      }
      continue;
    }
    if (kind != DK_Image && kind != DK_ImageBlur && kind != DK_QuadImage) continue;
    int s = RefInt(r[28]);
    bool quad = kind == DK_QuadImage;
    // Only slots 0..99 pass, plus slot 102 for non-quad images. Slots with a negative frame count
    // are skipped.
    if (s < 0 || (s > 99 && (quad || s != 102)) || ImgFrames[s] < 0) continue;
    int size = iSize[s];
    const std::vector<unsigned char>& px = kind == DK_ImageBlur ? BlurredCopy(s) : Image[s];
    // Skips images whose plain or blurred pixels hold fewer than size*size*4 bytes.
    if (size <= 0 || iFramesW[s] <= 0 || Image[s].size() < (size_t)size * size * 4 ||
        px.size() < (size_t)size * size * 4)
      continue;
    // A negative, NaN or past-the-end frame is rewritten to 0 in the record itself.
    if (!(r[29] >= 0) || r[29] > ImgFrames[s] - 1) r[29] = 0;
    int f = RefInt(r[29]);
    // Blurred copies use key s + 200, so they never share a batch with the plain texture.
    RefBatch(kind == DK_ImageBlur ? s + 200 : s, px.data(), size, filter);
    // Frames run left to right, then down. With 4 per row and step 0.25, frame 5 spans u
    // 0.25..0.5, v 0.25..0.5.
    double uL = iFramesWz[s] * (f % iFramesW[s]), uR = uL + iFramesWz[s];
    double vT = iFramesWz[s] * (f / iFramesW[s]), vB = vT + iFramesWz[s];
    if (quad) {
      const double* a = r + 14;
      const double* b = r + 10;
      RefVertex(uL, vT, b, r[1], r[2]);
      RefVertex(uR, vT, b, r[3], r[4]);
      RefVertex(uR, vB, a, r[5], r[6]);
      RefVertex(uL, vT, b, r[1], r[2]);
      RefVertex(uR, vB, a, r[5], r[6]);
      RefVertex(uL, vB, a, r[7], r[8]);
      RefCount++;
    } else {
      // Passes v bottom then top, so images map the texture upside down compared with shapes. Half
      // sizes are fields 3 and 4 times the slot's ImgScale.
      RefBox(r, ImgScale[s] * (float)r[3], ImgScale[s] * (float)r[4], uL, uR, vB, vT);
    }
  }
  // Closes the last batch and restores the default blend for later drawing.
  if (RefKey != -1) glEnd();
  RefKey = -1;
  glPopMatrix();
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

std::vector<unsigned char> ReadBack() {
  // Three bytes per pixel with rows packed (alignment 1), bottom row first as glReadPixels returns
  // them.
  std::vector<unsigned char> px((size_t)ASys.RealW * ASys.RealH * 3);
  glFinish();
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, ASys.RealW, ASys.RealH, GL_RGB, GL_UNSIGNED_BYTE, px.data());
  return px;
}

}  // namespace rs
