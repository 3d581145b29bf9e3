/*
 * Builds a board from text rows and answers questions about single squares. FromRows splits all
 * the rows first, because the widest one sets the board's width, and then fills the squares
 * through at(), which has no range check. The question methods test InBounds first, so a search
 * may ask about neighbours past the edge.
 */
#include "board/BoardData.h"

#include <algorithm>
#include <sstream>

#include "board/LineScan.h"

// Negative sizes become 0. squares_ is sized from the members, which works because they are
// declared before it.
BoardData::BoardData(int height, int width)
    : height_(height > 0 ? height : 0),
      width_(width > 0 ? width : 0),
      squares_(size_t(height_) * size_t(width_)) {}

BoardData BoardData::FromRows(const std::vector<std::string>& rows) {
  std::vector<std::vector<std::string>> tokens;
  size_t width = 0;
  for (const std::string& row : rows) {
    std::istringstream in(row);
    std::vector<std::string> line;
    for (std::string t; in >> t;) line.push_back(t);
    width = std::max(width, line.size());
    tokens.push_back(std::move(line));
  }
  BoardData board(int(tokens.size()), int(width));
  for (size_t i = 0; i < tokens.size(); ++i) {
    // Row 0 is the bottom: of three text rows, the first becomes row 2 and the last row 0.
    const int row = int(tokens.size() - 1 - i);
    for (size_t j = 0; j < width; ++j) {
      Square& s = board.at(row, int(j));
      if (j >= tokens[i].size()) {
        s.cell = false;
        continue;
      }
      std::string t = tokens[i][j];
      if (t == "#") {
        s.cell = false;
        continue;
      }
      // The top is cut off before the "." test, so "./T" keeps its top and still has no piece.
      if (size_t slash = t.find('/'); slash != std::string::npos) {
        s.topKey = t.substr(slash + 1);
        t = t.substr(0, slash);
      }
      if (t == ".") continue;
      s.pieceKey = t;
      s.candyType = (t.size() == 1 && t[0] >= 'A' && t[0] <= 'F') ? t[0] - 'A' + 1 : 0;
    }
  }
  return board;
}

bool BoardData::HasPiece(int row, int col) const {
  return InBounds(row, col) && !at(row, col).pieceKey.empty();
}

int BoardData::CandyTypeAt(int row, int col) const {
  return InBounds(row, col) ? at(row, col).candyType : 0;
}

// An empty square answers true by default, so HasPiece has to be asked as well.
bool BoardData::PieceFormsLines(int row, int col) const {
  return InBounds(row, col) && at(row, col).formsLines;
}

bool BoardData::HasCell(int row, int col) const {
  return InBounds(row, col) && at(row, col).cell;
}

bool BoardData::LineBlockingTop(int row, int col) const {
  return InBounds(row, col) && LineScan::IsLineBlockingTopKey(at(row, col).topKey);
}
