// The HTTP side of the score server.
#pragma once

#include <string>

#include "scores.h"

// Answers score submissions and the leaderboard page on address:port (port
// 0 takes any free one) until SIGINT or SIGTERM. Prints "Listening on
// http://address:port/" once it accepts connections; returns the exit status.
int RunService(ScoreStore* store, const std::string& address, int port);
