/*
 * Carries out the board blasts of fired specials: lines, crosses, squares, colour sweeps and
 * whole-board wipes. A blast first scans its cells with CheckRemove and lists the pieces it may
 * take, then walks the list, marks each piece and calls its Destroy, and usually shows the summed
 * score in a bubble. Triple lines and the colour bomb are spread over time by tweens and routines,
 * so they look their pieces up again at each stage. The stages talk through flags on the pieces
 * (RemoveIndex, islaying, isSelectC, isChangToSkillByC), and the triple lines hold the board
 * through GameLogic's mGameState while their stripe grows.
 */
#include "match/SkillController.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>

#include "board/BoardTables.h"
#include "board/CandyObj.h"
#include "board/CandyObjAnim.h"
#include "board/CandySpawner.h"
#include "board/GameLogic.h"
#include "board/GribSpawner.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/res/Instantiate.h"
#include "engine/res/Props.h"
#include "engine/res/Resources.h"
#include "engine/res/Template.h"
#include "engine/services/Random.h"
#include "engine/tween/Tweens.h"
#include "foundation/DataManager.h"
#include "foundation/GameController.h"
#include "foundation/SoundController.h"
#include "level/LevelManager.h"
#include "match/CalcScore.h"
#include "match/EffectSpawner.h"
#include "obstacles/BarrierObj.h"
#include "obstacles/TopObj.h"
#include "obstacles/TopSpawner.h"

namespace tw = engine::tween;
using engine::Vector3;

namespace {

// Rings a colour bomb and the board wipes reach around their origin.
constexpr int kRings = 9;
// Seconds the stripe of a triple line grows, and its final scale.
constexpr float kStripeGrow = 0.6f;
constexpr float kStripeScale = 1.5f;
// Colour-bomb timing: the gathering, and the colour sweep after the balls start.
constexpr double kGather = 1.6;
// Added to kGather this puts the sweep of PDestroyC 2.8 s after its start; the balls launched in
// between mark the pieces that the sweep then reads.
constexpr double kBallsToSweep = 1.2;
// The build-up of the two-bomb and colour-wheel effects before their firing animation.
constexpr double kBuildUp = 1.0;

LevelManager::Size BoardSize() {
  return LevelManager::Instance().GribVisibleSize;
}

// Throughout this code x is a row and y a column, so x is held against the height and y against
// the width.
bool OnBoard(int x, int y) {
  const LevelManager::Size size = BoardSize();
  return x >= 0 && y >= 0 && x < size.height && y < size.width;
}

// Null stands for an empty cell, a cell off the board and a board without a spawner alike, so
// callers may probe neighbours of an edge cell without testing the range first.
CandyObj* PieceAt(int x, int y) {
  CandySpawner* spawner = CandySpawner::spawn.get();
  return spawner && OnBoard(x, y) ? spawner->PieceAt(x, y) : nullptr;
}

TopObj* TopAt(int x, int y) {
  TopSpawner* tops = TopSpawner::spawn.get();
  return tops && OnBoard(x, y) ? tops->TopAt(x, y) : nullptr;
}

Vector3 CellPosition(int x, int y) {
  return DataManager::Instance().GetPositionByRowCol(x, y);
}

// The "GameObj" "specialtype" of a piece read as a number; 0 when empty or not a number.
int SpecialCode(const CandyObj* piece) {
  const std::string text =
      BoardTables::Text(BoardTables::GameObj(), piece->candy.Key, "specialtype");
  int value = 0;
  const char* end = text.data() + text.size();
  // Only the error code is tested, so leading digits are enough: "400" and "400x" both read as
  // 400, while text that starts with a letter, a blank or a plus sign gives 0.
  if (text.empty() || std::from_chars(text.data(), end, value).ec != std::errc()) return 0;
  return value;
}

// A "specialtype" 400 piece ends the line that took it.
bool StopsLine(const CandyObj* piece) {
  return SpecialCode(piece) == 400;
}

// The colour key of a blast colour, as the candy machine reads it.
std::string BlastKey(int colour) {
  // Colour 3 gives 'A' + 2, which is "C", and 6 gives "F". Colour 1 and anything outside 1 to 6,
  // the unresolved -1 included, fall back to "A".
  return colour >= 2 && colour <= 6 ? std::string(1, char('A' + colour - 1)) : "A";
}

// -1 stands for the colour of the piece on the origin cell.
int ResolveColour(int candyType, int x, int y) {
  if (candyType != -1) return candyType;
  const CandyObj* origin = PieceAt(x, y);
  // With no piece on the origin the colour stays -1. BlastKey then answers "A", and a colour
  // comparison against it is up to the caller.
  return origin ? origin->candy.CandyType : -1;
}

bool AtRest(const CandyObj* piece) {
  return piece->candy.State == CandyState::NONE;
}

void ScoreBubble(int x, int y, int sum, int colour) {
  if (EffectSpawner* fx = EffectSpawner::spawn.get()) fx->CreateScoreBubble(x, y, sum, colour);
}

void Impulse(int x, int y, const char* name) {
  if (EffectSpawner* fx = EffectSpawner::spawn.get()) fx->playImpulse(x, y, name);
}

void SetWaitState(GameState state) {
  if (GameLogic* logic = GameLogic::action.get()) logic->mGameState = state;
}

// The ring number of (x, y) around (row, col): the greater distance along a row or a column.
int Ring(int x, int y, int row, int col) {
  // Around (3, 3) the cell (5, 2) lies in ring max(2, 1) = 2, so ring n is the outline of a square
  // with 2n + 1 cells a side.
  return std::max(std::abs(x - row), std::abs(y - col));
}

// A null childPath aims at the object itself. A missing object, child or Animator makes the call
// do nothing, which lets effects built without their template pass through here.
void SetTrigger(engine::GameObject* obj, const char* childPath, const char* trigger) {
  if (!obj) return;
  engine::GameObject* target = obj;
  if (childPath) {
    engine::Transform* child = obj->transform()->Find(childPath);
    if (!child) return;
    target = child->gameObject();
  }
  if (auto* animator = target->GetComponent<engine::Animator>()) animator->SetTrigger(trigger);
}

}  // namespace

