// The editor's palettes from the tables: the top slots, the forced drops, the chain marks and
// the entry places.
#include "EditorTest.h"
#include "editor/EditorPalette.h"
#include "foundation/ConfigTable.h"
#include "foundation/DataManager.h"

namespace {

using T = EditorObjType;

class PaletteTest : public EditorTest {};

TEST_F(PaletteTest, TheEightPalettesComeFromTheTables) {
  std::string error;
  const auto palettes = BuildEditorPalettes(data(), &error);
  ASSERT_EQ(error, "");
  ASSERT_EQ(palettes.size(), 8u);
  EXPECT_EQ(EditorPaletteIndex("top"), 6);
  EXPECT_EQ(EditorPaletteIndex("4"), 4);
  EXPECT_EQ(EditorPaletteIndex("nope"), -1);

  const auto& tops = palettes[6].entries;
  ASSERT_EQ(tops.size(), 52u);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(tops[size_t(1 + i)].key, "O");
    EXPECT_EQ(tops[size_t(1 + i)].index, 1 + i);
    EXPECT_EQ(tops[size_t(11 + i)].key, "I");
    EXPECT_EQ(tops[size_t(11 + i)].index, 11 + i);
  }
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(tops[size_t(30 + i)].key, "SZ2");
    EXPECT_EQ(tops[size_t(30 + i)].topIndex, i + 1);
    EXPECT_EQ(tops[size_t(30 + i)].index, 30 + i);
  }
  EXPECT_EQ(tops[21].key, "S");
  EXPECT_EQ(tops[21].index, 21);
  EXPECT_EQ(tops[51].key, "topQC");
  EXPECT_EQ(tops[51].index, 0);
  EXPECT_FLOAT_EQ(tops[9].x, -350 + 100);
  EXPECT_FLOAT_EQ(tops[9].y, 320 - 100);

  // Forced drops: exactly the pieces of "type" 7 to 22.
  for (const ConfigTable::Row& row : data().dDataGameObj) {
    if (row.key().empty()) continue;
    const int type = ConfigTable::ToInt(row["type"]);
    bool offered = false;
    for (const auto& e : palettes[5].entries) offered = offered || e.key == row.key();
    EXPECT_EQ(offered, type >= 7 && type <= 22) << row.key();
  }
  // Candies: every key, the eleventh at (-160, 330).
  ASSERT_GT(palettes[4].entries.size(), 10u);
  EXPECT_FLOAT_EQ(palettes[4].entries[10].x, -160);
  EXPECT_FLOAT_EQ(palettes[4].entries[10].y, 330);
  // Transfer: the pieces with a "type", then the three chain marks.
  const auto& transfer = palettes[2].entries;
  ASSERT_GE(transfer.size(), 3u);
  EXPECT_EQ(transfer[transfer.size() - 3].key, "Q");
  EXPECT_EQ(transfer.back().key, "QC");
  EXPECT_EQ(transfer.back().type, T::TRANSFER2);
  EXPECT_FLOAT_EQ(transfer.back().x, 350);
  // Cell kinds: one row.
  ASSERT_EQ(palettes[0].entries.size(), 5u);
  EXPECT_FLOAT_EQ(palettes[0].entries[4].x, -330 + 400);
  // Every entry paints what it names.
  EditorLevel lv;
  lv.CreateMap(6, 6);
  for (const auto& p : palettes)
    for (const auto& e : p.entries) EXPECT_TRUE(lv.Paint(e.Brush(), 5, 0, data())) << e.key;
}

TEST_F(PaletteTest, ATableErrorStopsTheBuildingThere) {
  data().dDataGameTransfer =
      ConfigTable::Parse("Pipes\nkey,function,resType,type,\nJU,1,1,zero,\n", "Data/GameTransfer");
  std::string error;
  const auto palettes = BuildEditorPalettes(data(), &error);
  EXPECT_NE(error.find("zero"), std::string::npos) << error;
  EXPECT_FALSE(palettes[1].entries.empty());  // ice comes before the transfer pieces
  EXPECT_TRUE(palettes[6].entries.empty());   // tops after
}

}  // namespace
