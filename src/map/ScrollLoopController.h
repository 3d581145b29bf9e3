#pragma once
// A recycling list over a scroll view: a pool of six cells is handed out to the data items
// around the visible one as the content moves, so no cell is made or destroyed while
// scrolling. The map uses it vertically, one column, one page (1280 units high) a cell.
//
// Window: the items index1 - 2 to index1 + 3. The refill starts two rows away from the last
// refill point (UpdateContent); while it runs a cloud cover hides the pages and the drag stops,
// and the cover opens 0.2 s after the new pages are in (MapCell::closeCloud).

#include <functional>
#include <list>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class RectTransform;
class ScrollRect;
class Transform;
}  // namespace engine

class ScrollLoopController;

// One cell of the list; `configureCellData` fills it whenever it is given an item.
class ScrollCell : public engine::Component {
 public:
  const char* typeName() const override { return "ScrollCell"; }
  virtual void configureCellData() {}
  void init(ScrollLoopController* list, int item, int index);
  int DataIndex() const { return dataIndex; }
  ScrollLoopController* Controller() const { return controller.get(); }

  engine::Ref<ScrollLoopController> controller;
  int dataObject = -1;
  int dataIndex = -1;
};

class ScrollLoopController : public engine::Component {
 public:
  static constexpr int kPoolSize = 6;

  const char* typeName() const override { return "ScrollLoopController"; }
  void Update() override;

  // Prepares the list for the items: the pool (first time only), the content size, index1 0.
  void initWithData(std::vector<int> items);
  // Frees every cell and shows the window around page p: p + 3, p + 2, p + 1 (each below
  // `count`), then p, p - 1, p - 2.
  void SetMap(int p, int count);

  void CalculateCurrentIndex();
  void InternalCellsUpdate();
  // The refill decision for row r.
  void UpdateContent(int r);
  void FreeCell(int index);
  void ShowCell(int index);
  ScrollCell* GetCellFromPool();
  void PositionCell(ScrollCell* cell, int index);
  void SetCellsPool();
  void setContentSize();
  bool horizontal() const;

  // The cell showing an item, or null.
  ScrollCell* CellAt(int index) const;
  // Cells in the pool now.
  int PoolCount() const { return int(localCellsPool.size()); }
  // The routines of the refills (the map's cover-closing step waits for them).
  engine::Routine UP(int r);
  engine::Routine Down(int r);

  engine::Vector2 CellSize{50, 50};
  engine::Vector2 cellOffset{0, 0};
  engine::Ref<engine::ScrollRect> scrollRect;
  // Makes one cell under the given parent (the scroll content).
  std::function<ScrollCell*(engine::Transform*)> cellPrefab;
  int numberOfColumns = 1;
  int visibleCellsRowCount = 1;
  int preFirstVisibleIndex = 0;
  int firstVisibleIndex = 0;
  std::vector<int> allData;
  bool initFinish = false;
  std::list<engine::Ref<ScrollCell>> localCellsPool;
  std::vector<engine::Ref<ScrollCell>> cellsInUse;
  int index1 = 0;

 private:
  int Rows() const;
  engine::RectTransform* Content() const;
};
