// The numbered log on standard output that every framework message goes to.
#include <cstdarg>
#include <cstring>

#include "VORNSysInternal.h"

int DebugMessages;
char TempstrSys[kTempstrSysSize];

char* VORNSys::fstrSys(const char* format, ...) {
  memset(TempstrSys, 0, sizeof(TempstrSys));
  va_list args;
  va_start(args, format);
  vsnprintf(TempstrSys, sizeof(TempstrSys), format, args);
  va_end(args);
  return TempstrSys;
}

void VORNSys::Debuglog(const char* text) {
  DebugMessages++;
  printf("% 8i> %s\n", DebugMessages, text ? text : "");
  // Log lines are how a crash or a hang is diagnosed: never leave them in a
  // buffer.
  fflush(stdout);
}
