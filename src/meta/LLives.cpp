/*
 * Runs one friend row, which polls the mouse, toggles its own tick and selection, and can ask its
 * friend for a life. A press goes from Update through a collider lookup to OnPressed, and on to
 * ClickSelect when this row was hit. AskByOne is a separate path: it checks the click lock and
 * starts a routine that acts after the button delay.
 */
#include "meta/LLives.h"

#include "engine/core/Transform.h"
#include "engine/input/Collider2D.h"
#include "engine/input/Input.h"
#include "engine/input/Physics2D.h"
#include "engine/ui/Text.h"
#include "foundation/DataManager.h"
#include "meta/LivesUI.h"
#include "meta/SocialService.h"
#include "ui/BaseUIAnimation.h"

namespace {
engine::GameObject* Child(engine::Transform* t, const char* path) {
  engine::Transform* c = t->Find(path);
  return c ? c->gameObject() : nullptr;
}
}  // namespace

void LLives::Awake() {
  TypeStr = DataManager::FacebookAskString;
  engine::Transform* t = transform();
  SelectBtnImg = Child(t, "SelectBtn/SelectBtnImg");
  PeopleIcon = Child(t, "PeopleIcon");
  AskByOne_btn = Child(t, "AskByOne_btn");
  if (engine::GameObject* name = Child(t, "Text")) NameText = name->GetComponent<engine::Text>();
}

void LLives::Update() {
  if (!engine::Input::GetMouseButtonDown(0)) return;
  const engine::Vector3 p = engine::Input::mousePosition();
  engine::Collider2D* hit = engine::Physics2D::OverlapPoint({p.x, p.y});
  OnPressed(hit ? hit->gameObject() : nullptr);
}

void LLives::OnPressed(engine::GameObject* picked) {
  // Only the pressed row changes: every row runs this test on every press.
  if (picked == gameObject() && picked->name() == kRowName) ClickSelect();
}

void LLives::OnSelect() {
  SelectNow = bShowImg = true;
  if (SelectBtnImg) SelectBtnImg->SetActive(true);
}

void LLives::OffSelect() {
  SelectNow = bShowImg = false;
  if (SelectBtnImg) SelectBtnImg->SetActive(false);
}

// The shown tick decides, not SelectNow, because SetSelect can make the two differ: after
// SetSelect(false) with the tick shown, the next press hides the tick and the row stays
// unselected.
void LLives::ClickSelect() {
  if (bShowImg)
    OffSelect();
  else
    OnSelect();
}

void LLives::AskByOne() {
  if (!DataManager::bClick) return;
  if (BaseUIAnimation::action && AskByOne_btn)
    BaseUIAnimation::action->ClickButton(AskByOne_btn.get());
  StartRoutine(Call_AskByOne(DataManager::btnAnimationTime));
}

engine::Routine LLives::Call_AskByOne(float time) {
  co_await engine::Wait(time);
  if (SocialService::SentToday(friendID)) {
    // Already sent a life today: the row leaves the lives pop-up, when one is open.
    if (LivesUI* popup = LivesUI::action.get()) {
      // The pop-up is told before the row is given up for destruction.
      popup->UpdatePosition(friendID);
      engine::Destroy(gameObject());
    }
    // Reached with or without a pop-up: a friend already served today is not asked.
    co_return;
  }
  SocialService::AskLives({friendID}, friendID);
}
