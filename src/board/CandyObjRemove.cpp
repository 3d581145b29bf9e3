// The removal of a piece: the hit (Destroy), the layers of the cell that take it first
// (checkNearbyRemove), the staged removal (_Destroy) and the end of the piece's object.
//
// A removal that fails part-way (a fault in a table, the store or a neighbour's reaction) is
// logged as "error CandyObj :" with the fault, and the piece still leaves the board: a piece
// left in REMOVING would hold its column shut for the rest of the level.
#include <exception>
#include <string>

#include "board/BoardTables.h"
#include "board/CandyObj.h"
#include "board/CandyObjAnim.h"
#include "board/CandySpawner.h"
#include "board/GameLogic.h"
#include "board/GribSpawner.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/res/Instantiate.h"
#include "foundation/SoundController.h"
#include "level/PassLevel.h"
#include "match/CalcScore.h"
#include "match/EffectSpawner.h"
#include "match/RemoveControlle.h"
#include "match/SkillController.h"
#include "obstacles/TopSpawner.h"

namespace {

// Seconds of one step of the removal stagger when the piece has no animation component.
constexpr float kStaggerStep = 0.05f;
// The extra wait of a piece that carries the two-colour-bomb special.
constexpr double kCCEffectWait = 3.4;

}  // namespace

// A hit passes through fixed stages: pieces already leaving, obstacles that absorb it, the cell's
// layers, the swap to a next-level piece, and last the _Destroy routine. Each stage may end the
// hit, so a later one can rely on the earlier ones having let it through.
void CandyObj::Destroy() {
  engine::GameObject* go = gameObject();
  if (go && !go->activeInHierarchy()) return;
  // A second hit on a piece already leaving starts nothing new, so its sound, score and routine
  // don't run twice.
  if (candy.State == CandyState::REMOVEEND || candy.State == CandyState::REMOVING) {
    candy.RemoveIndex = 0;
    return;
  }
  HideCellTips();
  HideTips();

  // Candy-layer obstacles that absorb the hit and stay.
  const ConfigTable& table = BoardTables::GameObj();
  const std::string special = BoardTables::Text(table, candy.Key, "specialtype");
  if (special == "200") {
    // Counts only when a special removed it and left a key. Flag and key are cleared together, so
    // one blast is passed on once.
    if (candy.isSkillRemove && !removeBySkillKey.empty()) {
      AddCandyFM(removeBySkillKey);
      candy.isSkillRemove = false;
      removeBySkillKey.clear();
    }
    return;
  }
  if (special == "202") {
    AddCandyFSQ();
    return;
  }
  if (special == "208") {
    AddJNFSQ();
    return;
  }
  if (special == "205") {
    qingPing(0);
    candy.State = CandyState::NONE;
    return;
  }
  // Unlike the cases above, this one doesn't return: the flag is cleared and the piece goes on to
  // the normal removal.
  if (special == "203")
    if (RemoveControlle* rc = RemoveControlle::Controlle.get()) rc->isJelly = false;

  if (PassLevel* rules = PassLevel::action.get()) rules->ResetNowbCheckTipTime();
  // Set before the layers and neighbours react, so a hit that comes back to this piece meanwhile
  // stops at the check at the top.
  candy.State = CandyState::REMOVING;
  candy.isCanTouchMove = true;
  try {
    const int row = candy.Position.row();
    const int col = candy.Position.column();

    const std::string sound = BoardTables::Text(table, candy.Key, "sound");
    if (!sound.empty()) {
      if (SoundController* player = SoundController::Sound.get()) {
        if (sound == "cake_1")
          player->Delayed_Play(sound, 0.3f);
        else if (!candy.isSkillRemove || candy.isSkillRemoveC)
          player->play(sound, 300);
      }
    }

    if (!candy.isSkillRemove && candy.isPostMergeCandy) {
      // From the second combo on, each step adds 60: with imergeScore 60, a combo of 3 shows 60 +
      // 180 - 60 = 180, and a combo of 1 shows 60.
      const int score = CalcScore::iCombo > 1 ? candy.imergeScore + 60 * CalcScore::iCombo - 60
                                              : candy.imergeScore;
      if (EffectSpawner* effects = EffectSpawner::spawn.get())
        effects->CreateScoreBubble(row, col, score, candy.CandyType);
    }

    checkNearbyRemove();
    // checkNearbyRemove answers through the state: NONE means the top layer took the hit and the
    // piece stays on the board. RemoveIndex goes back to 1 for its next hit.
    if (candy.State == CandyState::NONE) {
      candy.RemoveIndex = 1;
      return;
    }

    // A piece with a next level is replaced in its cell within this call, without the stagger of
    // _Destroy. Its islaying flag is cleared and LayJam isn't reached, so jam is laid only by a
    // piece that has no next level.
    const std::string next = BoardTables::Text(table, candy.Key, "nextlevel");
    if (!next.empty()) {
      candy.islaying = false;
      if (!candy.isRemoveMove)
        if (GameLogic* logic = GameLogic::action.get())
          logic->removeObj(ObjType::CANDY, gameObject(), 0, "");
      if (candyObjAnim) candyObjAnim->PlayRemove();
      if (candyJellyObj)
        if (EffectSpawner* effects = EffectSpawner::spawn.get()) effects->PlayJellyFX(row, col);
      // The slot must be emptied before the new piece is created: createCandyByRowAndCol fills the
      // same slot, and clearing it afterwards would take the new piece off the board.
      RemoveFromList(row, col);
      DespawnCandy();
      if (CandySpawner* spawner = CandySpawner::spawn.get())
        spawner->createCandyByRowAndCol(row, col, next);
      return;
    }

    if (candy.islaying) LayJam();

    // The steps above may have switched the object off. The routine needs an active object, and
    // without it the piece would stay in REMOVING, so the removal is finished at once instead.
    if (go && go->activeInHierarchy())
      StartRoutine(_Destroy());
    else
      FailRemoval("the piece's object went inactive before its removal started");
  } catch (const std::exception& e) {
    FailRemoval(e.what());
  }
}

