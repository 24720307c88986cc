// VORNCore: the game-facing API of VORNFrame. Drawing, text, input, sound,
// files, random numbers, math and string helpers, as short command-like
// calls. The game class derives from it; the one game object is ThisGame.
#pragma once

#include <sys/time.h>

#include <cstdint>
#include <string>

#include "../platform/VORNSys.h"
#include "VORNKeys.h"
#include "VORNLogText.h"

// The framework's not-found result of its text lookups.
#define VORN_MISSING "-=+=-"

// Clock of the game loop (milliseconds since Begin) and start-up values.
extern struct timeval starttick;
// Set to the current time of day by every Mills call; Mills measures the time since starttick,
// which Begin sets.
extern struct timeval curtick;
// Holds a clock() reading, which is processor time in CLOCKS_PER_SEC units rather than
// milliseconds. Begin takes it, each SetNum takes it again, and StartTick returns it.
extern int GameStartTime;
extern int RenderThread;
extern int TempstrUse;
extern int NewFontStyle;
extern int fontw[262];

// Seeded generator state (32-bit wrap-around).
extern int jRand_Seed, jRand_Count, jRand_Bit, jRand_Plus, jRand_Out;
extern int jRand_tSeed;
extern const unsigned char jRand_Txt[256];

// Most calls hand their work to the platform object ASys. Drawing calls only append records to
// ASys.DrawList for the renderer to replay. Begin must come first: it starts the Mills clock, sets
// GameNum and the start flags, starts the platform with ASys.SysInit and seeds the generator.
// Terminate closes the platform and prints the closing lines.
class VORNCore {
 public:
  // ---- Program spine -----------------------------------------------------
  char GameTitle[1024];
  // Chooses the game's data folder: sound effects load from home/Data/GameNum/audio. Begin and
  // SetNum set it.
  int GameNum;
  // Scales every PlaySFX volume. The forms with a vol argument multiply vol by SFXVol, so SFXVol
  // 0.5 with vol 0.5 plays at 0.25.
  float SFXVol;
  float MusicVol;
  // Begin sets Active, MixJoy and ShowFPS to 1 and ScreenshotMode to 0.
  int Active;
  int GameBreak;
  int ShowFPS;
  int ScreenshotMode;
  int MixJoy;
  // Root of the data paths; LoadSFX builds its file names as home followed by /Data/.
  char home[4098];
  // Where save files and screenshots go when the program folder cannot take
  // them; empty while they go beside the program (see PickSaveDir).
  char SaveDir[4098];
  // When above zero, CLSGradient widens its quad's margin past the virtual screen from 8 to 128.
  float OverscanLevel;
  float jscrWide, jscrHigh;

  // ---- Rates and screen copies kept by input and renderer ---------------
  int UpdateRate, UpdateRateTick;
  int RenderRate, RenderRateTick;
  int PolyShown;
  int VirtW, VirtH;
  int ScreenW, ScreenH;

  // ---- Scrambling ------------------------------------------------------------
  char GameKey[1024];
  signed char GameScramble[64];

  // ---- Temporary strings -------------------------------------------------------
  char Tempstr[30][16384];

  // ---- Collision -------------------------------------------------------------------
  float LastColPointX, LastColPointY;

  // Start and stop.
  void Begin(int num, std::string title);
  // Calls ASys.Close first, then prints the run time from Mills as minutes:seconds, so 125000 ms
  // prints 2:05.
  void Terminate();
  // Wall-clock milliseconds since Begin, from two gettimeofday readings turned into 64-bit
  // millisecond counts. The difference is cut to 32 bits and then read as int, so a difference of
  // 2^31 ms or more comes out negative.
  int Mills();
  // Returns GameStartTime, which is in clock() units and cannot be compared with Mills
  // milliseconds.
  int StartTick();
  // Sleeps for ms milliseconds through usleep; zero or a negative value returns at once.
  void Rest(int ms);
  // Restarts GameStartTime and changes GameNum, which switches the data folder, then calls
  // Rescramble.
  void SetNum(int n);
  int GetNum();

  // Log.
  int Debuglog(const char* text);
  int DebugLog(const char* text);
  int Debug(const char* text);
  int Print(const char* text);

