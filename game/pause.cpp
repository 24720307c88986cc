#include "MyGame.h"

// Placeholder bodies: this area is not built yet.
void MyGame::PauseMenu() {}
