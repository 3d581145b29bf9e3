#pragma once
// The owner of the piece grid of a level: CandyObjArray [row, column], row 0 at the bottom, an
// empty slot for an empty position. It does not exist until the start board has been made.
// Every move of a piece moves its slot at the moment the move starts (CandyObj).
//
// The start board is planned as keys first (planning mode, b_CandyObjArray: the board queries
// and the move finder then read _CandyObjArray) and created only when the plan holds no line
// of three drawn by the planner and at least one move. Every new key is a uniform draw from
// the level's spawn list (the six plain colours once the level is won); on top of the draw come
// the positions' forced keys ("obj" field 3), the cake requests of the goal rules and the
// scripted refill queues of the first tutorial levels (DataManager level1 to level9, queue n
// for board column n - 1).

#include <memory>
#include <string>
#include <vector>

#include "board/BoardGrid.h"
#include "board/CandyObj.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Props;
class Template;
}  // namespace engine

class CandySpawner : public engine::Component {
 public:
  const char* typeName() const override { return "CandySpawner"; }
  void Awake() override { spawn = this; }
  void Deserialize(const engine::Props& p);

  // ---- start board and new keys (CandySpawner.cpp) -----------------------------------------
  // Plans and creates the start board; true when the plan failed (a position could not be
  // drawn, or the planned board has no move) and the caller must call again. A failed call
  // leaves planning mode on and no piece grid; the next call starts over.
  bool CandyInit();
  // With a key: creates that piece on [row, col] (`index` is the position's part index) and
  // returns "". With an empty key: plans the position and returns its key ("CreateError" when
  // no key could be drawn).
  std::string CandyInstantiate(int row, int col, const std::string& skey, int iCreateSkillType,
                               const std::string& index);
  // The key at a position for the line tests: "ERROR" outside the board; the planned key (in
  // planning mode) or the piece's key; else the level's "obj" key (maybe "@"). Colour-changing
  // keys "A_B" to "F_B" read as "A" to "F".
  std::string GetMapKey(int row, int col) const;
  // A key from the spawn list that completes no line of three at the position and differs from
  // `mkey` (when not empty); "CreateError" after 1001 rejected draws.
  std::string RandomCandy(int row, int col, const std::string& mkey);
  // The same among the plain colours of the spawn list ("GameObj" "type" at most 6). A spawn
  // list without a plain colour logs one error and draws from the six plain colours instead.
  std::string RandomCandy2(int row, int col, const std::string& mkey);
  // Creates a piece of `key` on [row, col] at once, protected for one removal tick.
  void createCandyByRowAndCol(int row, int col, const std::string& key);
  // A uniform draw from the spawn list (the six plain colours once the level is won); "" when
  // the list is empty.
  std::string DrawSpawnKey() const;

  // ---- refill keys (CandySpawner.cpp; createAndDropObjByPoint calls them) -------------------
  // Makes CandyDropObjArray anew and empty (once per drop pass).
  void ClearCandyDropObjArray();
  // The key drawn at a position in this pass; "ERROR" outside the grid or where none was drawn.
  std::string GetDropTmpKey(int row, int col) const;
  // Up to 10 draws, each rejected when it makes a line of four with the keys drawn in this pass
  // (GetDropTmpKey); the 10th is kept when all are rejected. With `record` every draw is
  // written into CandyDropObjArray[row, col] (a refill from above; a pipe does not record).
  std::string RandomDropKey(int row, int col, bool record);
  // The position's forced key ("obj" field 3 when it is neither "@" nor "G"), else `key`.
  std::string CreateCandyKey(int row, int col, const std::string& key) const;
  // The cake request (RemoveControlle addDangao): true, with one request taken, when the new
  // piece at the position becomes a cake "DG": in the top row, or on a cell of kind "X" with no
  // cell of kind "X" above it up to the second row from the top.
  bool TakeCakeRequest(int row, int col);
  // The whole key of a refill piece entering [row, col] from above: the recorded draw, the
  // forced key, the cake request, and the column's scripted key, which wins over all of them.
  std::string GetRefillKey(int row, int col);
  // The key of a piece made at a pipe exit: the unrecorded draw and the forced key.
  std::string GetPipeKey(int row, int col);
  // The next scripted key of board column col - 1 (col 1 to 9: queue DataManager level<col>);
  // "" when that queue is empty or for any other col.
  static std::string GetKeyFromData(int col);

