#pragma once
// The removal step of a level scene (live instance in `Controlle`). On every 0.05 s tick of the
// frame loop, after the drop-and-refill pass, it resolves each same-colour group whose pieces
// are at rest, while other pieces elsewhere may still fall: it marks the members (REMOVE, or
// CHANGE with the special's kind for the one that turns into a special), then fires the marks
// (CandyObj::Destroy, CandyObj::ChangeToSkill). It never moves pieces. A player's swap is
// resolved by the swapped-piece check (CheckObj) once the swap animation has ended.
//
// Board scans run over the visible board (LevelManager GribVisibleSize) in one order: columns
// left to right and, within a column, rows bottom to top.
//
// The chain check CheckHuaSuo lives in src/obstacles/ChainWalk.cpp, the cake request in
// src/obstacles/Cake.cpp. The obstacles' part of the step (the neighbour hits
// CheckCandyGroundRemove and the once-per-move step _checkAction) lives in
// src/obstacles/ObstacleSteps.cpp.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "foundation/GameTypes.h"
#include "match/MoveSearch.h"

class CandyObj;

class RemoveControlle : public engine::Component {
 public:
  // Orders board positions by row, then column.
  struct PositionLess {
    bool operator()(const Position& a, const Position& b) const {
      return a.x < b.x || (a.x == b.x && a.y < b.y);
    }
  };
  // A move found: the cells of the move, in the order the search added them, with the
  // direction each one moves in.
  using MoveMap = ::MoveMap;

  const char* typeName() const override { return "RemoveControlle"; }
  void Awake() override { Controlle = this; }

  // ---- the removal step ---------------------------------------------------------------------
  // The tick entry of the frame loop: one removal step.
  void CheckRemove();
  // One removal step: the settle scan (busy pieces close input for this tick and hide their
  // hint; a busy top ends the step there, input closed), then input reopens, one removal pass
  // unless a swap is being resolved, the dead-board test on a fully settled board, the chain
  // check and the end of every isProtect. Routines that keep the board settling while the
  // frame loop waits call it directly.
  void _CheckRemove();
  // One removal pass (nothing while isChange is set): every group on the board is marked, then
  // every mark is fired in scan order; a pass that fired something raises the combo level.
  void Check();
  // The swapped-piece check of one swapped piece, after the swap animation: its own group
  // (the piece is the group's first member) is marked and every mark on the board fired. No
  // combo step. Nothing in debug play or the panda free swap.
  void CheckObj(CandyObj* mObj);
  // Fires the mark of one piece: CHANGE turns it into its special, REMOVE removes it. True when
  // it acted.
  static bool Remove(CandyObj* mObj);

  // ---- grid queries (x row, y column) ---------------------------------------------------------
  // The cell is on the board, has a cell object and holds a piece (in planning mode: a planned
  // key). With isCandy, the piece must also be of an ordinary kind: a colour (1 to 6) or a
  // colour bomb (above 98); a planned key must not be of a table type 7 to 98.
  static bool CheckCandyNull(int x, int y, bool isCandy);
  // Whether jelly may take the piece on [x, y]: a piece without a special on a cell with no
  // top of any kind.
  static bool CheckCanJelly(int x, int y);
  // The cell is on the board, has a cell object and a top. isCandy is not used.
  static bool CheckTopNull(int x, int y, bool isCandy);

  // ---- group search and shapes (RemoveControlleGroups.cpp) -----------------------------------
  // Group search and marking from one start piece (see the .cpp for the rules).
  void CheckCreateSkillAndRemove(CandyObj* obj);
  // The shape value of one piece: C_SKILL (a line of five or more), T_SKILL, L_SKILL, V_SKILL
  // (a horizontal line of four), H_SKILL (a vertical line of four) or NONE; NONE whenever a
  // piece of its runs is not at rest or waits for a colour bomb, or a "specialtype" 100 piece
  // takes part.
  SkillType checkSearchSkill(CandyObj* obj);
  // The same-kind neighbours of a piece: below, above, left, right.
  static std::vector<CandyObj*> GetCandyGround(CandyObj* obj);
  // The list already holds a piece at obj's position.
  static bool FindObjByList(const std::vector<CandyObj*>& list, CandyObj* obj);
  // bFlag true: the cells directly below and above hold pieces of obj's kind; false: the cells
  // directly left and right of it.
  static bool CheckScoreCandyGround(CandyObj* obj, bool bFlag);
  // The 2 x 2 square rule, which is off: always an empty list.
  std::vector<CandyObj*> RuleCheckerFour(CandyObj* Candy1);

