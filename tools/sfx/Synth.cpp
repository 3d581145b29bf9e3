/*
 * Renders sounds by adding samples into a mono float Buffer, so notes may overlap and be placed in
 * any order. Index turns seconds into sample positions, and the note functions lengthen the buffer
 * when a note runs past its end. Osc and Envelope::At give single values, AddTone and AddNoise
 * loop over them, and the instruments combine these or sum decaying sines with Partial. Filter and
 * Reverb rework a whole buffer in place, so they affect just what was added before them. Noise
 * draws advance the caller's Rng, so changing their order changes the sound.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace sfx {

// ---- buffer -------------------------------------------------------------------------------

Buffer::Buffer(int sampleRate, double secs) : rate(sampleRate) {
  // Adding 0.5 rounds to the nearest sample; a negative length gives an empty buffer.
  samples.assign(size_t(std::max(0.0, secs) * rate + 0.5), 0.0f);
}

void Buffer::Reserve(double secs) {
  size_t n = size_t(secs * rate + 0.5);
  if (n > samples.size()) samples.resize(n, 0.0f);
}

// Samples are added one to one with no rate conversion, and a negative `at` starts at sample 0.
void Buffer::Mix(const Buffer& other, double at, float gain) {
  size_t start = Index(at);
  if (start + other.samples.size() > samples.size())
    samples.resize(start + other.samples.size(), 0.0f);
  for (size_t i = 0; i < other.samples.size(); ++i) samples[start + i] += other.samples[i] * gain;
}

void Buffer::Scale(float gain) {
  for (float& s : samples) s *= gain;
}

float Buffer::Peak() const {
  float p = 0;
  for (float s : samples) p = std::max(p, std::fabs(s));
  return p;
}

void Buffer::Normalize(float peak) {
  float p = Peak();
  // A silent or nearly silent buffer is left alone, which avoids dividing by zero.
  if (p > 1e-9f) Scale(peak / p);
}

void Buffer::FadeEdges(double inSeconds, double outSeconds) {
  size_t in = std::min(samples.size(), size_t(inSeconds * rate));
  size_t out = std::min(samples.size(), size_t(outSeconds * rate));
  // With in = 4 the gains are 0, 0.25, 0.5 and 0.75. If the buffer is shorter than both fades
  // together, they overlap and multiply.
  for (size_t i = 0; i < in; ++i) samples[i] *= float(i) / float(in);
  for (size_t i = 0; i < out; ++i) samples[samples.size() - 1 - i] *= float(i) / float(out);
}

void Buffer::SoftClip() {
  for (float& s : samples) {
    float a = std::fabs(s);
    if (a > 0.7f) {
      float over = a - 0.7f;
      // The curve leaves 0.7 with slope 1, so there is no kink, and levels off towards 1.0: an
      // input of 1.0 becomes about 0.93.
      float shaped = 0.7f + 0.3f * std::tanh(over / 0.3f);
      s = s < 0 ? -shaped : shaped;
    }
  }
}

// ---- noise --------------------------------------------------------------------------------

Rng Rng::For(std::string_view name) {
  // Hashes the name into a seed, so a name gives the same noise on every run. The uint8_t cast
  // makes the result independent of whether char is signed.
  uint64_t h = 1469598103934665603ull;
  for (char c : name) h = (h ^ uint8_t(c)) * 1099511628211ull;
  return Rng(h);
}

// An xorshift generator with a multiplied output, of which the upper 32 bits are used. A zero
// state would stay zero for good; the + 1 in the constructor keeps seed 0 away from that.
uint32_t Rng::Next() {
  state_ ^= state_ >> 12;
  state_ ^= state_ << 25;
  state_ ^= state_ >> 27;
  return uint32_t((state_ * 0x2545F4914F6CDD1Dull) >> 32);
}

// ---- pitch --------------------------------------------------------------------------------

double MidiHz(double midi) {
  // Note 69 is 440 Hz and 12 steps double the pitch, so 81 gives 880 Hz.
  return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

int NoteMidi(std::string_view note) {
  static const int kSteps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (note.empty() || note[0] < 'A' || note[0] > 'G')
    throw std::runtime_error("bad note \"" + std::string(note) + "\"");
  // Semitones above C, since octave numbers change at C. "Eb3" is 4 - 1 = 3, plus (3 + 1) * 12,
  // giving 51.
  int semis = kSteps[note[0] - 'A'];
  size_t i = 1;
  for (; i < note.size() && (note[i] == '#' || note[i] == 'b'); ++i)
    semis += note[i] == '#' ? 1 : -1;
  // Reached when nothing follows the letter and accidentals, as in "C#": the octave is required.
  if (i >= note.size()) throw std::runtime_error("bad note \"" + std::string(note) + "\"");
  int octave = std::stoi(std::string(note.substr(i)));
  return (octave + 1) * 12 + semis;
}

double NoteHz(std::string_view note) {
  return MidiHz(NoteMidi(note));
}

// ---- envelopes and tones ------------------------------------------------------------------

double Envelope::At(double t, double duration) const {
  if (t < 0) return 0;
  double level;
  // With a zero attack this branch is skipped, so the division never sees zero.
  if (t < attack) {
    level = t / attack;
  } else if (t < attack + hold) {
    level = 1;
  } else {
    double td = t - attack - hold;
    // Falls from 1 towards sustain: with sustain 0.5, one decay time later the level is 0.5 + 0.5
    // * 0.37, about 0.68. A zero decay drops straight to sustain.
    level = decay > 0 ? sustain + (1 - sustain) * std::exp(-td / decay) : sustain;
  }
  // The release scales whatever level was reached, so it also works during the attack or decay.
  // For duration 1 and release 0.2, t = 0.9 halves the level.
  if (duration > 0 && release > 0 && t > duration - release)
    level *= std::max(0.0, (duration - t) / release);
  return level;
}

namespace {

// Smooths the jump where the phase wraps, to reduce aliasing. `t` is the phase in [0, 1) and `dt`
// its step per sample; the correction is non-zero only within one step of the wrap, running from 0
// up to 1 before it and from -1 back to 0 after it.
double PolyBlep(double t, double dt) {
  if (dt <= 0) return 0;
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

double Osc(Wave w, double phase, double dt) {
  switch (w) {
    case Wave::Sine:
      return std::sin(2 * kPi * phase);
    case Wave::Triangle:
      return phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase;
    case Wave::Saw:
      // At phase 0 this is -1 - (-1) = 0, the middle of the jump from 1 to -1.
      return 2 * phase - 1 - PolyBlep(phase, dt);
    case Wave::Square: {
      double v = phase < 0.5 ? 1 : -1;
      // The square also jumps at phase 0.5; shifting by half a cycle brings that edge to the wrap,
      // and the minus sign fits its downward direction.
      return v + PolyBlep(phase, dt) - PolyBlep(std::fmod(phase + 0.5, 1.0), dt);
    }
    case Wave::Pulse25: {
      double v = phase < 0.25 ? 1 : -1;
      // The falling edge is at 0.25 here, so a shift of 0.75 moves it to the wrap.
      return v + PolyBlep(phase, dt) - PolyBlep(std::fmod(phase + 0.75, 1.0), dt);
    }
  }
  return 0;
}

}  // namespace

void AddTone(Buffer& b, double at, double duration, const Tone& tone) {
  size_t start = b.Index(at);
  size_t n = size_t(duration * b.rate);
  if (start + n > b.samples.size()) b.samples.resize(start + n, 0.0f);
  double phase = 0;
  const double glide = tone.glide > 0 ? tone.glide : duration;
  for (size_t i = 0; i < n; ++i) {
    double t = double(i) / b.rate;
    double hz = tone.hz0;
    // Moves by equal ratios in equal times: halfway from 150 to 46 Hz the pitch is about 83 Hz,
    // not 98. After the glide time it stays at hz1.
    if (tone.hz1 > 0) hz = tone.hz0 * std::pow(tone.hz1 / tone.hz0, std::min(1.0, t / glide));
    if (tone.vibratoDepth > 0)
      hz *= std::pow(2.0, tone.vibratoDepth * std::sin(2 * kPi * tone.vibratoHz * t) / 12.0);
    double dt = hz / b.rate;
    double v = Osc(tone.wave, phase, dt);
    // The phase is accumulated rather than computed from t, so pitch changes cause no jumps.
    // Wrapping it keeps it in the [0, 1) range that Osc expects.
    phase += dt;
    phase -= std::floor(phase);
    b.samples[start + i] += float(v * tone.env.At(t, duration) * tone.gain);
  }
}

// ---- filters ------------------------------------------------------------------------------

void Biquad::Set(double hz, double q) {
  // Keeps the corner below half the sample rate, where the formulas stop working; a sweep may
  // therefore ask for more than the rate allows. `q` must not be zero.
  hz = std::clamp(hz, 10.0, rate_ * 0.45);
  double w0 = 2 * kPi * hz / rate_;
  double cw = std::cos(w0), alpha = std::sin(w0) / (2 * q);
  double a0 = 1 + alpha;
  switch (kind_) {
    case Kind::LowPass:
      b0_ = (1 - cw) / 2;
      b1_ = 1 - cw;
      b2_ = (1 - cw) / 2;
      break;
    case Kind::HighPass:
      b0_ = (1 + cw) / 2;
      b1_ = -(1 + cw);
      b2_ = (1 + cw) / 2;
      break;
    case Kind::BandPass:
      b0_ = alpha;
      b1_ = 0;
      b2_ = -alpha;
      break;
  }
  // Dividing by a0 here spares Process a division per sample. The stored history is untouched, so
  // Set may be called in mid-signal to sweep the filter.
  b0_ /= a0;
  b1_ /= a0;
  b2_ /= a0;
  a1_ = -2 * cw / a0;
  a2_ = (1 - alpha) / a0;
}

float Biquad::Process(float x) {
  double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  // The older slot is filled first; the other way round, both would hold the newest value. The
  // history ties a Biquad to one continuous signal.
  x2_ = x1_;
  x1_ = x;
  y2_ = y1_;
  y1_ = y;
  return float(y);
}

void AddNoise(Buffer& b, double at, double duration, Biquad::Kind kind,
              const std::function<double(double)>& hz, double q, const Envelope& env, float gain,
              Rng& rng) {
  size_t start = b.Index(at);
  size_t n = size_t(duration * b.rate);
  if (start + n > b.samples.size()) b.samples.resize(start + n, 0.0f);
  Biquad f(kind, b.rate);
  for (size_t i = 0; i < n; ++i) {
    double t = double(i) / b.rate;
    // Coefficients are costly, so they are refreshed every 16 samples, under a millisecond at
    // 22050 Hz. Sample 0 is included, so the filter is set before its first use.
    if (i % 16 == 0) f.Set(hz(t), q);
    b.samples[start + i] += f.Process(rng.Bipolar()) * float(env.At(t, duration)) * gain;
  }
}

void Filter(Buffer& b, Biquad::Kind kind, double hz, double q) {
  Biquad f(kind, b.rate);
  f.Set(hz, q);
  for (float& s : b.samples) s = f.Process(s);
}

// ---- instruments --------------------------------------------------------------------------

namespace {

// Adds one decaying sine. It doesn't grow the buffer: the caller must have made room for start + n
// samples, which Span does.
void Partial(Buffer& b, size_t start, size_t n, double hz, double amp, double attack,
             double decay) {
  // Partials too near half the sample rate are dropped instead of aliasing. At 22050 Hz the limit
  // is 9922.5 Hz, so a Marimba note at 1100 Hz loses its 9.8x partial.
  if (hz >= b.rate * 0.45) return;
  const double w = 2 * kPi * hz / b.rate;
  for (size_t i = 0; i < n; ++i) {
    double t = double(i) / b.rate;
    double env = (t < attack ? t / attack : 1.0) * std::exp(-t / decay);
    b.samples[start + i] += float(std::sin(w * double(i)) * env * amp);
  }
}

// Makes room for the note and returns its length in samples; callers get the start from Index with
// the same `at`.
size_t Span(Buffer& b, double at, double seconds) {
  size_t start = b.Index(at);
  size_t n = size_t(seconds * b.rate);
  if (start + n > b.samples.size()) b.samples.resize(start + n, 0.0f);
  return n;
}

}  // namespace

void Marimba(Buffer& b, double at, double hz, float gain, double decay) {
  // After six decay times the main partial is down to about 0.25 %, so stopping there isn't heard
  // as a cut. The upper partials die much sooner, leaving a bright strike and a plain tone.
  double len = decay * 6;
  size_t n = Span(b, at, len);
  size_t start = b.Index(at);
  Partial(b, start, n, hz, gain, 0.002, decay);
  Partial(b, start, n, hz * 3.93, gain * 0.22, 0.001, decay / 7);
  Partial(b, start, n, hz * 9.8, gain * 0.06, 0.001, decay / 14);
  Partial(b, start, n, hz * 2.0, gain * 0.08, 0.002, decay / 2);
}

void Bell(Buffer& b, double at, double hz, float gain, double decay) {
  double len = decay * 5;
  size_t n = Span(b, at, len);
  size_t start = b.Index(at);
  // Frequency modulation: a sine at 3.5 times the pitch bends the phase of the main one. The
  // bending fades four times as fast as the loudness, so the strike is metallic and the tail
  // nearly pure.
  const double wc = 2 * kPi * hz / b.rate, wm = 2 * kPi * hz * 3.5 / b.rate;
  // The side bands reach about 4.5 x the pitch: high bells ring as plain sines (no aliasing).
  const double depth = hz * 4.5 < b.rate * 0.45 ? 1.8 : 0.0;
  for (size_t i = 0; i < n; ++i) {
    double t = double(i) / b.rate;
    double index = depth * std::exp(-t / (decay * 0.25));
    double env = std::min(1.0, t / 0.0015) * std::exp(-t / decay);
    double v = std::sin(wc * double(i) + index * std::sin(wm * double(i)));
    b.samples[start + i] += float(v * env * gain);
  }
  Partial(b, start, n, hz * 2.0, gain * 0.15, 0.001, decay * 0.5);
}

void Pluck(Buffer& b, double at, double hz, float gain, double duration, Rng& rng,
           double brightness) {
  size_t n = Span(b, at, duration);
  size_t start = b.Index(at);
  // The delay line's length sets the pitch. Averaging two samples below adds half a sample of
  // delay, and the all-pass supplies the fraction: 440 Hz at 22050 Hz has a period of 50.11, so
  // len is 49, frac 0.61 and c about 0.24.
  double period = b.rate / hz;
  size_t len = std::max<size_t>(2, size_t(std::floor(period - 0.5)));
  double frac = period - 0.5 - double(len);
  double c = (1 - frac) / (1 + frac);  // all-pass for the fractional part of the delay
  std::vector<float> line(len);
  float prev = 0;
  for (size_t i = 0; i < len; ++i) {  // a softened burst
    float x = rng.Bipolar();
    // A one-pole low-pass: brightness 1 keeps the raw noise, 0 follows only 20 % of each step and
    // sounds duller.
    prev = float(prev + (x - prev) * (0.2 + 0.8 * brightness));
    line[i] = prev;
  }
  size_t pos = 0;
  float last = 0, apX = 0, apY = 0;
  const float damp = 0.996f;
  for (size_t i = 0; i < n; ++i) {
    float cur = line[pos];
    // Averaging neighbours removes high frequencies faster than low ones on each trip round the
    // line, as in a real string; damp makes everything fade.
    float avg = 0.5f * (cur + last) * damp;
    last = cur;
    float y = float(c * (avg - apY) + apX);
    apX = avg;
    apY = y;
    // Written back to the slot just read, so it returns len samples later.
    line[pos] = y;
    pos = (pos + 1) % len;
    double t = double(i) / b.rate;
    double fade = t > duration - 0.05 ? std::max(0.0, (duration - t) / 0.05) : 1.0;
    b.samples[start + i] += cur * gain * float(fade);
  }
}

void Pad(Buffer& b, double at, double hz, double duration, float gain, double cutoff) {
  const double release = 0.5;
  // The note gets its own buffer so that the low-pass doesn't touch sounds already in `b`.
  Buffer note(b.rate, duration + release);
  Tone t;
  t.wave = Wave::Saw;
  // Release is 0 because the fade is applied by hand after the filter, over the extra half second.
  t.env = Envelope{0.35, 1.0, 0.75, 0.0, 0.0};
  for (double cents : {-8.0, 8.0}) {
    // Two saws 8 cents either side of the pitch beat slowly against each other, about four times a
    // second at 440 Hz.
    t.hz0 = hz * std::pow(2.0, cents / 1200.0);
    t.gain = 0.5f;
    AddTone(note, 0, duration + release, t);
  }
  t.wave = Wave::Triangle;
  t.hz0 = hz / 2;
  t.gain = 0.35f;
  AddTone(note, 0, duration + release, t);
  Filter(note, Biquad::Kind::LowPass, cutoff, 0.7);
  size_t rel0 = note.Index(duration);
  for (size_t i = rel0; i < note.samples.size(); ++i)
    note.samples[i] *= float(1.0 - double(i - rel0) / double(note.samples.size() - rel0));
  b.Mix(note, at, gain);
}

void Bass(Buffer& b, double at, double hz, double duration, float gain) {
  Tone t;
  t.hz0 = hz;
  t.env = Envelope{0.006, 0.35, 0.45, 0.0, 0.06};
  t.gain = gain;
  AddTone(b, at, duration, t);
  t.wave = Wave::Triangle;
  // The octave above dies away sooner than the sine, so it mainly marks the start of the note.
  t.hz0 = hz * 2;
  t.env = Envelope{0.004, 0.12, 0.1, 0.0, 0.06};
  t.gain = gain * 0.25f;
  AddTone(b, at, duration, t);
}

void Flute(Buffer& b, double at, double hz, double duration, float gain) {
  Buffer note(b.rate, duration);
  Tone t;
  t.hz0 = hz;
  t.vibratoHz = 5.2;
  // Short notes end before a vibrato could be heard as one, so they stay steady.
  t.vibratoDepth = duration > 0.4 ? 0.12 : 0.0;
  // The release is capped at 40 % of the note: 0.2 s gets 0.08 s instead of 0.12.
  t.env = Envelope{0.035, 0.6, 0.7, 0.0, std::min(0.12, duration * 0.4)};
  t.gain = 0.8f;
  AddTone(note, 0, duration, t);
  t.hz0 = hz * 2;
  t.gain = 0.12f;
  AddTone(note, 0, duration, t);
  t.hz0 = hz * 3;
  t.gain = 0.05f;
  AddTone(note, 0, duration, t);
  b.Mix(note, at, gain);
}

void Brass(Buffer& b, double at, double hz, double duration, float gain) {
  size_t n = Span(b, at, duration);
  size_t start = b.Index(at);
  Biquad f(Biquad::Kind::LowPass, b.rate);
  Envelope env{0.03, 0.25, 0.7, 0.0, std::min(0.1, duration * 0.4)};
  double phase1 = 0, phase2 = 0;
  for (size_t i = 0; i < n; ++i) {
    double t = double(i) / b.rate;
    double e = env.At(t, duration);
    // The cutoff follows the loudness, from 1.2 to 6.2 times the pitch, so louder moments are
    // brighter. For 440 Hz that is 528 to 2728 Hz.
    if (i % 32 == 0) f.Set(hz * (1.2 + 5.0 * e), 0.8);
    double dt1 = hz * 1.003 / b.rate, dt2 = hz * 0.997 / b.rate;
    double v = Osc(Wave::Saw, phase1, dt1) + Osc(Wave::Saw, phase2, dt2);
    phase1 += dt1;
    phase1 -= std::floor(phase1);
    phase2 += dt2;
    phase2 -= std::floor(phase2);
    b.samples[start + i] += f.Process(float(v * 0.5)) * float(e) * gain;
  }
}

void Kick(Buffer& b, double at, float gain) {
  Tone t;
  t.hz0 = 150;
  t.hz1 = 46;
  // The drop to 46 Hz takes 0.11 s; the rest of the 0.32 s stays at that pitch.
  t.glide = 0.11;
  t.env = Envelope{0.002, 0.16, 0.0, 0.0, 0.03};
  t.gain = gain;
  AddTone(b, at, 0.32, t);
}

void Snare(Buffer& b, double at, float gain, Rng& rng) {
  AddNoise(
      b, at, 0.18, Biquad::Kind::BandPass, [](double) { return 2200.0; }, 0.7,
      Envelope{0.001, 0.055, 0.0, 0.0, 0.02}, gain * 1.6f, rng);
  Tone t;
  t.hz0 = 210;
  t.hz1 = 170;
  t.env = Envelope{0.001, 0.04, 0.0, 0.0, 0.01};
  t.gain = gain * 0.5f;
  AddTone(b, at, 0.1, t);
}

void Hat(Buffer& b, double at, float gain, Rng& rng, double length) {
  AddNoise(
      b, at, length * 3, Biquad::Kind::HighPass, [](double) { return 7500.0; }, 0.7,
      Envelope{0.001, length, 0.0, 0.0, 0.005}, gain, rng);
}

void WoodBlock(Buffer& b, double at, double hz, float gain) {
  size_t n = Span(b, at, 0.25);
  size_t start = b.Index(at);
  Partial(b, start, n, hz, gain, 0.0005, 0.045);
  Partial(b, start, n, hz * 2.76, gain * 0.35, 0.0005, 0.02);
  Partial(b, start, n, hz * 5.4, gain * 0.12, 0.0005, 0.01);
}

// ---- reverb -------------------------------------------------------------------------------

void Reverb(Buffer& b, float wet, double roomSize, double damping) {
  // Delays in samples at 44100 Hz, scaled below to the buffer's rate: 1116 becomes 558 at 22050
  // Hz. Their differing lengths keep the echoes from piling up at one pitch.
  static const int kCombs[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
  static const int kAllPasses[] = {556, 441, 341, 225};
  const double scale = b.rate / 44100.0;
  // Must stay below 1 or the echoes would grow: a roomSize of 0.6 gives 0.868 and 1.0 gives 0.98.
  const float feedback = float(roomSize * 0.28 + 0.7);
  const float damp = float(damping);
  // The all-passes use this type as well, but leave `store` alone.
  struct Comb {
    std::vector<float> line;
    size_t pos = 0;
    float store = 0;
  };
  std::vector<Comb> combs;
  for (int d : kCombs) combs.push_back({std::vector<float>(size_t(d * scale), 0.0f)});
  std::vector<Comb> passes;
  for (int d : kAllPasses) passes.push_back({std::vector<float>(size_t(d * scale), 0.0f)});
  // The length doesn't change, so a tail past the end is lost unless the caller has reserved
  // silence for it.
  for (float& s : b.samples) {
    float in = s * 0.015f;
    float out = 0;
    for (Comb& c : combs) {
      float y = c.line[c.pos];
      // A low-pass inside the loop: with more damping, high frequencies die sooner on each pass.
      c.store = y * (1 - damp) + c.store * damp;
      c.line[c.pos] = in + c.store * feedback;
      c.pos = (c.pos + 1) % c.line.size();
      out += y;
    }
    for (Comb& a : passes) {
      float buf = a.line[a.pos];
      float y = -out + buf;
      a.line[a.pos] = out + buf * 0.5f;
      a.pos = (a.pos + 1) % a.line.size();
      out = y;
    }
    // Even at wet = 1 half of the dry signal remains.
    s = s * (1 - wet * 0.5f) + out * wet * 3.0f;
  }
}

}  // namespace sfx
