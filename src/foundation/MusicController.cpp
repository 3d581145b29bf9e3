/*
 * Plays the background tracks on one audio source and keeps its mute state in line with the stored
 * music switch. The BG methods choose an index and PlayLooping starts it, while muting is
 * separate, so a track can change while silent. MusicClips is indexed by the track constants, and
 * its order must match them.
 */
#include "foundation/MusicController.h"

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/services/Random.h"
#include "foundation/DataManager.h"
#include "foundation/PersistentRules.h"
#include "level/LevelManager.h"

void MusicController::Awake() {
  ApplyRuleA(this, Music);
  if (MusicClips.empty()) {
    std::string missing;
    for (const char* track : kTrackNames) {
      std::string path = std::string(kTrackFolder) + track;
      // A clip that fails to load is still added as null, so the later tracks keep their indexes;
      // HasClip filters it out.
      MusicClips.push_back(engine::AudioClip::TryLoad(path));
      if (!MusicClips.back()) missing += " " + path;
    }
    // Only the live instance warns, so an extra copy does not repeat the message.
    if (!missing.empty() && Music.get() == this)
      engine::Log::Warning("MusicController: no clip for" + missing);
  }
  if (!audiosource) {
    audiosource = GetComponent<engine::AudioSource>();
    if (!audiosource) audiosource = gameObject()->AddComponent<engine::AudioSource>();
  }
  audiosource->SetMusic(true);
  // Every copy applies the switch and starts the title track.
  Init_Music();
  BGLogin();
}

void MusicController::Init_Music() {
  DataManager& dm = DataManager::Instance();
  dm.loadSoundSetting();
  if (dm.MusicSwitch)
    MusicON();
  else
    MusicOFF();
}

void MusicController::MusicON() {
  DataManager& dm = DataManager::Instance();
  dm.MusicSwitch = true;
  if (audiosource) audiosource->SetMute(false);
  dm.SaveSoundSetting(dm.MusicSwitch, dm.SoundSwitch);
}

void MusicController::MusicOFF() {
  DataManager& dm = DataManager::Instance();
  dm.MusicSwitch = false;
  if (audiosource) audiosource->SetMute(true);
  dm.SaveSoundSetting(dm.MusicSwitch, dm.SoundSwitch);
}

// Mutes without changing MusicSwitch or saving, so Init_Music can later restore the player's
// choice.
void MusicController::LoadingOFF() {
  if (audiosource) audiosource->SetMute(true);
}

bool MusicController::HasClip(int index) const {
  return index >= 0 && size_t(index) < MusicClips.size() && MusicClips[size_t(index)];
}

void MusicController::PlayLooping(int index) {
  // If the clip is missing, the track that is playing goes on.
  if (!HasClip(index) || !audiosource) return;
  audiosource->SetClip(MusicClips[size_t(index)]);
  audiosource->SetLoop(true);
  audiosource->Play();
}

bool MusicController::IsWolfLevel() {
  return LevelManager::Instance().levelTpye == LevelsType::WOLF;
}

void MusicController::BGLogin() {
  PlayLooping(kTitleTrack);
}

void MusicController::BG_menu() {
  PlayLooping(kMapTrack);
}

// The level type must be set before this call. A draw of 50 gives track A and 51 gives track B;
// the choice is kept for ReturnLevelMusic. A wolf level leaves the kept index unchanged.
void MusicController::BG_play() {
  if (MusicClips.empty()) return;
  int r = engine::Random::Range(0, 100);
  if (IsWolfLevel()) {
    PlayLooping(kWolfTrack);
  } else if (r <= 50) {
    LevelNowMusicIndex = kLevelTrackA;
    PlayLooping(kLevelTrackA);
  } else {
    LevelNowMusicIndex = kLevelTrackB;
    PlayLooping(kLevelTrackB);
  }
}

void MusicController::ReturnLevelMusic() {
  engine::Log::Info("MusicController ReturnLevelMusic");
  PlayLooping(IsWolfLevel() ? kWolfTrack : LevelNowMusicIndex);
}

void MusicController::BG_Win_play() {
  // Returning early keeps bChange_BG_Music unset when there is no win clip to switch to.
  if (!HasClip(kWinTrack)) return;
  PlayLooping(kWinTrack);
  DataManager::Instance().bChange_BG_Music = true;
}

void MusicController::BG_Stop() {
  if (MusicClips.empty()) return;
  if (audiosource) {
    audiosource->Stop();
    // Looping stays off until PlayLooping turns it on again for the next track.
    audiosource->SetLoop(false);
  }
  DataManager::Instance().bChange_BG_Music = true;
}
