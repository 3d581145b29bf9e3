#pragma once
// Small deterministic synthesis kit for the game's sounds: oscillators, envelopes, filters,
// a few instruments and a reverb, all writing into mono float buffers.

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace sfx {

inline constexpr double kPi = 3.14159265358979323846;

struct Buffer {
  int rate = 22050;
  std::vector<float> samples;

  Buffer() = default;
  Buffer(int sampleRate, double seconds);
  double seconds() const { return double(samples.size()) / rate; }
  size_t Index(double t) const { return t <= 0 ? 0 : size_t(t * rate + 0.5); }
  // Grows the buffer to hold `seconds`.
  void Reserve(double seconds);
  // Adds `other` (same rate) starting at `at` seconds, times `gain`.
  void Mix(const Buffer& other, double at, float gain = 1.0f);
  void Scale(float gain);
  float Peak() const;
  // Scales so that the peak is `peak`.
  void Normalize(float peak);
  // Short fades at both ends (no clicks).
  void FadeEdges(double inSeconds, double outSeconds);
  // Gentle saturation of peaks above ~0.7.
  void SoftClip();
};

// Deterministic noise.
class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
  static Rng For(std::string_view name);
  uint32_t Next();
  double Uniform() { return Next() / 4294967296.0; }  // [0, 1)
  double Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }
  float Bipolar() { return float(Uniform() * 2.0 - 1.0); }

 private:
  uint64_t state_;
};

enum class Wave { Sine, Triangle, Square, Saw, Pulse25 };

// Frequency of a note name ("A4", "C#5", "Eb3") or a MIDI number.
double NoteHz(std::string_view note);
double MidiHz(double midi);
int NoteMidi(std::string_view note);

// Amplitude envelopes: a function of time since the start of the note.
struct Envelope {
  double attack = 0.005;
  double decay = 0.2;     // exponential decay time constant (to 1/e) after the attack
  double sustain = 0.0;   // level the decay falls towards
  double hold = 0.0;      // time at full level after the attack
  double release = 0.05;  // linear fade at the end of the note's duration
  double At(double t, double duration) const;
};

// A tone with a pitch glide from `hz0` to `hz1` (exponential), optional vibrato and an
// envelope; band-limited waves.
struct Tone {
  Wave wave = Wave::Sine;
  double hz0 = 440, hz1 = 0;               // hz1 0: no glide
  double glide = 0;                        // glide time (0: over the whole duration)
  double vibratoHz = 0, vibratoDepth = 0;  // depth in semitones
  Envelope env;
  float gain = 0.5f;
};
void AddTone(Buffer& b, double at, double duration, const Tone& tone);

// Filters (biquad, RBJ cookbook).
class Biquad {
 public:
  enum class Kind { LowPass, HighPass, BandPass };
  Biquad(Kind kind, double rate) : kind_(kind), rate_(rate) {}
  void Set(double hz, double q);
  float Process(float x);

 private:
  Kind kind_;
  double rate_;
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Filtered noise with a swept filter: `hz(t)` over the duration, envelope applied.
void AddNoise(Buffer& b, double at, double duration, Biquad::Kind kind,
              const std::function<double(double)>& hz, double q, const Envelope& env, float gain,
              Rng& rng);
// Applies a filter over the whole buffer.
void Filter(Buffer& b, Biquad::Kind kind, double hz, double q);

// Instruments (one note each).
void Marimba(Buffer& b, double at, double hz, float gain, double decay = 0.45);
void Bell(Buffer& b, double at, double hz, float gain, double decay = 0.9);
void Pluck(Buffer& b, double at, double hz, float gain, double duration, Rng& rng,
           double brightness = 0.5);
void Pad(Buffer& b, double at, double hz, double duration, float gain, double cutoff = 1400);
void Bass(Buffer& b, double at, double hz, double duration, float gain);
void Flute(Buffer& b, double at, double hz, double duration, float gain);
void Brass(Buffer& b, double at, double hz, double duration, float gain);
void Kick(Buffer& b, double at, float gain);
void Snare(Buffer& b, double at, float gain, Rng& rng);
void Hat(Buffer& b, double at, float gain, Rng& rng, double length = 0.04);
void WoodBlock(Buffer& b, double at, double hz, float gain);

// Reverb (Schroeder: parallel combs, serial all-passes); `wet` 0..1.
void Reverb(Buffer& b, float wet, double roomSize = 0.6, double damping = 0.4);

}  // namespace sfx
