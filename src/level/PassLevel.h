#pragma once
// The rules object of a level scene (live instance in `action`): the level start, the goal
// counters and their row, the crediting of removed pieces, barriers and buried pieces to the
// goals, the win test, the move counter and the board-state questions the rest of the level
// asks (isCanUseSkill and the gates).
//
// Start (first frame): the win and lose flags cleared, the start banner (UIPanelType ReadyGo)
// opened, the idle-hint clock started. Goal set-up: on the first frame at which the level is
// loaded (LevelManager isNetLoadOver) and the HUD exists (GamePanelUI action), once: the moves
// shown, the goals taken by level type, one counter per goal built from TargetNumObj under
// CenterBG, isStartGame set.
//
// Crediting (RemoveTarget): a floor-tile level recounts its uncovered cells into every
// counter; any other level sends one flying icon to the first unmet counter that matches the
// removed key ("CHO_*" keys count as "CHO"; any buried piece for any buried-piece goal; a "CO1"
// barrier for any barrier goal that gathers, like "CO1"). A goal counts when its icon lands
// (BaseUIAnimation's flight), so more icons than needed may fly and a counter can end below 0.
// Only COMMON levels credit; TIGER and WOLF levels end when their moves run out.
//

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "foundation/GameTypes.h"
#include "level/LevelManager.h"

namespace engine {
class Button;
class Props;
class Text;
class Sprite;
class Template;
}  // namespace engine

class Bubble;
class CandyObj;

class PassLevel : public engine::Component {
 public:
  using SpriteList = std::vector<std::shared_ptr<engine::Sprite>>;
  using TemplatePtr = std::shared_ptr<const engine::Template>;

  // Templates loaded when the scene gives none.
  static constexpr const char* kTargetNumObjPath = "Prefabs/Level/TargetNumObj";
  static constexpr const char* kCandyIcoPath = "Prefabs/Level/GCandyIco";
  // Moves of cannons and machines, whose cells a floor tile never covers.
  static constexpr const char* kUntiledKeys[] = {"FSQ",    "GDFSQ",  "FM",
                                                 "JNFSQ1", "JNFSQ2", "JNFSQ3"};

  const char* typeName() const override { return "PassLevel"; }
  // Template properties: "lSpecialSprite" (sprites), "TargetNumObj" and "GCandyIco"
  // (templates), "CenterBG", "CandyParent" and "Screen_play" (objects).
  void Deserialize(const engine::Props& p);
  void Awake() override { action = this; }
  // The level start: flags, start banner, idle-hint clock.
  void Start() override;
  // The goal set-up, once the level and the HUD are there.
  void Update() override;

  // ---- goal keys ----------------------------------------------------------------------------
  // The icon of a goal key (see GoalPicture); null for a key of no board-object table.
  std::shared_ptr<engine::Sprite> getNewSprite(std::string_view key) const;
  // The board layer of a goal key: CANDY, BARRIER, ICE, TOP, or NONE.
  ObjType getTargetObjType(std::string_view key) const;

  // ---- goal set-up --------------------------------------------------------------------------
  // The set-up step (moves shown, goals taken, counters built); run by Update once.
  void InitTarget();
  // Builds one counter per goal of AllTarget under CenterBG; then isStartGame.
  void CreateTargetBubbles();

