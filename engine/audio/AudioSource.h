#pragma once
// A component that plays clips: one main sound (Play: the clip from the start, looping or
// not) and any number of one-shots over it (PlayOneShot). Mute and volume apply to every
// sound of the source at once, the ones already playing too; a muted source still plays (and
// records) its sounds, silently.
//
// Times follow the unscaled clock: a paused game (time scale 0) keeps its music going.
// A source that is disabled, or whose object is inactive, does not play (a warning is logged)
// and going inactive stops its sounds.

#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/AudioVoice.h"
#include "engine/core/Component.h"

namespace engine {

class AudioClip;

class AudioSource : public Component {
 public:
  AudioSource();
  ~AudioSource() override;
  // After the back end changed (a device opened in the background): every source's main
  // sound that is still going by the clock starts again on the new back end (one-shots,
  // short by nature, are not repeated).
  static void RestartOnNewBackEnd();

  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  // A different clip stops the main sound (one-shots play on).
  void SetClip(std::shared_ptr<AudioClip> clip);
  bool loop() const { return loop_; }
  // Turning looping off lets the main sound finish its current pass.
  void SetLoop(bool loop);
  bool mute() const { return mute_; }
  void SetMute(bool mute);
  float volume() const { return volume_; }
  // Clamped to 0..1.
  void SetVolume(float volume);
  // A music source plays on the music channels (so effects never cut it off).
  bool music() const { return music_; }
  void SetMusic(bool music) { music_ = music; }

  // Plays the clip from its start, replacing the main sound (a paused one too).
  void Play();
  // Plays `clip` once over whatever plays, at volume() x volumeScale.
  void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);
  // Stops the main sound and the one-shots.
  void Stop();
  // Pauses / resumes every sound of the source.
  void Pause();
  void UnPause();

  // True while the main sound plays (not when paused or finished).
  bool isPlaying() const;
  // Seconds into the main sound's clip (kept while paused; 0 when nothing plays).
  float time() const;
  // True while a one-shot of this source plays.
  bool isPlayingOneShot() const;

  void OnDisable() override;
  void OnDestroy() override;

 private:
  bool CanPlay(const AudioClip& clip, const char* what);
  float VolumeOf(const AudioVoice& voice) const;
  void Record(const AudioVoice& voice, bool oneShot);
  void ApplyVolume();
  void PruneOneShots();

  std::shared_ptr<AudioClip> clip_;
  bool loop_ = false;
  bool mute_ = false;
  bool music_ = false;
  float volume_ = 1.0f;
  std::optional<AudioVoice> main_;
  std::vector<AudioVoice> oneShots_;
};

}  // namespace engine
