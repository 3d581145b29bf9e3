#pragma once
// The in-level head-up display, a pop-up of the pop-up manager (EnumUIType GamePanelUI 40)
// opened by the game scene's UI root (GameSceneUI) and made from the template
// "Prefabs/UI/GamePanelUI". The live display stands in `action` from the moment it is created
// (null while no level scene shows one). It shows the moves left, the level caption, the score
// and the three-star bar; it opens the side curtains when the start banner closes, runs the
// end-of-moves check that leads to the extra-moves offer, and answers whether a booster, a
// pause or the panda swap may start now (CheckUseSkill).
//
// First run (replacing the pop-up base's step: it never sets DataManager bGameingOpenUI, so
// the always-present display blocks no other pop-up): the banner advert, the curtains closed,
// the captions, the star flags and an empty bar, the booster bar, the start show and its
// routines, the moves-picture skin, the counter's pulses, the level caption and the stored
// "StartTimeLevel".
//
// Files: GamePanelUI.cpp (set-up, moves, caption, goal count, curtains, readiness),
// GamePanelUIStars.cpp (star bar and flying stars), GamePanelUIResult.cpp (end of moves),
// GamePanelUISkills.cpp (booster bar) and GamePanelUIStartShow.cpp (start show).
//
// Stand-ins, completed by their issues: the lose tip (PassLevel::CheckLoseType), the boss's
// happy animation and the panda icon's raise and restore are called only once the level rules
// and the panda icon offer them.

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"
#include "foundation/GameTypes.h"
#include "ui/BaseUI.h"

namespace engine {
class Animator;
class Button;
class Canvas;
class GameObject;
class Image;
class Props;
class Skeleton;
class Sprite;
class Template;
class Transform;
}  // namespace engine

class GamePanelUI : public BaseUI {
 public:
  using TemplatePtr = std::shared_ptr<const engine::Template>;

  // Curtain animations, track 0, never looping.
  static constexpr const char* kCurtainClosedLeft = "fx_lianzi_close_static_L";
  static constexpr const char* kCurtainClosedRight = "fx_lianzi_close_static_R";
  static constexpr const char* kCurtainOpenLeft = "fx_lianzi_open_L";
  static constexpr const char* kCurtainOpenRight = "fx_lianzi_open_R";
  // The canvas order of the moves picture, normal and raised by the tutorial.
  static constexpr int kMovesImgOrder = 99;
  static constexpr int kMovesImgGuideOrder = 1001;

  const char* typeName() const override { return "GamePanelUI"; }
  // Template properties: the nodes below by their field names; "par_Goal_star", "parUI_star"
  // (templates) and "SpriteSuo" (sprite).
  void Deserialize(const engine::Props& p);

  // ---- pop-up hooks ---------------------------------------------------------------------
  // Publishes the display in `action`, then the base's when-created step.
  void Awake() override;
  // The display's first run (see above); replaces the base's step.
  void Start() override;
  EnumUIType GetUIType() const override { return EnumUIType::GamePanelUI; }
  void OnAwake() override { BaseUI::OnAwake(); }
  void OnRelease() override { BaseUI::OnRelease(); }

  // ---- level set-up -----------------------------------------------------------------------
  // Once per level, when the goals are known: the bottom bar moves down by 80 units and its
  // copy takes the new place; the moves picture goes on WOLF levels and on one-goal levels.
  void _Start();

  // ---- room for the board (GamePanelUILayout.cpp) ------------------------------------------
  // How far the top bar (the node "Top" with everything drawn under it) reaches down from the
  // screen's top edge, and the bottom bar up from the bottom edge, over the screen columns
  // `left` to `right` (pixels); false without the bars. Either output may be null.
  bool MeasureBars(float left, float right, float* topPx, float* bottomPx) const;
  // The screen rectangles (pixels) of the graphics drawn in the top bar (`top`) or the bottom
  // bar, laid out for this frame.
  std::vector<engine::Rect> BarGraphics(bool top) const;
  // Draws both bars (and the bottom bar's booster-mode copy) at `factor` of their present
  // size, the top bar against the screen's top edge, the bottom bar against its bottom edge.
  void ScaleBars(float factor);

