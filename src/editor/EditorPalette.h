#pragma once
// The editor's eight palettes, built from the configuration tables: one entry a table row (tops
// expanded into ten doors of each end and four sides of each rope), in the layer picker's
// order: cell kinds "sub", buried pieces "ice", transfer pieces and chain marks "transfer",
// floors "barrier", candies "obj", forced drops "drop", tops "top", special pieces "skill".
//
// Entries lie 100 units apart, eight a row, from the palette's first place (x0, y0); the
// cell-kind palette is one row from (-330, 80); the chain marks "Q", "Z" and "QC" stand at
// (150, -100), (250, -100) and (350, -100) after the transfer pieces.
//
// Top slots (and the Index of each top entry, the editor's TopSprite number) are given by key,
// whatever the table's row order: "Z" 0, the exits "O" 1 to 10, the entrances "I" 11 to 20,
// "S" "T" "T2" "X1" "X2" 21 to 25, the ropes "SZ1" "SZ2" "SZ3" "SZ4" "SZB" four sides each
// from 26 (TopIndex 1 to 4), "bgdj1" to "bgdj3" 46 to 48, then "topQ", "topZ", "topQC" at
// slots 49 to 51 with Index 0. A top key not named here gets no entry.

#include <string>
#include <vector>

#include "editor/EditorLevel.h"
#include "editor/EditorTypes.h"

class DataManager;

struct EditorPaletteEntry {
  EditorObjType type = EditorObjType::NONE;
  std::string key;
  int index = 0;
  int topIndex = 0;
  float x = 0, y = 0;
  EditorBrush Brush() const { return {type, key, index, topIndex}; }
};

struct EditorPalette {
  std::string name;  // "sub", "ice", ...
  EditorObjType type = EditorObjType::NONE;
  std::vector<EditorPaletteEntry> entries;
};

// The eight palettes. A table cell that is not a number ends the building there with `error`
// set: the palettes built before it stay, the rest are empty.
std::vector<EditorPalette> BuildEditorPalettes(const DataManager& data, std::string* error);
// The palette of a driver name or number ("obj" or "4"); -1 when there is none.
int EditorPaletteIndex(const std::string& name);
