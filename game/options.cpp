// The options page: a scrollable list of rows rebuilt every step. Linear rows
// pick a value on a dotted scale, toggle rows flip a setting between two
// texts, and action rows (no setting) only report that they were used.
#include "MyGame.h"

namespace {

// KeyLock slots of the page.
enum {
  kUpDown = 0,     // up/down latch
  kActivate = 2,   // activation and click latch; -1 while dragging
  kLeftRight = 5,  // left/right latch
  kBackKey = 15,   // latch of control 9
  kEscape = 99,    // latch of the Escape key
};

const int kTouchLatch = 1;  // MouseLock: kTouchLatch + t for touch point t
const int kNoSlot =
    -1;  // a row that acts without keeping a setting  // a row that acts without keeping a setting

const int kLabelGap = 28;  // above and below a section label
const int kRowGap = 86;
const float kRowWide = 400, kRowHigh = 32;
const int kEdge = 80;  // the highlighted row is kept this far inside the screen

// Where one row stands this step and how the pointer meets it.
struct RowPlace {
  int index;
  bool lit;      // highlighted
  float x, y;    // drawn centre (a highlighted row stands up and left)
  bool touched;  // pressed inside the row
  bool shown;    // near enough to the screen to be drawn
};

bool Confirming(MyGame& g) {
  return g.Joy(VK_Button1) > 0.5f || g.PlayKeyAll(HK_Return) != 0 || g.Joy(VK_Button2) > 0.5f;
}

// The part every row shares: keeping the highlighted row on screen, the
// frame, icon and label, and the pointer test.
RowPlace StartRow(MyGame& g, int icon, const std::string& label) {
  RowPlace p;
  p.index = g.OptionCount;
  p.lit = g.ScreenCursor == p.index;
  float x = (int)(g.jscrWide / 2);
  float y = g.OptionScroll + g.OptionY;
  if (p.lit) {
    if (y < kEdge) g.OptionScroll += 16;
    if (y > g.jscrHigh - kEdge) g.OptionScroll -= 16;
  }
  int grow = p.lit ? 6 : 0;
  p.x = p.lit ? x - 8 : x;
  p.y = p.lit ? y - 8 : y;

  p.shown = y >= -127 && y < g.jscrHigh + 128;
  if (p.shown) {
    g.ResetDraw();
    g.SetCol(0, 0, 0, 0.5f);
    g.Rect(x + 1, y + 1, kRowWide + 4, kRowHigh + 4);
    g.InkRot(g.OptionY);
    g.Alpha(0.5f);
    g.Rect(p.x, p.y, kRowWide + 4 + grow, kRowHigh + 4 + grow);
    g.InkRot(g.OptionY, 1, p.lit ? 0.35f : 0.15f);
    g.Alpha(0.5f);
    g.Rect(p.x, p.y, kRowWide, kRowHigh);
    g.SetCol(255, 255, 255, 1);
    g.DrawImg(IMG_OptionIcons, p.x - 182, p.y, icon);
    g.SetSize(0.7f);
    g.Text(p.x - 196, p.y - 28, label, 0);
    g.SetSize(1);
  }
  p.touched = g.MouseIn_Centered(p.x, p.y, kRowWide, kRowHigh) != 0 && g.TouchDown() != 0;
  return p;
}

void EndRow(MyGame& g) {
  g.OptionY += kRowGap;
  g.OptionCount += 1;
}

// A touched row that is not highlighted becomes highlighted; nothing else.
void SelectRow(MyGame& g, const RowPlace& p) {
  if (p.touched && !p.lit && g.KeyLock[kActivate] == 0) {
    g.ScreenCursor = p.index;
    g.KeyLock[kActivate] = 1;
    g.PlaySFX(SFX_Move, 1.5f);
  }
}

// MouseDownAll is taken before the step's poll, so in the first step of a
// press it still reads up while the row already sees the press: the
// pointer must be up in both readings.
void ReleaseActivate(MyGame& g) {
  if (g.Joy(VK_Button1) <= 0.5f && g.PlayKeyAll(HK_Return) == 0 && g.Joy(VK_Button2) < 0.3f &&
      g.MouseDownAll == 0 && g.mdall() == 0)
    g.KeyLock[kActivate] = 0;
}

void LeaveOptions(MyGame& g) {
  g.Overlay = OV_None;
  g.LockKeys();
  g.Save();
}

}  // namespace

void MyGame::Options() {
  AddPlatBG();
  ResetDraw();
  OptionY = 64;
  OptionCount = 0;
  OptionsList();
  ResetDraw();

  if (Joy(VK_Up) < 0.3f && Joy(VK_Down) < 0.3f) KeyLock[kUpDown] = 0;
  if (Joy(VK_Up) > 0.5f && KeyLock[kUpDown] == 0) {
    KeyLock[kUpDown] = 1;
    ScreenCursor -= 1;
    PlaySFX(SFX_Move, 1.5f);
  }
  if (Joy(VK_Down) > 0.5f && KeyLock[kUpDown] == 0) {
    KeyLock[kUpDown] = 1;
    ScreenCursor += 1;
    PlaySFX(SFX_Move, 1.5f);
  }
  // The list ends at both ends; it never wraps.
  if (ScreenCursor > OptionCount - 1) ScreenCursor = OptionCount - 1;
  if (ScreenCursor < 0) ScreenCursor = 0;

  if (Joy(VK_Left) < 0.3f && Joy(VK_Right) < 0.3f) KeyLock[kLeftRight] = 0;

  for (int t = 0; t < 10; t++)
    if (MouseDown(t) == 0) MouseLock[kTouchLatch + t] = 0;

  if (Joy(VK_Back) < 0.3f) KeyLock[kBackKey] = 0;
  if (Joy(VK_Back) > 0.5f && KeyLock[kBackKey] == 0) {
    LeaveOptions(*this);
    PlaySFX(SFX_Select, 1.0f);
    SendScores(0);
  }

  // Dragging on the page scrolls it; a press that went to a row is not a
  // drag.
  if (MouseDownAll > 0 && (KeyLock[kActivate] == 0 || KeyLock[kActivate] == -1)) {
    if (KeyLock[kActivate] == 0) DragY = (int)MouseY();
    KeyLock[kActivate] = -1;
    OptionScroll += (int)MouseY() - DragY;
    DragY = (int)MouseY();
  }
}

