#include "hud/SkillPlayBtn.h"

#include <exception>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/res/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/DataManager.h"
#include "foundation/GameController.h"
#include "foundation/SoundController.h"
#include "foundation/UserManager.h"
#include "ui/UI.h"

namespace {

template <typename T>
T* ChildAt(engine::GameObject* go, std::string_view name) {
  engine::Transform* t = go->transform()->Find(name);
  return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

std::string Text(std::string_view key) {
  try {
    return DataManager::Instance().LanguageText(key);
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string("SkillPlayBtn: no text for ") + std::string(key) + ": " +
                         e.what());
    return {};
  }
}

void Toast(const std::string& text) {
  if (GameController* gc = GameController::Instance.get()) gc->ShowToast(text);
}

}  // namespace

int SkillPlayBtn::UnlockLevel(int index) {
  switch (index) {
    case 9:
      return 8;
    case 10:
      return 14;
    case 11:
      return 18;
    default:
      return 0;
  }
}

bool* SkillPlayBtn::SelectFlag(int index) {
  DataManager& dm = DataManager::Instance();
  switch (index) {
    case 9:
      return &dm.bSelectPlaySkill1;
    case 10:
      return &dm.bSelectPlaySkill2;
    case 11:
      return &dm.bSelectPlaySkill3;
    default:
      return nullptr;
  }
}

int SkillPlayBtn::Owned(int index) {
  return UnlockLevel(index) ? UserManager::Instance().getSkill_play(index - 8, true) : 0;
}

int SkillPlayBtn::TimedOwned(int index) {
  return UnlockLevel(index) ? UserManager::Instance().getSkill_playTime(index - 8) : 0;
}

void SkillPlayBtn::InitSkill(int skillIndex) {
  index = skillIndex;
  engine::GameObject* go = gameObject();
  const int owned = Owned(index);
  locked = DataManager::Instance().GetDBKey("DB_SkillOpen_" + std::to_string(index), 0) == 1;
  // A locked button shows the lock plate and its lock text, neither icon nor count.
  if (engine::Image* plate = go->GetComponent<engine::Image>()) {
    if (!plateSprite_) plateSprite_ = plate->sprite();
    std::shared_ptr<engine::Sprite> lockPlate =
        locked ? engine::Resources::TryLoadSprite(kLockedPlate) : nullptr;
    plate->SetSprite(lockPlate ? lockPlate : plateSprite_);
  }
  if (engine::Image* icon = ChildAt<engine::Image>(go, "Icon")) {
    if (auto sprite =
            engine::Resources::TryLoadSprite("Img/ShowIcon/boosters_icon_" + std::to_string(index)))
      icon->SetSprite(sprite);
    icon->gameObject()->SetActive(!locked);
  }
  // None left: the plus picture "addimage" stands in place of the count (a template without
  // it shows "+" as the count).
  engine::Transform* plus = go->transform()->Find("addimage");
  if (plus) plus->gameObject()->SetActive(!locked && owned <= 0);
  if (engine::Text* count = ChildAt<engine::Text>(go, "CountText"))
    count->SetText(owned > 0 ? std::to_string(owned) : plus ? "" : "+");
  // The limited-time marker: on an open button while timed boosters of the kind are held.
  if (engine::Transform* mark = go->transform()->Find("xianshi"))
    mark->gameObject()->SetActive(!locked && TimedOwned(index) > 0);
  if (engine::Text* lock = ChildAt<engine::Text>(go, "LockText")) {
    lock->gameObject()->SetActive(locked);
    if (locked)
      lock->SetText(" Lv" + std::to_string(UnlockLevel(index)) + " " + Text("PLAY_UNLOCK"));
  }
  if (bool* flag = SelectFlag(index); flag && (locked || owned <= 0)) *flag = false;
  ShowSelected();
  if (!listening_) {
    if (engine::Button* button = go->GetComponent<engine::Button>()) {
      listening_ = true;
      button->onClick.AddListener([self = engine::Ref<SkillPlayBtn>(this)] {
        if (self && DataManager::bClick) self->ClickSelect();
      });
    }
  }
}

void SkillPlayBtn::ClickSelect() {
  bool* flag = SelectFlag(index);
  if (!flag) return;
  if (locked) {
    Toast(" Lv" + std::to_string(UnlockLevel(index)) + " " + Text("PLAY_UNLOCK"));
    return;
  }
  // An open button answers with the button sound; a locked one plays none.
  if (SoundController* sound = SoundController::Sound.get()) sound->playNow("button");
  if (Owned(index) <= 0) {
    UI& ui = UI::Instance();
    if (ui.panelPathDict.count(UIPanelType::BuySkill)) {
      DataManager::Instance().OpenBuySkillSwitchIconType =
          Put_SkillType(int(Put_SkillType::play1) + index - 9);
      ui.OpenPanel(UIPanelType::BuySkill);
    } else {
      Toast(Text("PLAY_NO_BOOSTER"));
    }
    return;
  }
  *flag = !*flag;
  // Choosing the colour bomb before a retry makes the start no longer a retry (unchoosing it
  // does not make it one again).
  if (*flag && index == 11) DataManager::isreplay = false;
  ShowSelected();
}

void SkillPlayBtn::ShowSelected() {
  const bool* flag = SelectFlag(index);
  const bool selected = flag && *flag;
  if (engine::Transform* t = transform()->Find("SelectImg")) t->gameObject()->SetActive(selected);
  // The count stands while the button is open, not selected and not showing the plus picture.
  const bool plus = transform()->Find("addimage") && Owned(index) <= 0;
  if (engine::Transform* t = transform()->Find("CountText"))
    t->gameObject()->SetActive(!locked && !selected && !plus);
}
