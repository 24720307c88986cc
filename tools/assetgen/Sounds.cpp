// The sound effects, synthesised from oscillators, noise, envelopes, pitch
// slides and filters, and written as 16-bit PCM mono WAV files.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "AssetGen.h"

namespace ag {

float PolyBlep(float t, float dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}

// ---------------------------------------------------------------- building blocks

static std::vector<float> Silence(float seconds) {
  return std::vector<float>((size_t)(seconds * Rate), 0.0f);
}

// Phase accumulating oscillator whose frequency may change every sample.
class Osc {
 public:
  float Sine(float hz) { return std::sin(Step(hz) * Tau); }
  float Tri(float hz) {
    float p = Step(hz);
    return 4 * std::fabs(p - 0.5f) - 1;
  }
  // Band-limited pulse (square at duty 0.5) with polyBLEP edges.
  float Pulse(float hz, float duty) {
    float dt = hz / Rate, p = Step(hz);
    float v = p < duty ? 1.0f : -1.0f;
    v += PolyBlep(p, dt);
    v -= PolyBlep(Wrap(p - duty + 1, 1), dt);
    return v;
  }
  float Saw(float hz) {
    float dt = hz / Rate, p = Step(hz);
    return 2 * p - 1 - PolyBlep(p, dt);
  }

 private:
  float Step(float hz) {
    float p = ph_;
    ph_ += hz / Rate;
    ph_ -= std::floor(ph_);
    return p;
  }
  float ph_ = 0;
};

// Two-pole state-variable filter in its trapezoidal form, stable at any
// cutoff.
class Svf {
 public:
  float Low(float x, float hz, float q = 0.7f) {
    Run(x, hz, q);
    return lo_;
  }
  float High(float x, float hz, float q = 0.7f) {
    Run(x, hz, q);
    return hi_;
  }
  float Band(float x, float hz, float q = 0.7f) {
    Run(x, hz, q);
    return bd_;
  }

 private:
  void Run(float x, float hz, float q) {
    if (hz != hz_ || q != q_) {
      hz_ = hz;
      q_ = q;
      float g = std::tan(Pi * std::min(hz, Rate * 0.45f) / Rate), k = 1 / q;
      a1_ = 1 / (1 + g * (g + k));
      a2_ = g * a1_;
      a3_ = g * a2_;
    }
    float v3 = x - s2_, v1 = a1_ * s1_ + a2_ * v3, v2 = s2_ + a2_ * s1_ + a3_ * v3;
    s1_ = 2 * v1 - s1_;
    s2_ = 2 * v2 - s2_;
    lo_ = v2;
    bd_ = v1;
    hi_ = x - v1 / q - v2;
  }
  float hz_ = -1, q_ = -1, a1_ = 0, a2_ = 0, a3_ = 0, s1_ = 0, s2_ = 0;
  float lo_ = 0, bd_ = 0, hi_ = 0;
};

// Attack then exponential decay; t in seconds.
static float Env(float t, float attack, float decay) {
  if (t < 0) return 0;
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / decay);
}

static float Note(int midi) { return 440.0f * std::pow(2.0f, (midi - 69) / 12.0f); }

// Adds one voice starting at `start` seconds: f(t) is called for every later
// sample in order with the time since the voice began, so a voice keeps its
// own oscillators and rings on under the next one instead of being cut off.
template <class F>
static void Voice(std::vector<float>& s, float start, F f) {
  for (size_t i = (size_t)(start * Rate); i < s.size(); ++i) s[i] += f(i / (float)Rate - start);
}

// Gentle fade at both ends: the first sample is silent and the last sample
// returns to zero, so no effect starts or stops with a click.
static void Edges(std::vector<float>& s, float fadeIn, float fadeOut) {
  size_t in = (size_t)(fadeIn * Rate), out = (size_t)(fadeOut * Rate);
  for (size_t i = 0; i < in && i < s.size(); ++i) s[i] *= (float)i / in;
  for (size_t i = 0; i < out && i < s.size(); ++i) s[s.size() - 1 - i] *= (float)i / out;
}

// ---------------------------------------------------------------- the effects

static std::vector<float> Whoosh() {  // 01: a soft rising whoosh
  std::vector<float> s = Silence(0.38f);
  Rng rng(101);
  Svf f;
  for (size_t i = 0; i < s.size(); ++i) {
    float t = (float)i / Rate, u = t / 0.38f;
    float n = rng.Range(-1, 1);
    float cut = 400 * std::pow(12.0f, u);
    s[i] = f.Band(n, cut, 2.5f) * std::sin(Pi * u) * std::sin(Pi * u);
  }
  return s;
}

static std::vector<float> Ping() {  // 02: one spike passed, a bright ping
  std::vector<float> s = Silence(0.3f);
  Osc a, b;
  for (size_t i = 0; i < s.size(); ++i) {
    float t = (float)i / Rate;
    float hz = Note(84) * (1 + 0.03f * std::exp(-t / 0.01f));
    s[i] = (a.Sine(hz) * 0.8f + b.Tri(hz * 2) * 0.25f) * Env(t, 0.002f, 0.07f);
  }
  return s;
}

