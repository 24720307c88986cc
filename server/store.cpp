/*
 * Keeps each player's best score per mode in one table, in either SQLite or PostgreSQL, chosen by
 * Open from the form of the address. Open, Close, Submit and Top each take the object's mutex and
 * forward to whichever handle is set, so every private helper runs under that lock. Submit writes
 * a record's played modes in one transaction through an upsert that keeps the higher score. Top
 * reads one mode's leading rows in a fixed order. Submit and Top return false when no handle is
 * set.
 */
#include <libpq-fe.h>
#include <sqlite3.h>

#include <cstdlib>
#include <string>

#include "scores.h"

// One table for both stores. A player's row per mode holds the best score,
// the name sent with the latest submission and when the best was set.
const char* const kSchema[] = {
    "CREATE TABLE IF NOT EXISTS scores ("
    " player TEXT NOT NULL,"
    " mode INTEGER NOT NULL,"
    " name TEXT NOT NULL,"
    " score BIGINT NOT NULL,"
    " at BIGINT NOT NULL,"
    " PRIMARY KEY (player, mode))",
    "CREATE INDEX IF NOT EXISTS scores_rank ON scores (mode, score DESC, at)",
};
// Derived from the array, so adding a statement needs no other change; both open paths run all of
// them in order.
const int kSchemaCount = sizeof(kSchema) / sizeof(kSchema[0]);

namespace {

// The higher score stays; the time is that of the score that stays.
const char kUpsertTail[] =
    " ON CONFLICT (player, mode) DO UPDATE SET"
    " name = excluded.name,"
    " at = CASE WHEN excluded.score > scores.score THEN excluded.at ELSE scores.at END,"
    " score = CASE WHEN excluded.score > scores.score THEN excluded.score ELSE scores.score END";

// Ties on score go to the earlier time, then to player, so equal rows always come back in the same
// order. The caller appends the row count as literal text.
const char kTopTail[] = " ORDER BY score DESC, at, player LIMIT ";

bool IsPgUrl(const std::string& s) {
  return s.rfind("postgresql://", 0) == 0 || s.rfind("postgres://", 0) == 0;
}

}  // namespace

bool ScoreStore::Open(const std::string& where, std::string* error) {
  std::lock_guard<std::mutex> hold(Lock);
  if (IsPgUrl(where)) return OpenPg(where, error);
  return OpenLite(where, error);
}

// Both handles are reset after closing, so a later call, such as the destructor's, finds nothing
// to close.
void ScoreStore::Close() {
  std::lock_guard<std::mutex> hold(Lock);
  if (Lite) sqlite3_close(Lite);
  Lite = nullptr;
  if (Pg) PQfinish(Pg);
  Pg = nullptr;
}

bool ScoreStore::Submit(const ScoreRecord& rec, long now) {
  std::lock_guard<std::mutex> hold(Lock);
  if (Lite) return SubmitLite(rec, now);
  if (Pg) return SubmitPg(rec, now);
  return false;
}

bool ScoreStore::Top(int mode, int count, std::vector<ScoreRow>* rows) {
  std::lock_guard<std::mutex> hold(Lock);
  // Cleared before either backend appends, so rows holds only this call's results.
  rows->clear();
  if (Lite) return TopLite(mode, count, rows);
  if (Pg) return TopPg(mode, count, rows);
  return false;
}

// ---- SQLite ------------------------------------------------------------------------

