#include "MyGame.h"

// Placeholder bodies: this area is not built yet.
void MyGame::AddCredits(std::string /*line*/) {}
void MyGame::AddDefaultCredits() {}
void MyGame::Credits() {}
