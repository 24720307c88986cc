// Helpers for the game and effects suites: a small asset tree of fixture
// images and sounds, a record of the effects the game starts, readers of
// the draw list, and a way to run game steps with the controls set.
#pragma once

#include <string>
#include <vector>

#include "TestSupport.h"

namespace gs {

// Frame fill colours of the fixture ball and spike sheet ("01-1"): frame k
// is opaque (40 + 10 k, 200 - 10 k, 90).
// The fixture font ("font.png") has 16-pixel glyphs and every width 7.
// The fixture icon sheet ("icons") has 64-pixel frames; frame 8 is opaque
// red except its top-left texel, which is transparent.
//
// Writes the fixtures into dir/Data/604, points the game at dir and
// prepares a run on an 800 x 600 virtual screen: sound effects 1..10 loaded
// on a device that mixes silently, the sheet in slot 0, the font in slot 51,
// the icons in slot 50 and image buffers standing in for the scenery.
class GameRig {
 public:
  explicit GameRig(bool withMusic = false);
  ~GameRig();
  GameRig(const GameRig&) = delete;
  GameRig& operator=(const GameRig&) = delete;

  const std::string& Data() const { return data_; }
  // Starts a run of the given mode as the menu would (GameMode 11, one
  // pass of the screen dispatch); returns the log lines it wrote.
  std::string StartRun(int mode);
  // Sets the controls as an input poll would leave them with only the go
  // control (right) held or nothing held, and the step length to nominal.
  void Controls(bool go);
  // Runs the game step as the screen dispatch does (DoGame, then Ingame)
  // on an empty draw list.
  void Run();
  // Controls(go), then Run().
  void Step(bool go);
  void Steps(int n, bool go);

 private:
  ts::TempDir dir_;
  std::string data_;
};

// Sound slots started since the last call, in the order they started. Reads
// the record each source keeps of the slot it last started, so it sees what
// really went to OpenAL.
std::vector<int> SoundsStarted();
// Pitch the given slot was last started at among those SoundsStarted last
// reported; 0 if it was not among them.
float PitchStarted(int slot);
int Count(const std::vector<int>& v, int x);

// One image command of the current draw list, in game coordinates.
struct Drawn {
  float x, y;  // centre
  int frame;
  float alpha;  // 0..1, colour A
  float size;   // the SetSize factor it was drawn with
  float rot;
  float red, green, blue;  // colour A
};
// The readers below read the list being recorded, or with handedOver the
// list last handed to the renderer (what a whole update drew).
// Image commands on one slot, in list order.
std::vector<Drawn> Images(int slot, bool handedOver = false);
// Texts drawn with the current font, one entry per string, in list order
// (consecutive glyphs in a row make one string).
std::vector<std::string> Texts(bool handedOver = false);
bool HasText(const std::string& s, bool handedOver = false);
// Number of commands of a kind.
int Commands(int kind, bool handedOver = false);
// Empties the draw list as a hand-over to the renderer would.
void ClearDrawing();

}  // namespace gs
