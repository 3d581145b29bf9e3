#pragma once
// What plays the voices of the audio sources: SDL_mixer on a sound device, or the null back
// end, which plays nothing and lets every voice end by the clock. Both sit behind this
// interface, so headless is a configuration, not a different code path for the sources.

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class AudioClip;
struct AudioVoice;

class AudioBackend {
 public:
  static constexpr int kChannels = 32;      // mixing channels of a device
  static constexpr int kMusicChannels = 2;  // the first ones, kept for music

  virtual ~AudioBackend() = default;

  // "sdl_mixer" or "null".
  virtual const char* name() const = 0;
  virtual bool hasDevice() const = 0;
  uint64_t id() const { return id_; }

  // Decodes a clip's file for this device; null and `error` set when it cannot.
  virtual std::shared_ptr<void> Decode(const AudioClip& clip, std::string* error) = 0;

  // Starts `voice` (its clip and loop flag are set; its clock has begun) at `volume` 0..1 (0
  // when muted). Music voices play on the music channels, others on the effect channels.
  virtual void Start(AudioVoice& voice, bool music, float volume) = 0;
  virtual void Stop(AudioVoice& voice) = 0;
  virtual void Pause(AudioVoice& voice) = 0;
  virtual void Resume(AudioVoice& voice) = 0;
  // Effective volume 0..1 (0 when muted).
  virtual void SetVolume(AudioVoice& voice, float volume) = 0;
  // A looping voice stops looping and ends after `remainingUs`.
  virtual void EndAfter(AudioVoice& voice, int64_t remainingUs) = 0;
  // Whether the voice still sounds (a paused voice counts as sounding).
  virtual bool IsSounding(const AudioVoice& voice) const = 0;
  virtual void StopAll() = 0;

 protected:
  AudioBackend();

 private:
  uint64_t id_;
};

}  // namespace engine
