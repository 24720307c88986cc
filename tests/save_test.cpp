// The settings file and the score file: the incremental saver, the loader
// with its checks, the player identity and the file names.
#include <gtest/gtest.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "VORNSysInternal.h"

namespace {

using Bytes = std::vector<unsigned char>;

// The score file's name follows GameNum 604 and the title "Classic Thornhop" set in SetUp, so the
// two must change together.
const char kSettings[] = "Settings.sav";
const char kScores[] = "Save_604_Classic_Thornhop.sav";
// 100 settings, then 16 columns of 64 bindings, four bytes each: (100 + 1024) * 4 = 4496.
const long kSettingsSize = 4496;
// 100 settings, one settings checksum, 22000 scores, 595 group checksums (one after each index i
// with i % 37 == 1, the last after 21979) and one trailing checksum: 22697 ints of four bytes
// each.
const long kScoresSize = 90788;

// ---- The file format, written out independently of the game's saver ---------

int IdentityA(const int* s) { return s[24] % 37171 + s[25] % 17021 + s[26] % 53496; }
// IdentityA checks the identity in slots 24..26 (stored in slot 27); IdentityB checks its copy in
// 124..126 (stored in 127), with the moduli in the other order. C++ % truncates toward zero, so a
// negative part gives a negative remainder.
int IdentityB(const int* s) { return s[124] % 53496 + s[125] % 37171 + s[126] % 17021; }

// Keys mixed into every checksum. With the fixture's identity, k1 = 20240131 % 5 + 3 = 4 and k2 =
// 235959 % 4 + 4 = 7. k3 = 604 % 6 + 2 = 6 depends only on the game number.
struct FormatKeys {
  int k1, k2, k3;
  explicit FormatKeys(const int* s) : k1(s[24] % 5 + 3), k2(s[25] % 4 + 4), k3(604 % 6 + 2) {}
};

// 32-bit wrap-around sum, rounded to single precision, single-precision
// remainder, truncated.
int Reduce(uint32_t sum, float modulus) {
  // The int32 cast makes a wrapped sum at or above 2^31 negative. fmod keeps the dividend's sign,
  // so such a remainder is negative too, and the int cast truncates it.
  float f = (float)(int32_t)sum;
  return (int)std::fmod(f, modulus);
}

// Chains over slots 100..199, the settings kept in the score file. Each step's remainder feeds the
// next step's sum.
int SettingsSum(const int* s, const FormatKeys& k) {
  int sum = 0;
  for (int i = 100; i < 200; i++) {
    uint32_t t = (uint32_t)(604 + s[i]) * (uint32_t)k.k1 + (uint32_t)(k.k2 + i) * (uint32_t)k.k3 +
                 (uint32_t)sum;
    sum = Reduce(t, 37171652.0f);
  }
  return sum;
}

// A zero score leaves the running sum unchanged, so a group of empty scores has checksum 0.
int ScoreSum(int sum, int i, int v, const FormatKeys& k) {
  if (v == 0) return sum;
  uint32_t t =
      (uint32_t)k.k1 * (uint32_t)(604 + v) + (uint32_t)(k.k3 + i) * (uint32_t)k.k2 + (uint32_t)sum;
  return Reduce(t, 37961356.0f);
}

// Little-endian: low byte first, the order GetInt reads back.
void PutInt(Bytes& b, int v) {
  uint32_t u = (uint32_t)v;
  for (int k = 0; k < 4; k++) b.push_back((unsigned char)(u >> (8 * k)));
}

// The caller must keep at + 3 inside b.
int GetInt(const Bytes& b, size_t at) {
  return (int)((uint32_t)b[at] | (uint32_t)b[at + 1] << 8 | (uint32_t)b[at + 2] << 16 |
               (uint32_t)b[at + 3] << 24);
}

// Slots 0..99 come first, then the bindings column by column, so binding (c, r) lies at byte 400 +
// 4 * (c * 64 + r).
Bytes SettingsFile(const int* s, const int bindings[16][64]) {
  Bytes b;
  for (int i = 0; i < 100; i++) PutInt(b, s[i]);
  for (int c = 0; c < 16; c++)
    for (int r = 0; r < 64; r++) PutInt(b, bindings[c][r]);
  return b;
}

// The first group is scores 0 and 1, then 37 scores each (2..38, 39..75, ...). Each group is
// followed by its checksum, and the sum restarts at zero after it. The last PutInt writes the
// checksum of the partial group 21980..21999.
Bytes ScoreFile(const int* s, const std::vector<int>& scores) {
  FormatKeys k(s);
  Bytes b;
  for (int i = 100; i < 200; i++) PutInt(b, s[i]);
  PutInt(b, SettingsSum(s, k));
  int sum = 0;
  for (int i = 0; i < 22000; i++) {
    PutInt(b, scores[i]);
    sum = ScoreSum(sum, i, scores[i], k);
    if (i % 37 == 1) {
      PutInt(b, sum);
      sum = 0;
    }
  }
  PutInt(b, sum);
  return b;
}

// Byte offset of score value i in the score file.
size_t ScoreOffset(int i) { return 404 + 4 * ((size_t)i + (i >= 2 ? (i - 2) / 37 + 1 : 0)); }

// Six letters per identity part, five bits each, spaces for anything that is
// not a capital; the identity text drops the spaces.
std::string IdText(long a, long b, long c) {
  std::string out;
  for (long v : {a, b, c})
    for (int k = 0; k < 6; k++) {
      // Field k of v starts at bit 25 - 5k, so six fields cover bits 0..29. Adding 64 maps field
      // values 1..26 to 'A'..'Z'; 0 and 27..31 are dropped.
      int ch = (int)((v >> (25 - 5 * k)) & 31) + 64;
      if (ch >= 'A' && ch <= 'Z') out += (char)ch;
    }
  return out;
}

// A complete, consistent pair of files as an earlier run would have left.
struct Fixture {
  // Mirrors Setting. The identity sits in slots 24..27 and its copy in 124..127. Each check must
  // be computed after the three parts it covers.
  int s[200] = {};
  int bindings[16][64] = {};
  std::vector<int> scores = std::vector<int>(22000, 0);

