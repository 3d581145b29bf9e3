#pragma once
// The persistent music player: one background track at a time on one source (rule A, live
// instance in `Music`). Callers pick the track by purpose; the stored music switch mutes the
// source. A muted source still plays its track, silently.
//
// `MusicClips` by index: 0 and 5 the level tracks, 1 the map, 2 the win track, 3 the track of
// wolf levels, 7 the title track (4, the lose track, and 6 are not played). A controller that
// wakes without clips takes the eight tracks "Audio/music/<kTrackNames[i]>", and without a
// source adds one to its object. Every copy, kept or not, then applies the switch
// (Init_Music) and starts the title track (BGLogin).

#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
}

class MusicController : public engine::Component {
 public:
  static constexpr int kLevelTrackA = 0;
  static constexpr int kMapTrack = 1;
  static constexpr int kWinTrack = 2;
  static constexpr int kWolfTrack = 3;
  static constexpr int kLevelTrackB = 5;
  static constexpr int kTitleTrack = 7;
  static constexpr const char* kTrackNames[] = {"bg_level1",  "bg_map",     "bg_win",
                                                "bg_wolf",    "bg_unused4", "bg_level2",
                                                "bg_unused6", "bg_title"};
  static constexpr const char* kTrackFolder = "Audio/music/";

  const char* typeName() const override { return "MusicController"; }
  void Awake() override;

  // Reads the stored switches (once per process) and applies the music switch.
  void Init_Music();
  // Switch on / off: sets DataManager MusicSwitch, (un)mutes the source, stores both switches.
  void MusicON();
  void MusicOFF();
  // Mutes the source without touching the switch (while the loading overlay shows).
  void LoadingOFF();

  // The tracks, each looping from its start.
  void BGLogin();           // title
  void BG_menu();           // map
  void BG_play();           // a level: the wolf track, or level track 0 (51 in 100) or 5
  void ReturnLevelMusic();  // back to the level track last chosen (the wolf track on wolf levels)
  void BG_Win_play();       // win; sets DataManager bChange_BG_Music
  void BG_Stop();           // stops the track, looping off; sets DataManager bChange_BG_Music

  static inline engine::Ref<MusicController> Music;
  // The level track last chosen by BG_play: 0 or 5.
  static inline int LevelNowMusicIndex = 0;

  std::vector<std::shared_ptr<engine::AudioClip>> MusicClips;
  engine::Ref<engine::AudioSource> audiosource;

 private:
  // True when clips are set and `index` names a clip.
  bool HasClip(int index) const;
  void PlayLooping(int index);
  static bool IsWolfLevel();
};
