/*
 * Turns purchases, rewards, spends and level results into read-change-write steps on the
 * DataManager store, with integer totals clamped instead of wrapping. Gold purchases go through
 * delGold, and the goods are handed out only after it returns true. Timed boosters are kept per
 * item id as a comma-separated list of end times: AddSkill appends to it, TimedBoosterEnds reads
 * it and ClearBackSkill prunes it. Level results pass through SetLevelStarAndScore, which relies
 * on the window opened by BeginWinResult to count a win stored twice only once. Map HUD, sound and
 * PayManager calls are guarded, so the bookkeeping also works where those objects do not exist.
 */
#include "foundation/UserManager.h"

#include <cctype>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/services/Random.h"
#include "foundation/ConfigTable.h"
#include "foundation/DBKey.h"
#include "foundation/DataManager.h"
#include "foundation/InitGame.h"
#include "foundation/Saturating.h"
#include "foundation/SoundController.h"
#include "foundation/Util.h"
#include "level/LevelManager.h"
#include "map/LevelSceneUI.h"
#include "shop/PayManager.h"

namespace {

DataManager& dm() {
  return DataManager::Instance();
}

// A key not yet stored counts as 0, so counters need no set-up. A sum beyond the int range stays
// at the limit, so a huge balance cannot turn negative.
void AddInt(std::string_view key, int delta) {
  dm().SaveDBKey(key, SaturatingAdd(dm().GetDBKey(key, 0), delta));
}

// The same range 1 to 8 is walked by BuySkill; a new booster kind has to be added in both places
// and in SkillItemId.
bool IsBoosterKind(Put_SkillType type) {
  const int t = static_cast<int>(type);
  return t >= 1 && t <= 8;
}

void RefreshMapHud() {
  if (LevelSceneUI::action) LevelSceneUI::action->RefreshUI();
}

// Entries of a timed-booster list: the text between commas, empty ones included.
std::vector<std::string> SplitList(const std::string& list) {
  // Empty entries are kept so that ClearBackSkill can join the list again without altering the
  // entries it does not remove: "a,,b" gives "a", "" and "b".
  std::vector<std::string> entries;
  size_t start = 0;
  for (;;) {
    const size_t comma = list.find(',', start);
    // For the last entry comma is npos, and the oversized length makes substr stop at the end of
    // the text.
    entries.push_back(list.substr(start, comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return entries;
}

// Accepts an optional sign followed by digits only; out is written only on success.
bool ParseSeconds(const std::string& text, long long& out) {
  if (text.empty()) return false;
  size_t i = (text[0] == '-' || text[0] == '+') ? 1 : 0;
  // Refuses a lone sign. At most 18 digits fit a long long, so the accumulation below cannot
  // overflow.
  if (i == text.size() || text.size() - i > 18) return false;
  long long v = 0;
  for (; i < text.size(); ++i) {
    // The cast is needed because isdigit is undefined for negative char values, which bytes of a
    // damaged entry can be.
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    v = v * 10 + (text[i] - '0');
  }
  out = text[0] == '-' ? -v : v;
  return true;
}

}  // namespace

// ---- gold ------------------------------------------------------------------------------------

int UserManager::getGold() {
  return dm().GetDBKey(DBKey::db_gold, 0);
}

void UserManager::addGold(int gold) {
  AddInt(DBKey::db_gold, gold);
  AddInt(DBKey::Day(DBKey::FB_getcoin), gold);
}

bool UserManager::delGold(int gold) {
  // A price of 0 is never refused, even with an empty balance, and still passes through the
  // counters below.
  if (gold > 0 && gold > getGold()) {
    engine::Log::Warning("gold spend of " + std::to_string(gold) + " refused: the balance is " +
                         std::to_string(getGold()));
    return false;
  }
  addUseGoldCount(gold);
  AddInt(DBKey::Day(DBKey::FB_costcoin), gold);
  if (dm().ChangeSceneType != EnumSceneType::GameScene && LevelSceneUI::action)
    LevelSceneUI::action->ResEn();
  return true;
}

// Takes the gold without looking at the balance; delGold makes that check before calling it.
void UserManager::addUseGoldCount(int gold) {
  dm().SetChallenge("usegb", 1, false, 0);
  AddInt(DBKey::db_UseGoldCount, 1);
  AddInt(DBKey::db_gold, -gold);
}

void UserManager::addGoldLog(int gold) {
  AddInt(DBKey::db_goldLog, gold);
}

// The float default selects the float form of GetDBKey, so this total stays out of AddInt, which
// works on ints.
void UserManager::addMoneyLog(float money) {
  dm().SaveDBKey(DBKey::db_MoneyLog, dm().GetDBKey(DBKey::db_MoneyLog, 0.0f) + money);
}

void UserManager::addTopUpCount() {
  AddInt(DBKey::db_TopUpCount, 1);
}

bool UserManager::buyMove(int gold) {
  return delGold(gold);
}

bool UserManager::buyPower(int gold, int lives) {
  // Paying comes first: after a refused spend no life is added.
  if (!delGold(gold)) return false;
  addPower(lives);
  return true;
}

bool UserManager::buyResChallenge(int gold) {
  return delGold(gold);
}

// ---- gems (China edition) -------------------------------------------------------------------

int UserManager::GetcnGb() {
  if (!InitGame::isChina) return 0;
  return dm().GetDBKey(DBKey::DB_CNGBCount, 0);
}

void UserManager::AddcnGb(int count) {
  if (!InitGame::isChina) return;
  AddInt(DBKey::DB_CNGBCount, count);
  if (LevelSceneUI::action) LevelSceneUI::action->LoadCnGb();
}

void UserManager::UsecnGb(int count) {
  if (!InitGame::isChina) return;
  AddInt(DBKey::DB_CNGBCount, -count);
  if (LevelSceneUI::action) LevelSceneUI::action->LoadCnGb();
}

// ---- lives -----------------------------------------------------------------------------------

int UserManager::getPower() {
  return dm().GetDBKey(DBKey::DB_LoveCount, 0);
}

void UserManager::addPower(int count, bool /*isMoney*/) {
  if (count <= 0) return;
  // The count before the addition decides whether the refill time moves, so it is read once and
  // used for both steps. With count 2 and a ResTime of 600, DB_FullLoveTime moves back by 1200.
  const int lives = dm().GetDBKey(DBKey::DB_LoveCount, 0);
  if (lives < dm().iLoveMaxAll)
    AddInt(DBKey::DB_FullLoveTime, -count * LevelManager::Instance().ResTime);
  dm().SaveDBKey(DBKey::DB_LoveCount, lives + count);
  RefreshMapHud();
}

void UserManager::delPower(int /*count*/) {}

int UserManager::getLoveInfinite() {
  // The key holds the end as a Unix time, not a duration, so unlimited lives also run down while
  // the game is closed.
  const int end = dm().GetDBKey(DBKey::DB_LoveInfinite, 0);
  const int now = Util::GetNowTime();
  if (end > 0 && end - now > 0) return end - now;
  dm().SaveDBKey(DBKey::DB_LoveInfinite, 0);
  return 0;
}

void UserManager::AddLoveInfinite(float hours) {
  // The fraction is cut off before multiplying: 0.5 gives 1800 s and 2.7 gives 7200 s.
  const int seconds = hours < 1 ? 1800 : static_cast<int>(hours) * 3600;
  const int left = getLoveInfinite();
  const int now = Util::GetNowTime();
  // Time left is carried over: with 600 s remaining, one more hour ends 4200 s from now.
  dm().SaveDBKey(DBKey::DB_LoveInfinite, left > 0 ? now + left + seconds : now + seconds);
  // Only a count below the maximum is raised, so lives held above it are kept.
  if (dm().GetDBKey(DBKey::DB_LoveCount, 0) < dm().iLoveMaxAll) {
    dm().SaveDBKey(DBKey::DB_LoveCount, dm().iLoveMaxAll);
    dm().SaveDBKey(DBKey::DB_FullLoveTime, 0);
  }
  RefreshMapHud();
}

int UserManager::getLove1() {
  return dm().GetDBKey(DBKey::Love1, 0);
}

int UserManager::getLove5() {
  return dm().GetDBKey(DBKey::Love5, 0);
}

void UserManager::AddLove1(int count) {
  PlayBuySound();
  AddInt(DBKey::Love1, count);
}

void UserManager::AddLove5(int count) {
  PlayBuySound();
  AddInt(DBKey::Love5, count);
}

void UserManager::DelLove1() {
  AddInt(DBKey::Love1, -1);
}

void UserManager::DelLove5() {
  AddInt(DBKey::Love5, -1);
}

// ---- boosters --------------------------------------------------------------------------------

int UserManager::getSkill_spoon(bool bSelect) {
  // The stock and the timed boosters are stored apart and joined only for the caller that asks
  // with bSelect. The four getters after this one follow the same pattern.
  const int stock = dm().GetDBKey(DBKey::SkillStock(Put_SkillType::skill_spoon), 0);
  return bSelect ? SaturatingAdd(stock, getSkill_spoonTime()) : stock;
}

int UserManager::getSkill_dropper(bool bSelect) {
  const int stock = dm().GetDBKey(DBKey::SkillStock(Put_SkillType::skill_dropper), 0);
  return bSelect ? SaturatingAdd(stock, getSkill_dropperTime()) : stock;
}

int UserManager::getSkill_brush(bool bSelect) {
  const int stock = dm().GetDBKey(DBKey::SkillStock(Put_SkillType::skill_brush), 0);
  return bSelect ? SaturatingAdd(stock, getSkill_brushTime()) : stock;
}

int UserManager::getSkill_xipai(bool bSelect) {
  const int stock = dm().GetDBKey(DBKey::SkillStock(Put_SkillType::skill_xipai), 0);
  return bSelect ? SaturatingAdd(stock, getSkill_xipaiTime()) : stock;
}

int UserManager::getSkill_cream(bool bSelect) {
  const int stock = dm().GetDBKey(DBKey::SkillStock(Put_SkillType::skill_cream), 0);
  return bSelect ? SaturatingAdd(stock, getSkill_creamTime()) : stock;
}

int UserManager::getSkill_play(int index, bool bSelect) {
  const int stock = dm().GetDBKey(DBKey::Numbered("skill_play", index), 0);
  // An index outside 1 to 3 has no timed list, so only its stock is returned.
  if (!bSelect || index < 1 || index > 3) return stock;
  return SaturatingAdd(stock, getSkill_playTime(index));
}

int UserManager::getSkill_spoonTime() {
  return GetSkillTimeCount(SkillItemId(Put_SkillType::skill_spoon));
}

int UserManager::getSkill_dropperTime() {
  return GetSkillTimeCount(SkillItemId(Put_SkillType::skill_dropper));
}

int UserManager::getSkill_brushTime() {
  return GetSkillTimeCount(SkillItemId(Put_SkillType::skill_brush));
}

int UserManager::getSkill_xipaiTime() {
  return GetSkillTimeCount(SkillItemId(Put_SkillType::skill_xipai));
}

int UserManager::getSkill_creamTime() {
  return GetSkillTimeCount(SkillItemId(Put_SkillType::skill_cream));
}

int UserManager::getSkill_playTime(int index) {
  if (index < 1 || index > 3) return 0;
  // Relies on the three pre-level item ids being consecutive: index 3 gives Play1 + 2, which is
  // Play3.
  return GetSkillTimeCount(RewardItem::Play1 + index - 1);
}

std::vector<long long> UserManager::TimedBoosterEnds(RewardItemType itemId, int now) {
  std::vector<long long> ends;
  const std::string list = dm().GetDBKey(DBKey::SkillCountTime(itemId), "");
  if (list.empty()) return ends;
  for (const std::string& entry : SplitList(list)) {
    if (entry.size() <= 3) continue;
    long long end = 0;
    if (!ParseSeconds(entry, end)) continue;  // ClearBackSkill logs it
    // An entry with 61 s left counts and one with 60 s does not. ClearBackSkill removes entries
    // only at 0 s, so one in its last minute is still stored but no longer offered.
    if (end - now > 60) ends.push_back(end);
  }
  return ends;
}

int UserManager::GetSkillTimeCount(RewardItemType itemId) {
  if (!InitGame::isChina) return 0;
  return int(TimedBoosterEnds(itemId, Util::GetNowTime()).size());
}

void UserManager::DelSkillConut(Put_SkillType type) {
  if (!IsBoosterKind(type)) return;
  const std::string stock = DBKey::SkillStock(type);
  // With a stock of 0, as when a timed booster is used, this leaves -1, so the clamp has to come
  // after it.
  addUsePropCount(stock);
  // A stock never goes below 0, whatever spent it.
  if (dm().GetDBKey(stock, 0) < 0) dm().SaveDBKey(stock, 0);
  AddInt(DBKey::SkillUsedDay(type), 1);
}

void UserManager::addUsePropCount(std::string_view stockKey) {
  AddInt(DBKey::UsePropCount, 1);
  AddInt(stockKey, -1);
}

void UserManager::BuySkill(std::string_view stockKey, int count) {
  AddInt(stockKey, count);
  // Finds the kind from its stock key, because the day's counter is named by kind. A key that
  // matches none of the eight changes only its own value.
  for (int t = 1; t <= 8; ++t) {
    const auto type = static_cast<Put_SkillType>(t);
    if (DBKey::SkillStock(type) == stockKey) {
      AddInt(DBKey::SkillGainedDay(type), count);
      return;
    }
  }
}

void UserManager::AddSkill(int count, Put_SkillType type) {
  if (count >= 0) {
    if (IsBoosterKind(type)) BuySkill(DBKey::SkillStock(type), count);
    return;
  }
  const int end = Util::GetNowTime() + (count == -2 ? 7200 : 86400);
  const std::string key = DBKey::SkillCountTime(SkillItemId(type));
  const std::string list = dm().GetDBKey(key, "");
  // New entries go to the end, so the list is not sorted by time: a two-hour booster added after a
  // one-day booster ends before it.
  dm().SaveDBKey(key, list.empty() ? std::to_string(end) : list + "," + std::to_string(end));
}

void UserManager::buySkill(int gold, int count, Put_SkillType type) {
  PlayBuySound();
  const bool gems =
      InitGame::isChina && (type == Put_SkillType::play1 || type == Put_SkillType::play2 ||
                            type == Put_SkillType::play3);
  // UsecnGb returns no result, so on the gem path AddSkill always follows. On the gold path a
  // refusal leaves before anything is given.
  if (gems)
    UsecnGb(gold);
  else if (!delGold(gold))
    return;
  AddSkill(count, type);
}

void UserManager::SendRewardSkill(int gold, int count, Put_SkillType type) {
  buySkill(gold, count, type);
}

// Handles one expired end time per list and call; further ones wait for later calls. At time 5000,
// "1000,9000,2000" becomes "9000,2000", and the next call leaves "9000".
void UserManager::ClearBackSkill() {
  const int now = Util::GetNowTime();
  for (int id = 1; id <= 12; ++id) {
    const std::string key = DBKey::SkillCountTime(id);
    const std::string list = dm().GetDBKey(key, "");
    if (list.empty()) continue;
    std::vector<std::string> entries = SplitList(list);
    const std::string* expired = nullptr;
    for (const std::string& entry : entries) {
      // The same length limit as in TimedBoosterEnds; it also passes over empty entries without
      // logging them.
      if (entry.size() < 4) continue;
      long long end = 0;
      if (!ParseSeconds(entry, end)) {
        engine::Log::Error("timed boosters: \"" + entry + "\" in \"" + key +
                           "\" is not a time; skipped");
        continue;
      }
      // The scan cannot stop at the first entry still running, since an earlier end time may stand
      // behind it.
      if (end - now <= 0) {
        expired = &entry;
        break;
      }
    }
    if (!expired) continue;
    // A copy is needed: expired points into entries, and std::erase moves those strings while it
    // is still comparing against the value.
    const std::string text = *expired;
    std::erase(entries, text);
    std::string kept;
    // The comma goes before every entry but the first. Removing the last entry stores an empty
    // list, which later calls skip.
    for (size_t i = 0; i < entries.size(); ++i) kept += (i ? "," : "") + entries[i];
    dm().SaveDBKey(key, kept);
  }
}

RewardItemType UserManager::SkillItemId(Put_SkillType type) {
  switch (type) {
    case Put_SkillType::skill_spoon:
      return RewardItem::Spoon;
    case Put_SkillType::skill_dropper:
      return RewardItem::Dropper;
    case Put_SkillType::skill_brush:
      return RewardItem::Brush;
    case Put_SkillType::skill_xipai:
      return RewardItem::Shuffle;
    case Put_SkillType::skill_cream:
      return RewardItem::Cream;
    case Put_SkillType::play1:
      return RewardItem::Play1;
    case Put_SkillType::play2:
      return RewardItem::Play2;
    case Put_SkillType::play3:
      return RewardItem::Play3;
    default:
      return 0;
  }
}

// ---- stars, scores and progress --------------------------------------------------------------

void UserManager::SetLevelStarAndScore(int level, int stars, int score) {
  DataManager& d = dm();
  if (d.GetDBKey(DBKey::DB_BestScore_, 0) < score) d.SaveDBKey(DBKey::DB_BestScore_, score);
  // Must be read before the new score is saved below, since a stored 0 is also what marks the
  // level as not yet passed.
  const int oldScore = d.GetDBKey(DBKey::LevelScore(level), 0);
  // Outside a win window the full score is added on each call. Inside it only the growth is: 5000
  // at the splash and 7000 after the bonus add 5000 and then 2000. A lower second score adds
  // nothing.
  if (!winCounted_.active) {
    AddInt(DBKey::DB_NowPssscore, score);
  } else if (score > winCounted_.score) {
    AddInt(DBKey::DB_NowPssscore, score - winCounted_.score);
    winCounted_.score = score;
  }
  if (oldScore == 0) OpenNewLevel = true;
  // Stars are looked at only when the score improves; a replay with an equal or lower score leaves
  // both stored values alone.
  if (oldScore < score) {
    const int oldStars = d.GetDBKey(DBKey::LevelStar(level), 0);
    if (oldStars < stars) {
      // Only the gain is counted: going from 1 star to 3 adds 2 to the challenge and to the star
      // total.
      d.SetChallenge("start", SaturatingSub(stars, oldStars), false, 0);
      AddInt(DBKey::DB_AllLevelStar, SaturatingSub(stars, oldStars));
    }
    d.SaveDBKey(DBKey::LevelStar(level), stars);
    d.SaveDBKey(DBKey::LevelScore(level), score);
    // The flag matters only while a window is active; BeginWinResult clears it, so a value left
    // from outside a window blocks nothing.
    if (stars > 2 && !(winCounted_.active && winCounted_.pass3)) {
      d.SetChallenge("pass3", 1, false, 0);
      winCounted_.pass3 = true;
    }
  }
  // Storing the same win a second time finds the level equal to iNowPassLevelID, so the stage
  // count and the "pass" step move once. Replays of lower levels do not touch them.
  if (iNowPassLevelID < level) {
    AddInt(DBKey::DB_NowPssStage, 1);
    iNowPassLevelID = level;
    d.SetChallenge("pass", 1, false, 0);
    d.SaveDBKey(DBKey::DB_iNowPassLevelID, level);
  }
  // Comes last, when the new scores, stars and progress are already in the store.
  if (PayManager::pay) {
    PayManager::pay->Updatachengjiu();
    PayManager::pay->UpdataPaiHangeBange();
  }
}

// ---- cool-down of the free rewarded video ----------------------------------------------------

void UserManager::SetAdCoolingTime() {
  int n = dm().GetDBKey(DBKey::db_AwardCatalogueNumber, 0);
  if (n == 0) {
    dm().SaveDBKey(DBKey::db_AwardCatalogueNumber, 1);
    n = 1;
  }
  // Evaluated before the save, so if the row or number throws, the previous cool-down end stays in
  // place.
  const int spaceTime =
      ConfigTable::ToInt(dm().dDataAwardCatalogue[std::to_string(n)]["spaceTime"]);
  dm().SaveDBKey(DBKey::db_AdPointTime, Util::GetNowTime() + spaceTime);
}

int UserManager::GetAdNeedTime() {
  // Before any cool-down was stored the end reads as 0, so the result is far below 0 and the video
  // is available at once.
  return dm().GetDBKey(DBKey::db_AdPointTime, 0) - Util::GetNowTime();
}

void UserManager::SetBoxCoolingTime() {
  // A source of its own (seeded from the game's seed), so a box wait never shifts the pieces a
  // level deals.
  static std::mt19937 source(engine::Random::CurrentSeed() ^ 0x5bd1e995u);
  // The remainder, 0 to 599, is taken while the draw is still unsigned; a raw draw can exceed the
  // int range.
  const int wait = 600 + int(source() % 600u);
  dm().SaveDBKey("db_BoxPointTime", Util::GetNowTime() + wait);
}

int UserManager::GetBoxNeedTime() {
  // Like the video's cool-down, a wait that was never set reads as long over.
  return dm().GetDBKey("db_BoxPointTime", 0) - Util::GetNowTime();
}

// ---- sound -----------------------------------------------------------------------------------

void UserManager::PlayBuySound() {
  // Without a sound controller the purchase simply goes on in silence.
  if (SoundController::Sound) SoundController::Sound->playNow("ui_shop_buy");
}
