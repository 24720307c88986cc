// The game-facing input calls: the per-update poll, virtual and hard-wired
// keys, bindings, pointer reads and hit tests.
#include <cstdio>

#include "../platform/VORNSysInternal.h"
#include "VORNCore.h"

// Each of ten pointers owns ten floats of Touch, so pointer 3 starts at Touch[30]; a number
// outside 0 to 9 reads a zeroed row, giving 0 for every field.
static const float* Pointer(int p) {
  static const float none[10] = {0};
  return (p >= 0 && p < 10) ? &ASys.Touch[p * 10] : none;
}

// Each joystick owns a hundred floats, buttons from entry 0 and axes from entry 50; it counts as
// live only while entries 98 and 99 are both exactly 1.
static bool LiveJoy(int j) {
  if (j < 0 || j > 3) return false;
  const float* js = &ASys.JoyState[j * 100];
  return js[98] == 1.0f && js[99] == 1.0f;
}

void VORNCore::PollInput(int invertY) {
  UpdateCountLive++;
  int now = Mills();
  // The rate is the number of polls since the last reset at least a second ago; a clock that jumps
  // back a second or more also restarts the count.
  if (now >= UpdateRateTick + 1000 || now <= UpdateRateTick - 1000) {
    UpdateRateTick = now;
    UpdateRate = UpdateCountLive;
    UpdateCountLive = 0;
  }

  ASys.PollInputB(invertY);

  // The toggle flips only on the press: DebugToggle stays 1 while key 68 is held, so holding it
  // does not flip ShowFPS on every poll. Key 64 works the same way.
  if (ASys.Keyv[68]) {
    if (!DebugToggle) ShowFPS = 1 - ShowFPS;
    DebugToggle = 1;
  } else {
    DebugToggle = 0;
  }
  if (ASys.Keyv[64]) {
    if (!ScreenshotToggle) ScreenshotMode = 1 - ScreenshotMode;
    ScreenshotToggle = 1;
  } else {
    ScreenshotToggle = 0;
  }

  // Only a value of exactly 1 sets GameBreak, and nothing here clears it.
  if (ASys.Keyv[100] == 1) GameBreak = 1;
  Active = ASys.Keyv[63];

  snprintf(ASys.ScreenshotName, sizeof(ASys.ScreenshotName), "%s/Screenshot_%i_%s.png", SaveHome(),
           GameNum, DateTime_fileb().c_str());
}

int VORNCore::PlayKey(int code) {
  int result = (code >= 0 && code < 128) ? ASys.Keyv[code] : 0;
  // Codes outside 0 to 127 read as 0. Joysticks are mixed in only when MixJoy is 1 and the code is
  // 99 or less; a live joystick can set the result but never clears a key already down.
  if (MixJoy != 1 || code > 99) return result;
  for (int j = 0; j < 4; j++) {
    if (!LiveJoy(j)) continue;
    const float* js = &ASys.JoyState[j * 100];
    auto but = [js](int b) { return js[b] > 0.5f; };
    float ax0 = js[50], ax1 = js[51];
    bool on = false;
    switch (code) {
      // Directions take a button or the stick past half way: code 0 is on with button 10 or axis 1
      // below -0.5.
      case 0:
        on = but(10) || ax1 < -0.5f;
        break;
      case 3:
        on = but(13) || ax0 < -0.5f;
        break;
      case 5:
        on = but(11) || ax0 > 0.5f;
        break;
      case 8:
        on = but(12) || ax1 > 0.5f;
        break;
      case 10:
      case 11:
      case 12:
      case 13:
      case 14:
      case 15:
        // Codes 10 to 15 are buttons 0 to 5.
        on = but(code - 10);
        break;
      case 98:
        on = but(7);
        break;
      case 99:
        on = but(6);
        break;
      default:
        break;
    }
    if (on) result = 1;
  }
  return result;
}

int VORNCore::PlayKeyAll(int code) { return PlayKey(code); }

float VORNCore::Joy(int v) { return ASys.vKey(v); }

void VORNCore::SetJoy(int v, float x) {
  if (x < 0) x = 0;
  if (x > 1) x = 1;
  ASys.SetJoy_Sys(v, x);
}

std::string VORNCore::KeyName(int code) { return ASys.ButtonName(code); }
void VORNCore::LockForGet() { ASys.LockAll(); }
int VORNCore::GetKey() { return ASys.AnyKey(); }
void VORNCore::FlushKeys() { ASys.ClearKeys(); }
void VORNCore::SetKey(int v, int code) { ASys.DefineKey(v, code); }

