#include "VORNCore.h"

// Placeholder bodies: this area is not built yet.
int VORNCore::Debuglog(const char* /*text*/) { return 0; }
int VORNCore::DebugLog(const char* /*text*/) { return 0; }
int VORNCore::Debug(const char* /*text*/) { return 0; }
int VORNCore::Print(const char* /*text*/) { return 0; }
