#include "MyGame.h"

// Placeholder bodies: this area is not built yet.
void MyGame::LoopTarget() {}
void MyGame::FlushGame() {}
void MyGame::LockKeys() {}
void MyGame::EndGame(int /*code*/) {}
void MyGame::Gimme(int /*points*/) {}
