// The start-up sequence and the frame step of a level. Touch input is GameLogicInput.cpp, the
// crediting of removed objects GameLogicCredit.cpp.
#include "board/GameLogic.h"

#include "board/CandyObj.h"
#include "board/CandySpawner.h"
#include "board/DropController.h"
#include "board/GribSpawner.h"
#include "board/Resolution.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/res/Props.h"
#include "foundation/DataManager.h"
#include "foundation/GameController.h"
#include "foundation/SceneManager.h"
#include "hud/Guide.h"
#include "level/LevelManager.h"
#include "level/PassLevel.h"
#include "match/EffectSpawner.h"
#include "match/RemoveControlle.h"
#include "obstacles/TopSpawner.h"

namespace {

// 0.05 * 1000000 + 0.5 is about 50000.5, which the cast cuts to 50000 microseconds. Without the
// added half, a product landing just under a whole number would lose a microsecond.
constexpr int64_t kTickUs = int64_t(GameLogic::kTickSeconds * 1000000 + 0.5);

std::string LevelName() {
  return "Level " + std::to_string(DataManager::iSelectNowLv);
}

}  // namespace

void GameLogic::Deserialize(const engine::Props& p) {
  mainCameraS = p.GetComponent<engine::Camera>("mainCameraS");
}

void GameLogic::Start() {
  StartRoutine(IEStartGame());
}

// ---- start-up -----------------------------------------------------------------------------

engine::Routine GameLogic::IEStartGame() {
  abandoned.clear();
  if (GameController* gc = GameController::Instance.get()) gc->IsEditor = false;
  // With isLocalDataLeve set, nothing is loaded here and the board is built from the level data
  // already in place.
  if (!DataManager::isLocalDataLeve) {
    LevelManager::isNetLoadOver = false;
    LevelManager& lm = LevelManager::Instance();
    if (!lm.LoadLevelData(false, "")) {
      AbandonLevel(LevelName() + " cannot be played: " + lm.loadError);
      co_return;
    }
  }
  co_await engine::EndOfFrame();
  // A failed build leaves startUpDone_ false, which also keeps the HUD fit in Update from running.
  if (BuildBoard()) startUpDone_ = true;
}

bool GameLogic::MakeStartBoard(CandySpawner& spawner, int* attempts) {
  int calls = 0;
  bool failed = true;
  // left starts at 1000 and is tested after the call: call 1000 lowers it to 0 and call 1001 then
  // breaks, giving 1001 calls at most. The limit is checked before success, but failed already
  // holds the last result, so a board made on the final call still counts.
  for (int left = kStartBoardAttempts - 1;;) {
    // CandyInit returns true when it failed, the opposite of this function's own result.
    failed = spawner.CandyInit();
    ++calls;
    if (left < 1) break;
    --left;
    if (!failed) break;
  }
  if (attempts) *attempts = calls;
  return !failed;
}

bool GameLogic::BuildBoard() {
  SceneManager::Instance().InitSceneInfo();
  if (GribSpawner* grib = GribSpawner::spawn.get()) grib->GribInit();
  if (TopSpawner* tops = TopSpawner::spawn.get()) tops->TopInit();
  CandySpawner* candies = CandySpawner::spawn.get();
  // A missing spawner gives the level up just like exhausted attempts, and leaves the attempt
  // count untouched.
  if (!candies || !MakeStartBoard(*candies, &counts_.startBoardAttempts)) {
    AbandonLevel(LevelName() + " cannot be played: no start board could be made in " +
                 std::to_string(kStartBoardAttempts) + " attempts");
    return false;
  }
  if (GribSpawner* grib = GribSpawner::spawn.get()) grib->CornerInit();
  if (EffectSpawner* effects = EffectSpawner::spawn.get()) effects->EffectInit();
  const float shift = AspectShift(engine::Camera::screenWidth(), engine::Camera::screenHeight());
  if (PassLevel* rules = PassLevel::action.get(); rules && rules->Screen_play && shift != 0) {
    engine::Transform* play = rules->Screen_play->transform();
    engine::Vector3 at = play->position();
    at.y -= shift;
    play->SetPosition(at);
  }
  return true;
}

// The shift is a positive distance that BuildBoard subtracts from y. A 1080 x 2400 screen has
// ratio 0.45 and gets 0.8; 1080 x 1920 has 0.5625, just under 0.564, and gets 0.5; 3:4 gets 0. A
// height of zero or less returns 0 before the division.
float GameLogic::AspectShift(int screenWidth, int screenHeight) {
  if (screenHeight <= 0) return 0;
  const float ratio = float(screenWidth) / float(screenHeight);
  if (double(ratio) < 0.47) return 0.8f;
  if (double(ratio) < 0.564) return 0.5f;
  return 0;
}

