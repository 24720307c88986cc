// The title screen: the main list ("Start Game", the name row, "Options",
// "Credits", "Quit") and the mode list where a run is started. Every action
// is edge-triggered through a latch in KeyLock or MouseLock, so a control
// held across a screen change does nothing until it has been let go.
#include <cmath>

#include "MyGame.h"

namespace {

// Shown under the mode list: the controls that work there.
const char kMenuFooter[] = "Arrows choose - Enter starts - Esc back";

const char kModes[] = "Path A|Path B|Random";
const char kModeNotes[] = "For learning the ropes|Just right|When you feel like a challenge";

const int kMainRows = 5;
const float kMainRowGap = 34;

// Latch and counter slots of the title menu.
enum {
  kModeRepeat = LK_ModeRepeat,  // KeyLock: steps until the mode list moves again
  kModeRepeatDelay = 6,         // KeyLock: the next repeat delay of the mode list
  kMainRepeat = 10,             // KeyLock: main-list repeat counter
  kMainRepeatDelay = 11,        // KeyLock: main-list repeat delay
  kModeConfirm = 10,            // KeyLock: mode-list confirm latch (the main list is not shown)
  kModeCancel = 11,             // KeyLock: mode-list cancel latch
  kMainConfirm = 20,            // KeyLock: main-list confirm latch
  kEscape = 99,                 // KeyLock: quit latch of the Escape key
  kModeMouse = 0,               // MouseLock: mode-list clicks
  kMainMouse = 10,              // MouseLock: main-list clicks
  kMainMouseBlock = 20,         // MouseLock: a button held over a screen change
};

}  // namespace

void MyGame::DoMenu() {
  Menu_Background();
  // One page per step: a page switch shows the new page from the next step.
  int page = MenuPage;
  if (page == 0) {
    MenuZoom -= 0.1f;
    if (Setting[SET_LessMotion] == 1) MenuZoom -= 5;
    Menu_Start();
    BoardSlide = 0;
    BoardTimer = 0;
    BoardPage = 0;
  } else if (page == 1) {
    MenuZoom += 0.1f;
    if (Setting[SET_LessMotion] == 1) MenuZoom += 5;
    Menu_Default(kModes, kModeNotes);
    DisplayScoreboard();
  }
}

void MyGame::LoadMenu() {
  HandleDefaultScoreboards();
  Save();
  StopMusic();
  EndCode = 0;
  GameMode = GM_Menu;
}

int MyGame::MainMenuOpt(int index, std::string label, float y) {
  int result = -1;
  SetSize(1);
  SetCol(255, 255, 255, 0.5f);
  float x = 80;
  if (MenuCursor == index) {
    InkRot(2 * y, 0.4f, 1);
    Alpha(0.3f);
    Rect(80, y, 16, 32);
    SetRot(90);
    InkRot(2 * y + 120, 0.4f, 1);
    Tri(96, y, 8, 16);
    SetRot(0);
    SetCol(200, 220, 255, 1);
    x = 120;
    SetSize(1.25f);
  }
  Text(x, y, label, 0);

  if (MouseIn_Centered(jscrWide / 2, y, jscrWide, 33) && MouseDownAll >= 1 &&
      MouseLock[kMainMouse] == 0) {
    MouseLock[kMainMouse] = 1;
    // The first click highlights a row, the second chooses it.
    if (MenuCursor == index) {
      result = index;
    } else {
      MenuCursor = index;
      PlaySFX(SFX_Move, 1.0f);
    }
  }
  return result;
}

