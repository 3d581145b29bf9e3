#pragma once
// What the level editor holds of the level being painted, without any scene object: the layer
// grids, the number fields, the level type and the goal panels. The editor scene (LevelEditor)
// draws it; the level file writer reads it; loading a level fills it.
//
// Grids are indexed [row][column], row 0 the bottom row, all mRow x mCol. Each layer grid holds
// at most one piece a cell:
//   cell     the cell kind (a "GameSub" key); every cell holds "X" after CreateMap
//   candy    a candy ("GameObj" key) or a special piece ("skill" key "<candy>_<id>", with the
//            cell's flag in `skill` set)
//   drop     the forced drop of the cell ("GameObj" key)
//   top      the top piece ("GameTop" key, its Index and the four rope sides)
//   barrier  the floor ("GameBarrier" key)
//   belt     the transfer piece ("GameTransfer" key); belt2 its chain mark "Q" or "Z"
//   ice      the buried piece ("Ice" key), held at its anchor (top-left) cell only
//
// Painting follows one table per brush type (Paint): each layer's eraser empties only its own
// layer; a candy and a forced drop replace each other; a special piece replaces the candy and
// keeps the drop; painting a rope side over a rope adds the side to the sides already there.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "editor/EditorTypes.h"

class DataManager;

// One placed piece of one layer.
struct EditorPiece {
  std::string key;
  int index = 0;                // tops: sprite index and door pair source; 0 otherwise
  int shape = 1;                // cells covered (1, 2, 4, 6, 8, 12)
  int direction = 1;            // 1 tall, any other value wide
  std::array<bool, 4> sides{};  // rope sides 1 to 4
  bool operator==(const EditorPiece&) const = default;
};

// The chosen palette entry.
struct EditorBrush {
  EditorObjType type = EditorObjType::NONE;
  std::string key;
  int index = 0;
  int topIndex = 0;  // rope side 1 to 4 the entry adds; 0 otherwise
};

// One row of a goal list (order list, tiger list, spawn colours, the four wolf targets).
struct EditorGoalRow {
  bool selected = false;  // a key was given (by the picker or a load)
  std::string key;
  std::string num = "10";  // count, or spawn weight
  std::string id = "1";    // animal id of an order-list goal, 1 cow .. 10 sloth
  bool operator==(const EditorGoalRow&) const = default;
};

struct EditorGoals {
  std::string orderCount = "1", tigerCount = "1", spawnCount = "5";
  std::vector<EditorGoalRow> order, tiger, spawn;
  std::array<EditorGoalRow, 4> wolf;
  std::string binggan = "10", xuegao = "10", qiaokeli = "10";
  std::string wolfLife = "10", wolfHuihe = "3", wolfSkill = "A", wolfSkillNum = "1";
  bool operator==(const EditorGoals&) const = default;
};

class EditorLevel {
 public:
  using PieceGrid = std::vector<std::vector<std::optional<EditorPiece>>>;

  int mRow = 0, mCol = 0;
  PieceGrid cell, candy, drop, top, barrier, belt, belt2, ice;
  std::vector<std::vector<bool>> skill;

  // The number fields, as typed.
  std::string level = "1", move = "20", score1 = "1000", score2 = "2000", score3 = "3000",
              panda = "50000";
  // Position in the level-type list (kLevelTypeOptions).
  int levelType = 0;
  EditorGoals goals;

  // A fresh grid: every cell kind "X", every other layer empty, no special flag. False (and
  // nothing changed) for a negative size.
  bool CreateMap(int rows, int cols);
  bool Inside(int row, int col) const { return row >= 0 && row < mRow && col >= 0 && col < mCol; }

  // Paints one cell with the brush by the painting table. The tables give the erasers and the
  // pieces' shapes and directions. False when nothing was done (no brush, a cell outside the
  // grid, a key its table lacks).
  bool Paint(const EditorBrush& brush, int row, int col, const DataManager& data);
  // Empties one layer everywhere (the layer-to-clear list): the cell kinds, candies, special
  // flags, forced drops, buried pieces, transfer pieces and chain marks, barriers or tops.
  void Clear(EditorObjType layer);

  // A piece set up for a layer as its placed object is: ice takes shape and direction from
  // "Ice", candies and forced drops (not special pieces) their shape from "GameObj". Throws
  // std::exception for a key or column the table lacks.
  static EditorPiece MakePiece(EditorObjType type, const std::string& key, int index, bool special,
                               const DataManager& data);

  // The goal lists rebuilt with `count` fresh rows (count >= 0).
  static void Rebuild(std::vector<EditorGoalRow>& rows, int count);
};

// Footprint of a multi-cell piece: columns x rows for its shape and direction.
struct EditorFootprint {
  int columns = 1, rows = 1;
};
EditorFootprint FootprintOf(int shape, int direction);
// The covered cells of a piece anchored at (row, col), in the writer's order, as (row, col).
std::vector<std::array<int, 2>> GetPosList(int row, int col, int shape, int direction);
// Local offset (x, y) of the main image that centres it on the footprint (cell size s).
std::array<float, 2> GetImgPostion(int shape, int direction, float s);
