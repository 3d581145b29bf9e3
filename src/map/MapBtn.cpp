/*
 * Runs one level button of the map: the number in the object's name selects the level, and a tap
 * opens it when it is at most one beyond the last passed level. The six starLv entries work in
 * pairs, star k (0 to 2) with holder k + 3. SetStarLv puts a result up at once, while StarAni
 * plays it as a routine that pops the stars in turn through PopStar, which calls OpenFx_StarAni
 * when a star's move ends. During that routine eventStars gathers the event's stars, which are
 * added to the saved total at its end.
 */
#include "map/MapBtn.h"

#include <charconv>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "foundation/DBKey.h"
#include "foundation/DataManager.h"
#include "foundation/SoundController.h"
#include "foundation/UserManager.h"
#include "map/MapController.h"

// The whole name must be a number: "12" gives 12, while "12a", an empty name or a number too large
// for int gives 0, which SelectLevel refuses.
int MapBtn::Level() const {
  const std::string& name = gameObject()->name();
  int level = 0;
  auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), level);
  if (ec != std::errc() || end != name.data() + name.size()) return 0;
  return level;
}

void MapBtn::SelectLevel() {
  if (SoundController* sound = SoundController::Sound) sound->playNow("button");
  DataManager& dm = DataManager::Instance();
  if (dm.bLevelMoveing || dm.bLevelMoveing2) return;
  const int level = Level();
  // With 7 levels passed, 8 still opens and 9 does not.
  if (level < 1 || level > UserManager::Instance().iNowPassLevelID + 1) return;
  MapController::SelectAndOpenPlay(level);
}

// For 2, all holders and stars 0 and 1 are shown and star 2 is hidden. Zero hides the holders too,
// and values outside 0 to 3 change nothing.
void MapBtn::SetStarLv(int n) {
  auto show = [this](int i, bool on) {
    if (starLv[size_t(i)]) starLv[size_t(i)]->SetActive(on);
  };
  if (n == 0) {
    for (int i = 0; i < 6; ++i) show(i, false);
    return;
  }
  if (n < 1 || n > 3) return;
  for (int i = 3; i < 6; ++i) show(i, true);
  for (int k = 0; k < 3; ++k) show(k, k < n);
}

int MapBtn::StarsShown() const {
  int n = 0;
  for (int k = 0; k < 3; ++k)
    if (starLv[size_t(k)] && starLv[size_t(k)]->activeSelf()) ++n;
  return n;
}

void MapBtn::SetLevel(int level) {
  if (!levelText) return;
  levelText->SetText(std::to_string(level));
  levelText->gameObject()->SetActive(level <= UserManager::Instance().iNowPassLevelID + 1);
}

void MapBtn::StarAni(int Lv) {
  StartRoutine(IEStarAni(Lv));
}

// Needs k from 0 to 2, and does nothing unless both star and holder exist. The holder grows from
// zero past its size and settles at 1 after 0.7 seconds, while the star moves to its local origin.
void MapBtn::PopStar(int k) {
  engine::GameObject* star = starLv[size_t(k)].get();
  engine::GameObject* holder = starLv[size_t(k + 3)].get();
  if (!star || !holder) return;
  star->SetActive(true);
  holder->transform()->SetLocalScale({0, 0, 1});
  auto seq = engine::Sequence::Create();
  seq->Append(engine::tween::DoScale(holder->transform(), 1.8f, 0.35f))
      ->Append(engine::tween::DoScale(holder->transform(), 0.8f, 0.2f))
      ->Append(engine::tween::DoScale(holder->transform(), 1.0f, 0.15f));
  seq->SetTarget(holder);
  engine::tween::DoLocalMove(star->transform(), {0, 0, 0}, k == 0 ? 0.3f : 0.55f)
      ->SetTarget(star)
      ->OnComplete([self = engine::Ref<MapBtn>(this), s = engine::Ref<engine::GameObject>(star)] {
        // The move ends later, when the button or the star may already be gone, so both references
        // are tested.
        if (self && s) self->OpenFx_StarAni(s.get());
      });
}

void MapBtn::CountEventStar() {
  if (!DataManager::Instance().XingHuoDong) return;
  ++eventStars;
}

// Stars pop at about 0.1, 0.3 and 0.6 seconds. The saving below does not wait for the tweens to
// finish.
engine::Routine MapBtn::IEStarAni(int Lv) {
  if (levelText) levelText->gameObject()->SetActive(true);
  for (int k = 0; k < 3; ++k)
    if (starLv[size_t(k)]) starLv[size_t(k)]->SetActive(false);
  for (int k = 3; k < 6; ++k)
    if (starLv[size_t(k)]) starLv[size_t(k)]->SetActive(true);
  // Reset for each run, otherwise a replay would add the earlier run's stars to the saved total
  // again.
  eventStars = 0;
  co_await engine::Wait(0.1);
  if (Lv > 0) {
    PopStar(0);
    co_await engine::Wait(0.2);
    CountEventStar();
    if (Lv >= 2) {
      PopStar(1);
      co_await engine::Wait(0.3);
      CountEventStar();
      if (Lv >= 3) {
        PopStar(2);
        CountEventStar();
      }
    }
  }
  // Counts only from 50 passed levels. A saved total of 10 and a three-star run give 13; with the
  // event switch off eventStars stays 0 and nothing is written.
  if (UserManager::Instance().iNowPassLevelID >= 50 && eventStars > 0) {
    DataManager& dm = DataManager::Instance();
    dm.SaveDBKey("DB_huoDongStar_", dm.GetDBKey("DB_huoDongStar_", 0) + eventStars);
  }
}

void MapBtn::OpenFx_StarAni(engine::GameObject* star) {
  MapController* map = MapController::controller;
  if (!map || !map->LeveStarAniObj) return;
  engine::GameObject* fx = map->LeveStarAniObj(star->transform());
  if (!fx) return;
  fx->transform()->SetLocalPosition(star->transform()->localPosition());
  engine::Destroy(fx, 2.0f);
}
