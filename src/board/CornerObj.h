#pragma once
// One piece of the frame round the cell area: a convex corner, half of a straight edge or a
// concave corner, placed at a corner or half edge of its cell. Pieces are never rotated: each
// direction of each kind has its own picture.

#include <memory>
#include <vector>

#include "board/CornerTypes.h"
#include "engine/core/Component.h"

namespace engine {
class Props;
class Sprite;
}  // namespace engine

class CornerObj : public engine::Component {
 public:
  using SpriteList = std::vector<std::shared_ptr<engine::Sprite>>;

  CornerObj();
  const char* typeName() const override { return "CornerObj"; }
  void Deserialize(const engine::Props& p);

  // Places the piece of [row, col] and gives it the picture of its kind and direction.
  void InitCorner(int row, int col, CornerType kind, CornerDirectionType direction,
                  CornerABType half);

  float CornerSzie;                                       // half a cell
  SpriteList InteriorCorner, LineCorner, OutSidelCorner;  // by CornerDirectionType
};
