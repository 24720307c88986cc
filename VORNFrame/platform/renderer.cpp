// The OpenGL replay of the draw list: immediate-mode triangles, textured from
// the one default texture whose pixels are uploaded again whenever a batch
// changes texture. No GL object outlives a frame, so a window re-created
// between two frames needs no work here.
#define GLFW_INCLUDE_NONE
#include <GL/gl.h>
#include <GLFW/glfw3.h>

#include <cmath>
#include <cstring>

#include "VORNSysInternal.h"

double DrawR[kDrawRMax * kDrawSlots];
int DrawToRT;
int TexUse = -1;
int TriCount;
int RenderMode;
int rw2, rh2;
float ViewScale = 2.0f / 800.0f;
int iBump;
float OverscanScaleX = 1.0f, OverscanScaleY = 1.0f;
int RenderCountLive;
int TexUploads;
long long TexBytes;

namespace {

const int kBatchLimit = 50000;
const double kDegToRad = 0.017453;  // the renderer's own degree factor

// Record values are doubles; anything that cannot be an int becomes 0 rather
// than undefined behaviour.
int Trunc(double v) { return (v > -2147483648.0 && v < 2147483648.0) ? (int)v : 0; }

GLubyte Channel(double v) { return (GLubyte)(Trunc(v) & 255); }

// Colour slots of a record: alpha, red, green, blue.
const int kColA = 14;
const int kColB = 10;

void Vertex(double u, double v, const double* col, double x, double y) {
  glTexCoord2d(u, v);
  glColor4ub(Channel(col[1]), Channel(col[2]), Channel(col[3]), Channel(col[0]));
  glVertex2f((float)x, (float)y);
}

void EndBatch() {
  if (TexUse != -1) glEnd();
}

// Starts a new batch when the texture key changes or the open one is full:
// the texture's pixels are uploaded whole and a new triangle list begins.
void Batch(int key, const unsigned char* pixels, int n) {
  if (TexUse == key && TriCount <= kBatchLimit) return;
  EndBatch();
  TexUse = key;
  glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, (GLfloat)RenderMode);
  glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, (GLfloat)RenderMode);
  glTexImage2D(GL_TEXTURE_2D, 0, 4, n, n, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  TexUploads++;
  TexBytes += (long long)n * n * 4;
  glBegin(GL_TRIANGLES);
  TriCount = 0;
}

// Untextured shapes draw with an all-white 8x8 texture. SysInit prepares
// WhiteBlock; this copy stands in should it be missing.
void BatchWhite() {
  static unsigned char fallback[256];
  const unsigned char* px = WhiteBlock.data();
  if (WhiteBlock.size() < 256) {
    if (fallback[0] == 0) memset(fallback, 255, sizeof(fallback));
    px = fallback;
  }
  Batch(-2, px, 8);
}

// Two triangles over the corners (+-hw, +-hh) about the centre of record r,
// turned by its rotation. Texture coordinates run u0..u1 from P1 to P2 and
// v0..v1 from P1 to P4; P1 and P2 take colour B, P3 and P4 colour A.
void EmitBox(const double* r, float hw, float hh, double u0, double u1, double v0, double v1) {
  double px[4] = {-hw, hw, hw, -hw};
  double py[4] = {-hh, -hh, hh, hh};
  if (r[18] != 0) {
    float theta = (float)(r[18] * kDegToRad);
    double c = std::cos((double)theta), s = std::sin((double)theta);
    for (int k = 0; k < 4; k++) {
      double x = px[k], y = py[k];
      px[k] = x * c - y * s;
      py[k] = x * s + y * c;
    }
  }
  double x = r[1], y = r[2];
  const double* a = r + kColA;
  const double* b = r + kColB;
  Vertex(u0, v0, b, x + px[0], y + py[0]);
  Vertex(u1, v0, b, x + px[1], y + py[1]);
  Vertex(u1, v1, a, x + px[2], y + py[2]);
  Vertex(u0, v0, b, x + px[0], y + py[0]);
  Vertex(u1, v1, a, x + px[2], y + py[2]);
  Vertex(u0, v1, a, x + px[3], y + py[3]);
  TriCount += 1;
  ASys.TriTotal += 2;
  ASys.ObjTotal += 1;
}

// Sine and cosine of the 37 rim angles of an oval, 10 degrees apart.
struct RimTable {
  double s[37], c[37];
  RimTable() {
    for (int k = 0; k <= 36; k++) {
      float a = (float)(10 * k * kDegToRad);
      s[k] = std::sin((double)a);
      c[k] = std::cos((double)a);
    }
  }
};
const RimTable kRim;

