// The booster bar of the head-up display: locked buttons, unlocking one, the count badges, the
// press handlers (arming a booster through SkillLevel, or the purchase panel with none left),
// the lifted button of booster mode and the booster-mode copy of the bar. A locked button shows
// the lock picture (SpriteSuo) and an unlocked one the picture its template gave it.
#include <string>

#include "board/CandySpawner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/res/Props.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/DataManager.h"
#include "foundation/UserManager.h"
#include "hud/GamePanelUI.h"
#include "hud/GameUI.h"
#include "hud/Guide.h"
#include "hud/SkillLevel.h"
#include "hud/pandaSkill.h"
#include "level/PassLevel.h"
#include "ui/BaseUIAnimation.h"
#include "ui/UI.h"

namespace {

// The HUD slot of each booster by Put_SkillType 1 to 5 (spoon, dropper, brush, shuffle,
// cream): the slot numbers the button's background sibling "bgImage<slot>".
constexpr int kSlotOfType[] = {0, 1, 4, 3, 2, 5};
// The booster-mode copy's canvas order for the panda layer.
constexpr int kPandaCopyOrder = 100;
// The canvas order of the armed booster's button, above the booster-mode layer.
constexpr int kLiftedOrder = 101;
// Indexed by booster type minus one, so the order must follow Put_SkillType 1 to 5. The names
// serve both as property key prefixes and as the argument PressSkill gives to _CloseSKill.
constexpr const char* kBadgeNames[] = {"Gskill_spoon", "Gskill_dropper", "Gskill_brush",
                                       "Gskill_xipai", "Gskill_cream"};

// Guards the per-type arrays, which are read at type minus one and hold entries for types 1 to 5
// only.
bool IsBarKind(Put_SkillType type) {
  return int(type) >= 1 && int(type) <= 5;
}

engine::GameObject* Background(engine::Button* button, int slot) {
  engine::GameObject* parent = button ? button->gameObject()->parent() : nullptr;
  if (!parent) return nullptr;
  engine::Transform* bg = parent->transform()->Find("bgImage" + std::to_string(slot));
  return bg ? bg->gameObject() : nullptr;
}

}  // namespace

// Takes a slot, not a booster type. Slots 2 and 4 are crossed here and again in kSlotOfType, so
// the two swaps cancel out: type 2 maps to slot 4, which returns Skill2_Btn. Changing one of the
// two without the other would attach boosters to the wrong buttons.
engine::Button* GamePanelUI::SkillButton(int index) const {
  switch (index) {
    case 1:
      return Skill1_Btn;
    case 2:
      return Skill4_Btn;
    case 3:
      return Skill3_Btn;
    case 4:
      return Skill2_Btn;
    case 5:
      return Skill5_Btn;
    default:
      return nullptr;
  }
}

void GamePanelUI::InitSuoSkill() {
  DataManager& dm = DataManager::Instance();
  for (int type = 1; type <= 5; ++type) {
    // A stored 1 means locked here; a key that was never written reads 0 and leaves the button
    // open.
    if (dm.GetDBKey("DB_SkillOpen_" + std::to_string(type), 0) != 1) continue;
    const int slot = kSlotOfType[type];
    engine::Button* button = SkillButton(slot);
    if (!button) continue;
    if (auto* image = button->gameObject()->GetComponent<engine::Image>()) {
      // Saved only once. On a second run the button already shows the lock picture, and saving
      // that would leave unSkill with nothing else to restore.
      if (!unlockedSprite_[size_t(slot - 1)]) unlockedSprite_[size_t(slot - 1)] = image->sprite();
      if (SpriteSuo) image->SetSprite(SpriteSuo);
    }
    button->SetInteractable(false);
    ShowBadge(Put_SkillType(type), false);
    if (engine::GameObject* bg = Background(button, slot)) bg->SetActive(false);
  }
}

// Undoes InitSuoSkill for one slot: picture, press, badge and background. The stored key is not
// changed here, so a later InitSuoSkill locks the button again while that key still reads 1. An
// index outside 1 to 5 finds no button and returns before the picture array is read.
void GamePanelUI::unSkill(int index) {
  engine::Button* button = SkillButton(index);
  if (!button) return;
  if (auto* image = button->gameObject()->GetComponent<engine::Image>())
    if (const auto& picture = unlockedSprite_[size_t(index - 1)]) image->SetSprite(picture);
  button->SetInteractable(true);
  // Badges are kept by type while the index is a slot, so the table is searched backwards: index 4
  // shows the badge of type 2.
  for (int type = 1; type <= 5; ++type)
    if (kSlotOfType[type] == index) ShowBadge(Put_SkillType(type), true);
  if (engine::GameObject* bg = Background(button, index)) bg->SetActive(true);
}

