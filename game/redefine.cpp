// Key and controller redefinition: a pad whose parts light up while held,
// a cursor over its parts, capture of the next key or button for the chosen
// part, a timed test period and "Save".
#include <GLFW/glfw3.h>

#include <cstdio>

#include "MyGame.h"

namespace {

// Virtual key under each cursor place of the pad; -1 past a row's end.
const int kPadKeys[5][4] = {
    {14, 15, -1, -1}, {0, 13, -1, -1}, {3, 1, 12, 11}, {2, 10, -1, -1}, {9, 8, -1, -1},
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
    case 0:
      return "Up";
    case 1:
      return "Right";
    case 2:
      return "Down";
    case 3:
      return "Left";
    case 8:
      return "Start";
    case 9:
      return "Back/Select";
    case 10:
      return "Button 1";
    case 11:
      return "Button 2";
    case 12:
      return "Button 3";
    case 13:
      return "Button 4";
    case 14:
      return "Left Shoulder";
    case 15:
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
const PadPart kDirections[4] = {{0, -150, -40}, {1, -110, 0}, {2, -150, 40}, {3, -190, 0}};
const PadPart kFaces[4] = {{10, 150, 40}, {11, 190, 0}, {12, 110, 0}, {13, 150, -40}};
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
  g.Overlay = 1;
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
    int key = side == 0 ? 14 : 15;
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
    int key = s == 0 ? 8 : 9;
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
  if (PlayKey(99) == 0) KeyLock[kEscLatch] = 0;
  if (PlayKey(99) != 0 && KeyLock[kEscLatch] == 0) {
    KeyLock[kEscLatch] = 1;
    escape = true;
  }

  // ---- Capture ----
  if (KeyLock[kCapture] == 1 && PlayKeyAll(10) == 0) KeyLock[kCapture] = 0;
  if (KeyLock[kCapture] == 2) {
    int code = GetKey();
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
      printf("Button Caught %i\n", code);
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
  bool up = PlayKeyAll(0) != 0, left = PlayKeyAll(3) != 0, right = PlayKeyAll(5) != 0;
  bool down = PlayKeyAll(8) != 0, button = PlayKeyAll(10) != 0;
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
      PlaySFX(99, 1.0f);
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
    float jx = s == 0 ? Joy(1) - Joy(3) : Joy(5) - Joy(7);
    float jy = s == 0 ? Joy(2) - Joy(0) : Joy(6) - Joy(4);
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
  SetKey(0, GLFW_KEY_UP);
  SetKey(1, GLFW_KEY_RIGHT);
  SetKey(2, GLFW_KEY_DOWN);
  SetKey(3, GLFW_KEY_LEFT);

  SetKey(0, GLFW_KEY_KP_8);
  SetKey(1, GLFW_KEY_KP_6);
  SetKey(2, GLFW_KEY_KP_5);
  SetKey(3, GLFW_KEY_KP_4);

  SetKey(10, GLFW_KEY_Z);
  SetKey(11, GLFW_KEY_X);
  SetKey(12, GLFW_KEY_C);
  SetKey(13, GLFW_KEY_V);
  SetKey(14, GLFW_KEY_B);
  SetKey(15, GLFW_KEY_N);

  SetKey(0, GLFW_KEY_W);
  SetKey(1, GLFW_KEY_D);
  SetKey(2, GLFW_KEY_S);
  SetKey(3, GLFW_KEY_A);

  SetKey(10, GLFW_KEY_K);
  SetKey(11, GLFW_KEY_L);

  SetKey(12, GLFW_KEY_J);
  SetKey(13, GLFW_KEY_I);
  SetKey(14, GLFW_KEY_U);
  SetKey(15, GLFW_KEY_O);

  SetKey(10, GLFW_KEY_SPACE);
  SetKey(10, GLFW_KEY_ENTER);
  SetKey(10, GLFW_KEY_KP_ENTER);

  SetKey(11, GLFW_KEY_LEFT_CONTROL);
  SetKey(11, GLFW_KEY_RIGHT_CONTROL);
  SetKey(12, GLFW_KEY_LEFT_ALT);
  SetKey(12, GLFW_KEY_RIGHT_ALT);

  SetKey(13, GLFW_KEY_LEFT_SHIFT);
  SetKey(13, GLFW_KEY_RIGHT_SHIFT);

  SetKey(8, GLFW_KEY_ESCAPE);
  SetKey(9, GLFW_KEY_BACKSPACE);

  // Controllers: the pad's direction buttons, the face buttons in order,
  // the shoulders, then Start and Back.
  for (int j = 0; j < 4; j++) {
    int b = 500 + 100 * j;
    for (int v = 0; v < 4; v++) SetKey(v, b + 10 + v);
    SetKey(10, b + 0);
    for (int v = 11; v <= 15; v++) SetKey(v, b + v - 10);
    SetKey(8, b + 7);
    SetKey(9, b + 6);
  }
}
