#pragma once
// The boss HP bar of WOLF levels, made from its template by the level rules: it shows the
// level's goal icons in four slots and a full bar at "100%", and stays full (nothing lowers the
// boss's HP). The live bar stands in `action`.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Image;
class Props;
class Text;
}  // namespace engine

class WolfUI : public engine::Component {
 public:
  const char* typeName() const override { return "WolfUI"; }
  // Becomes `action`, shows a full bar and "100%".
  void Start() override;

  // The tutorial spotlight: the bar's canvas (on _wolfF) to sorting order 1001 and the slot
  // renderers to 1002; Restore sets them back to 2 and 3.
  void GuideEnhanceSprite();
  void GuideRestoreSprite();

  // Template properties: "lWolf" (node paths of the slots), "_wolfF", "wolfBlood" (an Image),
  // "txtwolfBlood" (a Text).
  void Deserialize(const engine::Props& p);

  static inline engine::Ref<WolfUI> action;
  std::vector<engine::Ref<engine::GameObject>> lWolf;  // four slots with sprite renderers
  engine::Ref<engine::GameObject> _wolfF;              // optional: carries the bar's canvas
  engine::Ref<engine::Image> wolfBlood;                // the fill
  engine::Ref<engine::Text> txtwolfBlood;              // the percentage

 private:
  void SetOrders(int canvasOrder, int slotOrder);
};
