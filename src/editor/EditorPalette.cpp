/*
 * Turns the configuration tables into lists of brushes with fixed screen places. Most palettes run
 * through FromTable, which filters the rows and lays them out with Place; cell kinds and chain
 * marks get their places by hand, and tops are expanded from a slot table. The palettes are
 * addressed by position, so the names, the types and the numbers used while building must stay in
 * the same order.
 */
#include "editor/EditorPalette.h"

#include <exception>

#include "foundation/ConfigTable.h"
#include "foundation/DataManager.h"

namespace {

using T = EditorObjType;

const char* const kNames[] = {"sub", "ice", "transfer", "barrier", "obj", "drop", "top", "skill"};

// Entry 9, for example, has 9 % 8 = 1 and 9 / 8 = 1, so it lies one step right of and one step
// below the first place.
void Place(EditorPaletteEntry& e, int n, float x0, float y0) {
  e.x = x0 + 100.0f * float(n % 8);
  e.y = y0 - 100.0f * float(n / 8);
}

// Every non-empty key of a table that passes `keep`, as entries of `type`.
template <typename Keep>
void FromTable(EditorPalette& p, const ConfigTable& table, float x0, float y0, Keep keep) {
  // Counts accepted rows, not table rows, so a skipped row leaves no gap in the layout. The type
  // comes from the palette and must be set before this runs.
  int n = 0;
  for (const ConfigTable::Row& row : table) {
    if (row.key().empty() || !keep(row)) continue;
    EditorPaletteEntry e;
    e.type = p.type;
    e.key = row.key();
    Place(e, n++, x0, y0);
    p.entries.push_back(std::move(e));
  }
}

int Type(const ConfigTable::Row& row, const char* column) {
  return ConfigTable::ToInt(row[column]);
}

void Tops(EditorPalette& p, const ConfigTable& table) {
  struct Slot {
    const char* key;
    int first, count;
    bool rope;
  };
  static const Slot kSlots[] = {
      {"Z", 0, 1, false},      {"O", 1, 10, false},     {"I", 11, 10, false},
      {"S", 21, 1, false},     {"T", 22, 1, false},     {"T2", 23, 1, false},
      {"X1", 24, 1, false},    {"X2", 25, 1, false},    {"SZ1", 26, 4, true},
      {"SZ2", 30, 4, true},    {"SZ3", 34, 4, true},    {"SZ4", 38, 4, true},
      {"SZB", 42, 4, true},    {"bgdj1", 46, 1, false}, {"bgdj2", 47, 1, false},
      {"bgdj3", 48, 1, false}, {"topQ", 49, 1, false},  {"topZ", 50, 1, false},
      {"topQC", 51, 1, false},
  };
  for (const ConfigTable::Row& row : table) {
    for (const Slot& s : kSlots) {
      if (row.key() != s.key) continue;
      for (int i = 0; i < s.count; ++i) {
        EditorPaletteEntry e;
        e.type = T::TOP;
        e.key = row.key();
        // The place follows the slot even where the index is 0: "topQ" at slot 49 lands in column
        // 1 of row 6, at (-250, -280). A rope side carries its number from 1 to 4 in topIndex; 0
        // marks a top that is not a rope.
        const int slot = s.first + i;
        e.index = s.first >= 49 ? 0 : slot;
        e.topIndex = s.rope ? i + 1 : 0;
        Place(e, slot, -350, 320);
        p.entries.push_back(std::move(e));
      }
    }
  }
}

}  // namespace

int EditorPaletteIndex(const std::string& name) {
  for (int i = 0; i < 8; ++i)
    if (name == kNames[i] || name == std::to_string(i)) return i;
  return -1;
}

std::vector<EditorPalette> BuildEditorPalettes(const DataManager& data, std::string* error) {
  const T types[] = {T::SUB, T::ICE, T::TRANSFER, T::BARRIER, T::OBJ, T::OBJDROP, T::TOP, T::SKILL};
  std::vector<EditorPalette> palettes(8);
  for (int i = 0; i < 8; ++i) {
    palettes[size_t(i)].name = kNames[i];
    palettes[size_t(i)].type = types[i];
  }
  // The two filters that parse "type" can throw in the middle of a table. Entries already pushed
  // stay in that palette, and the catch below still returns all eight palettes, so callers can
  // index them by layer option.
  auto all = [](const ConfigTable::Row&) { return true; };
  // Built in the editor's order: cell kinds, candies, ice, transfer, floors, tops, specials,
  // forced drops.
  try {
    {
      EditorPalette& p = palettes[0];
      int n = 0;
      for (const ConfigTable::Row& row : data.dDataGameSub) {
        EditorPaletteEntry e;
        e.type = T::SUB;
        e.key = row.key();
        e.x = -330.0f + 100.0f * float(n++);
        e.y = 80;
        p.entries.push_back(std::move(e));
      }
    }
    FromTable(palettes[4], data.dDataGameObj, -360, 430, all);
    FromTable(palettes[1], data.dDataIce, -350, 100, all);
    FromTable(palettes[2], data.dDataGameTransfer, -350, 100,
              [](const ConfigTable::Row& r) { return Type(r, "type") != 0; });
    // These share the transfer palette but carry their own type, TRANSFER2, so an entry's type can
    // differ from its palette's type.
    const std::pair<const char*, float> marks[] = {{"Q", 150}, {"Z", 250}, {"QC", 350}};
    for (const auto& [key, x] : marks) {
      EditorPaletteEntry e;
      e.type = T::TRANSFER2;
      e.key = key;
      e.x = x;
      e.y = -100;
      palettes[2].entries.push_back(std::move(e));
    }
    FromTable(palettes[3], data.dDataGameBarrier, -350, 100, all);
    Tops(palettes[6], data.dDataGameTop);
    FromTable(palettes[7], data.dDataSkill, -350, 100, all);
    // Reads the candy table a second time, keeping the rows whose "type" is 7 to 22, both ends
    // included; the entries get the OBJDROP type of this palette.
    FromTable(palettes[5], data.dDataGameObj, -350, 80, [](const ConfigTable::Row& r) {
      const int type = Type(r, "type");
      return type >= 7 && type <= 22;
    });
  } catch (const std::exception& e) {
    if (error) *error = std::string("The editor's palettes stop at a table error: ") + e.what();
  }
  return palettes;
}
