// Decoration around the game: drifting stars, the title backdrop with the
// frozen last scene, the tiled page backdrop and the particle pass.
#include "MyGame.h"

void MyGame::ResetStars(int n) {
  if (n < 0) n = 0;
  if (n > kStars) n = kStars;
  StarCount = n;
  for (int i = 0; i < n; i++) {
    StarRec& s = Star[i];
    s.Frame = Rand(0, 11);
    s.X = Rnd(-128, 128 + jscrWide);
    s.Y = Rnd(-128, 128 + jscrHigh);
    s.Speed = Rnd(0.25f, 1);
    s.Turn = Rnd(0, 360);
    s.Spin = Rnd(-3, 3);
  }
}

void MyGame::StarfieldScroll(float dx, float dy) {
  ResetDraw();
  SetSize(0.25f);
  const float right = 128 + jscrWide, bottom = 128 + jscrHigh;
  for (int i = 0; i < StarCount && i < kStars; i++) {
    StarRec& s = Star[i];
    // Faster stars drift further: they read as nearer.
    s.X += s.Speed * dx;
    s.Y += s.Speed * dy;
    if (s.X < -128) {
      s.X = right;
      s.Y = Rnd(-128, bottom);
    }
    if (s.X > right) {
      s.X = -128;
      s.Y = Rnd(-128, bottom);
    }
    if (s.Y < -128) {
      s.Y = bottom;
      s.X = Rnd(-128, right);
    }
    if (s.Y > bottom) {
      s.Y = -128;
      s.X = Rnd(-128, right);
    }
    Alpha(s.Speed);
    DrawImg(IMG_Particles, s.X, s.Y, (int)s.Frame);
  }
  ResetDraw();
}

void MyGame::Menu_Background() {
  FadeCLS(0, 0, 0, 8);
  ResetDraw();
  StarfieldScroll(0, 0);

  SetSize(2.25f);
  Alpha(0.25f);
  DrawImg(IMG_MenuBack, jscrWide / 2, jscrHigh / 2);
  SetSize(1);
  Alpha(0.3f);
  DrawImg(IMG_MenuFront, jscrWide / 2, jscrHigh / 2);
  ResetDraw();

  // The last run's scene stays behind the menu, frozen where it ended.
  const RunData& R = RunBlock;
  if (R.TrailX[99] > 0) {
    int base = (int)(jscrHigh * 0.5f);
    if (base < 288) base = 288;
    const float floorY = (float)(base - 16);
    DrawImg(IMG_Sprites, R.TrailX[99], floorY - 32 * R.BounceHeight, 0);
    for (int j = 0; j < 8; j++) {
      const int h = (int)R.SpikeHeight[j];
      DrawImg(IMG_Sprites, R.CourseX + 2 * R.SpikeSpacing * j, floorY - 32 * h, h + 12);
    }
  }

  if (MenuZoom < 1) MenuZoom = 1;
  if (MenuZoom > 2) MenuZoom = 2;
  // The logo fills the width, unless a 2:1 logo would then leave less than
  // 196 units below it for the menu.
  float s = (jscrWide - 32) / 1024;
  if (s * 512 > jscrHigh - 196) s = (jscrHigh - 196) / 512;
  // A window too low for any logo shows none rather than a mirrored one.
  if (s < 0) s = 0;
  s /= MenuZoom;
  SetSize(s);
  SetRot(0);
  DrawImg(IMG_Logo, jscrWide / 2, s * 256 + 16);
  ResetDraw();
}

void MyGame::MakePlatBG() {
  for (int i = 0; i < 16; i++) {
    for (int j = 0; j < 16; j++) BufferTile(IMG_PagePattern, IMG_Icons, i * 64.0f, j * 64.0f, 8);
  }
}

void MyGame::AddPlatBG() {
  SetCLSRot(Mills() / 64, 0, 50);
  ResetDraw();
  SetAlpha(0.3f);
  // The pattern creeps up a pixel every 32 ms and repeats every 64 pixels;
  // two copies of the 1024-pixel buffer cover any screen.
  int o = (Mills() / 32) % 64;
  if (o < 0) o += 64;
  DrawImg(IMG_PagePattern, jscrWide / 2, jscrHigh / 2 - o - 512);
  DrawImg(IMG_PagePattern, jscrWide / 2, jscrHigh / 2 - o + 512);
}

void MyGame::DoParticles() {
  ResetDraw();
  SetSize(0.5f);
  for (int i = 0; i < kParticles; i++) {
    float* p = Particle[i];
    const int kind = (int)p[PT_Kind];
    if (kind <= 0) continue;
    p[PT_X] += p[PT_XSpeed];
    p[PT_Y] += p[PT_YSpeed];
    InkRot(p[PT_Hue]);
    Alpha(p[PT_Alpha]);
    if (kind != 3) p[PT_Turn] = Mod(p[PT_Spin] + p[PT_Turn], 360);
    float fade = 0.02f;
    switch (kind) {
      case 2:  // falls
        p[PT_YSpeed] += 0.25f;
        break;
      case 3:  // rolls and bounces on the floor level kept in its spin field
        p[PT_Turn] = Mod(p[PT_XSpeed] + p[PT_Turn], 360);
        p[PT_YSpeed] += 0.25f;
        if (p[PT_Y] > p[PT_Spin]) p[PT_YSpeed] = -Rnd(2, 5);
        break;
      case 4:  // slows
        p[PT_XSpeed] *= 0.98f;
        p[PT_YSpeed] *= 0.98f;
        break;
      case 5:  // slows fast and fades fast
        p[PT_XSpeed] *= 0.9f;
        p[PT_YSpeed] *= 0.9f;
        Alpha(p[PT_Alpha] * 0.8f);
        fade = 0.08f;
        break;
      case 6:  // does not turn
        p[PT_Turn] = 0;
        Alpha(p[PT_Alpha] * 0.8f);
        fade = 0.05f;
        break;
      case 98:
      case 99:  // a rising number
        p[PT_YSpeed] -= 0.05f;
        if (kind == 98) SetCol(255, 255, 255);
        SetSize(1);
        Text(p[PT_X] - CamX, p[PT_Y] - CamY, (int)p[PT_Frame], 1.0f);
        SetSize(0.5f);
        fade = kind == 98 ? 0.0025f : 0.05f;
        break;
      default:
        break;
    }
    if (kind < 90) {
      SetRot(p[PT_Turn]);
      DrawImg(IMG_Particles, p[PT_X] - CamX, p[PT_Y] - CamY, (int)p[PT_Frame]);
    }
    p[PT_Alpha] -= fade;
    if (p[PT_Alpha] < 0) p[PT_Kind] = 0;
  }
}