  // ---- refill pieces (CandySpawnerDrop.cpp; the drop pass and the pipes call them) ----------
  // A refill piece for the gap [row, col]: made with GetRefillKey, stored in the grid, put
  // `index` rows above the top row and started on its fall of drop type `type` to the gap.
  void createAndDropObjByPoint(int index, int row, int col, int type);
  // Timed routine (hosted by the drop controller): a piece for [row, col] with GetPipeKey, put
  // at the local position `position` without a fall; ends one frame later.
  engine::Routine createAndDropObjByPoint(engine::Vector3 position, int row, int col);

  CandyObj* PieceAt(int row, int col) const { return CandyObjArray.Get(row, col).get(); }

  // ---- the piece pool (CandySpawner.cpp) ------------------------------------------------------
  // A piece that leaves the board (DespawnCandy) comes back here at the end of the frame,
  // inactive and under a fresh identity (every Ref to its old self reads null), when it holds
  // only its template's parts and stands under the piece parent; new pieces take it before a
  // new one is made from the template. At most kPoolSize are kept.
  static constexpr size_t kPoolSize = 200;
  // Hands the piece back at the end of the frame (else destroys it, as before).
  void ReturnToPool(CandyObj* piece);
  size_t PooledCount() const { return pool_.size(); }

  // ---- touch input and swaps (CandySpawnerTouch.cpp) ---------------------------------------
  // The board object under a screen point: the point through the main camera, then a 2D point
  // query; null when nothing is there.
  engine::GameObject* CandyTouchChecker(engine::Vector3 mouseposition) const;
  // Whether the cells of the two pieces lie at most one step apart (false unless both are
  // pieces).
  bool DistanceChecker(engine::GameObject* obj1, engine::GameObject* obj2) const;
  // Exchanges the two pieces' cells and puts each into the grid slot of its new cell.
  static void SwapCandyPosition(CandyObj* jewel1, CandyObj* jewel2);
  // Whether obj1, standing on obj2's cell, would make a line.
  static bool CheckCanRemvoe(CandyObj* obj1, CandyObj* obj2);
  // Accepts the swap of the dragged piece obj1 with obj2 (true: the swap runs and counts as a
  // move) or bounces both back (false).
  bool RuleChecker(engine::GameObject* obj1, engine::GameObject* obj2);
  // Clears the quarters every colour wheel has filled in this move.
  static void ClearisQingpingList();
  // Timed routine of an accepted swap: after one swap time hands both pieces to the removal
  // step. The lists are the lines each piece makes on its new cell (only their sizes are read).
  engine::Routine CandyProcess(std::vector<CandyObj*> list1, std::vector<CandyObj*> list2,
                               engine::Ref<engine::GameObject> obj1,
                               engine::Ref<engine::GameObject> obj2);
  // Combines two swapped pieces when one is a colour bomb or both are specials
  // (src/match/SkillSwitch.cpp): obj1 the dragged piece, obj2 its partner. True when they
  // combined: the pieces changed places, the combined special is on its way and the swap counts
  // as a move without a line test. False leaves both pieces untouched.
  bool SkillSwitch(engine::GameObject* obj1, engine::GameObject* obj2);
  // The piece's kind is a row or a column special.
  static bool CheckSkillHV(const CandyObj* Candy1);
  // The piece's kind is `Type`.
  static bool CheckSkillType(const CandyObj* Candy, SkillType Type);
  // The kind a swapped pair of kinds combines into, dragged kind first; NONE for no
  // combination. For a colour bomb with a plain piece it is C_SKILL.
  static SkillType CombinedKind(SkillType dragged, SkillType partner);
  // Raises / restores the drawing order at the tutorial's highlighted positions.
  void GuideEnhanceSprite();
  void GuideRestoreSprite();

  static inline engine::Ref<CandySpawner> spawn;

  engine::Ref<engine::GameObject> GuideParent;
  BoardGrid<engine::Ref<CandyObj>> CandyObjArray;
  // Keys drawn for new pieces during the current drop pass ("" where none was drawn).
  BoardGrid<std::string> CandyDropObjArray;
  bool b_CandyObjArray = false;
  BoardGrid<std::string> _CandyObjArray;
  BoardGrid<int> _CandySkillObjArray;
  engine::Ref<engine::GameObject> CandyParent;
  std::shared_ptr<const engine::Template> CandyPrefab;

 private:
  CandyObj* MakePiece(int row, int col);
  // Whether `key` at [row, col] would complete a line of three with two keys of GetMapKey.
  bool CompletesLine(int row, int col, const std::string& key) const;
  bool loggedNoPlainColour_ = false;
  std::vector<engine::Ref<CandyObj>> pool_;
};
