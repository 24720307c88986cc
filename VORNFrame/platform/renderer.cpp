// The OpenGL replay of the draw list: immediate-mode triangles in batches by
// texture. Each batch key (the white block, an image slot, a blurred copy)
// has a texture object of its own, sent again only when its pixels have
// changed since it was last sent: re-sending at every batch change cost
// name entry some 60 MB a frame. Every write to a slot's pixels gives them
// a new generation (ImageTouched), so the change is seen by comparing two
// numbers rather than the pixels themselves, which cost some 4 MB of
// reading a frame for the page pattern alone. A window re-created between
// two frames is noticed and starts from no textures.
//
// Everything else that makes a frame cheaper leaves every pixel as it was
// (tests/pixels_xtest.cpp compares every screen with a plain replay):
// untextured shapes are drawn with texturing off (their texels were all
// 255), shapes and quads whose corners share one colour with flat shading
// (the rasteriser then skips interpolating a colour that cannot change),
// large opaque quads under normal blending with blending off, a sky
// that covers the view in one opaque colour by the clear, frames of only
// transparent texels not at all, and large, mostly transparent image quads
// through a scissor box round their visible texels.
#define GLFW_INCLUDE_NONE
#include <GL/gl.h>
#include <GLFW/glfw3.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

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
// Pixels a scissor box must save before an image quad is drawn through one.
const double kMinTrim = 4096;
// Pixels a quad must cover before its texels are examined or blending is
// switched off for it alone.
const double kBigQuad = 8192;
const double kDegToRad = 0.017453;  // the renderer's own degree factor

// Record values are doubles; anything that cannot be an int becomes 0 rather
// than undefined behaviour.
int Trunc(double v) { return (v > -2147483648.0 && v < 2147483648.0) ? (int)v : 0; }

GLubyte Channel(double v) { return (GLubyte)(Trunc(v) & 255); }

// Colour slots of a record: alpha, red, green, blue.
const int kColA = 14;
const int kColB = 10;

// A vertex as it is handed to GL.
struct Corner {
  double u, v;
  GLubyte c[4];  // red, green, blue, alpha
  float x, y;
};

void Send(const Corner& k) {
  glTexCoord2d(k.u, k.v);
  glColor4ub(k.c[0], k.c[1], k.c[2], k.c[3]);
  glVertex2f(k.x, k.y);
}

// While set, vertices join the waiting run (see FlushRun) instead of going
// to GL at once.
bool Deferring;
std::vector<Corner> RunCorners;

void Vertex(double u, double v, const double* col, double x, double y) {
  Corner k{u, v, {Channel(col[1]), Channel(col[2]), Channel(col[3]), Channel(col[0])}, (float)x,
           (float)y};
  if (Deferring)
    RunCorners.push_back(k);
  else
    Send(k);
}

// GL state of the replay. A batch (TexUse) starts with each change of key,
// which binds that key's texture. Within a batch the triangle list is also
// closed and reopened when a record needs blending, texturing or the
// scissor box switched.
bool InList;      // a glBegin is open
bool BlendOn;     // GL_BLEND enabled
bool TexOn;       // GL_TEXTURE_2D enabled
bool FlatOn;      // glShadeModel(GL_FLAT)
int BlendMode;    // the blend function last set by a blend command (1, 2, 3)

void FlushRun();

void EndList() {
  FlushRun();
  if (InList) glEnd();
  InList = false;
}

void EndBatch() { EndList(); }

bool ScissorOn;   // GL_SCISSOR_TEST enabled, with the box Scissor
int Scissor[4];

float ProjX, ProjY;  // the frame's projection scale (glScalef)

// Pixels covered by an area given in record units.
double ScreenArea(double area) {
  return std::fabs(area * ProjX * ProjY) * ASys.RealW * ASys.RealH / 4;
}

// Area of the polygon of corners (r[1], r[2]) .. in record units.
double Shoelace(const double* r, int corners) {
  double a = 0;
  for (int k = 0; k < corners; k++) {
    int j = (k + 1) % corners;
    a += r[1 + 2 * k] * r[2 + 2 * j] - r[1 + 2 * j] * r[2 + 2 * k];
  }
  return a / 2;
}

