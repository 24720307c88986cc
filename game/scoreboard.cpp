#include "MyGame.h"

// Placeholder bodies: this area is not built yet.
void MyGame::HandleDefaultScoreboards() {}
void MyGame::DefaultScoreDisplay(int /*showLives*/) {}
void MyGame::DisplayScoreboard() {}
