#include "VORNSys.h"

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

// Placeholder bodies: this area is not built yet.
void VORNSys::RenderBuffer() {}
void VORNSys::RenderSys(float /*overscan*/) {}
void VORNSys::RenderRect(int /*i*/) {}
void VORNSys::RenderQuad(int /*i*/) {}
void VORNSys::RenderTri(int /*i*/) {}
void VORNSys::RenderOval(int /*i*/) {}
void VORNSys::RenderFan(int /*i*/) {}
void VORNSys::RenderImage(int /*i*/) {}
void VORNSys::RenderQuadImage(int /*i*/) {}
void VORNSys::RenderImageBlur(int /*i*/) {}
