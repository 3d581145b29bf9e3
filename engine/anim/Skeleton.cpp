/*
 * Plays keyed animations on numbered tracks, turns them into bone and slot poses, and emits a
 * textured quad for each slot with something to show. Update moves track time first, ApplyPose
 * then rebuilds the pose from setup values, and Drain runs listeners last. Code that changes
 * tracks only appends reports to pending_, so listeners run when no Track reference is in use and
 * the pose is current. Ended entries move to retired_ and stay allocated until an Update that
 * finds no pending reports. Bones, skins and animations are raw pointers into data_, so they must
 * not outlive it.
 */
#include "engine/anim/Skeleton.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/anim/ClipTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/res/ResourceError.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIClip.h"

namespace engine {
namespace {

// Bounds the growth of tracks_, which EnsureTrack resizes up to the index asked for. Valid tracks
// are 0 to 15.
constexpr int kMaxTracks = 16;

// Scales a time step and rounds to the nearest microsecond: 16667 at 0.5 gives 8334. A factor of
// exactly 1 skips the trip through double.
int64_t Scaled(int64_t us, double factor) {
  if (factor == 1.0) return us;
  // Written as a negation so that NaN is caught along with zero and negative factors. Time then
  // stands still and never runs backwards.
  if (!(factor > 0)) return 0;
  return int64_t(std::llround(double(us) * factor));
}

// The key index in effect at time t (the last key at or before t; the first before it).
template <typename Key>
size_t KeyAt(const std::vector<Key>& keys, int64_t t) {
  // Keys are few: a linear scan from the back is simplest and exact.
  size_t i = keys.size();
  while (i > 1 && keys[i - 1].timeUs > t) --i;
  // Needs at least one key, as an empty list would wrap the index below zero.
  return i - 1;
}

// How far t lies between key i and the next, shaped by key i's curve. With keys at 100000 and
// 300000, t = 150000 passes 0.25 to the curve.
template <typename Key>
float Fraction(const std::vector<Key>& keys, size_t i, int64_t t) {
  // The last key has nothing to blend towards, and a time before the first key holds that key's
  // value.
  if (i + 1 >= keys.size() || t <= keys[i].timeUs) return 0;
  const int64_t span = keys[i + 1].timeUs - keys[i].timeUs;
  // Two keys at the same time would otherwise divide by zero.
  if (span <= 0) return 0;
  return keys[i].curve.Apply(float(double(t - keys[i].timeUs) / double(span)));
}

// Brings an angle difference into -180..180 so that rotation takes the short way. From 170 to -170
// the difference is -340, which becomes 20.
float WrapDegrees(float d) {
  d = std::fmod(d, 360.0f);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return d;
}

}  // namespace

// Taken from the composed matrix, so the parents' rotations are included. The result lies in
// -180..180 degrees whatever the sum of the local rotations.
float SkeletonBone::worldRotation() const {
  return std::atan2(world.b, world.a) * kRad2Deg;
}

Skeleton::Skeleton() = default;
Skeleton::~Skeleton() = default;

// The set insert succeeds only for a new key. Callers prefix their keys by kind ("anim:",
// "skin:"), so an animation and a skin with the same name are still reported separately.
// Reinitialize does not empty the set.
void Skeleton::WarnOnce(const std::string& key, const std::string& message) {
  if (warned_.insert(key).second) Log::Warning(message);
}

void Skeleton::SetSkeleton(std::string path) {
  path_ = std::move(path);
  Load();
}

// Null data is accepted: the path becomes empty and Reinitialize leaves no bones, slots or tracks.
void Skeleton::SetSkeletonData(std::shared_ptr<const SkeletonData> data) {
  data_ = std::move(data);
  path_ = data_ ? data_->path() : std::string();
  Reinitialize();
}

// data_ is cleared before loading, so a failed load ends with null data rather than the previous
// skeleton. Reinitialize runs either way to rebuild the pose to match.
void Skeleton::Load() {
  data_.reset();
  if (!path_.empty()) {
    try {
      data_ = SkeletonData::Load(path_);
    } catch (const ResourceError& e) {
      Log::Error(std::string("Skeleton on \"") + (gameObject() ? gameObject()->path() : "") +
                 "\": " + e.what());
    }
  }
  Reinitialize();
}

// Fills bones_, slots_ and setupAttachments_ in the order of data_'s own lists, because timelines
// and attachments find them by index. Anything set earlier through SetAttachment is lost here, and
// the null skin_ means lookups use only the default skin.
void Skeleton::BuildPose() {
  bones_.clear();
  slots_.clear();
  setupAttachments_.clear();
  skin_ = nullptr;
  if (!data_) return;
  for (const SkeletonBoneData& b : data_->bones()) {
    SkeletonBone bone;
    bone.data = &b;
    bones_.push_back(bone);
  }
  for (const SkeletonSlotData& s : data_->slots()) {
    slots_.push_back({s.attachment, s.color});
    setupAttachments_.push_back(s.attachment);
  }
}

// The order matters: old entries and reports go first, then listeners, then the pose is rebuilt,
// and the initial animation starts last. If this runs inside a callback with 5 reports listed,
// dropUntil_ becomes 5. The initial animation's Start then lands at index 5 and is still handled
// by the running drain.
void Skeleton::Reinitialize() {
  // Drop everything without reporting; entries stay allocated until the next Update, since a
  // callback being run may still refer to them.
  for (Track& tr : tracks_) {
    if (tr.current) retired_.push_back(std::move(tr.current));
    for (auto& q : tr.queue) retired_.push_back(std::move(q));
  }
  tracks_.clear();
  // Reports not yet delivered are dropped too (a running drain skips them).
  if (draining_)
    dropUntil_ = pending_.size();
  else
    pending_.clear();
  RemoveAllListeners();
  BuildPose();
  if (!data_) return;
  if (!initialSkin_.empty()) SetSkin(initialSkin_);
  ApplyPose();
  if (!initialAnimation_.empty()) SetAnimation(0, initialAnimation_, initialLoop_);
}

// Returns a pointer into data_, or null after a warning. Callers check it before touching the
// track, so an unknown name leaves the current animation playing.
const SkeletonAnimation* Skeleton::Lookup(std::string_view name, const char* what) {
  if (!data_) {
    WarnOnce("\x01" + std::string(name),
             "Skeleton on \"" + (gameObject() ? gameObject()->path() : std::string()) +
                 "\" has no skeleton data; " + what + " \"" + std::string(name) + "\" ignored");
    return nullptr;
  }
  const SkeletonAnimation* a = data_->FindAnimation(name);
  if (!a)
    WarnOnce("anim:" + std::string(name),
             "Skeleton \"" + data_->path() + "\" has no animation \"" + std::string(name) + "\"");
  return a;
}

// Asking for track 5 first creates the empty tracks below it too. Growing the vector can move its
// elements, so a Track reference must not be kept across another call that may add tracks.
Skeleton::Track& Skeleton::EnsureTrack(int track) {
  if (size_t(track) >= tracks_.size()) tracks_.resize(size_t(track) + 1);
  return tracks_[size_t(track)];
}

// Returns an owning raw pointer that the caller must put into the track at once. The frame number
// recorded here lets AdvanceTrack keep a new entry at time 0 for the rest of this frame.
TrackEntry* Skeleton::NewEntry(int track, const SkeletonAnimation* anim, bool loop) {
  auto* e = new TrackEntry();
  e->animation_ = anim;
  e->track_ = track;
  e->loop_ = loop;
  e->startedFrame_ = Time::frameCount();
  return e;
}

void Skeleton::StartEntry(Track& tr, TrackEntry* e) {
  e->started_ = true;
  // Marks the entry's first step for WalkClipTime, and AdvanceTrack clears it after that step.
  e->fresh_ = true;
  // The held frame goes only now, so an entry waiting out its delay leaves the previous one-shot's
  // last frame showing.
  tr.hold = nullptr;
  pending_.push_back({Kind::Start, e, {}});
}

// The entry is moved to retired_ and not freed, because reports in pending_ point at it. One that
// never started ends without a report.
void Skeleton::EndEntry(Track& tr) {
  TrackEntry* e = tr.current.get();
  if (!e) return;
  e->ended_ = true;
  if (e->started_) pending_.push_back({Kind::End, e, {}});
  retired_.push_back(std::move(tr.current));
}

void Skeleton::DropQueue(Track& tr) {
  for (auto& q : tr.queue) retired_.push_back(std::move(q));
  tr.queue.clear();
}

// Replaces whatever the track holds. The old entry is ended before the new one starts, so End is
// reported ahead of Start, and the pose is rebuilt before listeners can look at it.
TrackEntry* Skeleton::SetAnimation(int track, std::string_view name, bool loop) {
  if (track < 0 || track >= kMaxTracks) {
    WarnOnce("track:" + std::to_string(track), "Skeleton: track " + std::to_string(track) +
                                                   " is out of range (0.." +
                                                   std::to_string(kMaxTracks - 1) + ")");
    return nullptr;
  }
  const SkeletonAnimation* anim = Lookup(name, "animation");
  if (!anim) return nullptr;
  Track& tr = EnsureTrack(track);
  DropQueue(tr);
  EndEntry(tr);
  TrackEntry* e = NewEntry(track, anim, loop);
  tr.current.reset(e);
  StartEntry(tr, e);
  ApplyPose();
  // Called from outside a callback, this delivers Start before the caller receives e. Inside a
  // callback it returns at once, and the drain already running delivers the report later.
  Drain();
  return e;
}

TrackEntry* Skeleton::AddAnimation(int track, std::string_view name, bool loop, float delay) {
  if (track < 0 || track >= kMaxTracks) {
    WarnOnce("track:" + std::to_string(track), "Skeleton: track " + std::to_string(track) +
                                                   " is out of range (0.." +
                                                   std::to_string(kMaxTracks - 1) + ")");
    return nullptr;
  }
  const SkeletonAnimation* anim = Lookup(name, "animation");
  if (!anim) return nullptr;
  Track& tr = EnsureTrack(track);
  TrackEntry* e = NewEntry(track, anim, loop);
  const int64_t delayUs = delay > 0 ? int64_t(std::llround(double(delay) * 1e6)) : 0;
  TrackEntry* last = tr.queue.empty() ? tr.current.get() : tr.queue.back().get();
  // On an empty track the entry becomes current right away, but it stays unstarted while a delay
  // is left, and AdvanceTrack counts that down.
  if (!last) {
    e->delayUs_ = delayUs;
    tr.current.reset(e);
    if (delayUs == 0) {
      StartEntry(tr, e);
      ApplyPose();
    }
  } else {
    // Start times are measured on the previous entry's own clock (trackUs_), so that entry's
    // timeScale stretches or shortens the wait.
    const int64_t d = last->animation_->durationUs;
    if (delayUs > 0) {
      e->startAtUs_ = delayUs;
    } else if (last == tr.current.get() && last->started_ && last->loop_ && d > 0) {
      // With a 1000000 us loop at 2300000, the handover is at 3000000. Exactly on a boundary, at
      // 2000000, it is also 3000000, as a new loop has just begun.
      e->startAtUs_ = (last->trackUs_ / d + 1) * d;  // the end of the loop in progress
    } else {
      // A one-shot, or an entry that has not started yet, hands over after one pass through its
      // clip.
      e->startAtUs_ = d;
    }
    tr.queue.emplace_back(e);
  }
  Drain();
  return e;
}

void Skeleton::ClearTrack(int track) {
  if (track < 0 || size_t(track) >= tracks_.size()) return;
  Track& tr = tracks_[size_t(track)];
  DropQueue(tr);
  EndEntry(tr);
  tr.hold = nullptr;
  ApplyPose();
  Drain();
}

// End reports for the whole skeleton are queued before a listener runs, so the first callback
// already sees the tracks empty.
void Skeleton::ClearTracks() {
  for (Track& tr : tracks_) {
    DropQueue(tr);
    EndEntry(tr);
    tr.hold = nullptr;
  }
  ApplyPose();
  Drain();
}

// May return an entry still waiting out its delay. Returns null once a one-shot has ended, even
// while its last frame is held.
TrackEntry* Skeleton::GetCurrent(int track) const {
  if (track < 0 || size_t(track) >= tracks_.size()) return nullptr;
  return tracks_[size_t(track)].current.get();
}

bool Skeleton::HasAnimation(std::string_view name) const {
  return data_ && data_->FindAnimation(name);
}

float Skeleton::AnimationDuration(std::string_view name) const {
  const SkeletonAnimation* a = data_ ? data_->FindAnimation(name) : nullptr;
  return a ? float(double(a->durationUs) / 1e6) : 0.0f;
}

// Only the pointer changes. Slots store attachment names that Resolve looks up when drawing, so
// the new skin shows without rebuilding the pose. An unknown name keeps the current skin.
bool Skeleton::SetSkin(std::string_view name) {
  if (!data_) return false;
  const SkeletonSkin* s = data_->FindSkin(name);
  if (!s) {
    WarnOnce("skin:" + std::string(name),
             "Skeleton \"" + data_->path() + "\" has no skin \"" + std::string(name) + "\"");
    return false;
  }
  skin_ = s;
  return true;
}

const std::string& Skeleton::skinName() const {
  // Static, so the returned reference stays valid when no skin is selected.
  static const std::string kDefault = "default";
  return skin_ ? skin_->name : kDefault;
}

void Skeleton::SetToSetupPose() {
  for (Track& tr : tracks_) tr.hold = nullptr;
  ApplyPose();
}

// The pointer is into bones_ and becomes invalid when BuildPose refills it. Local values written
// through it last only until the next ApplyPose and do not reach `world` by themselves.
SkeletonBone* Skeleton::FindBone(std::string_view name) {
  for (SkeletonBone& b : bones_)
    if (b.data->name == name) return &b;
  return nullptr;
}

const SkeletonBone* Skeleton::FindBone(std::string_view name) const {
  return const_cast<Skeleton*>(this)->FindBone(name);
}

float Skeleton::unitScale() const {
  return gameObject() && gameObject()->GetComponentInParent<Canvas>()
             ? Canvas::kReferencePixelsPerUnit
             : 1.0f;
}

Affine2D Skeleton::skeletonToWorld() const {
  const float k = unitScale();
  // The unit scale is on the right, so it applies before the object's own transform. In a canvas,
  // a bone at x = 2 is at 200 in the object's local units.
  return transform()->localToWorld() * Affine2D{k, 0, 0, k, 0, 0};
}

Vector3 Skeleton::BoneWorldPosition(const SkeletonBone& bone) const {
  Vector2 p = skeletonToWorld().Apply(bone.worldPosition());
  return {p.x, p.y, transform()->position().z};
}

float Skeleton::BoneWorldRotation(const SkeletonBone& bone) const {
  Affine2D m = skeletonToWorld() * bone.world;
  return std::atan2(m.b, m.a) * kRad2Deg;
}

// The current skin wins and the default skin fills the gaps, so a skin need only hold what
// differs. An empty or unknown name gives null, which draws nothing.
const SkeletonAttachment* Skeleton::Resolve(int slot, const std::string& name) const {
  if (name.empty() || !data_) return nullptr;
  if (skin_)
    if (const SkeletonAttachment* a = skin_->Find(slot, name)) return a;
  if (const SkeletonSkin* d = data_->defaultSkin())
    if (d != skin_) return d->Find(slot, name);
  return nullptr;
}

const SkeletonAttachment* Skeleton::CurrentAttachment(std::string_view slot) const {
  if (!data_) return nullptr;
  int i = data_->FindSlot(slot);
  return i < 0 ? nullptr : Resolve(i, slots_[size_t(i)].attachment);
}

bool Skeleton::SetAttachment(std::string_view slot, std::string attachment) {
  if (!data_) return false;
  int i = data_->FindSlot(slot);
  if (i < 0) {
    WarnOnce("slot:" + std::string(slot),
             "Skeleton \"" + data_->path() + "\" has no slot \"" + std::string(slot) + "\"");
    return false;
  }
  // Written to the setup list and not to slots_, because ApplyPose refills slots_ from it on each
  // run. The name is not checked against the skins.
  setupAttachments_[size_t(i)] = std::move(attachment);
  ApplyPose();
  return true;
}

// ---- time --------------------------------------------------------------------------------

void Skeleton::QueueSpan(TrackEntry* e, int64_t a, int64_t b, bool inclusive) {
  // The early break relies on events being sorted by time. The span leaves out its start unless
  // inclusive, so an event at 16667 fires in the step 0 to 16667 and not again in 16667 to 33334.
  for (const SkeletonEventKey& k : e->animation_->events) {
    if (k.timeUs > b) break;
    if (k.timeUs < a || (k.timeUs == a && !inclusive)) continue;
    pending_.push_back({Kind::Event, e, k.event});
  }
}

// Moves one track forward, handing over to queued entries as their times come. It only queues
// reports, so no listener can change the track part way through.
void Skeleton::AdvanceTrack(Track& tr, int64_t dtUs) {
  TrackEntry* e = tr.current.get();
  if (!e) return;
  int64_t dt = e->startedFrame_ == Time::frameCount() ? 0 : dtUs;
  if (!e->started_) {
    // Waiting out AddAnimation's delay on an empty track (skeleton time).
    if (dt < e->delayUs_) {
      e->delayUs_ -= dt;
      return;
    }
    // Time beyond the delay counts for the entry: with 10000 left and a step of 16667, it starts
    // and then advances by 6667, before its own timeScale.
    dt -= e->delayUs_;
    e->delayUs_ = 0;
    StartEntry(tr, e);
  }
  dt = Scaled(dt, e->timeScale);
  // One step can pass through several short entries, and a zero-length one uses up no time. The
  // guard caps the handovers in a step at 64.
  for (int guard = 0; guard < 64; ++guard) {
    const int64_t from = e->trackUs_, to = from + dt;
    TrackEntry* next = tr.queue.empty() ? nullptr : tr.queue.front().get();
    // Stops at the handover so the old entry reports nothing beyond it. A start time already
    // behind the clock is raised to `from`, so time does not step back.
    const int64_t stop = next ? std::min(to, std::max(next->startAtUs_, from)) : to;
    const int64_t duration = e->animation_->durationUs;
    WalkClipTime(
        from, stop, duration, e->loop_, e->fresh_,
        [&](int64_t a, int64_t b, bool incl) {
          QueueSpan(e, a, b, incl);
          return true;
        },
        [&]() {
          ++e->completions_;
          pending_.push_back({Kind::Complete, e, {}});
          return true;
        });
    e->fresh_ = false;
    e->trackUs_ = stop;
    if (next && stop >= next->startAtUs_) {
      // The queued entry takes over at its start time and runs on for the rest of the frame.
      const int64_t rest =
          e->timeScale > 0 ? int64_t(std::llround(double(to - stop) / double(e->timeScale))) : 0;
      EndEntry(tr);
      tr.current = std::move(tr.queue.front());
      tr.queue.pop_front();
      e = tr.current.get();
      StartEntry(tr, e);
      dt = Scaled(rest, e->timeScale);
      continue;
    }
    // With an entry still queued, a finished one-shot stays current and its clock runs on past the
    // clip, so a start time later than the clip's end can still be reached. ApplyPose clamps what
    // it shows to the last frame.
    if (!e->loop_ && e->trackUs_ >= duration && !next) {
      // A finished one-shot ends and leaves its last frame showing.
      const SkeletonAnimation* last = e->animation_;
      EndEntry(tr);
      tr.hold = last;
    }
    break;
  }
}

void Skeleton::Update() {
  // Entries are freed only when no report can refer to them. A TrackEntry pointer held by a caller
  // may therefore become invalid here once its entry has ended or been dropped.
  if (!draining_ && pending_.empty()) retired_.clear();
  if (!data_) return;
  const int64_t base = useUnscaledTime ? Time::unscaledDeltaUs() : Time::deltaUs();
  const int64_t dt = Scaled(base, double(timeScale));
  for (size_t i = 0; i < tracks_.size(); ++i) AdvanceTrack(tracks_[i], dt);
  ApplyPose();
  // Must stay last: a listener may destroy this object, and nothing after it may touch members.
  Drain();
}

// Delivers reports in the order they were queued. A nested call returns at once, and whatever it
// added is picked up by the outer loop, which rereads the list size on each pass.
void Skeleton::Drain() {
  if (draining_) return;
  draining_ = true;
  // Keeps the liveness flag readable after the object is gone. It is tested after each handler,
  // and a destroyed object is left without touching another member.
  auto life = this->life();
  for (size_t i = 0; i < pending_.size(); ++i) {
    if (i < dropUntil_) continue;
    Pending p = pending_[i];  // the list may grow while we run listeners
    TrackEntry& e = *p.entry;
    switch (p.kind) {
      case Kind::Start:
      case Kind::Complete:
      case Kind::End: {
        auto& own = p.kind == Kind::Start      ? e.onStart_
                    : p.kind == Kind::Complete ? e.onComplete_
                                               : e.onEnd_;
        for (size_t k = 0; k < own.size(); ++k) {
          // Copied before the call, since the handler may add listeners and so move the vector, or
          // clear its own slot while it runs.
          Handler h = own[k];
          h(e);
          if (!life->alive) return;
        }
        auto& all = p.kind == Kind::Start      ? onStart_
                    : p.kind == Kind::Complete ? onComplete_
                                               : onEnd_;
        for (size_t k = 0; k < all.size(); ++k) {
          Handler h = all[k].fn;
          if (h) h(e);
          if (!life->alive) return;
        }
        break;
      }
      case Kind::Event: {
        for (size_t k = 0; k < e.onEvent_.size(); ++k) {
          EventHandler h = e.onEvent_[k];
          h(e, p.event);
          if (!life->alive) return;
        }
        for (size_t k = 0; k < onEvent_.size(); ++k) {
          EventHandler h = onEvent_[k].fn;
          if (h) h(e, p.event);
          if (!life->alive) return;
        }
        break;
      }
    }
  }
  pending_.clear();
  dropUntil_ = 0;
  draining_ = false;
}

// ---- pose --------------------------------------------------------------------------------

void Skeleton::ApplyPose() {
  if (!data_) return;
  for (SkeletonBone& b : bones_) {
    b.x = b.data->x;
    b.y = b.data->y;
    b.rotation = b.data->rotation;
    b.scaleX = b.data->scaleX;
    b.scaleY = b.data->scaleY;
  }
  for (size_t i = 0; i < slots_.size(); ++i) {
    slots_[i].attachment = setupAttachments_[i];
    slots_[i].color = data_->slots()[i].color;
  }
  for (const Track& tr : tracks_) {
    const TrackEntry* e = tr.current.get();
    if (e && e->started_) {
      const int64_t d = e->animation_->durationUs;
      // A loop wraps, so 2300000 in a 1000000 us clip shows 300000, and exactly 1000000 shows time
      // 0. A one-shot is clamped to its end, and a zero-length clip avoids the division by zero.
      int64_t t = d <= 0 ? 0 : e->loop_ ? e->trackUs_ % d : std::min(e->trackUs_, d);
      ApplyAnimation(*e->animation_, t);
    } else if (tr.hold) {
      ApplyAnimation(*tr.hold, tr.hold->durationUs);
    }
  }
  UpdateWorld();
}

// Values are computed from the setup pose and not from the bone's present values, so a higher
// track replaces what a lower one set instead of adding to it.
void Skeleton::ApplyAnimation(const SkeletonAnimation& anim, int64_t t) {
  for (const SkeletonBoneTimeline& tl : anim.bones) {
    SkeletonBone& bone = bones_[size_t(tl.bone)];
    const SkeletonBoneData& setup = *bone.data;
    size_t i = KeyAt(tl.keys, t);
    float f = Fraction(tl.keys, i, t);
    const SkeletonBoneKey& k0 = tl.keys[i];
    const SkeletonBoneKey& k1 = tl.keys[std::min(i + 1, tl.keys.size() - 1)];
    switch (tl.kind) {
      case SkeletonBoneTimeline::Kind::Translate:
        bone.x = setup.x + k0.a + (k1.a - k0.a) * f;
        bone.y = setup.y + k0.b + (k1.b - k0.b) * f;
        break;
      case SkeletonBoneTimeline::Kind::Rotate:
        bone.rotation = setup.rotation + k0.a + WrapDegrees(k1.a - k0.a) * f;
        break;
      case SkeletonBoneTimeline::Kind::Scale:
        // Scale keys multiply the setup scale, while translation and rotation keys add. Setup 2
        // with keys 1 and 1.5 at half way gives 2.5.
        bone.scaleX = setup.scaleX * (k0.a + (k1.a - k0.a) * f);
        bone.scaleY = setup.scaleY * (k0.b + (k1.b - k0.b) * f);
        break;
    }
  }
  for (const SkeletonAttachmentTimeline& tl : anim.attachments) {
    // Before its first key an attachment timeline leaves the slot alone, whereas bone and colour
    // timelines already apply their first key. Names switch at the key without blending.
    if (t < tl.keys.front().timeUs) continue;
    slots_[size_t(tl.slot)].attachment = tl.keys[KeyAt(tl.keys, t)].name;
  }
  for (const SkeletonColorTimeline& tl : anim.colors) {
    size_t i = KeyAt(tl.keys, t);
    float f = Fraction(tl.keys, i, t);
    const Color& c0 = tl.keys[i].color;
    const Color& c1 = tl.keys[std::min(i + 1, tl.keys.size() - 1)].color;
    slots_[size_t(tl.slot)].color = Color::Lerp(c0, c1, f);
  }
}

// One pass is enough only if parents come before their children in bones_. A child listed earlier
// would use its parent's transform from the previous run.
void Skeleton::UpdateWorld() {
  for (SkeletonBone& b : bones_) {
    Affine2D local = Affine2D::TRS({b.x, b.y}, b.rotation, {b.scaleX, b.scaleY});
    b.world = b.data->parent >= 0 ? bones_[size_t(b.data->parent)].world * local : local;
  }
}

// ---- listeners ---------------------------------------------------------------------------

template <typename L>
static void Compact(std::vector<L>& list, bool draining) {
  // Drain walks these lists by index, so erasing during a drain would make it skip a listener.
  // Removed ones stay as empty functions until a later add.
  if (draining) return;
  list.erase(std::remove_if(list.begin(), list.end(), [](const L& l) { return !l.fn; }),
             list.end());
}

// Ids come from one counter shared by the four lists and are not reused, so RemoveListener needs
// no hint about which list to search.
int Skeleton::AddStartListener(Handler h) {
  Compact(onStart_, draining_);
  onStart_.push_back({nextListenerId_, std::move(h)});
  return nextListenerId_++;
}
int Skeleton::AddCompleteListener(Handler h) {
  Compact(onComplete_, draining_);
  onComplete_.push_back({nextListenerId_, std::move(h)});
  return nextListenerId_++;
}
int Skeleton::AddEndListener(Handler h) {
  Compact(onEnd_, draining_);
  onEnd_.push_back({nextListenerId_, std::move(h)});
  return nextListenerId_++;
}
int Skeleton::AddEventListener(EventHandler h) {
  Compact(onEvent_, draining_);
  onEvent_.push_back({nextListenerId_, std::move(h)});
  return nextListenerId_++;
}

// Only empties the function, which Drain tests before calling, so a listener may remove itself or
// another during a callback. An unknown id changes nothing.
void Skeleton::RemoveListener(int id) {
  for (auto* list : {&onStart_, &onComplete_, &onEnd_})
    for (auto& l : *list)
      if (l.id == id) l.fn = nullptr;
  for (auto& l : onEvent_)
    if (l.id == id) l.fn = nullptr;
}

// Covers the skeleton's own lists. Listeners added on individual entries are untouched.
void Skeleton::RemoveAllListeners() {
  // Cleared in place: a listener running now may be the one asking.
  for (auto* list : {&onStart_, &onComplete_, &onEnd_})
    for (auto& l : *list) l.fn = nullptr;
  for (auto& l : onEvent_) l.fn = nullptr;
  if (!draining_) {
    onStart_.clear();
    onComplete_.clear();
    onEnd_.clear();
    onEvent_.clear();
  }
}

// ---- drawing -----------------------------------------------------------------------------

void Skeleton::ForEachQuad(const std::function<void(const SkeletonAttachment&,
                                                    const Vector2 corners[4], Color)>& fn) const {
  if (!data_) return;
  for (size_t i = 0; i < slots_.size(); ++i) {
    const SkeletonAttachment* a = Resolve(int(i), slots_[i].attachment);
    if (!a || !a->sprite) continue;
    // The skeleton's tint multiplies the slot's colour, so either one with zero alpha hides the
    // slot.
    Color c = color_ * slots_[i].color;
    if (c.a <= 0) continue;
    const SkeletonBone& bone = bones_[size_t(data_->slots()[i].bone)];
    Affine2D m = bone.world * Affine2D::TRS({a->x, a->y}, a->rotation, {a->scaleX, a->scaleY});
    // The quad is centred on the attachment's origin, and attachment, then bone transform carry it
    // into skeleton space.
    const float hw = a->width * 0.5f, hh = a->height * 0.5f;
    const Vector2 corners[4] = {m.Apply({-hw, -hh}), m.Apply({hw, -hh}), m.Apply({hw, hh}),
                                m.Apply({-hw, hh})};
    fn(*a, corners, c);
  }
}

void Skeleton::CollectDraw(DrawContext& ctx) {
  if (!data_ || !rendererEnabled_ || color_.a <= 0 || !ctx.list) return;
  SortKey key;
  std::optional<Rect> clip;
  float fade = 1;
  Affine2D toScreen;
  const Canvas* canvas = gameObject()->GetComponentInParent<Canvas>();
  if (canvas) {
    // Inside a UI canvas: drawn under the canvas's key, through its mapping, faded by canvas
    // groups and clipped by masks like the canvas's own graphics.
    if (!canvas->isActiveAndEnabled()) return;
    // Layout is brought up to date before the sort key, clip and corners are taken from the
    // canvas.
    if (Canvas* root = canvas->rootCanvas()) root->UpdateRootLayout();
    key = canvas->sortKey();
    clip = UIClip::ClipFor(gameObject());
    fade = CanvasGroup::For(gameObject()).alpha;
    if (fade <= 0) return;
  } else {
    if (!ctx.camera) return;
    const Camera& cam = *ctx.camera;
    Vector3 eye = cam.transform()->position();
    float ppu = 1.0f / cam.unitsPerPixel();
    // Puts the camera position at the centre of the screen. At 50 pixels per unit, 800 wide and
    // eye.x = 2, the offset is 400 - 100 = 300, so a point at x = 2 lands on 400.
    toScreen = {ppu,
                0,
                0,
                ppu,
                ctx.screenWidth * 0.5f - eye.x * ppu,
                ctx.screenHeight * 0.5f - eye.y * ppu};
    key.band = 0;
    key.sortingLayer = sortingLayer_;
    key.order = sortingOrder_;
    key.depth = transform()->position().z;
  }
  const Affine2D m = skeletonToWorld();
  ForEachQuad([&](const SkeletonAttachment& a, const Vector2 local[4], Color c) {
    Vector2 corners[4];
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (int k = 0; k < 4; ++k) {
      Vector2 world = m.Apply(local[k]);
      corners[k] = canvas ? canvas->WorldToScreen(world) : toScreen.Apply(world);
      minX = std::min(minX, corners[k].x);
      maxX = std::max(maxX, corners[k].x);
      minY = std::min(minY, corners[k].y);
      maxY = std::max(maxY, corners[k].y);
    }
    // Skips a quad whose bounding box lies wholly off screen. The box comes from the transformed
    // corners, so rotated quads are handled too.
    if (maxX <= 0 || maxY <= 0 || minX >= ctx.screenWidth || minY >= ctx.screenHeight) return;
    const std::shared_ptr<Texture>& tex = a.sprite->texture();
    if (!tex || tex->width() <= 0 || tex->height() <= 0) return;
    const Rect& r = a.sprite->rect();
    const float tw = float(tex->width()), th = float(tex->height());
    c.a *= fade;
    // The sprite's pixel rectangle is divided by the texture size to get 0..1 coordinates. Outside
    // a canvas `clip` stays empty.
    ctx.list->AddQuad(key, tex, corners, r.x / tw, r.y / th, (r.x + r.width) / tw,
                      (r.y + r.height) / th, c, clip);
  });
}

}  // namespace engine
