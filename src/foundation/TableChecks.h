#pragma once
// Checks the loaded configuration tables against what the game reads from them, so that a
// damaged table stops start-up with one TableError naming the table, the row and the column
// instead of breaking play later: numbers where the game computes with them, within what the
// column can mean (a sprite or kind number, a shape); "Y"/"N" flags; "nextlevel" keys of the
// same table; and what the rules need of the rows they build on (the six plain colours are kinds
// 1 to 6, the plain cell holds a falling piece).
//
// Only what a table holds is checked: a row or column that is missing is left to the readers,
// which report lookups of what is missing.

class DataManager;

void CheckTableColumns(const DataManager& dm);
