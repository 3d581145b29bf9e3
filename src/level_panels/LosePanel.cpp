/*
 * Shows a lost level and decides how the player gets back into play. InitUI records the loss,
 * picks the retry buttons, fills the texts and starts the heart animation; from then on the
 * buttons drive everything. Retry and close pass their choice to the next scene through fields of
 * DataManager and LevelManager, which are therefore set before ChangeScene. The booster button
 * either grants its retry at once or shows a rewarded video, whose completion arrives through the
 * listener held between OnEnable and OnDisable.
 */
#include "level_panels/LosePanel.h"

#include <algorithm>
#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/res/Instantiate.h"
#include "engine/res/Props.h"
#include "engine/res/Resources.h"
#include "engine/services/Ads.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/DBKey.h"
#include "foundation/DataManager.h"
#include "foundation/GameController.h"
#include "foundation/InitGame.h"
#include "foundation/SceneManager.h"
#include "foundation/SoundController.h"
#include "foundation/UserManager.h"
#include "foundation/Util.h"
#include "hud/GamePanelUI.h"
#include "level/LevelManager.h"
#include "level/PassLevel.h"
#include "level/SpriteGirl.h"
#include "shop/ChinaRules.h"
#include "shop/PayManager.h"
#include "ui/UI.h"

namespace {

// A missing or 0 value selects the free booster retry. InitUI and OnRestreBtn test the same key,
// so the button's look and its action agree.
constexpr const char* kRetryTimeKey = "DB_ReteryTime";
constexpr int kHearts = 5;
constexpr double kHeartBreakDelay = 1.0;
constexpr int kPacingLevel = 10;
constexpr int kPacingSeconds = 120;

// Accepts null, so callers can pass layout references that are not set.
void SetActive(engine::Component* c, bool on) {
  if (c) c->gameObject()->SetActive(on);
}

// A missing key counts as 0, so the first call stores 1.
void AddInt(const std::string& key) {
  DataManager& dm = DataManager::Instance();
  dm.SaveDBKey(key, dm.GetDBKey(key, 0) + 1);
}

void BackToMapWithReplay() {
  DataManager& dm = DataManager::Instance();
  dm.bReplay = true;
  dm.iReplay = LevelManager::Instance().iLevelIndex;
  SceneManager::Instance().ChangeScene(EnumSceneType::LevelScene);
}

std::string LevelLabel() {
  return "Level_" + std::to_string(DataManager::iSelectNowLv);
}

}  // namespace

void LosePanel::Deserialize(const engine::Props& p) {
  BasePanel::Deserialize(p);
  LoseLiveObj = p.GetTemplate("LoseLiveObj");
}

