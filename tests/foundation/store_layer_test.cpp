// Typed store access, the key families and their builders, and the small DataManager
// operations over the store: challenge counters, the lives time value, the sound switches.
#include <gtest/gtest.h>

#include <string>

#include "FoundationTest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/services/Clock.h"
#include "engine/store/Prefs.h"
#include "foundation/DBKey.h"
#include "foundation/DataManager.h"
#include "foundation/TableLookupError.h"

using engine::Prefs;

namespace {

// Gives each test the DataManager singleton through dm() and lets it compare what that object
// reports with the raw keys in Prefs. The clock is process-wide, so a test that freezes it or
// picks a zone would otherwise pass both on to the next test.
class StoreLayerTest : public FoundationTest {
 protected:
  void TearDown() override {
    engine::Clock::UseRealTime();
    engine::Clock::SetTimeZone("");
    FoundationTest::TearDown();
  }
  DataManager& dm() { return DataManager::Instance(); }
};

TEST_F(StoreLayerTest, AMissingKeyReadsAsTheDefaultAndIsNotCreated) {
  EXPECT_EQ(dm().GetDBKey("db_gold", 0), 0);
  EXPECT_EQ(dm().GetDBKey("db_gold", 17), 17);
  EXPECT_EQ(dm().GetDBKey("DB_language", ""), "");
  EXPECT_EQ(dm().GetDBKey("DB_PlayGame", "20240101"), "20240101");
  EXPECT_FLOAT_EQ(dm().GetDBKey("db_MoneyLog", 1.5f), 1.5f);
  EXPECT_FALSE(Prefs::HasKey("db_gold"));
  EXPECT_FALSE(Prefs::HasKey("DB_language"));
  EXPECT_FALSE(Prefs::HasKey("DB_PlayGame"));
  EXPECT_FALSE(Prefs::HasKey("db_MoneyLog"));
  EXPECT_TRUE(Prefs::Dump().empty());
}

TEST_F(StoreLayerTest, AWriteIsReadBackAtOnceWithItsType) {
  dm().SaveDBKey("db_gold", -40);  // gold may go negative
  dm().SaveDBKey("DB_language", "Korean");
  dm().SaveDBKey("db_MoneyLog", 4.99f);
  EXPECT_EQ(dm().GetDBKey("db_gold", 0), -40);
  EXPECT_EQ(dm().GetDBKey("DB_language", ""), "Korean");
  EXPECT_FLOAT_EQ(dm().GetDBKey("db_MoneyLog", 0.0f), 4.99f);
  dm().SaveDBKey("db_gold", 7);
  EXPECT_EQ(dm().GetDBKey("db_gold", 0), 7);
}

TEST_F(StoreLayerTest, KeyBuilders) {
  EXPECT_EQ(DBKey::LevelStar(12), "DB_LevelStar_12");
  EXPECT_EQ(DBKey::LevelScore(637), "DB_LevelScore_637");
  EXPECT_EQ(DBKey::Challenge(7, "usegb"), "7Challengeusegb");
  EXPECT_EQ(DBKey::ChallengeSlot(3), "DB_ChallengeID3");
  EXPECT_EQ(DBKey::SkillCountTime(RewardItem::Play1), "DB_Skill_Count_Time_9");
  EXPECT_EQ(DBKey::SkillStock(Put_SkillType::skill_xipai), "skill_xipai");
  EXPECT_EQ(DBKey::SkillStock(Put_SkillType::play2), "skill_play2");
  EXPECT_EQ(DBKey::SkillStock(Put_SkillType::NONE), "");

  engine::Clock::SetTimeZone("UTC");
  engine::Clock::SetVirtual(1706745600);  // 2024-02-01 00:00:00 UTC
  EXPECT_EQ(DBKey::Day("FB_getcoin"), "FB_getcoin20240201");
  EXPECT_EQ(DBKey::SkillUsedDay(Put_SkillType::skill_cream), "skill_cream20240201");
  // One kind has three key forms. The stock key of play2 is skill_play2, but the used-day key
  // starts with the bare play name and the gained-day key with Getskill_. The date follows without
  // a separator, so play3 on 20240201 gives play320240201.
  EXPECT_EQ(DBKey::SkillUsedDay(Put_SkillType::play3), "play320240201");
  EXPECT_EQ(DBKey::SkillGainedDay(Put_SkillType::play1), "Getskill_play120240201");
  EXPECT_EQ(DBKey::SkillGainedDay(Put_SkillType::skill_spoon), "Getskill_spoon20240201");
}

TEST_F(StoreLayerTest, DayKeysFollowTheLocalDateAndStartAfreshEachDay) {
  engine::Clock::SetTimeZone("Asia/Tokyo");       // UTC + 9
  engine::Clock::SetVirtual(1706713200.0 - 2.0);  // 2024-01-31 23:59:58 in Tokyo
  const std::string day1 = DBKey::Day("FB_costcoin");
  EXPECT_EQ(day1, "FB_costcoin20240131");
  dm().SaveDBKey(day1, dm().GetDBKey(day1, 0) + 30);

  // The step is in milliseconds: two seconds before midnight plus 3000 ms is one second after it.
  // A key built from the UTC date would still name 31 January, and the two days would share one
  // counter.
  engine::Clock::AdvanceVirtual(3000);  // 00:00:01 the next day in Tokyo, still 31 Jan in UTC
  const std::string day2 = DBKey::Day("FB_costcoin");
  EXPECT_EQ(day2, "FB_costcoin20240201");
  EXPECT_EQ(dm().GetDBKey(day2, 0), 0);
  dm().SaveDBKey(day2, dm().GetDBKey(day2, 0) + 5);
  EXPECT_EQ(dm().GetDBKey(day1, 0), 30);  // old day keys stay
  EXPECT_EQ(dm().GetDBKey(day2, 0), 5);
}

// Loads a small challenge table and sets which row each of the three slots holds. SetChallenge
// takes a kind, an amount, a reset flag and an id; it looks for slots whose row has that kind and
// keeps their progress under id, Challenge and kind.
class ChallengeTest : public StoreLayerTest {
 protected:
  void SetUp() override {
    StoreLayerTest::SetUp();
    dm().dDataChallenge = ConfigTable::Parse(
        "challenges\nkey,titlekey,number,\n1,usegb,10,\n2,pass,5,\n3,usegb,20,\n4,skill,x,",
        "Data/Challenge");
  }
  void Slots(int a, int b, int c) {
    dm().SaveDBKey("DB_ChallengeID1", a);
    dm().SaveDBKey("DB_ChallengeID2", b);
    dm().SaveDBKey("DB_ChallengeID3", c);
  }
};

TEST_F(ChallengeTest, CountsSpillIntoTheNextSlotOfTheSameKind) {
  Slots(1, 2, 3);
  // Id 1 has room for 2 more of its 10, so 5 steps fill it and the other 3 go to id 3. Slot 2
  // holds a pass row and is passed over.
  dm().SaveDBKey("1Challengeusegb", 8);
  dm().SetChallenge("usegb", 5, false, 0);
  EXPECT_EQ(dm().getChallenge("usegb", 1), 10);
  EXPECT_EQ(dm().getChallenge("usegb", 3), 3);
  EXPECT_FALSE(Prefs::HasKey("2Challengeusegb"));
  EXPECT_FALSE(Prefs::HasKey("2Challengepass"));
}

TEST_F(ChallengeTest, ARemainderBeyondTheLastSlotIsDropped) {
  Slots(0, 1, 0);
  // Slot 2 takes 10 of the 25 and the other 15 are lost, because 0 marks a slot as holding no
  // challenge.
  dm().SetChallenge("usegb", 25, false, 0);
  EXPECT_EQ(dm().getChallenge("usegb", 1), 10);
  EXPECT_FALSE(Prefs::HasKey("3Challengeusegb"));  // slot 3 is empty
}

TEST_F(ChallengeTest, AKindNoSlotHoldsChangesNothing) {
  Slots(1, 2, 0);
  dm().SetChallenge("killtz", 3, false, 0);
  for (const auto& e : Prefs::Dump()) EXPECT_EQ(e.key.rfind("DB_ChallengeID", 0), 0u) << e.key;
  EXPECT_EQ(Prefs::Dump().size(), 3u);  // the three slot keys only
}

TEST_F(ChallengeTest, ResetStoresZeroForTheIdEvenWithoutASlot) {
  Slots(1, 0, 0);
  dm().SaveDBKey("7Challengeusegb", 4);
  // With the reset flag set, the amount 99 plays no part and the id is taken as given: 7 is in no
  // slot and has no row, yet its count becomes 0. The default of -1 below tells a stored 0 from a
  // missing key.
  dm().SetChallenge("usegb", 99, true, 7);
  EXPECT_EQ(dm().GetDBKey("7Challengeusegb", -1), 0);
  EXPECT_FALSE(Prefs::HasKey("1Challengeusegb"));
}

// A stored id is outside input: one without its row is dropped with one log line, and the
// other slots still count (it used to throw out of every frame that removed a piece).
TEST_F(ChallengeTest, ASlotWithoutARowIsDroppedOnceAndTheOthersCount) {
  Slots(2147483647, 1, 0);
  engine::Log::Clear();
  EXPECT_NO_THROW(dm().SetChallenge("usegb", 4, false, 0));
  EXPECT_EQ(dm().getChallenge("usegb", 1), 4);
  EXPECT_EQ(dm().GetDBKey("DB_ChallengeID1", -1), 0);
  // The first call set slot 1 to 0, so this one sees an empty slot and adds no second log line.
  EXPECT_NO_THROW(dm().SetChallenge("usegb", 1, false, 0));
  EXPECT_EQ(dm().getChallenge("usegb", 1), 5);
  std::vector<std::string> lines = engine::Log::TakeLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("DB_ChallengeID1 holds 2147483647, which has no row of Data/Challenge"),
            std::string::npos)
      << lines[0];
  // A target that is not a number (refused when the tables load) counts nothing.
  Slots(4, 0, 0);
  EXPECT_NO_THROW(dm().SetChallenge("skill", 1, false, 0));
  EXPECT_FALSE(Prefs::HasKey("4Challengeskill"));
}

