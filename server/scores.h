// The score server of Classic Thornhop: what the game sends, what it is
// told back, and where the best scores are kept.
#pragma once

#include <mutex>
#include <string>
#include <vector>

struct sqlite3;
struct pg_conn;

enum {
  kModes = 3,      // Path A, Path B, Random
  kBoardRows = 5,  // the online top five of each mode
  kGameNum = 604,
  kMaxTarget = 2048,  // longest request target taken; a real one is under 700
};

// ---- Protocol -------------------------------------------------------------------

// One submission as the game builds it, after the escape markers and the
// scramble are undone and every field has been checked.
struct ScoreRecord {
  std::string Player;  // identity: 1 to 18 capitals
  std::string Name;    // exactly 12 characters
  int Version;
  long Best[kModes];
  long Last[kModes];
};

// The escape markers ("*!A!*" and the like) back to their characters.
std::string UnescapeMarkers(const std::string& s);
// "%XX" back to its byte, for proxies that encode what the game sent raw.
std::string PercentDecode(const std::string& s);
// The exact inverse of the game's keyed scramble with its own keyword.
std::string UnscrambleText(const std::string& s);
// Checks every field; false (and rec untouched) for anything malformed.
bool ParseRecord(const std::string& text, ScoreRecord* rec);
// The Score value of a "/Scores.php?Game=0604&Score=..." target, decoded and
// parsed. False for any other target.
bool ParseSubmission(const std::string& target, ScoreRecord* rec);

struct ScoreRow {
  std::string Name;
  long Score;
  long At;  // milliseconds since 1970 when the score was set
};

// The reply the game reads: both markers around the three "OnlineScores"
// blocks of 22 fields.
std::string ReplyText(const std::vector<ScoreRow> (&boards)[kModes]);
// The leaderboard page.
std::string PageHtml(const std::vector<ScoreRow> (&boards)[kModes]);
std::string HtmlEscape(const std::string& s);

// ---- Storage ---------------------------------------------------------------------

// The best score of each player in each mode, in SQLite (a file) or in
// PostgreSQL (shared by any number of servers). Both keep the same table.
// Safe to call from several threads.
class ScoreStore {
 public:
  ScoreStore() = default;
  ~ScoreStore() { Close(); }
  ScoreStore(const ScoreStore&) = delete;
  ScoreStore& operator=(const ScoreStore&) = delete;

  // "postgresql://..." or "postgres://..." is a PostgreSQL connection
  // address; anything else is the path of a SQLite file, made if missing.
  bool Open(const std::string& where, std::string* error);
  void Close();
  // Files each mode with a best above 0: the higher of the stored and the
  // sent score stays, the name follows the latest submission. All modes or
  // none.
  bool Submit(const ScoreRecord& rec, long now);
  // The best rows of a mode, highest first; equal scores in the order they
  // were set.
  bool Top(int mode, int count, std::vector<ScoreRow>* rows);

 private:
  bool OpenLite(const std::string& path, std::string* error);
  bool OpenPg(const std::string& url, std::string* error);
  bool SubmitLite(const ScoreRecord& rec, long now);
  bool SubmitPg(const ScoreRecord& rec, long now);
  bool TopLite(int mode, int count, std::vector<ScoreRow>* rows);
  bool TopPg(int mode, int count, std::vector<ScoreRow>* rows);
  bool PgReady();

  std::mutex Lock;
  sqlite3* Lite = nullptr;
  pg_conn* Pg = nullptr;
  std::string PgUrl;
};

// The shared schema and statements.
extern const char* const kSchema[];
extern const int kSchemaCount;
