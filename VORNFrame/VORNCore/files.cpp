// The game-facing file calls, over the platform's one open file.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "VORNCore.h"

// Every file name is taken relative to the save folder, so the game finds
// its files wherever it was started from.
static std::string HomePath(const char* home, const std::string& name) {
  return std::string(home) + "/" + name;
}

// Whether a file can really be created in dir. Permission bits alone do not
// tell: root passes every access() check, yet a read-only mount refuses even
// root, so a scratch file is made and removed again.
static bool CanWriteIn(const std::string& dir) {
  std::string probe = dir + "/.thornhop-probe-XXXXXX";
  int fd = mkstemp(&probe[0]);
  if (fd < 0) return false;
  close(fd);
  unlink(probe.c_str());
  return true;
}

// Creates every missing folder along path, private to the player as the
// folders under the data home should be.
static bool MakeDirs(const std::string& path) {
  for (size_t i = 1; i <= path.size(); i++) {
    if (i < path.size() && path[i] != '/') continue;
    std::string part = path.substr(0, i);
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The player's data home: $XDG_DATA_HOME when it is an absolute path (a
// relative one is to be ignored), otherwise $HOME/.local/share; empty when
// neither is set.
static std::string DataHome() {
  const char* xdg = getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') return xdg;
  const char* h = getenv("HOME");
  if (h && h[0]) return std::string(h) + "/.local/share";
  return "";
}

void VORNCore::PickSaveDir() {
  SaveDir[0] = 0;
  if (CanWriteIn(home)) {
    Debuglog(fstr(LOG_SaveFolder "%s", home));
    return;
  }
  // An installed game lives in a folder the player cannot write; the saves
  // go to the player's data home instead of failing at every write.
  std::string base = DataHome();
  if (base.empty()) {
    Debuglog(fstr(LOG_SaveFolder "%s (read-only; no XDG_DATA_HOME or HOME to save in)", home));
    return;
  }
  std::string dir = base + "/classic-thornhop";
  if (dir.size() >= sizeof(SaveDir)) {
    Debuglog(fstr(LOG_SaveFolder "%s (read-only; the data home path is too long)", home));
    return;
  }
  if (!MakeDirs(dir) || !CanWriteIn(dir)) {
    Debuglog(fstr(LOG_SaveFolder "%s (read-only; cannot write %s: %s)", home, dir.c_str(),
                  strerror(errno)));
    return;
  }
  snprintf(SaveDir, sizeof(SaveDir), "%s", dir.c_str());
  Debuglog(fstr(LOG_SaveFolder "%s", SaveDir));
}

const char* VORNCore::SaveHome() { return SaveDir[0] ? SaveDir : home; }

int VORNCore::WriteFile(std::string name) {
  return ASys.WriteFile_Sys(HomePath(SaveHome(), name).c_str());
}

int VORNCore::ReadFile(std::string name) {
  return ASys.ReadFile_Sys(HomePath(SaveHome(), name).c_str());
}

void VORNCore::WriteInt(int v) { ASys.WriteInt_Sys(v); }
void VORNCore::WriteByte(char c) { ASys.WriteByte_Sys(c); }
void VORNCore::WriteBytes(char* p, int n) { ASys.WriteBytes_Sys(p, n); }
void VORNCore::WriteString(std::string s) { ASys.WriteString_Sys(s.c_str()); }
void VORNCore::WriteLine(std::string s) { ASys.WriteString_Sys(s.c_str()); }
void VORNCore::BulkClear() { ASys.BulkClear_Sys(); }
void VORNCore::BulkInt(int v) { ASys.BulkInt_Sys(v); }
void VORNCore::BulkWrite() { ASys.BulkWrite_Sys(); }
int VORNCore::ReadInt() { return ASys.ReadInt_Sys(); }
int VORNCore::ReadByte() { return ASys.ReadByte_Sys(); }
std::string VORNCore::ReadLine() { return std::string(ASys.ReadString_Sys()); }

int VORNCore::ReadString() {
  tstr("%s", ASys.ReadString_Sys());
  return TempstrUse;
}

int VORNCore::FilePos() { return ASys.FilePos_Sys(); }
void VORNCore::FileSeek(int offset) { ASys.FileSeek_Sys(offset); }
void VORNCore::CloseFile() { ASys.CloseFile_Sys(); }
