// Sound effects: clips by key from the "Audio" table, the repeat limits of playNow and play on
// the monotonic millisecond clock, the win-sequence exceptions, the combo sounds, the delayed
// plays, and what a failing key logs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio_fixture.h"
#include "engine/core/Log.h"
#include "engine/store/Prefs.h"

namespace {

// ---- repeat limits of playNow ----------------------------------------------------------------

struct LimitCase {
  const char* key;
  int limitMs;
};

class PlayNowLimitTest : public AudioTest, public ::testing::WithParamInterface<LimitCase> {};

// A play at 0 ms goes through, one at two thirds of the limit and one exactly at the limit are
// refused, and one just over the limit (measured from the first play: the refused ones moved
// nothing) goes through.
TEST_P(PlayNowLimitTest, PlaysOncePerLimitMeasuredFromTheLastPlayThatWentThrough) {
  const LimitCase c = GetParam();
  SoundController* s = NewSound();
  EXPECT_TRUE(s->playNow(c.key));
  AdvanceMs(c.limitMs * 2 / 3);
  EXPECT_FALSE(s->playNow(c.key));
  AdvanceMs(c.limitMs - c.limitMs * 2 / 3);
  EXPECT_FALSE(s->playNow(c.key));  // no more than the limit has passed
  AdvanceMs(1);
  EXPECT_TRUE(s->playNow(c.key));
  EXPECT_FALSE(s->playNow(c.key));
  EXPECT_EQ(Played(), std::vector<std::string>(2, std::string("Audio/") + c.key));
}

INSTANTIATE_TEST_SUITE_P(Keys, PlayNowLimitTest,
                         ::testing::Values(LimitCase{"line_blast", 300},
                                           LimitCase{"wrapped_explosion", 300},
                                           LimitCase{"striped_cross_1", 300},
                                           LimitCase{"wcc", 1000}),
                         [](const auto& info) { return std::string(info.param.key); });

TEST_F(AudioTest, LineBlastAtZeroTwoHundredAndThreeHundredOneMsPlaysTwice) {
  SoundController* s = NewSound();
  s->playNow("line_blast");
  AdvanceMs(200);
  s->playNow("line_blast");
  AdvanceMs(101);
  s->playNow("line_blast");
  EXPECT_EQ(Played(), Clips({"line_blast", "line_blast"}));
  // The time kept is that of the third request.
  EXPECT_EQ(s->dPlayeTime.at("line_blast"), engine::Clock::MonotonicMs());
}

TEST_F(AudioTest, ARefusedPlayKeepsTheOldTime) {
  SoundController* s = NewSound();
  s->playNow("wcc");
  const int64_t first = s->dPlayeTime.at("wcc");
  for (int i = 0; i < 10; ++i) {  // called without pause: a request every 100 ms
    AdvanceMs(100);
    s->playNow("wcc");
    EXPECT_EQ(s->dPlayeTime.at("wcc"), first);
  }
  AdvanceMs(1);
  s->playNow("wcc");
  EXPECT_EQ(s->dPlayeTime.at("wcc"), first + 1001);
  EXPECT_EQ(Played(), Clips({"wcc", "wcc"}));
}

TEST_F(AudioTest, PlayNowOfOtherKeysHasNoLimitAndRecordsNoTime) {
  SoundController* s = NewSound();
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(s->playNow("fly_in"));
  EXPECT_EQ(Played(), Clips({"fly_in", "fly_in", "fly_in"}));
  EXPECT_EQ(s->dPlayeTime.count("fly_in"), 0u);
}

// ---- repeat limits of play -------------------------------------------------------------------

TEST_F(AudioTest, PlayUsesTheGivenIntervalPerKey) {
  SoundController* s = NewSound();
  EXPECT_TRUE(s->play("fly_in", 200));
  EXPECT_TRUE(s->play("combo_sound1", 200));  // another key has its own time
  AdvanceMs(200);
  EXPECT_FALSE(s->play("fly_in", 200));
  EXPECT_TRUE(s->play("fly_in", 150));  // the interval is the caller's
  AdvanceMs(100);
  EXPECT_FALSE(s->play("fly_in", 150));
  EXPECT_EQ(Played(), Clips({"fly_in", "combo_sound1", "fly_in"}));
}

TEST_F(AudioTest, PlayAndPlayNowShareTheTimeOfAKey) {
  SoundController* s = NewSound();
  EXPECT_TRUE(s->play("line_blast", 50));
  AdvanceMs(100);
  EXPECT_FALSE(s->playNow("line_blast"));  // 300 ms from the play above
  EXPECT_TRUE(s->play("line_blast", 50));
}

TEST_F(AudioTest, EveryFallKeySharesOneFourHundredMsLimitWhateverTheInterval) {
  SoundController* s = NewSound();
  EXPECT_TRUE(s->play("candy_fall4", 500));
  AdvanceMs(350);
  EXPECT_FALSE(s->play("candy_fall4", 100));       // 100 is not used
  EXPECT_FALSE(s->play("candy_fall4_soft", 100));  // the name contains "candy_fall4"
  AdvanceMs(51);
  EXPECT_TRUE(s->play("candy_fall4_soft", 5000));  // 401 ms: the 5000 is not used either
  AdvanceMs(400);
  EXPECT_FALSE(s->play("candy_fall4", 0));
  EXPECT_EQ(Played(), Clips({"candy_fall4", "candy_fall4"}));
  EXPECT_EQ(s->dPlayeTime.count("candy_fall4_soft"), 0u);
}

// ---- the win sequence ------------------------------------------------------------------------

TEST_F(AudioTest, DuringTheWinOtherKeysPlayOnEveryCall) {
  SoundController* s = NewSound();
  PassLevel::isWinFlag = true;
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(s->play("fly_in", 200));
  EXPECT_EQ(s->dPlayeTime.count("fly_in"), 0u);
  EXPECT_EQ(Played().size(), 4u);
}

TEST_F(AudioTest, DuringTheWinTheFallKeysKeepTheirSharedLimit) {
  SoundController* s = NewSound();
  PassLevel::isWinFlag = true;
  EXPECT_TRUE(s->play("candy_fall4", 300));
  AdvanceMs(399);
  EXPECT_FALSE(s->play("candy_fall4", 300));
  AdvanceMs(2);
  EXPECT_TRUE(s->play("candy_fall4", 300));
}

class WinLimitTest : public AudioTest, public ::testing::WithParamInterface<const char*> {};

// The six keys that keep a limit in the win sequence keep 300 ms whatever interval is asked.
TEST_P(WinLimitTest, KeepsThreeHundredMs) {
  SoundController* s = NewSound();
  PassLevel::isWinFlag = true;
  EXPECT_TRUE(s->play(GetParam(), 5000));
  AdvanceMs(300);
  EXPECT_FALSE(s->play(GetParam(), 0));
  AdvanceMs(1);
  EXPECT_TRUE(s->play(GetParam(), 5000));
  EXPECT_EQ(Played().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Keys, WinLimitTest,
                         ::testing::Values("combo_sound1", "wrapped_explosion", "striped_cross_1",
                                           "flea_jump_to_break", "Candy_launcher_1",
                                           "Candy_launcher_2"));

TEST_F(AudioTest, TheWinLimitCountsFromThePlaysBeforeTheWin) {
  SoundController* s = NewSound();
  EXPECT_TRUE(s->play("combo_sound1", 100));
  PassLevel::isWinFlag = true;
  AdvanceMs(200);
  EXPECT_FALSE(s->play("combo_sound1", 100));  // 200 ms: inside the win's 300 ms
  PassLevel::isWinFlag = false;
  EXPECT_TRUE(s->play("combo_sound1", 100));  // outside the win the asked 100 ms counts
}

// ---- switch, muting and the record -----------------------------------------------------------

TEST_F(AudioTest, MutedEffectsStillPlaySilentlyAndCountForTheLimits) {
  SoundController* s = NewSound();
  s->SoundOFF();
  EXPECT_TRUE(s->playNow("line_blast"));
  AdvanceMs(100);
  EXPECT_FALSE(s->playNow("line_blast"));
  std::vector<engine::PlayRecord> plays = engine::Audio::TakePlays();
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0].clip, "Audio/line_blast");
  EXPECT_TRUE(plays[0].muted);
  EXPECT_TRUE(plays[0].oneShot);
  EXPECT_FALSE(plays[0].loop);
  EXPECT_EQ(plays[0].source, "SoundController");
  EXPECT_EQ(engine::Prefs::GetInt("SoundSwitch", -1), 1);

