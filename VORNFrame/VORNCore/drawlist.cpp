// The draw-command list and the drawing state. Drawing calls made during an
// update only append 30-double records to ASys.DrawList, each stamped with
// the current state; the renderer replays them on the next frame. Recording
// never allocates: a record is written in place into the fixed area.
#include <cmath>
#include <cstdint>

#include "../platform/VORNSysInternal.h"
#include "VORNCore.h"

namespace {

// Clamps a colour channel to 0..255. A NaN becomes 0 rather than travelling
// on into the renderer, where it cannot be turned into a byte.
float Clamp255(float v) {
  // NaN fails every comparison, so this one test catches both negative values and NaN.
  if (!(v >= 0)) v = 0;
  if (v > 255) v = 255;
  return v;
}

// The first slot of the next record, or nullptr once this update has filled
// the area: later records are dropped so the first ones are drawn in order
// and nothing is written past the list.
double* NextRecord() {
  // A negative count is reset to 0 before it is used as an index.
  if (ASys.DrawCount < 0) ASys.DrawCount = 0;
  // When this returns nullptr, callers return without touching DrawCount.
  if (ASys.DrawCount >= kDrawListMax) return nullptr;
  return &ASys.DrawList[ASys.DrawCount * kDrawSlots];
}

// Positions are stored relative to the virtual centre.
double CX(float x) { return x - (float)rw2; }
double CY(float y) { return y - (float)rh2; }

// Rectangles and ovals share one record: a centre and a size through the
// size factors.
void RecordSized(VORNCore& core, int kind, float x, float y, float w, float h) {
  double* r = NextRecord();
  if (!r) return;
  r[0] = kind;
  r[1] = CX(x);
  r[2] = CY(y);
  // The size factors hold the user size divided by ViewScale, so multiplying by ViewScale leaves
  // the SetSize value times w. The y factor is negative, so h is recorded negated.
  r[3] = ViewScale * ASys.DrawState[DS_SizeX] * w;
  r[4] = ViewScale * ASys.DrawState[DS_SizeY] * h;
  // Getdef must run before the increment, because it needs this record's starting index.
  core.Getdef(ASys.DrawCount * kDrawSlots);
  ASys.DrawCount++;
}

// Quads and triangles carry their corners; returns the new count.
int RecordCorners(VORNCore& core, int kind, const float* xy, int corners) {
  double* r = NextRecord();
  if (!r) return ASys.DrawCount;
  r[0] = kind;
  for (int k = 0; k < corners; k++) {
    // Only the shift to the virtual centre is applied; the corners are neither scaled nor rotated.
    r[1 + 2 * k] = CX(xy[2 * k]);
    r[2 + 2 * k] = CY(xy[2 * k + 1]);
  }
  core.Getdef(ASys.DrawCount * kDrawSlots);
  return ++ASys.DrawCount;
}

// Ink palette, indexed by n modulo 10; a negative remainder is white.
const unsigned char kInk[10][3] = {
    {0, 0, 0},     {255, 0, 0}, {255, 128, 0}, {255, 255, 0}, {0, 255, 0},
    {0, 255, 255}, {0, 0, 255}, {180, 0, 255}, {255, 0, 180}, {255, 255, 255},
};

}  // namespace

// ---- Drawing state ------------------------------------------------------------

void VORNCore::ResetDraw() {
  float* s = ASys.DrawState;
  for (int i = 0; i < 8; i++) s[DS_ColB + i] = 255;
  s[DS_Rot] = 0;
  s[DS_HalfThick] = 0.5f;
  // Gives unit size once recording multiplies by ViewScale, with y negated as in SetSize.
  s[DS_SizeX] = (float)(1.0 / (double)ViewScale);
  s[DS_SizeY] = (float)(0.0 - 1.0 / (double)ViewScale);
  s[DS_DepthA] = 0.5f;
  s[DS_DepthB] = 0.5f;
}

void VORNCore::SetSize(float s) { SetSize(s, s); }

void VORNCore::SetSize(float sx, float sy) {
  ASys.DrawState[DS_SizeX] = sx / ViewScale;
  ASys.DrawState[DS_SizeY] = 0 - sy / ViewScale;
}

void VORNCore::SetRot(float a) { ASys.DrawState[DS_Rot] = a; }