  // ---- moves ------------------------------------------------------------------------------
  // Shows imovie after dtime seconds when dtime is above 0.1 (the value given at the call,
  // whatever the moves are by then), otherwise at once (_SetMovesText).
  void SetMovesView(int imovie, float dtime);
  // Timed routine: waits dtime, then _SetMovesText with imovie.
  engine::Routine IESetMovesView(int imovie, float dtime);
  // Shows max(n, 0); 0 or less also starts the end-of-moves check (OpenResultUI) here.
  void _SetMovesText(int imovie);
  // Removes the moves picture (the level-complete animation).
  void DescMoves_Img();

  // ---- caption and goal count -------------------------------------------------------------
  // The level caption: the text of "Level_Interface_Level" with "%s" as LevelManager
  // iLevelIndex; empty for level 0.
  void ShowNowLevel();
  // The caption text for a level (the same rule, without the label).
  static std::string LevelCaption(int iLevelIndex);
  // The goal count: on WOLF levels the number and its parent are hidden (after dtime seconds
  // when dtime is above 0.1); other levels change nothing.
  void SetSprite_Num(int ispNumber, float dtime);

  // ---- star bar (GamePanelUIStars.cpp) ----------------------------------------------------
  // LevelManager::AddScore after every score change: the stars reached and the fill within
  // the band (UpdateStar).
  void UpdateScoreprogressUI(int iStar, float iProgress);
  // The bar for iStar stars (0 to 3; anything else as 0) and the progress p in that band:
  // lights the stars not lit yet up to iStar, turns the images above the band off, and sets
  // the fill (ScoreBarFill; the display clamps it to 0..1).
  void UpdateStar(int iStar, float p);
  // The fill of a band: p/5 with no star (0 at 0, the first star's 0.2 at 1), 0.2 + 0.45p
  // with one, 0.65 + 0.25p with two, min(0.9 + 0.1p, 1) with three.
  static float ScoreBarFill(int iStar, float p);
  // Star k (1 to 3) has been lit in this level (its flag cleared); its image turns on when its
  // flying star arrives.
  bool StarLit(int k) const { return k >= 1 && k <= 3 && !starFlag(k); }

  // ---- curtains -----------------------------------------------------------------------------
  // The start banner has closed: both curtains play their opening.
  void Playlianzi();
  // Whether the curtains have been opened since the display's first run.
  bool CurtainsOpen() const { return curtainsOpen_; }

  // ---- tutorial hooks -----------------------------------------------------------------------
  // Raise / restore the moves picture's canvas (1001 / 99), while the picture exists.
  void GuideEnhanceSprite();
  void GuideRestoreSprite();
  // Raise / restore the panda icon (pandaSkill action), while it exists.
  void GuideEnhanceSpritePanda();
  void GuideRestoreSpritePanda();

  // ---- readiness ----------------------------------------------------------------------------
  // A colour wheel is discharging: some piece on the board has isUseQP set.
  bool isUseQP() const;
  // A booster, a pause or the panda swap may start now: the board has settled
  // (PassLevel::isCanUseSkill(true); no level rules object means no), the level is not won,
  // the end-of-turn step is not running, no icon is in flight, moves are left, no start show,
  // not in booster mode and no panda swap armed.
  bool CheckUseSkill() const;

