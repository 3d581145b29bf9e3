/*
 * Turns the text grids of LevelManager into the objects of a level's lower layers and answers
 * whether a position has a cell. GribInit sizes the four grids, then hands each position to
 * CellInstantiate, which reads one key per layer and lets Make create an object where the key
 * calls for one. An object is stored in its grid before its own init call runs. CornerInit reads
 * the finished cell grid through CheckSubNull, so it has to run after GribInit.
 */
#include "board/GribSpawner.h"

#include <stdexcept>
#include <utility>

#include "board/BoardFrame.h"
#include "board/BoardTables.h"
#include "board/CornerObj.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/res/Instantiate.h"
#include "engine/res/Props.h"
#include "engine/res/Template.h"
#include "level/LevelManager.h"

namespace {

// Field k of a level grid's cell string at [row, col]; "" when the grid or the string is short.
std::string LevelField(const LevelManager::TextGrid& grid, int row, int col, size_t k) {
  // The column is tested against this row's own length, so in a grid with uneven rows a short row
  // reads as empty past its end.
  if (row < 0 || col < 0 || size_t(row) >= grid.size() || size_t(col) >= grid[size_t(row)].size())
    return {};
  try {
    return LevelManager::CellField(grid[size_t(row)][size_t(col)], k);
  } catch (const std::out_of_range&) {
    return {};
  }
}

}  // namespace

void GribSpawner::Deserialize(const engine::Props& p) {
  CellPrefab = p.GetTemplate("CellPrefab");
  BeltPrefab = p.GetTemplate("BeltPrefab");
  BarrierPrefab = p.GetTemplate("BarrierPrefab");
  IcePrefab = p.GetTemplate("IcePrefab");
  CornerPrefab = p.GetTemplate("CornerPrefab");
  CellParent = p.GetObject("CellParent");
  BeltParent = p.GetObject("BeltParent");
  BarrierParent = p.GetObject("BarrierParent");
  IceParent = p.GetObject("IceParent");
  CornerParent = p.GetObject("CornerParent");
}

template <typename T>
T* GribSpawner::Make(const TemplatePtr& prefab, const engine::Ref<engine::GameObject>& parent,
                     const char* what) {
  if (!prefab) return nullptr;  // reported once by GribInit / CornerInit
  engine::GameObject* go = engine::Instantiate(prefab, parent ? parent->transform() : transform());
  T* component = go->GetComponent<T>();
  if (!component) {
    engine::Log::Error(std::string("GribSpawner: the ") + what + " template \"" + prefab->path() +
                       "\" lacks its component");
    // Without its component the object is of no use; it goes at once, and the caller gets null and
    // leaves the grid slot as it was.
    engine::DestroyImmediate(go);
  }
  return component;
}

void GribSpawner::GribInit() {
  const LevelManager& lm = LevelManager::Instance();
  const int height = lm.GribVisibleSize.height, width = lm.GribVisibleSize.width;
  // Height comes first, as the grids are addressed [row, column].
  CellObjArray = BoardGrid<engine::Ref<CellObj>>(height, width);
  BeltArray = BoardGrid<engine::Ref<BeltObj>>(height, width);
  BarrierArray = BoardGrid<engine::Ref<BarrierObj>>(height, width);
  IceArray = BoardGrid<engine::Ref<IceCreamObj>>(height, width);
  const std::pair<const TemplatePtr*, const char*> prefabs[] = {{&CellPrefab, "CellPrefab"},
                                                                {&BeltPrefab, "BeltPrefab"},
                                                                {&BarrierPrefab, "BarrierPrefab"},
                                                                {&IcePrefab, "IcePrefab"}};
  for (const auto& [prefab, name] : prefabs)
    if (!*prefab) engine::Log::Error(std::string("GribSpawner: no template in ") + name);
  for (int row = 0; row < height; ++row)
    for (int col = 0; col < width; ++col)
      CellInstantiate(row, col, LevelField(lm.sub, row, col, 0));
  // This needs all positions built: a buried piece can lie over cells whose barriers are made
  // after it.
  ReportUnreachableBuried();
}

