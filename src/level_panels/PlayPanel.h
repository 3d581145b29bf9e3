#pragma once
// The pre-level panel (stack panel Play): between a level button and the level. It shows the
// level of LevelManager iLevelIndex (1 when it holds 0 or less): its title
// ("Level_Interface_Level"), its goal text ("Level_Type_" + the "type" of its "levelSelect"
// row, "%s" as its "iNumber" for types below 6 and 7 to 9, "BR" as a line break), the stars
// earned on it ("DB_LevelStar_" + level: 0, 1 or 2 put out the stars above; other values keep
// all three) and the three pre-level booster buttons (SkillPlayBtn, indices 9 to 11). The
// variant row "<level>_1" is read for levels below 26 while "DB_Level_10_Type" is 2 and for
// levels 26 to 100 while "DB_Level_Type" is 2.
//
// Start: the level's analytics record is reset and its playTime set; with a life left
// (UserManager getPower at least iCutLove) or unlimited lives the panel closes and the level
// scene opens (no life is taken: lives are never spent). Without, the panel stays and a toast
// says that a life comes back every 30 minutes. Close returns to what lay below. Filled again
// on every resume (after a booster purchase made above it).
//
// The China edition's sale offers on Start are not built.

#include "PlayPanelBase.h"
#include "engine/core/Ref.h"

class PlayPanel : public PlayPanelBase {
 public:
  const char* typeName() const override { return "PlayPanel"; }

  void InitUI() override;
  void OnResume() override { InitUI(); }
  void OnStartButton() override;
  void StartChina();

  // The texts and the stars (guarded: a fault is logged as " OnStart Play  err ").
  void InitLanguageFont();
  // The three booster buttons.
  void InitSkill();
  // A value of the level's variant row of "levelSelect" (the start banner's rule); throws for
  // a missing row.
  static int LevelSelectValue(int level, const char* column);
  // The goal text of a type: "%s" as iNumber where the type takes it, "BR" a line break.
  static std::string GoalText(std::string text, int type, int iNumber);
  // The lives test of Start.
  static bool HasLife();

  static inline engine::Ref<PlayPanel> panel;
};
