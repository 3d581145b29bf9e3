#pragma once
// The state machine an Animator runs, read from a JSON resource ("Anim/Controllers/Candy" is
// Anim/Controllers/Candy.json under an asset root). Shared by every animator that names it.
//
//   {"parameters": [{"name": "show", "type": "trigger"},
//                   {"name": "open", "type": "bool", "default": false},
//                   {"name": "level", "type": "int", "default": 0},
//                   {"name": "power", "type": "float", "default": 0.5}],
//    "defaultState": "Idle",                       (default: the first state)
//    "states": [{"name": "Idle", "speed": 1, "clip": {...} or "Anim/Clips/Pulse"}, ...],
//    "transitions": [{"from": "Any", "to": "Show", "conditions": [{"param": "show"}]},
//                    {"from": "Show", "to": "Idle", "hasExitTime": true, "exitTime": 1}]}
//
// A clip (inline, or its own JSON resource named by path):
//   {"length": 0.5, "loop": false,
//    "curves": [{"path": "" (this object) or "Panel/Icon" (a child), "property": "scale",
//                "keys": [{"time": 0, "value": [1, 1], "curve": "OutQuad"},
//                         {"time": 0.5, "value": [1.2, 1.2]}]}],
//    "events": [{"time": 0.25, "name": "pop"}]}
// Properties: "position" ([x, y] keeps z, or [x, y, z]), "positionX", "positionY", "positionZ",
// "anchoredPosition" (UI), "scale" (a number for x and y, [x, y] or [x, y, z]), "scaleX",
// "scaleY", "rotation" (z degrees), "alpha" and "color" (canvas group, UI graphic, sprite
// renderer or skeleton on the target, the first found), "sprite" (a sprite resource path; the
// target's sprite renderer), "active" (true/false). Sprite and active keys hold until the next
// key; numbers move along each key's "curve" (see AnimCurve) to the next key. Before the first
// key a curve holds its first value, after the last key its last one.
//
// Transition conditions: {"param": "show"} (a trigger is set, or a bool is true),
// {"param": "open", "value": false} (a bool equals), {"param": "level", "greater": 2},
// {"param": "level", "less": 2}, {"param": "level", "equals": 2},
// {"param": "level", "notEqual": 2} (ints and floats). Every condition must hold; with
// "hasExitTime" the state must also have reached "exitTime" (normalized: 1 is the clip's end;
// a looping state checks each loop). "from": "Any" transitions are tried before the current
// state's own, each list in file order; "canTransitionToSelf" (default true) lets an "Any"
// transition restart the state it leads to. Transitions are instant (duration 0). A transition
// needs a condition or an exit time.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimCurve.h"

namespace engine {

class Sprite;

enum class AnimParamType { Trigger, Bool, Int, Float };

struct AnimParam {
  std::string name;
  AnimParamType type = AnimParamType::Trigger;
  float defaultValue = 0;  // bools 0/1, ints whole numbers
};

struct AnimKey {
  int64_t timeUs = 0;
  float values[4] = {0, 0, 0, 0};
  int count = 0;                   // numbers in `values`
  std::shared_ptr<Sprite> sprite;  // "sprite" keys
  AnimCurve curve;                 // towards the next key
};

struct AnimPropertyCurve {
  std::string path;      // child path from the animator's object ("" = the object itself)
  std::string property;  // "scale", "alpha", …
  bool stepped = false;  // sprite and active keys never blend
  std::vector<AnimKey> keys;
};

struct AnimClipEvent {
  int64_t timeUs = 0;
  std::string name;
};

struct AnimClip {
  std::string name;
  int64_t lengthUs = 0;
  bool loop = false;
  std::vector<AnimPropertyCurve> curves;
  std::vector<AnimClipEvent> events;  // by time
};

struct AnimState {
  std::string name;
  float speed = 1;
  std::shared_ptr<const AnimClip> clip;  // never null (an empty clip of length 0 when absent)
};

enum class AnimConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimCondition {
  int param = 0;
  AnimConditionMode mode = AnimConditionMode::If;
  float threshold = 0;
};

struct AnimTransition {
  int from = -1;  // -1: any state
  int to = 0;
  std::vector<AnimCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1;
  bool canTransitionToSelf = true;
};

class AnimatorController {
 public:
  // Loads (and caches) a controller by resource path; throws ResourceError naming the path
  // when it is missing or malformed.
  static std::shared_ptr<const AnimatorController> Load(std::string_view path);
  // Parses controller text; `path` names it in errors and resolves nothing.
  static std::shared_ptr<const AnimatorController> Parse(std::string_view json, std::string path);
  static void ClearCache();

  const std::string& path() const { return path_; }
  const std::vector<AnimParam>& parameters() const { return params_; }
  const std::vector<AnimState>& states() const { return states_; }
  const std::vector<AnimTransition>& transitions() const { return transitions_; }
  int defaultState() const { return defaultState_; }
  int FindState(std::string_view name) const;
  int FindParameter(std::string_view name) const;

 private:
  std::string path_;
  std::vector<AnimParam> params_;
  std::vector<AnimState> states_;
  std::vector<AnimTransition> transitions_;
  int defaultState_ = 0;
};

}  // namespace engine
