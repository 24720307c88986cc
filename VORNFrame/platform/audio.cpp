// OpenAL start-up and shut-down, and sound effects: one static buffer per
// numbered slot, played on a round-robin of sources 0..30 (source 31 belongs
// to the music stream).
#include <sys/stat.h>

#include <climits>
#include <cstring>
#include <vector>

#include "VORNSysInternal.h"

ALuint ALbuffer[kSoundSlots];
int ALbufferActive[kSoundSlots];
int ALsourcebuffer[kSources] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
int ALChannel;

bool AudioReady() { return ALctx != nullptr; }

void StartAudio() {
  if (ALdev) return;  // already up: a second start would leak the first device
  ALdev = alcOpenDevice(nullptr);
  if (!ALdev) {
    ASys.Debuglog(LOG_AudioDeviceError);
    return;
  }
  ALctx = alcCreateContext(ALdev, nullptr);
  if (ALctx && !alcMakeContextCurrent(ALctx)) {
    alcDestroyContext(ALctx);
    ALctx = nullptr;
  }
  if (!ALctx) {
    ASys.Debuglog("Audio Context Issue");
    return;
  }
  ASys.Debuglog(LOG_AudioEngaged);
  alGetError();
  alGenSources(kSources, ALsource);
  for (int i = 0; i < kMusicBuffers; i++) alGenBuffers(1, &MusicBuffer[i]);
  if (alGetError() != AL_NO_ERROR) ASys.Debuglog("Error with Audio Buffers");

  alListener3f(AL_POSITION, 0, 0, 1);
  alListener3f(AL_VELOCITY, 0, 0, 0);
  const ALfloat orientation[6] = {0, 0, 1, 0, 1, 0};
  alListenerfv(AL_ORIENTATION, orientation);
}

void StopAudio() {
  ASys.Debuglog(LOG_AudioClosing);
  // The stream's file and decoder go too, so that a restarted device begins
  // without a stream that points at deleted sources.
  ASys.StopMusicSys();
  if (AudioReady()) {
    alDeleteSources(kSources, ALsource);
    for (int i = 0; i < kSoundSlots; i++) {
      if (ALbufferActive[i] == 1) alDeleteBuffers(1, &ALbuffer[i]);
    }
    alDeleteBuffers(kMusicBuffers, MusicBuffer);
    alGetError();
  }
  for (int i = 0; i < kSoundSlots; i++) {
    ALbufferActive[i] = 0;
    ALbuffer[i] = 0;
  }
  for (int i = 0; i < kSources; i++) {
    ALsource[i] = 0;
    ALsourcebuffer[i] = -1;
  }
  for (int i = 0; i < kMusicBuffers; i++) MusicBuffer[i] = 0;
  ALChannel = 0;
  if (ALctx) {
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(ALctx);
    ALctx = nullptr;
  }
  if (ALdev) {
    alcCloseDevice(ALdev);
    ALdev = nullptr;
  }
}

namespace {

const int kEndMarker = -37171;  // what an integer read past the end returns

// Little-endian reads that note when the file ran out.
struct WavReader {
  FILE* f;
  bool ended = false;

  int Read32() {
    unsigned char b[4];
    if (fread(b, 1, 4, f) != 4) {
      ended = true;
      return kEndMarker;
    }
    return static_cast<int>(b[0] | (b[1] << 8) | (b[2] << 16) |
                            (static_cast<unsigned>(b[3]) << 24));
  }
  int Read16() {
    unsigned char b[2];
    if (fread(b, 1, 2, f) != 2) {
      ended = true;
      return kEndMarker;
    }
    return b[0] | (b[1] << 8);
  }
  // A tag cut short by the end of the file reads as empty.
  void ReadTag(char tag[5]) {
    memset(tag, 0, 5);
    if (fread(tag, 1, 4, f) != 4) {
      ended = true;
      memset(tag, 0, 5);
    }
  }
  // Chunk sizes are unsigned: a "negative" size must never seek backwards,
  // or a crafted file could make the parse go round for ever.
  void Skip(unsigned long n) {
    if (n > 0) fseek(f, static_cast<long>(n), SEEK_CUR);
  }
  long Remaining() {
    long pos = ftell(f);
    struct stat st;
    if (pos < 0 || fstat(fileno(f), &st) != 0) return 0;
    return st.st_size > pos ? static_cast<long>(st.st_size - pos) : 0;
  }
};

}  // namespace

// The OpenAL format of PCM samples, or 0 when OpenAL has none for them.
ALenum WavFormat(int bytesPerSample, int channels) {
  if (bytesPerSample == 1 && channels == 1) return AL_FORMAT_MONO8;
  if (bytesPerSample == 1 && channels == 2) return AL_FORMAT_STEREO8;
  if (bytesPerSample == 2 && channels == 1) return AL_FORMAT_MONO16;
  if (bytesPerSample == 2 && channels == 2) return AL_FORMAT_STEREO16;
  return 0;
}

