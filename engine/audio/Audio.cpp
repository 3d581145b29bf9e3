/*
 * Holds the one current back end and swaps it between the null one and the SDL_mixer one. Init
 * opens the device on the calling thread, while OpenDeviceInBackground leaves that to a worker
 * whose result waits in the shared state until CheckDevice or Shutdown takes it up. The worker
 * writes only to its own Opening and never touches the current back end. Plays go into a bounded
 * queue that outlives each swap and is emptied by TakePlays.
 */
#include "engine/audio/Audio.h"

#include <SDL2/SDL_thread.h>
#include <strings.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <thread>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

struct State {
  // Never destroyed: sources destroyed during exit still reach a valid back end.
  AudioBackend* backend = new NullAudioBackend();
  std::deque<PlayRecord> plays;
  // A device being opened in the background.
  struct Opening {
    std::thread thread;
    // Set last by the worker. Its release store pairs with the acquire load in TakeOpening, so
    // mixer and error are fully written once this reads true.
    std::atomic<bool> done{false};
    std::unique_ptr<MixerAudioBackend> mixer;
    std::string error;
  };
  std::unique_ptr<Opening> opening;
};

State& S() {
  static State* s = new State();
  return *s;
}

// Takes ownership of next. The new back end is in place before the old one is deleted, so code
// reached from the old destructor finds a valid one through Audio::backend().
void Replace(AudioBackend* next) {
  State& s = S();
  AudioBackend* old = s.backend;
  s.backend = next;
  delete old;
}

bool HeadlessDriver() {
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  return driver && strcasecmp(driver, "dummy") == 0;
}

// Takes up a background open: once it is done, or at once waiting for it with `wait`.
void TakeOpening(bool wait) {
  State& s = S();
  if (!s.opening || (!wait && !s.opening->done.load(std::memory_order_acquire))) return;
  // The join comes before the Opening is destroyed, since destroying a joinable std::thread ends
  // the program.
  s.opening->thread.join();
  std::unique_ptr<State::Opening> opening = std::move(s.opening);
  if (!opening->mixer) {
    Log::Warning("Audio: no sound device (" + opening->error + "); playing silent");
    return;
  }
  Replace(opening->mixer.release());
  AudioSource::RestartOnNewBackEnd();
}

}  // namespace

bool Audio::OpenDeviceInBackground() {
  Shutdown();
  if (HeadlessDriver()) return false;
  auto opening = std::make_unique<State::Opening>();
  State::Opening* o = opening.get();
  o->thread = std::thread([o] {
    o->mixer = MixerAudioBackend::Open(&o->error);
    // SDL keeps per-thread data (its error text) for a thread it did not start; free it here.
    SDL_TLSCleanup();
    o->done.store(true, std::memory_order_release);
  });
  S().opening = std::move(opening);
  return true;
}

bool Audio::openingDevice() {
  return S().opening != nullptr;
}

bool Audio::Init(bool tryDevice) {
  Shutdown();
  if (!tryDevice || HeadlessDriver()) return false;
  std::string error;
  std::unique_ptr<MixerAudioBackend> mixer = MixerAudioBackend::Open(&error);
  if (!mixer) {
    Log::Warning("Audio: no sound device (" + error + "); playing silent");
    return false;
  }
  Replace(mixer.release());
  return true;
}

void Audio::Shutdown() {
  // A device still opening is waited for, then closed with the rest.
  if (S().opening) TakeOpening(true);
  // With the null back end in place, also after a failed background open, there is nothing to
  // close, so repeated calls do nothing.
  if (!S().backend->hasDevice()) return;
  S().backend->StopAll();
  Replace(new NullAudioBackend());
}

void Audio::CheckDevice() {
  TakeOpening(false);
  auto* mixer = dynamic_cast<MixerAudioBackend*>(S().backend);
  double mixed = 0, elapsed = 0;
  if (!mixer || !mixer->OutrunsClock(&mixed, &elapsed)) return;
  char figures[96];
  std::snprintf(figures, sizeof figures, "%.0f s of sound taken in %.1f s", mixed, elapsed);
  Log::Warning(std::string("Audio: the sound device never blocks (") + figures +
               "); playing silent");
  Shutdown();
}

bool Audio::hasDevice() {
  return S().backend->hasDevice();
}

const char* Audio::backendName() {
  return S().backend->name();
}

AudioBackend& Audio::backend() {
  return *S().backend;
}

std::vector<PlayRecord> Audio::TakePlays() {
  State& s = S();
  std::vector<PlayRecord> out(std::make_move_iterator(s.plays.begin()),
                              std::make_move_iterator(s.plays.end()));
  s.plays.clear();
  return out;
}

void Audio::Record(PlayRecord record) {
  State& s = S();
  // When full, the oldest play makes room: the 10001st since the last take pushes out the first.
  if (s.plays.size() >= kMaxKeptPlays) s.plays.pop_front();
  s.plays.push_back(std::move(record));
}

}  // namespace engine
