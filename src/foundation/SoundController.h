#pragma once
// The persistent sound-effect player (rule A, live instance in `Sound`).
//
// Stand-in: only the rule and the switch reading are real. The music issue adds the clip
// tables (dClips, dPlayeTime), Init_Sound / SoundON / SoundOFF, the repeat limits, the combo
// sounds and LoadingOFF.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class SoundController : public engine::Component {
 public:
  const char* typeName() const override { return "SoundController"; }
  void Awake() override;

  // Mutes the sounds while the loading overlay shows (stand-in: no source yet).
  void LoadingOFF() {}

  static inline engine::Ref<SoundController> Sound;
  static inline int iSonudLv = 1;
  static inline int iCombonTime = 1;
};
