// Hostile files in the place of every file the game reads: PNG images, WAV
// sounds (as effects and as music), Ogg music, "Settings.sav" and the score
// file. Each is damaged in every way a disk, a download or a hand can damage
// it: emptied, cut short, bits flipped, lengths inflated, replaced by a
// directory, made unreadable. Each must be refused cleanly with its log line
// or read for what it still holds, leave the slot as it was or cleanly
// empty, and never cost a good file beside it.
#include <gtest/gtest.h>
#include <lodepng.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "AudioSupport.h"
#include "RenderSupport.h"
#include "TestSupport.h"
#include "VORNSysInternal.h"

using ts::Bytes;

namespace {

MyGame& G = ThisGame;

enum Kind { kEmpty, kTruncated, kFlipped, kOversized, kDirectory, kUnreadable };
const char* const kKindNames[] = {"empty",     "truncated", "bit-flipped",
                                  "oversized", "directory", "unreadable"};

struct Hostile {
  Kind kind;
  std::string what;
  Bytes bytes;
  long long pad = 0;  // grown to this size with a hole of zeros
};

// The same damage for every format: the file emptied, cut at the start, in
// its headers and through its body, and single bits flipped all over it.
// The format's own oversized lengths come from the caller.
std::vector<Hostile> Damaged(const Bytes& good, std::vector<Hostile> oversized) {
  std::vector<Hostile> out;
  out.push_back({kEmpty, "empty", Bytes()});
  const size_t n = good.size();
  std::vector<size_t> cuts = {1,  4,  8,     12,    16,        24,    33,
                              45, 60, n / 4, n / 2, 3 * n / 4, n - 8, n - 1};
  for (size_t cut : cuts)
    if (cut > 0 && cut < n)
      out.push_back(
          {kTruncated, "cut to " + std::to_string(cut), Bytes(good.begin(), good.begin() + cut)});
  // Every byte of the headers, then bytes spread over the rest.
  std::vector<size_t> flips;
  for (size_t at = 0; at < n && at < 48; at++) flips.push_back(at);
  for (size_t at = 48; at < n; at += (n - 48) / 32 + 1) flips.push_back(at);
  for (size_t at : flips) {
    Bytes b = good;
    b[at] ^= (unsigned char)(1 << (at * 5 % 8));
    out.push_back(
        {kFlipped, "bit " + std::to_string(at * 5 % 8) + " of byte " + std::to_string(at), b});
  }
  for (Hostile& h : oversized) out.push_back(h);
  out.push_back({kOversized, "padded to 1 GiB", good, 1LL << 30});
  out.push_back({kDirectory, "a directory", Bytes()});
  out.push_back({kUnreadable, "unreadable", good});
  return out;
}

// Removes whatever is at path: a file, a link or an empty directory.
void Clear(const std::string& path) {
  chmod(path.c_str(), 0644);
  if (unlink(path.c_str()) != 0) rmdir(path.c_str());
}

// Puts the hostile file at path. Unreadable is mode 000; the superuser reads
// such a file all the same, so for it the name is a link to itself, which
// nobody can open.
void Place(const std::string& path, const Hostile& h) {
  Clear(path);
  if (h.kind == kDirectory) {
    ASSERT_EQ(0, mkdir(path.c_str(), 0755));
    return;
  }
  if (h.kind == kUnreadable && geteuid() == 0) {
    ASSERT_EQ(0, symlink(path.c_str(), path.c_str()));
    return;
  }
  ts::WriteBytes(path, h.bytes);
  if (h.pad > 0) {
    ASSERT_EQ(0, truncate(path.c_str(), (off_t)h.pad));
  }
  if (h.kind == kUnreadable) {
    ASSERT_EQ(0, chmod(path.c_str(), 0));
  }
}

// How each kind of damage ended, printed for the record.
class Tally {
 public:
  explicit Tally(const char* loader) : loader_(loader) {}
  void Add(Kind kind, const std::string& end) { counts_[kind][end]++; }
  ~Tally() {
    int total = 0;
    std::string text;
    for (auto& k : counts_) {
      int n = 0;
      std::string ends;
      for (auto& e : k.second) {
        n += e.second;
        ends += (ends.empty() ? "" : ", ") + std::to_string(e.second) + " " + e.first;
      }
      total += n;
      text +=
          std::string("  ") + kKindNames[k.first] + " " + std::to_string(n) + ": " + ends + "\n";
    }
    fprintf(stderr, "hostile %s: %d files\n%s", loader_, total, text.c_str());
  }

