// The program spine: start-up, the fixed-step scheduler that runs updates
// and frames, and the orderly stop that finishes a pending save.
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

void MyGame::SettingDefaults() {
  memset(Setting, 0, sizeof(Setting));
  Setting[SET_SFXVolume] = 7;
  Setting[SET_MusicVolume] = 7;
  Setting[SET_InvertY] = 0;
  Setting[SET_ModeCursor] = 2;
}

void MyGame::Launch(const char* path) {
  StartUp(path);
  GameLoop();
}

// Everything of the program's start before its loop: the framework, the
// settings and scores, the loader set going, a save requested. The bench and
// the picture tests start the game through it too, and then run its steps
// themselves.
void MyGame::StartUp(const char* path) {
  BaseDirectory(path, home, sizeof(home));
  Begin(604, "Classic Thornhop");
  PickSaveDir();
  GameVersion = 1;
  ScoreTables = 3;
  SetKeyword("Tw0 R3d C4ts and 4 B1g gR3y D0g 0n 4 M4t.");
  Smooth(0);

  SettingDefaults();
  KeyDefaults();
  Load();
  AddDefaultCredits();

  ShowFPS = Setting[SET_DebugStats];
  LoadTo = 1;
  GameMode = GM_Menu;
  Overlay = OV_None;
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
}

void MyGame::GameLoop() {
  GameBreak = 0;
  while (GameBreak == 0) KeepAlive();
  // A run still going (or still showing its end banner) when the program is
  // told to stop was counted when it started: file it as its end would.
  if (GameMode == GM_Playing || GameMode == GM_BackToMenu) LoadMenu();
  // A save requested before the quit is completed before the window goes.
  while (SavePending > 0) SaveBit();
  Terminate();
}

void MyGame::KeepAlive() {
  SFXVol = Setting[SET_SFXVolume] / 10.0f;
  MusicVol = Setting[SET_MusicVolume] / 10.0f;
  OverscanLevel = Setting[SET_Overscan] / 50.0f;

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
      PollInput(Setting[SET_InvertY]);
    }
    if (Mills() < NextUpdate - 10000) {
      NextUpdate = Mills() + 150;
      PollInput(Setting[SET_InvertY]);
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
