/*
 * Runs the start-up in a fixed order and keeps the fonts and the touch test that outlive it. Start
 * calls Init, which loads the tables, registers the scenes, fills the font list and passes the
 * chosen font on to DataManager. A load error ends this chain.
 */
#include "foundation/GameControllerStart.h"

#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Collider2D.h"
#include "engine/input/Physics2D.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Font.h"
#include "foundation/DataManager.h"
#include "foundation/GameTypes.h"
#include "foundation/SceneManager.h"
#include "foundation/StartupErrorScreen.h"

void GameControllerStart::Awake() {
  Instance = this;
}

void GameControllerStart::Start() {
  Init();
}

void GameControllerStart::Init() {
  // The desktop window has no full-screen mode to turn off.
  engine::Time::SetTargetFrameRate(60);
  DataManager& dm = DataManager::Instance();
  try {
    dm.LocalStaticLoadData();
  } catch (const std::exception& e) {
    startupError = e.what();
    engine::Log::Error("The game cannot start: " + startupError);
    StartupErrorScreen::Show(startupError);
    // Nothing below runs after a failed load; startupError stays set, so StartupFailed reports it.
    return;
  }
  engine::tween::DoLocalMove(transform(), engine::Vector3::zero(), 0.1f)
      ->SetEase(engine::Ease::Linear);
  SceneManager::Instance().InitSceneInfo();
  // UserManager::InitUserBasicInfo is a hook without effect.
  dm.LoadPowerTime();
  // Must come before FontFor, which falls back to the default font while the list is empty.
  LoadLanguageFonts();
  dm.LoadLanguage(FontFor(int(DataManager::LanguageTp)));
}

engine::GameObject* GameControllerStart::TouchChecker(engine::Vector3 position) {
  engine::Collider2D* hit = engine::Physics2D::OverlapPoint({position.x, position.y});
  return hit ? hit->gameObject() : nullptr;
}

void GameControllerStart::LoadLanguageFonts() {
  // A list of full size means an earlier call did the work, so a repeated start loads nothing.
  if (lLanguage.size() == size_t(kLanguageCount)) return;
  lLanguage.assign(size_t(kLanguageCount), nullptr);
  for (int i = 0; i < kLanguageCount; ++i) {
    switch (LanguageType(i)) {
      case LanguageType::Simplified_Chinese:
      case LanguageType::Traditional_Chinese:
      case LanguageType::Korean:
      case LanguageType::Japanese:
        lLanguage[size_t(i)] = engine::Font::TryLoad("Fonts/wqy-microhei");
        break;
      default:
        lLanguage[size_t(i)] = engine::Font::TryLoad("Fonts/DejaVuSans");
        break;
    }
    // A font that could not be loaded is replaced in its slot by the default one.
    if (!lLanguage[size_t(i)]) lLanguage[size_t(i)] = engine::Font::Default();
  }
}

std::shared_ptr<engine::Font> GameControllerStart::FontFor(int languageType) {
  // The bounds are tested before the lookup: -1, or a number equal to the list's size, gives the
  // default font.
  if (languageType >= 0 && size_t(languageType) < lLanguage.size() &&
      lLanguage[size_t(languageType)])
    return lLanguage[size_t(languageType)];
  return engine::Font::Default();
}
