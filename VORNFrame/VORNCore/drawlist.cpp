#include "VORNCore.h"

// Placeholder bodies: this area is not built yet.
void VORNCore::ResetDraw() {}
void VORNCore::SetSize(float /*s*/) {}
void VORNCore::SetSize(float /*sx*/, float /*sy*/) {}
void VORNCore::SetRot(float /*a*/) {}
void VORNCore::SetLineThickness(float /*t*/) {}
void VORNCore::Thick(float /*t*/) {}
void VORNCore::Width(float /*t*/) {}
void VORNCore::SetLineWidth(float /*t*/) {}
void VORNCore::SetLineThick(float /*t*/) {}
void VORNCore::SetCol(float /*r*/, float /*g*/, float /*b*/) {}
void VORNCore::SetCol(float /*r*/, float /*g*/, float /*b*/, float /*a*/) {}
void VORNCore::SetGradient(float /*r1*/, float /*g1*/, float /*b1*/, float /*a1*/, float /*r2*/, float /*g2*/, float /*b2*/, float /*a2*/) {}
void VORNCore::Alpha(float /*a*/) {}
void VORNCore::SetAlpha(float /*a*/) {}
void VORNCore::Ink(int /*n*/) {}
void VORNCore::InkRot(float /*h*/) {}
void VORNCore::InkRot(float /*h*/, float /*s*/) {}
void VORNCore::InkRot(float /*h*/, float /*s*/, float /*v*/) {}
void VORNCore::HSV2RGB(double /*h*/, double /*s*/, double /*v*/) {}
void VORNCore::SetDepth(float /*d*/) {}
void VORNCore::SetDepth(float /*a*/, float /*b*/) {}
void VORNCore::Depth(float /*d*/) {}
void VORNCore::Depth(float /*a*/, float /*b*/) {}
float VORNCore::GetCol(int /*i*/) { return 0; }
void VORNCore::SetCLS(float /*r*/, float /*g*/, float /*b*/) {}
void VORNCore::CLS(float /*r*/, float /*g*/, float /*b*/) {}
void VORNCore::FadeCLS(float /*r*/, float /*g*/, float /*b*/, float /*d*/) {}
void VORNCore::SetCLSRot(float /*p*/, float /*lo*/, float /*hi*/) {}
void VORNCore::SetBlend(int /*m*/) {}
void VORNCore::Rect(float /*x*/, float /*y*/, float /*w*/, float /*h*/) {}
void VORNCore::Rect(float /*x*/, float /*y*/, float /*s*/) {}
void VORNCore::Plot(float /*x*/, float /*y*/) {}
void VORNCore::Rect_UL(float /*x*/, float /*y*/, float /*s*/) {}
void VORNCore::Rect_UL(float /*x*/, float /*y*/, float /*w*/, float /*h*/) {}
void VORNCore::Oval(float /*x*/, float /*y*/, float /*w*/, float /*h*/) {}
void VORNCore::Oval(float /*x*/, float /*y*/, float /*r*/) {}
void VORNCore::Circle(float /*x*/, float /*y*/, float /*r*/) {}
void VORNCore::Circle(float /*x*/, float /*y*/, float /*w*/, float /*h*/) {}
void VORNCore::Oval_UL(float /*x*/, float /*y*/, float /*w*/, float /*h*/) {}
void VORNCore::Oval_UL(float /*x*/, float /*y*/, float /*r*/) {}
void VORNCore::Circle_UL(float /*x*/, float /*y*/, float /*r*/) {}
void VORNCore::Quad(float /*x1*/, float /*y1*/, float /*x2*/, float /*y2*/, float /*x3*/, float /*y3*/, float /*x4*/, float /*y4*/) {}
int VORNCore::FullTri(float /*x1*/, float /*y1*/, float /*x2*/, float /*y2*/, float /*x3*/, float /*y3*/) { return 0; }
void VORNCore::Tri(float /*x*/, float /*y*/, float /*w*/, float /*h*/) {}
int VORNCore::Tri_Fix(float /*x*/, float /*y*/, float /*w*/, float /*h*/, float /*f*/) { return 0; }
int VORNCore::Fan(float /*x*/, float /*y*/, float /*r*/) { return 0; }
void VORNCore::Line(float /*x1*/, float /*y1*/, float /*x2*/, float /*y2*/) {}
void VORNCore::CLSGradient(float /*r1*/, float /*g1*/, float /*b1*/, float /*a1*/, float /*r2*/, float /*g2*/, float /*b2*/, float /*a2*/) {}
void VORNCore::Getdef(int /*i*/) {}