  // ---- crediting ----------------------------------------------------------------------------
  // Reports one removed piece or layer object; `time` is not used.
  void RemoveTarget(engine::Vector3 pos, int row, int col, const std::string& key,
                    engine::GameObject* obj, float time);
  // Every goal met (every counter at or below 0; the boss's hit points on WOLF levels).
  bool CheckPass() const;
  // Some counter has exactly this key.
  bool isTarget(std::string_view key) const;
  // A plain colour (1 to 6) that an unmet goal still asks for.
  bool isTargetCandy(int t) const;
  // Sets every "GD" counter to `count`.
  void refreshTarget(int count);
  // Board cells that exist within the visible size.
  int GetGridNumber() const;
  // Floor-tile levels: the cells still to cover (existing cells without a piece, or with a
  // piece other than a cannon or machine, less the "PDB" tiles laid).
  int CountUntiledCells() const;
  // The removed key as the goals see it: the six "CHO_*" keys are "CHO".
  static std::string GoalKey(std::string_view key);
  // Whether a removed key counts for a counter's key (same key, both buried pieces, or a
  // "CO1" barrier for a gathering barrier goal).
  static bool KeyMatches(std::string_view removed, std::string_view goal);
  // The counter a removed key goes to: the first whose value is above 0 and whose key
  // matches; -1 for none.
  int FindTargetBubble(std::string_view key) const;

  // ---- flying icons -------------------------------------------------------------------------
  // Makes the icon and starts its pop (BaseUIAnimation::GatherAnimation).
  void ClearCreateFlyNew(engine::Vector3 pos, int row, int col, const std::string& key,
                         Bubble* counter);
  // The icon of a key at a cell (or at `pos` when it is not zero), under CandyParent.
  engine::GameObject* _RCandylInstantiate(engine::Vector3 pos, int row, int col,
                                          const std::string& key);
  // Called when the icon has popped: moves it under the counter's parent (keeping its world
  // place) and starts its flight to the counter.
  void FlyNew(engine::GameObject* icon, engine::Vector3 pos, int row, int col,
              const std::string& key, Bubble* counter);

  // ---- board state --------------------------------------------------------------------------
  // True when the board is at rest: no piece moves, falls, shakes or is being removed and no
  // top jumps or falls. checkShake also waits for landing shakes.
  bool isCanUseSkill(bool checkShake);
  // Some piece is a cannon that is shooting or ready to shoot.
  bool isFsqShooting() const;

  // ---- idle hint ----------------------------------------------------------------------------
  // Restarts the idle-hint count.
  void ResetNowbCheckTipTime();
  // The idle-hint clock: a tick every 0.1 s; at the 50th the move finder is asked for a hint.
  engine::Routine CandyTipUpdate();

  // ---- dead-board reshuffle (PassLevelShuffle.cpp) -----------------------------------------
  // Asks for a reshuffle and returns at once: with no move left the HUD's end-of-moves check
  // runs instead; otherwise isRestChange is set and the reshuffle routine starts. bauto true:
  // the automatic reshuffle of a dead board; false: the requested one (the shuffle booster),
  // with the banner.
  void StartCheckStalemate(bool bauto);
  // The treasure box: made from the template AwardBox under boxpos (the level's canvas when
  // none is set) and kept in awardObj. A box flies once the box wait has passed, from level 11
  // on, some seconds after play begins (AwardBoxLater).
  void NewAwardBox();
  engine::Routine AwardBoxLater();
  TemplatePtr AwardBox;
  engine::Ref<engine::GameObject> boxpos;
  engine::Ref<engine::GameObject> awardObj;
  // The reshuffle: gathers the shufflable pieces, deals them until a dealt board has a move
  // (and, in the first 1000 trials, no ready line) and flies them to their cells.
  engine::Routine _StartCheckStalemate(bool bauto);
  // A piece the reshuffle may move: present, no special, not locked in place, "shuffle" "Y"
  // and a kind of at most 6.
  static bool IsShufflable(int row, int col);
  // Takes the shufflable pieces off the grid (DealList, their cells in ShuffleOldPos), with
  // their gathering flight when bFly is set.
  void CandyShuffle(bool bFly, bool bauto);
  // Deals the taken pieces into the emptied cells: drawn at random (recorded in DealListOver),
  // or with bFly in the recorded order, each flying to its cell.
  void CandyDeal(bool bFly, bool bauto);
  // Accepts a dealt board: a move, and in trials below 1000 no ready line.
  bool ReadCandyDeal(int i);
  engine::Routine IECandyMoveDealEnd(engine::Ref<CandyObj> piece);
  void CandyMoveDealEnd(CandyObj* piece);
  // The end of a reshuffle: 1.5 s later isRestChange clears; with no move left the
  // end-of-moves check runs.
  engine::Routine ResisRestChange();