// What the next triangles need of blending: on, off (they are opaque and
// large enough to gain by it), or either (opaque but small: whatever is set
// stays, so that nothing is closed for them).
enum class Blend { On, Off, Keep };

// What the next triangles need of shading: smooth (their corners differ in
// colour), flat, or either (one colour, but too small for switching to pay).
// Interpolating one colour over a triangle gives that colour exactly, so
// flat shading changes no pixel of a one-colour record; it only spares the
// rasteriser the per-pixel interpolation.
enum class Shade { Smooth, Flat, Keep };

Shade ShadeFor(bool oneColour, double area) {
  if (!oneColour) return Shade::Smooth;
  return area >= kBigQuad ? Shade::Flat : Shade::Keep;
}

// Blending, texturing, shading and the scissor box (none when clip is null)
// as the next triangles need them.
void WantNow(Blend want, bool tex, Shade shade, const int* clip) {
  bool blend = want == Blend::Keep ? BlendOn : want == Blend::On;
  bool flat = shade == Shade::Keep ? FlatOn : shade == Shade::Flat;
  if (Wireframe == 1) tex = false;
  bool clipChange = (clip != nullptr) != ScissorOn ||
                    (clip && memcmp(clip, Scissor, sizeof(Scissor)) != 0);
  if (blend != BlendOn || tex != TexOn || flat != FlatOn || clipChange) EndList();
  if (flat != FlatOn) {
    glShadeModel(flat ? GL_FLAT : GL_SMOOTH);
    FlatOn = flat;
  }
  if (clipChange) {
    if (clip) {
      memcpy(Scissor, clip, sizeof(Scissor));
      glScissor(clip[0], clip[1], clip[2], clip[3]);
      if (!ScissorOn) glEnable(GL_SCISSOR_TEST);
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    ScissorOn = clip != nullptr;
  }
  if (blend != BlendOn) {
    if (blend)
      glEnable(GL_BLEND);
    else
      glDisable(GL_BLEND);
    BlendOn = blend;
  }
  if (tex != TexOn) {
    if (tex)
      glEnable(GL_TEXTURE_2D);
    else
      glDisable(GL_TEXTURE_2D);
    TexOn = tex;
  }
  if (!InList) {
    glBegin(GL_TRIANGLES);
    InList = true;
  }
}

// Small image quads that show little of themselves wait in a run: drawn
// through one scissor box round the visible texels of them all, whole
// quads, in their order. Each quad's pixels outside the box sample only
// texels of alpha 0, which change nothing under normal or additive
// blending, so every pixel is as if each were drawn alone; a line of text
// costs one box rather than a change of state per letter.
int RunBox[4];      // x, y, w, h in window pixels
Shade RunShade;     // what the run's quads need of shading
double RunArea;     // pixels of the boxes of its quads, summed

void FlushRun() {
  if (RunCorners.empty()) return;
  static std::vector<Corner> out;
  out.swap(RunCorners);  // empty while drawn, so nothing below draws it again
  WantNow(Blend::On, true, RunShade, RunBox);
  for (const Corner& k : out) Send(k);
  out.clear();
}

// Everything else drawn goes after the waiting run.
void Want(Blend want, bool tex, Shade shade, const int* clip = nullptr) {
  FlushRun();
  WantNow(want, tex, shade, clip);
}

// A texture object per batch key (the white block, each image slot, each
// blurred copy), with the generation of the pixels it was last given.
struct TexCache {
  GLuint name;
  int n;
  unsigned src;  // the pixels' generation when they were sent
  int gen;       // changes with every sending of new pixels (0: none sent)
  GLint filter;
  const unsigned char* at;  // where they were sent from, and how many
  size_t bytes;
};
const int kTexKeys = 1 + 2 * kImageSlots;
TexCache Cache[kTexKeys];
int LastGen;

// The framebuffer's size as the window system last told it. Asking for it
// each frame is a round trip to the display server, which a frame spends
// waiting; the window reports every change instead, and the reports are
// read with the frame's events.
int FramebufferW, FramebufferH;

void OnFramebufferSize(GLFWwindow*, int w, int h) {
  FramebufferW = w;
  FramebufferH = h;
}

// A window (and with it a context) the renderer has not drawn in before:
// it carries none of the texture names, its swap interval is unset, and its
// size is not yet known. Marked through the window's user pointer, which a
// new window starts without even where it reuses an old one's address.
bool NewContext() {
  static int mine;
  if (glfwGetWindowUserPointer(window) == &mine) return false;
  glfwSetWindowUserPointer(window, &mine);
  glfwGetFramebufferSize(window, &FramebufferW, &FramebufferH);
  glfwSetFramebufferSizeCallback(window, OnFramebufferSize);
  for (TexCache& t : Cache) {
    t = TexCache();
    t.filter = -1;
  }
  return true;
}

int KeyIndex(int key) {
  if (key < 0) return 0;
  if (key < 200) return 1 + key;
  return 1 + kImageSlots + (key - 200);
}

// Sends n x n RGBA pixels as a texture stored blue first. The rasteriser
// samples that layout faster than red first, with the same texel values,
// so the same pixels; the swap costs a pass over the pixels at each
// sending, which happens only when they change.
void SendBgra(int n, const unsigned char* pixels) {
  size_t count = (size_t)n * n;
  std::vector<uint32_t> bgra(count);
  for (size_t i = 0; i < count; i++) {
    uint32_t v;
    memcpy(&v, pixels + i * 4, 4);
    bgra[i] = (v & 0xFF00FF00u) | ((v >> 16) & 0xFFu) | ((v & 0xFFu) << 16);
  }
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, n, n, 0, GL_BGRA, GL_UNSIGNED_BYTE, bgra.data());
}

