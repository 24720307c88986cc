#include "VORNSys.h"

// Placeholder bodies: this area is not built yet.
void VORNSys::Buffer_Create(int /*slot*/, int /*size*/) {}
void VORNSys::Buffer_Fill(int /*slot*/, int /*r*/, int /*g*/, int /*b*/, int /*a*/) {}
void VORNSys::Buffer_Line(int /*slot*/, float /*x1*/, float /*y1*/, float /*x2*/, float /*y2*/, float /*r*/, float /*g*/, float /*b*/, float /*a*/) {}
void VORNSys::Buffer_Plot(int /*slot*/, float /*x*/, float /*y*/, float /*r*/, float /*g*/, float /*b*/, float /*a*/) {}
void VORNSys::Buffer_Tile(int /*dst*/, int /*src*/, float /*x*/, float /*y*/, int /*frame*/) {}
void VORNSys::GrabBuffer() {}
void VORNSys::Screenshot() {}
void VORNSys::ScreenToBuffer() {}
void VORNSys::SavePNG(const char* /*path*/, int /*slot*/, unsigned /*w*/, unsigned /*h*/) {}
