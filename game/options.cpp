#include "MyGame.h"

// The options page is not built yet. Until it is, it closes at once (saving,
// as leaving it does), so opening it can never trap the player.
void MyGame::Options() {
  Overlay = 0;
  LockKeys();
  Save();
}

void MyGame::OptionsList() {}
void MyGame::AddOptionLabel(std::string /*label*/) {}
int MyGame::AddLinearOption(int /*slot*/, int /*icon*/, std::string /*label*/, int /*max*/) {
  return -1;
}
int MyGame::AddToggleOption(int /*slot*/, int /*icon*/, std::string /*label*/,
                            std::string /*textOff*/, std::string /*textOn*/) {
  return -1;
}
