/*
 * Runs the prize wheel from payment to grant, keeping its progress in saved keys so that a later
 * panel can pick it up. Each way of paying leads to ActivateTheLuckyDraw, which marks the spin as
 * paid and sets wheel and pointer moving. OnStop_Button spends that mark, draws the segment and
 * stores the prize, so the last turn only travels to a result already fixed. RewardOver grants the
 * prize when the wheel rests; GrantPendingPrize does so at the next opening if that moment never
 * came.
 */
#include "meta/LotteryPanel.h"

#include <exception>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/res/Props.h"
#include "engine/services/Ads.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/ConfigTable.h"
#include "foundation/DataManager.h"
#include "foundation/GameController.h"
#include "foundation/SoundController.h"
#include "foundation/UserManager.h"
#include "foundation/Util.h"
#include "level_panels/PanelTexts.h"
#include "map/LevelSceneUI.h"
#include "meta/MetaGrant.h"
#include "shop/PayManager.h"
#include "ui/BaseUIAnimation.h"
#include "ui/UI.h"

namespace {

// kDayNumber, kOrder, kWon and kClickCount are joined with `sTime` and so start afresh each day.
// The others are used bare: a paid spin, a doubling or an ungranted prize lasts past midnight.
constexpr const char* kChargesPaid = "DB_Lottey_ChargesPaid";
constexpr const char* kDayNumber = "DB_Lottey_DayNumber";
constexpr const char* kNextTime = "DB_Lottey_NextTime";
constexpr const char* kOrder = "DB_ZhuanpansResultList";
constexpr const char* kWon = "DB_ZhuanpanOldData";
constexpr const char* kClickCount = "DB_ZhuanpanClickCount";
constexpr const char* kWatchAds = "LotteryWatchAds";
// The prize drawn at Stop, "id,count", until it is granted.
constexpr const char* kPrize = "DB_Lottey_Prize";

void Show(engine::GameObject* go, bool on) {
  if (go) go->SetActive(on);
}

void Interactable(engine::GameObject* go, bool on) {
  if (!go) return;
  if (auto* b = go->GetComponent<engine::Button>()) b->SetInteractable(on);
}

void Play(const char* clip) {
  if (SoundController* sound = SoundController::Sound) sound->playNow(clip);
}

int Cell(int row, const std::string& column) {
  return ConfigTable::ToInt(DataManager::Instance().dDatazhuanpan[std::to_string(row)][column]);
}

engine::GameObject* ChildOf(engine::GameObject* parent, const std::string& name) {
  if (!parent) return nullptr;
  engine::Transform* t = parent->transform()->Find(name);
  return t ? t->gameObject() : nullptr;
}

}  // namespace

void LotteryPanel::Deserialize(const engine::Props& p) {
  BasePanel::Deserialize(p);
  ZhuanpanObj = p.GetObject("ZhuanpanObj");
  zhizhentop = p.GetObject("zhizhentop");
  LotteryUIIconObjFather = p.GetObject("LotteryUIIconObjFather");
  LotteryUITextObjFather = p.GetObject("LotteryUITextObjFather");
  Stop_Button = p.GetObject("Stop_Button");
  ViewAd_Button = p.GetObject("ViewAd_Button");
  Free_Button = p.GetObject("Free_Button");
  pay_Button = p.GetObject("pay_Button");
  grayImg = p.GetSprite("grayImg");
  salemoney = p.GetComponent<engine::Text>("salemoney");
  salemoney1 = p.GetComponent<engine::Text>("salemoney1");
  salemoney2 = p.GetComponent<engine::Text>("salemoney2");
  salemoney3 = p.GetComponent<engine::Text>("salemoney3");
  Free1 = p.GetComponent<engine::Text>("Free1");
  Free2 = p.GetComponent<engine::Text>("Free2");
}

void LotteryPanel::OnDestroy() {
  if (adListener_) engine::Ads::RemoveListener(adListener_);
  adListener_ = 0;
  // Cleared only while it still points here, since a newer panel may have taken the place.
  if (panel.get() == this) panel.reset();
}

