/*
 * Shows one backpack slot and handles its taps. SetIcon decides the mode by id: below 100 it is a
 * counted item, otherwise a timed booster whose label the Countdown routine keeps lowering. IconID
 * is the switch for taps, since 0 stands for both an empty slot and a timed booster and makes
 * ClickRemark do nothing. Res spends a pack and turns the tile into an empty slot when the count
 * runs out.
 */
#include "meta/beibaoScript.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/DataManager.h"
#include "foundation/UserManager.h"
#include "foundation/Util.h"
#include "meta/BeiBaoPanel.h"

namespace {
template <typename T>
T* ChildComponent(engine::Transform* t, const char* name) {
  engine::Transform* c = t->Find(name);
  return c ? c->gameObject()->GetComponent<T>() : nullptr;
}
}  // namespace

void beibaoScript::Awake() {
  Bind();
}

// Runs once, from Awake or from SetIcon, whichever comes first, so a tile can be filled before it
// has awoken. A child that is not found leaves its reference null, and later uses test for that.
void beibaoScript::Bind() {
  if (bound_) return;
  bound_ = true;
  Icon = ChildComponent<engine::Image>(transform(), "Icon");
  sTimeText = ChildComponent<engine::Text>(transform(), "sTimeText");
  Count = ChildComponent<engine::Text>(transform(), "Count");
  if (engine::Transform* n = transform()->Find("NullObj")) NullObj = n->gameObject();
}

// Seconds are dropped and whole days wrap: 3725 gives "01:02" and 90000, which is 25 hours, gives
// "01:00".
std::string beibaoScript::TimeText(int t) {
  if (t <= 0) return {};
  auto two = [](int v) { return (v < 10 ? "0" : "") + std::to_string(v); };
  return two((t / 3600) % 24) + ":" + two((t / 60) % 60);
}

void beibaoScript::SetIcon(int id, int count) {
  Bind();
  if (id < 100) {
    IconID = id;
    iCount_ = count;
    if (NullObj) NullObj->SetActive(id == 0);
    if (Count) Count->SetText("x" + std::to_string(count));
    if (Icon)
      if (auto sprite =
              Util::GetResourcesSprite("Img/ShowIcon/boosters_icon_" + std::to_string(id), 0, 0))
        Icon->SetSprite(sprite);
    return;
  }
  IconID = 0;
  timeLeft_ = count;
  if (sTimeText) {
    sTimeText->gameObject()->SetActive(true);
    if (count > 0) sTimeText->SetText(TimeText(count));
  }
  if (Count) Count->gameObject()->SetActive(false);
  // Timed ids sit 100 above their picture number, so id 103 shows picture 3.
  if (Icon)
    if (auto sprite = Util::GetResourcesSprite(
            "Img/ShowIcon/boosters_icon_" + std::to_string(id - 100), 0, 0))
      Icon->SetSprite(sprite);
  StartRoutine(Countdown());
}

engine::Routine beibaoScript::Countdown() {
  for (;;) {
    co_await engine::Wait(60.0);
    timeLeft_ -= 60;
    if (timeLeft_ > 0 && sTimeText) sTimeText->SetText(TimeText(timeLeft_));
  }
}

void beibaoScript::ClickRemark() {
  if (IconID == 0) return;
  try {
    DataManager& dm = DataManager::Instance();
    const std::string id = std::to_string(IconID);
    const std::string& name = dm.dDataLanguage["BeibaiName" + id][DataManager::Language];
    const std::string& remark = dm.dDataLanguage["BeibaiRemark" + id][DataManager::Language];
    if (BeiBaoPanel* p = BeiBaoPanel::panel.get()) p->ShowRemark(this, name, remark, IconID);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("backpack: no text for item ") + std::to_string(IconID) + ": " +
                       e.what());
  }
}

void beibaoScript::Res(int lives) {
  UserManager& um = UserManager::Instance();
  // The tile's own count and the stored packs go down together. Any value of lives other than 5
  // takes a pack of the single kind.
  if (iCount_ > 0) {
    um.addPower(lives);
    iCount_ -= 1;
    if (Count) Count->SetText("x" + std::to_string(iCount_));
    if (lives == 5)
      um.DelLove5();
    else
      um.DelLove1();
  }
  // Tested outside the block above, so a tile that already stands at 0 is emptied too.
  if (iCount_ == 0) {
    if (NullObj) NullObj->SetActive(true);
    IconID = 0;
    iCount_ = 0;
    if (BeiBaoPanel* p = BeiBaoPanel::panel.get()) p->Res();
  }
}
