#pragma once
// The blasts of the specials (live instance in `Controlle`). It keeps no state between calls:
// every blast marks the pieces of its pattern and removes them through CandyObj::Destroy with
// a stagger (Candy RemoveIndex x 0.05 s); gravity and refill close the gaps afterwards. No
// blast reads a cell outside the visible board.
//
// Shared rules of the blasts:
//   take test      CheckRemove: a piece that is not CHANGE, REMOVE, REMOVING, REMOVEEND, WAIT
//                  or WAITREMOVE, not protected, and whose "GameObj" "removebyskill" is "Y"
//                  (a moving or falling piece passes).
//   stop rule      after a line (a row or column side, a diagonal arm, a scan row of the
//                  wrapped blast) takes a piece of "specialtype" 400, that line ends.
//   chain covers   a cell a line cannot take hits its chain cover ("bgdj1" to "bgdj3").
//   floor tiles    lines carry a running flag from the blast's own: each piece taken while it
//                  is on lays a floor tile when it goes, and the flag becomes that piece's
//                  cell test (isCanLaying); the plus, the small X and the rings test each
//                  piece on its own.
//   blast colour   -1 stands for the colour of the piece on the origin cell.
//
// A chain-cover hit takes one layer off the cover (TopObj::RemoveTopBySuo) and is counted in
// `suoHits`.
//
// The colour-bomb family runs as timed routines on the piece that started them: PDestroyC
// (gathering 1.6 s, one ball per piece of the colour, ring by ring, the colour sweep 1.2 s
// later, then the bomb leaves), PDestroyCC (the two-bomb wipe, ring by ring) and PDestroyQP
// (the colour wheel's wipe around its 2 x 2 block).

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "foundation/GameTypes.h"

namespace engine {
class Props;
class Template;
class Transform;
}  // namespace engine

class CandyObj;
class TopObj;

class SkillController : public engine::Component {
 public:
  using TemplatePtr = std::shared_ptr<const engine::Template>;

  const char* typeName() const override { return "SkillController"; }
  void Awake() override { Controlle = this; }
  // Template properties: "CandyParent" (object), "Candy2xPrefab", "Candy2cPrefab",
  // "caiqiu_flyball" (templates). A template the scene does not name is taken from
  // "Prefabs/Effects/<name>" when that exists; without CandyParent the board's piece parent is
  // used.
  void Deserialize(const engine::Props& p);

  // ---- line and area blasts --------------------------------------------------------------------
  // Whole row from (x, y): the left side outward, then the right side, each with its own
  // stagger 1, 2, ... counting taken pieces, its own floor-tile flag and stop rule. The origin's
  // piece is removed at once when it holds no special. 200 a piece (SkillKillOneCandy); with
  // showscore one pop-up of the sum at the origin.
  void PDestroyRow(int x, int y, int candyType, bool isPlayEffect, bool islaying, bool showscore);
  // The same down the column: downward, then upward.
  void PDestroyCollumn(int x, int y, int candyType, bool isPlayEffect, bool islaying,
                       bool showscore);
  // The four diagonal arms to the board's edge (down-left, down-right, up-left, up-right),
  // stagger = distance. The lower arms take only pieces at rest; the upper arms list a moving
  // piece (flag and stop rule) but leave it on the board.
  void PDestroyT(int m_row, int m_col, int candyType, bool islaying, bool showscore);
  // The wrapped blast: the 8 neighbours go, the 16 ring cells of the 5 x 5 square are knocked
  // back and stay.
  void PDestroyL(int m_row, int m_col, int candyType, bool islaying);
  void DisposeCandiesL(int m_row, int m_col, int candytype, const std::vector<CandyObj*>& candiesL,
                       const std::vector<CandyObj*>& candyRound);
  // Triple rows, triple columns, and rows then columns: a stripe grows on the centre for
  // 0.6 s while the drop-and-refill pass and input wait (GameLogic WAITREMOVE), then three
  // row (column) blasts run from rows (columns) centre - 1, centre and centre + 1.
  void PDestroy3H(int m_row, int m_col, int candyType, bool islaying);
  void PDestroy3V(int m_row, int m_col, int candyType, bool islaying);
  void PDestroy3HV(int m_row, int m_col, int candyType, bool islaying);
  void _PDestroy3H(int m_row, int m_col, engine::GameObject* obj, int candyType, bool islaying);
  void _PDestroy3V(int m_row, int m_col, engine::GameObject* obj, int candyType, bool islaying);
  void _PDestroy3HH(int m_row, int m_col, engine::GameObject* obj, int candyType, bool islaying);
  void _PDestroy3VV(int m_row, int m_col, engine::GameObject* obj, int candyType, bool islaying);
  // Plus: the four orthogonal neighbours at rest (no score). Small X: the four diagonal
  // neighbours (200 each, one pop-up).
  void PDestroyCL(int x, int y, int candyType, bool islaying);
  void PDestroySmallX(int m_row, int m_col, int candyType, bool islaying);

