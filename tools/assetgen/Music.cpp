// "pressured.ogg": a tense, driving loop in A minor at 150 beats a minute,
// 32 bars (51.2 seconds), composed here note by note for drums, bass,
// arpeggio, lead and pad. Everything is rendered into a buffer exactly one
// loop long and every sound that rings past the end is folded back onto the
// start, so the last sample runs into the first as if the piece went on.
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "AssetGen.h"

namespace ag {

static const int Bpm = 150;
static const int Beat = Rate * 60 / Bpm;  // 17640 samples, a whole number
static const int Sixteenth = Beat / 4;
static const int Bar = Beat * 4;
static const int Bars = 32;

// The loop length in frames, which sizes the Mix2 buffers and the lead buffer and is the modulus
// every wrapped index uses; with the 17640-sample beat that is 17640 * 4 * 32 = 2,257,920 frames.
int MusicFrames() { return Bar * Bars; }

// ---------------------------------------------------------------- the score

// Melodies as "note:length" in sixteenths, '-' for a rest, '|' between bars.
static const char* LeadA =
    "E5:3 E5:3 D5:2 C5:4 B4:2 C5:2 | A4:6 C5:2 E5:4 A5:4 |"
    "A5:3 G5:3 F5:2 E5:4 C5:2 D5:2 | C5:6 A4:2 C5:4 F5:4 |"
    "G5:3 F5:3 E5:2 D5:4 B4:2 D5:2 | G5:6 F5:2 D5:4 B4:4 |"
    "B5:3 A5:3 G#5:2 E5:4 F5:2 G#5:2 | B5:8 -:2 E5:2 G#5:2 B5:2";
static const char* LeadB =
    "A5:2 -:1 A5:1 C6:2 A5:2 E6:4 D6:2 C6:2 | B5:2 C6:2 B5:2 A5:2 E5:6 -:2 |"
    "F5:2 -:1 F5:1 A5:2 F5:2 C6:4 B5:2 A5:2 | G5:2 A5:2 G5:2 F5:2 C5:6 -:2 |"
    "G5:2 -:1 G5:1 B5:2 G5:2 D6:4 C6:2 B5:2 | A5:2 B5:2 A5:2 G5:2 D5:6 -:2 |"
    "E5:2 G#5:2 B5:2 E6:2 D6:2 B5:2 G#5:2 B5:2 | E6:4 D6:2 B5:2 G#5:4 B5:4";
static const char* LeadD =
    "E5:16 | C5:8 E5:8 | F5:16 | A5:8 G5:8 | D5:16 | G5:8 F5:8 | E5:8 G#5:8 | B5:12 -:4";

// Chords, two bars each: Am, F, G, E (the major V keeps the tension up).
static const int ChordRoot[4] = {45, 41, 43, 40};
// These are indexed together with ChordRoot by chord = (bar % 8) / 2; each triad sits one octave
// or more above its root, for example 45 against 57, 60, 64.
static const int ChordTones[4][3] = {{57, 60, 64}, {53, 57, 60}, {55, 59, 62}, {52, 56, 59}};

// Parse never stores rests, so no Event it returns holds -1.
struct Event {
  int start;  // in sixteenths from the loop start
  int len;    // in sixteenths
  int midi;   // -1 for a rest
};

// Expects an uppercase letter A to G, an optional '#' and a single octave digit; n only bounds the
// '#' check. For example, "G#5" gives 7 + 1 = 8 and 12 * 6 + 8 = 80, and "A4" gives 69, which Hz
// turns into 440.
static int ParseNote(const char* s, int n) {
  static const int names[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  int i = 0, v = names[s[i++] - 'A'];
  if (i < n && s[i] == '#') v += 1, ++i;
  int oct = s[i] - '0';
  return 12 * (oct + 1) + v;
}

// Every length, rests included, advances pos, so a rest shifts all later notes; '|' is skipped and
// the bar lengths are never checked. For example, LeadD at bar 24 puts E5 at sixteenth 384 and C5
// at 400.
static std::vector<Event> Parse(const char* text, int startBar) {
  std::vector<Event> ev;
  int pos = startBar * 16;
  const char* p = text;
  while (*p) {
    while (*p == ' ' || *p == '|') ++p;
    if (!*p) break;
    // Each token needs a colon, and atoi reads the length digits straight after it.
    const char* colon = std::strchr(p, ':');
    int len = std::atoi(colon + 1);
    int midi = *p == '-' ? -1 : ParseNote(p, (int)(colon - p));
    if (midi >= 0) ev.push_back(Event{pos, len, midi});
    pos += len;
    p = colon + 1;
    while (*p >= '0' && *p <= '9') ++p;
  }
  return ev;
}

// ---------------------------------------------------------------- rendering

static float Hz(float midi) { return 440.0f * std::pow(2.0f, (midi - 69) / 12.0f); }

// The loop being rendered: two channels, indexes wrap round the end.
class Mix2 {
 public:
  Mix2() : l_(MusicFrames(), 0.0f), r_(MusicFrames(), 0.0f) {}
  void Add(long i, float v, float pan) {
    // The double modulo maps negative and overflowing indexes into the loop, because % keeps the
    // dividend's sign: frames + 5 lands on 5 and -3 on frames - 3. This is how tails fold onto the
    // start.
    size_t k = (size_t)(((i % MusicFrames()) + MusicFrames()) % MusicFrames());
    // This is a constant-power pan: at 0 each side gets sqrt(0.5), and the squared gains always
    // sum to 1.
    l_[k] += v * std::sqrt(0.5f * (1 - pan));
    r_[k] += v * std::sqrt(0.5f * (1 + pan));
  }
  std::vector<float>& L() { return l_; }
  std::vector<float>& R() { return r_; }

 private:
  std::vector<float> l_, r_;
};

// Returns the naive saw for the phase before it advances, with PolyBlep smoothing the jump at the
// wrap; the phase stays in [0, 1).
static float SawAt(float& ph, float hz) {
  float dt = hz / Rate, p = ph;
  ph += dt;
  ph -= std::floor(ph);
  return 2 * p - 1 - PolyBlep(p, dt);
}

static float PulseAt(float& ph, float hz, float duty) {
  float dt = hz / Rate, p = ph;
  ph += dt;
  ph -= std::floor(ph);
  float v = p < duty ? 1.0f : -1.0f;
  v += PolyBlep(p, dt);
  // The second correction handles the falling edge at duty, shifting the phase so that the edge
  // sits at 0 as PolyBlep expects.
  v -= PolyBlep(Wrap(p - duty + 1, 1), dt);
  return v;
}

// Two-pole low-pass (trapezoidal state variable, stable at any cutoff), one
// per note.
struct Low {
  // hz starts at -1 so the first Run computes coefficients; after that they are recomputed only
  // when the cutoff changes.
  float hz = -1, a1 = 0, a2 = 0, a3 = 0, s1 = 0, s2 = 0;
  float Run(float x, float f, float q) {
    if (f != hz) {
      hz = f;
      // The clamp to 0.45 of Rate keeps tan finite and below Nyquist.
      float g = std::tan(Pi * std::min(f, Rate * 0.45f) / Rate);
      a1 = 1 / (1 + g * (g + 1 / q));
      a2 = g * a1;
      a3 = g * a2;
    }
    float v3 = x - s2, v1 = a1 * s1 + a2 * v3, v2 = s2 + a2 * s1 + a3 * v3;
    s1 = 2 * v1 - s1;
    s2 = 2 * v2 - s2;
    return v2;
  }
};

// Note envelope: attack, hold at a sustain level, short release, all in
// samples; the note sounds for len samples then releases.
static float Adsr(long i, long len, float att, float dec, float sus, float rel) {
  // Linear rise to 1 over att, then exponential settling towards sus with time constant dec. The
  // level never reaches 0 by itself, so each caller ends the note by its loop length: 6 * rel
  // leaves exp(-6), about 0.25%.
  float t = (float)i;
  float v;
  if (t < att)
    v = t / att;
  else
    v = sus + (1 - sus) * std::exp(-(t - att) / dec);
  // The release scales whatever level the note had at len, so there is no jump.
  if (i > len) v *= std::exp(-(float)(i - len) / rel);
  return v;
}

// A 0.4 s sine whose pitch falls from 155 Hz towards 45 Hz with a 30 ms time constant, placed at
// the centre.
static void Kick(Mix2& m, long at, float vel) {
  float ph = 0;
  for (long i = 0; i < (long)(0.4f * Rate); ++i) {
    float t = (float)i / Rate;
    float hz = 45 + 110 * std::exp(-t / 0.03f);
    ph += hz / Rate;
    float e = std::min(1.0f, t / 0.001f) * std::exp(-t / 0.14f);
    // This is a linear fade over the last 50 ms that ends at 0; at 0.375 s it is 0.5.
    float fade = i > 0.35f * Rate ? 1 - (i - 0.35f * Rate) / (0.05f * Rate) : 1;
    m.Add(at + i, std::sin(Tau * ph) * e * fade * vel, 0);
  }
}

// Noise is band-limited by a 7000 Hz low-pass minus a 900 Hz low-pass, and a 185 Hz sine is added.
// The shared rng means the call order decides each hit's noise.
static void Snare(Mix2& m, long at, float vel, Rng& rng) {
  Low lp, hp;
  float ph = 0;
  for (long i = 0; i < (long)(0.25f * Rate); ++i) {
    float t = (float)i / Rate;
    float n = rng.Range(-1, 1);
    float bright = lp.Run(n, 7000, 0.7f);
    float body = bright - hp.Run(bright, 900, 0.7f);
    ph += 185 / (float)Rate;
    float tone = std::sin(Tau * ph) * std::exp(-t / 0.04f);
    float e = std::min(1.0f, t / 0.0008f) * std::exp(-t / 0.07f);
    float fade = t > 0.2f ? 1 - (t - 0.2f) / 0.05f : 1;
    m.Add(at + i, (body * e * 0.9f + tone * 0.5f) * fade * vel, -0.05f);
  }
}

static void Hat(Mix2& m, long at, float vel, float decay, Rng& rng) {
  Low lp;
  // The hit lasts six decay constants, and its last 200 samples fade linearly to 0.
  long n = (long)(decay * 6 * Rate);
  for (long i = 0; i < n; ++i) {
    float t = (float)i / Rate;
    float x = rng.Range(-1, 1);
    float hi = x - lp.Run(x, 7000, 0.7f);
    float e = std::min(1.0f, t / 0.0005f) * std::exp(-t / decay);
    float fade = i > n - 200 ? (float)(n - i) / 200 : 1;
    m.Add(at + i, hi * e * fade * vel, 0.3f);
  }
}

static void Crash(Mix2& m, long at, float vel, Rng& rng) {
  Low lp;
  long n = (long)(1.6f * Rate);
  for (long i = 0; i < n; ++i) {
    float t = (float)i / Rate;
    float x = rng.Range(-1, 1);
    float hi = x - lp.Run(x, 4000, 0.7f);
    float e = std::min(1.0f, t / 0.002f) * std::exp(-t / 0.45f);
    float fade = i > n - 2000 ? (float)(n - i) / 2000 : 1;
    // Alternating the pan on every sample spreads the noise across both channels.
    m.Add(at + i, hi * e * fade * vel, (i & 1) ? 0.4f : -0.4f);
  }
}

// Two saws detuned by 0.6% run through a resonant low-pass whose cutoff falls from 2200 Hz to 300
// Hz, with a sine sub at the same pitch added.
static void Bass(Mix2& m, long at, long len, int midi, float vel) {
  float p1 = 0, p2 = 0.3f, p3 = 0;
  Low f;
  float hz = Hz((float)midi);
  long rel = (long)(0.012f * Rate);
  for (long i = 0; i < len + rel * 6; ++i) {
    float t = (float)i / Rate;
    float env = Adsr(i, len, 0.003f * Rate, 0.08f * Rate, 0.7f, (float)rel);
    float saw = SawAt(p1, hz) * 0.5f + SawAt(p2, hz * 1.006f) * 0.5f;
    float sub = std::sin(Tau * p3);
    p3 += hz / Rate;
    p3 -= std::floor(p3);
    float cut = 300 + 1900 * std::exp(-t / 0.06f);
    float v = f.Run(saw, cut, 1.1f) * 0.8f + sub * 0.45f;
    m.Add(at + i, v * env * vel, 0);
  }
}

static void Arp(Mix2& m, long at, long len, int midi, float vel, float pan, float bright) {
  float ph = 0;
  Low f;
  float hz = Hz((float)midi);
  for (long i = 0; i < len + (long)(0.15f * Rate); ++i) {
    float t = (float)i / Rate;
    float env = std::min(1.0f, t / 0.002f) * std::exp(-t / 0.07f);
    // The envelope is forced to 0 for the last 0.01 s of the loop, so the note ends on silence.
    if (i > (long)(0.14f * Rate) + len) env *= 0;
    float tail = i > len ? std::exp(-(float)(i - len) / (0.01f * Rate)) : 1;
    float v = f.Run(PulseAt(ph, hz, 0.25f), 1200 + 3500 * bright, 0.9f);
    m.Add(at + i, v * env * tail * vel, pan);
  }
}

// Writes to a mono buffer, not to Mix2, so the lead can be echoed on its own. The plain % is
// enough because at + i is never negative here.
static void Lead(std::vector<float>& out, long at, long len, int midi, float vel) {
  float p1 = 0, p2 = 0.5f, vib = 0;
  Low f;
  float hz = Hz((float)midi);
  long rel = (long)(0.04f * Rate);
  for (long i = 0; i < len + rel * 6; ++i) {
    float t = (float)i / Rate;
    float env = Adsr(i, len, 0.006f * Rate, 0.15f * Rate, 0.75f, (float)rel);
    // Vibrato creeps in on held notes.
    float depth = 0.006f * Clamp01((t - 0.18f) / 0.2f);
    vib += 5.5f / Rate;
    float h = hz * (1 + depth * std::sin(Tau * vib));
    float v = SawAt(p1, h) * 0.5f + PulseAt(p2, h * 1.003f, 0.5f) * 0.45f;
    v = f.Run(v, 2600 + 1800 * std::exp(-t / 0.1f), 0.9f);
    size_t k = (size_t)((at + i) % (long)out.size());
    out[k] += v * env * vel;
  }
}

// Each chord tone is two saws detuned by ±0.3% and panned ±0.6, each with its own phase and
// filter, under a slow 0.25 s attack.
static void Pad(Mix2& m, long at, long len, const int* tones, float vel) {
  for (int k = 0; k < 3; ++k) {
    float pa = 0.1f * k, pb = 0.37f + 0.1f * k;
    Low fa, fb;
    float hz = Hz((float)tones[k]);
    long rel = (long)(0.2f * Rate);
    for (long i = 0; i < len + rel * 5; ++i) {
      float env = Adsr(i, len, 0.25f * Rate, 0.5f * Rate, 0.8f, (float)rel);
      float a = fa.Run(SawAt(pa, hz * 0.997f), 1400, 0.7f);
      float b = fb.Run(SawAt(pb, hz * 1.003f), 1400, 0.7f);
      m.Add(at + i, a * env * vel, -0.6f);
      m.Add(at + i, b * env * vel, 0.6f);
    }
  }
}

// Feedback echo on a loop: run round it a few times so the echoes of the
// end have reached the start as they would in an endless performance.
static std::vector<float> Echo(const std::vector<float>& dry, long delay, float feedback) {
  // Only the wet signal is returned, and the caller adds the dry lead. Within a pass, reads behind
  // i already hold this pass's value; reads that wrap past the end hold the last pass's value. The
  // five passes therefore carry the repeats round the boundary until 0.32^5 is about 0.003.
  std::vector<float> wet(dry.size(), 0.0f);
  long n = (long)dry.size();
  for (int pass = 0; pass < 5; ++pass)
    for (long i = 0; i < n; ++i) {
      long j = ((i - delay) % n + n) % n;
      wet[i] = (dry[j] + wet[j]) * feedback;
    }
  return wet;
}

// Returns interleaved L, R floats one loop long. The fixed seed, with every noise voice drawing
// from rng in call order, makes each render identical.
std::vector<float> MakeMusic() {
  Mix2 m;
  Rng rng(150);
  for (int bar = 0; bar < Bars; ++bar) {
    int section = bar / 8;  // 0 groove, 1 theme, 2 high theme, 3 breakdown and build
    // The chord changes every two bars: bar 13 gives (13 % 8) / 2 = 2, which is G.
    int chord = (bar % 8) / 2;
    long b0 = (long)bar * Bar;
    // Drums.
    for (int s = 0; s < 16; ++s) {
      long at = b0 + (long)s * Sixteenth;
      bool kick = false, snare = false;
      // Section 2 and the last bar get a kick on every beat, section 3 a sparse pattern, and the
      // others add sixteenth 10 plus a pickup at 14 on odd bars.
      if (section == 2 || bar == Bars - 1)
        kick = s % 4 == 0;
      else if (section == 3)
        kick = s == 0 || s == 8 || (bar % 2 == 1 && s == 14);
      else
        kick = s == 0 || s == 8 || s == 10 || (bar % 2 == 1 && s == 14);
      snare = s == 4 || s == 12;
      if (section == 3 && bar < Bars - 1) snare = s == 12;
      if (bar == Bars - 1 && s >= 8) snare = true;  // roll into the top
      // Snare fills on sixteenths 14 and 15 close each 8-bar phrase outside the breakdown.
      if (bar % 8 == 7 && section != 3 && s >= 14) snare = true;
      if (kick) Kick(m, at, 0.95f);
      // In the final roll the velocity climbs from 0.62 at s = 8 to 0.9 at s = 15.
      if (snare) Snare(m, at, bar == Bars - 1 ? 0.3f + 0.04f * s : 0.55f, rng);
      // Offbeat eighths are loudest; the odd sixteenths at 0.06 play only in section 2, because of
      // the test below.
      float hatVel = (s % 4 == 2) ? 0.2f : (s % 2 == 0 ? 0.1f : 0.06f);
      if (section == 2 || s % 2 == 0)
        Hat(m, at, hatVel, (s % 8 == 6 && section != 0) ? 0.07f : 0.018f, rng);
    }
    // Together with the next line this fires a crash on bars 0, 8, 16 and 24.
    if (bar % 8 == 0 && bar > 0) Crash(m, b0, 0.3f, rng);
    if (bar == 0) Crash(m, b0, 0.3f, rng);
    // Bass: driving eighths with octave leaps, sixteenth pickups later on.
    const int pattern[8] = {0, 0, 12, 0, 0, 12, 0, 7};
    for (int e = 0; e < 8; ++e) {
      int midi = ChordRoot[chord] + pattern[e];
      long at = b0 + (long)e * 2 * Sixteenth;
      // Each note is 1.6 sixteenths inside a 2-sixteenth slot, which leaves a gap before the next
      // eighth.
      long len = (long)(Sixteenth * 1.6f);
      // From section 2 on, the 4th and 8th eighths split into two short notes a sixteenth apart,
      // the second an octave up.
      if (section >= 2 && (e == 3 || e == 7)) {
        Bass(m, at, Sixteenth * 3 / 4, midi, 0.5f);
        Bass(m, at + Sixteenth, Sixteenth * 3 / 4, midi + 12, 0.45f);
      } else {
        Bass(m, at, len, midi, 0.55f);
      }
    }
    // Arpeggio: sixteenths over the chord, up two octaves and back.
    const int up[8] = {0, 1, 2, 3, 4, 3, 2, 1};
    float arpVel = section == 0 ? 0.07f : (section == 3 ? 0.13f : 0.09f);
    // Across the breakdown the brightness ramps from 0 at bar 24 to 1 at bar 31, which moves Arp's
    // cutoff from 1200 Hz to 4700 Hz.
    float bright = section == 3 ? Clamp01((bar - 24) / 7.0f) : (section == 2 ? 0.8f : 0.4f);
    for (int s = 0; s < 16; ++s) {
      int idx = up[s % 8];
      // idx 3 and 4 reuse the first two triad tones an octave higher, on top of a base lift of one
      // octave: chord 0 with idx 4 gives 60 + 12 + 12 = 84.
      int midi = ChordTones[chord][idx % 3] + 12 * (idx / 3) + 12;
      Arp(m, b0 + (long)s * Sixteenth, Sixteenth / 2, midi, arpVel, (s & 1) ? 0.45f : -0.45f,
          bright);
    }
    // A pad under the high theme and the breakdown.
    if ((section == 2 || section == 3) && bar % 2 == 0)
      Pad(m, b0, Bar * 2 - Beat / 2, ChordTones[chord], 0.05f);
  }
  // The lead, with its own echo.
  std::vector<float> lead(MusicFrames(), 0.0f);
  auto play = [&](const char* text, int startBar, float vel) {
    for (const Event& e : Parse(text, startBar))
      Lead(lead, (long)e.start * Sixteenth, (long)e.len * Sixteenth - Sixteenth / 4, e.midi, vel);
  };
  play(LeadA, 8, 0.2f);
  play(LeadB, 16, 0.2f);
  play(LeadD, 24, 0.14f);
  // The delay is three sixteenths, a dotted eighth.
  std::vector<float> echo = Echo(lead, Sixteenth * 3, 0.32f);
  long half = Sixteenth * 3 / 2;
  for (long i = 0; i < MusicFrames(); ++i) {
    m.Add(i, lead[i], 0);
    m.Add(i, echo[i] * 0.7f, -0.7f);
    // The right echo lands 1.5 sixteenths later than the left, and Add wraps the overshoot onto
    // the start.
    m.Add(i + half, echo[i] * 0.5f, 0.7f);
  }

  // Master: gentle saturation, then scale to just under full scale.
  std::vector<float> out((size_t)MusicFrames() * 2);
  float peak = 0;
  for (long i = 0; i < MusicFrames(); ++i) {
    float l = std::tanh(m.L()[i] * 1.1f), r = std::tanh(m.R()[i] * 1.1f);
    out[2 * i] = l;
    out[2 * i + 1] = r;
    peak = std::max(peak, std::max(std::fabs(l), std::fabs(r)));
  }
  // Scales the peak to 0.85; an all-silent mix gets a gain of 0 instead of a division by zero.
  float k = peak > 0 ? 0.85f / peak : 0;
  for (float& v : out) v *= k;
  return out;
}

// ---------------------------------------------------------------- Ogg Vorbis

bool SaveOgg(const std::vector<float>& stereo, const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  vorbis_info vi;
  vorbis_info_init(&vi);
  // Stereo VBR at quality 0.45; on failure the info is freed and the file is closed before
  // returning.
  if (vorbis_encode_init_vbr(&vi, 2, Rate, 0.45f) != 0) {
    vorbis_info_clear(&vi);
    std::fclose(f);
    return false;
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_comment_add_tag(&vc, "TITLE", "Pressured");
  vorbis_comment_add_tag(&vc, "ALBUM", "Classic Thornhop");
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, 0x54686F72);  // a fixed serial number keeps the bytes the same
  bool ok = true;
  auto write = [&](const ogg_page& pg) {
    // ok is sticky: once a write fails, && skips every later write.
    ok = ok && std::fwrite(pg.header, 1, pg.header_len, f) == (size_t)pg.header_len;
    ok = ok && std::fwrite(pg.body, 1, pg.body_len, f) == (size_t)pg.body_len;
  };
  ogg_packet hdr, hdrComm, hdrCode;
  vorbis_analysis_headerout(&vd, &vc, &hdr, &hdrComm, &hdrCode);
  ogg_stream_packetin(&os, &hdr);
  ogg_stream_packetin(&os, &hdrComm);
  ogg_stream_packetin(&os, &hdrCode);
  ogg_page pg;
  while (ogg_stream_flush(&os, &pg)) write(pg);

  // Pulls each ready block, analyses it, passes it through the bitrate manager and packs the
  // packets into pages; pageout emits only full pages.
  auto drain = [&]() {
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet op;
      while (vorbis_bitrate_flushpacket(&vd, &op)) {
        ogg_stream_packetin(&os, &op);
        while (ogg_stream_pageout(&os, &pg)) write(pg);
      }
    }
  };
  const long frames = (long)stereo.size() / 2, chunk = 4096;
  for (long at = 0; at < frames; at += chunk) {
    long n = std::min(chunk, frames - at);
    // The analysis buffer is planar, one array per channel, so the interleaved input is split
    // here.
    float** buf = vorbis_analysis_buffer(&vd, (int)n);
    for (long i = 0; i < n; ++i) {
      buf[0][i] = stereo[2 * (at + i)];
      buf[1][i] = stereo[2 * (at + i) + 1];
    }
    vorbis_analysis_wrote(&vd, (int)n);
    drain();
  }
  vorbis_analysis_wrote(&vd, 0);  // end of stream
  drain();
  while (ogg_stream_flush(&os, &pg)) write(pg);
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  // The fclose result counts too, since buffered data can fail to write at close.
  return std::fclose(f) == 0 && ok;
}

}  // namespace ag