void MyGame::OptionsList() {
  // Escape leaves once per press, so the press that opened the page (the
  // pause menu's Start control is Escape) does not close it again.
  if (PlayKey(HK_Escape) == 0) KeyLock[kEscape] = 0;
  if (PlayKey(HK_Escape) != 0 && KeyLock[kEscape] == 0) LeaveOptions(*this);

  // F1 may switch the overlay while the page is open.
  Setting[SET_DebugStats] = ShowFPS;

  if (AddToggleOption(kNoSlot, 0, "Back", "Return", "Return") == 1) LeaveOptions(*this);

  AddOptionLabel("Sound");
  AddLinearOption(SET_SFXVolume, 1, "SFX Volume", 10);
  AddLinearOption(SET_MusicVolume, 2, "Music Volume", 10);

  AddOptionLabel("Player");
  std::string name = Trim(ShowName());
  if (AddToggleOption(kNoSlot, 10, "Online Name", name, name) == 1) {
    Overlay = OV_NameEntry;
    LockKeys();
    ScreenCursor = 0;
  }

  AddOptionLabel("Screen");
  if (AddToggleOption(kNoSlot, 3, "Fullscreen [F11]", "Switch", "Switch") == 1) {
    FlipFullscreen();
    LockKeys();
  }
  AddToggleOption(SET_LessMotion, 11, "Motion Reduction", "Normal", "Less Motion");
  AddLinearOption(SET_Overscan, 3, "Overscan", 10);

  AddOptionLabel("Input");
  if (AddToggleOption(kNoSlot, 7, "Controller", "Define", "Define") == 1) {
    Overlay = OV_Redefine;
    RedefRow = -1;
    RedefColumn = 0;
    LockKeys();
  }
  AddToggleOption(SET_InvertY, 8, "Invert Thumbstick Y", "Normal", "Inverted");

  AddOptionLabel("System");
  if (AddToggleOption(SET_DebugStats, 6, "Debug Stats [F1]", "Off", "On") == 1)
    ShowFPS = Setting[SET_DebugStats];

  ResetDraw();
  Rect(0, 0, 8, 8);
  Rect(0, jscrHigh, 8, 8);
  Rect(jscrWide, 0, 8, 8);
  Rect(jscrWide, jscrHigh, 8, 8);
}

void MyGame::AddOptionLabel(std::string label) {
  float x = (int)(jscrWide / 2);
  float y = OptionScroll + OptionY;
  OptionY += kLabelGap;
  if (y >= -127 && y < jscrHigh + 128) {
    ResetDraw();
    SetSize(0.7f);
    Text(x - 224, y, label, 0);
    SetSize(1);
  }
  OptionY += kLabelGap;
}

int MyGame::AddLinearOption(int slot, int icon, std::string label, int max) {
  RowPlace p = StartRow(*this, icon, label);
  int& value = Setting[slot];

  float step = 320.0f / (max + 1);
  for (int i = 0; i <= max; i++) {
    float dx = p.x - 160 + step + step * i;
    if (p.shown) {
      Text(dx, p.y, std::string("."), 1);
      if (i == value) Text(dx, p.y, std::string("|"), 1);
    }
    if (p.lit && p.touched && KeyLock[kActivate] == 0 &&
        MouseIn_Centered(dx, p.y, step, kRowHigh) != 0) {
      if (value != i) PlaySFX(SFX_Move, 1.0f);
      value = i;
    }
  }

  // Confirm mutes, and restores to the full value rather than the old one.
  if (p.lit && Confirming(*this) && KeyLock[kActivate] == 0) {
    value = value > 0 ? 0 : max;
    KeyLock[kActivate] = 1;
    PlaySFX(SFX_Move, 1.0f);
  }
  if (p.lit && Joy(VK_Left) > 0.5f && KeyLock[kLeftRight] == 0 && value > 0) {
    value -= 1;
    KeyLock[kLeftRight] = 1;
    PlaySFX(SFX_Move, 1.0f);
  }
  if (p.lit && Joy(VK_Right) > 0.5f && KeyLock[kLeftRight] == 0 && value < max) {
    value += 1;
    KeyLock[kLeftRight] = 1;
    PlaySFX(SFX_Move, 1.0f);
  }
  SelectRow(*this, p);
  ReleaseActivate(*this);
  EndRow(*this);
  return -1;
}

int MyGame::AddToggleOption(int slot, int icon, std::string label, std::string textOff,
                            std::string textOn) {
  RowPlace p = StartRow(*this, icon, label);
  bool on = slot >= 0 && Setting[slot] == 1;
  if (p.shown) {
    SetSize(1);
    Text(p.x, p.y, on ? textOn : textOff, 1);
  }

  int result = -1;
  if (p.lit && KeyLock[kActivate] == 0 && (Confirming(*this) || p.touched)) {
    KeyLock[kActivate] = 1;
    KeyLock[kLeftRight] = 1;
    if (slot >= 0) Setting[slot] = on ? 0 : 1;
    PlaySFX(SFX_Select, 1.0f);
    result = 1;
  }
  SelectRow(*this, p);
  ReleaseActivate(*this);
  EndRow(*this);
  return result;
}
