#include "VORNCore.h"

// Placeholder bodies: this area is not built yet.
float VORNCore::Sin(float /*d*/) { return 0; }
float VORNCore::Cos(float /*d*/) { return 0; }
float VORNCore::Atan2(float /*y*/, float /*x*/) { return 0; }
float VORNCore::aTan2(float /*y*/, float /*x*/) { return 0; }
float VORNCore::Atan2(float /*x1*/, float /*y1*/, float /*x2*/, float /*y2*/) { return 0; }
float VORNCore::aTan2(float /*x1*/, float /*y1*/, float /*x2*/, float /*y2*/) { return 0; }
float VORNCore::Mod(float /*a*/, float /*b*/) { return 0; }
float VORNCore::Abs(float /*a*/) { return 0; }
int VORNCore::Abs(int /*a*/) { return 0; }
float VORNCore::Pyth(float /*a*/, float /*b*/) { return 0; }
float VORNCore::Dist(float /*x1*/, float /*y1*/, float /*x2*/, float /*y2*/) { return 0; }
float VORNCore::WhichWayDoIGo(float /*from*/, float /*to*/) { return 0; }
float VORNCore::WhichWayDoIGo(float /*from*/, float /*to*/, float /*lo*/, float /*hi*/) { return 0; }
int VORNCore::SpiralAt(int /*x*/, int /*y*/, int /*w*/, int /*h*/) { return 0; }
int VORNCore::Collide_Point_Circle(float /*px*/, float /*py*/, float /*cx*/, float /*cy*/, float /*r*/) { return 0; }
int VORNCore::Collide_Circle_Circle(float /*x1*/, float /*y1*/, float /*r1*/, float /*x2*/, float /*y2*/, float /*r2*/) { return 0; }
int VORNCore::Collide_Line_Line(float /*x1*/, float /*y1*/, float /*x2*/, float /*y2*/, float /*x3*/, float /*y3*/, float /*x4*/, float /*y4*/) { return 0; }
int VORNCore::Collide_Rect_Rect(float /*x1*/, float /*y1*/, float /*w1*/, float /*h1*/, float /*x2*/, float /*y2*/, float /*w2*/, float /*h2*/) { return 0; }
int VORNCore::Collide_Rect_Rect_Complex(float /*x1*/, float /*y1*/, float /*w1*/, float /*h1*/, float /*x2*/, float /*y2*/, float /*w2*/, float /*h2*/) { return 0; }