void SkillController::Deserialize(const engine::Props& p) {
  if (engine::GameObject* parent = p.GetObject("CandyParent")) CandyParent = parent;
  auto read = [&p](const char* name) {
    // A property that is present wins even over a prefab of the same name in the resources; the
    // resource folder is tried when the property is absent.
    if (p.Has(name)) return p.GetTemplate(name);
    return engine::Resources::TryLoadTemplate(std::string("Prefabs/Effects/") + name);
  };
  Candy2xPrefab = read("Candy2xPrefab");
  // The two-colour effect may be stored under either of two property names, and CCEffectObj is
  // preferred when both are there.
  Candy2cPrefab = p.Has("CCEffectObj") ? p.GetTemplate("CCEffectObj") : read("Candy2cPrefab");
  caiqiu_flyball = read("caiqiu_flyball");
}

// Falls back from the parent set on this component to the spawner's parent and last to this
// object, so effects land beside the pieces whenever one of the first two is known. MakeEffect
// sets local positions, which therefore depend on this choice.
engine::Transform* SkillController::EffectParent() const {
  if (CandyParent) return CandyParent->transform();
  if (CandySpawner* spawner = CandySpawner::spawn.get(); spawner && spawner->CandyParent)
    return spawner->CandyParent->transform();
  return transform();
}

engine::GameObject* SkillController::MakeEffect(const TemplatePtr& t, const char* name,
                                                Vector3 local) {
  engine::Transform* parent = EffectParent();
  engine::GameObject* obj = t ? engine::Instantiate(t, parent) : nullptr;
  // Without a template an empty object takes the effect's place. Callers rely on this: they use
  // the transform of the result without a null test, and their tweens still complete and trigger
  // the removal.
  if (!obj) obj = engine::GameObject::Create(name, parent);
  obj->transform()->SetLocalPosition(local);
  EffectSpawner::Reseed(obj);
  return obj;
}

// ---- tests of a cell ---------------------------------------------------------------------------

bool SkillController::CheckRemove(int x, int y) {
  CandyObj* piece = PieceAt(x, y);
  if (!piece) return false;
  // These states mean the piece is changing, waiting or already on its way out, so a second blast
  // must not take it again. Other states pass, not just NONE, which is why several callers also
  // test AtRest.
  switch (piece->candy.State) {
    case CandyState::CHANGE:
    case CandyState::REMOVE:
    case CandyState::REMOVING:
    case CandyState::REMOVEEND:
    case CandyState::WAIT:
    case CandyState::WAITREMOVE:
      return false;
    default:
      break;
  }
  if (piece->candy.isProtect) return false;
  // The last word belongs to the piece's table row: a piece at rest and unprotected is still
  // refused unless "removebyskill" is yes.
  return BoardTables::Yes(BoardTables::GameObj(), piece->candy.Key, "removebyskill");
}

// Says whether the floor-tile flag can act in this cell: it needs a piece of kind 6 or lower and
// either no top or a top whose "downremove" is "Y". TakeOnLine also uses the answer to decide
// whether the flag travels on.
bool SkillController::isCanLaying(int x, int y) {
  const CandyObj* piece = PieceAt(x, y);
  if (!piece || piece->candy.CandyType > 6) return false;
  const TopObj* top = TopAt(x, y);
  return !top || BoardTables::Text(BoardTables::GameTop(), top->top.Key, "downremove") == "Y";
}

bool SkillController::isCanLaying1(int x, int y) {
  const CandyObj* piece = PieceAt(x, y);
  if (!piece || piece->candy.CandyType > 6) return false;
  GribSpawner* grid = GribSpawner::spawn.get();
  const BarrierObj* barrier = grid ? grid->BarrierAt(x, y) : nullptr;
  return barrier && barrier->barrier.Key == "PDB";
}

// Called by the sweeps for cells where CheckRemove refused, so that a blast which cannot take the
// piece still strikes a chain cover lying on it. Tops with other keys are left alone and do not
// count in suoHits.
void SkillController::HitChainCover(int x, int y) {
  TopObj* top = TopAt(x, y);
  if (!top) return;
  const std::string& key = top->top.Key;
  if (key != "bgdj1" && key != "bgdj2" && key != "bgdj3") return;
  ++suoHits;
  top->RemoveTopBySuo();
}

// Handles one cell of a line or diagonal arm. A refused cell returns false and leaves stop
// untouched, so the line passes over gaps and blocked cells and goes on behind them.
bool SkillController::TakeOnLine(int x, int y, Line& line, float removeIndex,
                                 std::vector<CandyObj*>& taken, bool& stop) {
  if (!CheckRemove(x, y)) {
    HitChainCover(x, y);
    return false;
  }
  CandyObj* piece = PieceAt(x, y);
  ++line.count;
  // A negative removeIndex asks for a running number over the pieces taken, not the distance:
  // pieces taken at distances 1 and 3, with a refused cell between them, get consecutive numbers.
  // The diagonal arms pass their distance instead.
  piece->candy.RemoveIndex = removeIndex < 0 ? float(line.count) : removeIndex;
  // The piece is marked before the flag is worked out anew. If the second taken cell fails
  // isCanLaying, the first and second pieces are marked and the third is not; once false, the flag
  // stays false for the rest of the line.
  if (line.laying) {
    piece->candy.islaying = true;
    line.laying = isCanLaying(x, y);
  }
  taken.push_back(piece);
  // The stopping piece is already in the list at this point, so it is removed with the line and
  // just the cells behind it are spared.
  stop = StopsLine(piece);
  return true;
}

