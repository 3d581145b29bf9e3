#pragma once
// The persistent loading overlay shown while the scene changes (a pop-up of kind LoadingSceneUI
// that the pop-up manager never closes; it runs none of the pop-up life cycle, no slide).
//
// Only a copy with `isForEver` set follows rule A (live instance in `action`); every copy hides
// its children "Loading_img" and "LOADINGTEXT" when it is created. On its first frame a copy
// that finds no overlay yet takes the field, draws a hint and mutes music and sound.
//
// Showing draws a new hint, shows both children and mutes the music; hiding draws a new hint
// (which only changes the index the next draw must avoid), hides both children, starts the
// music of the current scene kind (DataManager ChangeSceneType: GameScene the level track,
// LevelScene the map track, MainScene the title track, LevelEditor unchanged) and re-applies
// the music and sound switches.
//
// A hint is one of the five pictures of LLoadingImg (the sprite list "Lists/LLoadingImg" when
// the scene set none) with the language text "LOADINGTEXT" followed by 1 to 5. Each draw
// differs from the one before it; as the last draw starts at 0, the first hint of a run is
// never the first picture.

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Text.h"
#include "ui/BaseUI.h"

class LoadingSceneUI : public BaseUI {
 public:
  static constexpr const char* kLoadingImg = "Loading_img";
  static constexpr const char* kLoadingText = "LOADINGTEXT";
  static constexpr const char* kHintList = "Lists/LLoadingImg";
  static constexpr int kHintCount = 5;

  const char* typeName() const override { return "LoadingSceneUI"; }
  EnumUIType GetUIType() const override { return EnumUIType::LoadingSceneUI; }
  // The overlay's own steps replace the pop-up life cycle.
  void Awake() override;
  void Start() override;
  void Update() override {}

  void ShowLoadingSceneUI();
  void HideLoadingSceneUI();
  // Draws a new hint and shows it (heading, picture and hint text).
  void RandomImage();
  // Whether the overlay's picture and heading show.
  bool IsShown() const;

  // Shows hint `index` (0 to 4) in a picture, a heading and a hint text: the loading scene
  // shows the overlay's hint the same way.
  static void ShowHint(int index, const std::vector<std::shared_ptr<engine::Sprite>>& pictures,
                       engine::GameObject* picture, engine::Text* heading, engine::Text* hint);
  // The heading's language text "LOADINGTEXT".
  static void SetHeading(engine::Text* heading);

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
