/*
 * Tags started voices with its id and judges them by their clock alone, so pausing or ending a
 * loop needs only the voice's own bookkeeping, done by the caller.
 */
#include "engine/audio/NullAudioBackend.h"

#include "engine/audio/AudioVoice.h"
#include "engine/core/Time.h"

namespace engine {

std::shared_ptr<void> NullAudioBackend::Decode(const AudioClip&, std::string* error) {
  if (error) *error = "no sound device";
  return nullptr;
}

void NullAudioBackend::Start(AudioVoice& voice, bool, float) {
  voice.backend = id();
  voice.channel = -1;
}

void NullAudioBackend::Stop(AudioVoice& voice) {
  voice.channel = -1;
}

bool NullAudioBackend::IsSounding(const AudioVoice& voice) const {
  return !voice.FinishedAt(Time::unscaledTimeUs());
}

}  // namespace engine
