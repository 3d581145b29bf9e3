// The map HUD's gift-pack timer and its taps on the map's named 2D colliders.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/input/Collider2D.h"
#include "engine/input/Input.h"
#include "engine/input/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "foundation/DataManager.h"
#include "foundation/UserManager.h"
#include "foundation/Util.h"
#include "map/LevelSceneUI.h"
#include "map/MapRules.h"
#include "ui/CoroutineController.h"

namespace {

constexpr int kGiftPackSeconds = 345600;  // four days

void ShowLibao(LevelSceneUI& hud, bool on) {
  if (hud.GoogleLibaoBtn) hud.GoogleLibaoBtn->SetActive(on);
  if (hud.GoogleLibaoTime) hud.GoogleLibaoTime->gameObject()->SetActive(on);
}

bool HuoDongRuns() {
  return DataManager::Instance().GetDBKey("DB_huoDongCount", 0) > 0;
}

}  // namespace

// Each call within the four days starts its own LibaoCountdown over the shared _xTime. Below 50
// passed levels it returns before the time stamp is written, so the four days start at the first
// check that gets past this line.
void LevelSceneUI::CheckLBTime() {
  if (UserManager::Instance().iNowPassLevelID < 50) return;
  DataManager& dm = DataManager::Instance();
  const int now = Util::GetNowTime();
  int t = dm.GetDBKey("DB_sGoogleLibaoTime", 0);
  if (t == 0) {
    dm.SaveDBKey("DB_sGoogleLibaoTime", now);
    t = now;
  }
  // The difference is taken in 64 bits so that distant time stamps can't overflow int. With t =
  // 1000000 and now = 1100000, 100000 seconds have gone and _xTime is 245600, shown as
  // 02:20:13:20.
  if (int64_t(now) - t < kGiftPackSeconds) {
    ShowLibao(*this, true);
    _xTime = int(int64_t(t) + kGiftPackSeconds - now);
    CoroutineController::Instance()->StartRoutine(LibaoCountdown(engine::Ref<LevelSceneUI>(this)));
  } else {
    ShowLibao(*this, false);
  }
  // Comes last so that a running event count overrides the showing above. A countdown already
  // started goes on while the objects are hidden.
  if (HuoDongRuns()) ShowLibao(*this, false);
}

// Writes first and subtracts afterwards, so zero is still shown for one second; the button is
// hidden on the step that finds -1.
engine::Routine LevelSceneUI::LibaoCountdown(engine::Ref<LevelSceneUI> hud) {
  for (;;) {
    if (!hud) co_return;
    if (hud->_xTime < 0) {
      if (hud->GoogleLibaoBtn) hud->GoogleLibaoBtn->SetActive(false);
      co_return;
    }
    if (hud->GoogleLibaoTime)
      hud->GoogleLibaoTime->SetText(map_rules::DaysHoursMinutesSeconds(hud->_xTime));
    --hud->_xTime;
    co_await engine::Wait(1);
  }
}

void LevelSceneUI::HideLibaoWhileHuoDong() {
  // Runs every frame, so the objects are tested first: without either of them the saved key is not
  // read.
  if ((GoogleLibaoBtn || GoogleLibaoTime) && HuoDongRuns()) ShowLibao(*this, false);
}

// The first candidate that hits wins, so the order of the list decides when several conversions
// land on colliders. Only x and y are used for the test.
engine::GameObject* LevelSceneUI::HitObjectAt(engine::Vector3 pointer) {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return nullptr;
  const float w = float(engine::Camera::screenWidth()), h = float(engine::Camera::screenHeight());
  auto toViewport = [&](engine::Vector3 s) {
    // On a 1280 by 720 screen the point (640, 360) becomes (0.5, 0.5). A screen size of zero gives
    // 0 instead of a division by zero.
    return engine::Vector3{w > 0 ? s.x / w : 0, h > 0 ? s.y / h : 0, s.z};
  };
  auto fromViewport = [&](engine::Vector3 v) { return engine::Vector3{v.x * w, v.y * h, v.z}; };
  const engine::Vector3 candidates[] = {
      cam->ScreenToWorldPoint(pointer),                // screen to world
      cam->WorldToScreenPoint(pointer),                // world to screen
      toViewport(cam->WorldToScreenPoint(pointer)),    // world to viewport
      cam->ScreenToWorldPoint(fromViewport(pointer)),  // viewport to world
      toViewport(pointer),                             // screen to viewport
  };
  for (const engine::Vector3& p : candidates)
    if (engine::Collider2D* c = engine::Physics2D::OverlapPoint({p.x, p.y})) return c->gameObject();
  return nullptr;
}

// Acts only in the frame the button goes down, so a held press opens one panel. An open pop-up or
// the bGameingOpenUI flag blocks the tap.
void LevelSceneUI::TapHitObjects() {
  if (!engine::Input::GetMouseButtonDown(0) || !bOpenUI) return;
  if (DataManager::Instance().bGameingOpenUI) return;
  if (engine::GameObject* hit = HitObjectAt(engine::Input::mousePosition()))
    OnHitObject(hit->name());
}

void LevelSceneUI::OnHitObject(const std::string& name) {
  if (name == "Right")
    OpenBuyGoldUI();
  else if (name == "Center")
    OpenBuyChinaDJUI();
  else if (name == "Left")
    UserManager::Instance().getLoveInfinite();
}