  // Strings, numbers and dates.
  char* fstr(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void tstr(const char* format, ...) __attribute__((format(printf, 2, 3)));
  std::string Hex(int v);
  int HexToInt(std::string s);
  std::string Bin(int v);
  int BinToInt(std::string s);
  int StrToInt(std::string s);
  int ToInt(std::string s);
  std::string nth(int n);
  std::string Left(std::string s, int n);
  std::string Right(std::string s, int n);
  std::string Mid(std::string s, int start, int n);
  std::string Trim(std::string s);
  std::string Strip(std::string s);
  std::string LeftPad(std::string s, unsigned n, char fill);
  std::string RightPad(std::string s, unsigned n, char fill);
  std::string iniLeft(std::string s);
  std::string iniRight(std::string s);
  std::string Split(std::string s, char sep, int n);
  int SplitCount(std::string s, char sep);
  long SixDigitString(std::string s);
  std::string SixDigitString(long a);
  std::string SixDigitString(long a, long b);
  std::string SixDigitString(long a, long b, long third);
  int Date_Day();
  int Date_Month();
  int Date_Year();
  int Time_Hour();
  int Time_Minute();
  int Time_Second();
  std::string Date_str();
  std::string Time_str();
  std::string DateTime_str();
  std::string DateTime_file();
  std::string DateTime_fileb();

  // Random numbers.
  void SeedRnd(int s);
  void SeedRnd();
  float Rnd(float lo, float hi);
  float Rnd(float hi);
  int Rand(float lo, float hi);
  int Rand(float hi);
  float tRnd(float lo, float hi);
  float tRnd(float hi);
  int tRand(float lo, float hi);
  int tRand(float hi);

  // Math and collision.
  float Sin(float d);
  float Cos(float d);
  float Atan2(float y, float x);
  float aTan2(float y, float x);
  float Atan2(float x1, float y1, float x2, float y2);
  float aTan2(float x1, float y1, float x2, float y2);
  float Mod(float a, float b);
  float Abs(float a);
  int Abs(int a);
  float Pyth(float a, float b);
  float Dist(float x1, float y1, float x2, float y2);
  float WhichWayDoIGo(float from, float to);
  float WhichWayDoIGo(float from, float to, float lo, float hi);
  int SpiralAt(int x, int y, int w, int h);
  int Collide_Point_Circle(float px, float py, float cx, float cy, float r);
  int Collide_Circle_Circle(float x1, float y1, float r1, float x2, float y2, float r2);
  int Collide_Line_Line(float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                        float y4);
  int Collide_Rect_Rect(float x1, float y1, float w1, float h1, float x2, float y2, float w2,
                        float h2);
  int Collide_Rect_Rect_Complex(float x1, float y1, float w1, float h1, float x2, float y2,
                                float w2, float h2);

  // Drawing state.
  void ResetDraw();
  void SetSize(float s);
  // Stores sx/ViewScale and the negated sy/ViewScale. Recording multiplies by ViewScale again, so
  // after SetSize(2) a Rect(x, y, 10, 10) records a size of 20 by -20.
  void SetSize(float sx, float sy);
  // Copied into every record's state, and used by Tri and Tri_Fix to turn their corners.
  void SetRot(float a);
  // Sets the thickness that Line draws with; Thick, Width, SetLineWidth and SetLineThick all call
  // this form.
  void SetLineThickness(float t);
  void Thick(float t);
  void Width(float t);
  void SetLineWidth(float t);
  void SetLineThick(float t);
  // Sets red, green and blue in both colour A and colour B, each clamped to 0..255; alpha keeps
  // its value.
  void SetCol(float r, float g, float b);
  void SetCol(float r, float g, float b, float a);
  // Takes colour channels in 0..255 but alphas in 0..1; each alpha is scaled by 255 before
  // clamping.
  void SetGradient(float r1, float g1, float b1, float a1, float r2, float g2, float b2, float a2);
  // Takes 0..1 and stores 255 times it in both colours, so 0.5 stores 127.5 and 2 clamps to 255.
  void Alpha(float a);
  void SetAlpha(float a);
  // Sets the palette colour n modulo 10 at full alpha.
  void Ink(int n);
  void InkRot(float h);
  void InkRot(float h, float s);
  void InkRot(float h, float s, float v);
  // Hue is taken modulo 360 and split into sectors of 60. A saturation at or below 0 gives grey at
  // 255*v. Alpha is always set to full.
  void HSV2RGB(double h, double s, double v);
  void SetDepth(float d);
  void SetDepth(float a, float b);
  void Depth(float d);
  void Depth(float a, float b);
  // Reads drawing-state slot i for i from 0 to 30; any other index gives 0.
  float GetCol(int i);
  void SetCLS(float r, float g, float b);
  void CLS(float r, float g, float b);
  // Moves only the target clear colour; a fade value below 1 is stored as 1.
  void FadeCLS(float r, float g, float b, float d);
  // Sets the clear colour from p, with the second and third channels using p+120 and p+240, each
  // swinging around hi by hi-lo.
  void SetCLSRot(float p, float lo, float hi);
  void SetBlend(int m);

  // Recording.
  void Rect(float x, float y, float w, float h);
  // x, y is the centre, and w, h are scaled by the SetSize factors.
  void Rect(float x, float y, float s);
  void Plot(float x, float y);
  void Rect_UL(float x, float y, float s);
  void Rect_UL(float x, float y, float w, float h);
  void Oval(float x, float y, float w, float h);
  // r is a radius, recorded as an oval of 2r by 2r.
  void Oval(float x, float y, float r);
  void Circle(float x, float y, float r);
  void Circle(float x, float y, float w, float h);
  void Oval_UL(float x, float y, float w, float h);
  void Oval_UL(float x, float y, float r);
  void Circle_UL(float x, float y, float r);
  // Corners are recorded as given, shifted to the virtual centre only, and are not sized or
  // rotated.
  void Quad(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4);
  // Returns the draw count after recording, or the unchanged count when the list is full.
  int FullTri(float x1, float y1, float x2, float y2, float x3, float y3);
  // Places three corners at rot, rot+120 and rot+240 around x, y, spread by w and h through the
  // size factors.
  void Tri(float x, float y, float w, float h);
  // Moves the centre by a distance taken from h and f along the rotation before calling Tri;
  // returns the draw count.
  int Tri_Fix(float x, float y, float w, float h, float f);
  int Fan(float x, float y, float r);
  // Drawn as a quad of the current line thickness laid along the segment.
  void Line(float x1, float y1, float x2, float y2);
  // Covers the virtual screen and a margin with a quad in the gradient colours. The gradient stays
  // in the drawing state afterwards.
  void CLSGradient(float r1, float g1, float b1, float a1, float r2, float g2, float b2, float a2);
  // Stamps the current colours, rotation, half thickness and depths into the record that starts at
  // DrawList index i.
  void Getdef(int i);

  // Hand-over and frame.
  void BufferGame();
  void RenderGame(float& w, float& h);
  void SetWindow(int w, int h);
  void FlipFullscreen();
  void Set3DS(int v);

  // Images.
  void LoadImg(int slot, std::string name, int size);
  void LoadImgFull(int slot, std::string name, int size);
  void DrawImg(int img, float x, float y);
  void DrawImg(int img, float x, float y, int frame);
  int DrawImg(int img, float x, float y, int frame, float k);
  void DrawBlur(int img, float x, float y);
  void DrawBlur(int img, float x, float y, int frame);
  int QuadImg(int img, float x1, float y1, float x2, float y2, float x3, float y3, float x4,
              float y4, int frame);
  void Smooth(int n);
  void SetSmooth(int n);

  // Fonts and text.
  void LoadFont(int slot, std::string name);
  void NewLoadFont(int slot, std::string name, std::string widths);
  int SetFont(int slot);
  void Text(float x, float y, std::string s, float a, float k);
  void Text(float x, float y, std::string s);
  void Text(float x, float y, std::string s, float a);
  void Text(float x, float y, int n);
  void Text(float x, float y, int n, float a);
  void Text(float x, float y, int n, float a, float k);
  void Text(float x, float y, float f);
  void Text(float x, float y, float f, float a);
  void Text(float x, float y, float f, float a, float k);
  void Text(float x, float y, char ch, float a, float k);
  void Text(float x, float y, char ch);
  void Text(float x, float y, char ch, float a);
  float StringWidth(std::string s);
  float StringWidth(char ch);
  float CharWidth(char ch);

  // Pixel buffers and screenshots.
  void CreateBuffer(int slot, int size);
  // Fills the buffer with black at alpha 0.
  void BufferCLS(int slot);
  void BufferFill(int slot, int r, int g, int b, int a);
  // Draws with colour B of the drawing state, passing red, green and blue first and alpha last.
  void BufferLine(int slot, float x1, float y1, float x2, float y2);
  void BufferPlot(int slot, float x, float y);
  void BufferTile(int dst, int src, float x, float y, int frame);
  // Returns -1 and logs a line while image slot 102 holds no snapshot. Otherwise it records that
  // image at the current size factors and returns the new draw count, or the old count when the
  // list is full.
  int DrawBuffer();
  void CopyBuffer();
  void TakeScreenshot();

  // Input.
  void PollInput(int invertY);
  int PlayKey(int code);
  int PlayKeyAll(int code);
  float Joy(int v);
  void SetJoy(int v, float x);
  std::string KeyName(int code);
  void LockForGet();
  int GetKey();
  void FlushKeys();
  void SetKey(int v, int code);
  int KeyValue(int v, int row);
  float StickX();
  float StickY();
  int JoyDown(int b);
  int JoyDown(int b, int j);
  float JoyAxis(int a);
  float JoyAxis(int a, int j);
  float MouseX();
  float MouseY();
  float MouseX(int p);
  float MouseY(int p);
  int MouseDown();
  int MouseDown(int p);
  int MouseDown_Alt();
  int MouseDown_Alt(int p);
  int MouseHeld();
  int MouseHeld(int p);
  float TouchX();
  float TouchY();
  float TouchX(int p);
  float TouchY(int p);
  int TouchDown();
  int TouchDown(int p);
  int TouchDown_Alt();
  int TouchDown_Alt(int p);
  int TouchHeld();
  int TouchHeld(int p);
  int mdall();
  int MouseIn(float x, float y, float w, float h);
  int MouseIn_Centered(float cx, float cy, float w, float h);
  int MouseIn_Radius(float x, float y, float r);
  void BumpCursor();
  int Button(int img, float x, float y, int frame);

  // Sound effects.
  void LoadSFX(int slot);
  // Turns backslashes into slashes and appends .wav unless the name already ends in .wav, .Wav or
  // .WAV. With GameNum 3, "boom" loads home/Data/3/audio/boom.wav.
  void LoadSFX(int slot, std::string name);
  // Plays at SFXVol with a pitch from tRnd between 0.8 and 1.2, with no pan and no loop.
  void PlaySFX(int slot);
  void PlaySFX(int slot, float pitch);
  // vol is relative: the volume played is SFXVol times vol.
  void PlaySFX(int slot, float pitch, float vol);
  void PlaySFX(int slot, float pitch, float vol, float pan);
  void PlaySFX(int slot, float pitch, float vol, float pan, int loop);

  // Music.
  void PlayMusic(std::string name);
  void PlayMusic(std::string name, int loop);
  void StopMusic();
  void MusicHandler();
  void MusicPitch(float p);
  void MusicVolume(float v);
  void MusicPan(float p);

  // Files. Names are taken in the save folder: home, or SaveDir when the
  // program folder is read-only.
  void PickSaveDir();
  const char* SaveHome();
  int WriteFile(std::string name);
  int ReadFile(std::string name);
  void WriteInt(int v);
  void WriteByte(char c);
  void WriteBytes(char* p, int n);
  void WriteString(std::string s);
  void WriteLine(std::string s);
  void BulkClear();
  void BulkInt(int v);
  void BulkWrite();
  int ReadInt();
  int ReadByte();
  std::string ReadLine();
  int ReadString();
  int FilePos();
  void FileSeek(int offset);
  void CloseFile();

  // Scrambling, checksums and encodings.
  void SetTitle(std::string title);
  std::string GetTitle();
  void SetKeyword(std::string key);
  void Rescramble();
  std::string ScrambleTxt(std::string text);
  std::string UnscrambleTxt(std::string text);
  int Checksum(std::string text, int seed);
  int Checksum(std::string text);
  char Char64(int n);
  char Char64b(int n);
  int Int64(char ch);
  int Int64b(char ch);
  std::string Char64x4(long n);
  int Int64x4(const char* p);
  std::string JNKrunch(std::string text);
  std::string JuNKrunch(std::string text);

  // Online.
  std::string GetURL(std::string host, std::string path, std::string payload);
  int OpenBrowser(std::string url);
  std::string MyName();
};
