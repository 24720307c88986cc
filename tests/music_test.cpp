// Streamed music: the choice of decoder, the four-buffer queue on source 31,
// looping and play-once ends, released files, and the recorded sound.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cmath>

#include "AudioSupport.h"
#include "VORNSysInternal.h"

using ts::Bytes;

namespace {

// Calls the main loop's refill every 2 ms for the given time.
void Pump(double seconds) {
  // The loop runs to a deadline rather than a count, so the number of refills depends on how long
  // each call and each 2 ms wait take.
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) {
    ThisGame.MusicHandler();
    ts::Wait(0.002);
  }
}

ALint SourceInt(ALenum what) {
  // Starting at -1 means a query that writes nothing reads back as -1.
  ALint v = -1;
  alGetSourcei(ALsource[kMusicSource], what, &v);
  return v;
}

// Polls a condition for up to 3 seconds.
template <typename F>
bool WaitFor(F done) {
  for (int i = 0; i < 300; i++) {
    if (done()) return true;
    ts::Wait(0.01);
  }
  // One last check after the final 10 ms wait, so a condition that turned true during it still
  // counts.
  return done();
}

// Shared fixture: Prepare points the home directory at a temporary folder, selects game 604 at
// full music volume, creates the audio folder and its sub folder, and starts audio with its log
// captured. Subclasses choose the device before calling Prepare, and TearDown stops audio.
class MusicBase : public ::testing::Test {
 protected:
  void Prepare() {
    // Each test streams from a clean state: no stream and no refill yet.
    MusicBufferTick = 0;
    ts::SetHome(dir_.Path());
    ThisGame.GameNum = 604;
    ThisGame.MusicVol = 1.0f;
    // mkdir -p creates Data/604/audio and its sub folder in one call.
    ASSERT_EQ(0, system(("mkdir -p '" + Audio("sub") + "'").c_str()));
    ts::LogOf([] { StartAudio(); });
  }
  void TearDown() override {
    ts::LogOf([] { StopAudio(); });
  }
  // Music files are looked up under Data/604/audio in the home directory, which matches GameNum
  // 604.
  std::string Audio(const std::string& name) { return dir_.Path() + "/Data/604/audio/" + name; }
  void Ogg(const std::string& name, double seconds, int rate = 44100, int channels = 2) {
    ASSERT_TRUE(ts::MakeOggTone(Audio(name), 441, seconds, rate, channels));
  }
  // A 16-bit stereo 44.1 kHz WAV with the given sound.
  void Wav(const std::string& name, const Bytes& pcm) {
    ts::WriteBytes(Audio(name), ts::PcmWav(pcm, 2, 44100, 16));
  }
  std::string Play(const std::string& name, int loop) {
    return ts::LogOf([&] { ThisGame.PlayMusic(name, loop); });
  }
  ts::TempDir dir_;
};

// A device that mixes in real time and outputs nothing.
class Music : public MusicBase {
 protected:
  void SetUp() override {
    if (!ts::InOwnProcess()) GTEST_SKIP() << "ran in its own process";
    ts::UseSilentDevice();
    Prepare();
    ASSERT_TRUE(AudioReady());
  }
};

// Pitch is kept within 0.25..4 (NaN is stored as 0.25), volume within 0..1 and pan within -1..1.
// The which field selects both the setter and the MusicSet slot it writes.
TEST(MusicSettings, AreClampedToTheirRanges) {
  struct Case {
    int which;  // 1 pitch, 2 volume, 3 pan
    float in, stored;
  };
  const Case cases[] = {
      {1, 8.0f, 4.0f},  {1, 0.1f, 0.25f}, {1, 1.5f, 1.5f},   {1, NAN, 0.25f}, {2, 2.0f, 1.0f},
      {2, -1.0f, 0.0f}, {2, 0.3f, 0.3f},  {3, -3.0f, -1.0f}, {3, 3.0f, 1.0f}, {3, 0.5f, 0.5f},
  };
  for (const Case& c : cases) {
    if (c.which == 1) ThisGame.MusicPitch(c.in);
    if (c.which == 2) ThisGame.MusicVolume(c.in);
    if (c.which == 3) ThisGame.MusicPan(c.in);
    EXPECT_FLOAT_EQ(c.stored, ASys.MusicSet[c.which]) << c.which << " " << c.in;
  }
}

