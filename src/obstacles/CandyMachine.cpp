// The candy machine (a 2 x 2 block, key "FM") that credits the colours removed beside it to
// the machine goals "AF" .. "FF", and the colour-changing candies ("A_B" .. "F_B") that take
// a new colour after every move.
#include <string>

#include "board/BoardArt.h"
#include "board/BoardTables.h"
#include "board/CandyObj.h"
#include "board/CandySpawner.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/TrackEntry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/ConfigTable.h"
#include "level/PassLevel.h"
#include "match/EffectSpawner.h"

namespace {

// The name the spawner's colour draw answers with when no colour fits.
constexpr const char* kCreateError = "CreateError";

engine::Skeleton* SkeletonOf(engine::GameObject* visual) {
  return visual ? visual->GetComponentInChildren<engine::Skeleton>(true) : nullptr;
}

}  // namespace

std::string CandyObj::MachineKey(const std::string& key) {
  if (key.size() == 1 && key[0] >= 'A' && key[0] <= 'F') return key + "F";
  return {};
}

void CandyObj::AddCandyFM(const std::string& key) {
  const std::string goal = MachineKey(key);
  if (goal.empty()) return;
  PassLevel* rules = PassLevel::action.get();
  if (!rules) return;
  rules->RemoveTarget(transform()->localPosition(), candy.Position.row(), candy.Position.column(),
                      goal, gameObject(), 0.1f);
}

CandyObj* CandyObj::MachineAnchor() {
  CandySpawner* spawner = CandySpawner::spawn.get();
  CandyObj* piece = this;
  // A block has four parts: at most three steps lead from any part to the anchor.
  for (int step = 0; piece && step < 4; ++step) {
    if (piece->Machine) return piece;
    if (BoardTables::Text(BoardTables::GameObj(), piece->candy.Key, "specialtype") != "200")
      return nullptr;
    const int row = piece->candy.Position.row(), col = piece->candy.Position.column();
    if (!spawner) return nullptr;
    if (piece->index == 1)
      piece = spawner->PieceAt(row, col - 1);
    else if (piece->index == 2)
      piece = spawner->PieceAt(row + 1, col);
    else if (piece->index == 3)
      piece = spawner->PieceAt(row + 1, col - 1);
    else
      return nullptr;
  }
  return nullptr;
}

void CandyObj::PlayMachineAdd() {
  CandyObj* anchor = MachineAnchor();
  if (!anchor) return;
  engine::Skeleton* skeleton = SkeletonOf(anchor->Machine.get());
  if (!skeleton) return;
  engine::TrackEntry* entry = skeleton->SetAnimation(0, "add", false);
  if (!entry) return;
  engine::Ref<CandyObj> ref(anchor);
  entry->AddCompleteListener([ref](engine::TrackEntry&) {
    if (ref) ref->PlayMachineStatic();
  });
}

void CandyObj::PlayMachineStatic() {
  if (engine::Skeleton* skeleton = SkeletonOf(Machine.get()))
    skeleton->SetAnimation(0, "static", true);
}

void CandyObj::ChangeCandyType(int itype) {
  if (render)
    if (engine::SpriteRenderer* sprite = render->GetComponent<engine::SpriteRenderer>())
      if (auto picture = BoardArt::Entry("CandySprite", itype - 1)) sprite->SetSprite(picture);
  candy.CandyType = itype;
}

void CandyObj::ChangeColorCandy() {
  const ConfigTable& table = BoardTables::GameObj();
  if (BoardTables::Text(table, candy.Key, "specialtype") != "300") return;
  const int t = candy.CandyType;
  const std::string current = t >= 1 && t <= 6 ? std::string(1, char('A' + t - 1)) : std::string();
  CandySpawner* spawner = CandySpawner::spawn.get();
  if (!spawner) return;
  const int row = candy.Position.row(), col = candy.Position.column();
  const std::string key = spawner->RandomCandy2(row, col, current);
  // A failed draw is known by its name; a key without a table row is refused the same way.
  if (key == kCreateError || key.empty() || !table.Find(key)) {
    engine::Log::Warning(" key not found ");
    return;
  }
  const int type = BoardTables::Int(table, key, "type");
  if (EffectSpawner* effects = EffectSpawner::spawn.get()) effects->PlaybianseFX(row, col);
  ChangeCandyType(type + 46);
  candy.CandyType = type;
  candy.Key = key + "_B";
}
