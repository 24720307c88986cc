// Key and controller redefinition: a pad whose parts light up while held,
// a cursor over its parts, capture of the next key or button for the chosen
// part, a timed test period and "Save".
#include <cstdio>

#include "MyGame.h"

namespace {

// Virtual key under each cursor place of the pad; -1 past a row's end.
const int kPadKeys[5][4] = {
    {VK_LeftShoulder, VK_RightShoulder, -1, -1},
    {VK_Up, VK_Button4, -1, -1},
    {VK_Left, VK_Right, VK_Button3, VK_Button2},
    {VK_Down, VK_Button1, -1, -1},
    {VK_Back, VK_Start, -1, -1},
};
enum { kSaveRow = -2, kTestRow = -1 };

const int kCaptureSteps = 359;
const int kTestSteps = 359;

// KeyLock and MouseLock slots of the page.
enum {
  kNavLatch = 0,     // KeyLock: navigation
  kCapture = 66,     // KeyLock: 0 navigating, 1 waiting for button 1 to go up, 2 capturing
  kEscLatch = 99,    // KeyLock: the Escape key
  kClickLatch = 66,  // MouseLock: clicks on the page
};

const char* PartName(int v) {
  switch (v) {
    case VK_Up:
      return "Up";
    case VK_Right:
      return "Right";
    case VK_Down:
      return "Down";
    case VK_Left:
      return "Left";
    case VK_Start:
      return "Start";
    case VK_Back:
      return "Back/Select";
    case VK_Button1:
      return "Button 1";
    case VK_Button2:
      return "Button 2";
    case VK_Button3:
      return "Button 3";
    case VK_Button4:
      return "Button 4";
    case VK_LeftShoulder:
      return "Left Shoulder";
    case VK_RightShoulder:
      return "Right Shoulder";
    default:
      return "";
  }
}

int LastColumn(int row) {
  if (row < 0) return 0;
  return row == 2 ? 3 : 1;
}

// Where each part of the pad stands, for drawing and for the pointer.
struct PadPart {
  int key;
  float dx, dy;  // from the pad's centre
};
const PadPart kDirections[4] = {
    {VK_Up, -150, -40}, {VK_Right, -110, 0}, {VK_Down, -150, 40}, {VK_Left, -190, 0}};
const PadPart kFaces[4] = {
    {VK_Button1, 150, 40}, {VK_Button2, 190, 0}, {VK_Button3, 110, 0}, {VK_Button4, 150, -40}};
const float kFaceDark[4][3] = {{0, 40, 0}, {40, 0, 0}, {40, 40, 0}, {0, 40, 40}};
const float kFaceLit[4][3] = {{0, 140, 0}, {140, 0, 0}, {140, 140, 0}, {0, 140, 140}};
const float kFaceLabel[4][3] = {{0, 60, 0}, {60, 0, 0}, {60, 60, 0}, {0, 60, 60}};

// The cursor place of a virtual key of the pad.
bool PlaceOf(int key, int& row, int& column) {
  for (int r = 0; r < 5; r++)
    for (int c = 0; c < 4; c++)
      if (kPadKeys[r][c] == key) {
        row = r;
        column = c;
        return true;
      }
  return false;
}

void LeaveRedefine(MyGame& g) {
  g.Overlay = OV_Options;
  g.Save();
  g.LockKeys();
  g.TestTimer = 0;
  g.CaptureTimer = 0;
}

void Countdown(MyGame& g, int timer) {
  if (timer <= 0) return;
  g.ResetDraw();
  g.SetSize(2);
  float a = (timer % 60) * 6.0f;
  g.SetCol(100, 255, 100, 1);
  g.Circle(g.jscrWide / 2 + 48 * g.Sin(a), g.jscrHigh / 2 - 48 * g.Cos(a), 6);
  g.SetCol(255, 100, 100, 1);
  g.Text(g.jscrWide / 2, g.jscrHigh / 2, std::string(g.fstr("%i", timer / 60)), 1);
}

}  // namespace

