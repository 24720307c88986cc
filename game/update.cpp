// The per-step update and the screen machine: one step of input, screen and
// banner work, and the helpers every screen shares.
#include <cstring>

#include "MyGame.h"

namespace {

// Banner words of each end-of-run code; any other code shows "Game" "Over".
void BannerWords(int code, const char*& first, const char*& second) {
  switch (code) {
    case END_Quit:
      first = "Quit";
      second = "Game";
      break;
    case END_LevelComplete:
      first = "Level";
      second = "Complete";
      break;
    case END_WellDone:
      first = "Well";
      second = "Done";
      break;
    case END_TimeUp:
      first = "Time";
      second = "Up";
      break;
    case END_WorldComplete:
      first = "World";
      second = "Complete";
      break;
    case END_BirdieSaved:
      first = "Birdie";
      second = "Saved";
      break;
    default:
      first = "Game";
      second = "Over";
      break;
  }
}

const int kBannerSteps = 120;  // the banner grows this long before the menu returns
const int kNoAnchor = -1000;   // TouchAnchorX while no touch steers

// Length of this step in 16 ms units, a stall counting as at most 128 ms.
void MeasureStep(MyGame& g) {
  g.LastTick = g.ThisTick;
  g.ThisTick = g.Mills();
  float step = (float)(g.ThisTick - g.LastTick);
  if (step > 128) step = 128;
  if (step < 5) step = 5;
  g.FrameScale = step / 16.0f;
}

// Touches on the left half steer a virtual stick around an anchor; a touch
// on the right half holds the action control.
void SteerByTouch(MyGame& g) {
  g.TouchRadius = 32;
  bool steering = false;
  float sx = 0, sy = 0;
  for (int i = 0; i <= 8; i++) {
    if (g.MouseDown(i) != 1) continue;
    if (g.MouseX(i) < g.jscrWide / 2) {
      steering = true;
      sx = g.MouseX(i);
      sy = g.MouseY(i);
    } else if (g.MouseX(i) > g.jscrWide / 2) {
      g.SetJoy(VK_Button1, 1.0f);
    }
  }
  if (!steering) {
    g.TouchAnchorX = kNoAnchor;
    return;
  }
  if (g.TouchAnchorX < 0) {
    g.TouchAnchorX = sx;
    g.TouchAnchorY = sy;
  }
  float dx = sx - g.TouchAnchorX, dy = sy - g.TouchAnchorY;
  float len = g.Pyth(dx, dy);
  if (len > 4) {
    if (dx < 0) {
      g.SetJoy(VK_Left, g.Abs(dx / g.TouchRadius));
      g.SetJoy(VK_Right, 0);
    }
    if (dx > 0) {
      g.SetJoy(VK_Right, g.Abs(dx / g.TouchRadius));
      g.SetJoy(VK_Left, 0);
    }
    if (dy < 0) {
      g.SetJoy(VK_Up, g.Abs(dy / g.TouchRadius));
      g.SetJoy(VK_Down, 0);
    }
    if (dy > 0) {
      g.SetJoy(VK_Down, g.Abs(dy / g.TouchRadius));
      g.SetJoy(VK_Up, 0);
    }
  }
  if (len > g.TouchRadius) {
    if (sx > g.TouchAnchorX) g.TouchAnchorX += 4;
    if (sy > g.TouchAnchorY) g.TouchAnchorY += 4;
    if (sx < g.TouchAnchorX) g.TouchAnchorX -= 4;
    if (sy < g.TouchAnchorY) g.TouchAnchorY -= 4;
  }
}

// The banner grows while a run ends and then hands back to the menu; it
// shrinks over the menu, and once it is nearly gone a player without a name
// is offered name entry, once per program start.
void TimeEndBanner(MyGame& g) {
  if (g.EndCode != 0) {
    g.EndTimer += g.FrameScale;
    if (g.EndTimer > kBannerSteps) g.GameMode = GM_BackToMenu;
    return;
  }
  if (g.EndTimer <= 0) return;
  g.EndTimer -= 3 * g.FrameScale;
  if (g.EndTimer >= 6) return;
  g.EndTimer = 0;
  if (g.ShowName() != "Enter Your Name") {
    g.AskName = 0;
    g.NameAsked = 1;
  }
  if (g.NameAsked == 0 && g.AskName == 1) {
    g.NameAsked = 1;
    g.Overlay = OV_NameEntry;
  }
}

void DrawEndBanner(MyGame& g) {
  if (g.EndTimer <= 0) return;
  g.ResetDraw();
  float s = 2 * g.EndTimer;
  if (s > 120) s = 120;
  float r = 3 * g.EndTimer;
  float a = g.EndTimer / 80 + 0.1f;
  if (a > 0.4f) a = 0.4f;
  bool still = g.Setting[SET_LessMotion] == 1;
  if (still) {
    s = 240;
    r = 360;
    a = 0.4f;
  }
  float cx = g.jscrWide / 2, cy = g.jscrHigh / 2;

  // The banner owns the input while it shows.
  g.LockKeys();
  g.KeyLock[LK_ModeRepeat] = 50;

  g.SetCol(128, 128, 0, a);
  g.SetRot(g.EndCode ? r : 360 - r);
  g.Rect(cx, cy, s * 12);
  g.SetCol(128, 64, 0, a);
  g.SetRot(g.EndCode ? -r : -(360 - r));
  g.Rect(cx, cy, s * 10);
  g.SetCol(0, 0, 0, a);
  g.SetRot(0);
  g.Rect(cx, cy, s * 8);

  g.ResetDraw();
  g.SetSize(1.5f);
  float o = (g.EndTimer - 20) * 32;
  if (o > 0 || still) o = 0;
  const char* first;
  const char* second;
  BannerWords(g.EndBanner, first, second);
  g.Text(g.jscrWide * 0.4f - o, g.jscrHigh / 2 - 24, std::string(first), 1.0f);
  g.Text(o + g.jscrWide * 0.6f, g.jscrHigh / 2 + 24, std::string(second), 1.0f);
}

}  // namespace

