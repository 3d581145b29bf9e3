/*
 * Runs the HUD over the level map: lives, gold, the fold-out menu, the buttons that open panels,
 * the icons that fly to their counters and several countdowns. Start sets what is visible and
 * starts the countdown routines, while Update polls the back key, taps and the state of some
 * buttons. The countdowns work out the time left again about once a second instead of subtracting
 * from a counter. The HUD also starts when a level runs, so many methods ask LevelRuns() first and
 * then leave the map's widgets alone. The static action points to the current HUD, and the icon
 * routines look it up again after each wait.
 */
#include "map/LevelSceneUI.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/res/Instantiate.h"
#include "engine/res/Props.h"
#include "engine/services/Ads.h"
#include "engine/services/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetGeometry.h"
#include "foundation/ConfigTable.h"
#include "foundation/DBKey.h"
#include "foundation/DataManager.h"
#include "foundation/GameController.h"
#include "foundation/InitGame.h"
#include "foundation/Saturating.h"
#include "foundation/SceneUi.h"
#include "foundation/SoundController.h"
#include "foundation/UserManager.h"
#include "foundation/Util.h"
#include "level/LevelManager.h"
#include "map/MapController.h"
#include "map/MapRules.h"
#include "meta/GameActivity.h"
#include "meta/LotteryPanel.h"
#include "shop/PayManager.h"
#include "shop/ReadBuy.h"
#include "ui/BasePanel.h"
#include "ui/BaseUIAnimation.h"
#include "ui/UI.h"

namespace {
bool LevelRuns() {
  return DataManager::Instance().ChangeSceneType == EnumSceneType::GameScene;
}
// Accepts null, so callers can pass widgets that a layout does not have.
void Show(engine::GameObject* go, bool on) {
  if (go) go->SetActive(on);
}
void Interactable(engine::GameObject* go, bool on) {
  if (!go) return;
  if (auto* b = go->GetComponent<engine::Button>()) b->SetInteractable(on);
}
// A missing object or one without a Button counts as not interactable, so CheckLotteryTime starts
// no countdown for it.
bool IsInteractable(engine::GameObject* go) {
  auto* b = go ? go->GetComponent<engine::Button>() : nullptr;
  return b && b->interactable();
}
void Click() {
  if (SoundController* sound = SoundController::Sound) sound->playNow("button");
}
void Open(UIPanelType type) {
  MapController::OpenPanelIfBuilt(type);
}
// The panels the map's back key closes while one of them is open.
bool BackKeyCloses(UIPanelType t) {
  switch (t) {
    case UIPanelType::BuyGold:
    case UIPanelType::BuyLives:
    case UIPanelType::LoveSale:
    case UIPanelType::Challenge:
    case UIPanelType::Setting:
    case UIPanelType::AwardCatalogue:
    case UIPanelType::Lottery:
    case UIPanelType::Notice:
    case UIPanelType::Login:
    case UIPanelType::Sign:
    case UIPanelType::GameQuit:
    case UIPanelType::Play:
      return true;
    default:
      return false;
  }
}
}  // namespace

void LevelSceneUI::Awake() {
  action = this;
}

void LevelSceneUI::OnDestroy() {
  if (adListener_) engine::Ads::RemoveListener(adListener_);
  adListener_ = 0;
  // Cleared only while it still points to this HUD: a newer one may already have put itself there,
  // and must not be lost.
  if (action.get() == this) action.reset();
}

void LevelSceneUI::Deserialize(const engine::Props& p) {
  GoldGameParent = p.GetComponent<engine::Text>("GoldGameParent");
  addGold = p.GetObject("addGold");
  addStar = p.GetObject("addStar");
  SetBtn = p.GetObject("SetBtn");
}

