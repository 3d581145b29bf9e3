/*
 * Turns controller and clip JSON into shared, read-only objects, checking each entry as it is read
 * so that the first bad one ends the load with an error. Load looks a path up in a cache, and on a
 * miss reads the text and passes it to Parse. Parse reads parameters, then states, then
 * transitions; that order matters, because transitions refer to the earlier two by name and are
 * stored with their indices. Clips written inside a state are read in place, while clips named by
 * path have their own cache, so several controllers can share one. Failed loads are not cached.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "engine/anim/AnimJson.h"
#include "engine/render/Sprite.h"
#include "engine/res/Resources.h"

namespace engine {
namespace {

using animjson::Json;
using animjson::Reader;

// Keyed by the resource path exactly as the caller spelled it. `std::less<>` lets a string_view be
// looked up without first building a string.
struct Caches {
  std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> controllers;
  std::map<std::string, std::shared_ptr<const AnimClip>, std::less<>> clips;
};

// Created on first use and never deleted, so cached clips and the sprites their keys hold are not
// released during static destruction at exit.
Caches& C() {
  static auto* c = new Caches();
  return *c;
}

bool IsSteppedProperty(const std::string& p) {
  return p == "sprite" || p == "active";
}

// The property decides which value forms are accepted. Each Fail must leave the function, since
// the code after it relies on the check having passed. A value of true becomes values {1, 0, 0, 0}
// with count 1, the same key as the number 1.
AnimKey ReadKey(const Reader& r, const Json& k, const std::string& property,
                const std::string& where) {
  if (!k.is_object()) r.Fail(where, "a key must be a JSON object");
  AnimKey key;
  key.timeUs = r.TimeUs(k, "time", 0, where);
  auto v = k.find("value");
  if (v == k.end()) r.Fail(where, "a key needs a \"value\"");
  if (property == "sprite") {
    // An explicit null is a valid key that shows no sprite, unlike a missing "value", which fails
    // above. Sprite keys return before "curve" is read, and their count stays 0.
    if (v->is_null()) return key;  // no sprite
    if (!v->is_string()) r.Fail(where, "a sprite key's value is a sprite resource path");
    const std::string& spritePath = v->get_ref<const std::string&>();
    // Loaded while parsing, so a wrong path fails the whole clip here instead of surfacing during
    // playback. The key then shares ownership of the sprite.
    key.sprite = Resources::TryLoadSprite(spritePath);
    if (!key.sprite) r.Fail(where, "sprite \"" + spritePath + "\" not found");
    return key;
  }
  if (v->is_boolean()) {
    key.values[0] = v->get<bool>() ? 1.0f : 0.0f;
    key.count = 1;
  } else if (v->is_number()) {
    key.values[0] = v->get<float>();
    key.count = 1;
  } else if (v->is_array() && !v->empty() && v->size() <= 4) {
    // The size test above keeps this loop inside the four slots of `values`. [1.2, 0.8] fills two,
    // leaves the others at 0 and sets count to 2, which tells a reader how many were given.
    for (size_t i = 0; i < v->size(); ++i) {
      if (!(*v)[i].is_number()) r.Fail(where, "a key's value holds numbers");
      key.values[i] = (*v)[i].get<float>();
    }
    key.count = int(v->size());
  } else if (v->is_string() && property == "color") {
    // Text is accepted for "color" alone and fills all four numbers, so it yields the same kind of
    // key as an [r, g, b, a] array.
    Color c = r.ColorValue(*v, where);
    key.values[0] = c.r;
    key.values[1] = c.g;
    key.values[2] = c.b;
    key.values[3] = c.a;
    key.count = 4;
  } else {
    r.Fail(where, "a key's value is a number, true/false, or an array of 1 to 4 numbers");
  }
  key.curve = r.Curve(k, where);
  return key;
}

// Serves both inline clips and clip files; `where` is the error prefix, empty for a file, and
// `name` is the state's name or the file's path.
std::shared_ptr<const AnimClip> ReadClip(const Reader& r, const Json& j, const std::string& where,
                                         std::string name) {
  if (!j.is_object()) r.Fail(where, "a clip must be a JSON object");
  auto clip = std::make_shared<AnimClip>();
  clip->name = std::move(name);
  clip->lengthUs = r.TimeUs(j, "length", 0, where);
  clip->loop = r.Bool(j, "loop", false, where);
  if (auto it = j.find("curves"); it != j.end() && !it->is_null()) {
    if (!it->is_array()) r.Fail(where, "\"curves\" must be an array");
    for (size_t i = 0; i < it->size(); ++i) {
      const Json& cj = (*it)[i];
      std::string cw = where + ", curve " + std::to_string(i);
      if (!cj.is_object()) r.Fail(cw, "a curve must be a JSON object");
      AnimPropertyCurve curve;
      curve.path = r.String(cj, "path", "", cw);
      curve.property = r.String(cj, "property", "", cw);
      if (curve.property.empty()) r.Fail(cw, "a curve needs a \"property\"");
      curve.stepped = IsSteppedProperty(curve.property);
      auto keys = cj.find("keys");
      if (keys == cj.end() || !keys->is_array() || keys->empty())
        r.Fail(cw, "a curve needs a non-empty \"keys\" array");
      for (size_t k = 0; k < keys->size(); ++k)
        curve.keys.push_back(
            ReadKey(r, (*keys)[k], curve.property, cw + ", key " + std::to_string(k)));
      // Equal times are allowed, which lets a curve jump: keys at 0, 0.5 and 0.5 pass, while 0.5
      // followed by 0.2 fails.
      for (size_t k = 1; k < curve.keys.size(); ++k)
        if (curve.keys[k].timeUs < curve.keys[k - 1].timeUs)
          r.Fail(cw, "keys must be in time order");
      clip->curves.push_back(std::move(curve));
    }
  }
  if (auto it = j.find("events"); it != j.end() && !it->is_null()) {
    if (!it->is_array()) r.Fail(where, "\"events\" must be an array");
    for (size_t i = 0; i < it->size(); ++i) {
      const Json& ej = (*it)[i];
      std::string ew = where + ", event " + std::to_string(i);
      if (!ej.is_object()) r.Fail(ew, "an event must be a JSON object");
      AnimClipEvent e;
      e.timeUs = r.TimeUs(ej, "time", 0, ew);
      e.name = r.String(ej, "name", "", ew);
      if (e.name.empty()) r.Fail(ew, "an event needs a \"name\"");
      clip->events.push_back(std::move(e));
    }
    // Unlike keys, events may be listed in any order. The stable sort keeps file order among
    // events at the same time, so their firing order stays under the file's control.
    std::stable_sort(
        clip->events.begin(), clip->events.end(),
        [](const AnimClipEvent& a, const AnimClipEvent& b) { return a.timeUs < b.timeUs; });
  }
  return clip;
}

// The clip is cached only after it has been read completely. A missing or malformed clip throws
// and leaves no entry, so the next request tries the file again.
std::shared_ptr<const AnimClip> LoadClip(std::string_view path) {
  Caches& c = C();
  if (auto it = c.clips.find(path); it != c.clips.end()) return it->second;
  std::string p(path);
  std::optional<std::string> text = Resources::TryLoadText(p);
  if (!text) throw ResourceError(p, "animation clip \"" + p + "\" not found");
  Reader r("animation clip", p);
  Json j = animjson::Parse(*text, p, "animation clip");
  auto clip = ReadClip(r, j, "", p);
  c.clips.emplace(p, clip);
  return clip;
}

// Turns a parameter name into its index and picks the test that suits the parameter's type.
// `params` must already be complete, as a name not in it is an error.
AnimCondition ReadCondition(const Reader& r, const Json& j, const std::vector<AnimParam>& params,
                            const std::string& where) {
  if (!j.is_object()) r.Fail(where, "a condition must be a JSON object");
  std::string name = r.String(j, "param", "", where);
  auto it = std::find_if(params.begin(), params.end(),
                         [&](const AnimParam& p) { return p.name == name; });
  if (it == params.end()) r.Fail(where, "unknown parameter \"" + name + "\"");
  AnimCondition c;
  c.param = int(it - params.begin());
  const AnimParamType type = it->type;
  // Counts the test keys present, whatever their values. {"greater": 1, "less": 5} counts 2 and
  // fails; such a range is written as two conditions, which must both hold.
  int modes = 0;
  for (const char* k : {"value", "greater", "less", "equals", "notEqual"})
    if (j.contains(k)) ++modes;
  if (modes > 1) r.Fail(where, "a condition has one test");
  if (type == AnimParamType::Trigger) {
    if (modes) r.Fail(where, "a trigger condition is just {\"param\": name}");
    c.mode = AnimConditionMode::If;
    return c;
  }
  if (type == AnimParamType::Bool) {
    if (j.contains("greater") || j.contains("less") || j.contains("equals") ||
        j.contains("notEqual"))
      r.Fail(where, "a bool condition is {\"param\": name} or {\"param\": name, \"value\": b}");
    // Leaving "value" out means true, so {"param": "open"} gives If and {"param": "open", "value":
    // false} gives IfNot.
    c.mode = r.Bool(j, "value", true, where) ? AnimConditionMode::If : AnimConditionMode::IfNot;
    return c;
  }
  struct {
    const char* key;
    AnimConditionMode mode;
  } const kModes[] = {{"greater", AnimConditionMode::Greater},
                      {"less", AnimConditionMode::Less},
                      {"equals", AnimConditionMode::Equals},
                      {"notEqual", AnimConditionMode::NotEqual}};
  // At most one of these keys can be present by now. A lone "value" passes the count above but
  // matches nothing here, so it ends at the final Fail.
  for (const auto& m : kModes) {
    if (j.contains(m.key)) {
      c.mode = m.mode;
      c.threshold = float(r.Number(j, m.key, 0, where));
      // For an int parameter 2 is accepted and 2.5 is refused; a float parameter takes either.
      if (type == AnimParamType::Int && c.threshold != std::floor(c.threshold))
        r.Fail(where, "an int condition compares with a whole number");
      return c;
    }
  }
  r.Fail(where, "a number condition needs \"greater\", \"less\", \"equals\" or \"notEqual\"");
}

}  // namespace

// Fills a controller nobody else can see yet and returns it as const, so a failure part way
// through leaves nothing half built behind. FindParameter and FindState are used on the partly
// filled lists along the way.
std::shared_ptr<const AnimatorController> AnimatorController::Parse(std::string_view json,
                                                                    std::string path) {
  Reader r("animator controller", path);
  Json j = animjson::Parse(json, path, "animator controller");
  if (!j.is_object()) r.Fail("", "the controller must be a JSON object");
  auto ctl = std::make_shared<AnimatorController>();
  ctl->path_ = path;

  if (auto it = j.find("parameters"); it != j.end() && !it->is_null()) {
    if (!it->is_array()) r.Fail("", "\"parameters\" must be an array");
    for (size_t i = 0; i < it->size(); ++i) {
      const Json& pj = (*it)[i];
      std::string w = "parameter " + std::to_string(i);
      if (!pj.is_object()) r.Fail(w, "a parameter must be a JSON object");
      AnimParam p;
      p.name = r.String(pj, "name", "", w);
      if (p.name.empty()) r.Fail(w, "a parameter needs a \"name\"");
      // Searches only the parameters added so far, so the second of two equal names is the one
      // reported.
      if (ctl->FindParameter(p.name) >= 0) r.Fail(w, "parameter \"" + p.name + "\" twice");
      std::string type = r.String(pj, "type", "", w);
      if (type == "trigger") {
        // A trigger starts unset: its default stays 0 and a "default" entry is not read.
        p.type = AnimParamType::Trigger;
      } else if (type == "bool") {
        p.type = AnimParamType::Bool;
        p.defaultValue = r.Bool(pj, "default", false, w) ? 1.0f : 0.0f;
      } else if (type == "int") {
        p.type = AnimParamType::Int;
        double d = r.Number(pj, "default", 0, w);
        if (d != std::floor(d)) r.Fail(w, "an int parameter's default is a whole number");
        p.defaultValue = float(d);
      } else if (type == "float") {
        p.type = AnimParamType::Float;
        p.defaultValue = float(r.Number(pj, "default", 0, w));
      } else {
        r.Fail(w, "\"type\" must be \"trigger\", \"bool\", \"int\" or \"float\"");
      }
      ctl->params_.push_back(std::move(p));
    }
  }

  auto states = j.find("states");
  if (states == j.end() || !states->is_array() || states->empty())
    r.Fail("", "a controller needs a non-empty \"states\" array");
  for (size_t i = 0; i < states->size(); ++i) {
    const Json& sj = (*states)[i];
    std::string w = "state " + std::to_string(i);
    if (!sj.is_object()) r.Fail(w, "a state must be a JSON object");
    AnimState s;
    s.name = r.String(sj, "name", "", w);
    if (s.name.empty()) r.Fail(w, "a state needs a \"name\"");
    // Reserved because "from": "Any" is read below as every state, so a state of that name could
    // not be named as a source.
    if (s.name == "Any") r.Fail(w, "\"Any\" is not a state name");
    if (ctl->FindState(s.name) >= 0) r.Fail(w, "state \"" + s.name + "\" twice");
    // From here errors name the state instead of its position.
    w = "state \"" + s.name + "\"";
    s.speed = float(r.Number(sj, "speed", 1, w));
    // Zero passes, so a state may stand still at its start time.
    if (s.speed < 0) r.Fail(w, "\"speed\" must not be negative");
    auto clip = sj.find("clip");
    if (clip == sj.end() || clip->is_null()) {
      // Gives a state without a clip an empty one of length 0, so that code using `clip` needs no
      // null check.
      auto empty = std::make_shared<AnimClip>();
      empty->name = s.name;
      s.clip = empty;
    } else if (clip->is_string()) {
      try {
        s.clip = LoadClip(clip->get<std::string>());
      } catch (const ResourceError& e) {
        // Reported again through this reader, so the error names the controller and the state that
        // asked for the clip as well as the clip's own problem.
        r.Fail(w, e.what());
      }
    } else {
      s.clip = ReadClip(r, *clip, w, s.name);
    }
    ctl->states_.push_back(std::move(s));
  }

  // Taking the first state's name as the fallback relies on the check above that "states" is not
  // empty.
  std::string def = r.String(j, "defaultState", ctl->states_[0].name, "");
  ctl->defaultState_ = ctl->FindState(def);
  if (ctl->defaultState_ < 0) r.Fail("", "unknown \"defaultState\" \"" + def + "\"");

  if (auto it = j.find("transitions"); it != j.end() && !it->is_null()) {
    if (!it->is_array()) r.Fail("", "\"transitions\" must be an array");
    for (size_t i = 0; i < it->size(); ++i) {
      const Json& tj = (*it)[i];
      std::string w = "transition " + std::to_string(i);
      if (!tj.is_object()) r.Fail(w, "a transition must be a JSON object");
      AnimTransition t;
      std::string from = r.String(tj, "from", "", w);
      std::string to = r.String(tj, "to", "", w);
      if (from == "Any") {
        // Must be handled before the lookup, because FindState also returns -1 for an unknown name
        // and the two cases would look alike.
        t.from = -1;
      } else {
        t.from = ctl->FindState(from);
        if (t.from < 0) r.Fail(w, "unknown state \"" + from + "\" in \"from\"");
      }
      t.to = ctl->FindState(to);
      if (t.to < 0) r.Fail(w, "unknown state \"" + to + "\" in \"to\"");
      t.hasExitTime = r.Bool(tj, "hasExitTime", false, w);
      // Measured in clip lengths, 1 being the end. Values above 1 are accepted; 1.5 means half a
      // length past the end.
      t.exitTime = float(r.Number(tj, "exitTime", 1, w));
      if (t.exitTime < 0) r.Fail(w, "\"exitTime\" must not be negative");
      t.canTransitionToSelf = r.Bool(tj, "canTransitionToSelf", true, w);
      // A non-zero duration is refused rather than ignored, so a file expecting a blend does not
      // silently get an instant switch.
      if (double d = r.Number(tj, "duration", 0, w); d != 0)
        r.Fail(w, "transitions are instant: \"duration\" must be 0");
      if (auto cs = tj.find("conditions"); cs != tj.end() && !cs->is_null()) {
        if (!cs->is_array()) r.Fail(w, "\"conditions\" must be an array");
        for (size_t k = 0; k < cs->size(); ++k)
          t.conditions.push_back(
              ReadCondition(r, (*cs)[k], ctl->params_, w + ", condition " + std::to_string(k)));
      }
      // With neither, nothing would hold the transition back and it would be taken as soon as its
      // source state was current.
      if (t.conditions.empty() && !t.hasExitTime)
        r.Fail(w, "a transition needs a condition or an exit time");
      // An exit time alone is not enough here, even though it satisfies the check above. A
      // negative `from` can only mean "Any", as unknown names have already failed.
      if (t.from < 0 && t.conditions.empty()) r.Fail(w, "an \"Any\" transition needs a condition");
      ctl->transitions_.push_back(std::move(t));
    }
  }
  return ctl;
}

// Callers asking for the same path share one object. Clips loaded by path stay cached even if the
// controller itself then fails to parse.
std::shared_ptr<const AnimatorController> AnimatorController::Load(std::string_view path) {
  Caches& c = C();
  if (auto it = c.controllers.find(path); it != c.controllers.end()) return it->second;
  std::string p(path);
  std::optional<std::string> text = Resources::TryLoadText(p);
  if (!text) throw ResourceError(p, "animator controller \"" + p + "\" not found");
  auto ctl = Parse(*text, p);
  c.controllers.emplace(p, ctl);
  return ctl;
}

// Drops only the caches' references. Controllers still held elsewhere live on with their clips,
// and a later Load of the same path reads the file again and returns a different object.
void AnimatorController::ClearCache() {
  C().controllers.clear();
  C().clips.clear();
}

// Names compare exactly, case included. The index is the state's place in the file, and it is what
// transitions and the default state store; -1 means not found.
int AnimatorController::FindState(std::string_view name) const {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return int(i);
  return -1;
}

// Returns the same index that a condition's `param` holds, or -1 when the name is unknown.
int AnimatorController::FindParameter(std::string_view name) const {
  for (size_t i = 0; i < params_.size(); ++i)
    if (params_[i].name == name) return int(i);
  return -1;
}

}  // namespace engine
