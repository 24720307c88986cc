#include "MyGame.h"

// Placeholder bodies: this area is not built yet.
void MyGame::EnterYourName() {}
int MyGame::OnscreenKeyboard() { return 0; }
std::string MyGame::ShowName() { return std::string(); }
