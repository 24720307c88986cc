// Cost of the music refill inside the main loop: starting a track and
// priming its four blocks, and a pass of the loop when no block is due.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "MyGame.h"
#include "VORNSysInternal.h"

// A two-second stereo tone as Ogg Vorbis under a fresh Data/604/audio; made
// once, the same directory is returned afterwards.
static std::string MakeTrack() {
  static std::string home;
  if (!home.empty()) return home;
  char tmpl[] = "/tmp/thornhop-bench-XXXXXX";
  if (!mkdtemp(tmpl)) return home;
  home = tmpl;
  const std::string audio = home + "/Data/604/audio";
  const std::string wav = audio + "/tone.wav";
  if (system(("mkdir -p '" + audio + "'").c_str()) != 0) return home;
  const int rate = 44100, frames = 2 * rate;
  std::vector<short> pcm(frames * 2);
  for (int i = 0; i < frames; i++) {
    pcm[2 * i] = pcm[2 * i + 1] = static_cast<short>(16000 * std::sin(2 * M_PI * 441 * i / rate));
  }
  FILE* f = fopen(wav.c_str(), "wb");
  if (!f) return home;
  auto put32 = [&](unsigned v) { fwrite(&v, 4, 1, f); };
  auto put16 = [&](unsigned short v) { fwrite(&v, 2, 1, f); };
  fwrite("RIFF", 1, 4, f);
  put32(36 + frames * 4);
  fwrite("WAVEfmt ", 1, 8, f);
  put32(16);
  put16(1);
  put16(2);
  put32(rate);
  put32(rate * 4);
  put16(4);
  put16(16);
  fwrite("data", 1, 4, f);
  put32(frames * 4);
  fwrite(pcm.data(), 2, pcm.size(), f);
  fclose(f);
  if (system(("oggenc -Q -o '" + audio + "/track.ogg' '" + wav + "'").c_str()) != 0) return home;
  return home;
}

namespace {

void Setup() {
  setenv("ALSOFT_DRIVERS", "null", 1);
  snprintf(ThisGame.home, sizeof(ThisGame.home), "%s", MakeTrack().c_str());
  ThisGame.GameNum = 604;
  ThisGame.MusicVol = 1.0f;
  if (!AudioReady()) StartAudio();
}

// One iteration decodes and queues the four blocks of a fresh start.
void BM_StartAndPrimeOgg(benchmark::State& state) {
  Setup();
  for (auto _ : state) {
    ThisGame.PlayMusic("track.ogg", 1);
    for (int i = 0; i < 3; i++) ThisGame.MusicHandler();
  }
  state.SetItemsProcessed(state.iterations() * 4);
  ThisGame.StopMusic();
}
BENCHMARK(BM_StartAndPrimeOgg)->Unit(benchmark::kMicrosecond);

// What every pass of the main loop pays while the queue is full.
void BM_HandlerWithFullQueue(benchmark::State& state) {
  Setup();
  ThisGame.PlayMusic("track.ogg", 1);
  for (int i = 0; i < 3; i++) ThisGame.MusicHandler();
  for (auto _ : state) ThisGame.MusicHandler();
  ThisGame.StopMusic();
}
BENCHMARK(BM_HandlerWithFullQueue)->MinTime(0.1);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  if (AudioReady()) StopAudio();
  const std::string home = MakeTrack();
  if (home.rfind("/tmp/thornhop-bench-", 0) == 0 &&
      system(("rm -rf '" + home + "'").c_str()) != 0) {
    return 1;
  }
  return 0;
}
