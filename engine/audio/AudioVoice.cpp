/*
 * Keeps play time as a stored total plus the span since the last resume, and ends the voice when
 * that reaches a limit. Begin comes first, once clip and loop are set, because the limit is
 * derived from them.
 */
#include "engine/audio/AudioVoice.h"

#include "engine/audio/AudioClip.h"

namespace engine {

void AudioVoice::Begin(int64_t nowUs) {
  resumedUs_ = nowUs;
  playedUs_ = 0;
  paused = false;
  const int64_t length = clip ? clip->lengthUs() : 0;
  // A clip of length 0 ends at once, even when looping.
  limitUs_ = loop && length > 0 ? std::numeric_limits<int64_t>::max() : length;
}

void AudioVoice::PauseAt(int64_t nowUs) {
  if (paused) return;
  playedUs_ = ElapsedUs(nowUs);
  paused = true;
}

void AudioVoice::ResumeAt(int64_t nowUs) {
  if (!paused) return;
  resumedUs_ = nowUs;
  paused = false;
}

int64_t AudioVoice::ElapsedUs(int64_t nowUs) const {
  if (paused) return playedUs_;
  int64_t since = nowUs - resumedUs_;
  return playedUs_ + (since > 0 ? since : 0);
}

bool AudioVoice::FinishedAt(int64_t nowUs) const {
  return ElapsedUs(nowUs) >= limitUs_;
}

double AudioVoice::PositionAt(int64_t nowUs) const {
  const int64_t length = clip ? clip->lengthUs() : 0;
  if (length <= 0) return 0;
  int64_t e = ElapsedUs(nowUs);
  if (e >= limitUs_) e = limitUs_;
  if (e >= length && (loop || limitUs_ > length)) e %= length;
  if (e > length) e = length;
  return double(e) / 1e6;
}

int64_t AudioVoice::StopLoopingAt(int64_t nowUs) {
  loop = false;
  const int64_t length = clip ? clip->lengthUs() : 0;
  const int64_t e = ElapsedUs(nowUs);
  if (limitUs_ != std::numeric_limits<int64_t>::max() || length <= 0) return limitUs_ - e;
  // With a 3 s clip 7 s in, the limit is (7 / 3 + 1) * 3 = 9 s, leaving 2 s.
  limitUs_ = (e / length + 1) * length;
  return limitUs_ - e;
}

}  // namespace engine
