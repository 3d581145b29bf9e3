#pragma once
// The ball visual of an L special (on the piece's `skill_ballObj` child): a ball picture
// `ball` over a base picture `di`, with a bubble particle system `pt_paopao`, each coloured by
// the piece's colour. The tutorial highlight raises the drawing order of the two pictures.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Props;
class Sprite;
}  // namespace engine

class skill_ball : public engine::Component {
 public:
  using SpriteList = std::vector<std::shared_ptr<engine::Sprite>>;

  const char* typeName() const override { return "skill_ball"; }
  // Template properties: "ball", "di", "pt_paopao" (objects), "lball", "ldi", "Lpt_paopao"
  // (sprite lists, one per colour).
  void Deserialize(const engine::Props& p);
  // Without references from the template, takes the children named "ball", "di" and
  // "pt_paopao".
  void Awake() override;

  // Colours the ball for colour index 1 to 6: the sprite of `ball` becomes lball[index - 1],
  // that of `di` ldi[index - 1], and the bubble particles draw Lpt_paopao[index - 1]. An index
  // outside 1 to 6, or a list too short for it, leaves that part as it is.
  void SetSkillStyle(int index);

  engine::Ref<engine::GameObject> ball;
  engine::Ref<engine::GameObject> di;
  engine::Ref<engine::GameObject> pt_paopao;
  SpriteList lball, ldi, Lpt_paopao;
};
