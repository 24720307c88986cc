// The asset loader: one asset per update step while the loading screen plays,
// so the window keeps drawing while the files are read. Some steps load
// nothing and only let the animation run, which makes the screen last the
// same 75 steps whatever the disk speed.
#include "MyGame.h"

const char kFontWidths[] =
    "3,3,5,7,7,7,7,3,5,5,6,7,3,7,3,7, 7,7,7,7,7,7,7,7,7,7, 3,3,7,7,7,7,7, "
    "7,7,7,7,7,7,7,7,7,7,7,7,9,7,7,7,7,7,7,7,7,7,9,7,7,7, 5,7,5,7,7,3, "
    "7,7,7,7,7,7,7,7,3,5,7,3,8,7,7,7,7,7,7,7,7,7,8,7,7,7, 6,3,6,7";

const LoadRow kLoadList[] = {
    {1, LA_Font, IMG_Font, "bandwidth.png", 16},
    {2, LA_Image, IMG_FrameLogo, "VORNLogo", 32},  // cut into the loading animation's pieces
    {3, LA_Sound, SFX_Jingle, nullptr, 0},
    // The jingle starts before the other sounds load, so it is heard while
    // the logo assembles.
    {4, LA_PlaySound, SFX_Jingle, nullptr, 0},
    {43, LA_ImageFull, IMG_Icons, "icons", 64},
    {44, LA_Image, IMG_Particles, "particles", 32},
    {45, LA_Sound, SFX_FirstEffect, nullptr, 0},
    {46, LA_ImageFull, IMG_OptionIcons, "options", 32},
    {47, LA_Sound, SFX_Move, nullptr, 0},
    {48, LA_Sound, SFX_Select, nullptr, 0},
    {49, LA_Image, IMG_MenuBack, "menu_back", 512},
    {50, LA_Image, IMG_MenuFront, "menu_front", 512},
    {51, LA_Image, IMG_Logo, "logo", 1024},
    {52, LA_Buffer, IMG_PagePattern, nullptr, 1024},
    {53, LA_PagePattern, IMG_PagePattern, nullptr, 0},
    {60, LA_ImageFull, IMG_Sprites, "01-1", 32},
    {61, LA_ImageFull, IMG_Floor, "fl01", 128},
    {62, LA_ImageFull, IMG_FloorB, "fla01", 128},
    {63, LA_ImageFull, IMG_FarBackdrop, "bg01", 128},
    {64, LA_ImageFull, IMG_NearBackdrop, "bg01", 128},
    // The run's effects, 2 to 10 in order.
    {65, LA_Sound, 2, nullptr, 0},
    {66, LA_Sound, 3, nullptr, 0},
    {67, LA_Sound, 4, nullptr, 0},
    {68, LA_Sound, 5, nullptr, 0},
    {69, LA_Sound, 6, nullptr, 0},
    {70, LA_Sound, 7, nullptr, 0},
    {71, LA_Sound, 8, nullptr, 0},
    {72, LA_Sound, 9, nullptr, 0},
    {73, LA_Sound, SFX_LastEffect, nullptr, 0},
    {74, LA_ImageFull, IMG_Sparkles, "stars", 64},
};
const int kLoadSteps = sizeof(kLoadList) / sizeof(kLoadList[0]);

namespace {

const int kLogoPieces = 25;  // the framework logo is 25 x 25 pieces of 16 pixels

}  // namespace

void MyGame::Loader() {
  // Nothing here checks a result: a missing file leaves its slot empty and
  // the list still runs to its end.
  const LoadRow* row = nullptr;
  for (int i = 0; i < kLoadSteps && !row; i++)
    if (kLoadList[i].step == LoadTo) row = &kLoadList[i];
  if (row) {
    switch (row->action) {
      case LA_Font:
        NewLoadFont(row->slot, row->name, kFontWidths);
        break;
      case LA_Image:
        LoadImg(row->slot, row->name, row->size);
        break;
      case LA_ImageFull:
        LoadImgFull(row->slot, row->name, row->size);
        break;
      case LA_Sound:
        LoadSFX(row->slot);
        break;
      case LA_PlaySound:
        PlaySFX(row->slot, 1.0f);
        break;
      case LA_Buffer:
        CreateBuffer(row->slot, row->size);
        break;
      case LA_PagePattern:
        MakePlatBG();
        break;
    }
  }

  LoadTo += 1;
  LoadingScreen();
  ResetStars(100);

  // The quiet steps before 60 are the animation's; the first quiet step
  // after them ends the list.
  if (LoadTo > 60 && !row) LoadTo = 0;
}

void MyGame::LoadingScreen() {
  CLS(40, 0, 80);
  CLSGradient(40, 0, 80, 1, 80, 0, 40, 1);
  ResetDraw();

  if (LoadTo >= 6) {
    // The pieces rise along the diagonals from the top left, grow, then
    // settle at half size into a 400-unit square.
    for (int r = 0; r < kLogoPieces; r++) {
      for (int q = 0; q < kLogoPieces; q++) {
        int k = kLogoPieces * r + q;
        float a = 6.0f * LoadTo - (r + q);
        float s = Sin(a);
        if (s < 0.5f) s = 0;
        if (a > 135) s = 0.5f;
        if (s < 0.5f) continue;
        SetSize(s);
        DrawImg(IMG_FrameLogo, jscrWide / 2 - 200 + 16 * q, jscrHigh / 2 - 400 * s + 16 * r, k);
      }
    }
  }

  SetBlend(1);
  ResetDraw();
  Alpha(1.5f - LoadTo / 60.0f);
  Text(jscrWide / 2, jscrHigh - 32, std::string("Loading..."), 1, 1);
}
