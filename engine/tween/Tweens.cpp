/*
 * Supplies the getters and setters that let the general tweens drive transform properties and
 * caller-defined ones. The transform helpers, paths and punches included, pass their transform as
 * a required target, while DoFloat, DoVector3, DoColor and DoFade go through Tween::To. The
 * lambdas capture raw transform pointers and never test them, so they depend on the tween ending
 * before it calls them once the target is gone.
 */
#include "engine/tween/Tweens.h"

#include <utility>

#include "engine/core/Transform.h"

namespace engine::tween {
namespace {

using Get3 = std::function<Vector3()>;
using Set3 = std::function<void(Vector3)>;

// The `true` marks the target as required. The lambdas would dereference a null `t`, but such a
// tween dies on its first step instead of calling them.
TweenPtr Vec3(Transform* t, Get3 get, Set3 set, Vector3 end, float duration) {
  return Tweener<Vector3>::Create(t, true, std::move(get), std::move(set), end, duration);
}

TweenPtr Axis(Transform* t, std::function<float()> get, std::function<void(float)> set, float end,
              float duration) {
  return Tweener<float>::Create(t, true, std::move(get), std::move(set), end, duration);
}

// One component of a Vector3 property, the others left as they are each step.
TweenPtr OneAxis(Transform* t, Vector3 (Transform::*get)() const, void (Transform::*set)(Vector3),
                 float Vector3::*axis, float end, float duration) {
  // The member pointers choose the property and the component, so one body serves all the
  // single-axis moves and scales.
  return Axis(
      t, [t, get, axis] { return (t->*get)().*axis; },
      [t, get, set, axis](float v) {
        // The whole vector is read again at each step, not kept from the start. A DoMoveX and a
        // DoMoveY can therefore run together on one transform, each writing back the other's
        // latest value.
        Vector3 p = (t->*get)();
        p.*axis = v;
        (t->*set)(p);
      },
      end, duration);
}

}  // namespace

TweenPtr DoMove(Transform* t, Vector3 end, float duration) {
  return Vec3(
      t, [t] { return t->position(); }, [t](Vector3 v) { t->SetPosition(v); }, end, duration);
}
TweenPtr DoMoveX(Transform* t, float end, float duration) {
  return OneAxis(t, &Transform::position, &Transform::SetPosition, &Vector3::x, end, duration);
}
TweenPtr DoMoveY(Transform* t, float end, float duration) {
  return OneAxis(t, &Transform::position, &Transform::SetPosition, &Vector3::y, end, duration);
}
TweenPtr DoMoveZ(Transform* t, float end, float duration) {
  return OneAxis(t, &Transform::position, &Transform::SetPosition, &Vector3::z, end, duration);
}

TweenPtr DoLocalMove(Transform* t, Vector3 end, float duration) {
  return Vec3(
      t, [t] { return t->localPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); }, end,
      duration);
}
TweenPtr DoLocalMoveX(Transform* t, float end, float duration) {
  return OneAxis(t, &Transform::localPosition, &Transform::SetLocalPosition, &Vector3::x, end,
                 duration);
}
TweenPtr DoLocalMoveY(Transform* t, float end, float duration) {
  return OneAxis(t, &Transform::localPosition, &Transform::SetLocalPosition, &Vector3::y, end,
                 duration);
}
TweenPtr DoLocalMoveZ(Transform* t, float end, float duration) {
  return OneAxis(t, &Transform::localPosition, &Transform::SetLocalPosition, &Vector3::z, end,
                 duration);
}

