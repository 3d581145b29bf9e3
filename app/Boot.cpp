#include "Boot.h"

#include <string>

#include "engine/app/App.h"
#include "engine/services/System.h"
#include "foundation/InitGame.h"
#include "foundation/StartScene.h"
#include "level/RegisterLevelComponents.h"

void ConfigureGame(const BootOptions& options) {
  // The language choice reads the system language; --lang stands in for it.
  if (!options.language.empty())
    if (auto language = engine::System::ParseLanguage(options.language))
      engine::System::SetLanguageOverride(*language);
  InitGame::isChina = options.china;
  engine::App::SetStartup([] {
    // Game component types that templates name.
    RegisterLevelComponents();
    RegisterGameScenes();
    return std::string(kStartSceneName);
  });
}
