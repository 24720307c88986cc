#include <cstring>

#include "MyGame.h"

namespace {

// Banner words of each end-of-run code; any other code shows "Game" "Over".
void BannerWords(int code, const char*& first, const char*& second) {
  switch (code) {
    case -1:
      first = "Quit";
      second = "Game";
      break;
    case 2:
      first = "Level";
      second = "Complete";
      break;
    case 3:
      first = "Well";
      second = "Done";
      break;
    case 4:
      first = "Time";
      second = "Up";
      break;
    case 5:
      first = "World";
      second = "Complete";
      break;
    case 6:
      first = "Birdie";
      second = "Saved";
      break;
    default:
      first = "Game";
      second = "Over";
      break;
  }
}

}  // namespace

void MyGame::Update() {
  LastTick = ThisTick;
  ThisTick = Mills();
  float step = (float)(ThisTick - LastTick);
  if (step > 128) step = 128;
  if (step < 5) step = 5;
  FrameScale = step / 16.0f;

  StickX = Joy(1) - Joy(3);
  StickY = Joy(2) - Joy(0);

  PollInput(Setting[10]);
  // Taken after the poll, so a press is always paired with the pointer
  // position of the same poll: taken before it, the press of one poll met
  // the position of the next, and a click followed quickly by a move landed
  // where the pointer had gone.
  MouseDownAll = mdall();
  ResetDraw();

  if (GameMode == 10) {
    // Touches on the left half steer a virtual stick around an anchor; a
    // touch on the right half holds the action control.
    TouchRadius = 32;
    bool steering = false;
    float sx = 0, sy = 0;
    for (int i = 0; i <= 8; i++) {
      if (MouseDown(i) != 1) continue;
      if (MouseX(i) < jscrWide / 2) {
        steering = true;
        sx = MouseX(i);
        sy = MouseY(i);
      } else if (MouseX(i) > jscrWide / 2) {
        SetJoy(10, 1.0f);
      }
    }
    if (steering) {
      if (TouchAnchorX < 0) {
        TouchAnchorX = sx;
        TouchAnchorY = sy;
      }
      float dx = sx - TouchAnchorX, dy = sy - TouchAnchorY;
      float len = Pyth(dx, dy);
      if (len > 4) {
        if (dx < 0) {
          SetJoy(3, Abs(dx / TouchRadius));
          SetJoy(1, 0);
        }
        if (dx > 0) {
          SetJoy(1, Abs(dx / TouchRadius));
          SetJoy(3, 0);
        }
        if (dy < 0) {
          SetJoy(0, Abs(dy / TouchRadius));
          SetJoy(2, 0);
        }
        if (dy > 0) {
          SetJoy(2, Abs(dy / TouchRadius));
          SetJoy(0, 0);
        }
      }
      if (len > TouchRadius) {
        if (sx > TouchAnchorX) TouchAnchorX += 4;
        if (sy > TouchAnchorY) TouchAnchorY += 4;
        if (sx < TouchAnchorX) TouchAnchorX -= 4;
        if (sy < TouchAnchorY) TouchAnchorY -= 4;
      }
    } else {
      TouchAnchorX = -1000;
    }
  }

  if (LoadTo > 0) {
    Loader();
    BufferGame();
    return;
  }

  LoopTarget();
  SaveBit();

  if (EndCode != 0) {
    EndTimer += FrameScale;
    if (EndTimer > 120) GameMode = 1;
  } else if (EndTimer > 0) {
    EndTimer -= 3 * FrameScale;
    if (EndTimer < 6) {
      EndTimer = 0;
      if (ShowName() != "Enter Your Name") {
        AskName = 0;
        NameAsked = 1;
      }
      if (NameAsked == 0 && AskName == 1) {
        NameAsked = 1;
        Overlay = 4;
      }
    }
  }

  if (EndTimer > 0) {
    ResetDraw();
    float s = 2 * EndTimer;
    if (s > 120) s = 120;
    float r = 3 * EndTimer;
    float a = EndTimer / 80 + 0.1f;
    if (a > 0.4f) a = 0.4f;
    bool still = Setting[23] == 1;
    if (still) {
      s = 240;
      r = 360;
      a = 0.4f;
    }
    float cx = jscrWide / 2, cy = jscrHigh / 2;

    // The banner owns the input while it shows.
    LockKeys();
    KeyLock[5] = 50;

    SetCol(128, 128, 0, a);
    SetRot(EndCode ? r : 360 - r);
    Rect(cx, cy, s * 12);
    SetCol(128, 64, 0, a);
    SetRot(EndCode ? -r : -(360 - r));
    Rect(cx, cy, s * 10);
    SetCol(0, 0, 0, a);
    SetRot(0);
    Rect(cx, cy, s * 8);

    ResetDraw();
    SetSize(1.5f);
    float o = (EndTimer - 20) * 32;
    if (o > 0 || still) o = 0;
    const char* first;
    const char* second;
    BannerWords(EndBanner, first, second);
    Text(jscrWide * 0.4f - o, jscrHigh / 2 - 24, std::string(first), 1.0f);
    Text(o + jscrWide * 0.6f, jscrHigh / 2 + 24, std::string(second), 1.0f);
  }

  BufferGame();
}

void MyGame::LoopTarget() {
  if (Overlay == 0) {
    switch (GameMode) {
      case 0:
        DoMenu();
        break;
      case 1:
        LoadMenu();
        DoMenu();
        break;
      case 10:
        if (Paused == 0) {
          DoGame();
          Ingame();
        } else if (Paused == 1) {
          PauseMenu();
        }
        break;
      case 11:
        LoadGame();
        break;
      default:
        break;
    }
  }
  switch (Overlay) {
    case 1:
      Options();
      break;
    case 2:
      Credits();
      break;
    case 3:
      RedefineKeys();
      break;
    case 4:
      EnterYourName();
      break;
    default:
      break;
  }
  DoParticles();
}

void MyGame::FlushGame() {
  Paused = 0;
  EndCode = 0;
  EndTimer = 0;
  memset(ScorePopup, 0, sizeof(ScorePopup));
  memset(Particle, 0, sizeof(Particle));
  memset(&RunBlock, 0, sizeof(RunBlock));
  memset(Star, 0, sizeof(Star));
  StarCount = 0;
  ResetStars(100);
  CamX = CamY = CamTargetX = CamTargetY = 0;
  CamMoveX = CamMoveY = CamPrevX = CamPrevY = 0;
  // No touch steers yet, so the first steering touch places the anchor.
  TouchAnchorX = -1000;
}

void MyGame::LockKeys() {
  for (int i = 0; i < 100; i++) {
    KeyLock[i] = 1;
    MouseLock[i] = 1;
  }
}

void MyGame::EndGame(int code) {
  if (EndCode != 0) return;
  EndCode = code;
  EndBanner = code;
  EndTimer = 0;
}

void MyGame::Gimme(int points) { RunBlock.Score += points; }