void LotteryPanel::InitUI() {
  panel = this;
  isgain = true;
  // Fixed at opening, before the per-day keys below are read; a panel left open past midnight goes
  // on with the opening day's keys.
  sTime = Util::GetNowTime_Day();
  // A prize whose panel went before its grant (a scene change) is granted now.
  GrantPendingPrize();
  adListener_ = int(engine::Ads::AddCompletedListener(
      [self = engine::Ref<LotteryPanel>(this)](const std::string&, const std::string& placement) {
        if (self) self->OnVideoDone(placement);
      },
      this));
  // Errors of the opening are dropped without the "UI error :" line (the panel stays as far
  // as it was filled).
  try {
    panel_texts::Set(salemoney2.get(), "Lottery_title1", "LotteryPanel");
    panel_texts::Set(salemoney3.get(), "Lottery_title2", "LotteryPanel");
    panel_texts::Set(salemoney1.get(), "Lottery_title3", "LotteryPanel");
    panel_texts::Set(Free1.get(), "Lottery_Free", "LotteryPanel");
    panel_texts::Set(Free2.get(), "Lottery_Free", "LotteryPanel");
    panel_texts::Set(salemoney.get(), "Lottery_Stop", "LotteryPanel");
    // Has to follow the pending grant, which resets kWatchAds; otherwise the amounts would still
    // be shown doubled.
    ResLotteryUI();
    DataManager& dm = DataManager::Instance();
    // A spin that was paid but not stopped starts again at once, without a second payment.
    if (dm.GetDBKey(kChargesPaid, 0) == 1) {
      ActivateTheLuckyDraw();
      return;
    }
    // With 0, 1 or 2 stops made today the video is offered; from 3 on, the gold button.
    if (dm.GetDBKey(kDayNumber + sTime, 0) < 3) {
      Show(ViewAd_Button, true);
      isShowFreeAD = true;
    } else {
      Show(pay_Button, true);
    }
  } catch (const std::exception&) {
  }
}

// Maps segment n (1 to 8) to its table row through the day's order, which is read once and then
// kept in order_. With a stored "3,1,..." segment 1 uses row 3. A number outside 1 to 8 gives row
// 1.
int LotteryPanel::GetZPIndex(int n) {
  if (order_.size() != 8) {
    DataManager& dm = DataManager::Instance();
    order_ = lottery::ParseOrder(dm.GetDBKey(kOrder + sTime, std::string()));
    if (order_.empty()) {
      // Missing (the day's first opening) or damaged: a new order for the day.
      const std::string text = lottery::RandomList(range);
      dm.SaveDBKey(kOrder + sTime, text);
      order_ = lottery::ParseOrder(text);
    }
  }
  return n >= 1 && n <= 8 ? order_[size_t(n - 1)] : 1;
}

// A missing node or sprite skips just that picture or label. While doubling is on, an inumber of 3
// reads "x6".
void LotteryPanel::ResLotteryUI() {
  const bool twice = DataManager::Instance().GetDBKey(kWatchAds, 0) != 0;
  for (int n = 1; n <= 8; ++n) {
    const int row = GetZPIndex(n);
    if (engine::GameObject* icon = ChildOf(LotteryUIIconObjFather.get(), "R" + std::to_string(n)))
      if (auto* img = icon->GetComponent<engine::Image>())
        if (auto sprite = Util::GetResourcesSprite(
                "Img/ShowIcon/boosters_icon_" + std::to_string(Cell(row, "icon")), 0, 0))
          img->SetSprite(sprite);
    if (engine::GameObject* t = ChildOf(LotteryUITextObjFather.get(), "Text" + std::to_string(n)))
      if (auto* label = t->GetComponent<engine::Text>())
        label->SetText("x" + std::to_string(Cell(row, "inumber") * (twice ? 2 : 1)));
  }
  if (twice) Show(ViewAd_Button, false);
}

void LotteryPanel::OnUpdate() {
  if (!isShowFreeAD || !ViewAd_Button || !ViewAd_Button->activeSelf()) return;
  const double now = engine::Time::time();
  if (now - hasVideoTime > delayTime) {
    hasVideoTime = now;
    Interactable(ViewAd_Button, bool(PayManager::pay));
  }
}

// ---- paying --------------------------------------------------------------------------------

void LotteryPanel::OnViewAd_Button() {
  if (!engine::Ads::IsRewardedVideoReady()) return;
  indexads = PayManager::StartVideo("lottery") ? 1 : 0;
}

void LotteryPanel::OnVideoDone(const std::string& placement) {
  // Counts only a video that this panel started; an empty placement is accepted as its own.
  if (indexads != 1 || (!placement.empty() && placement != "lottery")) return;
  // Reset before the payment, so a second report of the same video is ignored.
  indexads = 0;
  Interactable(ViewAd_Button, false);
  // The video table pays the spin on the open panel (ActivateTheLuckyDraw).
  if (PayManager* pay = PayManager::pay.get()) pay->VideoCallBack("lottery");
}

