// Name entry: the player's online name, twelve symbols typed on an on-screen
// keyboard that answers the pointer, keys and controllers alike. The
// physical keys only move the keyboard's cursor and press its keys.
#include "MyGame.h"

namespace {

// Both strings list the keys row by row in the order kRows reads them. They must keep the same
// length and keep each special symbol at the same index, because shift swaps one string for the
// other.
const char kKeys[] = "1234567890+qwertyuiopasdfghjkl^zxcvbnm*(<>";
const char kCapitals[] = "1234567890+QWERTYUIOPASDFGHJKL^ZXCVBNM*(<>";

struct KeyRow {
  int first;   // index of its first key in kKeys
  int column;  // column of that key
  int count;
  int offset;  // extra x of the whole row
};
// The counts 11+10+9+9+3 cover all 42 keys. Row 4 starts at kKeys[39] in column 3, so space, "<"
// and ">" stand under columns 3 to 5 of the rows above before any widening.
const KeyRow kRows[5] = {
    {0, 0, 11, 0}, {11, 0, 10, 0}, {21, 0, 9, 21}, {30, 0, 9, 0}, {39, 3, 3, 42},
};

const int kKeySize = 42;
const int kNameLength = 12;

// Results of the special keys.
enum { kResultLeft = 96, kResultRight = 97, kResultDelete = 98, kResultFinish = 99 };

// KeyLock slots of the page.
enum {
  kMoveLatch = 8,
  kPressLatch = 10,
  kLeaveLatch = 11,
  kLeftLatch = 14,
  kRightLatch = 15,
  kDeleteLatch = 21,
};
const int kPointerLatch = 1;  // MouseLock

// The special keys map to 96-99, outside the symbol range 0-63 that EnterYourName checks for.
// Space gives symbol 0, the same value as an empty box.
int KeyResult(MyGame& g, char key) {
  switch (key) {
    case '+':
      return kResultDelete;
    case '*':
      return kResultFinish;
    case '(':
      return 0;
    case '<':
      return kResultLeft;
    case '>':
      return kResultRight;
    default:
      return g.Int64b(key);
  }
}

std::string KeyLabel(char key) {
  switch (key) {
    case '+':
      return "del";
    case '*':
      return "enter";
    case '(':
      return "SPACE";
    default:
      return std::string(1, key);
  }
}

// Two 6-bit symbols share each Setting slot from 50 on. Symbol i lives in slot 50 + i/2, with even
// i in bits 0-5 and odd i in bits 8-13. For example, i = 5 reads bits 8-13 of slot 52, so the
// twelve symbols fill slots 50-55.
int Symbol(const int* setting, int i) {
  int slot = setting[50 + i / 2];
  return (i % 2 == 0) ? (slot & 63) : ((slot >> 8) & 63);
}

// Only the six bits of symbol i are cleared and rewritten, so the neighbouring symbol in the same
// slot is kept. v is masked to 0-63.
void SetSymbol(int* setting, int i, int v) {
  int& slot = setting[50 + i / 2];
  int shift = (i % 2 == 0) ? 0 : 8;
  slot = (slot & ~(63 << shift)) | ((v & 63) << shift);
}

// A shortcut control gives its result once per press.
int Shortcut(MyGame& g, int control, int latch, int result) {
  // The latch is released below 0.4 but fires only above 0.5, so a half-pressed control in between
  // neither fires nor rearms.
  if (g.Joy(control) < 0.4f) g.KeyLock[latch] = 0;
  if (g.Joy(control) > 0.5f && g.KeyLock[latch] == 0) {
    g.KeyLock[latch] = 1;
    return result;
  }
  return -1;
}

}  // namespace

std::string MyGame::ShowName() {
  std::string name;
  int symbols = 0;
  for (int i = 0; i < kNameLength; i++) {
    int v = Symbol(Setting, i);
    name += Char64b(v);
    if (v > 0) symbols++;
  }
  // A name whose twelve symbols are all 0 reads as this placeholder, and the title menu compares
  // against the same text.
  if (symbols == 0) return "Enter Your Name";
  return name;
}

