#pragma once
// A skeleton file: bones, slots, skins and animations, read from a JSON resource
// ("Anim/Skeletons/Girl" is Anim/Skeletons/Girl.json under an asset root) and shared by every
// Skeleton that names it. Lengths are in the object's local units, angles in degrees
// (counter-clockwise), times in seconds.
//
//   {"bones": [{"name": "root"},
//              {"name": "head", "parent": "root", "x": 0, "y": 1.2, "rotation": 0,
//               "scaleX": 1, "scaleY": 1}],                       (parents before children)
//    "slots": [{"name": "head", "bone": "head", "attachment": "head",
//               "color": [1, 1, 1, 1]}],                          (file order = draw order)
//    "skins": {"default": {"head": {"head": {"sprite": "Img/Girl/Head", "x": 0, "y": 0,
//                                            "rotation": 0, "scaleX": 1, "scaleY": 1,
//                                            "width": 1, "height": 1}}},
//              "flea2": {...}},                                   (skin → slot → attachment)
//    "events": {"use": {"int": 0, "float": 0, "string": ""}},     (optional defaults)
//    "animations": {"static": {
//        "duration": 1,                                           (default: the last key)
//        "bones": {"head": {"translate": [{"time": 0, "x": 0, "y": 0, "curve": "stepped"}],
//                           "rotate": [{"time": 0, "angle": 0}],
//                           "scale": [{"time": 0, "x": 1, "y": 1}]}},
//        "slots": {"head": {"attachment": [{"time": 0.5, "name": "head2"}],  (null hides)
//                           "color": [{"time": 0, "color": [1, 1, 1, 1]}]}},
//        "events": [{"time": 0.4, "name": "use", "int": 1, "float": 0.5, "string": "x"}]}}}
//
// An attachment is a sprite drawn centred on its offset from its bone; "width" and "height"
// default to the sprite's own size in units. Keyed translations add to the bone's setup values,
// rotations add to its setup angle (the shorter way round between keys), scales multiply its
// setup scale. Each key's "curve" shapes the way to the next key (see AnimCurve). Before a
// timeline's first key it holds that key's value; an attachment timeline changes nothing
// before its first key.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/anim/AnimCurve.h"
#include "engine/core/Math.h"

namespace engine {

class Sprite;

struct SkeletonBoneData {
  std::string name;
  int parent = -1;
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

struct SkeletonSlotData {
  std::string name;
  int bone = 0;
  std::string attachment;  // empty: nothing shown
  Color color = Color::white();
};

struct SkeletonAttachment {
  std::string name;
  std::string spritePath;
  std::shared_ptr<Sprite> sprite;  // null when the sprite could not be loaded (one error)
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
  float width = 0, height = 0;
};

struct SkeletonSkin {
  std::string name;
  // Per slot index: attachment name → attachment.
  std::vector<std::unordered_map<std::string, SkeletonAttachment>> slots;
  const SkeletonAttachment* Find(int slot, const std::string& name) const;
};

// An event as listeners receive it.
struct SkeletonEvent {
  std::string name;
  float time = 0;
  int intValue = 0;
  float floatValue = 0;
  std::string stringValue;
};

struct SkeletonBoneKey {
  int64_t timeUs = 0;
  float a = 0, b = 0;  // x, y (translate, scale) or angle (rotate)
  AnimCurve curve;
};

struct SkeletonBoneTimeline {
  enum class Kind { Translate, Rotate, Scale };
  int bone = 0;
  Kind kind = Kind::Translate;
  std::vector<SkeletonBoneKey> keys;
};

struct SkeletonAttachmentKey {
  int64_t timeUs = 0;
  std::string name;  // empty: hide
};

struct SkeletonAttachmentTimeline {
  int slot = 0;
  std::vector<SkeletonAttachmentKey> keys;
};

struct SkeletonColorKey {
  int64_t timeUs = 0;
  Color color;
  AnimCurve curve;
};

struct SkeletonColorTimeline {
  int slot = 0;
  std::vector<SkeletonColorKey> keys;
};

struct SkeletonEventKey {
  int64_t timeUs = 0;
  SkeletonEvent event;
};

struct SkeletonAnimation {
  std::string name;
  int64_t durationUs = 0;
  std::vector<SkeletonBoneTimeline> bones;
  std::vector<SkeletonAttachmentTimeline> attachments;
  std::vector<SkeletonColorTimeline> colors;
  std::vector<SkeletonEventKey> events;  // by time
};

class SkeletonData {
 public:
  // Loads (and caches) a skeleton by resource path; throws ResourceError naming the path when
  // it is missing or malformed. Attachment sprites that do not exist log one error each and
  // draw nothing.
  static std::shared_ptr<const SkeletonData> Load(std::string_view path);
  static std::shared_ptr<const SkeletonData> Parse(std::string_view json, std::string path);
  static void ClearCache();

  const std::string& path() const { return path_; }
  const std::vector<SkeletonBoneData>& bones() const { return bones_; }
  const std::vector<SkeletonSlotData>& slots() const { return slots_; }
  const std::vector<SkeletonSkin>& skins() const { return skins_; }
  const std::vector<SkeletonAnimation>& animations() const { return animations_; }
  int FindBone(std::string_view name) const;
  int FindSlot(std::string_view name) const;
  const SkeletonSkin* FindSkin(std::string_view name) const;
  const SkeletonSkin* defaultSkin() const { return FindSkin("default"); }
  const SkeletonAnimation* FindAnimation(std::string_view name) const;

 private:
  std::string path_;
  std::vector<SkeletonBoneData> bones_;
  std::vector<SkeletonSlotData> slots_;
  std::vector<SkeletonSkin> skins_;
  std::vector<SkeletonAnimation> animations_;
};

}  // namespace engine
