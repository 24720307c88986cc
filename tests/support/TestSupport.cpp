/*
 * Shared test plumbing on POSIX: temporary directories that delete themselves, redirection of file
 * descriptor 1 into a temporary file, small file helpers, and GLFW event pumping with polling
 * deadlines measured by the game's own clock. StdoutCapture must flush stdio both before
 * redirecting and before restoring, so buffered text lands on the right side. InOwnProcess re-runs
 * the current test alone by executing this program again with a gtest filter, using an environment
 * variable so the child knows it is the lone run.
 */
#include "TestSupport.h"

#include <GLFW/glfw3.h>
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

namespace ts {

TempDir::TempDir() {
  char tmpl[] = "/tmp/thornhop-test-XXXXXX";
  char* p = mkdtemp(tmpl);
  // If mkdtemp fails the path falls back to /tmp, which the destructor's prefix check then leaves
  // in place.
  path_ = p ? p : "/tmp";
}

TempDir::~TempDir() {
  if (path_.rfind("/tmp/thornhop-test-", 0) == 0) {
    std::string cmd = "rm -rf '" + path_ + "'";
    if (system(cmd.c_str()) != 0) {
    }
  }
}

StdoutCapture::StdoutCapture() {
  // Flushing first keeps earlier buffered output out of the capture.
  fflush(stdout);
  char tmpl[] = "/tmp/thornhop-stdout-XXXXXX";
  int fd = mkstemp(tmpl);
  // On failure saved_ stays -1, so Text() returns an empty string.
  if (fd < 0) return;
  file_ = tmpl;
  saved_ = dup(1);
  dup2(fd, 1);
  close(fd);
}

StdoutCapture::~StdoutCapture() { Text(); }

std::string StdoutCapture::Text() {
  // Later calls, including the destructor's, return the text already read.
  if (done_) return text_;
  done_ = true;
  if (saved_ < 0) return text_;
  fflush(stdout);
  dup2(saved_, 1);
  close(saved_);
  std::ifstream in(file_, std::ios::binary);
  text_.assign(std::istreambuf_iterator<char>(in), {});
  unlink(file_.c_str());
  return text_;
}

std::vector<unsigned char> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::string& path, const std::vector<unsigned char>& b) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(b.data()), b.size());
}

bool FileExists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

long FileSize(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return -1;
  return st.st_size;
}

void SetHome(const std::string& dir) {
  snprintf(ThisGame.home, sizeof(ThisGame.home), "%s", dir.c_str());
  // Clearing SaveDir leaves it empty, so the save folder is not taken from an earlier home.
  ThisGame.SaveDir[0] = 0;
}

std::string BuildDir() { return THORNHOP_BUILD_DIR; }
std::string SourceDir() { return THORNHOP_SOURCE_DIR; }

int OpenDescriptors() {
  int n = 0;
  DIR* d = opendir("/proc/self/fd");
  if (!d) return -1;
  while (struct dirent* e = readdir(d)) {
    // Skips the . and .. entries.
    if (e->d_name[0] != '.') n++;
  }
  closedir(d);
  return n - 1;  // the directory stream itself
}

void PumpEvents(int ms) {
  int start = ThisGame.Mills();
  // The do-while form polls at least once, even when ms is 0.
  do {
    glfwPollEvents();
    usleep(2000);
  } while (ThisGame.Mills() - start < ms);
}

bool PollUntil(bool (*pred)(), int ms) {
  int start = ThisGame.Mills();
  do {
    glfwPollEvents();
    ThisGame.PollInput(0);
    if (pred()) return true;
    usleep(2000);
  } while (ThisGame.Mills() - start < ms);
  // One last check, so a condition that turns true at the deadline still counts.
  return pred();
}

int Xdo(const std::string& args) {
  std::string cmd = "xdotool " + args;
  return system(cmd.c_str());
}

unsigned long WindowId() {
  // Xvfb runs no window manager, so the focused window is the game's own.
  FILE* p = popen("xdotool getwindowfocus", "r");
  if (!p) return 0;
  unsigned long id = 0;
  // An unreadable reply gives 0.
  if (fscanf(p, "%lu", &id) != 1) id = 0;
  pclose(p);
  return id;
}

bool InOwnProcess() {
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string name = std::string(info->test_suite_name()) + "." + info->name();
  const char* alone = getenv("THORNHOP_OWN_TEST");
  if (alone && name == alone) return true;
  // A process that runs this one test (as CTest starts them) is already fresh.
  if (::testing::UnitTest::GetInstance()->test_to_run_count() == 1) return true;
  // Flushing before fork keeps buffered output from being written twice.
  fflush(stdout);
  pid_t pid = fork();
  if (pid == 0) {
    setenv("THORNHOP_OWN_TEST", name.c_str(), 1);
    const std::string filter = "--gtest_filter=" + name;
    execl("/proc/self/exe", "test", filter.c_str(), "--gtest_brief=1", (char*)nullptr);
    // Reached only if exec fails; the parent sees exit status 127 as a failure.
    _exit(127);
  }
  int status = -1;
  if (pid > 0) waitpid(pid, &status, 0);
  EXPECT_TRUE(pid > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << name << " failed in its own process (its output is above)";
  return false;
}

}  // namespace ts
