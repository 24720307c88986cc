#include "VORNCore.h"

// Placeholder bodies: this area is not built yet.
void VORNCore::CreateBuffer(int /*slot*/, int /*size*/) {}
void VORNCore::BufferCLS(int /*slot*/) {}
void VORNCore::BufferFill(int /*slot*/, int /*r*/, int /*g*/, int /*b*/, int /*a*/) {}
void VORNCore::BufferLine(int /*slot*/, float /*x1*/, float /*y1*/, float /*x2*/, float /*y2*/) {}
void VORNCore::BufferPlot(int /*slot*/, float /*x*/, float /*y*/) {}
void VORNCore::BufferTile(int /*dst*/, int /*src*/, float /*x*/, float /*y*/, int /*frame*/) {}
int VORNCore::DrawBuffer() { return 0; }
void VORNCore::CopyBuffer() {}
void VORNCore::TakeScreenshot() {}
