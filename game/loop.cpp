#include <cstring>

#include "MyGame.h"

MyGame ThisGame;

void Heartbeat() { ThisGame.KeepAlive(); }

void BaseDirectory(const char* path, char* out, unsigned size) {
  if (size == 0) return;
  snprintf(out, size, ".");
  if (!path) return;
  const char* cut = nullptr;
  for (const char* p = path; *p; p++)
    if (*p == '/' || *p == '\\') cut = p;
  if (!cut) return;
  size_t n = (size_t)(cut - path);
  // A program directory longer than the field is cut rather than overrun.
  if (n > size - 1) n = size - 1;
  memcpy(out, path, n);
  out[n] = 0;
}

void MyGame::Launch(const char* path) {
  BaseDirectory(path, home, sizeof(home));
  Begin(604, "Classic Thornhop");
  PickSaveDir();
  GameVersion = 1;
  ScoreTables = 3;
  SetKeyword("Tw0 R3d C4ts and 4 B1g gR3y D0g 0n 4 M4t.");
  Smooth(0);

  memset(Setting, 0, sizeof(Setting));
  Setting[0] = 7;
  Setting[1] = 7;
  Setting[10] = 0;
  Setting[101] = 2;

  KeyDefaults();
  Load();
  AddDefaultCredits();

  ShowFPS = Setting[22];
  LoadTo = 1;
  GameMode = 0;
  Overlay = 0;
  GameType = 0;
  MenuPage = 0;
  MenuZoom = 1.0f;

  FlushGame();

  NextUpdate = 0;
  NextRender = 0;
  BoardSlide = 0;
  BoardTimer = 0;
  BoardPage = 0;
  OnlineBoardReady = 0;

  Save();
  GameLoop();
}

void MyGame::GameLoop() {
  GameBreak = 0;
  while (GameBreak == 0) KeepAlive();
  // A run still going (or still showing its end banner) when the program is
  // told to stop was counted when it started: file it as its end would.
  if (GameMode == 10 || GameMode == 1) LoadMenu();
  // A save requested before the quit is completed before the window goes.
  while (SavePending > 0) SaveBit();
  Terminate();
}

void MyGame::KeepAlive() {
  SFXVol = Setting[0] / 10.0f;
  MusicVol = Setting[1] / 10.0f;
  OverscanLevel = Setting[20] / 50.0f;

  if (Active == 1) {
    if (Mills() >= NextUpdate + 50) {
      NextUpdate = Mills() + 16;
      Update();
    }
    if (Mills() >= NextRender + 50) {
      NextRender = Mills() + 16;
      Render();
    }
    if (Mills() > NextUpdate) {
      NextUpdate += 16;
      Update();
    }
    if (Mills() < NextUpdate - 10000) {
      NextUpdate = Mills() + 16;
      Update();
    }
    if (Mills() > NextRender) {
      NextRender += 16;
      Render();
    }
    if (Mills() < NextRender - 10000) {
      NextRender = Mills() + 16;
      Render();
    }
    if (Paused == 0) MusicHandler();
  } else if (Active < 1) {
    if (Mills() > NextUpdate) {
      NextUpdate += 150;
      PollInput(Setting[10]);
    }
    if (Mills() < NextUpdate - 10000) {
      NextUpdate = Mills() + 150;
      PollInput(Setting[10]);
    }
    if (Mills() > NextRender) {
      NextRender += 150;
      Render();
    }
    if (Mills() < NextRender - 10000) {
      NextRender = Mills() + 150;
      Render();
    }
    Rest(150);
  }
}

void MyGame::Render() { RenderGame(jscrWide, jscrHigh); }