// Starts a new batch when the texture key changes or the open one is full,
// binding the key's texture, sent first if its pixels are of another
// generation (src) than the ones sent, or moved or resized without one. The
// filter is the texture's own state, set when it differs from the frame's.
void Batch(int key, const unsigned char* pixels, int n, unsigned src) {
  if (TexUse == key && TriCount <= kBatchLimit) return;
  EndList();
  TexUse = key;
  TriCount = 0;
  int k = KeyIndex(key);
  if (k < 0 || k >= kTexKeys) return;
  TexCache& t = Cache[k];
  if (t.name == 0) {
    glGenTextures(1, &t.name);
    t.n = 0;
    t.filter = -1;
  }
  glBindTexture(GL_TEXTURE_2D, t.name);
  size_t bytes = (size_t)n * n * 4;
  if (t.gen == 0 || t.src != src || t.n != n || t.at != pixels || t.bytes != bytes) {
    SendBgra(n, pixels);
    TexUploads++;
    TexBytes += (long long)bytes;
    t.src = src;
    t.n = n;
    t.at = pixels;
    t.bytes = bytes;
    t.gen = ++LastGen;
  }
  if (t.filter != RenderMode) {
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, (GLfloat)RenderMode);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, (GLfloat)RenderMode);
    t.filter = RenderMode;
  }
}

// Untextured shapes belong to the white block's batch. Its texels are all
// 255, so a shape drawn with texturing off has the same colours; only the
// sampling is saved. Nothing writes them after they are made, so they keep
// one generation.
void BatchWhite() {
  static unsigned char fallback[256];
  const unsigned char* px = WhiteBlock.data();
  if (WhiteBlock.size() < 256) {
    if (fallback[0] == 0) memset(fallback, 255, sizeof(fallback));
    px = fallback;
  }
  Batch(-2, px, 8, 1);
}

// Whether a record's two colours are one, as its corners receive them.
bool SameColours(const double* r) {
  for (int k = 0; k < 4; k++)
    if ((Trunc(r[kColA + k]) & 255) != (Trunc(r[kColB + k]) & 255)) return false;
  return true;
}

// Whether colour c (alpha, red, green, blue slots) is fully opaque.
bool Solid(const double* c) { return (Trunc(c[0]) & 255) == 255; }

// An untextured shape in colours a and b, of one colour at every corner
// or not: blending is needed unless normal alpha blending meets two opaque
// colours, where it leaves the source as it is.
void WantShape(const double* a, const double* b, double area, bool oneColour) {
  Shade shade = ShadeFor(oneColour, area);
  if (!(BlendMode == 1 && Solid(a) && Solid(b)))
    Want(Blend::On, false, shade);
  else
    Want(area >= kBigQuad ? Blend::Off : Blend::Keep, false, shade);
}