void VORNCore::SetLineThickness(float t) {
  double d = t;
  // The floor keeps Line's quad from collapsing. The half is stored because Line offsets each edge
  // by it, so 4 stores 2 and 0 stores 0.025.
  if (d < 0.05) d = 0.05;
  ASys.DrawState[DS_HalfThick] = (float)(0.5 * d);
}

void VORNCore::Thick(float t) { SetLineThickness(t); }
void VORNCore::Width(float t) { SetLineThickness(t); }
void VORNCore::SetLineWidth(float t) { SetLineThickness(t); }
void VORNCore::SetLineThick(float t) { SetLineThickness(t); }

void VORNCore::SetCol(float r, float g, float b) {
  float* s = ASys.DrawState;
  // Writing both colours turns a gradient left by SetGradient back into a flat colour; the alpha
  // slots are not touched.
  s[DS_ColB + 1] = s[DS_ColA + 1] = Clamp255(r);
  s[DS_ColB + 2] = s[DS_ColA + 2] = Clamp255(g);
  s[DS_ColB + 3] = s[DS_ColA + 3] = Clamp255(b);
}

void VORNCore::SetCol(float r, float g, float b, float a) {
  SetCol(r, g, b);
  Alpha(a);
}

void VORNCore::SetGradient(float r1, float g1, float b1, float a1, float r2, float g2, float b2,
                           float a2) {
  float* s = ASys.DrawState;
  // Alpha arrives as 0..1 and is scaled to 0..255 to match the channels.
  s[DS_ColA] = Clamp255(255 * a1);
  s[DS_ColA + 1] = Clamp255(r1);
  s[DS_ColA + 2] = Clamp255(g1);
  s[DS_ColA + 3] = Clamp255(b1);
  s[DS_ColB] = Clamp255(255 * a2);
  s[DS_ColB + 1] = Clamp255(r2);
  s[DS_ColB + 2] = Clamp255(g2);
  s[DS_ColB + 3] = Clamp255(b2);
}

void VORNCore::Alpha(float a) {
  ASys.DrawState[DS_ColB] = ASys.DrawState[DS_ColA] = Clamp255(255 * a);
}

void VORNCore::SetAlpha(float a) { Alpha(a); }

void VORNCore::Ink(int n) {
  // % keeps the sign of n: -3 leaves -3 and takes white, while 13 leaves 3, which is yellow.
  int k = n % 10;
  const unsigned char* c = kInk[k < 0 ? 9 : k];
  SetCol(c[0], c[1], c[2], 1);
}

void VORNCore::InkRot(float h) { HSV2RGB(h, 1, 1); }
void VORNCore::InkRot(float h, float s) { HSV2RGB(h, s, 1); }
void VORNCore::InkRot(float h, float s, float v) { HSV2RGB(h, s, v); }

void VORNCore::HSV2RGB(double h, double s, double v) {
  double hh = std::fmod(h, 360.0);
  if (hh >= 360.0) hh = 0;
  // Without saturation the colour is a grey at 255*v, and no hue sector is needed.
  if (s <= 0) {
    SetCol((float)(255 * v), (float)(255 * v), (float)(255 * v), 1);
    return;
  }
  double x = hh / 60.0;
  // Truncation towards zero; a hue that is not a number lands in the last
  // case like any other out-of-range sector.
  int64_t i = std::isfinite(x) ? (int64_t)x : -1;
  double f = x - (double)i;
  double p = v * (1 - s);
  double q = v * (1 - s * f);
  double t = v * (1 - s * (1 - f));
  double r, g, b;
  switch (i) {
    case 0:
      r = v, g = t, b = p;
      break;
    case 1:
      r = q, g = v, b = p;
      break;
    case 2:
      r = p, g = v, b = t;
      break;
    case 3:
      r = p, g = q, b = v;
      break;
    case 4:
      r = t, g = p, b = v;
      break;
    // Sector 5 (hues from 300 up to 360) lands here, as does any sector index outside 0..4.
    default:
      r = v, g = p, b = q;
      break;
  }
  // SetCol clamps each channel, and the alpha argument of 1 makes the colour fully opaque.
  SetCol((float)(255 * r), (float)(255 * g), (float)(255 * b), 1);
}

void VORNCore::SetDepth(float d) { SetDepth(d, d); }

void VORNCore::SetDepth(float a, float b) {
  ASys.DrawState[DS_DepthA] = a;
  ASys.DrawState[DS_DepthB] = b;
}

