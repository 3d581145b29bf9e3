#pragma once
// The scene registry: scene kind -> scene name. Scenes are registered once (InitSceneInfo) by
// the start-up step and by the level scene when it starts without the start scene.

#include <any>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "foundation/GameTypes.h"
#include "foundation/SceneInfoData.h"
#include "ui/Singleton.h"

class SceneManager : public Singleton<SceneManager> {
 public:
  // Registers "MainScene", "LevelScene", "GameScene" and "LevelEditor" under their kinds; does
  // nothing when the registry already exists.
  void InitSceneInfo();
  // Stores the scene unless its kind is registered already.
  void RegisterScene(EnumSceneType kind, std::string sceneName,
                     SceneInfoData::ScriptType scriptType, std::vector<std::any> params);
  // The registered name, or nothing (with the log line "This Scene is not register! ID: "
  // followed by the kind's name).
  std::optional<std::string> GetSceneName(EnumSceneType kind) const;

  // Empty (absent) until InitSceneInfo runs.
  std::optional<std::map<EnumSceneType, SceneInfoData>> dicSceneInfos;
};