void GamePanelUI::CloseSkill(bool /*bAnimation*/, bool isPanda) {
  if (!_img_buttom) return;
  if (isPanda) {
    engine::Canvas* canvas = _img_buttom->GetComponent<engine::Canvas>();
    // An existing canvas is reused, so closing repeatedly does not stack up components.
    // OpenSkill(true) removes it again.
    if (!canvas) canvas = _img_buttom->AddComponent<engine::Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(kPandaCopyOrder);
  }
  _img_buttom->SetActive(false);
}

// ---- badges, presses, lifted button ----------------------------------------------------------

void GamePanelUI::DeserializeSkillBar(const engine::Props& p) {
  // Each key is optional, and a missing one leaves its field as it was. The code that uses these
  // fields therefore tests every badge part for null. Keys are built from the badge name, for
  // example "Gskill_spoon_plate" for the first plate.
  for (size_t i = 0; i < 5; ++i)
    if (p.Has(kBadgeNames[i])) SkillBadges[i] = p.GetComponent<engine::Text>(kBadgeNames[i]);
  for (size_t i = 0; i < SkillBadgePlates.size(); ++i)
    if (const std::string key = std::string(kBadgeNames[i]) + "_plate"; p.Has(key))
      SkillBadgePlates[i] = p.GetComponent<engine::Image>(key);
  for (size_t i = 0; i < SkillBadgeMarks.size(); ++i)
    if (const std::string key = std::string(kBadgeNames[i]) + "_xianshi"; p.Has(key))
      SkillBadgeMarks[i] = p.GetObject(key);
  for (size_t i = 0; i < SkillBadgePluses.size(); ++i)
    if (const std::string key = std::string(kBadgeNames[i]) + "_iImage"; p.Has(key))
      SkillBadgePluses[i] = p.GetObject(key);
  if (p.Has("RedImg")) RedImg = p.GetSprite("RedImg");
  if (p.Has("GreenImg")) GreenImg = p.GetSprite("GreenImg");
}

void GamePanelUI::HookSkillButtons() {
  for (int type = 1; type <= 5; ++type)
    if (engine::Button* button = SkillButtonOfType(Put_SkillType(type)))
      button->onClick.AddListener([self = engine::Ref<GamePanelUI>(this), type] {
        // The click can arrive after the display is gone, so the reference is tested before use.
        if (self) self->PressSkill(Put_SkillType(type));
      });
}

// Goes from type to slot to button. The range check also keeps the table read within bounds.
engine::Button* GamePanelUI::SkillButtonOfType(Put_SkillType type) const {
  return IsBarKind(type) ? SkillButton(kSlotOfType[int(type)]) : nullptr;
}

engine::Text* GamePanelUI::SkillBadge(Put_SkillType type) const {
  return IsBarKind(type) ? SkillBadges[size_t(int(type) - 1)].get() : nullptr;
}

// A type outside the bar counts as 0, so CheckSkillisNull reports it as having none left.
int GamePanelUI::SkillCount(Put_SkillType sktype) {
  UserManager& user = UserManager::Instance();
  switch (sktype) {
    case Put_SkillType::skill_spoon:
      return user.getSkill_spoon(true);
    case Put_SkillType::skill_dropper:
      return user.getSkill_dropper(true);
    case Put_SkillType::skill_brush:
      return user.getSkill_brush(true);
    case Put_SkillType::skill_xipai:
      return user.getSkill_xipai(true);
    case Put_SkillType::skill_cream:
      return user.getSkill_cream(true);
    default:
      return 0;
  }
}

// True when at least one booster is left, despite the name. IEPressSkill arms the booster on true
// and opens the purchase panel on false.
bool GamePanelUI::CheckSkillisNull(Put_SkillType sktype) {
  return SkillCount(sktype) > 0;
}