void LevelSceneUI::Start() {
  action = this;
  DataManager& dm = DataManager::Instance();
  UserManager& um = UserManager::Instance();
  sTime = Util::GetNowTime_Day();
  for (engine::GameObject* go : {ChallengeBtn.get(), SaleBtn.get()}) Show(go, false);
  // The key contains the day, so a flag stored yesterday no longer hides the mark today.
  if (dm.GetDBKey("DB_GGQianDaoBooL" + sTime, 0) == 1) Show(SignHongdian, false);
  // The star total is rebuilt from the single levels only while the stored total is 0. With 3, 2
  // and 1 stars stored the total becomes 6. The clamp keeps the loop within 0 to iLevelMax
  // whatever pass level is stored, and the saturating sum cannot wrap round.
  if (dm.GetDBKey(DBKey::DB_AllLevelStar, 0) == 0) {
    int sum = 0;
    const int passed = std::clamp(um.iNowPassLevelID, 0, DataManager::iLevelMax);
    for (int n = 0; n <= passed; ++n) sum = SaturatingAdd(sum, dm.GetDBKey(DBKey::LevelStar(n), 0));
    dm.SaveDBKey(DBKey::DB_AllLevelStar, sum);
  }
  um.ClearBackSkill();
  if (!InitGame::isChina && dm.GetDBKey("DB_ChallengeOpen", 0) == 1) {
    Show(ChallengeBtn, true);
    ResChallenge();
  }
  if (!InitGame::isChina) {
    static const char* const kEntries[] = {"Cd-Key", "Mail", "Friend", "Setting"};
    for (size_t i = 0; i < SetText.size(); ++i)
      if (SetText[i]) SetText[i]->SetText(kEntries[i]);
  }
  Show(LotterUIHongdian, false);
  InitGame* init = InitGame::Action;
  // The map is refreshed only if an earlier HUD start has already set bFirstInLevelS. The flag is
  // set after this test, so the first start skips the refresh.
  if (MapController* map = MapController::controller; map && init && init->bFirstInLevelS)
    map->LevelMapUpdate();
  if (init) init->bFirstInLevelS = true;
  // The HUD's own rewarded-video subscription (dropped with the HUD).
  adListener_ = int(engine::Ads::AddCompletedListener(
      [self = engine::Ref<LevelSceneUI>(this)](const std::string&, const std::string&) {
        if (self) self->OnRewardedVideoDone(true);
      },
      this));
  const bool level = LevelRuns();
  Show(TopPanel, !level);
  if (level) Show(SaleBtn, false);
  // OpenBtn decides by this flag alone whether to open or close, so it must agree with ExtendObj
  // and MaskBg, which are hidden just below.
  bLevelOpenBtn = false;
  action = this;
  for (engine::GameObject* go : {addGold.get(), SetBtn.get(), ParentLeft.get(), ParentRight.get()})
    Show(go, !level);
  Show(addStar, false);
  Show(ExtendObj, false);
  Show(MaskBg, false);
  RefreshUI();
  Show(SettingBtn, !level);
  if (BangStar) SetNumber(BangStar, dm.GetDBKey(DBKey::DB_AllLevelStar, 0));
  StartLivesDisplay();
  StartChina();
  FitTopPanel();
  // Must come before LoadAdNeedTime, which shows this button again if there is still time to wait
  // for the next video.
  Show(freeBtn1, false);
  LoadAdNeedTime();
  if (dm.b_isGoolge && GoogleLibaoBtn && dm.XingHuoDong) CheckLBTime();
  CheckLotteryTime();
  loadActivity();
  if (GameController* gc = GameController::Instance; gc && gc->launchType == 2) gc->launchType = 3;
}

void LevelSceneUI::FitTopPanel() {
  if (!TopPanel) return;
  auto* strip = dynamic_cast<engine::RectTransform*>(TopPanel->transform());
  auto* hud = dynamic_cast<engine::RectTransform*>(transform());
  if (!strip || !hud) return;
  // The layout is brought up to date first, since the HUD's width is read right after it. The
  // strip only ever shrinks: at half the design width the scale is 0.5, at the design width or
  // more it is 1. A width of 0 also gives 1, so the strip does not vanish.
  engine::Canvas::UpdateAllLayouts();
  const float width = hud->rect().width;
  const float scale = width > 0 ? std::min(1.0f, width / BasePanel::kDesignWidth) : 1.0f;
  strip->SetLocalScale({scale, scale, 1});
}

// Starts one of two loops that hand over to each other: UpdateLoveInfinite while unlimited lives
// last, UpdateViewLove otherwise. With unlimited time and full lives it starts the second, which
// changes over on its first pass.
void LevelSceneUI::StartLivesDisplay() {
  UserManager& um = UserManager::Instance();
  Show(LoveInfiniteTimeObj, false);
  Show(LoveTimeObj, false);
  if (um.getLoveInfinite() > 0 && um.getPower() < DataManager::Instance().iLoveMaxAll) {
    Show(addStar, false);
    LoadLoveInfiniteTime();
    StartRoutine(UpdateLoveInfinite());
    return;
  }
  LoadLove();
  CalcTime();
  LoadTime();
  StartRoutine(UpdateViewLove());
}

// ---- lives ------------------------------------------------------------------------------------

