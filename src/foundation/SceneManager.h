#pragma once
// The scene registry: scene kind -> scene name. Scenes are registered once (InitSceneInfo) by
// the start-up step and by the level scene when it starts without the start scene.
//
// Every scene change after start-up goes through ChangeScene: the persistent loading overlay
// shows (a new hint, the music muted), every pop-up but the overlay closes, DataManager
// ChangeSceneType takes the target and "LoadingScene" loads, replacing the current scene at the
// end of the frame; 0.1 s later the loading scene loads the target (see LoadingScene).

#include <any>
#include <map>
#include <optional>
#include <string>
#include <string_view>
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

  // Changes to `target` through the loading scene. Returns at once; the current scene goes at
  // the end of the frame, so callers set beforehand whatever the target reads (DataManager
  // iSelectNowLv, LevelManager iLevelIndex, the replay and panel flags) and do nothing that
  // depends on their scene afterwards. Without the overlay (a scene opened on its own) nothing
  // shows or hides and no music starts.
  void ChangeScene(EnumSceneType target);
  // A level that cannot be played (its file does not load, no start board can be made): logs
  // `reason` as an error and changes to the map.
  void ReturnToMap(std::string_view reason);

  // Empty (absent) until InitSceneInfo runs.
  std::optional<std::map<EnumSceneType, SceneInfoData>> dicSceneInfos;
};
