/*
 * Builds WAV and Ogg fixtures, picks the OpenAL output of the test process through environment
 * variables, and reads back and measures the mix recorded by OpenAL's wave output. FmtBody,
 * TonePcm and RiffFile combine into PcmWav, which MakeOggTone writes to a temporary file and hands
 * to oggenc. SilentAudio selects the null driver before StartAudio. MixRecording writes a config
 * naming the wave driver, so it must exist before audio starts. After Load fills the per-channel
 * sample vectors, the span measures turn seconds into frames through Frame, clamped to the
 * recording.
 */
#include "AudioSupport.h"

#include <algorithm>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "VORNSysInternal.h"

namespace ts {

namespace {

// Little-endian, as RIFF requires: 0x1234 is written as 0x34 then 0x12.
void Put16(Bytes& b, unsigned v) {
  b.push_back(v & 0xFF);
  b.push_back((v >> 8) & 0xFF);
}

// Only the low four bytes are written, so values of 2^32 or more wrap.
void Put32(Bytes& b, unsigned long long v) {
  for (int i = 0; i < 4; i++) b.push_back((v >> (8 * i)) & 0xFF);
}

// Pads shorter tags with spaces and drops characters past the fourth, so "fmt" becomes "fmt ".
void PutTag(Bytes& b, const std::string& tag) {
  for (int i = 0; i < 4; i++) b.push_back(i < static_cast<int>(tag.size()) ? tag[i] : ' ');
}

}  // namespace

Bytes FmtBody(int format, int channels, int rate, int bits, int extra) {
  Bytes b;
  Put16(b, format);
  Put16(b, channels);
  Put32(b, rate);
  // Byte rate and block align are derived from the other fields: 44100 Hz stereo 16-bit gives
  // 176400 bytes per second and 4 bytes per frame.
  Put32(b, static_cast<unsigned>(rate * channels * (bits / 8)));
  Put16(b, channels * (bits / 8));
  Put16(b, bits);
  for (int i = 0; i < extra; i++) b.push_back(0);
  return b;
}

Bytes RiffFile(const std::vector<Chunk>& chunks) {
  Bytes body;
  PutTag(body, "WAVE");
  for (const Chunk& c : chunks) {
    PutTag(body, c.tag);
    // A negative size writes the body's real length, and any other value is written as given. No
    // pad byte follows an odd-sized body.
    Put32(body, c.size < 0 ? c.body.size() : static_cast<unsigned long long>(c.size));
    body.insert(body.end(), c.body.begin(), c.body.end());
  }
  Bytes b;
  PutTag(b, "RIFF");
  // The RIFF size counts everything after this field, starting at "WAVE".
  Put32(b, body.size());
  b.insert(b.end(), body.begin(), body.end());
  return b;
}

Bytes TonePcm(double hz, double seconds, int rate, int channels, int bits, double amp) {
  Bytes b;
  // The frame count is rounded: 0.05 s at 22050 Hz is 1102.5, which lround makes 1103.
  const long frames = std::lround(seconds * rate);
  for (long i = 0; i < frames; i++) {
    const double v = amp * std::sin(2 * M_PI * hz * i / rate);
    for (int c = 0; c < channels; c++) {
      if (bits == 8) {
        // 8-bit samples are unsigned and centred on 128: amplitude 0.5 gives 65..192.
        b.push_back(static_cast<unsigned char>(std::lround(128 + 127 * v)));
      } else {
        // Full scale is 32767 for 16 bits and 8388607 otherwise. The low bits/8 bytes of the
        // signed value are written low byte first.
        const long s = std::lround(v * (bits == 16 ? 32767 : 8388607));
        for (int k = 0; k < bits / 8; k++) b.push_back((s >> (8 * k)) & 0xFF);
      }
    }
  }
  return b;
}

Bytes PcmWav(const Bytes& pcm, int channels, int rate, int bits) {
  return RiffFile({{"fmt ", FmtBody(1, channels, rate, bits)}, {"data", pcm}});
}

bool MakeOggTone(const std::string& oggPath, double hz, double seconds, int rate, int channels) {
  // The intermediate WAV sits beside the target and is removed whether or not encoding worked.
  const std::string wav = oggPath + ".src.wav";
  WriteBytes(wav, PcmWav(TonePcm(hz, seconds, rate, channels, 16, 0.5), channels, rate, 16));
  const std::string cmd = "oggenc -Q -q 6 -o '" + oggPath + "' '" + wav + "'";
  // Success needs both a zero exit status and a non-empty output file.
  const bool ok = system(cmd.c_str()) == 0 && FileSize(oggPath) > 0;
  unlink(wav.c_str());
  return ok;
}

void UseNoAudioDevice() {
  // Unsets the config path that MixRecording sets, so its wave-driver configuration is not read.
  unsetenv("ALSOFT_CONF");
  setenv("ALSOFT_DRIVERS", "nonexistent", 1);
}

void UseSilentDevice() {
  unsetenv("ALSOFT_CONF");
  setenv("ALSOFT_DRIVERS", "null", 1);
}

void SilentAudio::SetUp() {
  // GTEST_SKIP returns from SetUp, so nothing below runs in a shared process.
  if (!InOwnProcess()) GTEST_SKIP() << "ran in its own process";
  UseSilentDevice();
  SetHome(dir_.Path());
  ThisGame.GameNum = 604;
  ThisGame.SFXVol = 1.0f;
  ThisGame.MusicVol = 1.0f;
  MusicBufferTick = 0;
  // Audio("") ends in a slash, so the path has a doubled slash before sfx. mkdir -p creates the
  // folder and its parents in one call.
  ASSERT_EQ(0, system(("mkdir -p '" + Audio("") + "/sfx'").c_str()));
  // Home, game number and volumes must be set before StartAudio runs. Its log is captured and
  // discarded.
  LogOf([] { StartAudio(); });
  ASSERT_TRUE(AudioReady());
}

void SilentAudio::TearDown() {
  LogOf([] { StopAudio(); });
}

std::string SilentAudio::Audio(const std::string& name) const {
  return dir_.Path() + "/Data/604/audio/" + name;
}

// Even if the config file cannot be opened, the environment still points ALSOFT_CONF at it.
// ALSOFT_DRIVERS is cleared so the file's driver list applies.
MixRecording::MixRecording(const TempDir& dir) : path_(dir.File("mix.wav")) {
  const std::string conf = dir.File("alsoft.conf");
  FILE* f = fopen(conf.c_str(), "w");
  if (f) {
    fprintf(f,
            "[general]\ndrivers=wave\nchannels=stereo\nsample-type=int16\nfrequency=44100\n"
            "period_size=512\nhrtf=false\nstereo-mode=speakers\ndither=false\n"
            "output-limiter=false\n[wave]\nfile=%s\n",
            path_.c_str());
    fclose(f);
  }
  unsetenv("ALSOFT_DRIVERS");
  setenv("ALSOFT_CONF", conf.c_str(), 1);
}

bool MixRecording::Load() {
  const Bytes b = ReadBytes(path_);
  // Rejects data shorter than the 12-byte RIFF header or lacking the RIFF and WAVE tags.
  if (b.size() < 12 || memcmp(b.data(), "RIFF", 4) != 0 || memcmp(b.data() + 8, "WAVE", 4) != 0) {
    return false;
  }
  auto u16 = [&](size_t p) { return b[p] | (b[p + 1] << 8); };
  auto u32 = [&](size_t p) { return static_cast<size_t>(u16(p) | (u16(p + 2) << 16)); };
  int channels = 0, bits = 0;
  size_t p = 12;
  // Walks the chunks in file order. The fmt chunk must come before data, since data is rejected
  // unless channels and bits already read 2 and 16.
  while (p + 8 <= b.size()) {
    const std::string tag(reinterpret_cast<const char*>(&b[p]), 4);
    size_t size = u32(p + 4);
    p += 8;
    // A fmt body too short for its 16 standard bytes is skipped, leaving channels and bits at 0.
    if (tag == "fmt " && p + 16 <= b.size()) {
      channels = u16(p + 2);
      rate_ = static_cast<int>(u32(p + 4));
      bits = u16(p + 14);
    } else if (tag == "data") {
      if (channels != 2 || bits != 16) return false;
      // A declared size larger than the remaining bytes is cut to them, so a truncated file still
      // loads.
      size = std::min(size, b.size() - p);
      // Each 4-byte frame is a left then a right int16; a trailing partial frame is dropped.
      for (size_t i = p; i + 4 <= p + size; i += 4) {
        left_.push_back(static_cast<short>(u16(i)));
        right_.push_back(static_cast<short>(u16(i + 2)));
      }
      return rate_ > 0;
    }
    // Chunks are padded to even length, so an odd size skips one extra byte.
    p += size + (size & 1);
  }
  return false;
}

double MixRecording::Seconds() const { return rate_ ? double(left_.size()) / rate_ : 0; }

// Negative times mean the end. Other times round to the nearest frame, clamped to 0..frame count:
// 1.5 s at 44100 Hz is frame 66150.
long MixRecording::Frame(double t) const {
  if (t < 0) return static_cast<long>(left_.size());
  const long f = std::lround(t * rate_);
  return std::min<long>(std::max<long>(f, 0), static_cast<long>(left_.size()));
}

double MixRecording::Rms(int channel, double from, double to) const {
  const std::vector<short>& s = channel == 0 ? left_ : right_;
  const long a = Frame(from), e = Frame(to);
  // An empty or reversed span gives 0 instead of dividing by zero.
  if (e <= a) return 0;
  double sum = 0;
  for (long i = a; i < e; i++) sum += double(s[i]) * s[i];
  return std::sqrt(sum / (e - a));
}

int MixRecording::Peak(double from, double to) const {
  int peak = 0;
  for (long i = Frame(from); i < Frame(to); i++) {
    peak = std::max(peak, std::abs(int(left_[i])));
    peak = std::max(peak, std::abs(int(right_[i])));
  }
  return peak;
}

double MixRecording::Frequency(int channel, double from, double to) const {
  const std::vector<short>& s = channel == 0 ? left_ : right_;
  const long a = Frame(from), e = Frame(to);
  long first = -1, last = -1, crossings = 0;
  // Counts only rising crossings, one per cycle, and measures the cycles between the first and
  // last. For example, 11 crossings 1002 frames apart at 44100 Hz give 10*44100/1002, about 440
  // Hz.
  for (long i = a + 1; i < e; i++) {
    if (s[i - 1] < 0 && s[i] >= 0) {
      if (first < 0) first = i;
      last = i;
      crossings++;
    }
  }
  // With fewer than two crossings there is no whole cycle to measure.
  if (crossings < 2) return 0;
  return double(crossings - 1) * rate_ / double(last - first);
}

double MixRecording::FirstSound(int threshold, double from) const {
  for (size_t i = Frame(from); i < left_.size(); i++) {
    if (std::abs(int(left_[i])) > threshold || std::abs(int(right_[i])) > threshold) {
      return double(i) / rate_;
    }
  }
  return -1;
}

double MixRecording::LastSound(int threshold) const {
  // i-- > 0 runs from the last index down to 0 without wrapping the unsigned counter.
  for (size_t i = left_.size(); i-- > 0;) {
    if (std::abs(int(left_[i])) > threshold || std::abs(int(right_[i])) > threshold) {
      return double(i) / rate_;
    }
  }
  return -1;
}

double MixRecording::LongestQuiet(double from, double to, double rmsThreshold) const {
  // The louder channel's RMS decides each 5 ms window, and a loud window resets the run. The
  // result is a count of whole windows, so 40 quiet windows give 0.2 s.
  const double window = 0.005;
  double longest = 0, run = 0;
  const double end = to < 0 ? Seconds() : to;
  for (double t = from; t + window <= end; t += window) {
    const double rms = std::max(Rms(0, t, t + window), Rms(1, t, t + window));
    run = rms < rmsThreshold ? run + window : 0;
    longest = std::max(longest, run);
  }
  return longest;
}

void Wait(double seconds) { usleep(static_cast<useconds_t>(seconds * 1e6)); }

size_t OggPageSize(const Bytes& b, size_t at) {
  // Byte 26 of the 27-byte page header is the segment count. One lacing byte per segment gives its
  // length. For example, segments of 255 and 10 make 27+2+265 = 294 bytes.
  size_t size = 27 + b[at + 26];
  for (int i = 0; i < b[at + 26]; i++) size += b[at + 27 + i];
  return size;
}

void FixOggPage(Bytes& b, size_t at) {
  // Bytes 22..25 hold the checksum and must be zero while it is computed.
  for (int k = 0; k < 4; k++) b[at + 22 + k] = 0;
  const size_t n = std::min(OggPageSize(b, at), b.size() - at);
  uint32_t crc = 0;
  // Bitwise CRC-32 with polynomial 0x04C11DB7, initial value 0, most significant bit first and no
  // final xor. The result is stored little-endian.
  for (size_t i = at; i < at + n; i++) {
    crc ^= (uint32_t)b[i] << 24;
    for (int k = 0; k < 8; k++) crc = crc & 0x80000000u ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
  }
  for (int k = 0; k < 4; k++) b[at + 22 + k] = (unsigned char)(crc >> (8 * k));
}

}  // namespace ts
