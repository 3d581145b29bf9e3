// Jelly and jelly machines: which neighbours a jelly piece takes over or grows, the change of
// a piece into jelly with its picture, the blob that flies to the new jelly, and the recount
// of the "GD" goal. When jelly acts at all is decided by the once-per-move step
// (ObstacleSteps.cpp).
#include <string>
#include <vector>

#include "board/CandyObj.h"
#include "board/CandySpawner.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/res/Instantiate.h"
#include "engine/services/Random.h"
#include "engine/tween/Tweens.h"
#include "foundation/GameController.h"
#include "foundation/SoundController.h"
#include "level/LevelManager.h"
#include "level/PassLevel.h"
#include "match/RemoveControlle.h"
#include "obstacles/TopSpawner.h"

namespace {

constexpr const char* kWobble = "item_wobble_jelly";

struct Step {
  int dr, dc;
};
// Below, above, left, right.
constexpr Step kNeighbours[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};

// The pieces on the neighbouring cells that exist and hold a piece, in the fixed order.
std::vector<CandyObj*> Neighbours(const CandyObj& piece) {
  std::vector<CandyObj*> out;
  CandySpawner* spawner = CandySpawner::spawn.get();
  if (!spawner) return out;
  const int row = piece.candy.Position.row(), col = piece.candy.Position.column();
  for (const Step& s : kNeighbours) {
    const int r = row + s.dr, c = col + s.dc;
    // The cell is checked before the lookup, so cells beyond the edge of the board are skipped.
    if (!RemoveControlle::CheckCandyNull(r, c, false)) continue;
    if (CandyObj* other = spawner->PieceAt(r, c)) out.push_back(other);
  }
  return out;
}

// A box cover ("X1", "X2") keeps the jelly under it out of growth.
bool UnderBoxCover(const CandyObj& piece) {
  TopSpawner* tops = TopSpawner::spawn.get();
  if (!tops) return false;
  const std::string key = tops->TopKeyAt(piece.candy.Position.row(), piece.candy.Position.column());
  return key == "X1" || key == "X2";
}

CandyObj* PickOne(const std::vector<CandyObj*>& list) {
  // An empty list has no valid index to draw, so callers get null and must test for it.
  if (list.empty()) return nullptr;
  return list[size_t(engine::Random::Range(0, int(list.size())))];
}

// The routine runs on the sound controller, not on a candy piece, so it does not hang on the life
// of the piece that caused it.
void DelayedWobble() {
  if (SoundController* sound = SoundController::Sound.get())
    sound->StartRoutine(sound->DelayedPlay(kWobble, 0.3f));
}

// Plays `animation` once in `skin`, then the idle loop in the same skin.
void PlayThenIdle(engine::GameObject* visual, const char* animation, const char* skin) {
  if (!visual) return;
  engine::Skeleton* skeleton = visual->GetComponentInChildren<engine::Skeleton>(true);
  if (!skeleton) return;
  skeleton->SetSkin(skin);
  engine::TrackEntry* entry = skeleton->SetAnimation(0, animation, false);
  const std::string idleSkin = skin;
  // The listener runs after this function has returned, when the skeleton may be gone
  // (changetojelly destroys the old visual, for one). It therefore holds a Ref it can test and its
  // own copy of the skin name.
  engine::Ref<engine::Skeleton> ref(skeleton);
  if (entry)
    entry->AddCompleteListener([ref, idleSkin](engine::TrackEntry&) {
      if (!ref) return;
      ref->SetSkin(idleSkin);
      ref->SetAnimation(0, "static", true);
    });
}

}  // namespace

// Here x is the row and y the column. A top of whatever kind on the cell rules it out, as does a
// piece that carries a skill.
bool RemoveControlle::CheckCanJelly(int x, int y) {
  CandySpawner* spawner = CandySpawner::spawn.get();
  if (!spawner) return false;
  CandyObj* piece = spawner->PieceAt(x, y);
  if (!piece || piece->candy.skillType != SkillType::NONE) return false;
  if (TopSpawner* tops = TopSpawner::spawn.get())
    if (tops->TopAt(x, y)) return false;
  return true;
}