void GamePanelUI::ResetSkillIcon(Put_SkillType sktype) {
  engine::Text* badge = SkillBadge(sktype);
  // Without a badge the plus, plate and marker are not refreshed either. This return also covers
  // types outside 1 to 5, which makes the array reads below valid.
  if (!badge) return;
  const int count = SkillCount(sktype);
  // None left: the plus picture stands in place of the count (a badge without one shows "+").
  engine::GameObject* plus = SkillBadgePluses[size_t(int(sktype) - 1)].get();
  if (plus && plus->activeSelf() != (count <= 0)) plus->SetActive(count <= 0);
  // A count of 3 shows "3". A count of 0 shows an empty text when the plus picture exists, and "+"
  // when it does not.
  badge->SetText(count > 0 ? std::to_string(count) : plus ? "" : "+");
  // The plate: red under a count, green under the plus.
  if (engine::Image* plate = SkillBadgePlates[size_t(int(sktype) - 1)].get())
    if (const auto& sprite = count > 0 ? RedImg : GreenImg) plate->SetSprite(sprite);
  ShowTimedMark(sktype);
}

int GamePanelUI::TimedSkillCount(Put_SkillType sktype) {
  UserManager& user = UserManager::Instance();
  switch (sktype) {
    case Put_SkillType::skill_spoon:
      return user.getSkill_spoonTime();
    case Put_SkillType::skill_dropper:
      return user.getSkill_dropperTime();
    case Put_SkillType::skill_brush:
      return user.getSkill_brushTime();
    case Put_SkillType::skill_xipai:
      return user.getSkill_xipaiTime();
    case Put_SkillType::skill_cream:
      return user.getSkill_creamTime();
    default:
      return 0;
  }
}

void GamePanelUI::ShowTimedMark(Put_SkillType type) {
  if (!IsBarKind(type)) return;
  engine::GameObject* mark = SkillBadgeMarks[size_t(int(type) - 1)].get();
  if (!mark) return;
  // Only an open button's badge carries the marker; a locked one has its badge hidden.
  const engine::Text* badge = SkillBadge(type);
  // Reads the badge's own active flag rather than its state in the hierarchy, so hiding the whole
  // bar does not make an open button look locked. A button without a badge counts as open.
  const bool open = !badge || badge->gameObject()->activeSelf();
  const bool on = open && TimedSkillCount(type) > 0;
  if (mark->activeSelf() != on) mark->SetActive(on);
}

void GamePanelUI::ShowBadge(Put_SkillType type, bool on) {
  if (!IsBarKind(type)) return;
  if (engine::Text* badge = SkillBadge(type)) badge->gameObject()->SetActive(on);
  if (engine::Image* plate = SkillBadgePlates[size_t(int(type) - 1)].get())
    plate->gameObject()->SetActive(on);
  // Has to come after the badge is switched, because ShowTimedMark reads the badge's active flag
  // to decide whether the marker may show.
  ShowTimedMark(type);
}

void GamePanelUI::ResetSkillIconAll() {
  for (int type = 1; type <= 5; ++type) ResetSkillIcon(Put_SkillType(type));
}

// Returns the reason a press is refused, or null when it may go ahead; the first matching
// condition wins. CheckUseSkill is not part of this gate: IEPressSkill asks it after the button
// animation.
const char* GamePanelUI::SkillPressGate() const {
  if (isUseQP()) return "colour wheel";
  if (DataManager::Instance().bplayGameSkill) return "start show";
  if (DataManager::bSkillIng) return "booster";
  if (PassLevel::isWinFlag) return "won";
  if (!DataManager::bClick) return "click lock";
  return nullptr;
}

void GamePanelUI::PressSkill(Put_SkillType type) {
  engine::Button* button = SkillButtonOfType(type);
  if (!button) return;
  SkillLevel* skills = SkillLevel::action.get();
  // The armed booster's own button (its badge carries the booster's name) leaves booster mode.
  if (skills && skills->bskill_spoon && skills->put_SkillType == type) {
    skills->_CloseSKill(kBadgeNames[int(type) - 1]);
    return;
  }
  if (SkillPressGate()) return;
  if (BaseUIAnimation* anim = BaseUIAnimation::action.get())
    anim->ClickButton(button->gameObject());
  StartRoutine(IEPressSkill(type));
}

engine::Routine GamePanelUI::IEPressSkill(Put_SkillType type) {
  co_await engine::Wait(DataManager::btnAnimationTime);
  // Asked after the wait, since the board may have changed while the button animated. For the same
  // reason SkillLevel is fetched only now and not carried over from PressSkill.
  if (!CheckUseSkill()) co_return;
  SkillLevel* skills = SkillLevel::action.get();
  if (CheckSkillisNull(type)) {
    if (skills) skills->Arm(type);
    co_return;
  }
  // Set before the panel opens, so the chosen booster is already recorded when the panel starts.
  DataManager::Instance().OpenBuySkillSwitchIconType = type;
  UI::Instance().OpenPanel(UIPanelType::BuySkill);
}

