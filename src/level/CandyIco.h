#pragma once
// A flying goal icon: made by the level rules at a removed piece's place (from the template
// GCandyIco), it pops (BaseUIAnimation::GatherAnimation) and then flies along a bent path to
// its goal counter (ClearRemoveDotweenNew, BaseUIAnimation::FlyAnimationNew), where it lands
// and lowers the count (BaseUIAnimation::EndFlyNew). Its sprite renderer stays off until the
// take-off.
//
// The path from the icon's local position P to the counter's local position T: P, the bend
// point (P.x + s, (P.y + T.y) / 2 - 0.25, -2) with s = +1 when P.x < T.x and -1 otherwise
// (+-2 for a counter of the key "CO1"), and the end (T.x, T.y, P.z).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Props;
class Sprite;
class SpriteRenderer;
}  // namespace engine
class Bubble;

class CandyIco : public engine::Component {
 public:
  const char* typeName() const override { return "CandyIco"; }
  // Template properties: "ico" (node path of the object with the icon's sprite renderer).
  void Deserialize(const engine::Props& p);
  // An icon that goes before it lands no longer counts as flying (BaseUIAnimation flyCount).
  void OnDestroy() override;

  // Puts the sprite on `ico`, scales `ico` to (0.8, 0.8, 1) and keeps the key.
  void SetSprite(std::shared_ptr<engine::Sprite> sprite, std::string_view key);
  // The offset from a buried piece's anchor cell (its top-left cell) to the piece's centre, by
  // the "Ice" row's "shape" and "direction" (s = DataManager CandySzie):
  //   shape 2: (0, -s/2) standing, (s/2, 0) lying;  4: (s/2, -s/2);
  //   6: (s/2, -s) / (s, -s/2);  8: (s/2, -1.5s) / (1.5s, -s/2);  12: (s, -1.5s) / (1.5s, -s)
  // ("direction" 1 stands, any other lies); (0, 0, 0) for other shapes and for keys that are
  // no row of "Ice".
  static engine::Vector3 GetPos(std::string_view key);
  // The path of the flight from `from` to `target` (see above): the bend point and the end.
  static std::vector<engine::Vector3> FlightPath(engine::Vector3 from, engine::Vector3 target,
                                                 bool wideBend);
  // Take-off: the renderer on, the path from the local position to `target` (the counter's
  // local position, in the same parent), distanceToTarget, and the flight. `orientation` is
  // not used.
  void ClearRemoveDotweenNew(bool orientation, engine::Vector3 target, Bubble* counter);

  // The icon's renderer (on `ico`).
  engine::SpriteRenderer* renderer() const;

  engine::Ref<engine::GameObject> ico;
  std::string icoType;
  float distanceToTarget = 0;
  // Counted in BaseUIAnimation flyCount: from the pop to the landing.
  bool inFlight = false;
};
