// Streamed music: one track at a time through four queued buffers on source
// 31, one block decoded per call from the main loop.
#include <sys/stat.h>

#include <cstdint>
#include <cstring>
#include <vector>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include "VORNSysInternal.h"

int MusicBufferTick;
int MusicBufferStats[10];
FILE* MusicFile;
stb_vorbis* OggFile;
long MusicFileBegin;

namespace {

const int kOggValues = 16384;  // 16-bit values decoded per Ogg block
const int kWavBlock = 16384;   // bytes read per WAV block
short OggBlock[kOggValues];
unsigned char WavBlock[kWavBlock];
long MusicDataEnd;  // end of the WAV "data" chunk: what follows is not sound

ALuint MusicSource() { return ALsource[kMusicSource]; }

// Closes the previous stream's decoder and file, so that any number of
// starts and stops leave no handle open.
void ReleaseStream() {
  if (OggFile) {
    stb_vorbis_close(OggFile);
    OggFile = nullptr;
  }
  if (MusicFile) {
    fclose(MusicFile);
    MusicFile = nullptr;
  }
}

// Stops source 31 and takes every buffer off it. A stopped source gives all
// of its queue back at once; unqueueing one by one would depend on how many
// had been queued.
void ClearMusicSource() {
  if (!AudioReady()) return;
  alSourceStop(MusicSource());
  alSourcei(MusicSource(), AL_BUFFER, 0);
  alGetError();
}

void ApplyMusicSettings() {
  if (!AudioReady()) return;
  const ALuint src = MusicSource();
  alSourcef(src, AL_PITCH, ASys.MusicSet[1]);
  alSourcef(src, AL_GAIN, ASys.MusicSet[2] * ASys.MusicVolB);
  alSource3f(src, AL_POSITION, -ASys.MusicSet[3], 0, 0);
}

// The start shared by both decoders: fresh settings and an empty queue that
// the next four calls prime.
void BeginStream(int kind) {
  ASys.MusicSet[1] = 1.0f;
  ASys.MusicSet[2] = 1.0f;
  ASys.MusicSet[3] = 0.0f;
  MusicBufferTick = -3;
  ASys.MusicBufferTo = 0;
  ASys.MusicPlaying = kind;
}

// Looks at source 31 before a block is filled. Returns whether a block is
// due: while fewer than four buffers are queued (priming, or refilling after
// the source ran dry) or once one has finished playing.
bool BlockDue(int kind) {
  ALint processed = 0, queued = 0, state = AL_STOPPED;
  if (AudioReady()) {
    const ALuint src = MusicSource();
    alGetSourcei(src, AL_BUFFERS_PROCESSED, &processed);
    alGetSourcei(src, AL_BUFFERS_QUEUED, &queued);
    alGetSourcei(src, AL_SOURCE_STATE, &state);
    // A source that ran dry (a pause, a stall) would play its used blocks
    // again when restarted: drop them so it resumes with fresh sound.
    if (state == AL_STOPPED && processed > 0) {
      ALuint names[kMusicBuffers];
      alSourceUnqueueBuffers(src, processed > kMusicBuffers ? kMusicBuffers : processed, names);
      alGetError();
      queued -= processed;
      processed = 0;
    }
  }
  if (ASys.MusicPlaying != kind) return false;
  return processed > 0 || MusicBufferTick <= 0 || (AudioReady() && queued < kMusicBuffers);
}

// Puts one decoded block at the end of the queue on source 31.
void QueueBlock(const void* data, int bytes, ALenum format, int rate) {
  MusicBufferTick++;
  if (!AudioReady()) {
    ASys.MusicBufferTo = (ASys.MusicBufferTo + 1) % kMusicBuffers;
    return;
  }
  const ALuint src = MusicSource();
  ALuint buffer = MusicBuffer[ASys.MusicBufferTo];
  ALint queued = 0;
  alGetSourcei(src, AL_BUFFERS_QUEUED, &queued);
  if (queued >= kMusicBuffers) {
    // The queue is full: the block that finished first is the one to refill.
    ALuint done = 0;
    alSourceUnqueueBuffers(src, 1, &done);
    if (alGetError() == AL_NO_ERROR) buffer = done;
  }
  alGetError();
  alBufferData(buffer, format, data, bytes, rate);
  alSourceQueueBuffers(src, 1, &buffer);
  const ALenum err = alGetError();
  if (err != AL_NO_ERROR) {
    // A block OpenAL refuses would be refused again on every pass of the
    // main loop: the stream ends here instead of filling the log.
    ASys.Debuglog(ASys.fstrSys("Buffer Error %i", err));
    ASys.MusicPlaying = 0;
    return;
  }
  ASys.MusicBufferTo = (ASys.MusicBufferTo + 1) % kMusicBuffers;
}

// Pitch, gain and position, then a restart if the source is not playing.
void KeepPlaying() {
  ApplyMusicSettings();
  if (!AudioReady()) return;
  ALint state = AL_STOPPED, queued = 0;
  alGetSourcei(MusicSource(), AL_SOURCE_STATE, &state);
  alGetSourcei(MusicSource(), AL_BUFFERS_QUEUED, &queued);
  if (state != AL_PLAYING && queued > 0) alSourcePlay(MusicSource());
}

long FileLength(FILE* f) {
  struct stat st;
  if (fstat(fileno(f), &st) != 0) return 0;
  return static_cast<long>(st.st_size);
}

// Finds the "data" chunk after the "fmt " chunk: its first byte is where the
// stream starts and loops, its end where the sound stops. False when there
// is none.
bool FindWavData(FILE* f, long* begin, long* end) {
  const long length = FileLength(f);
  unsigned char head[8];
  for (int chunk = 0; chunk < kMaxWavChunks && fread(head, 1, 8, f) == 8; chunk++) {
    const unsigned long size =
        head[4] | (head[5] << 8) | (head[6] << 16) | (static_cast<unsigned long>(head[7]) << 24);
    const long pos = ftell(f);
    if (memcmp(head, "data", 4) == 0) {
      *begin = pos;
      // Writers that stream a WAV leave the size at 0 or too large: the
      // sound then runs to the end of the file.
      const long avail = length - pos;
      *end = (size == 0 || size > static_cast<unsigned long>(avail))
                 ? length
                 : pos + static_cast<long>(size);
      return true;
    }
    if (size > static_cast<unsigned long>(length - pos)) return false;
    fseek(f, static_cast<long>(size), SEEK_CUR);
  }
  return false;
}

// Reads the next WAV block. Only whole blocks are played: a shorter tail at
// the end of the sound is left out.
bool ReadWavBlock() {
  const long pos = ftell(MusicFile);
  if (pos < 0 || MusicDataEnd - pos < kWavBlock) return false;
  return fread(WavBlock, 1, kWavBlock, MusicFile) == static_cast<size_t>(kWavBlock);
}

// Starts source 31 on the first block of a new stream.
void StartStream(const char* failure) {
  if (!AudioReady()) return;
  ALint state = AL_STOPPED;
  alGetSourcei(MusicSource(), AL_SOURCE_STATE, &state);
  if (state != AL_PLAYING) alSourcePlay(MusicSource());
  if (alGetError() != AL_NO_ERROR) fputs(failure, stderr);
}

uint32_t OggCrc(const unsigned char* d, size_t n) {
  static uint32_t table[256];
  if (!table[1]) {
    for (uint32_t i = 0; i < 256; i++) {
      uint32_t r = i << 24;
      for (int k = 0; k < 8; k++) r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
      table[i] = r;
    }
  }
  uint32_t crc = 0;
  for (size_t i = 0; i < n; i++) crc = (crc << 8) ^ table[((crc >> 24) ^ d[i]) & 0xFF];
  return crc;
}

uint32_t Le32(const unsigned char* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

bool VorbisTag(const std::vector<unsigned char>& p, int type) {
  return p.size() >= 7 && p[0] == type && memcmp(&p[1], "vorbis", 6) == 0;
}

// The identification header: a version-0 stream of 1 to 8 channels at a
// sample rate a sound card could play, with valid block sizes.
bool IdentHeaderOk(const std::vector<unsigned char>& p) {
  if (p.size() != 30 || !VorbisTag(p, 1) || Le32(&p[7]) != 0) return false;
  const uint32_t rate = Le32(&p[12]);
  const int small = p[28] & 15, large = p[28] >> 4;
  return p[11] >= 1 && p[11] <= 8 && rate >= 1000 && rate <= 384000 && small >= 6 &&
         small <= large && large <= 13 && (p[29] & 1) == 1;
}

// The comment header: every length inside the packet.
bool CommentHeaderOk(const std::vector<unsigned char>& p) {
  if (!VorbisTag(p, 3)) return false;
  size_t at = 7;
  auto take = [&](size_t n) { return n <= p.size() - at ? (at += n, true) : false; };
  if (!take(4)) return false;
  const uint32_t vendor = Le32(&p[at - 4]);
  if (!take(vendor) || !take(4)) return false;
  const uint32_t count = Le32(&p[at - 4]);
  if (count > (p.size() - at) / 4) return false;
  for (uint32_t i = 0; i < count; i++) {
    if (!take(4)) return false;
    if (!take(Le32(&p[at - 4]))) return false;
  }
  return take(1) && (p[at - 1] & 1) == 1;
}

}  // namespace

bool OggIntact(const unsigned char* d, size_t n) {
  if (!d || n < 27 || n > static_cast<size_t>(kMaxMusicBytes)) return false;
  std::vector<unsigned char> page, packet;
  std::vector<unsigned char> headers[3];
  int packets = 0;
  uint32_t serial = 0, sequence = 0;
  int64_t granule = 0;
  bool open = false;  // the last page ended inside a packet
  bool ended = false;
  size_t at = 0;
  while (at < n) {
    if (ended || n - at < 27 || memcmp(d + at, "OggS", 4) != 0 || d[at + 4] != 0) return false;
    const unsigned char flags = d[at + 5];
    const int segments = d[at + 26];
    if ((flags & ~7) != 0 || n - at - 27 < static_cast<size_t>(segments)) return false;
    const unsigned char* lacing = d + at + 27;
    size_t body = 0;
    for (int i = 0; i < segments; i++) body += lacing[i];
    const size_t size = 27 + segments + body;
    if (n - at < size) return false;

    page.assign(d + at, d + at + size);
    memset(&page[22], 0, 4);
    if (OggCrc(page.data(), size) != Le32(d + at + 22)) return false;

    const bool first = at == 0;
    if (((flags & 2) != 0) != first) return false;  // one stream, begun once
    if (((flags & 1) != 0) != open) return false;   // continuation as announced
    if (first) serial = Le32(d + at + 14);
    if (Le32(d + at + 14) != serial || Le32(d + at + 18) != sequence++) return false;
    ended = (flags & 4) != 0;

    int64_t pageGranule = 0;
    memcpy(&pageGranule, d + at + 6, 8);
    bool completes = false;
    const unsigned char* part = lacing + segments;
    for (int i = 0; i < segments; i++) {
      if (packets < 3) packet.insert(packet.end(), part, part + lacing[i]);
      part += lacing[i];
      if (lacing[i] == 255) continue;
      completes = true;
      if (packets < 3) headers[packets].swap(packet);
      packet.clear();
      packets++;
      if (packets == 1 && i != segments - 1) return false;  // alone on its page
    }
    open = segments > 0 && lacing[segments - 1] == 255;
    if (first && (packets != 1 || pageGranule != 0)) return false;
    if (completes) {
      if (pageGranule < granule) return false;
      granule = pageGranule;
    } else if (pageGranule != -1) {
      return false;
    }
    if (packets >= 3 && !headers[2].empty()) {
      if (!IdentHeaderOk(headers[0]) || !CommentHeaderOk(headers[1]) || !VorbisTag(headers[2], 5))
        return false;
      headers[2].clear();
      headers[2].shrink_to_fit();
    }
    at += size;
  }
  return ended && !open && packets > 3;
}

// A new stream starts from an empty source with the previous file and
// decoder closed.
static void ReplaceStream(int loop) {
  ClearMusicSource();
  ReleaseStream();
  ASys.MusicPlaying = 0;
  ASys.MusicBufferTo = 0;
  ASys.MusicLoop = loop;
}

void VORNSys::PlayMusic_Ogg_Sys(const char* path, int loop) {
  ReplaceStream(loop);
  if (!path || !(MusicFile = fopen(path, "rb"))) {
    Debuglog(LOG_OpenOggError);
    return;
  }
  // The decoder trusts its input: a damaged file can make it free what it
  // never allocated or reserve gigabytes. Only an intact stream reaches it.
  std::vector<unsigned char> whole;
  struct stat st;
  bool intact =
      fstat(fileno(MusicFile), &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= kMaxMusicBytes;
  if (intact) {
    whole.resize(static_cast<size_t>(st.st_size));
    intact = fread(whole.data(), 1, whole.size(), MusicFile) == whole.size() &&
             OggIntact(whole.data(), whole.size()) && fseek(MusicFile, 0, SEEK_SET) == 0;
  }
  if (!intact) {
    Debuglog(fstrSys(LOG_DecodeOggError " - %s", path));
    ReleaseStream();
    return;
  }
  int error = 0;
  OggFile = stb_vorbis_open_file(MusicFile, 0, &error, nullptr);
  if (!OggFile) {
    Debuglog(fstrSys(LOG_DecodeOggError " - %s", path));
    ReleaseStream();
    return;
  }
  const stb_vorbis_info info = stb_vorbis_get_info(OggFile);
  // More than two channels are mixed down to stereo by the decoder: OpenAL
  // has no plain format for them.
  const int channels = info.channels > 2 ? 2 : info.channels;
  MusicBufferStats[1] = channels == 1 ? AL_FORMAT_MONO16 : channels == 2 ? AL_FORMAT_STEREO16 : 0;
  MusicBufferStats[5] = channels;
  MusicBufferStats[4] = static_cast<int>(info.sample_rate);
  if (MusicBufferStats[1] == 0) {
    Debuglog(fstrSys(LOG_DecodeOggError " - %s", path));
    ReleaseStream();
    return;
  }
  BeginStream(2);
  BufferMusic_Ogg_Sys();
  StartStream("Error Opening OGG stream :(\n");
}

void VORNSys::PlayMusic_Wav_Sys(const char* path, int loop) {
  ReplaceStream(loop);
  if (!path || !(MusicFile = fopen(path, "rb"))) {
    Debuglog(fstrSys(LOG_OpenWaveError " - %s", path ? path : ""));
    return;
  }
  int channels = 0, rate = 0, bits = 0;
  long begin = 0, end = 0;
  // Anything that is not a playable PCM WAV would stream as noise.
  if (!ReadWavHeader(MusicFile, &channels, &rate, &bits) || WavFormat(bits / 8, channels) == 0 ||
      rate <= 0 || !FindWavData(MusicFile, &begin, &end)) {
    Debuglog(fstrSys(LOG_ReadWaveError " - %s", path));
    ReleaseStream();
    return;
  }
  MusicFileBegin = begin;
  MusicDataEnd = end;
  fseek(MusicFile, MusicFileBegin, SEEK_SET);
  MusicBufferStats[1] = WavFormat(bits / 8, channels);
  MusicBufferStats[4] = rate;
  BeginStream(1);
  BufferMusic_Wav_Sys();
  StartStream("Error Opening WAV stream :(\n");
}

void VORNSys::BufferMusic_Ogg_Sys() {
  if (!BlockDue(2) || !OggFile) return;
  const int channels = MusicBufferStats[5];
  const int values = kOggValues - kOggValues % channels;
  int n = stb_vorbis_get_samples_short_interleaved(OggFile, channels, OggBlock, values);
  if (n <= 0) {
    // The end: a looping track goes on from its first sample in this very
    // block, so the queue never holds an empty one.
    if (MusicLoop == 1 && stb_vorbis_seek_start(OggFile)) {
      n = stb_vorbis_get_samples_short_interleaved(OggFile, channels, OggBlock, values);
    }
    if (n <= 0) MusicPlaying = 0;
  }
  if (n > 0) {
    QueueBlock(OggBlock, n * channels * 2, MusicBufferStats[1], MusicBufferStats[4]);
  }
  KeepPlaying();
}

void VORNSys::BufferMusic_Wav_Sys() {
  if (!BlockDue(1) || !MusicFile) return;
  bool full = ReadWavBlock();
  if (!full) {
    // The end: a looping track goes on from the start of its sound in this
    // very block.
    if (MusicLoop == 1 && fseek(MusicFile, MusicFileBegin, SEEK_SET) == 0) full = ReadWavBlock();
    if (!full) MusicPlaying = 0;
  }
  if (full) QueueBlock(WavBlock, kWavBlock, MusicBufferStats[1], MusicBufferStats[4]);
  KeepPlaying();
}

void VORNSys::StopMusicSys() {
  ClearMusicSource();
  if (AudioReady()) alSourceStop(MusicSource());
  ReleaseStream();
  MusicPlaying = 0;
  MusicBufferTo = 0;
}

void VORNSys::HandleMusicSys() {
  if (MusicPlaying == 1) {
    BufferMusic_Wav_Sys();
  } else if (MusicPlaying == 2) {
    BufferMusic_Ogg_Sys();
  }
  ApplyMusicSettings();
}
