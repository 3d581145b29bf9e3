/*
 * Offers moves for gold or a video while a countdown runs towards the lose panel. Two flags steer
 * it: isExit blocks further taps once a choice is made, and BuyStep tells OnExit whether the
 * closing panel resumes play or leads to the lose panel. Gold and video meet in AddMovesAndClose,
 * which has to set BuyStep before it asks for the close. Pausing or starting a video stops the
 * countdown routine; iTimeCount survives, so a restart goes on from the same second.
 */
#include "shop/LoseBuyStepPanel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/services/Ads.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/DataManager.h"
#include "foundation/InitGame.h"
#include "foundation/MusicController.h"
#include "foundation/SoundController.h"
#include "foundation/UserManager.h"
#include "foundation/Util.h"
#include "hud/GamePanelUI.h"
#include "hud/SkillLevel.h"
#include "level/LevelManager.h"
#include "level/PassLevel.h"
#include "level_panels/PanelTexts.h"
#include "match/RemoveControlle.h"
#include "shop/PayManager.h"
#include "shop/ShopCommon.h"
#include "ui/UI.h"

namespace {

constexpr const char* kLastBuyKey = "DB_BuyMoenyLast";
constexpr float kMovesViewDelay = 0.68f;
constexpr float kGoldShowDelay = 0.5f;

std::string LevelLabel() {
  return "Level_" + std::to_string(DataManager::iSelectNowLv);
}

}  // namespace

void LoseBuyStepPanel::InitUI() {
  panel = this;
  DataManager& dm = DataManager::Instance();
  dm.isBuyStep = false;
  if (InitGame::isChina) {
    price = kChinaPrice;
    shop::SetNumber(detail.tIgold_Text.get(), price);
  } else {
    StartRoutine(ShowGold());
    price = kGoldPrice;
    shop::SetNumber(detail.tIgold_Text.get(), price);
    LevelManager& level = LevelManager::Instance();
    if (level.bLose && dm.b_isGoolge) {
      // Cleared on iOS as well, although only the other platforms get the video button.
      level.bLose = false;
      if (!dm.b_isIOS) {
        shop::SetActive(detail.FreeBtn_Button.get(), true);
        if (engine::Button* pay = detail.Buy_Button_Button.get()) {
          engine::Transform* t = pay->transform();
          engine::Vector3 p = t->localPosition();
          // Makes room for the video button beside the pay button. The shift is relative, from x =
          // 0 to x = -200 for instance, so running it twice on one panel object would move the
          // button twice.
          p.x -= kPayButtonShift;
          t->SetLocalPosition(p);
        }
      }
    }
  }
  iTimeCount = kCountdownSeconds;
  shop::SetNumber(detail.CloseTime_Text.get(), iTimeCount);
  StartCountdown();

  SetText(detail.Lose2Text1_Text.get(), "BUY_MOVE_Lose2Text1");
  SetText(detail.Guli_Text.get(), "BUY_MOVE_TEXT");
  SetText(detail.BuyTitle2_Text.get(), "BUY_MOVE_TEXT_Only1");
  SetText(detail.BuyTitle3_Text.get(), "BUY_MOVE_TEXT_Only2");
  SetText(detail.freetext_Text.get(), "BUY_MOVE_TEXT_FreeMoves");

  shop::SetActive(detail.Buy_Button_Button.get(), true);
  ShowReminder();
}

void LoseBuyStepPanel::SetText(engine::Text* label, const char* key) {
  panel_texts::Set(label, key, "LoseBuyStepPanel");
}

void LoseBuyStepPanel::ShowReminder() {
  DataManager& dm = DataManager::Instance();
  if (dm.bLoseTip) {
    shop::SetActive(detail.Lose1_Image.get(), true);
    shop::SetActive(detail.Lose2_Image.get(), false);
    const PassLevel* rules = PassLevel::action.get();
    // Floor-tile levels take their count from PassLevel; if that object is gone, the count stored
    // in DataManager is used instead.
    const int count =
        LevelManager::Instance().bDIBAN && rules ? rules->olddibancount : dm.iLoseTipCount1;
    shop::SetNumber(detail.Lose1Text1_Text.get(), count);
    if (rules && detail.Lose1Image_Image) {
      if (auto sprite = rules->getNewSprite(dm.iLoseTipCount2))
        detail.Lose1Image_Image->SetSprite(std::move(sprite));
    }
  } else {
    shop::SetActive(detail.Lose1_Image.get(), false);
    shop::SetActive(detail.Lose2_Image.get(), true);
  }
  dm.bLoseTip = false;
}

// ---- countdown and gold display ---------------------------------------------------------------

void LoseBuyStepPanel::StartCountdown() {
  // Stopping first keeps a single countdown alive. Two routines would both lower iTimeCount and
  // the time would run out at double speed.
  StopCountdown();
  counting_ = true;
  UC = StartRoutine(UpdateClose());
}

