// The asset loader: one asset per update step while the loading screen plays,
// so the window keeps drawing while the files are read. Some steps load
// nothing and only let the animation run, which makes the screen last the
// same 75 steps whatever the disk speed.
#include "MyGame.h"

namespace {

// Advance widths of the game font, characters 32 (space) to 126 in order.
const char kFontWidths[] =
    "3,3,5,7,7,7,7,3,5,5,6,7,3,7,3,7, 7,7,7,7,7,7,7,7,7,7, 3,3,7,7,7,7,7, "
    "7,7,7,7,7,7,7,7,7,7,7,7,9,7,7,7,7,7,7,7,7,7,9,7,7,7, 5,7,5,7,7,3, "
    "7,7,7,7,7,7,7,7,3,5,7,3,8,7,7,7,7,7,7,7,7,7,8,7,7,7, 6,3,6,7";

const int kLogoPieces = 25;  // the framework logo is 25 x 25 pieces of 16 pixels

}  // namespace

void MyGame::Loader() {
  // Nothing here checks a result: a missing file leaves its slot empty and
  // the list still runs to its end.
  bool acted = true;
  switch (LoadTo) {
    case 1:
      NewLoadFont(IMG_Font, "bandwidth.png", kFontWidths);
      break;
    case 2:
      LoadImg(IMG_FrameLogo, "VORNLogo", 32);
      break;
    case 3:
      LoadSFX(SFX_Jingle);
      break;
    case 4:
      // The jingle starts before the other sounds load, so it is heard
      // while the logo assembles.
      PlaySFX(SFX_Jingle, 1.0f);
      break;
    case 43:
      LoadImgFull(IMG_Icons, "icons", 64);
      break;
    case 44:
      LoadImg(IMG_Particles, "particles", 32);
      break;
    case 45:
      LoadSFX(SFX_FirstEffect);
      break;
    case 46:
      LoadImgFull(IMG_OptionIcons, "options", 32);
      break;
    case 47:
      LoadSFX(SFX_Move);
      break;
    case 48:
      LoadSFX(SFX_Select);
      break;
    case 49:
      LoadImg(IMG_MenuBack, "menu_back", 512);
      break;
    case 50:
      LoadImg(IMG_MenuFront, "menu_front", 512);
      break;
    case 51:
      LoadImg(IMG_Logo, "logo", 1024);
      break;
    case 52:
      CreateBuffer(IMG_PagePattern, 1024);
      break;
    case 53:
      MakePlatBG();
      break;
    case 60:
      LoadImgFull(IMG_Sprites, "01-1", 32);
      break;
    case 61:
      LoadImgFull(IMG_Floor, "fl01", 128);
      break;
    case 62:
      LoadImgFull(IMG_FloorB, "fla01", 128);
      break;
    case 63:
      LoadImgFull(IMG_FarBackdrop, "bg01", 128);
      break;
    case 64:
      LoadImgFull(IMG_NearBackdrop, "bg01", 128);
      break;
    case 74:
      LoadImgFull(IMG_Sparkles, "stars", 64);
      break;
    default:
      if (LoadTo >= 65 && LoadTo <= 73) {
        LoadSFX(LoadTo - 63);  // effects 2 to 10
      } else {
        acted = false;
      }
      break;
  }

  LoadTo += 1;
  LoadingScreen();
  ResetStars(100);

  // The quiet steps before 60 are the animation's; the first quiet step
  // after them ends the list.
  if (LoadTo > 60 && !acted) LoadTo = 0;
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