  // Trial deals per frame; seconds a reshuffle waits for the gathering flight or the banner.
  static constexpr int kDealTrialsPerFrame = 400;
  static constexpr int kDealTrials = 20000;
  static constexpr int kReadyLineTrials = 1000;
  static constexpr double kShuffleWaitLimit = 4.0;

  std::vector<engine::Ref<CandyObj>> DealList;
  std::vector<engine::Ref<CandyObj>> DealListOver;
  std::vector<std::pair<int, int>> ShuffleOldPos;
  // The automatic reshuffle's gathering flight has arrived (when the scene has no banner).
  bool candyGathered = false;

  // ---- win ----------------------------------------------------------------------------------
  // Timed routine: sets isWinFlag once (later starts end at once), the girl cheers, the
  // level-complete splash opens; when it has finished (LevelManager isPlayTipWinUI, polled
  // every 0.1 s) PrepareKillSkill starts. Safe to run hosted by another object: it ends quietly
  // when this object is gone.
  engine::Routine Win();
  // ---- end-of-level bonus (PassLevelBonus.cpp) ----------------------------------------------
  // The bonus after the splash: every 0.1 s a drop pass and a removal step; while the board is
  // at rest with specials left a Fase_detonate starts; once it is at rest with none, the moves
  // picture goes, the ribbon shows and OverGameCalc starts.
  engine::Routine PrepareKillSkill();
  // Sets off every special on the visible board, columns from the left, rows from the bottom,
  // 0.2 s apart, each at combo level 1.
  engine::Routine Fase_detonate();
  // After 0.5 s, each move left (iNowMove, which stays) turns a random candidate cell
  // (GetSwitchSkillPos_White_List) into a special, one per winDelayTime, while the moves shown
  // count down; KillSkill then starts after winDelayTime x moves + 0.5 s.
  engine::Routine OverGameCalc();
  // The special one remaining move becomes: on boards of at most 50 cells a stripe when
  // moves > 4 or the score is above the 2-star threshold, else a colour bomb (C_5_SKILL); on
  // larger boards a stripe when moves <= 4 and the score is at most the 1-star threshold, else
  // a colour bomb. A stripe is V_SKILL or H_SKILL by an even draw.
  SkillType GetRemainSkill(int score, int moves) const;
  // After winDelayTime x index seconds the piece at (row, col), when there is one, becomes
  // `kind`, scoring as a remaining move.
  engine::Routine WinChangeToSkill(int row, int col, SkillType kind, int index);
  // Waits `delay`, sets off every special left (all at once, in removal order, repeatedly)
  // until the board is at rest without any, stores the final result, and after 0.01 s opens
  // the booster-unlock panel (open_skill) or the win overlay.
  engine::Routine KillSkill(float delay);
  // Some piece on the visible board carries a special.
  bool haveSkill() const;
  // The booster a first pass of level 3, 5, 8, 11 or 14 unlocks: its "DB_SkillOpen_<n>" flag
  // goes from 1 to 0 and DataManager FreeDropsID takes its HUD slot; false otherwise.
  bool open_skill();
  // Candidate cells, rows from the bottom and columns from the left: a piece with no special
  // whose "GameObj" type is at most 6, and (List) no top on its cell, (List2) not "B" and not
  // locked, (List3) not locked. Pairs are (row, column).
  std::vector<Position> GetSwitchSkillPos_White_List() const;
  std::vector<Position> GetSwitchSkillPos_White_List2() const;
  std::vector<Position> GetSwitchSkillPos_White_List3() const;
  // The star and score store after the bonus has been counted into the win's totals once.
  bool BonusStored() const { return bonusStored_; }
  // A hook with no behaviour; level panels call it when a level is left.
  void overlevelGame() {}

