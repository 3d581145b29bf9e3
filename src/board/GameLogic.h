#pragma once
// The frame loop of a level (live instance in `action`): the start-up sequence of the game
// scene, the per-frame busy scan and input, the 0.05 s tick that runs one drop pass and one
// removal step, and the single hand-off where removed objects are credited to the goals.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "foundation/GameTypes.h"

namespace engine {
class Camera;
}

enum class GameState { NONE = 0, WAITREMOVE = 1 };

class GameLogic : public engine::Component {
 public:
  const char* typeName() const override { return "GameLogic"; }
  void Awake() override { action = this; }

  // Tick test: true at most once per 0.05 s of game time.
  bool DelayUpdata();
  // Credits a removed object to the level goals once.
  void removeObj(ObjType objType, engine::GameObject* gameObje, float dTime,
                 const std::string& key);
  // Daily-challenge counters of a removed candy.
  static void killCandyLog(const std::string& key, ObjType type = ObjType::CANDY);

  // Touch input (drag measurement and swap acceptance).
  void CandySelecter();
  engine::GameObject* GetSelectObj();

  static inline engine::Ref<GameLogic> action;

  bool isUserMove = false;
  bool isSetScale = false;
  bool isTouch = false;
  bool ishold = false;
  engine::Ref<engine::GameObject> Pointer;
  engine::Ref<engine::GameObject> Selected;
  engine::Ref<engine::Camera> mainCameraS;
  GameState mGameState = GameState::NONE;
  float checkTime = 0;
  engine::Vector3 startFingerPos{}, nowFingerPos{};
  float xMoveDistance = 0, yMoveDistance = 0;
};
