/*
 * Plays the toast's motion as one tween sequence whose completion schedules the removal. A toast
 * without a moving part is logged and still removed, after the same total time.
 */
#include "ui/ShortMessage.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"

void ShortMessage::SetText(std::string_view str) {
  if (SMText) SMText->SetText(std::string(str));
}

void ShortMessage::Start() {
  // The callback holds a reference it can test, because the toast may be destroyed before the
  // sequence completes.
  engine::Ref<engine::GameObject> self = gameObject();
  auto removeLater = [self] {
    if (self) engine::Destroy(self.get(), kLingerSeconds);
  };
  if (!SM) {
    engine::Log::Error("ShortMessage: the toast \"" + name() + "\" has no SM node");
    // 1 + 1 + 1 + 2 = 5 s, the same life as a toast that moves.
    engine::Destroy(gameObject(), kRiseSeconds + kHoldSeconds + kFadeSeconds + kLingerSeconds);
    return;
  }
  engine::CanvasGroup* group = SM->GetComponent<engine::CanvasGroup>();
  if (!group) {
    engine::Log::Error("ShortMessage: the SM node of \"" + name() + "\" has no CanvasGroup");
    // The fade needs a group to act on, so one is added and the toast still plays in full.
    group = SM->AddComponent<engine::CanvasGroup>();
  }

  using namespace engine::tween;
  // The getter and setter test this reference, since the group may go while the tween runs.
  engine::Ref<engine::CanvasGroup> g = group;
  auto seq = engine::Sequence::Create();
  seq->Append(DoLocalMoveY(SM->transform(), kRiseToY, kRiseSeconds)->SetEase(engine::Ease::OutSine))
      ->AppendInterval(kHoldSeconds)
      ->Append(DoFloat(
                   group, [g] { return g ? g->alpha() : 0.0f; },
                   [g](float a) {
                     if (g) g->SetAlpha(a);
                   },
                   0, kFadeSeconds)
                   ->SetEase(engine::Ease::OutSine));
  seq->OnComplete(removeLater);
}
