#include "MyGame.h"

// Placeholder bodies: this area is not built yet.
void MyGame::LoadGame() {}
void MyGame::Reset() {}
void MyGame::ASpike() {}
void MyGame::DoGame() {}
void MyGame::Ingame() {}
void MyGame::Scroll(float /*d*/) {}
