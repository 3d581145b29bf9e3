/*
 * Plays the star landings of a win panel and, for the China edition, pays gems and moves the star
 * box bar. WinStars and WinChinaFlow do not call each other; a panel fills in their public fields,
 * host first, and then starts them. In the box flow CheckLine sets the counts and starts AutoLine,
 * a full bar leads on to boxShow, and that grants through RewardChinaBox and drains the bar with
 * AutoLine2. Payments are remembered in stored keys, so replaying a level does not pay the same
 * star twice.
 */
#include "level_panels/WinChinaFlow.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/anim/Skeleton.h"
#include "engine/anim/TrackEntry.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/res/Instantiate.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/ConfigTable.h"
#include "foundation/DBKey.h"
#include "foundation/DataManager.h"
#include "foundation/Saturating.h"
#include "foundation/SoundController.h"
#include "foundation/UserManager.h"
#include "shop/ChinaRules.h"
#include "ui/BaseUIAnimation.h"

namespace {

constexpr double kStart = 0.5;
constexpr float kStarSpacing = 0.8f;
// Counted from the start of a star's own shrink, which takes 0.2 s, so the sound comes slightly
// before the star reaches its smallest size. The second star starts at 0.8 s and sounds at 0.96 s.
constexpr float kStarSoundDelay = 0.16f;

void PlaySound(const std::string& key) {
  if (SoundController* sound = SoundController::Sound.get()) sound->playNow(key);
}

DataManager& dm() {
  return DataManager::Instance();
}

std::string GemKey(int level, int star) {
  // Level 12 with star 3 gives "DB_RewardGBForWin12Start_3". Saved games hold these keys, so
  // another spelling would pay old stars again.
  return "DB_RewardGBForWin" + std::to_string(level) + "Start_" + std::to_string(star);
}

// x / need as the panels compute it, in single precision: (x * 100) / (need * 100).
float Ratio(int x, int need) {
  // The callers rule out a need of 0 beforehand. 3 of 12 gives 0.25.
  return (float(x) * 100.0f) / (float(need) * 100.0f);
}

}  // namespace

engine::Routine WinStars::StartAnimation(int stars) {
  co_await engine::Wait(kStart);
  PlaySound("ui_win");
  // Capped at the number of star nodes, so a larger star count cannot index past the list.
  const int count = std::min(stars, int(LGameStar.size()));
  for (int i = 0; i < count; ++i) {
    engine::GameObject* star = LGameStar[size_t(i)].get();
    if (!star) continue;
    const float d = kStarSpacing * float(i);
    star->SetActive(true);
    if (engine::Image* image = star->GetComponent<engine::Image>()) {
      // The image's own alpha is read before it is zeroed, because the fade has to return to it.
      const float alpha = image->color().a;
      engine::Color c = image->color();
      c.a = 0;
      image->SetColor(c);
      engine::tween::DoFade(image, alpha, 0.7f)->SetDelay(d);
    }
    engine::Transform* t = star->transform();
    t->SetLocalScale({5, 5, 1});
    // The three scale tweens share one transform, so each is delayed past the end of the one
    // before: the first ends at d + 0.2, the second at d + 0.26 and the last at d + 0.31.
    engine::tween::DoScale(t, {0.9f, 0.9f, 0}, 0.2f)->SetEase(engine::Ease::InOutSine)->SetDelay(d);
    engine::tween::DoScale(t, {1.1f, 1.1f, 0}, 0.06f)
        ->SetEase(engine::Ease::OutSine)
        ->SetDelay(d + 0.2f);
    engine::tween::DoScale(t, {1, 1, 0}, 0.05f)
        ->SetEase(engine::Ease::OutSine)
        ->SetDelay(d + 0.26f);
    host->StartRoutine(PlayStar(i, count));
  }
}

engine::Routine WinStars::PlayStar(int index, int stars) {
  co_await engine::Wait(kStarSpacing * float(index) + kStarSoundDelay);
  // Checked after the wait, since the star may have been destroyed meanwhile.
  if (size_t(index) >= LGameStar.size() || !LGameStar[size_t(index)] || !parUI_winStar) co_return;
  // The sound number counts landings, not star indexes, so the panel sets the counter back to 1
  // before a new run.
  PlaySound("ui_winStar_" + std::to_string(iparUI_winStar));
  iparUI_winStar += 1;
  engine::Instantiate(parUI_winStar, LGameStar[size_t(index)]->transform());
  // With three stars, index 2 is the one that reports the end.
  if (index + 1 == stars && onLast) onLast();
}

