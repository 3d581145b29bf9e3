/*
 * Builds the win result screen: texts, scores, star landings and, in the China edition, gems and
 * the star box. InitUI starts the landings through stars_, whose last landing calls OpenNextBtn,
 * so the way onward appears only after the stars. The box part is handed to china, which runs its
 * routines on this panel. Counting the win, moving on and unlocking challenges are delegated to
 * WinPanel, so both panels share those rules.
 */
#include "level_panels/WinChinaPanel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/res/Instantiate.h"
#include "engine/res/Props.h"
#include "engine/res/Resources.h"
#include "engine/services/Ads.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/DBKey.h"
#include "foundation/DataManager.h"
#include "foundation/InitGame.h"
#include "foundation/MusicController.h"
#include "foundation/SceneManager.h"
#include "hud/GamePanelUI.h"
#include "level/LevelManager.h"
#include "level_panels/PanelTexts.h"
#include "level_panels/WinPanel.h"
#include "ui/BaseUIAnimation.h"

namespace {
constexpr const char* kBurstPath = "Prefabs/UI/Hud/parUI_star";
constexpr const char* kOpenBoxPath = "Prefabs/UI/China/OpenBox";

std::string SelectedLevel() {
  return "Level_" + std::to_string(DataManager::iSelectNowLv);
}
}  // namespace

void WinChinaPanel::Deserialize(const engine::Props& p) {
  BasePanel::Deserialize(p);
  // Templates left empty here are looked up by resource path in InitUI.
  parUI_winStar = p.GetTemplate("parUI_winStar");
  win_light = p.GetTemplate("win_light");
  OpenBox = p.GetTemplate("OpenBox");
}

void WinChinaPanel::InitUI() {
  panel = this;
  engine::Log::Info("aaaaaaaaaaaaaaaaaaaaa");
  if (engine::Ads::IsInterstitialReady()) engine::Ads::ShowInterstitial("Win");
  // PlayStar raises this number with each landing, so it has to start from 1 for the first star's
  // sound.
  stars_.iparUI_winStar = 1;
  if (Share_Btn) Share_Btn->SetActive(false);
  DataManager& dm = DataManager::Instance();
  dm.bHaoPin = true;
  LevelManager& lm = LevelManager::Instance();
  if (!parUI_winStar) parUI_winStar = engine::Resources::TryLoadTemplate(kBurstPath);
  // The light falls back to the same effect as the star landing.
  if (!win_light) win_light = engine::Resources::TryLoadTemplate(kBurstPath);
  StartRoutine(IECreateWin_light());

  panel_texts::Set(detail.Win_InterFace_HighScore_Text.get(), "Win_InterFace_HighScore",
                   "WinChinaPanel");
  panel_texts::Set(detail.Win_InterFace_Score_Text.get(), "Win_InterFace_Score", "WinChinaPanel");
  panel_texts::Set(detail.Win_InterFace_Next_Text.get(), "Win_InterFace_Next", "WinChinaPanel");
  if (engine::Text* title = detail.Level_Interface_Level_S_Text.get()) {
    // Caught on the spot, so a level without a caption loses only its title and the rest of the
    // set-up goes on.
    try {
      title->SetText(GamePanelUI::LevelCaption(lm.iLevelIndex));
    } catch (const std::exception& e) {
      engine::Log::Warning(std::string("WinChinaPanel: no level caption: ") + e.what());
    }
  }
  if (MusicController* music = MusicController::Music.get()) music->BG_Stop();

  stars_.host = this;
  stars_.parUI_winStar = parUI_winStar;
  stars_.onLast = [self = engine::Ref<WinChinaPanel>(this)] {
    if (self && panel) self->OpenNextBtn();
  };
  stars_.LGameStar.clear();
  // A missing star keeps its place as an empty entry; dropping it would shift the later stars and
  // their timing.
  for (engine::Image* star :
       {detail.star1_Image.get(), detail.star2_Image.get(), detail.star3_Image.get()})
    stars_.LGameStar.emplace_back(star ? star->gameObject() : nullptr);
  // The routine waits 0.5 s before it switches on the first star, so hiding the stars just below
  // does not undo its work.
  StartRoutine(stars_.StartAnimation(lm.iStarResult));
  for (const auto& star : stars_.LGameStar)
    if (star) star->SetActive(false);

  if (engine::Text* best = detail.best_score_Text.get())
    best->SetText(std::to_string(dm.GetDBKey(DBKey::LevelScore(lm.iLevelIndex), 0)));
  if (engine::Text* score = detail.Score_Text.get())
    score->SetText(std::to_string(LevelManager::LevelScore));

  engine::Transform* down = transform()->Find("Panel/bg/Down");
  if (InitGame::isChina) {
    if (Share_Btn) Share_Btn->SetActive(false);
    // The parts must be in place before the two calls at the end of this branch, which use them at
    // once.
    china.host = this;
    china.ChinaAddText = detail.ChinaAddText_Text.get();
    china.ChinaStarText = detail.Score1_Text.get();
    if (engine::Transform* bar = transform()->Find("Panel/bg/Down/line/Image"))
      china.ChinaImage = bar->gameObject()->GetComponent<engine::Image>();
    if (detail.box_Image) china.Box = detail.box_Image->gameObject();
    china.Down = down;
    china.OpenBox = OpenBox ? OpenBox : engine::Resources::TryLoadTemplate(kOpenBoxPath);
    china.RewardGBForWin(lm.iLevelIndex, lm.iStarResult);
    // This throws when the box's reward row is missing or unusable, and the rest of InitUI is then
    // left out. The star landings were started earlier and do not depend on it.
    china.CheckLine(lm.iStarResult);
  } else {
    // Other editions hide the whole star box area and the gem display.
    if (down) down->gameObject()->SetActive(false);
    if (engine::Transform* gems = transform()->Find("Panel/bg/Image"))
      gems->gameObject()->SetActive(false);
  }
  CheckChallenge();

  dm.GAEventLevelStatus(2, std::to_string(DataManager::iSelectNowLv));
  // Moves come first and the level second: 14 moves on level 30 give "WinUI:Win:Level_14_30".
  dm.GAEvent("WinUI:Win:Level_" + std::to_string(LevelManager::iNowMove) + "_" +
             std::to_string(DataManager::iSelectNowLv));
  if (dm.isBuyStep) dm.GAEvent("WinUI:W_Win_Re1_A:" + SelectedLevel());
}