// ---- row and column ----------------------------------------------------------------------------

void SkillController::PDestroyRow(int x, int y, int candyType, bool isPlayEffect, bool islaying,
                                  bool showscore) {
  DestroyLine(x, y, candyType, isPlayEffect, islaying, showscore, true);
}

void SkillController::PDestroyCollumn(int x, int y, int candyType, bool isPlayEffect, bool islaying,
                                      bool showscore) {
  DestroyLine(x, y, candyType, isPlayEffect, islaying, showscore, false);
}

void SkillController::DestroyLine(int x, int y, int candyType, bool isPlayEffect, bool islaying,
                                  bool showscore, bool horizontal) {
  if (SoundController* sound = SoundController::Sound.get()) sound->play("line_blast", 300);
  if (isPlayEffect) Impulse(x, y, horizontal ? "h" : "v");
  // The colour has to be settled before the origin is destroyed below, because -1 is looked up
  // from the piece standing there.
  const int colour = ResolveColour(candyType, x, y);

  // The origin leaves as an ordinary removal when it holds no special; the fired special
  // itself still has its kind here and is left to its own removal.
  if (CandyObj* origin = PieceAt(x, y)) {
    if (islaying) origin->candy.islaying = true;
    if (origin->candy.skillType == SkillType::NONE) origin->Destroy();
  }

  // The list is filled completely before the first Destroy call on it, so the cell tests and
  // floor-tile flags of both arms are not influenced by removals of this same line.
  std::vector<CandyObj*> taken;
  const LevelManager::Size size = BoardSize();
  const int length = horizontal ? size.width : size.height;
  const int from = horizontal ? y : x;
  // The two arms run outwards from the origin, each with its own count, floor-tile flag and stop.
  // In a row of width 9 with the origin in column 3 the first arm visits 2, 1, 0 and the second 4
  // to 8; a stopping piece in column 2 does not shorten the second arm.
  for (const int step : {-1, 1}) {
    Line line{islaying};
    bool stop = false;
    for (int i = from + step; i >= 0 && i < length && !stop; i += step) {
      const int cx = horizontal ? x : i;
      const int cy = horizontal ? i : y;
      TakeOnLine(cx, cy, line, -1, taken, stop);
    }
  }

  int sum = 0;
  for (CandyObj* piece : taken) {
    if (piece->candy.skillType == SkillType::C_SKILL) piece->candy.CandyType = colour;
    // CheckRemove refused protected pieces during the scan, but Destroy calls for earlier pieces
    // in the list have run since, so the protection is tested once more.
    if (piece->candy.isProtect) {
      piece->candy.RemoveIndex = 0;
      continue;
    }
    // CheckRemove also lets through some pieces that are not at rest. The line puts them back to
    // NONE and removes them, whereas the cross and the squares leave such pieces out.
    piece->candy.State = CandyState::NONE;
    piece->candy.isSkillRemove = true;
    piece->removeBySkillKey = BlastKey(colour);
    piece->Destroy();
    CalcScore::Instance().SkillKillOneCandy();
    sum += CalcScore::Instance().iSkillKillCandy;
  }
  // The sum feeds nothing but this bubble. TripleLines uses the flag to keep parallel lines from
  // each raising one.
  if (showscore) ScoreBubble(x, y, sum, colour);
}

// ---- diagonal X --------------------------------------------------------------------------------

void SkillController::PDestroyT(int m_row, int m_col, int candyType, bool islaying,
                                bool showscore) {
  const int colour = ResolveColour(candyType, m_row, m_col);
  Impulse(m_row, m_col, "x");
  struct Arm {
    int dr, dc;
  };
  std::vector<CandyObj*> taken;
  for (const Arm arm : {Arm{-1, -1}, Arm{-1, 1}, Arm{1, -1}, Arm{1, 1}}) {
    const bool lower = arm.dr < 0;
    Line line{islaying};
    bool stop = false;
    // The range test sits in the loop condition, so an arm ends at the first cell off the board.
    // From (1, 4) the arms with dr = -1 have one cell at most.
    for (int d = 1; !stop && OnBoard(m_row + arm.dr * d, m_col + arm.dc * d); ++d) {
      const int x = m_row + arm.dr * d;
      const int y = m_col + arm.dc * d;
      // The lower arms count a piece that is not at rest as one they cannot take.
      if (lower) {
        const CandyObj* piece = PieceAt(x, y);
        if (piece && !AtRest(piece)) {
          HitChainCover(x, y);
          continue;
        }
      }
      // The distance becomes the RemoveIndex: a piece three cells out gets 3 even when the two
      // cells before it could not be taken, so the four arms stay in step.
      TakeOnLine(x, y, line, float(d), taken, stop);
    }
  }

  int sum = 0;
  for (CandyObj* piece : taken) {
    if (piece->candy.skillType == SkillType::C_SKILL) piece->candy.CandyType = colour;
    // The upper arms may have listed pieces that are not at rest, and earlier Destroy calls may
    // have changed others. Both kinds stay on the board, with the RemoveIndex from the scan
    // cleared again.
    if (piece->candy.isProtect || !AtRest(piece)) {
      piece->candy.RemoveIndex = 0;
      continue;
    }
    piece->candy.isSkillRemove = true;
    piece->removeBySkillKey = BlastKey(colour);
    piece->Destroy();
    CalcScore::Instance().SkillKillOneCandy();
    sum += CalcScore::Instance().iSkillKillCandy;
  }
  if (showscore) ScoreBubble(m_row, m_col, sum, colour);
}