void LevelSceneUI::CalcTime() {
  // Lives are worked out from one stored stamp, DB_FullLoveTime, the moment when all of them are
  // back. With a maximum of 5, a period of 1800 s and 4000 s to go, 3 lives are missing: the count
  // becomes 2 and iRtime 400, the seconds until the next life. Time spent away from the map
  // therefore counts too.
  DataManager& dm = DataManager::Instance();
  const int max = dm.iLoveMaxAll;
  const int period = LevelManager::Instance().ResTime;
  const int count = dm.GetDBKey(DBKey::DB_LoveCount, 0);
  if (count >= max) {
    iRtime = 0;
    dm.SaveDBKey(DBKey::DB_FullLoveTime, 0);
    return;
  }
  const int now = Util::GetNowTime();
  const int full = dm.GetDBKey(DBKey::DB_FullLoveTime, 0);
  // The stamp has passed, so all lives are back. A stamp of 0 takes this road too, which fills a
  // count below the maximum that has no stamp. iRtime is cleared by the next call, which finds the
  // count full.
  if (full < now) {
    dm.SaveDBKey(DBKey::DB_LoveCount, max);
    dm.SaveDBKey(DBKey::DB_FullLoveTime, 0);
    return;
  }
  // 64 bits, so that neither the difference nor the rounding up below can overflow.
  int64_t r = int64_t(full) - now;
  int64_t missing = 1;
  if (period > 0 && r > period) {  // a period of 0 or less would never end the count
    // Rounds up, as a period that has begun still stands for a missing life. Taking off the full
    // periods leaves 1 to period seconds in r.
    missing = (r + period - 1) / period;
    r -= (missing - 1) * int64_t(period);
  }
  iRtime = static_cast<int>(r);
  // A clock set back can make more lives missing than there are: the count stays at 0 and
  // the time stamp is kept, so it comes right once the clock does.
  dm.SaveDBKey(DBKey::DB_LoveCount, static_cast<int>(std::max<int64_t>(0, max - missing)));
}

void LevelSceneUI::LoadLove() {
  if (!LoveText || LevelRuns()) return;
  LoveText->SetText(
      std::to_string(std::max(0, DataManager::Instance().GetDBKey(DBKey::DB_LoveCount, 0))));
}

void LevelSceneUI::LoadTime() {
  if (TimeFull) TimeFull->gameObject()->SetActive(false);
  if (Time0) Time0->gameObject()->SetActive(false);
  if (iRtime >= 1 && Time0) Time0->SetText(map_rules::MinutesSeconds(iRtime));
}

void LevelSceneUI::LoadLoveInfiniteTime() {
  if (!LoveInfiniteTimeObj) return;
  engine::Transform* child = LoveInfiniteTimeObj->transform()->Find("Time");
  auto* text = child ? child->gameObject()->GetComponent<engine::Text>() : nullptr;
  if (text)
    text->SetText(map_rules::HoursMinutesSeconds(UserManager::Instance().getLoveInfinite()));
}

engine::Routine LevelSceneUI::UpdateViewLove() {
  for (;;) {
    // CalcTime comes first because it stores the count that LoadLove shows and sets the iRtime
    // that LoadTime reads.
    CalcTime();
    LoadTime();
    LoadLove();
    Show(LoveInfiniteTimeObj, false);
    Show(LoveTimeObj, false);
    // This loop ends as it starts the other one, so the two do not run side by side.
    // UpdateLoveInfinite does the same in return.
    if (UserManager::Instance().getLoveInfinite() > 0) {
      StartRoutine(UpdateLoveInfinite());
      co_return;
    }
    co_await engine::Wait(1.0);
  }
}

engine::Routine LevelSceneUI::UpdateLoveInfinite() {
  // The stored count is not advanced here. When unlimited time runs out, the first pass of
  // UpdateViewLove catches up from the stamp.
  for (;;) {
    LoadLoveInfiniteTime();
    Show(LoveInfiniteTimeObj, false);
    Show(LoveTimeObj, false);
    if (UserManager::Instance().getLoveInfinite() <= 0) {
      StartRoutine(UpdateViewLove());
      co_return;
    }
    co_await engine::Wait(1.0);
  }
}

// ---- counters ---------------------------------------------------------------------------------

void LevelSceneUI::SetNumber(engine::Text* label, int value) {
  if (LevelRuns() || !label) return;
  label->SetText(std::to_string(value));
}

void LevelSceneUI::RefreshUI() {
  if (LevelRuns()) return;
  UserManager& um = UserManager::Instance();
  // Sets the shown gold at once, without counting up. iNowGold is set as well, since UpdateGold
  // starts counting from it.
  iNowGold = um.getGold();
  SetNumber(GoldGameParent, iNowGold);
  if (addStar && (um.getLoveInfinite() > 0 || um.getPower() >= DataManager::Instance().iLoveMaxAll))
    addStar->SetActive(false);
}

// Writes the label but leaves iNowGold alone, so a later UpdateGold still counts up from the older
// amount.
void LevelSceneUI::ResEn() {
  if (LevelRuns()) return;
  SetNumber(GoldGameParent, UserManager::Instance().getGold());
}

