// The hand-over of each update's draw list to the renderer, and the per-frame
// entry that renders it and recomputes the virtual screen the game draws on.
#include "../platform/VORNSysInternal.h"
#include "VORNCore.h"

namespace {

// The window's aspect ratio; before the first frame has measured the
// framebuffer it is taken as the 800x600 window the game opens with, so no
// size is ever divided by zero.
float ScreenAspect() { return ASys.Aspect > 0 ? ASys.Aspect : 800.0f / 600.0f; }

}  // namespace

void VORNCore::BufferGame() {
  if (ShowFPS == 1) {
    ResetDraw();
    SetSize(0.5f);
    if (UpdateRate == 59) UpdateRate = 60;
    if (RenderRate == 59) RenderRate = 60;
    float y = ASys.VirtualW / ScreenAspect() - (iBump == 1 ? 40 : 8);
    Text(8, y,
         std::string(
             fstr("Update %ifps - Render %ifps - Polys %i", UpdateRate, RenderRate, PolyShown)),
         0.0f, 0.0f);
  }
  ASys.RenderBuffer();
  PolyShown = ASys.TriTotal;
  ASys.DrawCount = 0;
  ASys.CurrentBlend = 1;
}

void VORNCore::RenderGame(float& w, float& h) {
  RenderCountLive++;
  int now = Mills();
  if (now >= RenderRateTick + 1000 || now <= RenderRateTick - 1000) {
    RenderRateTick = now;
    RenderRate = RenderCountLive;
    RenderCountLive = 0;
  }

  ASys.RenderSys(OverscanLevel);

  w = ASys.VirtualW;
  rw2 = (int)(w / 2);
  h = ASys.VirtualW / ScreenAspect();
  rh2 = (int)(h / 2);

  // A portrait window switches to the narrower virtual screen; the new width
  // takes effect from the next frame.
  ASys.VirtualW = 800;
  ASys.PortraitScale = 1;
  if (h > w) {
    ASys.VirtualW = 512;
    ASys.PortraitScale = 800.0f / 512.0f;
  }

  // Very tall or very wide windows keep a 32-unit band outside the view.
  iBump = 0;
  if (h > 2 * w) {
    iBump = 1;
    h -= 32;
    rh2 -= 32;
  }
  if (w > 2 * h) {
    iBump = 2;
    w -= 32;
    rw2 -= 32;
  }

  ASys.CentreX = (float)rw2;
  ASys.CentreY = (float)rh2;
  VirtW = (int)w;
  VirtH = (int)h;
  ScreenW = ASys.RealW;
  ScreenH = ASys.RealH;

  ViewScale = 2 / ASys.VirtualW;
}

void VORNCore::SetWindow(int w, int h) { ASys.SetScreen(w, h); }
void VORNCore::FlipFullscreen() { ASys.FlipFull(); }
void VORNCore::Set3DS(int /*v*/) {}
