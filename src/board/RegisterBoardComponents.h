#pragma once
// Registers the board's and the obstacles' component types under their names, for the board
// templates. Safe to call again.

void RegisterBoardComponents();
