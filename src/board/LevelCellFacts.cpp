#include "board/LevelCellFacts.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "board/BoardTables.h"
#include "foundation/ConfigTable.h"
#include "level/LevelManager.h"

namespace {

using Header = std::shared_ptr<const ConfigTable::Header>;

// The answers of one layer read against one table, one byte per cell (0: not asked yet).
// Shares of the tables' headers are held, so a table read before cannot be mistaken for a new
// one that happens to reuse its memory.
struct LayerAnswers {
  uint64_t layers = ~uint64_t(0);
  uint64_t logEpoch = 0;
  Header table;
  size_t width = 0;
  std::vector<uint8_t> cells;  // row-major over the layer's rows and its longest row
  bool anyKey = false;         // some cell's field 0 is neither "" nor "N" (no pipe or belt)

  // The cell's byte, emptied first when the layer, the table or the log epoch moved on;
  // nullptr outside the layer.
  uint8_t* At(const LevelManager::TextGrid& layer, uint64_t version, const Header& now, int row,
              int col) {
    if (version != layers || now != table || BoardTables::LogEpoch() != logEpoch) {
      layers = version;
      table = now;
      logEpoch = BoardTables::LogEpoch();
      width = 0;
      for (const auto& line : layer) width = std::max(width, line.size());
      cells.assign(layer.size() * width, 0);
      anyKey = false;
      for (size_t r = 0; r < layer.size() && !anyKey; ++r)
        for (size_t c = 0; c < layer[r].size() && !anyKey; ++c) {
          const std::string_view key = LevelManager::LayerField(layer, int(r), int(c), 0);
          anyKey = !key.empty() && key != "N";
        }
    }
    if (row < 0 || col < 0 || size_t(row) >= layer.size() ||
        size_t(col) >= layer[size_t(row)].size())
      return nullptr;
    return &cells[size_t(row) * width + size_t(col)];
  }
};

bool ReadKindLetsDown(int row, int col) {
  const std::string_view kind = LevelManager::LayerField(LevelManager::Instance().sub, row, col, 0);
  return !kind.empty() && BoardTables::Yes(BoardTables::GameSub(), kind, "ismovedown");
}

// 1 "", 2 "1", 3 "2", 4 another text.
uint8_t Code(std::string_view text) {
  if (text.empty()) return 1;
  if (text == "1") return 2;
  if (text == "2") return 3;
  return 4;
}
std::string_view Text(uint8_t code) {
  return code == 2 ? "1" : code == 3 ? "2" : "";
}

uint8_t ReadTransferFunction(int row, int col) {
  // Most cells have no transfer: their key ("" or "N") is read in place first.
  const std::string_view key =
      LevelManager::LayerField(LevelManager::Instance().transfer, row, col, 0);
  if (key.empty() || key == "N") return 1;
  return Code(BoardTables::Text(BoardTables::GameTransfer(), key, "function"));
}

LayerAnswers& Kinds() {
  static LayerAnswers answers;
  return answers;
}
// Low nibble: the function's code; high nibble: the marker's code.
LayerAnswers& Transfers() {
  static LayerAnswers answers;
  return answers;
}

LayerAnswers& CurrentTransfers() {
  const LevelManager& lm = LevelManager::Instance();
  LayerAnswers& answers = Transfers();
  answers.At(lm.transfer, lm.layersVersion(), BoardTables::GameTransfer().header(), 0, 0);
  return answers;
}

uint8_t TransferByte(int row, int col) {
  const LevelManager& lm = LevelManager::Instance();
  uint8_t* cell = Transfers().At(lm.transfer, lm.layersVersion(),
                                 BoardTables::GameTransfer().header(), row, col);
  const auto read = [&] {
    return uint8_t(ReadTransferFunction(row, col) |
                   Code(LevelManager::LayerField(lm.transfer, row, col, 1)) << 4);
  };
  if (!cell) return read();
  if (*cell == 0) *cell = read();
  return *cell;
}

}  // namespace

bool LevelCellFacts::KindLetsDown(int row, int col) {
  const LevelManager& lm = LevelManager::Instance();
  uint8_t* cell = Kinds().At(lm.sub, lm.layersVersion(), BoardTables::GameSub().header(), row, col);
  if (!cell) return ReadKindLetsDown(row, col);
  if (*cell == 0) *cell = ReadKindLetsDown(row, col) ? 2 : 1;
  return *cell == 2;
}

std::string_view LevelCellFacts::TransferFunction(int row, int col) {
  return Text(TransferByte(row, col) & 0x0f);
}

std::string_view LevelCellFacts::TransferMark(int row, int col) {
  return Text(TransferByte(row, col) >> 4);
}

bool LevelCellFacts::AnyTransfer() {
  return CurrentTransfers().anyKey;
}
