#pragma once
// A position tween along a path. The path starts at the value read when the tween starts and
// goes through the waypoints in order (a first waypoint equal to that start is dropped); with
// SetRelative the waypoints are offsets from the start. The ease maps time to the fraction of
// the path's length travelled.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/tween/Tween.h"
#include "engine/tween/TweenPath.h"

namespace engine {

class PathTween : public Tween {
 public:
  using Getter = std::function<Vector3()>;
  using Setter = std::function<void(Vector3)>;

  // Makes and registers the tween (see Tweener::Create for `targetRequired`).
  static std::shared_ptr<PathTween> Create(Object* target, bool targetRequired, Getter get,
                                           Setter set, std::vector<Vector3> waypoints,
                                           float duration, PathType type, int resolution);

  // Use Create; public only for std::make_shared.
  PathTween(Getter get, Setter set, std::vector<Vector3> waypoints, float duration, PathType type,
            int resolution);

  // The path, once the tween has started.
  const TweenPath* path() const { return path_ ? &*path_ : nullptr; }

 protected:
  void Startup() override;
  void SeekCycle(int loop, int64_t head, bool callbacks) override;

 private:
  Getter get_;
  Setter set_;
  std::vector<Vector3> waypoints_;
  PathType type_;
  int resolution_;
  std::optional<TweenPath> path_;
};

}  // namespace engine