engine::Routine WinChinaPanel::IECreateWin_light() {
  // Equal to the wait before the first star, so the light appears together with the "ui_win"
  // sound.
  co_await engine::Wait(0.5);
  engine::Transform* parent = transform()->Find("Panel/bg/win_lightP");
  if (win_light && parent)
    engine::Instantiate(win_light, parent)->transform()->SetLocalPosition({0, 0, 0});
}

void WinChinaPanel::OpenNextBtn() {
  if (engine::Button* next = detail.NextBtn_Button.get()) {
    next->gameObject()->SetActive(true);
    if (InitGame::isChina) {
      engine::Transform* t = next->transform();
      const engine::Vector3 p = t->localPosition();
      // The China edition shows no Share button beside this one, so it moves to x 0 and keeps its
      // height.
      t->SetLocalPosition({0, p.y, p.z});
    }
  }
  if (!InitGame::isChina && Share_Btn) {
    Share_Btn->SetActive(true);
    if (BaseUIAnimation::action) BaseUIAnimation::action->CreateButton(Share_Btn, true);
  }
  StartRoutine(showInterstitial());
}

engine::Routine WinChinaPanel::showInterstitial() {
  // Not a coroutine itself: it passes on WinPanel's routine, which the caller starts on this
  // panel.
  return WinPanel::CountWin();
}

void WinChinaPanel::OnNextBtn() {
  DataManager::Instance().GAEvent("WinUI:W_NextLevel:" + SelectedLevel());
  // The wait leaves time for the button's animation before the next level is requested; the exit
  // button below changes scene without one.
  StartRoutine(Call_NextLevel(DataManager::btnAnimationTime));
}

engine::Routine WinChinaPanel::Call_NextLevel(float delay) {
  return WinPanel::GoOn(delay);
}

void WinChinaPanel::OnS_CloseButton() {
  DataManager::Instance().GAEvent("WinUI:W_Exit:" + SelectedLevel());
  SceneManager::Instance().ChangeScene(EnumSceneType::LevelScene);
}

void WinChinaPanel::CheckChallenge() {
  WinPanel::UnlockChallenges();
}
