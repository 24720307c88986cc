// The minimal HTTP client: one GET over a socket with time-outs, and the
// back-off after a failed connection.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/select.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ReplyFrame.h"
#include "VORNSysInternal.h"

int CanConnect = 1;
int ConnectRetry;
std::string website_HTML;
char webBuffer[10000];

namespace {

const char kDataMark[] = "[-\r\nData-]";
const char kEndMark[] = "[-\r\nEnd-]";
// Nothing the score server sends comes near this; a larger reply is cut off
// here so a broken or hostile server cannot make the game eat memory.
const size_t kReplyCap = 64 * 1024;

long NowMs() {
  timeval tv;
  gettimeofday(&tv, nullptr);
  return tv.tv_sec * 1000L + tv.tv_usec / 1000;
}

bool EndsWith(const std::string& s, const char* tail) {
  size_t n = strlen(tail);
  return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

// "name:port" connects to that port, a bare name to port 80.
void SplitHost(const std::string& host, std::string* name, int* port) {
  *name = host;
  *port = 80;
  size_t colon = host.rfind(':');
  if (colon == std::string::npos) return;
  std::string digits = host.substr(colon + 1);
  if (digits.empty() || digits.size() > 5) return;
  for (char c : digits)
    if (c < '0' || c > '9') return;
  int p = atoi(digits.c_str());
  if (p < 1 || p > 65535) return;
  *name = host.substr(0, colon);
  *port = p;
}

// Waits until the connection started by a non-blocking connect is made or
// fails; true only when it is made.
bool FinishConnect(int sock, int seconds) {
  fd_set wset;
  FD_ZERO(&wset);
  FD_SET(sock, &wset);
  timeval tv;
  tv.tv_sec = seconds;
  tv.tv_usec = NETWORK_TIMEOUT;
  int r = select(sock + 1, nullptr, &wset, nullptr, &tv);
  if (r <= 0) {
    printf("\n-=Unable to Connect=-\n");
    fflush(stdout);
    return false;
  }
  // Writable also means "failed": a refused connection must not count as an
  // exchange, or the throttle would never hold back the next attempts.
  int err = 0;
  socklen_t len = sizeof(err);
  if (getsockopt(sock, SOL_SOCKET, SO_ERROR, &err, &len) != 0 || err != 0) return false;
  return true;
}

// One exchange. The whole of it, connect included, is bounded by twice the
// network time-out, and the reply by kReplyCap, so a server that drips bytes
// or never stops sending cannot hold the game's thread.
int Exchange(VORNSys* sys, const std::string& host, const std::string& pathAndPayload,
             bool blockingConnect) {
  std::string name;
  int port;
  SplitHost(host, &name, &port);
  int timeout = NETWORK_TIMEOUT > 0 ? NETWORK_TIMEOUT : 1;
  long deadline = NowMs() + 2000L * timeout;

  std::string request =
      "GET /" + pathAndPayload + " HTTP/1.1\r\nHost: " + host + "\r\nConnection: close\r\n\r\n";

  int sock = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  if (sock < 0) return 0;
  timeval rcv;
  rcv.tv_sec = timeout;
  rcv.tv_usec = 0;
  setsockopt(sock, SOL_SOCKET, SO_RCVTIMEO, &rcv, sizeof(rcv));

  hostent* he = gethostbyname(name.c_str());
  if (he == nullptr || he->h_addrtype != AF_INET || he->h_addr_list[0] == nullptr) {
    close(sock);
    return 0;
  }
  sockaddr_in addr;
  memset(&addr, 0, sizeof(addr));
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(port));
  memcpy(&addr.sin_addr, he->h_addr_list[0], sizeof(addr.sin_addr));

  if (blockingConnect) {
    if (connect(sock, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0) {
      close(sock);
      return 0;
    }
  } else {
    int flags = fcntl(sock, F_GETFL, 0);
    if (flags < 0) {
      close(sock);
      return 0;
    }
    fcntl(sock, F_SETFL, flags | O_NONBLOCK);
    if (connect(sock, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0) {
      if (errno != EINPROGRESS || !FinishConnect(sock, timeout)) {
        close(sock);
        return 0;
      }
    }
    fcntl(sock, F_SETFL, flags);
  }

  // A peer that has gone away must give an error here, not a SIGPIPE that
  // ends the game.
  ssize_t sent = send(sock, request.data(), request.size(), MSG_NOSIGNAL);
  if (sent != static_cast<ssize_t>(request.size())) {
    close(sock);
    return 0;
  }
  sys->WebReply.clear();
  website_HTML.clear();

  // The frame lives for the whole exchange, so a reply that TCP splits
  // anywhere is read the same as one that arrives in one piece.
  ReplyFrame frame;
  size_t received = 0;
  while (!frame.Complete() && received < kReplyCap) {
    long left = deadline - NowMs();
    if (left <= 0) break;
    pollfd pfd;
    pfd.fd = sock;
    pfd.events = POLLIN;
    pfd.revents = 0;
    long wait = left < 1000L * timeout ? left : 1000L * timeout;
    int ready = poll(&pfd, 1, static_cast<int>(wait));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    size_t room = kReplyCap - received;
    if (room > sizeof(webBuffer)) room = sizeof(webBuffer);
    ssize_t got = recv(sock, webBuffer, room, 0);
    if (got <= 0) break;
    received += static_cast<size_t>(got);
    frame.Feed(webBuffer, static_cast<size_t>(got));
  }
  website_HTML = frame.Seen();
  close(sock);
  // Only a complete payload is handed on: half of one would fill the online
  // tables with cut names and cut numbers.
  if (frame.Complete()) sys->WebReply = frame.Payload();
  return 1;
}

}  // namespace

void ReplyFrame::Feed(const char* bytes, size_t count) {
  for (size_t i = 0; i < count && State < 2; i++) {
    signed char c = static_cast<signed char>(bytes[i]);
    if (c < 32 && c != '\r' && c != '\n') continue;
    Text += static_cast<char>(c);
    if (State == 1) Body += static_cast<char>(c);
    if (State == 0 && EndsWith(Text, kDataMark)) {
      State = 1;
    } else if (State == 1 && EndsWith(Text, kEndMark)) {
      State = 2;
      Body.resize(Body.size() - (sizeof(kEndMark) - 1));
    }
  }
}

int VORNSys::URLData(std::string host, std::string pathAndPayload) {
  return Exchange(this, host, pathAndPayload, false);
}

int VORNSys::URLDataOld(std::string host, std::string pathAndPayload) {
  return Exchange(this, host, pathAndPayload, true);
}

// This platform offers the game no user name of its own, so the player is
// asked for one.
std::string VORNSys::SystemUsername() { return "Enter Your Name"; }