  // ---- lose (PassLevelLose.cpp) ---------------------------------------------------------------
  // The lose tip: on a single-goal level that is not WOLF, DataManager bLoseTip; on COMMON and
  // TIGER levels also the first open counter's value (iLoseTipCount1) and key (iLoseTipCount2).
  void CheckLoseType();
  // The characters' lose step (bcontinue: moves were just bought): nothing while moves are
  // left; otherwise IEPlayLoseAn.
  void PlayLoseAn(bool bcontinue);
  // Every 0.01 s until moves are back, or no goal icon is in flight, or the level is won while
  // icons fly; no character beside the board plays a lose animation.
  engine::Routine IEPlayLoseAn(bool bcontinue);

  // ---- in-scene win overlay (PassLevelWinOverlay.cpp) ---------------------------------------
  // The overlay's objects come from the scene's properties, or else from the template
  // kWinUIPath made under this object when the overlay first starts.
  static constexpr const char* kWinUIPath = "Prefabs/Level/WinUI";
  // Starts the overlay: the star gold, the HUD's "hide", the girl hidden, MoveWin.
  engine::Routine PlayWinAnim();
  // Pays 1 gold for every star of this win not paid before on this level (from star 1 up to
  // iStarResult, once the top star is unpaid) and shows "+" and the count; returns the count.
  int GoogleRewardGBForWin();
  // The music stops, "ui_win", 0.6 s, the result record, the board and HUD slide away, the
  // score shows, WinStar.
  engine::Routine MoveWin();
  // 0.6 s, the girl's entrance and dance; 0.2 s, the exit button; the stars pop in 0.3 s
  // apart; no star: the buttons at once.
  engine::Routine WinStar();
  // Star k of S: its sound and burst 0.3 k + 0.16 s after it started; the last opens the
  // buttons.
  engine::Routine PlayStar(int k, int S);
  // Shows Next and the free-gold button; the latter goes (and Next moves to the middle) when
  // there is no purchase manager or when the free gold was taken and no star gold was paid.
  void OpenNextBtn();
  // Every delayTime while the free-gold button shows: clickable exactly when there is a
  // purchase manager and the level's free gold was not taken (run by Update).
  void RefreshWinFreeButton();
  // The free-gold button: shows the rewarded video when one is ready.
  void OpenAdForWinUI();
  // The video-completed event: only for the overlay's own video, asks the purchase manager
  // for the "winPlay" grant.
  void RewardedAdCompletedHandler();
  // The "winPlay" grant: 5 gold, the level's free-gold key, the coin's flight to the gold text.
  void ResAdForWinUI();
  // Next: after level 1 or 2 the next level's scene, otherwise the map.
  void NextBtnCallBack();
  // The exit button (and the back key while it shows): the map.
  void OnWinUIClose();
  // Counts a win passing the interstitial pacing (once 10 levels are passed, 120 s apart).
  void PlayWinInterstitial();
  // The gold number the overlay's gold text shows ("+3", "+ 8", "0"); 0 when it shows none.
  int ShownWinGold() const;
  // The overlay has started / its buttons are shown.
  bool WinOverlayShown() const { return winOverlayStarted_; }
  bool WinButtonsShown() const;
  // What Next would open: the level scene with the next level after levels 1 and 2, else the
  // map. The level it would start, 0 for the map.
  static int NextLevelAfterWin(int level) { return level == 1 || level == 2 ? level + 1 : 0; }
  void OnEnable() override;
  void OnDisable() override;

