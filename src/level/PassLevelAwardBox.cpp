// The treasure box of a level: when and where it flies.
#include <exception>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/res/Instantiate.h"
#include "engine/res/Resources.h"
#include "foundation/DataManager.h"
#include "foundation/UserManager.h"
#include "level/LevelManager.h"
#include "level/PassLevel.h"
#include "ui/PanelCanvas.h"

namespace {
constexpr const char* kAwardBoxPath = "Prefabs/Level/AwardBox";
constexpr int kFirstBoxLevel = 11;
constexpr double kBoxDelaySeconds = 8;
}  // namespace

void PassLevel::NewAwardBox() {
  // Template and parent are looked up on first use and kept, so a value set beforehand wins over
  // the defaults.
  if (!AwardBox) AwardBox = engine::Resources::TryLoadTemplate(kAwardBoxPath);
  if (!boxpos) boxpos = engine::GameObject::Find(PanelCanvas::kCanvasName);
  if (!AwardBox || !boxpos) {
    engine::Log::Error(std::string("PassLevel: no treasure box template ") + kAwardBoxPath);
    return;
  }
  awardObj = engine::Instantiate(AwardBox, boxpos->transform());
}

engine::Routine PassLevel::AwardBoxLater() {
  while (!isLevelStart) co_await engine::Wait(0.5);
  co_await engine::Wait(kBoxDelaySeconds);
  // The level may have been won or lost during the 8 s wait, so the flags are read only now.
  if (isWinFlag || isLoseFlag) co_return;
  // Levels up to 10 leave before the cooling time is touched, so they never start the wait for a
  // box.
  if (LevelManager::Instance().iLevelIndex < kFirstBoxLevel) co_return;
  UserManager& um = UserManager::Instance();
  // The first wait starts with the first level that could show a box.
  if (DataManager::Instance().GetDBKey("db_BoxPointTime", 0) == 0) {
    // A stored 0 means that no wait has begun yet. This level starts one and shows no box.
    um.SetBoxCoolingTime();
    co_return;
  }
  if (um.GetBoxNeedTime() > 0) co_return;
  // A box that flies starts the next wait at once.
  um.SetBoxCoolingTime();
  NewAwardBox();
}
