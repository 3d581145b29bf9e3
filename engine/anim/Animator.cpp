/*
 * Plays a controller's state machine on a game object and its children. Each Update moves the
 * state's clock, firing clip events and end listeners on the way, then takes at most one
 * transition, then writes the sampled curves through property setters that are looked up by name.
 * Every state change goes through Enter, which raises stateSerial_. Listeners and setters are
 * outside code that may switch the state, or in a listener's case destroy the animator, so Fire
 * and ApplyPose compare the serial after calling them and stop when it has moved. Parameters set
 * from outside wait in params_ and triggers_ until a transition reads them.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/anim/ClipTime.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/res/ResourceError.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

using Setters = std::map<std::string, std::vector<Animator::PropertySetter>, std::less<>>;

// One value sets x and y alike and keeps z: 1.2 on a scale of (1, 1, 1) gives (1.2, 1.2, 1). The
// position setter differs: there a single value changes x alone.
Vector3 WithXY(Vector3 base, const AnimValue& v) {
  if (v.count >= 3) return {v.v[0], v.v[1], v.v[2]};
  if (v.count == 2) return {v.v[0], v.v[1], base.z};
  return {v.v[0], v.v[0], base.z};
}

// Changes the first match only, in this order; an object with both a CanvasGroup and a Graphic
// fades through the group. Sprites and skeletons keep alpha inside their colour, so the colour is
// read, changed and written back.
bool SetAlpha(GameObject& go, float a) {
  if (auto* g = go.GetComponent<CanvasGroup>()) {
    g->SetAlpha(a);
    return true;
  }
  if (auto* g = go.GetComponent<Graphic>()) {
    g->SetAlpha(a);
    return true;
  }
  if (auto* s = go.GetComponent<SpriteRenderer>()) {
    Color c = s->color();
    c.a = a;
    s->SetColor(c);
    return true;
  }
  if (auto* s = go.GetComponent<Skeleton>()) {
    Color c = s->color();
    c.a = a;
    s->SetColor(c);
    return true;
  }
  return false;
}

// Three values mean alpha 1, so on a sprite or skeleton such a curve overwrites the alpha left by
// an "alpha" curve earlier in the same clip. With fewer than three it returns false, which ends in
// a warning.
bool SetColor(GameObject& go, const AnimValue& v) {
  if (v.count < 3) return false;
  Color c{v.v[0], v.v[1], v.v[2], v.count >= 4 ? v.v[3] : 1.0f};
  if (auto* g = go.GetComponent<Graphic>()) {
    g->SetColor(c);
  } else if (auto* r = go.GetComponent<SpriteRenderer>()) {
    r->SetColor(c);
  } else if (auto* k = go.GetComponent<Skeleton>()) {
    k->SetColor(c);
  } else {
    return false;
  }
  return true;
}

// A setter returns false when it can't act on the object, and the next one in the property's list
// gets a try. Built-ins come first in their lists, so a setter added for "rotation", whose
// built-in never refuses, isn't reached.
Setters MakeBuiltIns() {
  Setters s;
  s["position"].push_back([](GameObject& go, const AnimValue& v) {
    Transform* t = go.transform();
    Vector3 p = t->localPosition();
    t->SetLocalPosition(v.count >= 3 ? Vector3{v.v[0], v.v[1], v.v[2]}
                                     : Vector3{v.v[0], v.count >= 2 ? v.v[1] : p.y, p.z});
    return true;
  });
  for (int axis = 0; axis < 3; ++axis) {
    static const char* const kNames[] = {"positionX", "positionY", "positionZ"};
    s[kNames[axis]].push_back([axis](GameObject& go, const AnimValue& v) {
      // Reads the position back before changing one axis, so separate X and Y curves add up and
      // don't undo each other.
      Vector3 p = go.transform()->localPosition();
      (axis == 0 ? p.x : axis == 1 ? p.y : p.z) = v.v[0];
      go.transform()->SetLocalPosition(p);
      return true;
    });
  }
  s["anchoredPosition"].push_back([](GameObject& go, const AnimValue& v) {
    // The anchored position exists only on a RectTransform; elsewhere the property counts as not
    // animatable.
    auto* rt = dynamic_cast<RectTransform*>(go.transform());
    if (!rt) return false;
    rt->SetAnchoredPosition({v.v[0], v.count >= 2 ? v.v[1] : rt->anchoredPosition().y});
    return true;
  });
  s["scale"].push_back([](GameObject& go, const AnimValue& v) {
    go.transform()->SetLocalScale(WithXY(go.transform()->localScale(), v));
    return true;
  });
  for (int axis = 0; axis < 2; ++axis) {
    static const char* const kNames[] = {"scaleX", "scaleY"};
    s[kNames[axis]].push_back([axis](GameObject& go, const AnimValue& v) {
      Vector3 sc = go.transform()->localScale();
      (axis == 0 ? sc.x : sc.y) = v.v[0];
      go.transform()->SetLocalScale(sc);
      return true;
    });
  }
  s["rotation"].push_back([](GameObject& go, const AnimValue& v) {
    go.transform()->SetLocalRotationZ(v.v[0]);
    return true;
  });
  s["alpha"].push_back([](GameObject& go, const AnimValue& v) { return SetAlpha(go, v.v[0]); });
  s["color"].push_back([](GameObject& go, const AnimValue& v) { return SetColor(go, v); });
  s["sprite"].push_back([](GameObject& go, const AnimValue& v) {
    auto* r = go.GetComponent<SpriteRenderer>();
    if (!r || !v.sprite) return false;
    r->SetSprite(*v.sprite);
    return true;
  });
  s["active"].push_back([](GameObject& go, const AnimValue& v) {
    // A curve blended from 0 to 1 switches halfway. The call is made only on a real change, since
    // it can disable and enable this very animator.
    bool on = v.v[0] >= 0.5f;
    if (go.activeSelf() != on) go.SetActive(on);
    return true;
  });
  return s;
}

// Created on first use and never deleted, so the table stays valid during program exit. Map nodes
// don't move when others are added, which lets animators keep pointers to the lists.
Setters& PropertySetters() {
  static auto* s = new Setters(MakeBuiltIns());
  return *s;
}

// Moves on with every setter added: lists looked up before may be incomplete.
uint64_t g_settersAdded = 1;

// The value of a curve at clip-local time `t`.
AnimValue Sample(const AnimPropertyCurve& c, int64_t t) {
  // Needs at least one key, sorted by time. Finds the last key at or before `t`, so of two keys at
  // the same time the later one wins.
  AnimValue out;
  const auto& keys = c.keys;
  size_t i = 0;
  while (i + 1 < keys.size() && keys[i + 1].timeUs <= t) ++i;
  const AnimKey& a = keys[i];
  out.count = a.count;
  for (int k = 0; k < 4; ++k) out.v[k] = a.values[k];
  // Points into the clip's key, so it is valid only as long as the clip. Sprites don't blend: the
  // earlier key's is used until the next key.
  out.sprite = &a.sprite;
  // Holds the key's value before the first key, exactly on a key and after the last one.
  if (c.stepped || t <= a.timeUs || i + 1 >= keys.size()) return out;
  const AnimKey& b = keys[i + 1];
  // Keys with different value counts can't be blended, so the earlier one is held.
  if (b.timeUs <= a.timeUs || a.count != b.count) return out;
  // Keys of 0 at 0 us and 10 at 500000 us, linear, give f = 0.25 and a value of 2.5 at 125000 us.
  // An overshooting curve may put f outside 0..1.
  float f = a.curve.Apply(float(double(t - a.timeUs) / double(b.timeUs - a.timeUs)));
  for (int k = 0; k < a.count; ++k) out.v[k] = a.values[k] + (b.values[k] - a.values[k]) * f;
  return out;
}

// A factor of 1 skips floating point altogether, and zero or below stops the clock, so time never
// runs backwards. Otherwise it rounds: 16667 us at 1.5 gives 25001.
int64_t Scaled(int64_t us, double factor) {
  if (factor == 1.0) return us;
  if (factor <= 0) return 0;
  return int64_t(std::llround(double(us) * factor));
}

}  // namespace

Animator::Animator() = default;
Animator::~Animator() = default;

void Animator::AddPropertySetter(std::string property, PropertySetter setter) {
  PropertySetters()[std::move(property)].push_back(std::move(setter));
  // Makes every animator look its setters up again at its next pose, including properties that had
  // none before.
  ++g_settersAdded;
}

void Animator::SetController(std::string path) {
  controllerPath_ = std::move(path);
  LoadController();
}

// A null controller leaves the animator idle without touching state_, so code that uses the state
// has to test controller_ first.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  controllerPath_ = controller_ ? controller_->path() : std::string();
  ResetParameters();
  if (controller_) Enter(controller_->defaultState(), 0, false);
}

void Animator::LoadController() {
  controller_.reset();
  // Cleared before loading, so a failed load, which is logged and not thrown on, leaves no state
  // behind.
  state_ = -1;
  if (!controllerPath_.empty()) {
    try {
      controller_ = AnimatorController::Load(controllerPath_);
    } catch (const ResourceError& e) {
      Log::Error(std::string("Animator on \"") + (gameObject() ? gameObject()->path() : "") +
                 "\": " + e.what());
    }
  }
  ResetParameters();
  if (controller_) Enter(controller_->defaultState(), 0, false);
}

// params_ and triggers_ run parallel to the controller's parameter list and share its indices.
// Numbers and bools are all held as floats; triggers start unset whatever their default.
void Animator::ResetParameters() {
  params_.clear();
  triggers_.clear();
  if (!controller_) return;
  for (const AnimParam& p : controller_->parameters()) params_.push_back(p.defaultValue);
  triggers_.assign(params_.size(), false);
}

void Animator::OnEnable() {
  // The first enable changes nothing, as no disable came before it. After a disable the machine
  // starts over, unless it was told to keep its state.
  if (wasDisabled_ && !keepStateOnDisable_ && controller_) {
    ResetParameters();
    Enter(controller_->defaultState(), 0, false);
  }
  wasDisabled_ = false;
}

void Animator::OnDisable() {
  wasDisabled_ = true;
}

void Animator::WarnOnce(const std::string& key, const std::string& message) const {
  // insert reports whether the key is new, so a repeated problem is logged once. An empty message
  // marks the key silently.
  if (!warned_.insert(key).second || message.empty()) return;
  Log::Warning(message);
}

// Gives the parameter's index, or -1 with a warning when there is no controller, no such name or
// another type. Callers must test for -1 before indexing.
int Animator::Param(std::string_view name, AnimParamType type, const char* what) const {
  if (!controller_) {
    // Play uses the same key, so a missing controller is reported once and not once for each kind
    // of call.
    WarnOnce("\x02" + controllerPath_,
             "Animator on \"" + (gameObject() ? gameObject()->path() : std::string()) +
                 "\" has no controller; " + what + " \"" + std::string(name) + "\" ignored");
    return -1;
  }
  int i = controller_->FindParameter(name);
  if (i < 0 || controller_->parameters()[i].type != type) {
    // Indexed by the AnimParamType value, so the names must stay in the enum's order.
    static const char* const kTypes[] = {"trigger", "bool", "int", "float"};
    WarnOnce(std::string(what) + ":" + std::string(name),
             "Animator \"" + controller_->path() + "\" has no " + kTypes[int(type)] +
                 " parameter \"" + std::string(name) + "\"");
    return -1;
  }
  return i;
}

void Animator::SetTrigger(std::string_view name) {
  int i = Param(name, AnimParamType::Trigger, "trigger");
  // Stays set until a transition that names it is taken or ResetTrigger clears it; setting it
  // twice counts once.
  if (i >= 0) triggers_[i] = true;
}

void Animator::ResetTrigger(std::string_view name) {
  int i = Param(name, AnimParamType::Trigger, "trigger");
  if (i >= 0) triggers_[i] = false;
}

// Asks without warning. For a parameter of another type the answer is false, as its flag is never
// raised.
bool Animator::IsTriggerSet(std::string_view name) const {
  int i = controller_ ? controller_->FindParameter(name) : -1;
  return i >= 0 && triggers_[i];
}

void Animator::SetBool(std::string_view name, bool value) {
  int i = Param(name, AnimParamType::Bool, "bool");
  if (i >= 0) params_[i] = value ? 1.0f : 0.0f;
}

bool Animator::GetBool(std::string_view name) const {
  int i = Param(name, AnimParamType::Bool, "bool");
  return i >= 0 && params_[i] != 0;
}

void Animator::SetInteger(std::string_view name, int value) {
  int i = Param(name, AnimParamType::Int, "int");
  // A float holds whole numbers exactly up to 16777216 in size.
  if (i >= 0) params_[i] = float(value);
}

int Animator::GetInteger(std::string_view name) const {
  int i = Param(name, AnimParamType::Int, "int");
  return i >= 0 ? int(params_[i]) : 0;
}

void Animator::SetFloat(std::string_view name, float value) {
  int i = Param(name, AnimParamType::Float, "float");
  if (i >= 0) params_[i] = value;
}

float Animator::GetFloat(std::string_view name) const {
  int i = Param(name, AnimParamType::Float, "float");
  return i >= 0 ? params_[i] : 0.0f;
}

bool Animator::HasParameter(std::string_view name) const {
  return controller_ && controller_->FindParameter(name) >= 0;
}

bool Animator::HasState(std::string_view name) const {
  return controller_ && controller_->FindState(name) >= 0;
}

const std::string& Animator::currentStateName() const {
  static const std::string kNone;
  if (!controller_ || state_ < 0) return kNone;
  return controller_->states()[state_].name;
}

int64_t Animator::StateLengthUs() const {
  if (!controller_ || state_ < 0) return 0;
  return controller_->states()[state_].clip->lengthUs;
}

float Animator::currentClipLength() const {
  return float(double(StateLengthUs()) / 1e6);
}

float Animator::normalizedTime() const {
  int64_t len = StateLengthUs();
  // A clip with no length has no fraction: it reads 0 until its first update and 1 from then on.
  if (len <= 0) return fresh_ ? 0.0f : 1.0f;
  // Not limited to 1: 1.5 s into a 1 s clip gives 1.5, and for a looping clip the whole part
  // counts finished loops.
  return float(double(timeUs_) / double(len));
}

void Animator::Play(std::string_view stateName, float normalizedTime) {
  if (!controller_) {
    WarnOnce("\x02" + controllerPath_,
             "Animator on \"" + (gameObject() ? gameObject()->path() : std::string()) +
                 "\" has no controller; state \"" + std::string(stateName) + "\" not played");
    return;
  }
  int s = controller_->FindState(stateName);
  if (s < 0) {
    WarnOnce(
        "state:" + std::string(stateName),
        "Animator \"" + controller_->path() + "\" has no state \"" + std::string(stateName) + "\"");
    return;
  }
  if (normalizedTime < 0) normalizedTime = 0;
  int64_t len = controller_->states()[s].clip->lengthUs;
  // Restarts the state even when it is already playing. 0.25 of a 2 s clip starts at 500000 us.
  Enter(s, int64_t(std::llround(double(len) * normalizedTime)), false);
}

void Animator::Enter(int state, int64_t startUs, bool fromUpdate) {
  state_ = state;
  timeUs_ = prevTimeUs_ = startUs;
  enteredFrame_ = Time::frameCount();
  // Tells a Fire or ApplyPose further up the call stack that its state is gone.
  ++stateSerial_;
  size_t curves = controller_->states()[state].clip->curves.size();
  // The caches are indexed by curve, so they belong to one clip and must be sized again for each
  // state.
  targets_.assign(curves, Ref<GameObject>());
  targetLooked_.assign(curves, false);
  setterLists_.assign(curves, nullptr);
  setterLooked_.assign(curves, false);
  settersSeen_ = g_settersAdded;
  // Makes the next Update count events at the start time itself as well.
  fresh_ = true;
  if (fromUpdate) {
    // Entered by a transition: the start-time events fire now; the next frame advances.
    fresh_ = false;
    // A false result means that a listener changed the state or destroyed the animator, so no
    // member may be touched after it.
    if (!Advance(0, true)) return;
  }
  ApplyPose();
}

bool Animator::Fire(std::vector<Listener>& list, const std::string& text) {
  const uint64_t serial = stateSerial_;
  // Outlives the animator, so it can still be asked after a listener has destroyed it.
  auto life = this->life();
  ++firing_;
  // Walks by index and reads the size each time, because a listener may add others and move the
  // vector's storage; those added are called in this same round.
  for (size_t i = 0; i < list.size(); ++i) {
    if (!list[i].fn) continue;
    auto fn = list[i].fn;  // the listener may remove itself
    fn(text);
    // Leaves before firing_ is lowered, as that member is gone too.
    if (!life->alive) return false;
    // The controller is tested as well because setting it to null doesn't raise the serial.
    if (serial != stateSerial_ || !controller_) {
      --firing_;
      return false;
    }
  }
  --firing_;
  return true;
}

void Animator::Compact(std::vector<Listener>& list) const {
  // While any Fire is running, erasing would shift the entries under its index.
  if (firing_ > 0) return;
  list.erase(std::remove_if(list.begin(), list.end(), [](const Listener& l) { return !l.fn; }),
             list.end());
}

bool Animator::Advance(int64_t dtUs, bool inclusive) {
  const AnimState& st = controller_->states()[state_];
  const AnimClip& clip = *st.clip;
  // Kept for ExitTimeReached, which compares the clock before and after this step.
  prevTimeUs_ = timeUs_;
  const int64_t from = timeUs_;
  // The clock moves before any listener runs, so a listener that reads normalizedTime gets the end
  // of the step and not the event's own time.
  timeUs_ += dtUs;
  const std::string stateName = st.name;  // the state may change inside a listener
  bool alive = true;
  WalkClipTime(
      from, timeUs_, clip.lengthUs, clip.loop, inclusive,
      [&](int64_t a, int64_t b, bool incl) {
        for (const AnimClipEvent& e : clip.events) {
          // Ending here is right only while the clip's events are sorted by time.
          if (e.timeUs > b) break;
          // An event exactly at `a` already fired at the end of the last step, so it counts only
          // when the start is included. One exactly at `b` fires now.
          if (e.timeUs < a || (e.timeUs == a && !incl)) continue;
          if (!Fire(eventListeners_, e.name)) return alive = false;
        }
        return true;
      },
      [&]() {
        if (!Fire(endListeners_, stateName)) return alive = false;
        return true;
      });
  return alive;
}

// All conditions must hold, and an empty list does. Greater and Less are strict.
bool Animator::ConditionsHold(const AnimTransition& t) const {
  for (const AnimCondition& c : t.conditions) {
    const AnimParam& p = controller_->parameters()[c.param];
    float v = params_[c.param];
    switch (c.mode) {
      case AnimConditionMode::If:
        // A trigger is judged by its flag and other types by their value, where anything but 0
        // holds.
        if (p.type == AnimParamType::Trigger ? !triggers_[c.param] : v == 0) return false;
        break;
      case AnimConditionMode::IfNot:
        if (v != 0) return false;
        break;
      case AnimConditionMode::Greater:
        if (!(v > c.threshold)) return false;
        break;
      case AnimConditionMode::Less:
        if (!(v < c.threshold)) return false;
        break;
      case AnimConditionMode::Equals:
        if (v != c.threshold) return false;
        break;
      case AnimConditionMode::NotEqual:
        if (v == c.threshold) return false;
        break;
    }
  }
  return true;
}

bool Animator::ExitTimeReached(const AnimTransition& t) const {
  const AnimClip& clip = *controller_->states()[state_].clip;
  if (clip.lengthUs <= 0) return true;
  const int64_t exitUs = int64_t(std::llround(double(clip.lengthUs) * t.exitTime));
  // The clock runs on past the end of a clip that doesn't loop, so an exit time above 1 is reached
  // too, and once reached it stays so.
  if (!clip.loop) return timeUs_ >= exitUs;
  // Looping: the exit point of some loop was crossed this frame (exitTime, exitTime + 1, …).
  if (timeUs_ < exitUs) return false;
  if (prevTimeUs_ < exitUs) return true;
  // Counts the exit points passed before and after the step. For a 1000000 us loop with exitTime
  // 0.75, going from 1700000 to 1760000 moves the count from 0 to 1, so it is reached. If the
  // other conditions fail in that frame, the transition waits for the next loop's crossing.
  const int64_t frac = exitUs % clip.lengthUs;
  const int64_t k0 = (prevTimeUs_ - frac) / clip.lengthUs;
  const int64_t k1 = (timeUs_ - frac) / clip.lengthUs;
  return k1 > k0;
}

void Animator::TakeTransition() {
  const auto& ts = controller_->transitions();
  // Transitions from any state (from == -1) go first, then those of the current state; within a
  // pass the list order decides.
  for (int pass = 0; pass < 2; ++pass) {
    for (const AnimTransition& t : ts) {
      if (pass == 0 ? t.from != -1 : t.from != state_) continue;
      if (t.from == -1 && !t.canTransitionToSelf && t.to == state_) continue;
      if (!ConditionsHold(t)) continue;
      if (t.hasExitTime && !ExitTimeReached(t)) continue;
      // Only the transition taken uses up its triggers. They are cleared before Enter because a
      // listener called in there may set one again, and clearing later would lose it.
      for (const AnimCondition& c : t.conditions)
        if (controller_->parameters()[c.param].type == AnimParamType::Trigger)
          triggers_[c.param] = false;
      Enter(t.to, 0, true);
      return;
    }
  }
}

// Finds the object a curve drives, once per state entry. A path that found nothing isn't searched
// again until the next Enter, and the same goes for a target destroyed since.
GameObject* Animator::Target(size_t curve) {
  if (curve >= targets_.size()) return nullptr;
  if (GameObject* go = targets_[curve].get()) return go;
  if (targetLooked_[curve]) return nullptr;
  targetLooked_[curve] = true;
  const AnimPropertyCurve& c = controller_->states()[state_].clip->curves[curve];
  GameObject* go = gameObject();
  // An empty path or "." means the animator's own object.
  if (!c.path.empty() && c.path != ".") {
    Transform* t = transform()->Find(c.path);
    go = t ? t->gameObject() : nullptr;
    if (!go)
      WarnOnce("path:" + c.path, "Animator \"" + controller_->path() + "\" on \"" +
                                     gameObject()->path() + "\": no child \"" + c.path + "\"");
  }
  targets_[curve] = go;
  return go;
}

void Animator::ApplyPose() {
  if (!controller_ || state_ < 0) return;
  const AnimClip& clip = *controller_->states()[state_].clip;
  if (clip.curves.empty()) return;
  int64_t t = timeUs_;
  // With a length of 1000000 us, time 2300000 shows 300000 when looping, and exactly 1000000 shows
  // the start again. Without looping the pose stays on the end.
  if (clip.lengthUs > 0) t = clip.loop ? t % clip.lengthUs : std::min(t, clip.lengthUs);
  const uint64_t serial = stateSerial_;
  Setters& setters = PropertySetters();
  // Setters added since the last lookup may serve a property that had none, so the whole cache is
  // dropped.
  if (settersSeen_ != g_settersAdded || setterLists_.size() != clip.curves.size()) {
    setterLists_.assign(clip.curves.size(), nullptr);
    setterLooked_.assign(clip.curves.size(), false);
    settersSeen_ = g_settersAdded;
  }
  for (size_t i = 0; i < clip.curves.size(); ++i) {
    const AnimPropertyCurve& c = clip.curves[i];
    GameObject* go = Target(i);
    if (!go) continue;
    AnimValue v = Sample(c, t);
    if (!setterLooked_[i]) {
      auto it = setters.find(c.property);
      setterLists_[i] = it != setters.end() ? &it->second : nullptr;
      setterLooked_[i] = true;
    }
    bool done = false;
    // The first setter that accepts the value ends the search.
    if (const std::vector<PropertySetter>* list = setterLists_[i])
      for (auto& set : *list)
        if ((done = set(*go, v))) break;
    if (!done)
      WarnOnce("prop:" + c.path + ":" + c.property, "Animator \"" + controller_->path() + "\": \"" +
                                                        c.property + "\" cannot be animated on \"" +
                                                        go->path() + "\"");
    if (serial != stateSerial_) return;  // an "active" key switched the animator off and on
  }
}

void Animator::Update() {
  if (!controller_ || state_ < 0) return;
  const AnimState& st = controller_->states()[state_];
  // The two speeds multiply, so 2 on the animator and 0.5 on the state give normal speed.
  int64_t dt = Scaled(Time::deltaUs(), double(speed_) * st.speed);
  // Must be read before fresh_ is cleared below.
  bool inclusive = fresh_;
  // A state entered earlier in this same frame stays on its start for this update, though its
  // start-time events fire.
  if (fresh_ && enteredFrame_ == Time::frameCount()) dt = 0;
  fresh_ = false;
  // A state that a listener switched to has already had its start pose written by Enter.
  if (!Advance(dt, inclusive)) return;
  TakeTransition();
  ApplyPose();
}

int Animator::AddEventListener(std::function<void(const std::string&)> listener) {
  Compact(eventListeners_);
  // Both lists draw ids from one counter, so an id alone is enough to remove a listener.
  eventListeners_.push_back({nextListenerId_, std::move(listener)});
  return nextListenerId_++;
}

int Animator::AddStateEndListener(std::function<void(const std::string&)> listener) {
  Compact(endListeners_);
  endListeners_.push_back({nextListenerId_, std::move(listener)});
  return nextListenerId_++;
}

// Empties the function but leaves the entry, as Fire may be walking the list; Fire skips it and a
// later add sweeps it out. An unknown id does nothing.
void Animator::RemoveListener(int id) {
  for (auto* list : {&eventListeners_, &endListeners_})
    for (Listener& l : *list)
      if (l.id == id) l.fn = nullptr;
}

void Animator::RemoveAllListeners() {
  for (auto* list : {&eventListeners_, &endListeners_})
    for (Listener& l : *list) l.fn = nullptr;
}

}  // namespace engine
