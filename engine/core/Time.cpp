/*
 * Moves the scaled and unscaled clocks on by one frame in whole microseconds, rounding only when
 * the time scale is not 1.
 */
#include "engine/core/Time.h"

#include <cmath>

namespace engine {

int64_t Time::SecondsToUs(double seconds) { return int64_t(std::llround(seconds * 1e6)); }

void Time::BeginFrame(int64_t unscaledDeltaUs) {
  if (unscaledDeltaUs < 0) unscaledDeltaUs = 0;
  ++frameCount_;
  unscaledDeltaUs_ = unscaledDeltaUs;
  unscaledUs_ += unscaledDeltaUs;
  if (timeScale_ == 1.0f) {
    deltaUs_ = unscaledDeltaUs;
  } else {
    deltaUs_ = int64_t(std::llround(double(unscaledDeltaUs) * timeScale_));
  }
  scaledUs_ += deltaUs_;
}

// Subtracting two truncated frame starts keeps rounding from building up: the first steps are
// 16666, 16667 and 16667, exactly 50000 together.
int64_t Time::HeadlessDeltaUs() {
  int64_t next = frameCount_ + 1;
  return next * 1000000 / kTargetFps - int64_t(frameCount_) * 1000000 / kTargetFps;
}

void Time::Reset() {
  scaledUs_ = deltaUs_ = unscaledUs_ = unscaledDeltaUs_ = scaledRemainder_ = 0;
  timeScale_ = 1.0f;
  frameCount_ = 0;
  targetFrameRate_ = kTargetFps;
}

}  // namespace engine
