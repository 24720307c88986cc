// Start and stop of the framework: banner, clock, platform start-up and the
// farewell lines.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <ctime>

#include "../platform/VORNSysInternal.h"
#include "VORNCore.h"

struct timeval starttick;
struct timeval curtick;
int GameStartTime;
int RenderThread;

void VORNCore::Begin(int num, std::string title) {
  printf("\n" LOG_BannerRule "\n");
  printf(LOG_Banner "\n");
  fflush(stdout);

  RenderThread = 0;
  GameStartTime = (int)clock();
  gettimeofday(&starttick, nullptr);

  Active = 1;
  GameNum = num;
  MixJoy = 1;
  DebugToggle = 0;
  ShowFPS = 1;
  ScreenshotToggle = 0;
  ScreenshotMode = 0;

  // A title longer than the field is cut, never overrun.
  snprintf(GameTitle, sizeof(GameTitle), "%s", title.c_str());

  ASys.SysInit(title.c_str());
  SeedRnd();
}

void VORNCore::Terminate() {
  ASys.Close();
  int s = Mills() / 1000;
  printf(LOG_Runtime "%d:%02d\n", s / 60, s % 60);
  printf(LOG_Farewell "\n");
  printf(LOG_BannerRule "\n\n");
  fflush(stdout);
}

int VORNCore::Mills() {
  gettimeofday(&curtick, nullptr);
  // Differences of 64-bit millisecond counts, cut to 32 bits as the loop
  // compares plain ints.
  long long now = (long long)curtick.tv_sec * 1000 + curtick.tv_usec / 1000;
  long long start = (long long)starttick.tv_sec * 1000 + starttick.tv_usec / 1000;
  return (int)(unsigned int)(unsigned long long)(now - start);
}

int VORNCore::StartTick() { return GameStartTime; }

void VORNCore::Rest(int ms) {
  if (ms > 0) usleep((useconds_t)ms * 1000);
}

void VORNCore::SetNum(int n) {
  GameStartTime = (int)clock();
  GameNum = n;
  Rescramble();
}

int VORNCore::GetNum() { return GameNum; }
