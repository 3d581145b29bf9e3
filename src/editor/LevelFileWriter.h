#pragma once
// Writes what the level editor holds as one level file, byte for byte in the layout the game's
// own level files have: members in a fixed order, no blanks, a CR LF after every bracket, brace
// and comma except inside a member ("name":"7",) and inside a board row (one row a line).
//
// Root members: "name" (the level text), "Objective" ("levelTpye", "imove", the goal members of
// the level type, "RemainMoveChangeSkill"), "levelMasteryScore1" to "3", "iPandaScore",
// "gemSpawnChance", "board" ("visibleSize", then the layers "ice", "transfer", "sub",
// "barrier", "obj", "top", each the rows from the top one down).
//
// Goal members by level type (editor_text::kLevelTypeOptions):
//   order list   "target" one object a row {key: count}, "targetPeople" {"1": animal, ...}
//   biscuit      "target" [{"CO1": n}], collect floor [{"PDB": n}], ice cream [{"A_1_1": n}],
//   chocolate    [{"CHO": n}]; each with "targetPeople" {"1": "owl"}
//   wolf         "wolfHp", "wolfbout", "wolfskill" {key: n}, "wolftarget" (the picked rows)
//   tiger        "target" one object a row; no "targetPeople"
//
// Nothing is written, with one reason, for: a level text that is not digits with an optional
// "_1" (so the file name cannot leave the editor's folder), a field that is not a decimal
// integer, fewer than one move, an empty goal or spawn list, a goal row without a key, an
// empty grid, a cell without a cell kind, a multi-cell piece reaching outside the grid, or a
// text the game's own level reader refuses.

#include <array>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "editor/EditorLevel.h"

class DataManager;

class LevelFileWriter {
 public:
  struct Output {
    std::string text;      // the whole file
    std::string fileName;  // "lv" + level text + ".txt"
    int playLevel = 0;     // the level number before "_"
    int pandaScore = 0;    // as written ("1" asks for the default 50000)
  };

  // A level text the editor accepts: digits (a number from 1) with an optional "_1". False with
  // the reason otherwise.
  static bool CheckLevelName(std::string_view name, int& level, std::string& error);
  // Builds the file of `level`; the tables give the game's reading check. False with `error`.
  static bool Write(const EditorLevel& level, const DataManager& data, Output& out,
                    std::string& error);
  // The text of a document in the file layout (rows of the board given as strings holding
  // their compact arrays).
  static std::string Layout(const nlohmann::ordered_json& document);
  // Animal name of an editor animal id: 2 dog .. 10 sloth, any other id cow.
  static const char* GetPeopleByID(int id);
  // Level type code written in "levelTpye" for a level-type list position.
  static int LevelTypeCode(int option);

  // The cell strings of one cell ("obj", "top" ...), as the writer makes them; exposed for the
  // tests of the loader's decoding.
  static std::string TopCell(const EditorPiece& top);
};