void MyGame::RedefineKeys() {
  const float cx = jscrWide / 2, cy = jscrHigh - 112;
  AddPlatBG();
  ResetDraw();

  if (RedefRow < kSaveRow) RedefRow = 4;
  if (RedefRow > 4) RedefRow = kSaveRow;
  if (RedefColumn < 0) RedefColumn = 0;
  if (RedefColumn > LastColumn(RedefRow)) RedefColumn = LastColumn(RedefRow);
  int selected = RedefRow >= 0 ? kPadKeys[RedefRow][RedefColumn] : RedefRow;

  if (MouseDownAll == 0) MouseLock[kClickLatch] = 0;
  bool click = MouseDownAll > 0 && MouseLock[kClickLatch] == 0;
  int clicked = -100;  // the pad part or button clicked this step

  // ---- The pad ----
  const float hi[3] = {40, 140, 200};
  for (int side = 0; side < 2; side++) {
    int key = side == 0 ? VK_LeftShoulder : VK_RightShoulder;
    float x = cx + (side == 0 ? -153 : 153), y = cy - 16;
    float r = Joy(key) > 0.5f ? 100 : 96;
    ResetDraw();
    if (selected == key) {
      r = 102;
      SetCol(40, 120, 200, 1);
    } else {
      SetCol(140, 140, 140, 1);
    }
    Circle(x, y, r);
    // Only the rim above the grip shows.
    if (click && MouseIn_Radius(x, y, 96) &&
        !MouseIn_Radius(cx + (side == 0 ? -150 : 150), cy, 100))
      clicked = key;
  }
  ResetDraw();
  SetCol(170, 170, 170, 1);
  Rect(cx, cy - 5, 290, 190);
  Circle(cx - 150, cy, 100);
  Circle(cx + 150, cy, 100);

  SetCol(40, 40, 40, 1);
  Rect(cx - 150, cy, 40, 40);
  for (const PadPart& p : kDirections) {
    float side = Joy(p.key) > 0.5f ? 50 : 40;
    if (selected == p.key)
      SetCol(hi[0], hi[1], hi[2], 1);
    else
      SetCol(40, 40, 40, 1);
    Rect(cx + p.dx, cy + p.dy, side);
    if (click && MouseIn_Centered(cx + p.dx, cy + p.dy, 40, 40)) clicked = p.key;
  }
  for (int f = 0; f < 4; f++) {
    const PadPart& p = kFaces[f];
    bool lit = selected == p.key;
    const float* c = lit ? kFaceLit[f] : kFaceDark[f];
    float x = cx + p.dx, y = cy + p.dy;
    ResetDraw();
    SetCol(c[0], c[1], c[2], 1);
    Circle(x, y, Joy(p.key) > 0.5f ? 32 : 24);
    const float* t = lit ? hi : kFaceLabel[f];
    SetCol(t[0], t[1], t[2], 1);
    Text(x - 2, y + 2, std::string(fstr("%i", f + 1)), 1);
    if (click && MouseIn_Radius(x, y, 24)) clicked = p.key;
  }
  for (int s = 0; s < 2; s++) {
    int key = s == 0 ? VK_Start : VK_Back;
    float x = cx + (s == 0 ? 26 : -26), y = cy + 52;
    float size = Joy(key) > 0.5f ? 32 : 24;
    ResetDraw();
    if (selected == key)
      SetCol(hi[0], hi[1], hi[2], 1);
    else
      SetCol(40, 40, 40, 1);
    SetRot(s == 0 ? 90 : -90);
    Tri(x, y, size, size * 0.667f);
    SetRot(0);
    if (click && MouseIn_Centered(x, y, 24, 24)) clicked = key;
  }
  ResetDraw();

  // ---- Escape: cancels a capture, otherwise leaves ----
  bool escape = false;
  if (PlayKey(HK_Escape) == 0) KeyLock[kEscLatch] = 0;
  if (PlayKey(HK_Escape) != 0 && KeyLock[kEscLatch] == 0) {
    KeyLock[kEscLatch] = 1;
    escape = true;
  }

  // ---- Capture ----
  if (KeyLock[kCapture] == 1 && PlayKeyAll(HK_Button1) == 0) KeyLock[kCapture] = 0;
  if (KeyLock[kCapture] == 2) {
    int code = GetKey();
    // The developer keys (rate overlay, screenshot mode, quit, wireframe,
    // screenshot, fullscreen) keep their own meaning: pressing one, say to
    // take a screenshot of the prompt, binds nothing.
    if (code == Key_F1 || code == Key_F2 || code == Key_F4 || code == Key_F9 || code == Key_F10 ||
        code == Key_F11)
      code = -1;
    CaptureDelay -= 1;
    if (CaptureDelay >= 0) LockForGet();
    if (escape) {
      // Escape is the way out of the prompt, never a binding.
      KeyLock[kCapture] = 0;
      KeyLock[kNavLatch] = 1;
      escape = false;
    } else if (code > 0 && CaptureDelay < 0) {
      KeyLock[kCapture] = 0;
      // The key just caught may be a navigation key: it acts only once let
      // go and pressed again.
      KeyLock[kNavLatch] = 1;
      printf(LOG_ButtonCaught "%i\n", code);
      fflush(stdout);
      if (selected >= 0) SetKey(selected, code);
    }
    CaptureTimer -= 1;
    // Time is up after the 359th update of the capture.
    if (CaptureTimer <= 0) KeyLock[kCapture] = 0;
    if (KeyLock[kCapture] == 2) {
      SetSize(2);
      Text(jscrWide / 2, jscrHigh * 0.5f - 48, std::string("Hit button for"), 1);
      Text(jscrWide / 2, jscrHigh * 0.5f + 48, std::string(PartName(selected)), 1);
      ResetDraw();
    }
  }
  if (KeyLock[kCapture] == 0) CaptureTimer = 0;

  if (escape) {
    LeaveRedefine(*this);
    return;
  }

  // ---- Navigation ----
  // The latch is let go whenever the keys are, during a test or capture
  // too, so the first press after one is not lost.
  bool up = PlayKeyAll(HK_Up) != 0, left = PlayKeyAll(HK_Left) != 0,
       right = PlayKeyAll(HK_Right) != 0;
  bool down = PlayKeyAll(HK_Down) != 0, button = PlayKeyAll(HK_Button1) != 0;
  if (!up && !left && !right && !down && !button) KeyLock[kNavLatch] = 0;
  if (KeyLock[kCapture] == 0 && TestTimer == 0 && CaptureTimer == 0) {
    int act = -100;  // the place button 1 or a click acts on
    if (KeyLock[kNavLatch] == 0) {
      if (up || down || left || right || button) KeyLock[kNavLatch] = 1;
      if (up) RedefRow -= 1;
      if (down) RedefRow += 1;
      if (left) RedefColumn -= 1;
      if (right) RedefColumn += 1;
      if (button && !up && !down && !left && !right) act = selected;
    }

    // The buttons.
    for (int b = 0; b < 2; b++) {
      int row = b == 0 ? kTestRow : kSaveRow;
      float y = cy - (b == 0 ? 160 : 200);
      ResetDraw();
      if (selected == row)
        SetCol(0, 100, 200, 1);
      else
        SetGradient(0, 120, 120, 1, 0, 60, 120, 1);
      Rect(cx, y, 200, 32);
      if (b == 0)
        SetGradient(255, 255, 0, 1, 255, 0, 0, 1);
      else
        SetGradient(255, 255, 0, 1, 255, 128, 0, 1);
      Text(cx, y, std::string(b == 0 ? "Test" : "Save"), 1);
      if (click && MouseIn_Centered(cx, y, 200, 32)) clicked = row;
    }
    ResetDraw();

    // A click highlights a place; a click on the highlighted one uses it.
    if (clicked != -100) {
      MouseLock[kClickLatch] = 1;
      if (clicked == selected) {
        act = selected;
      } else if (clicked < 0) {
        RedefRow = clicked;
        RedefColumn = 0;
      } else {
        PlaceOf(clicked, RedefRow, RedefColumn);
      }
      PlaySFX(SFX_Move, 1.0f);
    }

    if (act >= 0) {
      CaptureDelay = 2;
      KeyLock[kCapture] = 2;
      CaptureTimer = kCaptureSteps;
    } else if (act == kTestRow) {
      TestTimer = kTestSteps;
    } else if (act == kSaveRow) {
      LeaveRedefine(*this);
      return;
    }
  }

  // ---- Bindings of the selected part, newest first ----
  if (selected >= 0) {
    ResetDraw();
    SetSize(0.8f);
    float y = cy - 128;
    for (int row = 63; row >= 0; row--) {
      int code = KeyValue(selected, row);
      if (code <= 0) continue;
      std::string name = KeyName(code);
      if (name == "N/A") continue;
      Text(8, y, name, 0);
      y -= 24;
    }
  }

  // ---- Countdowns ----
  TestTimer -= 1;
  Countdown(*this, TestTimer);
  Countdown(*this, CaptureTimer);
  if (TestTimer < 0) TestTimer = 0;
  if (CaptureTimer < 0) CaptureTimer = 0;

  // ---- Stick monitor ----
  ResetDraw();
  for (int s = 0; s < 2; s++) {
    float x = cx + (s == 0 ? -160 : 160), y = cy - 160;
    SetCol(255, 255, 255, 0.15f);
    Circle(x, y, 32);
    Rect(x, y, 64, 64);
    float jx =
        s == 0 ? Joy(VK_Right) - Joy(VK_Left) : Joy(VK_RightStickRight) - Joy(VK_RightStickLeft);
    float jy = s == 0 ? Joy(VK_Down) - Joy(VK_Up) : Joy(VK_RightStickDown) - Joy(VK_RightStickUp);
    SetCol(255, 100, 100, 1);
    Rect(x + 32 * jx, y + 32 * jy, 6, 6);
  }
  SetRot(0);
  ResetDraw();
}

