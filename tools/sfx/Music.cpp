/*
 * Turns short text scores into looping music buffers. A Song holds its chords, melody and per-bar
 * bass, arpeggio and drum patterns as strings; ParseLine and ChordSpans turn these into timed
 * notes and chords, and RenderOnce plays them into a Buffer through the instruments. Render runs
 * that three times in a row with one shared random generator, adds filter and reverb, and cuts out
 * a seamless loop. Positions are counted in beats from the start of the loop, four to a bar, and
 * become seconds only when a sound is placed. Malformed notation throws while a track is being
 * rendered, not when the track list is built.
 */
#include "Music.h"

#include <cmath>
#include <sstream>
#include <stdexcept>

namespace sfx {
namespace {

enum class Lead { Marimba, Flute, Pluck, Bell, Brass };

// The songs below fill this by position, so a new or moved field means editing every one of them.
// Fields that a song does not use, such as counterLead beside an empty counter, still need a
// value.
struct Song {
  const char* name;
  double bpm;
  // Must equal the number of entries in chords, and the melody and any counter line must last
  // exactly bars * 4 beats.
  int bars;
  // One chord per bar; "F|G" splits a bar in two halves.
  std::vector<const char*> chords;
  const char* melody;  // "E5/1 G5/.5 r/.5 ...": note or rest, duration in beats
  Lead lead;
  float leadGain;
  const char* counter;  // a second, quieter line in the same notation (or "")
  Lead counterLead;
  const char* bass;  // eighths per bar: R root, F fifth, O octave, 3 third, - hold, . rest
  // Index 3 always plays the root two octaves up, whatever the chord.
  const char* arp;   // sixteenths per bar: chord-tone indices 0-3, '.' rest (or "")
  Lead arpLead;
  const char* drums;  // sixteenths per bar: k kick, s snare, h hat, o open hat,
                      // x kick + hat, w wood block, '.' rest (or "")
  float padGain;
  float reverb;
};

// ---- notation -----------------------------------------------------------------------------

struct Note {
  int midi;  // -1 for a rest
  double beats;
};

// Splits the text at white space and each token at its slash, so "G5/.5" becomes the MIDI number
// of G5 and 0.5 beats. The song name is used only in error messages. A duration that does not
// start with a number makes std::stod throw.
std::vector<Note> ParseLine(const char* text, const char* song, double expectBeats) {
  std::vector<Note> notes;
  std::istringstream in(text);
  std::string token;
  double total = 0;
  while (in >> token) {
    size_t slash = token.find('/');
    if (slash == std::string::npos)
      throw std::runtime_error(std::string(song) + ": note without duration: " + token);
    std::string pitch = token.substr(0, slash);
    double beats = std::stod(token.substr(slash + 1));
    notes.push_back({pitch == "r" ? -1 : NoteMidi(pitch), beats});
    total += beats;
  }
  // Catches a mistyped duration, which would shift all later notes against the chords and drums.
  // The small tolerance allows for rounding when fractional durations are summed.
  if (std::fabs(total - expectBeats) > 1e-6)
    throw std::runtime_error(std::string(song) + ": line lasts " + std::to_string(total) +
                             " beats, expected " + std::to_string(expectBeats));
  return notes;
}

// Chord tones as MIDI numbers, root in octave 3 (48..59), ascending.
std::vector<int> ChordTones(const std::string& name) {
  // The first character is the root letter, any # or b after it belongs to the root, and the rest
  // is the chord quality: "Bbmaj7" gives "Bb" and "maj7", "F#m" gives "F#" and "m".
  size_t i = 1;
  while (i < name.size() && (name[i] == '#' || name[i] == 'b')) ++i;
  int root = NoteMidi(name.substr(0, i) + "3");
  std::string q = name.substr(i);
  // Semitones above the root. Each chord here has at least three tones and a fifth at 7, and the
  // bass in RenderOnce relies on both.
  std::vector<int> iv;
  if (q.empty())
    iv = {0, 4, 7};
  else if (q == "m")
    iv = {0, 3, 7};
  else if (q == "7")
    iv = {0, 4, 7, 10};
  else if (q == "maj7")
    iv = {0, 4, 7, 11};
  else if (q == "m7")
    iv = {0, 3, 7, 10};
  else if (q == "sus4")
    iv = {0, 5, 7};
  else if (q == "6")
    iv = {0, 4, 7, 9};
  else
    throw std::runtime_error("unknown chord \"" + name + "\"");
  std::vector<int> tones;
  for (int v : iv) tones.push_back(root + v);
  return tones;
}

// A stretch of the loop with one chord; beat is its start, counted from the start of the loop.
struct ChordSpan {
  double beat, beats;
  std::vector<int> tones;
};

// Returns the spans in time order without gaps, as ChordAt expects. In an eight-bar song, "C|D" as
// the seventh bar gives C at beat 24 and D at beat 26, two beats each.
std::vector<ChordSpan> ChordSpans(const Song& s) {
  if (int(s.chords.size()) != s.bars)
    throw std::runtime_error(std::string(s.name) + ": one chord per bar expected");
  std::vector<ChordSpan> spans;
  for (int bar = 0; bar < s.bars; ++bar) {
    std::string c = s.chords[size_t(bar)];
    size_t bar2 = c.find('|');
    if (bar2 == std::string::npos) {
      spans.push_back({bar * 4.0, 4.0, ChordTones(c)});
    } else {
      spans.push_back({bar * 4.0, 2.0, ChordTones(c.substr(0, bar2))});
      // Only the first bar sign splits. A second one stays in the chord name, which ChordTones
      // then rejects.
      spans.push_back({bar * 4.0 + 2, 2.0, ChordTones(c.substr(bar2 + 1))});
    }
  }
  return spans;
}

// Spans include their start but not their end, so a step on a boundary gets the new chord; the
// 1e-9 shift keeps that true under rounding. The result refers into spans, which must outlive it
// and must not be empty.
const ChordSpan& ChordAt(const std::vector<ChordSpan>& spans, double beat) {
  for (const ChordSpan& c : spans)
    if (beat >= c.beat - 1e-9 && beat < c.beat + c.beats - 1e-9) return c;
  return spans.back();
}

// ---- rendering ----------------------------------------------------------------------------

void Play(Buffer& b, Lead lead, double at, int midi, double seconds, float gain, Rng& rng) {
  const double hz = MidiHz(midi);
  switch (lead) {
    case Lead::Marimba:
      // The last argument rises from 0.35 to 0.5 as the note grows to one second, then stays
      // there.
      Marimba(b, at, hz, gain, 0.35 + 0.15 * std::min(1.0, seconds));
      break;
    case Lead::Flute:
      Flute(b, at, hz, seconds * 0.95, gain);
      break;
    case Lead::Pluck:
      // The floor of 0.25 matters for fast notes: a sixteenth at 128 bpm lasts 0.117 s, and 1.5
      // times that would be only 0.176.
      Pluck(b, at, hz, gain * 1.3f, std::max(0.25, seconds * 1.5), rng, 0.55);
      break;
    case Lead::Bell:
      Bell(b, at, hz, gain * 0.8f, 0.45 + 0.2 * std::min(1.0, seconds));
      break;
    case Lead::Brass:
      Brass(b, at, hz, seconds * 0.92, gain * 0.8f);
      break;
  }
}

// Plays one line of notes. offset is in seconds and t in beats. An empty line returns before the
// length check, so a song may leave out its counter.
void RenderLine(Buffer& b, const char* text, const Song& s, Lead lead, float gain, double offset,
                Rng& rng) {
  if (!text || !*text) return;
  const double beat = 60.0 / s.bpm;
  double t = 0;
  for (const Note& n : ParseLine(text, s.name, s.bars * 4.0)) {
    if (n.midi >= 0) Play(b, lead, offset + t * beat, n.midi, n.beats * beat, gain, rng);
    // Rests advance the time too, which keeps later notes in place.
    t += n.beats;
  }
}

// Renders one pass of the song, starting offset seconds into b. The layers draw from the same rng
// in turn, so reordering them changes the random values that later ones receive.
void RenderOnce(Buffer& b, const Song& s, double offset, Rng& rng) {
  const double beat = 60.0 / s.bpm;
  const std::vector<ChordSpan> spans = ChordSpans(s);

  RenderLine(b, s.melody, s, s.lead, s.leadGain, offset, rng);
  RenderLine(b, s.counter, s, s.counterLead, s.leadGain * 0.45f, offset, rng);

  for (const ChordSpan& c : spans) {
    // The pad sounds every chord tone an octave up for the whole span: G, with tones 55, 59 and
    // 62, is played as 67, 71 and 74.
    if (s.padGain > 0)
      for (int tone : c.tones)
        Pad(b, offset + c.beat * beat, MidiHz(tone + 12), c.beats * beat, s.padGain, 1600);
  }

  // A std::string must not be built from a null pointer, so null becomes an empty pattern, which
  // means no bass.
  const std::string bass = s.bass ? s.bass : "";
  if (!bass.empty()) {
    if (bass.size() != 8) throw std::runtime_error(std::string(s.name) + ": bass needs 8 steps");
    for (int bar = 0; bar < s.bars; ++bar)
      for (size_t i = 0; i < 8; ++i) {
        char ch = bass[i];
        if (ch == '.' || ch == '-') continue;
        // Each following '-' adds an eighth: "R---F---" gives two notes of two beats. A hold stops
        // at the bar line, and a '-' that opens the bar is silent.
        size_t len = 1;
        while (i + len < 8 && bass[i + len] == '-') ++len;
        double at = bar * 4.0 + i * 0.5;
        // The chord is looked up per step, so the bass follows a split bar. A held note keeps the
        // chord it began on.
        const ChordSpan& c = ChordAt(spans, at);
        int root = c.tones[0] - 12;
        // Over a G chord the root is 43, F gives 50, O gives 55 and 3 gives 47. The third comes
        // from the chord itself, so it is minor in a minor chord. Any other character plays the
        // root.
        int midi = ch == 'F'   ? root + 7
                   : ch == 'O' ? root + 12
                   : ch == '3' ? c.tones[1] - 12
                               : root;
        Bass(b, offset + at * beat, MidiHz(midi), len * 0.5 * beat * 0.92, 0.3f);
      }
  }

  const std::string arp = s.arp ? s.arp : "";
  if (!arp.empty()) {
    if (arp.size() != 16) throw std::runtime_error(std::string(s.name) + ": arp needs 16 steps");
    for (int bar = 0; bar < s.bars; ++bar)
      for (size_t i = 0; i < 16; ++i) {
        if (arp[i] < '0' || arp[i] > '3') continue;
        double at = bar * 4.0 + i * 0.25;
        const ChordSpan& c = ChordAt(spans, at);
        int k = arp[i] - '0';
        int midi = k < int(c.tones.size()) ? c.tones[size_t(k)] + 12 : c.tones[0] + 24;
        // Over G7 this gives 55 + 24 = 79, so the arpeggio leaves out the seventh, which only the
        // pad plays.
        if (k == 3) midi = c.tones[0] + 24;
        Play(b, s.arpLead, offset + at * beat, midi, 0.25 * beat, s.leadGain * 0.32f, rng);
      }
  }

  const std::string drums = s.drums ? s.drums : "";
  if (!drums.empty()) {
    if (drums.size() != 16) throw std::runtime_error(std::string(s.name) + ": drums need 16 steps");
    for (int bar = 0; bar < s.bars; ++bar)
      for (size_t i = 0; i < 16; ++i) {
        // Unlike in the bass and arpeggio loops, this is already in seconds and includes the
        // offset.
        double at = offset + (bar * 4.0 + i * 0.25) * beat;
        // Steps on the beat are louder. Only 'h' and 'w' use this; the other drums have a fixed
        // level.
        float accent = i % 4 == 0 ? 1.0f : 0.7f;
        switch (drums[i]) {
          case 'k':
            Kick(b, at, 0.4f);
            break;
          case 's':
            Snare(b, at, 0.18f, rng);
            break;
          case 'h':
            Hat(b, at, 0.09f * accent, rng);
            break;
          case 'o':
            Hat(b, at, 0.08f, rng, 0.12);
            break;
          case 'x':
            Kick(b, at, 0.4f);
            Hat(b, at, 0.08f, rng);
            break;
          case 'w':
            WoodBlock(b, at, 1400, 0.14f * accent);
            break;
          default:
            break;
        }
      }
  }
}

// Renders three passes back to back and keeps the middle one: it holds the tails of the pass
// before it, exactly as when the loop repeats.
Buffer Render(const Song& s) {
  // Loop length in seconds: 8 bars at 128 bpm give 32 * 60 / 128 = 15.
  const double loop = s.bars * 4 * 60.0 / s.bpm;
  Rng rng = Rng::For(s.name);
  // Two extra seconds leave room for sounds that ring past the third pass.
  Buffer all(kMusicRate, loop * 3 + 2);
  for (int pass = 0; pass < 3; ++pass) RenderOnce(all, s, pass * loop, rng);
  // Filter and reverb must run before the cut, so that the middle pass starts with the reverb of
  // the pass before it. Applied to the cut loop alone, they would start from silence and the seam
  // could be heard.
  Filter(all, Biquad::Kind::HighPass, 35, 0.7);
  Reverb(all, s.reverb, 0.7, 0.45);
  Buffer out(kMusicRate, 0);
  // The length is the difference of two sample positions, so the cut ends exactly where the third
  // pass begins.
  size_t a = all.Index(loop), n = all.Index(2 * loop) - a;
  out.samples.assign(all.samples.begin() + long(a), all.samples.begin() + long(a + n));
  // Levelling comes after the cut, so that only the samples that are kept decide the gain.
  out.Normalize(0.8f);
  out.SoftClip();
  return out;
}

// ---- the tracks ---------------------------------------------------------------------------

const Song kLevel1 = {"bg_level1",
                      128,
                      8,
                      {"G", "Em", "C", "D", "G", "Em", "C|D", "G"},
                      "B4/.5 D5/.5 G5/1 F#5/.5 G5/.5 D5/1 "
                      "E5/.5 G5/.5 B5/1 A5/.5 G5/.5 E5/1 "
                      "C5/.5 E5/.5 G5/1 E5/.5 G5/.5 C6/1 "
                      "A5/1.5 F#5/.5 D5/1 r/1 "
                      "B5/.5 A5/.5 G5/.5 D5/.5 G5/1 B5/1 "
                      "B5/.5 A5/.5 G5/.5 E5/.5 G5/1 B4/1 "
                      "C5/.5 E5/.5 G5/1 F#5/.5 E5/.5 D5/1 "
                      "G5/2 r/2",
                      Lead::Marimba,
                      0.42f,
                      "r/2 B4/2 r/2 G4/2 r/2 E4/2 r/2 F#4/2 r/2 D5/2 r/2 B4/2 r/2 A4/2 B4/2 r/2",
                      Lead::Flute,
                      "R.F.O.F.",
                      "0.1.2.1.0.1.2.3.",
                      Lead::Pluck,
                      "x.h.s.h.x.hkshoh",
                      0.05f,
                      0.22f};

// Lasts 16 seconds. With the counter and arpeggio empty, only melody, pad, bass and drums sound.
const Song kMap = {"bg_map",
                   120,
                   8,
                   {"C", "Am", "F", "G", "C", "Em", "F|G", "C"},
                   "E5/1 G5/.5 E5/.5 C5/1 D5/1 "
                   "E5/1.5 A4/.5 C5/1 r/1 "
                   "F5/1 A5/.5 F5/.5 C5/1 D5/.5 E5/.5 "
                   "D5/1.5 B4/.5 G4/2 "
                   "E5/1 G5/.5 C6/.5 B5/1 G5/1 "
                   "E5/1.5 G5/.5 B5/1 G5/1 "
                   "A5/1 F5/1 D5/1 B4/1 "
                   "C5/2 r/2",
                   Lead::Marimba,
                   0.45f,
                   "",
                   Lead::Bell,
                   "R.F.R.F.",
                   "",
                   Lead::Pluck,
                   "k.h.s.h.k.h.s.hh",
                   0.07f,
                   0.25f};

// A loop of 8 seconds. Its melody and counter must add up to 16 beats, not the 32 of the eight-bar
// songs.
const Song kWin = {"bg_win",
                   120,
                   4,
                   {"C", "F", "G7", "C"},
                   "G4/.5 C5/.5 E5/.5 G5/.5 C6/1.5 G5/.5 "
                   "A5/1 C6/1 F5/1 A5/1 "
                   "B5/1 D6/1 G5/.5 A5/.5 B5/1 "
                   "C6/3 r/1",
                   Lead::Brass,
                   0.4f,
                   "E5/2 G5/2 F5/2 A5/2 G5/2 F5/2 E5/3 r/1",
                   Lead::Bell,
                   "R-R-F-F-",
                   "0123012301230123",
                   Lead::Marimba,
                   "x.h.s.h.x.hks.ss",
                   0.06f,
                   0.3f};

// The counter is mostly rests: the bell enters at beats 14, 26 and 30, over the E, E and Am
// chords.
const Song kWolf = {"bg_wolf",
                    132,
                    8,
                    {"Am", "F", "G", "E", "Am", "F", "Dm|E", "Am"},
                    "A4/.5 r/.5 C5/.5 r/.5 E5/.5 D5/.5 C5/.5 B4/.5 "
                    "A4/.5 r/.5 F4/.5 A4/.5 C5/1 r/1 "
                    "B4/.5 r/.5 D5/.5 r/.5 G5/.5 F5/.5 E5/.5 D5/.5 "
                    "E5/1 G#4/1 B4/1 r/1 "
                    "A4/.5 r/.5 C5/.5 r/.5 E5/.5 F5/.5 E5/.5 C5/.5 "
                    "F5/.5 r/.5 A5/.5 r/.5 C6/1 A5/1 "
                    "F5/.5 E5/.5 D5/.5 F5/.5 E5/1 G#5/1 "
                    "A5/2 r/2",
                    Lead::Pluck,
                    0.5f,
                    "r/4 r/4 r/4 r/2 E6/1 r/1 r/4 r/4 r/2 B5/1 r/1 r/2 A5/2",
                    Lead::Bell,
                    "R.R.F.R.",
                    "",
                    Lead::Marimba,
                    "k.w.s.w.k.wkswww",
                    0.04f,
                    0.2f};

// Still listed in MusicTracks() and still rendered on request. Its loop lasts 12 seconds and has
// no drums.
const Song kUnused4 = {"bg_unused4",
                       80,
                       4,
                       {"Em", "C", "Am", "B7"},
                       "B4/1 E5/1 G5/1.5 F#5/.5 "
                       "E5/2 G5/1 E5/1 "
                       "C5/1 E5/1 A5/1.5 G5/.5 "
                       "F#5/3 r/1",
                       Lead::Flute,
                       0.45f,
                       "",
                       Lead::Bell,
                       "R---F---",
                       "0.1.2.1.0.1.2.1.",
                       Lead::Pluck,
                       "",
                       0.08f,
                       0.35f};

// The bar "G|A" changes chord under the bass pattern "R.RFO.F.": the first three notes are 43, 43
// and 50 from G, the last two 57 and 52 from A.
const Song kLevel2 = {"bg_level2",
                      124,
                      8,
                      {"D", "Bm", "G", "A", "D", "F#m", "G|A", "D"},
                      "F#5/1 A5/1 D6/1.5 A5/.5 "
                      "B5/1 F#5/1 D5/1 F#5/1 "
                      "G5/1.5 B5/.5 D6/1 B5/1 "
                      "A5/1.5 E5/.5 C#5/2 "
                      "D5/.5 F#5/.5 A5/1 D6/1 C#6/1 "
                      "C#6/1 A5/1 F#5/1.5 A5/.5 "
                      "B5/1 G5/1 C#6/1 E6/1 "
                      "D6/3 r/1",
                      Lead::Flute,
                      0.42f,
                      "",
                      Lead::Bell,
                      "R.RFO.F.",
                      "0.2.1.2.0.2.1.3.",
                      Lead::Marimba,
                      "x.h.s.hhx.hks.h.",
                      0.06f,
                      0.25f};

const Song kUnused6 = {"bg_unused6",
                       84,
                       4,
                       {"Eb", "Cm", "Ab", "Bb"},
                       "G5/1 Bb5/1 Eb6/1 Bb5/1 "
                       "C6/1.5 G5/.5 Eb5/2 "
                       "Ab5/1 C6/1 Eb6/1 C6/1 "
                       "Bb5/1 D6/1 F6/1 r/1",
                       Lead::Bell,
                       0.45f,
                       "",
                       Lead::Bell,
                       "R---F---",
                       "0.1.2.3.2.1.0.1.",
                       Lead::Pluck,
                       "",
                       0.08f,
                       0.35f};

// The counter mostly holds one note per bar and moves twice in the seventh, where the chord
// changes halfway.
const Song kTitle = {"bg_title",
                     132,
                     8,
                     {"Fmaj7", "Dm7", "Bbmaj7", "C", "F", "Am", "Bb|C", "F"},
                     "C6/1.5 A5/.5 F5/1 G5/1 "
                     "A5/1.5 F5/.5 D5/2 "
                     "D6/1.5 C6/.5 Bb5/1 A5/1 "
                     "G5/2 E5/1 C5/1 "
                     "C6/1.5 A5/.5 F5/1 A5/1 "
                     "C6/1 E6/1 C6/1 A5/1 "
                     "Bb5/1 D6/1 C6/1 E5/1 "
                     "F5/3 r/1",
                     Lead::Bell,
                     0.45f,
                     "F4/4 D4/4 D4/4 E4/4 F4/4 E4/4 D4/2 E4/2 F4/4",
                     Lead::Flute,
                     "R.F.O.F.",
                     "0.1.2.3.2.1.0.1.",
                     Lead::Pluck,
                     "k...h...k.h.h...",
                     0.06f,
                     0.3f};

// The track list pairs each key with a function that takes no arguments, so each song needs a
// small wrapper like this one. Every call renders the song anew; nothing is cached here.
Buffer Level1() {
  return Render(kLevel1);
}
Buffer Map() {
  return Render(kMap);
}
Buffer WinTrack() {
  return Render(kWin);
}
Buffer Wolf() {
  return Render(kWolf);
}
Buffer Unused4() {
  return Render(kUnused4);
}
Buffer Level2() {
  return Render(kLevel2);
}
Buffer Unused6() {
  return Render(kUnused6);
}
Buffer Title() {
  return Render(kTitle);
}

}  // namespace

// The list is built on the first call and lives until the program ends, so the reference stays
// valid. Each key repeats the name in its Song, and the two should be changed together.
const std::vector<MusicTrack>& MusicTracks() {
  // In the order of the start scene's music list (0..7).
  static const std::vector<MusicTrack> list = {
      {"bg_level1", Level1},   {"bg_map", Map},       {"bg_win", WinTrack},    {"bg_wolf", Wolf},
      {"bg_unused4", Unused4}, {"bg_level2", Level2}, {"bg_unused6", Unused6}, {"bg_title", Title},
  };
  return list;
}

}  // namespace sfx
