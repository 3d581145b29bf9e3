/*
 * Keeps one picture list per kind of frame piece, picks a picture by direction, and shifts the
 * piece from its cell's position by an offset that also depends on the half.
 */
#include "board/CornerObj.h"

#include "board/BoardFrame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/res/Props.h"
#include "foundation/DataManager.h"

CornerObj::CornerObj() : CornerSzie(DataManager::CandySzie * 0.5f) {}

void CornerObj::Deserialize(const engine::Props& p) {
  // A missing property leaves its list as it was, which is empty on a new object.
  if (p.Has("InteriorCorner")) InteriorCorner = p.GetSprites("InteriorCorner");
  if (p.Has("LineCorner")) LineCorner = p.GetSprites("LineCorner");
  if (p.Has("OutSidelCorner")) OutSidelCorner = p.GetSprites("OutSidelCorner");
}

void CornerObj::InitCorner(int row, int col, CornerType kind, CornerDirectionType direction,
                           CornerABType half) {
  engine::Vector3 at = DataManager::Instance().GetPositionByRowCol(row, col);
  const SpriteList& list = kind == CornerType::Interior ? InteriorCorner
                           : kind == CornerType::Line   ? LineCorner
                                                        : OutSidelCorner;
  const size_t index = size_t(direction);
  // A list too short for the direction, such as three entries for Bot (3), gives a null sprite
  // instead of a read past the end; the piece is still placed.
  if (auto* r = GetComponentInChildren<engine::SpriteRenderer>(true))
    r->SetSprite(index < list.size() ? list[index] : nullptr);
  const engine::Vector2 offset = BoardFrame::Offset(kind, direction, half, CornerSzie);
  transform()->SetLocalPosition({at.x + offset.x, at.y + offset.y, at.z});
}
