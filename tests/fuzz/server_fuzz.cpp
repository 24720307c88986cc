// Any bytes as a request to the score server. The first byte picks the form:
// even, the rest is a request target as it arrives; odd, the rest is the
// plain record text, which the game's own encoder (scramble and escape
// table) turns into the target it would send. Whatever the server accepts is
// a sane record, which the game's encoder sends again unchanged and whose
// reply the game reads back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Escape.h"
#include "FuzzSupport.h"
#include "MyGame.h"
#include "ReplyFrame.h"
#include "scores.h"

namespace {

const char kPrefix[] = "/Scores.php?Game=0604&Score=";

bool Same(const ScoreRecord& a, const ScoreRecord& b) {
  if (a.Player != b.Player || a.Name != b.Name || a.Version != b.Version) return false;
  for (int m = 0; m < kModes; m++)
    if (a.Best[m] != b.Best[m] || a.Last[m] != b.Last[m]) return false;
  return true;
}

void CheckSane(const ScoreRecord& r) {
  if (r.Player.empty() || r.Player.size() > 18) abort();
  for (char c : r.Player)
    if (c < 'A' || c > 'Z') abort();
  if (r.Name.size() != 12) abort();
  for (char c : r.Name)
    if (c < ' ' || c >= '{') abort();
  if (r.Version < 0 || r.Version > 9999) abort();
  for (int m = 0; m < kModes; m++)
    if (r.Last[m] < 0 || r.Last[m] > r.Best[m] || r.Best[m] > 2147483647L) abort();
}

std::string RecordText(const ScoreRecord& r) {
  std::string t = r.Player + "{" + r.Name + "{0604{";
  t += ThisGame.fstr("%04d{0000{", r.Version);
  for (int m = 0; m < kModes; m++) t += ThisGame.fstr("%ld{%ld{", r.Best[m], r.Last[m]);
  return t + "VORN{";
}

// The target the game sends for a record text; empty when the scrambled
// text itself spells "*!", which the marker reading cannot tell apart.
std::string Encode(const std::string& text) {
  const std::string scrambled = ThisGame.ScrambleTxt(text);
  if (scrambled.find("*!") != std::string::npos) return std::string();
  return kPrefix + EscapePayload(scrambled);
}

// The server's reply to an accepted record, read by the game's client and
// parser: the record's name and best score top each mode's table.
void CheckReply(const ScoreRecord& r) {
  std::vector<ScoreRow> boards[kModes];
  for (int m = 0; m < kModes; m++) boards[m].push_back(ScoreRow{r.Name, r.Best[m], 1});
  const std::string reply = "HTTP/1.1 200 OK\r\n\r\n" + ReplyText(boards);
  ReplyFrame frame;
  frame.Feed(reply.data(), reply.size());
  if (!frame.Complete()) abort();
  ThisGame.OnlineBoardReady = 0;
  ThisGame.TakeOnlineReply(frame.Payload());
  if (ThisGame.OnlineBoardReady != 1) abort();
  for (int m = 0; m < kModes; m++) {
    const int slot = (m + 1) * 20;
    if (r.Name != ThisGame.OnlineName[slot] || ThisGame.OnlineScore[slot] != r.Best[m]) abort();
    if (ThisGame.OnlineName[slot + 1][0] != 0 || ThisGame.OnlineScore[slot + 1] != 0) abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fz::Quiet();
  fz::OnlineGame();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);

  // The decoders on their own: none grows its text, the scramble keeps its
  // length.
  if (PercentDecode(rest).size() > rest.size()) abort();
  if (UnescapeMarkers(rest).size() > rest.size()) abort();
  if (UnscrambleText(rest).size() != rest.size()) abort();

  ScoreRecord rec;
  if (data[0] % 2 == 0) {
    if (!ParseSubmission(rest, &rec)) return 0;
  } else {
    ScoreRecord direct;
    const bool plain = ParseRecord(rest, &direct);
    const std::string target = Encode(rest);
    if (target.empty()) return 0;
    const bool sent = ParseSubmission(target, &rec);
    // Text the scramble cannot carry (beyond "{") reaches the server
    // changed, so only the rest must be read the same both ways.
    bool carried = true;
    for (char c : rest)
      if (c < ' ' || c > '{') carried = false;
    if (carried && plain != sent) abort();
    if (!sent) return 0;
    if (carried && !Same(direct, rec)) abort();
  }
  CheckSane(rec);
  // Sent again by the game, the accepted record reads the same.
  const std::string again = Encode(RecordText(rec));
  if (!again.empty()) {
    ScoreRecord back;
    if (!ParseSubmission(again, &back) || !Same(back, rec)) abort();
  }
  CheckReply(rec);
  return 0;
}
