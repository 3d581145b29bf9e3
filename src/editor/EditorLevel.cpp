/*
 * Carries out the edits on a level model and works out the geometry of multi-cell pieces.
 * CreateMap sizes the layer grids and has to come first, since Paint refuses cells outside mRow x
 * mCol. Paint turns a brush into an optional piece, using MakePiece and the config tables, and
 * then writes it to the layers the brush affects; an empty piece erases. FootprintOf, GetPosList
 * and GetImgPostion work from a piece's shape and direction and touch no level.
 */
#include "editor/EditorLevel.h"

#include <exception>

#include "foundation/ConfigTable.h"
#include "foundation/DataManager.h"

const char* EditorObjTypeName(EditorObjType type) {
  switch (type) {
    case EditorObjType::NONE:
      return "NONE";
    case EditorObjType::SUB:
      return "SUB";
    case EditorObjType::ICE:
      return "ICE";
    case EditorObjType::TRANSFER:
      return "TRANSFER";
    case EditorObjType::TRANSFER2:
      return "TRANSFER2";
    case EditorObjType::OBJ:
      return "OBJ";
    case EditorObjType::TOP:
      return "TOP";
    case EditorObjType::BARRIER:
      return "BARRIER";
    case EditorObjType::SKILL:
      return "SKILL";
    case EditorObjType::OBJDROP:
      return "OBJDROP";
  }
  return "NONE";
}

namespace {

int Column(const ConfigTable& table, const std::string& key, const char* column) {
  return ConfigTable::ToInt(table[key][column]);
}

template <typename T>
std::vector<std::vector<T>> Grid(int rows, int cols, const T& value) {
  // The sizes must not be negative, or the casts would turn them into huge ones; CreateMap checks
  // this first.
  return std::vector<std::vector<T>>(size_t(rows), std::vector<T>(size_t(cols), value));
}

}  // namespace

bool EditorLevel::CreateMap(int rows, int cols) {
  if (rows < 0 || cols < 0) return false;
  mRow = rows;
  mCol = cols;
  for (PieceGrid* g : {&cell, &candy, &drop, &top, &barrier, &belt, &belt2, &ice})
    *g = Grid<std::optional<EditorPiece>>(rows, cols, std::nullopt);
  skill = Grid<bool>(rows, cols, false);
  // The default kind is built by hand, not by MakePiece, so a grid can be made without the config
  // tables.
  EditorPiece x;
  x.key = "X";
  for (auto& row : cell)
    for (auto& c : row) c = x;
  return true;
}

EditorPiece EditorLevel::MakePiece(EditorObjType type, const std::string& key, int index,
                                   bool special, const DataManager& data) {
  EditorPiece piece;
  piece.key = key;
  piece.index = index;
  switch (type) {
    case EditorObjType::ICE:
      piece.shape = Column(data.dDataIce, key, "shape");
      piece.direction = Column(data.dDataIce, key, "direction");
      break;
    case EditorObjType::OBJ:
    case EditorObjType::SKILL:
    case EditorObjType::OBJDROP:
      // A special piece's key belongs to the "skill" table, so it is not looked up in "GameObj"
      // and the piece keeps the default shape 1.
      if (!special) piece.shape = Column(data.dDataGameObj, key, "shape");
      break;
    default:
      break;
  }
  return piece;
}

