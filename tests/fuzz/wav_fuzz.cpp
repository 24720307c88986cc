// Any bytes as a WAV file: loaded into a sound slot, and streamed as music
// through to its end (without a sound device: the parsing is what counts).
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "MyGame.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fz::Quiet();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string path = fz::WriteScratch("in.wav", data, size);
  ASys.GetWAV(3, path.c_str());
  ASys.PlayMusic_Wav_Sys(path.c_str(), 1);
  for (int i = 0; i < 12 && ASys.MusicPlaying; i++) ASys.HandleMusicSys();
  ASys.StopMusicSys();
  return 0;
}