  // ---- fields -------------------------------------------------------------------------------
  // Pictures of the cakes and other special goal pieces, by "specialtype" - 1.
  SpriteList lSpecialSprite;
  // The ribbon shown under the scene object "TopParent1" when the moves turn into specials.
  TemplatePtr parUI_ribbon;
  // The win overlay's objects (see the overlay's operations).
  engine::Ref<engine::GameObject> WinUI;
  std::vector<engine::Ref<engine::GameObject>> Star;
  TemplatePtr parUI_winStar;
  engine::Ref<engine::GameObject> GIRL;
  engine::Ref<engine::GameObject> role_girl_win_dance_lizi;
  engine::Ref<engine::GameObject> ExitBtn;
  engine::Ref<engine::GameObject> Next_Btn;
  engine::Ref<engine::Text> NextText;
  engine::Ref<engine::GameObject> Free_Btn;
  engine::Ref<engine::Button> freeBtn;
  engine::Ref<engine::GameObject> FreeImage;
  engine::Ref<engine::GameObject> winfreeObj;
  engine::Ref<engine::Text> GbNumberText;
  engine::Ref<engine::Text> ScoreText;
  engine::Ref<engine::GameObject> GameUIPanel;
  engine::Ref<engine::GameObject> ScreenPanel;
  // The counter and icon templates, the counters' parent and the icons' parent.
  TemplatePtr TargetNumObj;
  TemplatePtr GCandyIco;
  engine::Ref<engine::GameObject> CenterBG;
  engine::Ref<engine::GameObject> CandyParent;
  // The play area (moved by the frame loop's aspect fix).
  engine::Ref<engine::GameObject> Screen_play;

  // The goals of the level in file order, and one counter per goal in the same order.
  std::vector<LevelManager::LevelObject> AllTarget;
  std::vector<engine::Ref<Bubble>> AllTargetBubbles;
  // The boss counter of boss levels, or none (no level shipped today has a boss).
  engine::Ref<Bubble> Sprite_boss;
  int iAllTarget = 0;
  int _ShowiAllTarget = 0;
  // WOLF levels: the boss's hit points, full value and moves between attacks.
  int wolfHp = 0, wolfHpAll = 0, wolfbout = 0;

  bool isUpdate = true;       // goal set-up still pending
  bool isStartGame = false;   // the goal counters exist (the swap input waits for them)
  bool isRestChange = false;  // a reshuffle runs (no tick of the frame loop, no input, no hint)
  int olddibancount = 0;      // floor-tile levels: cells still to cover
  int bCheckTipTime = 50;     // idle-hint ticks of 0.1 s until the hint
  int iNowbCheckTipTime = 0;  // idle-hint ticks counted since the last reset
  float winDelayTime = 0.2f;  // seconds between the bonus's conversions
  int indexads = 0;
  float hasVideoTime = -5;
  float delayTime = 0.5f;

  static inline engine::Ref<PassLevel> action;
  static inline bool isWinFlag = false;     // the level is won
  static inline bool isLoseFlag = false;    // the level is lost
  static inline bool isLevelStart = false;  // play is allowed (the start banner has closed)
  static inline int iMoveCount = 0;         // moves made in this level
  static inline bool isLevelSwitch = true;
  static inline bool bReadyWinUI = false;  // the celebration banner has been shown
  // Raised by the celebration banner before it closes.
  static void SetbReadyWinUI() { bReadyWinUI = true; }

 private:
  // Non-floor-tile crediting (the counter match and the icon).
  void ClearCommon(engine::Vector3 pos, int row, int col, const std::string& key,
                   engine::GameObject* obj);
  // The cake or pie animation of a removed special goal piece.
  void PlaySpecialAnimation(const std::string& key, engine::GameObject* obj, int row, int col);

  bool iconTemplateMissingLogged_ = false;
  // The end-of-moves check was asked for by a dead board with no move left.
  bool resultFlowAsked_ = false;
  bool bonusStored_ = false;
  bool winOverlayStarted_ = false;
  uint64_t adListener_ = 0;

  // The overlay's objects from its template, for those the scene did not give.
  void DeserializeWinOverlay(const engine::Props& p);
  void EnsureWinOverlay();
};