void LevelSceneUI::ShowViewUI() {
  if (LevelRuns()) return;
  for (engine::GameObject* node : {addGold.get(), addStar.get(), SetBtn.get()})
    if (node)
      if (auto* button = node->GetComponent<engine::Button>()) button->SetEnabled(true);
}

// The value is used as a step in coins, not as a percentage. It is raised to at least 1, because a
// step of 0 would keep the first loop of UpdateGold from ending. A call during a running count is
// dropped.
void LevelSceneUI::IEUpdateGold(int iPercentage) {
  if (isUpdate) return;
  StartRoutine(UpdateGold(std::max(iPercentage, 1)));
}

void LevelSceneUI::ShowGoldStep(int value) {
  SetNumber(GoldGameParent, value);
  // Follows each value shown, which lets the second loop of UpdateGold go on where the first one
  // stopped.
  iNowGold = value;
  if (SoundController* sound = SoundController::Sound) sound->play("ui_shop_buy", 100);
}

engine::Routine LevelSceneUI::UpdateGold(int step) {
  // Counts in large steps first, then in ones. From 100 to 125 with a step of 10, the first loop
  // shows 100, 110 and 120, and the second goes from 120 to 125. The target is read once, so gold
  // that arrives during the count is not included. If the gold has dropped, both loops are skipped
  // and only iNowGold changes.
  const int gold = UserManager::Instance().getGold();
  for (int j = iNowGold; j <= gold; j += step) {
    isUpdate = true;
    co_await engine::Wait(0.001);
    ShowGoldStep(j);
  }
  for (int i = iNowGold; i <= gold; ++i) {
    isUpdate = true;
    co_await engine::Wait(0.001);
    ShowGoldStep(i);
  }
  iNowGold = gold;
  co_await engine::NextFrame();
  // Released one frame after the last step; until then IEUpdateGold refuses a new count, so two of
  // them cannot fight over the label.
  isUpdate = false;
}

void LevelSceneUI::ShowMapRewardTip1() {
  if (!MapRewardTip1) return;
  MapRewardTip1->SetActive(true);
  DataManager& dm = DataManager::Instance();
  // The same number picks the picture and the text: 12 gives "boosters_icon_12" and
  // "SkillOpenRemark12". If no sprite is found, the image keeps the one it has.
  const std::string id = std::to_string(dm.iClickRewardBtnLVID);
  if (MapRewardTipImg)
    if (auto sprite = Util::GetResourcesSprite("Img/ShowIcon/boosters_icon_" + id, 284, 200))
      MapRewardTipImg->SetSprite(sprite);
  if (MapRewardTipText) {
    const engine::Color c =
        dm.LanguageColor.size() > 3 ? dm.LanguageColor[3] : engine::Color::white();
    // A failing text is only logged, so that the routine that hides the tip is still started.
    try {
      dm.SetLanguageFont(MapRewardTipText, c, c, 0, "SkillOpenRemark" + id, "Public");
    } catch (const std::exception& e) {
      engine::Log::Error(std::string("UI error :") + e.what());
    }
  }
  StartRoutine(HideTipLater());
}

engine::Routine LevelSceneUI::HideTipLater() {
  co_await engine::Wait(2.0);
  Show(MapRewardTip1, false);
}

// ---- flying icons -----------------------------------------------------------------------------

namespace {
// Makes an icon at a local position under the HUD, then moves it into `group` keeping its place.
engine::GameObject* MakeIcon(engine::GameObject* (*make)(engine::Transform*), LevelSceneUI* hud,
                             engine::GameObject* group, engine::Vector2 local) {
  // Null comes back when there is no maker, no HUD or no icon made, so callers test the result
  // before they animate it.
  if (!make || !hud) return nullptr;
  engine::GameObject* icon = make(hud->transform());
  if (!icon) return nullptr;
  // A widget is placed by its anchored position and any other node by its local position. This
  // happens under the HUD, before the change of parent, so the given point is in the HUD's space
  // and not in the group's.
  if (auto* rt = dynamic_cast<engine::RectTransform*>(icon->transform()))
    rt->SetAnchoredPosition(local);
  else
    icon->transform()->SetLocalPosition({local.x, local.y, 0});
  if (group) icon->transform()->SetParent(group->transform(), true);
  ++LevelSceneUI::iconsMade;
  return icon;
}
// A target's place in the group's local space.
engine::Vector3 TargetIn(engine::GameObject* group, engine::GameObject* target) {
  // The icon is a child of the group by now, so the target's world position is converted into the
  // group's space. Without a group the target's own local position is used, and without a target
  // the origin.
  if (!target) return {};
  if (!group) return target->transform()->localPosition();
  return group->transform()->InverseTransformPoint(target->transform()->position());
}
}  // namespace

