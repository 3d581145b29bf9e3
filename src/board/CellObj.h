#pragma once
// One cell tile of the board: the square a piece can stand on, drawn in a checkerboard by its
// `render` child. Holes have no tile.

#include <memory>
#include <string>

#include "board/Cell.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Props;
class Template;
}  // namespace engine

class CellObj : public engine::Component {
 public:
  const char* typeName() const override { return "CellObj"; }
  void Deserialize(const engine::Props& p);

  // Sets up the tile of [row, col] of kind `key`.
  void InitCellObj(int row, int col, std::string key);
  // The flash under a piece whose removal animation starts: one new flash per call, gone
  // 1.3 s later.
  void ShowRemove();
  // A removal on the cell: the tile itself does not react.
  void CheckRemove() {}

  // The tile picture of a position: CellSprite entry 0 when row + col is even, 1 when odd.
  static int SpriteIndexFor(int row, int col) { return ((row + col) % 2 + 2) % 2; }

  Cell cell;
  engine::Ref<engine::GameObject> render;
  engine::Ref<engine::GameObject> Tip;
  std::shared_ptr<const engine::Template> par_underframe_light;

  static constexpr float kFlashSeconds = 1.3f;
};
