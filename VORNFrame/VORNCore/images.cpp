#include "VORNCore.h"

// Placeholder bodies: this area is not built yet.
void VORNCore::LoadImg(int /*slot*/, std::string /*name*/, int /*size*/) {}
void VORNCore::LoadImgFull(int /*slot*/, std::string /*name*/, int /*size*/) {}
void VORNCore::DrawImg(int /*img*/, float /*x*/, float /*y*/) {}
void VORNCore::DrawImg(int /*img*/, float /*x*/, float /*y*/, int /*frame*/) {}
int VORNCore::DrawImg(int /*img*/, float /*x*/, float /*y*/, int /*frame*/, float /*k*/) { return 0; }
void VORNCore::DrawBlur(int /*img*/, float /*x*/, float /*y*/) {}
void VORNCore::DrawBlur(int /*img*/, float /*x*/, float /*y*/, int /*frame*/) {}
int VORNCore::QuadImg(int /*img*/, float /*x1*/, float /*y1*/, float /*x2*/, float /*y2*/, float /*x3*/, float /*y3*/, float /*x4*/, float /*y4*/, int /*frame*/) { return 0; }
void VORNCore::Smooth(int /*n*/) {}
void VORNCore::SetSmooth(int /*n*/) {}
