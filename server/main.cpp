// thornhop-scores: the score server of Classic Thornhop.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "scores.h"
#include "service.h"

namespace {

// Prints the usage text to stderr; the caller decides the exit status.
void Usage() {
  fprintf(stderr,
          "usage: thornhop-scores [--address ADDR] [--port PORT] [--database WHERE]\n"
          "  --address ADDR    address to listen on (default 127.0.0.1)\n"
          "  --port PORT       port to listen on, 0 for any free one (default 8604)\n"
          "  --database WHERE  SQLite file (default thornhop-scores.db) or a\n"
          "                    postgresql://user@host/dbname address\n");
}

}  // namespace

int main(int argc, char** argv) {
  std::string address = "127.0.0.1";
  std::string database = "thornhop-scores.db";
  int port = 8604;
  // A flag takes the next argument as its value only when one follows, so a flag given last, an
  // unknown argument or "--help" falls to the usage branch.
  for (int i = 1; i < argc; i++) {
    std::string arg = argv[i];
    bool hasValue = i + 1 < argc;
    if (arg == "--address" && hasValue) {
      address = argv[++i];
    } else if (arg == "--port" && hasValue) {
      char* end = nullptr;
      long p = strtol(argv[++i], &end, 10);
      // end must reach the terminator, so "80x" is refused because strtol stops at "x"; "70000" is
      // above 65535 and "-1" below 0, and each of these exits with status 2.
      if (*end != 0 || p < 0 || p > 65535) {
        Usage();
        return 2;
      }
      port = static_cast<int>(p);
    } else if (arg == "--database" && hasValue) {
      database = argv[++i];
    } else {
      Usage();
      // "--help" is the only argument that prints usage and exits 0.
      return arg == "--help" ? 0 : 2;
    }
  }

  ScoreStore store;
  std::string error;
  // The store opens before anything listens; after that, the service's return value becomes the
  // exit status.
  if (!store.Open(database, &error)) {
    fprintf(stderr, "thornhop-scores: cannot open the database: %s\n", error.c_str());
    return 1;
  }
  return RunService(&store, address, port);
}
