/*
 * Loads a tile's child objects and flash template from props, then fills in its record, place and
 * checkerboard picture.
 */
#include "board/CellObj.h"

#include "board/BoardArt.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/res/Instantiate.h"
#include "engine/res/Props.h"
#include "foundation/DataManager.h"

void CellObj::Deserialize(const engine::Props& p) {
  render = p.GetObject("render");
  Tip = p.GetObject("Tip");
  par_underframe_light = p.GetTemplate("par_underframe_light");
}

void CellObj::InitCellObj(int row, int col, std::string key) {
  // `key` is moved from here, so any later line must read cell.Key instead.
  cell = Cell{std::move(key), Position(float(row), float(col))};
  transform()->SetLocalPosition(DataManager::Instance().GetPositionByRowCol(row, col));
  // For [2, 3] the sum 5 is odd, so entry 1 is used.
  if (render)
    if (auto* r = render->GetComponent<engine::SpriteRenderer>())
      r->SetSprite(BoardArt::Entry("CellSprite", SpriteIndexFor(row, col)));
  if (Tip) Tip->SetActive(false);
}

void CellObj::ShowRemove() {
  // Without the template or `render` the call does nothing.
  if (!par_underframe_light || !render) return;
  engine::GameObject* flash = engine::Instantiate(par_underframe_light, render->transform());
  engine::Destroy(flash, kFlashSeconds);
}
