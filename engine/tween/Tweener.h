#pragma once
// A tween of one value (float, Vector3 or Color) between its start value, read through the
// getter when the tween starts, and an end value, written through the setter every step.

#include <functional>
#include <memory>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

template <typename T>
class Tweener : public Tween {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(T)>;

  // Makes and registers the tween. With `targetRequired` a null or destroyed `target` makes
  // the tween die silently on its first step.
  static std::shared_ptr<Tweener> Create(Object* target, bool targetRequired, Getter get,
                                         Setter set, T end, float duration);

  // Use Create; public only for std::make_shared.
  Tweener(Getter get, Setter set, T end, float duration);

  // Start and end values, known once the tween has started.
  T startValue() const { return start_; }
  T endValue() const { return end_; }

 protected:
  void Startup() override;
  void SeekCycle(int loop, int64_t head, bool callbacks) override;

 private:
  Getter get_;
  Setter set_;
  T endArg_;
  T start_{};
  T end_{};
};

extern template class Tweener<float>;
extern template class Tweener<Vector3>;
extern template class Tweener<Color>;

}  // namespace engine