void VORNCore::Depth(float d) { SetDepth(d, d); }
void VORNCore::Depth(float a, float b) { SetDepth(a, b); }

float VORNCore::GetCol(int i) {
  // Gives 31 valid slots, from 0 to 30 inclusive.
  if (i < 0 || i > 30) return 0;
  return ASys.DrawState[i];
}

void VORNCore::SetCLS(float r, float g, float b) {
  float* s = ASys.DrawState;
  // Current and target colours are made equal here, unlike FadeCLS, which moves only the target.
  s[DS_ClsCol] = s[DS_ClsTarget] = Clamp255(r);
  s[DS_ClsCol + 1] = s[DS_ClsTarget + 1] = Clamp255(g);
  s[DS_ClsCol + 2] = s[DS_ClsTarget + 2] = Clamp255(b);
  s[DS_ClsFade] = 1;
}

void VORNCore::CLS(float r, float g, float b) { SetCLS(r, g, b); }

void VORNCore::FadeCLS(float r, float g, float b, float d) {
  float* s = ASys.DrawState;
  s[DS_ClsTarget] = Clamp255(r);
  s[DS_ClsTarget + 1] = Clamp255(g);
  s[DS_ClsTarget + 2] = Clamp255(b);
  // A fade below 1 is stored as 1, and so is NaN, since it fails the comparison.
  s[DS_ClsFade] = d >= 1 ? d : 1;
}

void VORNCore::SetCLSRot(float p, float lo, float hi) {
  lo = Clamp255(lo);
  hi = Clamp255(hi);
  // Each channel is hi plus a swing of hi-lo, so it ranges from lo to 2*hi-lo before SetCLS clamps
  // it. With lo 50 and hi 200 the range is 50 to 350, stored at most 255.
  float a = hi - lo;
  SetCLS(hi + a * Sin(p), hi + a * Sin(p + 120), hi + a * Sin(p + 240));
}

void VORNCore::SetBlend(int m) {
  // Only changes are recorded, so repeated calls with the same mode use no record.
  if (m == ASys.CurrentBlend) return;
  double* r = NextRecord();
  if (!r) return;
  r[0] = DK_Blend;
  r[1] = m;
  // CurrentBlend is updated only after the record is written. A full list therefore leaves it
  // unchanged, and a later call still records the change.
  ASys.CurrentBlend = m;
  ASys.DrawCount++;
}

// ---- Recording --------------------------------------------------------------------

void VORNCore::Getdef(int i) {
  // i must be the first slot of a record inside the list; the largest accepted value is the start
  // of record kDrawListMax-1.
  if (i < 0 || i > (kDrawListMax - 1) * kDrawSlots) return;
  double* r = &ASys.DrawList[i];
  const float* s = ASys.DrawState;
  for (int k = 0; k < 4; k++) {
    // Slots 10-13 take colour B and 14-17 take colour A; slots 18-25 then take the rotation, the
    // half thickness, the depths and the reserved slots.
    r[10 + k] = s[DS_ColB + k];
    r[14 + k] = s[DS_ColA + k];
  }
  r[18] = s[DS_Rot];
  r[19] = s[DS_HalfThick];
  r[20] = s[DS_Reserved10];
  r[21] = s[DS_DepthA];
  r[22] = s[DS_DepthB];
  r[23] = s[DS_Reserved13];
  r[24] = s[DS_Reserved13 + 1];
  r[25] = s[DS_Reserved13 + 2];
}

void VORNCore::Rect(float x, float y, float w, float h) { RecordSized(*this, DK_Rect, x, y, w, h); }

void VORNCore::Rect(float x, float y, float s) { Rect(x, y, s, s); }
void VORNCore::Plot(float x, float y) { Rect(x, y, 1, 1); }
// Upper-left forms move to the centre by half the size: Rect_UL(0, 0, 10) records Rect(5, 5, 10,
// 10).
void VORNCore::Rect_UL(float x, float y, float s) { Rect(x + s / 2, y + s / 2, s, s); }
void VORNCore::Rect_UL(float x, float y, float w, float h) { Rect(x + w / 2, y + h / 2, w, h); }

void VORNCore::Oval(float x, float y, float w, float h) { RecordSized(*this, DK_Oval, x, y, w, h); }