void LosePanel::InitUI() {
  panel = this;
  DataManager& dm = DataManager::Instance();
  dm.SaveDBKey("FB_isreplay", 1);
  AddInt(DBKey::Day("FB_failnum"));
  // Cleared on every loss; Call_RePlay sets it again only when Retry goes by the lose sale.
  dm.bLoseOpenSaleReplay = false;
  // China edition: whether Retry goes by the map's lose sale (see Call_RePlay).
  dm.bLoseOpenSale = china_rules::LoseSaleDue();
  if (SpriteGirl* girl = SpriteGirl::Instance) girl->PlayLoseAn(false);
  if (SoundController* sound = SoundController::Sound.get()) sound->playNow("ui_lose");
  PassLevel::isLoseFlag = true;
  AddInt("FB_LevelLose" + std::to_string(DataManager::iSelectNowLv));

  // The retry buttons.
  const bool firstBoosterRetry = dm.GetDBKey(kRetryTimeKey, 0) == 0;
  engine::GameObject* mask = detail.MskBG_Image ? detail.MskBG_Image->gameObject() : nullptr;
  if (firstBoosterRetry) {
    SetActive(detail.RestreBtn_Button.get(), true);
    if (detail.RestreImage_Image)
      if (auto box = engine::Resources::TryLoadSprite("UI/Result/gift_box"))
        detail.RestreImage_Image->SetSprite(box);
    SetActive(detail.Retryt_Button_Button.get(), false);
    SetActive(detail.Retryt_Button2_Button.get(), true);
    if (mask) mask->SetActive(true);
    SetActive(detail.finger_Skeleton.get(), true);
  } else {
    const bool pay = bool(PayManager::pay);
    SetActive(detail.RestreBtn_Button.get(), pay);
    SetActive(detail.Retryt_Button2_Button.get(), pay);
    SetActive(detail.Retryt_Button_Button.get(), !pay);
    if (mask) mask->SetActive(false);
    SetActive(detail.finger_Skeleton.get(), false);
  }

  // The texts.
  SetText(detail.Fail_InterFace_Restart_Text.get(), "Fail_InterFace_Restart");
  SetText(detail.Retryt_Button2text_Text.get(), "Fail_InterFace_Restart");
  SetText(detail.RestreText_Text.get(), "FREE_BOOSTER_TEXT");
  SetText(detail.WinNexTime_Text.get(), "LOSE_SHOW_TEXT");
  const LevelManager& lm = LevelManager::Instance();
  if (engine::Text* title = detail.Level_Interface_LevelS_Text.get()) {
    // A failed caption is only logged, so the score, hearts and events below still follow.
    try {
      title->SetText(GamePanelUI::LevelCaption(lm.iLevelIndex));
    } catch (const std::exception& e) {
      engine::Log::Warning(std::string("LosePanel: no level caption: ") + e.what());
    }
  }
  if (engine::Text* score = detail.Score_Text.get())
    score->SetText(std::to_string(LevelManager::LevelScore));

  LoadStar();

  const std::string level = std::to_string(DataManager::iSelectNowLv);
  dm.GAEventLevelStatus(3, level);
  dm.GAEvent("Lose:Lose_A:" + LevelLabel());
  dm.GAEvent(std::string(dm.isBuyStep ? "Lose:Lose_Re_Y:" : "Lose:Lose_Re_N:") + LevelLabel());
  if (GameController* gc = GameController::Instance.get()) {
    // Two goals, "a" with value 3 and "b" with value 0, give "a#3|b#0".
    std::string order;
    for (const LevelManager::LevelObject& goal : lm.ObjTarget)
      order += (order.empty() ? "" : "|") + goal.key + "#" + std::to_string(goal.value);
    gc->isWin = "0";
    gc->order = order;
    gc->endTime = std::to_string(Util::GetNowTime());
    // The event reads the fields that the next lines reset, so it has to be sent first.
    dm.GAEvent("playTime#" + gc->playTime + "|isWin#" + gc->isWin + "|order#" + gc->order);
    gc->playTime = gc->startTime = gc->endTime = gc->isWin = gc->move = gc->star = "0";
    gc->order.clear();
    gc->inProps.clear();
  }
}

void LosePanel::SetText(engine::Text* label, const std::string& key) {
  if (!label) return;
  // Caught for each label, so one failing text does not stop the rest of the panel.
  try {
    const engine::Color white = engine::Color::white();
    DataManager::Instance().SetLanguageFont(label, white, white, 0, key, "Public");
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string("LosePanel: no text for ") + key + ": " + e.what());
  }
}

engine::Image* LosePanel::Heart(int index) const {
  switch (index) {
    case 0:
      return detail.Live0_Image.get();
    case 1:
      return detail.Live1_Image.get();
    case 2:
      return detail.Live2_Image.get();
    case 3:
      return detail.Live3_Image.get();
    case 4:
      return detail.Live4_Image.get();
    default:
      return nullptr;
  }
}

// Hearts go dark from index 0 upwards. With a power of 3, i = 3 and 4 hide hearts 1 and 0, then
// heart 1 (5 - 1 - 3) is shown again so that it can break after the delay. A power of 5 or more
// hides nothing and starts no animation.
void LosePanel::LoadStar() {
  UserManager& user = UserManager::Instance();
  if (user.getLoveInfinite() > 0) {
    SetActive(detail.loveicon_Image.get(), true);
    return;
  }
  SetActive(detail.loveicon_Image.get(), false);
  const int power = user.getPower();
  bool darkened = false;
  for (int i = 0; i < kHearts; ++i) {
    if (i < power) continue;
    SetActive(Heart(kHearts - 1 - i), false);
    darkened = true;
  }
  if (!darkened) return;
  // A negative power is treated as 0, giving heart 4; unclamped, the index would pass the last
  // heart.
  const int breaking = kHearts - 1 - std::max(power, 0);
  SetActive(Heart(breaking), true);
  StartRoutine(IEStarAni(breaking));
}

engine::Routine LosePanel::IEStarAni(int index) {
  co_await engine::Wait(kHeartBreakDelay);
  engine::Image* heart = Heart(index);
  if (!heart) co_return;
  // Placed under the heart's parent, because a child of the heart would vanish with it on the next
  // line.
  if (LoseLiveObj) engine::Instantiate(LoseLiveObj, heart->transform()->parent());
  heart->gameObject()->SetActive(false);
}

