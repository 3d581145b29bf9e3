#pragma once
// A punch: the value swings away from its start in the punch direction, back past it and so
// on, `vibrato` swings in all, each smaller than the last, and comes to rest exactly at its
// start. `elasticity` (0..1) scales the swings to the other side of the start: 0 only pushes
// out and back, 1 swings as far back as out.

#include <functional>
#include <memory>

#include "engine/tween/Tween.h"

namespace engine {

class PunchTween : public Tween {
 public:
  using Getter = std::function<Vector3()>;
  using Setter = std::function<void(Vector3)>;

  // Makes and registers the tween (see Tweener::Create for `targetRequired`). Punches default
  // to the Linear ease.
  static std::shared_ptr<PunchTween> Create(Object* target, bool targetRequired, Getter get,
                                            Setter set, Vector3 punch, float duration, int vibrato,
                                            float elasticity);

  // Use Create; public only for std::make_shared.
  PunchTween(Getter get, Setter set, Vector3 punch, float duration, int vibrato, float elasticity);

  // The offset from the start at `t` (0..1) of the punch.
  static Vector3 Offset(Vector3 punch, float t, int vibrato, float elasticity);

 protected:
  void Startup() override;
  void SeekCycle(int loop, int64_t head, bool callbacks) override;

 private:
  Getter get_;
  Setter set_;
  Vector3 punch_;
  int vibrato_;
  float elasticity_;
  Vector3 start_;
};

}  // namespace engine
