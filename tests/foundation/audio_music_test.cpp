// Music: the tracks by scene and level kind, the level-track draw, the stored switches and
// their effect on the next run, muting while the loading overlay shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio_fixture.h"
#include "engine/core/Log.h"
#include "engine/services/Random.h"
#include "engine/store/Prefs.h"

namespace {

std::string Track(int index) {
  return std::string(MusicController::kTrackFolder) + MusicController::kTrackNames[index];
}

// The one play since the last call: its clip, checked to loop on the music source.
std::string LoopedTrack() {
  std::vector<engine::PlayRecord> plays = engine::Audio::TakePlays();
  if (plays.size() != 1) return "<" + std::to_string(plays.size()) + " plays>";
  EXPECT_TRUE(plays[0].loop);
  EXPECT_FALSE(plays[0].oneShot);
  EXPECT_EQ(plays[0].source, "MusicController");
  return plays[0].clip;
}

// A seed whose first draw of 0..99 is `r`.
uint32_t SeedDrawing(int r) {
  for (uint32_t seed = 1; seed < 100000; ++seed) {
    engine::Random::Seed(seed);
    if (engine::Random::Range(0, 100) == r) return seed;
  }
  ADD_FAILURE() << "no seed draws " << r;
  return 0;
}

TEST_F(AudioTest, AWakingPlayerStartsTheTitleTrackOnItsOwnSource) {
  MusicController* m = NewMusic();
  EXPECT_EQ(MusicController::Music.get(), m);
  ASSERT_TRUE(m->audiosource);
  EXPECT_TRUE(m->audiosource->music());
  ASSERT_EQ(m->MusicClips.size(), 8u);
  for (int i = 0; i < 8; ++i) EXPECT_TRUE(m->MusicClips[i]) << Track(i);
  EXPECT_EQ(LoopedTrack(), Track(MusicController::kTitleTrack));
  EXPECT_EQ(Track(7), "Audio/music/bg_title");
  // A second copy applies the switch and plays the title too, then goes.
  NewMusic();
  EXPECT_EQ(MusicController::Music.get(), m);
  EXPECT_EQ(LoopedTrack(), "Audio/music/bg_title");
}

TEST_F(AudioTest, EachSceneGetsItsTrack) {
  MusicController* m = NewMusic();
  engine::Audio::TakePlays();
  m->BG_menu();
  EXPECT_EQ(LoopedTrack(), "Audio/music/bg_map");
  m->BGLogin();
  EXPECT_EQ(LoopedTrack(), "Audio/music/bg_title");
  m->BG_Win_play();
  EXPECT_EQ(LoopedTrack(), "Audio/music/bg_win");
  EXPECT_TRUE(DataManager::Instance().bChange_BG_Music);

  DataManager::Instance().bChange_BG_Music = false;
  m->BG_Stop();
  EXPECT_FALSE(m->audiosource->isPlaying());
  EXPECT_FALSE(m->audiosource->loop());
  EXPECT_TRUE(DataManager::Instance().bChange_BG_Music);
  EXPECT_TRUE(engine::Audio::TakePlays().empty());
}

TEST_F(AudioTest, TheLevelTrackIsZeroUpToADrawOfFiftyAndFiveAbove) {
  MusicController* m = NewMusic();
  struct Case {
    int draw;
    int track;
  } cases[] = {{0, 0}, {50, 0}, {51, 5}, {99, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.draw);
    engine::Random::Seed(SeedDrawing(c.draw));
    engine::Audio::TakePlays();
    m->BG_play();
    EXPECT_EQ(LoopedTrack(), Track(c.track));
    EXPECT_EQ(MusicController::LevelNowMusicIndex, c.track);
    // Back from a purchase or a closed pop-up: the same track again.
    m->BG_menu();
    engine::Audio::TakePlays();
    m->ReturnLevelMusic();
    EXPECT_EQ(LoopedTrack(), Track(c.track));
  }
}

TEST_F(AudioTest, WolfLevelsPlayTheWolfTrackAndKeepTheLastLevelTrack) {
  MusicController* m = NewMusic();
  engine::Random::Seed(SeedDrawing(80));
  m->BG_play();  // a common level: track 5
  LevelManager::Instance().levelTpye = LevelsType::WOLF;
  for (int draw : {10, 90}) {
    engine::Random::Seed(SeedDrawing(draw));
    engine::Audio::TakePlays();
    m->BG_play();
    EXPECT_EQ(LoopedTrack(), "Audio/music/bg_wolf");
    EXPECT_EQ(MusicController::LevelNowMusicIndex, 5);
  }
  engine::Log::Clear();
  m->ReturnLevelMusic();
  EXPECT_EQ(LoopedTrack(), "Audio/music/bg_wolf");
  EXPECT_TRUE(engine::Log::Contains("MusicController ReturnLevelMusic"));

  LevelManager::Instance().levelTpye = LevelsType::DIBAN;
  m->ReturnLevelMusic();
  EXPECT_EQ(LoopedTrack(), "Audio/music/bg_level2");
}

TEST_F(AudioTest, WithoutClipsTheTrackOperationsDoNothing) {
  engine::GameObject* go = engine::GameObject::Create("MusicController");
  go->SetActive(false);
  MusicController* m = go->AddComponent<MusicController>();
  m->MusicClips = {nullptr, nullptr};  // short, and without the win track
  go->SetActive(true);
  engine::Log::Clear();
  m->BGLogin();
  m->BG_menu();
  m->BG_play();
  m->BG_Win_play();
  m->ReturnLevelMusic();
  EXPECT_TRUE(engine::Audio::TakePlays().empty());
  EXPECT_FALSE(DataManager::Instance().bChange_BG_Music);
}

// ---- the switches ----------------------------------------------------------------------------

TEST_F(AudioTest, MusicOffIsStoredAndTheNextRunStartsTheTitleMuted) {
  MusicController* m = NewMusic();
  NewSound();
  m->MusicOFF();
  EXPECT_EQ(engine::Prefs::GetInt("MusicSwitch", -1), 1);
  EXPECT_EQ(engine::Prefs::GetInt("SoundSwitch", -1), 0);
  EXPECT_TRUE(m->audiosource->mute());
  engine::Audio::TakePlays();
  m->BG_menu();  // still played, silently
  std::vector<engine::PlayRecord> plays = engine::Audio::TakePlays();
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_TRUE(plays[0].muted);

  Restart();
  EXPECT_TRUE(DataManager::Instance().MusicSwitch);  // not read yet
  MusicController* next = NewMusic();
  EXPECT_FALSE(DataManager::Instance().MusicSwitch);
  plays = engine::Audio::TakePlays();
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0].clip, "Audio/music/bg_title");
  EXPECT_TRUE(plays[0].muted);
  EXPECT_TRUE(plays[0].loop);
  EXPECT_TRUE(next->audiosource->isPlaying());  // playing, though nobody hears it

  // Sounds stayed on.
  SoundController* sound = NewSound();
  sound->playNow("fly_in");
  plays = engine::Audio::TakePlays();
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_FALSE(plays[0].muted);

  next->MusicON();
  Restart();
  NewMusic();
  plays = engine::Audio::TakePlays();
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_FALSE(plays[0].muted);
}

