/*
 * Builds a game fixture, drives game updates, and reads back what the game drew and which sounds
 * it started. GameRig writes fixture images and sounds under a temporary base directory, sets the
 * virtual screen and starts audio on the silent device. It then loads the assets, after which
 * StartRun enters a run and Step or Steps run one update each. SoundsStarted walks the source ring
 * from the position it kept at file scope up to ALChannel. The draw readers scan records of
 * kDrawSlots doubles from the recording list or the handed-over one.
 */
#include "GameSupport.h"

#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <cstring>

#include "AudioSupport.h"
#include "RenderSupport.h"
#include "VORNSysInternal.h"

namespace gs {

namespace {

// Source index SoundsStarted last reported. It is shared by every rig and is where the next walk
// starts.
int lastChannel = 0;
// Pitch per sound slot from the latest SoundsStarted call, cleared at the start of each call.
float startedPitch[kSoundSlots];

// Record i of the chosen list, or nullptr past its end.
const double* Record(int i, bool handedOver) {
  // DrawToRT counts records in DrawR and DrawCount those in DrawList, each record kDrawSlots
  // doubles wide.
  int n = handedOver ? DrawToRT : ASys.DrawCount;
  if (i < 0 || i >= n) return nullptr;
  return handedOver ? &DrawR[i * kDrawSlots] : &ASys.DrawList[i * kDrawSlots];
}

void WriteFixtures(const std::string& data, bool withMusic) {
  // Ball and spike sheet: 4 x 5 frames of 32 pixels, each one flat colour.
  rs::Pixels sheet(128, 160);
  for (int k = 0; k < 20; k++) {
    // Frame k sits at column k % 4, row k / 4. Frame 5 fills x 32..63, y 32..63 with (90, 150,
    // 90).
    int fx = (k % 4) * 32, fy = (k / 4) * 32;
    sheet.Fill(fx, fy, fx + 32, fy + 32, 40 + 10 * k, 200 - 10 * k, 90);
  }
  rs::WritePng(data + "/01-1.png", sheet);

  // Font: 16 x 6 glyphs of 16 pixels, white.
  rs::WritePng(data + "/font.png", rs::Pixels(256, 96, 255, 255, 255, 255));

  // Icons: 4 x 3 frames of 64 pixels; frame 8 red with one clear texel.
  rs::Pixels icons(256, 192, 0, 0, 255, 255);
  icons.Fill(0, 128, 64, 192, 255, 0, 0);
  // Frame 8 is the first frame of row 2, so its top-left texel is at (0, 128).
  icons.Set(0, 128, 0, 0, 0, 0);
  rs::WritePng(data + "/icons.png", icons);

  mkdir((data + "/audio").c_str(), 0755);
  // One short 440 Hz mono tone is written as every effect file, 01.wav to 10.wav.
  const ts::Bytes tone = ts::TonePcm(440, 0.05, 22050, 1, 16, 0.3);
  for (int slot = 1; slot <= 10; slot++) {
    char name[64];
    snprintf(name, sizeof(name), "/audio/%02d.wav", slot);
    ts::WriteBytes(data + name, ts::PcmWav(tone, 1, 22050, 16));
  }
  if (withMusic) ts::MakeOggTone(data + "/audio/pressured.ogg", 220, 1.0, 22050, 1);
}

}  // namespace

GameRig::GameRig(bool withMusic) {
  data_ = rs::MakeAssetTree(dir_.Path());
  WriteFixtures(data_, withMusic);

  // The virtual screen as the renderer leaves it for an 800 x 600 window.
  ThisGame.jscrWide = 800;
  ThisGame.jscrHigh = 600;
  ASys.VirtualW = 800;
  ASys.PortraitScale = 1;
  ViewScale = 2.0f / 800.0f;
  rw2 = 400;
  rh2 = 300;

  ts::UseSilentDevice();
  ThisGame.SFXVol = 1;
  ts::LogOf([this] {
    StartAudio();
    for (int slot = 1; slot <= 10; slot++) ThisGame.LoadSFX(slot);
    ThisGame.LoadImgFull(IMG_Sprites, "01-1", 32);
    ThisGame.LoadImgFull(IMG_Icons, "icons", 64);
    ThisGame.NewLoadFont(51, "font.png", "7");
  });
  for (int i = 1; i < 95; i++) fontw[i] = 8;
  // Every image slot the game draws exists, so every draw is recorded.
  for (int slot : {1, 2, 5, 6, 9, 53, 54, 55, 56, 57}) ThisGame.CreateBuffer(slot, 32);
  // SoundsStarted drains the sources started during loading, so a test's first call reports only
  // what the game started.
  ThisGame.ResetDraw();
  SoundsStarted();
}

GameRig::~GameRig() {
  ts::LogOf([] { StopAudio(); });
}

std::string GameRig::StartRun(int mode) {
  ThisGame.GameType = mode;
  ThisGame.ModeCursor = mode;
  ThisGame.GameMode = GM_StartRun;
  ThisGame.Overlay = OV_None;
  std::string log = ts::LogOf([] { ThisGame.LoopTarget(); });
  // Reset loads a random scenery set, which the fixtures leave missing.
  for (int slot : {1, 2, 5, 6}) ThisGame.CreateBuffer(slot, 32);
  // Drops what the start pass drew, so readers see only later updates.
  ClearDrawing();
  return log;
}

void GameRig::Controls(bool go) {
  // Clears mouse, keys, touches and all 16 joystick inputs before setting the go input, so nothing
  // from an earlier step stays held.
  ThisGame.MouseDownAll = 0;
  memset(ASys.Keyv, 0, sizeof(ASys.Keyv));
  memset(ASys.Touch, 0, sizeof(ASys.Touch));
  for (int v = 0; v < 16; v++) ThisGame.SetJoy(v, 0);
  ThisGame.SetJoy(VK_Right, go ? 1.0f : 0.0f);
  ThisGame.FrameScale = 1;
}

void GameRig::Run() {
  ClearDrawing();
  ThisGame.DoGame();
  ThisGame.Ingame();
}

void GameRig::Step(bool go) {
  Controls(go);
  Run();
}

void GameRig::Steps(int n, bool go) {
  for (int i = 0; i < n; i++) Step(go);
}

std::vector<int> SoundsStarted() {
  std::vector<int> out;
  for (float& p : startedPitch) p = 0;
  // Steps modulo kSources - 1 until reaching ALChannel. Each visited source adds the slot in its
  // buffer record, even one outside the sound slots, so wrapped sources still come out in start
  // order.
  while (lastChannel != ALChannel) {
    lastChannel = (lastChannel + 1) % (kSources - 1);
    int slot = ALsourcebuffer[lastChannel];
    out.push_back(slot);
    // Pitch is read only for valid slots with audio up. A slot started twice keeps its later
    // pitch.
    if (slot >= 0 && slot < kSoundSlots && AudioReady()) {
      alGetSourcef(ALsource[lastChannel], AL_PITCH, &startedPitch[slot]);
    }
  }
  return out;
}

float PitchStarted(int slot) { return slot >= 0 && slot < kSoundSlots ? startedPitch[slot] : 0; }

int Count(const std::vector<int>& v, int x) {
  int n = 0;
  for (int e : v) n += e == x;
  return n;
}

std::vector<Drawn> Images(int slot, bool handedOver) {
  std::vector<Drawn> out;
  // Record returns nullptr past the end of the list, which ends the loop.
  for (int i = 0; const double* r = Record(i, handedOver); i++) {
    // Field 0 is the command kind, 28 the image slot and 29 the frame.
    if ((int)r[0] != DK_Image || (int)r[28] != slot) continue;
    Drawn d;
    d.x = (float)(r[1] + rw2);
    d.y = (float)(r[2] + rh2);
    d.frame = (int)r[29];
    d.alpha = (float)(r[14] / 255.0);
    // The size field goes back through ViewScale and PortraitScale: a recorded 400 with ViewScale
    // 2/800 and scale 1 gives 1.0.
    d.size = (float)(r[3] * ViewScale / ASys.PortraitScale);
    d.rot = (float)r[18];
    d.red = (float)r[15];
    d.green = (float)r[16];
    d.blue = (float)r[17];
    out.push_back(d);
  }
  return out;
}

std::vector<std::string> Texts(bool handedOver) {
  std::vector<std::string> out;
  bool open = false;
  double lastX = 0, lastY = 0;
  for (int i = 0; const double* r = Record(i, handedOver); i++) {
    if ((int)r[0] != DK_Image || (int)r[28] != ASys.CurrentFont) {
      open = false;
      continue;
    }
    // Glyph frame f stands for character 32 + f, so frame 33 is 'A'.
    char ch = (char)(32 + (int)r[29]);
    // A new string starts after any other command, on a new row, or when x does not move right.
    if (!open || r[2] != lastY || r[1] <= lastX) out.push_back("");
    out.back() += ch;
    open = true;
    lastX = r[1];
    lastY = r[2];
  }
  return out;
}

bool HasText(const std::string& s, bool handedOver) {
  for (const std::string& t : Texts(handedOver))
    if (t == s) return true;
  return false;
}

int Commands(int kind, bool handedOver) {
  int n = 0;
  for (int i = 0; const double* r = Record(i, handedOver); i++) n += (int)r[0] == kind;
  return n;
}

void ClearDrawing() {
  ASys.DrawCount = 0;
  ASys.CurrentBlend = 1;
}

}  // namespace gs
