#include "MyGame.h"

// Placeholder bodies: this area is not built yet.
void MyGame::DoMenu() {}
void MyGame::LoadMenu() {}
void MyGame::Menu_Start() {}
int MyGame::MainMenuOpt(int /*index*/, std::string /*label*/, float /*y*/) { return 0; }
void MyGame::Menu_Default(std::string /*items*/, std::string /*descriptions*/) {}