// The top layer is asked first and can keep the hit from everything below it. The ground cell and
// the barrier are hit only when the piece's table entry has "effectsub" set to "Y".
void CandyObj::checkNearbyRemove() {
  const int row = candy.Position.row();
  const int col = candy.Position.column();
  if (TopSpawner* tops = TopSpawner::spawn.get()) {
    if (TopObj* top = tops->TopAt(row, col)) {
      // Read before CheckRemove, so that the answer belongs to the top as it was when the hit
      // arrived.
      const bool passesDown =
          BoardTables::Text(BoardTables::GameTop(), top->top.Key, "downremove") == "Y";
      top->CheckRemove();
      if (!passesDown && !candy.isRemoveMove) {
        candy.State = CandyState::NONE;
        if (candyObjAnim) candyObjAnim->Reset();
        return;
      }
    }
  }
  GribSpawner* grid = GribSpawner::spawn.get();
  if (!grid) return;
  const bool hitsUnder = BoardTables::Text(BoardTables::GameObj(), candy.Key, "effectsub") == "Y";
  if (!hitsUnder) return;
  if (CellObj* cell = grid->CellAt(row, col)) cell->CheckRemove();
  if (BarrierObj* barrier = grid->BarrierAt(row, col)) barrier->CheckRemove();
}

void CandyObj::CheckRemoveTop() {
  TopSpawner* tops = TopSpawner::spawn.get();
  if (!tops) return;
  const int row = candy.Position.row();
  const int col = candy.Position.column();
  if (TopObj* own = tops->TopAt(row, col)) own->RemvoeSZ();
  // Each neighbour lowers the wall on its side that faces this cell.
  struct Side {
    int dr, dc, wall;
  };
  // Row + 1 is the cell above, which gets wall 2; the cell below gets 1, the left one 4 and the
  // right one 3.
  for (const Side& s : {Side{1, 0, 2}, Side{-1, 0, 1}, Side{0, -1, 4}, Side{0, 1, 3}})
    if (TopObj* top = tops->TopAt(row + s.dr, col + s.dc)) top->RemvoeSZ2(s.wall);
}

// x is the row and y the column. From here the board no longer holds the piece, though its object
// may live on until DespawnCandy.
void CandyObj::RemoveFromList(int x, int y) {
  if (CandySpawner* spawner = CandySpawner::spawn.get()) spawner->CandyObjArray.Set(x, y, nullptr);
  SetColliderEnabled(false);
}

