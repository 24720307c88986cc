// The pause menu: three icon buttons near the bottom (quit, resume, options)
// that answer pointer, keys and controllers alike, and sink out of view when
// nobody touches anything for a while.
#include "MyGame.h"

namespace {

enum { kPauseQuit = 0, kPauseResume = 1, kPauseOptions = 2 };

// KeyLock slots of the menu.
enum {
  kMoveLatch = 1,     // left and right
  kChooseLatch = 10,  // buttons 1 and 2, Back and Start
};

const int kSlideMax = 480;  // far enough to take the row off any screen
const int kIdleSteps = 360;
// The idle count only matters down to -kIdleSteps; keeping it near there
// stops a pause left open for months from wrapping the counter round.
const int kIdleFloor = -1000;

}  // namespace

void MyGame::PauseMenu() {
  ResetDraw();
  SetCLSRot(Mills() / 32, 0, 40);
  Text(100, 100, std::string("Paused!"), 0);

  // The row is drawn where it stood before this step's movement.
  float y = (int)(PauseSlide + jscrHigh - 128);
  PauseIdle -= 1;
  if (PauseIdle < kIdleFloor) PauseIdle = kIdleFloor;
  if (PauseIdle >= -(kIdleSteps - 1)) {
    PauseSlide -= 64;
  } else {
    PauseSlide += 4;
  }
  if (PauseSlide < 0) PauseSlide = 0;
  if (PauseSlide > kSlideMax) PauseSlide = kSlideMax;
  if (MouseDownAll > 0) PauseIdle = 0;

  ResetDraw();
  if (Joy(VK_Button1) < 0.3f && Joy(VK_Button2) < 0.3f && Joy(VK_Back) < 0.3f &&
      Joy(VK_Start) < 0.3f)
    KeyLock[kChooseLatch] = 0;

  struct PauseButton {
    int select;
    float x;
    int frame;
  };
  const PauseButton buttons[3] = {
      {kPauseResume, jscrWide / 2, 0},
      {kPauseQuit, jscrWide * 0.25f, 1},
      {kPauseOptions, jscrWide * 0.75f, 3},
  };
  for (const PauseButton& b : buttons) {
    SetSize(PauseSelect == b.select ? 1.5f : 1.0f);
    if (b.select == kPauseOptions) {
      // The cog and its hub turn against each other.
      PauseSpin = (PauseSpin + 1) % 360;
      SetRot(-PauseSpin);
    }
    // A pointer press fires on the first poll it is seen down, once; holding
    // it there (the button stays pressed for many steps) does nothing more.
    int n = Button(IMG_Icons, b.x, y, b.frame);
    bool fire = n != 0 && MouseHeld(n - 1) <= 1;
    if (b.select == kPauseOptions) {
      SetRot(PauseSpin);
      DrawImg(IMG_Icons, b.x, y, 4);
      SetRot(0);
    }
    bool keys = Joy(VK_Button1) > 0.5f || Joy(VK_Button2) > 0.5f || Joy(VK_Back) > 0.5f ||
                Joy(VK_Start) > 0.5f;
    if (keys && KeyLock[kChooseLatch] == 0 && PauseSelect == b.select) {
      fire = true;
      PauseIdle = 0;
    }
    if (!fire) continue;

    switch (b.select) {
      case kPauseQuit:
        Paused = 0;
        EndGame(END_Quit);
        break;
      case kPauseResume:
        Paused = 0;
        break;
      case kPauseOptions:
        Overlay = OV_Options;
        break;
    }
    PlaySFX(SFX_Select, 1.0f);
    LockKeys();
  }

  if (KeyLock[kMoveLatch] == 0 && Joy(VK_Right) > 0.5f) {
    KeyLock[kMoveLatch] = 1;
    PauseSelect += 1;
    PlaySFX(SFX_Move);
    PauseIdle = 0;
  }
  if (KeyLock[kMoveLatch] == 0 && Joy(VK_Left) > 0.5f) {
    KeyLock[kMoveLatch] = 1;
    PauseSelect -= 1;
    PlaySFX(SFX_Move);
    PauseIdle = 0;
  }
  if (PauseSelect < 0) PauseSelect = 2;
  if (PauseSelect > 2) PauseSelect = 0;
  if (Joy(VK_Left) < 0.3f && Joy(VK_Right) < 0.3f) KeyLock[kMoveLatch] = 0;
}