void LotteryPanel::Onpay_Button() {
  UserManager& um = UserManager::Instance();
  // A balance equal to iGold is enough. The early return comes before gold is taken, even when the
  // toast's text cannot be found.
  if (um.getGold() < iGold) {
    if (GameController* gc = GameController::Instance) {
      try {
        gc->ShowToast(DataManager::Instance().LanguageText("Gold_Less"));
      } catch (const std::exception& e) {
        engine::Log::Warning(std::string("LotteryPanel: no text for Gold_Less: ") + e.what());
      }
    }
    return;
  }
  um.delGold(iGold);
  ActivateTheLuckyDraw();
}

void LotteryPanel::OnFree_Button() {
  ActivateTheLuckyDraw();
}

// ---- the spin ------------------------------------------------------------------------------

void LotteryPanel::ActivateTheLuckyDraw() {
  if (turning) return;
  turning = true;
  // Stays saved until Stop, so a panel closed before then resumes the same spin at its next
  // opening.
  DataManager::Instance().SaveDBKey(kChargesPaid, 1);
  Show(Stop_Button, true);
  Show(ViewAd_Button, false);
  Show(Free_Button, false);
  Show(pay_Button, false);
  iOverResult = -1;
  ZPRotate();
  ZPRotate2();
}

// Turns the wheel one full circle at a time, each finished turn calling this method again, until
// OnStop_Button clears `bFloat`. A stop therefore shows only at the end of the current turn, up to
// 1.6 s later, with the wheel back at its starting angle, and the last turn's angle depends on
// that.
void LotteryPanel::ZPRotate() {
  if (!ZhuanpanObj) return;
  engine::Transform* wheel = ZhuanpanObj->transform();
  if (bFloat) {
    Play("wheel_rot_start");
    engine::tween::DoLocalRotateZBy(wheel, -360, 1.6f)
        ->SetEase(engine::Ease::Linear)
        ->SetTarget(wheel)
        ->OnComplete([self = engine::Ref<LotteryPanel>(this)] {
          if (self) self->ZPRotate();
        });
    return;
  }
  StartRoutine(SettlePointer());
  const int k = iOverResult < 0 ? 0 : iOverResult;
  // Segment 0 needs 315 degrees and each further one 45 more: k = 3 turns 450 degrees in 2.6 s.
  // The time runs from 2.0 s to 3.4 s.
  engine::tween::DoLocalRotateZBy(wheel, -(45.0f * float(k) + 315.0f), 0.2f * float(k) + 2.0f)
      ->SetEase(engine::Ease::OutSine)
      ->SetTarget(wheel)
      ->OnComplete([self = engine::Ref<LotteryPanel>(this)] {
        if (self) self->RewardOver();
      });
}

void LotteryPanel::ZPRotate2() {
  if (!zhizhentop) return;
  engine::Transform* pointer = zhizhentop->transform();
  pointer->SetLocalRotationZ(-15);
  // Swings between -15 and 15 without end, until SettlePointer kills it.
  engine::tween::DoLocalRotateZ(pointer, 15, 0.2f)
      ->SetEase(engine::Ease::InOutSine)
      ->SetLoops(-1, engine::LoopType::Yoyo)
      ->SetTarget(pointer);
}

engine::Routine LotteryPanel::SettlePointer() {
  co_await engine::Wait(1.0);
  if (!zhizhentop) co_return;
  engine::Transform* pointer = zhizhentop->transform();
  // The endless swing has to go first, or it and the new sequence would both turn the pointer.
  engine::TweenManager::KillAll(pointer);
  auto seq = engine::Sequence::Create();
  // Shrinking swings that come to rest at 0 after 1.3 s. With the wait before them they end 2.3 s
  // into the last turn.
  static constexpr float kSteps[][2] = {{-10, 0.25f}, {9, 0.25f}, {-7, 0.2f}, {5, 0.2f},
                                        {-3, 0.15f},  {1, 0.15f}, {0, 0.1f}};
  for (const auto& s : kSteps) seq->Append(engine::tween::DoLocalRotateZ(pointer, s[0], s[1]));
  seq->SetTarget(pointer)->OnComplete([p = engine::Ref<engine::GameObject>(zhizhentop)] {
    if (p) engine::TweenManager::KillAll(p->transform());
  });
}

// Draws a segment, 0 to 7, for the current tier and stores the day's won list with it added.
// iZhuanpanClickCount must be set beforehand, as OnStop_Button does.
int LotteryPanel::RandomQuanzhong() {
  DataManager& dm = DataManager::Instance();
  std::vector<int> won = lottery::ParseWon(dm.GetDBKey(kWon + sTime, std::string()));
  if (won.size() >= 8) {
    won.clear();
    dm.SaveDBKey(kWon + sTime, std::string());
  }
  const std::string column = lottery::WeightColumn(iZhuanpanClickCount);
  std::vector<int> weights;
  // Weights go by segment, not by row: if segment 1 shows row 3, weights[0] comes from row 3.
  for (int s = 1; s <= 8; ++s) weights.push_back(Cell(GetZPIndex(s), column));
  const int k = lottery::Draw(weights, won, range);
  dm.SaveDBKey(kWon + sTime, lottery::JoinWon(won));
  return k;
}