  Fixture() {
    s[0] = 3;
    s[1] = 9;
    s[10] = 1;
    s[20] = 4;
    s[22] = 1;
    s[23] = 1;
    s[24] = 20240131;
    s[25] = 235959;
    s[26] = 5551234;
    // Computed only after slots 24..26 are set. Changing any of them without recomputing makes the
    // identity fail its check.
    s[27] = IdentityA(s);
    s[50] = 0x0D0C;
    s[99] = -17;
    // Slot 100 loads back as PlayCount; the tests expect 42.
    s[100] = 42;
    s[101] = 3;
    s[150] = 123456789;
    s[199] = -9;
    // The score file carries this copy. The loader takes the identity back from it when the
    // settings file loses its own.
    s[124] = s[24];
    s[125] = s[25];
    s[126] = s[26];
    s[127] = IdentityB(s);
    // Every fixture binding lies in rows 48..63. The saver test relies on this and copies only
    // those rows into redef.
    bindings[0][63] = 265;   // Up arrow
    bindings[0][62] = 87;    // W
    bindings[0][61] = 600;   // controller 2, button 0
    bindings[10][63] = 32;   // Space
    bindings[10][48] = 90;   // Z, the oldest of a full column
    bindings[10][49] = 513;  // controller 1, button 13
    bindings[15][55] = 78;   // N
    scores[1] = 7;
    scores[20] = 1500;
    scores[21] = 1200;
    scores[25] = 1200;
    scores[38] = 99;
    scores[40] = 123456789;  // above 2^24: the checksum loses low bits
    scores[41] = -5;
    scores[79] = 31337;
    scores[21979] = 5;
    scores[21999] = 77;
  }

  // Writes both files with checksums that match, replacing whatever an earlier case left.
  void Write(const std::string& dir) const {
    ts::WriteBytes(dir + "/" + kSettings, SettingsFile(s, bindings));
    ts::WriteBytes(dir + "/" + kScores, ScoreFile(s, scores));
  }
};

class Save : public ::testing::Test {
 protected:
  // The temporary folder serves as the home folder. starttick is reset to now, and the 800 by 600
  // screen decides where the save indicator is drawn.
  void SetUp() override {
    ts::SetHome(dir.Path());
    gettimeofday(&starttick, nullptr);
    ThisGame.GameNum = 604;
    snprintf(ThisGame.GameTitle, sizeof(ThisGame.GameTitle), "Classic Thornhop");
    ThisGame.jscrWide = 800;
    ThisGame.jscrHigh = 600;
    Defaults();
  }

  // A test may stop in the middle of a save, with a file of its folder still
  // open; the next test's first file call would close it after the folder is
  // gone and report a failed write of its own. Finish it while it can.
  void TearDown() override {
    // Hides the write errors this late finish may log.
    ts::StdoutCapture quiet;
    // Returns at once when no save is pending.
    RunSaver();
    ThisGame.CloseFile();
  }

  // What the start-up sets before loading.
  void Defaults() {
    // Tests that load more than once call this between loads, so each load starts from the same
    // state.
    ThisGame.SettingDefaults();
    for (int i = 0; i < 22000; i++) ThisGame.ScoreData[i] = 0;
    ASys.ClearKeys();
    // Default bindings in columns 0, 8 and 10; column 10 gets two.
    ThisGame.SetKey(0, 265);
    ThisGame.SetKey(8, 257);
    ThisGame.SetKey(10, 32);
    ThisGame.SetKey(10, 500);
  }

  std::string LoadAndLog() {
    ts::StdoutCapture out;
    ThisGame.Load();
    return out.Text();
  }

  int RunSaver() {
    int calls = 0;
    // Each SaveBit call is one step. The cap of 1000 calls keeps a saver that never finishes from
    // hanging the test.
    while (ThisGame.SavePending > 0 && calls < 1000) {
      ThisGame.SaveBit();
      calls++;
    }
    return calls;
  }

  std::string Path(const char* name) { return dir.File(name); }

  ts::TempDir dir;
};

bool Has(const std::string& log, const std::string& line) {
  // The loader prints each log line after "> ", so this matches whole lines only.
  return log.find("> " + line + "\n") != std::string::npos;
}

}  // namespace

// ---- Names and identity text ----------------------------------------------------

