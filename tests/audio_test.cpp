// Sound effects: slot loading from WAV files, the round-robin of sources,
// the PlaySFX forms, and what the mix really sounds like.
#include <gtest/gtest.h>

#include <cmath>

#include "AudioSupport.h"
#include "VORNSysInternal.h"

using ts::Bytes;
using ts::Chunk;

namespace {

// Builds a 441 Hz mono 16-bit tone at 22050 Hz lasting frames/22050 seconds, so it holds frames
// samples of 2 bytes each; Mono16(100) gives 200 bytes.
Bytes Mono16(int frames) { return ts::TonePcm(441, double(frames) / 22050, 22050, 1, 16, 0.5); }

// Starts at -1 so a query that writes nothing stands out from a real size of 0.
ALint BufferInt(int slot, ALenum what) {
  ALint v = -1;
  alGetBufferi(ALbuffer[slot], what, &v);
  return v;
}

class Effects : public ts::SilentAudio {};

// Each file gets its own frame count, so the buffer's byte size (frames times 2 for mono 16-bit)
// shows which file was actually read. Slot numbers are zero-padded to two digits, a name without a
// recognised extension gets ".wav" appended, ".WAV" and ".Wav" are used as given, "odd.wAv" still
// gets ".wav" added, and a backslash in a name reaches a subdirectory.
TEST_F(Effects, SlotNumbersAndNamesPickTheirFiles) {
  struct Case {
    const char* file;  // written under Data/604/audio
    int frames;        // size tells which file was read
    int slot;
    const char* name;  // nullptr: load by number
    const char* announce;
  };
  const Case cases[] = {
      {"03.wav", 10, 3, nullptr, LOG_LoadSFX "3"},
      {"hit.wav", 11, 5, "hit", LOG_LoadWave "hit to 5"},
      {"hit.WAV", 12, 5, "hit.WAV", LOG_LoadWave "hit.WAV to 5"},
      {"hit.Wav", 13, 6, "hit.Wav", LOG_LoadWave "hit.Wav to 6"},
      {"sfx/hit.wav", 14, 7, "sfx\\hit.wav", LOG_LoadWave "sfx\\hit.wav to 7"},
      {"odd.wAv.wav", 15, 8, "odd.wAv", LOG_LoadWave "odd.wAv to 8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // A fresh file is written for every case; hit.wav, hit.WAV and hit.Wav are three separate
    // files on a case-sensitive file system.
    ts::WriteBytes(Audio(c.file), ts::PcmWav(Mono16(c.frames), 1, 22050, 16));
    const std::string log = ts::LogOf([&] {
      if (c.name) {
        ThisGame.LoadSFX(c.slot, c.name);
      } else {
        ThisGame.LoadSFX(c.slot);
      }
    });
    EXPECT_NE(std::string::npos, log.find(c.announce)) << log;
    // The loader logs the PCM byte count, which for these mono 16-bit files is frames * 2, e.g. 10
    // frames give "Load 20 bytes".
    EXPECT_NE(std::string::npos, log.find(ThisGame.fstr("     Load %i bytes", c.frames * 2)))
        << log;
    EXPECT_EQ(c.frames * 2, BufferInt(c.slot, AL_SIZE));
  }
}

// GetWAV either fills slot 9's buffer with the whole data chunk or leaves it empty; a file is
// never half-loaded.
TEST_F(Effects, WavFilesLoadOrAreRefusedWhole) {
  const Bytes pcm = Mono16(100);   // 200 bytes
  const Bytes pcm2 = Mono16(200);  // 400 bytes
  const Bytes fmt = ts::FmtBody(1, 1, 22050, 16);
  Bytes cut = ts::PcmWav(pcm, 1, 22050, 16);
  // 12 bytes of RIFF header plus the 8-byte "fmt " header leave only 10 of the 16 format bytes.
  cut.resize(30);  // ends inside the "fmt " chunk
  Bytes notRiff = ts::PcmWav(pcm, 1, 22050, 16);
  // Byte 3 is the last letter of the "RIFF" tag.
  notRiff[3] = 'X';
  Bytes notWave = ts::PcmWav(pcm, 1, 22050, 16);
  // Byte 8 is the first letter of the "WAVE" form type.
  notWave[8] = 'A';
  struct Case {
    const char* what;
    Bytes file;
    int size;  // bytes in the buffer afterwards
    int channels, bits;
    const char* log;  // expected in the log, or nullptr for no load at all
  };
  // The 8-bit stereo tone is 0.01 s at 22050 Hz, so 221 frames times 2 channels times 1 byte gives
  // 442 bytes. When two data chunks appear, the later one is what gets loaded.
  const Case cases[] = {
      {"16-bit mono", ts::PcmWav(pcm, 1, 22050, 16), 200, 1, 16, "     Load 200 bytes"},
      {"8-bit stereo", ts::PcmWav(ts::TonePcm(441, 0.01, 22050, 2, 8, 0.5), 2, 22050, 8), 2 * 221,
       2, 8, "     Load 442 bytes"},
      {"18-byte fmt chunk",
       ts::RiffFile({{"fmt ", ts::FmtBody(1, 1, 22050, 16, 2)}, {"data", pcm}}), 200, 1, 16,
       "     Load 200 bytes"},
      {"LIST before data", ts::RiffFile({{"fmt ", fmt}, {"LIST", Bytes(10, 'x')}, {"data", pcm}}),
       200, 1, 16, "     Load 200 bytes"},
      {"chunk after data", ts::RiffFile({{"fmt ", fmt}, {"data", pcm}, {"LIST", Bytes(6, 'x')}}),
       200, 1, 16, "     Load 200 bytes"},
      {"later data replaces earlier", ts::RiffFile({{"fmt ", fmt}, {"data", pcm}, {"data", pcm2}}),
       400, 1, 16, "     Load 400 bytes"},
      {"24-bit", ts::PcmWav(ts::TonePcm(441, 0.01, 22050, 1, 24, 0.5), 1, 22050, 24), 0, 0, 0,
       LOG_PostError},
      {"float samples", ts::RiffFile({{"fmt ", ts::FmtBody(3, 1, 22050, 32)}, {"data", pcm}}), 0, 0,
       0, nullptr},
      {"not RIFF", notRiff, 0, 0, 0, nullptr},
      {"not WAVE", notWave, 0, 0, 0, nullptr},
      {"fmt not first", ts::RiffFile({{"LIST", Bytes(4, 'x')}, {"fmt ", fmt}, {"data", pcm}}), 0, 0,
       0, nullptr},
      {"data cut short", ts::RiffFile({{"fmt ", fmt}, {"data", pcm, 400}}), 0, 0, 0, nullptr},
      {"data size beyond any file", ts::RiffFile({{"fmt ", fmt}, {"data", pcm, 0x7FFFFFF0LL}}), 0,
       0, 0, nullptr},
      {"chunk size that would seek back",
       ts::RiffFile({{"fmt ", fmt}, {"LIST", Bytes(4, 'x'), 0xFFFFFFF8LL}, {"data", pcm}}), 0, 0, 0,
       nullptr},
      {"file ends inside fmt", cut, 0, 0, 0, nullptr},
      {"empty file", Bytes(), 0, 0, 0, nullptr},
  };
  // Every case reuses slot 9 and the same file name, so each load must replace the previous case's
  // buffer completely.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ts::WriteBytes(Audio("case.wav"), c.file);
    const std::string log = ts::LogOf([&] { ASys.GetWAV(9, Audio("case.wav").c_str()); });
    // The slot is marked active even when the file is refused, so later plays find a bound, empty
    // buffer.
    EXPECT_EQ(1, ALbufferActive[9]);
    EXPECT_EQ(c.size, BufferInt(9, AL_SIZE));
    if (c.size > 0) {
      EXPECT_EQ(c.channels, BufferInt(9, AL_CHANNELS));
      EXPECT_EQ(c.bits, BufferInt(9, AL_BITS));
      EXPECT_EQ(22050, BufferInt(9, AL_FREQUENCY));
    }
    if (c.log) {
      // Only the 24-bit file produces a log line on refusal; the other refused files must log
      // neither a Load nor an Error line.
      EXPECT_NE(std::string::npos, log.find(c.log)) << log;
    } else {
      EXPECT_EQ(std::string::npos, log.find("Load")) << log;
      EXPECT_EQ(std::string::npos, log.find("Error")) << log;
    }
    // Whatever the file held, the slot plays without trouble afterwards.
    ASys.PlayWAV(9, 1, 1, 0, 0);
    // Playing an empty or replaced buffer must leave no OpenAL error behind.
    EXPECT_EQ(AL_NO_ERROR, alGetError());
  }
}

// A file padded with empty chunk headers, or with a hole of zeros (a sparse
// file reads as zeros), is only walked so far: the walk neither takes
// seconds nor hangs on a huge file.
TEST_F(Effects, AWavPaddedWithEmptyChunksIsOnlyWalkedSoFar) {
  const Bytes pcm = Mono16(100);
  const Bytes fmt = ts::FmtBody(1, 1, 22050, 16);
  // The file holds a "fmt " chunk, then the requested number of zero-length JUNK chunks, then the
  // data chunk.
  auto padded = [&](int empties) {
    std::vector<ts::Chunk> chunks = {{"fmt ", fmt}};
    for (int i = 0; i < empties; i++) chunks.push_back({"JUNK", Bytes()});
    chunks.push_back({"data", pcm});
    return ts::RiffFile(chunks);
  };
  struct Case {
    const char* what;
    Bytes file;
    long long hole;  // zeros between the "fmt " chunk and "data"
    int size;
  };
  // Twenty empty chunks are still walked to the data, but ten thousand are not, so the walk stops
  // somewhere between those counts. A zero-filled hole reads as an endless run of empty chunk
  // headers and must also end with nothing loaded.
  const Case cases[] = {
      {"a few empty chunks", padded(20), 0, 200},
      {"ten thousand empty chunks", padded(10000), 0, 0},
      {"a hole of 4 GiB", ts::RiffFile({{"fmt ", fmt}}), 4LL << 30, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = Audio("case.wav");
    ts::WriteBytes(path, c.file);
    if (c.hole > 0) {
      FILE* f = fopen(path.c_str(), "r+b");
      ASSERT_NE(nullptr, f);
      // Seeking past the end and writing there leaves a gap that reads back as zeros, without
      // writing 4 GiB of data.
      ASSERT_EQ(0, fseeko(f, (off_t)c.hole, SEEK_END));
      Bytes data = ts::RiffFile({{"data", pcm}});
      // The first 12 bytes are the RIFF header, so only the data chunk is appended after the hole.
      fwrite(data.data() + 12, 1, data.size() - 12, f);
      fclose(f);
    }
    const std::string log = ts::LogOf([&] { ASys.GetWAV(9, path.c_str()); });
    EXPECT_EQ(c.size, BufferInt(9, AL_SIZE)) << log;
    // Deleting the file here keeps the sparse 4 GiB file from lingering into the next case.
    remove(path.c_str());
  }
}

// A missing file logs an open error but still leaves the slot active with a zero-size buffer.
// Playing it takes source 1 like any first effect and raises no OpenAL error.
TEST_F(Effects, MissingFileLeavesTheSlotActiveAndSilent) {
  const std::string log = ts::LogOf([&] { ThisGame.LoadSFX(12, "nothere"); });
  EXPECT_NE(std::string::npos, log.find(LOG_OpenWaveError)) << log;
  EXPECT_EQ(1, ALbufferActive[12]);
  EXPECT_EQ(0, BufferInt(12, AL_SIZE));
  ThisGame.PlaySFX(12, 1.0f);
  EXPECT_EQ(12, ALsourcebuffer[1]);
  EXPECT_EQ(AL_NO_ERROR, alGetError());
}

TEST_F(Effects, ReloadingStopsTheSourcesThatPlayTheSlot) {
  ts::WriteBytes(Audio("04.wav"), ts::PcmWav(Mono16(20000), 1, 22050, 16));
  ts::LogOf([&] { ThisGame.LoadSFX(4); });
  // The round-robin moves to the next source before playing, so the first two effects land on
  // sources 1 and 2.
  ThisGame.PlaySFX(4, 1.0f, 1.0f, 0.0f, 1);  // looping on source 1
  ThisGame.PlaySFX(4, 1.0f, 1.0f, 0.0f, 1);  // and on source 2
  ALint state = 0;
  alGetSourcei(ALsource[1], AL_SOURCE_STATE, &state);
  ASSERT_EQ(AL_PLAYING, state);

  ts::WriteBytes(Audio("04.wav"), ts::PcmWav(Mono16(300), 1, 22050, 16));
  const std::string log = ts::LogOf([&] { ThisGame.LoadSFX(4); });
  // Reloading a slot logs one freeing line for each source bound to it, then stops and unbinds
  // that source (-1) before the buffer is refilled.
  EXPECT_NE(std::string::npos, log.find(LOG_FreeingBuffer "1")) << log;
  EXPECT_NE(std::string::npos, log.find(LOG_FreeingBuffer "2")) << log;
  EXPECT_EQ(std::string::npos, log.find("Error")) << log;
  for (int src : {1, 2}) {
    alGetSourcei(ALsource[src], AL_SOURCE_STATE, &state);
    EXPECT_EQ(AL_STOPPED, state);
    EXPECT_EQ(-1, ALsourcebuffer[src]);
  }
  // The new file has 300 frames, so the buffer now holds 600 bytes.
  EXPECT_EQ(600, BufferInt(4, AL_SIZE));
  ThisGame.PlaySFX(4, 1.0f);
  // The next effect goes to source 3, so a reload does not reset the round-robin.
  alGetSourcei(ALsource[3], AL_SOURCE_STATE, &state);
  EXPECT_EQ(AL_PLAYING, state);
}

TEST_F(Effects, EffectsTakeSourcesZeroToThirtyInTurn) {
  ts::WriteBytes(Audio("01.wav"), ts::PcmWav(Mono16(100), 1, 22050, 16));
  ts::LogOf([&] { ThisGame.LoadSFX(1); });
  // Effects 1 to 30 land on sources 1 to 30 and the 31st wraps to source 0 (31 % 31), so the 32nd
  // call lands on source 1 again.
  for (int i = 1; i <= 31; i++) {
    ThisGame.PlaySFX(1, 1.0f);
    EXPECT_EQ(i % 31, ALChannel) << "effect " << i;
  }
  ThisGame.PlaySFX(1, 1.0f);
  EXPECT_EQ(1, ALChannel);
  // Source 31 stays unbound through all 32 effects.
  EXPECT_EQ(-1, ALsourcebuffer[31]);  // the music's source is never taken
  for (int i = 0; i < 31; i++) EXPECT_EQ(1, ALsourcebuffer[i]) << i;
}

TEST_F(Effects, PlayWavClampsAndSetsTheSource) {
  ts::WriteBytes(Audio("01.wav"), ts::PcmWav(Mono16(100), 1, 22050, 16));
  ts::LogOf([&] { ThisGame.LoadSFX(1); });
  struct Case {
    float pitch, volume, pan;
    int loop;
    float alPitch, alGain, alX;
    ALint looping;
  };
  // Pitch is clamped to 0.25..16 and gain to 0..1. The source's x is the negated pan clamped to
  // -1..1 (pan 0.5 gives -0.5, pan 3 gives -1). Only loop 1 turns looping on, and NaN inputs come
  // out as pitch 0.25, gain 0 and x 1.
  const Case cases[] = {
      {1.5f, 0.5f, 0.5f, 0, 1.5f, 0.5f, -0.5f, AL_FALSE},
      {0.1f, 2.0f, 3.0f, 1, 0.25f, 1.0f, -1.0f, AL_TRUE},
      {20.0f, -1.0f, -3.0f, 2, 16.0f, 0.0f, 1.0f, AL_FALSE},
      {NAN, NAN, NAN, -1, 0.25f, 0.0f, 1.0f, AL_FALSE},
  };
  for (const Case& c : cases) {
    ASys.PlayWAV(1, c.pitch, c.volume, c.pan, c.loop);
    const ALuint src = ALsource[ALChannel];
    ALfloat pitch = 0, gain = 0, x = 0, y = 0, z = 0;
    ALint looping = -1, buffer = 0;
    alGetSourcef(src, AL_PITCH, &pitch);
    alGetSourcef(src, AL_GAIN, &gain);
    alGetSource3f(src, AL_POSITION, &x, &y, &z);
    alGetSourcei(src, AL_LOOPING, &looping);
    alGetSourcei(src, AL_BUFFER, &buffer);
    EXPECT_FLOAT_EQ(c.alPitch, pitch);
    EXPECT_FLOAT_EQ(c.alGain, gain);
    EXPECT_FLOAT_EQ(c.alX, x);
    EXPECT_FLOAT_EQ(0, y);
    EXPECT_FLOAT_EQ(0, z);
    EXPECT_EQ(c.looping, looping);
    // Every call binds slot 1's buffer to whichever source the round-robin picked.
    EXPECT_EQ(static_cast<ALint>(ALbuffer[1]), buffer);
  }
}

// With SFXVol at 0.5, the two-argument form plays at gain 0.5 and the forms that take a volume
// multiply it, e.g. 0.5 * 0.5 = 0.25. Pan 0.5 again gives x -0.5, and only the five-argument form
// with loop 1 loops.
TEST_F(Effects, PlaySfxFormsScaleByTheEffectVolume) {
  ts::WriteBytes(Audio("01.wav"), ts::PcmWav(Mono16(100), 1, 22050, 16));
  ts::LogOf([&] { ThisGame.LoadSFX(1); });
  ThisGame.SFXVol = 0.5f;
  struct Case {
    int args;
    float pitch, gain, x;
    ALint looping;
  };
  const Case cases[] = {
      {2, 2.0f, 0.5f, 0, AL_FALSE},
      {3, 2.0f, 0.25f, 0, AL_FALSE},
      {4, 2.0f, 0.25f, -0.5f, AL_FALSE},
      {5, 2.0f, 0.25f, -0.5f, AL_TRUE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    if (c.args == 2) ThisGame.PlaySFX(1, 2.0f);
    if (c.args == 3) ThisGame.PlaySFX(1, 2.0f, 0.5f);
    if (c.args == 4) ThisGame.PlaySFX(1, 2.0f, 0.5f, 0.5f);
    if (c.args == 5) ThisGame.PlaySFX(1, 2.0f, 0.5f, 0.5f, 1);
    const ALuint src = ALsource[ALChannel];
    ALfloat pitch = 0, gain = 0, x = 0, y = 0, z = 0;
    ALint looping = -1;
    alGetSourcef(src, AL_PITCH, &pitch);
    alGetSourcef(src, AL_GAIN, &gain);
    alGetSource3f(src, AL_POSITION, &x, &y, &z);
    alGetSourcei(src, AL_LOOPING, &looping);
    EXPECT_FLOAT_EQ(c.pitch, pitch);
    EXPECT_FLOAT_EQ(c.gain, gain);
    EXPECT_FLOAT_EQ(c.x, x);
    EXPECT_EQ(c.looping, looping);
  }
  // The plain form: the effect volume, no pan, no loop and a pitch of the
  // clock-driven variation (clamped to the allowed range).
  ThisGame.PlaySFX(1);
  const ALuint src = ALsource[ALChannel];
  ALfloat pitch = 0, gain = 0;
  ALint looping = -1;
  alGetSourcef(src, AL_PITCH, &pitch);
  alGetSourcef(src, AL_GAIN, &gain);
  alGetSourcei(src, AL_LOOPING, &looping);
  EXPECT_FLOAT_EQ(0.5f, gain);
  // The plain form's pitch varies from call to call, so only its range is checked.
  EXPECT_GE(pitch, 0.25f);
  EXPECT_LE(pitch, 1.2f);
  EXPECT_EQ(AL_FALSE, looping);
}

TEST_F(Effects, SlotsThatHoldNothingPlayNothing) {
  // Slot 7 was never loaded and the other numbers lie outside the slot table; none of them may
  // advance the round-robin from 0.
  for (int slot : {7, -1, 105, 100000}) {
    ThisGame.PlaySFX(slot, 1.0f);
    ThisGame.PlaySFX(slot, 1.0f, 1.0f, 0.0f, 1);
    EXPECT_EQ(0, ALChannel) << slot;
  }
  ts::WriteBytes(Audio("01.wav"), ts::PcmWav(Mono16(100), 1, 22050, 16));
  for (int slot : {-1, 105}) {
    // Out-of-range slots are refused before the file is opened, so nothing at all is logged.
    EXPECT_EQ("", ts::LogOf([&] { ASys.GetWAV(slot, Audio("01.wav").c_str()); }));
  }
  EXPECT_EQ(-1, ALsourcebuffer[0]);
}

// This test runs only in its own process because it replaces the audio device with none.
TEST(EffectsWithoutDevice, EveryCallGoesThroughSilently) {
  if (!ts::InOwnProcess()) return;
  ts::UseNoAudioDevice();
  ts::TempDir dir;
  ts::SetHome(dir.Path());
  ThisGame.GameNum = 604;
  ThisGame.SFXVol = 1.0f;
  ASSERT_EQ(0, system(("mkdir -p '" + dir.Path() + "/Data/604/audio'").c_str()));
  ts::WriteBytes(dir.Path() + "/Data/604/audio/01.wav", ts::PcmWav(Mono16(100), 1, 22050, 16));

  // Without a device StartAudio logs the device error, never reports itself engaged, and leaves
  // AudioReady false.
  std::string log = ts::LogOf([] { StartAudio(); });
  EXPECT_NE(std::string::npos, log.find(LOG_AudioDeviceError)) << log;
  EXPECT_EQ(std::string::npos, log.find("Engaged")) << log;
  EXPECT_FALSE(AudioReady());

  log = ts::LogOf([] {
    ThisGame.LoadSFX(1);
    ThisGame.LoadSFX(1);
    ThisGame.LoadSFX(2, "missing");
    ThisGame.PlaySFX(1);
    ThisGame.PlaySFX(1, 1.0f);
    ThisGame.PlaySFX(1, 1.0f, 1.0f);
    ThisGame.PlaySFX(1, 1.0f, 1.0f, 1.0f);
    ThisGame.PlaySFX(1, 1.0f, 1.0f, 1.0f, 1);
  });
  // Files are still read, so a broken asset shows in the log even on a
  // machine without sound.
  EXPECT_NE(std::string::npos, log.find("     Load 200 bytes")) << log;
  EXPECT_NE(std::string::npos, log.find(LOG_OpenWaveError)) << log;
  // With no sources there is nothing to free on reload. Slot 1 is never marked active and the
  // round-robin stays at 0.
  EXPECT_EQ(std::string::npos, log.find("Freeing")) << log;
  EXPECT_EQ(0, ALbufferActive[1]);
  EXPECT_EQ(0, ALChannel);

  log = ts::LogOf([] {
    StopAudio();
    StopAudio();
  });
  // StopAudio may be called twice without a device and still logs its closing line.
  EXPECT_NE(std::string::npos, log.find(LOG_AudioClosing)) << log;
}

// StartAudio and StopAudio must pair up repeatedly against a silent device.
TEST(EffectsDevice, StartAndStopCanRepeat) {
  if (!ts::InOwnProcess()) return;
  ts::UseSilentDevice();
  std::string log = ts::LogOf([] { StartAudio(); });
  EXPECT_NE(std::string::npos, log.find(LOG_AudioEngaged)) << log;
  EXPECT_EQ(std::string::npos, log.find("Error")) << log;
  ASSERT_TRUE(AudioReady());
  ALfloat x = 0, y = 0, z = 0, o[6] = {0};
  // The listener sits at z = 1, and the orientation's third and fifth values are 1, so the "at"
  // vector has z = 1 and the "up" vector has y = 1.
  alGetListener3f(AL_POSITION, &x, &y, &z);
  alGetListenerfv(AL_ORIENTATION, o);
  EXPECT_FLOAT_EQ(1, z);
  EXPECT_FLOAT_EQ(1, o[2]);
  EXPECT_FLOAT_EQ(1, o[4]);
  for (int i = 0; i < kSources; i++) EXPECT_TRUE(alIsSource(ALsource[i])) << i;
  for (int i = 0; i < kMusicBuffers; i++) EXPECT_TRUE(alIsBuffer(MusicBuffer[i])) << i;

  ts::LogOf([] { StopAudio(); });
  EXPECT_FALSE(AudioReady());
  // StopAudio clears ALdev, so a second StartAudio opens a fresh device.
  EXPECT_EQ(nullptr, ALdev);
  log = ts::LogOf([] { StartAudio(); });
  EXPECT_NE(std::string::npos, log.find(LOG_AudioEngaged)) << log;
  EXPECT_TRUE(AudioReady());
  ts::LogOf([] { StopAudio(); });
}

// ---- The recorded mix ------------------------------------------------------------

class RecordedEffects : public ::testing::Test {
 protected:
  // Tests skip unless they run in their own process, and each one starts audio against a temporary
  // home holding game 604's audio folder.
  void SetUp() override {
    if (!ts::InOwnProcess()) GTEST_SKIP() << "ran in its own process";
    ts::SetHome(dir_.Path());
    ThisGame.GameNum = 604;
    ThisGame.SFXVol = 1.0f;
    ASSERT_EQ(0, system(("mkdir -p '" + dir_.Path() + "/Data/604/audio'").c_str()));
    ts::LogOf([] { StartAudio(); });
    ASSERT_TRUE(AudioReady());
  }
  // Writes a tone to a slot's file and loads it.
  void LoadTone(int slot, double hz, double seconds, double amp) {
    // Tones here are 44100 Hz mono 16-bit, written under the slot's two-digit file name.
    ts::WriteBytes(dir_.Path() + ThisGame.fstr("/Data/604/audio/%02i.wav", slot),
                   ts::PcmWav(ts::TonePcm(hz, seconds, 44100, 1, 16, amp), 1, 44100, 16));
    ts::LogOf([&] { ThisGame.LoadSFX(slot); });
  }
  // Audio is stopped before the recording is loaded, so the mix is read only after the device has
  // closed.
  void Finish() {
    ts::LogOf([] { StopAudio(); });
    ASSERT_TRUE(mix_.Load());
  }
  ts::TempDir dir_;
  // dir_ is declared before mix_, so it is constructed first and can be handed to the recording.
  ts::MixRecording mix_{dir_};
};

TEST_F(RecordedEffects, PlayedEffectIsHeard) {
  LoadTone(1, 441, 0.3, 0.5);
  ThisGame.PlaySFX(1, 1.0f, 1.0f);
  ts::Wait(0.4);
  Finish();
  const double t0 = mix_.FirstSound(100);
  ASSERT_GE(t0, 0);
  // A 0.5-amplitude tone must peak above 4000 and measure within 5 Hz of 441. It must also fall
  // silent about 0.3 s after it starts.
  EXPECT_GT(mix_.Peak(t0, t0 + 0.25), 4000);
  EXPECT_NEAR(441, mix_.Frequency(0, t0 + 0.02, t0 + 0.25), 5);
  EXPECT_NEAR(0.3, mix_.LastSound(100) - t0, 0.03);
}

// Silence is tried three ways: an explicit volume of 0, SFXVol 0 with the two-argument form, and
// SFXVol 0 with a full volume of 1. An end time of -1 makes Peak scan the whole recording.
TEST_F(RecordedEffects, VolumeZeroIsSilent) {
  LoadTone(1, 441, 0.2, 0.5);
  ThisGame.PlaySFX(1, 1.0f, 0.0f);
  ThisGame.SFXVol = 0.0f;
  ThisGame.PlaySFX(1, 1.0f);
  ThisGame.PlaySFX(1, 1.0f, 1.0f, 1.0f, 0);
  ts::Wait(0.3);
  Finish();
  EXPECT_GT(mix_.Seconds(), 0.2);
  EXPECT_EQ(0, mix_.Peak(0, -1));
}

TEST_F(RecordedEffects, PitchTwoIsAnOctaveHigher) {
  LoadTone(1, 441, 0.5, 0.5);
  ThisGame.PlaySFX(1, 2.0f, 1.0f);
  ts::Wait(0.35);
  Finish();
  const double t0 = mix_.FirstSound(100);
  ASSERT_GE(t0, 0);
  // Pitch 2 doubles 441 Hz to about 882 Hz.
  EXPECT_NEAR(882, mix_.Frequency(0, t0 + 0.02, t0 + 0.22), 9);
  // Twice as fast, so half as long.
  EXPECT_NEAR(0.25, mix_.LastSound(100) - t0, 0.03);
}

TEST_F(RecordedEffects, PanMovesTheSoundBetweenChannels) {
  LoadTone(1, 441, 0.2, 0.5);
  ThisGame.PlaySFX(1, 1.0f, 1.0f, 1.0f);
  ts::Wait(0.4);
  ThisGame.PlaySFX(1, 1.0f, 1.0f, -1.0f);
  ts::Wait(0.3);
  Finish();
  const double t0 = mix_.FirstSound(100);
  ASSERT_GE(t0, 0);
  // Pan +1 must put over three times the RMS in channel 1 as in channel 0, and pan -1 the reverse.
  const double right = mix_.Rms(1, t0 + 0.02, t0 + 0.15), left = mix_.Rms(0, t0 + 0.02, t0 + 0.15);
  EXPECT_GT(right, 1000);
  EXPECT_GT(right, 3 * left);
  const double t1 = mix_.FirstSound(100, t0 + 0.25);  // the second effect
  ASSERT_GE(t1, 0);
  EXPECT_GT(mix_.Rms(0, t1 + 0.02, t1 + 0.15), 3 * mix_.Rms(1, t1 + 0.02, t1 + 0.15));
}

// The 2-second tone starts on source 1, and thirty silent effects take sources 2 to 30 and 0.
TEST_F(RecordedEffects, ThirtySecondEffectCutsOffTheFirst) {
  LoadTone(1, 441, 2.0, 0.5);
  LoadTone(2, 441, 0.05, 0.0);  // a silent effect
  ThisGame.PlaySFX(1, 1.0f, 1.0f);
  ts::Wait(0.1);
  for (int i = 0; i < 30; i++) ThisGame.PlaySFX(2, 1.0f, 1.0f);
  ts::Wait(0.4);
  // The 32nd effect wraps around to source 1 and cuts off the long tone about 0.5 s after it
  // began.
  ThisGame.PlaySFX(2, 1.0f, 1.0f);  // the 32nd: source 1 again
  EXPECT_EQ(1, ALChannel);
  ts::Wait(0.25);
  Finish();
  const double t0 = mix_.FirstSound(100);
  ASSERT_GE(t0, 0);
  // 31 effects leave the first playing (for about 0.5 s); the 32nd stops it
  // long before its 2 seconds are over.
  const double heard = mix_.LastSound(100) - t0;
  EXPECT_GT(heard, 0.3);
  EXPECT_LT(heard, 0.75);
  // The recording must run at least 0.1 s past the last sound, so the early end comes from the cut
  // and not from the recording stopping.
  EXPECT_GT(mix_.Seconds(), mix_.LastSound(100) + 0.1);
}

TEST_F(RecordedEffects, TwentyFourBitWavPlaysNothing) {
  ts::WriteBytes(dir_.Path() + "/Data/604/audio/01.wav",
                 ts::PcmWav(ts::TonePcm(441, 0.2, 44100, 1, 24, 0.5), 1, 44100, 24));
  // A 24-bit file is refused with a post error, and the slot then plays silence.
  const std::string log = ts::LogOf([&] { ThisGame.LoadSFX(1); });
  EXPECT_NE(std::string::npos, log.find(LOG_PostError)) << log;
  ThisGame.PlaySFX(1, 1.0f, 1.0f);
  ts::Wait(0.3);
  Finish();
  EXPECT_GT(mix_.Seconds(), 0.2);
  EXPECT_EQ(0, mix_.Peak(0, -1));
}

}  // namespace