// ---- wrapped -----------------------------------------------------------------------------------

void SkillController::PDestroyL(int m_row, int m_col, int candyType, bool islaying) {
  const int colour = ResolveColour(candyType, m_row, m_col);
  Impulse(m_row, m_col, "aoe");

  // The inner square, one running floor-tile flag for the whole scan.
  std::vector<CandyObj*> inner;
  // The scan runs row by row from the corner with the smallest row and column. The first taken
  // cell that fails isCanLaying is still marked, and no cell after it in this order is, wherever
  // it lies in the square.
  bool laying = islaying;
  for (int x = m_row - 1; x <= m_row + 1; ++x) {
    for (int y = m_col - 1; y <= m_col + 1; ++y) {
      if (!OnBoard(x, y)) continue;
      if (!CheckRemove(x, y)) {
        HitChainCover(x, y);
        continue;
      }
      // The origin is passed over after the CheckRemove test, not before it, so a chain cover on
      // the origin cell itself is still struck. Its piece never enters the list: its removal
      // belongs to whoever fired the special.
      if (x == m_row && y == m_col) continue;
      CandyObj* piece = PieceAt(x, y);
      inner.push_back(piece);
      if (laying) {
        piece->candy.islaying = true;
        laying = isCanLaying(x, y);
      }
      if (StopsLine(piece)) break;  // the rest of this scan row
    }
  }

  // The ring of the 5 x 5 square; its pieces are only knocked back.
  std::vector<CandyObj*> ring;
  for (int x = m_row - 2; x <= m_row + 2; ++x) {
    for (int y = m_col - 2; y <= m_col + 2; ++y) {
      if (!OnBoard(x, y)) continue;
      if (!CheckRemove(x, y)) {
        HitChainCover(x, y);
        continue;
      }
      CandyObj* piece = PieceAt(x, y);
      // What the first scan did not list may land in the ring. If the piece at (row, col - 1)
      // stopped its scan row, (row, col + 1) was never reached; this scan skips the stopping piece
      // as an inner one, goes on, and may add (row, col + 1) to the pieces that are only knocked
      // back.
      if ((x == m_row && y == m_col) || std::find(inner.begin(), inner.end(), piece) != inner.end())
        continue;
      ring.push_back(piece);
      // Unlike the inner square, each ring piece is judged by its own cell alone, so one
      // unsuitable cell does not end the marking for those after it.
      if (islaying && isCanLaying(x, y)) piece->candy.islaying = true;
      if (StopsLine(piece)) break;
    }
  }
  DisposeCandiesL(m_row, m_col, colour, inner, ring);
}

void SkillController::DisposeCandiesL(int m_row, int m_col, int candytype,
                                      const std::vector<CandyObj*>& candiesL,
                                      const std::vector<CandyObj*>& candyRound) {
  // The knock-back is the origin piece's animation; any piece's will do without one there.
  CandyObjAnim* anim = nullptr;
  if (CandyObj* origin = PieceAt(m_row, m_col)) anim = origin->candyObjAnim.get();
  for (size_t i = 0; !anim && i < candyRound.size(); ++i) anim = candyRound[i]->candyObjAnim.get();
  // The knock-back is started before any piece of the inner square is destroyed, while the piece
  // that lends its animation is still in place. With neither an origin nor a ring animation the
  // removals go ahead without it.
  if (anim) {
    const Vector3 at = CellPosition(m_row, m_col);
    anim->PlayBomb1({at.x, at.y}, candyRound);
  }

  int sum = 0;
  for (CandyObj* piece : candiesL) {
    if (piece->candy.skillType == SkillType::C_SKILL) piece->candy.CandyType = candytype;
    if (piece->candy.isProtect || !AtRest(piece)) continue;
    piece->candy.isSkillRemove = true;
    piece->Destroy();
    CalcScore::Instance().KillCandyCombo(CalcScore::Instance().iSkillKillCandy);
    sum += CalcScore::Instance().iSkillKillCandy;
  }
  ScoreBubble(m_row, m_col, sum, candytype);
}

// ---- triple lines ------------------------------------------------------------------------------

void SkillController::PDestroy3H(int m_row, int m_col, int candyType, bool islaying) {
  StartTriple(m_row, m_col, candyType, islaying, true, &SkillController::_PDestroy3H);
}

void SkillController::PDestroy3V(int m_row, int m_col, int candyType, bool islaying) {
  StartTriple(m_row, m_col, candyType, islaying, false, &SkillController::_PDestroy3V);
}

// Begins with the rows. The columns follow by way of _PDestroy3HH, which starts a second stripe
// that ends in _PDestroy3VV.
void SkillController::PDestroy3HV(int m_row, int m_col, int candyType, bool islaying) {
  StartTriple(m_row, m_col, candyType, islaying, true, &SkillController::_PDestroy3HH);
}

