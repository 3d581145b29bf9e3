/*
 * Synthesises the game's sound effects from tones, noise and simple instruments, and lists them in
 * one table. Each sound function starts a fresh buffer, mixes layers into it at times given in
 * seconds, and returns it; small helpers build the recurring layers such as pops, whooshes and
 * sparkles. Filter and Room work on what the buffer already holds, so their place among the layers
 * decides what they affect. Random detail comes from a generator local to each sound and passed by
 * reference, so the order of the calls that draw from it shapes the result.
 */
#include "Effects.h"

#include <cmath>

namespace sfx {
namespace {

using K = Biquad::Kind;

// The 0.1 s is just a starting length. The sounds below use it as it is and place layers far
// beyond it, so they rely on the layer functions to extend the buffer.
Buffer New(double seconds = 0.1) {
  return Buffer(kEffectRate, seconds);
}

// Sustain defaults to 0, which suits struck sounds that die away by themselves. Hold comes before
// release, so a caller that wants a longer release must also write out the two zeros, as in
// Env(0.1, 0.1, 0, 0, 0.15).
Envelope Env(double attack, double decay, double sustain = 0, double hold = 0,
             double release = 0.02) {
  return Envelope{attack, decay, sustain, hold, release};
}

// Covers a tone described by two pitches and an envelope. Tone fields not set here, such as
// vibrato, keep their defaults; sounds that need them fill in a Tone themselves.
void Sweep(Buffer& b, double at, double dur, Wave w, double hz0, double hz1, Envelope env,
           float gain, double glide = 0) {
  Tone t;
  t.wave = w;
  t.hz0 = hz0;
  t.hz1 = hz1;
  t.glide = glide;
  t.env = env;
  t.gain = gain;
  AddTone(b, at, dur, t);
}

// Returns hertz, so callers can do arithmetic on a note: half the value is an octave lower, and a
// factor of 0.97 is slightly flat.
double N(const char* note) {
  return NoteHz(note);
}

// A small room: effects get a touch of space without a long tail.
void Room(Buffer& b, float wet) {
  // Adds 0.4 s to the current length first, so the reverb tail is not cut off at the last layer's
  // end. Call it after the last layer: anything mixed in later stays dry and was not counted in
  // the length.
  b.Reserve(b.seconds() + 0.4);
  Reverb(b, wet, 0.3, 0.5);
}

// Band-passed noise whose centre moves from hz0 to hz1 (exponentially): a whoosh.
void Whoosh(Buffer& b, double at, double dur, double hz0, double hz1, float gain, Rng& rng,
            double q = 1.2) {
  // The centre follows hz0 * (hz1 / hz0)^(t / dur), which moves evenly in musical pitch: from 700
  // to 3500 Hz it passes about 1565 Hz halfway. The min keeps it at hz1 if the noise runs past
  // dur. Both frequencies and dur must be above zero. Attack, decay and release take 45, 25 and 30
  // percent of dur, so the swell scales with the length.
  AddNoise(
      b, at, dur, K::BandPass,
      [=](double t) { return hz0 * std::pow(hz1 / hz0, std::min(1.0, t / dur)); }, q,
      Envelope{dur * 0.45, dur * 0.25, 0.0, 0.0, dur * 0.3}, gain, rng);
}

// A quick bubble pop: a sine chirping upwards with a fast decay.
void Pop(Buffer& b, double at, double hz, float gain) {
  // For 620 Hz the main chirp rises to 1364 Hz. The second layer starts an octave higher at 30
  // percent of the gain and dies away sooner, so it is heard mainly as the onset.
  Sweep(b, at, 0.09, Wave::Sine, hz, hz * 2.2, Env(0.001, 0.03), gain, 0.04);
  Sweep(b, at, 0.05, Wave::Triangle, hz * 2, hz * 3, Env(0.001, 0.012), gain * 0.3f);
}

// A sprinkle of high bell pings, randomly placed inside [at, at + spread).
void Sparkle(Buffer& b, double at, double spread, int count, double lowHz, double highHz,
             float gain, Rng& rng) {
  for (int i = 0; i < count; ++i) {
    double t = at + spread * rng.Uniform();
    // Spreads the pings evenly over octaves rather than over hertz, so they do not crowd at the
    // high end. From 3000 to 6000 Hz, a draw of 0.5 gives about 4243 Hz. Both limits must be above
    // zero.
    double hz = lowHz * std::pow(highHz / lowHz, rng.Uniform());
    Bell(b, t, hz, gain * float(0.5 + 0.5 * rng.Uniform()), 0.18);
  }
}

// Notes start one step apart but may ring on over the next, because decay is independent of step.
// Marimba is the default voice and bell switches to Bell. A step of 0 puts all the notes at the
// same moment, which makes no difference for a single note.
void Arp(Buffer& b, double at, std::initializer_list<const char*> notes, double step, float gain,
         bool bell = false, double decay = 0.3) {
  double t = at;
  for (const char* n : notes) {
    if (bell)
      Bell(b, t, N(n), gain, decay);
    else
      Marimba(b, t, N(n), gain, decay);
    t += step;
  }
}

// A low thud: a sine dropping in pitch with a puff of low noise.
void Thud(Buffer& b, double at, double hz, float gain, Rng& rng, double decay = 0.06) {
  // The length and the glide are multiples of decay, so one number scales the whole drop. The
  // default 0.06 gives a 0.24 s tone that glides for 0.09 s to 45 percent of its starting pitch.
  Sweep(b, at, decay * 4, Wave::Sine, hz, hz * 0.45, Env(0.001, decay), gain, decay * 1.5);
  AddNoise(
      b, at, 0.05, K::LowPass, [](double) { return 900.0; }, 0.7, Env(0.001, 0.012), gain * 0.8f,
      rng);
}

// A short burst of crackles (crunchy breaks).
void Crackle(Buffer& b, double at, double dur, int count, double hz, float gain, Rng& rng) {
  for (int i = 0; i < count; ++i) {
    // The product of two draws leans towards 0: about 60 percent of the crackles fall in the first
    // quarter of dur, so the break starts dense and thins out.
    double t = at + dur * rng.Uniform() * rng.Uniform();
    AddNoise(
        b, t, 0.03, K::BandPass, [=](double) { return hz; }, 1.5, Env(0.0005, 0.006),
        gain * float(0.4 + 0.6 * rng.Uniform()), rng);
  }
}

// Ratchet of clicks whose spacing goes from `gap0` to `gap1`.
void Ratchet(Buffer& b, double at, double dur, double gap0, double gap1, float gain, Rng& rng) {
  for (double t = 0; t < dur;) {
    double k = t / dur;
    WoodBlock(b, at + t, 1900 + 300 * rng.Uniform(), gain * float(0.7 + 0.3 * rng.Uniform()));
    // The gap is interpolated by how far the ratchet has come. From 0.13 to 0.03 over 1.2 s, the
    // clicks fall at 0, 0.13 and about 0.249 s. Both gaps must be above zero, or t would stop
    // advancing and the loop would not end.
    t += gap0 + (gap1 - gap0) * k;
  }
}

// ---- the sounds ---------------------------------------------------------------------------

Buffer Button() {
  Buffer b = New();
  Sweep(b, 0, 0.07, Wave::Sine, 1100, 700, Env(0.001, 0.018), 0.8f, 0.03);
  Sweep(b, 0, 0.03, Wave::Triangle, 2400, 1800, Env(0.0005, 0.006), 0.25f);
  return b;
}

Buffer CandyFall() {
  Buffer b = New();
  // Each sound takes its own generator by name, so adding or removing a draw in one sound does not
  // disturb the others.
  Rng rng = Rng::For("candy_fall4");
  Thud(b, 0, 190, 0.8f, rng, 0.035);
  WoodBlock(b, 0.002, 620, 0.18f);
  return b;
}

Buffer SwitchRefused() {
  Buffer b = New();
  // Two falling notes, each 0.1 s long and 0.11 s apart, so they stay separate. The sine an octave
  // below gives body to the thin square wave.
  for (auto [t, hz] : {std::pair{0.0, N("E5")}, std::pair{0.11, N("C5")}}) {
    Sweep(b, t, 0.1, Wave::Square, hz, hz * 0.97, Env(0.003, 0.05, 0.3, 0.02, 0.03), 0.25f);
    Sweep(b, t, 0.1, Wave::Sine, hz / 2, 0, Env(0.003, 0.05, 0.3, 0.02, 0.03), 0.4f);
  }
  // Applied after the loop, so it softens the square waves of both notes.
  Filter(b, K::LowPass, 2500, 0.7);
  return b;
}

Buffer Cake() {
  Buffer b = New();
  Rng rng = Rng::For("cake_1");
  Sweep(b, 0, 0.18, Wave::Sine, 240, 620, Env(0.004, 0.05), 0.7f, 0.06);
  // The cutoff falls in a straight line, from 2500 to 1060 Hz at 0.12 s. It would reach zero
  // shortly after 0.2 s, so a longer noise needs a different slope.
  AddNoise(
      b, 0, 0.12, K::LowPass, [](double t) { return 2500 - 12000 * t; }, 1.0, Env(0.002, 0.03),
      0.35f, rng);
  Pop(b, 0.05, 700, 0.35f);
  return b;
}

Buffer Combo() {
  Buffer b = New();
  Pop(b, 0, 620, 0.8f);
  // 930 Hz is 1.5 times 620, a fifth above the first pop, and follows it quickly enough to be
  // heard as one gesture.
  Pop(b, 0.035, 930, 0.45f);
  Bell(b, 0.02, 2640, 0.08f, 0.08);
  return b;
}

// Good, Great, Perfect and Wonderful form a ladder: their runs have two, three, four and five
// notes. A change to one should keep it between its neighbours.
Buffer Good() {
  Buffer b = New();
  Arp(b, 0, {"C5", "G5"}, 0.11, 0.7f);
  Bell(b, 0.11, N("G6"), 0.12f, 0.3);
  Room(b, 0.25f);
  return b;
}

Buffer Great() {
  Buffer b = New();
  Arp(b, 0, {"D5", "F#5", "A5"}, 0.09, 0.65f);
  // Starts at 0.18 s, two steps of 0.09, so the bell lands on the third note an octave above it.
  Arp(b, 0.18, {"A6"}, 0, 0.15f, true, 0.35);
  Room(b, 0.25f);
  return b;
}

Buffer Perfect() {
  Buffer b = New();
  Rng rng = Rng::For("perfect");
  Arp(b, 0, {"E5", "G#5", "B5", "E6"}, 0.08, 0.6f);
  Bell(b, 0.24, N("B6"), 0.2f, 0.5);
  Sparkle(b, 0.2, 0.3, 6, 3000, 6000, 0.08f, rng);
  Room(b, 0.3f);
  return b;
}

Buffer Wonderful() {
  Buffer b = New();
  Rng rng = Rng::For("wonderful");
  Arp(b, 0, {"C5", "E5", "G5", "C6", "E6"}, 0.07, 0.55f);
  // The run's last note falls at 0.28 s, and this chord answers it at 0.36 s.
  for (const char* n : {"C5", "E5", "G5", "C6"}) Bell(b, 0.36, N(n), 0.15f, 0.7);
  Sparkle(b, 0.3, 0.6, 14, 2500, 7000, 0.07f, rng);
  Room(b, 0.35f);
  return b;
}

Buffer StripedCreated() {
  Buffer b = New();
  Rng rng = Rng::For("striped_created");
  Sweep(b, 0, 0.3, Wave::Triangle, 500, 1600, Env(0.01, 0.12), 0.3f, 0.2);
  Bell(b, 0.12, N("A6"), 0.35f, 0.3);
  Bell(b, 0.17, N("E7"), 0.2f, 0.25);
  AddNoise(
      b, 0, 0.4, K::HighPass, [](double t) { return 3000 + 9000 * t; }, 0.7,
      Env(0.1, 0.1, 0, 0, 0.15), 0.12f, rng);
  Room(b, 0.3f);
  return b;
}

Buffer ColourBombMade() {
  Buffer b = New();
  Rng rng = Rng::For("candy_compose_c");
  Sweep(b, 0, 0.45, Wave::Saw, 220, 880, Env(0.02, 0.2, 0.2, 0, 0.1), 0.12f, 0.35);
  // Filters while just the saw sweep is in the buffer. Moved below the bells and sparkle, it would
  // dull them as well.
  Filter(b, K::LowPass, 3000, 0.8);
  for (const char* n : {"C6", "E6", "G6", "C7"}) Bell(b, 0.3, N(n), 0.2f, 0.5);
  Sparkle(b, 0.25, 0.5, 12, 3000, 8000, 0.09f, rng);
  Room(b, 0.35f);
  return b;
}

Buffer WrappedMade() {
  Buffer b = New();
  Rng rng = Rng::For("wcc");
  Sweep(b, 0, 0.2, Wave::Sine, 300, 900, Env(0.004, 0.08), 0.6f, 0.1);
  Pop(b, 0.08, 800, 0.4f);
  Bell(b, 0.12, N("D7"), 0.25f, 0.3);
  Sparkle(b, 0.1, 0.25, 5, 3000, 7000, 0.08f, rng);
  Room(b, 0.25f);
  return b;
}

Buffer CandyCount() {
  Buffer b = New();
  Bell(b, 0, N("E6"), 0.5f, 0.15);
  Sweep(b, 0, 0.08, Wave::Sine, 900, 1800, Env(0.001, 0.03), 0.3f);
  return b;
}

Buffer StripedCross() {
  Buffer b = New();
  Rng rng = Rng::For("striped_cross_1");
  Sweep(b, 0, 0.35, Wave::Saw, 1800, 160, Env(0.002, 0.12), 0.25f, 0.25);
  // Takes the edge off the saw before the whoosh is added, because the whoosh starts at 5000 Hz,
  // above this cutoff.
  Filter(b, K::LowPass, 4000, 0.7);
  Whoosh(b, 0, 0.4, 5000, 600, 0.6f, rng, 0.9);
  Thud(b, 0, 120, 0.35f, rng, 0.05);
  return b;
}

Buffer WrappedExplosion() {
  Buffer b = New();
  Rng rng = Rng::For("wrapped_explosion");
  Sweep(b, 0, 0.6, Wave::Sine, 110, 38, Env(0.002, 0.16), 0.9f, 0.3);
  // The cutoff decays from 3700 Hz to about 1488 Hz at 0.2 s, so the blast darkens as it fades.
  // The added 200 is a floor that keeps it from reaching zero.
  AddNoise(
      b, 0, 0.7, K::LowPass, [](double t) { return 3500 * std::exp(-t * 5) + 200; }, 0.8,
      Env(0.002, 0.15), 1.0f, rng);
  Crackle(b, 0.03, 0.35, 10, 3000, 0.25f, rng);
  return b;
}

Buffer LineBlast() {
  Buffer b = New();
  Rng rng = Rng::For("line_blast");
  Whoosh(b, 0, 0.35, 500, 6000, 0.7f, rng, 1.0);
  Sweep(b, 0.05, 0.35, Wave::Square, 300, 1400, Env(0.005, 0.1), 0.12f, 0.2);
  // Covers the whoosh and the square sweep but not the thud, which is mixed in afterwards.
  Filter(b, K::LowPass, 5000, 0.7);
  Thud(b, 0.02, 140, 0.3f, rng, 0.05);
  return b;
}

Buffer SkillX() {
  Buffer b = New();
  Rng rng = Rng::For("skill_x");
  Whoosh(b, 0, 0.9, 400, 5000, 0.5f, rng, 1.5);
  Sparkle(b, 0.1, 0.8, 24, 1500, 7000, 0.12f, rng);
  Sweep(b, 0, 0.9, Wave::Triangle, 300, 1200, Env(0.2, 0.5, 0, 0, 0.2), 0.15f, 0.8);
  Room(b, 0.35f);
  return b;
}

Buffer SkillCMatch() {
  Buffer b = New();
  Rng rng = Rng::For("skill_c_match");
  Whoosh(b, 0, 0.8, 300, 7000, 0.6f, rng, 1.2);
  // The whoosh finishes its attack at 0.36 s, 45 percent of 0.8. The low boom at 0.4 s and this
  // chord at 0.45 s follow as its arrival.
  for (const char* n : {"G5", "B5", "D6", "G6"}) Bell(b, 0.45, N(n), 0.18f, 0.45);
  Sweep(b, 0.4, 0.5, Wave::Sine, 100, 40, Env(0.003, 0.14), 0.6f, 0.3);
  Sparkle(b, 0.4, 0.5, 14, 2500, 8000, 0.1f, rng);
  Room(b, 0.35f);
  return b;
}

Buffer SkillCBig() {
  Buffer b = New();
  Rng rng = Rng::For("skill_c_big");
  Whoosh(b, 0, 0.9, 200, 8000, 0.7f, rng, 1.0);
  // The impact sits at 0.75 s: this boom and the noise start there, with the chord and the sparkle
  // 0.05 s behind. To move the impact, shift all four together.
  Sweep(b, 0.75, 0.8, Wave::Sine, 120, 35, Env(0.002, 0.22), 0.9f, 0.4);
  AddNoise(
      b, 0.75, 0.8, K::LowPass, [](double t) { return 4000 * std::exp(-t * 4) + 200; }, 0.8,
      Env(0.002, 0.2), 0.8f, rng);
  for (const char* n : {"C6", "E6", "G6", "C7", "E7"}) Bell(b, 0.8, N(n), 0.14f, 0.7);
  Sparkle(b, 0.8, 0.7, 20, 2500, 8000, 0.09f, rng);
  Room(b, 0.35f);
  return b;
}

Buffer Shuffling() {
  Buffer b = New();
  Rng rng = Rng::For("candy_shuffling");
  for (int i = 0; i < 16; ++i) {
    // The jitter of up to 10 ms is smaller than the 55 ms spacing, so the clicks keep their order.
    // The last falls by 0.835 s, ahead of the closing bell at 0.9 s.
    double t = i * 0.055 + 0.01 * rng.Uniform();
    WoodBlock(b, t, 500 + 900 * rng.Uniform(), 0.35f);
  }
  Whoosh(b, 0, 0.9, 800, 2500, 0.25f, rng, 1.0);
  Bell(b, 0.9, N("G6"), 0.2f, 0.25);
  return b;
}

Buffer Shuffle() {
  Buffer b = New();
  Rng rng = Rng::For("candy_shuffle");
  for (int i = 0; i < 12; ++i) {
    double t = i * 0.05;
    // The pitch doubles every eight clicks: 500 Hz at i = 0, 1000 at i = 8 and about 1297 at i =
    // 11. Each click is then scaled by 0.9 to 1.1, so the climb sounds uneven but still rises
    // overall.
    WoodBlock(b, t, 500 * std::pow(2.0, i / 8.0) * (0.9 + 0.2 * rng.Uniform()), 0.35f);
  }
  Whoosh(b, 0, 0.7, 600, 4000, 0.3f, rng, 1.0);
  Arp(b, 0.6, {"C6", "G6"}, 0.07, 0.25f, true, 0.3);
  Room(b, 0.2f);
  return b;
}

Buffer FlyIn() {
  Buffer b = New();
  Rng rng = Rng::For("fly_in");
  Whoosh(b, 0, 0.4, 700, 3500, 0.8f, rng, 1.4);
  Bell(b, 0.36, N("A6"), 0.12f, 0.15);
  return b;
}

Buffer BoxFlight() {
  Buffer b = New();
  Rng rng = Rng::For("ui_box2");
  Whoosh(b, 0, 0.45, 400, 1800, 0.8f, rng, 1.2);
  // Two knocks, the second lower and quieter, fall at the end of the whoosh like something landing
  // and settling.
  WoodBlock(b, 0.42, 700, 0.45f);
  WoodBlock(b, 0.47, 520, 0.3f);
  return b;
}

Buffer FleaRemove() {
  Buffer b = New();
  // Filled in by hand because Sweep has no vibrato parameters. The pitch drops for 0.25 s, and the
  // pop at 0.22 s overlaps its end.
  Tone t;
  t.hz0 = 700;
  t.hz1 = 220;
  t.glide = 0.25;
  t.vibratoHz = 22;
  t.vibratoDepth = 1.5;
  t.env = Env(0.004, 0.12);
  t.gain = 0.5f;
  AddTone(b, 0, 0.3, t);
  Pop(b, 0.22, 900, 0.6f);
  return b;
}

Buffer FleaJump() {
  Buffer b = New();
  Tone t;
  t.hz0 = 260;
  t.hz1 = 950;
  t.glide = 0.14;
  t.vibratoHz = 18;
  t.vibratoDepth = 0.8;
  t.env = Env(0.004, 0.08);
  t.gain = 0.55f;
  AddTone(b, 0, 0.24, t);
  return b;
}

Buffer FleaSplit() {
  Buffer b = New();
  Rng rng = Rng::For("flea_jump_to_break");
  Crackle(b, 0, 0.06, 5, 2500, 0.5f, rng);
  Tone t;
  t.hz0 = 300;
  t.hz1 = 1000;
  t.glide = 0.12;
  t.vibratoHz = 20;
  t.vibratoDepth = 0.8;
  t.env = Env(0.004, 0.07);
  t.gain = 0.45f;
  AddTone(b, 0.04, 0.2, t);
  // Reuses the Tone with two new pitches. Glide, vibrato, envelope and gain carry over, so a
  // change to them above alters both jumps.
  t.hz0 = 380;
  t.hz1 = 1250;
  AddTone(b, 0.12, 0.2, t);
  return b;
}

Buffer WoodBox() {
  Buffer b = New();
  Rng rng = Rng::For("obstacle_woodbox");
  WoodBlock(b, 0, 330, 0.7f);
  WoodBlock(b, 0.004, 810, 0.25f);
  Thud(b, 0, 150, 0.35f, rng, 0.04);
  Crackle(b, 0.0, 0.05, 4, 1800, 0.15f, rng);
  return b;
}

Buffer JellyWobble() {
  Buffer b = New();
  Tone t;
  t.hz0 = 180;
  t.hz1 = 240;
  t.vibratoHz = 11;
  t.vibratoDepth = 2.0;
  t.env = Env(0.01, 0.15);
  t.gain = 0.6f;
  AddTone(b, 0, 0.45, t);
  // An octave above the first layer at start and end, with the same vibrato, so both wobble
  // together as one voice.
  t.hz0 = 360;
  t.hz1 = 480;
  t.gain = 0.15f;
  AddTone(b, 0, 0.45, t);
  Filter(b, K::LowPass, 1500, 0.9);
  return b;
}

Buffer WheelGrow() {
  Buffer b = New();
  Marimba(b, 0, N("G5"), 0.6f, 0.12);
  Marimba(b, 0.06, N("D6"), 0.5f, 0.15);
  return b;
}

Buffer WheelFire() {
  Buffer b = New();
  Rng rng = Rng::For("circle_candy_wheel");
  for (int i = 0; i < 14; ++i) {
    // The clicks speed up: the first gap is about 56 ms and the last about 15 ms. The last click
    // falls near 0.493 s, just before the bells at 0.5 s. Dividing by the loop count keeps the
    // base of the power above zero.
    double t = 0.5 * (1 - std::pow(1 - i / 14.0, 1.6));
    AddNoise(
        b, t, 0.04, K::BandPass, [=](double) { return 1200.0 + 120 * i; }, 2.0, Env(0.002, 0.01),
        0.5f, rng);
  }
  Whoosh(b, 0.2, 0.5, 600, 4000, 0.4f, rng);
  for (const char* n : {"E6", "B6"}) Bell(b, 0.5, N(n), 0.25f, 0.35);
  Room(b, 0.2f);
  return b;
}

Buffer LauncherCharge() {
  Buffer b = New();
  Sweep(b, 0, 0.45, Wave::Saw, 180, 760, Env(0.05, 0.4, 0.5, 0, 0.06), 0.3f);
  // Smooths the rising saw before the bell is added, so the bell that marks the full charge stays
  // bright.
  Filter(b, K::LowPass, 2200, 1.2);
  Bell(b, 0.42, N("A6"), 0.25f, 0.2);
  return b;
}

Buffer LauncherFire() {
  Buffer b = New();
  Rng rng = Rng::For("Candy_launcher_2");
  Thud(b, 0, 170, 0.8f, rng, 0.08);
  Whoosh(b, 0.02, 0.4, 2500, 700, 0.5f, rng, 1.0);
  return b;
}

Buffer UiStar() {
  Buffer b = New();
  Rng rng = Rng::For("ui_star");
  Bell(b, 0, N("E6"), 0.5f, 0.35);
  Bell(b, 0.07, N("B6"), 0.3f, 0.4);
  Sparkle(b, 0.05, 0.25, 5, 4000, 8000, 0.07f, rng);
  Room(b, 0.3f);
  return b;
}

Buffer ItemUse() {
  Buffer b = New();
  Arp(b, 0, {"A5", "E6"}, 0.08, 0.4f, true, 0.3);
  Sweep(b, 0, 0.2, Wave::Triangle, 600, 1200, Env(0.01, 0.06), 0.15f);
  Room(b, 0.25f);
  return b;
}

Buffer ItemSpoon() {
  Buffer b = New();
  Rng rng = Rng::For("item_spoon");
  AddNoise(
      b, 0, 0.2, K::BandPass, [](double t) { return 1500 + 5000 * t; }, 1.2, Env(0.03, 0.08), 0.35f,
      rng);
  // The bells enter at 0.16 s, before the 0.2 s scrape ends. Their pitches, 2350 and 3520 Hz, are
  // about a fifth apart.
  Bell(b, 0.16, 2350, 0.4f, 0.25);
  Bell(b, 0.16, 3520, 0.15f, 0.2);
  return b;
}

Buffer ItemBrush() {
  Buffer b = New();
  Rng rng = Rng::For("item_knife");
  AddNoise(
      b, 0, 0.3, K::HighPass, [](double t) { return 2000 + 10000 * t; }, 0.9,
      Env(0.04, 0.08, 0, 0, 0.1), 0.7f, rng);
  AddNoise(
      b, 0.12, 0.2, K::BandPass, [](double t) { return 3000 + 6000 * t; }, 1.5,
      Env(0.02, 0.06, 0, 0, 0.08), 0.35f, rng);
  return b;
}

Buffer ItemDropper() {
  Buffer b = New();
  for (auto [t, hz] : {std::pair{0.0, 380.0}, std::pair{0.13, 520.0}}) {
    // Each drop rises to 3.5 times its start within 45 ms: 380 to 1330 Hz, then 520 to 1820 Hz.
    Sweep(b, t, 0.1, Wave::Sine, hz, hz * 3.5, Env(0.002, 0.035), 0.6f, 0.045);
  }
  return b;
}

Buffer ItemSpray() {
  Buffer b = New();
  Rng rng = Rng::For("item_spray");
  // A steady hiss: the cutoff ignores time, and a sustain of 0.4 with some hold keeps the level
  // up, unlike the struck sounds.
  AddNoise(
      b, 0, 0.6, K::HighPass, [](double) { return 5000.0; }, 0.6, Env(0.02, 0.4, 0.4, 0.1, 0.2),
      0.5f, rng);
  AddNoise(
      b, 0, 0.6, K::BandPass, [](double t) { return 2500 + 1500 * t; }, 0.8,
      Env(0.02, 0.3, 0.3, 0.1, 0.2), 0.25f, rng);
  return b;
}

Buffer AddMoves() {
  Buffer b = New();
  Rng rng = Rng::For("ui_add_5moves");
  Arp(b, 0, {"C5", "D5", "E5", "G5", "C6"}, 0.065, 0.5f);
  Bell(b, 0.3, N("G6"), 0.25f, 0.4);
  Sparkle(b, 0.3, 0.3, 6, 3000, 7000, 0.07f, rng);
  Room(b, 0.3f);
  return b;
}

Buffer AddSpecials() {
  Buffer b = New();
  Rng rng = Rng::For("ui_add_shill");
  Sweep(b, 0, 0.35, Wave::Triangle, 700, 2100, Env(0.01, 0.15), 0.25f, 0.3);
  Bell(b, 0.2, N("D7"), 0.3f, 0.35);
  Sparkle(b, 0.05, 0.4, 10, 3000, 8000, 0.09f, rng);
  Room(b, 0.3f);
  return b;
}

Buffer AddColourBomb() {
  Buffer b = New();
  Rng rng = Rng::For("ui_add_shill_c");
  Sweep(b, 0, 0.5, Wave::Saw, 150, 600, Env(0.05, 0.3), 0.12f, 0.4);
  // Must stay between the saw and the bells, since its 1800 Hz cutoff would otherwise muffle the
  // chord and the sparkle.
  Filter(b, K::LowPass, 1800, 0.8);
  for (const char* n : {"F5", "A5", "C6", "F6"}) Bell(b, 0.35, N(n), 0.17f, 0.5);
  Sparkle(b, 0.3, 0.4, 12, 2500, 7000, 0.08f, rng);
  Room(b, 0.35f);
  return b;
}

Buffer BannerIn() {
  Buffer b = New();
  Rng rng = Rng::For("ui_infoboard_in");
  Whoosh(b, 0, 0.3, 500, 2500, 0.6f, rng, 1.1);
  Marimba(b, 0.25, N("C6"), 0.35f, 0.2);
  return b;
}

Buffer BannerOut() {
  Buffer b = New();
  Rng rng = Rng::For("ui_infoboard_out");
  // Runs BannerIn's whoosh backwards, 2500 to 500 Hz, and leaves out the closing note because
  // nothing arrives.
  Whoosh(b, 0, 0.3, 2500, 500, 0.6f, rng, 1.1);
  return b;
}

Buffer Cheer() {
  Buffer b = New();
  Rng rng = Rng::For("cheer");
  const char* notes[] = {"C5", "E5", "G5", "C6", "E6", "G6"};
  for (int i = 0; i < 6; ++i) {
    // Brass takes its length before its gain, while Marimba takes gain before decay. The arguments
    // are all plain numbers, so a swapped pair would still compile.
    Brass(b, i * 0.075, N(notes[i]), 0.2, 0.22f);
    Marimba(b, i * 0.075, N(notes[i]), 0.2f, 0.2);
  }
  for (const char* n : {"C5", "E5", "G5", "C6"}) Brass(b, 0.46, N(n), 0.7, 0.14f);
  // A swell of voices: band-passed noise with a wobbling centre.
  AddNoise(
      b, 0.3, 1.1, K::BandPass,
      [](double t) { return 900 + 250 * std::sin(t * 23) + 120 * std::sin(t * 37); }, 2.0,
      Env(0.15, 0.5, 0.2, 0.2, 0.4), 0.25f, rng);
  Sparkle(b, 0.45, 0.9, 20, 2500, 8000, 0.09f, rng);
  Room(b, 0.35f);
  return b;
}

Buffer Win() {
  Buffer b = New();
  Rng rng = Rng::For("ui_win");
  struct NoteAt {
    double t, d;
    const char* n;
  };
  // Start time, length and note. The short notes last 0.14 s at a spacing of 0.15 s, so they do
  // not overlap. The final G5 starts at 0.95 s, and the pad chord and sparkle below begin at the
  // same time; move them together.
  const NoteAt melody[] = {{0, 0.14, "G4"},   {0.15, 0.14, "C5"}, {0.3, 0.14, "E5"},
                           {0.45, 0.3, "G5"}, {0.8, 0.14, "E5"},  {0.95, 0.9, "G5"}};
  for (const NoteAt& m : melody) {
    Brass(b, m.t, N(m.n), m.d, 0.3f);
    Marimba(b, m.t, N(m.n), 0.25f, 0.3);
  }
  for (const char* n : {"C4", "G4", "C5", "E5"}) Pad(b, 0.95, N(n), 0.8, 0.12f, 2500);
  Sparkle(b, 0.95, 0.9, 14, 3000, 8000, 0.08f, rng);
  Room(b, 0.35f);
  return b;
}

// The three star sounds share this shape and differ in their notes and in the generator chosen by
// name. Each pair spans a fifth, and the pairs climb from C6 to E6 to G6, so later stars sound
// higher.
Buffer WinStar(const char* a, const char* c, const char* name) {
  Buffer b = New();
  Rng rng = Rng::For(name);
  Bell(b, 0, N(a), 0.5f, 0.5);
  Bell(b, 0.08, N(c), 0.35f, 0.6);
  Sweep(b, 0, 0.25, Wave::Triangle, 800, 2400, Env(0.01, 0.08), 0.12f, 0.2);
  Sparkle(b, 0.05, 0.4, 8, 3500, 8500, 0.08f, rng);
  Room(b, 0.35f);
  return b;
}
Buffer WinStar1() {
  return WinStar("C6", "G6", "ui_winStar_1");
}
Buffer WinStar2() {
  return WinStar("E6", "B6", "ui_winStar_2");
}
Buffer WinStar3() {
  return WinStar("G6", "D7", "ui_winStar_3");
}

Buffer Lose() {
  Buffer b = New();
  const char* notes[] = {"G4", "F#4", "F4", "E4"};
  for (int i = 0; i < 4; ++i) {
    // The first three notes last 0.28 s in slots of 0.3 s. The fourth is held for 0.7 s, sags by 6
    // percent, roughly a semitone, and is the only one with vibrato.
    double d = i == 3 ? 0.7 : 0.28;
    Tone t;
    t.wave = Wave::Triangle;
    t.hz0 = N(notes[i]);
    t.hz1 = i == 3 ? t.hz0 * 0.94 : 0;
    t.vibratoHz = i == 3 ? 5 : 0;
    t.vibratoDepth = i == 3 ? 0.25 : 0;
    t.env = Env(0.02, 0.5, 0.6, 0, 0.1);
    t.gain = 0.45f;
    AddTone(b, i * 0.3, d, t);
    // Half the frequency puts the pad an octave below the melody note, for the same time and
    // length.
    Pad(b, i * 0.3, N(notes[i]) / 2, d, 0.1f, 900);
  }
  Filter(b, K::LowPass, 2200, 0.7);
  Room(b, 0.3f);
  return b;
}

Buffer LevelUnlock() {
  Buffer b = New();
  Rng rng = Rng::For("ui_level_unlock");
  WoodBlock(b, 0, 1500, 0.4f);
  WoodBlock(b, 0.06, 2100, 0.3f);
  Sweep(b, 0.1, 0.5, Wave::Triangle, 500, 2000, Env(0.1, 0.2), 0.15f, 0.45);
  // The clicks and the rising sweep come first, and the bells enter at 0.3 s, while the sweep is
  // still climbing.
  Arp(b, 0.3, {"G5", "C6", "E6"}, 0.08, 0.3f, true, 0.5);
  Sparkle(b, 0.3, 0.5, 10, 3000, 8000, 0.07f, rng);
  Room(b, 0.35f);
  return b;
}

Buffer MenuShow() {
  Buffer b = New();
  Rng rng = Rng::For("button_menu_show");
  Whoosh(b, 0, 0.22, 900, 3000, 0.45f, rng, 1.3);
  Marimba(b, 0.05, N("E5"), 0.35f, 0.15);
  Marimba(b, 0.12, N("A5"), 0.35f, 0.18);
  return b;
}

Buffer Reward() {
  Buffer b = New();
  Rng rng = Rng::For("reward");
  for (int i = 0; i < 7; ++i) {
    double t = i * 0.06;
    // Even steps ring B6 and odd ones E7, so the seven coins begin and end on B6. The small random
    // factor detunes each one so that repeats do not sound identical.
    Bell(b, t, N(i % 2 ? "E7" : "B6") * (1 + 0.01 * rng.Bipolar()), 0.28f, 0.15);
    Sweep(b, t, 0.05, Wave::Square, 2600, 3000, Env(0.001, 0.012), 0.04f);
  }
  Arp(b, 0.45, {"G6", "C7"}, 0.07, 0.3f, true, 0.35);
  Room(b, 0.25f);
  return b;
}

Buffer ShopBuy() {
  Buffer b = New();
  Rng rng = Rng::For("ui_shop_buy");
  WoodBlock(b, 0, 2600, 0.35f);
  AddNoise(
      b, 0, 0.06, K::HighPass, [](double) { return 4000.0; }, 0.8, Env(0.001, 0.015), 0.3f, rng);
  Bell(b, 0.07, N("B6"), 0.45f, 0.3);
  Bell(b, 0.16, N("E7"), 0.45f, 0.45);
  Room(b, 0.25f);
  return b;
}

Buffer SignIn() {
  Buffer b = New();
  Rng rng = Rng::For("ui_reward_7days");
  Arp(b, 0, {"C6", "E6", "G6"}, 0.12, 0.35f, true, 0.5);
  // Falls at three steps of 0.12 s, so it is heard as the fourth note of the run, louder and
  // longer than the rest.
  Bell(b, 0.36, N("C7"), 0.4f, 0.8);
  Marimba(b, 0, N("C5"), 0.3f, 0.5);
  Marimba(b, 0.36, N("G5"), 0.3f, 0.6);
  Sparkle(b, 0.36, 0.5, 8, 3000, 8000, 0.07f, rng);
  Room(b, 0.35f);
  return b;
}

Buffer WheelStart() {
  Buffer b = New();
  Rng rng = Rng::For("wheel_rot_start");
  // The gaps shrink from 0.13 to 0.03 s, so the wheel seems to gather speed. WheelEnd lets them
  // grow from 0.04 to 0.16 s instead.
  Ratchet(b, 0, 1.2, 0.13, 0.03, 0.35f, rng);
  Whoosh(b, 0.2, 1.0, 400, 1500, 0.25f, rng, 0.9);
  return b;
}

Buffer WheelEnd() {
  Buffer b = New();
  Rng rng = Rng::For("wheel_rot_end");
  Ratchet(b, 0, 0.9, 0.04, 0.16, 0.35f, rng);
  // The ratchet adds no click at or after 0.9 s, so the bells at 0.92 s come after the wheel has
  // stopped.
  Bell(b, 0.92, N("G6"), 0.45f, 0.5);
  Bell(b, 0.92, N("D7"), 0.2f, 0.4);
  Room(b, 0.25f);
  return b;
}

// Extra sounds for the obstacle tables' "sound" columns.
Buffer LockOpen() {
  Buffer b = New();
  WoodBlock(b, 0, 2300, 0.4f);
  Bell(b, 0.03, 1760, 0.3f, 0.12);
  Bell(b, 0.1, N("E6"), 0.35f, 0.3);
  return b;
}

Buffer ChainBreak() {
  Buffer b = New();
  Rng rng = Rng::For("chain_break");
  // The random part stays below 100 Hz and the step is 400, so the links always ring upwards: 900
  // to 1000, 1300 to 1400, then 1700 to 1800 Hz.
  for (int i = 0; i < 3; ++i) Bell(b, i * 0.05, 900 + 400 * i + 100 * rng.Uniform(), 0.3f, 0.1);
  Crackle(b, 0, 0.1, 6, 3500, 0.3f, rng);
  return b;
}

Buffer ChocolateBreak() {
  Buffer b = New();
  Rng rng = Rng::For("chocolate_break");
  Crackle(b, 0, 0.15, 14, 1600, 0.6f, rng);
  Thud(b, 0, 160, 0.4f, rng, 0.04);
  return b;
}

Buffer BiscuitBreak() {
  Buffer b = New();
  Rng rng = Rng::For("biscuit_break");
  Crackle(b, 0, 0.2, 18, 2400, 0.55f, rng);
  WoodBlock(b, 0, 900, 0.2f);
  return b;
}

Buffer IceBreak() {
  Buffer b = New();
  Rng rng = Rng::For("ice_break");
  Crackle(b, 0, 0.08, 8, 5000, 0.4f, rng);
  // The bell pings over the high crackles make the break sound like glass; the chocolate and
  // biscuit breaks use crackles without them.
  Sparkle(b, 0, 0.2, 9, 2500, 6000, 0.22f, rng);
  return b;
}

Buffer JellyBreak() {
  Buffer b = New();
  Rng rng = Rng::For("jelly_break");
  Sweep(b, 0, 0.2, Wave::Sine, 420, 160, Env(0.003, 0.06), 0.6f, 0.15);
  // The centre falls from 1200 to 600 Hz by 0.15 s and would reach zero at 0.3 s, which limits how
  // long this noise can be made with the same slope.
  AddNoise(
      b, 0, 0.15, K::BandPass, [](double t) { return 1200 - 4000 * t; }, 2.0, Env(0.002, 0.05),
      0.4f, rng);
  return b;
}

}  // namespace

// The one way to reach the sounds from outside, since their functions are local to this file: a
// new sound needs an entry here. The list is built on the first call and lives until the program
// ends, so the reference stays valid. It stores the functions without running them, and the number
// beside each is carried as data, not applied here.
const std::vector<Effect>& Effects() {
  static const std::vector<Effect> list = {
      {"button", Button, 0.6f},
      {"candy_fall4", CandyFall, 0.45f},
      {"switch_sound_2", SwitchRefused, 0.55f},
      {"cake_1", Cake, 0.6f},
      {"combo_sound1", Combo, 0.55f},
      {"good", Good, 0.7f},
      {"great", Great, 0.72f},
      {"perfect", Perfect, 0.75f},
      {"wonderful", Wonderful, 0.78f},
      {"striped_created", StripedCreated, 0.65f},
      {"candy_compose_c", ColourBombMade, 0.72f},
      {"wcc", WrappedMade, 0.68f},
      {"candy_count", CandyCount, 0.55f},
      {"striped_cross_1", StripedCross, 0.7f},
      {"wrapped_explosion", WrappedExplosion, 0.8f},
      {"line_blast", LineBlast, 0.7f},
      {"skill_x", SkillX, 0.75f},
      {"skill_c_match", SkillCMatch, 0.8f},
      {"skill_c_big", SkillCBig, 0.85f},
      {"candy_shuffling", Shuffling, 0.65f},
      {"candy_shuffle", Shuffle, 0.65f},
      {"fly_in", FlyIn, 0.55f},
      {"ui_box2", BoxFlight, 0.6f},
      {"flea_jump_to_remove", FleaRemove, 0.6f},
      {"flea_jump_to_candy", FleaJump, 0.5f},
      {"flea_jump_to_break", FleaSplit, 0.6f},
      {"obstacle_woodbox", WoodBox, 0.6f},
      {"item_wobble_jelly", JellyWobble, 0.55f},
      {"circle_candy_grow", WheelGrow, 0.55f},
      {"circle_candy_wheel", WheelFire, 0.7f},
      {"Candy_launcher_1", LauncherCharge, 0.6f},
      {"Candy_launcher_2", LauncherFire, 0.7f},
      {"ui_star", UiStar, 0.7f},
      {"item_use", ItemUse, 0.6f},
      {"item_spoon", ItemSpoon, 0.65f},
      {"item_knife", ItemBrush, 0.6f},
      {"item_straw", ItemDropper, 0.6f},
      {"item_spray", ItemSpray, 0.55f},
      {"ui_add_5moves", AddMoves, 0.7f},
      {"ui_add_shill", AddSpecials, 0.7f},
      {"ui_add_shill_c", AddColourBomb, 0.72f},
      {"ui_infoboard_in", BannerIn, 0.55f},
      {"ui_infoboard_out", BannerOut, 0.5f},
      {"cheer", Cheer, 0.8f},
      {"ui_win", Win, 0.8f},
      {"ui_winStar_1", WinStar1, 0.7f},
      {"ui_winStar_2", WinStar2, 0.72f},
      {"ui_winStar_3", WinStar3, 0.75f},
      {"ui_lose", Lose, 0.7f},
      {"ui_level_unlock", LevelUnlock, 0.7f},
      {"button_menu_show", MenuShow, 0.55f},
      {"reward", Reward, 0.7f},
      {"ui_shop_buy", ShopBuy, 0.7f},
      {"ui_reward_7days", SignIn, 0.72f},
      {"wheel_rot_start", WheelStart, 0.6f},
      {"wheel_rot_end", WheelEnd, 0.65f},
      {"lock_open", LockOpen, 0.6f},
      {"chain_break", ChainBreak, 0.6f},
      {"chocolate_break", ChocolateBreak, 0.6f},
      {"biscuit_break", BiscuitBreak, 0.6f},
      {"ice_break", IceBreak, 0.6f},
      {"jelly_break", JellyBreak, 0.6f},
  };
  return list;
}

}  // namespace sfx
