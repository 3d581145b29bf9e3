#pragma once
// One buried piece: a picture under the barrier layer covering a block of 2 to 12 cells that
// grows down and right from its anchor (its top-left cell). GribSpawner makes it at the anchor
// (the cell whose "ice" part is "0") and InitIceCream enters it at every cell it covers.
//
// checkRemove, run when a barrier leaves one of its cells, collects it (goal credit, "killxg")
// once none of its cells has a barrier.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "obstacles/IceCream.h"

namespace engine {
class Props;
}

class IceCreamObj : public engine::Component {
 public:
  // Rows and columns of a block.
  struct Footprint {
    int rows = 1;
    int cols = 1;
    bool operator==(const Footprint&) const = default;
  };

  const char* typeName() const override { return "IceCreamObj"; }
  void Deserialize(const engine::Props& p);

  // Sets up the buried piece anchored at [row, col] and enters it in GribSpawner IceArray at
  // every cell of its block that lies on the board.
  void InitIceCream(int row, int col, std::string key);
  // Rebuilds and returns `pos`, the covered cells, from the anchor.
  const std::vector<Position>& GetPosList(int shape, int direction);
  // The picture's offset from the anchor cell: the centre of the block.
  engine::Vector3 GetImgPostion() const;
  // Collects the piece once no covered cell has a barrier.
  void checkRemove();

  // The block of a shape: 2 cells 2 x 1 tall or 1 x 2 wide; 4 2 x 2; 6 3 x 2 or 2 x 3;
  // 8 4 x 2 or 2 x 4; 12 4 x 3 or 3 x 4 (rows x columns; direction 1 is tall); any other
  // shape one cell.
  static Footprint BlockOf(int shape, int direction);

  IceCream ice;
  engine::Ref<engine::GameObject> render;
  std::vector<Position> pos;
};