bool ScoreStore::OpenLite(const std::string& path, std::string* error) {
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
  // sqlite3_open_v2 can leave a handle even when it fails, so it is closed here; when there is no
  // handle, memory is the only cause it can report.
  if (sqlite3_open_v2(path.c_str(), &Lite, flags, nullptr) != SQLITE_OK) {
    *error = Lite ? sqlite3_errmsg(Lite) : "out of memory";
    sqlite3_close(Lite);
    Lite = nullptr;
    return false;
  }
  // Other processes may share the file; they wait for each other's writes.
  sqlite3_busy_timeout(Lite, 10000);
  // A committed score is in the log before the reply goes out, so a killed
  // server loses nothing it acknowledged.
  const char* setup[] = {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL"};
  for (const char* sql : setup) sqlite3_exec(Lite, sql, nullptr, nullptr, nullptr);
  // Every schema statement uses IF NOT EXISTS, so reopening an existing file changes nothing.
  for (int i = 0; i < kSchemaCount; i++) {
    char* msg = nullptr;
    if (sqlite3_exec(Lite, kSchema[i], nullptr, nullptr, &msg) != SQLITE_OK) {
      *error = msg ? msg : "schema";
      sqlite3_free(msg);
      sqlite3_close(Lite);
      Lite = nullptr;
      return false;
    }
  }
  return true;
}

bool ScoreStore::SubmitLite(const ScoreRecord& rec, long now) {
  std::string sql =
      std::string(
          "INSERT INTO scores (player, mode, name, score, at) VALUES (?1, ?2, ?3, ?4, ?5)") +
      kUpsertTail;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(Lite, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) return false;
  // IMMEDIATE takes the write lock at BEGIN, so another writer makes this wait under the busy
  // timeout before anything is inserted.
  bool ok = sqlite3_exec(Lite, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
  for (int m = 0; ok && m < kModes; m++) {
    // Modes with a best of 0 are skipped, so a record with no played mode commits an empty
    // transaction and returns true.
    if (rec.Best[m] <= 0) continue;
    sqlite3_reset(st);
    sqlite3_bind_text(st, 1, rec.Player.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(st, 2, m + 1);
    sqlite3_bind_text(st, 3, rec.Name.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(st, 4, rec.Best[m]);
    // Suppose the stored row is 500 at T1 and 400 is sent at T2: the row keeps 500 and T1 but
    // takes the newly sent name.
    sqlite3_bind_int64(st, 5, now);
    ok = sqlite3_step(st) == SQLITE_DONE;
  }
  sqlite3_finalize(st);
  if (ok) ok = sqlite3_exec(Lite, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
  // ok also gates the loop, so a failed step stops at that mode and this rollback drops the modes
  // already written.
  if (!ok) sqlite3_exec(Lite, "ROLLBACK", nullptr, nullptr, nullptr);
  return ok;
}

bool ScoreStore::TopLite(int mode, int count, std::vector<ScoreRow>* rows) {
  std::string sql = std::string("SELECT name, score, at FROM scores WHERE mode = ?1") + kTopTail +
                    std::to_string(count);
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(Lite, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) return false;
  sqlite3_bind_int(st, 1, mode);
  int r;
  // Rows are appended until the step stops returning one, and only SQLITE_DONE counts as success,
  // so an error partway through returns false with the rows read so far.
  while ((r = sqlite3_step(st)) == SQLITE_ROW) {
    ScoreRow row;
    const unsigned char* name = sqlite3_column_text(st, 0);
    row.Name = name ? reinterpret_cast<const char*>(name) : "";
    row.Score = static_cast<long>(sqlite3_column_int64(st, 1));
    row.At = static_cast<long>(sqlite3_column_int64(st, 2));
    rows->push_back(row);
  }
  sqlite3_finalize(st);
  return r == SQLITE_DONE;
}

// ---- PostgreSQL ----------------------------------------------------------------------

bool ScoreStore::OpenPg(const std::string& url, std::string* error) {
  PgUrl = url;
  Pg = PQconnectdb(url.c_str());
  // PQconnectdb returns a connection object even on failure, which carries the message and still
  // needs PQfinish.
  if (PQstatus(Pg) != CONNECTION_OK) {
    *error = PQerrorMessage(Pg);
    PQfinish(Pg);
    Pg = nullptr;
    return false;
  }
  // Servers starting together must not race each other to make the table.
  bool ok = true;
  // Every server using this database takes the same advisory lock, so only one runs the schema at
  // a time; the unlock runs whether or not the schema succeeded.
  PQclear(PQexec(Pg, "SELECT pg_advisory_lock(604)"));
  for (int i = 0; ok && i < kSchemaCount; i++) {
    PGresult* res = PQexec(Pg, kSchema[i]);
    if (PQresultStatus(res) != PGRES_COMMAND_OK) {
      *error = PQerrorMessage(Pg);
      ok = false;
    }
    PQclear(res);
  }
  PQclear(PQexec(Pg, "SELECT pg_advisory_unlock(604)"));
  if (!ok) {
    PQfinish(Pg);
    Pg = nullptr;
  }
  return ok;
}

// A dropped connection is made again before the next statement.
bool ScoreStore::PgReady() {
  if (PQstatus(Pg) == CONNECTION_OK) return true;
  // PQreset reconnects with the original parameters, and a still-unreachable server makes Submit
  // and Top return false.
  PQreset(Pg);
  return PQstatus(Pg) == CONNECTION_OK;
}

bool ScoreStore::SubmitPg(const ScoreRecord& rec, long now) {
  if (!PgReady()) return false;
  std::string sql =
      std::string(
          "INSERT INTO scores (player, mode, name, score, at) VALUES ($1, $2, $3, $4, $5)") +
      kUpsertTail;
  PGresult* res = PQexec(Pg, "BEGIN");
  bool ok = PQresultStatus(res) == PGRES_COMMAND_OK;
  PQclear(res);
  for (int m = 0; ok && m < kModes; m++) {
    if (rec.Best[m] <= 0) continue;
    // Values go as text and PostgreSQL converts them to the column types; the strings outlive the
    // PQexecParams call that reads their pointers.
    std::string mode = std::to_string(m + 1), score = std::to_string(rec.Best[m]),
                at = std::to_string(now);
    const char* values[5] = {rec.Player.c_str(), mode.c_str(), rec.Name.c_str(), score.c_str(),
                             at.c_str()};
    res = PQexecParams(Pg, sql.c_str(), 5, nullptr, values, nullptr, nullptr, 0);
    ok = PQresultStatus(res) == PGRES_COMMAND_OK;
    PQclear(res);
  }
  res = PQexec(Pg, ok ? "COMMIT" : "ROLLBACK");
  // A failed COMMIT also makes the submission return false.
  if (PQresultStatus(res) != PGRES_COMMAND_OK) ok = false;
  PQclear(res);
  return ok;
}

bool ScoreStore::TopPg(int mode, int count, std::vector<ScoreRow>* rows) {
  if (!PgReady()) return false;
  std::string sql = std::string("SELECT name, score, at FROM scores WHERE mode = $1") + kTopTail +
                    std::to_string(count);
  std::string m = std::to_string(mode);
  const char* values[1] = {m.c_str()};
  PGresult* res = PQexecParams(Pg, sql.c_str(), 1, nullptr, values, nullptr, nullptr, 0);
  bool ok = PQresultStatus(res) == PGRES_TUPLES_OK;
  // ok gates the loop, so a failed query adds no rows; columns come back as text, which is why
  // score and at go through atol.
  for (int i = 0; ok && i < PQntuples(res); i++) {
    ScoreRow row;
    row.Name = PQgetvalue(res, i, 0);
    row.Score = atol(PQgetvalue(res, i, 1));
    row.At = atol(PQgetvalue(res, i, 2));
    rows->push_back(row);
  }
  PQclear(res);
  return ok;
}
