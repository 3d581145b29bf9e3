#pragma once
// The base of every pop-up of the pop-up manager (UIManager): a small state machine
// (EnumObjectState) with a change event, the opening and closing slides, and the release step.
//
// Life of a pop-up:
//   created (Awake)        state Initial, then OnAwake (base: state Loading, open sound hook)
//   SetUIWhenOpening       SetUI (base: state Loading); one frame later, if still Loading,
//                          OnLoadData and state Ready (a routine on CoroutineController)
//   first run (Start)      sets DataManager bGameingOpenUI, slides in (UnlookUI: no slide),
//                          then OnStart (base: sets bGameingOpenUI again)
//   every frame (Update)   OnUpdate, only in state Ready
//   CloseUI                the pop-up closes itself: clears the flags, slides out (UnlookUI:
//                          opens the stack panel Unlook instead) and the slide's end releases it
//   Release                clears the flags, state Closing, destroys the object, OnRelease
//
// A pop-up that overrides Awake, Start or Update replaces that step of the base entirely
// (the loading overlay, the level scene's UI root and the in-level HUD do); such a pop-up sets
// and clears DataManager bGameingOpenUI itself. StateChanged is raised on every actual change of
// the state, never when it stays the same.

#include <any>
#include <vector>

#include "engine/core/Component.h"
#include "foundation/GameTypes.h"
#include "ui/EnumObjectState.h"
#include "ui/StateChangedEvent.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// The values handed to a pop-up when it opens.
using PopupParams = std::vector<std::any>;

class BaseUI : public engine::Component {
 public:
  // ---- engine hooks: the base steps ---------------------------------------------------------
  void Awake() override;
  void Start() override;
  void Update() override;

  // ---- virtual operations, in slot order ----------------------------------------------------
  virtual EnumUIType GetUIType() const = 0;
  virtual void SetDepthToTop() {}
  // Sets DataManager bGameingOpenUI.
  virtual void OnStart();
  // State Loading, then OnPlayOpenUIAudio.
  virtual void OnAwake();
  virtual void OnUpdate(float /*deltaTime*/) {}
  // OnPlayCloseUIAudio, then clears DataManager OpenUILive_Money and bGameingOpenUI.
  virtual void OnRelease();
  virtual void OnPlayOpenUIAudio() {}
  virtual void OnPlayCloseUIAudio() {}
  // State Loading.
  virtual void SetUI(const PopupParams& uiParams);
  virtual void SetUIparam(const PopupParams& /*uiParams*/) {}
  virtual void OnLoadData() {}

  // ---- operations ---------------------------------------------------------------------------
  // The pop-up closes itself (its buttons and the back key); bCloseAll is not used.
  void CloseUI(bool bCloseAll = false);
  // The final step, called by UIManager.
  void Release();
  // Called by the loader right after the pop-up's object is made.
  void SetUIWhenOpening(const PopupParams& uiParams);

  EnumObjectState State() const { return state; }
  void SetState(EnumObjectState newState);
  StateChangedEvent StateChanged;

  engine::Transform* cachedTransform();
  engine::GameObject* cachedGameObject();

 protected:
  EnumObjectState state = EnumObjectState::None;

 private:
  engine::Transform* _CachedTransform = nullptr;
  engine::GameObject* _CachedGameObject = nullptr;
};
