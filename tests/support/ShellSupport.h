// Helpers for the suites of the game's screens (loader, title menu, pause
// menu, credits): a plain 800 x 600 screen state without a window, controls
// set by hand the way a poll would leave them, the texts a step drew read
// back from the draw list, and the effects it started read back from the
// OpenAL sources.
#pragma once

#include <string>
#include <vector>

#include "TestSupport.h"

namespace shell {

// Landscape 800 x 600 virtual screen, every latch clear, no input, an empty
// draw list, and the font and icon slots marked as loaded so that text and
// buttons record (and hit-test) as they would with the real files.
void PlainScreen();
// Portrait virtual screen of the given size.
void PortraitScreen(float w, float h);

// ---- Controls ---------------------------------------------------------------
// Releases every virtual key, hard-wired key and pointer.
void ReleaseAll();
// Sets virtual key v (Joy) to a value, as a poll would.
void Hold(int v, float value = 1.0f);
// Sets a hard-wired key (PlayKey code) up or down.
void Key(int code, bool down);
// Puts pointer 0 at (x, y), pressed or not, and updates MouseDownAll as the
// frame update would.
void Pointer(float x, float y, bool down);
// Lifts pointer 0 and updates MouseDownAll.
void PointerUp();

// ---- What a step drew -------------------------------------------------------
struct DrawnText {
  std::string text;
  double x = 0, y = 0;  // virtual position of the first glyph
  double alpha = 0;     // colour A alpha of the first glyph, 0..255
  double size = 0;      // recorded width factor of the first glyph
};
// Empties the draw list.
void ClearDraws();
// The texts recorded since ClearDraws, one per Text call (glyph records of
// the current font that follow each other on one baseline).
std::vector<DrawnText> TextsDrawn();
// Finds a drawn text; nullptr when it was not drawn.
const DrawnText* FindText(const std::vector<DrawnText>& texts, const std::string& s);
// Records of a kind (and, for image kinds, of an image slot; -1 any).
std::vector<const double*> Records(int kind, int slot = -1);

// ---- What a step played -----------------------------------------------------
struct Played {
  int slot;
  float pitch;
};
// A device that mixes but outputs nothing, with short tones in the effect
// slots the screens use (1..10, 95, 98, 99) loaded from a fixture tree.
class Sounds {
 public:
  Sounds();
  ~Sounds();
  Sounds(const Sounds&) = delete;
  Sounds& operator=(const Sounds&) = delete;
  // Forgets what was played so far.
  void Mark();
  // Effects started since the last Mark (at most 30), oldest first.
  std::vector<Played> Since();
  const std::string& Home() const { return dir_.Path(); }

 private:
  ts::TempDir dir_;
  int mark_ = 0;
};

}  // namespace shell
