#pragma once
// Reading the board's configuration tables ("GameObj", "GameSub", "GameTop", "GameBarrier",
// "Ice", "GameTransfer") by row key and column. A key without a row, or a column the row lacks,
// logs one error naming the table, the key and the column (once per table and key) and reads as
// empty text; a number that does not parse logs the same way and reads as the fallback. The
// board then goes on without that picture or rule instead of stopping.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/ConfigTable.h"

class BoardTables {
 public:
  static const ConfigTable& GameObj();
  static const ConfigTable& GameSub();
  static const ConfigTable& GameTop();
  static const ConfigTable& GameBarrier();
  static const ConfigTable& Ice();
  static const ConfigTable& GameTransfer();

  static bool HasRow(const ConfigTable& table, std::string_view key);
  // The text of a cell, "" when the row or column is missing (logged).
  static std::string Text(const ConfigTable& table, std::string_view key, std::string_view column);
  // The integer of a cell, `fallback` when it is missing or not a number (logged).
  static int Int(const ConfigTable& table, std::string_view key, std::string_view column,
                 int fallback = 0);
  // Whether a cell holds "Y" (a missing row or column reads as no, logged).
  static bool Yes(const ConfigTable& table, std::string_view key, std::string_view column);

  // Forgets which faults were logged already.
  static void ResetLog();
  // Changes with every ResetLog: a cache of answers is to be asked again after one, so that
  // faults are logged as they would be without it.
  static uint64_t LogEpoch();
};

// One "Y" column of a board table asked by key many times a frame (a piece's "iscanmovedown",
// a top's "downmove"): the answer of BoardTables::Yes, kept per key while the table has the
// contents it was read from and the fault log is not reset, so a key is asked of the table,
// and a missing row logged, exactly as often as without it.
class BoardFlag {
 public:
  BoardFlag(const ConfigTable& (*table)(), const char* column) : table_(table), column_(column) {}
  bool operator()(std::string_view key);

 private:
  struct Answer {
    std::string key;
    bool yes = false;
  };
  const ConfigTable& (*table_)();
  const char* column_;
  std::shared_ptr<const ConfigTable::Header> header_;  // held: its memory is not reused
  uint64_t logEpoch_ = 0;
  std::vector<Answer> answers_;  // in the order first asked; a level uses a few keys
};