void SkillController::StartTriple(int m_row, int m_col, int candyType, bool islaying, bool rows,
                                  void (SkillController::*then)(int, int, engine::GameObject*, int,
                                                                bool)) {
  // Holds the board for as long as the stripe grows. The function passed as then, or the last one
  // in its chain, must set the state back to NONE.
  SetWaitState(GameState::WAITREMOVE);
  engine::GameObject* stripe =
      MakeEffect(Candy2xPrefab, "Candy2xPrefab", CellPosition(m_row, m_col));
  // The stripe shows the piece grown to two cells: entry 2c - 2 for rows, 2c - 1 for columns.
  if (GameController* gc = GameController::Instance.get(); gc && candyType >= 1 && candyType <= 6) {
    // Colour 3 gives entry 4 for rows and 5 for columns; colours 1 to 6 together use entries 0 to
    // 11. Any other colour, or a shorter sprite list, leaves the stripe with whatever sprite it
    // has.
    const size_t index = size_t(2 * candyType - (rows ? 2 : 1));
    if (index < gc->IceSpriteSkill2.size()) {
      auto* renderer = stripe->GetComponent<engine::SpriteRenderer>();
      // The plain object that MakeEffect builds without a template has no renderer, so one is
      // added here to make the stripe visible.
      if (!renderer) {
        renderer = stripe->AddComponent<engine::SpriteRenderer>();
        renderer->SetSortingOrder(30);
      }
      renderer->SetSprite(gc->IceSpriteSkill2[index]);
    }
  }
  engine::Transform* t = stripe->transform();
  t->SetLocalScale({0, 0, 1});
  // The tween outlives this call, so the callback holds references rather than raw pointers and
  // runs the next stage only if the controller is still there. The stripe may be gone by then;
  // FireTripleLines accepts null.
  const engine::Ref<SkillController> self(this);
  const engine::Ref<engine::GameObject> obj(stripe);
  tw::DoScale(t, Vector3{kStripeScale, kStripeScale, 1}, kStripeGrow)
      ->SetEase(engine::Ease::OutSine)
      ->OnComplete([self, obj, then, m_row, m_col, candyType, islaying] {
        if (self) ((*self).*then)(m_row, m_col, obj.get(), candyType, islaying);
      });
}

// Fires the line through the cell and its two neighbours, leaving out lines off the board: row 4
// gives rows 3, 4 and 5, row 0 gives 0 and 1. The single lines play no impulse because
// FireTripleLines has already played the wide one. A candyType of -1 is resolved by each line from
// its own origin cell.
void SkillController::TripleLines(int m_row, int m_col, int candyType, bool islaying, bool rows) {
  for (const int d : {-1, 0, 1}) {
    if (rows) {
      if (m_row + d >= 0 && m_row + d < BoardSize().height)
        PDestroyRow(m_row + d, m_col, candyType, false, islaying, d == -1);
    } else if (m_col + d >= 0 && m_col + d < BoardSize().width) {
      PDestroyCollumn(m_row, m_col + d, candyType, false, islaying, d == -1);
    }
  }
}

void SkillController::FireTripleLines(int m_row, int m_col, engine::GameObject* stripe,
                                      int candyType, bool islaying, bool rows) {
  Impulse(m_row, m_col, rows ? "b_h" : "b_v");
  TripleLines(m_row, m_col, candyType, islaying, rows);
  if (stripe) engine::Destroy(stripe);
}

void SkillController::_PDestroy3H(int m_row, int m_col, engine::GameObject* obj, int candyType,
                                  bool islaying) {
  SetWaitState(GameState::NONE);
  FireTripleLines(m_row, m_col, obj, candyType, islaying, true);
}

void SkillController::_PDestroy3V(int m_row, int m_col, engine::GameObject* obj, int candyType,
                                  bool islaying) {
  SetWaitState(GameState::NONE);
  FireTripleLines(m_row, m_col, obj, candyType, islaying, false);
}

void SkillController::_PDestroy3HH(int m_row, int m_col, engine::GameObject* obj, int candyType,
                                   bool islaying) {
  // The wait state is deliberately not lifted between the rows and the columns: StartTriple sets
  // it again and _PDestroy3VV releases it after the columns have fired.
  FireTripleLines(m_row, m_col, obj, candyType, islaying, true);
  // The column stripe grows at the same cell; the board stays held until the columns go.
  StartTriple(m_row, m_col, candyType, islaying, false, &SkillController::_PDestroy3VV);
}

void SkillController::_PDestroy3VV(int m_row, int m_col, engine::GameObject* obj, int candyType,
                                   bool islaying) {
  FireTripleLines(m_row, m_col, obj, candyType, islaying, false);
  SetWaitState(GameState::NONE);
}

// ---- plus and small X --------------------------------------------------------------------------

void SkillController::PDestroyCL(int x, int y, int candyType, bool islaying) {
  const int colour = ResolveColour(candyType, x, y);
  std::vector<CandyObj*> taken;
  for (int r = x - 1; r <= x + 1; ++r) {
    for (int c = y - 1; c <= y + 1; ++c) {
      if ((r == x) == (c == y)) continue;  // exactly one coordinate shared
      if (!OnBoard(r, c) || !CheckRemove(r, c)) continue;
      CandyObj* piece = PieceAt(r, c);
      if (!AtRest(piece)) continue;
      // Numbers the neighbours in scan order. With all four taken, (x - 1, y) gets 1, (x, y - 1)
      // gets 2, (x, y + 1) gets 3 and (x + 1, y) gets 4. Refused neighbours use up no number.
      piece->candy.RemoveIndex = float(taken.size() + 1);
      if (islaying && isCanLaying(r, c)) piece->candy.islaying = true;
      taken.push_back(piece);
    }
  }
  for (CandyObj* piece : taken) {
    if (piece->candy.skillType == SkillType::C_SKILL) piece->candy.CandyType = colour;
    // Repeats the tests of the scan because the Destroy calls of this loop run in between. This
    // blast shows no bubble and makes no CalcScore call of its own.
    if (piece->candy.isProtect || !AtRest(piece)) {
      piece->candy.RemoveIndex = 0;
      continue;
    }
    piece->candy.isSkillRemove = true;
    piece->Destroy();
  }
}

