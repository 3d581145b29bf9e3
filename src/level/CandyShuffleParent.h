#pragma once
// The shuffle banner over the board (live instance in `action`): two skeletal halves that open,
// shake and close while a requested reshuffle gathers and deals the pieces. candy_in turns true
// when the banner has opened (in a reshuffle without banner: when the gathering flight has
// arrived), candy_out when its shake has begun; the reshuffle waits on both.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Props;
class Template;
}  // namespace engine

class CandyShuffleParent : public engine::Component {
 public:
  using TemplatePtr = std::shared_ptr<const engine::Template>;
  static constexpr const char* kXipai1Path = "Prefabs/Effects/xipai1";
  static constexpr const char* kXipai2Path = "Prefabs/Effects/xipai2";

  const char* typeName() const override { return "CandyShuffleParent"; }
  // Template properties: "ImgShuffle" (object), "xipai1" and "xipai2" (templates).
  void Deserialize(const engine::Props& p);
  void Awake() override { action = this; }

  // Opens the banner: both halves made under ImgShuffle and opened; the shake, close and hide
  // routines follow.
  void ShowImgShuffle();
  // Places the banner node at (0, -1, 0); the position is not used.
  void UpdateImgPos(engine::Vector3 pos);

  engine::Ref<engine::GameObject> ImgShuffle;
  TemplatePtr xipai1, xipai2;
  engine::Ref<engine::GameObject> xipai1Obj, xipai2Obj;
  bool candy_in = false;
  bool candy_out = false;

  static inline engine::Ref<CandyShuffleParent> action;
};