  // ---- what the step calls in other subsystems ------------------------------------------------
  // The chain check of the chain start marker on [row, col]: walks the chain's links from it
  // to its end marker and, once no chain cover is left on them, removes every listed piece
  // and takes the two markers off the top grid. Exits off the board or onto an empty cell
  // lead nowhere.
  void CheckHuaSuo(int row, int col);
  // The cells of the chain starting on [row, col], in walk order (empty without a piece there).
  static std::vector<std::pair<int, int>> ChainCells(int row, int col);

  // ---- the move finder (RemoveControlleMoves.cpp, searches in MoveSearch.h) ------------------
  // Reads the visible board (the planned keys in planning mode) into a picture for the
  // searches; false when there is no piece grid, the picture then holds nothing.
  static bool ReadMoveBoard(MoveBoard& out);
  // One cell as the searches see it.
  static MoveCell ReadMoveCell(int x, int y);
  // The kept picture of the board that the searches of this controller read: each call
  // brings it up to date and returns it (false, as ReadMoveBoard, without a piece grid). It
  // remembers what every cell was read from (the piece's key, kind and special; the top's
  // key and walls) and reads again only the cells where that changed, and the whole board when its
  // size, the goals' colours or planning mode changed. It always equals a fresh ReadMoveBoard.
  bool RefreshMoveBoard();
  const MoveBoard& KeptMoveBoard() { return board_; }
  // The plain move search: the pair and the mover of one move, or nothing when there is none;
  // {(0, 0): NONE} while the level is won (PassLevel isWinFlag).
  std::optional<MoveMap> CheckStalemate(bool isLock, bool isTask, bool bBarrier);
  // The dealt-board test: the board already holds a ready line.
  bool CheckThreeRemove();
  // The matching type of a cell; MoveCell::kNoMatch, which equals nothing (compare with
  // MoveSearch::SameType), for a cell without a matchable piece.
  int GetCandyType(int x, int y);
  // The piece at row x, column y may not be moved: off the board, locked, no piece, or "move"
  // not "Y".
  bool isLockMove(int x, int y);
  // The one-cell move of the piece at (x, y) in direction t is blocked.
  bool CheckOrientationMove(int x, int y, OrientationType t);
  // The neighbouring cell in direction t; (100, 100) for NONE.
  static Position GetOrientationTypePos(int x, int y, OrientationType t);
  // The SkillType number of the piece on a cell; 0 for a plain piece or no piece.
  int CheckSkill(Position pos);
  // The special-making search: line of five, T, L, four in a column, four in a row.
  std::optional<MoveMap> CheckStalemateTipCreateSkill_Precedence();
  // The heaviest swap of two neighbouring specials.
  std::optional<MoveMap> CheckStalemateTipSkillToSkill_Precedence();
  // The first colour bomb that can swap with an ordinary piece.
  std::optional<MoveMap> CheckSkillForCai();
  // The heaviest line move that includes a special.
  std::optional<MoveMap> CheckStalemateTipReleaseSkill_Precedence();

  // ---- hint and dead-board test (RemoveControlleHint.cpp) -------------------------------------
  // Which search found the move of a hint.
  enum class HintKind { None, Pair, Bomb, Special, Goal, Any };
  struct Hint {
    std::optional<MoveMap> move;  // the move the hint shows, nothing when none
    HintKind kind = HintKind::None;
    bool dead = false;   // no move at all: a reshuffle (or the result flow) is due
    bool gated = false;  // a gate held the search back
  };
  // The hint's searches without acting on them: what the idle hint would show now, or that
  // the board is dead. bshuffle: only the dead-board test's searches.
  Hint FindHint(bool bshuffle);
  // The hint and dead-board driver: on a dead board asks the level rules for a reshuffle;
  // otherwise, with bshuffle false, the chosen move blinks.
  void CheckStalemateGoIEnumerator(bool bshuffle);
  // The name of a hint kind for the driver: "pair", "bomb", "special", "goal", "any" or "".
  static const char* HintKindName(HintKind kind);

