#pragma once
// The rules object of a level scene: moves, goals, crediting, win and lose. The live object
// stands in `action`.
//
// Stand-in, completed by the level-rules issue (goal counters, crediting, the win test, the
// idle hint, the reshuffle, the end-of-level bonus, the win overlay and the lose sequence).
// What is here already: the level's gates that the level load clears, and the two lookups of a
// goal key (its picture and its board layer).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "foundation/GameTypes.h"

namespace engine {
class Sprite;
}

class PassLevel : public engine::Component {
 public:
  using SpriteList = std::vector<std::shared_ptr<engine::Sprite>>;

  const char* typeName() const override { return "PassLevel"; }
  void Awake() override { action = this; }

  // The icon of a goal key (see GoalPicture); null for a key of no board-object table.
  std::shared_ptr<engine::Sprite> getNewSprite(std::string_view key) const;
  // The board layer of a goal key: CANDY, BARRIER, ICE, TOP, or NONE.
  ObjType getTargetObjType(std::string_view key) const;

  // Pictures of the cakes and other special goal pieces, by "specialtype" - 1; set by the
  // scene.
  SpriteList lSpecialSprite;

  // Credits a removed piece or layer object to the goals (records what it is given until the
  // goal counters exist).
  void RemoveTarget(engine::Vector3 pos, int row, int col, const std::string& key,
                    engine::GameObject* obj, float time);
  // Restarts the idle-hint clock.
  void ResetNowbCheckTipTime();
  // True when the board is at rest: no piece moves, falls, shakes or is being removed and no
  // top jumps or falls.
  bool isCanUseSkill(bool checkShake);

  // The play area (moved by the frame loop's aspect fix) and the parent of the goal counters.
  engine::Ref<engine::GameObject> Screen_play;
  engine::Ref<engine::GameObject> CenterBG;

  // The level's gates kept on the object: the goal counters exist (the swap input waits for
  // them), and a reshuffle runs (no tick of the frame loop, no input, no hint meanwhile).
  bool isStartGame = false;
  bool isRestChange = false;

  static inline engine::Ref<PassLevel> action;
  static inline bool isWinFlag = false;     // the level is won
  static inline bool isLoseFlag = false;    // the level is lost
  static inline bool isLevelStart = false;  // play is allowed (the start banner has closed)
  static inline int iMoveCount = 0;         // moves made in this level
  static inline bool isLevelSwitch = true;
};
