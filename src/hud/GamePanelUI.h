#pragma once
// The in-level head-up display: moves, score, star bar and goals. The live display stands in
// `action` (null while no level scene shows one).
//
// What is real: the moves view and its delay, the start of the end-of-moves check, the star
// bar's fill by band with each star lit once per level, the moves picture dropped on one-goal
// and WOLF levels, the goal number hidden on WOLF levels, the unlocked look of a booster slot.
// Stand-in, completed by the HUD issue: the display's template and texts, the stars' flights
// and sounds, the booster bar, the panda meter, the curtains, pause and the back key; the
// end-of-moves check takes the board as settled at its first look (there is no drop-and-refill
// pass, no cannon and no goal counter to wait for yet) and treats a goal as still open.

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class Image;
class Props;
class Transform;
}  // namespace engine

class GamePanelUI : public engine::Component {
 public:
  const char* typeName() const override { return "GamePanelUI"; }
  void Awake() override { action = this; }
  // Template properties: the objects, labels and images below by their field names.
  void Deserialize(const engine::Props& p);

  // Sets the display up once the goals are known: the bottom bar moves down by 80 units, and
  // the moves picture goes on WOLF levels and on levels with exactly one goal.
  void _Start();

  // Shows the stars reached (0 to 3; each star lights once per level) and sets the fill of
  // the score bar from the progress p within the band (ScoreBarFill, clamped to 0..1).
  void UpdateScoreprogressUI(int iStar, float iProgress);
  // The bar's fill for iStar stars and progress p, before clamping: 0.2p - 0.1 with none,
  // 0.2 + 0.45p with 1, 0.65 + 0.25p with 2, min(1, 0.9 + 0.1p) with 3.
  static float ScoreBarFill(int iStar, float p);

  // Shows the move count (0 for values at or below 0) at once, or after dtime seconds when
  // dtime is above 0.1 (the value given at the call). Showing 0 or less starts the end-of-moves
  // check (OpenResultUI).
  void SetMovesView(int imovie, float dtime);
  // Timed routine: waits `delay`, then shows `moves` as SetMovesView does.
  engine::Routine IESetMovesView(int moves, float delay);
  // The goal count: on WOLF levels it hides the number (and its parent), after dtime seconds
  // when dtime is above 0.1; on other levels it changes nothing.
  void SetSprite_Num(int ispNumber, float dtime);
  // Removes the moves picture (start of the end-of-level bonus).
  void DescMoves_Img();

  // Timed routine: after 0.1 s, unless the level is won, starts Open_LoseBuyStepUI here.
  engine::Routine OpenResultUI();
  // Timed routine, the end-of-moves check: once the board has settled, once per run-out
  // (isOpenLoseBuyStep) and only while no move is left and the level is not won, opens the
  // extra-moves offer (UIPanelType LoseBuyStep) unless it is open.
  engine::Routine Open_LoseBuyStepUI();

  // Unlocks the HUD button of booster slot 1 to 5 (1 spoon Skill1_Btn, 2 shuffle Skill4_Btn,
  // 3 brush Skill3_Btn, 4 dropper Skill2_Btn, 5 cream Skill5_Btn): it becomes pressable. Other
  // slots change nothing.
  void unSkill(int index);
  // The HUD button of a booster slot (null for other slots or a missing button).
  engine::Button* SkillButton(int index) const;

  // The move count last shown.
  int ShownMoves() const { return shownMoves_; }
  // Whether star k (1 to 3) has lit in this level.
  bool StarLit(int k) const { return k >= 1 && k <= 3 && !starFlag[size_t(k - 1)]; }

  static inline engine::Ref<GamePanelUI> action;

  // The score label; the level model writes the score into it after every change.
  engine::Ref<engine::Text> GameScoreText;
  // The moves label and the moves picture.
  engine::Ref<engine::Text> imovetext;
  engine::Ref<engine::GameObject> Moves_Img;
  // The goal number shown on WOLF levels.
  engine::Ref<engine::GameObject> iSprite_Num;
  // The score bar and its three stars.
  engine::Ref<engine::Image> Scoreprogress;
  engine::Ref<engine::Image> star1, star2, star3;
  // The bottom bar and its place after _Start.
  engine::Ref<engine::Transform> img_buttom;
  engine::Vector3 _img_buttom;
  // Parts of the display that the win overlay hides, and the display's animator ("hide").
  engine::Ref<engine::GameObject> left, right, topbgimage;
  engine::Ref<engine::Animator> animator;
  // The booster buttons.
  engine::Ref<engine::Button> Skill1_Btn, Skill2_Btn, Skill3_Btn, Skill4_Btn, Skill5_Btn;

  // The extra-moves offer has been made for the current run-out of moves.
  bool isOpenLoseBuyStep = false;
  // Star k + 1 may still light (cleared when it lights).
  std::array<bool, 3> starFlag{true, true, true};

 private:
  void _SetMovesText(int n);
  void LightStar(int k);
  void HideNumber();
  engine::Routine HideNumberAfter(float dtime);
  engine::Image* StarImage(int k) const;

  int shownMoves_ = 0;
};
