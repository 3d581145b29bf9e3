/*
 * Sets up a top, the object that stands over a board cell, and for rope keys the walls on its
 * sides. Deserialize has to come first, as it fills the renderers and templates the other steps
 * draw with. InitTopObj then stores the key and cell and picks the look by key. initSZ works from
 * that stored record and wipes the side sprites before drawing, so it belongs after InitTopObj.
 * The key decides how a rope wall looks, while the level grid decides which sides have one.
 */
#include "obstacles/TopObj.h"

#include "board/BoardArt.h"
#include "board/BoardTables.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/res/Instantiate.h"
#include "engine/res/Props.h"
#include "foundation/DataManager.h"
#include "foundation/GameController.h"
#include "level/LevelManager.h"
#include "obstacles/TopSpawner.h"

namespace {

void SetSortingOrder(engine::GameObject* go, int order) {
  if (!go) return;
  if (auto* r = go->GetComponent<engine::SpriteRenderer>()) r->SetSortingOrder(order);
}

}  // namespace

void TopObj::Deserialize(const engine::Props& p) {
  render = p.GetObject("render");
  render2 = p.GetObject("render2");
  render3 = p.GetObject("render3");
  render4 = p.GetObject("render4");
  tiaosaoObj = p.GetTemplate("tiaosaoObj");
  jumpObj = p.GetTemplate("jumpObj");
  parSuo = p.GetTemplate("parSuo");
  pararrows = p.GetTemplate("pararrows");
  parSZ1 = p.GetTemplate("parSZ1");
  parSZ2 = p.GetTemplate("parSZ2");
  parSZ3 = p.GetTemplate("parSZ3");
  parSZ4 = p.GetTemplate("parSZ4");
  parXZ1 = p.GetTemplate("parXZ1");
  parXZ2 = p.GetTemplate("parXZ2");
  parhuasuo1 = p.GetTemplate("parhuasuo1");
  parhuasuo2 = p.GetTemplate("parhuasuo2");
  parhuasuo3 = p.GetTemplate("parhuasuo3");
  speed = p.GetFloat("speed", speed);
}

// Sides 0 to 3 stand for render to render4, the same order as the side flags and topKey1 to
// topKey4. Another number, an unset object or one without a sprite renderer gives null.
engine::SpriteRenderer* TopObj::SideRenderer(int side) const {
  engine::GameObject* go = nullptr;
  switch (side) {
    case 0:
      go = render.get();
      break;
    case 1:
      go = render2.get();
      break;
    case 2:
      go = render3.get();
      break;
    case 3:
      go = render4.get();
      break;
  }
  return go ? go->GetComponent<engine::SpriteRenderer>() : nullptr;
}

void TopObj::InitTopObj(int row, int col, std::string key) {
  top = Top{std::move(key), Position(float(row), float(col))};
  transform()->SetLocalPosition(DataManager::Instance().GetPositionByRowCol(row, col));
  // Reads the stored key because the parameter `key` has been moved from.
  const std::string& k = top.Key;

  if (k == "S") {
    if (pararrows) engine::Instantiate(pararrows, transform());
    if (render) render->SetActive(false);
  }
  // This test does not exclude \"S\", which goes on to the second branch and has its sprite set on
  // a render object already switched off.
  if (k == "T" || k == "T2") {
    if (tiaosaoObj) tiaosao = engine::Instantiate(tiaosaoObj, transform());
    if (render) render->SetActive(false);
  } else if (k != "topQ" && k != "topZ" && k != "topQC") {
    const int type = BoardTables::Int(BoardTables::GameTop(), k, "type");
    // Table types start at 1 and sprite entries at 0, so type 9 shows entry 8.
    if (engine::SpriteRenderer* r = SideRenderer(0))
      r->SetSprite(BoardArt::Entry("TopSprite", type - 1));
  }
  if (GameController* gc = GameController::Instance.get()) {
    if (k == "O" && gc->par_door_out) engine::Instantiate(gc->par_door_out, transform());
    if (k == "I" && gc->par_door_in) engine::Instantiate(gc->par_door_in, transform());
  }
  // \"T\" and \"T2\" share one template; the skin set here is what tells them apart.
  if (k == "T2" && tiaosao) {
    if (auto* flea = tiaosao->GetComponentInChildren<engine::Skeleton>(true)) {
      flea->Reinitialize();
      flea->SetSkin("flea2");
    }
  }
  if (k == "O" || k == "I" || k == "S") SetSortingOrder(render.get(), 5);
}

void TopObj::initSZ() {
  const std::string& k = top.Key;
  if (k.find("SZ") == std::string::npos) return;
  // Clears all four sides, including the sprite InitTopObj put on side 0, so that sides without a
  // wall show nothing.
  for (int side = 0; side < 4; ++side)
    if (engine::SpriteRenderer* r = SideRenderer(side)) r->SetSprite(nullptr);
  const int base = RopeBaseIndex(k);

  std::string flags;
  // The flags are looked up by the top's current cell, so this has to run while the top still
  // stands where the level put it; a belt ride rewrites the position.
  const int row = top.Position.row(), col = top.Position.column();
  const LevelManager::TextGrid& grid = LevelManager::Instance().top;
  // The sign is tested before the cast, since a negative number cast to size_t would become huge.
  // The column is checked against its own row's length.
  if (row >= 0 && size_t(row) < grid.size() && col >= 0 && size_t(col) < grid[size_t(row)].size()) {
    try {
      flags = LevelManager::GetTopTransferByID(grid[size_t(row)][size_t(col)]);
    } catch (const std::out_of_range&) {
    }
  }
  if (flags.size() < 4)
    engine::Log::Error("TopObj: the rope top \"" + k + "\" at row " + std::to_string(row) +
                       ", column " + std::to_string(col) +
                       " has no four side flags in its level cell; missing sides have no wall");
  const std::array<bool, 4> sides = RopeSides(flags);
  bool* flag[4] = {&top1, &top2, &top3, &top4};
  std::string* level[4] = {&topKey1, &topKey2, &topKey3, &topKey4};
  for (int side = 0; side < 4; ++side) {
    if (!sides[size_t(side)]) continue;
    *flag[side] = true;
    *level[side] = k;
    // The four sides use consecutive entries: \"SZ2\" has base 12, so side 3 shows entry 15.
    if (engine::SpriteRenderer* r = SideRenderer(side))
      r->SetSprite(BoardArt::Entry("TopSprite", base + side));
  }
}

int TopObj::RopeBaseIndex(std::string_view key) {
  if (key.find("SZB") != std::string_view::npos) return 24;
  if (key.find("SZ4") != std::string_view::npos) return 20;
  if (key.find("SZ3") != std::string_view::npos) return 16;
  if (key.find("SZ2") != std::string_view::npos) return 12;
  if (key.find("SZ1") != std::string_view::npos) return 8;
  return -1;
}

// The text \"1010\" gives walls on sides 0 and 2. Missing characters count as no wall and those
// after the fourth are ignored.
std::array<bool, 4> TopObj::RopeSides(std::string_view flags) {
  std::array<bool, 4> sides{};
  for (size_t i = 0; i < 4 && i < flags.size(); ++i) sides[i] = flags[i] == '1';
  return sides;
}
