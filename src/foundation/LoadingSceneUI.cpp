/*
 * Runs the loading overlay: it draws hints, shows or hides its children and silences or restarts
 * the music around a scene change. RandomImage publishes the drawn index in DataManager, where
 * LoadingScene reads it to show the same hint. Hiding picks the track from ChangeSceneType, so
 * that value must be set before the call.
 */
#include "foundation/LoadingSceneUI.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/res/Resources.h"
#include "engine/services/Random.h"
#include "engine/ui/Image.h"
#include "foundation/DataManager.h"
#include "foundation/MusicController.h"
#include "foundation/PersistentRules.h"
#include "foundation/SoundController.h"

namespace {

engine::Color LanguageColor(size_t i) {
  const std::vector<engine::Color>& colors = DataManager::Instance().LanguageColor;
  return i < colors.size() ? colors[i] : engine::Color::white();
}

// Both colours are indexes into LanguageColor, where an index past its end gives white. A null
// label is skipped, so callers may pass fields that were not set.
void SetText(engine::Text* label, const std::string& key, size_t face, size_t outline,
             float width) {
  if (!label) return;
  DataManager& dm = DataManager::Instance();
  try {
    dm.SetLanguageFont(label, LanguageColor(face), LanguageColor(outline), width, key, "Public");
  } catch (const std::exception& e) {
    // A language table without the key: the label keeps its text.
    engine::Log::Error(std::string("LoadingSceneUI: ") + e.what());
  }
}

}  // namespace

void LoadingSceneUI::Awake() {
  if (isForEver) ApplyRuleA(this, action);
  if (LLoadingImg.empty())
    if (auto list = engine::Resources::TryLoadSprites(kHintList)) LLoadingImg = std::move(*list);
  SetShown(false);
}

void LoadingSceneUI::Start() {
  if (action) return;
  action = this;
  RandomImage();
  if (MusicController::Music) MusicController::Music->LoadingOFF();
  if (SoundController::Sound) SoundController::Sound->LoadingOFF();
}

void LoadingSceneUI::ShowLoadingSceneUI() {
  RandomImage();
  SetShown(true);
  if (MusicController::Music) MusicController::Music->LoadingOFF();
}

void LoadingSceneUI::HideLoadingSceneUI() {
  RandomImage();
  SetShown(false);
  MusicController* music = MusicController::Music;
  switch (DataManager::Instance().ChangeSceneType) {
    case EnumSceneType::GameScene:
      if (music) music->BG_play();
      break;
    case EnumSceneType::LevelScene:
      if (music) music->BG_menu();
      break;
    case EnumSceneType::MainScene:
      if (music) music->BGLogin();
      break;
    default:  // the level editor keeps the track that plays
      break;
  }
  // Init_Music must follow every LoadingOFF: it reloads the stored switch and so lifts the mute if
  // music is on. The same call keeps the track silent if the player turned music off.
  if (music) music->Init_Music();
  if (SoundController::Sound) SoundController::Sound->Init_Sound();
}

void LoadingSceneUI::RandomImage() {
  SetHeading(LOADINGTEXT);
  // Starting r at the last index makes the loop draw at least once. With iLastR 2, draws of 2 and
  // then 4 end with 4. The loop needs kHintCount to be at least 2, since a single hint would
  // repeat forever.
  int r = iLastR;
  while (r == iLastR) r = engine::Random::Range(0, kHintCount);
  iLastR = r;
  DataManager::LoadingSceneImageIndex = r;
  ShowHint(r, LLoadingImg, explain_ImgObj, nullptr, LOADINGTEXT_X);
}

// One active child is enough for true. Only the child's own flag is tested, so an inactive parent
// does not change the answer.
bool LoadingSceneUI::IsShown() const {
  for (const char* child : {kLoadingImg, kLoadingText})
    if (engine::Transform* t = transform()->Find(child))
      if (t->gameObject()->activeSelf()) return true;
  return false;
}

void LoadingSceneUI::SetHeading(engine::Text* heading) {
  SetText(heading, kLoadingText, 0, 0, 0);
}

// Index 2 shows pictures[2] and the text of key "LOADINGTEXT3". An index outside the list leaves
// the old sprite in place, yet the text is still looked up.
void LoadingSceneUI::ShowHint(int index,
                              const std::vector<std::shared_ptr<engine::Sprite>>& pictures,
                              engine::GameObject* picture, engine::Text* heading,
                              engine::Text* hint) {
  if (heading) SetHeading(heading);
  if (picture && index >= 0 && size_t(index) < pictures.size())
    if (auto* image = picture->GetComponent<engine::Image>())
      image->SetSprite(pictures[size_t(index)]);
  SetText(hint, std::string(kLoadingText) + std::to_string(index + 1), 0, 1, 0.16f);
}

void LoadingSceneUI::SetShown(bool shown) {
  for (const char* child : {kLoadingImg, kLoadingText})
    if (engine::Transform* t = transform()->Find(child)) t->gameObject()->SetActive(shown);
}
