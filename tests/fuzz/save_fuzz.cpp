// Any bytes as the pair of save files (the first 4496 bytes are
// "Settings.sav", the rest the score file): loaded, saved by the
// incremental saver, and loaded again, which must give back exactly what the
// first load gave.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "FuzzSupport.h"
#include "MyGame.h"

namespace {

struct State {
  int setting[200];
  std::vector<int64_t> scores;
  int redef[1024];
  int mode, plays;
};

void Defaults() {
  ThisGame.SettingDefaults();
  for (int i = 0; i < kScoreEntries; i++) ThisGame.ScoreData[i] = 0;
  ThisGame.KeyDefaults();
}

State Take() {
  State s;
  memcpy(s.setting, ThisGame.Setting, sizeof(s.setting));
  s.scores.assign(ThisGame.ScoreData, ThisGame.ScoreData + kScoreEntries);
  memcpy(s.redef, ASys.redef, sizeof(s.redef));
  s.mode = ThisGame.ModeCursor;
  s.plays = ThisGame.PlayCount;
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fz::Quiet();
  snprintf(ThisGame.home, sizeof(ThisGame.home), "%s", fz::Scratch().c_str());
  ThisGame.SaveDir[0] = 0;
  ThisGame.GameNum = 604;
  snprintf(ThisGame.GameTitle, sizeof(ThisGame.GameTitle), "Classic Thornhop");
  ThisGame.jscrWide = 800;
  ThisGame.jscrHigh = 600;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const size_t split = size < 4496 ? size : 4496;
  fz::WriteScratch("Settings.sav", data, split);
  fz::WriteScratch(ThisGame.ScoreFileName(), data + split, size - split);
  Defaults();
  ThisGame.Load();
  State first = Take();
  ThisGame.Save();
  for (int i = 0; i < 200 && ThisGame.SavePending > 0; i++) ThisGame.SaveBit();
  if (ThisGame.SavePending != 0) abort();
  Defaults();
  ThisGame.Load();
  State again = Take();
  if (memcmp(first.setting, again.setting, sizeof(first.setting)) != 0) abort();
  if (first.scores != again.scores) abort();
  if (memcmp(first.redef, again.redef, sizeof(first.redef)) != 0) abort();
  if (first.mode != again.mode || first.plays != again.plays) abort();
  return 0;
}
