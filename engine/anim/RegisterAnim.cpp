// Template entries of the animation components.
#include "engine/anim/RegisterAnim.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/anim/BoneFollower.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/Skeleton.h"
#include "engine/res/ComponentRegistry.h"

namespace engine {
namespace {

// Without the key both ends stay as they were. With it, x becomes min and y becomes max, the order
// WriteRange uses.
ParticleRange ReadRange(const Props& p, const char* key, ParticleRange fallback) {
  if (!p.Has(key)) return fallback;
  Vector2 v = p.GetVec2(key, {fallback.min, fallback.max});
  return {v.x, v.y};
}

void WriteRange(PropsWriter& w, const char* key, ParticleRange r) {
  w.SetVec2(key, {r.min, r.max});
}

// Most values fall back to what the system already holds, so a key left out changes nothing; a
// given bursts or colorOverLifetime replaces the old list whole. A setting added here also belongs
// in WriteParticles and, if it isn't part of ParticleSettings, in KeptParticles, or systems
// restored from a kept node would lack it.
void ReadParticles(ParticleSystem& s, const Props& p) {
  s.duration = p.GetFloat("duration", s.duration);
  s.looping = p.GetBool("looping", s.looping);
  s.playOnAwake = p.GetBool("playOnAwake", s.playOnAwake);
  s.useUnscaledTime = p.GetBool("useUnscaledTime", s.useUnscaledTime);
  s.maxParticles = p.GetInt("maxParticles", s.maxParticles);
  s.startDelay = ReadRange(p, "startDelay", s.startDelay);
  s.startLifetime = ReadRange(p, "startLifetime", s.startLifetime);
  s.startSpeed = ReadRange(p, "startSpeed", s.startSpeed);
  s.startSize = ReadRange(p, "startSize", s.startSize);
  s.startRotation = ReadRange(p, "startRotation", s.startRotation);
  s.startColor = p.GetColor("startColor", s.startColor);
  // The key's presence is the switch: no separate flag turns the blend on, and leaving the key out
  // doesn't turn it off.
  if (p.Has("startColor2")) {
    s.randomBetweenColors = true;
    s.startColor2 = p.GetColor("startColor2", s.startColor2);
  }
  s.gravityModifier = p.GetFloat("gravityModifier", s.gravityModifier);
  if (p.Has("simulationSpace")) {
    std::string space = p.GetString("simulationSpace");
    if (space == "local")
      s.simulationSpace = ParticleSpace::Local;
    else if (space == "world")
      s.simulationSpace = ParticleSpace::World;
    else
      p.Error("\"simulationSpace\" must be \"local\" or \"world\"");
  }
  s.rateOverTime = p.GetFloat("rateOverTime", s.rateOverTime);
  if (p.Has("bursts")) {
    s.bursts.clear();
    for (const Props& b : p.Items("bursts")) {
      ParticleBurst burst;
      burst.time = b.GetFloat("time", 0);
      // count is a shorthand that fills in whichever bound is missing. count 5 alone gives 5 to 5,
      // count 5 with minCount 2 gives 2 to 5, and count 5 with maxCount 8 gives 5 to 8. minCount 3
      // alone gives 3 to 3, since the default maximum is never below the minimum.
      int count = b.GetInt("count", 0);
      burst.minCount = b.GetInt("minCount", count);
      burst.maxCount = b.GetInt("maxCount", std::max(count, burst.minCount));
      burst.cycles = b.GetInt("cycles", 1);
      burst.interval = b.GetFloat("interval", burst.interval);
      s.bursts.push_back(burst);
    }
  }
  // The nested keys box, rotation and edge set boxSize, shapeRotation and emitFromEdge. Missing
  // ones keep their values, so a node may change the radius alone.
  if (p.Has("shape")) {
    Props sh = p.Child("shape");
    if (sh.Has("type")) {
      std::string type = sh.GetString("type");
      if (type == "point")
        s.shape = ParticleShape::Point;
      else if (type == "circle")
        s.shape = ParticleShape::Circle;
      else if (type == "box")
        s.shape = ParticleShape::Box;
      else if (type == "cone")
        s.shape = ParticleShape::Cone;
      else
        sh.Error("\"type\" must be \"point\", \"circle\", \"box\" or \"cone\"");
    }
    s.radius = sh.GetFloat("radius", s.radius);
    s.angle = sh.GetFloat("angle", s.angle);
    s.boxSize = sh.GetVec2("box", s.boxSize);
    s.shapeRotation = sh.GetFloat("rotation", s.shapeRotation);
    s.emitFromEdge = sh.GetBool("edge", s.emitFromEdge);
    s.randomDirection = sh.GetBool("randomDirection", s.randomDirection);
  }
  // x is the factor at birth and y the one at death: {1, 0} shrinks a particle to nothing, passing
  // 0.5 halfway through its life.
  if (p.Has("sizeOverLifetime")) {
    Vector2 v = p.GetVec2("sizeOverLifetime", {1, 1});
    s.sizeOverLifetime = true;
    s.sizeFrom = v.x;
    s.sizeTo = v.y;
  }
  if (p.Has("colorOverLifetime")) {
    s.colorOverLifetime.clear();
    for (const Props& k : p.Items("colorOverLifetime"))
      s.colorOverLifetime.push_back({k.GetFloat("time", 0), k.GetColor("color")});
    // The gradient lookup walks the keys in order and needs ascending times. A stable sort keeps
    // equal times in the order given, which decides the colour before and the colour after a hard
    // step.
    std::stable_sort(
        s.colorOverLifetime.begin(), s.colorOverLifetime.end(),
        [](const ParticleColorKey& a, const ParticleColorKey& b) { return a.time < b.time; });
  }
  s.rotationOverLifetime = ReadRange(p, "rotationOverLifetime", s.rotationOverLifetime);
  // A list wins over a single sprite when both keys are there; with neither, the sprites stay as
  // they are.
  if (p.Has("sprites"))
    s.SetSprites(p.GetSprites("sprites"));
  else if (p.Has("sprite"))
    s.SetSprite(p.GetSprite("sprite"));
  s.SetSortingOrder(p.GetInt("sortingOrder", s.sortingOrder()));
  s.SetSortingLayer(p.GetInt("sortingLayer", s.sortingLayer()));
  s.SetRendererEnabled(p.GetBool("rendererEnabled", s.rendererEnabled()));
  if (p.Has("stopAction")) {
    std::string a = p.GetString("stopAction");
    if (a == "none")
      s.stopAction = ParticleStopAction::None;
    else if (a == "disable")
      s.stopAction = ParticleStopAction::Disable;
    else if (a == "destroy")
      s.stopAction = ParticleStopAction::Destroy;
    else
      p.Error("\"stopAction\" must be \"none\", \"disable\" or \"destroy\"");
  }
  int seed = p.GetInt("randomSeed", int(s.randomSeed));
  // 0 means a new seed at each start, and negative input is folded into it: -5 gives 0, while a
  // plain cast would make it 4294967291, a fixed seed.
  s.randomSeed = seed < 0 ? 0u : uint32_t(seed);
}

// Everything ReadParticles sets.
struct KeptParticles {
  ParticleSettings settings;
  std::vector<std::shared_ptr<Sprite>> sprites;
  int sortingOrder = 0;
  int sortingLayer = 0;
  bool rendererEnabled = true;
};

KeptParticles KeepParticles(const ParticleSystem& s) {
  // s is copied into the settings field as its ParticleSettings base alone, so the clock, live
  // particles, generator and play state aren't kept.
  return {s, s.sprites(), s.sortingOrder(), s.sortingLayer(), s.rendererEnabled()};
}

void RestoreParticles(ParticleSystem& s, const KeptParticles& k) {
  // The cast limits the assignment to the settings base, so the target's own play state and
  // particles aren't touched. The setters take the rest. The sprite list is copied, so k can be
  // restored into more systems, which then share the sprites themselves.
  static_cast<ParticleSettings&>(s) = k.settings;
  s.SetSprites(k.sprites);
  s.SetSortingOrder(k.sortingOrder);
  s.SetSortingLayer(k.sortingLayer);
  s.SetRendererEnabled(k.rendererEnabled);
}

// Uses the key names ReadParticles looks for. startColor2 and sizeOverLifetime are written only
// when their feature is on, because their mere presence would switch it on at the next read.
void WriteParticles(const ParticleSystem& s, PropsWriter& w) {
  w.SetFloat("duration", s.duration);
  w.SetBool("looping", s.looping);
  w.SetBool("playOnAwake", s.playOnAwake);
  w.SetBool("useUnscaledTime", s.useUnscaledTime);
  w.SetInt("maxParticles", s.maxParticles);
  WriteRange(w, "startDelay", s.startDelay);
  WriteRange(w, "startLifetime", s.startLifetime);
  WriteRange(w, "startSpeed", s.startSpeed);
  WriteRange(w, "startSize", s.startSize);
  WriteRange(w, "startRotation", s.startRotation);
  w.SetColor("startColor", s.startColor);
  if (s.randomBetweenColors) w.SetColor("startColor2", s.startColor2);
  w.SetFloat("gravityModifier", s.gravityModifier);
  w.SetString("simulationSpace", s.simulationSpace == ParticleSpace::World ? "world" : "local");
  w.SetFloat("rateOverTime", s.rateOverTime);
  for (const ParticleBurst& b : s.bursts) {
    PropsWriter bw = w.AppendItem("bursts");
    bw.SetFloat("time", b.time);
    bw.SetInt("minCount", b.minCount);
    bw.SetInt("maxCount", b.maxCount);
    bw.SetInt("cycles", b.cycles);
    bw.SetFloat("interval", b.interval);
  }
  {
    // Indexed by the enum's value, so the names must stand in the order ParticleShape declares:
    // Box is 2 and gives "box". A new shape needs an entry here and a branch in ReadParticles.
    static const char* const kShapes[] = {"point", "circle", "box", "cone"};
    PropsWriter sh = w.Child("shape");
    sh.SetString("type", kShapes[int(s.shape)]);
    sh.SetFloat("radius", s.radius);
    sh.SetFloat("angle", s.angle);
    sh.SetVec2("box", s.boxSize);
    sh.SetFloat("rotation", s.shapeRotation);
    sh.SetBool("edge", s.emitFromEdge);
    sh.SetBool("randomDirection", s.randomDirection);
  }
  if (s.sizeOverLifetime) w.SetVec2("sizeOverLifetime", {s.sizeFrom, s.sizeTo});
  for (const ParticleColorKey& k : s.colorOverLifetime) {
    PropsWriter kw = w.AppendItem("colorOverLifetime");
    kw.SetFloat("time", k.time);
    kw.SetColor("color", k.color);
  }
  WriteRange(w, "rotationOverLifetime", s.rotationOverLifetime);
  w.SetSprites("sprites", s.sprites());
  w.SetInt("sortingOrder", s.sortingOrder());
  w.SetInt("sortingLayer", s.sortingLayer());
  w.SetBool("rendererEnabled", s.rendererEnabled());
  // Same rule as kShapes: the order is that of ParticleStopAction, so Destroy, which is 2, gives
  // "destroy".
  static const char* const kActions[] = {"none", "disable", "destroy"};
  w.SetString("stopAction", kActions[int(s.stopAction)]);
  w.SetInt("randomSeed", int(s.randomSeed));
}

}  // namespace

// Registers a reader and a writer for each component under its template name. The readers mostly
// pass the component's current value as the fallback, and the writers use the same keys.
void RegisterAnimComponents() {
  ComponentRegistry::Register<Animator>(
      "Animator",
      [](Animator& a, const Props& p) {
        a.SetSpeed(p.GetFloat("speed", a.speed()));
        a.SetKeepAnimatorStateOnDisable(
            p.GetBool("keepAnimatorStateOnDisable", a.keepAnimatorStateOnDisable()));
        if (p.Has("controller")) a.SetController(p.GetString("controller"));
      },
      [](const Animator& a, PropsWriter& w) {
        w.SetString("controller", a.controllerPath());
        w.SetFloat("speed", a.speed());
        w.SetBool("keepAnimatorStateOnDisable", a.keepAnimatorStateOnDisable());
      });

  ComponentRegistry::Register<Skeleton>(
      "Skeleton",
      [](Skeleton& s, const Props& p) {
        s.SetInitialSkin(p.GetString("skin", s.initialSkin()));
        s.SetInitialAnimation(p.GetString("animation", s.initialAnimation()),
                              p.GetBool("loop", s.initialLoop()));
        s.timeScale = p.GetFloat("timeScale", s.timeScale);
        s.useUnscaledTime = p.GetBool("useUnscaledTime", s.useUnscaledTime);
        s.SetColor(p.GetColor("color", s.color()));
        s.SetRendererEnabled(p.GetBool("rendererEnabled", s.rendererEnabled()));
        s.SetSortingOrder(p.GetInt("sortingOrder", s.sortingOrder()));
        s.SetSortingLayer(p.GetInt("sortingLayer", s.sortingLayer()));
        // Comes last, so the skin, animation, time and colour settings are already in place when
        // the skeleton is set.
        if (p.Has("skeleton")) s.SetSkeleton(p.GetString("skeleton"));
      },
      [](const Skeleton& s, PropsWriter& w) {
        w.SetString("skeleton", s.skeletonPath());
        w.SetString("skin", s.initialSkin());
        w.SetString("animation", s.initialAnimation());
        w.SetBool("loop", s.initialLoop());
        w.SetFloat("timeScale", s.timeScale);
        w.SetBool("useUnscaledTime", s.useUnscaledTime);
        w.SetColor("color", s.color());
        w.SetBool("rendererEnabled", s.rendererEnabled());
        w.SetInt("sortingOrder", s.sortingOrder());
        w.SetInt("sortingLayer", s.sortingLayer());
      });

  ComponentRegistry::Register<BoneFollower>(
      "BoneFollower",
      [](BoneFollower& f, const Props& p) {
        // Without this key the reference stays as it is; when none is set, BoneFollower looks for
        // a Skeleton on its own object or above it.
        if (p.Has("skeleton")) f.SetSkeleton(p.GetComponent<Skeleton>("skeleton"));
        f.SetBoneName(p.GetString("bone", f.boneName()));
        f.followRotation = p.GetBool("followRotation", f.followRotation);
        f.keepZ = p.GetBool("keepZ", f.keepZ);
      },
      [](const BoneFollower& f, PropsWriter& w) {
        w.SetComponent("skeleton", f.skeleton());
        w.SetString("bone", f.boneName());
        w.SetBool("followRotation", f.followRotation);
        w.SetBool("keepZ", f.keepZ);
      });

  // A system's read depends on its JSON and the sprites it names only, so a template node is
  // read once and its settings copied into every later system built from it.
  ComponentRegistry::RegisterKept<ParticleSystem, KeptParticles>(
      "ParticleSystem", ReadParticles, WriteParticles, KeepParticles, RestoreParticles);
}

}  // namespace engine