void MyGame::Update() {
  MeasureStep(*this);
  StickX = Joy(VK_Right) - Joy(VK_Left);
  StickY = Joy(VK_Down) - Joy(VK_Up);
  PollInput(Setting[SET_InvertY]);
  // Taken after the poll, so a press is always paired with the pointer
  // position of the same poll: taken before it, the press of one poll met
  // the position of the next, and a click followed quickly by a move landed
  // where the pointer had gone.
  MouseDownAll = mdall();
  ResetDraw();
  if (GameMode == GM_Playing) SteerByTouch(*this);

  if (LoadTo > 0) {
    Loader();
    BufferGame();
    return;
  }

  LoopTarget();
  SaveBit();
  TimeEndBanner(*this);
  DrawEndBanner(*this);
  BufferGame();
}

void MyGame::LoopTarget() {
  if (Overlay == OV_None) {
    switch (GameMode) {
      case GM_Menu:
        DoMenu();
        break;
      case GM_BackToMenu:
        LoadMenu();
        DoMenu();
        break;
      case GM_Playing:
        if (Paused == 0) {
          DoGame();
          Ingame();
        } else if (Paused == 1) {
          PauseMenu();
        }
        break;
      case GM_StartRun:
        LoadGame();
        break;
      default:
        break;
    }
  }
  switch (Overlay) {
    case OV_Options:
      Options();
      break;
    case OV_Credits:
      Credits();
      break;
    case OV_Redefine:
      RedefineKeys();
      break;
    case OV_NameEntry:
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
  TouchAnchorX = kNoAnchor;
}

void MyGame::LockKeys() {
  for (int i = 0; i < kLatches; i++) {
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
