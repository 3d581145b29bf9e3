/*
 * Flies an object along a path and removes it at the end of the flight or on a tap, whichever
 * comes first. Both callbacks hold a Ref and test it before use, because the object may be gone by
 * the time they run.
 */
#include "meta/AwardBox.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "ui/UI.h"

void AwardBox::Start() {
  engine::Transform* t = transform();
  t->SetLocalPosition({640, 640, 0});
  engine::tween::DoLocalPath(t, {{50, 0, 0}, {180, -500, 0}, {-160, -210, 0}, {-500, 0, 0}},
                             kFlightSeconds, engine::PathType::CatmullRom, 10)
      ->SetTarget(t)
      ->OnComplete([box = engine::Ref<engine::GameObject>(gameObject())] {
        if (box) engine::Destroy(box.get());
      });
  if (auto* b = gameObject()->GetComponent<engine::Button>())
    b->onClick.AddListener([self = engine::Ref<AwardBox>(this)] {
      if (self) self->OpenSpecialAwards();
    });
}

void AwardBox::OpenSpecialAwards() {
  UI::Instance().OpenPanel(UIPanelType::SpecialAwards);
  engine::Destroy(gameObject());
}