void GribSpawner::ReportUnreachableBuried() {
  const LevelManager& lm = LevelManager::Instance();
  for (int row = 0; row < IceArray.height(); ++row)
    for (int col = 0; col < IceArray.width(); ++col) {
      IceCreamObj* ice = IceAt(row, col);
      // Only the slot that matches the piece's own position counts, so a piece is judged once even
      // if other slots lead to it.
      if (!ice || ice->ice.Position.row() != row || ice->ice.Position.column() != col) continue;
      bool covered = false;
      for (const Position& p : ice->GetPosList(ice->ice.shape, ice->ice.direction))
        covered = covered || BarrierAt(p.row(), p.column());
      if (!covered)
        engine::Log::Error("GribSpawner: level " + std::to_string(lm.iLevelIndex) +
                           ": the buried piece " + ice->ice.Key + " at row " + std::to_string(row) +
                           ", column " + std::to_string(col) +
                           " has no barrier over its cells and can never be collected");
    }
}

void GribSpawner::CellInstantiate(int row, int col, const std::string& key) {
  const LevelManager& lm = LevelManager::Instance();

  // Only "Y" leaves a hole; with any other text in "isnull" the cell gets a tile.
  if (BoardTables::Text(BoardTables::GameSub(), key, "isnull") != "Y") {
    if (CellObj* tile = Make<CellObj>(CellPrefab, CellParent, "cell")) {
      CellObjArray.Set(row, col, tile);
      tile->InitCellObj(row, col, key);
    }
  }

  const std::string transfer = LevelField(lm.transfer, row, col, 0);
  if (!transfer.empty() && transfer != "N") {
    if (BeltObj* beltObj = Make<BeltObj>(BeltPrefab, BeltParent, "belt")) {
      BeltArray.Set(row, col, beltObj);
      beltObj->InitBelt(row, col, transfer);
    }
  }

  const std::string barrierKey = LevelField(lm.barrier, row, col, 0);
  if (!barrierKey.empty() && barrierKey != "N") {
    if (BarrierObj* barrierObj = Make<BarrierObj>(BarrierPrefab, BarrierParent, "barrier")) {
      BarrierArray.Set(row, col, barrierObj);
      barrierObj->InitBarrier(row, col, barrierKey);
    }
  }

  const std::string iceKey = LevelField(lm.ice, row, col, 0);
  const std::string icePart = LevelField(lm.ice, row, col, 1);
  // The empty key of this layer is "X", not "N". Field 1 must also read "0": a cell with a key but
  // "1" in field 1 makes no object.
  if (!iceKey.empty() && iceKey != "X" && icePart == "0") {
    if (IceCreamObj* iceObj = Make<IceCreamObj>(IcePrefab, IceParent, "buried piece")) {
      IceArray.Set(row, col, iceObj);
      iceObj->InitIceCream(row, col, iceKey);
    }
  }
}

bool GribSpawner::CheckSubNull(int x, int y) const {
  // Positions past the edge count as having no cell, so the frame can ask about neighbours outside
  // the board: with 9 columns, x = -1 and x = 9 both give true.
  if (x < 0 || y < 0 || x >= CellObjArray.width() || y >= CellObjArray.height()) return true;
  // The arguments swap places here: CheckSubNull(2, 5) reads row 5, column 2.
  return !CellObjArray.Get(y, x);
}

void GribSpawner::CornerInit() {
  cornerCount_ = 0;
  if (!CornerPrefab) engine::Log::Error("GribSpawner: no template in CornerPrefab");
  // Pieces gets the grid's size and this test, and returns the list of frame pieces to make.
  const auto pieces = BoardFrame::Pieces(CellObjArray.width(), CellObjArray.height(),
                                         [this](int x, int y) { return CheckSubNull(x, y); });
  for (const BoardFrame::Piece& p : pieces)
    CornerInstantiate(p.row, p.col, p.kind, p.direction, p.half);
}

void GribSpawner::CornerInstantiate(int row, int col, CornerType kind,
                                    CornerDirectionType direction, CornerABType half) {
  if (CornerObj* corner = Make<CornerObj>(CornerPrefab, CornerParent, "frame")) {
    corner->InitCorner(row, col, kind, direction, half);
    // Counts only objects really made, so without a usable template the count stays 0.
    ++cornerCount_;
  }
}
