// Any bytes as the score server's reply: framed as the HTTP client reads
// them, in whatever pieces they arrive, and the payload parsed into the
// online tables as the game does.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "FuzzSupport.h"
#include "MyGame.h"
#include "ReplyFrame.h"

namespace {

bool SameFrame(const ReplyFrame& a, const ReplyFrame& b) {
  return a.Complete() == b.Complete() && a.Payload() == b.Payload() && a.Seen() == b.Seen();
}

// The online tables filled from a payload: every name stays a terminated
// text of at most 12 characters, and a mode whose block lacks the marker
// keeps what it had.
void Parse(const std::string& payload) {
  for (int slot = 0; slot < 80; slot++) {
    memset(ThisGame.OnlineName[slot], 'q', sizeof(ThisGame.OnlineName[slot]) - 1);
    ThisGame.OnlineName[slot][sizeof(ThisGame.OnlineName[slot]) - 1] = 0;
    ThisGame.OnlineScore[slot] = 777;
  }
  ThisGame.OnlineBoardReady = 0;
  ThisGame.TakeOnlineReply(payload);
  if (ThisGame.OnlineBoardReady != 0 && ThisGame.OnlineBoardReady != 1) abort();
  bool any = false;
  for (int m = 1; m <= 3; m++) {
    const bool filled =
        payload.size() > 10 && ThisGame.Split(payload, '{', (m - 1) * 22 + 1) == "OnlineScores";
    any = any || filled;
    for (int r = 0; r < 5; r++) {
      const char* name = ThisGame.OnlineName[m * 20 + r];
      if (!filled) {
        if (ThisGame.OnlineScore[m * 20 + r] != 777 || name[0] != 'q') abort();
        continue;
      }
      for (int i = 12; i < 16; i++)
        if (name[i] != 0) abort();
    }
  }
  if (any != (ThisGame.OnlineBoardReady == 1)) abort();
  // Nothing beyond the five ranks of the three modes is touched.
  for (int slot = 0; slot < 80; slot++) {
    const int m = slot / 20, r = slot % 20;
    if ((m < 1 || r >= 5) &&
        (ThisGame.OnlineScore[slot] != 777 || ThisGame.OnlineName[slot][0] != 'q'))
      abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fz::Quiet();
  fz::OnlineGame();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* bytes = reinterpret_cast<const char*>(data);
  // Whole, one byte at a time, and in pieces whose sizes the input picks:
  // all three must read the same.
  ReplyFrame whole, single, pieces;
  whole.Feed(bytes, size);
  for (size_t i = 0; i < size; i++) single.Feed(bytes + i, 1);
  const size_t step = size > 0 ? data[0] % 61 + 1 : 1;
  for (size_t i = 0; i < size; i += step) pieces.Feed(bytes + i, size - i < step ? size - i : step);
  if (!SameFrame(whole, single) || !SameFrame(whole, pieces)) abort();

  const std::string& seen = whole.Seen();
  if (seen.size() > size) abort();
  for (char c : seen)
    if ((static_cast<signed char>(c) < 32 && c != '\r' && c != '\n')) abort();
  const std::string& payload = whole.Payload();
  if (payload.size() > seen.size()) abort();
  if (whole.Complete()) {
    // The payload lies between the markers, which it never holds itself
    // (the first end marker closes it).
    if (seen.find("[-\r\nData-]") == std::string::npos) abort();
    if (seen.size() < 9 || seen.compare(seen.size() - 9, 9, "[-\r\nEnd-]") != 0) abort();
    if (payload.find("[-\r\nEnd-]") != std::string::npos) abort();
    Parse(payload);
  }
  // The game's parse also takes any text directly.
  Parse(std::string(bytes, size));
  return 0;
}