TEST_F(Save, ScoreFileNameReplacesTroublesomeCharactersAndDropsHighBytes) {
  struct Case {
    const char* title;
    const char* name;
  };
  // Each listed troublesome character becomes '_', and so do the space, '/' and '\'. The two UTF-8
  // bytes of the accented letter are dropped, while '!' and the dots stay.
  const Case cases[] = {
      {"Classic Thornhop", "Save_604_Classic_Thornhop.sav"},
      {"a&b`c\"d<e>f#g^h{i}j|k%l?m+n$o,p q", "Save_604_a_b_c_d_e_f_g_h_i_j_k_l_m_n_o_p_q.sav"},
      {"Caf\xc3\xa9 Run!", "Save_604_Caf_Run!.sav"},
      {"../up\\x", "Save_604_.._up_x.sav"},
  };
  for (const Case& c : cases) {
    snprintf(ThisGame.GameTitle, sizeof(ThisGame.GameTitle), "%s", c.title);
    EXPECT_EQ(ThisGame.ScoreFileName(), c.name) << c.title;
  }
  // The number part follows GameNum, not a fixed 604.
  ThisGame.GameNum = 7;
  snprintf(ThisGame.GameTitle, sizeof(ThisGame.GameTitle), "X");
  EXPECT_EQ(ThisGame.ScoreFileName(), "Save_7_X.sav");
}

TEST_F(Save, UserIdTextIsTheThreePartsAsLettersWithoutSpaces) {
  ThisGame.Setting[SET_UserIdDate] = 20240131;
  ThisGame.Setting[SET_UserIdTime] = 235959;
  ThisGame.Setting[SET_UserIdRandom] = 5551234;
  std::string id = ThisGame.UserIdText();
  EXPECT_EQ(id, IdText(20240131, 235959, 5551234));
  EXPECT_EQ(id.find(' '), std::string::npos);
  EXPECT_GT(id.size(), 6u);
  // All-zero parts give only zero fields, which are all dropped, so the text is empty.
  ThisGame.Setting[SET_UserIdDate] = ThisGame.Setting[SET_UserIdTime] =
      ThisGame.Setting[SET_UserIdRandom] = 0;
  EXPECT_EQ(ThisGame.UserIdText(), "");
}

// ---- The saver -----------------------------------------------------------------------

TEST_F(Save, ASaveTakesSixtyStepsAndWritesBothFilesAtTheirExactSizes) {
  // Save only arms the saver with SavePending = 1. The 60 SaveBit calls that follow write the
  // files.
  ThisGame.Save();
  EXPECT_EQ(ThisGame.SavePending, 1);
  for (int n = 0; n < 59; n++) ThisGame.SaveBit();
  EXPECT_GT(ThisGame.SavePending, 0);
  ThisGame.SaveBit();
  EXPECT_EQ(ThisGame.SavePending, 0);
  EXPECT_EQ(ts::FileSize(Path(kSettings)), kSettingsSize);
  EXPECT_EQ(ts::FileSize(Path(kScores)), kScoresSize);
  // No file is left open after the last step.
  EXPECT_EQ(FileOpen, 0);
  ThisGame.SaveBit();  // idle: nothing happens
  EXPECT_EQ(ThisGame.SavePending, 0);
}

TEST_F(Save, SavedFilesMatchTheFormatByteForByte) {
  Fixture f;
  memcpy(ThisGame.Setting, f.s, sizeof(f.s));
  ASys.ClearKeys();
  // redef holds binding (c, r) at index r * 16 + c, that is row by row, unlike the file's column
  // order.
  for (int c = 0; c < 16; c++)
    for (int r = 48; r < 64; r++)
      if (f.bindings[c][r]) ASys.redef[r * 16 + c] = f.bindings[c][r];
  for (int i = 0; i < 22000; i++) ThisGame.ScoreData[i] = f.scores[i];
  ThisGame.ScoreData[3] = 0x100000005LL;  // only the low 32 bits are stored
  f.scores[3] = 5;

  ThisGame.Save();
  EXPECT_EQ(RunSaver(), 60);
  EXPECT_EQ(ts::ReadBytes(Path(kSettings)), SettingsFile(f.s, f.bindings));
  EXPECT_EQ(ts::ReadBytes(Path(kScores)), ScoreFile(f.s, f.scores));
}

TEST_F(Save, AnEmptyScoreTableHasZeroChecksums) {
  ThisGame.Save();
  RunSaver();
  Bytes b = ts::ReadBytes(Path(kScores));
  ASSERT_EQ((long)b.size(), kScoresSize);
  // Every int past the 404-byte header is a score or a checksum, and each is zero for an empty
  // table.
  for (size_t at = 404; at < b.size(); at += 4) ASSERT_EQ(GetInt(b, at), 0) << at;
}

TEST_F(Save, AnOldLongerFileIsOverwrittenFromTheStart) {
  ts::WriteBytes(Path(kSettings), Bytes(kSettingsSize + 8, 0xAB));
  ThisGame.Save();
  RunSaver();
  Bytes b = ts::ReadBytes(Path(kSettings));
  // The saver does not shorten the file: the eight extra filler bytes stay at its end.
  ASSERT_EQ((long)b.size(), kSettingsSize + 8);
  // Slot 0 holds the default 7 from Defaults, and binding (0, 63) the default 265.
  EXPECT_EQ(GetInt(b, 0), 7);
  EXPECT_EQ(GetInt(b, 400 + 4 * 63), 265);
}

