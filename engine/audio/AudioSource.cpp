/*
 * Turns play, pause and volume requests on a component into voices handed to the current back end.
 * A source holds one optional main voice and a list of one-shots; a voice's clock is begun before
 * the back end starts it. Whether a sound still goes on is asked of the back end, while its
 * position comes from the voice's own clock. Sources also sit in one process-wide list, through
 * which main sounds are carried over to a new back end.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

int64_t Now() {
  return Time::unscaledTimeUs();
}

// Allocated once and never freed, so a source destroyed late in program exit can still take itself
// off the list.
std::vector<AudioSource*>& Live() {
  static auto* live = new std::vector<AudioSource*>();
  return *live;
}

}  // namespace

AudioSource::AudioSource() {
  Live().push_back(this);
}

AudioSource::~AudioSource() {
  Stop();
  std::erase(Live(), this);
}

// Begin is not called again, so each voice keeps its play time and time() does not jump back to 0.
void AudioSource::RestartOnNewBackEnd() {
  AudioBackend& backend = Audio::backend();
  const int64_t now = Now();
  for (AudioSource* source : Live())
    if (source->main_ && !source->main_->paused && !source->main_->FinishedAt(now))
      backend.Start(*source->main_, source->music_, source->VolumeOf(*source->main_));
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  // Setting the same clip again leaves the main sound playing; only the pointer is compared.
  if (clip == clip_) return;
  if (main_) {
    Audio::backend().Stop(*main_);
    main_.reset();
  }
  clip_ = std::move(clip);
}

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  // Turning looping on does not touch a main sound begun without it: the voice has its own flag,
  // taken at Play.
  if (loop || !main_ || !main_->loop) return;
  if (!Audio::backend().IsSounding(*main_)) return;
  // A looping 3 s clip that is 7 s in gets 2 s more, the rest of its third pass.
  const int64_t remaining = main_->StopLoopingAt(Now());
  Audio::backend().EndAfter(*main_, remaining);
}

void AudioSource::SetMute(bool mute) {
  if (mute == mute_) return;
  mute_ = mute;
  ApplyVolume();
}

void AudioSource::SetVolume(float volume) {
  // NaN is the one value unequal to itself; it becomes 0 here because a clamp may let it through.
  volume_ = mathf::Clamp01(volume == volume ? volume : 0.0f);
  ApplyVolume();
}

float AudioSource::VolumeOf(const AudioVoice& voice) const {
  return mute_ ? 0.0f : mathf::Clamp01(volume_ * voice.scale);
}

void AudioSource::ApplyVolume() {
  AudioBackend& backend = Audio::backend();
  if (main_) backend.SetVolume(*main_, VolumeOf(*main_));
  for (AudioVoice& v : oneShots_) backend.SetVolume(v, VolumeOf(v));
}

bool AudioSource::CanPlay(const AudioClip& clip, const char* what) {
  if (isActiveAndEnabled()) return true;
  Log::Warning("AudioSource \"" + name() + "\": " + what + " of \"" + clip.name() +
               "\" ignored, the source is disabled");
  return false;
}

void AudioSource::Record(const AudioVoice& voice, bool oneShot) {
  PlayRecord r;
  r.clip = voice.clip->name();
  r.time = double(Now()) / 1e6;
  r.loop = voice.loop;
  r.muted = mute_;
  // The volume is noted as if the source were not muted; `muted` carries that separately.
  r.volume = mathf::Clamp01(volume_ * voice.scale);
  r.source = gameObject() ? gameObject()->name() : std::string();
  r.oneShot = oneShot;
  Audio::Record(std::move(r));
}

void AudioSource::Play() {
  if (!clip_) {
    Log::Warning("AudioSource \"" + name() + "\": Play without a clip");
    return;
  }
  if (!CanPlay(*clip_, "Play")) return;
  AudioBackend& backend = Audio::backend();
  // The old voice holds the channel handle, so it must be stopped before emplace overwrites it.
  if (main_) backend.Stop(*main_);
  main_.emplace();
  main_->clip = clip_;
  main_->loop = loop_;
  // Begin derives the voice's end from clip and loop, so both are set first.
  main_->Begin(Now());
  backend.Start(*main_, music_, VolumeOf(*main_));
  Record(*main_, false);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
  if (!clip) {
    Log::Warning("AudioSource \"" + name() + "\": PlayOneShot without a clip");
    return;
  }
  if (!CanPlay(*clip, "PlayOneShot")) return;
  // Pruning comes before emplace_back, since erasing afterwards could move the new voice from
  // under `v`.
  PruneOneShots();
  AudioVoice& v = oneShots_.emplace_back();
  v.clip = std::move(clip);
  // Negative and NaN scales become 0; scales above 1 are kept, and VolumeOf clamps the product.
  v.scale = volumeScale > 0 ? volumeScale : 0.0f;
  v.Begin(Now());
  Audio::backend().Start(v, music_, VolumeOf(v));
  Record(v, true);
}

void AudioSource::PruneOneShots() {
  AudioBackend& backend = Audio::backend();
  std::erase_if(oneShots_, [&](const AudioVoice& v) { return !backend.IsSounding(v); });
}

void AudioSource::Stop() {
  AudioBackend& backend = Audio::backend();
  if (main_) backend.Stop(*main_);
  main_.reset();
  for (AudioVoice& v : oneShots_) backend.Stop(v);
  oneShots_.clear();
}

void AudioSource::Pause() {
  AudioBackend& backend = Audio::backend();
  const int64_t now = Now();
  // A voice that has already ended is not marked paused, so UnPause will not revive it.
  if (main_ && !main_->paused && backend.IsSounding(*main_)) {
    main_->PauseAt(now);
    backend.Pause(*main_);
  }
  for (AudioVoice& v : oneShots_)
    if (!v.paused && backend.IsSounding(v)) {
      v.PauseAt(now);
      backend.Pause(v);
    }
}

void AudioSource::UnPause() {
  AudioBackend& backend = Audio::backend();
  const int64_t now = Now();
  if (main_ && main_->paused) {
    main_->ResumeAt(now);
    backend.Resume(*main_);
  }
  for (AudioVoice& v : oneShots_)
    if (v.paused) {
      v.ResumeAt(now);
      backend.Resume(v);
    }
}

bool AudioSource::isPlaying() const {
  return main_ && !main_->paused && Audio::backend().IsSounding(*main_);
}

float AudioSource::time() const {
  // A finished sound gives 0 here, although PositionAt alone would give the clip's end.
  if (!main_ || !Audio::backend().IsSounding(*main_)) return 0.0f;
  return float(main_->PositionAt(Now()));
}

bool AudioSource::isPlayingOneShot() const {
  const AudioBackend& backend = Audio::backend();
  return std::any_of(oneShots_.begin(), oneShots_.end(),
                     [&](const AudioVoice& v) { return !v.paused && backend.IsSounding(v); });
}

void AudioSource::OnDisable() {
  Stop();
}

void AudioSource::OnDestroy() {
  Stop();
}

}  // namespace engine
