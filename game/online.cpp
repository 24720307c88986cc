// Online scores: sends each mode's best and latest score to the score server
// and fills the "Top Online" table from its answer.
#include <cstdint>
#include <cstring>

#include "MyGame.h"

// The build chooses the score server (the ScoreServerHost cache variable);
// "name:port" or a bare name for port 80.
#ifndef SCORE_SERVER_HOST
#define SCORE_SERVER_HOST "localhost:8604"
#endif
std::string ScoreServerHost = SCORE_SERVER_HOST;

namespace {

bool HasPlayerName(const MyGame& g) {
  for (int i = SET_PlayerName; i < SET_PlayerName + kPlayerNameSlots; i++)
    if ((g.Setting[i] & 63) != 0 || ((g.Setting[i] >> 8) & 63) != 0) return true;
  return false;
}

}  // namespace

void MyGame::SendScores(int argument) {
  OnlineBoardReady = 0;

  std::string record = UserIdText() + "{";
  std::string name = HasPlayerName(*this) ? ShowName() : std::string("No Name     ");
  record += LeftPad(name, 12, ' ') + "{";
  record += fstr("%04d{%04d{%04d{", GameNum, GameVersion, argument);
  for (int m = 1; m <= ScoreTables; m++) {
    int32_t best = static_cast<int32_t>(ScoreData[m * 20]);
    int32_t last = static_cast<int32_t>(ScoreData[m * 20 + 5]);
    // A best without a latest score would look like a player who never
    // played the mode; the server is told 1 instead.
    if (last == 0 && best > 0) last = 1;
    record += fstr("%d{%d{", static_cast<int>(best), static_cast<int>(last));
  }
  record += "VORN{";

  std::string scrambled = ScrambleTxt(record);
  Debuglog(LOG_SendingHighscores);
  std::string reply =
      GetURL(ScoreServerHost, fstr("Scores.php?Game=%04d&Score=", GameNum), scrambled);
  TakeOnlineReply(reply);
}

void MyGame::TakeOnlineReply(const std::string& reply) {
  if (reply.size() <= 10) return;

  // The online table has room for three modes.
  int tables = ScoreTables < 3 ? ScoreTables : 3;
  for (int m = 1; m <= tables; m++) {
    int first = (m - 1) * 22;
    if (Split(reply, '{', first + 1) != "OnlineScores") continue;
    OnlineBoardReady = 1;
    for (int r = 1; r <= 5; r++) {
      int slot = m * 20 + r - 1;
      memset(OnlineName[slot], 0, sizeof(OnlineName[slot]));
      std::string who = Split(reply, '{', first + 4 * r - 1);
      memcpy(OnlineName[slot], who.data(), who.size() < 12 ? who.size() : 12);
      OnlineScore[slot] = StrToInt(Split(reply, '{', first + 4 * r));
    }
  }
}
