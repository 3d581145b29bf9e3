#pragma once
// The back end without a sound device: plays nothing; every voice ends when its clip's length
// has passed on the unscaled clock, so "is the music still playing" works headless.

#include "engine/audio/AudioBackend.h"

namespace engine {

class NullAudioBackend : public AudioBackend {
 public:
  const char* name() const override { return "null"; }
  bool hasDevice() const override { return false; }
  std::shared_ptr<void> Decode(const AudioClip& clip, std::string* error) override;
  void Start(AudioVoice& voice, bool music, float volume) override;
  void Stop(AudioVoice& voice) override;
  void Pause(AudioVoice&) override {}
  void Resume(AudioVoice&) override {}
  void SetVolume(AudioVoice&, float) override {}
  void EndAfter(AudioVoice&, int64_t) override {}
  bool IsSounding(const AudioVoice& voice) const override;
  void StopAll() override {}
};

}  // namespace engine
