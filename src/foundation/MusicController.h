#pragma once
// The persistent music player (rule A, live instance in `Music`).
//
// Stand-in: only the rule and the switch reading are real. The music issue adds the clips, the
// source, Init_Music / MusicON / MusicOFF, the tracks by scene (BGLogin, BG_menu, BG_play, ...)
// and LoadingOFF; every copy then applies the switch and starts the title track when created.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class MusicController : public engine::Component {
 public:
  const char* typeName() const override { return "MusicController"; }
  void Awake() override;

  // Mutes the music while the loading overlay shows (stand-in: no source yet).
  void LoadingOFF() {}

  static inline engine::Ref<MusicController> Music;
  static inline int LevelNowMusicIndex = 0;
};
