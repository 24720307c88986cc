// Writes the seeds of the escape, reply and server fuzzers into the
// directory named: a score record as the game builds it, the target it
// sends, and the server's reply to it.
#include <cstdio>
#include <string>
#include <vector>

#include "Escape.h"
#include "FuzzSupport.h"
#include "MyGame.h"
#include "scores.h"

static bool Put(const std::string& path, const std::string& bytes) {
  FILE* f = fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return fclose(f) == 0 && ok;
}

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  fz::Quiet();
  fz::OnlineGame();
  const std::string dir = argv[1];
  const std::string record =
      "ABCDEFGHIJKLMNOPQR{Jo & Mo, 50%{0604{0001{0000{31337{900{1500{1500{0{0{VORN{";
  const std::string target =
      "/Scores.php?Game=0604&Score=" + EscapePayload(ThisGame.ScrambleTxt(record));
  ScoreRecord rec;
  if (!ParseSubmission(target, &rec)) return 1;
  std::vector<ScoreRow> boards[kModes];
  boards[0].push_back(ScoreRow{rec.Name, 31337, 1700000000000L});
  boards[0].push_back(ScoreRow{"Second      ", 900, 1700000000000L});
  boards[1].push_back(ScoreRow{"<b>Tom</b>  ", 1500, 1700000000000L});
  const std::string reply =
      "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\n\r\n" +
      ReplyText(boards);
  bool ok = Put(dir + "/escape/record", record) &&
            Put(dir + "/escape/symbols", "&\\'`\"/>#^{}<|%?+$, *!A!*") &&
            Put(dir + "/reply/reply", reply) &&
            Put(dir + "/server/target", std::string(1, '\0') + target) &&
            Put(dir + "/server/record", std::string(1, '\1') + record);
  return ok ? 0 : 1;
}
