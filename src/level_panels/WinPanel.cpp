#include "level_panels/WinPanel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/res/Instantiate.h"
#include "engine/res/Props.h"
#include "engine/res/Resources.h"
#include "engine/services/Ads.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/DBKey.h"
#include "foundation/DataManager.h"
#include "foundation/InitGame.h"
#include "foundation/MusicController.h"
#include "foundation/SceneManager.h"
#include "foundation/SoundController.h"
#include "foundation/Util.h"
#include "hud/GamePanelUI.h"
#include "level/LevelManager.h"
#include "level_panels/PanelTexts.h"
#include "ui/UI.h"

namespace {

constexpr double kStart = 0.5;
constexpr float kStarSpacing = 0.8f;
constexpr float kStarSoundDelay = 0.16f;
constexpr double kCounterDelay = 0.5;
constexpr int kInterstitialLevel = 24;
constexpr const char* kBurstPath = "Prefabs/UI/Hud/parUI_star";

void PlaySound(const std::string& key) {
  if (SoundController* sound = SoundController::Sound.get()) sound->playNow(key);
}

std::string SelectedLevel() {
  return "Level_" + std::to_string(DataManager::iSelectNowLv);
}

}  // namespace

void WinPanel::Deserialize(const engine::Props& p) {
  BasePanel::Deserialize(p);
  parUI_winStar = p.GetTemplate("parUI_winStar");
  win_light = p.GetTemplate("win_light");
  WinBossImg = p.GetSprite("WinBossImg");
}

void WinPanel::InitUI() {
  panel = this;
  engine::Log::Info("bbbbbbbbbbbbbbbbb");
  if (engine::Ads::IsInterstitialReady()) engine::Ads::ShowInterstitial("Win");
  iparUI_winStar = 1;
  if (detail.FShare_Button_Button) detail.FShare_Button_Button->gameObject()->SetActive(false);
  DataManager& dm = DataManager::Instance();
  dm.bHaoPin = true;
  LevelManager& lm = LevelManager::Instance();
  if (!parUI_winStar) parUI_winStar = engine::Resources::TryLoadTemplate(kBurstPath);
  if (!win_light) win_light = engine::Resources::TryLoadTemplate(kBurstPath);
  if ((lm.levelTpye == LevelsType::TIGER || lm.levelTpye == LevelsType::WOLF) && WinBossImg &&
      detail.GameCenterObj_Image)
    detail.GameCenterObj_Image->SetSprite(WinBossImg);
  StartRoutine(IECreateWin_light());

  panel_texts::Set(detail.Win_InterFace_HighScore_Text.get(), "Win_InterFace_HighScore",
                   "WinPanel");
  panel_texts::Set(detail.Win_InterFace_Score_Text.get(), "Win_InterFace_Score", "WinPanel");
  panel_texts::Set(detail.Win_InterFace_Next_Text.get(), "Win_InterFace_Next", "WinPanel");
  panel_texts::Set(detail.Win_InterFace_Share_Text.get(), "Win_InterFace_Share", "WinPanel");
  if (engine::Text* title = detail.Level_Interface_Level_S_Text.get()) {
    try {
      title->SetText(GamePanelUI::LevelCaption(lm.iLevelIndex));
    } catch (const std::exception& e) {
      engine::Log::Warning(std::string("WinPanel: no level caption: ") + e.what());
    }
  }
  if (MusicController* music = MusicController::Music.get()) music->BG_Stop();

  LGameStar.clear();
  for (engine::Image* star :
       {detail.star1_Image.get(), detail.star2_Image.get(), detail.star3_Image.get()})
    LGameStar.emplace_back(star ? star->gameObject() : nullptr);
  StartRoutine(_StartAnimation_WinUI(lm.iStarResult));
  for (const auto& star : LGameStar)
    if (star) star->SetActive(false);

  if (engine::Text* best = detail.best_score_Text.get())
    best->SetText(std::to_string(dm.GetDBKey(DBKey::LevelScore(lm.iLevelIndex), 0)));
  if (engine::Text* score = detail.score_Text.get())
    score->SetText(std::to_string(LevelManager::LevelScore));
  CheckChallenge();

  dm.GAEventLevelStatus(2, std::to_string(DataManager::iSelectNowLv));
  dm.GAEvent("WinUI:Win:Level_" + std::to_string(LevelManager::iNowMove) + "_" +
             std::to_string(DataManager::iSelectNowLv));
  if (dm.isBuyStep) dm.GAEvent("WinUI:W_Win_Re1_A:" + SelectedLevel());
}

engine::Routine WinPanel::IECreateWin_light() {
  co_await engine::Wait(kStart);
  engine::Transform* parent = transform()->Find("bg/win_lightP");
  if (win_light && parent)
    engine::Instantiate(win_light, parent)->transform()->SetLocalPosition({0, 0, 0});
}