  s->SoundON();
  AdvanceMs(300);
  s->playNow("line_blast");
  plays = engine::Audio::TakePlays();
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_FALSE(plays[0].muted);
  EXPECT_EQ(engine::Prefs::GetInt("SoundSwitch", -1), 0);
}

TEST_F(AudioTest, LoadingOffMutesWithoutTouchingTheSwitch) {
  SoundController* s = NewSound();
  s->LoadingOFF();
  EXPECT_TRUE(s->audiosource->mute());
  EXPECT_TRUE(DataManager::Instance().SoundSwitch);
  s->Init_Sound();
  EXPECT_FALSE(s->audiosource->mute());
}

// ---- clips -----------------------------------------------------------------------------------

TEST_F(AudioTest, ClipNamesLoseEveryMp3AndAreCachedForTheRun) {
  SoundController* s = NewSound();
  s->playNow("button");  // "button.mp3.mp3"
  s->playNow("wrapped_explosion");
  EXPECT_EQ(Played(), Clips({"button", "wrapped_explosion"}));
  ASSERT_EQ(s->dClips.count("button"), 1u);
  auto cached = s->dClips.at("button");
  // The table may change; the cached clip stays.
  DataManager::Instance().dDataAudio =
      ConfigTable::Parse("x\nkey,name,\nbutton,fly_in,", "Data/Audio");
  s->playNow("button");
  EXPECT_EQ(Played(), Clips({"button"}));
  EXPECT_EQ(s->dClips.at("button"), cached);
}

