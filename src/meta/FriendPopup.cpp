/*
 * Handles the input and list upkeep that the friend pop-ups have in common. Update turns a mouse
 * press into the object under the pointer, and OnPressed closes the pop-up unless the subclass
 * accepts that object's name in KeepsOpen. Button actions go through ButtonStep, which starts a
 * routine that does the work after its wait. Node lookups depend on the subclass's Window, which
 * names the part of the hierarchy they search.
 */
#include "meta/FriendPopup.h"

#include <algorithm>
#include <string>

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/DataManager.h"
#include "foundation/GameControllerStart.h"
#include "ui/BaseUIAnimation.h"

namespace {
constexpr float kRowHeight = 140;
constexpr int kRowsWithoutShrinking = 4;
}  // namespace

engine::Transform* FriendPopup::Node(const char* path) const {
  return transform()->Find(std::string("Panel/") + Window() + "/" + path);
}

engine::Text* FriendPopup::TextAt(const char* path) const {
  engine::Transform* t = Node(path);
  return t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
}

void FriendPopup::Wire(const char* path, std::function<void()> then) {
  engine::Transform* t = Node(path);
  auto* b = t ? t->gameObject()->GetComponent<engine::Button>() : nullptr;
  // The listener holds a Ref and tests it on each click, because the stored action may use the
  // pop-up, which can be gone by then.
  if (b)
    b->onClick.AddListener([self = engine::Ref<FriendPopup>(this), then = std::move(then)] {
      if (self) then();
    });
}

void FriendPopup::ButtonStep(const char* button, const std::function<engine::Routine()>& make) {
  // While clicks are locked the press is dropped before any routine is made. A button node that
  // isn't found only loses the feedback; the routine still starts.
  if (!DataManager::bClick) return;
  engine::Transform* t = Node(button);
  if (BaseUIAnimation::action && t) BaseUIAnimation::action->ClickButton(t->gameObject());
  StartRoutine(make());
}

void FriendPopup::Update() {
  if (!engine::Input::GetMouseButtonDown(0)) return;
  OnPressed(GameControllerStart::TouchChecker(engine::Input::mousePosition()));
}

void FriendPopup::OnPressed(engine::GameObject* picked) {
  // A press on nothing arrives as null and closes the pop-up too.
  if (picked && KeepsOpen(picked->name())) return;
  CloseUI(false);
}

void FriendPopup::CloseLivesUI() {
  ButtonStep("CloseBtn", [this] { return Call_CloseLivesUI(DataManager::btnAnimationTime); });
}

engine::Routine FriendPopup::Call_CloseLivesUI(float time) {
  co_await engine::Wait(time);
  CloseUI(false);
}

void FriendPopup::SelectAll() {
  engine::Transform* tick = Node("SelectAll_Button/SelectImg");
  rows.SelectAll(tick ? tick->gameObject() : nullptr);
}

void FriendPopup::UpdatePosition(std::string_view FriendID) {
  iNowCount = std::max(0, iNowCount - 1);
  // The count is already lowered here: going from 6 friends to 5 takes 140 off the height, going
  // from 5 to 4 leaves it alone.
  if (iNowCount > kRowsWithoutShrinking)
    if (auto* list = dynamic_cast<engine::RectTransform*>(Node("lives_img_ask_2/Livegrid"))) {
      const engine::Vector2 size = list->sizeDelta();
      list->SetSizeDelta({size.x, std::max(0.0f, size.y - kRowHeight)});
    }
  auto& list = rows.LiveListObj;
  auto it = std::find_if(list.begin(), list.end(), [&](const engine::Ref<LLives>& row) {
    return row && row->friendID == FriendID;
  });
  // Only the list entry goes; the row object itself is not destroyed here.
  if (it != list.end()) list.erase(it);
}