std::vector<CandyObj*> CandyObj::getJelly() {
  std::vector<CandyObj*> out;
  for (CandyObj* other : Neighbours(*this)) {
    const int r = other->candy.Position.row(), c = other->candy.Position.column();
    if (!RemoveControlle::CheckCanJelly(r, c)) continue;
    // Jelly has type 44 or 53, so this limit also keeps a piece that is already jelly from being
    // taken over again.
    if (other->candy.CandyType > 6 || other->candy.State != CandyState::NONE) continue;
    out.push_back(other);
  }
  return out;
}

// Takes level 1 jelly (\"GD\") and leaves out \"GD2\", which has no further level to grow to.
std::vector<CandyObj*> CandyObj::getJellyCount() {
  std::vector<CandyObj*> out;
  for (CandyObj* other : Neighbours(*this))
    if (other->candy.Key == "GD" && !UnderBoxCover(*other)) out.push_back(other);
  return out;
}

// Level 2 gives \"GD2\"; every other level gives \"GD\", so Jelly(3), the spread from level 2
// jelly, also leaves a level 1 piece behind.
void CandyObj::changetojelly(int level) {
  if (render)
    if (auto* sprite = render->GetComponent<engine::SpriteRenderer>()) sprite->SetEnabled(false);
  GameController* gc = GameController::Instance.get();
  const bool second = level == 2;
  // Growth to level 2 drops the old visual and clears the reference before a new one is made, so
  // two visuals never overlap in the field.
  if (second && candyJellyObj) {
    engine::Destroy(candyJellyObj.get());
    candyJellyObj.reset();
  }
  if (!candyJellyObj || second) candyJellyObj = MakeVisual(gc ? gc->jellyObj : nullptr);
  PlayThenIdle(candyJellyObj.get(), "add", second ? "jelly2" : "jelly1");
  // Key and type have to change together: the jelly scans and the goal count go by the key, while
  // getJelly filters by the type.
  candy.Key = second ? "GD2" : "GD";
  candy.CandyType = second ? 53 : 44;
}

// Level 1 plays in the first skin and other values in the second, so the 3 passed for a level 2
// spreader shows \"jelly2\".
void CandyObj::playjelly(int _level) {
  PlayThenIdle(candyJellyObj.get(), "skill", _level == 1 ? "jelly1" : "jelly2");
}

// No recount is needed here: the chosen piece goes from \"GD\" to \"GD2\", and refreshTarget
// counts both keys.
void CandyObj::UpJelly() {
  CandyObj* chosen = PickOne(getJellyCount());
  if (!chosen) return;
  playjelly(2);
  chosen->changetojelly(2);
  DelayedWobble();
}

void CandyObj::Jelly(int type) {
  if (CandyObj* chosen = PickOne(getJelly())) {
    playjelly(type);
    chosen->changetojelly(type);
    if (Jellymove) {
      engine::GameObject* blob = engine::Instantiate(Jellymove, transform()->parent());
      // The blob shares this piece's parent, so the local position can be copied as it is. The
      // flight takes 0.5 s and the blob is destroyed after 1 s, once it has landed.
      blob->transform()->SetLocalPosition(transform()->localPosition());
      engine::tween::DoMove(blob->transform(), chosen->transform()->position(), 0.5f);
      engine::Destroy(blob, 1.0f);
    }
    DelayedWobble();
  }
  // Runs even when no neighbour could be taken, so the goal still gets the current count.
  refreshTarget();
}

// Unlike Jelly, the machine plays no animation of its own and sends no blob; the new piece is
// level 1.
void CandyObj::JellyMachine() {
  if (CandyObj* chosen = PickOne(getJelly())) chosen->changetojelly(1);
  refreshTarget();
}

// Passes on the full number of jelly pieces on the visible board, not a change since the last
// call. Jelly under a box cover is counted too, although getJellyCount leaves it out.
void CandyObj::refreshTarget() {
  int count = 0;
  if (CandySpawner* spawner = CandySpawner::spawn.get()) {
    const LevelManager::Size size = LevelManager::Instance().GribVisibleSize;
    for (int row = 0; row < size.height; ++row)
      for (int col = 0; col < size.width; ++col)
        if (CandyObj* piece = spawner->PieceAt(row, col))
          if (piece->candy.Key == "GD" || piece->candy.Key == "GD2") ++count;
  }
  if (PassLevel* rules = PassLevel::action.get()) rules->refreshTarget(count);
}
