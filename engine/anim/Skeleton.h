#pragma once
// Our skeletal animation runtime: a JSON skeleton (see SkeletonData for the format) posed by
// animations on numbered tracks and drawn as one sprite quad per visible slot.
//
//   auto* sk = go->GetComponent<engine::Skeleton>();
//   engine::TrackEntry* e = sk->SetAnimation(0, "happy_generate", false);
//   if (e) e->AddCompleteListener([sk](engine::TrackEntry&) {
//     sk->SetAnimation(0, "happy_loop", true);
//   });
//
// Time. Tracks advance in Update by the frame's scaled delta (Time::deltaUs) times `timeScale`
// times the entry's own timeScale, in integer microseconds, so events and completions land on
// exact frames of the 60 fps virtual clock. An animation set during frame F is at time 0 in
// frame F and one frame's delta further in F + 1. Time runs whether or not anything is drawn:
// a hidden renderer (SetRendererEnabled(false), or alpha 0) keeps time; a disabled component or
// an inactive object does not update.
//
// Callbacks, on the entry (first) and on the skeleton (then), in the order things happen:
//   Start     an entry begins (at once for SetAnimation, after the previous entry or the
//             delay for AddAnimation).
//   Event     the entry's time passes a keyed event (an event at time 0 fires as it starts;
//             a loop fires its events every loop).
//   Complete  the end of every loop of a looping entry, and the end of a one-shot.
//   End       the entry is replaced (SetAnimation, or the next queued entry starting) or
//             cleared (ClearTrack, ClearTracks), and right after a one-shot completes when
//             nothing is queued after it. Each entry ends exactly once; Reinitialize drops
//             entries without reporting.
// Callbacks run synchronously: inside SetAnimation / AddAnimation / ClearTrack(s) for what those
// calls cause, and in Update for what time causes. A callback may set animations, clear tracks
// or destroy the object. Entries queued but never started are dropped silently when their track
// is replaced or cleared.
//
// Pose. Each frame the skeleton starts from its setup pose and applies every track in
// ascending order, so a higher track overrides lower ones for the properties it keys. A
// one-shot that has ended keeps showing its last frame on its track until something else is
// played there, the track is cleared, or SetToSetupPose is called.
//
// Drawing. Outside a UI canvas each slot is a quad in world units under the main camera,
// sorted like a sprite renderer (band 0, sortingLayer, sortingOrder). Inside a canvas the
// skeleton draws with the canvas (its sort key, its mapping to the screen, canvas-group fades
// and mask clipping), in front of the canvas's own graphics when it was made after the canvas
// (as a template's children are), and one skeleton unit is
// Canvas::kReferencePixelsPerUnit reference units, the size an image gives a sprite unit.
//
// Unknown animation or skin names log one warning per name and change nothing.

#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/SkeletonData.h"
#include "engine/anim/TrackEntry.h"
#include "engine/render/Drawable.h"

namespace engine {

// A bone's current pose: local values, and `world`, its transform in the skeleton's space
// (the object's local space).
struct SkeletonBone {
  const SkeletonBoneData* data = nullptr;
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
  Affine2D world;
  const std::string& name() const { return data->name; }
  Vector2 worldPosition() const { return {world.tx, world.ty}; }
  float worldRotation() const;
};

struct SkeletonSlot {
  std::string attachment;  // empty: nothing shown
  Color color = Color::white();
};

class Skeleton : public Drawable {
 public:
  using Handler = TrackEntry::Handler;
  using EventHandler = TrackEntry::EventHandler;

  Skeleton();
  ~Skeleton() override;
  const char* typeName() const override { return "Skeleton"; }

  // The skeleton file by resource path, loaded at once (and cached); the initial skin and
  // animation set before it apply. A missing or broken file logs one error and leaves the
  // skeleton empty.
  void SetSkeleton(std::string path);
  void SetSkeletonData(std::shared_ptr<const SkeletonData> data);
  const std::string& skeletonPath() const { return path_; }
  const std::shared_ptr<const SkeletonData>& data() const { return data_; }

  // What loading (and Reinitialize) sets up: the skin and a first animation on track 0.
  const std::string& initialSkin() const { return initialSkin_; }
  void SetInitialSkin(std::string skin) { initialSkin_ = std::move(skin); }
  const std::string& initialAnimation() const { return initialAnimation_; }
  bool initialLoop() const { return initialLoop_; }
  void SetInitialAnimation(std::string name, bool loop) {
    initialAnimation_ = std::move(name);
    initialLoop_ = loop;
  }

  // Tracks. Both return null (after one warning) for an unknown animation.
  TrackEntry* SetAnimation(int track, std::string_view name, bool loop);
  // Queues after the last entry of the track: with delay <= 0 it starts when that entry
  // completes (a one-shot's end, or the end of the loop in progress); with delay > 0 it starts
  // `delay` seconds after that entry started. On an empty track it starts after `delay`.
  TrackEntry* AddAnimation(int track, std::string_view name, bool loop, float delay = 0);
  void ClearTrack(int track);
  void ClearTracks();
  TrackEntry* GetCurrent(int track) const;
  int trackCount() const { return int(tracks_.size()); }

