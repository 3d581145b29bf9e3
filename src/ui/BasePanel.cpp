/*
 * Moves a panel through its phases by sliding its local y, with at most one slide and one pending
 * routine at a time. Entry, pause, resume and exit each call StopSlides, set the new phase and
 * then start their own movement. The callbacks that end a slide hold a Ref and, where they change
 * the phase or go on with the exit, check the phase too, so a late one leaves a destroyed or since
 * redirected panel alone. An exit runs from ExitBySlide through OnExitBase1 to hideMask, which
 * destroys the object.
 */
#include "ui/BasePanel.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/res/Props.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIClip.h"
#include "ui/UI.h"

namespace {

using engine::Ref;
using namespace engine::tween;

// Runs a panel hook from the end of a slide, where nothing above would catch an error.
template <typename F>
void Guarded(F&& hook) {
  try {
    hook();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("UI error :") + e.what());
  } catch (...) {
    engine::Log::Error("UI error :unknown error");
  }
}

void SetLocalY(engine::Transform* t, float y) {
  engine::Vector3 p = t->localPosition();
  p.y = y;
  t->SetLocalPosition(p);
}

}  // namespace

const char* BasePanel::PhaseName(Phase p) {
  switch (p) {
    case Phase::Entering:
      return "entering";
    case Phase::Shown:
      return "shown";
    case Phase::Paused:
      return "paused";
    case Phase::Resuming:
      return "resuming";
    case Phase::Exiting:
      return "exiting";
  }
  return "?";
}

// The larger of the two heights wins: on a screen 800 pixels high with a parent 1280 units high, H
// is 1280. Using 800 there would leave part of the panel in view at the start of its drop.
float BasePanel::ScreenHeight() const {
  float h = float(engine::Camera::screenHeight());
  if (auto* parent = engine::RectTransform::Of(transform()->parent()))
    h = std::max(h, parent->rect().height);
  return h;
}

// Both halves are needed: killing the tweens alone would leave an entry or resume routine waiting,
// and it would start its drop later, on top of the newer slide.
void BasePanel::StopSlides() {
  engine::TweenManager::KillAll(transform());
  if (slideRoutine_) StopRoutine(slideRoutine_);
  slideRoutine_ = {};
}

// The default steps add up to 0.46 s (0.23 + 0.12 + 0.11). The drop starts from whatever y the
// panel has, so the caller must lift it first.
void BasePanel::DropIn(std::function<void()> then, float firstStep) {
  engine::Transform* t = transform();
  auto seq = engine::Sequence::Create();
  seq->Append(DoLocalMoveY(t, -30, firstStep)->SetEase(engine::Ease::OutQuad))
      ->Append(DoLocalMoveY(t, 13, 0.12f)->SetEase(engine::Ease::OutQuad))
      ->Append(DoLocalMoveY(t, 0, 0.11f)->SetEase(engine::Ease::OutQuad));
  if (then) seq->OnComplete(std::move(then));
}

namespace {

// How far the visible parts under `node` reach out of `area` (screen pixels, relative to the
// area's centre): the smallest scale about that centre that brings them inside. Parts under a
// mask are clipped by it and parts lying wholly outside are parked there to fly in later; neither
// counts.
float FitScale(const engine::GameObject* node, const engine::Rect& area, float scale) {
  // Walks the tree and carries the smallest scale found so far. With an area 600 wide centred at
  // 300, a part whose left edge is at -60 needs 300 / (300 + 60) = 0.83. Inactive parts, parts
  // without a RectTransform and parts wholly outside are skipped together with everything below
  // them; a mask is measured itself but its children are not.
  for (const engine::GameObject* child : node->children()) {
    if (!child || !child->activeSelf()) continue;
    const auto* rt = dynamic_cast<const engine::RectTransform*>(child->transform());
    if (!rt) continue;
    const engine::Rect r = engine::UIClip::ScreenRect(rt);
    const bool outside =
        r.xMax() <= area.x || r.x >= area.xMax() || r.yMax() <= area.y || r.y >= area.yMax();
    if (outside) continue;
    const engine::Vector2 c = area.center();
    const float halfW = area.width / 2, halfH = area.height / 2;
    if (r.x < area.x) scale = std::min(scale, halfW / (c.x - r.x));
    if (r.xMax() > area.xMax()) scale = std::min(scale, halfW / (r.xMax() - c.x));
    if (r.y < area.y) scale = std::min(scale, halfH / (c.y - r.y));
    if (r.yMax() > area.yMax()) scale = std::min(scale, halfH / (r.yMax() - c.y));
    if (!engine::UIClip::IsMask(child)) scale = FitScale(child, area, scale);
  }
  return scale;
}

}  // namespace

