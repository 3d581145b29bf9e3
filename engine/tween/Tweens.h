#pragma once
// The ready-made tweens: transform moves, scales, rotations, paths and punches, and helpers
// for the colour, alpha and fill properties of other components (which pass their own getter
// and setter). Every tween here has its transform or object as target: it dies silently when
// that object is destroyed, and TweenManager's by-target controls find it. A null transform
// gives a tween that dies on its first step.
//
//   using namespace engine::tween;
//   DoScale(button, {0.7f, 0.7f, 1}, 0.1f);
//   DoLocalPath(icon, {bend, end}, 0.83f, engine::PathType::CatmullRom)
//       ->SetEase(engine::Ease::InSine);
//   DoFade(image, [image] { return image->color(); },
//          [image](engine::Color c) { image->SetColor(c); }, 0, 0.2f);

#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/PathTween.h"
#include "engine/tween/PunchTween.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenPath.h"
#include "engine/tween/Tweener.h"

namespace engine {

class Object;
class Transform;

namespace tween {

// World position (all axes, or one).
TweenPtr DoMove(Transform* t, Vector3 end, float duration);
TweenPtr DoMoveX(Transform* t, float end, float duration);
TweenPtr DoMoveY(Transform* t, float end, float duration);
TweenPtr DoMoveZ(Transform* t, float end, float duration);
// Local position (all axes, or one).
TweenPtr DoLocalMove(Transform* t, Vector3 end, float duration);
TweenPtr DoLocalMoveX(Transform* t, float end, float duration);
TweenPtr DoLocalMoveY(Transform* t, float end, float duration);
TweenPtr DoLocalMoveZ(Transform* t, float end, float duration);
// Local scale (all axes, a uniform value on all three, or one axis).
TweenPtr DoScale(Transform* t, Vector3 end, float duration);
TweenPtr DoScale(Transform* t, float end, float duration);
TweenPtr DoScaleX(Transform* t, float end, float duration);
TweenPtr DoScaleY(Transform* t, float end, float duration);
TweenPtr DoScaleZ(Transform* t, float end, float duration);
// Z rotation in degrees, from the current angle straight to `end` (no wrapping: 0 to 350
// turns 350 degrees). World or local; the By form turns by `degrees` from the start angle.
TweenPtr DoRotateZ(Transform* t, float end, float duration);
TweenPtr DoLocalRotateZ(Transform* t, float end, float duration);
TweenPtr DoLocalRotateZBy(Transform* t, float degrees, float duration);
// Along a path from the current position through `waypoints` (world or local positions).
TweenPtr DoPath(Transform* t, std::vector<Vector3> waypoints, float duration,
                PathType type = PathType::CatmullRom, int resolution = 10);
TweenPtr DoLocalPath(Transform* t, std::vector<Vector3> waypoints, float duration,
                     PathType type = PathType::CatmullRom, int resolution = 10);
// Punches of the local scale / local position (see PunchTween).
TweenPtr DoPunchScale(Transform* t, Vector3 punch, float duration, int vibrato = 10,
                      float elasticity = 1);
TweenPtr DoPunchPosition(Transform* t, Vector3 punch, float duration, int vibrato = 10,
                         float elasticity = 1);

// Any property, through a getter and setter, bound to `target` (may be null: unprotected).
TweenPtr DoFloat(Object* target, std::function<float()> get, std::function<void(float)> set,
                 float end, float duration);
TweenPtr DoVector3(Object* target, std::function<Vector3()> get, std::function<void(Vector3)> set,
                   Vector3 end, float duration);
TweenPtr DoColor(Object* target, std::function<Color()> get, std::function<void(Color)> set,
                 Color end, float duration);
// The alpha of a colour property, leaving red, green and blue as they are each step.
TweenPtr DoFade(Object* target, std::function<Color()> get, std::function<void(Color)> set,
                float endAlpha, float duration);

}  // namespace tween
}  // namespace engine