TEST_F(ChallengeTest, CountsStopAtTheirLimits) {
  Slots(3, 0, 0);
  dm().SaveDBKey("3Challengeusegb", 2147483647);
  // Both the stored count and the amount are the largest int, so a plain int sum would overflow.
  // The result is the target 20, even though the stored count was already past it.
  dm().SetChallenge("usegb", 2147483647, false, 0);
  EXPECT_EQ(dm().getChallenge("usegb", 3), 20);
}

TEST_F(StoreLayerTest, LoadPowerTimeStoresZeroWhenItReadsZero) {
  dm().LoadPowerTime();
  EXPECT_EQ(dm().iPowerTime, 0);
  EXPECT_TRUE(Prefs::HasKey("iPowerTimeDKey"));
  dm().SaveDBKey("iPowerTimeDKey", 1234);
  dm().LoadPowerTime();
  EXPECT_EQ(dm().iPowerTime, 1234);
}

TEST_F(StoreLayerTest, SoundSwitchesAreReadOnceAndWrittenAsOffFlags) {
  // A stored 1 means off and a missing key means on, so music is off while sound stays on.
  // SaveSoundSetting takes the switches the other way round: true, false is stored as 0 and 1.
  dm().SaveDBKey("MusicSwitch", 1);
  dm().loadSoundSetting();
  EXPECT_FALSE(dm().MusicSwitch);
  EXPECT_TRUE(dm().SoundSwitch);
  dm().SaveDBKey("MusicSwitch", 0);
  dm().loadSoundSetting();  // read once per process: memory keeps its value
  EXPECT_FALSE(dm().MusicSwitch);
  dm().SaveSoundSetting(true, false);
  EXPECT_EQ(dm().GetDBKey("MusicSwitch", -1), 0);
  EXPECT_EQ(dm().GetDBKey("SoundSwitch", -1), 1);
}

