#pragma once
// Shared set-up of the music and sound tests: the foundation fixture plus a virtual clock, a
// small "Audio" table over the build's synthesised clips, the null audio back end's record,
// and helpers that make the two persistent players and read what they played.

#include <string>
#include <vector>

#include "FoundationTest.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/services/Clock.h"
#include "engine/store/Prefs.h"
#include "foundation/DataManager.h"
#include "foundation/MusicController.h"
#include "foundation/SoundController.h"
#include "level/LevelManager.h"
#include "level/PassLevel.h"

class AudioTest : public FoundationTest {
 protected:
  // Sound keys of the test: the real clips of the build, one under a ".mp3" name, one key
  // without a "name" column and one whose clip does not exist.
  static constexpr const char* kAudioTable =
      "Sound keys of the test.\n"
      "key,name,\n"
      "line_blast,line_blast,\n"
      "wrapped_explosion,wrapped_explosion.mp3,\n"
      "striped_cross_1,striped_cross_1,\n"
      "wcc,wcc,\n"
      "candy_fall4,candy_fall4,\n"
      "candy_fall4_soft,candy_fall4,\n"
      "combo_sound1,combo_sound1,\n"
      "flea_jump_to_break,flea_jump_to_break,\n"
      "Candy_launcher_1,Candy_launcher_1,\n"
      "Candy_launcher_2,Candy_launcher_2,\n"
      "fly_in,fly_in,\n"
      "button,button.mp3.mp3,\n"
      "good,good,\n"
      "great,great,\n"
      "perfect,perfect,\n"
      "wonderful,wonderful,\n"
      "no_name,\n"
      "lost_clip,no_such_clip,";

  void SetUp() override {
    FoundationTest::SetUp();
    engine::Clock::SetVirtual(1700000000);
    engine::Audio::TakePlays();
    LevelManager::ResetInstanceForTests();
    PassLevel::isWinFlag = false;
    MusicController::LevelNowMusicIndex = 0;
    SoundController::iSonudLv = 1;
    SoundController::iCombonTime = 1;
    DataManager::Instance().dDataAudio = ConfigTable::Parse(kAudioTable, "Data/Audio");
  }
  void TearDown() override {
    FoundationTest::TearDown();
    engine::Audio::TakePlays();
    LevelManager::ResetInstanceForTests();
    PassLevel::isWinFlag = false;
    engine::Clock::UseRealTime();
  }

  static SoundController* NewSound() {
    return engine::GameObject::Create("SoundController")->AddComponent<SoundController>();
  }
  static MusicController* NewMusic() {
    return engine::GameObject::Create("MusicController")->AddComponent<MusicController>();
  }
  static void AdvanceMs(double ms) { engine::Clock::AdvanceVirtual(ms); }

  // The clips played since the last call, in order ("Audio/line_blast", ...).
  static std::vector<std::string> Played() {
    std::vector<std::string> out;
    for (const engine::PlayRecord& p : engine::Audio::TakePlays()) out.push_back(p.clip);
    return out;
  }
  static std::vector<std::string> Clips(std::initializer_list<const char*> names) {
    std::vector<std::string> out;
    for (const char* n : names) out.push_back(std::string("Audio/") + n);
    return out;
  }

  // Simulates a new run on the same store: the objects and the in-memory switches go, the
  // store is closed and opened again.
  void Restart() {
    engine::World::Reset();
    DataManager::ResetInstanceForTests();
    engine::Prefs::Close();
    ASSERT_TRUE(engine::Prefs::Open((temp() / "store").string()));
    DataManager::Instance().dDataAudio = ConfigTable::Parse(kAudioTable, "Data/Audio");
    engine::Audio::TakePlays();
  }
};