// Two triangles over the corners (x0, y0), (x1, y0), (x1, y1), (x0, y1)
// about the centre of record r, turned by its rotation. Texture coordinates
// run u0..u1 from P1 to P2 and v0..v1 from P1 to P4; P1 and P2 take colour
// B, P3 and P4 colour A.
void EmitCorners(const double* r, double x0, double x1, double y0, double y1, double u0, double u1,
                 double v0, double v1) {
  double px[4] = {x0, x1, x1, x0};
  double py[4] = {y0, y0, y1, y1};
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
}

// One rectangle's worth of the frame counters.
void CountBox() {
  TriCount += 1;
  ASys.TriTotal += 2;
  ASys.ObjTotal += 1;
}

// The corners (+-hw, +-hh).
void EmitBox(const double* r, float hw, float hh, double u0, double u1, double v0, double v1) {
  EmitCorners(r, -hw, hw, -hh, hh, u0, u1, v0, v1);
  CountBox();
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

// What the replay knows of the texels of one image frame, worked out at its
// first draw and kept for as long as its texture's pixels stay the same.
struct CellInfo {
  int gen;  // the texture's generation it was worked out from
  int cx0, cy0, cx1, cy1;  // the cell it describes, in texels
  // Every texel the frame can sample, its one-texel border included, is
  // fully opaque.
  bool opaque;
  // Texels with alpha above 0, as a half-open box in texels (empty when
  // x0 >= x1).
  int x0, y0, x1, y1;
  // A texel just outside the cell (where filtering may reach) has alpha
  // above 0.
  bool spill;
};
std::vector<CellInfo> Cells[kImageSlots * 2];  // blurred copies after the images

const CellInfo& Cell(int s, bool blur, int f, const std::vector<unsigned char>& px) {
  std::vector<CellInfo>& list = Cells[blur ? s + kImageSlots : s];
  if (list.size() < (size_t)ImgFrames[s]) list.resize((size_t)ImgFrames[s]);
  CellInfo& c = list[(size_t)f];
  int n = iSize[s];
  double uL, uR, vT, vB;
  FrameRect(s, f, uL, uR, vT, vB);
  int cx0 = (int)std::floor(uL * n + 0.5), cx1 = (int)std::floor(uR * n + 0.5);
  int cy0 = (int)std::floor(vT * n + 0.5), cy1 = (int)std::floor(vB * n + 0.5);
  if (cx0 < 0) cx0 = 0;
  if (cy0 < 0) cy0 = 0;
  if (cx1 > n) cx1 = n;
  if (cy1 > n) cy1 = n;
  // The texture was bound (and its pixels checked) for this draw already.
  int gen = Cache[KeyIndex(blur ? s + 200 : s)].gen;
  if (gen != 0 && c.gen == gen && c.cx0 == cx0 && c.cy0 == cy0 && c.cx1 == cx1 && c.cy1 == cy1)
    return c;
  c.gen = gen;
  c.cx0 = cx0;
  c.cy0 = cy0;
  c.cx1 = cx1;
  c.cy1 = cy1;
  // Linear filtering reaches half a texel past the cell, and a repeating
  // texture wraps round at its edges: the ring of texels round the cell
  // counts for both questions.
  c.opaque = true;
  c.spill = false;
  auto ring = [&](int x, int y) {
    unsigned char a = px[((size_t)((y + n) % n) * n + (size_t)((x + n) % n)) * 4 + 3];
    if (a != 0) c.spill = true;
    if (a != 255) c.opaque = false;
  };
  for (int y = cy0 - 1; y <= cy1; y++) {
    ring(cx0 - 1, y);
    ring(cx1, y);
  }
  for (int x = cx0; x < cx1; x++) {
    ring(x, cy0 - 1);
    ring(x, cy1);
  }
  c.x0 = cx1;
  c.x1 = cx0;
  c.y0 = cy1;
  c.y1 = cy0;
  int w = cx1 - cx0;
  for (int y = cy0; y < cy1 && w > 0; y++) {
    const unsigned char* a = &px[((size_t)y * n + cx0) * 4 + 3];
    int l = 0;
    while (l < w && a[4 * l] == 0) l++;
    if (l == w) {
      c.opaque = false;
      continue;
    }
    int r = w - 1;
    while (a[4 * r] == 0) r--;
    if (cx0 + l < c.x0) c.x0 = cx0 + l;
    if (cx0 + r + 1 > c.x1) c.x1 = cx0 + r + 1;
    if (y < c.y0) c.y0 = y;
    c.y1 = y + 1;
    if (c.opaque) {
      if (l > 0 || r < w - 1) c.opaque = false;
      for (int k = 0; k < w && c.opaque; k++)
        if (a[4 * k] != 255) c.opaque = false;
    }
  }
  return c;
}

// The window-pixel box (x, y, w, h for glScissor) round the part of an
// image quad that shows texels above 0, with its margins; false when it
// would save too little to be worth closing the triangle list for.
bool TrimBox(const double* r, float hw, float hh, double uL, double uR, double vT, double vB, int n,
             const CellInfo& c, int* box, double minSave = kMinTrim) {
  double cw = (uR - uL) * n, ch = (vB - vT) * n;
  if (!(cw > 0 && ch > 0)) return false;
  double ox = uL * n, oy = vT * n;
  double tx0 = std::max(0.0, c.x0 - 2 - ox), tx1 = std::min(cw, c.x1 + 2 - ox);
  double ty0 = std::max(0.0, c.y0 - 2 - oy), ty1 = std::min(ch, c.y1 + 2 - oy);
  // Quad x runs -hw..hw as u runs across the cell; y runs -hh..hh as v runs
  // from its bottom up to its top.
  double xs[2] = {-hw + 2.0 * hw * (tx0 / cw), -hw + 2.0 * hw * (tx1 / cw)};
  double ys[2] = {-hh + 2.0 * hh * ((ch - ty1) / ch), -hh + 2.0 * hh * ((ch - ty0) / ch)};
  double cs = 1, sn = 0;
  if (r[18] != 0) {
    float theta = (float)(r[18] * kDegToRad);
    cs = std::cos((double)theta);
    sn = std::sin((double)theta);
  }
  double W = ASys.RealW, H = ASys.RealH;
  double lo[2] = {1e30, 1e30}, hi[2] = {-1e30, -1e30};
  for (int k = 0; k < 4; k++) {
    double x = xs[k & 1], y = ys[k >> 1];
    double px = r[1] + (x * cs - y * sn), py = r[2] + (x * sn + y * cs);
    double wx = (px * ProjX + 1) * 0.5 * W, wy = (py * ProjY + 1) * 0.5 * H;
    lo[0] = std::min(lo[0], wx);
    hi[0] = std::max(hi[0], wx);
    lo[1] = std::min(lo[1], wy);
    hi[1] = std::max(hi[1], wy);
  }
  if (!(lo[0] > -1e6 && hi[0] < 1e6 && lo[1] > -1e6 && hi[1] < 1e6)) return false;
  int x0 = std::max(0, (int)std::floor(lo[0]) - 1), x1 = std::min((int)W, (int)std::ceil(hi[0]) + 1);
  int y0 = std::max(0, (int)std::floor(lo[1]) - 1), y1 = std::min((int)H, (int)std::ceil(hi[1]) + 1);
  if (x1 <= x0 || y1 <= y0) {
    x1 = x0;
    y1 = y0;
  }
  // The whole quad's area on screen, against the box's.
  double whole = 4.0 * std::fabs((double)hw * hh) * std::fabs(ProjX * ProjY) * W * H / 4;
  double kept = (double)(x1 - x0) * (y1 - y0);
  if (whole - kept < minSave) return false;
  box[0] = x0;
  box[1] = y0;
  box[2] = x1 - x0;
  box[3] = y1 - y0;
  return true;
}

// Whether x lies at least a hundredth of a pixel from every pixel centre,
// the place where nearest sampling decides between two texels.
bool OffCentre(double x) {
  double f = x - 0.5 - std::floor(x - 0.5);
  return f > 0.01 && f < 0.99;
}

// An upright image quad in one colour, under nearest filtering, whose
// texels are whole pixels (or whole numbers of them) with their edges well
// away from pixel centres, drawn as the smaller quad round its visible
// texels and a margin of two more. Every pixel of the smaller quad samples
// the texel it sampled before: the texel edges lie too far from the pixel
// centres for the rounding of another set of corners to move them across.
// The pixels left out sampled texels of alpha 0, which change nothing
// under normal or additive blending; a frame with nothing visible is not
// drawn. False, with nothing drawn, where any of that does not hold.
bool EmitTrimmed(const double* r, int s, bool blur, int f, const std::vector<unsigned char>& px,
                 float hw, float hh, double uL, double uR, double vT, double vB, Shade shade) {
  if (RenderMode != GL_NEAREST || Wireframe == 1 || r[18] != 0) return false;
  if (!(BlendMode == 1 || BlendMode == 2) || !SameColours(r)) return false;
  int n = iSize[s];
  double cw = (uR - uL) * n, ch = (vB - vT) * n;
  if (!(cw >= 1 && ch >= 1)) return false;
  double W = ASys.RealW, H = ASys.RealH;
  // Texel size in pixels, and where the quad's P1 corner lands.
  double tx = std::fabs(2.0 * hw * ProjX * 0.5 * W) / cw;
  double ty = std::fabs(2.0 * hh * ProjY * 0.5 * H) / ch;
  if (std::fabs(tx - std::floor(tx + 0.5)) > 1e-4 || std::fabs(ty - std::floor(ty + 0.5)) > 1e-4 ||
      tx < 0.5 || ty < 0.5)
    return false;
  double xa = ((r[1] - hw) * ProjX + 1) * 0.5 * W;
  double ya = ((r[2] - hh) * ProjY + 1) * 0.5 * H;
  if (!OffCentre(xa) || !OffCentre(ya)) return false;
  const CellInfo& c = Cell(s, blur, f, px);
  if (c.spill) return false;
  if (c.x0 >= c.x1) {
    CountBox();
    return true;
  }
  double ox = std::floor(uL * n + 0.5), oy = std::floor(vT * n + 0.5);
  double tx0 = std::max(0.0, c.x0 - 2 - ox), tx1 = std::min(cw, c.x1 + 2 - ox);
  double ty0 = std::max(0.0, c.y0 - 2 - oy), ty1 = std::min(ch, c.y1 + 2 - oy);
  // x runs -hw..hw as u runs across the cell; y runs -hh..hh as v runs from
  // the cell's bottom up to its top.
  double x0 = -hw + 2.0 * hw * (tx0 / cw), x1 = -hw + 2.0 * hw * (tx1 / cw);
  double y0 = -hh + 2.0 * hh * ((ch - ty1) / ch), y1 = -hh + 2.0 * hh * ((ch - ty0) / ch);
  Want(Blend::On, true, shade);
  EmitCorners(r, x0, x1, y0, y1, uL + tx0 / n, uL + tx1 / n, vT + ty1 / n, vT + ty0 / n);
  CountBox();
  return true;
}

// Pixels a small quad's box must leave out before it waits in a run.
const double kMinRunSave = 1024;

// A small image quad whose visible texels cover little of it joins the
// waiting run, or starts one: the run's box grows round it while that stays
// about as small as the boxes apart (a line of text); otherwise the run is
// drawn first. False, with nothing drawn, where a box would not be exact or
// would save too little.
bool DeferQuad(const double* r, int s, bool blur, int f, const std::vector<unsigned char>& px,
               float hw, float hh, double uL, double uR, double vT, double vB, Shade shade) {
  if (Wireframe == 1 || !(BlendMode == 1 || BlendMode == 2)) return false;
  const CellInfo& c = Cell(s, blur, f, px);
  if (c.spill) return false;
  if (c.x0 >= c.x1) {
    // Nothing of it shows.
    CountBox();
    return true;
  }
  int box[4];
  if (!TrimBox(r, hw, hh, uL, uR, vT, vB, iSize[s], c, box, kMinRunSave)) return false;
  double area = (double)box[2] * box[3];
  if (shade == Shade::Keep)
    shade = !RunCorners.empty() ? RunShade : FlatOn ? Shade::Flat : Shade::Smooth;
  if (!RunCorners.empty()) {
    int x0 = std::min(RunBox[0], box[0]), y0 = std::min(RunBox[1], box[1]);
    int x1 = std::max(RunBox[0] + RunBox[2], box[0] + box[2]);
    int y1 = std::max(RunBox[1] + RunBox[3], box[1] + box[3]);
    double joined = (double)(x1 - x0) * (y1 - y0);
    if (shade == RunShade && joined <= 1.25 * (RunArea + area)) {
      RunBox[0] = x0;
      RunBox[1] = y0;
      RunBox[2] = x1 - x0;
      RunBox[3] = y1 - y0;
      RunArea += area;
    } else {
      FlushRun();
    }
  }
  if (RunCorners.empty()) {
    memcpy(RunBox, box, sizeof(RunBox));
    RunArea = area;
    RunShade = shade;
  }
  Deferring = true;
  EmitBox(r, hw, hh, uL, uR, vB, vT);
  Deferring = false;
  return true;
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
  Batch(blur ? s + 200 : s, px.data(), n, blur ? BlurGen[s] : ImageGen[s]);
  float hw = ImgScale[s] * (float)r[3];
  float hh = ImgScale[s] * (float)r[4];
  double uL, uR, vT, vB;
  FrameRect(s, f, uL, uR, vT, vB);
  // Small quads (glyphs, icons, particles) keep the triangle list going;
  // where that is exact they are cut down to their visible texels, or else
  // wait in a run drawn through one box round the visible texels of all.
  double area = ScreenArea(4.0 * hw * hh);
  Shade shade = ShadeFor(SameColours(r), area);
  if (area < kBigQuad) {
    if (EmitTrimmed(r, s, blur, f, px, hw, hh, uL, uR, vT, vB, shade)) return;
    if (DeferQuad(r, s, blur, f, px, hw, hh, uL, uR, vT, vB, shade)) return;
    Want(Blend::On, true, shade);
    EmitBox(r, hw, hh, uL, uR, vB, vT);
    return;
  }
  const CellInfo& c = Cell(s, blur, f, px);
  const double* a = r + kColA;
  const double* b = r + kColB;
  if (BlendMode == 1 && c.opaque && Solid(a) && Solid(b)) {
    Want(Blend::Off, true, shade);
    EmitBox(r, hw, hh, uL, uR, vB, vT);
    return;
  }
  // Texels of alpha 0 leave the picture as it is under normal and additive
  // blending, so a frame with none above 0 is not drawn at all, and a frame
  // whose visible texels cover a small part of a large quad is drawn
  // through a scissor box round that part. The box keeps a margin of two
  // texels (linear filtering's reach) and a pixel, so no pixel it leaves out
  // could have sampled a texel above 0; the triangles themselves are the
  // same, so every pixel inside is drawn exactly as before.
  bool clear = BlendMode == 1 || BlendMode == 2;
  if (!clear || Wireframe == 1 || c.spill) {
    Want(Blend::On, true, shade);
    EmitBox(r, hw, hh, uL, uR, vB, vT);
    return;
  }
  if (c.x0 >= c.x1) {
    CountBox();
    return;
  }
  int box[4];
  if (TrimBox(r, hw, hh, uL, uR, vT, vB, n, c, box)) {
    Want(Blend::On, true, shade, box);
  } else {
    Want(Blend::On, true, shade);
  }
  EmitBox(r, hw, hh, uL, uR, vB, vT);
}

int SkyRecord = -1;

// The first drawing record, when it is a rectangle in one opaque colour that
// covers the whole viewport; -1 otherwise. Under normal blending (the mode
// every frame starts with) such a rectangle replaces every pixel with its
// colour, which is what clearing to that colour gives.
int FindSky(float sx, float sy) {
  if (Wireframe == 1 || DrawToRT <= 0) return -1;
  const double* r = DrawR;
  if (Trunc(r[0]) != DK_Rect || r[18] != 0 || !SameColours(r) || !Solid(r + kColA)) return -1;
  double hw = std::fabs((double)(float)(r[3] / 2)), hh = std::fabs((double)(float)(r[4] / 2));
  double left = (r[1] - hw) * sx, right = (r[1] + hw) * sx;
  double top = (r[2] - hh) * sy, bottom = (r[2] + hh) * sy;
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  // A pixel's worth of margin on every side keeps rounding out of it.
  double mx = 2.0 / (ASys.RealW > 0 ? ASys.RealW : 1), my = 2.0 / (ASys.RealH > 0 ? ASys.RealH : 1);
  if (left > -1 - mx || right < 1 + mx || top > -1 - my || bottom < 1 + my) return -1;
  return 0;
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
  bool fresh = NewContext();

  // A minimised window may report an empty framebuffer: keep the last size
  // so the aspect ratio never divides by zero.
  if (FramebufferW > 0 && FramebufferH > 0) {
    RealW = FramebufferW;
    RealH = FramebufferH;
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
  double o = overscan, vw = VirtualW, asp = Aspect;
  float sx = (float)((2 - o) / vw);
  float sy = (float)(-asp * (2 - asp * o) / vw);

  // A sky drawn first over the whole view in one opaque colour hides the
  // clear completely: the clear paints it instead.
  SkyRecord = FindSky(sx, sy);
  if (SkyRecord >= 0) {
    const double* c = &DrawR[SkyRecord + kColA];
    glClearColor((Trunc(c[1]) & 255) / 255.0f, (Trunc(c[2]) & 255) / 255.0f,
                 (Trunc(c[3]) & 255) / 255.0f, 1);
  } else {
    glClearColor(DrawState[DS_ClsCol] / 255, DrawState[DS_ClsCol + 1] / 255,
                 DrawState[DS_ClsCol + 2] / 255, 1);
  }
  glClear(GL_COLOR_BUFFER_BIT);

  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  BlendMode = 1;
  glEnable(GL_BLEND);
  BlendOn = true;
  glShadeModel(GL_FLAT);
  FlatOn = true;
  TexOn = Wireframe != 1;
  if (TexOn)
    glEnable(GL_TEXTURE_2D);
  else
    glDisable(GL_TEXTURE_2D);
  InList = false;
  glDisable(GL_SCISSOR_TEST);
  ScissorOn = false;
  ProjX = sx;
  ProjY = sy;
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
      case DK_Blend: {
        EndBatch();
        TexUse = -1;
        int m = Trunc(DrawR[i + 1]);
        if (m == 1) glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        if (m == 2) glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        if (m == 3) glBlendFunc(GL_ONE_MINUS_SRC_COLOR, GL_ONE);
        if (m >= 1 && m <= 3) BlendMode = m;
        break;
      }
      default:
        break;
    }
  }
  EndBatch();
  TexUse = -1;
  if (ScissorOn) glDisable(GL_SCISSOR_TEST);
  ScissorOn = false;
  // Whatever else draws in this context finds the default shading.
  glShadeModel(GL_SMOOTH);
  glPopMatrix();

  // The finished frame is read before the swap, while it is certainly still
  // in the back buffer: once presented, the back buffer's contents are no
  // longer guaranteed.
  if (SnapshotRequest) TakeSnapshot();
  if (ScreenshotRequest) {
    Screenshot();
    ScreenshotRequest = 0;
  }
  // The swap interval belongs to the context: set once for each.
  if (fresh) glfwSwapInterval(1);
  glfwSwapBuffers(window);
  glfwPollEvents();
}