engine::Routine LevelSceneUI::CreateGoldIcon(int iGold) {
  co_await engine::Wait(0.001);
  const map_rules::GoldCoins c = map_rules::CoinsFor(iGold);
  if (LevelRuns()) co_return;
  for (int made = 0; made < c.coins; ++made) {
    // Looked up on every pass because the HUD can be destroyed during the frame waited for below;
    // a pointer kept from before the wait could be dangling.
    LevelSceneUI* hud = action.get();
    if (!hud) co_return;  // the HUD is gone with its scene
    const float r = float(c.spread);
    // The coins start scattered in a square around (200, 150): a spread of 50 gives x from 150 to
    // 250 and y from 100 to 200.
    const engine::Vector2 p{engine::Random::Range(200 - r, 200 + r),
                            engine::Random::Range(150 - r, 150 + r)};
    engine::GameObject* coin = MakeIcon(hud->PayCreateGoldIcon, hud, hud->ParentRight, p);
    if (coin && BaseUIAnimation::action)
      BaseUIAnimation::action->GoldAnimation(coin, TargetIn(hud->ParentRight, hud->GoldIcon),
                                             c.step);
    co_await engine::NextFrame();
  }
}

engine::Routine LevelSceneUI::CreateLiveIcon(int iLive) {
  co_await engine::Wait(0.001);
  // The loop makes five hearts whatever the amount, and each carries a fifth of it as its step: 5
  // lives give a step of 1, 25 give 5. The division drops the remainder, so 7 also gives 1. Only
  // an amount of exactly 5 uses the narrower scatter.
  const float r = iLive == 5 ? 100.0f : 300.0f;
  const int step = iLive / 5;
  if (LevelRuns()) co_return;
  for (int made = 0; made < 5; ++made) {
    LevelSceneUI* hud = action.get();
    if (!hud) co_return;
    const engine::Vector2 p{engine::Random::Range(-150 - r, -150 + r),
                            engine::Random::Range(150 - r, 150 + r)};
    engine::GameObject* heart = MakeIcon(hud->LiveIcon1, hud, hud->ParentLeft, p);
    if (heart && BaseUIAnimation::action)
      BaseUIAnimation::action->LiveAnimation(heart, TargetIn(hud->ParentLeft, hud->LiveIcon), step);
    co_await engine::NextFrame();
  }
}

engine::Routine LevelSceneUI::CreateStary(int, engine::Vector2 weizhi) {
  co_await engine::Wait(0.001);
  if (LevelRuns()) co_return;
  LevelSceneUI* hud = action.get();
  if (!hud || !hud->staIcon) co_return;
  // staIcon is both the pattern for the copy and the place it flies to. The copy starts at weizhi,
  // and its step is fixed at 1; the first argument is not used.
  engine::GameObject* star = engine::Instantiate(hud->staIcon.get(), hud->transform());
  if (auto* rt = dynamic_cast<engine::RectTransform*>(star->transform()))
    rt->SetAnchoredPosition(weizhi);
  if (hud->ParentstaIcon) star->transform()->SetParent(hud->ParentstaIcon->transform(), true);
  ++iconsMade;
  if (BaseUIAnimation::action)
    BaseUIAnimation::action->LiveAnimation(star, TargetIn(hud->ParentstaIcon, hud->staIcon), 1);
}

// ---- buttons ----------------------------------------------------------------------------------

engine::Routine LevelSceneUI::PressDelay(void (LevelSceneUI::*then)()) {
  // Leaves the button time for its press animation before the chosen method runs.
  co_await engine::Wait(DataManager::btnAnimationTime);
  (this->*then)();
}

void LevelSceneUI::CloseMenu() {
  // OpenBtn toggles, so without this test the call would open a closed menu.
  if (bLevelOpenBtn) OpenBtn();
}

void LevelSceneUI::OpenShop() {
  Click();
  Open(UIPanelType::BuyGold);
}

void LevelSceneUI::OpenBuyGoldUI() {
  DataManager::Instance().OpenUILive_Money = true;
  Click();
  StartRoutine(PressDelay(&LevelSceneUI::OpenShopAfterDelay));
}

void LevelSceneUI::OpenBuyLivesUI() {
  DataManager::Instance().OpenUILive_Money = true;
  Click();
  Open(InitGame::isChina ? UIPanelType::BuyLivesChina : UIPanelType::BuyLives);
}

void LevelSceneUI::OpenLotteryUI() {
  Click();
  Open(UIPanelType::Lottery);
}

void LevelSceneUI::OpenChallenge() {
  Click();
  Open(UIPanelType::Challenge);
}

void LevelSceneUI::OpenAwardCatalogueUI() {
  Click();
  Open(UIPanelType::AwardCatalogue);
}

