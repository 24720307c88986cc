// The game itself, reporting to the score server named by the environment
// variable THORNHOP_TEST_SCORE_HOST instead of the one the build chose, so an
// end-to-end test can point it at a server on a free loopback port.
#include <cstdlib>

#include "MyGame.h"

int main(int argc, char** argv) {
  const char* host = getenv("THORNHOP_TEST_SCORE_HOST");
  if (host && *host) ScoreServerHost = host;
  ThisGame.Launch(argc > 0 ? argv[0] : ".");
  return 0;
}