void BasePanel::FitToCanvas() {
  auto* root = dynamic_cast<engine::RectTransform*>(transform());
  if (!root) return;
  // The scale left by an earlier fit is undone first; otherwise the parts would be measured
  // already shrunk and the result would be too large.
  root->SetLocalScale({1, 1, 1});
  // Only a panel that fills its canvas is scaled, about the canvas's centre.
  const engine::Vector2 lo = root->anchorMin(), hi = root->anchorMax();
  if (lo.x != 0 || lo.y != 0 || hi.x != 1 || hi.y != 1) return;
  // Measured on the current screen: the canvases are laid out first.
  engine::Canvas::UpdateAllLayouts();
  // On a screen of the design's shape every panel fits as laid out.
  const engine::Rect units = root->rect();
  if (units.width >= kDesignWidth - 1 && units.height >= kDesignHeight - 1) return;
  // The panel may be standing one screen up while it is measured. Its area and its parts are
  // shifted alike, so the ratio is not affected.
  const engine::Rect area = engine::UIClip::ScreenRect(root);
  if (area.width <= 0 || area.height <= 0) return;
  // The floor wins over the fit: a needed scale of 0.5 becomes 0.7, and some parts then still
  // reach past the edge.
  const float scale = std::max(FitScale(gameObject(), area, 1), kMinFitScale);
  if (scale < 1) root->SetLocalScale({scale, scale, 1});
}

void BasePanel::OnEnterBase(UIPanelType type) {
  StopSlides();
  if (!canvasGroup) {
    canvasGroup = GetComponent<engine::CanvasGroup>();
    if (!canvasGroup) canvasGroup = gameObject()->AddComponent<engine::CanvasGroup>();
  }
  // A panel that was paused has alpha 0 and its input off, so both are restored on entry.
  canvasGroup->SetAlpha(1);
  canvasGroup->SetBlocksRaycasts(true);
  SetLocalY(transform(), ScreenHeight());
  uiType = type;
  SetPhase(Phase::Entering);
  gameObject()->SetActive(false);
  gameObject()->SetActive(true);
  FitToCanvas();
  slideRoutine_ = StartRoutine(OnEnter());
}

engine::Routine BasePanel::OnEnter() {
  return EnterByDrop(0.23f);
}

engine::Routine BasePanel::EnterByDrop(float firstStep) {
  co_await engine::Wait(0.1);
  if (GetUIType() == UIType::STATIC) {
    transform()->SetLocalPosition({0, 0, 0});
    SetPhase(Phase::Shown);
    co_return;
  }
  DropIn(
      [self = Ref<BasePanel>(this)] {
        // A pause or exit during the drop has already set another phase, which must not be
        // overwritten with Shown.
        if (self && self->phase() == Phase::Entering) self->SetPhase(Phase::Shown);
      },
      firstStep);
}

void BasePanel::OnPauseBase() {
  StopSlides();
  SetPhase(Phase::Paused);
  // The hook runs at once, before the slide starts, and outside Guarded, so an error thrown in it
  // reaches the caller.
  OnPause();
  if (canvasGroup) canvasGroup->SetBlocksRaycasts(false);
  engine::Transform* t = transform();
  const float h = ScreenHeight();
  auto seq = engine::Sequence::Create();
  seq->Append(DoLocalMoveY(t, 30, 0.12f)->SetEase(engine::Ease::OutQuad))
      ->Append(DoLocalMoveY(t, -h, 0.25f)->SetEase(engine::Ease::InQuad))
      ->OnComplete([self = Ref<BasePanel>(this)] {
        // Alpha drops only after the fall, so the slide stays visible; OnResumeBase and
        // OnEnterBase set it back to 1.
        if (self && self->canvasGroup) self->canvasGroup->SetAlpha(0);
      });
}

