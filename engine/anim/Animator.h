#pragma once
// A state machine that plays keyed clips on its object and its children, driven by named
// parameters (triggers, bools, ints, floats). The controller is a JSON resource (see
// AnimatorController for the format).
//
//   auto* anim = go->GetComponent<engine::Animator>();
//   anim->SetTrigger("hide");
//   anim->SetBool("show", true);
//
// Timing. The animator advances in its Update by the frame's scaled delta (Time::deltaUs)
// times `speed` times the state's speed, in integer microseconds, so keys, events and exit
// times land on exact frames of the 60 fps virtual clock. A state entered during frame F
// (Play, or a transition) is at its start time in frame F and one frame's delta further in
// F + 1. Each Update: advance the current state (firing its clip events and state-end
// listeners), then take at most one transition ("Any" transitions first, then the state's own,
// in file order), then write the state's keyed values at its current time. A transition's
// triggers are consumed when it is taken; a trigger nobody consumes stays set.
//
// Listeners. Event listeners get each clip event's name when the state's time passes the
// event's time (an event at time 0 fires as the state starts; a looping state fires its events
// every loop). State-end listeners get the state's name when a one-shot state reaches the end
// of its clip (once) and when a looping state completes each loop. Listeners may call back
// into the animator (Play, SetTrigger); a Play from a listener stops the remaining events of
// the old state.
//
// Unknown names. SetTrigger, SetBool, … with a parameter the controller lacks (or of another
// type), and Play with an unknown state, log one warning per name and change nothing.
//
// Disable. When the animator (or its object) is switched off and on again it starts over in
// the default state with every parameter at its default, unless keepAnimatorStateOnDisable is
// set. The values it wrote to its targets stay as they were.

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Sprite;

// A value being written to a target by a clip: numbers (1 to 4), or a sprite.
struct AnimValue {
  float v[4] = {0, 0, 0, 0};
  int count = 0;
  const std::shared_ptr<Sprite>* sprite = nullptr;  // for "sprite" curves
};

class Animator : public Component {
 public:
  // Writes `value` of `property` to `target`; returns false when this setter does not apply
  // (the target lacks the component it writes), so the next one registered for the property
  // is tried.
  using PropertySetter = std::function<bool(GameObject& target, const AnimValue& value)>;

  Animator();
  ~Animator() override;
  const char* typeName() const override { return "Animator"; }

  // The controller by resource path, loaded at once (and cached). A missing or broken
  // controller logs one error and leaves the animator without one (every call then does
  // nothing but warn once).
  void SetController(std::string path);
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const std::string& controllerPath() const { return controllerPath_; }
  const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

  // Parameters.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  bool HasParameter(std::string_view name) const;
  // Whether a trigger is set and not yet consumed.
  bool IsTriggerSet(std::string_view name) const;

  // States.
  void Play(std::string_view stateName, float normalizedTime = 0);
  bool HasState(std::string_view name) const;
  // The current state's name (empty without a controller).
  const std::string& currentStateName() const;
  bool IsName(std::string_view name) const { return currentStateName() == name; }
  // Time in the current state over its clip length (keeps growing past 1; a state of length 0
  // reads 1 once it has updated).
  float normalizedTime() const;
  float stateTime() const { return float(double(timeUs_) / 1e6); }
  float currentClipLength() const;

  float speed() const { return speed_; }
  void SetSpeed(float s) { speed_ = s < 0 ? 0 : s; }
  bool keepAnimatorStateOnDisable() const { return keepStateOnDisable_; }
  void SetKeepAnimatorStateOnDisable(bool keep) { keepStateOnDisable_ = keep; }

  // Listeners; the id removes one.
  int AddEventListener(std::function<void(const std::string& eventName)> listener);
  int AddStateEndListener(std::function<void(const std::string& stateName)> listener);
  void RemoveListener(int id);
  void RemoveAllListeners();

  // Property setters by property name, tried in registration order after the built-in ones.
  static void AddPropertySetter(std::string property, PropertySetter setter);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  struct Listener {
    int id;
    std::function<void(const std::string&)> fn;
  };
  void LoadController();
  void ResetParameters();
  void Enter(int state, int64_t startUs, bool fromUpdate);
  // Advances by `dtUs` firing events and end listeners; false when a listener switched state or
  // destroyed the animator.
  bool Advance(int64_t dtUs, bool inclusive);
  void TakeTransition();
  bool ConditionsHold(const AnimTransition& t) const;
  bool ExitTimeReached(const AnimTransition& t) const;
  void ApplyPose();
  bool Fire(std::vector<Listener>& list, const std::string& text);
  void Compact(std::vector<Listener>& list) const;
  int Param(std::string_view name, AnimParamType type, const char* what) const;
  void WarnOnce(const std::string& key, const std::string& message) const;
  GameObject* Target(size_t curve);
  int64_t StateLengthUs() const;

  std::string controllerPath_;
  std::shared_ptr<const AnimatorController> controller_;
  std::vector<float> params_;
  std::vector<bool> triggers_;
  int state_ = -1;
  int64_t timeUs_ = 0;
  int64_t prevTimeUs_ = 0;  // before this frame's advance (exit-time crossings)
  bool fresh_ = false;      // entered outside Update: the next advance includes the start time
  int enteredFrame_ = -1;
  uint64_t stateSerial_ = 0;
  float speed_ = 1;
  bool keepStateOnDisable_ = false;
  bool wasDisabled_ = false;
  int firing_ = 0;
  std::vector<Listener> eventListeners_, endListeners_;
  int nextListenerId_ = 1;
  std::vector<Ref<GameObject>> targets_;  // per curve of the current state's clip
  std::vector<bool> targetLooked_;
  // Per curve of the current state's clip: the setters of its property (null: none), looked
  // up once while no setter has been added since.
  std::vector<const std::vector<PropertySetter>*> setterLists_;
  std::vector<bool> setterLooked_;
  uint64_t settersSeen_ = 0;
  mutable std::set<std::string, std::less<>> warned_;
};

}  // namespace engine
