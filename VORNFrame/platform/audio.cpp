#include "VORNSys.h"

ALuint ALbuffer[kSoundSlots];
int ALbufferActive[kSoundSlots];
int ALsourcebuffer[kSources] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
int ALChannel;

bool AudioReady() { return false; }
void StartAudio() {}
void StopAudio() {}

// Placeholder bodies: this area is not built yet.
void VORNSys::GetWAV(int /*slot*/, const char* /*path*/) {}
void VORNSys::PlayWAV(int /*slot*/, float /*pitch*/, float /*volume*/, float /*pan*/, int /*loop*/) {}
