// Writes the seed of the save-file fuzzer: the pair of files the game's own
// saver writes for a few scores, joined as the fuzzer reads them.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "MyGame.h"

// Reads a whole file byte by byte; a file that cannot be opened gives an empty vector, which the
// size check in main then rejects.
static std::vector<unsigned char> Read(const std::string& path) {
  std::vector<unsigned char> b;
  FILE* f = fopen(path.c_str(), "rb");
  if (!f) return b;
  int c;
  while ((c = fgetc(f)) != EOF) b.push_back((unsigned char)c);
  fclose(f);
  return b;
}

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  fz::Quiet();
  // Saves go to the fresh scratch directory.
  snprintf(ThisGame.home, sizeof(ThisGame.home), "%s", fz::Scratch().c_str());
  ThisGame.SaveDir[0] = 0;
  ThisGame.GameNum = 604;
  snprintf(ThisGame.GameTitle, sizeof(ThisGame.GameTitle), "Classic Thornhop");
  ThisGame.SettingDefaults();
  ThisGame.KeyDefaults();
  ThisGame.Load();
  ThisGame.Setting[SET_PlayCount] = 12;
  ThisGame.ScoreData[20] = 1500;
  ThisGame.ScoreData[21] = 900;
  ThisGame.ScoreData[45] = 31337;
  ThisGame.Save();
  // Save only starts the work; each SaveBit does one step, allowed up to 200 steps until nothing
  // is pending.
  for (int i = 0; i < 200 && ThisGame.SavePending > 0; i++) ThisGame.SaveBit();
  std::vector<unsigned char> out = Read(fz::Scratch() + "/Settings.sav");
  std::vector<unsigned char> scores = Read(fz::Scratch() + "/" + ThisGame.ScoreFileName());
  // These sizes must match the 4496-byte split save_fuzz makes; any other size means the saver's
  // output differs and no seed is written.
  if (out.size() != 4496 || scores.size() != 90788) return 1;
  out.insert(out.end(), scores.begin(), scores.end());
  FILE* f = fopen(argv[1], "wb");
  if (!f || fwrite(out.data(), 1, out.size(), f) != out.size()) return 1;
  fclose(f);
  return 0;
}
