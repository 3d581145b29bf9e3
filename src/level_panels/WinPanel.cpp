/*
 * Fills the win result panel when it opens and runs the steps that follow as routines. InitUI sets
 * the texts and pictures, gives the star images to stars_ and starts its animation; the onLast
 * callback set there leads to OpenNextBtn, which shows Next and starts the win counter. The Next
 * and exit handlers both send an event first and then change the scene, Next after a delay.
 * CountWin, GoOn and UnlockChallenges are static and reach their data through singletons, so they
 * need no open WinPanel.
 */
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
#include "engine/ui/Button.h"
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
constexpr double kCounterDelay = 0.5;
// The lowest level whose wins can reach the daily counter in CountWin: a win on level 23 stops
// before it, one on 24 goes on.
constexpr int kInterstitialLevel = 24;
constexpr const char* kBurstPath = "Prefabs/UI/Hud/parUI_star";
constexpr const char* kOpenBoxPath = "Prefabs/UI/China/OpenBox";

std::string SelectedLevel() {
  return "Level_" + std::to_string(DataManager::iSelectNowLv);
}

}  // namespace

void WinPanel::Deserialize(const engine::Props& p) {
  BasePanel::Deserialize(p);
  parUI_winStar = p.GetTemplate("parUI_winStar");
  win_light = p.GetTemplate("win_light");
  WinBossImg = p.GetSprite("WinBossImg");
  OpenBox = p.GetTemplate("OpenBox");
}

void WinPanel::InitUI() {
  panel = this;
  engine::Log::Info("bbbbbbbbbbbbbbbbb");
  if (engine::Ads::IsInterstitialReady()) engine::Ads::ShowInterstitial("Win");
  stars_.iparUI_winStar = 1;
  if (detail.FShare_Button_Button) detail.FShare_Button_Button->gameObject()->SetActive(false);
  DataManager& dm = DataManager::Instance();
  dm.bHaoPin = true;
  LevelManager& lm = LevelManager::Instance();
  // A template set by the layout wins over this fallback. IECreateWin_light tests win_light again,
  // so the light is left out if it is still null.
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
    // An exception from the caption is caught here, so that the stars, the scores and Next are
    // still set up; the title then keeps the text it had.
    try {
      title->SetText(GamePanelUI::LevelCaption(lm.iLevelIndex));
    } catch (const std::exception& e) {
      engine::Log::Warning(std::string("WinPanel: no level caption: ") + e.what());
    }
  }
  if (MusicController* music = MusicController::Music.get()) music->BG_Stop();

  stars_.host = this;
  stars_.parUI_winStar = parUI_winStar;
  stars_.onLast = [self = engine::Ref<WinPanel>(this)] {
    if (self && panel) self->OpenNextBtn();
  };
  // A missing image still gets a null entry, so the index stays the star's number less one: star 3
  // is at index 2 even without star 2. Clearing first keeps the list at three when InitUI runs
  // again.
  stars_.LGameStar.clear();
  for (engine::Image* star :
       {detail.star1_Image.get(), detail.star2_Image.get(), detail.star3_Image.get()})
    stars_.LGameStar.emplace_back(star ? star->gameObject() : nullptr);
  StartRoutine(_StartAnimation_WinUI(lm.iStarResult));
  for (const auto& star : stars_.LGameStar)
    if (star) star->SetActive(false);

  if (engine::Text* best = detail.best_score_Text.get())
    best->SetText(std::to_string(dm.GetDBKey(DBKey::LevelScore(lm.iLevelIndex), 0)));
  if (engine::Text* score = detail.score_Text.get())
    score->SetText(std::to_string(LevelManager::LevelScore));
  if (InitGame::isChina) {
    if (detail.FShare_Button_Button) detail.FShare_Button_Button->gameObject()->SetActive(false);
    // china gets its host, texts and nodes before RewardGBForWin and CheckLine are called, so that
    // both find them set.
    china.host = this;
    china.ChinaAddText = detail.ChinaAddText_Text.get();
    china.ChinaStarText = detail.ChinaStarText_Text.get();
    china.ChinaImage = detail.ChinaImage_Image.get();
    if (detail.Box_Image) china.Box = detail.Box_Image->gameObject();
    // Two layouts are supported: the node is looked for under Panel/bg first and then directly
    // under bg.
    china.Down = transform()->Find("Panel/bg/Down");
    if (!china.Down) china.Down = transform()->Find("bg/Down");
    china.OpenBox = OpenBox ? OpenBox : engine::Resources::TryLoadTemplate(kOpenBoxPath);
    if (engine::Transform* down = china.Down.get()) down->gameObject()->SetActive(true);
    china.RewardGBForWin(lm.iLevelIndex, lm.iStarResult);
    china.CheckLine(lm.iStarResult);
  }
  CheckChallenge();

  dm.GAEventLevelStatus(2, std::to_string(DataManager::iSelectNowLv));
  // The move count comes before the level: with iNowMove 7 on level 12 the event is
  // "WinUI:Win:Level_7_12".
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
  return stars_.StartAnimation(stars);
}

