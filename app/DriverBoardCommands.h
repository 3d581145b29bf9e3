#pragma once
// Driver commands of the board:
//   level N   boots the game (runs the start scene until its first scene is in), then loads
//             level N in the game scene and builds its board; answers the level file, the
//             board size, the number of pieces and frame pieces, where the board container
//             stands and what the camera sees, or {"error": ...} with the load's message.
//   board     the grids of the board on screen as text rows, top row first, tokens separated
//             by one space ("." for none): "cells" (cell kinds), "pieces", "tops", "barriers",
//             "buried" (the buried piece at every cell it covers) and "belts" (transfer keys);
//             and "pieceList", every piece with its row, column, key, CandyType, skillType and
//             state, bottom row first.

void RegisterBoardDriverCommands();
