// Helpers for the rendering suites: a real game window under Xvfb, one
// rendered frame at a time, the presented picture read back, and PNG
// fixtures written into a temporary asset tree.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MyGame.h"
#include "TestSupport.h"

namespace rs {

// Opens the game window through SysInit (w x h pixels; 800x600 by default),
// silences the frame-rate line and renders empty frames until the virtual
// screen matches the window, so recorded positions land where the game
// expects.
void OpenWindow(int w = 800, int h = 600);

// Recording without a window: the values the renderer keeps for an 800 x 600
// landscape virtual screen, an empty list, blend 1 and the default drawing
// state.
void LandscapeRecording();

// Record i of the list under construction.
inline const double* Rec(int i) { return &ASys.DrawList[i * kDrawSlots]; }

// Starts an update's drawing: the default drawing state, black clear colour.
void StartDrawing();

// Hands the recorded list to the renderer and renders one frame, as an update
// followed by a frame would.
void Frame();

// The presented frame read back through the game's own screen read-back.
struct Picture {
  int w = 0, h = 0;
  std::vector<unsigned char> px;  // RGBA rows from the top
  const unsigned char* At(int x, int y) const { return &px[((size_t)y * w + x) * 4]; }
  // Whether the pixel at (x, y) is (r, g, b) within tol per channel.
  bool Is(int x, int y, int r, int g, int b, int tol = 2) const;
  // Number of pixels in the rectangle [x0, x1) x [y0, y1) within tol of (r, g, b).
  int Count(int x0, int y0, int x1, int y1, int r, int g, int b, int tol = 2) const;
  std::string Describe(int x, int y) const;
};
Picture Grab();

// RGBA image data for fixtures.
struct Pixels {
  int w, h;
  std::vector<unsigned char> px;
  Pixels(int w_, int h_, unsigned char r = 0, unsigned char g = 0, unsigned char b = 0,
         unsigned char a = 0);
  void Set(int x, int y, int r, int g, int b, int a = 255);
  void Fill(int x0, int y0, int x1, int y1, int r, int g, int b, int a = 255);
};

// Writes px as an RGBA PNG; returns the path.
std::string WritePng(const std::string& path, const Pixels& px);

// Points the game at dir as its program directory and makes dir/Data/604.
std::string MakeAssetTree(const std::string& dir);

// A test that loads pictures from its own asset tree (data) into image slots
// that start empty, at the virtual width the loader scales by.
class ImageTest : public ::testing::Test {
 protected:
  void SetUp() override;
  ts::TempDir dir;
  std::string data;
};

// ---- Reference replay ----------------------------------------------------------
// Draws the list last handed to the renderer (DrawR, DrawToRT) into the back
// buffer the plainest way the record rules allow: the current clear colour
// (no fade step), blending on throughout, every shape through the white
// block, every image quad whole, the one default texture re-uploaded at each
// batch change. Nothing is presented. The picture the renderer makes of the
// same list must match this one pixel for pixel.
void ReferenceReplay(float overscan);

// The back buffer as RGB rows from the bottom, as glReadPixels gives them.
std::vector<unsigned char> ReadBack();

}  // namespace rs
