/*
 * Fades a mask in, copies two ribbons into view, plays a celebration clip and closes itself on a
 * timer. Deserialize has to supply iCloseTime before InitUI runs, because InitUI delays the mask's
 * fade-out by it and IEClose waits the same time. Nodes the template lacks are skipped one by one,
 * so an incomplete template still reaches IEClose.
 */
#include "level_panels/ReadyWinPanel.h"

#include "engine/anim/Skeleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/res/Instantiate.h"
#include "engine/res/Props.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "foundation/InitGame.h"
#include "level/PassLevel.h"
#include "level_panels/PanelTexts.h"
#include "ui/UI.h"

namespace {

constexpr float kMaskAlpha = 0.5f;
constexpr float kMaskFade = 0.5f;

engine::GameObject* Node(engine::Transform* root, std::string_view path) {
  engine::Transform* t = root->Find(path);
  return t ? t->gameObject() : nullptr;
}

}  // namespace

void ReadyWinPanel::Deserialize(const engine::Props& p) {
  BasePanel::Deserialize(p);
  iCloseTime = p.GetFloat("iCloseTime", 1.5f);
}

void ReadyWinPanel::InitUI() {
  panel = this;
  panel_texts::Set(detail.CELEBRATION_Text.get(), "CELEBRATION", "ReadyWinPanel");
  engine::Image* mask = detail.mask_Image.get();
  if (mask) engine::tween::DoFade(mask, kMaskAlpha, kMaskFade);
  if (engine::GameObject* body = Node(transform(), "Panel")) {
    struct Ribbon {
      const char* name;
      float x;
    };
    for (const Ribbon& r : {Ribbon{"caidai1", 246}, Ribbon{"caidai2", -246}}) {
      engine::GameObject* ribbon = Node(body->transform(), r.name);
      if (!ribbon) continue;
      // The node under "Panel" serves as the pattern: it is neither moved nor switched on here,
      // only its copy is.
      engine::GameObject* copy = engine::Instantiate(ribbon, body->transform());
      copy->SetActive(true);
      copy->transform()->SetLocalPosition({r.x, 136, 0});
    }
  }
  // With 1.5 s the mask darkens during the first 0.5 s, holds, and starts to clear at 1.5 s, just
  // as IEClose closes the panel.
  if (mask) engine::tween::DoFade(mask, 0, kMaskFade)->SetDelay(iCloseTime);
  if (engine::GameObject* celebration = Node(transform(), "Panel/celebration"))
    if (engine::Skeleton* sk = celebration->GetComponent<engine::Skeleton>())
      sk->SetAnimation(0, InitGame::isChina ? "add2" : "add", false);
  StartRoutine(IEClose());
}

engine::Routine ReadyWinPanel::IEClose() {
  co_await engine::Wait(iCloseTime);
  PassLevel::SetbReadyWinUI();
  UI::Instance().ClosePanel(true, false);
}
