#include "shop/LoseBuyStepPanel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "foundation/DataManager.h"
#include "foundation/GameController.h"
#include "foundation/MusicController.h"
#include "foundation/SoundController.h"
#include "foundation/TableLookupError.h"
#include "foundation/UserManager.h"
#include "foundation/Util.h"
#include "hud/GamePanelUI.h"
#include "level/LevelManager.h"
#include "level/PassLevel.h"
#include "match/RemoveControlle.h"
#include "ui/UI.h"

namespace {

constexpr const char* kLastBuyKey = "DB_BuyMoenyLast";
constexpr float kMovesViewDelay = 0.68f;

void SetActive(engine::Component* c, bool on) {
  if (c) c->gameObject()->SetActive(on);
}

}  // namespace

void LoseBuyStepPanel::InitUI() {
  panel = this;
  DataManager::Instance().isBuyStep = false;
  price = kGoldPrice;
  if (detail.tIgold_Text) detail.tIgold_Text->SetText(std::to_string(price));

  SetText(detail.Lose2Text1_Text.get(), "BUY_MOVE_Lose2Text1");
  SetText(detail.Guli_Text.get(), "BUY_MOVE_TEXT");
  SetText(detail.BuyTitle2_Text.get(), "BUY_MOVE_TEXT_Only1");
  SetText(detail.BuyTitle3_Text.get(), "BUY_MOVE_TEXT_Only2");

  SetActive(detail.Buy_Button_Button.get(), true);
  ShowReminder();
}

void LoseBuyStepPanel::SetText(engine::Text* label, const char* key) {
  try {
    DataManager& dm = DataManager::Instance();
    dm.SetLanguageFont(label, engine::Color::white(), engine::Color::white(), 0, key, "Public");
  } catch (const TableLookupError& e) {
    engine::Log::Warning(std::string("LoseBuyStepPanel: no text for ") + key + ": " + e.what());
  }
}

void LoseBuyStepPanel::ShowReminder() {
  DataManager& dm = DataManager::Instance();
  if (dm.bLoseTip) {
    SetActive(detail.Lose1_Image.get(), true);
    SetActive(detail.Lose2_Image.get(), false);
    const PassLevel* rules = PassLevel::action.get();
    const int count =
        LevelManager::Instance().bDIBAN && rules ? rules->olddibancount : dm.iLoseTipCount1;
    if (detail.Lose1Text1_Text) detail.Lose1Text1_Text->SetText(std::to_string(count));
    if (rules && detail.Lose1Image_Image) {
      if (auto sprite = rules->getNewSprite(dm.iLoseTipCount2))
        detail.Lose1Image_Image->SetSprite(std::move(sprite));
    }
  } else {
    SetActive(detail.Lose1_Image.get(), false);
    SetActive(detail.Lose2_Image.get(), true);
  }
  dm.bLoseTip = false;
}

void LoseBuyStepPanel::OnBuy_Button() {
  if (isExit) return;
  DataManager& dm = DataManager::Instance();
  const int last = dm.GetDBKey(kLastBuyKey, 0);
  const int now = Util::GetNowTime();
  if (last >= 1 && now - last <= 1) {
    engine::Log::Info("点击频繁");
    return;
  }
  dm.SaveDBKey(kLastBuyKey, now);

  if (UserManager::Instance().getGold() < price) {
    UI& ui = UI::Instance();
    if (ui.panelPathDict.count(UIPanelType::BuyGold)) {
      ui.OpenPanel(UIPanelType::BuyGold);
    } else if (GameController* gc = GameController::Instance.get()) {
      // Until the gold shop exists the player is told why nothing was bought.
      try {
        gc->ShowToast(dm.LanguageText("Gold_Less"));
      } catch (const TableLookupError& e) {
        engine::Log::Warning(std::string("LoseBuyStepPanel: no text for Gold_Less: ") + e.what());
      }
    }
    return;
  }
  isExit = true;
  BuyMoeny();
}

void LoseBuyStepPanel::BuyMoeny() {
  if (SoundController* sound = SoundController::Sound.get()) sound->playNow("ui_shop_buy");
  BuyStep = true;
  if (MusicController* music = MusicController::Music.get()) music->ReturnLevelMusic();
  LevelManager::iNowMove += kMovesBought;
  LevelManager::ilevelMove += kMovesBought;
  if (GamePanelUI* hud = GamePanelUI::action.get())
    hud->SetMovesView(LevelManager::iNowMove, kMovesViewDelay);
  UserManager::Instance().buyMove(price);
  LevelManager::Instance().bBuySetupOne += 1;
  UI::Instance().ClosePanel(true, false);
}

void LoseBuyStepPanel::OnS_CloseButton() {
  if (isExit) return;
  isExit = true;
  if (GamePanelUI* hud = GamePanelUI::action.get()) hud->isOpenLoseBuyStep = true;
  if (PassLevel* rules = PassLevel::action.get()) rules->PlayLoseAn(false);
  UI::Instance().OpenPanel(UIPanelType::Lose);
}

void LoseBuyStepPanel::OnExit() {
  if (BuyStep) {
    BuyStep = false;
    DataManager::Instance().isBuyStep = true;
    if (RemoveControlle* removal = RemoveControlle::Controlle.get())
      removal->CheckStalemateGoIEnumerator(true);
    if (GamePanelUI* hud = GamePanelUI::action.get()) hud->isOpenLoseBuyStep = false;
    if (PassLevel* rules = PassLevel::action.get()) rules->PlayLoseAn(true);
    return;
  }
  if (PassLevel* rules = PassLevel::action.get()) rules->PlayLoseAn(false);
  UI::Instance().OpenPanel(UIPanelType::Lose);
}
