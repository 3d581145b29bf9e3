// The star bar of the head-up display: the fill by band and the three star marks, each lit once
// per level by a star that flies in from the lower right.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "foundation/SoundController.h"
#include "hud/GamePanelUI.h"
#include "ui/TemplateSpawner.h"

namespace {

// The flight of a star to its mark.
constexpr float kFlightSeconds = 1.0f;
constexpr float kFlightDelay = 0.01f;
// After the star has arrived: the burst, the flying star's end, the lit mark.
constexpr float kBurstDelay = 0.001f;
constexpr float kBurstLife = 1.0f;
constexpr float kFlyingStarLinger = 0.1f;
constexpr float kMarkDelay = 0.6f;
// The sound, counted from the lighting.
constexpr float kSoundDelay = 1.4f;

}  // namespace

// The bands join end to end: band 1 runs from 0.2 to 0.65, band 2 to 0.9 and band 3 to 1, so p =
// 0.5 in band 2 gives 0.65 + 0.125 = 0.775. Only the default band clamps p at both ends and band 3
// caps just the top, so bands 1 and 2 rely on the caller keeping p within 0 to 1.
float GamePanelUI::ScoreBarFill(int iStar, float p) {
  switch (iStar) {
    case 1:
      return 0.2f + 0.45f * p;
    case 2:
      return 0.65f + 0.25f * p;
    case 3:
      return std::min(0.9f + 0.1f * p, 1.0f);
    default:
      // Below the first star: from empty up to the first star's 0.2.
      return 0.2f * std::clamp(p, 0.0f, 1.0f);
  }
}

bool GamePanelUI::starFlag(int k) const {
  return k == 1 ? _parUI_star_01 : k == 2 ? _parUI_star_02 : _parUI_star_03;
}

// A set flag means the star still has to be lit. The reference lets LightStar clear it in place,
// and a k other than 1 or 2 selects the third flag.
bool& GamePanelUI::starFlagRef(int k) {
  return k == 1 ? _parUI_star_01 : k == 2 ? _parUI_star_02 : _parUI_star_03;
}

engine::Image* GamePanelUI::StarImage(int k) const {
  switch (k) {
    case 1:
      return star1;
    case 2:
      return star2;
    case 3:
      return star3;
    default:
      return nullptr;
  }
}

void GamePanelUI::UpdateScoreprogressUI(int iStar, float iProgress) {
  UpdateStar(iStar, iProgress);
}

// In band 3 the earlier steps run first because each writes the fill of its own band, so fill(3,
// p) has to come last. With the first two flags set and p = 0.5 the bar is set to 0.425, then
// 0.775, and ends at 0.95.
void GamePanelUI::UpdateStar(int iStar, float p) {
  auto fill = [this](int band, float progress) {
    if (Scoreprogress) Scoreprogress->SetFillAmount(ScoreBarFill(band, progress));
  };
  switch (iStar) {
    case 1:
      StarStep1(p);
      break;
    case 2:
      StarStep2(p);
      break;
    case 3:
      if (_parUI_star_01) StarStep1(p);
      if (_parUI_star_02) StarStep2(p);
      if (_parUI_star_03) LightStar(3);
      fill(3, p);
      break;
    default:
      for (int k = 1; k <= 3; ++k)
        if (engine::Image* img = StarImage(k)) img->SetEnabled(false);
      fill(0, p);
      break;
  }
}

void GamePanelUI::StarStep1(float p) {
  if (Scoreprogress) Scoreprogress->SetFillAmount(ScoreBarFill(1, p));
  if (_parUI_star_01) LightStar(1);
  if (star2) star2->SetEnabled(false);
  if (star3) star3->SetEnabled(false);
}

// A score that jumps past the first star arrives here with flag 1 still set, so that star is lit
// first. StarStep1 hides mark 2, but the lighting started afterwards enables it only about 1.61 s
// later (0.01 + 1 + 0.6), so the hiding does not undo it.
void GamePanelUI::StarStep2(float p) {
  if (_parUI_star_02) {
    if (_parUI_star_01) StarStep1(p);
    LightStar(2);
  }
  if (star3) star3->SetEnabled(false);
  if (Scoreprogress) Scoreprogress->SetFillAmount(ScoreBarFill(2, p));
}