void LotteryPanel::OnStop_Button() {
  if (iOverResult != -1 || !bStart) return;
  DataManager& dm = DataManager::Instance();
  dm.SaveDBKey(kChargesPaid, 0);
  // Read before the increment, so the day's first stop has a = 0 and stores now + 120.
  const int a = dm.GetDBKey(kDayNumber + sTime, 0);
  dm.SaveDBKey(kNextTime, lottery::NextTime(a, Util::GetNowTime()));
  dm.SaveDBKey(kDayNumber + sTime, a + 1);
  if (Stop_Button && grayImg)
    if (auto* img = Stop_Button->GetComponent<engine::Image>()) img->SetSprite(grayImg);
  if (LevelSceneUI* hud = LevelSceneUI::action) hud->CheckLotteryTime();
  // From here the close button does nothing until the prize is granted or the draw fails.
  isgain = false;
  const int t = lottery::NextTier(dm.GetDBKey(kClickCount + sTime, 0));
  dm.SaveDBKey(kClickCount + sTime, t);
  iZhuanpanClickCount = t;
  Play("wheel_rot_end");
  bStart = false;
  try {
    const int k = RandomQuanzhong();
    // k counts from 0, while GetZPIndex counts from 1.
    const int row = GetZPIndex(k + 1);
    iOverResultiRewardCount = Cell(row, "inumber");
    iOverResultiRewardID = Cell(row, "icon");
    // Set last, so a lookup that throws leaves it at -1.
    iOverResult = k;
  } catch (const std::exception& e) {
    // A broken "zhuanpan" row: no prize can be drawn; the panel may be closed again.
    engine::Log::Error(std::string("LotteryPanel: ") + e.what());
    isgain = true;
    turning = false;
    return;
  }
  // The doubling goes into the stored amount: a count of 3 is saved as 6.
  const int n = iOverResultiRewardCount * (dm.GetDBKey(kWatchAds, 0) == 1 ? 2 : 1);
  // Kept until the grant, so a quit before it loses nothing.
  dm.SaveDBKey(kPrize, std::to_string(iOverResultiRewardID) + "," + std::to_string(n));
  // Cleared only once result and prize are in place, because ZPRotate reads iOverResult when the
  // current turn ends.
  bFloat = false;
  if (LevelSceneUI* hud = LevelSceneUI::action)
    if (hud->LotterUIHongdian) hud->LotterUIHongdian->SetActive(false);
}

void LotteryPanel::RewardOver() {
  DataManager& dm = DataManager::Instance();
  int id = iOverResultiRewardID;
  int n = iOverResultiRewardCount * (dm.GetDBKey(kWatchAds, 0) == 1 ? 2 : 1);
  // A readable stored prize replaces both values, its amount already doubled; otherwise id and n
  // keep what was worked out above.
  lottery::ParsePrize(dm.GetDBKey(kPrize, std::string()), id, n);
  // Emptied before the grant, so the next opening does not grant it again.
  dm.SaveDBKey(kPrize, std::string());
  if (BaseUIAnimation* anim = BaseUIAnimation::action) anim->ShowProp({id}, {n}, gameObject());
  meta_grant::WheelGrant(id, n);
  Play("reward");
  dm.SaveDBKey(kWatchAds, 0);
  isgain = true;
  turning = false;
  StartRoutine(IECloseLotterUI());
}

engine::Routine LotteryPanel::IECloseLotterUI() {
  co_await engine::Wait(3.0);
  UI::Instance().ClosePanel(true, false);
}

void LotteryPanel::OnS_CloseButton() {
  if (!isgain) return;
  UI::Instance().ClosePanel(true, false);
}

void LotteryPanel::GrantPendingPrize() {
  DataManager& dm = DataManager::Instance();
  const std::string text = dm.GetDBKey(kPrize, std::string());
  if (text.empty()) return;
  // Emptied before parsing, so a damaged text is reported once and not at every opening.
  dm.SaveDBKey(kPrize, std::string());
  int id = 0, n = 0;
  if (!lottery::ParsePrize(text, id, n)) {
    engine::Log::Error("lottery: the stored prize \"" + text.substr(0, 32) + "\" is damaged");
    return;
  }
  engine::Log::Info("lottery: the prize of the interrupted spin is granted now");
  meta_grant::WheelGrant(id, n);
  // The granted amount already held the doubling, which is used up with it.
  dm.SaveDBKey(kWatchAds, 0);
}
