#pragma once
// Names of the player's stored values (the key families the foundation owns) and the builders
// of the composite keys:
//   numbered keys   base + decimal number without leading zeros ("DB_LevelStar_" + 12)
//   day keys        base + the local date "yyyyMMdd" of the device clock ("FB_getcoin20240131");
//                   a new day starts a new key, old day keys are never removed
//   challenge keys  id + "Challenge" + title key, no separators ("7Challengeusegb")
// Key families of other subsystems live with the code that owns them.

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/GameTypes.h"

struct DBKey {
  // Wallet.
  static constexpr const char* db_gold = "db_gold";
  static constexpr const char* FB_getcoin = "FB_getcoin";    // + day
  static constexpr const char* FB_costcoin = "FB_costcoin";  // + day
  static constexpr const char* db_UseGoldCount = "db_UseGoldCount";
  static constexpr const char* db_TopUpCount = "db_TopUpCount";
  static constexpr const char* db_goldLog = "db_goldLog";
  static constexpr const char* db_MoneyLog = "db_MoneyLog";  // float

  // Lives.
  static constexpr const char* DB_LoveCount = "DB_LoveCount";
  static constexpr const char* DB_FullLoveTime = "DB_FullLoveTime";
  static constexpr const char* DB_LoveInfinite = "DB_LoveInfinite";
  static constexpr const char* Love1 = "Love1";
  static constexpr const char* Love5 = "Love5";
  static constexpr const char* iPowerTimeDKey = "iPowerTimeDKey";

  // Progress.
  static constexpr const char* DB_iNowPassLevelID = "DB_iNowPassLevelID";
  static constexpr const char* DB_LevelStar_ = "DB_LevelStar_";    // + level
  static constexpr const char* DB_LevelScore_ = "DB_LevelScore_";  // + level
  static constexpr const char* DB_AllLevelStar = "DB_AllLevelStar";
  static constexpr const char* DB_BestScore_ = "DB_BestScore_";
  static constexpr const char* DB_NowPssscore = "DB_NowPssscore";
  static constexpr const char* DB_NowPssStage = "DB_NowPssStage";

  // The China edition's gems.
  static constexpr const char* DB_CNGBCount = "DB_CNGBCount";

  // Boosters.
  static constexpr const char* UsePropCount = "UsePropCount";
  static constexpr const char* DB_Skill_Count_Time_ = "DB_Skill_Count_Time_";  // + item id, text

  // Cool-downs.
  static constexpr const char* db_AdPointTime = "db_AdPointTime";
  static constexpr const char* db_AwardCatalogueNumber = "db_AwardCatalogueNumber";

  // Settings.
  static constexpr const char* MusicSwitch = "MusicSwitch";  // 1 off, 0 on
  static constexpr const char* SoundSwitch = "SoundSwitch";  // 1 off, 0 on
  static constexpr const char* DB_language = "DB_language";  // text: a LanguageType name or ""

  // Challenge slots (the challenge id each holds, 0 for an empty slot).
  static constexpr const char* DB_ChallengeID = "DB_ChallengeID";  // + slot 1..3

  // First-launch bookkeeping.
  static constexpr const char* DB_FirstLogin = "DB_FirstLogin";
  static constexpr const char* DB_FirstLogin1 = "DB_FirstLogin1";
  static constexpr const char* DB_PlayGame = "DB_PlayGame";        // text "yyyyMMdd"
  static constexpr const char* DB_OpenToDayUI = "DB_OpenToDayUI";  // + day

  // Rewarded videos watched that day (counted by the purchase manager).
  static constexpr const char* FB_adsnum = "FB_adsnum";  // + day

  // base + n in decimal.
  static std::string Numbered(std::string_view base, int64_t n);
  // The local date of the device clock now, "yyyyMMdd".
  static std::string Today();
  // base + today's "yyyyMMdd".
  static std::string Day(std::string_view base);
  // base + the local date of a Unix second.
  static std::string DayAt(std::string_view base, int64_t unixSeconds);
  // id + "Challenge" + title key.
  static std::string Challenge(int id, std::string_view titleKey);
  // "DB_ChallengeID" + slot.
  static std::string ChallengeSlot(int slot);
  static std::string LevelStar(int level) { return Numbered(DB_LevelStar_, level); }
  static std::string LevelScore(int level) { return Numbered(DB_LevelScore_, level); }
  static std::string SkillCountTime(RewardItemType itemId) {
    return Numbered(DB_Skill_Count_Time_, itemId);
  }

  // Booster keys by kind (NONE gives ""):
  //   stock             "skill_spoon" .. "skill_cream", "skill_play1" .. "skill_play3"
  //   used that day     "skill_spoon" .. "skill_cream", "play1" .. "play3", each + day
  //   gained that day   "Getskill_spoon" .. "Getskill_cream", "Getskill_play1" .. + day
  static std::string SkillStock(Put_SkillType skill);
  static std::string SkillUsedDay(Put_SkillType skill);
  static std::string SkillGainedDay(Put_SkillType skill);
};
