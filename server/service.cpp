#include "service.h"

#include <httplib.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <thread>

#include "scores.h"

namespace {

std::mutex LogLock;

long NowMs() {
  return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                               std::chrono::system_clock::now().time_since_epoch())
                               .count());
}

// One line per request. The target is cut short and anything unprintable
// in it shown as "?", so no request can forge or flood the log.
void LogRequest(const httplib::Request& req, const httplib::Response& res) {
  std::string target;
  for (size_t i = 0; i < req.target.size() && i < 160; i++) {
    unsigned char c = static_cast<unsigned char>(req.target[i]);
    target += (c < 32 || c > 126) ? '?' : static_cast<char>(c);
  }
  if (req.target.size() > 160) target += "...";
  time_t t = time(nullptr);
  tm parts;
  gmtime_r(&t, &parts);
  char when[32];
  strftime(when, sizeof(when), "%Y-%m-%dT%H:%M:%SZ", &parts);
  std::lock_guard<std::mutex> hold(LogLock);
  printf("%s %s %s %s %d %zu\n", when, req.remote_addr.c_str(), req.method.c_str(), target.c_str(),
         res.status, res.body.size());
  fflush(stdout);
}

// The library listens with a backlog of 5, which drops connections when a
// crowd arrives at once; the socket is reachable here to widen it.
struct ScoreHttp : httplib::Server {
  int Socket() const { return svr_sock_; }
};

bool LoadBoards(ScoreStore* store, std::vector<ScoreRow> (&boards)[kModes]) {
  for (int m = 0; m < kModes; m++)
    if (!store->Top(m + 1, kBoardRows, &boards[m])) return false;
  return true;
}

}  // namespace

int RunService(ScoreStore* store, const std::string& address, int port) {
  // Blocked before any worker starts, so only the waiter below sees them.
  sigset_t stops;
  sigemptyset(&stops);
  sigaddset(&stops, SIGINT);
  sigaddset(&stops, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stops, nullptr);
  signal(SIGPIPE, SIG_IGN);

  ScoreHttp svr;
  // Enough workers that a few stalled clients do not hold up the rest; a
  // client that stops sending is let go after the read time-out.
  svr.new_task_queue = [] { return new httplib::ThreadPool(32); };
  svr.set_read_timeout(5, 0);
  svr.set_write_timeout(5, 0);
  svr.set_keep_alive_timeout(2);
  svr.set_keep_alive_max_count(20);
  svr.set_payload_max_length(4096);
  svr.set_logger(LogRequest);

  svr.Get("/Scores.php", [store](const httplib::Request& req, httplib::Response& res) {
    if (req.target.size() > kMaxTarget) {
      res.status = 414;
      return;
    }
    ScoreRecord rec;
    if (!ParseSubmission(req.target, &rec)) {
      // Nothing that fails a check is stored, and it is told nothing.
      res.status = 400;
      return;
    }
    std::vector<ScoreRow> boards[kModes];
    if (!store->Submit(rec, NowMs()) || !LoadBoards(store, boards)) {
      res.status = 503;
      return;
    }
    // The whole reply, both markers included, is one body written at once.
    res.set_content(ReplyText(boards), "text/plain; charset=us-ascii");
  });

  svr.Get("/", [store](const httplib::Request&, httplib::Response& res) {
    std::vector<ScoreRow> boards[kModes];
    if (!LoadBoards(store, boards)) {
      res.status = 503;
      return;
    }
    res.set_header("Content-Security-Policy", "default-src 'none'; style-src 'unsafe-inline'");
    res.set_header("Cache-Control", "no-cache");
    res.set_content(PageHtml(boards), "text/html; charset=utf-8");
  });

  int bound = port;
  if (port == 0) {
    bound = svr.bind_to_any_port(address);
    if (bound < 0) bound = 0;
  } else if (!svr.bind_to_port(address, port)) {
    bound = 0;
  }
  if (bound <= 0) {
    fprintf(stderr, "thornhop-scores: cannot listen on %s:%d\n", address.c_str(), port);
    return 1;
  }
  listen(svr.Socket(), 512);
  printf("Listening on http://%s:%d/\n", address.c_str(), bound);
  fflush(stdout);

  // SIGINT and SIGTERM end the server cleanly: a thread waits for them, so
  // nothing unsafe runs inside a signal handler.
  std::thread waiter([&svr, stops] {
    int sig = 0;
    sigwait(&stops, &sig);
    if (sig != 0) svr.stop();
  });
  bool ok = svr.listen_after_bind();
  // Wakes the waiter when the server ended for another reason; otherwise the
  // signal stays blocked and pending until the process ends.
  kill(getpid(), SIGTERM);
  waiter.join();
  printf("Stopped\n");
  fflush(stdout);
  return ok ? 0 : 1;
}