// Works only while the mask is up: the first new touch or click hides mask and finger, and later
// frames return at the first test.
void LosePanel::OnUpdate() {
  engine::GameObject* mask = detail.MskBG_Image ? detail.MskBG_Image->gameObject() : nullptr;
  if (!mask || !mask->activeSelf()) return;
  for (int i = 0; i < engine::Input::touchCount(); ++i) {
    const engine::Touch touch = engine::Input::GetTouch(i);
    // A finger already resting on the screen does not dismiss the hint.
    if (touch.phase != engine::TouchPhase::Began) continue;
    mask->SetActive(false);
    SetActive(detail.finger_Skeleton.get(), false);
    return;
  }
  if (engine::Input::GetMouseButtonDown(0)) {
    mask->SetActive(false);
    SetActive(detail.finger_Skeleton.get(), false);
  }
}

void LosePanel::OnRetryt_Button() {
  StartRoutine(Call_RePlay(DataManager::btnAnimationTime));
}

void LosePanel::OnRetryt_Button2() {
  OnRetryt_Button();
}

// After the button delay there are three ways out: the lose sale on the map, a direct restart for
// levels below 3, or the map with a replay request. Level 2 thus restarts at once, while level 3
// goes through the map.
engine::Routine LosePanel::Call_RePlay(float delay) {
  co_await engine::Wait(delay);
  PlayWinInterstitial();
  DataManager::isreplay = true;
  DataManager& dm = DataManager::Instance();
  if (InitGame::isChina && dm.bLoseOpenSale) {
    // The lose sale opens on the map; closing it plays the level again.
    dm.bLoseOpenSaleReplay = true;
    UI::Instance().ClosePanel(true, false);
    SceneManager::Instance().ChangeScene(EnumSceneType::LevelScene);
    co_return;
  }
  dm.GAEvent("Lose:Restart:" + LevelLabel());
  if (DataManager::iSelectNowLv < 3) {
    // The map is skipped here, so the level index is set by hand before the game scene loads.
    LevelManager::Instance().iLevelIndex = DataManager::iSelectNowLv;
    SceneManager::Instance().ChangeScene(EnumSceneType::GameScene);
    co_return;
  }
  BackToMapWithReplay();
}

void LosePanel::OnS_CloseButton() {
  DataManager::isreplay = true;
  DataManager::Instance().bLoseOpenSale = false;  // leaving passes the lose sale by
  DataManager::Instance().SaveDBKey("FB_Leveltype", std::string("normal"));
  PlayWinInterstitial();
  BackToMapWithReplay();
}

void LosePanel::OnRestreBtn() {
  if (DataManager::Instance().GetDBKey(kRetryTimeKey, 0) == 0) {
    UI::Instance().ClosePanel(true, false);
    // Uses no field of the panel, so it can follow the close.
    GrantBoosterRetry();
    return;
  }
  if (!engine::Ads::IsRewardedVideoReady()) return;
  // Marks the video as requested by this panel; the completion listener ignores any other.
  indexads = 1;
  engine::Ads::ShowRewardedVideo("LosePanel");
}

void LosePanel::GrantBoosterRetry() {
  PayManager::ReplayLostLevel();
}

void LosePanel::OnEnable() {
  LosePanelBase::OnEnable();
  // The listener holds a Ref rather than a bare `this`, so it can test whether the panel still
  // exists.
  const engine::Ref<LosePanel> self(this);
  adListener_ = engine::Ads::AddCompletedListener(
      [self](const std::string&, const std::string&) {
        if (!self || self->indexads != 1) return;
        // Reset before the callback, so one request is answered once.
        self->indexads = 0;
        if (PayManager* pay = PayManager::pay.get()) pay->VideoCallBack("LosePanel");
      },
      this);
}

void LosePanel::OnDisable() {
  // An id of 0 means no listener is held, which makes a repeated disable harmless.
  if (adListener_) engine::Ads::RemoveListener(adListener_);
  adListener_ = 0;
  LosePanelBase::OnDisable();
}

// Passes only above level 10 and at most once in 120 seconds. With a last time of 1000, a call at
// 1119 returns and one at 1120 stores the new time. A stored 0 means no earlier slot, so the wait
// is skipped.
void LosePanel::PlayWinInterstitial() {
  if (UserManager::Instance().iNowPassLevelID <= kPacingLevel) return;
  DataManager& dm = DataManager::Instance();
  const int now = Util::GetNowTime();
  const int last = dm.GetDBKey("DB_PayWinInterstitialLastTime", 0);
  if (last != 0 && now - last < kPacingSeconds) return;
  dm.SaveDBKey("DB_PayWinInterstitialLastTime", now);
  engine::Log::Info("LosePanel: interstitial slot");
}
