/*
 * Runs a level button (tap, digit pictures, star animation) and a booster gift icon. The button
 * stores no level number: each tap reads it from the object's name and checks it against the
 * progress in UserManager before MapController opens the play panel. StarAni starts a routine that
 * times the stars, and Pop animates one of them. The icon takes its gift id when loaded and hands
 * it to DataManager when tapped.
 */
#include "map/MapScripts.h"

#include <charconv>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "foundation/DataManager.h"
#include "foundation/InitGame.h"
#include "foundation/SoundController.h"
#include "foundation/UserManager.h"
#include "foundation/Util.h"
#include "map/LevelSceneUI.h"
#include "map/MapController.h"
#include "ui/UI.h"

namespace {
// The whole name must be a number that fits an int: "12" gives 12, while "12a", an empty name or
// an overflow gives 0, which SelectMap rejects.
int LevelOf(const engine::GameObject* go) {
  const std::string& name = go->name();
  int level = 0;
  auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), level);
  return ec == std::errc() && end == name.data() + name.size() ? level : 0;
}
// Works from the current position, so calls add up: two moves of 30 lower the button by 60.
void MoveDown(engine::Transform* t, float by) {
  engine::Vector3 p = t->localPosition();
  p.y -= by;
  t->SetLocalPosition(p);
}
}  // namespace

// ---- SelcetLevel --------------------------------------------------------------------------------

void SelcetLevel::Awake() {
  thisobj = gameObject();
}

void SelcetLevel::SelectMap() {
  DataManager& dm = DataManager::Instance();
  if (dm.bLevelMoveing || dm.OpenUILive_Money) return;
  if (SoundController* sound = SoundController::Sound) sound->playNow("button");
  UserManager& um = UserManager::Instance();
  if (InitGame::isChina && um.getPower() < um.iCutLove && um.getLoveInfinite() <= 0) {
    const std::string key = "DB_OPenSaleKey4" + Util::GetNowTime_Day();
    // Counts 0 and 1 stop at the offer; the third tap finds 2 and goes on to the level. The count
    // is saved before the panel call, whatever that call does.
    if (dm.GetDBKey(key, 0) < 2) {
      dm.SaveDBKey(key, dm.GetDBKey(key, 0) + 1);
      dm.iSaleKey = 4;
      MapController::OpenPanelIfBuilt(UIPanelType::SaleChina);
      return;
    }
  }
  const int level = LevelOf(gameObject());
  if (level >= 1 && level <= um.iNowPassLevelID + 1) MapController::SelectAndOpenPlay(level);
}

void SelcetLevel::SetStarLv(int Lv, bool isFacebookLoad) {
  auto show = [this](int i, bool on) {
    if (starLv[size_t(i)]) starLv[size_t(i)]->SetActive(on);
  };
  // Runs before the Lv cases, so Lv 0 still ends with all six hidden. Without the flag, slots a
  // case doesn't name keep their state.
  if (isFacebookLoad)
    for (int i = 0; i < 6; ++i) show(i, true);
  if (Lv == 0) {
    for (int i = 0; i < 6; ++i) show(i, false);
    MoveDown(transform(), 30);
  } else if (Lv == 1) {
    show(0, false);
    show(1, false);
  } else if (Lv == 2) {
    show(0, false);
    MoveDown(transform(), 5);
  } else if (Lv < 0) {
    MoveDown(transform(), 30);
  }
}

void SelcetLevel::SetiNoImage(int n) {
  auto digit = [this](engine::Image* img, int d) {
    if (img && d >= 0 && d < 10 && iNo[size_t(d)]) img->SetSprite(iNo[size_t(d)]);
  };
  auto drop = [](engine::Ref<engine::Image>& img) {
    if (img) engine::Destroy(img->gameObject());
  };
  // iNo1 takes the leading digit, whatever the length: 7 uses iNo1 alone, 42 puts 4 and 2 in iNo1
  // and iNo2, and 347 fills all three.
  if (n < 10) {
    digit(iNo1.get(), n);
    drop(iNo2);
    drop(iNo3);
  } else if (n < 100) {
    digit(iNo1.get(), n / 10);
    digit(iNo2.get(), n % 10);
    drop(iNo3);
  } else {
    digit(iNo1.get(), n / 100);
    digit(iNo2.get(), n / 10 % 10);
    digit(iNo3.get(), n % 10);
  }
}

