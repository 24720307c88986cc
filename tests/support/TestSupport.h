// Helpers shared by the test suites.
#pragma once

#include <string>
#include <vector>

#include "MyGame.h"

namespace ts {

// A fresh directory under /tmp, removed with its contents when it goes out of
// scope.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& Path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// Captures everything written to standard output (the C stdio stream and
// file descriptor 1) between construction and Text().
class StdoutCapture {
 public:
  StdoutCapture();
  ~StdoutCapture();
  StdoutCapture(const StdoutCapture&) = delete;
  StdoutCapture& operator=(const StdoutCapture&) = delete;
  // Stops capturing (if still capturing) and returns what was written.
  std::string Text();

 private:
  int saved_ = -1;
  std::string file_;
  std::string text_;
  bool done_ = false;
};

std::vector<unsigned char> ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::vector<unsigned char>& b);
bool FileExists(const std::string& path);
long FileSize(const std::string& path);

// Sets the game's base directory (home) to dir.
void SetHome(const std::string& dir);

// Directory of the built game (holds thornhop and Data/604).
std::string BuildDir();
std::string SourceDir();

// Number of open file descriptors of this process.
int OpenDescriptors();

// OpenAL reads its choice of device once per process, so a test that picks
// its own device (UseSilentDevice, UseNoAudioDevice, MixRecording) runs
// again on its own in a fresh process of this program. Returns true in that
// process; in the calling one it waits for it, records its failure and
// returns false, and the test should end there.
bool InOwnProcess();

// ---- Windowed tests (run under Xvfb) ------------------------------------
// Lets GLFW deliver pending window events for about ms milliseconds.
void PumpEvents(int ms);
// Pumps events and polls input (as an update would) until pred() holds or
// ms milliseconds pass; returns pred().
bool PollUntil(bool (*pred)(), int ms);
// Runs xdotool with the given arguments (XTEST events to the focused window);
// returns its exit status.
int Xdo(const std::string& args);
// X11 id of the game window.
unsigned long WindowId();

}  // namespace ts
