// The platform layer's own globals and helpers: window, OpenAL objects,
// renderer and image tables, music stream, open file, HTTP state. Only the
// framework and the tests that look inside it include this; the game sees
// VORNSys.h through VORNCore.h and nothing below it.
#pragma once

#include <AL/al.h>
#include <AL/alc.h>

#include <cstdio>
#include <string>
#include <vector>

#include "../VORNCore/VORNLogText.h"
#include "VORNSys.h"

struct GLFWwindow;
struct stb_vorbis;

// GLFW's error callback: "Error: %s\n" on standard error.
void error_callback(int code, const char* text);

// ---- Window and audio globals --------------------------------------------------
extern GLFWwindow* window;
extern int isFullscreen;
extern char GameTitleSys[1024];
extern ALCdevice* ALdev;
extern ALCcontext* ALctx;
extern ALuint ALsource[kSources];
extern ALuint MusicBuffer[kMusicBuffers];
extern ALuint ALbuffer[kSoundSlots];
extern int ALbufferActive[kSoundSlots];
extern int ALsourcebuffer[kSources];
extern int ALChannel;
extern std::string KeyName[kKeyNames];
extern unsigned char* OutBuf;
extern int OutBufTo;
extern int NETWORK_TIMEOUT;
extern std::vector<unsigned char> WhiteBlock;
// Audio start-up and shut-down, called by SysInit and Close: the default
// device, one context, 32 sources, 4 music buffers and the listener.
void StartAudio();
void StopAudio();
// True while an OpenAL context is current; without it every audio call is a
// silent no-op.
bool AudioReady();
// WAV header up to the end of the "fmt " chunk (false at the first mismatch)
// and the OpenAL format of its samples (0 when OpenAL has none); shared by
// the effect loader and the music stream.
bool ReadWavHeader(FILE* f, int* channels, int* rate, int* bits);
// Real WAV files hold a handful of chunks. A file padded with empty chunk
// headers (or a sparse file of zeros) would otherwise be walked 8 bytes at a
// time for as long as it is large.
const int kMaxWavChunks = 256;
// Music files beyond this are not music the game could ship.
const long kMaxMusicBytes = 64L << 20;
// Whether d holds one whole Ogg Vorbis stream: every page in sequence with
// its checksum right, one logical stream from its first page to its last,
// and sane identification and comment headers.
bool OggIntact(const unsigned char* d, size_t n);
ALenum WavFormat(int bytesPerSample, int channels);

// ---- Renderer globals --------------------------------------------------------
extern double DrawR[kDrawRMax * kDrawSlots];
extern int DrawToRT;
extern int TexUse;
extern int TriCount;
extern int RenderMode;
extern int rw2, rh2;
extern float ViewScale;
extern int iBump;
extern float OverscanScaleX, OverscanScaleY;
extern int RenderCountLive;
extern int TexUploads;  // glTexImage2D calls made, for tests and benches
// Bytes those calls uploaded.
extern long long TexBytes;

// ---- Image slots --------------------------------------------------------------
extern std::vector<unsigned char> Image[kImageSlots];
extern std::vector<unsigned char> ImageBlur[kImageSlots];
// The blurred copy of a slot, built on first use for a loaded image; empty
// for slots without one (buffers, failed loads).
const std::vector<unsigned char>& BlurredCopy(int slot);
extern int ImgFrames[kImageSlots];
extern int iFramesW[kImageSlots];
extern float iFramesWz[kImageSlots];
extern int iSize[kImageSlots];
extern int ImgFramePx[kImageSlots];
extern float ImgScale[kImageSlots];
extern int SnapshotTaken;  // 1 once a snapshot has filled slot 102
// Generations of a slot's pixels and of its blurred copy: each write to
// Image[slot] (or a new copy in ImageBlur[slot]) takes a new number from one
// counter, so no two contents ever share one. The renderer sends a texture
// again only when the number differs from the one it sent; code that
// writes into the arrays through a reference or pointer of its own calls
// ImageTouched after it, or the screen keeps the old pixels.
extern unsigned ImageGen[kImageSlots];
extern unsigned BlurGen[kImageSlots];
void ImageTouched(int slot);

// ---- Input globals --------------------------------------------------------------
extern int ignorePress[1024];
extern int Wireframe;
extern int UpdateCountLive;
extern int DebugToggle;
extern int ScreenshotToggle;

// ---- Music globals --------------------------------------------------------------
extern int MusicBufferTick;
extern int MusicBufferStats[10];
extern FILE* MusicFile;
extern stb_vorbis* OggFile;
extern long MusicFileBegin;

// ---- File globals -----------------------------------------------------------------
extern FILE* MyOpenFile;
extern int FileOpen;
extern char TempstrSys[kTempstrSysSize];

// ---- HTTP globals ------------------------------------------------------------------
extern int CanConnect;
extern int ConnectRetry;
extern std::string website_HTML;

// ---- Log ------------------------------------------------------------------------------
extern int DebugMessages;
