#include "MyGame.h"

// Placeholder bodies: this area is not built yet.
void MyGame::Options() {}
void MyGame::OptionsList() {}
void MyGame::AddOptionLabel(std::string /*label*/) {}
int MyGame::AddLinearOption(int /*slot*/, int /*icon*/, std::string /*label*/, int /*max*/) { return 0; }
int MyGame::AddToggleOption(int /*slot*/, int /*icon*/, std::string /*label*/, std::string /*textOff*/, std::string /*textOn*/) { return 0; }
