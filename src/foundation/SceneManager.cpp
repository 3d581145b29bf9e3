/*
 * Keeps the table from scene kind to scene name and starts scene changes. A change does not look
 * the target up here: it leaves the kind in DataManager and loads the intermediate scene, which
 * carries on from there.
 */
#include "foundation/SceneManager.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "foundation/DataManager.h"
#include "foundation/LoadingScene.h"
#include "foundation/LoadingSceneUI.h"
#include "ui/UIManager.h"

void SceneManager::InitSceneInfo() {
  // Has to run before any direct RegisterScene call: that call creates the table too, and the four
  // standard names would then be skipped here.
  if (dicSceneInfos) return;
  dicSceneInfos.emplace();
  RegisterScene(EnumSceneType::MainScene, "MainScene", {}, {});
  RegisterScene(EnumSceneType::LevelScene, "LevelScene", {}, {});
  RegisterScene(EnumSceneType::GameScene, "GameScene", {}, {});
  RegisterScene(EnumSceneType::LevelEditor, "LevelEditor", {}, {});
}

void SceneManager::RegisterScene(EnumSceneType kind, std::string sceneName,
                                 SceneInfoData::ScriptType scriptType,
                                 std::vector<std::any> params) {
  if (!dicSceneInfos) dicSceneInfos.emplace();
  if (dicSceneInfos->contains(kind)) return;
  SceneInfoData info;
  info.SceneName = std::move(sceneName);
  info.Params.scriptType = std::move(scriptType);
  info.Params.params = std::move(params);
  dicSceneInfos->emplace(kind, std::move(info));
}

std::optional<std::string> SceneManager::GetSceneName(EnumSceneType kind) const {
  if (dicSceneInfos)
    if (auto it = dicSceneInfos->find(kind); it != dicSceneInfos->end())
      return it->second.SceneName;
  engine::Log::Error(std::string("This Scene is not register! ID: ") + Name(kind));
  return std::nullopt;
}

void SceneManager::ChangeScene(EnumSceneType target) {
  if (LoadingSceneUI::action) LoadingSceneUI::action->ShowLoadingSceneUI();
  UIManager::Instance().CloseUIAll();
  // The load below names only the loading scene, so this field alone carries the destination. A
  // second call before it is read replaces the target.
  DataManager::Instance().ChangeSceneType = target;
  // A level saved by the editor is played from its file only on the way from the editor.
  if (target == EnumSceneType::LevelScene || target == EnumSceneType::MainScene)
    DataManager::editorPlayFile.clear();
  engine::Scenes::Load(kLoadingSceneName);
}

void SceneManager::ReturnToMap(std::string_view reason) {
  engine::Log::Error(std::string(reason));
  ChangeScene(EnumSceneType::LevelScene);
}
