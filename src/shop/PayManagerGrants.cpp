// What a completed purchase, a row sold for gold or a reward item id grants.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "foundation/ConfigTable.h"
#include "foundation/DBKey.h"
#include "foundation/DataManager.h"
#include "foundation/GameController.h"
#include "foundation/InitGame.h"
#include "foundation/SoundController.h"
#include "foundation/UserManager.h"
#include "foundation/Util.h"
#include "hud/GamePanelUI.h"
#include "map/LevelSceneUI.h"
#include "map/MapController.h"
#include "meta/GameActivity.h"
#include "shop/PayManager.h"
#include "shop/ProductRow.h"
#include "shop/ShopHooks.h"
#include "ui/BaseUIAnimation.h"
#include "ui/CoroutineController.h"
#include "ui/UI.h"
#include "ui/UIManager.h"

namespace {

DataManager& dm() {
  return DataManager::Instance();
}
UserManager& um() {
  return UserManager::Instance();
}

bool OnMap() {
  return dm().ChangeSceneType == EnumSceneType::LevelScene;
}
bool InLevel() {
  return dm().ChangeSceneType == EnumSceneType::GameScene;
}

void RefreshMapHud() {
  if (LevelSceneUI::action) LevelSceneUI::action->RefreshUI();
}

// Both lists run in parallel: entry i of counts belongs to item id i of types. This only displays,
// so callers must have credited the player already; without a live BaseUIAnimation the display is
// skipped and the grant stands.
void Show(const std::vector<int>& types, const std::vector<int>& counts,
          engine::GameObject* parent = nullptr) {
  if (types.empty()) return;
  if (BaseUIAnimation* anim = BaseUIAnimation::action.get()) anim->ShowProp(types, counts, parent);
}

// A key that was never stored counts as 0, so the first call stores delta itself.
void AddInt(const std::string& key, int delta) {
  dm().SaveDBKey(key, dm().GetDBKey(key, 0) + delta);
}

// The grant table of a product: "PayGoldChina" in the China edition (for its rows), else
// "PayGold".
const ConfigTable& GrantTable(std::string_view id) {
  // A China id without a row in "PayGoldChina" falls through to "PayGold" instead of failing.
  if (InitGame::isChina && dm().dDataPayGoldChina.Contains(id)) return dm().dDataPayGoldChina;
  return dm().dDataPayGold;
}

// An empty result means the failure is already logged, so callers just return false.
std::optional<ProductRow> ReadOrLog(const ConfigTable& table, std::string_view id) {
  std::string error;
  auto row = ReadProductRow(table, id, &error);
  if (!row) engine::Log::Error("purchase grant failed: " + std::string(id) + ": " + error);
  return row;
}

// The routine is handed to the CoroutineController, not started on this component.
void StartOnHost(engine::Routine routine) {
  CoroutineController::Instance()->StartRoutine(std::move(routine));
}

}  // namespace