void SkillController::PDestroySmallX(int m_row, int m_col, int candyType, bool islaying) {
  const int colour = ResolveColour(candyType, m_row, m_col);
  std::vector<CandyObj*> taken;
  // Steps of two in both directions visit just the four diagonal neighbours; the origin and the
  // cells beside it are never touched.
  for (int r = m_row - 1; r <= m_row + 1; r += 2) {
    for (int c = m_col - 1; c <= m_col + 1; c += 2) {
      if (!OnBoard(r, c) || !CheckRemove(r, c)) continue;
      CandyObj* piece = PieceAt(r, c);
      piece->candy.RemoveIndex = float(taken.size() + 1);
      if (islaying && isCanLaying(r, c)) piece->candy.islaying = true;
      taken.push_back(piece);
    }
  }
  int sum = 0;
  for (CandyObj* piece : taken) {
    if (piece->candy.skillType == SkillType::C_SKILL) piece->candy.CandyType = colour;
    if (piece->candy.isProtect || !AtRest(piece)) continue;
    piece->candy.isSkillRemove = true;
    piece->Destroy();
    CalcScore::Instance().KillCandyCombo(CalcScore::Instance().iSkillKillCandy);
    sum += CalcScore::Instance().iSkillKillCandy;
  }
  ScoreBubble(m_row, m_col, sum, colour);
}

// ---- the colour bomb ---------------------------------------------------------------------------

engine::Routine SkillController::PDestroyC(int row, int col, int type, SkillType skillType,
                                           bool islaying) {
  // The routine sleeps twice, and the controller may be destroyed meanwhile. The reference is
  // therefore tested after each wait, before any member is used.
  const engine::Ref<SkillController> self(this);
  DataManager::Instance().SetChallenge("usecai", 1, false, 0);
  const engine::Ref<engine::GameObject> effect(
      MakeEffect(Candy2cPrefab, "Candy2cPrefab", CellPosition(row, col)));
  if (CandyObj* bomb = PieceAt(row, col); bomb && bomb->candyObjAnim)
    bomb->candyObjAnim->Color(effect.get());
  SetTrigger(effect.get(), "Candy2C", "Play");
  co_await engine::Wait(kGather);
  if (!self) co_return;

  // All ten passes run in the same frame; the staggering comes from the flight time that
  // _PDestroyCEff derives from num. Pass 0 finds no cell, since ring 0 is the bomb itself.
  for (int num = 0; num <= kRings; ++num) _PDestroyCEff(row, col, num, type, skillType);
  co_await engine::Wait(kBallsToSweep);
  if (!self) co_return;

  // Runs after the balls have been sent out, because it reads the isChangToSkillByC mark that each
  // landing sets and chooses the manner of removal by it.
  _PDestroyC(row, col, kRings, type, skillType, islaying);
  // The gathering takes its effect away; one that stayed (no animation ran) goes now.
  if (effect) engine::Destroy(effect.get());
  // The bomb waited in its cell all along; now it leaves with its ordinary removal.
  if (CandyObj* bomb = PieceAt(row, col)) {
    bomb->candy.skillType = SkillType::NONE;
    bomb->candy.isSkillRemove = true;
    bomb->candy.State = CandyState::NONE;
    bomb->Destroy();
  }
}

void SkillController::_PDestroyCEff(int m_row, int m_col, int num, int type, SkillType skillType) {
  const LevelManager::Size size = BoardSize();
  const Vector3 from = CellPosition(m_row, m_col);
  // A ball to ring 3 is sent by pass 3 and flies 0.5 + 0.24 = 0.74 s, so near pieces are reached
  // before far ones although all balls start together.
  const float flight = 0.5f + 0.08f * float(num);
  const engine::Ref<SkillController> self(this);
  for (int x = 0; x < size.height; ++x) {
    for (int y = 0; y < size.width; ++y) {
      if ((x == m_row && y == m_col) || Ring(x, y, m_row, m_col) > num) continue;
      if (!CheckRemove(x, y)) continue;
      CandyObj* piece = PieceAt(x, y);
      // Each pass covers the whole square up to num, so isSelectC is what keeps a piece from
      // getting a second ball from a later, wider pass.
      if (piece->candy.CandyType != type || piece->candy.isSelectC) continue;
      piece->candy.isSelectC = true;

      engine::GameObject* ball = MakeEffect(caiqiu_flyball, "caiqiu_flyball", from);
      SetTrigger(ball, nullptr, "fly");
      engine::Transform* t = ball->transform();
      t->SetLocalScale({0.5f, 0.5f, 0.5f});
      tw::DoScale(t, Vector3{1, 1, 1}, flight)->SetEase(engine::Ease::InSine);
      const engine::Ref<engine::GameObject> ballRef(ball);
      tw::DoLocalMove(t, CellPosition(x, y), flight)
          ->SetEase(engine::Ease::InSine)
          ->OnComplete([self, ballRef, x, y, type, skillType] {
            if (self) self->_PDestroyCEff2(x, y, type, ballRef.get(), skillType);
          });
    }
  }
}

