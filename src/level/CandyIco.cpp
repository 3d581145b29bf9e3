/*
 * Carries a removed goal piece's picture to its counter. SetSprite dresses the icon while its
 * renderer is still off; ClearRemoveDotweenNew later turns the renderer on, builds a three-point
 * path with FlightPath and hands it to BaseUIAnimation, which moves the icon. The inFlight flag
 * ties the icon to the shared flyCount, so an icon destroyed early gives its count back.
 */
#include "level/CandyIco.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/res/Props.h"
#include "foundation/ConfigTable.h"
#include "foundation/DataManager.h"
#include "level/Bubble.h"
#include "ui/BaseUIAnimation.h"

using engine::Vector3;

void CandyIco::Deserialize(const engine::Props& p) {
  ico = p.GetObject("ico");
}

void CandyIco::OnDestroy() {
  if (!inFlight) return;
  // Cleared before the count is lowered, so one icon gives back its flight at most once.
  inFlight = false;
  if (BaseUIAnimation* anim = BaseUIAnimation::action.get()) --anim->flyCount;
}

engine::SpriteRenderer* CandyIco::renderer() const {
  return ico ? ico->GetComponent<engine::SpriteRenderer>() : nullptr;
}

void CandyIco::SetSprite(std::shared_ptr<engine::Sprite> sprite, std::string_view key) {
  if (engine::SpriteRenderer* r = renderer()) r->SetSprite(std::move(sprite));
  if (ico) ico->transform()->SetLocalScale({0.8f, 0.8f, 1});
  icoType = std::string(key);
}

Vector3 CandyIco::GetPos(std::string_view key) {
  const DataManager& dm = DataManager::Instance();
  const ConfigTable::Row* row = dm.dDataIce.loaded() ? dm.dDataIce.Find(key) : nullptr;
  if (!row) return {0, 0, 0};
  int shape = 0, direction = 0;
  try {
    shape = ConfigTable::ToInt((*row)["shape"]);
    direction = ConfigTable::ToInt((*row)["direction"]);
  } catch (const std::exception& e) {
    engine::Log::Error("Goal icon of \"" + std::string(key) + "\": " + e.what());
    return {0, 0, 0};
  }
  // With cells s apart, a piece of w columns and h rows has its centre (w - 1) * s / 2 right and
  // (h - 1) * s / 2 down. Shape 6 standing is 2 by 3: (s/2, -s).
  const float s = DataManager::CandySzie;
  const bool standing = direction == 1;
  switch (shape) {
    case 2:
      return standing ? Vector3{0, -s / 2, 0} : Vector3{s / 2, 0, 0};
    case 4:
      return {s / 2, -s / 2, 0};
    case 6:
      return standing ? Vector3{s / 2, -s, 0} : Vector3{s, -s / 2, 0};
    case 8:
      return standing ? Vector3{s / 2, -1.5f * s, 0} : Vector3{1.5f * s, -s / 2, 0};
    case 12:
      return standing ? Vector3{s, -1.5f * s, 0} : Vector3{1.5f * s, -s, 0};
    default:
      return {0, 0, 0};
  }
}

std::vector<Vector3> CandyIco::FlightPath(Vector3 from, Vector3 target, bool wideBend) {
  const float step = wideBend ? 2.0f : 1.0f;
  // Equal x counts as not left of the target, so the path bends to the left. From (1, 4, 0) to (3,
  // 0, 0) the bend is (2, 1.75, -2).
  const float side = from.x < target.x ? step : -step;
  const Vector3 bend{from.x + side, (from.y + target.y) / 2 - 0.25f, -2};
  return {bend, {target.x, target.y, from.z}};
}

void CandyIco::ClearRemoveDotweenNew(bool, Vector3 target, Bubble* counter) {
  if (engine::SpriteRenderer* r = renderer()) r->SetEnabled(true);
  const Vector3 from = transform()->localPosition();
  const bool wide = counter && counter->key == "CO1";
  std::vector<Vector3> path = FlightPath(from, target, wide);
  // The straight distance from start to end, not the longer way through the bend.
  distanceToTarget = Vector3::Distance(from, path.back());
  path.insert(path.begin(), from);
  if (BaseUIAnimation* anim = BaseUIAnimation::action.get())
    anim->FlyAnimationNew(gameObject(), path, distanceToTarget, counter);
}
