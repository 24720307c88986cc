// Save files: the settings file, the checksummed score file and the
// player identity, saved a slice per step and loaded once at start-up.
#include <cstdio>
#include <cstring>

#include "MyGame.h"

// Two fixed-size files hold everything the game remembers: "Settings.sav"
// (settings 0..99 and the key bindings) and the score file (settings
// 100..199 and the score table, guarded by running checksums keyed by the
// player identity). Saving is spread over 60 update steps so that the game
// never stalls on the disk.

namespace {

const int kEndOfFile = -37171;  // what ReadInt yields past the end
const int kMissing = -37170;    // settings below this were never stored
const int kControls = 16;
const int kBindingRows = 64;
const int kGroup = 37;           // a group checksum follows every index i with i % 37 == 1
const int kChunk = 1100;         // score values written per save step
const int kFirstGroupEnd = 416;  // settings, S and the first two values with their checksum
const int kGroupBytes = 152;     // 37 values and one checksum

struct Keys {
  int k1, k2, k3;
};

// The keys follow the identity, so a file copied from another installation
// (or a reset identity) no longer matches its checksums.
Keys ChecksumKeys(const MyGame& g) {
  return Keys{g.Setting[SET_UserIdDate] % 5 + 3, g.Setting[SET_UserIdTime] % 4 + 4,
              g.GameNum % 6 + 2};
}

// One step of a running checksum: 32-bit wrap-around, then the remainder in
// single precision. Large sums lose their low bits to the float on purpose:
// files written by every earlier version were checked this way.
int ChecksumStep(MyGame& g, unsigned sum, float modulus) {
  float f = (float)(int)sum;
  return (int)g.Mod(f, modulus);
}

int SettingsStep(MyGame& g, const Keys& k, int sum, int i, int v) {
  unsigned t = ((unsigned)g.GameNum + (unsigned)v) * (unsigned)k.k1 +
               ((unsigned)k.k2 + (unsigned)i) * (unsigned)k.k3 + (unsigned)sum;
  return ChecksumStep(g, t, 37171652.0f);
}

int ScoreStep(MyGame& g, const Keys& k, int sum, int i, int v) {
  if (v == 0) return sum;
  unsigned t = (unsigned)k.k1 * ((unsigned)g.GameNum + (unsigned)v) +
               ((unsigned)k.k3 + (unsigned)i) * (unsigned)k.k2 + (unsigned)sum;
  return ChecksumStep(g, t, 37961356.0f);
}

// Check value of the identity in the settings (A) and of its copy in the
// score file (B).
int IdentityCheck(const int* s) {
  return s[SET_UserIdDate] % 37171 + s[SET_UserIdTime] % 17021 + s[SET_UserIdRandom] % 53496;
}
int CopyCheck(const int* s) {
  return s[SET_CopyDate] % 53496 + s[SET_CopyTime] % 37171 + s[SET_CopyRandom] % 17021;
}

// The score file keeps a checked copy of the identity. When the settings
// file is missing or lost its identity, the copy brings it back, so that
// the scores it guards still pass their checks instead of being cleared.
void RestoreIdentity(MyGame& g) {
  int* s = g.Setting;
  if (s[SET_UserIdDate] != 0 || s[SET_UserIdTime] != 0 || s[SET_UserIdRandom] != 0) return;
  if (s[SET_CopyDate] == 0 && s[SET_CopyTime] == 0 && s[SET_CopyRandom] == 0) return;
  if (s[SET_CopyCheck] != CopyCheck(s)) return;
  s[SET_UserIdDate] = s[SET_CopyDate];
  s[SET_UserIdTime] = s[SET_CopyTime];
  s[SET_UserIdRandom] = s[SET_CopyRandom];
  s[SET_UserIdCheck] = IdentityCheck(s);
  g.Debuglog(LOG_RestoredUser);
}

int Clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

// A damaged or hand-edited file must never push a value the game could not
// have written into a table index or the picture.
void BringIntoRange(MyGame& g) {
  int* s = g.Setting;
  s[SET_SFXVolume] = Clamp(s[SET_SFXVolume], 0, 10);
  s[SET_MusicVolume] = Clamp(s[SET_MusicVolume], 0, 10);
  s[SET_Overscan] = Clamp(s[SET_Overscan], 0, 10);
  const int toggles[] = {SET_InvertY, SET_DebugStats, SET_LessMotion};
  for (int t : toggles)
    if (s[t] != 0 && s[t] != 1) s[t] = 0;
  if (g.PlayCount < 0) g.PlayCount = 0;
  g.ModeCursor = Clamp(g.ModeCursor, 1, 3);
}

// The spinning indicator in the bottom-right corner while a save runs.
void DrawSaveIndicator(MyGame& g, int step) {
  float x = g.jscrWide - 24;
  float y = g.jscrHigh - 24;
  g.ResetDraw();
  g.SetCol(255, 255, 255);
  g.Alpha(0.5f);
  g.SetRot(2.0f * step);
  g.SetDepth(0.5f);
  g.Rect(x, y, 12);
  g.SetCol(0, 0, 0);
  g.Alpha(0.5f);
  g.SetRot(-3.0f * step);
  g.SetDepth(0.7f);
  g.Rect(x, y, 10);
  float a = 4.0f * step;
  const float depth[3] = {0.3f, 0.6f, 0.9f};
  for (int n = 0; n < 3; n++) {
    float p = 120.0f * n;
    g.SetCol(n == 0 ? 255 : 0, n == 1 ? 255 : 0, n == 2 ? 255 : 0);
    g.Alpha(0.75f);
    g.SetDepth(depth[n]);
    g.Rect(x + 16 * g.Sin(3 * a + p), y - 16 * g.Cos(a + p), 6);
  }
}

}  // namespace

