// Any bytes as a PNG file loaded into an image slot, as a single image and as
// a sprite sheet.
#include <lodepng.h>

#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "MyGame.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fz::Quiet();
  ASys.VirtualW = 800;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Pictures up to the loader's limit of 8192 pixels a side load, but
  // re-packing and blurring one takes seconds in an instrumented build: the
  // fuzzer keeps to the sizes the game's art has.
  unsigned w = 0, h = 0;
  lodepng::State state;
  if (lodepng_inspect(&w, &h, &state, data, size) == 0 && (w > 2048 || h > 2048)) return 0;
  std::string path = fz::WriteScratch("in.png", data, size);
  ASys.GetPNG(1, path.c_str(), 512);
  ASys.GetPNG(2, path.c_str(), 32);
  return 0;
}
