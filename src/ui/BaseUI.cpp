/*
 * Drives a pop-up from creation to release through its state, raising StateChanged on the way.
 * Opening passes through SetUIWhenOpening, whose routine makes the pop-up Ready a frame later, and
 * OnUpdate is held back until then. Closing goes from CloseUI through the shared animation, or
 * straight to UIManager without it, and ends in Release. The DataManager flags are shared with the
 * rest of the game, so they are cleared on several of these steps.
 */
#include "ui/BaseUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "foundation/DataManager.h"
#include "map/LevelSceneUI.h"
#include "ui/BaseUIAnimation.h"
#include "ui/CoroutineController.h"
#include "ui/UI.h"
#include "ui/UIManager.h"

namespace {

// One frame after the pop-up's parameters arrived: its data loads and it is ready.
engine::Routine ReadyNextFrame(engine::Ref<BaseUI> ui) {
  co_await engine::Wait(0);
  // The pop-up may have been destroyed or have left Loading during the wait; loading then would
  // bring a closing one back to Ready.
  if (ui && ui->State() == EnumObjectState::Loading) {
    ui->OnLoadData();
    // Tested again because OnLoadData is overridable and may have ended the pop-up.
    if (ui) ui->SetState(EnumObjectState::Ready);
  }
}

void ClearOpenFlags() {
  DataManager& dm = DataManager::Instance();
  dm.bGameingOpenUI = false;
  dm.OpenUILive_Money = false;
}

}  // namespace

void BaseUI::Awake() {
  SetState(EnumObjectState::Initial);
  OnAwake();
}

void BaseUI::Start() {
  DataManager::Instance().bGameingOpenUI = true;
  if (GetUIType() != EnumUIType::UnlookUI) {
    if (BaseUIAnimation::action) BaseUIAnimation::action->StartAnimation(gameObject());
  }
  OnStart();
}

void BaseUI::Update() {
  if (state == EnumObjectState::Ready) OnUpdate(engine::Time::deltaTime());
}

void BaseUI::OnStart() {
  DataManager::Instance().bGameingOpenUI = true;
}

void BaseUI::OnAwake() {
  SetState(EnumObjectState::Loading);
  OnPlayOpenUIAudio();
}

void BaseUI::OnRelease() {
  OnPlayCloseUIAudio();
  ClearOpenFlags();
}

void BaseUI::SetUI(const PopupParams& /*uiParams*/) {
  SetState(EnumObjectState::Loading);
}

void BaseUI::SetUIWhenOpening(const PopupParams& uiParams) {
  SetUI(uiParams);
  CoroutineController::Instance()->StartRoutine(ReadyNextFrame(this));
}

void BaseUI::CloseUI(bool /*bCloseAll*/) {
  if (LevelSceneUI::action) LevelSceneUI::action->bOpenUI = true;
  ClearOpenFlags();
  const EnumUIType kind = GetUIType();
  if (kind == EnumUIType::UnlookUI) {
    UI::Instance().OpenPanel(UIPanelType::Unlook);
  } else if (BaseUIAnimation::action) {
    BaseUIAnimation::action->ReleaseAnimation(gameObject(), kind);
  } else {
    // Without the shared animations there is no slide: release at once.
    UIManager::Instance().CloseUI(kind);
  }
  // Called right away, while the pop-up may still be sliding out.
  if (LevelSceneUI::action) LevelSceneUI::action->ShowViewUI();
}

void BaseUI::Release() {
  // Cleared here as well as in the base OnRelease, so an override that does not call the base
  // still leaves the flags down.
  ClearOpenFlags();
  SetState(EnumObjectState::Closing);
  engine::Destroy(gameObject());
  OnRelease();
}

void BaseUI::SetState(EnumObjectState newState) {
  if (newState == state) return;
  const EnumObjectState oldState = state;
  // The new state is stored before the event, so a listener that reads State() sees the new value.
  state = newState;
  StateChanged.Invoke(this, newState, oldState);
}

engine::Transform* BaseUI::cachedTransform() {
  if (!_CachedTransform) _CachedTransform = transform();
  return _CachedTransform;
}

engine::GameObject* BaseUI::cachedGameObject() {
  if (!_CachedGameObject) _CachedGameObject = gameObject();
  return _CachedGameObject;
}