void MyGame::Menu_Start() {
  if (SendPending >= 0) {
    SendScores(0);
    SendPending = -1;
  }

  if (PlayKey(HK_Escape) == 0) {
    KeyLock[kEscape] = 0;
  } else if (KeyLock[kEscape] == 0) {
    KeyLock[kEscape] = 1;
    GameBreak = 1;
  }

  // The name row and "Quit" are always there: 2.5 rows of margin plus both.
  float top = jscrHigh - 4.5f * kMainRowGap;
  std::string name = ShowName();
  std::string nameRow =
      name == "Enter Your Name" ? name : std::string(fstr("Name - %s", name.c_str()));
  const std::string labels[kMainRows] = {"Start Game", nameRow, "Options", "Credits", "Quit"};
  int choice = -1;
  for (int i = 0; i < kMainRows; i++) {
    if (MainMenuOpt(i, labels[i], top + kMainRowGap * i) == i && MenuCursor == i) choice = i;
  }

  if (MouseDownAll < 1) MouseLock[kMainMouseBlock] = 0;
  if (MouseLock[kMainMouseBlock] != 0) choice = -1;

  // Held directions step at once, then after 30, 18 and 6 steps, then every
  // 2 steps.
  KeyLock[kMainRepeat] -= 1;
  if (KeyLock[kMainRepeat] < 0) KeyLock[kMainRepeat] = 0;
  bool up = Joy(VK_Up) > 0.4f || Joy(VK_Left) > 0.4f;
  bool down = Joy(VK_Right) > 0.4f || Joy(VK_Down) > 0.4f;
  if (!up && !down) {
    KeyLock[kMainRepeat] = 0;
    KeyLock[kMainRepeatDelay] = 30;
  }
  if (up && KeyLock[kMainRepeat] == 0) {
    KeyLock[kMainRepeat] = KeyLock[kMainRepeatDelay];
    KeyLock[kMainRepeatDelay] -= 12;
    if (KeyLock[kMainRepeatDelay] < 2) KeyLock[kMainRepeatDelay] = 2;
    MenuCursor -= 1;
    if (MenuCursor < 0) MenuCursor = kMainRows - 1;
    PlaySFX(SFX_Move, 0.8f);
  }
  if (down && KeyLock[kMainRepeat] == 0) {
    KeyLock[kMainRepeat] = KeyLock[kMainRepeatDelay];
    KeyLock[kMainRepeatDelay] -= 12;
    if (KeyLock[kMainRepeatDelay] < 2) KeyLock[kMainRepeatDelay] = 2;
    MenuCursor += 1;
    if (MenuCursor > kMainRows - 1) MenuCursor = 0;
    PlaySFX(SFX_Move, 1.2f);
  }

  if (Joy(VK_Button1) < 0.3f) KeyLock[kMainConfirm] = 0;
  if (Joy(VK_Button1) > 0.3f && KeyLock[kMainConfirm] == 0) {
    KeyLock[kMainConfirm] = 1;
    choice = MenuCursor;
  }

  switch (choice) {
    case 0:
      MenuPage = 1;
      LockKeys();
      PlaySFX(SFX_Select, 1.0f);
      break;
    case 1:
      AskName = 1;
      Overlay = OV_NameEntry;
      PlaySFX(SFX_Select, 1.0f);
      break;
    case 2:
      Overlay = OV_Options;
      ScreenCursor = 0;
      OptionScroll = 0;
      LockKeys();
      // F1 may have changed the overlay since the option was stored.
      Setting[SET_DebugStats] = ShowFPS;
      PlaySFX(SFX_Select, 1.0f);
      break;
    case 3:
      Overlay = OV_Credits;
      LockKeys();
      PlaySFX(SFX_Select, 1.0f);
      break;
    case 4:
      GameBreak = 1;
      break;
    default:
      break;
  }

  if (MouseDownAll < 1) MouseLock[kMainMouse] = 0;
}

