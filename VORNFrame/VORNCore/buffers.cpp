// Pixel buffers, the screen snapshot and screenshots: the core side, which
// hands the work to the platform layer with the current drawing colour.
#include "../platform/VORNSysInternal.h"
#include "VORNCore.h"

void VORNCore::CreateBuffer(int slot, int size) { ASys.Buffer_Create(slot, size); }
void VORNCore::BufferCLS(int slot) { ASys.Buffer_Fill(slot, 0, 0, 0, 0); }

void VORNCore::BufferFill(int slot, int r, int g, int b, int a) {
  ASys.Buffer_Fill(slot, r, g, b, a);
}

// Lines and plots use colour B of the drawing state.
void VORNCore::BufferLine(int slot, float x1, float y1, float x2, float y2) {
  const float* c = &ASys.DrawState[DS_ColB];
  ASys.Buffer_Line(slot, x1, y1, x2, y2, c[1], c[2], c[3], c[0]);
}

void VORNCore::BufferPlot(int slot, float x, float y) {
  const float* c = &ASys.DrawState[DS_ColB];
  ASys.Buffer_Plot(slot, x, y, c[1], c[2], c[3], c[0]);
}

void VORNCore::BufferTile(int dst, int src, float x, float y, int frame) {
  ASys.Buffer_Tile(dst, src, x, y, frame);
}

// Draws the last snapshot over the whole virtual screen.
int VORNCore::DrawBuffer() {
  if (ImgFrames[102] == -1 || !SnapshotTaken) {
    Debuglog(LOG_PreviousBufferMissing);
    return -1;
  }
  if (ASys.DrawCount < 0) ASys.DrawCount = 0;
  if (ASys.DrawCount >= kDrawListMax) return ASys.DrawCount;
  double* r = &ASys.DrawList[ASys.DrawCount * kDrawSlots];
  r[0] = DK_Image;
  r[1] = 0;
  r[2] = 0;
  r[3] = ASys.DrawState[DS_SizeX];
  r[4] = ASys.DrawState[DS_SizeY];
  r[27] = 0;
  r[28] = 102;
  r[29] = 0;
  Getdef(ASys.DrawCount * kDrawSlots);
  return ++ASys.DrawCount;
}

void VORNCore::CopyBuffer() { ASys.GrabBuffer(); }
void VORNCore::TakeScreenshot() { ASys.Screenshot(); }