 private:
  const char* loader_;
  std::map<int, std::map<std::string, int>> counts_;
};

bool Has(const std::string& log, const std::string& text) {
  return log.find(text) != std::string::npos;
}

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void PutBE(Bytes& b, size_t at, uint32_t v) {
  for (int k = 0; k < 4; k++) b[at + k] = (unsigned char)(v >> (24 - 8 * k));
}
void PutLE(Bytes& b, size_t at, uint32_t v) {
  for (int k = 0; k < 4; k++) b[at + k] = (unsigned char)(v >> (8 * k));
}

// ---- PNG images -----------------------------------------------------------------------

class BadImages : public rs::ImageTest {};

// A slot that held a picture is cleanly empty after a refused file ("the
// image is missing"), with the loader's log line, and takes a good picture
// again afterwards.
TEST_F(BadImages, EveryDamagedPngIsRefusedAndTheSlotLoadsAgain) {
  rs::WritePng(data + "/good.png", rs::Pixels(16, 16, 10, 20, 30, 255));
  const Bytes good = ts::ReadBytes(data + "/good.png");
  ASSERT_GT(good.size(), 60u);
  // The header chunk starts at byte 8: its length, type, width, height and
  // CRC; the next chunk's length follows it at byte 33.
  auto withCrc = [](Bytes b) {
    PutBE(b, 29, lodepng_crc32(&b[12], 17));
    return b;
  };
  Bytes wide = good, chunk = good, header = good;
  PutBE(wide, 16, 0x7FFFFFFF);
  PutBE(chunk, 33, 0x7FFFFFF0);
  PutBE(header, 8, 0xFFFFFFF0);
  const std::vector<Hostile> files =
      Damaged(good, {{kOversized, "width 2^31 - 1", withCrc(wide)},
                     {kOversized, "chunk length near 2^31", chunk},
                     {kOversized, "header length near 2^32", header}});
  {
    ts::StdoutCapture out;
    G.LoadImg(21, "good", 16);
  }
  ASSERT_EQ(ImgFrames[21], 1);
  const int side = iSize[21];
  Tally tally("PNG images");
  for (const Hostile& h : files) {
    SCOPED_TRACE(h.what);
    rs::WritePng(data + "/prior.png", rs::Pixels(8, 8, 1, 1, 1, 255));
    {
      ts::StdoutCapture out;
      G.LoadImg(20, "prior", 8);
    }
    ASSERT_EQ(ImgFrames[20], 1);
    Place(data + "/bad.png", h);
    const auto start = std::chrono::steady_clock::now();
    ts::StdoutCapture out;
    G.LoadImg(20, "bad", 16);
    const std::string log = out.Text();
    EXPECT_LT(Seconds(start), 2.0);
    EXPECT_TRUE(Has(log, "> " LOG_ImageError "\n")) << log;
    EXPECT_EQ(ImgFrames[20], -1);
    tally.Add(h.kind, ImgFrames[20] == -1 ? "refused" : "loaded");
    {
      ts::StdoutCapture again;
      G.LoadImg(20, "good", 16);
    }
    EXPECT_EQ(ImgFrames[20], 1);
    EXPECT_EQ(iSize[20], side);
  }
  Clear(data + "/bad.png");
}

// ---- WAV sounds ---------------------------------------------------------------------

class BadSounds : public ts::SilentAudio {};

ALint BufferSize(int slot) {
  ALint v = -1;
  alGetBufferi(ALbuffer[slot], AL_SIZE, &v);
  return v;
}

// A damaged WAV loads whole or not at all: the slot is active and either
// holds every sample or none; as music it streams or is refused with
// "Error Reading Wave" (or LOG_OpenWaveError when it cannot be opened),
// and the track that played before is stopped.
TEST_F(BadSounds, EveryDamagedWavLoadsWholeOrNotAtAll) {
  const Bytes pcm = ts::TonePcm(441, 0.25, 22050, 2, 16, 0.5);
  const Bytes good = ts::PcmWav(pcm, 2, 22050, 16);
  ASSERT_EQ(good.size(), 44 + pcm.size());
  ts::WriteBytes(Audio("good.wav"), good);
  // RIFF size at byte 4, "fmt " size at 16, "data" size at 40.
  Bytes riff = good, fmt = good, data = good;
  PutLE(riff, 4, 0xFFFFFFFF);
  PutLE(fmt, 16, 0x7FFFFFF0);
  PutLE(data, 40, 0xFFFFFFF0);
  const std::vector<Hostile> files = Damaged(good, {{kOversized, "RIFF size 2^32 - 1", riff},
                                                    {kOversized, "fmt size near 2^31", fmt},
                                                    {kOversized, "data size near 2^32", data}});
  const std::string path = Audio("bad.wav");
  Tally effects("WAV sounds (effects)"), music("WAV sounds (music)");
  for (const Hostile& h : files) {
    SCOPED_TRACE(h.what);
    std::string log = ts::LogOf([&] { ASys.GetWAV(9, Audio("good.wav").c_str()); });
    ASSERT_EQ((ALint)pcm.size(), BufferSize(9)) << log;
    Place(path, h);
    auto start = std::chrono::steady_clock::now();
    log = ts::LogOf([&] { ASys.GetWAV(9, path.c_str()); });
    EXPECT_LT(Seconds(start), 2.0);
    EXPECT_EQ(1, ALbufferActive[9]);
    const ALint size = BufferSize(9);
    if (size > 0) {
      // Every sample, or as many as a damaged data size claims: never more
      // than the file holds, and never a read that came up short.
      EXPECT_LE(size, (ALint)pcm.size());
      EXPECT_TRUE(Has(log, ThisGame.fstr("     Load %d bytes", (int)size))) << log;
      effects.Add(h.kind,
                  size == (ALint)pcm.size() ? "loaded whole" : "loaded what its header claims");
    } else {
      EXPECT_EQ(0, size);
      if (Has(log, LOG_OpenWaveError)) {
        effects.Add(h.kind, "refused (Error Opening Wave)");
      } else if (Has(log, LOG_PostError)) {
        // Read whole, but in a sample format OpenAL has no name for.
        EXPECT_TRUE(Has(log, ThisGame.fstr("     Load %d bytes", (int)pcm.size()))) << log;
        effects.Add(h.kind, "refused by OpenAL (Post Error)");
      } else {
        EXPECT_EQ("", log);
        effects.Add(h.kind, "refused silently");
      }
    }
    // Not opened at all only when it cannot be.
    EXPECT_EQ(h.kind == kUnreadable, Has(log, LOG_OpenWaveError)) << log;
    ASys.PlayWAV(9, 1, 1, 0, 0);
    EXPECT_EQ(AL_NO_ERROR, alGetError());

    // The same file as music, replacing a track that plays.
    ts::LogOf([&] { ThisGame.PlayMusic("good.wav", 1); });
    ASSERT_EQ(1, ASys.MusicPlaying);
    const int open = ts::OpenDescriptors();
    start = std::chrono::steady_clock::now();
    log = ts::LogOf([&] { ThisGame.PlayMusic("bad.wav", 0); });
    const int playing = ASys.MusicPlaying;
    log += ts::LogOf([&] {
      for (int i = 0; i < 8; i++) ThisGame.MusicHandler();
    });
    EXPECT_LT(Seconds(start), 2.0);
    if (Has(log, "Error")) {
      EXPECT_EQ(0, playing);
      if (h.kind == kUnreadable) {
        EXPECT_TRUE(Has(log, "> " LOG_OpenWaveError " - " + path + "\n")) << log;
        music.Add(h.kind, "refused (Error Opening Wave)");
      } else {
        EXPECT_TRUE(Has(log, "> " LOG_ReadWaveError " - " + path + "\n")) << log;
        music.Add(h.kind, "refused (Error Reading Wave)");
      }
    } else {
      // A stream whose header holds: it plays what the file has, which for
      // a cut file may be less than one block.
      EXPECT_NE(kUnreadable, h.kind);
      EXPECT_NE(kDirectory, h.kind);
      music.Add(h.kind, playing ? "streamed" : "streamed less than a block");
    }
    ThisGame.StopMusic();
    EXPECT_EQ(open - 1, ts::OpenDescriptors());
  }
  Clear(path);
}

// ---- Ogg music ----------------------------------------------------------------------

// Refused with "Error Decoding Ogg - path" ("Error Opening Ogg" when it
// cannot be opened): the decoder never sees it, the track that played is
// stopped, the file is closed, and a good track plays again afterwards.
TEST_F(BadSounds, EveryDamagedOggIsRefusedBeforeTheDecoder) {
  ASSERT_TRUE(ts::MakeOggTone(Audio("good.ogg"), 441, 1.0, 22050, 2));
  const Bytes good = ts::ReadBytes(Audio("good.ogg"));
  const size_t second = ts::OggPageSize(good, 0);
  // A lacing value that claims more than the page holds, and a vendor
  // string longer than its packet, each with a correct page checksum.
  Bytes lacing = good;
  lacing[27] = 255;
  ts::FixOggPage(lacing, 0);
  Bytes vendor = good;
  const size_t v = second + 27 + good[second + 26] + 7;
  PutLE(vendor, v, 0x7FFFFFF0);
  ts::FixOggPage(vendor, second);
  Bytes segments = good;
  segments[second + 26] = 255;
  ts::FixOggPage(segments, second);
  const std::vector<Hostile> files =
      Damaged(good, {{kOversized, "lacing beyond the page", lacing},
                     {kOversized, "vendor length near 2^31", vendor},
                     {kOversized, "255 segments claimed", segments}});
  const std::string path = Audio("bad.ogg");
  Tally tally("Ogg music");
  for (const Hostile& h : files) {
    SCOPED_TRACE(h.what);
    ts::LogOf([&] { ThisGame.PlayMusic("good.ogg", 1); });
    ASSERT_EQ(2, ASys.MusicPlaying);
    const int open = ts::OpenDescriptors();
    Place(path, h);
    const auto start = std::chrono::steady_clock::now();
    const std::string log = ts::LogOf([&] {
      ThisGame.PlayMusic("bad.ogg", 1);
      for (int i = 0; i < 8; i++) ThisGame.MusicHandler();
    });
    EXPECT_LT(Seconds(start), 2.0);
    EXPECT_EQ(0, ASys.MusicPlaying);
    EXPECT_EQ(open - 1, ts::OpenDescriptors());
    if (h.kind == kUnreadable) {
      EXPECT_TRUE(Has(log, "> " LOG_OpenOggError "\n")) << log;
      tally.Add(h.kind, "refused (Error Opening Ogg)");
    } else {
      EXPECT_TRUE(Has(log, "> " LOG_DecodeOggError " - " + path + "\n")) << log;
      tally.Add(h.kind, "refused (Error Decoding Ogg)");
    }
  }
  ts::LogOf([&] { ThisGame.PlayMusic("good.ogg", 1); });
  EXPECT_EQ(2, ASys.MusicPlaying);
  ThisGame.StopMusic();
  Clear(path);
}

// ---- Settings.sav and the score file ----------------------------------------------------

const char kSettings[] = "Settings.sav";
const char kScores[] = "Save_604_Classic_Thornhop.sav";

class BadSaves : public ::testing::Test {
 protected:
  void SetUp() override {
    ts::SetHome(dir.Path());
    ThisGame.GameNum = 604;
    snprintf(ThisGame.GameTitle, sizeof(ThisGame.GameTitle), "Classic Thornhop");
    ThisGame.jscrWide = 800;
    ThisGame.jscrHigh = 600;
    // A pair as an earlier run leaves it, written by the game's own saver.
    Defaults();
    Log([] { ThisGame.Load(); });
    ThisGame.Setting[SET_SFXVolume] = 3;
    ThisGame.Setting[SET_MusicVolume] = 9;
    ThisGame.Setting[SET_Overscan] = 4;
    ThisGame.Setting[SET_PlayCount] = 42;
    ThisGame.Setting[SET_ModeCursor] = 3;
    const int scores[][2] = {{20, 1500}, {21, 1200}, {25, 1200}, {40, 31337}, {45, 77}, {79, 5}};
    for (const auto& s : scores) ThisGame.ScoreData[s[0]] = s[1];
    Saved();
    memcpy(setting, ThisGame.Setting, sizeof(setting));
    for (int i = 0; i < 100; i++) score[i] = ThisGame.ScoreData[i];
    goodSettings = ts::ReadBytes(dir.File(kSettings));
    goodScores = ts::ReadBytes(dir.File(kScores));
    ASSERT_EQ(4496u, goodSettings.size());
    ASSERT_EQ(90788u, goodScores.size());
  }