void LoseBuyStepPanel::StopCountdown() {
  // UC keeps the id of a routine that has ended by itself; counting_, which UpdateClose clears
  // before it returns, prevents stopping that old id.
  if (counting_ && UC) StopRoutine(UC);
  counting_ = false;
  UC = {};
}

// The number is shown before it is lowered: 15 is written again at 1.1 s, 14 at 2.1 s and 0 at
// 16.1 s. iTimeCount is then -1, and the next pass ends the countdown without a further wait.
engine::Routine LoseBuyStepPanel::UpdateClose() {
  co_await engine::Wait(0.1);
  while (true) {
    if (iTimeCount < 0) {
      counting_ = false;
      // With moves left, the countdown ends quietly and the lose panel stays away.
      if (LevelManager::iNowMove <= 0) {
        DataManager::Instance().GAEvent("Revival:ExitRe_A:" + LevelLabel());
        UI::Instance().OpenPanel(UIPanelType::Lose);
      }
      co_return;
    }
    co_await engine::Wait(1.0);
    shop::SetNumber(detail.CloseTime_Text.get(), iTimeCount);
    iTimeCount -= 1;
    // A purchase may have happened during the one-second wait, so the flag is tested before the
    // next pass can reach the lose panel.
    if (BuyStep) {
      counting_ = false;
      co_return;
    }
  }
}

engine::Routine LoseBuyStepPanel::ShowGold() {
  co_await engine::Wait(kGoldShowDelay);
  // The level may have been left during the delay, in which case the gold display is not touched.
  if (!shop::InLevel()) co_return;
  shop::SetActive(detail.GoldObj_Image.get(), true);
  shop::SetNumber(detail.GoldText_Text.get(), UserManager::Instance().getGold());
}

void LoseBuyStepPanel::OnPause() {
  StopCountdown();
}

void LoseBuyStepPanel::OnResume() {
  // A video completed while a panel lay on top of the offer: the moves are there, it leaves.
  if (isExit && BuyStep) {
    shop::CloseIfTop(this);
    return;
  }
  // After a timeout iTimeCount is still -1, so resuming opens the lose panel again 0.1 s later as
  // long as no moves are left.
  StartCountdown();
  if (!InitGame::isChina) StartRoutine(ShowGold());
}

// ---- buying -----------------------------------------------------------------------------------

void LoseBuyStepPanel::OnBuy_Button() {
  if (isExit) return;
  DataManager& dm = DataManager::Instance();
  const int last = dm.GetDBKey(kLastBuyKey, 0);
  const int now = Util::GetNowTime();
  // A stored time ahead of now (the clock was set back) is stale, not "just now".
  const int elapsed = now - last;
  // With a last tap at 100, a tap at 101 is ignored and one at 102 goes through. A stored 0 means
  // no earlier tap. Ignored taps do not renew the stored time, so steady tapping cannot block the
  // button for good.
  if (last >= 1 && elapsed >= 0 && elapsed <= 1) {
    engine::Log::Info("点击频繁");
    return;
  }
  dm.SaveDBKey(kLastBuyKey, now);

  // Tested before isExit is set, so the buttons still work when the player comes back from the
  // gold shop.
  if (UserManager::Instance().getGold() < price) {
    shop::OpenGoldShop();
    return;
  }
  isExit = true;
  BuyMoeny();
}

void LoseBuyStepPanel::BuyMoeny() {
  UserManager::Instance().buyMove(price);
  DataManager::Instance().GAEvent("Revival:R_BuyRe_A:" + LevelLabel());
  AddMovesAndClose();
  // Sent after AddMovesAndClose, which raises bBuySetupOne, so the event carries the count
  // including this purchase: 0 before it gives "5_2_1".
  DataManager::Instance().GAEvent("5_2_" + std::to_string(LevelManager::Instance().bBuySetupOne));
}

void LoseBuyStepPanel::AddMovesAndClose() {
  if (SoundController* sound = SoundController::Sound.get()) sound->playNow("ui_shop_buy");
  // Has to be set before the panel closes, since OnExit would otherwise treat the close as a
  // refusal and open the lose panel. UpdateClose also stops on it.
  BuyStep = true;
  if (MusicController* music = MusicController::Music.get()) music->ReturnLevelMusic();
  // The moves left and the level's total rise together, for example from 0 of 20 to 5 of 25, so
  // the difference between them stays the same.
  LevelManager::iNowMove += kMovesBought;
  LevelManager::ilevelMove += kMovesBought;
  if (GamePanelUI* hud = GamePanelUI::action.get())
    hud->SetMovesView(LevelManager::iNowMove, kMovesViewDelay);
  LevelManager::Instance().bBuySetupOne += 1;
  // If another panel covers the offer, OnResume does the closing later, recognising the case by
  // isExit and BuyStep both being set.
  shop::CloseIfTop(this);
}

