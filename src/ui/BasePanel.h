#pragma once
// Base of every stack panel (the panels that `UI` opens by UIPanelType): its entry, pause,
// resume and exit slides. All moves change only the local y, between H (one screen above), 0
// (in place) and -H or -2H (below), where H is the screen height in pixels, or the canvas
// height in its own units when that is larger (so a panel always starts fully off screen).
//
//   enter   y = H; after 0.1 s: POP drops to -30 (0.23 s), 13 (0.12 s), 0 (0.11 s), OutQuad;
//           STATIC is placed at (0, 0, 0)
//   pause   input off; y to 30 (0.12 s OutQuad), to -H (0.25 s InQuad); then alpha 0
//   resume  input on, alpha 1, y = H; after 0.46 s the three-step drop; then OnResume()
//   exit    POP with the slide: y to 30 (0.1 s OutQuad), to -2H (0.25 s InQuad); then the mask
//           fades out (0.15 s OutSine) when this was the last panel; then OnExit() and the
//           object is destroyed
//
// A new slide replaces one still running (a panel paused while it drops in stays paused).
// Every frame OnUpdate runs inside a guard: an error is logged as "UI Update error :" and the
// panel keeps running. Failures in the hooks that end a slide (OnResume, OnExit) are logged as
// "UI error :"; the panel still finishes its exit.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "foundation/GameTypes.h"

namespace engine {
class CanvasGroup;
class Props;
}  // namespace engine

class BasePanel : public engine::Component {
 public:
  // Where a panel is in its life on the stack (for tools and the driver).
  enum class Phase { Entering, Shown, Paused, Resuming, Exiting };
  static const char* PhaseName(Phase p);

  const char* typeName() const override { return "BasePanel"; }

  // The panel's own canvas group; taken from its object on first entry when the template does
  // not set it (and added when the object has none).
  engine::Ref<engine::CanvasGroup> canvasGroup;
  UIPanelType uiType = UIPanelType::Play;

  // Slot order of the game's panels.
  virtual UIType GetUIType() { return UIType::POP; }
  virtual UIPanelType GetUIPanelType() { return uiType; }
  virtual void OnEnterBase(UIPanelType type);
  // Panels are laid out on the 720 x 1280 design. Where the canvas is narrower or shorter than
  // a panel (a tall phone, a tablet), a panel filling the canvas is drawn smaller about the
  // screen's centre, just enough that no part of it runs off the screen (never below kMinFitScale);
  // on a canvas at least as large as the design it keeps scale 1. Parts lying wholly outside the
  // screen are not counted. Called on entry.
  void FitToCanvas();
  static constexpr float kMinFitScale = 0.7f;
  static constexpr float kDesignWidth = 720, kDesignHeight = 1280;
  virtual engine::Routine OnEnter();
  virtual void OnPause() {}
  virtual void OnResumeBase();
  virtual void OnResume() {}
  virtual void OnExitBase(bool isShowExit, bool closeMsk);
  virtual void OnExit() {}
  virtual void OnUpdate() {}

  void OnPauseBase();
  void OnExitBase1(bool closeMsk);
  void hideMask(bool closeMsk);
  engine::Routine newUI();

  void Update() override;
  // Template properties: "canvasGroup", the node path of the object whose canvas group is the
  // panel's ("" or "." for the root).
  void Deserialize(const engine::Props& p);

  Phase phase() const { return phase_; }
  // The slide distance H in the panel's local units.
  float ScreenHeight() const;

 protected:
  // The three-step drop from the current y to 0; `then` runs when it ends (may be empty).
  void DropIn(std::function<void()> then, float firstStep = 0.23f);
  // The entrance after 0.1 s: in place for a STATIC panel, else the drop-in whose first fall
  // takes `firstStep` seconds.
  engine::Routine EnterByDrop(float firstStep);
  // The exit: at once without the slide (or for a panel that does not slide), else a lift of 30
  // and a fall of `depth` screen heights in `fallTime` seconds.
  void ExitBySlide(bool isShowExit, bool closeMsk, float depth, float fallTime);
  // Ends the slides and pending entry or resume routine of this panel.
  void StopSlides();
  void SetPhase(Phase p) { phase_ = p; }

 private:
  Phase phase_ = Phase::Entering;
  engine::RoutineId slideRoutine_;
};
