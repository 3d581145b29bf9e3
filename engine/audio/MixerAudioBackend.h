#pragma once
// The back end on a sound device, over SDL_mixer: 44.1 kHz stereo, 32 channels, the first two
// kept for music (group 1), the rest for effects (group 2). When every channel of a group is
// busy, the oldest sound of that group gives way.

#include <array>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

class MixerAudioBackend : public AudioBackend {
 public:
  // Opens SDL audio and the mixer; null with `error` set when there is no usable device (the
  // dummy driver counts as none).
  static std::unique_ptr<MixerAudioBackend> Open(std::string* error);
  // Halts every channel, frees the decoded clips and closes the device.
  ~MixerAudioBackend() override;

  const char* name() const override { return "sdl_mixer"; }
  bool hasDevice() const override { return true; }
  std::shared_ptr<void> Decode(const AudioClip& clip, std::string* error) override;
  void Start(AudioVoice& voice, bool music, float volume) override;
  void Stop(AudioVoice& voice) override;
  void Pause(AudioVoice& voice) override;
  void Resume(AudioVoice& voice) override;
  void SetVolume(AudioVoice& voice, float volume) override;
  void EndAfter(AudioVoice& voice, int64_t remainingUs) override;
  bool IsSounding(const AudioVoice& voice) const override;
  void StopAll() override;

  // Whether the device takes sound faster than it can play it: some devices (a null ALSA
  // device) never block, so the mixer's thread would spin a core. True once, after half a
  // second of mixing, more than four times the elapsed time plus a second has been mixed; a
  // real device, which paces the mixer, never comes near. Sets the figures it judged by.
  bool OutrunsClock(double* mixedSeconds, double* elapsedSeconds) const;

  static constexpr int kMusicGroup = 1;
  static constexpr int kEffectGroup = 2;

 private:
  MixerAudioBackend() = default;
  bool Owns(const AudioVoice& voice) const;
  int PickChannel(bool music) const;

  struct ChannelUse {
    uint64_t serial = 0;
    std::shared_ptr<AudioClip> clip;  // keeps the samples alive while the channel plays them
  };
  std::array<ChannelUse, kChannels> channels_;
};

}  // namespace engine
