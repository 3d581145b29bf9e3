#pragma once
// A timeline of tweens and callbacks, played as one tween. The sequence owns the tweens added
// to it: they leave the manager and are driven only by the sequence (their own delays and
// loops count toward their length there). Add everything before the sequence first steps.
//
//   auto seq = engine::Sequence::Create();
//   seq->Append(DoLocalMoveY(t, -30, 0.23f))
//       ->Append(DoLocalMoveY(t, 13, 0.12f))
//       ->Append(DoLocalMoveY(t, 0, 0.11f));   // ends 0.46 s after it starts
//
// Where tweens overlap, those placed earlier on the timeline step first (ties: in the order
// they were added), so the later one sets a shared property. Callbacks run when the play head
// passes them moving forward (not on the backward half of a yoyo, not on jumps by Complete or
// Goto). A sequence's ease (Linear by default) warps its whole timeline; Incremental loops
// play like Restart loops.

#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

class Sequence;
using SequencePtr = std::shared_ptr<Sequence>;

class Sequence : public Tween {
 public:
  // Makes and registers an empty sequence.
  static SequencePtr Create();

  // Adds `tween` at the end of the timeline.
  SequencePtr Append(const TweenPtr& tween);
  // Adds `tween` at the start time of the last tween, callback or interval added.
  SequencePtr Join(const TweenPtr& tween);
  // Adds `tween` at `atSeconds` from the start of the sequence.
  SequencePtr Insert(float atSeconds, const TweenPtr& tween);
  // Adds `tween` at the start, moving everything else later by its length.
  SequencePtr Prepend(const TweenPtr& tween);
  // Empty time at the end / at the start.
  SequencePtr AppendInterval(float seconds);
  SequencePtr PrependInterval(float seconds);
  // A callback at the end / at `atSeconds`.
  SequencePtr AppendCallback(TweenCallback callback);
  SequencePtr InsertCallback(float atSeconds, TweenCallback callback);

  size_t size() const { return items_.size(); }
  bool Involves(const Object* object) const override;

  // Use Create; public only for std::make_shared.
  Sequence();

 protected:
  void SeekCycle(int loop, int64_t head, bool callbacks) override;
  bool TargetsGone() const override;
  void OnRestarted() override;
  void OnKilled() override;

 private:
  struct Item {
    int64_t start = 0;
    TweenPtr tween;          // a tween, or
    TweenCallback callback;  // a callback
    bool fired = false;
  };
  bool CanAdd(const char* what) const;
  // Takes ownership of `tween` (checks it may join) and returns its span, or -1.
  int64_t Adopt(const TweenPtr& tween);
  void Place(Item item);

  std::vector<Item> items_;  // sorted by start; ties in the order added
  int64_t lastInsertUs_ = 0;
  int64_t headUs_ = -1;  // where the timeline was last shown
};

}  // namespace engine