TEST_F(StoreLayerTest, BoardCellPositions) {
  engine::Vector3 p = dm().GetPositionByRowCol(2, 3);
  // The column sets x and the row sets y, with cells 0.76 apart: 3 * 0.76 = 2.28 and 2 * 0.76 =
  // 1.52.
  EXPECT_FLOAT_EQ(p.x, 2.28f);
  EXPECT_FLOAT_EQ(p.y, 1.52f);
  EXPECT_FLOAT_EQ(p.z, 0);
}

struct RoutineHost : engine::Component {};

TEST_F(StoreLayerTest, WaitTimeHidesTheRendererForItsTime) {
  engine::GameObject* go = engine::GameObject::Create("Banner");
  auto* renderer = go->AddComponent<engine::SpriteRenderer>();
  auto* host = go->AddComponent<RoutineHost>();
  host->StartRoutine(dm().WaitTime(go, 0));
  // The routine runs up to its first wait inside StartRoutine, so the renderer is off before any
  // frame has passed.
  EXPECT_FALSE(renderer->enabled());
  engine::World::StepHeadless();
  EXPECT_TRUE(renderer->enabled());  // t = 0 lasts one frame

  host->StartRoutine(dm().WaitTime(go, 0.1f));
  EXPECT_FALSE(renderer->enabled());
  // The renderer is still off after five headless steps and on after the sixth, so this count
  // depends on the frame length StepHeadless uses.
  for (int i = 0; i < 5; ++i) engine::World::StepHeadless();
  EXPECT_FALSE(renderer->enabled());
  engine::World::StepHeadless();
  EXPECT_TRUE(renderer->enabled());
}

}  // namespace
