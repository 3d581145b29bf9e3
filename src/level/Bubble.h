#pragma once
// A goal counter on the level's HUD: the goal's icon in its jar and the number still to
// collect, drawn with digit sprites, which turns into a check mark at 0 or below. The level
// rules make one from the counter template per goal, place it in the row (CounterXs), style it
// and set its number; every landing goal icon lowers it by one (BaseUIAnimation::EndFlyNew).
//
// The count, in local units of the counter (y always 0.023):
//   n <= 0       Number3: the check mark (LNumber[10]) at x -0.007
//   1 to 9       Number3: the digit at x -0.007
//   10 to 99     Number1, Number2: tens, units at x -0.08, 0.08
//   100 to 999   Number1, Number2, Number3: hundreds, tens, units at x -0.14, -0.022, 0.102,
//                each scaled (0.8, 1, 1)
// A count of 1000 or more cannot be drawn: it shows as 999 (goal counts in level files stay at
// 999 or below).
//
// The icon (SetBubbleStyle), by the goal's board layer:
//   CANDY    lSpecialSprite[specialtype - 1] of the level rules when the "GameObj" row's
//            "special" is "Y", else CandySprite[type - 1]
//   BARRIER  BarrierSprite[type - 1];  TOP  TopSprite[type - 1]
//   ICE      by the "Ice" row's resType r: r <= 11 IceSprite[0], 12 to 22 IceSprite[11], else
//            IceSprite[r - 1]
//   other    unchanged
// A picture outside its list, or a row without its number, leaves the icon unchanged (logged).
// The jar (BGguanzi) shows guanzi[0..5] for the keys "A" to "F" and guanzi[6] for any other
// key, from the counter's first frame.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "foundation/GameTypes.h"

namespace engine {
class Props;
class Sprite;
class SpriteRenderer;
}  // namespace engine

class Bubble : public engine::Component {
 public:
  using SpriteList = std::vector<std::shared_ptr<engine::Sprite>>;

  // The counter row under the level rules' CenterBG: local (x, kRowY, 0).
  static constexpr float kRowY = 0.38f;
  // Where the digits stand, and the x of a single digit or the check mark.
  static constexpr float kNumberY = 0.023f;
  static constexpr float kSingleX = -0.007f;
  // Sorting orders of the parts, normal and lifted above the tutorial's mask.
  static constexpr int kOrderBG = 5, kOrderBubbleSprite = 6, kOrderNoBG = 7, kOrderNumber = 8;
  static constexpr int kLiftedBG = 1001, kLiftedBubbleSprite = 1002, kLiftedNoBG = 1003,
                       kLiftedNumber = 1004;

  const char* typeName() const override { return "Bubble"; }
  // Template properties: "BubbleSprite", "Number1", "Number2", "Number3", "_BG",
  // "_BubbleSprite", "_NoBG" (node paths), "BGguanzi" (node path of the jar's renderer),
  // "LNumber" (11 sprites: 0 to 9 and the check mark), "guanzi" (7 sprites).
  void Deserialize(const engine::Props& p);
  // The jar of the key.
  void Start() override;

  // The x positions of the counters of `goals` goals, first goal first: 1 to 5 goals have
  // their row; any other number gives none (the counters keep the template's place).
  static std::vector<float> CounterXs(int goals);
  // Puts this counter at its place in a row of `goals` counters (index from 0), when the row
  // has places for that many.
  void PlaceInRow(int goals, int index);

  // Stores the key, shows its icon and sets the counter's scale to 1.
  void SetBubbleStyle(std::string_view sKey, ObjType objType);
  // Stores the count and draws it.
  void SetBubbleNumber(int iNumber);
  // The jar index of a key: 0 to 5 for "A" to "F", 6 for any other.
  static int GuanziIndex(std::string_view key);
  // The icon of a key on a layer (null: the icon stays as it is).
  static std::shared_ptr<engine::Sprite> StyleSprite(std::string_view key, ObjType objType);

  // Lift the counter above the tutorial's mask and put it back (sorting orders above).
  void GuideEnhanceSprite();
  void GuideRestoreSprite();

  std::string key;
  int value = 0;
  engine::Ref<engine::GameObject> BubbleSprite;
  engine::Ref<engine::GameObject> Number1, Number2, Number3;
  SpriteList LNumber;
  engine::Ref<engine::SpriteRenderer> BGguanzi;
  SpriteList guanzi;
  engine::Ref<engine::GameObject> _BG, _BubbleSprite, _NoBG;

 private:
  void SetOrders(int bg, int bubble, int noBg, int number);
  void ShowDigit(engine::GameObject* place, int index, float x, float scaleX);
};