engine::Routine WinPanel::_StartAnimation_WinUI(int stars) {
  co_await engine::Wait(kStart);
  PlaySound("ui_win");
  const int count = std::min(stars, int(LGameStar.size()));
  for (int i = 0; i < count; ++i) {
    engine::GameObject* star = LGameStar[size_t(i)].get();
    if (!star) continue;
    const float d = kStarSpacing * float(i);
    star->SetActive(true);
    if (engine::Image* image = star->GetComponent<engine::Image>()) {
      const float alpha = image->color().a;
      engine::Color c = image->color();
      c.a = 0;
      image->SetColor(c);
      engine::tween::DoFade(image, alpha, 0.7f)->SetDelay(d);
    }
    engine::Transform* t = star->transform();
    t->SetLocalScale({5, 5, 1});
    engine::tween::DoScale(t, {0.9f, 0.9f, 0}, 0.2f)->SetEase(engine::Ease::InOutSine)->SetDelay(d);
    engine::tween::DoScale(t, {1.1f, 1.1f, 0}, 0.06f)
        ->SetEase(engine::Ease::OutSine)
        ->SetDelay(d + 0.2f);
    engine::tween::DoScale(t, {1, 1, 0}, 0.05f)
        ->SetEase(engine::Ease::OutSine)
        ->SetDelay(d + 0.26f);
    StartRoutine(PlayStar(i, count));
  }
}

engine::Routine WinPanel::PlayStar(int index, int stars) {
  co_await engine::Wait(kStarSpacing * float(index) + kStarSoundDelay);
  if (size_t(index) >= LGameStar.size() || !LGameStar[size_t(index)] || !parUI_winStar) co_return;
  PlaySound("ui_winStar_" + std::to_string(iparUI_winStar));
  iparUI_winStar += 1;
  engine::Instantiate(parUI_winStar, LGameStar[size_t(index)]->transform());
  if (index + 1 == stars && panel) OpenNextBtn();
}

void WinPanel::OpenNextBtn() {
  if (detail.Next_Button_Button) detail.Next_Button_Button->gameObject()->SetActive(true);
  StartRoutine(showInterstitial());
}

engine::Routine WinPanel::showInterstitial() {
  co_await engine::Wait(kCounterDelay);
  DataManager& dm = DataManager::Instance();
  dm.levelLoseCount = 0;
  dm.lastLoginTime = 0;
  dm.SaveDBKey("DB_PlayGame", Util::GetNowTime_Day());
  if (dm.GetDBKey("db_ADFree", 0) != 0) co_return;
  dm.winCount += 1;
  // The phone build of the Google store; the desktop build stands in for the phone.
  if (dm.b_isIOS || !dm.b_isGoolge || DataManager::iSelectNowLv < kInterstitialLevel) co_return;
  const bool due = dm.GetDBKey("db_BuyOneUp", 0) != 0 ? dm.winCount % 5 == 0 : dm.winCount % 2 == 0;
  if (!due) co_return;
  const std::string key = DBKey::Day("FB_inadsnum");
  dm.SaveDBKey(key, dm.GetDBKey(key, 0) + 1);
}

void WinPanel::OnNext_Button() {
  DataManager::Instance().GAEvent("WinUI:W_NextLevel:" + SelectedLevel());
  StartRoutine(Call_NextLevel(DataManager::btnAnimationTime));
}

engine::Routine WinPanel::Call_NextLevel(float delay) {
  co_await engine::Wait(delay);
  LevelManager& lm = LevelManager::Instance();
  DataManager::iSelectNowLv = lm.iLevelIndex;
  LevelManager::isNetLoadOver = false;
  if (DataManager::iSelectNowLv > 2 || InitGame::isChina) {
    SceneManager::Instance().ChangeScene(EnumSceneType::LevelScene);
    co_return;
  }
  DataManager::iSelectNowLv += 1;
  lm.iLevelIndex = DataManager::iSelectNowLv;
  SceneManager::Instance().ChangeScene(EnumSceneType::GameScene);
}

void WinPanel::OnExit() {
  DataManager::Instance().GAEvent("WinUI:W_Exit:" + SelectedLevel());
  SceneManager::Instance().ChangeScene(EnumSceneType::LevelScene);
}

void WinPanel::CheckChallenge() {
  DataManager& dm = DataManager::Instance();
  if (dm.GetDBKey(InitGame::DB_ChallengeOpen, 0) != 0) return;
  if (dm.GetDBKey("DB_iNowPassLevelID", 0) < 25) return;
  dm.SaveDBKey(InitGame::DB_ChallengeOpen, 1);
  if (InitGame* init = InitGame::Action.get()) init->AddChallenge(true);
}