  // ---- pause (GamePanelUIPause.cpp) ---------------------------------------------------------
  // The first reason a pause is refused now ("colour wheel", "start show", "start banner",
  // "tutorial", "booster", "won", "not ready"), or null; the start banner and the tutorial
  // overlay count only withOverlays (the resume pause does not wait for them).
  const char* PauseGate(bool withOverlays) const;
  // The pause button: the sound "button", then the pause panel unless PauseGate(true).
  void PauseClick();
  // The back key's last step: as PauseClick.
  void Pause();
  // The resume pause's attempt: unless PauseGate(false), "houtaiPause" = 1 and the pause panel
  // opens (true); no sound.
  bool Pause3();
  // Timed routine after a return from the background: nothing while the extra-moves offer, the
  // gold shop, the start banner, the tutorial overlay or the pause panel is open; otherwise
  // Pause3 at once and again every 0.01 s, for at most 2 s.
  engine::Routine PressPause();
  // The back key (Escape, and F): the win overlay closes; then the old booster pop-up closes,
  // or the top panel while a panel of the back-key table (hud/BackKeyPanels.h) is open, or else
  // the level pauses (Pause).
  void BackKey();
  // The base's step, then the back key when it went down in this frame, then the panda tap.
  void Update() override;
  // On the return from the background: PressPause.
  void OnApplicationPause(bool paused) override;

  // ---- end of moves (GamePanelUIResult.cpp) -------------------------------------------------
  // Timed routine: after 0.1 s, unless the level is won, starts Open_LoseBuyStepUI on the
  // display. May run hosted by another object (the level rules).
  engine::Routine OpenResultUI();
  // Timed routine, the check proper: polls every 0.2 s (driving one drop pass and one removal
  // step each time) until the board is quiet, then, once per run-out of moves, opens the
  // extra-moves offer (UIPanelType LoseBuyStep) while goals remain and it is not open.
  engine::Routine Open_LoseBuyStepUI();
  // One poll of the check: one drop-and-refill pass and one removal step, then whether the
  // board is still busy (a cannon shooting or ready, pieces or tops moving, an icon in flight,
  // the end-of-turn step, a colour wheel discharging).
  bool PollBoardBusy();

  // ---- booster bar (GamePanelUISkills.cpp) --------------------------------------------------
  // Locks the buttons of the boosters whose "DB_SkillOpen_<n>" holds 1.
  void InitSuoSkill();
  // Shows the button of HUD slot 1 to 5 unlocked; other slots change nothing.
  void unSkill(int index);
  // Hides the booster-mode copy of the bottom bar (for the panda first giving it a canvas of
  // order 100).
  void CloseSkill(bool bAnimation, bool isPanda);
  // The button of a HUD slot (1 spoon Skill1_Btn, 2 shuffle Skill4_Btn, 3 brush Skill3_Btn,
  // 4 dropper Skill2_Btn, 5 cream Skill5_Btn); null for other slots or a missing button.
  engine::Button* SkillButton(int index) const;
  // The button of a booster kind (Skill1_Btn to Skill5_Btn by Put_SkillType 1 to 5).
  engine::Button* SkillButtonOfType(Put_SkillType type) const;
  // The count badge of a booster kind (Gskill_spoon ... Gskill_cream), or null.
  engine::Text* SkillBadge(Put_SkillType type) const;
  // The five press handlers: nothing while a colour wheel discharges, the start show runs, a
  // booster effect runs, the level is won or taps are locked (not even the press animation);
  // otherwise the press animation and, btnAnimationTime later and only when CheckUseSkill, the
  // booster is armed, or with none left the purchase panel (BuySkill) opens for it. A press on
  // the armed booster's own button cancels booster mode instead.
  void spoonSkill() { PressSkill(Put_SkillType::skill_spoon); }
  void skill_dropper() { PressSkill(Put_SkillType::skill_dropper); }
  void skill_brush() { PressSkill(Put_SkillType::skill_brush); }
  void skill_xipai() { PressSkill(Put_SkillType::skill_xipai); }
  void skill_cream() { PressSkill(Put_SkillType::skill_cream); }
  void PressSkill(Put_SkillType type);
  // The first reason a press is refused now ("colour wheel", "start show", "booster", "won",
  // "click lock"), or null.
  const char* SkillPressGate() const;
  engine::Routine IEPressSkill(Put_SkillType type);
  // At least one booster of the kind is left.
  static bool CheckSkillisNull(Put_SkillType sktype);
  // The store's count of a booster kind.
  static int SkillCount(Put_SkillType sktype);
  // The unexpired timed boosters of a bar kind (0 in the global edition).
  static int TimedSkillCount(Put_SkillType sktype);
  // The badge of a kind re-reads its count (the plus picture for none); all five in the order
  // spoon, dropper, brush, shuffle, cream.
  void ResetSkillIcon(Put_SkillType sktype);
  void ResetSkillIconAll();
  // The armed booster's button draws above the booster-mode layer (own canvas, order 101).
  void LiftCanvas(Put_SkillType type);
  void RemoveCanvas(Put_SkillType type);
  // Shows the booster-mode copy of the bottom bar (for the panda first dropping its canvas).
  void OpenSkill(bool isPanda);
  // The panda icon's tap, with the meter full: disarms an armed free swap (not during the
  // tutorial's panda step) or, when CheckUseSkill, arms it (DataManager NowPanda, isPanda,
  // iPandaCount 0) and, outside the tutorial's panda step, opens the panda layer.
  void OpenpandaSkill();
  // Every frame after the back key: with the meter full, a press that begins on the object
  // named "pandaSkilliCon" (the board's touch test) runs OpenpandaSkill, then moves on a
  // tutorial step that waits for it (Guide ClickPanda).
  void PandaTap();