void LevelSceneUI::OpenSignBtnUI() {
  if (InitGame::isChina) return;
  Click();
  StartRoutine(PressDelay(&LevelSceneUI::OpenSignAfterDelay));
}

void LevelSceneUI::OpenSettingUI() {
  StartRoutine(PressDelay(&LevelSceneUI::OpenSettingAfterDelay));
}

void LevelSceneUI::ClickOpenCdKeyUI() {
  StartRoutine(PressDelay(&LevelSceneUI::OpenCdKeyAfterDelay));
}

void LevelSceneUI::OpenMessageUI() {
  if (InitGame::isChina) Open(UIPanelType::BeiBao);
  CloseMenu();
  if (DataManager::Instance().b_isGoolge) Open(UIPanelType::Message);
}

void LevelSceneUI::OpenInvitesUI() {
  if (InitGame::isChina) {
    Open(UIPanelType::BuyChina);
    return;
  }
  // The menu folds after the press delay, while the friends page is asked for at once.
  StartRoutine(PressDelay(&LevelSceneUI::CloseMenu));
  // The menu's "Friend" entry shows the friends page, which says how friends would join.
  Open(UIPanelType::Friends);
}

void LevelSceneUI::OpenSaleUI() {
  if (!DataManager::bClick) return;
  if (BaseUIAnimation::action && SaleBtn) BaseUIAnimation::action->ClickButton(SaleBtn);
  // The events' own pop-ups are not in this build yet: the gold shop sells their packs.
  engine::Log::Info("map: the timed sale pop-up is not in this build yet; the gold shop opens");
  Open(UIPanelType::BuyGold);
}

void LevelSceneUI::OpenGoogleLB() {
  Open(UIPanelType::BuyCoinCarnal);
}

void LevelSceneUI::OpenShopAfterDelay() {
  if (InitGame::isChina) OpenBuyChinaAfterDelay();
  if (DataManager::Instance().b_isGoolge) Open(UIPanelType::BuyGold);
}
void LevelSceneUI::OpenSignAfterDelay() {
  Open(UIPanelType::Sign);
}
void LevelSceneUI::OpenSettingAfterDelay() {
  CloseMenu();
  Open(UIPanelType::Setting);
}
void LevelSceneUI::OpenCdKeyAfterDelay() {
  CloseMenu();
  Open(InitGame::isChina ? UIPanelType::CdKey2 : UIPanelType::CdKey);
}

void LevelSceneUI::OpenBtn() {
  DataManager& dm = DataManager::Instance();
  const int last = dm.GetDBKey("DB_OpenBtn1", 0);
  const int now = Util::GetNowTime_FF();
  // The time of the last accepted tap is kept in the store, so the spacing also holds across a new
  // HUD. A refused tap returns before the save and does not lengthen the wait.
  if (!map_rules::MenuTapAccepted(last, now)) return;
  if (Opening) return;
  Opening = true;
  // The menu node, the button's sprite, the flag and the mask change together; TapOutsideMenu and
  // CloseMenu rely on the flag matching what is on screen.
  const bool open = bLevelOpenBtn;
  dm.SaveDBKey("DB_OpenBtn1", now);
  // Sprite 0 belongs to the open menu and sprite 1 to the closed one. A missing button or sprite
  // leaves the picture as it is.
  auto setSprite = [this](int i) {
    if (!SetBtn || !SetBtnSprite[size_t(i)]) return;
    if (auto* img = SetBtn->GetComponent<engine::Image>()) img->SetSprite(SetBtnSprite[size_t(i)]);
  };
  if (open) {
    if (BaseUIAnimation::action) BaseUIAnimation::action->LevelHideBtn(ExtendObj);
    Show(ExtendObj, false);
    setSprite(1);
    bLevelOpenBtn = false;
    Show(MaskBg, false);
  } else {
    if (BaseUIAnimation::action) BaseUIAnimation::action->LevelOpenBtn(ExtendObj);
    Show(ExtendObj, true);
    setSprite(0);
    bLevelOpenBtn = true;
    Show(MaskBg, true);
  }
  Opening = false;
}

void LevelSceneUI::SETMAP() {
  if (MapController* map = MapController::controller) map->GoToMyLevel();
}

