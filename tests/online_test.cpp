// The score submission and the HTTP client, against a small server that runs
// inside the test on a free loopback port.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "TestSupport.h"
#include "VORNSysInternal.h"

namespace {

using Clock = std::chrono::steady_clock;

long MsSince(Clock::time_point t) {
  return static_cast<long>(
      std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t).count());
}

// What the fake server does with each connection it accepts.
enum class Act {
  Reply,   // sends Chunks in order, pausing between them, then closes
  Silent,  // reads the request and never answers
  Drip,    // sends one byte every 100 ms
  Flood,   // sends as fast as it can
};

class FakeServer {
 public:
  // Port 0 lets the kernel choose a free loopback port, and getsockname reads back which one it
  // chose, so Host and Port are valid as soon as the constructor returns, before Start is called.
  explicit FakeServer(Act act = Act::Reply) : act_(act) {
    listen_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof(a));
    // A backlog of 16 queues connections that arrive while Loop is still busy serving an earlier
    // one.
    listen(listen_, 16);
    socklen_t len = sizeof(a);
    getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
  }
  // Setting stop_ first makes the loops that check it finish, so join returns; the listening
  // socket is closed only after the thread that polls it has ended.
  ~FakeServer() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    close(listen_);
  }
  // Copying is deleted because the thread captures this and the object owns the listening
  // descriptor.
  FakeServer(const FakeServer&) = delete;
  FakeServer& operator=(const FakeServer&) = delete;

  // Chunks and PauseMs must be set before this call, because the server thread reads them without
  // a lock.
  void Start() {
    thread_ = std::thread([this] { Loop(); });
  }
  std::string Host() const { return "127.0.0.1:" + std::to_string(port_); }
  int Port() const { return port_; }
  int Accepted() const { return accepted_; }
  // The last request read in full (up to its blank line).
  std::string Request() {
    // Waits at most 200 × 25 ms = 5 s for a connection to be fully served; after that it returns
    // request_ as it stands, which may be empty.
    WaitFor([this] { return done_ > 0; });
    return request_;
  }
  // Used only in Act::Reply, where each chunk goes out in its own send call; with TCP_NODELAY and
  // PauseMs, the chunks are likely to reach the client as separate reads.
  std::vector<std::string> Chunks;
  int PauseMs = 0;

 private:
  template <class F>
  static void WaitFor(F f) {
    // Checks f every 25 ms, up to 200 times, and returns quietly whether or not f became true.
    for (int i = 0; i < 200 && !f(); i++)
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }

  // Serves one connection at a time: accept, read the request, serve, close, then count it in
  // done_.
  void Loop() {
    while (!stop_) {
      pollfd p{listen_, POLLIN, 0};
      // The 50 ms poll lets the loop see stop_ even when nobody connects; a timeout or an error
      // just goes round again.
      if (poll(&p, 1, 50) <= 0) continue;
      int c = accept(listen_, nullptr, nullptr);
      if (c < 0) continue;
      accepted_++;
      int one = 1;
      // Turns off Nagle's coalescing so a small chunk goes out at once instead of waiting to be
      // merged with the next one.
      setsockopt(c, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
      std::string req = ReadRequest(c);
      // request_ is written before Serve and done_ is raised only after close, so Request returns
      // only once the whole exchange is over.
      request_ = req;
      Serve(c);
      close(c);
      done_++;
    }
  }

  // Reads until the blank line that ends the headers, the peer closes, an error occurs, 10 s pass
  // or stop_ is set; whatever has arrived by then is returned, even if partial.
  std::string ReadRequest(int c) {
    std::string req;
    char buf[4096];
    auto start = Clock::now();
    while (req.find("\r\n\r\n") == std::string::npos && MsSince(start) < 10000 && !stop_) {
      pollfd p{c, POLLIN, 0};
      if (poll(&p, 1, 50) <= 0) continue;
      ssize_t n = recv(c, buf, sizeof(buf), 0);
      // Zero means the client closed the connection and a negative value is an error; both end the
      // read.
      if (n <= 0) break;
      req.append(buf, static_cast<size_t>(n));
    }
    return req;
  }

  // Bounded: whatever happens, a connection is let go after 20 s.
  void Serve(int c) {
    auto start = Clock::now();
    switch (act_) {
      case Act::Reply:
        for (size_t i = 0; i < Chunks.size(); i++) {
          if (i > 0 && PauseMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(PauseMs));
          // MSG_NOSIGNAL makes a send to a client that has already closed return an error instead
          // of raising SIGPIPE, which would kill the test process.
          send(c, Chunks[i].data(), Chunks[i].size(), MSG_NOSIGNAL);
        }
        break;
      case Act::Silent:
        while (!stop_ && MsSince(start) < 20000)
          std::this_thread::sleep_for(std::chrono::milliseconds(20));
        break;
      case Act::Drip:
        while (!stop_ && MsSince(start) < 20000) {
          // Stops as soon as a send fails, which happens once the client has closed.
          if (send(c, "x", 1, MSG_NOSIGNAL) != 1) break;
          std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        break;
      case Act::Flood: {
        // A blocking send stalls when the client's buffers are full, so the flood runs only as
        // fast as the client reads, until a send fails or the 20 s pass.
        std::string block(4096, 'y');
        while (!stop_ && MsSince(start) < 20000)
          if (send(c, block.data(), block.size(), MSG_NOSIGNAL) <= 0) break;
        break;
      }
    }
  }

  Act act_;
  int listen_ = -1;
  int port_ = 0;
  std::thread thread_;
  // Read by the server thread and written by the destructor, hence atomic.
  std::atomic<bool> stop_{false};
  std::atomic<int> accepted_{0};
  std::atomic<int> done_{0};
  // Plain string; it is read only through Request, after done_ shows that the write has finished.
  std::string request_;
};

// A loopback port with nobody listening on it.
int ClosedPort() {
  // Binds port 0 to obtain a free port number, then closes the socket without ever listening on
  // it, so a connection to that port is refused.
  int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(s, reinterpret_cast<sockaddr*>(&a), sizeof(a));
  socklen_t len = sizeof(a);
  getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
  close(s);
  return ntohs(a.sin_port);
}

// Connection: close means the body ends when the server closes the connection, which Loop does
// right after Serve.
const char kHeader[] = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\n\r\n";

// Wraps the payload between a start marker and an end marker; for example, Framed("Q") yields the
// header, then "[-\r\nData-]Q[-\r\nEnd-]".
std::string Framed(const std::string& payload) {
  return std::string(kHeader) + "[-\r\nData-]" + payload + "[-\r\nEnd-]";
}

// One mode's block of 22 fields.
std::string Block(const std::vector<std::string>& names, const std::vector<int>& scores) {
  // "OnlineScores{x" gives two fields, and each of the five rows adds "{name{score{u{v", which is
  // four more, so there are 2 + 5 × 4 = 22 fields once the text is split on '{'. Both vectors need
  // at least five entries.
  std::string b = "OnlineScores{x";
  for (int r = 0; r < 5; r++) b += "{" + names[r] + "{" + std::to_string(scores[r]) + "{u{v";
  return b;
}

// The inverse of the game's scramble: the running sum depends only on the
// position, so each character can be taken back on its own.
std::string Unscramble(const std::string& s) {
  std::string out;
  int acc = 0;
  for (size_t i = 0; i < s.size(); i++) {
    // At position i, acc is the running sum of GameScramble over positions 0..i, taken mod 92 and
    // cycling through the table every 64 characters.
    acc = (ThisGame.GameScramble[i % 64] + acc) % 92;
    // The second modulo keeps a negative difference in range, so the output stays within 32..123;
    // for example, s[i] - 32 = 5 with acc = 10 gives (-5 + 92) % 92 = 87, which is character 119.
    int v = ((s[i] - 32 - acc) % 92 + 92) % 92;
    out += static_cast<char>(v + 32);
  }
  return out;
}

// Each pair holds a character that must not appear raw in the request and the five-character
// marker that stands for it; both Unescape and the escape test walk this list.
const char* const kMarks[][2] = {
    {"&", "*!A!*"}, {"\\", "*!B!*"}, {"'", "*!C!*"}, {"`", "*!D!*"}, {"\"", "*!E!*"},
    {"/", "*!F!*"}, {">", "*!G!*"},  {"#", "*!H!*"}, {"^", "*!I!*"}, {"{", "*!J!*"},
    {"}", "*!K!*"}, {"<", "*!L!*"},  {"|", "*!M!*"}, {"%", "*!P!*"}, {"?", "*!Q!*"},
    {"+", "*!R!*"}, {"$", "*!S!*"},  {",", "*!T!*"}, {" ", "*!U!*"},
};

std::string Unescape(std::string s) {
  std::string out;
  for (size_t i = 0; i < s.size();) {
    bool hit = false;
    for (auto& m : kMarks) {
      // Tries every marker at position i. A tail shorter than five characters can't match, so a
      // lone "*!Z" is copied through as it is.
      if (s.compare(i, 5, m[1]) == 0) {
        out += m[0];
        i += 5;
        hit = true;
        break;
      }
    }
    if (!hit) out += s[i++];
  }
  return out;
}

// Resets the global game state that all tests share: identity, settings, score slots, online
// tables, the cached reply and the connection throttle. The three user-id settings are fixed so
// that UserIdText gives the same text in every test.
class Online : public ::testing::Test {
 protected:
  void SetUp() override {
    ThisGame.GameNum = 604;
    ThisGame.GameVersion = 1;
    ThisGame.ScoreTables = 3;
    ThisGame.SetKeyword("Tw0 R3d C4ts and 4 B1g gR3y D0g 0n 4 M4t.");
    for (int i = 0; i < 200; i++) ThisGame.Setting[i] = 0;
    ThisGame.Setting[SET_UserIdDate] = 20261212;
    ThisGame.Setting[SET_UserIdTime] = 201500;
    ThisGame.Setting[SET_UserIdRandom] = 5551234;
    for (int i = 0; i < kScoreEntries; i++) ThisGame.ScoreData[i] = 0;
    memset(ThisGame.OnlineScore, 0, sizeof(ThisGame.OnlineScore));
    memset(ThisGame.OnlineName, 0, sizeof(ThisGame.OnlineName));
    ThisGame.OnlineBoardReady = 0;
    ASys.WebReply.clear();
    CanConnect = 1;
    ConnectRetry = 0;
    NETWORK_TIMEOUT = 2;
  }
  // Tests point ScoreServerHost at their own server and may trip the throttle, so both are put
  // back here.
  void TearDown() override {
    CanConnect = 1;
    ConnectRetry = 0;
    ScoreServerHost = "localhost:8604";
  }
};

// ---- The request -------------------------------------------------------------

struct RecordCase {
  const char* what;
  int nameSlot50;  // packed first two name symbols; 0 for no name
  // Mode m keeps its best score at ScoreData[(m + 1) * 20] and its latest score five slots further
  // on.
  long best[3], last[3];
  // The name as the record carries it, padded to twelve characters.
  const char* nameField;
  const char* scores;
};

class OnlineRecord : public Online, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(OnlineRecord, RequestIsExactAndRecordUnscramblesToTheFields) {
  const RecordCase& c = GetParam();
  ThisGame.Setting[SET_PlayerName] = c.nameSlot50;
  for (int m = 0; m < 3; m++) {
    ThisGame.ScoreData[(m + 1) * 20] = c.best[m];
    ThisGame.ScoreData[(m + 1) * 20 + 5] = c.last[m];
  }
  FakeServer server;
  server.Chunks = {Framed("")};
  server.Start();
  ScoreServerHost = server.Host();
  // Stdout is captured so the test can check the log line that the send prints.
  ts::StdoutCapture out;
  ThisGame.SendScores(0);
  EXPECT_NE(out.Text().find("> " LOG_SendingHighscores "\n"), std::string::npos);

  std::string req = server.Request();
  const std::string head = "GET /Scores.php?Game=0604&Score=";
  // The request must end with a Host header equal to the server's own host text, then Connection:
  // close and the blank line.
  const std::string tail = " HTTP/1.1\r\nHost: " + server.Host() + "\r\nConnection: close\r\n\r\n";
  ASSERT_EQ(req.compare(0, head.size(), head), 0) << req;
  ASSERT_GE(req.size(), head.size() + tail.size());
  ASSERT_EQ(req.substr(req.size() - tail.size()), tail) << req;
  // Only the value of Score is left, with the fixed path in front and the request line's end
  // removed.
  std::string escaped = req.substr(head.size(), req.size() - head.size() - tail.size());
  for (char ch : escaped) {
    // These are the characters of kMarks, space included, so each one must have been replaced by
    // its marker.
    EXPECT_EQ(strchr("&\\'`\"/>#^{}<|%?+$, ", ch), nullptr) << "unescaped '" << ch << "'";
  }
  // The sender scrambles first and escapes afterwards, so the escaping is undone first here.
  std::string record = Unscramble(Unescape(escaped));
  // The record holds the user id, the padded name, the game number 0604, the version 0001, a 0000
  // field, best and latest for each of the three modes, then "VORN{".
  std::string expected =
      ThisGame.UserIdText() + "{" + c.nameField + "{0604{0001{0000{" + c.scores + "VORN{";
  EXPECT_EQ(record, expected) << c.what;
}

// In the third case, mode 0 (best 150, latest 0) is sent as 150{1, mode 1 with both zero stays
// 0{0, and mode 2 (best 9) is sent as 9{1. In the fourth case, 4294967296 + 42 keeps its low 32
// bits as 42, and 4294967295 becomes -1 as a signed 32-bit value.
INSTANTIATE_TEST_SUITE_P(Cases, OnlineRecord,
                         ::testing::Values(RecordCase{"no name, nothing played",
                                                      0,
                                                      {0, 0, 0},
                                                      {0, 0, 0},
                                                      "No Name     ",
                                                      "0{0{0{0{0{0{"},
                                           // "AB": A is symbol 12, B is 13.
                                           RecordCase{"a name, scores",
                                                      12 | (13 << 8),
                                                      {150, 2000, 77},
                                                      {20, 2000, 5},
                                                      "AB          ",
                                                      "150{20{2000{2000{77{5{"},
                                           RecordCase{"a best whose latest is 0 sends 1",
                                                      0,
                                                      {150, 0, 9},
                                                      {0, 0, 0},
                                                      "No Name     ",
                                                      "150{1{0{0{9{1{"},
                                           RecordCase{"low 32 bits, signed",
                                                      0,
                                                      {4294967296L + 42, 0, 0},
                                                      {4294967295L, 0, 0},
                                                      "No Name     ",
                                                      "42{-1{0{0{0{0{"}));

TEST_F(Online, EscapeMarkersCoverTheListAndOtherCharactersPass) {
  FakeServer server;
  server.Chunks = {Framed("")};
  server.Start();
  // Characters outside the list, including '*', '!' and a text that looks like a marker, must pass
  // through unchanged.
  std::string payload = "a*!Z9=;[]_~";
  std::string expected = "a*!Z9=;[]_~";
  for (auto& m : kMarks) {
    payload += m[0];
    expected += m[1];
  }
  payload += "\xc3\xa9\x80\xff.";  // bytes of 128 and above are dropped
  expected += ".";
  ThisGame.GetURL(server.Host(), "p?q=", payload);
  std::string req = server.Request();
  // Only the request line up to " HTTP/1.1" is compared, so the headers after it don't matter.
  EXPECT_EQ(req.substr(0, req.find(" HTTP/1.1")), "GET /p?q=" + expected);
}

// ---- The reply -----------------------------------------------------------------

TEST_F(Online, ReplyFillsTheThreeOnlineTables) {
  FakeServer server;
  // Three blocks joined by '{' fill modes one to three, with five rows each at indexes 20–24,
  // 40–44 and 60–64; for example, the fourth score of the third block, 4, lands at index 63.
  server.Chunks = {Framed(Block({"ALICE", "A-VERY-LONG-NAME", "", "C", "D"}, {900, 800, 7, 6, 5}) +
                          "{" + Block({"E", "F", "G", "H", "I"}, {50, 40, 30, 20, 10}) + "{" +
                          Block({"J", "K", "L", "M", "N"}, {1, 2, 3, 4, 5}))};
  server.Start();
  ScoreServerHost = server.Host();
  ThisGame.SendScores(0);
  EXPECT_EQ(ThisGame.OnlineBoardReady, 1);
  EXPECT_STREQ(ThisGame.OnlineName[20], "ALICE");
  EXPECT_STREQ(ThisGame.OnlineName[21], "A-VERY-LONG-");  // twelve characters kept
  EXPECT_STREQ(ThisGame.OnlineName[22], "");
  EXPECT_EQ(ThisGame.OnlineScore[20], 900);
  EXPECT_EQ(ThisGame.OnlineScore[24], 5);
  EXPECT_STREQ(ThisGame.OnlineName[40], "E");
  EXPECT_EQ(ThisGame.OnlineScore[44], 10);
  EXPECT_STREQ(ThisGame.OnlineName[64], "N");
  EXPECT_EQ(ThisGame.OnlineScore[63], 4);
}

// TCP may cut a reply anywhere, markers included.
TEST_F(Online, ReplySplitAcrossChunksIsStillRead) {
  std::string whole = Framed(Block({"P1", "P2", "P3", "P4", "P5"}, {55, 44, 33, 22, 11}));
  // The pieces cut the start marker after "[-\r", split the payload after 13 bytes and cut the end
  // marker after "[-\r\n"; with 150 ms between them, the client has to keep reading for about 450
  // ms.
  size_t data = whole.find("[-\r\nData-]");
  size_t end = whole.find("[-\r\nEnd-]");
  FakeServer server;
  server.Chunks = {whole.substr(0, data + 3), whole.substr(data + 3, 20),
                   whole.substr(data + 23, end + 4 - data - 23), whole.substr(end + 4)};
  server.PauseMs = 150;
  server.Start();
  ScoreServerHost = server.Host();
  ThisGame.SendScores(0);
  // WebReply holds exactly the payload, with no fragment of either marker left in it.
  EXPECT_EQ(ASys.WebReply, Block({"P1", "P2", "P3", "P4", "P5"}, {55, 44, 33, 22, 11}));
  EXPECT_EQ(ThisGame.OnlineBoardReady, 1);
  EXPECT_STREQ(ThisGame.OnlineName[24], "P5");
  EXPECT_EQ(ThisGame.OnlineScore[20], 55);
}

TEST_F(Online, OnlyTheMarkerFillsModeOneWithMissingFieldsAndLeavesTheOthers) {
  // Mode two is given values beforehand to show that a reply carrying only the marker leaves it
  // untouched.
  ThisGame.OnlineScore[40] = 123;
  strcpy(ThisGame.OnlineName[40], "KEEP");
  FakeServer server;
  server.Chunks = {Framed("OnlineScores")};
  server.Start();
  ScoreServerHost = server.Host();
  ThisGame.SendScores(0);
  EXPECT_EQ(ThisGame.OnlineBoardReady, 1);
  for (int r = 0; r < 5; r++) {
    EXPECT_STREQ(ThisGame.OnlineName[20 + r], VORN_MISSING) << r;
    EXPECT_EQ(ThisGame.OnlineScore[20 + r], 0) << r;
  }
  EXPECT_EQ(ThisGame.OnlineScore[40], 123);
  EXPECT_STREQ(ThisGame.OnlineName[40], "KEEP");
}

struct ReplyCase {
  const char* what;
  std::string text;
  const char* expected;
};

TEST_F(Online, OnlyACompleteFramedPayloadIsTaken) {
  const ReplyCase cases[] = {
      {"no markers", std::string(kHeader) + "OnlineScores{a{b", ""},
      {"no end marker", std::string(kHeader) + "[-\r\nData-]OnlineScores{AB{12", ""},
      {"control bytes dropped, CR LF kept",
       Framed("A\x01\x1f"
              "B\r\nC\x1b"),
       "AB\r\nC"},
      {"bytes of 128 and above dropped", Framed("A\xc3\xa9Z"), "AZ"},
      {"text after the end marker ignored", Framed("Q") + "[-\r\nData-]W[-\r\nEnd-]", "Q"},
  };
  for (const ReplyCase& c : cases) {
    FakeServer server;
    server.Chunks = {c.text};
    server.Start();
    // A preset reply shows that a server that was reached replaces it, even with an empty string,
    // and CanConnect stays 1.
    ASys.WebReply = "previous";
    EXPECT_EQ(ThisGame.GetURL(server.Host(), "x", ""), c.expected) << c.what;
    EXPECT_EQ(CanConnect, 1) << c.what;
  }
}

TEST_F(Online, ShortReplyLeavesTheBoardHidden) {
  FakeServer server;
  // A payload cut inside the marker word must clear a board that was shown before.
  server.Chunks = {Framed("OnlineSco")};
  server.Start();
  ScoreServerHost = server.Host();
  ThisGame.OnlineBoardReady = 1;
  ThisGame.SendScores(0);
  EXPECT_EQ(ThisGame.OnlineBoardReady, 0);
}

// ---- Failures and the throttle --------------------------------------------------

TEST_F(Online, RefusedConnectionAndUnknownHostReturnThePreviousReply) {
  // A refused port and a name under the reserved .invalid domain both fail fast; each leaves the
  // previous reply in place and sets CanConnect to 0.
  const std::string hosts[] = {"127.0.0.1:" + std::to_string(ClosedPort()),
                               "no-such-host.invalid:8604"};
  for (const std::string& host : hosts) {
    CanConnect = 1;
    ASys.WebReply = "previous";
    auto start = Clock::now();
    EXPECT_EQ(ThisGame.GetURL(host, "x", "y"), "previous") << host;
    EXPECT_EQ(CanConnect, 0) << host;
    EXPECT_LT(MsSince(start), 2000) << host;
  }
}

TEST_F(Online, AfterAFailureThreeRequestsAreSkippedAndTheFourthGoesOut) {
  CanConnect = 1;
  // A refused connection trips the throttle.
  ThisGame.GetURL("127.0.0.1:" + std::to_string(ClosedPort()), "x", "");
  ASSERT_EQ(CanConnect, 0);
  FakeServer server;
  server.Chunks = {Framed("fresh")};
  server.Start();
  for (int i = 1; i <= 3; i++) {
    ts::StdoutCapture out;
    // These three calls are skipped without connecting, as Accepted staying 0 shows; each returns
    // "" and logs only LOG_NoConnection.
    EXPECT_EQ(ThisGame.GetURL(server.Host(), "x", ""), "") << i;
    EXPECT_EQ(out.Text(), LOG_NoConnection) << i;
  }
  EXPECT_EQ(server.Accepted(), 0);
  // The fourth call goes out, gets the reply and sets CanConnect back to 1.
  EXPECT_EQ(ThisGame.GetURL(server.Host(), "x", ""), "fresh");
  EXPECT_EQ(server.Accepted(), 1);
  EXPECT_EQ(CanConnect, 1);
}

// Each of these would hold the game for ever (or fill its memory) without
// the cap on the exchange.
TEST_F(Online, SlowOrEndlessServersCostAtMostTheCap) {
  NETWORK_TIMEOUT = 1;
  const Act acts[] = {Act::Silent, Act::Drip, Act::Flood};
  for (Act act : acts) {
    FakeServer server(act);
    server.Start();
    ASys.WebReply = "previous";
    auto start = Clock::now();
    // Silent, Drip and Flood each have to end within about 2 s plus margin, leave WebReply empty
    // and keep website_HTML within 64 KiB.
    EXPECT_EQ(ASys.URLData(server.Host(), "x"), 1);
    long ms = MsSince(start);
    EXPECT_LT(ms, 2000 + 1500) << static_cast<int>(act);
    EXPECT_EQ(ASys.WebReply, "") << static_cast<int>(act);
    EXPECT_LE(website_HTML.size(), 64u * 1024u) << static_cast<int>(act);
  }
}

TEST_F(Online, ServerThatNeverAcceptsCostsTheConnectTimeOut) {
  // A listening socket whose backlog is full: the handshake never finishes.
  NETWORK_TIMEOUT = 1;
  int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(s, reinterpret_cast<sockaddr*>(&a), sizeof(a));
  listen(s, 0);
  socklen_t len = sizeof(a);
  getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
  std::string host = "127.0.0.1:" + std::to_string(ntohs(a.sin_port));
  // Fill the backlog with connections nobody accepts.
  std::vector<int> fillers;
  for (int i = 0; i < 4; i++) {
    // Non-blocking sockets let connect return at once while the handshake is still pending, so
    // filling the backlog can't stall the test.
    int f = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    connect(f, reinterpret_cast<sockaddr*>(&a), sizeof(a));
    fillers.push_back(f);
  }
  auto start = Clock::now();
  ASys.WebReply = "previous";
  std::string got = ThisGame.GetURL(host, "x", "");
  long ms = MsSince(start);
  EXPECT_LT(ms, 2000 + 1500);
  // Either the connection was never made (the previous reply comes back) or
  // the server never answered it (an empty one): never a hang.
  EXPECT_TRUE(got == "previous" || got == "") << got;
  // The fillers are closed only after GetURL, so the backlog stays full for the whole call.
  for (int f : fillers) close(f);
  close(s);
}

// ---- Opening a page ----------------------------------------------------------------

TEST(OpenBrowser, AddressGoesToTheOpenerAsOneArgumentWithoutAShell) {
  ts::TempDir dir;
  std::string opener = dir.File("xdg-open");
  {
    std::ofstream f(opener);
    // The fake opener writes the argument count and its first argument to a temporary file, then
    // renames it, so the reader never sees a half-written file.
    f << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << dir.File("args.txt") << ".tmp'\n"
      << "mv '" << dir.File("args.txt") << ".tmp' '" << dir.File("args.txt") << "'\n";
  }
  chmod(opener.c_str(), 0755);
  // getenv returns null when PATH is unset, hence the empty fallback.
  std::string oldPath = getenv("PATH") ? getenv("PATH") : "";
  // The temporary directory goes first on PATH, so this xdg-open is found before any real one.
  setenv("PATH", (dir.Path() + ":" + oldPath).c_str(), 1);

  // The address holds a space, ';', $( ), quotes and '&'; if it passed through a shell, touch
  // would create owned or owned2.
  std::string url =
      "http://127.0.0.1/a b;touch " + dir.File("owned") + "$(touch " + dir.File("owned2") + ")'\"&";
  EXPECT_EQ(ThisGame.OpenBrowser(url), 0);
  std::string args;
  // Polls for up to 5 s, in case the opener finishes after OpenBrowser has returned; the '\0'
  // delimiter reads the whole file at once.
  for (int i = 0; i < 200 && args.empty(); i++) {
    std::ifstream in(dir.File("args.txt"));
    std::getline(in, args, '\0');
    if (args.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  EXPECT_EQ(args, "1\n" + url + "\n");
  EXPECT_FALSE(ts::FileExists(dir.File("owned")));
  EXPECT_FALSE(ts::FileExists(dir.File("owned2")));

  // An address is never taken as an option, and a missing opener is a failure.
  EXPECT_EQ(ThisGame.OpenBrowser("--help"), -1);
  // A PATH that points at a directory with nothing in it leaves no opener to find.
  setenv("PATH", dir.File("nothing-here").c_str(), 1);
  EXPECT_EQ(ThisGame.OpenBrowser("http://127.0.0.1/"), -1);
  setenv("PATH", oldPath.c_str(), 1);
}

// In this environment, MyName gives the same text that the options page shows as the Online Name
// value.
TEST(OpenBrowser, MyNameIsThePlatformUserName) { EXPECT_EQ(ThisGame.MyName(), "Enter Your Name"); }

}  // namespace