void VORNSys::RenderRect(int i) {
  BatchWhite();
  const double* r = &DrawR[i];
  if (i == SkyRecord) {
    CountBox();
    return;
  }
  WantShape(r + kColA, r + kColB, ScreenArea(r[3] * r[4]), SameColours(r));
  EmitBox(r, (float)(r[3] / 2), (float)(r[4] / 2), 0, 1, 0, 1);
}

void VORNSys::RenderQuad(int i) {
  BatchWhite();
  const double* r = &DrawR[i];
  const double* a = r + kColA;
  const double* b = r + kColB;
  WantShape(a, b, ScreenArea(Shoelace(r, 4)), SameColours(r));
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
  WantShape(r + kColA, r + kColB, ScreenArea(Shoelace(r, 3)), SameColours(r));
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
  WantShape(a, b, ScreenArea(3.14 * hw * hh), SameColours(r));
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
  // Each of a fan's triangles has one colour at all three corners.
  WantShape(r + kColA, r + kColB, ScreenArea(3.14 * hw * hh), true);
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
  Batch(s, Image[s].data(), iSize[s], ImageGen[s]);
  double uL, uR, vT, vB;
  FrameRect(s, f, uL, uR, vT, vB);
  const double* a = r + kColA;
  const double* b = r + kColB;
  double area = ScreenArea(Shoelace(r, 4));
  bool opaque = BlendMode == 1 && Solid(a) && Solid(b) && area >= kBigQuad &&
                Cell(s, false, f, Image[s]).opaque;
  Want(opaque ? Blend::Off : Blend::On, true, ShadeFor(SameColours(r), area));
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
