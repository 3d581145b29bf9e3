#pragma once
// The intermediate scene "LoadingScene" that every scene change after start-up passes through
// (SceneManager::ChangeScene). Its script, on its first frame: the heading gets the language
// text "LOADINGTEXT", the loading routine starts, and the hint drawn last by the loading overlay
// (DataManager LoadingSceneImageIndex) shows: picture and text "LOADINGTEXT" + (index + 1).
//
// The loading routine: deactivates the map controller's object when it is still there, waits
// 0.1 s, forgets the panel stack and loads the target (DataManager ChangeSceneType); in the same
// frame the overlay hides, unless the target is the map, which hides it itself once its pages
// are in. A target without a registered name stops the change here (logged by SceneManager).

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Text.h"

inline constexpr const char kLoadingSceneName[] = "LoadingScene";

class LoadingScene : public engine::Component {
 public:
  const char* typeName() const override { return "LoadingScene"; }
  void Start() override;

  std::vector<std::shared_ptr<engine::Sprite>> LLoadingImg;
  engine::Ref<engine::GameObject> explain_ImgObj;
  engine::Ref<engine::Text> LOADINGTEXT;
  engine::Ref<engine::Text> LOADINGTEXT_X;

  // Builds the loading scene into the current scene: camera, "LoadingCanvas" with the hint
  // picture "explain_Img", the heading "LOADINGTEXT" and the hint "LOADINGTEXT_X", and the
  // script on "LoadingScene".
  static void Build();
  // Registers the scene under kLoadingSceneName.
  static void Register();

 private:
  engine::Routine LoadTarget();
};
