/*
 * Looks up belt keys in two constant tables and turns them into neighbouring cells. Next takes a
 * direction from kLooks through Find and lets Step move one cell, while Entry adds a row and
 * column offset from kEntries directly. The tables are separate, so a new key has to be added to
 * both.
 */
#include "board/BeltKeys.h"

namespace {

using O = OrientationType;

// Each further 90 degrees within a shape turns the next cell a quarter counter-clockwise.
constexpr BeltKeys::Look kLooks[] = {
    {"CUR", "static_corner", 0, O::Down},
    {"CUL", "static_corner", 90, O::Right},
    {"CDL", "static_corner", 180, O::Up},
    {"CDR", "static_corner", 270, O::Left},
    {"CUR2", "static_corner2", 0, O::Left},
    {"CUL2", "static_corner2", 90, O::Down},
    {"CDL2", "static_corner2", 180, O::Right},
    {"CDR2", "static_corner2", 270, O::Up},
    {"LVUD", "right", 0, O::Down},
    {"LHLR", "right", 90, O::Right},
    {"LVDU", "right", 180, O::Up},
    {"LHRL", "right", 270, O::Left},
};

// Where a wrapped object enters a start cell, by the start cell's belt key.
struct EntryRule {
  const char* key;
  int dRow;
  int dCol;
};
constexpr EntryRule kEntries[] = {
    {"CDL", 0, 1},   {"CDR", 1, 0},  {"CUL", -1, 0},  {"CUR", 0, -1},
    {"CDL2", 0, 1},  {"CDR2", 1, 0}, {"CUL2", -1, 0}, {"CUR2", 0, -1},
    {"LHLR", 0, -1}, {"LHRL", 0, 1}, {"LVUD", 1, 0},  {"LVDU", -1, 0},
};

}  // namespace

// The result points into the constant table, so it stays valid and is not to be freed.
const BeltKeys::Look* BeltKeys::Find(std::string_view key) {
  for (const Look& l : kLooks)
    if (key == l.key) return &l;
  return nullptr;
}

// Row numbers grow upward, so Up adds 1 to the row. Board limits are not checked: Down from row 0
// gives row -1.
BeltKeys::Cell BeltKeys::Step(OrientationType direction, int row, int col) {
  switch (direction) {
    case O::Up:
      return {row + 1, col};
    case O::Down:
      return {row - 1, col};
    case O::Left:
      return {row, col - 1};
    case O::Right:
      return {row, col + 1};
    case O::NONE:
      break;
  }
  return {row, col};
}

std::optional<BeltKeys::Cell> BeltKeys::Next(std::string_view key, int row, int col) {
  const Look* look = Find(key);
  if (!look) return std::nullopt;
  return Step(look->next, row, col);
}

// For "CUR" at [3, 2] the entry is [3, 1], while Next gives [2, 2].
std::optional<BeltKeys::Cell> BeltKeys::Entry(std::string_view key, int row, int col) {
  for (const EntryRule& e : kEntries)
    if (key == e.key) return Cell{row + e.dRow, col + e.dCol};
  return std::nullopt;
}
