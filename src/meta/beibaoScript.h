#pragma once
// One tile of the backpack: an item with its count ("x" + count), the empty-slot marker for id
// 0, or a timed booster (item 100 + kind) with the hours and minutes it has left, counted down
// a minute at a time. A tap on a plain item shows its tooltip; a life pack's tooltip can use
// one pack (Res).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class beibaoScript : public engine::Component {
 public:
  const char* typeName() const override { return "beibaoScript"; }
  void Awake() override;

  void SetIcon(int id, int count);
  // The tap: for a plain item the tooltip with the language rows "BeibaiName<id>" and
  // "BeibaiRemark<id>".
  void ClickRemark();
  // Uses one pack of lives (1 or 5): the lives added, the count lowered and one pack taken
  // from the store; at 0 the tile empties and the backpack rebuilds.
  void Res(int lives);
  // "HH:MM" of t seconds (hours below a day); nothing for t <= 0.
  static std::string TimeText(int t);

  engine::Ref<engine::Image> Icon;
  engine::Ref<engine::Text> sTimeText, Count;
  engine::Ref<engine::GameObject> NullObj;
  int IconID = 0;
  int iCount_ = 0;
  int timeLeft_ = 0;

 private:
  engine::Routine Countdown();
  void Bind();
  bool bound_ = false;
};
