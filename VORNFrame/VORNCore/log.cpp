// The game-facing log calls; every one ends in the platform's numbered log.
#include "VORNCore.h"

int VORNCore::Debuglog(const char* text) {
  ASys.Debuglog(text);
  return 1;
}

int VORNCore::DebugLog(const char* text) { return Debuglog(text); }
int VORNCore::Debug(const char* text) { return Debuglog(text); }
int VORNCore::Print(const char* text) { return Debuglog(text); }
