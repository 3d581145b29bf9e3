/*
 * Answers an entry's name and timing questions from its animation, with neutral values when it has
 * none.
 */
#include "engine/anim/TrackEntry.h"

#include <algorithm>

#include "engine/anim/SkeletonData.h"

namespace engine {

const std::string& TrackEntry::animationName() const {
  static const std::string kNone;
  return animation_ ? animation_->name : kNone;
}

float TrackEntry::duration() const {
  return animation_ ? float(double(animation_->durationUs) / 1e6) : 0.0f;
}

float TrackEntry::animationTime() const {
  // Also keeps the modulo below from dividing by zero.
  if (!animation_ || animation_->durationUs <= 0) return 0;
  int64_t d = animation_->durationUs;
  // At 2.5 s into a 1 s animation, a loop gives 0.5 and a one-shot 1.
  int64_t t = loop_ ? trackUs_ % d : std::min(trackUs_, d);
  return float(double(t) / 1e6);
}

void TrackEntry::ClearListeners() {
  onStart_.clear();
  onComplete_.clear();
  onEnd_.clear();
  onEvent_.clear();
}

}  // namespace engine
