// The touch side of the piece grid: which piece a touch picks, whether a swap is allowed, the
// exchange in the grid and the hand-off of an accepted swap to the removal step, and the
// tutorial's highlight of marked cells.
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "board/BoardTables.h"
#include "board/CandyObj.h"
#include "board/CandyObjAnim.h"
#include "board/CandySpawner.h"
#include "board/CellObj.h"
#include "board/GribSpawner.h"
#include "board/Ulti.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/Transform.h"
#include "engine/input/Collider2D.h"
#include "engine/input/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/DataManager.h"
#include "foundation/SoundController.h"
#include "hud/Guide.h"
#include "match/RemoveControlle.h"
#include "match/skill_ball.h"
#include "obstacles/BarrierObj.h"
#include "obstacles/TopObj.h"
#include "obstacles/TopSpawner.h"

namespace {

CandyObj* PieceOf(engine::GameObject* go) {
  return go ? go->GetComponent<CandyObj>() : nullptr;
}

engine::Vector2 CellOf(const CandyObj& piece) {
  return {piece.candy.Position.x, piece.candy.Position.y};
}

bool IsColourBomb(const CandyObj& piece) {
  return piece.candy.skillType == SkillType::C_SKILL;
}

// The lines `piece` would make on `cell`: its column, then itself, then its row.
std::vector<CandyObj*> LinesAt(CandyObj& piece, engine::Vector2 cell) {
  return Ulti::ListPlus(piece.GetCollumn(cell, piece.candy.CandyType, nullptr),
                        piece.GetRow(cell, piece.candy.CandyType, nullptr), &piece);
}

bool IsSpecialType100(const CandyObj* piece) {
  return piece &&
         BoardTables::Text(BoardTables::GameObj(), piece->candy.Key, "specialtype") == "100";
}

// A tutorial grid value as an integer (0 for text that is not a number).
int GuideNumber(const std::string& text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

void SetOrder(engine::GameObject* go, int order) {
  if (!go) return;
  if (auto* sprite = go->GetComponent<engine::SpriteRenderer>()) sprite->SetSortingOrder(order);
}

// Sets the drawing orders at every highlighted cell of the tutorial grid: the piece's sprite,
// the cell tile's, the barrier's and the L special's ball and base.
void SetGuideOrders(const CandySpawner& spawner, int pieceOrder, int layerOrder) {
  Guide* guide = Guide::action.get();
  if (!guide) return;
  GribSpawner* grib = GribSpawner::spawn.get();
  const auto& grid = guide->GuideObj;
  for (size_t row = 0; row < grid.size(); ++row) {
    for (size_t col = 0; col < grid[row].size(); ++col) {
      if (GuideNumber(grid[row][col]) <= 0) continue;
      const int r = int(row), c = int(col);
      if (CandyObj* piece = spawner.PieceAt(r, c)) {
        SetOrder(piece->render.get(), pieceOrder);
        // The obstacle pictures drawn by skeletons on the piece (jelly, machines, cannons,
        // the colour wheel) go with it, or a lit cell would show an empty tile.
        for (engine::Skeleton* skeleton :
             piece->gameObject()->GetComponentsInChildren<engine::Skeleton>())
          skeleton->SetSortingOrder(pieceOrder);
        if (piece->skill_ballObj) {
          if (auto* ball = piece->skill_ballObj->GetComponent<skill_ball>()) {
            SetOrder(ball->ball.get(), layerOrder);
            SetOrder(ball->di.get(), layerOrder);
          }
        }
      }
      if (grib) {
        if (CellObj* cell = grib->CellAt(r, c)) SetOrder(cell->render.get(), layerOrder);
        if (BarrierObj* barrier = grib->BarrierAt(r, c))
          if (auto* sprite = barrier->GetComponentInChildren<engine::SpriteRenderer>(true))
            sprite->SetSortingOrder(layerOrder);
      }
      // A cover, lock or chain over the cell stays above its piece.
      if (TopSpawner* tops = TopSpawner::spawn.get())
        if (TopObj* top = tops->TopAt(r, c))
          for (engine::SpriteRenderer* sprite :
               top->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>())
            sprite->SetSortingOrder(pieceOrder + 1);
    }
  }
}

}  // namespace

engine::GameObject* CandySpawner::CandyTouchChecker(engine::Vector3 mouseposition) const {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return nullptr;
  const engine::Vector3 world = camera->ScreenToWorldPoint(mouseposition);
  engine::Collider2D* hit = engine::Physics2D::OverlapPoint({world.x, world.y});
  return hit ? hit->gameObject() : nullptr;
}

bool CandySpawner::DistanceChecker(engine::GameObject* obj1, engine::GameObject* obj2) const {
  const CandyObj* a = PieceOf(obj1);
  const CandyObj* b = PieceOf(obj2);
  if (!a || !b) return false;
  const float dr = a->candy.Position.x - b->candy.Position.x;
  const float dc = a->candy.Position.y - b->candy.Position.y;
  return std::sqrt(dr * dr + dc * dc) <= 1.0f;
}

void CandySpawner::SwapCandyPosition(CandyObj* jewel1, CandyObj* jewel2) {
  if (!jewel1 || !jewel2) return;
  const Position p1 = jewel1->candy.Position;
  const Position p2 = jewel2->candy.Position;
  jewel1->candy.Position = p2;
  jewel2->candy.Position = p1;
  if (CandySpawner* spawner = spawn.get()) {
    spawner->CandyObjArray.Set(p2.row(), p2.column(), jewel1);
    spawner->CandyObjArray.Set(p1.row(), p1.column(), jewel2);
  }
}

bool CandySpawner::CheckCanRemvoe(CandyObj* obj1, CandyObj* obj2) {
  if (!obj1 || !obj2) return false;
  const engine::Vector2 cell = CellOf(*obj2);
  const std::vector<CandyObj*> col = obj1->GetCollumn(cell, obj1->candy.CandyType, nullptr);
  const std::vector<CandyObj*> row = obj1->GetRow(cell, obj1->candy.CandyType, nullptr);
  if (col.size() <= 1 && row.size() < 2) return false;
  if (!IsSpecialType100(obj1)) return true;
  // A "100" piece makes a line only with some partner that is not one.
  for (const std::vector<CandyObj*>* line : {&col, &row})
    for (CandyObj* partner : *line)
      if (!IsSpecialType100(partner)) return true;
  return false;
}

void CandySpawner::ClearisQingpingList() {
  CandySpawner* spawner = spawn.get();
  if (!spawner) return;
  for (int r = 0; r < spawner->CandyObjArray.height(); ++r)
    for (int c = 0; c < spawner->CandyObjArray.width(); ++c)
      if (CandyObj* piece = spawner->PieceAt(r, c); piece && piece->candy.Key == "QP")
        piece->isQingpingList.fill(false);
}

bool CandySpawner::RuleChecker(engine::GameObject* obj1, engine::GameObject* obj2) {
  CandyObj* a = PieceOf(obj1);
  CandyObj* b = PieceOf(obj2);
  if (!a || !b) return false;
  ClearisQingpingList();
  a->candy.isSelect = true;
  b->candy.isSelect = false;
  std::vector<CandyObj*> line1 = LinesAt(*a, CellOf(*b));
  std::vector<CandyObj*> line2 = LinesAt(*b, CellOf(*a));

  // Debug play and the panda's free swap: the pieces change places and nothing is resolved.
  if (DataManager::isPlayDebug || (DataManager::isPanda && DataManager::iPandaCount == 1)) {
    const engine::Vector3 at = a->transform()->localPosition();
    a->MoveTo(b->transform()->localPosition());
    b->MoveTo(at);
    SwapCandyPosition(a, b);
    return false;
  }
  if (DataManager::iPandaCount == 2) DataManager::iPandaCount = 0;

  // A colour bomb swaps only with a plain colour or another colour bomb.
  if (IsColourBomb(*a) || IsColourBomb(*b)) {
    if ((!IsColourBomb(*a) && a->candy.CandyType >= 7) ||
        (!IsColourBomb(*b) && b->candy.CandyType >= 7)) {
      a->SetBackAnimation(obj2);
      b->SetBackAnimation(obj1);
      return false;
    }
  }
  if (SkillSwitch(obj1, obj2)) return true;

  if (CheckCanRemvoe(a, b) || CheckCanRemvoe(b, a)) {
    if (RemoveControlle* removal = RemoveControlle::Controlle.get()) removal->isChange = true;
    const engine::Vector3 at = a->transform()->localPosition();
    a->MoveTo(b->transform()->localPosition());
    b->MoveTo(at);
    SwapCandyPosition(a, b);
    StartRoutine(CandyProcess(std::move(line1), std::move(line2), obj1, obj2));
    return true;
  }

  if (SoundController* sound = SoundController::Sound.get()) sound->playNow("switch_sound_2");
  a->SetBackAnimation(obj2);
  b->SetBackAnimation(obj1);
  return false;
}

engine::Routine CandySpawner::CandyProcess(std::vector<CandyObj*> list1,
                                           std::vector<CandyObj*> list2,
                                           engine::Ref<engine::GameObject> obj1,
                                           engine::Ref<engine::GameObject> obj2) {
  CandyObj* timed = PieceOf(obj1.get());
  if (!timed) timed = PieceOf(obj2.get());
  if (timed) {
    const CandyObjAnim* anim = timed->candyObjAnim.get();
    co_await engine::Wait(anim ? anim->GetOneTime() : 0.0f);
  }
  RemoveControlle* removal = RemoveControlle::Controlle.get();
  CandyObj* a = PieceOf(obj1.get());
  CandyObj* b = PieceOf(obj2.get());
  if (a && b && removal) {
    if (list1.size() > 1) removal->CheckObj(a);
    if (list2.size() > 1) removal->CheckObj(b);
    removal->isChange = false;
  }
  if (removal) removal->isJelly = true;
}

void CandySpawner::GuideEnhanceSprite() {
  SetGuideOrders(*this, 1001, 1000);
}

void CandySpawner::GuideRestoreSprite() {
  SetGuideOrders(*this, 2, 0);
}
