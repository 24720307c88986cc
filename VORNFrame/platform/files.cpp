// File primitives: one open file at a time, 32-bit little-endian integers
// and a bulk buffer for large writes; a file is written beside the old one and
// renamed into place when closed.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "VORNSysInternal.h"

FILE* MyOpenFile;
int FileOpen;
int OutBufTo;

namespace {

// The stream of an "r+b" file must be repositioned between a read and a
// following write (and the other way round); remembering the last direction
// lets a caller patch a file it has just read without knowing that rule.
enum { kIdle = 0, kWriting = 1, kReading = 2 };
int LastDirection = kIdle;

void Direction(int d) {
  if (LastDirection != kIdle && LastDirection != d) fseek(MyOpenFile, 0, SEEK_CUR);
  LastDirection = d;
}

bool Writable() {
  if (!FileOpen || !MyOpenFile) return false;
  Direction(kWriting);
  return true;
}

bool Readable() {
  if (!FileOpen || !MyOpenFile) return false;
  Direction(kReading);
  return true;
}

void Opened(FILE* f) {
  MyOpenFile = f;
  FileOpen = 1;
  LastDirection = kIdle;
}

// The bulk buffer normally comes from the window start-up; tools and tests
// that never open a window get it on first use.
unsigned char* Bulk() {
  if (!OutBuf) OutBuf = new unsigned char[kOutBufSize]();
  return OutBuf;
}

const int kEndOfFile = -37171;

// A file opened for writing is written beside the real one and takes its
// place only when it is closed, flushed to disk: a crash or a kill at any
// moment leaves either the old file or the new one, never a mix.
std::string Pending;  // the real file while its replacement is open
std::string Beside(const std::string& path) { return path + ".new"; }

// The game's files are under 100 KB. Of an old file longer than this only
// the start is carried over: a damaged file padded to gigabytes must not make
// every save copy (and flush) gigabytes.
const long kKeptBytes = 1L << 20;

// Starts the replacement with the old file's bytes, so that what the new
// writes do not reach keeps its old contents, as when patching in place. A
// file that is there but cannot be read is never replaced: its contents
// could not be carried over, and patching it in place would fail as well.
FILE* OpenBeside(const char* path) {
  FILE* old = fopen(path, "rb");
  if (!old && errno != ENOENT) return nullptr;
  FILE* f = fopen(Beside(path).c_str(), "w+b");
  if (!f) {
    if (old) fclose(old);
    return nullptr;
  }
  if (old) {
    char buf[65536];
    size_t n;
    long left = kKeptBytes;
    bool ok = true;
    while (ok && left > 0 &&
           (n = fread(buf, 1, left < (long)sizeof(buf) ? (size_t)left : sizeof(buf), old)) > 0) {
      ok = fwrite(buf, 1, n, f) == n;
      left -= (long)n;
    }
    ok = ok && !ferror(old);
    fclose(old);
    if (!ok || fseek(f, 0, SEEK_SET) != 0) {
      fclose(f);
      remove(Beside(path).c_str());
      return nullptr;
    }
  }
  return f;
}

// Makes a rename survive a power cut: the directory entry is flushed too.
void SyncDirectoryOf(const std::string& path) {
  size_t slash = path.rfind('/');
  std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

}  // namespace

int VORNSys::WriteFile_Sys(const char* path) {
  CloseFile_Sys();
  // An existing file is patched, so a shorter write keeps the rest of it.
  FILE* f = path ? OpenBeside(path) : nullptr;
  if (!f) {
    printf(LOG_WriteFileError "\n");
    fflush(stdout);
    return 0;
  }
  Opened(f);
  Pending = path;
  return 1;
}

int VORNSys::ReadFile_Sys(const char* path) {
  CloseFile_Sys();
  FILE* f = path ? fopen(path, "rb") : nullptr;
  if (!f) {
    printf(LOG_ReadFileError "\n");
    fflush(stdout);
    return 0;
  }
  Opened(f);
  return 1;
}

void VORNSys::WriteInt_Sys(int v) {
  if (!Writable()) return;
  unsigned u = (unsigned)v;
  unsigned char b[4] = {(unsigned char)(u & 255), (unsigned char)((u >> 8) & 255),
                        (unsigned char)((u >> 16) & 255), (unsigned char)((u >> 24) & 255)};
  fwrite(b, 1, 4, MyOpenFile);
}

void VORNSys::WriteByte_Sys(char c) {
  if (!Writable()) return;
  fputc((unsigned char)c, MyOpenFile);
}

void VORNSys::WriteBytes_Sys(const char* p, int n) {
  if (!p || n <= 0 || !Writable()) return;
  fwrite(p, 1, (size_t)n, MyOpenFile);
}

void VORNSys::WriteString_Sys(const char* s) {
  if (!Writable()) return;
  // Written directly rather than through the scratch string, so a text of any
  // length keeps its line feed and the lines after it stay in step.
  if (s) fwrite(s, 1, strlen(s), MyOpenFile);
  fputc('\n', MyOpenFile);
}

void VORNSys::BulkClear_Sys() { OutBufTo = 0; }

void VORNSys::BulkInt_Sys(int v) {
  if (OutBufTo < 0) OutBufTo = 0;
  if (OutBufTo > kOutBufSize - 10) return;
  unsigned char* b = Bulk();
  unsigned u = (unsigned)v;
  b[OutBufTo] = (unsigned char)(u & 255);
  b[OutBufTo + 1] = (unsigned char)((u >> 8) & 255);
  b[OutBufTo + 2] = (unsigned char)((u >> 16) & 255);
  b[OutBufTo + 3] = (unsigned char)((u >> 24) & 255);
  OutBufTo += 4;
}

void VORNSys::BulkWrite_Sys() {
  if (OutBufTo > 0 && OutBuf && Writable()) fwrite(OutBuf, 1, (size_t)OutBufTo, MyOpenFile);
  OutBufTo = 0;
}

int VORNSys::ReadInt_Sys() {
  if (!Readable()) return 0;
  unsigned char b[4];
  if (fread(b, 1, 4, MyOpenFile) < 4) return kEndOfFile;
  return (int)((unsigned)b[0] | ((unsigned)b[1] << 8) | ((unsigned)b[2] << 16) |
               ((unsigned)b[3] << 24));
}

int VORNSys::ReadByte_Sys() {
  if (!Readable()) return 0;
  int c = fgetc(MyOpenFile);
  return c == EOF ? -1 : c;
}

char* VORNSys::ReadString_Sys() {
  TempstrSys[0] = 0;
  if (!Readable()) return TempstrSys;
  if (!fgets(TempstrSys, kTempstrSysSize, MyOpenFile)) {
    TempstrSys[0] = 0;
    return TempstrSys;
  }
  size_t n = strlen(TempstrSys);
  if (n > 0 && TempstrSys[n - 1] == '\n') {
    TempstrSys[n - 1] = 0;
  } else if (n == kTempstrSysSize - 1) {
    // A line longer than the scratch string: keep its start and skip the
    // rest, so the next read begins with the next line.
    int c;
    while ((c = fgetc(MyOpenFile)) != EOF && c != '\n') {
    }
  }
  return TempstrSys;
}

int VORNSys::FilePos_Sys() {
  if (!FileOpen || !MyOpenFile) return 0;
  return (int)ftell(MyOpenFile);
}

void VORNSys::FileSeek_Sys(int offset) {
  if (!FileOpen || !MyOpenFile) return;
  fseek(MyOpenFile, offset, SEEK_SET);
  LastDirection = kIdle;
}

void VORNSys::CloseFile_Sys() {
  if (MyOpenFile) {
    bool ok = fflush(MyOpenFile) == 0;
    if (!Pending.empty()) ok = fsync(fileno(MyOpenFile)) == 0 && ok;
    ok = fclose(MyOpenFile) == 0 && ok;
    if (!Pending.empty()) {
      if (ok && rename(Beside(Pending).c_str(), Pending.c_str()) == 0) {
        SyncDirectoryOf(Pending);
      } else {
        // The old file stays as it was.
        remove(Beside(Pending).c_str());
        printf(LOG_WriteFileError "\n");
        fflush(stdout);
      }
    }
  }
  Pending.clear();
  MyOpenFile = nullptr;
  FileOpen = 0;
  LastDirection = kIdle;
}

// The byte-at-a-time reader of the sound loader, on the open file.
int VORNSys::ReadIntb_Sys() {
  if (!Readable()) return 0;
  unsigned u = 0;
  for (int k = 0; k < 4; k++) {
    int c = fgetc(MyOpenFile);
    if (c == EOF) return kEndOfFile;
    u |= (unsigned)c << (8 * k);
  }
  return (int)u;
}
