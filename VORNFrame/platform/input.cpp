#include "VORNSys.h"

int ignorePress[1024];
int Wireframe;
int UpdateCountLive;
int DebugToggle;
int ScreenshotToggle;

// Placeholder bodies: this area is not built yet.
void VORNSys::PollInputB(int /*invertY*/) {}
void VORNSys::FlushKeys() {}
int VORNSys::IsBut(int /*i*/) { return 0; }
float VORNSys::vKey(int /*v*/) { return 0; }
float VORNSys::vKey(int /*v*/, int /*p*/) { return 0; }
void VORNSys::SetJoy_Sys(int /*i*/, float /*x*/) {}
void VORNSys::ClearKeys() {}
void VORNSys::DefineKey(int /*v*/, int /*code*/) {}
void VORNSys::LockAll() {}
int VORNSys::AnyKey() { return 0; }
void VORNSys::PollRedef() {}
std::string VORNSys::ButtonName(int /*code*/) { return std::string(); }
void VORNSys::BumpCursorSys() {}