engine::Routine WinPanel::PlayStar(int index, int stars) {
  return stars_.PlayStar(index, stars);
}

// Called from the onLast callback of stars_. In the China edition Next moves to local x 0 and
// keeps its y and z. The counter routine starts even if the layout has no Next button.
void WinPanel::OpenNextBtn() {
  if (engine::Button* next = detail.Next_Button_Button.get()) {
    next->gameObject()->SetActive(true);
    if (InitGame::isChina) {
      engine::Transform* t = next->transform();
      const engine::Vector3 p = t->localPosition();
      t->SetLocalPosition({0, p.y, p.z});
    }
  }
  StartRoutine(showInterstitial());
}

engine::Routine WinPanel::showInterstitial() {
  return CountWin();
}

// The three saves at the top happen for every win; the tests after them only decide whether the
// win goes into the daily counter. A non-zero db_ADFree ends the routine before winCount grows.
engine::Routine WinPanel::CountWin() {
  co_await engine::Wait(kCounterDelay);
  DataManager& dm = DataManager::Instance();
  dm.levelLoseCount = 0;
  dm.lastLoginTime = 0;
  dm.SaveDBKey("DB_PlayGame", Util::GetNowTime_Day());
  if (dm.GetDBKey("db_ADFree", 0) != 0) co_return;
  // Raised before the platform and level tests, so wins on lower levels count towards the rhythm:
  // if a win on level 23 makes it 3, the next win on level 24 makes it 4 and is due.
  dm.winCount += 1;
  // The phone build of the Google store; the desktop build stands in for the phone.
  if (dm.b_isIOS || !dm.b_isGoolge || DataManager::iSelectNowLv < kInterstitialLevel) co_return;
  // With db_BuyOneUp at 0 every second win is due (2, 4, 6), otherwise every fifth (5, 10, 15).
  const bool due = dm.GetDBKey("db_BuyOneUp", 0) != 0 ? dm.winCount % 5 == 0 : dm.winCount % 2 == 0;
  if (!due) co_return;
  const std::string key = DBKey::Day("FB_inadsnum");
  dm.SaveDBKey(key, dm.GetDBKey(key, 0) + 1);
}

void WinPanel::OnNext_Button() {
  // Sent before the wait, while iSelectNowLv still holds the value that GoOn overwrites.
  DataManager::Instance().GAEvent("WinUI:W_NextLevel:" + SelectedLevel());
  StartRoutine(Call_NextLevel(DataManager::btnAnimationTime));
}

engine::Routine WinPanel::Call_NextLevel(float delay) {
  return GoOn(delay);
}

// Outside the China edition, level 2 fails the "> 2" test, so both level numbers become 3 and the
// game scene opens; level 3 passes it and leads to the map. iSelectNowLv and iLevelIndex are kept
// equal on both roads.
engine::Routine WinPanel::GoOn(float delay) {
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
  UnlockChallenges();
}

// Acts once: a non-zero stored flag ends it at once. A stored pass level of 24 changes nothing, 25
// sets the flag. The flag is saved before InitGame is looked up, so it is kept even when there is
// no InitGame to add the challenges.
void WinPanel::UnlockChallenges() {
  DataManager& dm = DataManager::Instance();
  if (dm.GetDBKey(InitGame::DB_ChallengeOpen, 0) != 0) return;
  if (dm.GetDBKey("DB_iNowPassLevelID", 0) < 25) return;
  dm.SaveDBKey(InitGame::DB_ChallengeOpen, 1);
  if (InitGame* init = InitGame::Action.get()) init->AddChallenge(true);
}
