#include "VORNSys.h"

int MusicBufferTick;
int MusicBufferStats[10];
FILE* MusicFile;
stb_vorbis* OggFile;
long MusicFileBegin;

// Placeholder bodies: this area is not built yet.
void VORNSys::PlayMusic_Ogg_Sys(const char* /*path*/, int /*loop*/) {}
void VORNSys::PlayMusic_Wav_Sys(const char* /*path*/, int /*loop*/) {}
void VORNSys::BufferMusic_Ogg_Sys() {}
void VORNSys::BufferMusic_Wav_Sys() {}
void VORNSys::StopMusicSys() {}
void VORNSys::HandleMusicSys() {}
