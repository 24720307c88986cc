// The credits page: the credit lines drift up through the middle of the
// screen, spreading apart as they leave it, over a pattern of coloured lines;
// small status lines sit at the right edge.
#include <cmath>

#include "MyGame.h"

namespace {

// Latch slots of the page.
enum {
  kCloseLatch = 15,  // KeyLock: the keys that close it
  kTouchLatch = 1,   // MouseLock: kTouchLatch + t for touch point t
};

const float kLineGap = 36;
// Every term of the line pattern repeats after this many units of phase, so
// wrapping there changes nothing on screen and keeps the phase precise.
const float kWavePeriod = 144000;

const char* const kDefaultCredits[] = {
    // The maker.
    "Classic Thornhop",
    "",
    "a VORNFrame game",
    "",
    "Made by",
    "the Classic Thornhop",
    "project",
    "",
    "Version 1",
    "-=-=-",
    // Language and framework.
    "Code",
    "",
    "Written in C++17",
    "",
    "Framework",
    "VORNFrame",
    "built for this game",
    "",
    "Windows and input",
    "GLFW",
    "",
    "Drawing",
    "OpenGL",
    "",
    "Built with",
    "CMake",
    "-=-=-",
    "Graphics",
    "",
    "Sprites, logo and icons",
    "drawn in code",
    "for this game",
    "",
    "Backdrops and stars",
    "drawn in code",
    "",
    "Image loading",
    "lodepng",
    "-=-=-",
    "Fonts",
    "",
    "Pixel font",
    "made in code",
    "for this game",
    "",
    "Text drawing",
    "VORNFrame",
    "-=-=-",
    "Audio",
    "",
    "Sound Effects",
    "",
    "Synthesised in code",
    "for this game",
    "",
    "Sound output",
    "OpenAL",
    "",
    "Wave loading",
    "VORNFrame",
    "-=-=-",
    "Music",
    "",
    "\"Pressured\"",
    "composed in code",
    "for this game",
    "",
    "Ogg Vorbis decoding",
    "stb_vorbis",
    "-=-=-",
    "Special Thanks",
    "",
    "The GLFW developers",
    "",
    "The OpenAL developers",
    "",
    "The stb_vorbis authors",
    "",
    "The lodepng authors",
    "",
    "The Ogg Vorbis",
    "developers",
    "",
    "Everyone who plays",
    "-=-=-",
};

}  // namespace

void MyGame::AddCredits(std::string line) {
  // One call past the last storable line still counts (it shows as an empty
  // line); the count then stops, well inside the line table.
  if (CreditCount < kCreditStore) CreditCount += 1;
  CreditScroll = 0;
  CreditWave = 0;
  if (CreditCount >= 0 && CreditCount < kCreditStore) CreditLine[CreditCount] = line;
}

void MyGame::AddDefaultCredits() {
  CreditCount = -1;
  for (const char* line : kDefaultCredits) AddCredits(line);
}

void MyGame::Credits() {
  AddPlatBG();
  ResetDraw();

  // Any confirm, back or start control, Escape, Return or a new touch closes
  // the page.
  if (Joy(VK_Start) < 0.3f && Joy(VK_Button1) < 0.3f && Joy(VK_Back) < 0.3f &&
      Joy(VK_Button2) < 0.3f)
    KeyLock[kCloseLatch] = 0;
  bool close = false;
  bool key = Joy(VK_Start) > 0.5f || Joy(VK_Back) > 0.5f || Joy(VK_Button1) > 0.5f ||
             Joy(VK_Button2) > 0.5f || PlayKey(HK_Escape) != 0 || PlayKey(HK_Return) != 0;
  if (key && KeyLock[kCloseLatch] == 0) close = true;
  for (int t = 0; t < 10; t++) {
    if (TouchDown(t) == 0) {
      MouseLock[kTouchLatch + t] = 0;
    } else if (TouchDown(t) > 0 && MouseLock[kTouchLatch + t] == 0) {
      close = true;
    }
  }
  if (close) {
    Overlay = OV_None;
    LockKeys();
    PlaySFX(SFX_Select);
  }

  // A held direction scrolls three times as fast.
  CreditScroll -= 0.75f;
  if (Joy(VK_Up) > 0.5f || Joy(VK_Right) > 0.5f || Joy(VK_Down) > 0.5f || Joy(VK_Left) > 0.5f)
    CreditScroll -= 1.5f;
  if (CreditScroll < -kLineGap * (8 + CreditCount)) CreditScroll = 0;

  SetSize(1.4f);
  CreditWave += 10;
  if (CreditWave >= kWavePeriod) CreditWave -= kWavePeriod;
  Thick(2);
  for (int i = 0; i < 80; i += 2) {
    double a = 30.0 * i + CreditWave;
    double b = 60.0 * i + CreditWave;
    double x1 = (jscrWide + 64) * 0.5 * Sin(a * 0.025) + jscrWide / 2;
    double y1 = (jscrHigh + 64) * 0.5 * Cos(0.025 * 1.6 * a) + jscrHigh / 2;
    double x2 = (jscrWide + 64) * 0.5 * Sin(2 * b * 0.025) + jscrWide / 2;
    double y2 = (jscrHigh + 64) * 0.5 * Cos(0.025 * 1.3 * b) + jscrHigh / 2;
    Depth(i / 120.0f);
    InkRot(5 * i);
    Line(x1, y1, x2, y2);
  }

  Depth(0.8f);
  int last = CreditCount < kCreditLines ? CreditCount : kCreditLines - 1;
  for (int i = 0; i <= last; i++) {
    float o = (i + 4) * kLineGap + CreditScroll;
    float al = 3 - 0.0225f * std::fabs(o);
    if (al <= 0) continue;
    if (al > 1) al = 1;
    // Lines keep their spacing near the middle and speed up as they leave.
    float f = std::fabs(0.01f * o);
    if (f < 0.5f) f = 0.5f;
    float y = 2 * f * o + jscrHigh / 2;
    SetGradient(150 * Sin(20 * i) + 190, 150 * Sin(20 * i + 120) + 190,
                150 * Sin(20 * i + 240) + 190, al, 150 * Sin(30 * i) + 255,
                150 * Sin(30 * i + 120) + 255, 150 * Sin(30 * i + 240) + 255, al);
    Text(jscrWide / 2, y, CreditLine[i], 1, 1);
  }

  Depth(0.9f);
  ResetDraw();
  SetSize(0.75f);
  Text(jscrWide - 24, 24, std::string(fstr("Plays %i", PlayCount)), 2);
  Text(jscrWide - 24, jscrHigh - 48, std::string(fstr("Real %ix%i", ScreenW, ScreenH)), 2);
  Text(jscrWide - 24, jscrHigh - 24,
       std::string(fstr("Virtual %ix%i", (int)jscrWide, (int)jscrHigh)), 2);
}