TEST_F(Save, ASaveRequestedWhileOneRunsRestartsItAndStillEndsConsistent) {
  ThisGame.ScoreData[20] = 100;
  ThisGame.Save();
  for (int n = 0; n < 40; n++) ThisGame.SaveBit();  // the score file is open, half written
  ThisGame.ScoreData[20] = 2500;
  ThisGame.Setting[SET_SFXVolume] = 2;
  // A second Save resets SavePending to 1, so the saver starts over and takes a full 60 steps
  // more.
  ThisGame.Save();
  EXPECT_EQ(ThisGame.SavePending, 1);
  EXPECT_EQ(RunSaver(), 60);
  EXPECT_EQ(ts::FileSize(Path(kSettings)), kSettingsSize);
  EXPECT_EQ(ts::FileSize(Path(kScores)), kScoresSize);

  // Defaults clears the live values first, so the checks below pass only if the load brought them
  // back.
  Defaults();
  std::string log = LoadAndLog();
  EXPECT_FALSE(Has(log, LOG_ChecksumError)) << log;
  EXPECT_EQ(ThisGame.ScoreData[20], 2500);
  EXPECT_EQ(ThisGame.Setting[SET_SFXVolume], 2);
}

TEST_F(Save, AnUnwritableDirectoryIsReportedAndTheSaverStillFinishes) {
  // A home folder below one that does not exist, so neither file can be opened.
  ts::SetHome(dir.File("missing/dir"));
  ThisGame.Save();
  ts::StdoutCapture out;
  EXPECT_EQ(RunSaver(), 60);
  // One write error per file and nothing else.
  EXPECT_EQ(out.Text(), LOG_WriteFileError "\n" LOG_WriteFileError "\n");
  EXPECT_EQ(FileOpen, 0);
}

TEST_F(Save, EachStepDrawsTheSpinningIndicatorInTheBottomRightCorner) {
  ASys.DrawCount = 0;
  ThisGame.Save();
  ThisGame.SaveBit();
  ThisGame.SaveBit();
  // Five drawings per step.
  ASSERT_EQ(ASys.DrawCount, 10);
  // Each record is kDrawSlots doubles long, so the second step's five records start at record 5.
  const double* r = &ASys.DrawList[5 * kDrawSlots];  // second step: SavePending was 2
  const double white = r[0 * kDrawSlots + 17], black = r[1 * kDrawSlots + 17];
  EXPECT_EQ(white, 255);
  EXPECT_EQ(black, 0);
  EXPECT_FLOAT_EQ(r[0 * kDrawSlots + 18], 4);
  EXPECT_FLOAT_EQ(r[1 * kDrawSlots + 18], -6);
  EXPECT_FLOAT_EQ(r[0 * kDrawSlots + 14], 127.5);
  EXPECT_FLOAT_EQ(r[2 * kDrawSlots + 14], 191.25);
  // Red, green, blue satellites at depths 0.3, 0.6, 0.9.
  EXPECT_EQ(r[2 * kDrawSlots + 15], 255);
  EXPECT_EQ(r[3 * kDrawSlots + 16], 255);
  EXPECT_EQ(r[4 * kDrawSlots + 17], 255);
  EXPECT_FLOAT_EQ(r[4 * kDrawSlots + 21], 0.9);
  for (int n = 0; n < 5; n++) EXPECT_EQ(r[n * kDrawSlots], DK_Rect);
  // The two big squares share one centre 24 units in from the corner; the
  // red one circles it (a = 8 degrees at this step).
  for (int n = 0; n < 2; n++) {
    // 776 and 576 are 800 - 24 and 600 - 24, from the screen size set in SetUp.
    EXPECT_FLOAT_EQ(r[n * kDrawSlots + 1] + rw2, 776);
    EXPECT_FLOAT_EQ(r[n * kDrawSlots + 2] + rh2, 576);
  }
  // At radius 16, the red square's x follows three times the angle (24 degrees) and its y the
  // angle itself.
  EXPECT_NEAR(r[2 * kDrawSlots + 1] + rw2, 776 + 16 * std::sin(24 * M_PI / 180), 1e-3);
  EXPECT_NEAR(r[2 * kDrawSlots + 2] + rh2, 576 - 16 * std::cos(8 * M_PI / 180), 1e-3);
}

// ---- Loading -----------------------------------------------------------------------

TEST_F(Save, AHandBuiltPairLoadsWithEveryValueAndBindingInPlace) {
  Fixture f;
  f.Write(dir.Path());
  std::string log = LoadAndLog();

  EXPECT_FALSE(Has(log, LOG_ChecksumError)) << log;
  EXPECT_FALSE(Has(log, LOG_ResetUser)) << log;
  for (int i = 0; i < 200; i++) EXPECT_EQ(ThisGame.Setting[i], f.s[i]) << "setting " << i;
  for (int i = 0; i < 22000; i++) ASSERT_EQ(ThisGame.ScoreData[i], f.scores[i]) << "score " << i;
  for (int c = 0; c < 16; c++)
    for (int r = 0; r < 64; r++)
      EXPECT_EQ(ThisGame.KeyValue(c, r), f.bindings[c][r]) << c << "/" << r;
  // Load replaces the whole binding table. The default at (8, 63) is gone because the file holds 0
  // there.
  EXPECT_EQ(ThisGame.KeyValue(8, 63), 0);  // a default the file does not have is gone
}