// Runs in a fixed order: read the rows, update the purchase statistics, handle the ids with their
// own grant (which return early), then the row's items and gold, the purchase flags and finally
// the event. Ids that return early never reach the shared flags such as "db_BuyOneUp" and
// "db_ADFree".
bool PayManager::ResultPay(std::string_view productId) {
  const std::string id(productId);
  // The whole row is read first: a row that does not parse grants nothing at all.
  const auto price = ReadOrLog(dm().dDataPayGold, id);
  if (!price) return false;
  const auto row = ReadOrLog(GrantTable(id), id);
  if (!row) return false;

  const std::string day = Util::GetNowTime_Day();
  // The day is part of the key, so each day has its own running total: purchases of 1.99 and 4.99
  // on one day leave about 6.98.
  dm().SaveDBKey("FB_buyprice" + day, dm().GetDBKey("FB_buyprice" + day, 0.0f) + price->money);
  AddInt("FB_buynum", 1);

  // Leaves after the statistics but before any panel is closed or "PayKeyLog" is written.
  if (dm().b_isIOS && id == "Over") {
    if (dm().payLoadingShow) dm().payLoadingShow = false;
    return true;
  }
  if (UI::Instance().GetUICount() > 0) UI::Instance().ClosePanel(true, false);
  dm().SaveDBKey("PayKeyLog" + id, 1);

  if (id == "VIP") {
    SaveVIPNow();
    return true;
  }
  if (id == "FruvelleGoogle_Adsfree") {
    dm().SaveDBKey("db_ADHGFree", 1);
    return true;
  }
  if (id == "Fruvelle_BUYLB10") {
    OPenVIPCN();
    dm().bvipcn = true;
    dm().bBuyok = true;
    // The display list and the grants below are separate and must be kept in step: 6 is the 66000
    // passed to AddcnGb, and 3, 4 and 1 are one brush, dropper and spoon.
    Show({6, 3, 4, 1}, {66000, 1, 1, 1});
    um().AddcnGb(66000);
    um().SendRewardSkill(0, 1, Put_SkillType::skill_brush);
    um().SendRewardSkill(0, 1, Put_SkillType::skill_dropper);
    um().SendRewardSkill(0, 1, Put_SkillType::skill_spoon);
    if (InitGame::isChina && LevelSceneUI::action) MapController::checkVipStateCN();
    return true;
  }

  // All six packs share one flag, so only the first purchase among them is doubled. With 60 gold
  // in the row, 60 is granted here and 60 again by the shared GrantGold below; a later pack finds
  // the flag at 1 and gives 60.
  if (InitGame::isChina) {
    static const char* const kGemPacks[] = {"Fruvelle_1", "Fruvelle_2", "Fruvelle_3",
                                            "Fruvelle_4", "Fruvelle_5", "Fruvelle_6"};
    for (const char* pack : kGemPacks)
      if (id == pack && dm().GetDBKey("DBbFirstBuy", 0) == 0) {
        GrantGold(*row);  // the first gem pack gives its gold twice
        dm().SaveDBKey("DBbFirstBuy", 1);
      }
  }

  if (SoundController* sound = SoundController::Sound) sound->playNow("ui_shop_buy");
  // The row is already parsed, so GrantRow is called directly instead of PayGive, which would read
  // it again.
  GrantRow(*row);
  GrantGold(*row);

  // The prefix is 23 characters long, so index 23 is the last digit: "FruvelleGoogleCoinsDay03"
  // counts, while a longer id or a final 6 does not.
  if (id.rfind("FruvelleGoogleCoinsDay0", 0) == 0 && id.size() == 24 && id[23] >= '0' &&
      id[23] <= '5')
    AddInt("DB_huoDongCount", 1);
  if (id == "FruvelleGoogle_SugarGift") AddInt("DB_FruvelleGoogle_SugarGift", 1);
  if (id == "FruvelleGoogleHour") Show({14}, {1});
  // These six boosters come from the code, on top of whatever the row's own columns granted.
  if (id == "Fruvelle_499_022") {
    Show({3, 4, 5}, {2, 2, 2});
    um().SendRewardSkill(0, 2, Put_SkillType::skill_brush);
    um().SendRewardSkill(0, 2, Put_SkillType::skill_dropper);
    um().SendRewardSkill(0, 2, Put_SkillType::skill_cream);
  }
  dm().SaveDBKey("db_BuyOneUp", 1);
  dm().SaveDBKey("db_ADFree", 1);
  // For example, "Fruvelle_499_01" raises "db_BuyGold499" by one.
  for (const char* n : {"199", "499", "999", "1999", "4999", "9999"})
    if (id == std::string("Fruvelle_") + n + "_01") AddInt(std::string("db_BuyGold") + n, 1);
  if (InitGame::isChina) return true;

  if (row->activity >= 1 && row->activity <= 5) {
    const int now = Util::GetNowTime();
    // Stays 0 when the event row or its column is missing or the number is invalid, so the
    // cooldown then ends at once. A value of "2" stores now + 7200 seconds.
    int hours = 0;
    if (const ConfigTable::Row* event = dm().dDataActivity.Find(row->isActivity))
      if (const std::string* cd = event->Find("activity_cd_time")) try {
          hours = ConfigTable::ToInt(*cd);
        } catch (const std::invalid_argument&) {
          engine::Log::Error("GameActivity " + row->isActivity + ": bad activity_cd_time");
        }
    GameActivity::SaveActivateNow(now);
    dm().SaveDBKey("db_Activate_cd_" + row->isActivity, now + 3600 * hours);
    if (GameActivity* activity = GameActivity::activity.get()) activity->iNowActivity = 0;
    dm().SaveDBKey("db_iNowActivity", 0);
    if (LevelSceneUI::action) LevelSceneUI::action->CloseActivity();
  }
  if (InLevel() && GamePanelUI::action) GamePanelUI::action->ResetSkillIconAll();
  return true;
}

bool PayManager::AddGold(std::string_view productId) {
  const auto row = ReadOrLog(GrantTable(productId), productId);
  if (!row) return false;
  GrantGold(*row);
  return true;
}

void PayManager::GrantGold(const ProductRow& row) {
  um().addGold(row.gold);
  um().addGoldLog(row.gold);
  um().addMoneyLog(row.money);
  // Outside the China edition, a row with at least 26 gold and no event ("0") uses up the open
  // infinite_power offer: its id is stored as done and the flag cleared, so the next purchase
  // skips this.
  if (!InitGame::isChina && row.gold >= 26 && row.isActivity == "0")
    if (GameActivity* activity = GameActivity::activity.get();
        activity && activity->isopeninfinite_power) {
      dm().SaveDBKey("GameActivity" + std::to_string(activity->infinite_power_id), 1);
      activity->isopeninfinite_power = false;
    }
  if (OnMap()) {
    if (row.gold > 0 && LevelSceneUI::action) StartOnHost(LevelSceneUI::CreateGoldIcon(row.gold));
    PayCloseUI();
  }
  um().addTopUpCount();
}

bool PayManager::PayGive(std::string_view productId) {
  const auto row = ReadOrLog(GrantTable(productId), productId);
  if (!row) return false;
  return GrantRow(*row);
}

