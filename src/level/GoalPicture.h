#pragma once
// The picture and the board layer of a goal key: the goal counters, the flying goal icons, the
// boss bar and the extra-moves offer show a goal by its key.
//
// The key cache of the tables (DataManager htDataCache) tells which table defines a key:
//   "GameObj"      layer CANDY;   picture lSpecialSprite[specialtype - 1] when the row's
//                                 "special" is "Y", else CandySprite[type - 1]
//   "GameBarrier"  layer BARRIER; BarrierSprite[type - 1]
//   "Ice"          layer ICE;     IceSprite[resType - 1]
//   "GameTop"      layer TOP;     TopSprite[type - 1]
// A key of none of them is layer NONE and has no picture. A picture number outside its list,
// or a row whose number column is missing or not a number, logs one error and gives no
// picture.

#include <memory>
#include <string_view>
#include <vector>

#include "foundation/GameTypes.h"

namespace engine {
class Sprite;
}
class DataManager;

class GoalPicture {
 public:
  using SpriteList = std::vector<std::shared_ptr<engine::Sprite>>;

  // The picture lists a goal picture is taken from (null stands for an empty list).
  struct Lists {
    const SpriteList* CandySprite = nullptr;
    const SpriteList* BarrierSprite = nullptr;
    const SpriteList* IceSprite = nullptr;
    const SpriteList* TopSprite = nullptr;
    const SpriteList* lSpecialSprite = nullptr;
  };

  static ObjType TargetObjType(const DataManager& data, std::string_view key);
  static std::shared_ptr<engine::Sprite> Sprite(const DataManager& data, std::string_view key,
                                                const Lists& lists);
};
