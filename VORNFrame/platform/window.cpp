#include "VORNSys.h"

VORNSys ASys;

GLFWwindow* window;
int isFullscreen;
char GameTitleSys[1024];
ALCdevice* ALdev;
ALCcontext* ALctx;
ALuint ALsource[kSources];
ALuint MusicBuffer[kMusicBuffers];
std::string KeyName[kKeyNames];
unsigned char* OutBuf;
int NETWORK_TIMEOUT;
std::vector<unsigned char> WhiteBlock;

void error_callback(int /*code*/, const char* /*text*/) {}

// Placeholder bodies: this area is not built yet.
void VORNSys::SysInit(const char* /*title*/) {}
void VORNSys::SetScreen(int /*w*/, int /*h*/) {}
void VORNSys::FlipFull() {}
void VORNSys::HiResRender() {}
void VORNSys::Force1920() {}
void VORNSys::Close() {}
