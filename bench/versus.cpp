// The game's renderer and an SDL2 renderer (its OpenGL backend) drawing the
// same recorded frames: one frame of each screen as bench/frames wrote it
// out (its draw records, its clear colour and filter, and the textures of the
// image slots it draws, as the game packed them from Data/604). Each
// frame is drawn again and again in a window of the recorded size and timed
// from the start of the drawing to glFinish after the present, so the pixel
// work is counted on both sides.
//
//   versus game|sdl|both <replay directory> <frames per screen> [screen number]
// prints "screen<TAB>median ms<TAB>median CPU ms" per screen (or for the one
// numbered, from 0). With "both", one process holds both windows, side by
// side, and draws each frame by the game and by SDL2 in turn, so that
// whatever else the machine does weighs on the two alike; it prints the
// game's two figures, then SDL2's. bench/versus runs it and prints the
// ratios. With VERSUS_SHOTS set, the last picture of each screen is written
// next to the frames as <n>-<side>.png, to check that both sides draw the
// same scene.
#define GLFW_INCLUDE_NONE
#include <GL/gl.h>
#include <GLFW/glfw3.h>
#include <SDL2/SDL.h>
#include <dirent.h>
#include <lodepng.h>
#include <unistd.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "MyGame.h"
#include "VORNSysInternal.h"

