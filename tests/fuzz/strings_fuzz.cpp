// Any text through the string helpers: JuNKrunch, Split, Trim and Mid, with
// numbers taken from the input's first bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "MyGame.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 6) return 0;
  int a = (int)(int8_t)data[0] * 97, b = (int)(int8_t)data[1] * 131;
  char sep = (char)data[2];
  int n = (int)(int16_t)(data[3] | data[4] << 8);
  std::string text((const char*)data + 5, size - 5);
  std::string crunched = ThisGame.JuNKrunch(text);
  ThisGame.JNKrunch(text);
  std::string part = ThisGame.Split(text, sep, n);
  // A missing field reads as the not-found marker.
  if (part.size() > text.size() && part != VORN_MISSING) abort();
  ThisGame.SplitCount(text, sep);
  std::string trimmed = ThisGame.Trim(text);
  if (trimmed.size() > text.size()) abort();
  std::string mid = ThisGame.Mid(text, a, b);
  if (mid.size() > text.size()) abort();
  ThisGame.Left(text, a);
  ThisGame.Right(text, b);
  ThisGame.Strip(text);
  (void)crunched;
  return 0;
}
