#pragma once
// What gravity asks of the level's layers for a cell on every drop pass: whether its cell kind
// lets pieces down ("GameSub" "ismovedown" of "sub" field 0) and its transfer ("GameTransfer"
// "function" of "transfer" field 0, and the marker of field 1). The layers change only when a
// level loads and the tables only when they are replaced, so each cell's answer is read once,
// the first time it is asked (a key without a table row is logged then, as a direct read logs
// it), and asked again after a level load, a new table or BoardTables::ResetLog. Positions
// outside the layers are read directly.

#include <string_view>

class LevelCellFacts {
 public:
  // A cell's kind is known and its "ismovedown" reads "Y".
  static bool KindLetsDown(int row, int col);
  // The transfer "function" of a cell: "1" pipe, "2" belt, "" none (or another text).
  static std::string_view TransferFunction(int row, int col);
  // The marker of a cell's transfer (field 1): "1", "2", or "" for none or another text.
  static std::string_view TransferMark(int row, int col);
  // Some cell of the level's transfer layer holds a pipe or belt key (field 0 neither "" nor
  // "N"); when none does, every TransferFunction reads "".
  static bool AnyTransfer();
};
