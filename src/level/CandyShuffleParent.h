#pragma once
// The shuffle banner over the board (live instance in `action`): two skeletal halves that open,
// shake and close while a requested reshuffle gathers and deals the pieces. candy_in turns true
// when the banner has opened (in a reshuffle without banner: when the gathering flight has
// arrived), candy_out when its shake has begun; the reshuffle waits on both (with a time limit
// of its own).
//
// ShowImgShuffle makes both halves under ImgShuffle and plays their opening clip; when the
// first half's opening completes, 0.8 s later both shake, 1.1 s later both close and 1 s later
// both are destroyed. Each step checks that the first half still exists, so a half destroyed
// early ends the chain quietly. Without the banner's templates it counts as open and shaking
// at once.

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
  // The halves' templates when the scene gives none, and their clips.
  static constexpr const char* kXipai1Path = "Prefabs/Effects/xipai1";
  static constexpr const char* kXipai2Path = "Prefabs/Effects/xipai2";
  static constexpr const char* kOpen = "open";
  static constexpr const char* kShake = "shake";
  static constexpr const char* kClose = "close";

  const char* typeName() const override { return "CandyShuffleParent"; }
  // Template properties: "ImgShuffle" (object), "xipai1" and "xipai2" (templates).
  void Deserialize(const engine::Props& p);
  void Awake() override { action = this; }

  // Opens the banner (see above).
  void ShowImgShuffle();
  // Places the banner node at (0, -1, 0); the position is not used.
  void UpdateImgPos(engine::Vector3 pos);

  engine::Ref<engine::GameObject> ImgShuffle;
  TemplatePtr xipai1, xipai2;
  engine::Ref<engine::GameObject> xipai1Obj, xipai2Obj;
  bool candy_in = false;
  bool candy_out = false;

  static inline engine::Ref<CandyShuffleParent> action;

 private:
  engine::GameObject* Node();
  engine::Routine ShowAfterAFrame();
  engine::Routine Shake();
  engine::Routine Close();
  engine::Routine Hide();
  bool missingLogged_ = false;
};
