#pragma once
// The kinds of the board frame's pieces.

// What a frame piece draws: a concave corner, half of a straight edge, or a convex corner.
enum class CornerType { Interior = 0, Line = 1, OutSide = 2 };
// Which picture of its kind a frame piece shows (the side of its point where the board is
// missing), and the index into the kind's sprite array.
enum class CornerDirectionType { Left = 0, Top = 1, Right = 2, Bot = 3 };
// For line pieces: A the lower or left half of an edge, B the upper or right half.
enum class CornerABType { A = 0, B = 1 };

const char* Name(CornerType v);
const char* Name(CornerDirectionType v);
const char* Name(CornerABType v);
