/*
 * Works out which border pieces surround the existing cells of a grid and where each one sits
 * relative to its cell. Pieces tests the neighbours of each cell and emits a piece for every
 * pattern that matches; Offset turns the kind, direction and half of a piece into a shift. The two
 * share one convention, with x as the column and y as the row growing upward, so a direction
 * changed in one must change in the other.
 */
#include "board/BoardFrame.h"

const char* Name(CornerType v) {
  switch (v) {
    case CornerType::Interior:
      return "Interior";
    case CornerType::Line:
      return "Line";
    case CornerType::OutSide:
      return "OutSide";
  }
  return "?";
}

const char* Name(CornerDirectionType v) {
  switch (v) {
    case CornerDirectionType::Left:
      return "Left";
    case CornerDirectionType::Top:
      return "Top";
    case CornerDirectionType::Right:
      return "Right";
    case CornerDirectionType::Bot:
      return "Bot";
  }
  return "?";
}

const char* Name(CornerABType v) {
  return v == CornerABType::A ? "A" : "B";
}

// N is also asked about positions just outside the grid, from -1 up to width or height, and must
// answer true there for the outer border to appear. A single cell in a 1 by 1 grid then gives four
// OutSide pieces and nothing else.
std::vector<BoardFrame::Piece> BoardFrame::Pieces(int width, int height, const Missing& N) {
  using K = CornerType;
  using D = CornerDirectionType;
  using H = CornerABType;
  std::vector<Piece> out;
  // Pieces come out column by column, each from the bottom row up.
  for (int x = 0; x < width; ++x) {
    for (int y = 0; y < height; ++y) {
      if (N(x, y)) continue;
      auto add = [&](bool pass, K kind, D dir, H half) {
        if (pass) out.push_back(Piece{y, x, kind, dir, half});
      };
      // Convex corners: the side, the top or bottom and the diagonal all missing.
      add(N(x - 1, y) && N(x, y + 1) && N(x - 1, y + 1), K::OutSide, D::Left, H::A);
      // For OutSide, Left is the top left corner, Top the top right, Right the bottom right and
      // Bot the bottom left.
      add(N(x + 1, y) && N(x, y + 1) && N(x + 1, y + 1), K::OutSide, D::Top, H::A);
      add(N(x - 1, y) && N(x, y - 1) && N(x - 1, y - 1), K::OutSide, D::Bot, H::A);
      add(N(x + 1, y) && N(x, y - 1) && N(x + 1, y - 1), K::OutSide, D::Right, H::A);
      // Edges that run on straight past a corner of the cell: half line pieces.
      add(!N(x + 1, y) && N(x, y + 1) && N(x + 1, y + 1), K::Line, D::Top, H::B);
      // Half A lies toward the lower x or y and half B toward the higher. The diagonal must be
      // missing too, because with a cell there the edge turns and a concave corner takes its
      // place. Two cells side by side share a top edge made of B from the left cell and A from the
      // right one.
      add(!N(x - 1, y) && N(x - 1, y + 1) && N(x, y + 1), K::Line, D::Top, H::A);
      add(!N(x + 1, y) && N(x, y - 1) && N(x + 1, y - 1), K::Line, D::Bot, H::B);
      add(!N(x - 1, y) && N(x - 1, y - 1) && N(x, y - 1), K::Line, D::Bot, H::A);
      add(!N(x, y + 1) && N(x - 1, y) && N(x - 1, y + 1), K::Line, D::Left, H::B);
      add(!N(x, y - 1) && N(x - 1, y - 1) && N(x - 1, y), K::Line, D::Left, H::A);
      add(!N(x, y + 1) && N(x + 1, y) && N(x + 1, y + 1), K::Line, D::Right, H::B);
      add(!N(x, y - 1) && N(x + 1, y - 1) && N(x + 1, y), K::Line, D::Right, H::A);
      // Concave corners, made by the cell whose side neighbour is missing and whose diagonal
      // neighbour at that corner exists.
      add(N(x + 1, y) && !N(x + 1, y - 1), K::Interior, D::Top, H::A);
      // Only side neighbours are tested, not those above or below, so the inner corner of an L
      // gets one piece. With cells at (0, 0), (1, 0) and (1, 1), the last one makes it, as Left.
      add(N(x - 1, y) && !N(x - 1, y - 1), K::Interior, D::Left, H::A);
      add(N(x + 1, y) && !N(x + 1, y + 1), K::Interior, D::Right, H::A);
      add(N(x - 1, y) && !N(x - 1, y + 1), K::Interior, D::Bot, H::A);
    }
  }
  return out;
}

engine::Vector2 BoardFrame::Offset(CornerType kind, CornerDirectionType direction,
                                   CornerABType half, float S) {
  using D = CornerDirectionType;
  // The half matters for Line alone. Interior directions name other corners than OutSide ones: Top
  // is the bottom right here but the top right there.
  switch (kind) {
    case CornerType::Interior:
      switch (direction) {
        case D::Left:
          return {-S, -S};
        case D::Top:
          return {S, -S};
        case D::Right:
          return {S, S};
        case D::Bot:
          return {-S, S};
      }
      break;
    case CornerType::OutSide:
      switch (direction) {
        case D::Left:
          return {-S, S};
        case D::Top:
          return {S, S};
        case D::Right:
          return {S, -S};
        case D::Bot:
          return {-S, -S};
      }
      break;
    case CornerType::Line:
      if (half == CornerABType::A) {
        switch (direction) {
          case D::Left:
            return {-S, -S / 2};
          case D::Top:
            return {-S / 2, S};
          case D::Right:
            return {S, -S / 2};
          case D::Bot:
            return {-S / 2, -S};
        }
      } else {
        switch (direction) {
          case D::Left:
            return {-S, S / 2};
          case D::Top:
            return {S / 2, S};
          case D::Right:
            return {S, S / 2};
          case D::Bot:
            return {S / 2, -S};
        }
      }
      break;
  }
  // Reached only by values outside the enums, which stay at the cell's centre.
  return {0, 0};
}