  // ---- start show (GamePanelUIStartShow.cpp) ------------------------------------------------
  // Opens the start-show window (DataManager bplayGameSkill) and closes it after its length.
  void SetbplayGameSkill();
  // The window's length for the chosen boosters and retry help.
  static float StartShowWindow(bool play1, bool play2, bool play3, bool retry1, bool retry2);
  // The step routines, started by the set-up in this order.
  engine::Routine BadRewardadd5();
  engine::Routine showKkill5();
  engine::Routine showKkill4();
  engine::Routine showRetryKill1();
  engine::Routine showRetryKill2();
  // Adds imove to the moves left and shows the new count.
  void UpdateMove(int imove);
  // Cell (x row, y column) may take a start-show special: on the visible board, no top, a
  // piece and a cell, not "FM" or "QP", a plain colour 1 to 5.
  static bool GetBMDCandy(int x, int y);
  // Every eligible cell, rows from the bottom, columns from the left.
  static std::vector<std::pair<int, int>> GetBaiMingdan();
  // The eligible neighbours of the recorded cell (DataManager SkillRow, SkillCol), or with none
  // recorded every eligible cell with an eligible neighbour.
  static std::vector<std::pair<int, int>> GetBaiMingdan2();
  // A special step once its flag is consumed: draws the target from its list, records it for
  // pairing, waits the flight, then makes the special on the piece standing there (H_SKILL
  // draws a row or a column stripe), spending `spend` (NONE for the retry help).
  engine::Routine SpecialStep(const char* sound, bool secondList, SkillType kind, float flight,
                              Put_SkillType spend);

  // ---- editor -------------------------------------------------------------------------------
  // Back to the level editor.
  void PlayLevelEditor();

  static inline engine::Ref<GamePanelUI> action;

