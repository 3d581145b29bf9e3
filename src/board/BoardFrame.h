#pragma once
// Where the frame around the cell area goes: pure functions over "is this position missing"
// (outside the board or without a cell), so the frame can be planned and tested without any
// object. GribSpawner::CornerInit turns each planned piece into an object.

#include <functional>
#include <vector>

#include "board/CornerTypes.h"
#include "engine/core/Math.h"

class BoardFrame {
 public:
  struct Piece {
    int row = 0;
    int col = 0;
    CornerType kind = CornerType::Interior;
    CornerDirectionType direction = CornerDirectionType::Left;
    CornerABType half = CornerABType::A;
    bool operator==(const Piece&) const = default;
  };

  // missing(x, y) takes the column first and the row second (GribSpawner::CheckSubNull's
  // order) and is true outside the board or where a position has no cell.
  using Missing = std::function<bool(int x, int y)>;

  // Every frame piece of a board of `width` columns and `height` rows: for each position that
  // has a cell (columns outermost, rows inside), the sixteen corner and edge tests in their
  // fixed order, one piece for each test that passes.
  static std::vector<Piece> Pieces(int width, int height, const Missing& missing);

  // Offset of a piece from its cell's centre, S being half a cell (CornerObj::CornerSzie).
  static engine::Vector2 Offset(CornerType kind, CornerDirectionType direction, CornerABType half,
                                float S);
};
