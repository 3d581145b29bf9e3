#pragma once
// Loading a level into the level editor: the level file is read and checked by the game's own
// reader (LevelFileReader), then the editor's grid, number fields and goal panels are rebuilt
// from it. Nothing of the player's state is touched: no level-start counters, no draw of the
// level variant, no change of the level model.
//
// Cell strings, decoded per layer (row 0 the bottom row, the file's last row):
//   sub       field 0 the cell kind
//   obj       field 0 "@" nothing; a part number (field 2) other than 0 is a covered cell and
//             stays empty; field 1 other than "@" makes the special piece key + "_" + field 1;
//             field 3 other than "@" is the forced drop
//   top       field 0 "@" nothing; the Index from field 1 n: "I" n + 10, "S" 21, "T" 22, "T2"
//             23, "X1" 24, "X2" 25, "bgdj1".."bgdj3" 46..48, any other key n (n + 10 above
//             10, which the writer writes back as n); a rope ("SZ")
//             takes its sides from the four characters of field 2
//   transfer  field 0 "N" nothing; field 1 "1" adds the chain mark "Q", "2" the mark "Z"
//   barrier   field 0 "N" nothing
//   ice       a key whose "Ice" "resType" is 0 ("X") nothing; covered cells (field 1 not "0")
//             stay empty, the piece is held at its anchor
//
// Goal panels: a common level with the single goal "CO1", "A_1_1", "CHO" or "PDB" selects the
// biscuit, ice-cream, chocolate or collect-floor type; any other common level becomes an order
// list with one row a goal (its animal, cow when the file names fewer animals than goals); a
// tiger level fills the tiger list, a wolf level the wolf values and its targets (rows without
// a target are cleared); the spawn colours fill their list.

#include <string>
#include <string_view>

#include "editor/EditorLevel.h"
#include "level/LevelFileReader.h"

class DataManager;

class EditorLevelLoader {
 public:
  // Rebuilds `out` from a level read by LevelFileReader. False with `error` (and `out`
  // unchanged) when a cell cannot be decoded.
  static bool Fill(const LevelFileReader::Content& level, const DataManager& data, EditorLevel& out,
                   std::string& error);
  // Reads `text` (the level file `source`) and fills `out`.
  static bool FillFromText(std::string_view text, const std::string& source,
                           const DataManager& data, EditorLevel& out, std::string& error);
  // The text of level N as the game would read it, without drawing the level variant (an unset
  // "DB_Level_Type" reads as 1): the editor's own file while save-and-play plays it
  // (DataManager::editorPlayFile), else the level's resource. False with `error`.
  static bool LevelText(int level, std::string& text, std::string& source, std::string& error);

  // Index of a top read from a file with pair number n.
  static int TopIndex(const std::string& key, int n);
};
