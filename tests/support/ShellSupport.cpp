/*
 * Puts the game's globals into known states for the screen suites and reads back what a step left
 * behind. ScreenOf sets the virtual screen size and every value derived from it, and PlainScreen
 * builds on it with cleared latches, released input, loaded-looking font and icon slots, and an
 * empty draw list. The input setters write the same arrays a poll fills. TextsDrawn and Records
 * scan the draw list from record 0 to DrawCount. Sounds loads tones into effect slots, then
 * compares the OpenAL channel cursor ALChannel against a saved mark to list the effects started
 * since.
 */
#include "ShellSupport.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "AudioSupport.h"
#include "VORNSysInternal.h"

namespace shell {

namespace {

// Derived values follow the width, so they must be set together: w = 600 gives PortraitScale 800 /
// 600 ≈ 1.33 and ViewScale 2 / 600, while any w of 800 or more keeps PortraitScale at 1.
void ScreenOf(float w, float h) {
  ThisGame.jscrWide = w;
  ThisGame.jscrHigh = h;
  rw2 = (int)(w / 2);
  rh2 = (int)(h / 2);
  ASys.VirtualW = w;
  ASys.PortraitScale = w < 800 ? 800.0f / w : 1.0f;
  ViewScale = 2 / w;
}

}  // namespace

void PlainScreen() {
  ScreenOf(800, 600);
  memset(ThisGame.KeyLock, 0, sizeof(ThisGame.KeyLock));
  memset(ThisGame.MouseLock, 0, sizeof(ThisGame.MouseLock));
  ReleaseAll();
  ASys.CurrentFont = 51;
  // Positive frame counts make the slot count as loaded, so Text and buttons record without image
  // files.
  ImgFrames[IMG_Font] = 95;
  ImgFramePx[IMG_Font] = 16;
  ImgFrames[IMG_Icons] = 9;
  ImgFramePx[IMG_Icons] = 64;
  ImgFrames[IMG_OptionIcons] = 12;
  ImgFramePx[IMG_OptionIcons] = 32;
  ThisGame.ResetDraw();
  ClearDraws();
}

void PortraitScreen(float w, float h) { ScreenOf(w, h); }

void ReleaseAll() {
  memset(ASys.VKeys, 0, sizeof(ASys.VKeys));
  memset(ASys.Keyv, 0, sizeof(ASys.Keyv));
  memset(ASys.Touch, 0, sizeof(ASys.Touch));
  ThisGame.MouseDownAll = 0;
}

void Hold(int v, float value) { ThisGame.SetJoy(v, value); }

void Key(int code, bool down) { ASys.Keyv[code] = down ? 1 : 0; }

void Pointer(float x, float y, bool down) {
  ASys.Touch[1] = x;
  ASys.Touch[2] = y;
  ASys.Touch[5] = down ? 1.0f : 0.0f;
  ThisGame.MouseDownAll = ThisGame.mdall();
}

void PointerUp() {
  ASys.Touch[5] = 0;
  ThisGame.MouseDownAll = ThisGame.mdall();
}

void ClearDraws() { ASys.DrawCount = 0; }

// A new text starts when glyph records stop, when the baseline changes, or when the pen does not
// move right. For example, Text("AB") then Text("C") further left gives two entries.
std::vector<DrawnText> TextsDrawn() {
  std::vector<DrawnText> out;
  bool open = false;
  double lastX = 0, lastY = 0;
  for (int i = 0; i < ASys.DrawCount; i++) {
    const double* r = &ASys.DrawList[i * kDrawSlots];
    bool glyph = r[0] == DK_Image && r[28] == ASys.CurrentFont;
    if (!glyph) {
      open = false;
      continue;
    }
    // Records hold positions relative to the screen centre; adding the half sizes gives virtual
    // coordinates.
    double x = r[1] + rw2, y = r[2] + rh2;
    if (!open || y != lastY || x <= lastX) {
      DrawnText t;
      t.x = x;
      t.y = y;
      t.alpha = r[14];
      t.size = r[3];
      out.push_back(t);
      open = true;
    }
    // The frame number is the character code minus 32.
    out.back().text += (char)(r[29] + 32);
    lastX = x;
    lastY = y;
  }
  return out;
}

const DrawnText* FindText(const std::vector<DrawnText>& texts, const std::string& s) {
  for (const DrawnText& t : texts)
    if (t.text == s) return &t;
  return nullptr;
}

std::vector<const double*> Records(int kind, int slot) {
  std::vector<const double*> out;
  for (int i = 0; i < ASys.DrawCount; i++) {
    const double* r = &ASys.DrawList[i * kDrawSlots];
    if (r[0] != kind) continue;
    if (slot >= 0 && r[28] != slot) continue;
    out.push_back(r);
  }
  return out;
}

Sounds::Sounds() {
  ts::UseSilentDevice();
  ts::LogOf([] { StartAudio(); });
  ts::SetHome(dir_.Path());
  ThisGame.GameNum = 604;
  ThisGame.SFXVol = 1.0f;
  std::string audio = dir_.Path() + "/Data/604/audio";
  // If the folder cannot be made, nothing is loaded and mark_ stays 0.
  if (system(("mkdir -p '" + audio + "'").c_str()) != 0) return;
  const int slots[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 95, 98, 99};
  for (int s : slots) {
    char name[32];
    snprintf(name, sizeof(name), "/%02d.wav", s);
    ts::WriteBytes(audio + name,
                   ts::PcmWav(ts::TonePcm(440, 0.05, 22050, 1, 16, 0.3), 1, 22050, 16));
    ts::LogOf([s] { ThisGame.LoadSFX(s); });
  }
  Mark();
}

Sounds::~Sounds() {
  ts::LogOf([] { StopAudio(); });
}

void Sounds::Mark() { mark_ = ALChannel; }

std::vector<Played> Sounds::Since() {
  std::vector<Played> out;
  // Channels are used in a ring of kSources - 1; the count is the distance the cursor moved since
  // the mark, wrapping past the end.
  int n = (ALChannel - mark_ + (kSources - 1)) % (kSources - 1);
  for (int k = 1; k <= n; k++) {
    int ch = (mark_ + k) % (kSources - 1);
    // The slot reported is the buffer bound to the channel; the pitch is read back from its
    // source.
    Played p{ALsourcebuffer[ch], 0};
    alGetSourcef(ALsource[ch], AL_PITCH, &p.pitch);
    out.push_back(p);
  }
  return out;
}

}  // namespace shell