// Credits each positive column and notes it for one combined display. The item numbers must match
// the ids in GrantItem. It always returns true, so PayGive's false can only mean an unreadable
// row.
bool PayManager::GrantRow(const ProductRow& row) {
  std::vector<int> types, counts;
  auto booster = [&](int count, int item, Put_SkillType kind) {
    if (count <= 0) return;
    um().buySkill(0, count, kind);
    types.push_back(item);
    counts.push_back(count);
  };
  booster(row.spoon, 1, Put_SkillType::skill_spoon);
  booster(row.play1, 9, Put_SkillType::play1);
  booster(row.play2, 10, Put_SkillType::play2);
  booster(row.play3, 11, Put_SkillType::play3);
  if (row.cngb > 0) {
    um().AddcnGb(row.cngb);
    types.push_back(6);
    counts.push_back(row.cngb);
  }
  if (row.xiaotili > 0) {
    um().AddLove1(row.xiaotili);
    types.push_back(12);
    counts.push_back(row.xiaotili);
  }
  if (row.datili > 0) {
    um().AddLove5(row.datili);
    types.push_back(13);
    counts.push_back(row.datili);
  }
  booster(row.dropper, 4, Put_SkillType::skill_dropper);
  booster(row.brush, 3, Put_SkillType::skill_brush);
  booster(row.xipai, 2, Put_SkillType::skill_xipai);
  booster(row.cream, 5, Put_SkillType::skill_cream);
  // The sign selects the kind of grant: 5 adds 5 power, while -0.5 calls AddLoveInfinite with 0.5.
  // Zero grants neither.
  if (row.unlimitedlives > 0) {
    um().addPower(static_cast<int>(row.unlimitedlives));
    RefreshMapHud();
  } else if (row.unlimitedlives < 0) {
    um().AddLoveInfinite(-row.unlimitedlives);
    // "FruvelleGoogleHour" gets no icon here because ResultPay shows item 14 for it.
    if (row.id != "FruvelleGoogleHour" && LevelSceneUI::action) {
      StartOnHost(LevelSceneUI::CreateLiveIcon(5));
      RefreshMapHud();
    }
  }
  RefreshMapHud();
  // Everything is credited by now, so cutting the lists drops only pictures. Both must be cut to
  // the same length.
  if (types.size() > 6) {  // the reward display shows at most six
    types.resize(6);
    counts.resize(6);
  }
  Show(types, counts);
  return true;
}

namespace {

// The grant of one reward item id; true for the ids the decoder knows.
bool GrantItem(int id, int count) {
  switch (id) {
    case 1:
      um().buySkill(0, count, Put_SkillType::skill_spoon);
      return true;
    case 2:
      um().buySkill(0, count, Put_SkillType::skill_xipai);
      return true;
    case 3:
      um().buySkill(0, count, Put_SkillType::skill_brush);
      return true;
    case 4:
      um().buySkill(0, count, Put_SkillType::skill_dropper);
      return true;
    case 5:
      um().buySkill(0, count, Put_SkillType::skill_cream);
      return true;
    case 6:
      um().AddcnGb(count);
      return true;
    case 7:
      um().addPower(count, true);
      return true;
    case 8:
      // Each unit is worth 0.5, so a count of 3 passes 1.5.
      um().AddLoveInfinite(float(count) * 0.5f);
      return true;
    case 9:
      um().buySkill(0, count, Put_SkillType::play1);
      return true;
    case 10:
      um().buySkill(0, count, Put_SkillType::play2);
      return true;
    case 11:
      um().buySkill(0, count, Put_SkillType::play3);
      return true;
    case 12:
      um().AddLove1(count);
      return true;
    case 13:
      um().AddLove5(count);
      return true;
    default:
      return false;
  }
}

}  // namespace

// An unknown id, such as 14, grants nothing and therefore shows nothing.
void PayManager::buyForID(int id, int count) {
  if (!GrantItem(id, count)) return;
  Show({id}, {count});
  RefreshMapHud();
}

void PayManager::buyForIDSendRewardNoShow(int id, int count) {
  GrantItem(id, count);
}

void PayManager::SaveVIPNow() {
  const int now = Util::GetNowTime();
  dm().SaveDBKey("dbVipOpenTime", now);
  // 2678400 seconds is 31 days, counted from now whatever close time was stored before.
  dm().SaveDBKey("dbVipCloseTime", now + 2678400);
  dm().bvip = true;
  dm().OpenVipTemp = true;
  UIManager::Instance().OpenUI(EnumUIType::VipReward2UI, {});
}

void PayManager::GuoQiVip() {
  dm().SaveDBKey("dbVipOpenTime", 0);
  dm().SaveDBKey("dbVipCloseTime", 0);
  dm().bvip = false;
}

// Stores only the end time, 31 days ahead; the caller sets bvipcn, as ResultPay does.
void PayManager::OPenVIPCN() {
  dm().SaveDBKey("CnVipOverTime", Util::GetNowTime() + 2678400);
}

void PayManager::GuoQiVipCN() {
  dm().SaveDBKey("CnVipOverTime", 0);
  dm().bvipcn = false;
}

void PayManager::PayCloseUI() {
  shop_hooks::CloseLotteryPanel();
}