// Being static, this also works when no GameLogic exists, as when GameScene::Build fails to load
// its template. The toast has to be marked to survive the scene change before ReturnToMap is
// called.
void GameLogic::AbandonLevel(const std::string& message) {
  abandoned = message;
  SceneManager::Instance().InitSceneInfo();  // a level scene opened on its own has no registry
  if (GameController* gc = GameController::Instance.get())
    if (engine::GameObject* toast = gc->ShowToast(message))
      engine::Scenes::DontDestroyOnLoad(toast);
  SceneManager::Instance().ReturnToMap(message);
}

// ---- the frame step -------------------------------------------------------------------------

bool GameLogic::AnyPieceBusy(const CandySpawner& spawner) {
  const BoardGrid<engine::Ref<CandyObj>>& grid = spawner.CandyObjArray;
  // Empty cells are skipped, so a grid without pieces counts as not busy; Update therefore tests
  // for an empty grid itself.
  for (int col = 0; col < grid.width(); ++col)
    for (int row = 0; row < grid.height(); ++row)
      if (const CandyObj* piece = grid.at(row, col).get(); piece && piece->IsBusy()) return true;
  return false;
}

bool GameLogic::DelayUpdata() {
  const int64_t now = engine::Time::timeUs();
  if (now - checkTimeUs_ < kTickUs) return false;
  // The clock restarts from now, not from the moment the tick fell due, so lost time is never
  // caught up. With 16 ms frames after a tick at 0, the frame at 48000 does not tick, the one at
  // 64000 does, and the next tick comes no earlier than 114000.
  checkTimeUs_ = now;
  checkTime = engine::Time::time();
  return true;
}

void GameLogic::Update() {
  if (!isSetScale && Resolution::resolution) {
    isSetScale = true;
    Resolution::resolution->setScale();
  }
  // Once the goal counters stand above the board, keep all of it clear of the HUD's bars.
  if (isSetScale && !isHudFit && startUpDone_ && Resolution::resolution)
    if (PassLevel* rules = PassLevel::action.get(); rules && rules->isStartGame)
      isHudFit = Resolution::resolution->KeepClearOfHud(rules->CenterBG.get());

  // Looked up afresh at each use, so every step sees the current spawner, and gets null while its
  // grid is empty.
  auto grid = [] {
    CandySpawner* spawner = CandySpawner::spawn.get();
    return spawner && !spawner->CandyObjArray.empty() ? spawner : nullptr;
  };
  if (CandySpawner* spawner = grid(); spawner && !AnyPieceBusy(*spawner)) {
    ++counts_.inputFrames;
    CandySelecter();
  }

  PassLevel* rules = PassLevel::action.get();
  // DelayUpdata must stay last: it restarts the clock when it returns true, so testing it earlier
  // would use up a tick that a reshuffle then discards.
  if (!rules || rules->isRestChange || !DelayUpdata()) return;

  if (DropController* drop = DropController::Controlle.get(); drop && grid()) {
    ++counts_.dropPasses;
    drop->DropAndSpawn();
  }

  if (DataManager::isPlayDebug || DataManager::isPanda) return;
  // Checked again, through a fresh lookup, because the drop pass has run since the first test and
  // a reshuffle must keep the removal step from running.
  if (PassLevel::action && PassLevel::action->isRestChange) return;
  if (RemoveControlle* removal = RemoveControlle::Controlle.get(); removal && grid()) {
    ++counts_.removalSteps;
    removal->CheckRemove();
  }
}

// ---- tutorial -------------------------------------------------------------------------------

engine::Routine GameLogic::IEGuideIE() {
  co_await engine::Wait(0.0001);
  co_await engine::Wait(0.01);
  // Eleven looks have ten waits of 0.01 s between them; after the last failed look the routine
  // ends without waiting and the tutorial is not advanced.
  constexpr int kLooks = 11;
  for (int look = 1; look <= kLooks; ++look) {
    if (Guide* guide = Guide::action.get()) {
      guide->StartRoutine(guide->NextGuide());
      co_return;
    }
    if (look < kLooks) co_await engine::Wait(0.01);
  }
}

void GameLogic::GuideIE() {
  StartRoutine(IEGuideIE());
}