std::string MyGame::ScoreFileName() {
  // Characters that trouble shells, URLs or file systems become "_"; bytes
  // outside plain ASCII are left out.
  static const char kReplaced[] = "&`\"<>#^{}|%?+$, /\\";
  std::string title;
  for (const char* c = GameTitle; *c; c++) {
    unsigned char u = (unsigned char)*c;
    if (u >= 128) continue;
    title += strchr(kReplaced, *c) ? '_' : *c;
  }
  return std::string(fstr("Save_%i_%s.sav", GameNum, title.c_str()));
}

std::string MyGame::UserIdText() {
  return Strip(
      SixDigitString(Setting[SET_UserIdDate], Setting[SET_UserIdTime], Setting[SET_UserIdRandom]));
}

void MyGame::Save() { SavePending = 1; }

void MyGame::SaveBit() {
  if (SavePending == 0) return;
  Keys k = ChecksumKeys(*this);
  DrawSaveIndicator(*this, SavePending);
  SavePending++;
  int step = SavePending;

  if (step == 2) {
    WriteFile("Settings.sav");
  } else if (step == 3) {
    for (int i = 0; i < kStoredSettings; i++) WriteInt(Setting[i]);
  } else if (step >= 10 && step <= 25) {
    int control = step - 10;
    for (int row = 0; row < kBindingRows; row++) WriteInt(KeyValue(control, row));
  } else if (step == 27) {
    CloseFile();
  } else if (step == 29) {
    WriteFile(ScoreFileName());
  } else if (step == 30) {
    int sum = 0;
    for (int i = kStoredSettings; i < kSettingSlots; i++) {
      WriteInt(Setting[i]);
      sum = SettingsStep(*this, k, sum, i, Setting[i]);
    }
    WriteInt(sum);
    SaveChecksum = 0;
  } else if (step >= 31 && step <= 59) {
    BulkClear();
    int first = (step - 31) * kChunk;
    for (int i = first; i < first + kChunk && i < kScoreEntries; i++) {
      int v = (int)(uint32_t)(uint64_t)ScoreData[i];
      BulkInt(v);
      SaveChecksum = ScoreStep(*this, k, SaveChecksum, i, v);
      if (i % kGroup == 1) {
        BulkInt(SaveChecksum);
        SaveChecksum = 0;
      }
    }
    BulkWrite();
  } else if (step >= 61) {
    WriteInt(SaveChecksum);
    CloseFile();
    SavePending = 0;
  }
}

