#include "VORNSys.h"

std::vector<unsigned char> Image[kImageSlots];
std::vector<unsigned char> ImageBlur[kImageSlots];
int ImgFrames[kImageSlots];
int iFramesW[kImageSlots];
float iFramesWz[kImageSlots];
int iSize[kImageSlots];
int ImgFramePx[kImageSlots];
float ImgScale[kImageSlots];
int SnapshotTaken;

// Placeholder bodies: this area is not built yet.
void VORNSys::GetPNG(int /*slot*/, const char* /*path*/, unsigned /*size*/) {}
