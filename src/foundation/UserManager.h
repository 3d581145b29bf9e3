#pragma once
// The player's wallet: gold with its day counters, lives and unlimited lives, the life packs of
// the backpack, the eight boosters and timed boosters, best stars and scores per level, the
// highest level passed and the cool-down of the free rewarded video.
//
// Nothing is cached but the highest level passed (iNowPassLevelID, loaded by the start-up
// bookkeeping before any result is recorded and written through): every operation reads the
// keys it needs from the store, changes them and writes them back at once. Life packs and
// booster stocks are taken without a balance check (they can go negative, so callers check
// first). Gold never goes below 0: a spend larger than the balance is refused, logged
// and reported (false), and what it would have paid for is not given.
//
// "now" is Util::GetNowTime (Unix seconds); "day" is the local date "yyyyMMdd" of the call.

#include <string>
#include <string_view>
#include <vector>

#include "foundation/GameTypes.h"
#include "ui/Singleton.h"

class UserManager : public Singleton<UserManager> {
 public:
  // ---- hooks without effect ----------------------------------------------------------------
  void Init() override {}
  void InitUserBasicInfo() {}
  void updateDB() {}
  void PayLog() {}

  // ---- gold --------------------------------------------------------------------------------
  int getGold();
  // "db_gold" += gold and "FB_getcoin" + day += gold. The caller refreshes any gold display.
  void addGold(int gold);
  // Spends: addUseGoldCount, "FB_costcoin" + day += gold, then outside a level the map HUD
  // (when there is one) shows the new balance. A spend above the balance is refused (false).
  bool delGold(int gold);
  // One "usegb" challenge step, "db_UseGoldCount" += 1, "db_gold" -= gold.
  void addUseGoldCount(int gold);
  void addGoldLog(int gold);      // "db_goldLog" += gold
  void addMoneyLog(float money);  // "db_MoneyLog" += money
  void addTopUpCount();           // "db_TopUpCount" += 1
  bool buyMove(int gold);         // delGold; the caller gives the moves when it is true
  bool buyPower(int gold, int lives);
  bool buyResChallenge(int gold);
  // The China edition's gems, "DB_CNGBCount" (outside that edition the balance reads 0 and
  // the other two do nothing). Adding and spending refresh the map HUD's gem counter; spending
  // does not check the balance (callers check GetcnGb first).
  void AddcnGb(int count);
  void UsecnGb(int count);
  int GetcnGb();

  // ---- lives -------------------------------------------------------------------------------
  int getPower();  // "DB_LoveCount"
  // Adds count lives (nothing for 0 or less), without an upper bound; below the maximum the
  // refill ends count x ResTime earlier. isMoney has no effect.
  void addPower(int count, bool isMoney = false);
  // Playing a level takes no life: changes nothing.
  void delPower(int count);
  // Seconds of unlimited lives left; stores 0 once they have run out.
  int getLoveInfinite();
  // Starts or extends unlimited lives: 1800 s below one hour, else the whole hours (1.5 gives
  // 3600 s); fills the lives to the maximum and stops the refill.
  void AddLoveInfinite(float hours);
  int getLove1();
  int getLove5();
  void AddLove1(int count);  // plays "ui_shop_buy"
  void AddLove5(int count);
  void DelLove1();  // no lower bound
  void DelLove5();

