/*
 * Plays tweens and callbacks on one shared timeline in microseconds. The building methods fill
 * items_, kept sorted by start time, and stretch the duration; they work only until the sequence
 * starts. SeekCycle then compares the new head with headUs_ and walks the items forwards or
 * backwards, moving each child to its own local time. Restart, kill and target checks are passed
 * on to the children.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

SequencePtr Sequence::Create() {
  return Register(std::make_shared<Sequence>());
}

Sequence::Sequence() {
  ease_ = Ease::Linear;
}

bool Sequence::CanAdd(const char* what) const {
  if (!IsActive()) return false;
  if (HasStarted()) {
    Log::Error(std::string("Sequence: cannot ") + what + " after the sequence has started");
    return false;
  }
  return true;
}

// Takes the tween into this sequence and returns its span, or -1 when refused; 0 is a valid span.
// Callers run CanAdd first, so a sequence that can't accept it leaves the tween's parent
// untouched.
int64_t Sequence::Adopt(const TweenPtr& tween) {
  if (!tween) {
    Log::Error("Sequence: cannot add an empty tween");
    return -1;
  }
  if (tween.get() == this || tween->IsNested() || !tween->IsActive() || tween->HasStarted()) {
    Log::Error(
        "Sequence: a tween that is running, killed or already in a sequence cannot be added");
    return -1;
  }
  // Must come before SpanUs below, since an endless child would have no finite span to place.
  if (tween->loops_ < 0) {
    Log::Warning("Sequence: a tween with infinite loops plays once inside a sequence");
    tween->loops_ = 1;
  }
  tween->parent_ = this;
  return tween->SpanUs();
}

// upper_bound puts an item after those with the same start, so items at equal times run in the
// order they were added.
void Sequence::Place(Item item) {
  auto it = std::upper_bound(items_.begin(), items_.end(), item.start,
                             [](int64_t s, const Item& i) { return s < i.start; });
  items_.insert(it, std::move(item));
}

SequencePtr Sequence::Insert(float atSeconds, const TweenPtr& tween) {
  if (!CanAdd("add a tween")) return std::static_pointer_cast<Sequence>(Self());
  int64_t span = Adopt(tween);
  if (span >= 0) {
    int64_t at = std::max<int64_t>(0, Time::SecondsToUs(atSeconds));
    lastInsertUs_ = at;
    SetDurationUs(std::max(durationUs(), at + span));
    Place({at, tween, {}, false});
  }
  return std::static_pointer_cast<Sequence>(Self());
}

SequencePtr Sequence::Append(const TweenPtr& tween) {
  return Insert(float(double(durationUs()) / 1e6), tween);
}

SequencePtr Sequence::Join(const TweenPtr& tween) {
  return Insert(float(double(lastInsertUs_) / 1e6), tween);
}

SequencePtr Sequence::Prepend(const TweenPtr& tween) {
  if (!CanAdd("add a tween")) return std::static_pointer_cast<Sequence>(Self());
  int64_t span = Adopt(tween);
  if (span >= 0) {
    for (Item& i : items_) i.start += span;
    SetDurationUs(durationUs() + span);
    // The new tween starts at 0, so a following Join lines up with it.
    lastInsertUs_ = 0;
    items_.insert(items_.begin(), Item{0, tween, {}, false});
  }
  return std::static_pointer_cast<Sequence>(Self());
}

SequencePtr Sequence::AppendInterval(float seconds) {
  if (CanAdd("add an interval")) {
    // A Join after an interval starts where the interval begins, not where it ends.
    lastInsertUs_ = durationUs();
    SetDurationUs(durationUs() + std::max<int64_t>(0, Time::SecondsToUs(seconds)));
  }
  return std::static_pointer_cast<Sequence>(Self());
}

SequencePtr Sequence::PrependInterval(float seconds) {
  if (CanAdd("add an interval")) {
    int64_t span = std::max<int64_t>(0, Time::SecondsToUs(seconds));
    for (Item& i : items_) i.start += span;
    SetDurationUs(durationUs() + span);
    lastInsertUs_ = 0;
  }
  return std::static_pointer_cast<Sequence>(Self());
}

SequencePtr Sequence::InsertCallback(float atSeconds, TweenCallback callback) {
  // An empty callback is dropped without a log line, which lets SeekCycle call stored ones
  // unchecked.
  if (CanAdd("add a callback") && callback) {
    int64_t at = std::max<int64_t>(0, Time::SecondsToUs(atSeconds));
    lastInsertUs_ = at;
    SetDurationUs(std::max(durationUs(), at));
    Place({at, nullptr, std::move(callback), false});
  }
  return std::static_pointer_cast<Sequence>(Self());
}

SequencePtr Sequence::AppendCallback(TweenCallback callback) {
  return InsertCallback(float(double(durationUs()) / 1e6), std::move(callback));
}

void Sequence::SeekCycle(int /*loop*/, int64_t head, bool callbacks) {
  const int64_t d = durationUs();
  // Linear skips this step and keeps the exact integer head. The clamp stops overshooting eases
  // from leaving the timeline.
  if (head > 0 && d > 0 && ease_ != Ease::Linear) {
    double e = EaseAt(float(double(head) / double(d)));
    head = std::clamp<int64_t>(int64_t(std::llround(e * double(d))), 0, d);
  }
  // Taken before any user code can run. Callbacks and child setters may change the tween state, so
  // the epoch is checked after each call and a mismatch ends the walk.
  const uint64_t epoch = RootEpoch();
  if (head >= headUs_) {
    headUs_ = head;
    for (size_t i = 0; i < items_.size(); ++i) {
      Item& item = items_[i];
      const int64_t offset = head - item.start;
      if (offset < 0) break;  // sorted: everything after starts later still
      if (!item.tween) {
        if (item.fired) continue;
        // Set even when callbacks are muted, so a callback passed silently doesn't fire on a later
        // forward seek.
        item.fired = true;
        if (callbacks) {
          // Calls a copy, so the function object stays alive whatever the callback does to this
          // item.
          TweenCallback cb = item.callback;
          cb();
          if (Stale(epoch)) return;
        }
        continue;
      }
      // Caps the local time at the child's end: for a start of 1,000,000 and a span of 500,000,
      // head 1,200,000 gives 200,000 and head 2,000,000 gives 500,000. A child already at its end
      // is then skipped.
      const int64_t to = std::min(offset, item.tween->SpanUs());
      if (item.tween->nestedOffset_ == to) continue;
      item.tween->NestedGoto(to, callbacks);
      if (Stale(epoch)) return;
    }
  } else {
    headUs_ = head;
    // Rewinds the latest items first, so when two children drive the same value the earlier one
    // writes last.
    for (size_t i = items_.size(); i-- > 0;) {
      Item& item = items_[i];
      const int64_t offset = head - item.start;
      if (!item.tween) {
        // Arms the callback again once the head is before it; rewinding itself fires none.
        if (offset < 0) item.fired = false;
        continue;
      }
      if (item.tween->nestedOffset_ == kNever) continue;  // never reached
      // -1 tells the child that the head is before its start, unlike 0, which is exactly on it.
      const int64_t to = offset < 0 ? -1 : std::min(offset, item.tween->SpanUs());
      if (item.tween->nestedOffset_ == to) continue;
      item.tween->NestedGoto(to, false);
      if (Stale(epoch)) return;
    }
  }
}

// One lost target anywhere, nested sequences included, counts for the whole sequence.
bool Sequence::TargetsGone() const {
  if (Tween::TargetsGone()) return true;
  for (const Item& i : items_)
    if (i.tween && i.tween->TargetsGone()) return true;
  return false;
}

bool Sequence::Involves(const Object* object) const {
  if (Tween::Involves(object)) return true;
  for (const Item& i : items_)
    if (i.tween && i.tween->Involves(object)) return true;
  return false;
}

void Sequence::OnRestarted() {
  for (Item& i : items_) {
    if (i.tween) {
      i.tween->onStartFired_ = false;
      i.tween->OnRestarted();
    }
  }
}

// Marks the children directly and recurses through OnKilled for nested sequences. items_ is left
// intact, so a SeekCycle walk still on the stack keeps a valid list.
void Sequence::OnKilled() {
  for (Item& i : items_) {
    if (i.tween) {
      i.tween->killed_ = true;
      i.tween->playing_ = false;
      i.tween->OnKilled();
    }
  }
}

}  // namespace engine
