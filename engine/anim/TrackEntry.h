#pragma once
// One animation played on one track of a Skeleton: what SetAnimation and AddAnimation return.
//
// An entry lives until its End listeners have run; do not keep the pointer past that (keep the
// Skeleton and ask it for the track's current entry instead).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

struct SkeletonAnimation;
struct SkeletonEvent;

class TrackEntry {
 public:
  using Handler = std::function<void(TrackEntry&)>;
  using EventHandler = std::function<void(TrackEntry&, const SkeletonEvent&)>;

  int trackIndex() const { return track_; }
  const std::string& animationName() const;
  bool loop() const { return loop_; }
  // Seconds of the animation.
  float duration() const;
  // Seconds since it started (after its delay); keeps growing past the duration.
  float trackTime() const { return float(double(trackUs_) / 1e6); }
  // Where in the animation it is: wraps for a loop, holds at the end for a one-shot.
  float animationTime() const;
  // Seconds still to wait before it starts (AddAnimation's delay).
  float delay() const { return float(double(delayUs_) / 1e6); }
  // True once it has completed at least once.
  bool isComplete() const { return completions_ > 0; }
  // True once it has started (its Start has been reported).
  bool started() const { return started_; }

  // Speed of this entry (multiplied with the skeleton's timeScale).
  float timeScale = 1;

  // Listeners of this entry only; they run before the skeleton's own listeners.
  void AddStartListener(Handler h) { onStart_.push_back(std::move(h)); }
  void AddCompleteListener(Handler h) { onComplete_.push_back(std::move(h)); }
  void AddEndListener(Handler h) { onEnd_.push_back(std::move(h)); }
  void AddEventListener(EventHandler h) { onEvent_.push_back(std::move(h)); }
  void ClearListeners();

 private:
  friend class Skeleton;
  const SkeletonAnimation* animation_ = nullptr;
  int track_ = 0;
  bool loop_ = false;
  int64_t trackUs_ = 0;
  int64_t delayUs_ = 0;
  // For a queued entry: the time on the previous entry's track at which this one starts.
  int64_t startAtUs_ = 0;
  bool started_ = false;
  bool fresh_ = true;      // the first advance includes the start time's events
  int startedFrame_ = -1;  // the frame it became current (no advance in that frame)
  bool ended_ = false;
  int completions_ = 0;
  std::vector<Handler> onStart_, onComplete_, onEnd_;
  std::vector<EventHandler> onEvent_;
};

}  // namespace engine