void SkillController::_PDestroyCEff2(int row, int col, int type, engine::GameObject* obj,
                                     SkillType skillType) {
  if (obj) {
    SetTrigger(obj, nullptr, "remove");
    // The delay leaves the ball one second for the animation triggered just before.
    engine::Destroy(obj, 1.0f);
  }
  CandyObj* piece = PieceAt(row, col);
  // The piece is looked up by cell on landing, not carried along in the callback: during the
  // flight it may have left, or one of another colour may stand there.
  if (!piece || piece->candy.CandyType != type) return;
  const TopObj* top = TopAt(row, col);
  const bool effectAllowed =
      !top || BoardTables::Text(BoardTables::GameTop(), top->top.Key, "iseffect") != "Y";
  // A piece that another blast took meanwhile is not brought back as a special.
  const bool leaving =
      piece->candy.State == CandyState::REMOVING || piece->candy.State == CandyState::REMOVEEND;
  if (piece->candy.skillType == SkillType::NONE && effectAllowed && !leaving) {
    // The kind passed in describes the swap that fired the bomb. The random kind turns pieces into
    // row or column specials, the T and L kinds into their own special, and any other value leaves
    // the piece plain.
    SkillType kind = SkillType::NONE;
    if (skillType == SkillType::RANDOM_C_H_V_SKILL)
      kind = engine::Random::Range(1, 10) < 6 ? SkillType::V_SKILL : SkillType::H_SKILL;
    else if (skillType == SkillType::T_C_SKILL)
      kind = SkillType::T_SKILL;
    else if (skillType == SkillType::L_C_SKILL)
      kind = SkillType::L_SKILL;
    if (kind != SkillType::NONE) piece->ChangeToSkill(kind, false, false, true);
  }
  // Set for each piece a ball reaches, also when it stayed plain. The sweep in _PDestroyC tells by
  // it which pieces to remove without the isSkillRemove mark.
  piece->candy.isChangToSkillByC = true;
  piece->candy.isSelectC = true;
  piece->candy.RemoveIndex = 1;
  if (piece->candyObjAnim) piece->candyObjAnim->RemoveByC();
}

void SkillController::_PDestroyC(int m_row, int m_col, int num, int candytype, SkillType skillType,
                                 bool islaying) {
  const LevelManager::Size size = BoardSize();
  std::vector<CandyObj*> listed;
  // Goes from the highest row and column down, and this order fixes the position j that becomes
  // the RemoveIndex below.
  for (int x = size.height - 1; x >= 0; --x) {
    for (int y = size.width - 1; y >= 0; --y) {
      if ((x == m_row && y == m_col) || Ring(x, y, m_row, m_col) > num) continue;
      if (!CheckRemove(x, y)) continue;
      CandyObj* piece = PieceAt(x, y);
      if (piece->candy.CandyType != candytype) {
        // Takes the ball mark off pieces that no longer have the wanted colour, so that a later
        // colour bomb can send them a ball again.
        piece->candy.isSelectC = false;
        continue;
      }
      piece->candy.RemoveIndex = 1;
      listed.push_back(piece);
      if (islaying && isCanLaying(x, y)) piece->candy.islaying = true;
    }
  }
  int sum = 0;
  for (size_t j = 0; j < listed.size(); ++j) {
    CandyObj* piece = listed[j];
    if (piece->candy.isProtect) continue;
    piece->candy.isSelectC = false;
    if (piece->candy.isChangToSkillByC) {
      piece->candy.isChangToSkillByC = false;  // an ordinary removal: its special fires
    } else {
      piece->candy.isSkillRemove = true;
      if (piece->candy.skillType == SkillType::NONE && piece->candy.CandyType <= 6)
        piece->candy.isSkillRemoveC = true;
    }
    // For C_SKILL all pieces keep the shared index 1 from the scan. For other kinds they get 0, 2,
    // 4 and so on by list position, and a protected piece still uses up its position.
    if (skillType != SkillType::C_SKILL) piece->candy.RemoveIndex = float(2 * j);
    piece->Destroy();
    CalcScore::Instance().KillCandyCombo(CalcScore::Instance().iSkillKillCandy);
    sum += CalcScore::Instance().iSkillKillCandy;
  }
  ScoreBubble(m_row, m_col, sum, candytype);
}

// ---- two colour bombs --------------------------------------------------------------------------

engine::GameObject* SkillController::CCEffect(int row, int col) {
  if (!Candy2cPrefab) return nullptr;
  engine::GameObject* effect = MakeEffect(Candy2cPrefab, "Candy2cPrefab", CellPosition(row, col));
  effect->transform()->SetLocalScale({0, 0, 0});
  // The effect stays at scale 0 until IECCEffect hands it to the firing animation. The routine
  // takes a reference because the effect can disappear during the build-up.
  StartRoutine(IECCEffect(row, col, engine::Ref<engine::GameObject>(effect)));
  return effect;
}

engine::Routine SkillController::IECCEffect(int row, int col,
                                            engine::Ref<engine::GameObject> candy2c) {
  co_await engine::Wait(kBuildUp);
  if (!candy2c) co_return;
  CandyObj* piece = PieceAt(row, col);
  if (piece && piece->candyObjAnim && piece->candyObjAnim->isUse) {
    piece->candyObjAnim->ColorDouble(candy2c.get());
  } else {
    engine::Destroy(candy2c.get(), 2.4f);  // the firing animation would have taken it away
  }
  // This also reaches an effect that was given the delayed Destroy above, since that one lives on
  // for another 2.4 s.
  SetTrigger(candy2c.get(), "Candy2C", "Play_Long");
}