bool EditorLevel::Paint(const EditorBrush& brush, int row, int col, const DataManager& data) {
  if (brush.type == EditorObjType::NONE || !Inside(row, col)) return false;
  const size_t r = size_t(row), c = size_t(col);
  // Everything that can fail (table look-ups) comes before the first change.
  bool eraser = false;
  // Stays empty for an eraser, so the same assignments below either place or erase.
  std::optional<EditorPiece> piece;
  try {
    switch (brush.type) {
      case EditorObjType::OBJ:
        // Some erasers are table rows whose number is 0, others are fixed keys. SUB and OBJDROP
        // have neither, so those brushes place a piece.
        eraser = Column(data.dDataGameObj, brush.key, "type") == 0;
        break;
      case EditorObjType::TOP:
        eraser = brush.key == "topQC";
        break;
      case EditorObjType::TRANSFER:
        eraser = brush.key == "TRANSFER_DELECT";
        break;
      case EditorObjType::TRANSFER2:
        eraser = brush.key == "QC";
        break;
      case EditorObjType::BARRIER:
        eraser = Column(data.dDataGameBarrier, brush.key, "type") == 0;
        break;
      case EditorObjType::ICE:
        eraser = Column(data.dDataIce, brush.key, "resType") == 0;
        break;
      case EditorObjType::SKILL:
        eraser = Column(data.dDataSkill, brush.key, "SkillType") == 0;
        break;
      default:
        break;
    }
    if (!eraser)
      piece = MakePiece(brush.type, brush.key, brush.type == EditorObjType::TOP ? brush.index : 0,
                        brush.type == EditorObjType::SKILL, data);
  } catch (const std::exception&) {
    return false;
  }

  switch (brush.type) {
    case EditorObjType::SUB:
      cell[r][c] = piece;
      break;
    case EditorObjType::OBJ:
      // The flag is lowered along with the change of candy; left set, it would make the new candy
      // count as a special piece.
      candy[r][c] = piece;
      skill[r][c] = false;
      drop[r][c].reset();
      break;
    case EditorObjType::OBJDROP:
      candy[r][c].reset();
      skill[r][c] = false;
      drop[r][c] = piece;
      break;
    case EditorObjType::TOP: {
      // A rope painted over a rope keeps the old sides and adds its own.
      std::array<bool, 4> sides{};
      // The old sides must be read before the assignment below replaces the piece.
      if (const auto& old = top[r][c]; old && old->key.find("SZ") != std::string::npos)
        sides = old->sides;
      top[r][c] = piece;
      // After the eraser the cell holds no piece whose sides could be set.
      if (!piece) break;
      // topIndex counts from 1 and `sides` from 0. A rope with side 1 set, painted with topIndex
      // 3, ends as {true, false, true, false}. A top that is no rope drops the sides gathered
      // here.
      if (brush.topIndex >= 1 && brush.topIndex <= 4) sides[size_t(brush.topIndex - 1)] = true;
      if (piece->key.find("SZ") != std::string::npos) top[r][c]->sides = sides;
      break;
    }
    case EditorObjType::TRANSFER:
      belt[r][c] = piece;
      break;
    case EditorObjType::TRANSFER2:
      belt2[r][c] = piece;
      break;
    case EditorObjType::BARRIER:
      barrier[r][c] = piece;
      break;
    case EditorObjType::ICE:
      ice[r][c] = piece;
      break;
    case EditorObjType::SKILL:
      candy[r][c] = piece;
      // The flag follows the piece, so the special eraser lowers it as well.
      skill[r][c] = piece.has_value();
      break;
    case EditorObjType::NONE:
      return false;
  }
  return true;
}

void EditorLevel::Clear(EditorObjType layer) {
  auto empty = [](PieceGrid& g) {
    for (auto& row : g)
      for (auto& c : row) c.reset();
  };
  switch (layer) {
    case EditorObjType::SUB:
      empty(cell);
      break;
    case EditorObjType::OBJ:
      empty(candy);
      break;
    case EditorObjType::SKILL:
      // The special pieces go with their flags: a piece left behind would be written as a
      // candy whose key is a special-piece key, which the game does not know.
      for (size_t r = 0; r < skill.size(); ++r)
        for (size_t c = 0; c < skill[r].size(); ++c)
          if (skill[r][c]) {
            skill[r][c] = false;
            candy[r][c].reset();
          }
      break;
    case EditorObjType::OBJDROP:
      empty(drop);
      break;
    case EditorObjType::ICE:
      empty(ice);
      break;
    case EditorObjType::TRANSFER:
    // Either type empties both grids, so no chain mark outlives the belt pieces.
    case EditorObjType::TRANSFER2:
      empty(belt);
      empty(belt2);
      break;
    case EditorObjType::BARRIER:
      empty(barrier);
      break;
    case EditorObjType::TOP:
      empty(top);
      break;
    case EditorObjType::NONE:
      break;
  }
}