  // What the start-up sets before loading.
  void Defaults() {
    ThisGame.SettingDefaults();
    for (int i = 0; i < kScoreEntries; i++) ThisGame.ScoreData[i] = 0;
    ThisGame.KeyDefaults();
  }
  template <typename F>
  std::string Log(F f) {
    ts::StdoutCapture out;
    f();
    return out.Text();
  }
  std::string Load() {
    Defaults();
    return Log([] { ThisGame.Load(); });
  }
  // The start-up save, run to its end; returns its log.
  std::string Saved() {
    std::string log = Log([] {
      ThisGame.Save();
      for (int i = 0; i < 1000 && ThisGame.SavePending > 0; i++) ThisGame.SaveBit();
    });
    EXPECT_EQ(0, ThisGame.SavePending);
    return log;
  }
  // An unreadable file is still there as it was after a save: the save
  // cannot carry its contents over, so it leaves it alone.
  void StillThere(const std::string& path, const Bytes& good, const std::string& log) {
    EXPECT_TRUE(Has(log, LOG_WriteFileError "\n")) << log;
    struct stat st;
    ASSERT_EQ(0, lstat(path.c_str(), &st));
    if (geteuid() == 0) {
      EXPECT_TRUE(S_ISLNK(st.st_mode));
    } else {
      EXPECT_EQ(0u, st.st_mode & 0777);
      chmod(path.c_str(), 0644);
      EXPECT_TRUE(ts::ReadBytes(path) == good);
      chmod(path.c_str(), 0);
    }
  }
  bool SameIdentity() {
    for (int i = 24; i <= 27; i++)
      if (ThisGame.Setting[i] != setting[i]) return false;
    return true;
  }
  bool ScoresKept() {
    for (int i = 0; i < 100; i++)
      if (ThisGame.ScoreData[i] != score[i]) return false;
    return true;
  }
  bool ScoresEmpty() {
    for (int i = 0; i < kScoreEntries; i++)
      if (ThisGame.ScoreData[i] != 0) return false;
    return true;
  }

