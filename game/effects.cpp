#include "MyGame.h"

// Placeholder bodies: this area is not built yet.
void MyGame::ResetStars(int /*n*/) {}
void MyGame::StarfieldScroll(float /*dx*/, float /*dy*/) {}
void MyGame::Menu_Background() {}
void MyGame::MakePlatBG() {}
void MyGame::AddPlatBG() {}
void MyGame::DoParticles() {}
