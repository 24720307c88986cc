// Random numbers: the seeded generator the fixed courses depend on and the
// clock-driven one that leaves it untouched.
#include <climits>
#include <cmath>
#include <cstdint>

#include "VORNCore.h"

int jRand_Seed, jRand_Count, jRand_Bit, jRand_Plus, jRand_Out;
int jRand_tSeed;

// The noise behind both generators. It never changes: the fixed courses are
// this table replayed from a known seed, so every machine builds the same ones.
const unsigned char jRand_Txt[256] = {
    0x34, 0x67, 0x4e, 0x35, 0x47, 0x4e, 0x47, 0x55, 0x48, 0x4f, 0x3c, 0x30, 0x64, 0x56, 0x57, 0x4e,
    0x5e, 0x6c, 0x5e, 0x38, 0x33, 0x6b, 0x34, 0x6b, 0x3a, 0x32, 0x44, 0x65, 0x51, 0x53, 0x56, 0x6d,
    0x35, 0x4a, 0x31, 0x3d, 0x30, 0x48, 0x58, 0x41, 0x54, 0x69, 0x5b, 0x58, 0x4b, 0x60, 0x52, 0x59,
    0x4c, 0x51, 0x6f, 0x46, 0x62, 0x5e, 0x4f, 0x6a, 0x6f, 0x6f, 0x4d, 0x37, 0x49, 0x5b, 0x3b, 0x45,
    0x3e, 0x3d, 0x51, 0x6e, 0x55, 0x4c, 0x3d, 0x6d, 0x47, 0x56, 0x48, 0x6a, 0x5a, 0x4e, 0x31, 0x63,
    0x44, 0x5f, 0x41, 0x67, 0x59, 0x43, 0x5d, 0x68, 0x3d, 0x42, 0x5a, 0x4d, 0x63, 0x6e, 0x49, 0x52,
    0x61, 0x3f, 0x55, 0x32, 0x54, 0x33, 0x41, 0x5d, 0x63, 0x4d, 0x47, 0x45, 0x6e, 0x30, 0x56, 0x66,
    0x35, 0x42, 0x3e, 0x38, 0x5f, 0x55, 0x64, 0x6c, 0x5b, 0x45, 0x54, 0x64, 0x3e, 0x38, 0x59, 0x4b,
    0x44, 0x67, 0x5b, 0x39, 0x52, 0x57, 0x4d, 0x40, 0x6c, 0x5e, 0x32, 0x3a, 0x69, 0x42, 0x46, 0x51,
    0x3a, 0x3c, 0x6b, 0x37, 0x3b, 0x4a, 0x53, 0x61, 0x6b, 0x6c, 0x40, 0x40, 0x6d, 0x3b, 0x70, 0x5f,
    0x50, 0x35, 0x59, 0x61, 0x50, 0x68, 0x49, 0x52, 0x44, 0x53, 0x62, 0x3a, 0x30, 0x34, 0x66, 0x58,
    0x48, 0x69, 0x68, 0x64, 0x6a, 0x43, 0x3f, 0x4b, 0x66, 0x34, 0x62, 0x45, 0x43, 0x4c, 0x33, 0x46,
    0x40, 0x42, 0x37, 0x5f, 0x6e, 0x49, 0x5a, 0x3f, 0x60, 0x4c, 0x3c, 0x4a, 0x67, 0x50, 0x58, 0x6f,
    0x5a, 0x61, 0x33, 0x57, 0x50, 0x4f, 0x31, 0x60, 0x53, 0x43, 0x60, 0x4b, 0x3e, 0x32, 0x36, 0x51,
    0x39, 0x67, 0x65, 0x63, 0x6a, 0x39, 0x46, 0x67, 0x5d, 0x65, 0x3b, 0x3c, 0x36, 0x36, 0x41, 0x54,
    0x38, 0x4a, 0x37, 0x6d, 0x69, 0x5d, 0x65, 0x31, 0x57, 0x68, 0x3f, 0x62, 0x66, 0x36, 0x4f, 0x39,
};

