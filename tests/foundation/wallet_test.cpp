// The player's wallet: gold and its day counters, lives and unlimited lives, life packs,
// boosters and timed boosters, level results and the video cool-down, all straight on the store.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/store/Prefs.h"
#include "foundation/DBKey.h"
#include "foundation/SoundController.h"
#include "foundation/TableLookupError.h"
#include "map/LevelSceneUI.h"
#include "wallet_fixture.h"

namespace {

// The frozen clock starts at noon UTC on 15 March 2024, so one Advance(86400) moves the day keys
// from the first suffix to the second.
const std::string kToday = "20240315";
const std::string kTomorrow = "20240316";

// ---- gold ------------------------------------------------------------------------------------

TEST_F(WalletTest, GoldGainsAndSpendsGoToTheBalanceAndTheDayCounters) {
  user().addGold(120);
  user().delGold(50);
  EXPECT_EQ(user().getGold(), 70);
  EXPECT_EQ(Int("FB_getcoin" + kToday), 120);
  EXPECT_EQ(Int("FB_costcoin" + kToday), 50);
  // This counter holds the number of spends, not their sum, and unlike the two above it has no
  // date in its key.
  EXPECT_EQ(Int("db_UseGoldCount"), 1);

  Advance(86400);  // a new day starts new counters; the old ones stay
  EXPECT_FALSE(user().delGold(100)) << "more than the balance: refused";
  EXPECT_EQ(user().getGold(), 70);
  EXPECT_EQ(Int("FB_costcoin" + kTomorrow), 0);
  EXPECT_TRUE(user().delGold(70));
  user().addGold(5);
  EXPECT_EQ(user().getGold(), 5);
  EXPECT_EQ(Int("FB_costcoin" + kTomorrow), 70);
  EXPECT_EQ(Int("FB_getcoin" + kTomorrow), 5);
  EXPECT_EQ(Int("FB_costcoin" + kToday), 50);
  EXPECT_EQ(Int("FB_getcoin" + kToday), 120);
  EXPECT_EQ(Int("db_UseGoldCount"), 2);
}

TEST_F(WalletTest, EverySpendCountsOneGoldChallengeStepEvenForNoGold) {
  UseChallenges("7,usegb,3,\n4,pass,2,\n");
  Set("DB_ChallengeID1", 4);
  Set("DB_ChallengeID2", 7);
  user().addGold(70);
  user().buySkill(0, 2, Put_SkillType::skill_spoon);  // how rewards grant boosters
  user().buyMove(30);
  user().buyResChallenge(0);
  user().buyPower(40, 1);
  // Four spends of 0, 30, 0 and 40 make four steps towards a target of 3, and they cost exactly
  // the 70 gold that was added. The pass challenge in slot 1 is of another kind and gets nothing.
  EXPECT_EQ(Int("7Challengeusegb"), 3);  // capped at the target
  EXPECT_FALSE(engine::Prefs::HasKey("4Challengepass"));
  EXPECT_EQ(Int("db_UseGoldCount"), 4);
  EXPECT_EQ(Int("FB_costcoin" + kToday), 70);
  EXPECT_EQ(user().getGold(), 0);
  EXPECT_EQ(user().getSkill_spoon(), 2);
  EXPECT_EQ(Int("Getskill_spoon" + kToday), 2);
  EXPECT_EQ(user().getPower(), 1);
}

TEST_F(WalletTest, PurchaseLogsAddUp) {
  user().addGoldLog(500);
  user().addGoldLog(1200);
  user().addMoneyLog(0.99f);
  user().addMoneyLog(4.99f);
  user().addTopUpCount();
  user().addTopUpCount();
  EXPECT_EQ(Int("db_goldLog"), 1700);
  EXPECT_FLOAT_EQ(dm().GetDBKey("db_MoneyLog", 0.0f), 5.98f);
  EXPECT_EQ(Int("db_TopUpCount"), 2);
  EXPECT_EQ(user().getGold(), 0);  // logs are not gold
}

// ---- lives -----------------------------------------------------------------------------------

struct AddPowerCase {
  const char* name;
  int lives;
  int fullOffset;  // "DB_FullLoveTime" - now before the call
  int add;
  int livesAfter;
  int fullOffsetAfter;
};

class AddPowerTest : public WalletTest, public ::testing::WithParamInterface<AddPowerCase> {};

TEST_P(AddPowerTest, AddsLivesAndMovesTheRefillEarlierBelowTheMaximum) {
  StartedGame();
  const AddPowerCase& c = GetParam();
  Set("DB_LoveCount", c.lives);
  Set("DB_FullLoveTime", kNow + c.fullOffset);
  user().addPower(c.add, true);
  EXPECT_EQ(user().getPower(), c.livesAfter);
  EXPECT_EQ(Int("DB_FullLoveTime"), kNow + c.fullOffsetAfter);
}

// Below the maximum of 5, the refill end moves 1800 seconds earlier for each life added: two lives
// give 5000 - 3600 = 1400. Lives past the maximum count too, so 4 + 3 gives 7 and 1000 - 5400 =
// -4400. From 5 lives on the end stays where it is, and an amount of 0 or less changes nothing.
INSTANTIATE_TEST_SUITE_P(Lives, AddPowerTest,
                         ::testing::Values(AddPowerCase{"OneBelow", 3, 3000, 1, 4, 1200},
                                           AddPowerCase{"TwoBelow", 2, 5000, 2, 4, 1400},
                                           AddPowerCase{"PastTheMaximum", 4, 1000, 3, 7, -4400},
                                           AddPowerCase{"AtTheMaximum", 5, 777, 2, 7, 777},
                                           AddPowerCase{"AboveTheMaximum", 8, 777, 1, 9, 777},
                                           AddPowerCase{"Zero", 3, 3000, 0, 3, 3000},
                                           AddPowerCase{"Negative", 3, 3000, -2, 3, 3000}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WalletTest, NoLivesAddedWritesNothing) {
  StartedGame();
  user().addPower(0);
  user().addPower(-1);
  user().delPower(1);  // playing a level takes no life
  EXPECT_TRUE(engine::Prefs::Dump().empty());
}

struct UnlimitedCase {
  const char* name;
  float hours;
  int leftBefore;  // seconds of unlimited lives left before the call (0: none)
  int endOffset;   // "DB_LoveInfinite" - now after it
};

class AddLoveInfiniteTest : public WalletTest,
                            public ::testing::WithParamInterface<UnlimitedCase> {};

TEST_P(AddLoveInfiniteTest, StartsOrExtendsByHalfAnHourOrWholeHours) {
  StartedGame();
  const UnlimitedCase& c = GetParam();
  if (c.leftBefore) Set("DB_LoveInfinite", kNow + c.leftBefore);
  user().AddLoveInfinite(c.hours);
  EXPECT_EQ(Int("DB_LoveInfinite"), kNow + c.endOffset);
  EXPECT_EQ(user().getLoveInfinite(), c.endOffset);
}

// Below one hour the period is half an hour, even for 0 hours; from one hour on the fraction is
// cut off, so 1.5 gives 3600 seconds. Time still left is kept: 100 + 1800 = 1900 and 600 + 7200 =
// 7800.
INSTANTIATE_TEST_SUITE_P(Lives, AddLoveInfiniteTest,
                         ::testing::Values(UnlimitedCase{"HalfHourOnTop", 0.5f, 100, 1900},
                                           UnlimitedCase{"ThreeHours", 3, 0, 10800},
                                           UnlimitedCase{"HourAndAHalf", 1.5f, 0, 3600},
                                           UnlimitedCase{"JustBelowAnHour", 0.99f, 0, 1800},
                                           UnlimitedCase{"TwoHoursOnTop", 2, 600, 7800},
                                           UnlimitedCase{"Nothing", 0, 0, 1800}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WalletTest, UnlimitedLivesFillTheLivesAndStopTheRefill) {
  StartedGame();
  Set("DB_LoveCount", 2);
  Set("DB_FullLoveTime", kNow + 5000);
  user().AddLoveInfinite(1);
  EXPECT_EQ(user().getPower(), 5);
  EXPECT_EQ(Int("DB_FullLoveTime"), 0);

  Set("DB_LoveCount", 7);  // above the maximum: the lives stay
  // Any write to the refill end would replace this 123, so it shows that the call leaves both
  // values alone above the maximum.
  Set("DB_FullLoveTime", 123);
  user().AddLoveInfinite(1);
  EXPECT_EQ(user().getPower(), 7);
  EXPECT_EQ(Int("DB_FullLoveTime"), 123);
}

TEST_F(WalletTest, UnlimitedLivesRunOutAndTheEndIsForgotten) {
  StartedGame();
  EXPECT_FALSE(engine::Prefs::HasKey("DB_LoveInfinite"));
  user().AddLoveInfinite(0.5f);
  // One second before the end the stored time is still there. At the end itself the read returns 0
  // and also writes 0 over it, so getLoveInfinite is not a pure read; the key stays.
  Advance(1799);
  EXPECT_EQ(user().getLoveInfinite(), 1);
  EXPECT_EQ(Int("DB_LoveInfinite"), kNow + 1800);
  Advance(1);
  EXPECT_EQ(user().getLoveInfinite(), 0);
  EXPECT_EQ(Int("DB_LoveInfinite"), 0);
  EXPECT_TRUE(engine::Prefs::HasKey("DB_LoveInfinite"));
  // Once run out, a new period starts from now, not from the old end.
  user().AddLoveInfinite(0.5f);
  EXPECT_EQ(Int("DB_LoveInfinite"), kNow + 1800 + 1800);
}

TEST_F(WalletTest, LifePacksCountUpAndDownWithoutALowerBound) {
  user().AddLove1(2);
  user().AddLove5(1);
  user().DelLove1();
  user().DelLove5();
  // One Love5 was added and two are taken, so the stored count ends at -1. Callers can't rely on
  // DelLove5 to refuse.
  user().DelLove5();
  EXPECT_EQ(user().getLove1(), 1);
  EXPECT_EQ(user().getLove5(), -1);
  EXPECT_EQ(Int("Love1"), 1);
  EXPECT_EQ(Int("Love5"), -1);
}

TEST_F(WalletTest, LivesChangesRefreshTheMapHudOutsideALevel) {
  StartedGame();
  LevelSceneUI* hud = engine::GameObject::Create("LevelSceneUI")->AddComponent<LevelSceneUI>();
  ASSERT_EQ(LevelSceneUI::action.get(), hud);
  // iNowGold is the balance as of the HUD's last refresh, so an old number shows that none took
  // place. addGold leaves it alone, while addPower and AddLoveInfinite bring it up to date.
  user().addGold(40);  // the caller refreshes after a gain
  EXPECT_EQ(hud->iNowGold, 0);
  user().addPower(1);
  EXPECT_EQ(hud->iNowGold, 40);
  user().addGold(10);
  user().AddLoveInfinite(1);
  EXPECT_EQ(hud->iNowGold, 50);

  dm().ChangeSceneType = EnumSceneType::GameScene;  // a level runs: the HUD stays as it is
  user().addGold(10);
  user().addPower(1);
  EXPECT_EQ(hud->iNowGold, 50);
}

TEST_F(WalletTest, PacksAndBoostersSoundTheShopBuy) {
  user().AddLove1(1);  // no sound player yet: silent, no error
  dm().dDataAudio =
      ConfigTable::Parse("sounds\nkey,name,\nui_shop_buy,ui_shop_buy,\n", "Data/Audio");
  engine::GameObject::Create("SoundController")->AddComponent<SoundController>();
  // Taking the plays empties the record, so the check below sees the sounds of the next seven
  // calls only.
  engine::Audio::TakePlays();
  user().AddLove1(1);
  user().AddLove5(1);
  user().buySkill(10, 1, Put_SkillType::skill_brush);
  user().SendRewardSkill(0, 1, Put_SkillType::play1);
  user().addGold(5);
  user().addPower(1);
  // BuySkill and buySkill are two methods that differ only in case. This one takes a stock key and
  // is silent, like addGold and addPower; the four calls before those make the four sounds.
  user().BuySkill("skill_spoon", 1);
  std::vector<std::string> played;
  for (const engine::PlayRecord& p : engine::Audio::TakePlays()) played.push_back(p.clip);
  EXPECT_EQ(played, std::vector<std::string>(4, "Audio/ui_shop_buy"));
  EXPECT_EQ(user().getLove1(), 2);
}

// ---- boosters --------------------------------------------------------------------------------

struct BoosterNames {
  Put_SkillType type;
  const char* stock;
  const char* usedDay;
  const char* gainedDay;
  int itemId;
};

// The tests add the date to the two day prefixes. For the skill_ kinds the used-day prefix equals
// the stock key, while the play kinds drop skill_ there. Item ids don't follow the order of the
// rows: skill_dropper is 4 and skill_xipai is 2.
const BoosterNames kBoosters[] = {
    {Put_SkillType::skill_spoon, "skill_spoon", "skill_spoon", "Getskill_spoon", 1},
    {Put_SkillType::skill_dropper, "skill_dropper", "skill_dropper", "Getskill_dropper", 4},
    {Put_SkillType::skill_brush, "skill_brush", "skill_brush", "Getskill_brush", 3},
    {Put_SkillType::skill_xipai, "skill_xipai", "skill_xipai", "Getskill_xipai", 2},
    {Put_SkillType::skill_cream, "skill_cream", "skill_cream", "Getskill_cream", 5},
    {Put_SkillType::play1, "skill_play1", "play1", "Getskill_play1", 9},
    {Put_SkillType::play2, "skill_play2", "play2", "Getskill_play2", 10},
    {Put_SkillType::play3, "skill_play3", "play3", "Getskill_play3", 11},
};

class BoosterTest : public WalletTest, public ::testing::WithParamInterface<BoosterNames> {};

TEST_P(BoosterTest, GainsAndUsesGoToTheStockAndTheDayCounters) {
  const BoosterNames& b = GetParam();
  // The stock runs 3, 2, 1 and then 3 again, with the day change after the first use. Each day
  // counter sees only its own day, so the gains split into 3 and 2 and the uses into 1 and 1,
  // while UsePropCount carries on across days.
  user().AddSkill(3, b.type);
  user().DelSkillConut(b.type);
  Advance(86400);
  user().DelSkillConut(b.type);
  user().SendRewardSkill(0, 2, b.type);
  EXPECT_EQ(Int(b.stock), 3);
  EXPECT_EQ(Int(std::string(b.gainedDay) + kToday), 3);
  EXPECT_EQ(Int(std::string(b.gainedDay) + kTomorrow), 2);
  EXPECT_EQ(Int(std::string(b.usedDay) + kToday), 1);
  EXPECT_EQ(Int(std::string(b.usedDay) + kTomorrow), 1);
  EXPECT_EQ(Int("UsePropCount"), 2);
  EXPECT_EQ(UserManager::SkillItemId(b.type), b.itemId);

  int read = 0;
  switch (b.type) {
    case Put_SkillType::skill_spoon:
      read = user().getSkill_spoon(true);
      break;
    case Put_SkillType::skill_dropper:
      read = user().getSkill_dropper();
      break;
    case Put_SkillType::skill_brush:
      read = user().getSkill_brush();
      break;
    case Put_SkillType::skill_xipai:
      read = user().getSkill_xipai();
      break;
    case Put_SkillType::skill_cream:
      read = user().getSkill_cream();
      break;
    default:
      // getSkill_play takes 1 to 3, so play1, play2 and play3 must have the enum values 6, 7 and
      // 8; renumbering Put_SkillType breaks this line.
      read = user().getSkill_play(static_cast<int>(b.type) - 5, true);
      break;
  }
  EXPECT_EQ(read, 3);
}

INSTANTIATE_TEST_SUITE_P(Boosters, BoosterTest, ::testing::ValuesIn(kBoosters),
                         [](const auto& info) { return std::string(info.param.stock); });

TEST_F(WalletTest, UsesStopAtAnEmptyStockAndUnknownKindsDoNothing) {
  user().DelSkillConut(Put_SkillType::skill_cream);
  EXPECT_EQ(user().getSkill_cream(), 0) << "a stock never goes below 0";
  EXPECT_EQ(Int("UsePropCount"), 1);
  const size_t keys = engine::Prefs::Dump().size();
  user().DelSkillConut(Put_SkillType::NONE);
  user().DelSkillConut(static_cast<Put_SkillType>(9));
  // A positive count for NONE is dropped, while a negative one is stored under item id 0, as the
  // test of negative counts shows.
  user().AddSkill(4, Put_SkillType::NONE);
  EXPECT_EQ(engine::Prefs::Dump().size(), keys);
}

TEST_F(WalletTest, BuyingByAnOtherKeyGetsNoDayCount) {
  user().BuySkill("skill_other", 2);
  user().BuySkill("skill_spoon", 1);
  std::vector<std::string> keys;
  for (const auto& e : engine::Prefs::Dump()) keys.push_back(e.key);
  EXPECT_EQ(keys,
            (std::vector<std::string>{"Getskill_spoon" + kToday, "skill_other", "skill_spoon"}));
  EXPECT_EQ(Int("skill_other"), 2);
}

// The count is a code for a length here, not a number of boosters: -2 adds one end two hours away,
// and -1 and -5 each add one a day away. Each end is appended to the comma-separated list of the
// item id.
TEST_F(WalletTest, NegativeCountsAddTimedBoostersToTheListOfTheItemId) {
  user().AddSkill(-2, Put_SkillType::skill_spoon);
  EXPECT_EQ(Text("DB_Skill_Count_Time_1"), std::to_string(kNow + 7200));
  Advance(10);
  user().AddSkill(-1, Put_SkillType::skill_spoon);
  EXPECT_EQ(Text("DB_Skill_Count_Time_1"),
            std::to_string(kNow + 7200) + "," + std::to_string(kNow + 10 + 86400));
  user().SendRewardSkill(0, -5, Put_SkillType::play2);
  EXPECT_EQ(Text("DB_Skill_Count_Time_10"), std::to_string(kNow + 10 + 86400));
  user().AddSkill(-2, Put_SkillType::NONE);
  EXPECT_EQ(Text("DB_Skill_Count_Time_0"), std::to_string(kNow + 10 + 7200));
  EXPECT_EQ(user().getSkill_spoon(), 0);  // timed boosters are not stock
  // The entries are in the store, yet they count as 0 because this fixture runs the global
  // edition.
  EXPECT_EQ(user().GetSkillTimeCount(1), 0);
  EXPECT_EQ(user().getSkill_spoonTime(), 0);
}

struct ClearCase {
  const char* name;
  int id;
  std::string before;  // "@" marks now, "@+n" / "@-n" an offset from it
  std::string after;
};

// Builds a stored list from a pattern, so that the cases can be written without absolute times.
// With now at 1710504000, @-5,@+60 becomes 1710503995,1710504060; other characters are copied. A
// sign must be followed by digits, as std::stoi throws on a sign alone.
std::string Expand(const std::string& pattern) {
  std::string out;
  for (size_t i = 0; i < pattern.size();) {
    if (pattern[i] != '@') {
      out += pattern[i++];
      continue;
    }
    ++i;
    size_t j = i;
    if (j < pattern.size() && (pattern[j] == '+' || pattern[j] == '-')) {
      ++j;
      while (j < pattern.size() && isdigit(static_cast<unsigned char>(pattern[j]))) ++j;
    }
    out += std::to_string(WalletTest::kNow + (j > i ? std::stoi(pattern.substr(i, j - i)) : 0));
    i = j;
  }
  return out;
}

class ClearBackSkillTest : public WalletTest, public ::testing::WithParamInterface<ClearCase> {};

TEST_P(ClearBackSkillTest, RemovesEveryCopyOfTheFirstExpiredEnd) {
  const ClearCase& c = GetParam();
  const std::string key = "DB_Skill_Count_Time_" + std::to_string(c.id);
  dm().SaveDBKey(key, Expand(c.before));
  user().ClearBackSkill();
  EXPECT_EQ(Text(key), Expand(c.after));
}

// Each call picks the first expired end in a list and removes all entries equal to it. In
// LaterExpiredEndsWait that is @-9, so both copies go and @-3 stays for a later call. An end equal
// to now has expired, and one that is a second later has not. Entries such as 12 or abcd are not
// taken as times and survive. Item id 12 is the last one visited; 13 is left alone.
INSTANTIATE_TEST_SUITE_P(
    Boosters, ClearBackSkillTest,
    ::testing::Values(ClearCase{"OnlyOne", 1, "@-5", ""},
                      ClearCase{"EndingNowHasExpired", 2, "@", ""},
                      ClearCase{"NotYet", 3, "@+1", "@+1"},
                      ClearCase{"EveryCopyGoes", 4, "@-5,@+60,@-5", "@+60"},
                      ClearCase{"LaterExpiredEndsWait", 5, "@+60,@-9,@-3,@-9", "@+60,@-3"},
                      ClearCase{"ShortEntriesAreSkippedAndKept", 9, "12,,@-1,7", "12,,7"},
                      ClearCase{"DamagedEntriesAreSkippedAndKept", 10, "abcd,@-1", "abcd"},
                      ClearCase{"LastItemId", 12, "@-1,@+1", "@+1"},
                      ClearCase{"BeyondTheItemIds", 13, "@-1", "@-1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WalletTest, ClearBackSkillWalksEveryItemIdAndLogsADamagedEntryOnce) {
  dm().SaveDBKey("DB_Skill_Count_Time_1", std::to_string(kNow - 1));
  dm().SaveDBKey("DB_Skill_Count_Time_11", "zzzz," + std::to_string(kNow - 1));
  engine::Log::Clear();
  user().ClearBackSkill();
  EXPECT_EQ(Text("DB_Skill_Count_Time_1"), "");
  EXPECT_EQ(Text("DB_Skill_Count_Time_11"), "zzzz");
  EXPECT_FALSE(engine::Prefs::HasKey("DB_Skill_Count_Time_6"));  // empty lists stay unwritten
  const std::vector<engine::LogLine> lines = engine::Log::TakeEntries();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].level, engine::LogLevel::Error);
  EXPECT_NE(lines[0].text.find("DB_Skill_Count_Time_11"), std::string::npos);
}

// ---- stars, scores and progress --------------------------------------------------------------

class LevelResultTest : public WalletTest {
 protected:
  void SetUp() override {
    WalletTest::SetUp();
    // The three kinds count different things: start the stars gained, pass3 the recorded wins with
    // three stars, pass the levels won for the first time. Targets of 100 are far above what a few
    // ordinary results add.
    UseChallenges("1,start,100,\n2,pass3,100,\n3,pass,100,\n");
    Set("DB_ChallengeID1", 1);
    Set("DB_ChallengeID2", 2);
    Set("DB_ChallengeID3", 3);
  }
  int Stars(int level) { return Int(DBKey::LevelStar(level)); }
  int Score(int level) { return Int(DBKey::LevelScore(level)); }
};

TEST_F(LevelResultTest, AFirstWinRecordsEverything) {
  user().SetLevelStarAndScore(1, 3, 4200);
  EXPECT_TRUE(user().OpenNewLevel);
  EXPECT_EQ(Stars(1), 3);
  EXPECT_EQ(Score(1), 4200);
  EXPECT_EQ(Int("DB_AllLevelStar"), 3);
  EXPECT_EQ(Int("DB_BestScore_"), 4200);
  EXPECT_EQ(Int("DB_NowPssscore"), 4200);
  EXPECT_EQ(Int("DB_NowPssStage"), 1);
  EXPECT_EQ(user().iNowPassLevelID, 1);
  EXPECT_EQ(Int("DB_iNowPassLevelID"), 1);
  EXPECT_EQ(Int("1Challengestart"), 3);
  EXPECT_EQ(Int("2Challengepass3"), 1);
  EXPECT_EQ(Int("3Challengepass"), 1);
}

// Stored values are outside input: totals at their limits stay there instead of overflowing.
TEST_F(LevelResultTest, TotalsAtTheirLimitsSaturate) {
  Set("DB_NowPssscore", 2147483647);
  Set("DB_NowPssStage", 2147483647);
  Set("DB_AllLevelStar", 2147483647);
  // The gain is new stars minus old: 3 - (-2147483648) is 2147483651, which a 32-bit int can't
  // hold. It has to be limited before it reaches the star total and the start challenge, which
  // then stops at its target 100.
  Set(DBKey::LevelStar(1), -2147483648);
  user().SetLevelStarAndScore(1, 3, 4200);
  EXPECT_EQ(Int("DB_NowPssscore"), 2147483647);
  EXPECT_EQ(Int("DB_NowPssStage"), 2147483647);
  EXPECT_EQ(Int("DB_AllLevelStar"), 2147483647);
  EXPECT_EQ(Stars(1), 3);
  EXPECT_EQ(Int("1Challengestart"), 100);
  Set("DB_NowPssscore", -2147483647 - 1);
  user().SetLevelStarAndScore(2, 1, -5);
  EXPECT_EQ(Int("DB_NowPssscore"), -2147483647 - 1);
}

TEST_F(LevelResultTest, TheBestIsKeptAndTheTotalsAreSummed) {
  user().SetLevelStarAndScore(1, 1, 1000);
  user().SetLevelStarAndScore(2, 2, 3000);
  user().OpenNewLevel = false;  // the map takes it

  user().SetLevelStarAndScore(1, 3, 900);  // a lower score changes neither stars nor score
  EXPECT_FALSE(user().OpenNewLevel);
  EXPECT_EQ(Stars(1), 1);
  EXPECT_EQ(Score(1), 1000);

  user().SetLevelStarAndScore(1, 3, 2000);  // a better one brings its stars
  EXPECT_EQ(Stars(1), 3);
  EXPECT_EQ(Score(1), 2000);
  // Replacing 1 star by 3 adds only the difference of 2, and the start challenge gets the same
  // amounts.
  EXPECT_EQ(Int("DB_AllLevelStar"), 1 + 2 + 2);
  EXPECT_EQ(Int("1Challengestart"), 5);
  EXPECT_EQ(Int("2Challengepass3"), 1);  // the lower three-star win counted nothing

  // The total takes the score of every win, also the 900 that changed no record, while the best
  // score is the highest single one.
  EXPECT_EQ(Int("DB_NowPssscore"), 1000 + 3000 + 900 + 2000);
  EXPECT_EQ(Int("DB_BestScore_"), 3000);
  EXPECT_EQ(Int("DB_NowPssStage"), 2);  // replays raise no progress
  EXPECT_EQ(user().iNowPassLevelID, 2);
  EXPECT_EQ(Int("3Challengepass"), 2);
}

TEST_F(LevelResultTest, ABetterScoreWithFewerStarsStoresTheFewerStars) {
  user().SetLevelStarAndScore(4, 3, 1000);
  user().SetLevelStarAndScore(4, 1, 1500);
  // Stars belong to the best score, so 1500 with one star replaces 1000 with three. The difference
  // of -2 is not taken from the total.
  EXPECT_EQ(Stars(4), 1);
  EXPECT_EQ(Score(4), 1500);
  EXPECT_EQ(Int("DB_AllLevelStar"), 3);  // the total only ever grows
}

TEST_F(LevelResultTest, ALowerScoreStillRaisesTheHighestLevel) {
  Set(DBKey::LevelScore(6), 5000);
  Set(DBKey::LevelStar(6), 2);
  // Level 6 has a result but the highest level is still 3, so the two rules can be seen apart:
  // progress compares level numbers, while stars and score depend on beating the stored score.
  user().iNowPassLevelID = 3;
  user().SetLevelStarAndScore(6, 3, 100);
  EXPECT_EQ(Stars(6), 2);
  EXPECT_EQ(Score(6), 5000);
  EXPECT_EQ(Int("DB_NowPssscore"), 100);
  EXPECT_EQ(user().iNowPassLevelID, 6);
  EXPECT_EQ(Int("DB_iNowPassLevelID"), 6);
  EXPECT_FALSE(user().OpenNewLevel);
}

TEST_F(LevelResultTest, AFirstWinWithNoScoreOnlyOpensTheNextLevel) {
  user().iNowPassLevelID = 9;
  user().SetLevelStarAndScore(8, 0, 0);
  EXPECT_TRUE(user().OpenNewLevel);
  // A score of 0 does not beat a missing one, which reads as 0, so nothing is stored. Level 8 is
  // also below the 9 already passed, so the highest level isn't written.
  EXPECT_FALSE(engine::Prefs::HasKey(DBKey::LevelStar(8)));
  EXPECT_FALSE(engine::Prefs::HasKey(DBKey::LevelScore(8)));
  EXPECT_FALSE(engine::Prefs::HasKey("DB_iNowPassLevelID"));
  EXPECT_FALSE(engine::Prefs::HasKey("DB_BestScore_"));
  EXPECT_EQ(Int("DB_NowPssscore"), 0);
}

// ---- cool-down of the free rewarded video ----------------------------------------------------

TEST_F(WalletTest, TheVideoCoolDownFollowsTheCurrentCatalogueStep) {
  dm().dDataAwardCatalogue = ConfigTable::Parse(
      "catalogue\nkey,icon,inumber1,spaceTime,\n1,6,20,300,\n2,1,1,600,\n3,7,1,x,\n",
      "Data/AwardCatalogue");
  EXPECT_LE(user().GetAdNeedTime(), 0);  // never started: may be watched
  user().SetAdCoolingTime();
  EXPECT_EQ(Int("db_AwardCatalogueNumber"), 1);  // 0 is read and stored as 1
  EXPECT_EQ(Int("db_AdPointTime"), kNow + 300);
  Advance(299);
  EXPECT_EQ(user().GetAdNeedTime(), 1);
  Advance(1);
  EXPECT_EQ(user().GetAdNeedTime(), 0);

  Set("db_AwardCatalogueNumber", 2);
  user().SetAdCoolingTime();
  // The new end is counted from the present moment, kNow + 300, which gives the kNow + 900 checked
  // at the end.
  EXPECT_EQ(user().GetAdNeedTime(), 600);

  Set("db_AwardCatalogueNumber", 3);  // not a number
  // The row is read before the end time is written, so a bad step throws and leaves the old end in
  // place. The exception type tells the two failures apart: text that is not a number, or a step
  // with no row.
  EXPECT_THROW(user().SetAdCoolingTime(), std::invalid_argument);
  Set("db_AwardCatalogueNumber", 9);  // no row
  EXPECT_THROW(user().SetAdCoolingTime(), TableLookupError);
  EXPECT_EQ(Int("db_AdPointTime"), kNow + 300 + 600);  // left as it was
}

}  // namespace