void MyGame::Load() {
  Debuglog(LOG_LoadSettings);
  AskName = 1;
  NameAsked = 0;
  ShowPauseButton = 1;

  if (ReadFile("Settings.sav")) {
    for (int i = 0; i < kStoredSettings; i++) {
      int v = ReadInt();
      if (v >= kMissing) Setting[i] = v;
    }
    // Each binding goes back through SetKey, oldest row first, so the
    // column ends up as it was saved.
    for (int control = 0; control < kControls; control++) {
      for (int row = 0; row < kBindingRows; row++) {
        int v = ReadInt();
        if (v >= kMissing) SetKey(control, v);
      }
    }
    CloseFile();
  }

  if (Setting[SET_UserIdCheck] != IdentityCheck(Setting)) {
    fputs("A", stdout);
    fflush(stdout);
    Setting[SET_UserIdDate] = Setting[SET_UserIdTime] = Setting[SET_UserIdRandom] = 0;
  }

  Debuglog(LOG_LoadScores);
  bool bad = false;
  if (ReadFile(ScoreFileName())) {
    for (int i = kStoredSettings; i < kSettingSlots; i++) Setting[i] = ReadInt();
    RestoreIdentity(*this);
    Keys k = ChecksumKeys(*this);
    ReadInt();  // settings checksum: not compared, older files rely on that
    FileSeek(404);
    int sum = 0;
    for (int i = 0; i < kScoreEntries; i++) {
      int v = ReadInt();
      sum = ScoreStep(*this, k, sum, i, v);
      // Past the end of a short file the entries stay empty rather than
      // showing the end marker as a score.
      ScoreData[i] = v == kEndOfFile ? 0 : (int64_t)v;
      if (i % kGroup == 1) {
        int stored = ReadInt();
        if (stored != sum && stored != kEndOfFile) {
          if (!bad) Debuglog(LOG_ChecksumError);
          bad = true;
        }
        int group = (i - 1) / kGroup + 1;
        FileSeek((group - 1) * kGroupBytes + kFirstGroupEnd);
        sum = 0;
      }
    }
    ReadInt();  // trailing checksum: not compared
    CloseFile();
  }

  if (Setting[SET_UserIdDate] == 0 && Setting[SET_UserIdTime] == 0 &&
      Setting[SET_UserIdRandom] == 0) {
    Setting[SET_UserIdDate] = Date_Year() * 10000 + Date_Month() * 100 + Date_Day();
    Setting[SET_UserIdTime] = Time_Hour() * 10000 + Time_Minute() * 100 + Time_Second();
    SeedRnd();
    for (int n = 0; n < 100; n++) Rnd(10);
    Setting[SET_UserIdRandom] = (int)((Mills() % 1000) * 10000 + Rnd(1000, 9999));
    Setting[SET_UserIdCheck] = IdentityCheck(Setting);
    Debuglog(LOG_ResetUser);
  }

  if (bad) {
    Debuglog(LOG_ClearingScoreboard);
    for (int i = kStoredSettings; i < kSettingSlots; i++) Setting[i] = 0;
    for (int i = 0; i < kScoreEntries; i++) ScoreData[i] = 0;
  }

  Setting[SET_CopyDate] = Setting[SET_UserIdDate];
  Setting[SET_CopyTime] = Setting[SET_UserIdTime];
  Setting[SET_CopyRandom] = Setting[SET_UserIdRandom];
  Setting[SET_CopyCheck] = CopyCheck(Setting);

  if (ModeCursor == 0) ModeCursor = 1;
  BringIntoRange(*this);

  Debuglog(fstr(LOG_UserId "%s'", UserIdText().c_str()));
}