namespace {

struct Frame {
  std::string file, name;
  int w = 0, h = 0;
  float overscan = 0, cls[3] = {0, 0, 0}, smooth = 0;
  std::vector<double> recs;
  int Count() const { return (int)(recs.size() / kDrawSlots); }
};

struct Tex {
  int size = 0, framesW = 0, frames = -1;
  float framesWz = 0, scale = 0;
  std::vector<unsigned char> px;
};

std::vector<Frame> Frames;
FILE* Report = stdout;
Tex Texs[kImageSlots];

bool ReadFrame(const std::string& path, Frame& f) {
  FILE* in = fopen(path.c_str(), "rb");
  if (!in) return false;
  char name[64] = {0};
  int count = 0;
  bool ok = fread(name, 1, 64, in) == 64 && fread(&f.w, sizeof(int), 1, in) == 1 &&
            fread(&f.h, sizeof(int), 1, in) == 1 && fread(&f.overscan, sizeof(float), 1, in) == 1 &&
            fread(f.cls, sizeof(float), 3, in) == 3 && fread(&f.smooth, sizeof(float), 1, in) == 1 &&
            fread(&count, sizeof(int), 1, in) == 1 && count >= 0 && count <= kDrawRMax;
  if (ok) {
    f.recs.resize((size_t)count * kDrawSlots);
    ok = fread(f.recs.data(), sizeof(double), f.recs.size(), in) == f.recs.size();
  }
  fclose(in);
  name[63] = 0;
  f.name = name;
  f.file = path;
  return ok;
}

bool ReadTex(const std::string& path, int slot) {
  FILE* in = fopen(path.c_str(), "rb");
  if (!in) return false;
  Tex& t = Texs[slot];
  bool ok = fread(&t.size, sizeof(int), 1, in) == 1 && fread(&t.framesW, sizeof(int), 1, in) == 1 &&
            fread(&t.frames, sizeof(int), 1, in) == 1 &&
            fread(&t.framesWz, sizeof(float), 1, in) == 1 &&
            fread(&t.scale, sizeof(float), 1, in) == 1 && t.size > 0 && t.size <= 4096;
  if (ok) {
    t.px.resize((size_t)t.size * t.size * 4);
    ok = fread(t.px.data(), 1, t.px.size(), in) == t.px.size();
  }
  fclose(in);
  if (!ok) t.frames = -1;
  return ok;
}

bool Load(const std::string& dir) {
  DIR* d = opendir(dir.c_str());
  if (!d) return false;
  std::vector<std::string> names;
  while (dirent* e = readdir(d)) names.push_back(e->d_name);
  closedir(d);
  std::sort(names.begin(), names.end());
  for (const std::string& n : names) {
    if (n.size() > 6 && n.compare(n.size() - 6, 6, ".frame") == 0) {
      Frame f;
      if (ReadFrame(dir + "/" + n, f)) Frames.push_back(f);
    }
    int slot = -1;
    if (sscanf(n.c_str(), "tex%d.bin", &slot) == 1 && slot >= 0 && slot < kImageSlots)
      ReadTex(dir + "/" + n, slot);
  }
  return !Frames.empty();
}

using Clock = std::chrono::steady_clock;

// CPU time of the whole process, the renderer's threads included: the work
// a frame took, which a busy machine delays but does not add to.
double CpuMs() {
  timespec t;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

void Shot(const Frame& f, const char* side) {
  if (!getenv("VERSUS_SHOTS")) return;
  std::vector<unsigned char> px((size_t)f.w * f.h * 4), rows(px.size());
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, f.w, f.h, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  for (int y = 0; y < f.h; y++)
    memcpy(&rows[(size_t)y * f.w * 4], &px[(size_t)(f.h - 1 - y) * f.w * 4], (size_t)f.w * 4);
  for (size_t i = 3; i < rows.size(); i += 4) rows[i] = 255;
  std::string path = f.file.substr(0, f.file.size() - 6) + "-" + side + ".png";
  lodepng::encode(path, rows, (unsigned)f.w, (unsigned)f.h);
}

// ---- The game's renderer --------------------------------------------------------

struct Times {
  std::vector<double> wall, cpu;
  void Add(double ms, double cpuMs) {
    wall.push_back(ms);
    cpu.push_back(cpuMs);
  }
};

// Makes the game's window the size of frame f and gives the renderer the
// frame's textures and clear colour.
void GameSetFrame(const Frame& f) {
  if (ASys.RealW != f.w || ASys.RealH != f.h) {
    ThisGame.SetWindow(f.w, f.h);
    for (int i = 0; i < 20; i++) {
      glfwPollEvents();
      int fw = 0, fh = 0;
      glfwGetFramebufferSize(window, &fw, &fh);
      if (fw == f.w && fh == f.h) break;
      glfwWaitEventsTimeout(0.05);
    }
  }
  for (int s = 0; s < kImageSlots; s++) {
    const Tex& t = Texs[s];
    ImgFrames[s] = t.frames;
    if (t.frames < 0) continue;
    Image[s] = t.px;
    ImageTouched(s);
    iSize[s] = t.size;
    iFramesW[s] = t.framesW;
    iFramesWz[s] = t.framesWz;
    ImgScale[s] = t.scale;
    ImgFramePx[s] = t.size;
  }
  for (int c = 0; c < 3; c++) {
    ASys.DrawState[DS_ClsCol + c] = f.cls[c];
    ASys.DrawState[DS_ClsTarget + c] = f.cls[c];
  }
  ASys.DrawState[DS_ClsFade] = 1;
  ASys.DrawState[DS_Smooth] = f.smooth;
}

// Draws frame f once by the game's renderer, its time kept in keep unless
// that is null (a warm-up drawing).
void GameFrame(const Frame& f, Times* keep) {
  memcpy(DrawR, f.recs.data(), f.recs.size() * sizeof(double));
  DrawToRT = f.Count();
  double c0 = CpuMs();
  auto t0 = Clock::now();
  ASys.RenderSys(f.overscan);
  glFinish();
  auto t1 = Clock::now();
  double c1 = CpuMs();
  if (keep) keep->Add(std::chrono::duration<double, std::milli>(t1 - t0).count(), c1 - c0);
}

int RunGame(int n) {
  ASys.SysInit("versus");
  if (!window) return 1;
  for (const Frame& f : Frames) {
    GameSetFrame(f);
    Times t;
    for (int k = 0; k < n + 5; k++) {
      GameFrame(f, k >= 5 ? &t : nullptr);
      if (k == n + 3) Shot(f, "game");
    }
    fprintf(Report, "%s\t%.3f\t%.3f\n", f.name.c_str(), Median(t.wall), Median(t.cpu));
    fflush(Report);
  }
  ASys.Close();
  return 0;
}

// ---- SDL2 ----------------------------------------------------------------------

SDL_Renderer* Ren;
SDL_Texture* SdlTex[kImageSlots];
std::vector<SDL_Vertex> Verts;
int OpenSlot = -2;  // -2 none, -1 untextured, else the image slot
SDL_BlendMode Blend = SDL_BLENDMODE_BLEND;

void Flush() {
  if (Verts.empty()) return;
  SDL_Texture* tex = OpenSlot >= 0 ? SdlTex[OpenSlot] : nullptr;
  if (tex)
    SDL_SetTextureBlendMode(tex, Blend);
  else
    SDL_SetRenderDrawBlendMode(Ren, Blend);
  SDL_RenderGeometry(Ren, tex, Verts.data(), (int)Verts.size(), nullptr, 0);
  Verts.clear();
}

void Use(int slot) {
  if (slot == OpenSlot) return;
  Flush();
  OpenSlot = slot;
}

// Record space to window pixels, as the game's projection places it.
struct Mapping {
  double sx, sy, w, h;
  void Put(double x, double y, double u, double v, const double* c) {
    SDL_Vertex vx;
    vx.position.x = (float)((x * sx + 1) * 0.5 * w);
    vx.position.y = (float)((1 - y * sy) * 0.5 * h);
    vx.color.r = (Uint8)((int)c[1] & 255);
    vx.color.g = (Uint8)((int)c[2] & 255);
    vx.color.b = (Uint8)((int)c[3] & 255);
    vx.color.a = (Uint8)((int)c[0] & 255);
    vx.tex_coord.x = (float)u;
    vx.tex_coord.y = (float)v;
    Verts.push_back(vx);
  }
  void Box(const double* r, double hw, double hh, double u0, double u1, double v0, double v1) {
    double px[4] = {-hw, hw, hw, -hw}, py[4] = {-hh, -hh, hh, hh};
    if (r[18] != 0) {
      double t = r[18] * 0.017453, c = std::cos(t), s = std::sin(t);
      for (int k = 0; k < 4; k++) {
        double x = px[k], y = py[k];
        px[k] = x * c - y * s;
        py[k] = x * s + y * c;
      }
    }
    const double *a = r + 14, *b = r + 10;
    Put(r[1] + px[0], r[2] + py[0], u0, v0, b);
    Put(r[1] + px[1], r[2] + py[1], u1, v0, b);
    Put(r[1] + px[2], r[2] + py[2], u1, v1, a);
    Put(r[1] + px[0], r[2] + py[0], u0, v0, b);
    Put(r[1] + px[2], r[2] + py[2], u1, v1, a);
    Put(r[1] + px[3], r[2] + py[3], u0, v1, a);
  }
};

void DrawSdl(const Frame& f) {
  double vw = 800, asp = (double)f.w / f.h, o = f.overscan;
  Mapping m{(2 - o) / vw, -asp * (2 - asp * o) / vw, (double)f.w, (double)f.h};
  SDL_SetRenderDrawColor(Ren, (Uint8)f.cls[0], (Uint8)f.cls[1], (Uint8)f.cls[2], 255);
  SDL_RenderClear(Ren);
  OpenSlot = -2;
  Blend = SDL_BLENDMODE_BLEND;
  static const SDL_BlendMode kScreen = SDL_ComposeCustomBlendMode(
      SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD,
      SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
  for (int i = 0; i < f.Count(); i++) {
    const double* r = &f.recs[(size_t)i * kDrawSlots];
    const double *a = r + 14, *b = r + 10;
    switch ((int)r[0]) {
      case 50: {
        Flush();
        int mode = (int)r[1];
        if (mode == 1) Blend = SDL_BLENDMODE_BLEND;
        if (mode == 2) Blend = SDL_BLENDMODE_ADD;
        if (mode == 3) Blend = kScreen;
        break;
      }
      case 1:
        Use(-1);
        m.Box(r, r[3] / 2, r[4] / 2, 0, 1, 0, 1);
        break;
      case 2:
        Use(-1);
        m.Put(r[1], r[2], 0, 0, b);
        m.Put(r[3], r[4], 1, 0, a);
        m.Put(r[5], r[6], 1, 1, a);
        m.Put(r[1], r[2], 0, 0, b);
        m.Put(r[5], r[6], 1, 1, a);
        m.Put(r[7], r[8], 0, 1, b);
        break;
      case 6:
        Use(-1);
        m.Put(r[1], r[2], 0, 0, a);
        m.Put(r[3], r[4], 1, 0, b);
        m.Put(r[5], r[6], 1, 1, b);
        break;
      case 3:
      case 5: {
        Use(-1);
        double hw = r[3] / 2, hh = r[4] / 2;
        for (int k = 0; k < 36; k++) {
          const double* rim = a;
          const double* mid = b;
          double rot = 0;
          if ((int)r[0] == 5) {
            rim = mid = (k & 1) ? b : a;
            rot = r[18];
          }
          double a0 = (10 * k - rot) * 0.017453, a1 = (10 * (k + 1) - rot) * 0.017453;
          m.Put(r[1], r[2], 0, 0, mid);
          m.Put(r[1] + hw * std::sin(a0), r[2] - hh * std::cos(a0), 1, 0, rim);
          m.Put(r[1] + hw * std::sin(a1), r[2] - hh * std::cos(a1), 1, 1, rim);
        }
        break;
      }
      case 11:
      case 12:
      case 13: {
        int s = (int)r[28];
        if (s < 0 || s >= kImageSlots || !SdlTex[s]) break;
        const Tex& t = Texs[s];
        int fr = (int)r[29];
        if (fr < 0 || fr > t.frames - 1) fr = 0;
        double uL = t.framesWz * (fr % t.framesW), uR = uL + t.framesWz;
        double vT = t.framesWz * (fr / t.framesW), vB = vT + t.framesWz;
        Use(s);
        if ((int)r[0] == 12) {
          m.Put(r[1], r[2], uL, vT, b);
          m.Put(r[3], r[4], uR, vT, b);
          m.Put(r[5], r[6], uR, vB, a);
          m.Put(r[1], r[2], uL, vT, b);
          m.Put(r[5], r[6], uR, vB, a);
          m.Put(r[7], r[8], uL, vB, a);
        } else {
          m.Box(r, t.scale * (float)r[3], t.scale * (float)r[4], uL, uR, vB, vT);
        }
        break;
      }
      default:
        break;
    }
  }
  Flush();
}

SDL_Window* Win;
SDL_GLContext SdlContext;

// Opens SDL2's window at x, y and its OpenGL renderer, and sends it the
// textures; false, with the reason printed, when that fails.
bool SdlOpen(int x, int y) {
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    fprintf(stderr, "versus: %s\n", SDL_GetError());
    return false;
  }
  Win = SDL_CreateWindow("versus", x, y, Frames[0].w, Frames[0].h, SDL_WINDOW_OPENGL);
  Ren = Win ? SDL_CreateRenderer(Win, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  if (!Ren) {
    fprintf(stderr, "versus: %s\n", SDL_GetError());
    return false;
  }
  SDL_RendererInfo info;
  SDL_GetRendererInfo(Ren, &info);
  if (strcmp(info.name, "opengl") != 0) {
    fprintf(stderr, "versus: SDL chose the %s renderer, not opengl\n", info.name);
    return false;
  }
  SdlContext = SDL_GL_GetCurrentContext();
  for (int s = 0; s < kImageSlots; s++) {
    const Tex& t = Texs[s];
    if (t.frames < 0 || t.px.empty()) continue;
    SdlTex[s] = SDL_CreateTexture(Ren, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, t.size,
                                  t.size);
    if (SdlTex[s]) SDL_UpdateTexture(SdlTex[s], nullptr, t.px.data(), t.size * 4);
  }
  return true;
}

void SdlSetFrame(const Frame& f) {
  int ww = 0, wh = 0;
  SDL_GetWindowSize(Win, &ww, &wh);
  if (ww != f.w || wh != f.h) SDL_SetWindowSize(Win, f.w, f.h);
  for (int s = 0; s < kImageSlots; s++)
    if (SdlTex[s])
      SDL_SetTextureScaleMode(SdlTex[s], f.smooth == 1.0f ? SDL_ScaleModeLinear
                                                          : SDL_ScaleModeNearest);
}

// Draws frame f once by SDL2, as GameFrame does by the game.
void SdlFrame(const Frame& f, Times* keep, bool shot) {
  double c0 = CpuMs();
  auto t0 = Clock::now();
  DrawSdl(f);
  SDL_RenderFlush(Ren);
  if (shot) Shot(f, "sdl");
  SDL_RenderPresent(Ren);
  glFinish();
  // The game's frame ends in an event poll too.
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
  }
  auto t1 = Clock::now();
  double c1 = CpuMs();
  if (keep) keep->Add(std::chrono::duration<double, std::milli>(t1 - t0).count(), c1 - c0);
}

void SdlClose() {
  SDL_DestroyRenderer(Ren);
  SDL_DestroyWindow(Win);
  SDL_Quit();
}

int RunSdl(int n) {
  if (!SdlOpen(0, 0)) return 1;
  for (const Frame& f : Frames) {
    SdlSetFrame(f);
    Times t;
    for (int k = 0; k < n + 5; k++) SdlFrame(f, k >= 5 ? &t : nullptr, k == n + 3);
    printf("%s\t%.3f\t%.3f\n", f.name.c_str(), Median(t.wall), Median(t.cpu));
    fflush(stdout);
  }
  SdlClose();
  return 0;
}

// Both renderers in one process, each in its own window and context, the
// windows side by side so that neither hides part of the other (a hidden
// part is not copied out at the swap). Each frame is drawn by one, then by
// the other, and so on; the switch of context is not timed.
int RunBoth(int n) {
  ASys.SysInit("versus");
  if (!window) return 1;
  if (!SdlOpen(Frames[0].w + 20, 0)) return 1;
  for (const Frame& f : Frames) {
    glfwMakeContextCurrent(window);
    GameSetFrame(f);
    glfwSetWindowPos(window, 0, 0);
    SDL_GL_MakeCurrent(Win, SdlContext);
    SdlSetFrame(f);
    SDL_SetWindowPosition(Win, f.w + 20, 0);
    Times g, t;
    for (int k = 0; k < n + 5; k++) {
      glfwMakeContextCurrent(window);
      GameFrame(f, k >= 5 ? &g : nullptr);
      if (k == n + 3) Shot(f, "game");
      // SDL keeps its own note of the current context, which the switch
      // above went round: clear it first so that the context is made
      // current again.
      SDL_GL_MakeCurrent(Win, nullptr);
      SDL_GL_MakeCurrent(Win, SdlContext);
      SdlFrame(f, k >= 5 ? &t : nullptr, k == n + 3);
    }
    fprintf(Report, "%s\t%.3f\t%.3f\t%.3f\t%.3f\n", f.name.c_str(), Median(g.wall),
            Median(g.cpu), Median(t.wall), Median(t.cpu));
    fflush(Report);
  }
  glfwMakeContextCurrent(window);
  SdlClose();
  ASys.Close();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  bool both = argc >= 2 && strcmp(argv[1], "both") == 0;
  if (argc < 4 || (strcmp(argv[1], "game") != 0 && strcmp(argv[1], "sdl") != 0 && !both)) {
    fprintf(stderr, "usage: %s game|sdl|both <replay directory> <frames per screen> [screen]\n",
            argv[0]);
    return 2;
  }
  if (!Load(argv[2])) {
    fprintf(stderr, "versus: no recorded frames in %s (run bench/frames first)\n", argv[2]);
    return 1;
  }
  if (argc > 4) {
    int k = atoi(argv[4]);
    if (k < 0 || k >= (int)Frames.size()) return 0;
    Frame one = Frames[(size_t)k];
    Frames.assign(1, one);
  }
  int n = atoi(argv[3]);
  if (n < 1) n = 1;
  if (strcmp(argv[1], "sdl") == 0) return RunSdl(n);
  // The game logs to standard output: the figures keep the real one.
  int out = dup(1);
  if (!freopen("/dev/null", "w", stdout)) return 1;
  Report = fdopen(out, "w");
  return both ? RunBoth(n) : RunGame(n);
}