  ts::TempDir dir;
  int setting[200];
  int64_t score[100];
  Bytes goodSettings, goodScores;
};

// Whatever happened to "Settings.sav", the good score file beside it keeps
// its scores: the identity is the file's own when its check holds, or comes
// back from the score file's checked copy; and the start-up save writes the
// scores out again rather than an empty table.
TEST_F(BadSaves, ADamagedSettingsFileNeverCostsTheScores) {
  Bytes identity = goodSettings;
  PutLE(identity, 24 * 4, 0x7FFFFFFF);
  const std::vector<Hostile> files =
      Damaged(goodSettings, {{kOversized, "identity date 2^31 - 1", identity}});
  Tally tally("Settings.sav");
  for (const Hostile& h : files) {
    SCOPED_TRACE(h.what);
    ts::WriteBytes(dir.File(kScores), goodScores);
    Place(dir.File(kSettings), h);
    const auto start = std::chrono::steady_clock::now();
    std::string log = Load();
    EXPECT_LT(Seconds(start), 2.0);
    EXPECT_FALSE(Has(log, "> " LOG_ResetUser "\n")) << log;
    EXPECT_FALSE(Has(log, "> " LOG_ChecksumError "\n")) << log;
    EXPECT_FALSE(Has(log, "> " LOG_ClearingScoreboard "\n")) << log;
    EXPECT_TRUE(SameIdentity());
    EXPECT_TRUE(ScoresKept());
    EXPECT_EQ(42, ThisGame.PlayCount);
    const bool restored = Has(log, "> " LOG_RestoredUser "\n");
    if (h.kind == kUnreadable) {
      EXPECT_TRUE(Has(log, LOG_ReadFileError "\n")) << log;
    }
    if (restored) {
      tally.Add(h.kind, Has(log, LOG_ReadFileError "\n") ? "not read, identity restored"
                                                         : "identity restored");
    } else {
      // Read as it stands: its own identity held.
      EXPECT_FALSE(Has(log, LOG_ReadFileError "\n")) << log;
      tally.Add(h.kind, "read as it stands");
    }
    // The start-up save keeps the scores on disk, and carries no more than
    // the start of an oversized file over.
    const auto saving = std::chrono::steady_clock::now();
    const std::string saveLog = Saved();
    EXPECT_LT(Seconds(saving), 5.0);
    EXPECT_LE(ts::FileSize(dir.File(kSettings)), 1L << 20);
    if (h.kind == kUnreadable) StillThere(dir.File(kSettings), goodSettings, saveLog);
    log = Load();
    EXPECT_FALSE(Has(log, "> " LOG_ClearingScoreboard "\n")) << log;
    EXPECT_TRUE(SameIdentity());
    EXPECT_TRUE(ScoresKept());
    Clear(dir.File(kSettings));
  }
}

// Whatever happened to the score file, the settings file beside it keeps the
// settings and the identity. A score file that fails its checks is cleared
// whole ("Checksum Error", "Clearing Scoreboard"); one that ends early keeps
// what it has; one that cannot be read leaves the scores empty for this run
// and is not replaced by the empty table.
TEST_F(BadSaves, ADamagedScoreFileIsClearedOrReadButNeverCostsTheSettings) {
  Bytes group = goodScores;
  PutLE(group, 404 + 4 * 2, 0x7FFFFFFF);  // the first group's checksum
  Bytes count = goodScores;
  PutLE(count, 0, 0x7FFFFFFF);  // the play count
  const std::vector<Hostile> files = Damaged(
      goodScores,
      {{kOversized, "group checksum 2^31 - 1", group}, {kOversized, "play count 2^31 - 1", count}});
  Tally tally("score file");
  for (const Hostile& h : files) {
    SCOPED_TRACE(h.what);
    ts::WriteBytes(dir.File(kSettings), goodSettings);
    Place(dir.File(kScores), h);
    const auto start = std::chrono::steady_clock::now();
    std::string log = Load();
    EXPECT_LT(Seconds(start), 2.0);
    EXPECT_FALSE(Has(log, "> " LOG_ResetUser "\n")) << log;
    EXPECT_FALSE(Has(log, "> " LOG_RestoredUser "\n")) << log;
    EXPECT_TRUE(SameIdentity());
    EXPECT_EQ(3, ThisGame.Setting[SET_SFXVolume]);
    EXPECT_EQ(9, ThisGame.Setting[SET_MusicVolume]);
    EXPECT_EQ(4, ThisGame.Setting[SET_Overscan]);
    if (Has(log, "> " LOG_ChecksumError "\n")) {
      EXPECT_TRUE(Has(log, "> " LOG_ClearingScoreboard "\n")) << log;
      EXPECT_TRUE(ScoresEmpty());
      EXPECT_EQ(0, ThisGame.PlayCount);
      tally.Add(h.kind, "cleared (Checksum Error)");
    } else if (Has(log, LOG_ReadFileError "\n")) {
      EXPECT_TRUE(ScoresEmpty());
      tally.Add(h.kind, "not read (Error Reading File)");
    } else {
      EXPECT_FALSE(Has(log, "> " LOG_ClearingScoreboard "\n")) << log;
      // Every score is the file's, or empty where the file ended.
      bool kept = true;
      for (int i = 0; i < 100; i++)
        if (ThisGame.ScoreData[i] != score[i] && ThisGame.ScoreData[i] != 0) kept = false;
      EXPECT_TRUE(kept);
      tally.Add(h.kind, ScoresKept() ? "read, scores kept" : "read up to where it ends");
    }
    // The start-up save writes a consistent pair: the settings stay.
    const auto saving = std::chrono::steady_clock::now();
    const std::string saveLog = Saved();
    EXPECT_LT(Seconds(saving), 5.0);
    EXPECT_LE(ts::FileSize(dir.File(kScores)), 1L << 20);
    if (h.kind == kUnreadable) StillThere(dir.File(kScores), goodScores, saveLog);
    log = Load();
    EXPECT_FALSE(Has(log, "> " LOG_ChecksumError "\n")) << log;
    EXPECT_TRUE(SameIdentity());
    EXPECT_EQ(3, ThisGame.Setting[SET_SFXVolume]);
    EXPECT_EQ(4, ThisGame.Setting[SET_Overscan]);
    Clear(dir.File(kScores));
  }
}

}  // namespace