// The bindings a new player starts with: arrows, the number pad, WASD and
// the letter rows for the keyboard, then every controller. The order is the
// binding history (newest last), so it decides which bindings a seventeenth
// one would push out.
void MyGame::KeyDefaults() {
  SetKey(VK_Up, Key_Up);
  SetKey(VK_Right, Key_Right);
  SetKey(VK_Down, Key_Down);
  SetKey(VK_Left, Key_Left);

  SetKey(VK_Up, Key_KP8);
  SetKey(VK_Right, Key_KP6);
  SetKey(VK_Down, Key_KP5);
  SetKey(VK_Left, Key_KP4);

  SetKey(VK_Button1, Key_Z);
  SetKey(VK_Button2, Key_X);
  SetKey(VK_Button3, Key_C);
  SetKey(VK_Button4, Key_V);
  SetKey(VK_LeftShoulder, Key_B);
  SetKey(VK_RightShoulder, Key_N);

  SetKey(VK_Up, Key_W);
  SetKey(VK_Right, Key_D);
  SetKey(VK_Down, Key_S);
  SetKey(VK_Left, Key_A);

  SetKey(VK_Button1, Key_K);
  SetKey(VK_Button2, Key_L);

  SetKey(VK_Button3, Key_J);
  SetKey(VK_Button4, Key_I);
  SetKey(VK_LeftShoulder, Key_U);
  SetKey(VK_RightShoulder, Key_O);

  SetKey(VK_Button1, Key_Space);
  SetKey(VK_Button1, Key_Enter);
  SetKey(VK_Button1, Key_KPEnter);

  SetKey(VK_Button2, Key_LeftControl);
  SetKey(VK_Button2, Key_RightControl);
  SetKey(VK_Button3, Key_LeftAlt);
  SetKey(VK_Button3, Key_RightAlt);

  SetKey(VK_Button4, Key_LeftShift);
  SetKey(VK_Button4, Key_RightShift);

  SetKey(VK_Start, Key_Escape);
  SetKey(VK_Back, Key_Backspace);

  // Controllers: the pad's direction buttons, the face buttons in order,
  // the shoulders, then Start and Back.
  for (int j = 0; j < 4; j++) {
    int b = 500 + 100 * j;
    for (int v = 0; v < 4; v++) SetKey(v, b + 10 + v);
    SetKey(VK_Button1, b + 0);
    for (int v = 11; v <= 15; v++) SetKey(v, b + v - 10);
    SetKey(VK_Start, b + 7);
    SetKey(VK_Back, b + 6);
  }
}