// Gives the button its own canvas so that it can sort apart from the rest of the bar, at order
// 101, one above the panda copy's 100. RemoveCanvas undoes this and returns the button to its
// parent's order.
void GamePanelUI::LiftCanvas(Put_SkillType type) {
  engine::Button* button = SkillButtonOfType(type);
  if (!button) return;
  engine::GameObject* go = button->gameObject();
  engine::Canvas* canvas = go->GetComponent<engine::Canvas>();
  if (!canvas) canvas = go->AddComponent<engine::Canvas>();
  canvas->SetOverrideSorting(true);
  canvas->SetSortingOrder(kLiftedOrder);
}

void GamePanelUI::RemoveCanvas(Put_SkillType type) {
  engine::Button* button = SkillButtonOfType(type);
  if (!button) return;
  if (engine::Canvas* canvas = button->gameObject()->GetComponent<engine::Canvas>())
    engine::DestroyImmediate(canvas);
}

// Counterpart of CloseSkill: shows the copy and, for the panda, drops the canvas that
// CloseSkill(…, true) put on it. If the copy has no "mask" child or there is no BaseUIAnimation,
// the copy still appears, but without the darkening.
void GamePanelUI::OpenSkill(bool isPanda) {
  if (!_img_buttom) return;
  _img_buttom->SetActive(true);
  if (isPanda)
    if (engine::Canvas* canvas = _img_buttom->GetComponent<engine::Canvas>())
      engine::DestroyImmediate(canvas);
  // The lower part of the dark layer, over the copy.
  engine::Transform* mask = _img_buttom->transform()->Find("mask");
  if (BaseUIAnimation* anim = BaseUIAnimation::action.get(); anim && mask)
    anim->OpenSkillblackBackgroundDown(mask->gameObject()->GetComponent<engine::Image>());
}

// ---- panda free swap --------------------------------------------------------------------------

void GamePanelUI::OpenpandaSkill() {
  pandaSkill* panda = pandaSkill::action.get();
  if (!panda || !panda->skillReady) return;
  const Guide* guide = Guide::action.get();
  const bool tutorialPanda = guide && guide->_PANDASKILL;
  if (DataManager::NowPanda) {
    if (tutorialPanda) return;
    DataManager::NowPanda = false;
    DataManager::isPanda = false;
    DataManager::iPandaCount = 0;
    if (GameUI* overlay = GameUI::action.get()) {
      overlay->CloseBgFrozen(false);
    } else {
      panda->ClickPanda(false);
      CloseSkill(true, true);
    }
    return;
  }
  // Only entering the mode depends on the board being ready; leaving it was handled above without
  // this check.
  if (!CheckUseSkill()) return;
  DataManager::NowPanda = true;
  DataManager::isPanda = true;
  DataManager::iPandaCount = 0;
  if (tutorialPanda) return;
  if (GameUI* overlay = GameUI::action.get()) {
    overlay->OpenBgFrozen();
  } else {
    OpenSkill(true);
    panda->ClickPanda(true);
  }
}

// Runs from Update every frame, so the cheap tests come first and the touch lookup happens only in
// the frame the press begins. The panda is recognised by its object name, so renaming that object
// would stop it from reacting.
void GamePanelUI::PandaTap() {
  pandaSkill* panda = pandaSkill::action.get();
  if (!panda || !panda->skillReady || !engine::Input::GetMouseButtonDown(0)) return;
  CandySpawner* spawner = CandySpawner::spawn.get();
  engine::GameObject* hit =
      spawner ? spawner->CandyTouchChecker(engine::Input::mousePosition()) : nullptr;
  if (!hit || hit->name() != "pandaSkilliCon") return;
  // OpenpandaSkill reads the guide's _PANDASKILL flag, so it has to run before ActionNext moves
  // the tutorial on.
  OpenpandaSkill();
  if (Guide* guide = Guide::action.get(); guide && guide->ClickPanda) {
    // Cleared before ActionNext, so that if the next step sets the flag again, that value is kept.
    guide->ClickPanda = false;
    guide->ActionNext();
  }
}