static std::vector<float> Bounce() {  // 03: the ball touches the floor, a soft bop
  std::vector<float> s = Silence(0.2f);
  Osc o;
  Rng rng(303);
  Svf f;
  for (size_t i = 0; i < s.size(); ++i) {
    float t = (float)i / Rate;
    float hz = 95 + 170 * std::exp(-t / 0.025f);
    float body = o.Sine(hz) * Env(t, 0.003f, 0.05f);
    float tap = f.Low(rng.Range(-1, 1), 2500) * Env(t, 0.001f, 0.008f);
    s[i] = body + tap * 0.6f;
  }
  return s;
}

static std::vector<float> Chain() {  // 04: chain pass, a rising two-note sparkle
  std::vector<float> s = Silence(0.36f);
  const int notes[2] = {88, 95};
  const float at[2] = {0, 0.06f}, decay[2] = {0.03f, 0.08f};
  for (int k = 0; k < 2; ++k) {
    Osc a, b;
    Svf f;
    float hz = Note(notes[k]);
    Voice(s, at[k], [&](float t) {
      return f.Low(a.Pulse(hz, 0.25f) * 0.5f + b.Sine(hz * 2) * 0.3f, 5000) *
             Env(t, 0.002f, decay[k]);
    });
  }
  return s;
}

static std::vector<float> CrashNoise() {  // 05: the crash, a noisy burst
  std::vector<float> s = Silence(1.0f);
  Rng rng(505);
  Svf f, g;
  Osc thump;
  for (size_t i = 0; i < s.size(); ++i) {
    float t = (float)i / Rate;
    float cut = 200 + 7000 * std::exp(-t / 0.12f);
    float n = f.Low(rng.Range(-1, 1), cut, 0.9f);
    n = g.Low(n, cut * 1.5f);
    float boom = thump.Sine(40 + 80 * std::exp(-t / 0.05f)) * Env(t, 0.002f, 0.18f);
    s[i] = n * Env(t, 0.002f, 0.22f) * 1.3f + boom * 0.9f;
  }
  return s;
}

static std::vector<float> CrashZap() {  // 06: the crash, a falling tonal zap
  std::vector<float> s = Silence(0.8f);
  Osc o, m;
  Svf f;
  for (size_t i = 0; i < s.size(); ++i) {
    float t = (float)i / Rate;
    float hz = 60 + 900 * std::exp(-t / 0.16f);
    float wob = 1 + 0.08f * m.Sine(31);
    float v = o.Saw(hz * wob);
    s[i] = f.Low(v, 800 + 5000 * std::exp(-t / 0.2f)) * Env(t, 0.002f, 0.25f);
  }
  return s;
}

static std::vector<float> Chime(int a, int b, float len) {  // two bell notes
  std::vector<float> s = Silence(len);
  Osc o1, o2, o3, o4;
  for (size_t i = 0; i < s.size(); ++i) {
    float t = (float)i / Rate;
    float e1 = Env(t, 0.002f, 0.12f), e2 = Env(t - 0.08f, 0.002f, 0.22f);
    float h1 = Note(a), h2 = Note(b);
    s[i] = (o1.Sine(h1) + 0.3f * o2.Sine(h1 * 2.76f)) * e1 * 0.6f +
           (o3.Sine(h2) + 0.3f * o4.Sine(h2 * 2.76f)) * e2 * 0.6f;
  }
  return s;
}

static std::vector<float> PowerUp() {  // 07: a quick rising arpeggio
  std::vector<float> s = Silence(0.5f);
  const int notes[5] = {72, 76, 79, 84, 88};
  for (int k = 0; k < 5; ++k) {
    Osc o;
    Svf f;
    float hz = Note(notes[k]), decay = k < 4 ? 0.04f : 0.1f;
    Voice(s, k * 0.05f,
          [&](float t) { return f.Low(o.Pulse(hz, 0.3f), 4000) * Env(t, 0.002f, decay) * 0.7f; });
  }
  return s;
}

static std::vector<float> Thud() {  // 08: a soft landing thud
  std::vector<float> s = Silence(0.25f);
  Osc o;
  Rng rng(808);
  Svf f;
  for (size_t i = 0; i < s.size(); ++i) {
    float t = (float)i / Rate;
    float body = o.Sine(55 + 90 * std::exp(-t / 0.02f)) * Env(t, 0.002f, 0.07f);
    float dust = f.Low(rng.Range(-1, 1), 900) * Env(t, 0.002f, 0.03f);
    s[i] = body + dust * 0.8f;
  }
  return s;
}