TEST_F(Save, LoadLogsItsStepsAndTheUserId) {
  Fixture f;
  f.Write(dir.Path());
  // Each is preset opposite to what Load is expected to leave, so the checks show that Load set
  // them.
  ThisGame.AskName = 0;
  ThisGame.NameAsked = 1;
  ThisGame.ShowPauseButton = 0;
  std::string log = LoadAndLog();
  size_t a = log.find("> " LOG_LoadSettings "\n");
  size_t b = log.find("> " LOG_LoadScores "\n");
  // The identity line ends with a quote after the letters.
  size_t c = log.find("> " LOG_UserId + IdText(f.s[24], f.s[25], f.s[26]) + "'\n");
  ASSERT_NE(a, std::string::npos) << log;
  ASSERT_NE(b, std::string::npos) << log;
  ASSERT_NE(c, std::string::npos) << log;
  EXPECT_LT(a, b);
  EXPECT_LT(b, c);
  EXPECT_EQ(ThisGame.AskName, 1);
  EXPECT_EQ(ThisGame.NameAsked, 0);
  EXPECT_EQ(ThisGame.ShowPauseButton, 1);
}

TEST_F(Save, WhatTheSaverWritesLoadsBackUnchanged) {
  Fixture f;
  memcpy(ThisGame.Setting, f.s, sizeof(f.s));
  for (int i = 0; i < 22000; i++) ThisGame.ScoreData[i] = f.scores[i];
  ASys.ClearKeys();
  ThisGame.SetKey(3, 263);
  ThisGame.SetKey(3, 65);
  ThisGame.SetKey(3, 702);
  ThisGame.SetKey(11, 340);
  // Copy of the whole binding table, all 1024 entries, to compare after the round trip.
  int before[1024];
  memcpy(before, ASys.redef, sizeof(before));
  ThisGame.Save();
  RunSaver();

  Defaults();
  std::string log = LoadAndLog();
  EXPECT_FALSE(Has(log, LOG_ChecksumError)) << log;
  for (int i = 0; i < 200; i++) EXPECT_EQ(ThisGame.Setting[i], f.s[i]) << i;
  for (int i = 0; i < 22000; i++) ASSERT_EQ(ThisGame.ScoreData[i], f.scores[i]) << i;
  EXPECT_EQ(memcmp(before, ASys.redef, sizeof(before)), 0);
}

TEST_F(Save, OneChangedScoreClearsTheWholeTableWithOneChecksumError) {
  Fixture f;
  f.Write(dir.Path());
  Bytes b = ts::ReadBytes(Path(kScores));
  for (int i : {20, 40}) {  // two groups damaged: still one message
    // ScoreOffset skips the checksums written before score i. For i = 40 these follow scores 1 and
    // 38: (40 - 2) / 37 + 1 = 2, giving 404 + 4 * (40 + 2) = 572.
    size_t at = ScoreOffset(i);
    // Makes sure the offset points at the score before damaging it.
    ASSERT_EQ(GetInt(b, at), f.scores[i]);
    // Flipping the low bit changes the score but not the group checksum stored after it.
    b[at] ^= 1;
  }
  ts::WriteBytes(Path(kScores), b);

  std::string log = LoadAndLog();
  size_t first = log.find("> " LOG_ChecksumError "\n");
  ASSERT_NE(first, std::string::npos) << log;
  // A second search, starting past the first hit, must find nothing.
  EXPECT_EQ(log.find("> " LOG_ChecksumError "\n", first + 1), std::string::npos) << log;
  EXPECT_TRUE(Has(log, LOG_ClearingScoreboard)) << log;
  for (int i = 0; i < 22000; i++) ASSERT_EQ(ThisGame.ScoreData[i], 0) << i;
  EXPECT_EQ(ThisGame.PlayCount, 0);
  EXPECT_EQ(ThisGame.ModeCursor, 1);
  // Every setting kept in the score file is cleared, except the identity copy in 124..127.
  for (int i = 102; i < 200; i++) {
    if (i >= 124 && i <= 127) continue;
    EXPECT_EQ(ThisGame.Setting[i], 0) << i;
  }
  // The identity itself survives and is copied again.
  EXPECT_EQ(ThisGame.Setting[SET_UserIdDate], f.s[24]);
  EXPECT_EQ(ThisGame.Setting[SET_CopyDate], f.s[24]);
  EXPECT_EQ(ThisGame.Setting[SET_CopyCheck], f.s[127]);
}

TEST_F(Save, TheSettingsAndTrailingChecksumsAreNotCompared) {
  Fixture f;
  f.Write(dir.Path());
  Bytes b = ts::ReadBytes(Path(kScores));
  // Byte 400 lies in the settings checksum. The last byte lies in the checksum of scores
  // 21980..21999. The loader compares neither.
  b[400] ^= 0x55;
  b[kScoresSize - 1] ^= 0x55;
  ts::WriteBytes(Path(kScores), b);
  std::string log = LoadAndLog();
  EXPECT_FALSE(Has(log, LOG_ChecksumError)) << log;
  // 77 sits in that last, uncompared group.
  EXPECT_EQ(ThisGame.ScoreData[21999], 77);
}