void EditorLevel::Rebuild(std::vector<EditorGoalRow>& rows, int count) {
  // A count below 0 is taken as 0, since size_t would make it huge. Old rows are replaced, not
  // kept.
  rows.assign(size_t(count < 0 ? 0 : count), EditorGoalRow{});
}

// Shape 6 covers 2 columns by 3 rows with direction 1, and 3 by 2 with any other value. Shape 4 is
// square and ignores the direction; an unknown shape counts as one cell.
EditorFootprint FootprintOf(int shape, int direction) {
  const bool tall = direction == 1;
  switch (shape) {
    case 2:
      return tall ? EditorFootprint{1, 2} : EditorFootprint{2, 1};
    case 4:
      return {2, 2};
    case 6:
      return tall ? EditorFootprint{2, 3} : EditorFootprint{3, 2};
    case 8:
      return tall ? EditorFootprint{2, 4} : EditorFootprint{4, 2};
    case 12:
      return tall ? EditorFootprint{3, 4} : EditorFootprint{4, 3};
    default:
      return {1, 1};
  }
}

// The anchor itself is left out, so shape 4 at (5, 2) gives (5, 3), (4, 2), (4, 3), and a single
// cell gives an empty list. The result is not clipped to a grid: with the anchor in row 0 the same
// piece reaches row -1, so a caller has to check the cells before indexing with them.
std::vector<std::array<int, 2>> GetPosList(int row, int col, int shape, int direction) {
  // Offsets (rows, columns) from the anchor; rows go down, columns right.
  using Offsets = std::vector<std::array<int, 2>>;
  static const Offsets kTwoTall = {{-1, 0}};
  static const Offsets kTwoWide = {{0, 1}};
  static const Offsets kFour = {{0, 1}, {-1, 0}, {-1, 1}};
  static const Offsets kSixTall = {{0, 1}, {-1, 0}, {-1, 1}, {-2, 0}, {-2, 1}};
  static const Offsets kSixWide = {{0, 1}, {-1, 0}, {-1, 1}, {0, 2}, {-1, 2}};
  static const Offsets kEightTall = {{0, 1}, {-1, 0}, {-1, 1}, {-2, 0}, {-2, 1}, {-3, 0}, {-3, 1}};
  static const Offsets kEightWide = {{0, 1}, {-1, 0}, {-1, 1}, {0, 2}, {-1, 2}, {0, 3}, {-1, 3}};
  static const Offsets kTwelveTall = {{0, 1},  {-1, 0}, {-1, 1}, {-2, 0}, {-2, 1}, {-3, 0},
                                      {-3, 1}, {0, 2},  {-1, 2}, {-2, 2}, {-3, 2}};
  static const Offsets kTwelveWide = {{0, 1},  {-1, 0}, {-1, 1}, {0, 2},  {-1, 2}, {0, 3},
                                      {-1, 3}, {-2, 0}, {-2, 1}, {-2, 2}, {-2, 3}};
  static const Offsets kNone;
  const bool tall = direction == 1;
  const Offsets* offsets = &kNone;
  switch (shape) {
    case 2:
      offsets = tall ? &kTwoTall : &kTwoWide;
      break;
    case 4:
      offsets = &kFour;
      break;
    case 6:
      offsets = tall ? &kSixTall : &kSixWide;
      break;
    case 8:
      offsets = tall ? &kEightTall : &kEightWide;
      break;
    case 12:
      offsets = tall ? &kTwelveTall : &kTwelveWide;
      break;
    default:
      break;
  }
  std::vector<std::array<int, 2>> cells;
  cells.reserve(offsets->size());
  for (const auto& o : *offsets) cells.push_back({row + o[0], col + o[1]});
  return cells;
}

std::array<float, 2> GetImgPostion(int shape, int direction, float s) {
  switch (shape) {
    case 2:
    case 4:
    case 6:
    case 8:
    case 12:
      break;
    default:
      return {0, 0};
  }
  const EditorFootprint f = FootprintOf(shape, direction);
  // The anchor is the top-left cell, so the centre lies half the extra columns to the right and
  // half the extra rows down, which is negative y. Shape 6 with direction 1 and s = 100 gives (50,
  // -100).
  return {float(f.columns - 1) * s / 2, -float(f.rows - 1) * s / 2};
}