// ---- gems and the star box ----------------------------------------------------------------------

int WinChinaFlow::RewardGems(int level, int stars) {
  // Only the key of the star count just reached is tested: a 2-star win after a paid 3-star win
  // returns -1. Past this line at least that star is unpaid, so the sum is never 0.
  if (stars <= 0 || dm().GetDBKey(GemKey(level, stars), 0) != 0) return -1;
  int g = 0;
  for (int j = 1; j <= stars; ++j) {
    // Stars paid by an earlier win are passed over. A level paid for 1 star and now won with 3
    // gives 4000 for stars 2 and 3.
    if (dm().GetDBKey(GemKey(level, j), 0) != 0) continue;
    UserManager::Instance().AddcnGb(kGemsPerStar);
    g += kGemsPerStar;
    dm().SaveDBKey(GemKey(level, j), 1);
  }
  return g;
}

int WinChinaFlow::GetNowStart() {
  int total = 0;
  for (int n = 1; n <= 99999; ++n) {
    const int s = dm().GetDBKey(DBKey::LevelStar(n), 0);
    // Levels beyond a gap do not count: stars of 3, 2, 0, 3 total 5.
    if (s <= 0) break;
    total = SaturatingAdd(total, s);
  }
  return total;
}

int WinChinaFlow::GetBoxCount() {
  int box = dm().GetDBKey("ChinaBoxID", 0);
  if (box == 0) {
    box = 1;
    dm().SaveDBKey("ChinaBoxID", 1);
  }
  return box;
}

void WinChinaFlow::NextBoxCount() {
  // Relies on GetBoxCount having stored 1 for a new player; from an absent key this would store 1,
  // not 2.
  dm().SaveDBKey("ChinaBoxID", SaturatingAdd(dm().GetDBKey("ChinaBoxID", 0), 1));
}

void WinChinaFlow::RewardGBForWin(int level, int stars) {
  // The gems are credited before the label is looked at, so a panel without the label still pays.
  const int g = RewardGems(level, stars);
  if (g < 0 || !ChinaAddText) return;
  ChinaAddText->SetText("x" + std::to_string(g));
  ChinaAddText->gameObject()->SetActive(true);
}

void WinChinaFlow::SetCount(int a, int b) {
  if (ChinaStarText) ChinaStarText->SetText(std::to_string(a) + "/" + std::to_string(b));
}

float WinChinaFlow::Fill() const {
  // Without a bar image fill_ takes its place, so the loops in AutoLine and AutoLine2 still
  // advance and end.
  return ChinaImage ? ChinaImage->fillAmount() : fill_;
}

void WinChinaFlow::SetFill(float f) {
  fill_ = f;
  if (ChinaImage) ChinaImage->SetFillAmount(f);
}

void WinChinaFlow::CheckLine(int stars) {
  stars_ = stars;
  const int total = GetNowStart();
  // An unchanged total means this win added no stars, so the bar starts at its final place. The
  // comparison must come before the new total is saved.
  if (total == dm().GetDBKey("DB_LevelStar_AllCount", 0)) bChongfu = true;
  dm().SaveDBKey("DB_LevelStar_AllCount", total);
  const int box = GetBoxCount();
  iGetBoxCount = box;
  const ConfigTable::Row& row = dm().dDataWinStartReward[std::to_string(box)];
  const int need = ConfigTable::ToInt(row["istart"]);
  const int base = ConfigTable::ToInt(row["istartcount"]);
  if (need <= 0)
    throw std::invalid_argument("WinStartReward: \"istart\" of box " + std::to_string(box) +
                                " is not positive");
  const int progress = total - base;
  // With total 10, base 4, need 8 and 3 stars, progress is 6 and the bar runs from 3/8 to 6/8. On
  // an unchanged total it starts at 6/8 and stays there.
  const int before = bChongfu ? progress : progress - stars;
  const float from = std::min(Ratio(before, need), 1.0f);
  SetFill(from);
  SetCount(before, need);
  iCount1_ = before;
  iCount2_ = need;
  if (host)
    host->StartRoutine(AutoLine(from, std::min(Ratio(progress, need), 1.0f), progress >= need));
}

