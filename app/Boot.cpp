#include "Boot.h"

#include "FirstScene.h"
#include "engine/app/App.h"

void ConfigureGame(const BootOptions& /*options*/) {
  engine::App::SetStartup([] {
    RegisterFirstScene();
    return std::string(kFirstSceneName);
  });
}
