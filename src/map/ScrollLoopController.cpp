/*
 * Keeps a small set of cells moving between a pool and the items near the scroll position. Each
 * Update turns the content position into a first visible row, walks the rows crossed since the
 * last frame and lets UpdateContent decide whether to start a refill routine. The routines return
 * cells to localCellsPool and then place them again through ShowCell. index1 is the row of the
 * last refill, and cellsInUse is indexed like allData. initWithData must run before SetMap, as
 * ShowCell ignores indexes outside both vectors.
 */
#include "map/ScrollLoopController.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/services/System.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "foundation/DataManager.h"
#include "map/MapController.h"

void ScrollCell::init(ScrollLoopController* list, int item, int index) {
  controller = list;
  dataObject = item;
  dataIndex = index;
}

engine::RectTransform* ScrollLoopController::Content() const {
  return scrollRect ? scrollRect->content() : nullptr;
}

bool ScrollLoopController::horizontal() const {
  return scrollRect && scrollRect->horizontal() && !scrollRect->vertical();
}

// Rounds up so that a part-filled last row counts: 7 items in 3 columns give (7 + 2) / 3 = 3.
int ScrollLoopController::Rows() const {
  const int c = std::max(1, numberOfColumns);
  return (int(allData.size()) + c - 1) / c;
}

void ScrollLoopController::initWithData(std::vector<int> items) {
  cellsInUse.assign(items.size(), {});
  // The pool is built on the first call only, and initFinish is set even if no cell was made, so
  // scrollRect and cellPrefab must be set beforehand.
  if (!initFinish) {
    SetCellsPool();
    initFinish = true;
  }
  allData = std::move(items);
  setContentSize();
  index1 = 0;
}

void ScrollLoopController::SetCellsPool() {
  engine::RectTransform* content = Content();
  if (!content || !cellPrefab) return;
  for (int i = 0; i < kPoolSize; ++i) {
    ScrollCell* cell = cellPrefab(content);
    if (!cell) continue;
    cell->gameObject()->SetActive(false);
    localCellsPool.push_back(cell);
  }
}

void ScrollLoopController::setContentSize() {
  engine::RectTransform* content = Content();
  if (!content) return;
  engine::Vector2 size = content->sizeDelta();
  if (horizontal()) {
    size.x = CellSize.x * float(Rows());
  } else {
    const engine::Vector2 screen = {float(engine::System::screenWidth()),
                                    float(engine::System::screenHeight())};
    const float aspect = screen.y > 0 ? screen.x / screen.y : 0.5625f;
    // The first term adjusts for the screen shape: aspect 0.5625 adds 0, and 0.75 adds (1 - 0.75)
    // * 1280 = 320. A narrower screen makes it negative.
    size.y = (1 - 0.5625f / aspect) * 1280 + CellSize.y * float(Rows());
  }
  content->SetSizeDelta(size);
  if (scrollRect) scrollRect->UpdateBounds();
}

void ScrollLoopController::PositionCell(ScrollCell* cell, int i) {
  auto* rt = static_cast<engine::RectTransform*>(cell->transform());
  const int c = std::max(1, numberOfColumns);
  if (horizontal())
    rt->SetAnchoredPosition(
        {cellOffset.x + CellSize.x * float(i / c), cellOffset.y - CellSize.y * float(i % c)});
  else
    rt->SetAnchoredPosition(
        {cellOffset.x + CellSize.x * float(i % c), cellOffset.y + CellSize.y * float(i / c)});
}

// Takes the oldest entry first, dropping empty references on the way, so null means no usable cell
// was left.
ScrollCell* ScrollLoopController::GetCellFromPool() {
  while (!localCellsPool.empty()) {
    engine::Ref<ScrollCell> cell = localCellsPool.front();
    localCellsPool.pop_front();
    if (cell) return cell.get();
  }
  return nullptr;
}

ScrollCell* ScrollLoopController::CellAt(int index) const {
  if (index < 0 || index >= int(cellsInUse.size())) return nullptr;
  return cellsInUse[size_t(index)].get();
}

void ScrollLoopController::FreeCell(int i) {
  if (i < 0 || i >= int(cellsInUse.size()) || !cellsInUse[size_t(i)]) return;
  engine::Ref<ScrollCell> cell = cellsInUse[size_t(i)];
  cellsInUse[size_t(i)].reset();
  cell->gameObject()->SetActive(false);
  localCellsPool.push_back(cell);
}

