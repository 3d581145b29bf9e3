#pragma once
// Enumerations of the pieces' animations and moves.

// Chooses a piece's speed and landing animation.
enum class AnimationStyle { None = 0, Pelloria = 1, Brisquel = 2, Zestoria = 3 };
// Hard or soft landing.
enum class CandyStyle { Hard = 0, Soft = 1 };
// The direction of a piece's last pipe segment (so spelled).
enum class MoveType { NONE = 0, UP = 1, DOWN = 2, lEFT = 3, RIGHT = 4 };