int VORNCore::KeyValue(int v, int row) {
  // The bindings table is 64 rows of 16 entries, row by row; out-of-range arguments give 0.
  if (v < 0 || v > 15 || row < 0 || row > 63) return 0;
  return ASys.redef[row * 16 + v];
}

float VORNCore::StickX() {
  float s = 0;
  // The axes of all live joysticks are added, so two sticks held fully right give 2.
  for (int j = 0; j < 4; j++)
    if (LiveJoy(j)) s += ASys.JoyState[j * 100 + 50];
  return s;
}

float VORNCore::StickY() {
  float s = 0;
  for (int j = 0; j < 4; j++)
    if (LiveJoy(j)) s += ASys.JoyState[j * 100 + 51];
  return s;
}

int VORNCore::JoyDown(int b) { return JoyDown(b, 0); }

int VORNCore::JoyDown(int b, int j) {
  if (!LiveJoy(j) || b < 0 || b > 44) return 0;
  return ASys.JoyState[j * 100 + b] > 0.5f ? 1 : 0;
}

float VORNCore::JoyAxis(int a) { return JoyAxis(a, 0); }

float VORNCore::JoyAxis(int a, int j) {
  if (!LiveJoy(j) || a < 0 || a > 44) return 0;
  return ASys.JoyState[j * 100 + 50 + a];
}

float VORNCore::MouseX() { return MouseX(0); }
float VORNCore::MouseY() { return MouseY(0); }
float VORNCore::MouseX(int p) { return Pointer(p)[1]; }
float VORNCore::MouseY(int p) { return Pointer(p)[2]; }
int VORNCore::MouseDown() { return MouseDown(0); }
int VORNCore::MouseDown(int p) { return (int)Pointer(p)[5]; }
int VORNCore::MouseDown_Alt() { return MouseDown_Alt(0); }
int VORNCore::MouseDown_Alt(int p) { return (int)Pointer(p)[6]; }
int VORNCore::MouseHeld() { return MouseHeld(0); }
int VORNCore::MouseHeld(int p) { return (int)Pointer(p)[7]; }
float VORNCore::TouchX() { return MouseX(0); }
float VORNCore::TouchY() { return MouseY(0); }
float VORNCore::TouchX(int p) { return MouseX(p); }
float VORNCore::TouchY(int p) { return MouseY(p); }
int VORNCore::TouchDown() { return MouseDown(0); }
int VORNCore::TouchDown(int p) { return MouseDown(p); }
int VORNCore::TouchDown_Alt() { return MouseDown_Alt(0); }
int VORNCore::TouchDown_Alt(int p) { return MouseDown_Alt(p); }
int VORNCore::TouchHeld() { return MouseHeld(0); }
int VORNCore::TouchHeld(int p) { return MouseHeld(p); }

int VORNCore::mdall() {
  for (int p = 0; p < 10; p++)
    if (Pointer(p)[5] != 0.0f) return 1;
  return 0;
}

int VORNCore::MouseIn(float x, float y, float w, float h) {
  for (int p = 0; p < 10; p++) {
    float px = Pointer(p)[1], py = Pointer(p)[2];
    // A pointer with both coordinates at or below 0 is taken as absent and skipped. The result is
    // the pointer number plus one, so 0 means none inside.
    if (px <= 0 && py <= 0) continue;
    if (px >= x && px <= x + w && py >= y && py <= y + h) return p + 1;
  }
  return 0;
}

int VORNCore::MouseIn_Centered(float cx, float cy, float w, float h) {
  return MouseIn(cx - w / 2, cy - h / 2, w, h);
}

int VORNCore::MouseIn_Radius(float x, float y, float r) {
  for (int p = 0; p < 10; p++) {
    float px = Pointer(p)[1], py = Pointer(p)[2];
    if (px <= 0 && py <= 0) continue;
    if ((px - x) * (px - x) + (py - y) * (py - y) <= r * r) return p + 1;
  }
  return 0;
}

void VORNCore::BumpCursor() { ASys.BumpCursorSys(); }

int VORNCore::Button(int img, float x, float y, int frame) {
  if (img < 0 || img > 99) return 0;
  // The hit square has side ViewScale times the draw size times the image's ImgFramePx, centred on
  // x, y; the same pointer found inside must also be down.
  float side = ViewScale * ASys.DrawState[DS_SizeX] * ImgFramePx[img];
  DrawImg(img, x, y, frame);
  int n = MouseIn_Centered(x, y, side, side);
  if (n == 0 || MouseDown(n - 1) == 0) return 0;
  return n;
}
