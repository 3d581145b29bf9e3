/*
 * Shows which booster was won and holds the player until Claim is pressed. InitUI hides the button
 * and the icon, starts the box clip and leaves ShowClaim to its callbacks; OnS_ClaimButton then
 * unlocks the booster and hands over to the win overlay. The booster number is read once into
 * index, which both the icon and the unlock use.
 */
#include "level_panels/UnlookPanel.h"

#include <exception>
#include <string>

#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/TrackEntry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/res/Resources.h"
#include "engine/ui/Image.h"
#include "foundation/DataManager.h"
#include "foundation/SoundController.h"
#include "hud/GamePanelUI.h"
#include "level/PassLevel.h"
#include "ui/UI.h"

namespace {

void SetActive(engine::Component* c, bool on) {
  if (c) c->gameObject()->SetActive(on);
}

}  // namespace

void UnlookPanel::InitUI() {
  panel = this;
  if (SoundController* sound = SoundController::Sound.get()) sound->playNow("reward");
  index = DataManager::Instance().FreeDropsID;
  SetActive(detail.S_ClaimButton_Button.get(), false);
  SetActive(detail.SkillImg_Image.get(), false);
  // The callbacks can fire after the panel is gone, so they hold this reference and test it
  // instead of using a bare this.
  const engine::Ref<UnlookPanel> self(this);
  bool listening = false;
  if (engine::Skeleton* box = detail.SkillBox_ui_box_panel_Skeleton.get()) {
    if (engine::TrackEntry* add = box->SetAnimation(0, "add", false)) {
      listening = true;
      add->AddEventListener([self](engine::TrackEntry&, const engine::SkeletonEvent& e) {
        if (self && e.name == "use") self->ShowClaim();
      });
      // After a "use" event this calls ShowClaim a second time, which only sets the same sprite
      // and active states again.
      add->AddCompleteListener([self](engine::TrackEntry&) {
        if (self) self->ShowClaim();
      });
    }
  }
  if (!listening) ShowClaim();  // no box to wait for
  // A missing caption is caught here, so the button still works without its text.
  try {
    const engine::Color white = engine::Color::white();
    DataManager::Instance().SetLanguageFont(detail.btnText_Text.get(), white, white, 0,
                                            "UNLOOK_BTN", "Public");
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string("UnlookPanel: no text for UNLOOK_BTN: ") + e.what());
  }
}

void UnlookPanel::ShowClaim() {
  SetActive(detail.S_ClaimButton_Button.get(), true);
  if (engine::Image* icon = detail.SkillImg_Image.get()) {
    // For index 2 this loads "boosters_icon_2"; if there is no such sprite, the icon shows with
    // the picture it already has.
    if (auto sprite =
            engine::Resources::TryLoadSprite("Img/ShowIcon/boosters_icon_" + std::to_string(index)))
      icon->SetSprite(sprite);
    icon->gameObject()->SetActive(true);
  }
}

void UnlookPanel::OnS_ClaimButton() {
  if (engine::Image* deco = detail.SkillImgS_Image.get()) engine::Destroy(deco->gameObject());
  if (GamePanelUI* hud = GamePanelUI::action) hud->unSkill(index);
  SetActive(detail.SkillImg_Image.get(), false);
  // The level ends on the win overlay, as it does without an unlock.
  if (PassLevel* rules = PassLevel::action.get()) rules->StartRoutine(rules->PlayWinAnim());
  UI::Instance().ClosePanel(true, false);
}
