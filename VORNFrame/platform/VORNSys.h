// VORNSys: the platform layer of VORNFrame. It owns the window and the
// OpenGL renderer, audio through OpenAL, files, input devices and a minimal
// HTTP client. One instance exists for the whole run: ASys. This header names
// no platform type, so the game compiles without the window, GL and audio
// headers; the platform's own globals are in VORNSysInternal.h.
#pragma once

#include <string>

// Sizes of the fixed tables shared by the platform and the core.
enum {
  kDrawSlots = 30,       // doubles per draw-command record
  kDrawListMax = 16666,  // records one update may record
  kDrawRMax = 50000,     // records the renderer's copy can hold
  kImageSlots = 105,     // image slots 0..104
  kSoundSlots = 105,     // sound slots 0..104
  kSources = 32,         // OpenAL sources: 0..30 effects, 31 music
  kMusicSource = 31,
  kMusicBuffers = 4,
  kKeyNames = 350,
  kOutBufSize = 20000,
  kTempstrSysSize = 1024,
};

// Indices into VORNSys::DrawState.
enum {
  DS_ColB = 0,  // 0..3 alpha, red, green, blue of colour B
  DS_ColA = 4,  // 4..7 alpha, red, green, blue of colour A
  DS_Rot = 8,
  DS_HalfThick = 9,
  DS_Reserved10 = 10,
  DS_SizeX = 11,
  DS_SizeY = 12,
  DS_Reserved13 = 13,  // 13..15
  DS_ClsCol = 21,      // 21..23
  DS_ClsTarget = 24,   // 24..26
  DS_ClsFade = 27,
  DS_DepthA = 31,
  DS_DepthB = 32,
  DS_Smooth = 49,
};

// Draw-command kinds.
enum {
  DK_Rect = 1,
  DK_Quad = 2,
  DK_Oval = 3,
  DK_Fan = 5,
  DK_Tri = 6,
  DK_Image = 11,
  DK_QuadImage = 12,
  DK_ImageBlur = 13,
  DK_Blend = 50,
};

class VORNSys {
 public:
  // ---- Draw-command list under construction and drawing state ----------
  // The record area comes first so that a record is 30 consecutive doubles.
  double DrawList[kDrawListMax * kDrawSlots];
  int DrawCount;
  float DrawState[50];
  int CurrentBlend;
  int CurrentFont;

  // ---- Window and display ------------------------------------------------
  int RealW, RealH;     // framebuffer size in pixels
  float Aspect;         // RealW / RealH
  float VirtualW;       // 800 landscape, 512 portrait
  float PortraitScale;  // 1 landscape, 800/512 portrait
  float CentreX, CentreY;
  int TriTotal, ObjTotal;
  int ScreenshotRequest;  // set by a poll that sees F10; the next frame takes it
  int SnapshotRequest;    // set by GrabBuffer until the frame is finished

  // ---- Input -----------------------------------------------------------------
  int Keyv[128];
  float Touch[100];
  float JoyState[400];
  int redef[1024];
  float VKeys[128];
  char ScreenshotName[4200];  // room for any program directory

  // ---- Music stream ------------------------------------------------------------
  int MusicPlaying;  // 0 none, 1 WAV, 2 Ogg
  int MusicLoop;
  int MusicBufferTo;
  float MusicSet[10];  // [1] pitch, [2] volume, [3] pan
  float MusicVolB;

  // ---- HTTP --------------------------------------------------------------------
  std::string WebReply;

  // Window and display.
  void SysInit(const char* title);
  void SetScreen(int w, int h);
  void FlipFull();
  void HiResRender();
  void Force1920();
  void Close();

  // Renderer.
  void RenderBuffer();
  void RenderSys(float overscan);
  void RenderRect(int i);
  void RenderQuad(int i);
  void RenderTri(int i);
  void RenderOval(int i);
  void RenderFan(int i);
  void RenderImage(int i);
  void RenderQuadImage(int i);
  void RenderImageBlur(int i);

  // Images.
  void GetPNG(int slot, const char* path, unsigned size);

  // Pixel buffers and screenshots.
  void Buffer_Create(int slot, int size);
  void Buffer_Fill(int slot, int r, int g, int b, int a);
  void Buffer_Line(int slot, float x1, float y1, float x2, float y2, float r, float g, float b,
                   float a);
  void Buffer_Plot(int slot, float x, float y, float r, float g, float b, float a);
  void Buffer_Tile(int dst, int src, float x, float y, int frame);
  // Asks for the snapshot of the frame being drawn: it is read when the
  // frame is finished, before it is shown, while it is certainly still in
  // the back buffer.
  void GrabBuffer();
  void TakeSnapshot();
  void Screenshot();
  void ScreenToBuffer();
  void SavePNG(const char* path, int slot, unsigned w, unsigned h);

  // Input.
  void PollInputB(int invertY);
  // Latches the presses of the current window between two polls.
  void WatchInput();
  // Takes one reading of controller j into its JoyState record.
  void ReadController(int j, const char* name, const float* axes, int na,
                      const unsigned char* buttons, int nb, int invertY);
  void FlushKeys();
  int IsBut(int i);
  float vKey(int v);
  float vKey(int v, int p);
  void SetJoy_Sys(int i, float x);
  void ClearKeys();
  void DefineKey(int v, int code);
  void LockAll();
  int AnyKey();
  void PollRedef();
  std::string ButtonName(int code);
  void BumpCursorSys();

  // Sound effects.
  void GetWAV(int slot, const char* path);
  void PlayWAV(int slot, float pitch, float volume, float pan, int loop);

  // Music.
  void PlayMusic_Ogg_Sys(const char* path, int loop);
  void PlayMusic_Wav_Sys(const char* path, int loop);
  void BufferMusic_Ogg_Sys();
  void BufferMusic_Wav_Sys();
  void StopMusicSys();
  void HandleMusicSys();

  // Files.
  int WriteFile_Sys(const char* path);
  int ReadFile_Sys(const char* path);
  void WriteInt_Sys(int v);
  void WriteByte_Sys(char c);
  void WriteBytes_Sys(const char* p, int n);
  void WriteString_Sys(const char* s);
  void BulkClear_Sys();
  void BulkInt_Sys(int v);
  void BulkWrite_Sys();
  int ReadInt_Sys();
  int ReadByte_Sys();
  char* ReadString_Sys();
  int FilePos_Sys();
  void FileSeek_Sys(int offset);
  void CloseFile_Sys();
  int ReadIntb_Sys();

  // HTTP.
  int URLData(std::string host, std::string pathAndPayload);
  int URLDataOld(std::string host, std::string pathAndPayload);
  std::string SystemUsername();

  // Log.
  char* fstrSys(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void Debuglog(const char* text);
};

extern VORNSys ASys;