TEST_F(AudioTest, SoundOffIsStoredAndAppliedOnTheNextRun) {
  NewSound()->SoundOFF();
  EXPECT_EQ(engine::Prefs::GetInt("SoundSwitch", -1), 1);
  EXPECT_EQ(engine::Prefs::GetInt("MusicSwitch", -1), 0);
  Restart();
  SoundController* s = NewSound();
  EXPECT_FALSE(DataManager::Instance().SoundSwitch);
  EXPECT_TRUE(s->audiosource->mute());
  MusicController* m = NewMusic();
  EXPECT_FALSE(m->audiosource->mute());  // the music switch is its own
}

TEST_F(AudioTest, TheSwitchesAreReadOncePerRun) {
  MusicController* m = NewMusic();
  engine::Prefs::SetInt("MusicSwitch", 1);  // written behind the game's back
  m->Init_Music();
  EXPECT_TRUE(DataManager::Instance().MusicSwitch);
  EXPECT_FALSE(m->audiosource->mute());
  EXPECT_EQ(engine::Prefs::GetInt("MusicSwitch", -1), 0);  // and written through again
}

TEST_F(AudioTest, LoadingOffThenInitMusicUnmutesAgain) {
  MusicController* m = NewMusic();
  m->LoadingOFF();
  EXPECT_TRUE(m->audiosource->mute());
  EXPECT_TRUE(DataManager::Instance().MusicSwitch);
  m->Init_Music();
  EXPECT_FALSE(m->audiosource->mute());

  m->MusicOFF();
  m->LoadingOFF();
  m->Init_Music();
  EXPECT_TRUE(m->audiosource->mute());  // off stays off
}

// A stored value that is neither 0 nor 1 reads as off, as any value but 0 does.
TEST_F(AudioTest, AnyStoredValueButZeroIsOff) {
  engine::Prefs::SetInt("MusicSwitch", 7);
  MusicController* m = NewMusic();
  EXPECT_TRUE(m->audiosource->mute());
  EXPECT_EQ(engine::Prefs::GetInt("MusicSwitch", -1), 1);
}

}  // namespace
