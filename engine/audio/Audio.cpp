#include "engine/audio/Audio.h"

#include <strings.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

struct State {
  // Never destroyed: sources destroyed during exit still reach a valid back end.
  AudioBackend* backend = new NullAudioBackend();
  std::deque<PlayRecord> plays;
};

State& S() {
  static State* s = new State();
  return *s;
}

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

}  // namespace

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
  if (!S().backend->hasDevice()) return;
  S().backend->StopAll();
  Replace(new NullAudioBackend());
}

void Audio::CheckDevice() {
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
  if (s.plays.size() >= kMaxKeptPlays) s.plays.pop_front();
  s.plays.push_back(std::move(record));
}

}  // namespace engine
