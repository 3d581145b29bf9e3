#pragma once
// The audio system: which back end plays (a sound device through SDL_mixer, or the null back
// end), and the record of every play.
//
// Without Init, or when Init finds no device, or headless (SDL_AUDIODRIVER=dummy, or
// Init(false)), the null back end runs: nothing is heard, every play is recorded and sources
// report isPlaying for the length of their clip. The game never fails or waits because sound
// is missing. Music sources play on the first two channels, effects on the other thirty.
//
// Plays are recorded with either back end, so the driver can report them.

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

class AudioBackend;

struct PlayRecord {
  std::string clip;  // the clip's name (its resource path, "Audio/button")
  double time = 0;   // seconds of unscaled time (Time::unscaledTime), the clock sounds follow
  bool loop = false;
  bool muted = false;  // played silent because its source was muted
  float volume = 1;    // source volume times the one-shot scale (muting not applied)
  std::string source;  // name of the source's object
  bool oneShot = false;
};

class Audio {
 public:
  // Chooses the back end: with `tryDevice`, SDL audio and the mixer are opened unless the
  // audio driver is "dummy"; otherwise, or when that fails (logged), the null back end.
  // Returns whether a device is open. Calling it again shuts the previous back end down first.
  static bool Init(bool tryDevice);
  // The same as Init(true), but the device is opened on a thread of its own, off the path to
  // the first picture (opening it takes from a few to a hundred milliseconds). Until it is
  // open the null back end plays, timed by the clock; CheckDevice switches to the device once
  // it is open, and the sources' main sounds still going (a music started meanwhile) start
  // again on it. False when there is no device to try (the "dummy" audio driver).
  static bool OpenDeviceInBackground();
  // Whether a background open has not been taken up yet.
  static bool openingDevice();
  // Stops every sound and closes the device; the null back end takes over.
  static void Shutdown();
  static bool hasDevice();
  // "sdl_mixer" or "null".
  static const char* backendName();
  // Called once a frame by the window's loop: a device opened in the background is taken up
  // once it is open; a device that never blocks (it takes sound
  // faster than it plays it, so the mixer's thread would spin a core) is closed with one log
  // line and the null back end takes over. A real device is never touched.
  static void CheckDevice();

  // The plays since the last call, oldest first.
  static std::vector<PlayRecord> TakePlays();
  // At most this many plays are kept between two takes; older ones are dropped.
  static constexpr size_t kMaxKeptPlays = 10000;

  // Engine side.
  static AudioBackend& backend();
  static void Record(PlayRecord record);
};

}  // namespace engine