void SelcetLevel::StarAni(int Lv) {
  StartRoutine(IEStarAni(Lv));
}

void SelcetLevel::Pop(int slot, float fromX, float fromY, float toX, float toY, float seconds) {
  engine::GameObject* star = starLv[size_t(slot)].get();
  if (!star) return;
  star->SetActive(true);
  engine::Transform* t = star->transform();
  t->SetLocalPosition({fromX, fromY, 0});
  t->SetLocalScale({0, 0, 1});
  auto seq = engine::Sequence::Create();
  seq->Append(engine::tween::DoScale(t, 1.8f, 0.35f))
      ->Append(engine::tween::DoScale(t, 0.8f, 0.2f))
      ->Append(engine::tween::DoScale(t, 1.0f, 0.15f));
  seq->SetTarget(star);
  // Runs beside the 0.7 s scale sequence, not after it. The callback holds a Ref and tests it,
  // because the star or the map may be gone when the move ends.
  engine::tween::DoLocalMove(t, {toX, toY, 0}, seconds)
      ->SetTarget(star)
      ->OnComplete([s = engine::Ref<engine::GameObject>(star)] {
        MapController* map = MapController::controller;
        if (!s || !map || !map->LeveStarAniObj) return;
        if (engine::GameObject* fx = map->LeveStarAniObj(s->transform())) engine::Destroy(fx, 2.0f);
      });
}

// Stars start about 0.1, 0.3 and 0.5 s in, in slots 2, 1 and 0. Lv 2 stops after slot 1; Lv 0 or
// less shows just the holders.
engine::Routine SelcetLevel::IEStarAni(int Lv) {
  for (int i = 3; i < 6; ++i)
    if (starLv[size_t(i)]) starLv[size_t(i)]->SetActive(true);
  co_await engine::Wait(0.1);
  if (Lv <= 0) co_return;
  Pop(2, -19, -17, -17, -17.8f, 0.3f);
  co_await engine::Wait(0.2);
  if (Lv < 2) co_return;
  Pop(1, -1.399994f, -24.00003f, 0.6f, -24.8f, 0.55f);
  co_await engine::Wait(0.2);
  if (Lv > 2) Pop(0, 16.29999f, -15.79999f, 18.3f, -16.6f, 0.55f);
}

void SelcetLevel::DesMe() {
  gameObject()->SetActive(false);
  engine::Destroy(this);
}

// ---- MapRewardBtnScript -----------------------------------------------------------------------

void MapRewardBtnScript::Awake() {
  thisobj = gameObject();
}

void MapRewardBtnScript::LoadRewardIcon(int Lv) {
  int key = 0, gift = 0;
  switch (Lv) {
    case 3:
      key = 1;
      gift = 1;
      break;
    case 5:
      key = 4;
      gift = 2;
      break;
    case 8:
      key = 3;
      gift = 3;
      break;
    case 11:
      key = 2;
      gift = 4;
      break;
    case 14:
      key = 5;
      gift = 5;
      break;
    default:
      return;
  }
  if (UserManager::Instance().iNowPassLevelID >= Lv) return;
  // Only a stored 1 passes; a missing key reads as 0 and leaves the icon as it was. Level 8, for
  // example, needs "DB_SkillOpen_3" to be 1 and sets iLv to 3.
  if (DataManager::Instance().GetDBKey("DB_SkillOpen_" + std::to_string(key), 0) != 1) return;
  gameObject()->SetActive(true);
  iLv = gift;
}

void MapRewardBtnScript::ClickReward() {
  DataManager::Instance().iClickRewardBtnLVID = iLv;
  if (LevelSceneUI* hud = LevelSceneUI::action) hud->ShowMapRewardTip1();
}

void MapRewardBtnScript::HideRewardIcon() {
  if (auto* img = gameObject()->GetComponent<engine::Image>()) img->SetEnabled(false);
  gameObject()->SetActive(false);
  engine::Destroy(gameObject());
}

void MapRewardBtnScript::DesMe() {
  gameObject()->SetActive(false);
  // Removes just this component; the hidden object stays, unlike in HideRewardIcon, which destroys
  // the object itself.
  engine::Destroy(this);
}