bool LevelSceneUI::BackKey() {
  // One press does one thing, in this order: it closes the ReadBuy offer, else a panel listed in
  // BackKeyCloses, else it asks for the quit panel. Panels not on that list are passed over, so a
  // new panel type has to be added there to react to the key.
  if (ReadBuy* offer = ReadBuy::action.get()) {
    offer->CloseUI(false);
    return true;
  }
  UI& ui = UI::Instance();
  for (BasePanel* p : ui.Panels())
    if (p && BackKeyCloses(p->GetUIPanelType())) {
      // The lottery refuses to close from Stop to its prize, for the back key too.
      if (LotteryPanel* lottery = LotteryPanel::panel.get(); lottery && p == lottery) {
        lottery->OnS_CloseButton();
        return true;
      }
      ui.ClosePanel(true, false);
      return true;
    }
  Open(UIPanelType::GameQuit);
  return true;
}

void LevelSceneUI::TapOutsideMenu() {
  // Acts only in the frame in which the button goes down and while the menu is open.
  if (!bLevelOpenBtn || !engine::Input::GetMouseButtonDown(0)) return;
  const engine::Vector3 p = engine::Input::mousePosition();
  // The menu and its button take their own taps; anything else closes the menu.
  for (engine::GameObject* inside : {ExtendObj.get(), SetBtn.get()}) {
    if (!inside || !inside->activeInHierarchy()) continue;
    auto* rt = dynamic_cast<engine::RectTransform*>(inside->transform());
    if (rt && engine::WidgetGeometry::Contains(rt, {p.x, p.y})) return;
  }
  // The flag was tested above, so this toggle can only close the menu. OpenBtn may still refuse it
  // if it follows the last accepted tap too soon.
  OpenBtn();
}

void LevelSceneUI::Update() {
  // The button that leads back to the player's level appears once the map is scrolled 500 units or
  // more away from it, in either direction: 499 hides it, 500 shows it. SetActive is called only
  // when the state changes, not on every frame.
  if (MapController* map = MapController::controller; map && SetMapTopBtn && map->MapScrollView) {
    const float away =
        std::fabs(map->MyLevelContentY(false) - map->MapScrollView->anchoredPosition().y);
    const bool show = away >= 500;
    if (SetMapTopBtn->activeSelf() != show) SetMapTopBtn->SetActive(show);
  }
  if (freebtn && freebtn->activeSelf()) {
    const double now = engine::Time::time();
    // Asks whether a video is ready only once per delayTime, not on every frame. The button works
    // only if a video is ready and iTimeOut says the wait is over.
    if (now - hasVideoTime > delayTime) {
      hasVideoTime = now;
      Interactable(freebtn, iTimeOut && engine::Ads::IsRewardedVideoReady());
    }
  }
  if (LevelRuns()) return;
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape) ||
      engine::Input::GetKeyDown(engine::KeyCode::F)) {
    BackKey();
    // Ends the frame here, so that a tap in the same frame does not also act on whatever the back
    // key has just changed.
    return;
  }
  TapOutsideMenu();
  TapHitObjects();
  HideLibaoWhileHuoDong();
}

// ---- timers -----------------------------------------------------------------------------------

void LevelSceneUI::CheckLotteryTime() {
  // A stored 0 means there is nothing to wait for. LotteryCountdown disables the button while it
  // runs, so the test for an interactable button also keeps a second countdown from starting.
  const int n = DataManager::Instance().GetDBKey("DB_Lottey_NextTime", 0);
  if (n != 0 && n - Util::GetNowTime() > 0 && IsInteractable(LotterUIBtn))
    StartRoutine(LotteryCountdown());
}

engine::Routine LevelSceneUI::LotteryCountdown() {
  if (LotterTimeText) LotterTimeText->gameObject()->SetActive(true);
  Interactable(LotterUIBtn, false);
  const int n = DataManager::Instance().GetDBKey("DB_Lottey_NextTime", 0);
  for (;;) {
    // Measured against the clock on every pass, so slow frames or a pause do not make the
    // countdown lag behind.
    const int r = n - Util::GetNowTime();
    if (r <= 0) {
      if (LotterTimeText) LotterTimeText->gameObject()->SetActive(false);
      Interactable(LotterUIBtn, true);
      co_return;
    }
    if (LotterTimeText) LotterTimeText->SetText(map_rules::MinutesSeconds(r));
    co_await engine::Wait(1.0);
  }
}

// Swaps two buttons: freebtn when a video may be watched now, freeBtn1 with the time while the
// player has to wait. The countdown is started only in the second case and swaps them back when it
// ends.
void LevelSceneUI::LoadAdNeedTime() {
  const int t = UserManager::Instance().GetAdNeedTime();
  if (t <= 0) {
    Show(freebtn, true);
    Show(freeBtn1, false);
    if (timetext) timetext->gameObject()->SetActive(false);
    return;
  }
  Show(freebtn, false);
  Show(freeBtn1, true);
  if (timetext) timetext->gameObject()->SetActive(true);
  StartRoutine(FreeVideoCountdown());
}

