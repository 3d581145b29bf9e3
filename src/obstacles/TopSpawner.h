#pragma once
// The top layer: the grid of tops over the pieces, at most one per cell. Built once per level
// from the level's "top" layer after the cell grid (GribSpawner) and before the start board;
// other code finds the tops through `spawn` and reads or writes TopObjArray directly. A top
// counts as present only while it stands in the grid.

#include <memory>
#include <string>

#include "board/BoardGrid.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "obstacles/TopObj.h"

namespace engine {
class Props;
class Template;
}  // namespace engine

class TopSpawner : public engine::Component {
 public:
  const char* typeName() const override { return "TopSpawner"; }
  void Awake() override { spawn = this; }
  void Deserialize(const engine::Props& p);

  // Builds the top grid of the level: a top for every cell that has a cell object and whose
  // top key is not "@".
  void TopInit();
  // Creates the top of one cell from the level.
  void TopInstantiate(int row, int col);
  // Puts a new top of `_key` on a cell that holds a piece and no top, and answers it; nothing
  // (null) on a cell without a piece, and on a cell that still has a top (logged: the old top
  // would be lost from the grid). Rope walls are not set up for such a top.
  TopObj* NewTop(int row, int col, const std::string& _key);
  // Whether a cell is locked for the move finder and the reshuffle: outside the board, or
  // under a top whose "GameTop" "shuffle" is "Y".
  bool CheckLock(int row, int col) const;

  // The split of a double flea on (row, col) with object obj into `num` fleas (timed routine;
  // started by the double flea's own-cell hit).
  engine::Routine AddFlea1(int row, int col, int num, engine::Ref<engine::GameObject> obj);
  // The landing of a flea made by a split.
  engine::Routine jumpEnd2(engine::Ref<TopObj> top, engine::Ref<engine::GameObject> jumpobj);

  // The top of a cell (null for none or outside the board).
  TopObj* TopAt(int row, int col) const { return TopObjArray.Get(row, col).get(); }
  // The key of a cell's top, "" for none.
  std::string TopKeyAt(int row, int col) const;

  static inline engine::Ref<TopSpawner> spawn;

  BoardGrid<engine::Ref<TopObj>> TopObjArray;
  engine::Ref<engine::GameObject> TopParent;
  std::shared_ptr<const engine::Template> TopPrefab;
  std::shared_ptr<const engine::Template> jumpObj;
  engine::Ref<engine::GameObject> ObjTmp;

 private:
  TopObj* MakeTop(int row, int col);
};
