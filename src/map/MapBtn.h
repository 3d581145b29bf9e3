#pragma once
// One level button of the map: its object's name is its level number, it shows the number
// (only up to passed + 1), 0 to 3 stars over their holders, pops the stars in after a first
// win, and a tap opens the level's pre-level panel.

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class MapBtn : public engine::Component {
 public:
  const char* typeName() const override { return "MapBtn"; }

  // The tap: plays "button"; ignored while DataManager bLevelMoveing or bLevelMoveing2 is set;
  // a level up to passed + 1 becomes the selected level and its pre-level panel opens.
  void SelectLevel();
  // 0: all six images hidden; 1 to 3: the holders and that many stars shown; other counts
  // change nothing.
  void SetStarLv(int n);
  // The number label shows the level, visible only up to passed + 1.
  void SetLevel(int level);
  // The pop-in after a first win: number shown, holders shown, then star 0, 1, 2 one after the
  // other (as many as Lv).
  engine::Routine IEStarAni(int Lv);
  void StarAni(int Lv);
  // A star burst under the star, gone after 2 s.
  void OpenFx_StarAni(engine::GameObject* star);
  // The level this button shows (its name), 0 when the name is not a number.
  int Level() const;
  // How many stars the button shows now.
  int StarsShown() const;

  engine::Ref<engine::Text> levelText;
  // Stars 0 to 2, then their holders 3 to 5.
  std::array<engine::Ref<engine::GameObject>, 6> starLv;
  int eventStars = 0;
  int kind = 1;  // the level kind that chose the picture

 private:
  void PopStar(int k);
  void CountEventStar();
};
