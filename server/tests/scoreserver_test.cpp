// The score server as a separate process on a free loopback port, over the
// store named by THORNHOP_TEST_DATABASE (a PostgreSQL address) or, without
// it, a fresh SQLite file per test.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <lodepng.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "TestSupport.h"
#include "VORNSysInternal.h"
#include "scores.h"

namespace {

using Clock = std::chrono::steady_clock;

// Steady clock, so changes to the wall clock cannot stretch or cut the time-outs that the waits
// below poll against.
long MsSince(Clock::time_point t) {
  return static_cast<long>(
      std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t).count());
}

// UseGameKey sets this as the game's keyword, and the round-trip test checks UnscrambleText
// against ThisGame.ScrambleTxt under this same keyword.
const char kKeyword[] = "Tw0 R3d C4ts and 4 B1g gR3y D0g 0n 4 M4t.";

// Every test that scrambles or splits through the shared ThisGame object calls this first (the
// fixture's SetUp does it), so the records carry game 604 to match the "0604" fields and the
// Game=0604 query.
void UseGameKey() {
  ThisGame.GameNum = 604;
  ThisGame.SetKeyword(kKeyword);
}

// The game's escape table, as the client test pins it down.
std::string Escape(const std::string& s) {
  // Each row maps one character to its mark, and only the first character of the left column is
  // compared, so every entry must be a single character.
  static const char* const marks[][2] = {
      {"&", "*!A!*"}, {"\\", "*!B!*"}, {"'", "*!C!*"}, {"`", "*!D!*"}, {"\"", "*!E!*"},
      {"/", "*!F!*"}, {">", "*!G!*"},  {"#", "*!H!*"}, {"^", "*!I!*"}, {"{", "*!J!*"},
      {"}", "*!K!*"}, {"<", "*!L!*"},  {"|", "*!M!*"}, {"%", "*!P!*"}, {"?", "*!Q!*"},
      {"+", "*!R!*"}, {"$", "*!S!*"},  {",", "*!T!*"}, {" ", "*!U!*"},
  };
  std::string out;
  // Characters in the table are swapped for their marks and all others pass through unchanged; for
  // example "a b" becomes "a*!U!*b".
  for (char c : s) {
    const char* hit = nullptr;
    for (auto& m : marks)
      if (m[0][0] == c) hit = m[1];
    if (hit)
      out += hit;
    else
      out += c;
  }
  return out;
}

// A record as the game writes it before scrambling.
std::string Record(const std::string& player, const std::string& name, long best1, long last1,
                   long best2 = 0, long last2 = 0, long best3 = 0, long last3 = 0) {
  // Twelve fields each closed by '{': player, name, game, version, argument, then best/latest
  // pairs for modes 1 to 3, then the trailer. Record("P","N",150,20) gives
  // "P{N{0604{0001{0000{150{20{0{0{0{0{VORN{", and the final '{' is what the "no final separator"
  // case removes.
  return player + "{" + name + "{0604{0001{0000{" + std::to_string(best1) + "{" +
         std::to_string(last1) + "{" + std::to_string(best2) + "{" + std::to_string(last2) + "{" +
         std::to_string(best3) + "{" + std::to_string(last3) + "{VORN{";
}

std::string Target(const std::string& record) {
  // The record is scrambled with the game's key and then escaped for the query, which gives the
  // request path the game itself would send.
  return "/Scores.php?Game=0604&Score=" + Escape(ThisGame.ScrambleTxt(record));
}

// A player identity made from a number: capitals only.
std::string PlayerId(int n) {
  // Writes n as five base-26 letters after "PL", lowest digit first. For example n=27 gives digits
  // 1,1,0,0,0, so "PLBBAAA". Results are distinct for every n below 26^5 and use capitals only,
  // which the identity checks require.
  std::string id = "PL";
  for (int i = 0; i < 5; i++) {
    id += static_cast<char>('A' + n % 26);
    n /= 26;
  }
  return id;
}

struct Answer {
  // Status 0 is also what a reply without a "HTTP/1.1 " start or without a complete header block
  // yields, so callers cannot tell those cases from a failed connection.
  int Status = 0;  // 0 when there was no complete answer
  std::string Body;
};

// Returns a connected loopback TCP socket, or -1 on failure. The 20-second send and receive
// time-outs bound every blocking call, so a silent server fails the test instead of hanging it.
int ConnectTo(int port) {
  int s = socket(AF_INET, SOCK_STREAM, 0);
  timeval tv{20, 0};
  setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof(tv));
  setsockopt(s, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof(tv));
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(static_cast<uint16_t>(port));
  if (connect(s, reinterpret_cast<sockaddr*>(&a), sizeof(a)) != 0) {
    close(s);
    return -1;
  }
  return s;
}