int MyGame::OnscreenKeyboard() {
  // A state below 2 means a fresh visit. Held keys are locked and the cursor starts on the space
  // key, at column 3 of row 4.
  if (KeyboardState < 2) {
    LockKeys();
    KeyboardX = 3;
    KeyboardY = 4;
    KeyboardState = 2;
  }
  int x0 = (int)(jscrWide / 2 - 210);
  int y0 = (int)(jscrHigh - 199.5f);
  if (KeyboardY < 0) KeyboardY = 4;
  if (KeyboardY > 4) KeyboardY = 0;

  // Movement rearms only when all four directions are let go, so each press moves one key. A
  // diagonal moves both ways at once.
  if (Joy(VK_Up) < 0.4f && Joy(VK_Right) < 0.4f && Joy(VK_Down) < 0.4f && Joy(VK_Left) < 0.4f)
    KeyLock[kMoveLatch] = 0;
  if (KeyLock[kMoveLatch] == 0) {
    int dx = 0, dy = 0;
    if (Joy(VK_Left) > 0.5f) dx = -1;
    if (Joy(VK_Right) > 0.5f) dx = 1;
    if (Joy(VK_Up) > 0.5f) dy = -1;
    if (Joy(VK_Down) > 0.5f) dy = 1;
    if (dx != 0 || dy != 0) {
      KeyLock[kMoveLatch] = 1;
      KeyboardX += dx;
      KeyboardY += dy;
      PlaySFX(SFX_Move, 1.0f);
    }
  }
  if (KeyboardY < 0) KeyboardY = 4;
  if (KeyboardY > 4) KeyboardY = 0;

  if (MouseDownAll < 1) MouseLock[kPointerLatch] = 0;
  if (Joy(VK_Button1) < 0.4f) KeyLock[kPressLatch] = 0;
  // Return finishes the name (below); it must not also type the key under
  // the cursor, though it drives the confirm control too.
  bool confirm = Joy(VK_Button1) > 0.4f && PlayKey(HK_Return) == 0;

  const char* keys = KeyboardShift == 1 ? kCapitals : kKeys;
  int result = -1;
  for (int r = 0; r < 5; r++) {
    const KeyRow& row = kRows[r];
    int last = row.column + row.count - 1;
    // Rows differ in width, so column wrapping is done here for the cursor's row. Moving down from
    // column 10 of row 0 lands past row 1's last column 9 and wraps to its column 0.
    if (r == KeyboardY) {
      if (KeyboardX < row.column) KeyboardX = last;
      if (KeyboardX > last) KeyboardX = row.column;
    }
    float shift = 0;
    for (int k = 0; k < row.count; k++) {
      int col = row.column + k;
      char key = keys[row.first + k];
      float cx = x0 + row.offset + col * kKeySize + shift;
      float cy = y0 + r * kKeySize;
      float w = 40;
      // The space key is widened to 208 and pushes the keys after it right by 168. Enter, last in
      // its row, widens to 82 and moves 42 right into the empty column.
      if (key == '(') {
        w = 208;
        shift += 168;
      }
      if (key == '*') {
        w = 82;
        cx += 42;
      }
      bool cursor = r == KeyboardY && col == KeyboardX;

      bool pressed = false;
      if (MouseIn_Centered(cx, cy, w, 40) != 0 && MouseDownAll > 0 && MouseLock[kPointerLatch] == 0)
        pressed = true;
      if (confirm && cursor && KeyLock[kPressLatch] == 0) {
        KeyLock[kPressLatch] = 1;
        pressed = true;
      }
      // A key pressed by the pointer also moves the cursor onto it. Shift stays on for one typed
      // key only.
      if (pressed) {
        MouseLock[kPointerLatch] = 1;
        KeyboardX = col;
        KeyboardY = r;
        cursor = true;
        if (key == '^') {
          KeyboardShift = 1 - KeyboardShift;
        } else {
          result = KeyResult(*this, key);
          KeyboardShift = 0;
        }
        PlaySFX(SFX_Select, 1.0f);
      }

      ResetDraw();
      if (cursor)
        SetGradient(120, 160, 200, 1, 160, 200, 255, 1);
      else
        SetGradient(255, 255, 255, 1, 200, 200, 200, 1);
      Rect(cx, cy, w, 40);
      ResetDraw();
      SetCol(0, 0, 0, 1);
      SetSize(1);
      Text(cx, cy, KeyLabel(key), 1);
    }
  }

  // The shortcuts are read after the keys, so in a step that has both, the shortcut's result wins.
  int s = Shortcut(*this, VK_Button2, kDeleteLatch, kResultDelete);
  if (s >= 0) result = s;
  s = Shortcut(*this, VK_LeftShoulder, kLeftLatch, kResultLeft);
  if (s >= 0) result = s;
  s = Shortcut(*this, VK_RightShoulder, kRightLatch, kResultRight);
  if (s >= 0) result = s;
  ResetDraw();
  return result;
}

