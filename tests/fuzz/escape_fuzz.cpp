// Any text through the escape table of score submissions, and back through
// the score server's reading of it: what the game escapes, the server must
// read back as it was.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Escape.h"
#include "FuzzSupport.h"
#include "MyGame.h"
#include "scores.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fz::Quiet();
  fz::OnlineGame();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string in(reinterpret_cast<const char*>(data), size);
  const std::string out = EscapePayload(in);
  std::string kept;
  for (char c : in)
    if (static_cast<unsigned char>(c) < 128) kept += c;

  // Nothing the table stands in for is left, nor any byte of 128 and above.
  static const char kEscaped[] = "&\\'`\"/>#^{}<|%?+$, ";
  for (char c : out)
    if (static_cast<unsigned char>(c) >= 128 || (c != 0 && strchr(kEscaped, c))) abort();
  // Each character is kept or becomes five.
  if (out.size() < kept.size() || out.size() > 5 * kept.size()) abort();
  // A text holding "*!" itself can spell a marker, which the server would
  // take for one; any other text comes back whole.
  if (kept.find("*!") == std::string::npos && UnescapeMarkers(out) != kept) abort();

  // The submission as the game sends it: the record scrambled, then escaped.
  // The server undoes the percent codes of proxies, the markers and the
  // scramble, and must find the record again (a character the scramble does
  // not take goes as a space).
  const std::string scrambled = ThisGame.ScrambleTxt(kept);
  for (char c : scrambled)
    if (c < ' ' || c > '{') abort();
  if (scrambled.find("*!") == std::string::npos) {
    std::string expect = kept;
    for (char& c : expect)
      if (c < ' ' || c > '{') c = ' ';
    const std::string sent = EscapePayload(scrambled);
    if (UnscrambleText(UnescapeMarkers(PercentDecode(sent))) != expect) abort();
  }
  return 0;
}