void MyGame::Menu_Default(std::string items, std::string descriptions) {
  const int count = SplitCount(items, '|');
  float row = 46;
  float centre = jscrHigh - 128;
  float size = 1;
  if (MouseDownAll == 0) MouseLock[kModeMouse] = 0;

  float target = centre - (ModeCursor - 1) * row;
  if (jscrHigh > jscrWide) {
    // Portrait: bigger rows higher up, clear of the bottom edge.
    centre = jscrHigh - 180;
    row = 58;
    size = 1.2f;
    target -= 64;
  }
  ModeListScroll -= (ModeListScroll - target) / 4;

  int chosen = 0;  // the mode chosen this step, 1-based
  for (int i = 0; i < count; i++) {
    float x = OnlineBoardReady == 1 ? 240 : 80;
    float y = (int)(i * row) + ModeListScroll;
    float hue = i == 0 ? 220 : i == 1 ? 120 : i == 2 ? 0 : (i + 4) * 50;
    float d = std::fabs(centre - y);
    if (d >= 2.4f * row) continue;
    float fade = 1;
    if (d > 1.2f * row) fade = 1 - (d - 1.2f * row) / (1.2f * row);

    float textSize = size;
    bool lit = i == ModeCursor - 1;
    if (lit) {
      InkRot(hue, 0.4f, 1);
      Alpha(0.3f * fade);
      Rect(x, y, 16, 32);
      SetRot(90);
      InkRot(hue + 10, 0.4f, 1);
      Alpha(fade);
      Tri(x + 16, y, 8, 16);
      x += 40;
      textSize = 1.25f * size;
    }
    SetRot(0);
    InkRot(hue, 0.7f, 1.5f);
    Alpha(fade);
    SetSize(textSize);
    Text(x, y, Trim(Split(items, '|', i + 1)), 0);
    SetSize(1);

    if (MouseIn_Centered(jscrWide / 2, y, jscrWide, 32) && MouseDownAll > 0 &&
        MouseLock[kModeMouse] == 0) {
      MouseLock[kModeMouse] = 1;
      if (!lit) {
        PlaySFX(SFX_Select, 1.0f);
        ModeCursor = i + 1;
        BoardTimer = 0;
        BoardPage = 0;
      } else {
        chosen = i + 1;
      }
    }
  }

  // Confirm: Enter, the first button or Start, but not the Escape key,
  // which also drives Start and means back.
  if (Joy(VK_Button1) < 0.3f && Joy(VK_Start) < 0.3f) KeyLock[kModeConfirm] = 0;
  if ((Joy(VK_Button1) > 0.5f || Joy(VK_Start) > 0.5f) && PlayKey(HK_Escape) == 0 &&
      KeyLock[kModeConfirm] == 0) {
    LockKeys();
    chosen = ModeCursor;
  }

  // Held directions step at once, then after 24, 18, 12 and 6 steps, then
  // every 3 steps.
  KeyLock[kModeRepeat] -= 1;
  if (KeyLock[kModeRepeat] < 0) KeyLock[kModeRepeat] = 0;
  if (KeyLock[kModeRepeatDelay] < 3) KeyLock[kModeRepeatDelay] = 3;
  if (Joy(VK_Up) < 0.25f && Joy(VK_Right) < 0.25f && Joy(VK_Down) < 0.25f && Joy(VK_Left) < 0.25f) {
    KeyLock[kModeRepeat] = 0;
    KeyLock[kModeRepeatDelay] = 24;
  }
  if ((Joy(VK_Up) > 0.5f || Joy(VK_Left) > 0.5f) && KeyLock[kModeRepeat] == 0) {
    KeyLock[kModeRepeat] = KeyLock[kModeRepeatDelay];
    KeyLock[kModeRepeatDelay] -= 6;
    ModeCursor -= 1;
    PlaySFX(SFX_Move, 1.2f);
    BoardTimer = 0;
    BoardPage = 0;
  }
  if ((Joy(VK_Down) > 0.5f || Joy(VK_Right) > 0.5f) && KeyLock[kModeRepeat] == 0) {
    KeyLock[kModeRepeat] = KeyLock[kModeRepeatDelay];
    KeyLock[kModeRepeatDelay] -= 6;
    ModeCursor += 1;
    PlaySFX(SFX_Move, 0.8f);
    BoardTimer = 0;
    BoardPage = 0;
  }
  // Wrapping also brings a cursor read from an old or damaged settings file
  // back into the list.
  if (ModeCursor < 1) ModeCursor = count;
  if (ModeCursor > count) ModeCursor = 1;

  if (chosen > 0) {
    PlaySFX(SFX_Select, 1.0f);
    GameMode = GM_StartRun;
    GameType = chosen;
    PointerStart = 1;
    if (Joy(VK_Button1) > 0.5f || Joy(VK_Start) > 0.5f) {
      // Keys or a controller: keep the idle pointer off the playfield.
      PointerStart = 0;
      BumpCursor();
    }
  }

  // Back button.
  SetSize(2);
  SetCol(255, 200, 200, 0.75f);
  DrawImg(IMG_OptionIcons, 32, 32, 0);
  if (MouseIn_Centered(32, 32, 64, 64) && MouseDownAll > 0 && MouseLock[kModeMouse] == 0) {
    MenuPage = 0;
    LockKeys();
    PlaySFX(SFX_Select, 1.0f);
  }

  // Cancel: the second button or Start. A confirm above has already locked
  // this latch, so Start confirms unless Escape itself is held.
  if (Joy(VK_Button2) < 0.3f && Joy(VK_Start) < 0.3f) KeyLock[kModeCancel] = 0;
  if ((Joy(VK_Button2) > 0.5f || Joy(VK_Start) > 0.5f) && KeyLock[kModeCancel] == 0) {
    MenuPage = 0;
    LockKeys();
    PlaySFX(SFX_Select, 1.0f);
  }

  // The highlighted mode's note, just above the footer.
  std::string note = Split(descriptions, '|', ModeCursor);
  if (note != VORN_MISSING) {
    ResetDraw();
    SetSize(0.75f);
    SetCol(200, 220, 255, 0.8f);
    Text(jscrWide - 8, jscrHigh - 48, Trim(note), 2);
  }

  ResetDraw();
  Text(jscrWide - 8, jscrHigh - 16, std::string(kMenuFooter), 2);
}
