#include "VORNCore.h"

struct timeval starttick;
struct timeval curtick;
int GameStartTime;
int RenderThread;

// Placeholder bodies: this area is not built yet.
void VORNCore::Begin(int /*num*/, std::string /*title*/) {}
void VORNCore::Terminate() {}
int VORNCore::Mills() { return 0; }
int VORNCore::StartTick() { return 0; }
void VORNCore::Rest(int /*ms*/) {}
void VORNCore::SetNum(int /*n*/) {}
int VORNCore::GetNum() { return 0; }
