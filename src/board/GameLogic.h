#pragma once
// The frame loop of a level (live instance in `action`): the start-up sequence of the game
// scene, the per-frame busy scan and input, the 0.05 s tick that runs one drop pass and one
// removal step, and the single hand-off where removed objects are credited to the goals.
//
// Start-up (a timed routine started on the object's first frame): the level file is loaded,
// and at the end of that frame the scene registry, the cell/belt/barrier/buried-piece layers,
// the tops, the start board (CandySpawner::CandyInit, at most 1001 attempts), the frame, the
// effects and the aspect fix of the play area follow. A level that does not load, or whose
// start board cannot be planned, shows its error in a toast, logs it and returns to the map.
//
// Every frame: the camera fit once (Resolution::setScale); touch input (CandySelecter) while
// no piece is busy (CandyObj::IsBusy); then, on a tick of 0.05 s of game time and while no
// reshuffle runs, one drop pass (DropController) and, unless the panda swap or debug play is
// on, one removal step (RemoveControlle).

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "foundation/GameTypes.h"

namespace engine {
class Camera;
class Props;
}  // namespace engine

class CandyObj;
class CandySpawner;

enum class GameState { NONE = 0, WAITREMOVE = 1 };

class GameLogic : public engine::Component {
 public:
  // Seconds of game time between two ticks.
  static constexpr double kTickSeconds = 0.05;
  // Attempts at the start board before the level is given up.
  static constexpr int kStartBoardAttempts = 1001;

  const char* typeName() const override { return "GameLogic"; }
  // Template property: "mainCameraS" (the object of the scene camera).
  void Deserialize(const engine::Props& p);
  void Awake() override { action = this; }
  // Starts the start-up sequence (IEStartGame).
  void Start() override;
  // The frame step: camera fit, busy scan and input, then the tick's drop pass and removal
  // step.
  void Update() override;

  // Timed routine: the start-up sequence of the level.
  engine::Routine IEStartGame();
  // Steps 3 to 9 of the start-up, in one go: registry, layers, tops, start board, frame,
  // effects, aspect fix. When no start board can be planned the level is given up
  // (AbandonLevel), nothing after the start board is built, and the result is false.
  bool BuildBoard();
  // Calls CandySpawner::CandyInit until it succeeds, at most kStartBoardAttempts times in all;
  // true when a start board was made. `attempts` receives the number of calls.
  static bool MakeStartBoard(CandySpawner& spawner, int* attempts = nullptr);
  // The aspect fix of the play area: on a screen narrower than 0.47 (width / height) it moves
  // down 0.8 world units, narrower than 0.564 down 0.5, else not at all.
  static float AspectShift(int screenWidth, int screenHeight);
  // Whether a piece on the grid is busy (input stays closed).
  static bool AnyPieceBusy(const CandySpawner& spawner);
  // Gives the level up: shows `message` in a toast that outlives the scene, logs it and
  // returns to the map.
  static void AbandonLevel(const std::string& message);

  // Tick test: true at most once per 0.05 s of game time. Compared on the game's integer
  // microsecond clock, so exactly 0.05 s always ticks.
  bool DelayUpdata();
  // The start-up sequence has run to its end.
  bool StartUpDone() const { return startUpDone_; }

  // What the start-up and the frame step have done so far (for tests and tools): calls of
  // CandyInit, frames with input open, drop passes and removal steps.
  struct StepCounts {
    int startBoardAttempts = 0;
    int inputFrames = 0;
    int dropPasses = 0;
    int removalSteps = 0;
  };
  const StepCounts& Counts() const { return counts_; }

  // Credits a removed object to the level goals once.
  void removeObj(ObjType objType, engine::GameObject* gameObje, float dTime,
                 const std::string& key);
  // Daily-challenge counters of a removed candy.
  static void killCandyLog(const std::string& key, ObjType type = ObjType::CANDY);

  // Touch input (drag measurement and swap acceptance), once per frame while no piece is busy.
  void CandySelecter();
  // Chooses the neighbour at (the piece's row + row, its column + col) as `Selected`; clears
  // the pick when that position is off the board or empty.
  void GetSelectObj(CandyObj* _candy, int row, int col);
  // The first closed gate of the touch input ("panel", "isLevelStart", ...), or null while
  // input is open.
  const char* InputGate() const;

  // Timed routine that advances the tutorial after the guided swap: up to 11 looks, 0.01 s
  // apart, for the tutorial object, whose NextGuide then runs on that object.
  engine::Routine IEGuideIE();
  // Starts IEGuideIE (no caller).
  void GuideIE();

  static inline engine::Ref<GameLogic> action;
  // The message of the last level given up (AbandonLevel); cleared when a level starts.
  static inline std::string abandoned;

  bool isUserMove = false;
  bool isSetScale = false;
  bool isHudFit = false;  // the board has been kept clear of the HUD's bars (once per level)
  bool isTouch = false;
  bool ishold = false;
  engine::Ref<engine::GameObject> Pointer;
  engine::Ref<engine::GameObject> Selected;
  engine::Ref<engine::Camera> mainCameraS;
  GameState mGameState = GameState::NONE;
  float checkTime = 0;  // game time of the last tick, seconds
  engine::Vector3 startFingerPos{}, nowFingerPos{};
  float xMoveDistance = 0, yMoveDistance = 0;

 private:
  int64_t checkTimeUs_ = 0;  // checkTime on the microsecond clock
  bool startUpDone_ = false;
  StepCounts counts_;
};
