#include "VORNSys.h"

int DebugMessages;
char TempstrSys[kTempstrSysSize];

// Placeholder bodies: this area is not built yet.
char* VORNSys::fstrSys(const char* /*format*/, ...) { return nullptr; }
void VORNSys::Debuglog(const char* /*text*/) {}