  // ---- obstacles --------------------------------------------------------------------------------
  // The once-per-move step of the obstacles, after every settled player move, in this order:
  // the praise voice, the fleas' jumps, jelly growth, jelly spread, jelly machines, colour
  // change (the jelly and colour-change steps are hooks below).
  void _checkAction();
  // The neighbour hits of a piece removed (or turned into a special) other than by a blast:
  // when its "effectround" is "Y", the pieces below, above, left and right react by kind, then
  // the tops on those cells take a neighbour hit.
  void CheckCandyGroundRemove(CandyObj* obj);
  // Whether a removed piece of "GameObj" type `removedType` breaks a colour blocker of type
  // `blockerType` (13 .. 18).
  static bool BreaksBlocker(const std::string& removedType, const std::string& blockerType);
  // Timed routine after each credited removal on COMMON levels: 0.1 s later, the cake request
  // (src/obstacles/Cake.cpp).
  engine::Routine checkAddDangao();
  // The request itself: none with two or more resting cakes, one with none resting while the
  // "DG" goals still need cakes, unchanged with one.
  void UpdateCakeRequest();
  // The cakes ("DG") on the board in state NONE.
  static int RestingCakes();

  static inline engine::Ref<RemoveControlle> Controlle;

  // Set when a swap is accepted; cleared once the two swapped pieces have been handed to
  // CheckObj. While it is set no removal pass runs and no dead-board test starts.
  bool isChange = false;
  // Set at the end of every accepted swap (jelly may spread at the end of the move); cleared
  // when a jelly piece is removed.
  bool isJelly = false;
  // Cake pieces requested from the refill.
  int addDangao = 0;

 private:
  // The jelly and colour-change steps of the once-per-move step; they act once the jelly and
  // the colour-changing candies have their own rules, and change nothing until then.
  void JellyGrowth();
  // Returns whether any uncovered level-1 jelly could spread (the machines wait for none).
  bool JellySpread();
  void JellyMachines(bool spreadersLeft);
  void ColourChange();

  // Fires every mark on the board in scan order; true when some firing acted.
  bool FireAll();
  // Clears the per-pass hit flags of every top.
  static void ClearTopPassFlags();

  // What the group search reads of a piece key's "GameObj" row, looked up once per key.
  struct KeyFlags {
    bool formsGroups = false;  // "remove" is "Y"
    bool special100 = false;   // "specialtype" reads as 100
  };
  KeyFlags RulesOf(const std::string& key);
  // The grids as one group search reads them (RemoveControlleGroups.cpp).
  class GroupBoard;

  // The members of the group being searched, their shape values and runs (kept from one start
  // piece to the next to spare allocations).
  struct MemberRuns {
    std::vector<CandyObj*> row, col;
    bool insideRow = false, insideCol = false;
  };
  std::vector<CandyObj*> group_;
  std::vector<SkillType> values_;
  std::vector<MemberRuns> runs_;
  // The board picture of the move searches, kept up to date by RefreshMoveBoard.
  MoveBoard board_;
  // Counts the reads that may have changed board_ (a whole read, a cell read again).
  uint64_t boardEdits_ = 0;
  // The hint's first searches (special pair, colour bomb swap, any move) as they came out on
  // board_ after `edits` reads: they read nothing else, so the same picture gives the same.
  struct FirstSearches {
    bool valid = false;
    uint64_t edits = 0;
    Hint hint;
  } firstSearches_;
  // What a cell of board_ was read from.
  struct CellSource {
    // A short key kept in place (longer keys are never taken as unchanged).
    struct Key {
      uint8_t size = 0xff;
      char text[15] = {};
      bool Is(const std::string& k) const {
        return k.size() == size &&
               (size == 1 ? text[0] == k[0] : k.compare(0, size, text, size) == 0);
      }
      void Set(const std::string& k) {
        size = k.size() < sizeof text ? uint8_t(k.size()) : 0xff;
        if (size != 0xff) k.copy(text, size);
      }
    };
    bool hasPiece = false, hasTop = false;
    uint8_t walls = 0;
    int kind = 0, skill = 0;
    Key key, topKey;
  };
  std::vector<CellSource> sources_;