TEST_F(Music, TheExtensionPicksTheDecoder) {
  Ogg("a.ogg", 0.3);
  ASSERT_EQ(0, system(("cp '" + Audio("a.ogg") + "' '" + Audio("sub/b.OGG") + "'").c_str()));
  ASSERT_EQ(0, system(("cp '" + Audio("a.ogg") + "' '" + Audio("c.Ogg") + "'").c_str()));
  Wav("d.wav", Bytes(65536, 0));
  Wav("e.WAV", Bytes(65536, 0));
  struct Case {
    const char* name;
    int playing;
  };
  // The backslash name reaches the copy in the sub folder. Ogg files report MusicPlaying 2 and WAV
  // files report 1.
  const Case cases[] = {{"a.ogg", 2}, {"sub\\b.OGG", 2}, {"c.Ogg", 2}, {"d.wav", 1}, {"e.WAV", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ThisGame.StopMusic();
    const std::string log = Play(c.name, 1);
    EXPECT_EQ(c.playing, ASys.MusicPlaying) << log;
    EXPECT_EQ(AL_PLAYING, SourceInt(AL_SOURCE_STATE));
  }
  // Another kind of file neither plays nor stops the current track.
  FILE* current = MusicFile;
  // Only the all-lower, all-upper and capitalised forms count as Ogg; "a.oGg", a name that merely
  // contains ".ogg", a bare "ogg" and an empty name log nothing. e.WAV stays the current track
  // with the same FILE.
  for (const char* name : {"song.mp3", "a.oGg", "a.ogg.txt", "ogg", ""}) {
    EXPECT_EQ("", Play(name, 1)) << name;
    EXPECT_EQ(1, ASys.MusicPlaying);
    EXPECT_EQ(current, MusicFile);
    EXPECT_EQ(AL_PLAYING, SourceInt(AL_SOURCE_STATE));
  }
}

TEST_F(Music, FourBuffersArePrimedOneBlockPerCall) {
  Ogg("a.ogg", 2.0);
  Play("a.ogg", 1);
  EXPECT_EQ(2, ASys.MusicPlaying);
  // Stats slot 1 holds the buffer format, slot 4 the rate and slot 5 the channel count.
  EXPECT_EQ(AL_FORMAT_STEREO16, MusicBufferStats[1]);
  EXPECT_EQ(44100, MusicBufferStats[4]);
  EXPECT_EQ(2, MusicBufferStats[5]);
  // The tick counts queued blocks minus three: one block after Play gives -2, and each refill adds
  // one, reaching 1 at four blocks and 2 at the fifth.
  EXPECT_EQ(-2, MusicBufferTick);
  EXPECT_EQ(1, SourceInt(AL_BUFFERS_QUEUED));
  EXPECT_EQ(AL_PLAYING, SourceInt(AL_SOURCE_STATE));
  for (int call = 1; call <= 3; call++) {
    ThisGame.MusicHandler();
    EXPECT_EQ(-2 + call, MusicBufferTick);
    EXPECT_EQ(1 + call, SourceInt(AL_BUFFERS_QUEUED));
    // The next buffer index wraps through 2, 3, 0.
    EXPECT_EQ((1 + call) % 4, ASys.MusicBufferTo);
  }
  // Full: nothing more until a block has played.
  ThisGame.MusicHandler();
  EXPECT_EQ(1, MusicBufferTick);
  EXPECT_EQ(4, SourceInt(AL_BUFFERS_QUEUED));
  // 16384 values of 16 bits per block.
  for (int i = 0; i < kMusicBuffers; i++) {
    ALint size = 0;
    alGetBufferi(MusicBuffer[i], AL_SIZE, &size);
    // 16384 values of 2 bytes each make 32768 bytes.
    EXPECT_EQ(32768, size) << i;
  }
  // Once a block has played, exactly one more is queued per call.
  ASSERT_TRUE(WaitFor([] { return SourceInt(AL_BUFFERS_PROCESSED) > 0; }));
  ThisGame.MusicHandler();
  EXPECT_EQ(2, MusicBufferTick);
  EXPECT_EQ(4, SourceInt(AL_BUFFERS_QUEUED));
}

TEST_F(Music, MonoOggStreamsSixteenThousandFramesPerBlockAtItsRate) {
  Ogg("mono.ogg", 2.0, 22050, 1);
  Play("mono.ogg", 1);
  EXPECT_EQ(AL_FORMAT_MONO16, MusicBufferStats[1]);
  EXPECT_EQ(22050, MusicBufferStats[4]);
  EXPECT_EQ(1, MusicBufferStats[5]);
  ALint size = 0, rate = 0, channels = 0;
  // For one channel, 32768 bytes are 16384 frames, and the buffer keeps the file's 22050 Hz rate
  // instead of 44100.
  alGetBufferi(MusicBuffer[0], AL_SIZE, &size);
  alGetBufferi(MusicBuffer[0], AL_FREQUENCY, &rate);
  alGetBufferi(MusicBuffer[0], AL_CHANNELS, &channels);
  EXPECT_EQ(32768, size);
  EXPECT_EQ(22050, rate);
  EXPECT_EQ(1, channels);
}

TEST_F(Music, StartResetsTheSettingsAndTheHandlerAppliesThem) {
  Ogg("a.ogg", 1.0);
  ThisGame.MusicPitch(2.0f);
  ThisGame.MusicVolume(0.1f);
  ThisGame.MusicPan(1.0f);
  // Play puts pitch, volume and pan back to 1, 1 and 0, whatever was set before.
  Play("a.ogg", 1);
  EXPECT_FLOAT_EQ(1.0f, ASys.MusicSet[1]);
  EXPECT_FLOAT_EQ(1.0f, ASys.MusicSet[2]);
  EXPECT_FLOAT_EQ(0.0f, ASys.MusicSet[3]);

  ThisGame.MusicPitch(1.5f);
  ThisGame.MusicVolume(0.5f);
  ThisGame.MusicPan(0.5f);
  ThisGame.MusicVol = 0.5f;
  ThisGame.MusicHandler();
  EXPECT_FLOAT_EQ(0.5f, ASys.MusicVolB);
  ALfloat pitch = 0, gain = 0, x = 0, y = 0, z = 0;
  alGetSourcef(ALsource[kMusicSource], AL_PITCH, &pitch);
  alGetSourcef(ALsource[kMusicSource], AL_GAIN, &gain);
  alGetSource3f(ALsource[kMusicSource], AL_POSITION, &x, &y, &z);
  EXPECT_FLOAT_EQ(1.5f, pitch);
  // The gain is the MusicSet volume times the game volume, 0.5 x 0.5 = 0.25.
  EXPECT_FLOAT_EQ(0.25f, gain);
  // A pan of 0.5 places the source at x = -0.5.
  EXPECT_FLOAT_EQ(-0.5f, x);
}

// With no stream open, the handler copies MusicVol into MusicVolB, leaves the tick at 0 and queues
// nothing.
TEST_F(Music, HandlerOnlyCopiesTheVolumeWhenNothingStreams) {
  ThisGame.MusicVol = 0.7f;
  ThisGame.MusicHandler();
  EXPECT_FLOAT_EQ(0.7f, ASys.MusicVolB);
  EXPECT_EQ(0, MusicBufferTick);
  EXPECT_EQ(0, SourceInt(AL_BUFFERS_QUEUED));
}

TEST_F(Music, StopEmptiesTheSource) {
  Ogg("a.ogg", 1.0);
  Play("a.ogg", 1);
  Pump(0.05);
  ThisGame.StopMusic();
  EXPECT_EQ(0, ASys.MusicPlaying);
  EXPECT_EQ(0, ASys.MusicBufferTo);
  EXPECT_EQ(AL_STOPPED, SourceInt(AL_SOURCE_STATE));
  EXPECT_EQ(0, SourceInt(AL_BUFFERS_QUEUED));
  EXPECT_EQ(nullptr, MusicFile);
  EXPECT_EQ(nullptr, OggFile);
  // More handler calls after Stop must not restart the emptied source.
  Pump(0.02);
  EXPECT_EQ(AL_STOPPED, SourceInt(AL_SOURCE_STATE));
}

TEST_F(Music, FilesThatCannotPlayStopThePreviousTrackAndSayWhy) {
  Ogg("a.ogg", 1.0);
  ts::WriteBytes(Audio("text.ogg"), Bytes(5000, 'x'));
  ts::WriteBytes(Audio("text.wav"), Bytes(5000, 'x'));
  // A valid 24-bit WAV is refused like the unreadable ones.
  ts::WriteBytes(Audio("deep.wav"),
                 ts::PcmWav(ts::TonePcm(441, 0.5, 44100, 2, 24, 0.5), 2, 44100, 24));
  ts::WriteBytes(Audio("nodata.wav"),
                 ts::RiffFile({{"fmt ", ts::FmtBody(1, 2, 44100, 16)}, {"LIST", Bytes(8, 'x')}}));
  // Empty chunk headers all the way to a "data" chunk 10000 chunks on.
  std::vector<ts::Chunk> padded = {{"fmt ", ts::FmtBody(1, 2, 44100, 16)}};
  for (int i = 0; i < 10000; i++) padded.push_back({"JUNK", Bytes()});
  padded.push_back({"data", ts::TonePcm(441, 0.5, 44100, 2, 16, 0.5)});
  ts::WriteBytes(Audio("padded.wav"), ts::RiffFile(padded));
  struct Case {
    const char* name;
    std::string log;
  };
  // A missing Ogg only needs the open error in the log; a missing WAV logs the error with its
  // path; each of the other files only needs its path in the log.
  const Case cases[] = {
      {"gone.ogg", LOG_OpenOggError},
      {"gone.wav", LOG_OpenWaveError " - " + Audio("gone.wav")},
      {"text.ogg", Audio("text.ogg")},
      {"text.wav", Audio("text.wav")},
      {"deep.wav", Audio("deep.wav")},
      {"nodata.wav", Audio("nodata.wav")},
      {"padded.wav", Audio("padded.wav")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Play("a.ogg", 1);
    ASSERT_EQ(2, ASys.MusicPlaying);
    const int open = ts::OpenDescriptors();
    const std::string log = Play(c.name, 1);
    EXPECT_NE(std::string::npos, log.find(c.log)) << log;
    EXPECT_EQ(0, ASys.MusicPlaying);
    EXPECT_NE(AL_PLAYING, SourceInt(AL_SOURCE_STATE));
    // One descriptor fewer: a.ogg was closed and the refused file was not left open.
    EXPECT_EQ(open - 1, ts::OpenDescriptors());
    Pump(0.01);
    // Refilling after a refusal must not start the source again.
    EXPECT_NE(AL_PLAYING, SourceInt(AL_SOURCE_STATE));
  }
}

TEST(OggCheck, TheGamesOwnTrackAndEncodedFilesAreIntact) {
  Bytes track = ts::ReadBytes(ts::BuildDir() + "/Data/604/audio/pressured.ogg");
  // More than 10000 bytes rules out a file that is empty or cut short.
  ASSERT_GT(track.size(), 10000u);
  EXPECT_TRUE(OggIntact(track.data(), track.size()));
  ts::TempDir dir;
  ASSERT_TRUE(ts::MakeOggTone(dir.File("m.ogg"), 441, 0.5, 22050, 1));
  Bytes mono = ts::ReadBytes(dir.File("m.ogg"));
  EXPECT_TRUE(OggIntact(mono.data(), mono.size()));
}

// Damage of every kind is refused by the check; crafted pages with right
// checksums are refused by the structure and header checks.
TEST(OggCheck, DamagedAndCraftedStreamsAreRefused) {
  ts::TempDir dir;
  ASSERT_TRUE(ts::MakeOggTone(dir.File("a.ogg"), 441, 1.0, 44100, 2));
  const Bytes good = ts::ReadBytes(dir.File("a.ogg"));
  // OggPageSize gives the length of the page at an offset, so second and third are the offsets of
  // the second and third pages.
  const size_t second = ts::OggPageSize(good, 0);
  const size_t third = second + ts::OggPageSize(good, second);
  // Changes one byte of a copy and, when fix is set, lets FixOggPage rework that page so that only
  // the structure or header checks can catch the change.
  auto edit = [&](size_t page, size_t offset, unsigned char value, bool fix) {
    Bytes b = good;
    b[page + offset] = value;
    if (fix) ts::FixOggPage(b, page);
    return b;
  };
  struct Case {
    const char* what;
    Bytes bytes;
  };
  std::vector<Case> cases = {
      {"empty", Bytes()},
      {"cut in half", Bytes(good.begin(), good.begin() + good.size() / 2)},
      {"last page cut", Bytes(good.begin(), good.end() - 10)},
      {"trailing bytes",
       [&] {
         Bytes b = good;
         b.insert(b.end(), 100, 0);
         return b;
       }()},
      {"zero channels", edit(0, 28 + 11, 0, true)},
      {"nine channels", edit(0, 28 + 11, 9, true)},
      {"block size too large", edit(0, 28 + 28, 0xE8, true)},
      {"vendor length beyond the packet", edit(second, 27 + good[second + 26] + 7 + 3, 0x7F, true)},
      {"comment count beyond the packet",
       [&] {
         Bytes b = good;
         size_t p = second + 27 + b[second + 26] + 7;
         // Reads the little-endian vendor length so the edit can reach the comment count that
         // follows the vendor string.
         uint32_t vendor = b[p] | b[p + 1] << 8 | b[p + 2] << 16 | (uint32_t)b[p + 3] << 24;
         b[p + 4 + vendor + 3] = 0x40;
         ts::FixOggPage(b, second);
         return b;
       }()},
      {"page out of sequence", edit(third, 18, 7, true)},
      {"second stream begins", edit(third, 5, 2, true)},
      {"other serial", edit(third, 14, good[third + 14] ^ 1, true)},
  };
  // Single flipped bits all over the file.
  for (size_t at = 0; at < good.size(); at += good.size() / 40 + 1) {
    Bytes b = good;
    b[at] ^= (unsigned char)(1 << (at % 8));
    cases.push_back({"a flipped bit", b});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(OggIntact(c.bytes.data(), c.bytes.size()));
  }
}

TEST_F(Music, DamagedOggIsRefusedBeforeTheDecoderSeesIt) {
  Ogg("a.ogg", 1.0);
  const Bytes good = ts::ReadBytes(Audio("a.ogg"));
  std::vector<Bytes> bad;
  // About 60 single-byte changes across the file, plus a file cut to a third and an empty file,
  // must each log the decode error with the path.
  for (size_t at = 0; at < good.size(); at += good.size() / 60 + 1) {
    Bytes b = good;
    b[at] ^= 0x5A;
    bad.push_back(b);
  }
  bad.push_back(Bytes(good.begin(), good.begin() + good.size() / 3));
  bad.push_back(Bytes());
  for (const Bytes& b : bad) {
    ts::WriteBytes(Audio("bad.ogg"), b);
    Play("a.ogg", 1);
    ASSERT_EQ(2, ASys.MusicPlaying);
    const int open = ts::OpenDescriptors();
    const std::string log = Play("bad.ogg", 1);
    EXPECT_NE(std::string::npos, log.find(LOG_DecodeOggError " - " + Audio("bad.ogg"))) << log;
    EXPECT_EQ(0, ASys.MusicPlaying);
    EXPECT_EQ(open - 1, ts::OpenDescriptors());
  }
  // A folder named like an Ogg file is refused the same way, and a.ogg still plays afterwards.
  ASSERT_EQ(0, mkdir(Audio("dir.ogg").c_str(), 0755));
  EXPECT_NE(std::string::npos, Play("dir.ogg", 1).find(LOG_DecodeOggError));
  EXPECT_EQ(0, ASys.MusicPlaying);
  Play("a.ogg", 1);
  EXPECT_EQ(2, ASys.MusicPlaying);
}

TEST_F(Music, StoppedAndReplacedStreamsReleaseTheirFiles) {
  Ogg("a.ogg", 1.0);
  Wav("b.wav", ts::TonePcm(441, 0.5, 44100, 2, 16, 0.5));
  // Each open stream holds exactly one descriptor, so replacing a track must close the previous
  // file.
  const int base = ts::OpenDescriptors();
  Play("a.ogg", 1);
  EXPECT_EQ(base + 1, ts::OpenDescriptors());
  Play("b.wav", 1);
  EXPECT_EQ(base + 1, ts::OpenDescriptors());
  for (int i = 0; i < 500; i++) {
    // i % 3 == 0 makes every third play loop, so both looping and play-once streams get replaced.
    Play(i % 2 ? "a.ogg" : "b.wav", i % 3 == 0);
    ThisGame.MusicHandler();
  }
  EXPECT_EQ(base + 1, ts::OpenDescriptors());
  ThisGame.StopMusic();
  EXPECT_EQ(base, ts::OpenDescriptors());
  // A second Stop with nothing playing closes nothing more.
  ThisGame.StopMusic();
  EXPECT_EQ(base, ts::OpenDescriptors());
}

TEST_F(Music, SourceThatRanDryResumesWithFreshBlocksOnly) {
  Ogg("a.ogg", 3.0);
  Play("a.ogg", 1);
  for (int i = 0; i < 3; i++) ThisGame.MusicHandler();
  ASSERT_EQ(4, SourceInt(AL_BUFFERS_QUEUED));
  // Like a pause: the 0.74 s of queued sound plays out.
  ASSERT_TRUE(WaitFor([] { return SourceInt(AL_SOURCE_STATE) == AL_STOPPED; }));
  // After the source has stopped, the handler drops the played blocks and restarts with one new
  // block.
  ThisGame.MusicHandler();
  // The used blocks are not played a second time.
  EXPECT_EQ(AL_PLAYING, SourceInt(AL_SOURCE_STATE));
  EXPECT_EQ(1, SourceInt(AL_BUFFERS_QUEUED));
  EXPECT_EQ(0, SourceInt(AL_BUFFERS_PROCESSED));
  for (int i = 0; i < 3; i++) ThisGame.MusicHandler();
  EXPECT_EQ(4, SourceInt(AL_BUFFERS_QUEUED));
}

// Same set-up as Music, but with no audio device, so AudioReady must be false.
class MusicWithoutDevice : public MusicBase {
 protected:
  void SetUp() override {
    if (!ts::InOwnProcess()) GTEST_SKIP() << "ran in its own process";
    ts::UseNoAudioDevice();
    Prepare();
    ASSERT_FALSE(AudioReady());
  }
};

// With no device, every kind of file, both loop values, the three setters and 50 refills each must
// run without keeping a file open.
TEST_F(MusicWithoutDevice, EveryCallGoesThroughSilently) {
  Ogg("a.ogg", 0.3);
  Wav("b.wav", ts::TonePcm(441, 0.5, 44100, 2, 16, 0.5));
  const int base = ts::OpenDescriptors();
  for (int loop : {0, 1}) {
    for (const char* name : {"a.ogg", "b.wav", "gone.ogg", "c.mp3"}) {
      Play(name, loop);
      ThisGame.MusicPitch(2.0f);
      ThisGame.MusicVolume(0.5f);
      ThisGame.MusicPan(1.0f);
      for (int i = 0; i < 50; i++) ThisGame.MusicHandler();
    }
  }
  ThisGame.StopMusic();
  EXPECT_EQ(0, ASys.MusicPlaying);
  EXPECT_EQ(base, ts::OpenDescriptors());
}

// ---- The recorded mix ------------------------------------------------------------

class RecordedMusic : public MusicBase {
 protected:
  void SetUp() override {
    if (!ts::InOwnProcess()) GTEST_SKIP() << "ran in its own process";
    Prepare();
    ASSERT_TRUE(AudioReady());
  }
  // Stopping audio ends the recording, so it can be loaded.
  void Finish() {
    ThisGame.StopMusic();
    ts::LogOf([] { StopAudio(); });
    ASSERT_TRUE(mix_.Load());
  }
  // The base class members are built first, so dir_ already exists when the recording is set up
  // from it.
  ts::MixRecording mix_{dir_};
};

TEST_F(RecordedMusic, LoopingOggPlaysOnAcrossItsEndWithoutAGap) {
  Ogg("loop.ogg", 0.3);
  Play("loop.ogg", 1);
  Pump(1.1);
  Finish();
  const double t0 = mix_.FirstSound(300);
  ASSERT_GE(t0, 0);
  // A span of more than 0.9 s from a 0.3 s file means the file played at least three times.
  EXPECT_GT(mix_.LastSound(300) - t0, 0.9);  // three times round
  // No quiet stretch of 6 ms or longer (below level 2000) is allowed across the loop points, and
  // the tone must stay at 441 Hz within 3.
  EXPECT_LT(mix_.LongestQuiet(t0, t0 + 0.9, 2000), 0.006);
  EXPECT_NEAR(441, mix_.Frequency(0, t0, t0 + 0.9), 3);
}

TEST_F(RecordedMusic, PlayOnceTrackStopsAfterItsLastBlock) {
  Ogg("once.ogg", 0.3);
  Play("once.ogg", 0);
  Pump(0.7);
  EXPECT_EQ(0, ASys.MusicPlaying);
  EXPECT_EQ(AL_STOPPED, SourceInt(AL_SOURCE_STATE));
  Finish();
  const double t0 = mix_.FirstSound(300);
  ASSERT_GE(t0, 0);
  // The sound must last the file's 0.3 s, within 0.03, and then stop.
  EXPECT_NEAR(0.3, mix_.LastSound(300) - t0, 0.03);
  EXPECT_LT(mix_.LongestQuiet(t0, t0 + 0.28, 2000), 0.006);
}

TEST_F(RecordedMusic, MonoOggKeepsItsPitch) {
  Ogg("mono.ogg", 0.5, 22050, 1);
  Play("mono.ogg", 0);
  Pump(0.7);
  Finish();
  const double t0 = mix_.FirstSound(300);
  ASSERT_GE(t0, 0);
  // Playing the 22050 Hz data at 44100 would give 882 Hz, so 441 shows that the file's own rate is
  // used.
  EXPECT_NEAR(441, mix_.Frequency(0, t0 + 0.02, t0 + 0.45), 3);
  EXPECT_NEAR(0.5, mix_.LastSound(300) - t0, 0.03);
}

TEST_F(RecordedMusic, WavStreamPlaysOnlyItsSound) {
  // Silence framed by loud bytes: the header, a chunk before the sound and
  // one after it must never be heard.
  ts::WriteBytes(Audio("quiet.wav"), ts::RiffFile({{"fmt ", ts::FmtBody(1, 2, 44100, 16)},
                                                   {"LIST", Bytes(40000, 0x7F)},
                                                   {"data", Bytes(4 * 16384, 0)},
                                                   {"LIST", Bytes(40000, 0x7F)}}));
  const std::string log = Play("quiet.wav", 1);
  EXPECT_EQ(1, ASys.MusicPlaying) << log;
  Pump(0.8);
  Finish();
  EXPECT_GT(mix_.Seconds(), 0.7);
  EXPECT_EQ(0, mix_.Peak(0, -1));
}

TEST_F(RecordedMusic, WavStreamLoopsWithoutAGap) {
  // Five blocks exactly, so nothing is left out at the end.
  Bytes pcm = ts::TonePcm(441, 0.5, 44100, 2, 16, 0.5);
  // 5 x 16384 bytes are 20480 stereo 16-bit frames, about 0.46 s, so 1.1 s of pumping crosses the
  // loop point at least once.
  pcm.resize(5 * 16384);
  Wav("tone.wav", pcm);
  Play("tone.wav", 1);
  Pump(1.1);
  Finish();
  const double t0 = mix_.FirstSound(300);
  ASSERT_GE(t0, 0);
  EXPECT_GT(mix_.LastSound(300) - t0, 0.9);
  EXPECT_LT(mix_.LongestQuiet(t0, t0 + 0.9, 2000), 0.006);
}

// OpenAL places only mono sound: a stereo track keeps its own balance.
TEST_F(RecordedMusic, GameVolumeAndPanReachAMonoStream) {
  Ogg("a.ogg", 2.0, 44100, 1);
  ThisGame.MusicVol = 0.0f;
  Play("a.ogg", 1);
  Pump(0.3);
  // Right after 0.3 s at game volume 0, the music source gain must read exactly 0.
  EXPECT_EQ(0, [&] {
    ALfloat gain = -1;
    alGetSourcef(ALsource[kMusicSource], AL_GAIN, &gain);
    return gain;
  }());
  ThisGame.MusicVol = 1.0f;
  ThisGame.MusicPan(1.0f);
  Pump(0.4);
  Finish();
  const double t0 = mix_.FirstSound(300);
  // The first sound must come only after volume 1 and pan 1 were set, about 0.3 s in.
  ASSERT_GT(t0, 0.25);  // silent while the game's music volume was 0
  // With pan 1, channel 1 must be more than three times as loud as channel 0.
  EXPECT_GT(mix_.Rms(1, t0 + 0.03, t0 + 0.3), 3 * mix_.Rms(0, t0 + 0.03, t0 + 0.3));
}

}  // namespace
