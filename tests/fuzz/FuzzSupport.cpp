#include "FuzzSupport.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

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
  fflush(stdout);
  int fd = open("/dev/null", O_WRONLY);
  if (fd >= 0) {
    dup2(fd, 1);
    close(fd);
  }
}

}  // namespace fz
