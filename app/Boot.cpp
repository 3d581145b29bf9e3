#include "Boot.h"

#include <string>

#include "engine/app/App.h"
#include "engine/services/Files.h"
#include "engine/services/Purchases.h"
#include "engine/services/System.h"
#include "engine/store/Prefs.h"
#include "foundation/DeveloperMode.h"
#include "foundation/InitGame.h"
#include "foundation/MainScene.h"
#include "foundation/StartScene.h"
#include "board/GameScene.h"
#include "editor/LevelEditor.h"
#include "hud/RegisterHudComponents.h"
#include "level/RegisterLevelComponents.h"
#include "level_panels/RegisterLevelPanelComponents.h"
#include "map/MapController.h"
#include "match/RegisterMatchComponents.h"
#include "ui/RegisterPanelComponents.h"

void ConfigureGame(const BootOptions& options) {
  // The language choice reads the system language; --lang stands in for it.
  if (!options.language.empty())
    if (auto language = engine::System::ParseLanguage(options.language))
      engine::System::SetLanguageOverride(*language);
  InitGame::isChina = options.china;
  DeveloperMode::ReadAtLaunch();
  // The stand-in store keeps its owned purchases beside the player's store.
  if (engine::Prefs::IsPersistent())
    engine::Purchases::OpenLedger(engine::Files::DataPath("store-standin-ledger.txt"));
  engine::App::SetStartup([] {
    // Game component types that templates name.
    RegisterLevelComponents();
    RegisterPanelComponents();
    RegisterMatchComponents();
    RegisterHudComponents();
    RegisterLevelPanelComponents();
    RegisterGameScenes();
    RegisterGameScene();         // the level scene replaces its placeholder
    MapController::Register();  // and the map its own
    MainScene::Register();      // and the title its own
    LevelEditor::Register();    // and the level editor its own
    return std::string(kStartSceneName);
  });
}
