// MyGame: Classic Thornhop itself, built on VORNCore. One instance exists for
// the whole run: ThisGame. Everything starts at zero (static storage).
#pragma once

#include <cstdint>
#include <string>

#include "../VORNFrame/VORNCore/VORNCore.h"

// Per-run state: one record of 1024 floats, zero-filled at the start of every
// run, so a field not set by the run starts at 0.
struct RunData {
  float BounceHeight;
  float Advance;
  float BouncePhase;
  float HueA, HueB;
  float SkyColour[10];
  float SpikeSpacing;
  float CourseX;
  float SpikeCount;
  float Score;
  float ShownScore;
  float Combo;
  float Chain;
  float ComboTimer;
  float LastScored;
  float LastPoints;
  float PopupSlot;
  float SpikeId[10];
  float SpikeHeight[10];
  float TrailX[100];
  float TrailY[100];
  float ScaleHistory[10];
  float Spare[1024 - 256];
};
static_assert(sizeof(RunData) == 1024 * sizeof(float), "run block size");

struct ScorePopupRec {
  float Alive, X, Y, Rise, Turn, Size, Hue, Points;
};

struct StarRec {
  float Frame, X, Y, Speed, Turn, Spin;
};

// Particle record fields.
enum {
  PT_Kind = 0,
  PT_X,
  PT_Y,
  PT_XSpeed,
  PT_YSpeed,
  PT_Turn,
  PT_Spin,
  PT_Alpha,
  PT_Hue,
  PT_Frame,
};

enum {
  kCreditLines = 2048,
  kCreditStore = 1024,
  kScoreEntries = 22000,
  kStars = 260,
  kParticles = 256,
  kPopups = 10,
};

class MyGame : public VORNCore {
 public:
  MyGame() = default;
  MyGame(const MyGame&) = delete;
  MyGame& operator=(const MyGame&) = delete;

  // ---- Program spine ------------------------------------------------------
  int GameVersion;
  int NextUpdate, NextRender;
  int LoadTo;
  int SavePending;
  int Setting[200];
  int ScoreTables;
  int& PlayCount = Setting[100];
  int& ModeCursor = Setting[101];

  // ---- Frame update and screens -----------------------------------------
  int MouseDownAll;
  int LastTick, ThisTick;
  float FrameScale;
  float StickX, StickY;
  float TouchRadius;
  float TouchAnchorX, TouchAnchorY;
  int GameMode;
  int Overlay;
  int Paused;
  int EndCode;
  int EndBanner;
  float EndTimer;
  int AskName;
  int NameAsked;
  int KeyLock[100];
  int MouseLock[100];

  // ---- The game ------------------------------------------------------------
  RunData RunBlock;
  int GameType;
  float CamX, CamY, CamTargetX, CamTargetY, CamMoveX, CamMoveY, CamPrevX, CamPrevY;
  ScorePopupRec ScorePopup[kPopups];
  int PointerStart;
  int ShowPauseButton;
  int PauseSelect;

  // ---- Effects and backdrops --------------------------------------------
  StarRec Star[kStars];
  int StarCount;
  float MenuZoom;
  float Particle[kParticles][10];

  // ---- Menus ------------------------------------------------------------------
  int MenuPage;
  int MenuCursor;
  float ModeListScroll;
  int OnlineBoardReady;
  int SendPending;

  // ---- Options ------------------------------------------------------------------
  int OptionY;
  int OptionCount;
  int ScreenCursor;
  int OptionScroll;
  int DragY;

  // ---- Pause menu ---------------------------------------------------------------
  int PauseSlide;
  int PauseIdle;
  int PauseSpin;

  // ---- Credits ---------------------------------------------------------------------
  std::string CreditLine[kCreditLines];
  int CreditCount;
  float CreditScroll;
  float CreditWave;

  // ---- Name entry --------------------------------------------------------------------
  int KeyboardX, KeyboardY;
  int KeyboardShift;
  int KeyboardState;

  // ---- Key redefinition ------------------------------------------------------------
  int RedefRow, RedefColumn;
  int CaptureDelay;
  int CaptureTimer;
  int TestTimer;

  // ---- Save files and scores ---------------------------------------------------------
  int64_t ScoreData[kScoreEntries];
  int SaveChecksum;
  int BoardTimer, BoardPage, BoardSlide;
  int OnlineScore[80];
  char OnlineName[80][16];

  // Program spine.
  void Launch(const char* path);
  void GameLoop();
  void KeepAlive();
  void Render();
  void Update();

  // Frame update and screens.
  void LoopTarget();
  void FlushGame();
  void LockKeys();
  void EndGame(int code);
  void Gimme(int points);

  // The game.
  void LoadGame();
  void Reset();
  void ASpike();
  void DoGame();
  void Ingame();
  void Scroll(float d);

  // Effects and backdrops.
  void ResetStars(int n);
  void StarfieldScroll(float dx, float dy);
  void Menu_Background();
  void MakePlatBG();
  void AddPlatBG();
  void DoParticles();

  // Loader.
  void Loader();
  void LoadingScreen();

  // Menus.
  void DoMenu();
  void LoadMenu();
  void Menu_Start();
  int MainMenuOpt(int index, std::string label, float y);
  void Menu_Default(std::string items, std::string descriptions);

  // Options.
  void Options();
  void OptionsList();
  void AddOptionLabel(std::string label);
  int AddLinearOption(int slot, int icon, std::string label, int max);
  int AddToggleOption(int slot, int icon, std::string label, std::string textOff,
                      std::string textOn);

  // Pause menu.
  void PauseMenu();

  // Credits.
  void AddCredits(std::string line);
  void AddDefaultCredits();
  void Credits();

  // Name entry.
  void EnterYourName();
  int OnscreenKeyboard();
  std::string ShowName();

  // Key redefinition.
  void RedefineKeys();
  void KeyDefaults();

  // Save files.
  void Save();
  void SaveBit();
  void Load();
  std::string ScoreFileName();
  std::string UserIdText();

  // Scoreboards.
  void HandleDefaultScoreboards();
  void DefaultScoreDisplay(int showLives);
  void DisplayScoreboard();

  // Online scores.
  void SendScores(int argument);
};

extern MyGame ThisGame;

// Host of the score server, "name:port" or a bare name for port 80; set by
// the build.
extern std::string ScoreServerHost;

// Runs one scheduling pass of the game loop. Nothing in the game calls it.
void Heartbeat();

// Base directory rule: the program path up to, not including, its last slash
// or backslash; "." when it has neither. Writes at most size - 1 characters.
void BaseDirectory(const char* path, char* out, unsigned size);
