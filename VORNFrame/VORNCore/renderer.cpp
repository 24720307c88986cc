#include "VORNCore.h"

// Placeholder bodies: this area is not built yet.
void VORNCore::BufferGame() {}
void VORNCore::RenderGame(float& /*w*/, float& /*h*/) {}
void VORNCore::SetWindow(int /*w*/, int /*h*/) {}
void VORNCore::FlipFullscreen() {}
void VORNCore::Set3DS(int /*v*/) {}
