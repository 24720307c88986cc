/*
 * Helpers shared by the fuzz targets and seed writers: one scratch directory per process made on
 * first use and reused, writing bytes to a file in it, sending standard output to /dev/null, and
 * setting the game fields the online targets need.
 */
#include "FuzzSupport.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "MyGame.h"

namespace fz {

const std::string& Scratch() {
  static std::string dir;
  if (dir.empty()) {
    char tmpl[] = "/tmp/thornhop-fuzz-XXXXXX";
    if (!mkdtemp(tmpl)) abort();
    dir = tmpl;
  }
  return dir;
}

std::string WriteScratch(const std::string& name, const unsigned char* data, size_t size) {
  std::string path = Scratch() + "/" + name;
  FILE* f = fopen(path.c_str(), "wb");
  if (!f) abort();
  if (size > 0 && fwrite(data, 1, size, f) != size) abort();
  fclose(f);
  return path;
}

void Quiet() {
  // Flushed first, so text already buffered reaches the old output.
  fflush(stdout);
  int fd = open("/dev/null", O_WRONLY);
  if (fd >= 0) {
    dup2(fd, 1);
    close(fd);
  }
}

void OnlineGame() {
  ThisGame.GameNum = 604;
  ThisGame.ScoreTables = 3;
  ThisGame.SetKeyword("Tw0 R3d C4ts and 4 B1g gR3y D0g 0n 4 M4t.");
}

}  // namespace fz