// Ends the piece but leaves the board slot alone, so callers run RemoveFromList first. REMOVEEND
// makes later hits return early in Destroy and keeps FailRemoval from despawning again.
void CandyObj::DespawnCandy() {
  candy.State = CandyState::REMOVEEND;
  candy.skillType = SkillType::NONE;
  candy.isCheck = false;
  candy.isProtect = false;
  candy.index = 0;
  if (render) render->transform()->SetLocalScale({1, 1, 1});
  if (gameObject()->destroyPending()) return;  // despawned twice in one frame
  if (CandySpawner* spawner = CandySpawner::spawn.get())
    spawner->ReturnToPool(this);
  else
    engine::Destroy(gameObject());
}

engine::Routine CandyObj::_Destroy() {
  std::string failure;
  try {
    candy.State = CandyState::REMOVING;
    const float step = candyObjAnim ? candyObjAnim->delayTime : kStaggerStep;
    // The stagger: with a step of 0.05 s, RemoveIndex 4 waits 0.2 s and RemoveIndex 0 adds no
    // delay.
    co_await engine::Wait(double(step) * double(candy.RemoveIndex));
    HideCellTips();
    candy.RemoveIndex = 1;
    if (candy.skillType == SkillType::C_C_SKILL) {
      if (SkillController* skills = SkillController::Controlle.get())
        skills->CCEffect(candy.Position.row(), candy.Position.column());
      co_await engine::Wait(kCCEffectWait);
    }
    if (GameLogic* logic = GameLogic::action.get())
      logic->removeObj(ObjType::CANDY, gameObject(), 0, "");
    if (!candy.isSkillRemove)
      if (RemoveControlle* rc = RemoveControlle::Controlle.get()) rc->CheckCandyGroundRemove(this);
    CheckRemoveTop();
    // For an isRemoveMove piece RemoveSkill isn't even called. When RemoveSkill returns true, this
    // routine neither pops nor despawns the piece. After PlayRemove, the end of the pop hands over
    // to RemoveAnimEnd.
    if (candy.isRemoveMove || !RemoveSkill()) {
      if (candyObjAnim) {
        candyObjAnim->PlayRemove();
      } else {
        // No pop to wait for: the piece goes at once.
        RemoveFromList(candy.Position.row(), candy.Position.column());
        DespawnCandy();
      }
      if (candyJellyObj)
        if (EffectSpawner* effects = EffectSpawner::spawn.get())
          effects->PlayJellyFX(candy.Position.row(), candy.Position.column());
    }
    // Also stops the shake that a colour-bomb hit started, which otherwise runs until Reset.
    if (candyObjAnim) candyObjAnim->Reset();
  } catch (const std::exception& e) {
    failure = e.what();
  } catch (...) {
    failure = "unknown error";
  }
  if (!failure.empty()) FailRemoval(failure.c_str());
}

void CandyObj::FailRemoval(const char* what) {
  engine::Log::Error(std::string("error CandyObj :") + what);
  if (candy.State == CandyState::REMOVEEND) return;
  const int row = candy.Position.row();
  const int col = candy.Position.column();
  if (CandySpawner* spawner = CandySpawner::spawn.get()) {
    // The slot is cleared only while it still holds this piece; if another has taken the cell,
    // clearing it would drop that one from the board.
    if (spawner->PieceAt(row, col) == this)
      RemoveFromList(row, col);
    else
      SetColliderEnabled(false);
  }
  DespawnCandy();
}

void CandyObj::LayJam() {
  GribSpawner* grid = GribSpawner::spawn.get();
  if (!grid) return;
  const int row = candy.Position.row();
  const int col = candy.Position.column();
  // A cell holds one barrier, so an existing one stays as it is and no jam is added.
  if (grid->BarrierAt(row, col)) return;
  if (!grid->BarrierPrefab) {
    engine::Log::Error("CandyObj: no barrier template for the jam under row " +
                       std::to_string(row) + ", column " + std::to_string(col));
    return;
  }
  engine::Transform* parent = grid->BarrierParent ? grid->BarrierParent->transform() : nullptr;
  engine::GameObject* go = engine::Instantiate(grid->BarrierPrefab, parent);
  // A template without the component still works: one is added before the barrier is registered
  // and set up.
  BarrierObj* barrier = go->GetComponent<BarrierObj>();
  if (!barrier) barrier = go->AddComponent<BarrierObj>();
  grid->BarrierArray.Set(row, col, barrier);
  barrier->InitBarrier(row, col, "PDB");
}