  // Key rules as the "GameObj" table stands: kept while the table has the contents they were
  // read from (its parsed header, held so that its memory is not reused), up to kKeptRules keys.
  struct KeyRules {
    std::string key;
    CellSource::Key shortKey;  // the key as a pass's read of the board keeps it
    KeyFlags flags;
  };
  static constexpr size_t kKeptRules = 64;
  std::vector<KeyRules> keyRules_;
  std::shared_ptr<const void> rulesHeader_;
  uint64_t rulesGeneration_ = 0;  // counts the tables keyRules_ has followed
  // Brings keyRules_ up to the table as it stands.
  void FollowRulesTable();
  KeyFlags LookUpRules(const std::string& key);
  // RulesOf for a key as a pass's read keeps it; `full` is the key itself.
  KeyFlags RulesOf(const CellSource::Key& key, const std::string& full);

  // What a group search (Check) reads of one cell: the piece there and its fields, the cell and
  // whether a top blocks lines. Kept free of padding garbage (zeroed before it is filled), so two
  // boards compare as bytes.
  struct PassCell {
    CandyObj* piece;
    CellSource::Key key;
    int type, row, col;
    CandyState state;
    SkillType skill;
    bool isCheck, isProtect, isChangeC, hasCell, blockingTop;
  };
  // The board as the last pass that changed nothing but isCheck marks found it. A pass that
  // starts from the same board marks the same pieces and fires nothing, so it is not repeated.
  struct QuietPass {
    bool valid = false;
    bool longKey = false;  // a key too long to keep: never taken as unchanged
    // Some piece does not stand exactly on its own cell (its Position is another cell or
    // between cells): the searches, which go by Position, are not read off the grid then.
    bool misplaced = false;
    const void* pieces = nullptr;
    const void* cells = nullptr;
    const void* tops = nullptr;
    uint64_t rules = 0;  // the generation of the key rules the pass went by
    int visibleHeight = 0, visibleWidth = 0, height = 0, width = 0;
    std::vector<PassCell> board;
    std::vector<uint8_t> checkedAfter;  // each cell's isCheck once the pass was done
  };
  // Reads the board into `out`; false when the board cannot be read so (planning grid).
  bool ReadPassBoard(QuietPass& out);
  // Plays the marking half of a pass on a board read by ReadPassBoard, without touching a
  // piece: true when every group the pass would search leaves nothing but isCheck marks (no
  // member stands on a line of three of its kind), with those marks left in `checked_`; false
  // when some group may mark a removal or a special, or the board is not one this can play.
  // It also tells whether some piece was marked before the pass (passMayFire_) and whether a
  // cake stands on the board (passMayCollect_).
  bool MarksOnlyChecks(const QuietPass& board);
  // Sets the isCheck marks MarksOnlyChecks left on the pieces, and in board.checkedAfter.
  void ApplyPassChecks(QuietPass& board);
  // The played pass works on the visible board framed by one cell all round.
  std::vector<int64_t> joinKind_;     // a piece's kind where a group may take it in
  std::vector<uint8_t> checked_;      // each cell's isCheck as the played pass leaves it
  std::vector<uint32_t> floodStamp_;  // the group a cell was last taken into
  std::vector<uint32_t> floodCells_;  // the cells of the group being played
  uint32_t floodGroup_ = 0;
  bool passMayFire_ = false, passMayCollect_ = false;
  static bool SameBoard(const QuietPass& a, const QuietPass& b);
  // The last two quiet boards (the removal step and a landing between two steps see the same
  // board with different marks); `quietNext_` is the one replaced next.
  QuietPass quiet_[2], passScratch_;
  int quietNext_ = 0;
  struct KeptFrame {
    bool valid = false;
    int height = -1, width = -1, readHeight = 0, readWidth = 0;
    bool topsFit = false;
    unsigned targets = 0;
    const void* pieceTable = nullptr;
    const void* topTable = nullptr;
  } kept_;
};