engine::Routine SkillController::PDestroyCC(int row, int col, bool islaying) {
  DataManager::Instance().SetChallenge("usecai", 2, false, 0);
  int sum = 0;
  // The passes follow each other without a wait; RemoveIndex alone tells the rings apart. The
  // total of all passes goes into one bubble.
  for (int num = 0; num <= kRings; ++num) sum += _PDestroyCC(row, col, num, islaying);
  const CandyObj* origin = PieceAt(row, col);
  ScoreBubble(row, col, sum, origin ? origin->candy.CandyType : 1);
  co_await engine::Wait(0.1);
}

int SkillController::_PDestroyCC(int m_row, int m_col, int num, bool islaying) {
  const LevelManager::Size size = BoardSize();
  std::vector<CandyObj*> listed;
  for (int x = 0; x < size.height; ++x) {
    for (int y = 0; y < size.width; ++y) {
      if ((x == m_row && y == m_col) || Ring(x, y, m_row, m_col) > num) continue;
      if (!CheckRemove(x, y)) continue;
      CandyObj* piece = PieceAt(x, y);
      // Ring 2 gets 6 and ring 3 gets 9. A pass looks at the whole square up to num, so pieces of
      // inner rings keep their smaller index as long as CheckRemove refuses them after their own
      // pass.
      piece->candy.RemoveIndex = float(3 * num);
      listed.push_back(piece);
      if (islaying && isCanLaying(x, y)) piece->candy.islaying = true;
    }
  }
  int sum = 0;
  for (CandyObj* piece : listed) {
    piece->candy.skillType = SkillType::NONE;  // specials inside the wipe do not fire
    if (piece->candy.isProtect || !AtRest(piece)) continue;
    piece->candy.isSkillRemove = true;
    piece->Destroy();
    CalcScore::Instance().KillOneCandy();
    sum += CalcScore::Instance().iCandyBase;
  }
  return sum;
}

// ---- the colour wheel --------------------------------------------------------------------------

engine::GameObject* SkillController::QPEffect(int row, int col) {
  const float half = 0.5f * DataManager::CandySzie;
  Vector3 at = CellPosition(row, col);
  // The wheel fills rows row - 1 and row and columns col and col + 1, so its middle lies half a
  // cell from the centre of (row, col) in both directions. Smaller rows lie lower, hence the minus
  // on y.
  at = {at.x + half, at.y - half, at.z};
  engine::GameObject* effect = MakeEffect(Candy2cPrefab, "Candy2cPrefab", at);
  effect->transform()->SetLocalScale({0, 0, 0});
  StartRoutine(IEQPEffect(row, col, engine::Ref<engine::GameObject>(effect)));
  return effect;
}

engine::Routine SkillController::IEQPEffect(int row, int col,
                                            engine::Ref<engine::GameObject> candy2c) {
  co_await engine::Wait(kBuildUp);
  CandyObj* wheel = PieceAt(row, col);
  if (wheel && wheel->candyObjAnim) {
    wheel->candyObjAnim->QPDouble(candy2c.get());
  } else if (candy2c) {
    engine::Destroy(candy2c.get());
  }
  SetTrigger(candy2c.get(), "Candy2C", "Play_Long");
  if (SoundController* sound = SoundController::Sound.get())
    StartRoutine(sound->DelayedPlay("skill_c_big", 0.3f));
}

engine::Routine SkillController::PDestroyQP(int row, int col, bool islaying) {
  int sum = 0;
  for (int num = 0; num <= kRings; ++num) sum += _PDestroyQP(row, col, num, islaying);
  // The wheel is read for the bubble's colour before its parts are taken off the board below;
  // without a wheel the bubble uses colour 1.
  const CandyObj* wheel = PieceAt(row, col);
  ScoreBubble(row, col, sum, wheel ? wheel->candy.CandyType : 1);
  // The wheel's four parts leave the board.
  for (const auto& [x, y] : {std::pair{row, col}, std::pair{row, col + 1}, std::pair{row - 1, col},
                             std::pair{row - 1, col + 1}}) {
    if (CandyObj* part = PieceAt(x, y)) {
      part->RemoveFromList(x, y);
      part->DespawnCandy();
    }
  }
  co_await engine::Wait(0.1);
}

int SkillController::_PDestroyQP(int m_row, int m_col, int num, bool islaying) {
  std::vector<CandyObj*> listed;
  // The square grows around the wheel's four cells, not around one cell: pass 0 covers the 2 x 2
  // block and pass num a side of 2 * num + 2. For a wheel at (4, 4), pass 1 covers rows 2 to 5 and
  // columns 3 to 6. Cells off the board are skipped one by one.
  for (int x = m_row - num - 1; x <= m_row + num; ++x) {
    for (int y = m_col - num; y <= m_col + num + 1; ++y) {
      if (!OnBoard(x, y) || (x == m_row && y == m_col)) continue;
      if (!CheckRemove(x, y)) continue;
      CandyObj* piece = PieceAt(x, y);
      piece->candy.RemoveIndex = float(3 * num);
      listed.push_back(piece);
      if (islaying && isCanLaying(x, y)) piece->candy.islaying = true;
    }
  }
  int sum = 0;
  for (CandyObj* piece : listed) {
    piece->candy.skillType = SkillType::NONE;
    // Pieces that are protected or not at rest stay, and the RemoveIndex given in the scan is
    // cleared so that it does not linger on them.
    if (piece->candy.isProtect || !AtRest(piece)) {
      piece->candy.RemoveIndex = 0;
      continue;
    }
    piece->candy.isSkillRemove = true;
    piece->Destroy();
    CalcScore::Instance().KillOneCandy();
    sum += CalcScore::Instance().iCandyBase;
  }
  return sum;
}