// Sends raw bytes and reads the answer up to the close. With endInput the
// sending side is shut, so garbage does not wait for the read time-out.
Answer Raw(int port, const std::string& bytes, bool endInput = false) {
  Answer a;
  int s = ConnectTo(port);
  // A failed connection returns Status 0 with an empty body.
  if (s < 0) return a;
  size_t done = 0;
  // send may take only part of the buffer, so it loops. MSG_NOSIGNAL turns a peer that has closed
  // into an error return instead of a SIGPIPE that would end the test process.
  while (done < bytes.size()) {
    ssize_t n = send(s, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  if (endInput) shutdown(s, SHUT_WR);
  std::string in;
  char buf[8192];
  // Reads until the peer closes, an error occurs, or the 20-second receive time-out expires;
  // whatever arrived by then is parsed.
  for (;;) {
    ssize_t n = recv(s, buf, sizeof(buf), 0);
    if (n <= 0) break;
    in.append(buf, static_cast<size_t>(n));
  }
  close(s);
  size_t headEnd = in.find("\r\n\r\n");
  // Only a reply that starts with "HTTP/1.1 " and has a full header block counts; anything else
  // leaves Status 0 and an empty Body.
  if (in.rfind("HTTP/1.1 ", 0) != 0 || headEnd == std::string::npos) return a;
  // Offset 9 is just past "HTTP/1.1 ", so "HTTP/1.1 404 Not Found" gives 404.
  a.Status = atoi(in.c_str() + 9);
  // The body is everything after the blank line. Content-Length is not consulted, because the read
  // runs until the server closes.
  a.Body = in.substr(headEnd + 4);
  return a;
}

Answer Get(int port, const std::string& target) {
  // "Connection: close" asks the server to close after replying, and Raw needs that close to end
  // its read loop.
  return Raw(port, "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
}

// The server program, started on a free port and stopped (or killed) by the
// test. Its log is collected from its standard output.
class ServerProcess {
 public:
  // The child's standard output goes into the pipe. "--port 0" leaves the port choice to the
  // server, and the constructor reads the chosen port back from the log. If pipe fails, pid_ stays
  // -1 and port_ stays 0, which each test's ASSERT_GT(Port(), 0) catches.
  explicit ServerProcess(const std::string& database) {
    int out[2];
    if (pipe(out) != 0) return;
    std::string program = ts::BuildDir() + "/thornhop-scores";
    pid_ = fork();
    if (pid_ == 0) {
      dup2(out[1], 1);
      close(out[0]);
      close(out[1]);
      execl(program.c_str(), program.c_str(), "--port", "0", "--database", database.c_str(),
            static_cast<char*>(nullptr));
      // Reached only if execl fails. _exit skips the atexit handlers and buffered output that the
      // child copied from the test process.
      _exit(127);
    }
    // The parent closes its write end, so the reader sees end-of-file once the server and its
    // output end have closed.
    close(out[1]);
    fd_ = out[0];
    // Drains the pipe into log_ under lock_ until end-of-file. Keeping the pipe drained also stops
    // the server from blocking on a full pipe.
    reader_ = std::thread([this] {
      char buf[4096];
      for (;;) {
        ssize_t n = read(fd_, buf, sizeof(buf));
        if (n <= 0) break;
        std::lock_guard<std::mutex> hold(lock_);
        log_.append(buf, static_cast<size_t>(n));
      }
    });
    auto start = Clock::now();
    while (port_ == 0 && MsSince(start) < 30000) {
      {
        std::lock_guard<std::mutex> hold(lock_);
        size_t at = log_.find("Listening on http://127.0.0.1:");
        if (at != std::string::npos && log_.find("/\n", at) != std::string::npos)
          port_ = atoi(log_.c_str() + at + strlen("Listening on http://127.0.0.1:"));
      }
      if (port_ == 0) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  // Stop returns at once if a test already stopped the server, so an explicit earlier Stop is not
  // repeated here.
  ~ServerProcess() { Stop(SIGTERM); }
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  int Port() const { return port_; }
  std::string Host() const { return "127.0.0.1:" + std::to_string(port_); }
  // True while waitpid with WNOHANG reports the child still running.
  bool Alive() const { return pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0; }
  std::string Log() {
    // Returns a copy taken under the lock, because the reader thread appends to log_ at the same
    // time.
    std::lock_guard<std::mutex> hold(lock_);
    return log_;
  }
  // The server logs a request after answering it, so a line may come a
  // little after the answer.
  bool Logged(const std::string& text) {
    // Polls every 10 ms and gives up after 20 seconds.
    auto start = Clock::now();
    while (Log().find(text) == std::string::npos) {
      if (MsSince(start) > 20000) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
  }
  // Returns the exit status (or -signal).
  int Stop(int sig) {
    // A second call returns the status saved by the first.
    if (pid_ <= 0) return status_;
    kill(pid_, sig);
    int st = 0;
    auto start = Clock::now();
    // Waits up to 20 seconds for the exit, then sends SIGKILL on each later pass, so a hung server
    // cannot stall teardown.
    while (waitpid(pid_, &st, WNOHANG) == 0) {
      if (MsSince(start) > 20000) kill(pid_, SIGKILL);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    pid_ = -1;
    // Joins only after the child has been reaped, because the reader ends only when it sees
    // end-of-file on the pipe.
    if (reader_.joinable()) reader_.join();
    close(fd_);
    // A normal exit gives its code, for example 0; death by SIGKILL gives -9.
    status_ = WIFEXITED(st) ? WEXITSTATUS(st) : -WTERMSIG(st);
    return status_;
  }

 private:
  // -1 whenever no child is being tracked; Stop resets it so later calls skip the kill.
  pid_t pid_ = -1;
  int fd_ = -1;
  int port_ = 0;
  int status_ = 0;
  std::thread reader_;
  // Guards log_ only; the other fields are used from the test thread alone.
  std::mutex lock_;
  std::string log_;
};

class ScoreServer : public ::testing::Test {
 protected:
  // Every fixture test runs with the game key set and its own store. With THORNHOP_TEST_DATABASE
  // set, the shared PostgreSQL table is emptied first so earlier tests leave no rows; without it,
  // each test gets a new SQLite file in its own temporary directory.
  void SetUp() override {
    UseGameKey();
    const char* pg = getenv("THORNHOP_TEST_DATABASE");
    if (pg && *pg) {
      database_ = pg;
      // Every test starts from an empty table.
      PGconn* c = PQconnectdb(pg);
      ASSERT_EQ(PQstatus(c), CONNECTION_OK) << PQerrorMessage(c);
      std::string error;
      ScoreStore make;
      // A ScoreStore is opened on the same address before the TRUNCATE runs. Any failure ends
      // SetUp through the ASSERT with the store's error text.
      ASSERT_TRUE(make.Open(database_, &error)) << error;
      PQclear(PQexec(c, "TRUNCATE scores"));
      PQfinish(c);
    } else {
      database_ = dir_.File("scores.db");
    }
  }

  // Every row of a mode, read through a store of the test's own.
  std::vector<ScoreRow> Rows(int mode) {
    // A fresh store is opened for each call, so it reads what the server process has committed.
    // The limit of 100000 returns every row a test can write. EXPECT is used because ASSERT cannot
    // be used in a function that returns a value.
    ScoreStore store;
    std::string error;
    std::vector<ScoreRow> rows;
    EXPECT_TRUE(store.Open(database_, &error)) << error;
    EXPECT_TRUE(store.Top(mode, 100000, &rows));
    return rows;
  }

  ts::TempDir dir_;
  std::string database_;
};

// ---- Protocol --------------------------------------------------------------------------

TEST(ScoreProtocol, UnscrambleUndoesTheGameScrambleExactly) {
  // Uses 300 texts of 0 to 199 characters drawn from codes 32 to 123. The fixed seed makes every
  // run use the same texts, and the empty text is included whenever the length comes out as 0.
  UseGameKey();
  std::mt19937 rng(604);
  for (int n = 0; n < 300; n++) {
    std::string text;
    int len = static_cast<int>(rng() % 200);
    for (int i = 0; i < len; i++) text += static_cast<char>(32 + rng() % 92);
    ASSERT_EQ(UnscrambleText(ThisGame.ScrambleTxt(text)), text) << text;
  }
}

TEST(ScoreProtocol, ReplyHasThreeBlocksOfTwentyTwoFieldsAndNoEmptyLastField) {
  // There is one board per mode; only mode 0 is filled, so blocks 2 and 3 must come out as empty
  // slots.
  std::vector<ScoreRow> boards[kModes];
  boards[0] = {{"ALICE       ", 900, 1700000000000L}, {"<b>&'\"     ", 800, 0}};
  std::string r = ReplyText(boards);
  // The reply is a 10-character head "[-\r\nData-]" and the payload, then the 9-character
  // "[-\r\nEnd-]", which must be the last thing in the reply.
  ASSERT_EQ(r.rfind("[-\r\nData-]OnlineScores{", 0), 0u);
  ASSERT_EQ(r.size() - r.rfind("[-\r\nEnd-]"), 9u);
  // Removes the 10-character head and the 9-character tail, 19 characters in all.
  std::string payload = r.substr(10, r.size() - 19);
  UseGameKey();
  // 66 = 3 blocks of 22. Split counts from 1: each block begins with "OnlineScores" (fields 1, 23,
  // 45), and entry k of a block has its name at field 3+4k and its score at 4+4k. So slot 3 of
  // block 1 is fields 11 and 12: an empty name and "0".
  EXPECT_EQ(ThisGame.SplitCount(payload, '{'), 66);
  EXPECT_EQ(ThisGame.Split(payload, '{', 3), "ALICE       ");
  EXPECT_EQ(ThisGame.Split(payload, '{', 4), "900");
  EXPECT_EQ(ThisGame.Split(payload, '{', 7), "<b>&'\"     ");
  EXPECT_EQ(ThisGame.Split(payload, '{', 11), "");
  EXPECT_EQ(ThisGame.Split(payload, '{', 12), "0");
  EXPECT_EQ(ThisGame.Split(payload, '{', 23), "OnlineScores");
  EXPECT_EQ(ThisGame.Split(payload, '{', 45), "OnlineScores");
  // No separator follows the last field, so splitting does not add an empty 67th field.
  EXPECT_NE(payload.back(), '{');
}

// ---- Submissions ---------------------------------------------------------------------------

struct BadCase {
  const char* what;
  std::string target;
};

TEST_F(ScoreServer, MalformedSubmissionsAreAnsweredEmptyAndStoredNowhere) {
  ServerProcess server(database_);
  ASSERT_GT(server.Port(), 0);
  const std::string name = "BAD NAME    ";
  const std::string id = "BADPLAYER";
  // Wraps Target so each case reads as one call on its text.
  auto rec = [&](const std::string& text) { return Target(text); };
  // The good record has a mode-1 best of 150 and latest of 20, a mode-2 best and latest of 30, and
  // nothing in mode 3. Most cases below change exactly one thing from it.
  std::string good = Record(id, name, 150, 20, 30, 30, 0, 0);
  const BadCase cases[] = {
      {"no trailer", rec(id + "{" + name + "{0604{0001{0000{150{20{30{30{0{0{")},
      {"extra field", rec(id + "{" + name + "{0604{0001{0000{150{20{30{30{0{0{5{VORN{")},
      {"no final separator", rec(good.substr(0, good.size() - 1))},
      {"wrong trailer", rec(id + "{" + name + "{0604{0001{0000{150{20{30{30{0{0{VORM{")},
      {"other game in record", rec(id + "{" + name + "{0605{0001{0000{150{20{30{30{0{0{VORN{")},
      {"short version", rec(id + "{" + name + "{0604{001{0000{150{20{30{30{0{0{VORN{")},
      {"argument not digits", rec(id + "{" + name + "{0604{0001{00x0{150{20{30{30{0{0{VORN{")},
      {"score not a number", rec(id + "{" + name + "{0604{0001{0000{1a0{20{30{30{0{0{VORN{")},
      {"negative score", rec(Record(id, name, -150, 0))},
      {"leading zero", rec(id + "{" + name + "{0604{0001{0000{0150{20{0{0{0{0{VORN{")},
      {"score above 32 bits", rec(Record(id, name, 2147483648L, 1))},
      {"latest above best", rec(Record(id, name, 150, 151))},
      {"latest without a best", rec(Record(id, name, 0, 3))},
      {"name too short", rec(Record(id, "ELEVEN CHAR", 150, 20))},
      {"name too long", rec(Record(id, "THIRTEEN CHAR", 150, 20))},
      {"identity with small letters", rec(Record("BADplayer", name, 150, 20))},
      {"identity with digits", rec(Record("BAD1", name, 150, 20))},
      {"empty identity", rec(Record("", name, 150, 20))},
      {"identity too long", rec(Record(std::string(19, 'Q'), name, 150, 20))},
      {"other game in query", "/Scores.php?Game=0605&Score=" + Escape(ThisGame.ScrambleTxt(good))},
      {"no game", "/Scores.php?Score=" + Escape(ThisGame.ScrambleTxt(good))},
      {"two scores", Target(good) + "&Score=" + Escape(ThisGame.ScrambleTxt(good))},
      {"no score", "/Scores.php?Game=0604"},
      {"not scrambled", "/Scores.php?Game=0604&Score=" + Escape(good)},
      {"outside the alphabet", Target(good) + "~~~"},
      {"cut short", Target(good).substr(0, Target(good).size() - 7)},
      {"over the length cap", Target(good) + std::string(3000, 'A')},
  };
  // Each case must be refused with a 4xx or 5xx status and an empty body. A case with no answer at
  // all has Status 0 and fails the GE check too.
  for (const BadCase& c : cases) {
    Answer a = Get(server.Port(), c.target);
    EXPECT_GE(a.Status, 400) << c.what;
    EXPECT_EQ(a.Body, "") << c.what;
  }
  // Nothing may reach any of the three modes.
  for (int m = 1; m <= 3; m++) EXPECT_TRUE(Rows(m).empty()) << m;

  // The record they were made from is fine.
  Answer a = Get(server.Port(), Target(good));
  // The same record, well formed, is stored: 150 in mode 1 and 30 in mode 2. Mode 3 gets no row
  // because its best is 0.
  EXPECT_EQ(a.Status, 200);
  ASSERT_EQ(Rows(1).size(), 1u);
  EXPECT_EQ(Rows(1)[0].Score, 150);
  EXPECT_EQ(Rows(2)[0].Score, 30);
  EXPECT_TRUE(Rows(3).empty());
}

TEST_F(ScoreServer, ABestIsReplacedOnlyByAHigherScoreAndTheNameFollowsTheLatest) {
  ServerProcess server(database_);
  ASSERT_GT(server.Port(), 0);
  struct Step {
    const char* name;
    long best;
    long expectBest;
  };
  // Trace: 100 is stored; 90 is lower, so 100 stays; 150 replaces it; an equal 150 keeps the score
  // but takes the new name; a best of 0 keeps 150. The latest is 1, or 0 when the best is 0, so it
  // is never above the best.
  const Step steps[] = {
      {"FIRST NAME  ", 100, 100}, {"FIRST NAME  ", 90, 100}, {"SECOND NAME ", 150, 150},
      {"THIRD NAME  ", 150, 150}, {"THIRD NAME  ", 0, 150},
  };
  for (const Step& s : steps) {
    Answer a = Get(server.Port(), Target(Record("SAMEPLAYER", s.name, s.best, s.best ? 1 : 0)));
    ASSERT_EQ(a.Status, 200) << s.best;
    std::vector<ScoreRow> rows = Rows(1);
    ASSERT_EQ(rows.size(), 1u) << s.best;
    EXPECT_EQ(rows[0].Score, s.expectBest) << s.best;
  }
  // The name comes from the latest submission even when that submission left the score unchanged.
  EXPECT_EQ(Rows(1)[0].Name, "THIRD NAME  ");
  // A best of 0 files nothing: no row for modes 2 and 3.
  EXPECT_TRUE(Rows(2).empty());
}

TEST_F(ScoreServer, ReplyCarriesTheTopFiveOfEachModeHighestFirst) {
  ServerProcess server(database_);
  ASSERT_GT(server.Port(), 0);
  // Seven players with mode-1 bests from 100 to 160 and a mode-3 best of 7 each; mode 2 stays
  // empty.
  for (int i = 0; i < 7; i++) {
    std::string name = "PLAYER " + std::to_string(i) + "    ";
    ASSERT_EQ(
        Get(server.Port(), Target(Record(PlayerId(i), name, 100 + i * 10, 5, 0, 0, 7, 7))).Status,
        200);
  }
  Answer a = Get(server.Port(), Target(Record(PlayerId(99), "LATEST      ", 1, 1)));
  ASSERT_EQ(a.Status, 200);
  ASSERT_EQ(a.Body.rfind("[-\r\nData-]", 0), 0u) << a.Body;
  // Strips the same 10-character head and 9-character tail as the protocol test.
  std::string payload = a.Body.substr(10, a.Body.size() - 19);
  // Highest first: PLAYER 6 at 160 fills slot one (fields 3 and 4), and slot five (fields 19 and
  // 20) holds PLAYER 2 at 120. PLAYER 1, PLAYER 0 and the 1 just sent fall outside the top five.
  EXPECT_EQ(ThisGame.Split(payload, '{', 3), "PLAYER 6    ");
  EXPECT_EQ(ThisGame.Split(payload, '{', 4), "160");
  EXPECT_EQ(ThisGame.Split(payload, '{', 19), "PLAYER 2    ");
  EXPECT_EQ(ThisGame.Split(payload, '{', 20), "120");
  // Mode 3: equal scores in the order they were set.
  EXPECT_EQ(ThisGame.Split(payload, '{', 44 + 3), "PLAYER 0    ");
  EXPECT_EQ(ThisGame.Split(payload, '{', 44 + 4), "7");
  // Mode 2 has nobody.
  EXPECT_EQ(ThisGame.Split(payload, '{', 22 + 3), "");
  EXPECT_EQ(ThisGame.Split(payload, '{', 22 + 4), "0");
  // Logged also waits, because the log line may come after the answer.
  EXPECT_TRUE(server.Logged(" GET /Scores.php?Game=0604&Score="));
}

TEST_F(ScoreServer, NamesWithHtmlAndSqlCharactersAreKeptVerbatimAndHarmless) {
  ServerProcess server(database_);
  ASSERT_GT(server.Port(), 0);
  // Five names of exactly 12 characters, carrying markup, quotes, SQL and format characters.
  const std::string names[] = {"<script>x</s", "' OR 1=1 -- ", "\"; DROP TABL", "&amp;&lt;\"'\\",
                               "%s%n$1`^!;#?"};
  int i = 0;
  for (const std::string& n : names) {
    ASSERT_EQ(n.size(), 12u);
    ASSERT_EQ(Get(server.Port(), Target(Record(PlayerId(i), n, 500 - i, 1))).Status, 200) << n;
    i++;
  }
  std::vector<ScoreRow> rows = Rows(1);
  ASSERT_EQ(rows.size(), 5u);
  // Scores run 500, 499, … down, so rows come back in the order the names were sent.
  for (int k = 0; k < 5; k++) EXPECT_EQ(rows[k].Name, names[k]);

  Answer page = Get(server.Port(), "/");
  ASSERT_EQ(page.Status, 200);
  // The page must hold only the HtmlEscape form of each name, never the raw text.
  EXPECT_EQ(page.Body.find("<script>"), std::string::npos);
  EXPECT_EQ(page.Body.find("' OR"), std::string::npos);
  for (const std::string& n : names)
    EXPECT_NE(page.Body.find(HtmlEscape(n)), std::string::npos) << n;

  // The game gets them back as they were sent.
  Answer a = Get(server.Port(), Target(Record(PlayerId(50), "CHECK       ", 1, 1)));
  // The game's reply must carry each name byte for byte between separators.
  for (const std::string& n : names) EXPECT_NE(a.Body.find("{" + n + "{"), std::string::npos) << n;
}

TEST_F(ScoreServer, PageShowsTheThreeTablesReadablyOnAPhone) {
  ServerProcess server(database_);
  ASSERT_GT(server.Port(), 0);
  ASSERT_EQ(
      Get(server.Port(), Target(Record("PAGEPLAYER", "PAGE NAME   ", 4321, 1, 0, 0, 99, 9))).Status,
      200);
  // Sent raw with Host "x"; the page must come back whatever the Host value is.
  Answer page = Raw(server.Port(), "GET / HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
  ASSERT_EQ(page.Status, 200);
  EXPECT_NE(page.Body.find("name=\"viewport\""), std::string::npos);
  size_t a = page.Body.find("<h2>Path A</h2>");
  size_t b = page.Body.find("<h2>Path B</h2>");
  size_t r = page.Body.find("<h2>Random</h2>");
  ASSERT_NE(a, std::string::npos);
  ASSERT_LT(a, b);
  ASSERT_LT(b, r);
  size_t first = page.Body.find("PAGE NAME");
  EXPECT_GT(first, a);
  EXPECT_LT(first, b);
  // Scores are shown zero-padded to eight digits: 4321 becomes "00004321".
  EXPECT_NE(page.Body.find("00004321"), std::string::npos);
  // The second appearance lies after the Random heading, from the mode-3 best of 99. Mode 2 had a
  // best of 0 and adds nothing.
  EXPECT_GT(page.Body.find("PAGE NAME", first + 1), r);
}

// ---- Load and failures ------------------------------------------------------------------------

TEST_F(ScoreServer, TwoHundredConcurrentClientsAreAllServedAndAllStored) {
  ServerProcess server(database_);
  ASSERT_GT(server.Port(), 0);
  // 200 threads all start at once, each with its own player and a distinct score of 1000+i.
  const int kClients = 200;
  std::vector<std::thread> clients;
  std::atomic<int> served{0};
  for (int i = 0; i < kClients; i++) {
    clients.emplace_back([&, i] {
      std::string target = Target(Record(PlayerId(i), "CROWD       ", 1000 + i, 1000 + i));
      Answer a = Get(server.Port(), target);
      // Only a complete reply counts. The counter is atomic because the threads add to it
      // concurrently.
      if (a.Status == 200 && a.Body.find("[-\r\nEnd-]") != std::string::npos) served++;
    });
  }
  for (std::thread& t : clients) t.join();
  EXPECT_EQ(served.load(), kClients);
  std::vector<ScoreRow> rows = Rows(1);
  ASSERT_EQ(rows.size(), static_cast<size_t>(kClients));
  // Highest first: rows[0] holds 1199 (i=199), and in general rows[i] holds 1199-i.
  for (int i = 0; i < kClients; i++) EXPECT_EQ(rows[i].Score, 1000 + kClients - 1 - i);
}

TEST_F(ScoreServer, EveryAcknowledgedScoreSurvivesAKillMidLoad) {
  // Holds only scores whose reply arrived complete. The four client threads share it under
  // ackLock.
  std::map<std::string, long> acked;
  std::mutex ackLock;
  {
    ServerProcess server(database_);
    ASSERT_GT(server.Port(), 0);
    std::atomic<bool> stop{false};
    std::atomic<int> next{0};
    std::vector<std::thread> clients;
    for (int t = 0; t < 4; t++) {
      clients.emplace_back([&] {
        auto start = Clock::now();
        while (!stop && MsSince(start) < 30000) {
          // The atomic counter gives each submission a unique player, and a unique score of 10+i.
          int i = next++;
          Answer a = Get(server.Port(), Target(Record(PlayerId(i), "SURVIVOR    ", 10 + i, 1)));
          if (a.Status == 200 && a.Body.find("[-\r\nEnd-]") != std::string::npos) {
            std::lock_guard<std::mutex> hold(ackLock);
            acked[PlayerId(i)] = 10 + i;
          } else if (a.Status == 0) {
            break;
          }
        }
      });
    }
    auto start = Clock::now();
    // Waits up to 20 seconds for 150 acknowledgements, then kills the server outright, with no
    // chance of an orderly shutdown.
    while (MsSince(start) < 20000) {
      {
        std::lock_guard<std::mutex> hold(ackLock);
        if (acked.size() >= 150) break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(server.Stop(SIGKILL), -SIGKILL);
    stop = true;
    for (std::thread& t : clients) t.join();
  }
  // Fewer than 20 acknowledgements would make the check below too weak to mean anything.
  ASSERT_GE(acked.size(), 20u);

  // A new server process starts on the same store before the rows are read, and it must also go on
  // serving.
  ServerProcess again(database_);
  ASSERT_GT(again.Port(), 0);
  std::vector<ScoreRow> rows = Rows(1);
  std::map<long, int> stored;
  // Each acknowledged score 10+i is unique, so finding that score stands for finding that player's
  // row.
  for (const ScoreRow& r : rows) stored[r.Score]++;
  int missing = 0;
  for (auto& a : acked)
    if (stored.count(a.second) == 0) missing++;
  EXPECT_EQ(missing, 0) << "of " << acked.size();
  // And the restarted server goes on serving them.
  Answer a = Get(again.Port(), Target(Record("AFTERKILL", "AFTER       ", 1, 1)));
  EXPECT_EQ(a.Status, 200);
}

TEST_F(ScoreServer, GarbageHugeAndHalfOpenRequestsLeaveItServing) {
  ServerProcess server(database_);
  ASSERT_GT(server.Port(), 0);
  std::mt19937 rng(11);
  std::string garbage;
  // 5000 random bytes from a fixed seed.
  for (int i = 0; i < 5000; i++) garbage += static_cast<char>(rng() % 256);
  // endInput shuts the sending side, so the server sees end of input instead of waiting for its
  // read time-out. The replies are ignored; only the server's behaviour afterwards is checked.
  Raw(server.Port(), garbage, true);
  Raw(server.Port(), garbage + "\r\n\r\n", true);
  Raw(server.Port(), "GET /" + std::string(200000, 'a') + " HTTP/1.1\r\n\r\n", true);
  std::string manyHeaders = "GET / HTTP/1.1\r\n";
  for (int i = 0; i < 5000; i++) manyHeaders += "X-H" + std::to_string(i) + ": v\r\n";
  Raw(server.Port(), manyHeaders + "\r\n", true);
  Raw(server.Port(), "POST /Scores.php HTTP/1.1\r\nContent-Length: 999999999\r\n\r\nabc", true);
  // Bad escapes and control bytes, sent without endInput; the blank line ends the request.
  Raw(server.Port(), "GET /Scores.php?Game=0604&Score=%%%%*!Z!*\x01\x02 HTTP/1.1\r\n\r\n");

  // Half-open requests: a start and then nothing more.
  std::vector<int> stalled;
  // Opens 40 connections that each send part of a request line and then stay open, holding server
  // connections until the end of the test.
  for (int i = 0; i < 40; i++) {
    int s = ConnectTo(server.Port());
    if (s < 0) continue;
    const char part[] = "GET /Scores.php?Game=0604&Sco";
    send(s, part, sizeof(part) - 1, MSG_NOSIGNAL);
    stalled.push_back(s);
  }
  auto start = Clock::now();
  // A complete request must still be answered within 20 seconds while those connections are open.
  Answer a = Get(server.Port(), Target(Record("STILLHERE", "STILL HERE  ", 77, 77)));
  EXPECT_EQ(a.Status, 200);
  EXPECT_LT(MsSince(start), 20000);
  for (int s : stalled) close(s);
  // The server must be alive, must have stored only the one valid score, and must exit with status
  // 0 on SIGTERM.
  EXPECT_TRUE(server.Alive());
  ASSERT_EQ(Rows(1).size(), 1u);
  EXPECT_EQ(Rows(1)[0].Score, 77);
  EXPECT_EQ(server.Stop(SIGTERM), 0);
}

TEST_F(ScoreServer, TwoServersOnOneDatabaseSeeEachOthersScores) {
  ServerProcess one(database_);
  ServerProcess two(database_);
  ASSERT_GT(one.Port(), 0);
  ASSERT_GT(two.Port(), 0);
  ASSERT_EQ(Get(one.Port(), Target(Record("FROMONE", "SENT TO ONE ", 300, 300))).Status, 200);
  Answer a = Get(two.Port(), Target(Record("FROMTWO", "SENT TO TWO ", 200, 200)));
  ASSERT_EQ(a.Status, 200);
  // Server two's reply includes the entry sent to server one, its name and score as consecutive
  // fields.
  EXPECT_NE(a.Body.find("{SENT TO ONE {300{"), std::string::npos) << a.Body;
  EXPECT_NE(Get(one.Port(), "/").Body.find("SENT TO TWO"), std::string::npos);
}

// ---- The page in a browser ---------------------------------------------------------------------

// Runs a program with the given arguments, its standard output collected and
// its standard error dropped; ends it after timeoutMs. Returns the exit status
// (-1 when it had to be ended).
int RunProgram(const std::vector<std::string>& args, int timeoutMs, std::string* out) {
  int pipeFd[2];
  if (pipe(pipeFd) != 0) return -1;
  pid_t pid = fork();
  if (pid == 0) {
    dup2(pipeFd[1], 1);
    // Standard error goes to /dev/null, so browser noise stays out of the collected output.
    int null = open("/dev/null", O_WRONLY);
    dup2(null, 2);
    close(pipeFd[0]);
    close(pipeFd[1]);
    std::vector<char*> argv;
    // The pointers point into args, which stays alive in the child up to the exec. execvp searches
    // PATH, so a bare "chromium" is found there.
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  close(pipeFd[1]);
  auto start = Clock::now();
  char buf[8192];
  // Each poll waits only for the time that is left. A poll that times out or fails loops back to
  // the left check, which ends reading once timeoutMs has passed; end-of-file ends it earlier.
  for (;;) {
    pollfd p{pipeFd[0], POLLIN, 0};
    long left = timeoutMs - MsSince(start);
    if (left <= 0) break;
    if (poll(&p, 1, static_cast<int>(left)) <= 0) continue;
    ssize_t n = read(pipeFd[0], buf, sizeof(buf));
    if (n <= 0) break;
    out->append(buf, static_cast<size_t>(n));
  }
  close(pipeFd[0]);
  int status = 0;
  // Once total time since the start passes timeoutMs, the child is killed and reaped and -1 is
  // returned. Death by a signal also gives -1.
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (MsSince(start) > timeoutMs) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<std::string> Browser(const std::string& profile) {
  // Each call passes its own user-data-dir, so the DOM run and the screenshot run do not share a
  // profile.
  return {"chromium",
          "--headless",
          "--no-sandbox",
          "--disable-gpu",
          "--disable-quic",
          "--no-first-run",
          "--disable-background-networking",
          "--disable-component-update",
          "--disable-sync",
          "--hide-scrollbars",
          "--user-data-dir=" + profile};
}

// The same fixture under its own name, so the browser tests can be filtered apart.
class ScorePage : public ScoreServer {};

TEST_F(ScorePage, ABrowserShowsTheThreeTablesOnAPhoneSizedScreen) {
  ServerProcess server(database_);
  ASSERT_GT(server.Port(), 0);
  // Expected orders: Path A is ALICE 1520, BOBBY 990, CARLA 640; Random is CARLA 2400, ALICE 410,
  // BOBBY 77.
  ASSERT_EQ(
      Get(server.Port(), Target(Record("ALICE", "ALICE       ", 1520, 3, 880, 5, 410, 2))).Status,
      200);
  ASSERT_EQ(
      Get(server.Port(), Target(Record("BOBBY", "<b>BOB</b>  ", 990, 1, 1200, 1, 77, 1))).Status,
      200);
  ASSERT_EQ(
      Get(server.Port(), Target(Record("CARLA", "CARLA-7     ", 640, 1, 0, 0, 2400, 1))).Status,
      200);
  std::string url = "http://" + server.Host() + "/";

  // The text as the browser built it.
  std::vector<std::string> dump = Browser(dir_.File("profile-dom"));
  dump.push_back("--dump-dom");
  dump.push_back(url);
  std::string dom;
  // The browser gets up to 120 seconds and must exit with status 0.
  ASSERT_EQ(RunProgram(dump, 120000, &dom), 0);
  size_t a = dom.find("<h2>Path A</h2>");
  size_t b = dom.find("<h2>Path B</h2>");
  size_t r = dom.find("<h2>Random</h2>");
  ASSERT_NE(a, std::string::npos) << dom;
  ASSERT_LT(a, b);
  ASSERT_LT(b, r);
  // Path A: Alice first, then the name that looks like markup, as text.
  size_t alice = dom.find("ALICE", a);
  // The markup-like name must appear escaped, and no raw "<b>BOB" may appear anywhere.
  size_t bob = dom.find("&lt;b&gt;BOB&lt;/b&gt;", a);
  EXPECT_LT(alice, bob);
  EXPECT_LT(bob, b);
  EXPECT_NE(dom.find("00001520", a), std::string::npos);
  EXPECT_LT(dom.find("00001520", a), b);
  EXPECT_EQ(dom.find("<b>BOB"), std::string::npos);
  // Random: Carla's 2400 first.
  EXPECT_LT(dom.find("CARLA-7", r), dom.find("ALICE", r));
  EXPECT_NE(dom.find("00002400", r), std::string::npos);

  // The picture on a phone-sized screen.
  std::string shot = dir_.File("page.png");
  std::vector<std::string> take = Browser(dir_.File("profile-shot"));
  take.push_back("--window-size=412,1300");
  take.push_back("--screenshot=" + shot);
  take.push_back(url);
  std::string ignored;
  ASSERT_EQ(RunProgram(take, 120000, &ignored), 0);
  std::vector<unsigned char> px;
  unsigned w = 0, h = 0;
  ASSERT_EQ(lodepng::decode(px, w, h, shot), 0u);
  ASSERT_EQ(w, 412u);
  ASSERT_EQ(h, 1300u);
  // RGBA with 4 bytes per pixel, row by row; at(2,2) is offset (2*412+2)*4 = 3304.
  auto at = [&](unsigned x, unsigned y) { return &px[(y * w + x) * 4]; };
  // The page background, dark violet.
  const unsigned char* corner = at(2, 2);
  // A tolerance of 6 per channel.
  EXPECT_NEAR(corner[0], 0x1b, 6);
  EXPECT_NEAR(corner[1], 0x10, 6);
  EXPECT_NEAR(corner[2], 0x30, 6);
  // The scores are drawn in their warm colour at the right of each row:
  // fifteen lines of them, five per table, none cut off at the right edge.
  int lines = 0;
  bool inLine = false;
  unsigned lastY = 0;
  for (unsigned y = 0; y < h; y++) {
    int warm = 0;
    for (unsigned x = 0; x < w; x++) {
      const unsigned char* p = at(x, y);
      // A warm pixel has red above 180, green above 150, blue below 170, and red more than 60
      // above blue. It must lie right of x=206 and left of x=408.
      if (p[0] > 180 && p[1] > 150 && p[2] < 170 && p[0] > p[2] + 60) {
        warm++;
        EXPECT_GT(x, w / 2) << "a score left of the middle at " << x << "," << y;
        EXPECT_LT(x, w - 4) << "a score at the edge at " << x << "," << y;
      }
    }
    if (warm > 0 && !inLine) lines++;
    if (warm > 0) lastY = y;
    // A line continues across up to 3 rows with no warm pixels, so gaps inside glyphs do not count
    // one line twice. A fourth clear row ends the line.
    inLine = warm > 0 || (inLine && y - lastY < 4);
  }
  EXPECT_EQ(lines, 15);
}

// ---- The game's own client against the server ------------------------------------------------

TEST_F(ScoreServer, TheGameSubmitsAndFillsItsOnlineTable) {
  ServerProcess server(database_);
  ASSERT_GT(server.Port(), 0);
  // Resets the shared ThisGame state that SendScores reads, so values left by earlier tests cannot
  // change what is sent.
  ThisGame.GameVersion = 1;
  ThisGame.ScoreTables = 3;
  for (int i = 0; i < 200; i++) ThisGame.Setting[i] = 0;
  ThisGame.Setting[SET_UserIdDate] = 20261212;
  ThisGame.Setting[SET_UserIdTime] = 201500;
  ThisGame.Setting[SET_UserIdRandom] = 5551234;
  ThisGame.Setting[SET_PlayerName] = 12 | (13 << 8);  // "AB"
  for (int i = 0; i < kScoreEntries; i++) ThisGame.ScoreData[i] = 0;
  // The values at 20 and 60 are expected back in the online table at the same indices, and in
  // modes 1 and 3 of the store.
  ThisGame.ScoreData[20] = 150;
  ThisGame.ScoreData[60] = 42;
  ThisGame.ScoreData[65] = 40;
  memset(ThisGame.OnlineScore, 0, sizeof(ThisGame.OnlineScore));
  memset(ThisGame.OnlineName, 0, sizeof(ThisGame.OnlineName));
  NETWORK_TIMEOUT = 7;
  CanConnect = 1;
  ConnectRetry = 0;
  // The host is pointed at this server only for the one call, then set to "localhost:8604" again
  // so the global no longer names a server that stops when this test ends.
  ScoreServerHost = server.Host();
  ThisGame.SendScores(0);
  ScoreServerHost = "localhost:8604";

  EXPECT_EQ(ThisGame.OnlineBoardReady, 1);
  EXPECT_STREQ(ThisGame.OnlineName[20], "AB          ");
  EXPECT_EQ(ThisGame.OnlineScore[20], 150);
  // Index 40 stays 0 because nothing was sent for mode 2.
  EXPECT_EQ(ThisGame.OnlineScore[40], 0);
  EXPECT_STREQ(ThisGame.OnlineName[60], "AB          ");
  EXPECT_EQ(ThisGame.OnlineScore[60], 42);
  ASSERT_EQ(Rows(1).size(), 1u);
  EXPECT_EQ(Rows(1)[0].Score, 150);
  EXPECT_EQ(Rows(3)[0].Score, 42);
}

}  // namespace
