// Shared by the fuzz targets: a scratch directory for the files a loader
// reads, and a quiet standard output (the loaders log every step).
#pragma once

#include <string>

namespace fz {

// A directory of this process under /tmp, made on first use.
const std::string& Scratch();
// Writes the bytes to Scratch()/name and returns the path.
std::string WriteScratch(const std::string& name, const unsigned char* data, size_t size);
// Sends standard output to /dev/null for the rest of the run.
void Quiet();
// Sets up the game's scramble and score tables as the game's start does, for
// the targets that encode or read score submissions.
void OnlineGame();

}  // namespace fz