// An image slot that can be drawn: present, with a whole texture in memory.
bool Drawable(int s) {
  if (s < 0 || s >= kImageSlots || ImgFrames[s] < 0) return false;
  int n = iSize[s];
  if (n <= 0 || iFramesW[s] <= 0) return false;
  return Image[s].size() >= (size_t)n * n * 4;
}

// Frames outside the image show frame 0.
int ClampFrame(double* r, int s) {
  double f = r[29];
  if (!(f >= 0) || f > ImgFrames[s] - 1) r[29] = 0;
  return Trunc(r[29]);
}

// Texture rectangle of frame f: uL..uR across, vT..vB down.
void FrameRect(int s, int f, double& uL, double& uR, double& vT, double& vB) {
  int col = f % iFramesW[s], row = f / iFramesW[s];
  uL = iFramesWz[s] * col;
  uR = uL + iFramesWz[s];
  vT = iFramesWz[s] * row;
  vB = vT + iFramesWz[s];
}

// Kinds 11 and 13: a frame centred on the record's position.
void EmitImage(int i, bool blur) {
  double* r = &DrawR[i];
  int s = Trunc(r[28]);
  if (s < 0 || (s > 99 && s != 102) || !Drawable(s)) return;
  const std::vector<unsigned char>& px = blur ? BlurredCopy(s) : Image[s];
  int n = iSize[s];
  if (px.size() < (size_t)n * n * 4) return;
  int f = ClampFrame(r, s);
  Batch(blur ? s + 200 : s, px.data(), n);
  float hw = ImgScale[s] * (float)r[3];
  float hh = ImgScale[s] * (float)r[4];
  double uL, uR, vT, vB;
  FrameRect(s, f, uL, uR, vT, vB);
  EmitBox(r, hw, hh, uL, uR, vB, vT);
}

}  // namespace

void VORNSys::RenderBuffer() {
  int n = DrawCount;
  if (n < 0) n = 0;
  if (n > kDrawListMax) n = kDrawListMax;
  DrawToRT = n;
  memcpy(DrawR, DrawList, sizeof(double) * kDrawSlots * (size_t)n);
}

void VORNSys::RenderSys(float overscan) {
  TexUse = -1;
  TriCount = 0;
  TriTotal = 0;
  ObjTotal = 0;
  if (!window) return;

  RenderMode = DrawState[DS_Smooth] == 1.0f ? GL_LINEAR : GL_NEAREST;

  // A minimised window may report an empty framebuffer: keep the last size
  // so the aspect ratio never divides by zero.
  int fw = 0, fh = 0;
  glfwGetFramebufferSize(window, &fw, &fh);
  if (fw > 0 && fh > 0) {
    RealW = fw;
    RealH = fh;
  }
  if (RealH > 0) Aspect = RealW * (1.0f / RealH);

  glViewport(0, 0, RealW, RealH);
  glPolygonMode(GL_FRONT_AND_BACK, Wireframe == 1 ? GL_LINE : GL_FILL);

  // The clear colour moves one step towards its target, snapping to it once
  // within two levels.
  float fade = DrawState[DS_ClsFade] >= 1 ? DrawState[DS_ClsFade] : 1;
  for (int c = 0; c < 3; c++) {
    float& v = DrawState[DS_ClsCol + c];
    float target = DrawState[DS_ClsTarget + c];
    v = v - (v - target) / fade;
    int diff = Trunc(v - target);
    if (diff > -2 && diff < 2) v = target;
  }
  glClearColor(DrawState[DS_ClsCol] / 255, DrawState[DS_ClsCol + 1] / 255,
               DrawState[DS_ClsCol + 2] / 255, 1);
  glClear(GL_COLOR_BUFFER_BIT);

  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_BLEND);
  if (Wireframe == 1)
    glDisable(GL_TEXTURE_2D);
  else
    glEnable(GL_TEXTURE_2D);

  double o = overscan, vw = VirtualW, asp = Aspect;
  float sx = (float)((2 - o) / vw);
  float sy = (float)(-asp * (2 - asp * o) / vw);
  glPushMatrix();
  glScalef(sx, sy, 1);
  OverscanScaleX = 1 / (1 - overscan / 2);
  OverscanScaleY = 1 / (1 - Aspect * overscan / 2);

  for (int n = 0; n < DrawToRT; n++) {
    int i = n * kDrawSlots;
    switch (Trunc(DrawR[i])) {
      case DK_Rect:
        RenderRect(i);
        break;
      case DK_Quad:
        RenderQuad(i);
        break;
      case DK_Oval:
        RenderOval(i);
        break;
      case DK_Fan:
        RenderFan(i);
        break;
      case DK_Tri:
        RenderTri(i);
        break;
      case DK_Image:
        RenderImage(i);
        break;
      case DK_QuadImage:
        RenderQuadImage(i);
        break;
      case DK_ImageBlur:
        RenderImageBlur(i);
        break;
      case DK_Blend:
        EndBatch();
        TexUse = -1;
        switch (Trunc(DrawR[i + 1])) {
          case 1:
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            break;
          case 2:
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            break;
          case 3:
            glBlendFunc(GL_ONE_MINUS_SRC_COLOR, GL_ONE);
            break;
          default:
            break;
        }
        break;
      default:
        break;
    }
  }
  EndBatch();
  TexUse = -1;
  glPopMatrix();

  // The finished frame is read before the swap, while it is certainly still
  // in the back buffer: once presented, the back buffer's contents are no
  // longer guaranteed.
  if (SnapshotRequest) TakeSnapshot();
  if (ScreenshotRequest) {
    Screenshot();
    ScreenshotRequest = 0;
  }
  glfwSwapInterval(1);
  glfwSwapBuffers(window);
  glfwPollEvents();
}