// Does nothing for an index out of range, an item already shown or an empty pool, so callers can
// pass windows that overlap or run past the ends. If cells run short, the indexes passed first get
// them.
void ScrollLoopController::ShowCell(int i) {
  if (i < 0 || i >= int(allData.size()) || i >= int(cellsInUse.size())) return;
  if (cellsInUse[size_t(i)] || localCellsPool.empty()) return;
  ScrollCell* cell = GetCellFromPool();
  if (!cell) return;
  cellsInUse[size_t(i)] = cell;
  PositionCell(cell, i);
  cell->gameObject()->SetActive(true);
  cell->init(this, allData[size_t(i)], i);
  cell->configureCellData();
}

void ScrollLoopController::SetMap(int p, int n) {
  index1 = preFirstVisibleIndex = firstVisibleIndex = p;
  // Cells go back before any are shown, since the new window may need the whole pool.
  for (int i = 0; i < n; ++i) FreeCell(i);
  const int count =
      MapController::controller ? MapController::controller->mapCount : DataManager::iMapSize;
  for (int i : {p + 3, p + 2, p + 1})
    if (i < count) ShowCell(i);
  for (int i : {p, p - 1, p - 2}) ShowCell(i);
}

void ScrollLoopController::Update() {
  CalculateCurrentIndex();
  InternalCellsUpdate();
}

void ScrollLoopController::CalculateCurrentIndex() {
  engine::RectTransform* content = Content();
  if (!content) return;
  const bool h = horizontal();
  const float pos = h ? content->anchoredPosition().x : content->anchoredPosition().y;
  const float cell = h ? CellSize.x : CellSize.y;
  if (cell <= 0) return;
  // Content moves towards negative positions as the index rises, hence the sign change. The cast
  // drops the fraction: position -2700 with cells of 1280 gives 2.
  int index = int((0 - pos) / cell);
  if (!allData.empty()) {
    // With 10 rows and one visible, limit is 9 and the index stays within 0 to 8.
    const int limit = Rows() - visibleCellsRowCount;
    if (index < 0 || limit <= 0)
      index = 0;
    else if (index >= limit)
      index = limit - 1;
  }
  firstVisibleIndex = index;
}

void ScrollLoopController::InternalCellsUpdate() {
  if (firstVisibleIndex == preFirstVisibleIndex) return;
  const int step = firstVisibleIndex > preFirstVisibleIndex ? 1 : -1;
  // Visits every row crossed, so a fast scroll from 4 to 7 still offers 5, 6 and 7 to
  // UpdateContent.
  for (int r = preFirstVisibleIndex + step;; r += step) {
    UpdateContent(r);
    if (r == firstVisibleIndex) break;
  }
  preFirstVisibleIndex = firstVisibleIndex;
}

// With index1 at 5, rows 4 to 6 change nothing; 7 refills upwards and 3 downwards. index1 moves at
// once, without waiting for the routine, so the next row is measured from the new point.
void ScrollLoopController::UpdateContent(int r) {
  const int a = index1;
  MapController* map = MapController::controller;
  if (a + 2 <= r && r < DataManager::iMapSize - 2) {
    if (map) map->ShowCover(true);
    StartRoutine(UP(r));
    index1 = r;
  } else if (r <= a - 2) {
    if (map) map->ShowCover(false);
    StartRoutine(Down(r));
    index1 = r;
  }
}

engine::Routine ScrollLoopController::UP(int r) {
  co_await engine::Wait(0.01);
  // The old window was r - 4 to r + 1, so this frees the two cells that r + 2 and r + 3 need;
  // freeing r - 5 is harmless if it is empty.
  for (int i : {r - 3, r - 4, r - 5}) FreeCell(i);
  for (int i : {r, r - 1, r - 2, r + 1, r + 2, r + 3}) ShowCell(i);
}

engine::Routine ScrollLoopController::Down(int r) {
  co_await engine::Wait(0.01);
  // The old window was r to r + 5. Item r + 3 is freed here and shown again below, so it is placed
  // and configured anew.
  for (int i : {r + 3, r + 4, r + 5}) FreeCell(i);
  for (int i : {r, r - 1, r - 2, r + 1, r + 2, r + 3}) ShowCell(i);
}
