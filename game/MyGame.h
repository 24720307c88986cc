// MyGame: Classic Thornhop itself, built on VORNCore. One instance exists for
// the whole run: ThisGame. Everything starts at zero (static storage).
#pragma once

#include <cstdint>
#include <string>

#include "../VORNFrame/VORNCore/VORNCore.h"
#include "GameLogText.h"

// Screens, chosen by GameMode.
enum ScreenCode {
  GM_Menu = 0,        // title menu
  GM_BackToMenu = 1,  // records the finished run, then the title menu
  GM_Playing = 10,
  GM_StartRun = 11,
};

// Full-screen pages, chosen by Overlay; each replaces the screen while set.
enum OverlayCode {
  OV_None = 0,
  OV_Options = 1,
  OV_Credits = 2,
  OV_Redefine = 3,  // key and controller redefinition
  OV_NameEntry = 4,
};

// End-of-run codes given to EndGame; each picks the banner's two words.
enum RunEnd {
  END_Quit = -1,  // "Quit" "Game"
  END_GameOver = 1,
  END_LevelComplete = 2,  // the rest are never raised by this game
  END_WellDone = 3,
  END_TimeUp = 4,
  END_WorldComplete = 5,
  END_BirdieSaved = 6,
};

// Setting slots that mean something; 0..99 are kept in "Settings.sav",
// 100..199 in the score file.
enum SettingSlot {
  SET_SFXVolume = 0,    // 0..10
  SET_MusicVolume = 1,  // 0..10
  SET_InvertY = 10,     // 1 = the sticks' y axes are inverted
  SET_Overscan = 20,    // 0..10
  SET_DebugStats = 22,  // the rate overlay at start-up
  SET_LessMotion = 23,  // 1 = "Less Motion"
  SET_UserIdDate = 24,  // the player's identity: date, time and random part
  SET_UserIdTime = 25,
  SET_UserIdRandom = 26,
  SET_UserIdCheck = 27,
  SET_PlayerName = 50,  // 50..55: twelve 6-bit symbols, two per slot
  kPlayerNameSlots = 6,
  kStoredSettings = 100,  // slots kept in "Settings.sav"
  SET_PlayCount = 100,
  SET_ModeCursor = 101,  // 1 "Path A", 2 "Path B", 3 "Random"
  SET_CopyDate = 124,    // the score file's copy of the identity
  SET_CopyTime = 125,
  SET_CopyRandom = 126,
  SET_CopyCheck = 127,
  kSettingSlots = 200,
};

// Sound slots. 1..10 are the effects ("audio/NN.wav" by slot number).
enum SoundSlot {
  SFX_FirstEffect = 1,
  SFX_Pass = 2,    // a spike passed outside a chain
  SFX_Bounce = 3,  // the ball touches the floor
  SFX_Chain = 4,   // a spike passed within a chain
  SFX_Crash = 5,   // with SFX_CrashB when the ball hits a spike
  SFX_CrashB = 6,
  SFX_ComboLost = 9,  // the combo ran out
  SFX_LastEffect = 10,
  SFX_Jingle = 95,  // start-up jingle
  SFX_Select = 98,
  SFX_Move = 99,  // cursor tick
};

// Image slots of the game.
enum ImageSlot {
  IMG_Sprites = 0,  // ball (frame 0) and spikes (frame height + 12)
  IMG_Floor = 1,
  IMG_FloorB = 2,
  IMG_FarBackdrop = 5,
  IMG_NearBackdrop = 6,
  IMG_Sparkles = 9,
  IMG_Icons = 50,
  IMG_Font = 51,
  IMG_OptionIcons = 52,
  IMG_MenuBack = 53,
  IMG_Logo = 54,
  IMG_Particles = 55,
  IMG_PagePattern = 56,  // a pixel buffer drawn by MakePlatBG
  IMG_MenuFront = 57,
  IMG_FrameLogo = 60,  // the framework's logo on the loading screen
};

// KeyLock latches shared by more than one file; each page names its own in
// its source file.
enum {
  LK_ModeRepeat = 5,  // the mode list's repeat counter; the end banner holds it up
};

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
  kLatches = 100,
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
  int Setting[kSettingSlots];
  int ScoreTables;
  int& PlayCount = Setting[SET_PlayCount];
  int& ModeCursor = Setting[SET_ModeCursor];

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
  int KeyLock[kLatches];
  int MouseLock[kLatches];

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
  void StartUp(const char* path);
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
  // Phases of DoGame.
  void EaseStep();
  void DrawSky();
  void DrawScenery(int base);
  void Bounce(float t);
  float DrawBall(float floorY, bool last);
  bool PassSpikes(float floorY, float ballY, bool last, bool over);
  void CountDownCombo(float t, bool over);
  void Crash();
  void DrawPopups();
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
  // The settings a start-up holds before its files are read.
  void SettingDefaults();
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
  // Fills the online tables from the payload of the server's reply.
  void TakeOnlineReply(const std::string& reply);
};

extern MyGame ThisGame;

// Host of the score server, "name:port" or a bare name for port 80; set by
// the build.
extern std::string ScoreServerHost;

// ---- The loader's asset list ------------------------------------------------
// One row per loader step that acts; the loader and the tests both read it.

// What a loader step does with its row.
enum LoadAction {
  LA_Font,         // NewLoadFont(slot, name, kFontWidths), which cuts 16-pixel frames
  LA_Image,        // LoadImg(slot, name, size)
  LA_ImageFull,    // LoadImgFull(slot, name, size)
  LA_Sound,        // LoadSFX(slot)
  LA_PlaySound,    // PlaySFX(slot, 1.0)
  LA_Buffer,       // CreateBuffer(slot, size)
  LA_PagePattern,  // MakePlatBG()
};

struct LoadRow {
  int step;  // the value of LoadTo when the step begins
  LoadAction action;
  int slot;
  const char* name;  // file of a font or an image; nullptr otherwise
  int size;          // frame size of an image, side of a buffer; 0 otherwise
};

// In step order; a step missing from the list only lets the animation play.
extern const LoadRow kLoadList[];
extern const int kLoadSteps;
// Advance widths of the game font, characters 32 (space) to 126 in order.
extern const char kFontWidths[];

// Runs one scheduling pass of the game loop. Nothing in the game calls it.
void Heartbeat();

// Base directory rule: the program path up to, not including, its last slash
// or backslash; "." when it has neither. Writes at most size - 1 characters.
void BaseDirectory(const char* path, char* out, unsigned size);