engine::Routine WinChinaFlow::AutoLine(float from, float to, bool bpassBox) {
  (void)from;
  co_await engine::Wait(0.1);
  // From 0.375 to 0.75 takes about 75 steps, or 7.5 s. CheckLine caps the target at 1, since a
  // target the bar cannot reach would keep this loop running.
  while (Fill() < to) {
    SetFill(Fill() + 0.005f);
    co_await engine::Wait(0.1);
  }
  // On an unchanged total the count already includes this win's stars.
  if (!bChongfu) iCount1_ += stars_;
  SetCount(iCount1_, iCount2_);
  if (!bpassBox) co_return;
  engine::GameObject* box = Box.get();
  if (!box) {
    boxShow();
    co_return;
  }
  engine::Transform* t = box->transform();
  const engine::Vector3 s = t->localScale();
  auto seq = engine::Sequence::Create();
  seq->Append(engine::tween::DoScale(t, {s.x, 0.8f, s.z}, 0.2f))
      ->Append(engine::tween::DoScale(t, 1.5f, 0.2f))
      ->Join(engine::tween::DoLocalMove(t, {4, 22, 0}, 0.6f));
  seq->SetEase(engine::Ease::InSine)
      ->SetTarget(box)
      ->OnComplete([this, ref = engine::Ref<engine::GameObject>(box)] {
        if (ref) boxShow();
      });
}

void WinChinaFlow::boxShow() {
  if (Box) Box->SetActive(false);
  bool listening = false;
  if (OpenBox && Down) {
    engine::GameObject* open = engine::Instantiate(OpenBox, Down.get());
    OpenBoxObj = open;
    open->transform()->SetLocalPosition({0, 0, 0});
    open->transform()->SetLocalScale({100, 100, 100});
    if (auto* sk = open->GetComponentInChildren<engine::Skeleton>()) {
      if (engine::TrackEntry* add = sk->SetAnimation(0, "add", false)) {
        listening = true;
        add->AddEventListener([this, ref = engine::Ref<engine::GameObject>(open)](
                                  engine::TrackEntry&, const engine::SkeletonEvent& e) {
          if (ref && e.name == "use") RewardChinaBox();
        });
      }
    }
  }
  if (!listening) RewardChinaBox();  // no opening clip to wait for
  int next = iCount2_;
  // iGetBoxCount still names the box being opened, even when RewardChinaBox has already advanced
  // the stored number. After the last row the current need is kept.
  if (const ConfigTable::Row* row = dm().dDataWinStartReward.Find(std::to_string(iGetBoxCount + 1)))
    next = ConfigTable::ToInt((*row)["istart"]);
  const int c = std::abs(iCount2_ - iCount1_ + 3);
  SetCount(c, next);
  if (host && next > 0) host->StartRoutine(AutoLine2(Fill(), Ratio(c, next)));
}

engine::Routine WinChinaFlow::AutoLine2(float from, float to) {
  (void)from;
  co_await engine::Wait(0.1);
  while (Fill() > to) {
    const float before = Fill();
    SetFill(before - 0.05f);
    if (Fill() >= before) co_return;  // already at its floor
    co_await engine::Wait(0.01);
  }
}

void WinChinaFlow::RewardChinaBox() {
  // Set before anything is granted, so a repeated "use" event cannot pay the box twice.
  if (bRewardChinaBox) return;
  bRewardChinaBox = true;
  const ConfigTable::Row* row = dm().dDataWinStartReward.Find(std::to_string(iGetBoxCount));
  std::vector<int> ids, counts;
  if (row) {
    for (const char* column : {"reward1", "reward2", "reward3"}) {
      china_rules::Item item;
      // A cell that does not parse is left out, and the remaining columns are still granted.
      if (!china_rules::ParseItem((*row)[column], item)) continue;
      china_rules::GrantItemNoShow(item.id, item.count);
      ids.push_back(item.id);
      counts.push_back(item.count);
    }
  }
  if (!ids.empty() && BaseUIAnimation::action) BaseUIAnimation::action->ShowProp(ids, counts);
  // The number advances even when the row is absent or gave no items.
  NextBoxCount();
}
