#include "MyGame.h"

std::string MyGame::ShowName() {
  std::string name;
  int symbols = 0;
  for (int i = 0; i < 12; i++) {
    int slot = Setting[50 + i / 2];
    int v = (i % 2 == 0) ? (slot & 63) : ((slot >> 8) & 63);
    name += Char64b(v);
    if (v > 0) symbols++;
  }
  if (symbols == 0) return "Enter Your Name";
  return name;
}

// The name-entry page is not built yet. Until it is, it closes at once, so
// the menu row and the prompt after a run can never trap the player.
void MyGame::EnterYourName() {
  KeyboardState = 1;
  ScreenCursor = 0;
  LockKeys();
  if (AskName == 1) {
    Overlay = 0;
    AskName = 0;
  } else {
    Overlay = 1;
  }
}

int MyGame::OnscreenKeyboard() { return -1; }