TEST_F(AudioTest, AKeyWithoutRowOrNameLogsTheLookupAndPlaysNothing) {
  SoundController* s = NewSound();
  engine::Log::Clear();
  EXPECT_FALSE(s->playNow("no_such_key"));
  EXPECT_FALSE(s->play("no_name", 100));
  EXPECT_TRUE(Played().empty());
  std::vector<std::string> lines = engine::Log::TakeLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("UI error :"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("|key = no_such_key"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("|key = no_name"), std::string::npos) << lines[1];
  EXPECT_TRUE(s->dClips.empty());
}

TEST_F(AudioTest, AMissingClipLogsTheLoadFailureEachTimeAndRecordsNoTime) {
  SoundController* s = NewSound();
  engine::Log::Clear();
  EXPECT_FALSE(s->playNow("lost_clip"));
  EXPECT_FALSE(s->play("lost_clip", 0));
  std::vector<std::string> lines = engine::Log::TakeLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("加载音频失败:no_such_clip"), std::string::npos) << lines[0];
  EXPECT_TRUE(s->dPlayeTime.empty());
  EXPECT_TRUE(Played().empty());
}

TEST_F(AudioTest, EveryCopyBuildsFreshTablesAndTheSurvivorKeepsItsOwn) {
  SoundController* live = NewSound();
  live->playNow("line_blast");
  SoundController* copy = NewSound();
  EXPECT_EQ(SoundController::Sound.get(), live);
  EXPECT_TRUE(copy->dPlayeTime.empty());
  EXPECT_EQ(live->dPlayeTime.count("line_blast"), 1u);
  EXPECT_EQ(live->dClips.count("line_blast"), 1u);
}

// ---- delayed plays and combo sounds ----------------------------------------------------------

void StepSeconds(double seconds) {
  for (int i = 0; i < int(seconds * 60 + 0.5); ++i) engine::World::StepHeadless();
}

TEST_F(AudioTest, DelayedPlayWaitsThenPlaysWithTheThreeHundredMsLimit) {
  SoundController* s = NewSound();
  s->Delayed_Play("fly_in", 0.5f);
  s->Delayed_Play("fly_in", 0.5f);  // both fire in one frame: the second is inside 300 ms
  StepSeconds(0.4);
  EXPECT_TRUE(Played().empty());
  StepSeconds(0.2);
  EXPECT_EQ(Played(), Clips({"fly_in"}));
}

TEST_F(AudioTest, DelayedPlayIsARoutineForTheCaller) {
  SoundController* s = NewSound();
  engine::GameObject* host = engine::GameObject::Create("Host");
  host->transform()->StartRoutine(s->DelayedPlay("good", 0.3f));  // any component can run it
  StepSeconds(0.25);
  EXPECT_TRUE(Played().empty());
  StepSeconds(0.1);
  EXPECT_EQ(Played(), Clips({"good"}));
}

TEST_F(AudioTest, PlayRemoveRaisesTheComboAndCapsItAtTwelve) {
  SoundController* s = NewSound();
  s->playRemove(false);
  EXPECT_EQ(SoundController::iSonudLv, 1);
  EXPECT_TRUE(Played().empty());
  s->playRemove(true);
  EXPECT_EQ(s->bdoubleHit, 1);
  EXPECT_EQ(SoundController::iSonudLv, 2);
  EXPECT_EQ(SoundController::iCombonTime, 2);
  s->playRemove(true);  // inside 300 ms: no sound, but the combo goes on
  EXPECT_EQ(Played(), Clips({"combo_sound1"}));
  EXPECT_EQ(SoundController::iSonudLv, 3);
  SoundController::iSonudLv = 20;
  s->playRemove(true);
  EXPECT_EQ(s->bdoubleHit, 12);
  EXPECT_EQ(SoundController::iSonudLv, 13);
}

TEST_F(AudioTest, ThePraiseVoiceFollowsTheComboLevel) {
  SoundController* s = NewSound();
  struct Case {
    int level;
    std::vector<std::string> clips;
  } cases[] = {{2, {}},
               {3, Clips({"good"})},
               {4, Clips({"great"})},
               {5, Clips({"perfect"})},
               {6, Clips({"perfect"})},
               {7, Clips({"wonderful"})},
               {12, Clips({"wonderful"})}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    SoundController::iSonudLv = c.level;
    s->PlayDoubleSonudLv();
    StepSeconds(0.2);
    EXPECT_TRUE(Played().empty());
    StepSeconds(0.15);
    EXPECT_EQ(Played(), c.clips);
  }
}

}  // namespace