engine::Routine LevelSceneUI::FreeVideoCountdown() {
  for (bool first = true;; first = false) {
    // The first pass leaves iTimeOut as it was; from the second on it is false until the wait
    // ends, which keeps Update from enabling freebtn.
    if (!first) iTimeOut = false;
    const int t = UserManager::Instance().GetAdNeedTime();
    // Ends only below 0, so a remaining time of 0 is still shown for one more pass.
    if (t < 0) {
      iTimeOut = true;
      Show(freebtn, true);
      Show(freeBtn1, false);
      if (timetext) timetext->gameObject()->SetActive(false);
      co_return;
    }
    Interactable(freeBtn1, false);
    if (timetext) timetext->SetText(map_rules::MinutesSeconds(t));
    co_await engine::Wait(1.0);
  }
}

void LevelSceneUI::OpenAdFree() {
  if (!engine::Ads::IsRewardedVideoReady()) return;
  // Set before the video is shown, so that the completion callback can tell that this HUD asked
  // for it.
  indexads = 1;
  engine::Ads::ShowRewardedVideo("AdFree");
}

void LevelSceneUI::OnRewardedVideoDone(bool) {
  // The listener is registered for completed videos in general, so those not started by OpenAdFree
  // are ignored here. Clearing the mark before the reward call lets one request pay only once.
  if (indexads != 1) return;
  indexads = 0;
  Interactable(freebtn, false);
  if (PayManager* pay = PayManager::pay.get()) pay->VideoCallBack("AdFree");
  // Comes after the reward call, so the buttons show the waiting time as it stands then.
  LoadAdNeedTime();
}

void LevelSceneUI::ResChallenge() {
  // Works on ChallengeBtn_, a different field from the ChallengeBtn that Start shows. It becomes
  // visible if at least one of the three stored challenges has reached its target: with a "number"
  // of 10, progress of 10 is enough and 9 is not.
  if (!ChallengeBtn_) return;
  DataManager& dm = DataManager::Instance();
  bool due = false;
  for (int i = 1; i <= 3 && !due; ++i) {
    const int id = dm.GetDBKey("DB_ChallengeID" + std::to_string(i), 0);
    // Empty slots, unknown ids and rows without the two fields are skipped, and the search goes on
    // with the next slot.
    if (id <= 0) continue;
    const ConfigTable::Row* row = dm.dDataChallenge.Find(std::to_string(id));
    if (!row) continue;
    const std::string* key = row->Find("titlekey");
    const std::string* number = row->Find("number");
    if (!key || !number) continue;
    // A value that cannot be read throws; the slot then counts as not reached and the others are
    // still checked.
    try {
      due = dm.getChallenge(*key, id) >= ConfigTable::ToInt(*number);
    } catch (const std::exception&) {
    }
  }
  ChallengeBtn_->SetActive(due);
}

void LevelSceneUI::loadActivity() {
  GameActivity* a = GameActivity::activity;
  // Without a GameActivity the id is 0 and the range test returns, so a is not null from there on.
  const int id = a ? a->iNowActivity : 0;
  if (id < 1 || id > 5 || !SaleBtn) return;
  if (a->SecondsLeft() <= 0) {
    CloseActivity();
    return;
  }
  const ConfigTable::Row* row = DataManager::Instance().dDataActivity.Find(std::to_string(id));
  const std::string* push = row ? row->Find("pushcondition") : nullptr;
  // The condition is searched as plain text. A missing row or field falls back to the ordinary
  // icon.
  const bool alternative = push && push->find("80") != std::string::npos;
  if (engine::Transform* icon = SaleBtn->transform()->Find("icon"))
    if (auto* img = icon->gameObject()->GetComponent<engine::Image>())
      if (auto sprite = Util::GetResourcesSprite(
              alternative ? "UI/Meta/event_sale80" : "UI/Meta/event_sale", 0, 0))
        img->SetSprite(sprite);
  Show(SaleBtn, true);
  if (!LevelRuns()) StartRoutine(ActivityCountdown());
}

engine::Routine LevelSceneUI::ActivityCountdown() {
  for (;;) {
    // Fetched again each second: if the activity object has gone in the meantime, this counts as
    // no time left and the button is closed.
    GameActivity* a = GameActivity::activity;
    const int left = a ? a->SecondsLeft() : 0;
    if (left <= 0) {
      CloseActivity();
      co_return;
    }
    if (SaleTimeText) SaleTimeText->SetText(map_rules::HoursMinutesSeconds(left));
    co_await engine::Wait(1.0);
  }
}

void LevelSceneUI::CloseActivity() {
  // With the id at 0, a later loadActivity returns at its range test and does not bring the button
  // back.
  if (GameActivity* a = GameActivity::activity) a->iNowActivity = 0;
  Show(SaleBtn, false);
}
