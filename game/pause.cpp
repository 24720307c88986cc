// The pause menu: three icon buttons near the bottom (quit, resume, options)
// that answer pointer, keys and controllers alike, and sink out of view when
// nobody touches anything for a while.
#include "MyGame.h"

namespace {

enum { kPauseQuit = 0, kPauseResume = 1, kPauseOptions = 2 };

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
  if (Joy(10) < 0.3f && Joy(11) < 0.3f && Joy(9) < 0.3f && Joy(8) < 0.3f) KeyLock[10] = 0;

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
    int n = Button(50, b.x, y, b.frame);
    bool fire = n != 0 && MouseHeld(n - 1) <= 1;
    if (b.select == kPauseOptions) {
      SetRot(PauseSpin);
      DrawImg(50, b.x, y, 4);
      SetRot(0);
    }
    bool keys = Joy(10) > 0.5f || Joy(11) > 0.5f || Joy(9) > 0.5f || Joy(8) > 0.5f;
    if (keys && KeyLock[10] == 0 && PauseSelect == b.select) {
      fire = true;
      PauseIdle = 0;
    }
    if (!fire) continue;

    switch (b.select) {
      case kPauseQuit:
        Paused = 0;
        EndGame(-1);
        break;
      case kPauseResume:
        Paused = 0;
        break;
      case kPauseOptions:
        Overlay = 1;
        break;
    }
    PlaySFX(98, 1.0f);
    LockKeys();
  }

  if (KeyLock[1] == 0 && Joy(1) > 0.5f) {
    KeyLock[1] = 1;
    PauseSelect += 1;
    PlaySFX(99);
    PauseIdle = 0;
  }
  if (KeyLock[1] == 0 && Joy(3) > 0.5f) {
    KeyLock[1] = 1;
    PauseSelect -= 1;
    PlaySFX(99);
    PauseIdle = 0;
  }
  if (PauseSelect < 0) PauseSelect = 2;
  if (PauseSelect > 2) PauseSelect = 0;
  if (Joy(3) < 0.3f && Joy(1) < 0.3f) KeyLock[1] = 0;
}
