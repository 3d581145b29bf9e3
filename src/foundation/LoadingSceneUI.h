#pragma once
// The persistent loading overlay shown during scene changes. Only a copy with `isForEver` set
// follows rule A (live instance in `action`); every copy hides its hint picture and heading when
// it is created.
//
// Stand-in: the rule, the hiding and the first-frame take-over of the field are real. The
// scene-change issue adds the hint draw (five pictures, "LOADINGTEXT" + 1..5), the music mute
// while shown, and the music start of the target scene in HideLoadingSceneUI.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Text.h"

class LoadingSceneUI : public engine::Component {
 public:
  static constexpr const char* kLoadingImg = "Loading_img";
  static constexpr const char* kLoadingText = "LOADINGTEXT";

  const char* typeName() const override { return "LoadingSceneUI"; }
  void Awake() override;
  void Start() override;

  // Shows / hides the children "Loading_img" and "LOADINGTEXT".
  void ShowLoadingSceneUI();
  void HideLoadingSceneUI();

  static inline engine::Ref<LoadingSceneUI> action;
  bool isForEver = false;  // scene value
  std::vector<std::shared_ptr<engine::Sprite>> LLoadingImg;
  engine::Ref<engine::GameObject> explain_ImgObj;
  engine::Ref<engine::Text> LOADINGTEXT;
  engine::Ref<engine::Text> LOADINGTEXT_X;
  int iLastR = 0;

 private:
  void SetShown(bool shown);
};