  bool HasAnimation(std::string_view name) const;
  // Seconds; 0 for an unknown animation.
  float AnimationDuration(std::string_view name) const;

  // Skins: attachments are looked up in the current skin, then in "default".
  bool SetSkin(std::string_view name);
  const std::string& skinName() const;

  // Drops the held last frames of ended one-shots and shows the setup pose under the tracks
  // that are playing.
  void SetToSetupPose();
  // Starts over: every track dropped without callbacks, every skeleton listener removed, the
  // initial skin, the setup pose, then the initial animation (if any).
  void Reinitialize();

  // Bones and slots.
  SkeletonBone* FindBone(std::string_view name);
  const SkeletonBone* FindBone(std::string_view name) const;
  // Skeleton space (bone world values) to the scene's world space.
  Affine2D skeletonToWorld() const;
  // Skeleton units per local unit of the object: 1, or 100 inside a UI canvas.
  float unitScale() const;
  Vector3 BoneWorldPosition(const SkeletonBone& bone) const;
  float BoneWorldRotation(const SkeletonBone& bone) const;
  const std::vector<SkeletonBone>& bones() const { return bones_; }
  const std::vector<SkeletonSlot>& slots() const { return slots_; }
  // The attachment a slot shows now (null when none or unknown in the skins).
  const SkeletonAttachment* CurrentAttachment(std::string_view slot) const;
  // Changes the attachment a slot shows when no animation keys it ("" hides it).
  bool SetAttachment(std::string_view slot, std::string attachment);

  // Listeners of every entry; ids remove them.
  int AddStartListener(Handler h);
  int AddCompleteListener(Handler h);
  int AddEndListener(Handler h);
  int AddEventListener(EventHandler h);
  void RemoveListener(int id);
  void RemoveAllListeners();

  float timeScale = 1;
  bool useUnscaledTime = false;

  // Drawing.
  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  float alpha() const { return color_.a; }
  void SetAlpha(float a) { color_.a = a; }
  bool rendererEnabled() const { return rendererEnabled_; }
  void SetRendererEnabled(bool on) { rendererEnabled_ = on; }
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int o) { sortingOrder_ = o; }
  int sortingLayer() const { return sortingLayer_; }
  void SetSortingLayer(int l) { sortingLayer_ = l; }
  // Each visible attachment's quad in the object's local space (corners bottom-left,
  // bottom-right, top-right, top-left) with its colour, in draw order.
  void ForEachQuad(const std::function<void(const SkeletonAttachment&, const Vector2 corners[4],
                                            Color)>& fn) const;

  void Update() override;
  void CollectDraw(DrawContext& ctx) override;

 private:
  struct Track {
    std::unique_ptr<TrackEntry> current;
    std::deque<std::unique_ptr<TrackEntry>> queue;
    const SkeletonAnimation* hold = nullptr;  // an ended one-shot's last frame
  };
  enum class Kind { Start, Event, Complete, End };
  struct Pending {
    Kind kind;
    TrackEntry* entry;
    SkeletonEvent event;
  };
  template <typename H>
  struct Listener {
    int id;
    H fn;
  };

  void Load();
  void BuildPose();
  const SkeletonAnimation* Lookup(std::string_view name, const char* what);
  Track& EnsureTrack(int track);
  TrackEntry* NewEntry(int track, const SkeletonAnimation* anim, bool loop);
  void StartEntry(Track& tr, TrackEntry* e);
  void EndEntry(Track& tr);
  void DropQueue(Track& tr);
  void AdvanceTrack(Track& tr, int64_t dtUs);
  void QueueSpan(TrackEntry* e, int64_t a, int64_t b, bool inclusive);
  void ApplyPose();
  void ApplyAnimation(const SkeletonAnimation& anim, int64_t t);
  void UpdateWorld();
  void Drain();
  const SkeletonAttachment* Resolve(int slot, const std::string& name) const;
  void WarnOnce(const std::string& key, const std::string& message);

  std::string path_;
  std::shared_ptr<const SkeletonData> data_;
  std::string initialSkin_;
  std::string initialAnimation_;
  bool initialLoop_ = true;

  const SkeletonSkin* skin_ = nullptr;
  std::vector<SkeletonBone> bones_;
  std::vector<SkeletonSlot> slots_;
  std::vector<std::string> setupAttachments_;
  std::vector<Track> tracks_;
  std::vector<std::unique_ptr<TrackEntry>> retired_;
  std::vector<Pending> pending_;
  bool draining_ = false;
  size_t dropUntil_ = 0;  // reports before this index are dropped (Reinitialize while draining)

  std::vector<Listener<Handler>> onStart_, onComplete_, onEnd_;
  std::vector<Listener<EventHandler>> onEvent_;
  int nextListenerId_ = 1;
  std::set<std::string, std::less<>> warned_;

  Color color_ = Color::white();
  bool rendererEnabled_ = true;
  int sortingOrder_ = 0;
  int sortingLayer_ = 0;
};

}  // namespace engine