// The generators work on 32-bit words that wrap around. Sums are formed on
// unsigned words so the wrap is defined, and remainders are taken of the
// unsigned word: for every state reachable from an ordinary seed the sums
// never wrap and this is the plain remainder, and where a sum does wrap (a
// seed near the top of the range, a counter about to restart) the result
// still lands inside the table instead of before it.
static uint32_t Word(int v) { return (uint32_t)v; }
static int Rem(uint32_t v, uint32_t m) { return (int)(v % m); }
static uint32_t Noise(uint32_t i) { return jRand_Txt[i % 256]; }

void VORNCore::SeedRnd(int s) {
  // A negative seed (a clock reading that has wrapped, say) stands for the
  // same seed with its sign bit cleared, so the table is never indexed below
  // its start.
  if (s < 0) s &= INT_MAX;
  jRand_Seed = s;
  jRand_Bit = s % 256;
  jRand_Plus = (int)(Word(GameNum) + Word(s / 256));
  jRand_Count = 0;
  jRand_Out = 0;
}

void VORNCore::SeedRnd() { SeedRnd(Mills()); }

float VORNCore::Rnd(float lo, float hi) {
  // Restart the counter rather than let it turn negative.
  jRand_Count = (int)(Word(jRand_Count) + 7u);
  if (jRand_Count < 0) jRand_Count = 0;

  uint32_t count = Word(jRand_Count);
  uint32_t seed = Word(jRand_Seed);
  jRand_Bit = Rem(Word(jRand_Bit) + Word(jRand_Plus), 256);
  jRand_Plus = Rem(Noise(jRand_Bit) + count + Word(jRand_Plus), 13817278);
  jRand_Bit = Rem(Word(jRand_Bit) + Word(jRand_Plus), 256);
  jRand_Plus = Rem(Noise(jRand_Bit) + Word(jRand_Plus) + seed, 15215178);
  jRand_Bit = Rem(Word(jRand_Bit) + Word(jRand_Plus) + count, 256);
  uint32_t out = Noise(jRand_Bit) + Noise(count);
  out = (uint32_t)Rem(out * 16u + Word(jRand_Bit) + count, 371716);
  jRand_Out = Rem(out * 1024u + Word(jRand_Plus), 1310725);

  float unit = (float)jRand_Out / 1310725.0f;
  return (hi - lo) * unit + lo;
}

float VORNCore::Rnd(float hi) { return Rnd(0, hi); }

int VORNCore::Rand(float lo, float hi) {
  return (int)floor((double)Rnd(lo, (float)((double)hi + 0.9999)));
}

int VORNCore::Rand(float hi) { return (int)floor((double)Rnd(0, (float)((double)hi + 0.9999))); }

// Cosmetic randomness from the clock. It reads the seeded generator's
// accumulator for extra variety but writes none of its state, so a seeded
// sequence plays out the same however many of these are drawn in between.
float VORNCore::tRnd(float lo, float hi) {
  jRand_tSeed = (int)(Word(jRand_tSeed) + 1u);
  uint32_t m = Word(Mills());
  uint32_t m2 = Word(Mills());
  uint32_t tseed = Word(jRand_tSeed);
  uint32_t plus = Word(jRand_Plus);

  uint32_t b = (uint32_t)Rem(m + m2 + 37171u + 2u * plus, 256);
  uint32_t p = (uint32_t)Rem(Noise(b) + m + plus, 13817278);
  b = (uint32_t)Rem(b + p, 256);
  p = (uint32_t)Rem(Noise(b) + p + tseed, 15215178);
  b = (uint32_t)Rem(b + p + m, 256);
  uint32_t o = Noise(b) + tseed + Noise(m);
  o = (uint32_t)Rem(o * 16u + b + m, 371716);
  o = (uint32_t)Rem(o * 1024u + p + 7u * tseed, 1310725);

  return (float)((hi - lo) * (o / 1310725.0) + lo);
}

float VORNCore::tRnd(float hi) { return tRnd(0, hi); }

int VORNCore::tRand(float lo, float hi) {
  return (int)floor((double)tRnd(lo, (float)((double)hi + 0.9999)));
}

int VORNCore::tRand(float hi) { return (int)floor((double)tRnd(0, (float)((double)hi + 0.9999))); }
