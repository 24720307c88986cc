#include "MyGame.h"

// Placeholder bodies: this area is not built yet.
void MyGame::Save() {}
void MyGame::SaveBit() {}
void MyGame::Load() {}
std::string MyGame::ScoreFileName() { return std::string(); }
std::string MyGame::UserIdText() { return std::string(); }