  // The take test of a cell.
  bool CheckRemove(int x, int y);
  // Floor tiles may spread through the cell: its piece is a colour (CandyType up to 6) and the
  // cell has no top, or a top whose "downremove" is "Y".
  bool isCanLaying(int x, int y);
  // The cell's piece is a colour standing on a floor tile (barrier "PDB").
  static bool isCanLaying1(int x, int y);

  // ---- colour bombs and board-wide blasts ------------------------------------------------------
  // The colour bomb of colour `type` and kind `skillType` (C_SKILL, T_C_SKILL, L_C_SKILL,
  // RANDOM_C_H_V_SKILL) on (row, col); a routine for the bomb piece to run.
  engine::Routine PDestroyC(int row, int col, int type, SkillType skillType, bool islaying);
  // The balls of ring `num` around the bomb.
  void _PDestroyCEff(int m_row, int m_col, int num, int type, SkillType skillType);
  // A ball lands on (row, col).
  void _PDestroyCEff2(int row, int col, int type, engine::GameObject* obj, SkillType skillType);
  // The colour sweep over the rings up to `num` (always 9).
  void _PDestroyC(int m_row, int m_col, int num, int candytype, SkillType skillType, bool islaying);
  // The build-up of two swapped colour bombs on their cell; the removal routine of the
  // C_C_SKILL piece waits 3.4 s after it. Returns the effect object (null without its
  // template).
  engine::GameObject* CCEffect(int row, int col);
  engine::Routine IECCEffect(int row, int col, engine::Ref<engine::GameObject> candy2c);
  // The two-bomb wipe: every ring up to 9 at once, ring d removed 0.15 s x d later.
  engine::Routine PDestroyCC(int row, int col, bool islaying);
  int _PDestroyCC(int m_row, int m_col, int num, bool islaying);
  // The colour wheel's build-up on its top-left cell (row, col) and its wipe around the block
  // of rows row - 1 and row, columns col and col + 1.
  engine::GameObject* QPEffect(int row, int col);
  engine::Routine IEQPEffect(int row, int col, engine::Ref<engine::GameObject> candy2c);
  engine::Routine PDestroyQP(int row, int col, bool islaying);
  int _PDestroyQP(int m_row, int m_col, int num, bool islaying);

  // The chain cover of a cell that a blast cannot take (see the note above).
  void HitChainCover(int x, int y);

  static inline engine::Ref<SkillController> Controlle;

  engine::Ref<engine::GameObject> CandyParent;
  TemplatePtr Candy2xPrefab;
  TemplatePtr Candy2cPrefab;
  TemplatePtr caiqiu_flyball;
  // The older name of Candy2cPrefab.
  TemplatePtr& CCEffectObj = Candy2cPrefab;
  // Chain-cover hits so far (stand-in, see above).
  int suoHits = 0;

 private:
  // One side of a row or column blast, an arm of the diagonal X.
  struct Line {
    bool laying;    // the running floor-tile flag
    int count = 0;  // pieces taken on this line
  };
  // Takes the piece on (x, y) for a line when the take test passes (true); a cell that fails
  // gets the chain-cover hit. `stop` is set after a "specialtype" 400 piece.
  bool TakeOnLine(int x, int y, Line& line, float removeIndex, std::vector<CandyObj*>& taken,
                  bool& stop);
  void DestroyLine(int x, int y, int candyType, bool isPlayEffect, bool islaying, bool showscore,
                   bool horizontal);
  void StartTriple(int m_row, int m_col, int candyType, bool islaying, bool rows,
                   void (SkillController::*then)(int, int, engine::GameObject*, int, bool));
  void TripleLines(int m_row, int m_col, int candyType, bool islaying, bool rows);
  // The blast of a grown triple stripe: its shake, the three lines, and the stripe gone.
  void FireTripleLines(int m_row, int m_col, engine::GameObject* stripe, int candyType,
                       bool islaying, bool rows);
  // The parent of the effect objects made here.
  engine::Transform* EffectParent() const;
  // An effect object from `t` (a bare object named `name` without one) at a local position.
  engine::GameObject* MakeEffect(const TemplatePtr& t, const char* name, engine::Vector3 local);
};