void VORNCore::Oval(float x, float y, float r) { Oval(x, y, 2 * r, 2 * r); }
void VORNCore::Circle(float x, float y, float r) { Oval(x, y, 2 * r, 2 * r); }
void VORNCore::Circle(float x, float y, float w, float h) { Oval(x, y, w, h); }
void VORNCore::Oval_UL(float x, float y, float w, float h) { Oval(x + w / 2, y + h / 2, w, h); }
// Radius forms move the centre by r and pass 2r as the size.
void VORNCore::Oval_UL(float x, float y, float r) { Oval(x + r, y + r, 2 * r, 2 * r); }
void VORNCore::Circle_UL(float x, float y, float r) { Oval(x + r, y + r, 2 * r, 2 * r); }

void VORNCore::Quad(float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                    float y4) {
  const float xy[8] = {x1, y1, x2, y2, x3, y3, x4, y4};
  RecordCorners(*this, DK_Quad, xy, 4);
}

int VORNCore::FullTri(float x1, float y1, float x2, float y2, float x3, float y3) {
  const float xy[6] = {x1, y1, x2, y2, x3, y3};
  return RecordCorners(*this, DK_Tri, xy, 3);
}

void VORNCore::Tri(float x, float y, float w, float h) {
  double* r = NextRecord();
  if (!r) return;
  // Unlike Quad, Tri applies rotation and size. The corners sit at rot, rot+120 and rot+240 around
  // the centre: the sine sets x, scaled by w, and the cosine sets y, scaled by h.
  float rot = ASys.DrawState[DS_Rot];
  float sx = ViewScale * ASys.DrawState[DS_SizeX] * w;
  float sy = ViewScale * ASys.DrawState[DS_SizeY] * h;
  r[0] = DK_Tri;
  for (int k = 0; k < 3; k++) {
    r[1 + 2 * k] = CX(x) + sx * Sin(rot + 120 * k);
    r[2 + 2 * k] = CY(y) + sy * Cos(rot + 120 * k);
  }
  Getdef(ASys.DrawCount * kDrawSlots);
  ASys.DrawCount++;
}

int VORNCore::Tri_Fix(float x, float y, float w, float h, float f) {
  float rot = ASys.DrawState[DS_Rot];
  // The shift is h through the size factor, times Cos(60)-Cos(0), times f. It is applied along the
  // direction 180+rot before Tri records.
  float d = ViewScale * ASys.DrawState[DS_SizeY] * h * (Cos(60) - Cos(0)) * f;
  Tri(x + Sin(180 + rot) * d, y - Cos(180 + rot) * d, w, h);
  return ASys.DrawCount;
}

int VORNCore::Fan(float x, float y, float rad) {
  double* r = NextRecord();
  if (!r) return ASys.DrawCount;
  r[0] = DK_Fan;
  r[1] = CX(x);
  r[2] = CY(y);
  // Records a diameter of 2*rad through the size factors, as Oval does, computed in double.
  r[3] = (double)(ViewScale * ASys.DrawState[DS_SizeX]) * (2.0 * rad);
  r[4] = (double)(ViewScale * ASys.DrawState[DS_SizeY]) * (2.0 * rad);
  Getdef(ASys.DrawCount * kDrawSlots);
  return ++ASys.DrawCount;
}

void VORNCore::Line(float x1, float y1, float x2, float y2) {
  float t = ASys.DrawState[DS_HalfThick];
  // a is the segment's direction. Corners sit half a thickness to each side, at a+90 and a-90, at
  // both ends, so the quad spans the full thickness.
  float a = Atan2(x2 - x1, y1 - y2);
  float sa = Sin(a + 90), ca = Cos(a + 90);
  float sb = Sin(a - 90), cb = Cos(a - 90);
  Quad(x1 + sa * t, y1 - ca * t, x2 + sa * t, y2 - ca * t, x2 + sb * t, y2 - cb * t, x1 + sb * t,
       y1 - cb * t);
}

void VORNCore::CLSGradient(float r1, float g1, float b1, float a1, float r2, float g2, float b2,
                           float a2) {
  SetGradient(r1, g1, b1, a1, r2, g2, b2, a2);
  // The quad overshoots the virtual screen by this margin on every side: 128 with overscan, 8
  // without.
  float m = OverscanLevel > 0 ? 128 : 8;
  float w = (float)VirtW, h = (float)VirtH;
  Quad(w + m, h + m, w + m, -m, -m, -m, -m, h + m);
}
