#pragma once
// The board on screen seen through the questions of the line scans (see LineScan.h): the piece
// grid of CandySpawner, the cell grid of GribSpawner, the tops of TopSpawner and the "remove"
// column of "GameObj". A missing spawner reads as an empty layer.

class CandyObj;

class LiveBoard {
 public:
  LiveBoard();

  int height() const { return height_; }
  int width() const { return width_; }
  CandyObj* PieceAt(int row, int col) const;
  bool HasPiece(int row, int col) const { return PieceAt(row, col) != nullptr; }
  int CandyTypeAt(int row, int col) const;
  bool PieceFormsLines(int row, int col) const;
  bool HasCell(int row, int col) const;
  bool LineBlockingTop(int row, int col) const;

 private:
  int height_ = 0;
  int width_ = 0;
};
