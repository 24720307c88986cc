#include "VORNCore.h"

// Placeholder bodies: this area is not built yet.
void VORNCore::PollInput(int /*invertY*/) {}
int VORNCore::PlayKey(int /*code*/) { return 0; }
int VORNCore::PlayKeyAll(int /*code*/) { return 0; }
float VORNCore::Joy(int /*v*/) { return 0; }
void VORNCore::SetJoy(int /*v*/, float /*x*/) {}
std::string VORNCore::KeyName(int /*code*/) { return std::string(); }
void VORNCore::LockForGet() {}
int VORNCore::GetKey() { return 0; }
void VORNCore::FlushKeys() {}
void VORNCore::SetKey(int /*v*/, int /*code*/) {}
int VORNCore::KeyValue(int /*v*/, int /*row*/) { return 0; }
float VORNCore::StickX() { return 0; }
float VORNCore::StickY() { return 0; }
int VORNCore::JoyDown(int /*b*/) { return 0; }
int VORNCore::JoyDown(int /*b*/, int /*j*/) { return 0; }
float VORNCore::JoyAxis(int /*a*/) { return 0; }
float VORNCore::JoyAxis(int /*a*/, int /*j*/) { return 0; }
float VORNCore::MouseX() { return 0; }
float VORNCore::MouseY() { return 0; }
float VORNCore::MouseX(int /*p*/) { return 0; }
float VORNCore::MouseY(int /*p*/) { return 0; }
int VORNCore::MouseDown() { return 0; }
int VORNCore::MouseDown(int /*p*/) { return 0; }
int VORNCore::MouseDown_Alt() { return 0; }
int VORNCore::MouseDown_Alt(int /*p*/) { return 0; }
int VORNCore::MouseHeld() { return 0; }
int VORNCore::MouseHeld(int /*p*/) { return 0; }
float VORNCore::TouchX() { return 0; }
float VORNCore::TouchY() { return 0; }
float VORNCore::TouchX(int /*p*/) { return 0; }
float VORNCore::TouchY(int /*p*/) { return 0; }
int VORNCore::TouchDown() { return 0; }
int VORNCore::TouchDown(int /*p*/) { return 0; }
int VORNCore::TouchDown_Alt() { return 0; }
int VORNCore::TouchDown_Alt(int /*p*/) { return 0; }
int VORNCore::TouchHeld() { return 0; }
int VORNCore::TouchHeld(int /*p*/) { return 0; }
int VORNCore::mdall() { return 0; }
int VORNCore::MouseIn(float /*x*/, float /*y*/, float /*w*/, float /*h*/) { return 0; }
int VORNCore::MouseIn_Centered(float /*cx*/, float /*cy*/, float /*w*/, float /*h*/) { return 0; }
int VORNCore::MouseIn_Radius(float /*x*/, float /*y*/, float /*r*/) { return 0; }
void VORNCore::BumpCursor() {}
int VORNCore::Button(int /*img*/, float /*x*/, float /*y*/, int /*frame*/) { return 0; }
