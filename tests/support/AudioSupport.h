// Audio helpers for the suites: WAV and Ogg fixture writers, the choice of
// OpenAL output for a test process, and a reader and analyser for the mix
// recorded by OpenAL's wave-file output.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"

namespace ts {

using Bytes = std::vector<unsigned char>;

// ---- WAV fixtures ----------------------------------------------------------

struct Chunk {
  std::string tag;  // four characters
  Bytes body;
  // Size written in the chunk header; -1 writes the body's real size.
  long long size = -1;
};

// Body of a "fmt " chunk: format code, channels, rate, bits; extra adds that
// many zero bytes after the 16 standard ones (an 18-byte chunk has extra 2).
Bytes FmtBody(int format, int channels, int rate, int bits, int extra = 0);
// "RIFF" size "WAVE" followed by the chunks.
Bytes RiffFile(const std::vector<Chunk>& chunks);
// A sine tone of the given amplitude (0..1) in every channel: 8-bit unsigned,
// 16-bit or 24-bit signed little-endian samples.
Bytes TonePcm(double hz, double seconds, int rate, int channels, int bits, double amp);
// A plain PCM WAV: "fmt " and "data".
Bytes PcmWav(const Bytes& pcm, int channels, int rate, int bits);
// Writes a PCM WAV of a tone and encodes it to Ogg Vorbis with oggenc.
// Returns false if the encoder failed.
bool MakeOggTone(const std::string& oggPath, double hz, double seconds, int rate, int channels);

// Bytes of the Ogg page that starts at byte at: header, lacing and body.
size_t OggPageSize(const Bytes& b, size_t at);
// Recomputes the checksum of the page at byte at, as a crafted file would,
// over as much of the page as the file holds.
void FixOggPage(Bytes& b, size_t at);

// ---- OpenAL output of this test process --------------------------------------

// No audio device at all.
void UseNoAudioDevice();
// A device that mixes in real time and outputs nothing.
void UseSilentDevice();

// A test with audio started on the silent device (and stopped after it), in
// its own base directory whose Data/604/audio and its sfx folder hold the
// test's files. Skipped when its program runs several tests in one process.
class SilentAudio : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // A file in the audio folder.
  std::string Audio(const std::string& name) const;
  TempDir dir_;
};

// Records the whole mix of this process to a WAV file: 44.1 kHz, 16-bit,
// stereo, no dither. Construct before StartAudio; the file is complete once
// StopAudio has closed the device.
class MixRecording {
 public:
  explicit MixRecording(const TempDir& dir);
  // Reads the finished recording; false if it is missing or malformed.
  bool Load();

  int Rate() const { return rate_; }
  double Seconds() const;
  // Root mean square (0..32768) of one channel (0 left, 1 right) over a time
  // span in seconds; a negative end means the end of the recording.
  double Rms(int channel, double from, double to) const;
  // Largest absolute sample of both channels over a span.
  int Peak(double from, double to) const;
  // Frequency of the dominant tone of a channel, from its zero crossings.
  double Frequency(int channel, double from, double to) const;
  // Times of the first (at or after from) and last sample louder than the
  // threshold, -1 if none.
  double FirstSound(int threshold, double from = 0) const;
  double LastSound(int threshold) const;
  // Longest stretch (seconds) within the span whose 5 ms windows all have an
  // RMS below the threshold.
  double LongestQuiet(double from, double to, double rmsThreshold) const;

 private:
  long Frame(double t) const;
  std::string path_;
  int rate_ = 0;
  std::vector<short> left_, right_;
};

// Sleeps for the given number of seconds.
void Wait(double seconds);
// Log lines written while the function runs.
template <typename F>
std::string LogOf(F f) {
  StdoutCapture cap;
  f();
  return cap.Text();
}

}  // namespace ts
