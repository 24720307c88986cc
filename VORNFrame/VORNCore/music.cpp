// Music on the game object: a track chosen by its extension, the refill
// called from the main loop, and the pitch, volume and pan of the stream.
#include <algorithm>

#include "VORNCore.h"

namespace {

bool EndsWith(const std::string& s, const char* tail) {
  const std::string t(tail);
  return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

// Written so that NaN falls to the lower bound.
float Clamp(float v, float lo, float hi) {
  if (!(v >= lo)) return lo;
  return v > hi ? hi : v;
}

}  // namespace

void VORNCore::PlayMusic(std::string name) { PlayMusic(name, 1); }

void VORNCore::PlayMusic(std::string name, int loop) {
  std::replace(name.begin(), name.end(), '\\', '/');
  if (EndsWith(name, ".ogg") || EndsWith(name, ".Ogg") || EndsWith(name, ".OGG")) {
    ASys.PlayMusic_Ogg_Sys(fstr("%s/Data/%i/audio/%s", home, GameNum, name.c_str()), loop);
  } else if (EndsWith(name, ".wav") || EndsWith(name, ".Wav") || EndsWith(name, ".WAV")) {
    ASys.PlayMusic_Wav_Sys(fstr("%s/Data/%i/audio/%s", home, GameNum, name.c_str()), loop);
  }
  // Any other kind of file is not played, and the current track goes on.
}

void VORNCore::StopMusic() { ASys.StopMusicSys(); }

void VORNCore::MusicHandler() {
  ASys.MusicVolB = MusicVol;
  if (ASys.MusicPlaying > 0) ASys.HandleMusicSys();
}

void VORNCore::MusicPitch(float p) { ASys.MusicSet[1] = Clamp(p, 0.25f, 4.0f); }
void VORNCore::MusicVolume(float v) { ASys.MusicSet[2] = Clamp(v, 0.0f, 1.0f); }
void VORNCore::MusicPan(float p) { ASys.MusicSet[3] = Clamp(p, -1.0f, 1.0f); }