  // ---- boosters ----------------------------------------------------------------------------
  // Stocks; in the China edition with bSelect the unexpired timed boosters of the kind count
  // too (GetSkillTimeCount).
  int getSkill_spoon(bool bSelect = false);
  int getSkill_dropper(bool bSelect = false);
  int getSkill_brush(bool bSelect = false);
  int getSkill_xipai(bool bSelect = false);
  int getSkill_cream(bool bSelect = false);
  int getSkill_play(int index, bool bSelect = false);  // "skill_play" + index
  // The unexpired timed boosters of a kind (GetSkillTimeCount of its item id): 0 in the global
  // edition. getSkill_playTime takes the pre-level booster 1 to 3 (0 for another index).
  int getSkill_spoonTime();
  int getSkill_dropperTime();
  int getSkill_brushTime();
  int getSkill_xipaiTime();
  int getSkill_creamTime();
  int getSkill_playTime(int index);
  // China edition: the entries of "DB_Skill_Count_Time_" + item id that end more than 60 s
  // from now (entries of 3 characters or fewer skipped); 0 in the global edition.
  int GetSkillTimeCount(RewardItemType itemId);
  // The end times of the unexpired entries (more than 60 s left) of a kind's list, in order.
  static std::vector<long long> TimedBoosterEnds(RewardItemType itemId, int now);
  // One booster of a kind used: stock - 1 (never below 0), "UsePropCount" + 1, that day's use
  // counter + 1. NONE and unknown kinds do nothing.
  void DelSkillConut(Put_SkillType type);
  // "UsePropCount" += 1 and the stock key -= 1.
  void addUsePropCount(std::string_view stockKey);
  // stock key += count; for the eight booster stocks also the day's gain counter.
  void BuySkill(std::string_view stockKey, int count);
  // count >= 0: BuySkill by kind. count < 0: one timed booster ending in 2 hours for -2, else
  // in one day, appended to "DB_Skill_Count_Time_" + the kind's item id.
  void AddSkill(int count, Put_SkillType type);
  // Plays "ui_shop_buy", delGold (gold), AddSkill (count, type). Rewards pass gold 0. In the
  // China edition the pre-level boosters (play1 to play3) are paid in gems instead.
  void buySkill(int gold, int count, Put_SkillType type);
  void SendRewardSkill(int gold, int count, Put_SkillType type);
  // For each item id 1 to 12: removes every entry equal to the first expired entry of its list.
  void ClearBackSkill();
  // The item id of a booster kind (0 for NONE): 1 spoon, 4 dropper, 3 brush, 2 shuffle,
  // 5 cream, 9 to 11 the pre-level boosters.
  static RewardItemType SkillItemId(Put_SkillType type);

  // ---- stars, scores and progress ----------------------------------------------------------
  // Records a won level: best single score, the score sum, a better score with its stars (and
  // the star total and challenge steps), a new highest level. A win stores its result twice (at
  // the level-complete splash and after the bonus): between BeginWinResult and EndWinResult the
  // running totals that add up (the score sum "DB_NowPssscore" and the three-star challenge
  // step "pass3") count that win once, the score sum taking its final score.
  void SetLevelStarAndScore(int level, int stars, int score);
  void BeginWinResult() { winCounted_ = WinCounted{true, 0, false}; }
  void EndWinResult() { winCounted_ = WinCounted{}; }

  // ---- cool-down of the free rewarded video ------------------------------------------------
  // "db_AdPointTime" = now + "spaceTime" of the current "AwardCatalogue" row ("db_AwardCatalo-
  // gueNumber", 0 read and stored as 1). A missing row or a bad number throws to the caller.
  void SetAdCoolingTime();
  // "db_AdPointTime" - now; 0 or less: the video may be watched.
  int GetAdNeedTime();
  // The treasure box's wait: "db_BoxPointTime" = now + 600 to 1199 s (uniform); the seconds
  // left of it (0 or less: a box may fly).
  void SetBoxCoolingTime();
  int GetBoxNeedTime();

  // ---- run-time state ----------------------------------------------------------------------
  int iCutLove = 5;           // lives that starting a level requires; 1 after start-up
  int iNowPassLevelID = 0;    // highest level passed ("DB_iNowPassLevelID")
  bool OpenNewLevel = false;  // a level was passed for the first time; the map clears it
  bool bFirstDay = true;      // the first launch was today

 private:
  void PlayBuySound();

  struct WinCounted {
    bool active = false;  // a win's result is being stored
    int score = 0;        // what the score sum has taken from it
    bool pass3 = false;   // its three-star step has been counted
  };
  WinCounted winCounted_;
};