// Reads "RIFF", size, "WAVE" and the "fmt " chunk (skipping the rest of an
// oversized one). Returns false at the first mismatch.
bool ReadWavHeader(FILE* f, int* channels, int* rate, int* bits) {
  WavReader r{f};
  char tag[5];
  r.ReadTag(tag);
  if (strcmp(tag, "RIFF") != 0) return false;
  r.Read32();
  r.ReadTag(tag);
  if (strcmp(tag, "WAVE") != 0) return false;
  r.ReadTag(tag);
  if (strcmp(tag, "fmt ") != 0) return false;
  unsigned size = static_cast<unsigned>(r.Read32());
  if (r.ended) return false;
  if (r.Read16() != 1) return false;  // integer PCM only
  *channels = r.Read16();
  *rate = r.Read32();
  r.Read32();  // byte rate
  r.Read16();  // block align
  *bits = r.Read16();
  if (size > 16) r.Skip(size - 16);
  return true;
}

void VORNSys::GetWAV(int slot, const char* path) {
  if (slot < 0 || slot >= kSoundSlots || !path) return;
  const bool audio = AudioReady();
  if (audio) {
    alGetError();
    for (int i = 0; i < kSources; i++) {
      if (ALsourcebuffer[i] != slot) continue;
      Debuglog(fstrSys(LOG_FreeingBuffer "%i", i));
      alSourceStop(ALsource[i]);
      ALsourcebuffer[i] = -1;
      // Detaching works on static sources, where unqueueing is refused and
      // would leave the old buffer attached and undeletable.
      alSourcei(ALsource[i], AL_BUFFER, 0);
    }
    ALenum err = alGetError();
    if (err != AL_NO_ERROR) Debuglog(fstrSys("Source->Buffer Error %i", err));
    if (ALbufferActive[slot]) {
      alDeleteBuffers(1, &ALbuffer[slot]);
      ALbufferActive[slot] = 0;
      err = alGetError();
      if (err != AL_NO_ERROR) Debuglog(fstrSys("Delete Buffer Error %i", err));
    }
    alGenBuffers(1, &ALbuffer[slot]);
    ALbufferActive[slot] = 1;
    err = alGetError();
    if (err != AL_NO_ERROR) Debuglog(fstrSys("Generate Buffer Error %i", err));
  }

  FILE* f = fopen(path, "rb");
  if (!f) {
    Debuglog(LOG_OpenWaveError);
    return;
  }
  int channels = 0, rate = 0, bits = 0;
  if (ReadWavHeader(f, &channels, &rate, &bits)) {
    const ALenum format = WavFormat(bits / 8, channels);
    WavReader r{f};
    std::vector<unsigned char> data;
    for (int chunk = 0; chunk < kMaxWavChunks && !r.ended; chunk++) {
      char tag[5];
      r.ReadTag(tag);
      if (r.ended) break;
      const unsigned long size = static_cast<unsigned>(r.Read32());
      if (r.ended) break;
      if (strcmp(tag, "data") != 0) {
        if (size > static_cast<unsigned long>(r.Remaining())) break;
        r.Skip(size);
        continue;
      }
      // A size beyond the end of the file can never be read in full: skip
      // the read rather than allocate what the header claims.
      if (size > static_cast<unsigned long>(r.Remaining()) || size > INT_MAX) {
        fseek(f, 0, SEEK_END);
        break;
      }
      data.resize(size);
      if (size > 0 && fread(data.data(), 1, size, f) != size) break;
      if (audio) {
        alGetError();
        alBufferData(ALbuffer[slot], format, data.data(), static_cast<ALsizei>(size), rate);
      }
      Debuglog(fstrSys("     Load %i bytes", static_cast<int>(size)));
      if (audio) {
        ALenum err = alGetError();
        if (err != AL_NO_ERROR) Debuglog(fstrSys(LOG_PostError " %i", err));
      }
    }
  }
  fclose(f);
}

void VORNSys::PlayWAV(int slot, float pitch, float volume, float pan, int loop) {
  if (slot < 0 || slot >= kSoundSlots || !ALbufferActive[slot] || !AudioReady()) return;
  ALChannel = (ALChannel + 1) % (kSources - 1);
  ALsourcebuffer[ALChannel] = slot;
  const ALuint src = ALsource[ALChannel];
  alSourceStop(src);
  alSourcei(src, AL_BUFFER, static_cast<ALint>(ALbuffer[slot]));
  // Written so that NaN falls to the lower bound.
  if (!(pitch >= 0.25f)) pitch = 0.25f;
  if (pitch > 16.0f) pitch = 16.0f;
  if (!(volume >= 0.0f)) volume = 0.0f;
  if (volume > 1.0f) volume = 1.0f;
  if (!(pan >= -1.0f)) pan = -1.0f;
  if (pan > 1.0f) pan = 1.0f;
  alSourcef(src, AL_PITCH, pitch);
  alSourcef(src, AL_GAIN, volume);
  alSource3f(src, AL_POSITION, -pan, 0, 0);
  alSourcei(src, AL_LOOPING, loop == 1 ? AL_TRUE : AL_FALSE);
  alSourcePlay(src);
}
