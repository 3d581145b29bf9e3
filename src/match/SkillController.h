#pragma once
// The blasts of the specials (live instance in `Controlle`): the line, area and board-wide
// patterns, the board wipe of two swapped colour bombs and the colour wheel's blast.
//
// Stand-in until the matching issue: the two-colour-bomb effect object is placed at its cell
// (its routine, the board wipe, comes later) and the colour wheel's blast clears nothing.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class Props;
class Template;
}  // namespace engine

class SkillController : public engine::Component {
 public:
  const char* typeName() const override { return "SkillController"; }
  void Awake() override { Controlle = this; }
  // Template property: "CCEffectObj" (template).
  void Deserialize(const engine::Props& p);

  // Places the two-colour-bomb effect object (from CCEffectObj, under this object) at the
  // cell and starts its routine; returns the object (null without a template).
  engine::GameObject* CCEffect(int row, int col);
  // The blast of a fired colour wheel, started at the end of its firing animation.
  engine::Routine PDestroyQP(int row, int col, bool islaying);

  static inline engine::Ref<SkillController> Controlle;
  std::shared_ptr<const engine::Template> CCEffectObj;
};
