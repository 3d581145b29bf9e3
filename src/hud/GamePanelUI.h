#pragma once
// The in-level head-up display: moves, score, star bar and goals. The live display stands in
// `action` (null while no level scene shows one).
//
// Stand-in, completed by the HUD issue (the display's template, its labels, the star bar and
// its reach animations, the moves view and the end-of-moves check). Until then the display
// only takes what the level model hands it: the score text and the star bar values.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

class GamePanelUI : public engine::Component {
 public:
  const char* typeName() const override { return "GamePanelUI"; }
  void Awake() override { action = this; }

  // Shows the stars reached (0 to 3) and the star bar's value p (stand-in: nothing shown).
  void UpdateScoreprogressUI(int iStar, float iProgress) {
    (void)iStar;
    (void)iProgress;
  }

  static inline engine::Ref<GamePanelUI> action;
  // The score label; the level model writes the score into it after every change.
  engine::Ref<engine::Text> GameScoreText;
};
