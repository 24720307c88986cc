// Any bytes through the check that guards the Ogg Vorbis decoder; what the
// check lets through is decoded whole, as the music stream would.
#include <cstddef>
#include <cstdint>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include "FuzzSupport.h"
#include "MyGame.h"
#include "VORNSysInternal.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fz::Quiet();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!OggIntact(data, size)) return 0;
  int error = 0;
  stb_vorbis* v = stb_vorbis_open_memory(data, (int)size, &error, nullptr);
  if (!v) return 0;
  static short out[4096];
  const stb_vorbis_info info = stb_vorbis_get_info(v);
  const int channels = info.channels > 2 ? 2 : info.channels;
  while (stb_vorbis_get_samples_short_interleaved(v, channels, out, 4096) > 0) {
  }
  stb_vorbis_close(v);
  return 0;
}
