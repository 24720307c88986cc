// Sound effects on the game object: slot loading by number or by name, and
// the PlaySFX forms, all scaled by the effect volume SFXVol.
#include <algorithm>

#include "VORNCore.h"

namespace {

bool EndsWith(const std::string& s, const char* tail) {
  const std::string t(tail);
  return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

}  // namespace

void VORNCore::LoadSFX(int slot) {
  Debuglog(fstr(LOG_LoadSFX "%i", slot));
  ASys.GetWAV(slot, fstr("%s/Data/%i/audio/%02i.wav", home, GameNum, slot));
}

void VORNCore::LoadSFX(int slot, std::string name) {
  Debuglog(fstr(LOG_LoadWave "%s to %i", name.c_str(), slot));
  std::replace(name.begin(), name.end(), '\\', '/');
  if (EndsWith(name, ".wav") || EndsWith(name, ".Wav") || EndsWith(name, ".WAV")) {
    ASys.GetWAV(slot, fstr("%s/Data/%i/audio/%s", home, GameNum, name.c_str()));
  } else {
    ASys.GetWAV(slot, fstr("%s/Data/%i/audio/%s.wav", home, GameNum, name.c_str()));
  }
}

// The plain form varies the pitch a little on every play, from the clock so
// that the seeded sequence of the course stays untouched.
void VORNCore::PlaySFX(int slot) { ASys.PlayWAV(slot, tRnd(0.8f, 1.2f), SFXVol, 0, 0); }

void VORNCore::PlaySFX(int slot, float pitch) { ASys.PlayWAV(slot, pitch, SFXVol, 0, 0); }

void VORNCore::PlaySFX(int slot, float pitch, float vol) {
  ASys.PlayWAV(slot, pitch, SFXVol * vol, 0, 0);
}

void VORNCore::PlaySFX(int slot, float pitch, float vol, float pan) {
  ASys.PlayWAV(slot, pitch, SFXVol * vol, pan, 0);
}

void VORNCore::PlaySFX(int slot, float pitch, float vol, float pan, int loop) {
  ASys.PlayWAV(slot, pitch, SFXVol * vol, pan, loop);
}
