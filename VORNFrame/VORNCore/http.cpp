// Online requests for the game: a GET to the score server and opening a page
// in the browser.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "../platform/VORNSysInternal.h"
#include "Escape.h"
#include "VORNCore.h"

namespace {

// Characters a query value cannot carry as they are, and their stand-ins.
// The stand-ins use only "*", "!" and capitals, which pass unchanged.
struct EscapeRec {
  char c;
  const char* mark;
};
const EscapeRec kEscapes[] = {
    {'&', "*!A!*"}, {'\\', "*!B!*"}, {'\'', "*!C!*"}, {'`', "*!D!*"}, {'"', "*!E!*"},
    {'/', "*!F!*"}, {'>', "*!G!*"},  {'#', "*!H!*"},  {'^', "*!I!*"}, {'{', "*!J!*"},
    {'}', "*!K!*"}, {'<', "*!L!*"},  {'|', "*!M!*"},  {'%', "*!P!*"}, {'?', "*!Q!*"},
    {'+', "*!R!*"}, {'$', "*!S!*"},  {',', "*!T!*"},  {' ', "*!U!*"},
};

}  // namespace

std::string EscapePayload(const std::string& payload) {
  std::string out;
  for (char ch : payload) {
    if (static_cast<unsigned char>(ch) >= 128) continue;
    const char* mark = nullptr;
    for (const EscapeRec& e : kEscapes)
      if (e.c == ch) mark = e.mark;
    if (mark)
      out += mark;
    else
      out += ch;
  }
  return out;
}

std::string VORNCore::GetURL(std::string host, std::string path, std::string payload) {
  if (CanConnect == 0) {
    ConnectRetry += 1;
    if (ConnectRetry > 3) {
      ConnectRetry = 0;
      CanConnect = 1;
    }
  }
  if (CanConnect == 0) {
    printf(LOG_NoConnection);
    fflush(stdout);
    return std::string();
  }
  if (ASys.URLData(host, path + EscapePayload(payload)) == 0) CanConnect = 0;
  return ASys.WebReply;
}

// Runs xdg-open on the address without a shell, so no address can run a
// command. The opener is started in a grandchild that nobody waits for: a
// browser that stays open must not hold the game, nor leave a zombie.
// Returns 0 once the opener has started, -1 when it could not be.
int VORNCore::OpenBrowser(std::string url) {
  // An address is never an option of the opener.
  if (url.empty() || url[0] == '-') return -1;
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) return -1;
  const char* arg = url.c_str();
  pid_t child = fork();
  if (child < 0) {
    close(report[0]);
    close(report[1]);
    return -1;
  }
  if (child == 0) {
    close(report[0]);
    pid_t opener = fork();
    if (opener != 0) _exit(opener < 0 ? 1 : 0);
    execlp("xdg-open", "xdg-open", arg, static_cast<char*>(nullptr));
    // Only reached when the opener could not be run.
    int err = errno;
    ssize_t ignored = write(report[1], &err, sizeof(err));
    (void)ignored;
    _exit(127);
  }
  close(report[1]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  int err = 0;
  ssize_t got;
  do {
    got = read(report[0], &err, sizeof(err));
  } while (got < 0 && errno == EINTR);
  close(report[0]);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return got > 0 ? -1 : 0;
}

std::string VORNCore::MyName() { return ASys.SystemUsername(); }