void BasePanel::OnResumeBase() {
  StopSlides();
  SetPhase(Phase::Resuming);
  if (!canvasGroup) canvasGroup = GetComponent<engine::CanvasGroup>();
  if (canvasGroup) {
    canvasGroup->SetBlocksRaycasts(true);
    canvasGroup->SetAlpha(1);
  }
  // Pausing left the panel below the screen; it is moved above so that it comes back in by the
  // same drop as on entry.
  SetLocalY(transform(), ScreenHeight());
  slideRoutine_ = StartRoutine(newUI());
}

engine::Routine BasePanel::newUI() {
  // With the 0.46 s drop after this wait, OnResume comes about 0.92 s after OnResumeBase.
  co_await engine::Wait(0.46);
  DropIn([self = Ref<BasePanel>(this)] {
    if (!self || self->phase() != Phase::Resuming) return;
    self->SetPhase(Phase::Shown);
    Guarded([&] { self->OnResume(); });
  });
}

void BasePanel::OnExitBase(bool isShowExit, bool closeMsk) {
  ExitBySlide(isShowExit, closeMsk, 2, 0.25f);
}

void BasePanel::ExitBySlide(bool isShowExit, bool closeMsk, float depth, float fallTime) {
  StopSlides();
  SetPhase(Phase::Exiting);
  // STATIC panels and exits without a slide skip the movement but still go through the mask fade
  // and OnExit.
  if (!isShowExit || GetUIType() != UIType::POP) {
    OnExitBase1(closeMsk);
    return;
  }
  engine::Transform* t = transform();
  const float h = ScreenHeight();
  auto seq = engine::Sequence::Create();
  seq->Append(DoLocalMoveY(t, 30, 0.1f)->SetEase(engine::Ease::OutQuad))
      ->Append(DoLocalMoveY(t, -depth * h, fallTime)->SetEase(engine::Ease::InQuad))
      ->OnComplete([self = Ref<BasePanel>(this), closeMsk] {
        if (self && self->phase() == Phase::Exiting) self->OnExitBase1(closeMsk);
      });
}

void BasePanel::OnExitBase1(bool closeMsk) {
  // A true result means the fade took over and its callback finishes the exit; on false, or when
  // the mask is to stay, the exit is finished here at once. Calling hideMask on both paths would
  // run OnExit twice.
  if (closeMsk && UI::Instance().FadeOutMask([self = Ref<BasePanel>(this), closeMsk] {
        if (self && self->phase() == Phase::Exiting) self->hideMask(closeMsk);
      }))
    return;
  hideMask(closeMsk);
}

void BasePanel::hideMask(bool closeMsk) {
  // The mask stays when a panel has opened meanwhile (it is fading back in for that one).
  if (closeMsk && !UI::Instance().HasOpenPanels()) UI::Instance().HideMaskNow();
  if (canvasGroup) canvasGroup->SetBlocksRaycasts(false);
  // The guard keeps an error in OnExit from skipping the Destroy below, which would leave a dead
  // panel in the scene.
  Guarded([this] { OnExit(); });
  engine::Destroy(gameObject());
}

// A panel that overrides Update instead of OnUpdate loses this guard.
void BasePanel::Update() {
  try {
    OnUpdate();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("UI Update error :") + e.what());
  } catch (...) {
    engine::Log::Error("UI Update error :unknown error");
  }
}

void BasePanel::Deserialize(const engine::Props& p) {
  if (p.Has("canvasGroup")) canvasGroup = p.GetComponent<engine::CanvasGroup>("canvasGroup");
}
