#include "RenderSupport.h"

#include <lodepng.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>

#include "VORNSysInternal.h"

namespace rs {

void OpenWindow(int w, int h) {
  if (!window) ASys.SysInit("Render test");
  if (ASys.RealW != w || ASys.RealH != h) ThisGame.SetWindow(w, h);
  ThisGame.ShowFPS = 0;
  // The first frames measure the framebuffer and settle the virtual screen
  // (a portrait window switches width one frame late).
  for (int i = 0; i < 3; i++) {
    StartDrawing();
    Frame();
  }
}

void StartDrawing() {
  ThisGame.ResetDraw();
  ThisGame.SetCLS(0, 0, 0);
  ThisGame.Smooth(0);
}

void Frame() {
  ThisGame.BufferGame();
  ThisGame.RenderGame(ThisGame.jscrWide, ThisGame.jscrHigh);
}

bool Picture::Is(int x, int y, int r, int g, int b, int tol) const {
  if (x < 0 || y < 0 || x >= w || y >= h) return false;
  const unsigned char* p = At(x, y);
  return std::abs(p[0] - r) <= tol && std::abs(p[1] - g) <= tol && std::abs(p[2] - b) <= tol;
}

int Picture::Count(int x0, int y0, int x1, int y1, int r, int g, int b, int tol) const {
  int n = 0;
  for (int y = y0; y < y1; y++)
    for (int x = x0; x < x1; x++) n += Is(x, y, r, g, b, tol);
  return n;
}

std::string Picture::Describe(int x, int y) const {
  if (x < 0 || y < 0 || x >= w || y >= h) return "outside";
  const unsigned char* p = At(x, y);
  char buf[64];
  snprintf(buf, sizeof(buf), "(%d,%d) = %d,%d,%d", x, y, p[0], p[1], p[2]);
  return buf;
}

Picture Grab() {
  Picture pic;
  ASys.ScreenToBuffer();
  pic.w = ASys.RealW;
  pic.h = ASys.RealH;
  pic.px = Image[100];
  pic.px.resize((size_t)pic.w * pic.h * 4);
  return pic;
}

Pixels::Pixels(int w_, int h_, unsigned char r, unsigned char g, unsigned char b, unsigned char a)
    : w(w_), h(h_), px((size_t)w_ * h_ * 4) {
  for (size_t i = 0; i < px.size(); i += 4) {
    px[i] = r;
    px[i + 1] = g;
    px[i + 2] = b;
    px[i + 3] = a;
  }
}

void Pixels::Set(int x, int y, int r, int g, int b, int a) {
  unsigned char* p = &px[((size_t)y * w + x) * 4];
  p[0] = (unsigned char)r;
  p[1] = (unsigned char)g;
  p[2] = (unsigned char)b;
  p[3] = (unsigned char)a;
}

void Pixels::Fill(int x0, int y0, int x1, int y1, int r, int g, int b, int a) {
  for (int y = y0; y < y1; y++)
    for (int x = x0; x < x1; x++) Set(x, y, r, g, b, a);
}

std::string WritePng(const std::string& path, const Pixels& p) {
  lodepng::encode(path, p.px, (unsigned)p.w, (unsigned)p.h, LCT_RGBA, 8);
  return path;
}

std::string MakeAssetTree(const std::string& dir) {
  snprintf(ThisGame.home, sizeof(ThisGame.home), "%s", dir.c_str());
  ThisGame.GameNum = 604;
  std::string data = dir + "/Data";
  mkdir(data.c_str(), 0755);
  data += "/604";
  mkdir(data.c_str(), 0755);
  return data;
}

void LandscapeRecording() {
  rw2 = 400;
  rh2 = 300;
  ViewScale = 2.0f / 800;
  ASys.PortraitScale = 1;
  ASys.DrawCount = 0;
  ASys.CurrentBlend = 1;
  ThisGame.ResetDraw();
}

}  // namespace rs