static std::vector<float> ComboLost() {  // 09: two falling notes, deflated
  std::vector<float> s = Silence(0.46f);
  const int notes[2] = {71, 67};
  const float at[2] = {0, 0.14f}, decay[2] = {0.07f, 0.12f};
  for (int k = 0; k < 2; ++k) {
    Osc a, b;
    Svf f;
    Voice(s, at[k], [&](float t) {
      // The second note sags as it fades.
      float sag = k ? 1 - 0.06f * Clamp01((t - 0.12f) / 0.15f) : 1;
      float hz = Note(notes[k]) * sag;
      float v = a.Tri(hz) * 0.7f + b.Pulse(hz, 0.5f) * 0.25f;
      return f.Low(v, 2200) * Env(t, 0.004f, decay[k]);
    });
  }
  return s;
}

static std::vector<float> Jingle() {  // 95: start-up jingle, arpeggio into a chord
  std::vector<float> s = Silence(1.7f);
  const int notes[4] = {72, 76, 79, 84};
  for (int k = 0; k < 4; ++k) {  // the run up
    Osc o;
    Svf f;
    float hz = Note(notes[k]);
    Voice(s, k * 0.1f,
          [&](float t) { return f.Low(o.Pulse(hz, 0.25f), 6000) * Env(t, 0.003f, 0.06f) * 0.5f; });
  }
  for (int k = 0; k < 4; ++k) {  // the chord, a bell with a slightly detuned edge
    Osc bell, edge;
    Svf f;
    float hz = Note(notes[k]);
    Voice(s, 0.4f, [&](float t) {
      float v = bell.Sine(hz) * 0.5f + edge.Pulse(hz * 1.004f, 0.4f) * 0.15f;
      return f.Low(v, 6000) * Env(t, 0.01f, 0.45f) * 0.45f;
    });
  }
  Osc spark;
  Voice(s, 0.4f, [&](float t) { return spark.Sine(Note(96)) * Env(t, 0.002f, 0.08f) * 0.2f; });
  return s;
}

static std::vector<float> Select() {  // 98: menu select, two quick notes up
  std::vector<float> s = Silence(0.2f);
  const int notes[2] = {81, 88};
  const float at[2] = {0, 0.05f}, decay[2] = {0.025f, 0.05f};
  for (int k = 0; k < 2; ++k) {
    Osc o, p;
    Svf f;
    float hz = Note(notes[k]);
    Voice(s, at[k], [&](float t) {
      return f.Low(o.Pulse(hz, 0.5f) * 0.45f + p.Sine(hz) * 0.5f, 6000) * Env(t, 0.002f, decay[k]);
    });
  }
  return s;
}

static std::vector<float> Tick() {  // 99: menu move, a short tick
  std::vector<float> s = Silence(0.045f);
  Osc o;
  for (size_t i = 0; i < s.size(); ++i) {
    float t = (float)i / Rate;
    s[i] = o.Sine(1650 * (1 + 0.1f * std::exp(-t / 0.004f))) * Env(t, 0.0015f, 0.009f);
  }
  return s;
}

std::vector<Sound> MakeAllSounds() {
  std::vector<Sound> all = {
      {1, Whoosh()},   {2, Ping()},    {3, Bounce()}, {4, Chain()},     {5, CrashNoise()},
      {6, CrashZap()}, {7, PowerUp()}, {8, Thud()},   {9, ComboLost()}, {10, Chime(84, 91, 0.6f)},
      {95, Jingle()},  {98, Select()}, {99, Tick()},
  };
  for (Sound& s : all) Edges(s.s, 0.001f, 0.006f);
  return all;
}

// ---------------------------------------------------------------- WAV

static void Put16(std::vector<unsigned char>& b, int v) {
  b.push_back((unsigned char)(v & 255));
  b.push_back((unsigned char)((v >> 8) & 255));
}
static void Put32(std::vector<unsigned char>& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back((unsigned char)((v >> (8 * i)) & 255));
}
static void Tag(std::vector<unsigned char>& b, const char* t) { b.insert(b.end(), t, t + 4); }

std::vector<unsigned char> WavBytes(const std::vector<float>& s, float peak) {
  float top = 0;
  for (float v : s) top = std::max(top, std::fabs(v));
  float k = top > 0 ? peak * 32767 / top : 0;
  uint32_t data = (uint32_t)s.size() * 2;
  std::vector<unsigned char> b;
  Tag(b, "RIFF");
  Put32(b, 36 + data);
  Tag(b, "WAVE");
  Tag(b, "fmt ");
  Put32(b, 16);
  Put16(b, 1);  // integer PCM
  Put16(b, 1);  // mono
  Put32(b, Rate);
  Put32(b, Rate * 2);
  Put16(b, 2);
  Put16(b, 16);
  Tag(b, "data");
  Put32(b, data);
  for (float v : s) {
    long q = std::lround(v * k);
    Put16(b, (int)std::max(-32767L, std::min(32767L, q)));
  }
  return b;
}

bool SaveWav(const std::vector<float>& s, const std::string& path, float peak) {
  std::vector<unsigned char> b = WavBytes(s, peak);
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(b.data(), 1, b.size(), f) == b.size();
  return std::fclose(f) == 0 && ok;
}

}  // namespace ag
