/*
 * Brings the process-wide state behind the pop-up tests to a known start before each test and
 * undoes it afterwards, then offers small readers for the results. World, tweens, log, resources,
 * preferences and singletons are reached through static calls, so set-up resets them first and
 * only then creates the camera and the BaseUIAnimation object in the new world. The readers look
 * at the manager's open map or at a panel's transform, and time moves only when a test steps the
 * world by whole frames.
 */
#include "popup_fixture.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/res/Resources.h"
#include "engine/services/Random.h"
#include "engine/store/Prefs.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RegisterUIComponents.h"
#include "foundation/DataManager.h"
#include "foundation/UserManager.h"
#include "level/LevelManager.h"
#include "map/LevelSceneUI.h"
#include "map/MapController.h"
#include "ui/UI.h"

void PopupTest::SetUp() {
  engine::World::Reset();
  engine::TweenManager::Reset();
  engine::RegisterUIComponents();
  PopupProbe::Register();
  engine::Camera::SetScreenSize(720, 1280);
  engine::Log::SetEcho(false);
  engine::Log::Clear();
  engine::Resources::ClearCache();
  engine::Resources::AddRoot(std::string(FRUVELLE_TEST_DATA) + "/popups");
  engine::Prefs::OpenInMemory();
  engine::Random::Seed(7);
  DataManager::ResetInstanceForTests();
  UserManager::ResetInstanceForTests();
  LevelManager::ResetInstanceForTests();
  UIManager::ResetInstanceForTests();
  UI::ResetInstanceForTests();
  // Static members, not fields of the instance, so they are assigned by name here; a level left
  // over from a rate-us case would otherwise change what a PlayUI request opens.
  DataManager::iSelectNowLv = 1;
  DataManager::bClick = true;
  LevelSceneUI::Opening = false;
  PopupProbe::journal.clear();

  engine::GameObject* cam = engine::GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->AddComponent<engine::Camera>();
  animation_ = engine::GameObject::Create("BaseUIAnimation")->AddComponent<BaseUIAnimation>();
}

void PopupTest::TearDown() {
  engine::World::Reset();
  engine::TweenManager::Reset();
  UIManager::ResetInstanceForTests();
  UI::ResetInstanceForTests();
  DataManager::ResetInstanceForTests();
  UserManager::ResetInstanceForTests();
  LevelManager::ResetInstanceForTests();
  engine::Prefs::Close();
  engine::Resources::ResetRoots();
  engine::Resources::ClearCache();
  DataManager::bClick = true;
}

PopupProbe* PopupTest::Open(EnumUIType kind) {
  engine::GameObject* go = manager().GetOpenUI(kind);
  return go ? go->GetComponent<PopupProbe>() : nullptr;
}

std::vector<std::string> PopupTest::OpenKinds() {
  std::vector<std::string> out;
  for (const auto& [kind, obj] : manager().dicOpenUIs)
    if (obj) out.push_back(Name(kind));
  return out;
}

// A missing pop-up or a missing "Panel" gives -99999, far outside the slide's range of -50 to
// 1500, so a position check fails instead of reading through a null pointer.
float PopupTest::PanelY(engine::GameObject* popup) {
  engine::Transform* panel = popup ? popup->transform()->Find("Panel") : nullptr;
  return panel ? panel->localPosition().y : -99999.0f;
}

void PopupTest::Step(int frames) {
  for (int i = 0; i < frames; ++i) engine::World::StepHeadless();
}

double PopupTest::Now() {
  return double(engine::Time::timeUs()) / 1e6;
}