void LoseBuyStepPanel::OnFreeBtn() {
  if (isExit || indexads == 1 || !engine::Ads::IsRewardedVideoReady()) return;
  if (!PayManager::StartVideo(kVideoPlacement)) return;
  // Set only once the video has really started; otherwise the button would stay blocked, waiting
  // for a result that never comes.
  indexads = 1;
  // The countdown waits while the video plays, so it cannot run out under the player.
  StopCountdown();
}

void LoseBuyStepPanel::VideoBuyFree() {
  if (isExit) return;  // one grant per opening
  isExit = true;
  // Cleared here already, ahead of the same step in OnExit, which runs only when the panel has
  // finished closing.
  if (GamePanelUI* hud = GamePanelUI::action.get()) hud->isOpenLoseBuyStep = false;
  price = 0;
  AddMovesAndClose();
  DataManager::Instance().GAEvent("5_1_" + std::to_string(LevelManager::Instance().bBuySetupOne));
}

void LoseBuyStepPanel::BuyFree() {
  if (SoundController* sound = SoundController::Sound.get()) sound->playNow("ui_shop_buy");
  BuyStep = true;
  shop::CloseIfTop(this);
}

void LoseBuyStepPanel::OnUpdate() {
  engine::Button* free = detail.FreeBtn_Button.get();
  if (!free || !free->gameObject()->activeSelf()) return;
  const float now = engine::Time::time();
  // hasVideoTime starts at -5, so the first check passes even at time 0: 0 - (-5) = 5 is more than
  // the 3 s delay.
  if (now - hasVideoTime <= delayTime) return;
  hasVideoTime = now;
  // While a video is awaited the button keeps its state.
  if (indexads == 0) free->SetInteractable(bool(PayManager::pay));
}

void LoseBuyStepPanel::OnEnable() {
  LoseBuyStepPanelBase::OnEnable();
  const engine::Ref<LoseBuyStepPanel> self(this);
  adListener_ = engine::Ads::AddCompletedListener(
      [self](const std::string&, const std::string& placement) {
        if (!self || self->indexads != 1 || placement != kVideoPlacement) return;
        // Reset before the grant, so a second completion message for the same video stops at the
        // test above.
        self->indexads = 0;
        if (engine::Button* free = self->detail.FreeBtn_Button.get()) free->SetInteractable(false);
        if (PayManager* pay = PayManager::pay.get()) pay->VideoCallBack(kVideoPlacement);
      },
      this);
  failListener_ = engine::Ads::AddFailedListener(
      [self](const std::string& placement, const std::string&) {
        // The listener also hears of failures at other placements, such as the life prompt's, so
        // only a video awaited by this panel restarts the countdown.
        if (!self || placement != kVideoPlacement || self->indexads != 1) return;
        self->indexads = 0;
        // After a purchase or a refusal the countdown must stay stopped, even if the video fails
        // later.
        if (!self->isExit) self->StartCountdown();
      },
      this);
}

void LoseBuyStepPanel::OnDisable() {
  for (uint64_t* id : {&adListener_, &failListener_}) {
    if (*id) engine::Ads::RemoveListener(*id);
    *id = 0;
  }
  LoseBuyStepPanelBase::OnDisable();
}

// ---- declining and closing --------------------------------------------------------------------

void LoseBuyStepPanel::OnS_CloseButton() {
  if (isExit) return;
  isExit = true;
  if (GamePanelUI* hud = GamePanelUI::action.get()) hud->isOpenLoseBuyStep = true;
  DataManager::Instance().GAEvent("Revival:ExitRe_A:" + LevelLabel());
  if (PassLevel* rules = PassLevel::action.get()) rules->PlayLoseAn(false);
  UI::Instance().OpenPanel(UIPanelType::Lose);
}

void LoseBuyStepPanel::OnExit() {
  // Booster mode ends on both ways out, and before the dead-board test below.
  if (SkillLevel* skills = SkillLevel::action.get()) skills->CloseSkill();
  if (BuyStep) {
    BuyStep = false;
    DataManager::Instance().isBuyStep = true;
    if (RemoveControlle* removal = RemoveControlle::Controlle.get())
      removal->CheckStalemateGoIEnumerator(true);
    if (GamePanelUI* hud = GamePanelUI::action.get()) hud->isOpenLoseBuyStep = false;
    return;
  }
  // Reached when the panel closes with no moves bought: the level is lost just as after a refusal.
  if (PassLevel* rules = PassLevel::action.get()) rules->PlayLoseAn(false);
  UI::Instance().OpenPanel(UIPanelType::Lose);
}
