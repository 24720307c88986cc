#include "MyGame.h"

MyGame ThisGame;

void Heartbeat() { ThisGame.KeepAlive(); }
void BaseDirectory(const char* /*path*/, char* /*out*/, unsigned /*size*/) {}

// Placeholder bodies: this area is not built yet.
void MyGame::Launch(const char* /*path*/) {}
void MyGame::GameLoop() {}
void MyGame::KeepAlive() {}
void MyGame::Render() {}
void MyGame::Update() {}