  // ---- nodes ------------------------------------------------------------------------------
  engine::Ref<engine::Text> imovetext;             // moves left
  engine::Ref<engine::Text> lvtext;                // level caption
  engine::Ref<engine::Text> GameScoreText;         // the score (written by the level model)
  engine::Ref<engine::Image> Scoreprogress;        // the star bar's fill
  engine::Ref<engine::Image> star1, star2, star3;  // the star marks; enabled = lit
  TemplatePtr par_Goal_star;                       // the star flying to a mark
  TemplatePtr parUI_star;                          // the burst on a mark
  engine::Ref<engine::Text> NextText, Game_Interface_Moves;
  engine::Ref<engine::GameObject> Moves_Img;    // moves picture (skeleton, own canvas)
  engine::Ref<engine::Text> iSprite_Num;        // goal-count text
  engine::Ref<engine::GameObject> bushuObj;     // the moves counter group (pulses)
  engine::Ref<engine::GameObject> img_buttom;   // the bottom bar with the booster buttons
  engine::Ref<engine::GameObject> _img_buttom;  // its copy over the booster-mode layer
  engine::Ref<engine::Skeleton> left, right;    // the side curtains
  engine::Ref<engine::GameObject> topbgimage;   // the top background
  engine::Ref<engine::Animator> animator;       // trigger "hide" (the win sequence)
  // The booster buttons and the lock picture of a locked one.
  engine::Ref<engine::Button> Skill1_Btn, Skill2_Btn, Skill3_Btn, Skill4_Btn, Skill5_Btn;
  std::shared_ptr<engine::Sprite> SpriteSuo;
  engine::Ref<engine::Button> PauseButton;  // the pause button (PauseClick)
  // The count badges by Put_SkillType - 1.
  std::array<engine::Ref<engine::Text>, 5> SkillBadges;
  // Their plates ("Gskill_<name>_plate", optional): RedImg under a count, GreenImg under the
  // plus of an empty booster.
  std::array<engine::Ref<engine::Image>, 5> SkillBadgePlates;
  std::shared_ptr<engine::Sprite> RedImg, GreenImg;
  // Their limited-time markers ("Gskill_<name>_xianshi", optional): shown on an open button
  // while timed boosters of its kind are held.
  std::array<engine::Ref<engine::GameObject>, 5> SkillBadgeMarks;
  // Their plus pictures ("Gskill_<name>_iImage", the plate's child "iImage", optional): shown
  // in place of the count when none of the kind is left; a badge without one shows "+".
  std::array<engine::Ref<engine::GameObject>, 5> SkillBadgePluses;
  // The start show's +5 moves: the badge, the node whose parent the star starts from, the
  // effect behind the badge, the star carrying the moves, the group it flies in and the moves
  // number it flies to (each optional).
  engine::Ref<engine::Image> AddMove5;
  engine::Ref<engine::GameObject> AddMove3, ImgMovesBg;
  TemplatePtr fx_addmove, fx_star_fly;
  engine::Ref<engine::GameObject> iMove_Num3;

  // ---- state --------------------------------------------------------------------------------
  // Star 1, 2, 3 has not been lit yet in this level.
  bool _parUI_star_01 = true, _parUI_star_02 = true, _parUI_star_03 = true;
  // The start show's shared schedule (2 when the display starts).
  float delayTime = 2;
  // The extra-moves offer has been made for the current run-out of moves.
  bool isOpenLoseBuyStep = false;

 private:
  void OpenPause();
  // The booster bar's nodes and its press handlers (GamePanelUISkills.cpp).
  void DeserializeSkillBar(const engine::Props& p);
  void HookSkillButtons();
  // Shows or hides a booster's badge with its plate and, while timed boosters of the kind are
  // held, its limited-time marker.
  void ShowBadge(Put_SkillType type, bool on);
  // Shows the limited-time marker of an open booster button holding timed boosters.
  void ShowTimedMark(Put_SkillType type);
  bool starFlag(int k) const;
  bool& starFlagRef(int k);
  engine::Image* StarImage(int k) const;
  // The steps of UpdateStar for one band.
  void StarStep1(float p);
  void StarStep2(float p);
  // Lighting star k: flag, sound routine, flying star.
  void LightStar(int k);
  void FlyStar(int k);
  engine::Routine PlayStarSound();
  engine::Routine EnableAfter(engine::Ref<engine::Image> image, float seconds);
  engine::Routine BurstAfter(engine::Ref<engine::Transform> parent, float seconds);

  void HideGoalCount();
  engine::Routine HideGoalCountAfter(float dtime);
  engine::Routine MovesImgSkin();
  void StartPulses();
  engine::Canvas* MovesImgCanvas() const;
  engine::Routine CloseStartShowAfter(float seconds);
  // The +5 badge's pop over kAddMoveBadge and the star's flight to the moves number; the
  // star's flight ends on the moves being added.
  void PopAddMoveBadge();
  void FlyAddMoveStar();

  bool curtainsOpen_ = false;
  // The pictures of the booster buttons before they were locked, by HUD slot - 1.
  std::array<std::shared_ptr<engine::Sprite>, 5> unlockedSprite_;
};