void MyGame::EnterYourName() {
  float W = jscrWide, H = jscrHigh;
  AddPlatBG();
  ResetDraw();
  SetSize(1.5f);
  SetGradient(255, 255, 64, 1, 255, 128, 64, 1);
  Text(W / 2, 32, std::string("Enter Your Name"), 1);
  SetSize(0.8f);
  SetGradient(64, 255, 255, 1, 64, 128, 255, 1);
  Text(W / 2, 64, std::string("for Online Highscores"), 1);
  ResetDraw();

  int key = OnscreenKeyboard();

  // This runs only on the first step of a visit, because the state is set to 4 below. For example,
  // symbols in boxes 0-4 put the cursor at 5, and twelve set symbols put it at 12.
  if (KeyboardState == 2) {
    // A new visit starts after the name typed so far (past the last box
    // when all twelve are set).
    ScreenCursor = 0;
    for (int i = 0; i < kNameLength; i++)
      if (Symbol(Setting, i) > 0) ScreenCursor = i + 1;
  }

  for (int i = 0; i < kNameLength; i++) {
    float x = W / 2 - 220 + 40 * i, y = 0.4f * H;
    ResetDraw();
    if (i == ScreenCursor)
      SetCol(0, 128, 0, 0.5f);
    else
      SetCol(0, 0, 0, 0.5f);
    Rect(x, y, 36, 64);
    SetCol(255, 255, 255, 1);
    Text(x, y, std::string(1, Char64b(Symbol(Setting, i))), 1);
  }
  ResetDraw();

  if (key >= 0 && key <= 63) {
    // Past the last box typing changes nothing; "del" or "<" come back in.
    if (ScreenCursor >= 0 && ScreenCursor < kNameLength) {
      SetSymbol(Setting, ScreenCursor, key);
      ScreenCursor = (ScreenCursor + 1) % kNameLength;
    }
  } else if (key == kResultLeft) {
    ScreenCursor -= 1;
    if (ScreenCursor < 0) ScreenCursor = kNameLength - 1;
    if (ScreenCursor > kNameLength - 1) ScreenCursor = kNameLength - 1;
  } else if (key == kResultRight) {
    ScreenCursor += 1;
    if (ScreenCursor > kNameLength - 1) ScreenCursor = 0;
  } else if (key == kResultDelete) {
    // The box under the cursor is cleared and then the cursor steps back; at 12 nothing is
    // cleared. The leave latch makes any leave control held in this step wait for a release.
    if (ScreenCursor >= 0 && ScreenCursor < kNameLength) SetSymbol(Setting, ScreenCursor, 0);
    if (ScreenCursor > 0) ScreenCursor -= 1;
    KeyLock[kLeaveLatch] = 1;
    PlaySFX(SFX_Select, 0.5f);
  }

  KeyboardState = 4;

  bool leave = Joy(VK_Button3) > 0.4f || Joy(VK_Button4) > 0.4f || PlayKey(HK_Escape) != 0 ||
               PlayKey(HK_Return) != 0 || key == kResultFinish;
  if (!leave) KeyLock[kLeaveLatch] = 0;
  if (leave && KeyLock[kLeaveLatch] == 0) {
    ScreenCursor = 0;
    LockKeys();
    // State 1 makes the next visit run the keyboard set-up again. When the page was opened from
    // the title menu (AskName 1), leaving saves and closes the overlay; otherwise it returns to
    // the options page.
    KeyboardState = 1;
    if (AskName == 1) {
      Overlay = OV_None;
      AskName = 0;
      Save();
    } else {
      Overlay = OV_Options;
    }
  }
}
