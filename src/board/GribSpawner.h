#pragma once
// The builder of a level's lower board layers: the cell tiles (and holes), the transfer layer
// (belts and pipes), the barrier layer and the buried pieces, each a grid [row, column] of the
// level's visible size, and the frame round the cell area. GribInit runs after the level file
// is loaded and before the top and piece layers; CornerInit after the start board. Other code
// finds the grids through `spawn` and keeps the barrier and buried-piece grids in step when
// those objects move or go.

#include <memory>
#include <string>

#include "board/BeltObj.h"
#include "board/BoardGrid.h"
#include "board/CellObj.h"
#include "board/CornerTypes.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "obstacles/BarrierObj.h"
#include "obstacles/IceCreamObj.h"

namespace engine {
class Props;
class Template;
class Transform;
}  // namespace engine

class GribSpawner : public engine::Component {
 public:
  using TemplatePtr = std::shared_ptr<const engine::Template>;

  const char* typeName() const override { return "GribSpawner"; }
  void Awake() override { spawn = this; }
  void Deserialize(const engine::Props& p);

  // Makes the four grids anew (the level's visible size) and builds every position, bottom row
  // first and left to right within a row.
  void GribInit();
  // Builds the layers of one position; `key` is its cell kind. Each layer is tested on its
  // own, so a hole can still carry a belt, a barrier or a buried piece.
  void CellInstantiate(int row, int col, const std::string& key);
  // Logs every buried piece none of whose cells has a barrier: it could never be collected.
  void ReportUnreachableBuried();
  // Builds the frame round the cells that exist.
  void CornerInit();
  void CornerInstantiate(int row, int col, CornerType kind, CornerDirectionType direction,
                         CornerABType half);
  // True when the position is outside the board or has no cell. Column first: x is tested
  // against the width, y against the height, and the slot read is CellObjArray[y, x].
  bool CheckSubNull(int x, int y) const;

  // Lookups by [row, column] (null for none or outside the board).
  CellObj* CellAt(int row, int col) const { return CellObjArray.Get(row, col).get(); }
  BeltObj* BeltAt(int row, int col) const { return BeltArray.Get(row, col).get(); }
  BarrierObj* BarrierAt(int row, int col) const { return BarrierArray.Get(row, col).get(); }
  IceCreamObj* IceAt(int row, int col) const { return IceArray.Get(row, col).get(); }
  int height() const { return CellObjArray.height(); }
  int width() const { return CellObjArray.width(); }
  // The number of frame pieces CornerInit made.
  int cornerCount() const { return cornerCount_; }

  static inline engine::Ref<GribSpawner> spawn;

  BoardGrid<engine::Ref<CellObj>> CellObjArray;
  BoardGrid<engine::Ref<BeltObj>> BeltArray;
  BoardGrid<engine::Ref<BarrierObj>> BarrierArray;
  BoardGrid<engine::Ref<IceCreamObj>> IceArray;

  TemplatePtr CellPrefab, BeltPrefab, BarrierPrefab, IcePrefab, CornerPrefab;
  engine::Ref<engine::GameObject> CellParent, BeltParent, BarrierParent, IceParent, CornerParent;

 private:
  // An object of `prefab` under `parent` (this object when the parent is not set); null, with
  // one error, when the template is missing or lacks the component.
  template <typename T>
  T* Make(const TemplatePtr& prefab, const engine::Ref<engine::GameObject>& parent,
          const char* what);
  int cornerCount_ = 0;
};