TEST_F(Save, AScoreFileThatEndsEarlyKeepsWhatItHas) {
  Fixture f;
  f.Write(dir.Path());
  Bytes full = ts::ReadBytes(Path(kScores));
  // Cut inside a group checksum and well inside a value run.
  for (size_t cut : {ScoreOffset(39) - 2, ScoreOffset(1000) + 1}) {
    SCOPED_TRACE(cut);
    Defaults();
    ts::WriteBytes(Path(kScores), Bytes(full.begin(), full.begin() + cut));
    std::string log = LoadAndLog();
    EXPECT_FALSE(Has(log, LOG_ChecksumError)) << log;
    EXPECT_FALSE(Has(log, LOG_ClearingScoreboard)) << log;
    EXPECT_EQ(ThisGame.ScoreData[20], 1500);
    EXPECT_EQ(ThisGame.ScoreData[38], 99);
    EXPECT_EQ(ThisGame.PlayCount, 42);
    // Scores past the cut keep the zeros Defaults gave them.
    EXPECT_EQ(ThisGame.ScoreData[21999], 0);  // missing entries read as empty
    EXPECT_EQ(ThisGame.ScoreData[2000], 0);
  }
}

// A settings file that is missing or lost its identity takes the identity
// back from the checked copy in the score file: the scores survive, and the
// next save writes them again.
TEST_F(Save, ALostSettingsIdentityComesBackFromTheScoreFileAndKeepsTheScores) {
  struct Case {
    const char* what;
    void (*damage)(const std::string& settingsPath);
    bool printsA;
  };
  const Case cases[] = {
      {"missing", [](const std::string& p) { remove(p.c_str()); }, false},
      {"identity check off by one",
       [](const std::string& p) {
         Bytes b = ts::ReadBytes(p);
         // Byte 108 is the low byte of slot 27, the identity check.
         b[27 * 4] ^= 1;
         ts::WriteBytes(p, b);
       },
       true},
      {"identity zeroed",
       [](const std::string& p) {
         Bytes b = ts::ReadBytes(p);
         // Zeroes slots 24..27.
         for (int i = 24 * 4; i < 28 * 4; i++) b[i] = 0;
         ts::WriteBytes(p, b);
       },
       false},
      {"cut before the identity",
       [](const std::string& p) {
         Bytes b = ts::ReadBytes(p);
         // Keeps slots 0..19 only.
         b.resize(4 * 20);
         ts::WriteBytes(p, b);
       },
       false},
      {"empty", [](const std::string& p) { ts::WriteBytes(p, Bytes()); }, false},
      {"filler bytes", [](const std::string& p) { ts::WriteBytes(p, Bytes(4496, 0x2B)); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Defaults();
    // A fresh pair of files for each case, since each case damages one.
    Fixture f;
    f.Write(dir.Path());
    c.damage(Path(kSettings));
    std::string log = LoadAndLog();
    // The line right after LOG_LoadSettings starts with "A" only in the cases marked printsA. In
    // those, the file still holds identity values whose check fails.
    EXPECT_EQ(c.printsA, log.find(LOG_LoadSettings "\nA") != std::string::npos) << log;
    EXPECT_TRUE(Has(log, LOG_RestoredUser)) << log;
    EXPECT_FALSE(Has(log, LOG_ResetUser)) << log;
    EXPECT_FALSE(Has(log, LOG_ChecksumError)) << log;
    EXPECT_FALSE(Has(log, LOG_ClearingScoreboard)) << log;
    const int* s = ThisGame.Setting;
    EXPECT_EQ(s[24], f.s[24]);
    EXPECT_EQ(s[25], f.s[25]);
    EXPECT_EQ(s[26], f.s[26]);
    EXPECT_EQ(s[27], IdentityA(s));
    EXPECT_EQ(ThisGame.ScoreData[20], 1500);
    EXPECT_EQ(ThisGame.ScoreData[40], 123456789);
    EXPECT_EQ(ThisGame.PlayCount, 42);
    EXPECT_TRUE(Has(log, LOG_UserId + IdText(f.s[24], f.s[25], f.s[26]) + "'")) << log;

    // The start-up save rewrites both files; they load again unchanged.
    ThisGame.Save();
    RunSaver();
    Defaults();
    log = LoadAndLog();
    EXPECT_FALSE(Has(log, LOG_ClearingScoreboard)) << log;
    // After the rewrite the settings file holds the identity again, so it is not restored a second
    // time.
    EXPECT_FALSE(Has(log, LOG_RestoredUser)) << log;
    EXPECT_EQ(ThisGame.ScoreData[20], 1500);
    EXPECT_EQ(ThisGame.Setting[SET_UserIdDate], f.s[24]);
  }
}

TEST_F(Save, ALostIdentityWithADamagedCopyIsMadeAnewAndClearsTheScores) {
  Fixture f;
  // Both checks are off by one, so neither the identity nor its copy passes.
  f.s[27] += 1;
  f.s[127] += 1;
  f.Write(dir.Path());
  std::string log = LoadAndLog();
  EXPECT_NE(log.find(LOG_LoadSettings "\nA"), std::string::npos) << log;
  EXPECT_FALSE(Has(log, LOG_RestoredUser)) << log;
  EXPECT_TRUE(Has(log, LOG_ResetUser)) << log;
  // The score checksums were made with keys from the old identity.
  EXPECT_TRUE(Has(log, LOG_ChecksumError)) << log;
  EXPECT_TRUE(Has(log, LOG_ClearingScoreboard)) << log;
  EXPECT_EQ(ThisGame.ScoreData[20], 0);

  int* s = ThisGame.Setting;
  EXPECT_NE(s[24], f.s[24]);
  // The new date part is today as year * 10000 + month * 100 + day. Only the ranges of the other
  // two parts are checked.
  EXPECT_EQ(s[24],
            ThisGame.Date_Year() * 10000 + ThisGame.Date_Month() * 100 + ThisGame.Date_Day());
  EXPECT_GE(s[25], 0);
  EXPECT_LT(s[25], 240000);
  EXPECT_GE(s[26], 1000);
  EXPECT_LT(s[26], 10000000);
  EXPECT_EQ(s[27], IdentityA(s));
  EXPECT_EQ(s[124], s[24]);
  EXPECT_EQ(s[125], s[25]);
  EXPECT_EQ(s[126], s[26]);
  EXPECT_EQ(s[127], IdentityB(s));
  EXPECT_TRUE(Has(log, LOG_UserId + IdText(s[24], s[25], s[26]) + "'")) << log;
  // Settings other than the identity still come from the file.
  EXPECT_EQ(s[0], 3);
}

TEST_F(Save, ARestoredIdentityStillClearsATamperedScoreFile) {
  Fixture f;
  f.Write(dir.Path());
  // Only the score file remains, so the identity can come only from its copy.
  remove(Path(kSettings).c_str());
  Bytes b = ts::ReadBytes(Path(kScores));
  // Flips bit 4 of score 20's low byte; its group checksum is left alone.
  b[ScoreOffset(20)] ^= 0x10;
  ts::WriteBytes(Path(kScores), b);
  std::string log = LoadAndLog();
  EXPECT_TRUE(Has(log, LOG_RestoredUser)) << log;
  EXPECT_TRUE(Has(log, LOG_ChecksumError)) << log;
  EXPECT_TRUE(Has(log, LOG_ClearingScoreboard)) << log;
  EXPECT_EQ(ThisGame.ScoreData[20], 0);
  EXPECT_EQ(ThisGame.Setting[SET_UserIdDate], f.s[24]);
}

TEST_F(Save, WithoutFilesEveryDefaultStaysAndANewIdentityIsMade) {
  int bindings[1024];
  memcpy(bindings, ASys.redef, sizeof(bindings));
  std::string log = LoadAndLog();
  // With no settings file there is no "A" line.
  EXPECT_EQ(log.find("\nA"), std::string::npos) << log;
  EXPECT_NE(log.find(LOG_ReadFileError "\n"), std::string::npos);
  EXPECT_TRUE(Has(log, LOG_ResetUser)) << log;
  EXPECT_FALSE(Has(log, LOG_ClearingScoreboard)) << log;
  EXPECT_EQ(ThisGame.Setting[SET_SFXVolume], 7);
  EXPECT_EQ(ThisGame.Setting[SET_MusicVolume], 7);
  EXPECT_EQ(ThisGame.ModeCursor, 2);
  EXPECT_EQ(ThisGame.PlayCount, 0);
  // Nothing was read, so every binding Defaults set remains.
  EXPECT_EQ(memcmp(bindings, ASys.redef, sizeof(bindings)), 0);
  EXPECT_NE(ThisGame.Setting[SET_UserIdDate], 0);
  EXPECT_EQ(ThisGame.Setting[SET_UserIdCheck], IdentityA(ThisGame.Setting));
  EXPECT_EQ(ThisGame.Setting[SET_CopyCheck], IdentityB(ThisGame.Setting));
}

TEST_F(Save, AShortSettingsFileKeepsTheDefaultsForWhatIsMissing) {
  Fixture f;
  f.Write(dir.Path());
  Bytes b = ts::ReadBytes(Path(kSettings));
  b.resize(4 * 23 + 2);  // slots 0..22 and half of slot 23
  ts::WriteBytes(Path(kSettings), b);
  int bindings[1024];
  memcpy(bindings, ASys.redef, sizeof(bindings));
  std::string log = LoadAndLog();
  // Slots read in full take the file's values. The half-read slot 23 and everything after it keep
  // their defaults.
  EXPECT_EQ(ThisGame.Setting[SET_SFXVolume], 3);
  EXPECT_EQ(ThisGame.Setting[SET_DebugStats], 1);
  EXPECT_EQ(ThisGame.Setting[SET_LessMotion], 0);
  // The bindings come after the settings in the file, so none are read and Defaults' bindings
  // stay.
  EXPECT_EQ(memcmp(bindings, ASys.redef, sizeof(bindings)), 0);
  // The identity check is missing too: the copy in the score file brings
  // the identity back.
  EXPECT_TRUE(Has(log, LOG_RestoredUser)) << log;
  EXPECT_FALSE(Has(log, LOG_ResetUser)) << log;
  EXPECT_EQ(ThisGame.Setting[SET_UserIdDate], f.s[24]);
}

TEST_F(Save, ValuesTheGameCouldNeverHaveWrittenAreBroughtBackIntoRange) {
  struct Case {
    int slot, stored, loaded;
  };
  // Each case is slot, stored value, loaded value. Above 10, slots 0 and 20 load as 10. Slot 101
  // loads as 3 above its range and 1 below it. Every other out-of-range value here loads as 0.
  // In-range values, such as 10 in slot 0 or 3 in slot 101, pass unchanged.
  const Case cases[] = {
      {0, 99, 10}, {1, -4, 0},  {20, 50, 10}, {10, 7, 0},      {22, -1, 0},
      {23, 2, 0},  {101, 9, 3}, {101, -2, 1}, {101, 0, 1},     {100, -37171, 0},
      {0, 10, 10}, {23, 1, 1},  {101, 3, 3},  {20, -37170, 0}, {1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "slot " << c.slot << " stored " << c.stored);
    Fixture f;
    f.s[c.slot] = c.stored;
    // Write recomputes the checksums for the changed slot, so only the range check can alter it.
    f.Write(dir.Path());
    Defaults();
    std::string log = LoadAndLog();
    EXPECT_FALSE(Has(log, LOG_ChecksumError)) << log;
    EXPECT_EQ(ThisGame.Setting[c.slot], c.loaded);
  }
}

TEST_F(Save, AllIdentityChecksRoundTowardZero) {
  Fixture f;
  // A hand-edited negative identity: the keys and checks take truncated
  // remainders, so k1 = 2 and k2 = 3 here.
  f.s[24] = -20001;
  // -20001 % 5 and -30001 % 4 are both -1.
  f.s[25] = -30001;
  f.s[27] = IdentityA(f.s);
  f.s[124] = f.s[24];
  f.s[125] = f.s[25];
  f.s[127] = IdentityB(f.s);
  f.Write(dir.Path());
  std::string log = LoadAndLog();
  EXPECT_FALSE(Has(log, LOG_ResetUser)) << log;
  EXPECT_FALSE(Has(log, LOG_ChecksumError)) << log;
  EXPECT_EQ(ThisGame.ScoreData[40], 123456789);
}

// ---- Saves survive being killed ---------------------------------------------------

TEST_F(Save, AKillAtAnyMomentLeavesEitherTheOldOrTheNewFiles) {
  Fixture f;
  f.Write(dir.Path());
  const Bytes oldSettings = ts::ReadBytes(Path(kSettings));
  const Bytes oldScores = ts::ReadBytes(Path(kScores));
  // What the saver writes after a changed score and setting, the slow way
  // with no kill.
  auto change = [] {
    ThisGame.ScoreData[20] = 4242;
    ThisGame.ScoreData[21000] = 17;
    ThisGame.Setting[SET_SFXVolume] = 2;
  };
  // Loads first, so the reference save writes the fixture's data plus the change, just as the
  // child does.
  LoadAndLog();
  change();
  ThisGame.Save();
  RunSaver();
  const Bytes newSettings = ts::ReadBytes(Path(kSettings));
  const Bytes newScores = ts::ReadBytes(Path(kScores));
  // Both files must differ, or a round could not tell old from new.
  ASSERT_NE(oldScores, newScores);
  ASSERT_NE(oldSettings, newSettings);

  int sawOld = 0, sawNew = 0;
  for (int k = 0; k < 24; k++) {
    SCOPED_TRACE(k);
    // Each round starts from the old files.
    ts::WriteBytes(Path(kSettings), oldSettings);
    ts::WriteBytes(Path(kScores), oldScores);
    // Flushed so that no buffered output is written twice, once by each process.
    fflush(stdout);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      freopen("/dev/null", "w", stdout);
      Defaults();
      ThisGame.Load();
      change();
      ThisGame.Save();
      // 1.5 ms per step stretches the 60 steps over about 90 ms. The parent's kill times of 0 to
      // 92 ms therefore fall before, during and after the save.
      while (ThisGame.SavePending > 0) {
        ThisGame.SaveBit();
        usleep(1500);
      }
      // _exit skips the test framework's exit handlers and destructors in the child.
      _exit(0);
    }
    usleep((useconds_t)(k * 4000));  // from the start to past the end of the save
    kill(child, SIGKILL);
    int status = 0;
    // Waits until the child is gone before the files are read.
    waitpid(child, &status, 0);
    const Bytes settings = ts::ReadBytes(Path(kSettings));
    const Bytes scores = ts::ReadBytes(Path(kScores));
    EXPECT_TRUE(settings == oldSettings || settings == newSettings);
    EXPECT_TRUE(scores == oldScores || scores == newScores);
    sawOld += scores == oldScores;
    sawNew += scores == newScores;
    // Whatever was left loads with its scores intact.
    Defaults();
    std::string log = LoadAndLog();
    EXPECT_FALSE(Has(log, LOG_ClearingScoreboard)) << log;
  }
  EXPECT_GT(sawOld + sawNew, 0);
}