void GamePanelUI::LightStar(int k) {
  // Cleared before anything starts, so the next score update in this band does not launch a second
  // star.
  starFlagRef(k) = false;
  StartRoutine(PlayStarSound());
  FlyStar(k);
}

engine::Routine GamePanelUI::PlayStarSound() {
  co_await engine::Wait(kSoundDelay);
  if (SoundController* sound = SoundController::Sound.get()) sound->playNow("ui_star");
}

engine::Routine GamePanelUI::EnableAfter(engine::Ref<engine::Image> image, float seconds) {
  co_await engine::Wait(seconds);
  if (image) image->SetEnabled(true);
}

engine::Routine GamePanelUI::BurstAfter(engine::Ref<engine::Transform> parent, float seconds) {
  co_await engine::Wait(seconds);
  if (!parent || !parUI_star) co_return;
  engine::GameObject* burst = TemplateSpawner::Spawn(parUI_star, parent.get(), false);
  if (!burst) co_return;
  burst->transform()->SetLocalPosition({0, 0, 0});
  engine::Destroy(burst, kBurstLife);
}

// The mark is enabled on every path that has an image, with or without a flying star, because the
// flag is already cleared and no later update would try again.
void GamePanelUI::FlyStar(int k) {
  engine::Image* image = StarImage(k);
  if (!image) return;
  engine::Transform* mark = image->transform();
  engine::Ref<engine::Image> markImage = image;
  if (!par_Goal_star) {
    // Nothing to fly: the mark lights when the star would have arrived.
    StartRoutine(EnableAfter(markImage, kFlightDelay + kFlightSeconds + kMarkDelay));
    return;
  }
  // Spawned as a sibling of the mark, so both share one local space and the mark's local position
  // can serve directly as the target.
  engine::GameObject* star = TemplateSpawner::Spawn(par_Goal_star, mark->parent(), false);
  if (!star) {
    StartRoutine(EnableAfter(markImage, kFlightDelay + kFlightSeconds + kMarkDelay));
    return;
  }
  engine::Transform* t = star->transform();
  const engine::Vector3 start{300, -float(engine::Camera::screenHeight() / 2), 0};
  t->SetLocalPosition(start);
  // With a screen height of 1280 the star starts at (300, -640) and bends through (100, -630), so
  // it sweeps left before it climbs to the mark.
  const engine::Vector3 bend{start.x - 200, start.y + 10, 0};
  const engine::Vector3 target = mark->localPosition();

  using namespace engine::tween;
  using engine::Ease;
  // The callback runs about a second later, when the panel, star or mark may be gone, so it holds
  // references and they are tested before use.
  engine::Ref<GamePanelUI> self = this;
  engine::Ref<engine::GameObject> flying = star;
  engine::Ref<engine::Transform> markRef = mark;
  DoLocalPath(t, {bend, {target.x, target.y, 0}}, kFlightSeconds, engine::PathType::CatmullRom, 10)
      ->SetEase(Ease::InSine)
      ->SetDelay(kFlightDelay)
      ->OnComplete([self, flying, markRef, markImage] {
        if (!self) return;
        // These three delays all count from the arrival, not from one another: the burst after
        // 0.001 s, the flying star's end after 0.1 s and the lit mark after 0.6 s.
        self->StartRoutine(self->BurstAfter(markRef, kBurstDelay));
        if (flying) engine::Destroy(flying.get(), kFlyingStarLinger);
        self->StartRoutine(self->EnableAfter(markImage, kMarkDelay));
      });
  DoScale(t, 0.5f, kFlightSeconds)->SetEase(Ease::InSine)->SetDelay(0.0001f);
  DoLocalRotateZBy(t, -360, kFlightSeconds)->SetEase(Ease::InSine)->SetDelay(kFlightSeconds);
}
