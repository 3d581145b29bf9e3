#pragma once
// The belt key vocabulary of the transfer layer: for each of the twelve belt keys the
// animation trigger and rotation of its cell's look, the next cell of its chain (the neighbour
// the belt step walks to, from the chain's start toward its end) and the cell before it (where
// an object that wraps round to the chain's start slides in from). Pipe keys are not belts.

#include <optional>
#include <string_view>

#include "foundation/GameTypes.h"

class BeltKeys {
 public:
  struct Look {
    const char* key;
    const char* trigger;   // "static_corner", "static_corner2" or "right"
    float rotation;        // degrees, counter-clockwise
    OrientationType next;  // the next cell of the chain
  };
  struct Cell {
    int row = 0;
    int col = 0;
    bool operator==(const Cell&) const = default;
  };

  // The look and direction of a belt key; null for every other key (pipes included).
  static const Look* Find(std::string_view key);
  // The neighbour of [row, col] in a direction.
  static Cell Step(OrientationType direction, int row, int col);
  // The next cell of the chain from a belt cell [row, col]; nothing for a non-belt key.
  static std::optional<Cell> Next(std::string_view key, int row, int col);
  // The cell before [row, col] on a belt of that key (the entry of the wrap); nothing for a key
  // outside the belt list.
  static std::optional<Cell> Entry(std::string_view key, int row, int col);
};