TweenPtr DoScale(Transform* t, Vector3 end, float duration) {
  return Vec3(
      t, [t] { return t->localScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, end, duration);
}
// The uniform value drives z as well: 0.5 becomes {0.5, 0.5, 0.5}.
TweenPtr DoScale(Transform* t, float end, float duration) {
  return DoScale(t, Vector3{end, end, end}, duration);
}
TweenPtr DoScaleX(Transform* t, float end, float duration) {
  return OneAxis(t, &Transform::localScale, &Transform::SetLocalScale, &Vector3::x, end, duration);
}
TweenPtr DoScaleY(Transform* t, float end, float duration) {
  return OneAxis(t, &Transform::localScale, &Transform::SetLocalScale, &Vector3::y, end, duration);
}
TweenPtr DoScaleZ(Transform* t, float end, float duration) {
  return OneAxis(t, &Transform::localScale, &Transform::SetLocalScale, &Vector3::z, end, duration);
}

// The angle is tweened as a plain number, starting from what rotationZ() reports. From a reported
// 350 to an end of 10 it turns back through 340 degrees, not forward through 20.
TweenPtr DoRotateZ(Transform* t, float end, float duration) {
  return Axis(
      t, [t] { return t->rotationZ(); }, [t](float v) { t->SetRotationZ(v); }, end, duration);
}
TweenPtr DoLocalRotateZ(Transform* t, float end, float duration) {
  return Axis(
      t, [t] { return t->localRotationZ(); }, [t](float v) { t->SetLocalRotationZ(v); }, end,
      duration);
}
// The end is made relative before the tween starts, because the start angle is added to it only
// then: 90 from a start of 30 ends at 120.
TweenPtr DoLocalRotateZBy(Transform* t, float degrees, float duration) {
  return DoLocalRotateZ(t, degrees, duration)->SetRelative(true);
}

// Getter and setter must use the same space as the waypoints, since the start point comes from the
// getter and joins them in one path.
TweenPtr DoPath(Transform* t, std::vector<Vector3> waypoints, float duration, PathType type,
                int resolution) {
  return PathTween::Create(
      t, true, [t] { return t->position(); }, [t](Vector3 v) { t->SetPosition(v); },
      std::move(waypoints), duration, type, resolution);
}
TweenPtr DoLocalPath(Transform* t, std::vector<Vector3> waypoints, float duration, PathType type,
                     int resolution) {
  return PathTween::Create(
      t, true, [t] { return t->localPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); },
      std::move(waypoints), duration, type, resolution);
}

TweenPtr DoPunchScale(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
  return PunchTween::Create(
      t, true, [t] { return t->localScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, punch,
      duration, vibrato, elasticity);
}
// The punch is in the parent's space, so a parent that moves meanwhile carries the object along.
TweenPtr DoPunchPosition(Transform* t, Vector3 punch, float duration, int vibrato,
                         float elasticity) {
  return PunchTween::Create(
      t, true, [t] { return t->localPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); },
      punch, duration, vibrato, elasticity);
}

// No required flag is passed here, which is what permits a null target. Whatever `get` and `set`
// refer to must then outlive the tween by the caller's own arrangement.
TweenPtr DoFloat(Object* target, std::function<float()> get, std::function<void(float)> set,
                 float end, float duration) {
  return Tween::To(target, std::move(get), std::move(set), end, duration);
}
TweenPtr DoVector3(Object* target, std::function<Vector3()> get, std::function<void(Vector3)> set,
                   Vector3 end, float duration) {
  return Tween::To(target, std::move(get), std::move(set), end, duration);
}
// All four channels are driven, alpha included. With a DoFade on the same colour, the alpha left
// after a frame is that of whichever tween steps last.
TweenPtr DoColor(Object* target, std::function<Color()> get, std::function<void(Color)> set,
                 Color end, float duration) {
  return Tween::To(target, std::move(get), std::move(set), end, duration);
}

TweenPtr DoFade(Object* target, std::function<Color()> get, std::function<void(Color)> set,
                float endAlpha, float duration) {
  // Wrapped in the lambdas below, an empty function would look present and throw
  // std::bad_function_call when called. Passing empty functions on keeps the gap visible to the
  // tween and still returns one that calls can be chained on.
  if (!get || !set) return Tween::To(target, std::function<float()>{}, {}, endAlpha, duration);
  return Tween::To(
      target, [get] { return get().a; },
      [get, set](float a) {
        // `get` has to report the live colour: a fixed one would undo any change made to red,
        // green or blue during the fade.
        Color c = get();
        c.a = a;
        set(c);
      },
      endAlpha, duration);
}

}  // namespace engine::tween