void VORNSys::RenderRect(int i) {
  BatchWhite();
  const double* r = &DrawR[i];
  EmitBox(r, (float)(r[3] / 2), (float)(r[4] / 2), 0, 1, 0, 1);
}

void VORNSys::RenderQuad(int i) {
  BatchWhite();
  const double* r = &DrawR[i];
  const double* a = r + kColA;
  const double* b = r + kColB;
  Vertex(0, 0, b, r[1], r[2]);
  Vertex(1, 0, a, r[3], r[4]);
  Vertex(1, 1, a, r[5], r[6]);
  Vertex(0, 0, b, r[1], r[2]);
  Vertex(1, 1, a, r[5], r[6]);
  Vertex(0, 1, b, r[7], r[8]);
  TriCount += 1;
  TriTotal += 2;
  ObjTotal += 1;
}

void VORNSys::RenderTri(int i) {
  BatchWhite();
  const double* r = &DrawR[i];
  Vertex(0, 0, r + kColA, r[1], r[2]);
  Vertex(1, 0, r + kColB, r[3], r[4]);
  Vertex(1, 1, r + kColB, r[5], r[6]);
  TriCount += 1;
  TriTotal += 1;
  ObjTotal += 1;
}

void VORNSys::RenderOval(int i) {
  BatchWhite();
  const double* r = &DrawR[i];
  float hw = (float)(r[3] / 2), hh = (float)(r[4] / 2);
  double x = r[1], y = r[2];
  const double* a = r + kColA;
  const double* b = r + kColB;
  for (int k = 0; k < 36; k++) {
    Vertex(0, 0, b, x, y);
    Vertex(1, 0, a, x + hw * kRim.s[k], y - hh * kRim.c[k]);
    Vertex(1, 1, a, x + hw * kRim.s[k + 1], y - hh * kRim.c[k + 1]);
  }
  TriCount += 36;
  TriTotal += 36;
  ObjTotal += 1;
}

void VORNSys::RenderFan(int i) {
  BatchWhite();
  const double* r = &DrawR[i];
  float hw = (float)(r[3] / 2), hh = (float)(r[4] / 2);
  double x = r[1], y = r[2];
  for (int k = 0; k < 36; k++) {
    const double* col = r + ((k & 1) ? kColB : kColA);
    double a0 = (double)(float)((10 * k - r[18]) * kDegToRad);
    double a1 = (double)(float)((10 * (k + 1) - r[18]) * kDegToRad);
    Vertex(0, 0, col, x, y);
    Vertex(1, 0, col, x + hw * std::sin(a0), y - hh * std::cos(a0));
    Vertex(1, 1, col, x + hw * std::sin(a1), y - hh * std::cos(a1));
  }
  TriCount += 36;
  TriTotal += 36;
  ObjTotal += 1;
}

void VORNSys::RenderImage(int i) { EmitImage(i, false); }
void VORNSys::RenderImageBlur(int i) { EmitImage(i, true); }

void VORNSys::RenderQuadImage(int i) {
  double* r = &DrawR[i];
  int s = Trunc(r[28]);
  if (s < 0 || s > 99 || !Drawable(s)) return;
  int f = ClampFrame(r, s);
  Batch(s, Image[s].data(), iSize[s]);
  double uL, uR, vT, vB;
  FrameRect(s, f, uL, uR, vT, vB);
  const double* a = r + kColA;
  const double* b = r + kColB;
  Vertex(uL, vT, b, r[1], r[2]);
  Vertex(uR, vT, b, r[3], r[4]);
  Vertex(uR, vB, a, r[5], r[6]);
  Vertex(uL, vT, b, r[1], r[2]);
  Vertex(uR, vB, a, r[5], r[6]);
  Vertex(uL, vB, a, r[7], r[8]);
  TriCount += 1;
  TriTotal += 2;
  ObjTotal += 1;
}
