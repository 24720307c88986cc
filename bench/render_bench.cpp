// Cost of recording draw commands, handing the list over, and (when a display
// is available, e.g. under xvfb-run) replaying a typical frame.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "MyGame.h"
#include "VORNSysInternal.h"

namespace {

MyGame& G = ThisGame;

// Sets the globals the recorder reads, gives image slot 3 twelve frames and font slot 51
// ninety-five without loading any pixels, selects that font and empties the draw list; every
// benchmark but the replay calls it before timing.
void Setup() {
  rw2 = 400;
  rh2 = 300;
  ViewScale = 2.0f / 800;
  ASys.PortraitScale = 1;
  ImgFrames[3] = 12;
  ImgFrames[51] = 95;
  G.SetFont(51);
  G.ResetDraw();
  G.ShowFPS = 0;
}

void BM_RecordRects(benchmark::State& state) {
  Setup();
  int n = (int)state.range(0);
  for (auto _ : state) {
    // Reset each pass so every iteration records its n commands into an empty list instead of
    // appending to the previous pass's.
    ASys.DrawCount = 0;
    for (int i = 0; i < n; i++) G.Rect((float)(i % 800), (float)(i % 600), 8, 8);
    benchmark::DoNotOptimize(ASys.DrawCount);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_RecordRects)->Arg(1000)->Arg(16666);

void BM_RecordMixed(benchmark::State& state) {
  Setup();
  int n = (int)state.range(0);
  for (auto _ : state) {
    ASys.DrawCount = 0;
    // Items are reported as n, though each of the n / 4 passes makes four draw calls and one
    // colour change; 16000 gives 4000 passes.
    for (int i = 0; i < n / 4; i++) {
      G.SetCol((float)(i & 255), 100, 200);
      G.DrawImg(3, (float)(i % 800), 100, i % 12);
      G.Line(0, 0, (float)i, 100);
      G.Oval(10, 10, 5);
      G.Tri(50, 50, 10, 10);
    }
    benchmark::DoNotOptimize(ASys.DrawCount);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_RecordMixed)->Arg(1000)->Arg(16000);

void BM_RecordText(benchmark::State& state) {
  Setup();
  std::string line = "Update 60fps - Render 60fps - Polys 1234";
  for (auto _ : state) {
    ASys.DrawCount = 0;
    G.Text(8, 592, line, 0, 0);
    benchmark::DoNotOptimize(ASys.DrawCount);
  }
  // Items here are characters: this line has 40.
  state.SetItemsProcessed(state.iterations() * (int64_t)line.size());
}
BENCHMARK(BM_RecordText);

void BM_HandOver(benchmark::State& state) {
  Setup();
  int n = (int)state.range(0);
  for (auto _ : state) {
    // Recording is kept out of the timing, so only BufferGame handing over the n recorded rects is
    // measured.
    state.PauseTiming();
    ASys.DrawCount = 0;
    for (int i = 0; i < n; i++) G.Rect(1, 1, 1);
    state.ResumeTiming();
    G.BufferGame();
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_HandOver)->Arg(16666);

// A frame like the game's: a backdrop image, a few hundred sprites from one
// sheet, shapes and a line of text.
void BM_ReplayFrame(benchmark::State& state) {
  // Replay needs a window, so without DISPLAY the benchmark is skipped with a message instead of
  // run.
  if (!getenv("DISPLAY")) {
    state.SkipWithError("no display: run under xvfb-run");
    return;
  }
  if (!window) ASys.SysInit("bench");
  G.ShowFPS = 0;
  // The sheets are built once per process, since the library may call this function more than
  // once.
  static bool loaded = false;
  if (!loaded) {
    // Synthetic sheets stand in for the game's art.
    Image[3].assign(512 * 512 * 4, 200);
    ImageTouched(3);
    ImgFrames[3] = 12, iFramesW[3] = 12, iFramesWz[3] = 40.0f / 512, iSize[3] = 512;
    ImgFramePx[3] = 32, ImgScale[3] = 40.0f / 800;
    Image[5].assign(1024 * 1024 * 4, 90);
    ImageTouched(5);
    ImgFrames[5] = 1, iFramesW[5] = 1024, iFramesWz[5] = 1, iSize[5] = 1024;
    ImgFramePx[5] = 1024, ImgScale[5] = 1024.0f / 800;
    loaded = true;
  }
  G.ResetDraw();
  G.DrawImg(5, 400, 300);
  for (int i = 0; i < 300; i++) G.DrawImg(3, (float)(i * 7 % 800), (float)(i * 13 % 600), i % 12);
  for (int i = 0; i < 100; i++) G.Oval((float)(i * 8), 50, 4);
  G.SetBlend(2);
  for (int i = 0; i < 100; i++) G.Rect((float)(i * 8), 500, 4);
  // The frame is recorded and handed over once; each iteration replays that same list at the
  // window's size.
  G.BufferGame();
  for (auto _ : state) G.RenderGame(G.jscrWide, G.jscrHigh);
  // Read after the last replay.
  state.counters["triangles"] = ASys.TriTotal;
}
BENCHMARK(BM_ReplayFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
