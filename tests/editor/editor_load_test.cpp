// Loading a level into the editor: every cell string decoded, the number fields and goal
// panels filled, the round trip through the writer, and the game's own loader reading what the
// editor wrote.
// GCC 12 reports a false -Wrestrict for short string literals assigned inside lambdas (its
// bug 105329).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
#include <filesystem>
#include <nlohmann/json.hpp>

#include "EditorTest.h"
#include "editor/EditorActions.h"
#include "editor/EditorLevelLoader.h"
#include "editor/EditorTypes.h"
#include "editor/LevelFileWriter.h"
#include "engine/res/Resources.h"
#include "engine/store/Prefs.h"
#include "foundation/DBKey.h"
#include "foundation/DataManager.h"
#include "foundation/FileManager.h"
#include "level/LevelManager.h"

namespace {

using T = EditorObjType;
using Json = nlohmann::ordered_json;

// The tests work on level text in memory: OneCell and RichLevel make the input, Load and Save are
// the two halves of the round trip. Both halves report a failure with EXPECT and still return what
// they have, so a test goes on after a failed load or save.
class EditorLoadTest : public EditorTest {
 protected:
  // A 1 x 1 level whose layers hold the given cell strings.
  static std::string OneCell(const std::string& obj, const std::string& top,
                             const std::string& transfer = "N#0#",
                             const std::string& ice = "X#0#N#") {
    // A complete golden level is cut down rather than written from scratch, so the fields outside
    // the board stay valid for the loader.
    Json doc = Json::parse(Golden("lv7.txt"));
    Json& board = doc["board"];
    board["visibleSize"] = Json::parse(R"({"width":1,"height":1})");
    // Each layer must shrink to the one cell that visibleSize announces. The sub and barrier
    // layers keep the golden level's own corner cell; the other four are overwritten below.
    for (const char* layer : {"ice", "transfer", "sub", "barrier", "obj", "top"})
      board[layer] = Json::array({Json::array({board[layer][0][0]})});
    board["obj"][0][0] = obj;
    board["top"][0][0] = top;
    board["transfer"][0][0] = transfer;
    board["ice"][0][0] = ice;
    return doc.dump();
  }
  EditorLevel Load(const std::string& text) {
    EditorLevel lv;
    std::string error;
    EXPECT_TRUE(EditorLevelLoader::FillFromText(text, "test level", data(), lv, error)) << error;
    return lv;
  }
  std::string Save(const EditorLevel& lv) {
    LevelFileWriter::Output out;
    std::string error;
    EXPECT_TRUE(LevelFileWriter::Write(lv, data(), out, error)) << error;
    return out.text;
  }
  // A level with a piece of every kind: doors, ropes, multi-cell pieces, buried pieces, belts,
  // floors, specials and forced drops, as an order list with animals.
  EditorLevel RichLevel() {
    EditorLevel lv = SmallLevel(7, 6, "120");
    lv.levelType = editor_text::kOrderType;
    // The last field is the animal's id as the panel shows it. The game's loader later reads "3"
    // as the elephant and "10" as the sloth.
    lv.goals.order = {{true, "A", "20", "3"}, {true, "FM", "2", "10"}, {true, "BK1", "4", "1"}};
    lv.goals.spawn = {{true, "A", "5", "1"}, {true, "B", "6", "1"}, {true, "C", "7", "1"}};
    lv.score1 = "100";
    lv.score2 = "200";
    lv.score3 = "300";
    lv.panda = "40000";
    // A multi-cell piece is painted at its anchor, its top left cell, and reaches right and down.
    // Rows count from the bottom, so FM at (6, 0) also covers (5, 1), and the 4 x 2 ice at (3, 0)
    // ends at (2, 3).
    PaintAt(lv, T::OBJ, "FM", 6, 0);
    PaintAt(lv, T::OBJ, "QP", 6, 2);
    PaintAt(lv, T::ICE, "A_4_2", 3, 0);
    PaintAt(lv, T::ICE, "A_1_1", 1, 5);
    PaintAt(lv, T::TOP, "O", 4, 0, 2);
    PaintAt(lv, T::TOP, "I", 4, 5, 12);
    // Two strokes on one cell add up to one rope piece: sides 1 and 4 give the flags 1001. The
    // index of the second stroke stays, so 29 is written as 19.
    PaintAt(lv, T::TOP, "SZ1", 2, 2, 26, 1);
    PaintAt(lv, T::TOP, "SZ1", 2, 2, 29, 4);
    PaintAt(lv, T::TOP, "bgdj2", 2, 3, 47);
    PaintAt(lv, T::TOP, "X1", 2, 4, 24);
    PaintAt(lv, T::TRANSFER, "CUR", 0, 0);
    // The second belt layer holds a mark on top of the belt in the same cell. The file joins the
    // two: Q is written as 1 and Z as 2, so CUL with Z becomes "CUL#2#".
    PaintAt(lv, T::TRANSFER2, "Q", 0, 0);
    PaintAt(lv, T::TRANSFER, "CUL", 0, 1);
    PaintAt(lv, T::TRANSFER2, "Z", 0, 1);
    PaintAt(lv, T::BARRIER, "BK3", 1, 1);
    PaintAt(lv, T::SUB, "N", 0, 5);
    PaintAt(lv, T::SKILL, "E_3", 1, 2);
    PaintAt(lv, T::OBJDROP, "DG", 1, 3);
    PaintAt(lv, T::OBJ, "F", 1, 4);
    // The drop shares its cell with the F painted just before, and the two are written as one
    // string, "F#@#0#DG#".
    lv.drop[1][4] = EditorLevel::MakePiece(T::OBJDROP, "DG", 0, false, data());
    return lv;
  }
};

TEST_F(EditorLoadTest, EveryCellStringIsDecoded) {
  struct Case {
    std::string obj, top, transfer, ice;
    std::optional<std::string> candy;  // key
    bool special;
    std::optional<std::string> drop;
    std::optional<std::string> topKey;
    int topIndex;
    std::array<bool, 4> sides;
    std::optional<std::string> belt, mark, iceKey;
  };
  const std::optional<std::string> none;
  // A candy cell reads key, special, part number, drop, with "@" for nothing. So "B#1#0#@#" is the
  // special B_1, "FM#@#2#@#" is a later part of a piece whose anchor is elsewhere and loads as
  // nothing, and "@#@#0#DG#" is a drop alone. Ice follows the same rule for parts: "A_1_1#1#N#"
  // leaves the cell empty. For the tops, the file's number becomes a palette index again: O#3
  // gives 3, I#3 gives 13 and SZ2#20 gives 30.
  const Case cases[] = {
      {"B#1#0#@#", "@#0#0#", "N#0#", "X#0#N#", "B_1", true, none, none, 0, {}, none, none, none},
      {"FM#@#2#@#", "@#0#0#", "N#0#", "X#0#N#", none, false, none, none, 0, {}, none, none, none},
      {"FM#@#0#@#", "@#0#0#", "N#0#", "X#0#N#", "FM", false, none, none, 0, {}, none, none, none},
      {"@#@#0#DG#", "@#0#0#", "N#0#", "X#0#N#", none, false, "DG", none, 0, {}, none, none, none},
      {"A#@#0#DG#", "@#0#0#", "N#0#", "X#0#N#", "A", false, "DG", none, 0, {}, none, none, none},
      {"@#@#0#@#", "I#3#0000#", "N#0#", "X#0#N#", none, false, none, "I", 13, {}, none, none, none},
      {"@#@#0#@#", "O#3#0000#", "N#0#", "X#0#N#", none, false, none, "O", 3, {}, none, none, none},
      {"@#@#0#@#",
       "S#11#0000#",
       "N#0#",
       "X#0#N#",
       none,
       false,
       none,
       "S",
       21,
       {},
       none,
       none,
       none},
      {"@#@#0#@#",
       "bgdj3#0#0000#",
       "N#0#",
       "X#0#N#",
       none,
       false,
       none,
       "bgdj3",
       48,
       {},
       none,
       none,
       none},
      {"@#@#0#@#",
       "SZ2#20#0110#",
       "N#0#",
       "X#0#N#",
       none,
       false,
       none,
       "SZ2",
       30,
       {false, true, true, false},
       none,
       none,
       none},
      {"@#@#0#@#", "@#0#0#", "JU#1#", "X#0#N#", none, false, none, none, 0, {}, "JU", "Q", none},
      {"@#@#0#@#", "@#0#0#", "JU#2#", "X#0#N#", none, false, none, none, 0, {}, "JU", "Z", none},
      {"@#@#0#@#", "@#0#0#", "JU#0#", "X#0#N#", none, false, none, none, 0, {}, "JU", none, none},
      {"@#@#0#@#",
       "@#0#0#",
       "N#0#",
       "A_1_1#0#N#",
       none,
       false,
       none,
       none,
       0,
       {},
       none,
       none,
       "A_1_1"},
      {"@#@#0#@#",
       "@#0#0#",
       "N#0#",
       "A_1_1#1#N#",
       none,
       false,
       none,
       none,
       0,
       {},
       none,
       none,
       none},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.obj + " " + k.top + " " + k.transfer + " " + k.ice);
    const EditorLevel lv = Load(OneCell(k.obj, k.top, k.transfer, k.ice));
    // Stops here if the grid is not there, because the checks below index cell (0, 0) directly.
    ASSERT_EQ(lv.mRow, 1);
    // Turns an empty cell into an empty optional, so one comparison checks both whether a piece is
    // there and which key it has.
    auto key = [](const std::optional<EditorPiece>& p) {
      return p ? std::optional<std::string>(p->key) : std::nullopt;
    };
    EXPECT_EQ(key(lv.candy[0][0]), k.candy);
    // Only the presence of the special is compared; its key is already covered by the candy check,
    // which expects "B_1".
    EXPECT_EQ(bool(lv.skill[0][0]), k.special);
    EXPECT_EQ(key(lv.drop[0][0]), k.drop);
    EXPECT_EQ(key(lv.top[0][0]), k.topKey);
    // Rows without a top piece list index 0 and no sides merely to fill the struct; those values
    // are not compared.
    if (lv.top[0][0]) {
      EXPECT_EQ(lv.top[0][0]->index, k.topIndex);
      EXPECT_EQ(lv.top[0][0]->sides, k.sides);
    }
    EXPECT_EQ(key(lv.belt[0][0]), k.belt);
    EXPECT_EQ(key(lv.belt2[0][0]), k.mark);
    EXPECT_EQ(key(lv.ice[0][0]), k.iceKey);
  }
}

TEST_F(EditorLoadTest, TheGoalPanelsAndFieldsAreFilled) {
  const EditorLevel rich = RichLevel();
  EditorLevel lv = Load(Save(rich));
  // The name is taken from the level text: Load passes only "test level" as its label, yet the
  // field shows 120.
  EXPECT_EQ(lv.level, "120");
  EXPECT_EQ(lv.move, "25");
  EXPECT_EQ(lv.score3, "300");
  EXPECT_EQ(lv.panda, "40000");
  EXPECT_EQ(lv.levelType, editor_text::kOrderType);
  EXPECT_EQ(lv.goals.order, rich.goals.order);  // animal elephant (2) shows id "3"
  // RichLevel fills three order rows but sets no count, so the loader has to derive it from the
  // rows it reads.
  EXPECT_EQ(lv.goals.orderCount, "3");
  EXPECT_EQ(lv.goals.spawn, rich.goals.spawn);

  struct Case {
    int type;
    std::function<void(EditorLevel&)> set;
    std::function<void(const EditorLevel&)> check;
  };
  // Each case fills the panel of one level type, and its check looks at what the loader put back
  // into that same panel. The order type is already covered by the level loaded above.
  const Case cases[] = {
      {editor_text::kFloorType, [](EditorLevel& l) { l.goals.binggan = "64"; },
       [](const EditorLevel& l) { EXPECT_EQ(l.goals.binggan, "64"); }},
      {editor_text::kBiscuitType, [](EditorLevel& l) { l.goals.binggan = "9"; },
       [](const EditorLevel& l) { EXPECT_EQ(l.goals.binggan, "9"); }},
      {editor_text::kIceCreamType, [](EditorLevel& l) { l.goals.xuegao = "4"; },
       [](const EditorLevel& l) { EXPECT_EQ(l.goals.xuegao, "4"); }},
      {editor_text::kChocolateType, [](EditorLevel& l) { l.goals.qiaokeli = "6"; },
       [](const EditorLevel& l) { EXPECT_EQ(l.goals.qiaokeli, "6"); }},
      {editor_text::kTigerType,
       [](EditorLevel& l) {
         l.goals.tiger = {{true, "C", "8", "1"}, {true, "D", "2", "1"}};
       },
       [](const EditorLevel& l) {
         EXPECT_EQ(l.goals.tiger.size(), 2u);
         EXPECT_EQ(l.goals.tiger[1].key, "D");
         EXPECT_EQ(l.goals.tigerCount, "2");
       }},
      {editor_text::kWolfType,
       [](EditorLevel& l) {
         l.goals.wolfLife = "40";
         // Rows 0 and 2 are chosen with a gap between them. The loaded level closes the gap, which
         // is why the check finds B in row 1 and row 2 unselected.
         l.goals.wolf[0] = {true, "A", "10", "1"};
         l.goals.wolf[2] = {true, "B", "5", "1"};
       },
       [](const EditorLevel& l) {
         EXPECT_EQ(l.goals.wolfLife, "40");
         EXPECT_EQ(l.goals.wolf[0].key, "A");
         EXPECT_EQ(l.goals.wolf[1].key, "B");  // targets fill the rows in file order
         EXPECT_FALSE(l.goals.wolf[2].selected);
       }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(editor_text::kLevelTypeOptions[size_t(k.type)]));
    EditorLevel src = SmallLevel(2, 2);
    src.levelType = k.type;
    k.set(src);
    EditorLevel loaded = lv;  // the panels of the previous load stand
    std::string error;
    ASSERT_TRUE(EditorLevelLoader::FillFromText(Save(src), "t", data(), loaded, error)) << error;
    EXPECT_EQ(loaded.levelType, k.type);
    k.check(loaded);
    // The loaded level started as a copy of the order level, so equal text shows that no leftover
    // of the old panels gets into the file.
    EXPECT_EQ(Save(loaded), Save(src));
  }
}

TEST_F(EditorLoadTest, LoadThenSaveOfAnEditorWrittenFileIsByteIdentical) {
  const std::string first = Save(RichLevel());
  const EditorLevel loaded = Load(first);
  EXPECT_EQ(Save(loaded), first);
  // Pieces are held at their anchors only.
  EXPECT_EQ(loaded.candy[6][0]->key, "FM");
  // Cell (5, 1) is the fourth part of the FM anchored at (6, 0), and (2, 3) below is the last cell
  // of the 4 x 2 ice. The writer has to rebuild both from the anchors, or the text would differ.
  EXPECT_FALSE(loaded.candy[5][1].has_value());
  EXPECT_EQ(loaded.ice[3][0]->key, "A_4_2");
  EXPECT_FALSE(loaded.ice[2][3].has_value());
  EXPECT_EQ(loaded.top[2][2]->sides, (std::array<bool, 4>{true, false, false, true}));
}

TEST_F(EditorLoadTest, TheGamesOwnLoaderReadsTheWrittenFileWithTheSameGrids) {
  EditorLevel rich = RichLevel();
  std::string path, error;
  ASSERT_TRUE(editor_actions::Save(rich, path, error)) << error;
  EXPECT_EQ(path, FileManager::EditorLevelFolder() + "lv120.txt");
  EXPECT_NE(path.find("/Resources/Data/level/"), std::string::npos);
  // Saving also selects the level, so the load further down asks for level 120 without setting it.
  EXPECT_EQ(DataManager::iSelectNowLv, 120);
  // Save-and-play: the level load reads the editor's file for that level only.
  editor_actions::PlayFile(path, 120);
  LevelManager& lm = LevelManager::Instance();
  ASSERT_TRUE(lm.LoadLevelData(false, "")) << lm.loadError;
  EXPECT_EQ(lm.levelFile, path);
  EXPECT_EQ(lm.LevelName, "120");
  // The size is width by height, so the 7 rows and 6 columns of RichLevel turn round to {6, 7}.
  EXPECT_EQ(lm.GribVisibleSize, (LevelManager::Size{6, 7}));
  EXPECT_EQ(lm.iConfigMove, 25);
  EXPECT_EQ(lm.ObjTarget,
            (std::vector<LevelManager::LevelObject>{{"A", 20}, {"FM", 2}, {"BK1", 4}}));
  EXPECT_EQ(lm.ObjTargetPeople[0].value, SpritePeopleType::elephant);
  EXPECT_EQ(lm.ObjTargetPeople[1].value, SpritePeopleType::sloth);
  EXPECT_EQ(lm.gemSpawnChance.size(), 3u);
  EXPECT_EQ(lm.obj[6][0], "FM#@#0#@#");
  // The file, unlike the editor, fills each covered cell and numbers the parts from 0 at the
  // anchor; the bottom right cell of the 2 x 2 FM is part 3.
  EXPECT_EQ(lm.obj[5][1], "FM#@#3#@#");
  EXPECT_EQ(lm.obj[1][2], "E#3#0#@#");
  EXPECT_EQ(lm.obj[1][4], "F#@#0#DG#");
  EXPECT_EQ(lm.top[4][0], "O#2#0000#");
  EXPECT_EQ(lm.top[4][5], "I#2#0000#");
  EXPECT_EQ(lm.top[2][2], "SZ1#19#1001#");
  EXPECT_EQ(lm.ice[2][3], "A_4_2#1#N#");
  EXPECT_EQ(lm.transfer[0][1], "CUL#2#");
  EXPECT_EQ(lm.sub[0][5], "N#@#0#@#");
  EXPECT_EQ(lm.barrier[1][1], "BK3#0#");
  // The editor's grids read back from the model's grids give the same level.
  EditorLevel back = Load(ReadFile(path));
  EXPECT_EQ(back.candy, Load(Save(rich)).candy);

  // Another level, or the file gone from the play list, reads the resource again.
  DataManager::editorPlayFile.clear();
  // The play level is still 120 here; clearing the file path alone is enough to send the loader
  // back to the resource.
  ASSERT_TRUE(lm.LoadLevelData(false, "")) << lm.loadError;
  EXPECT_EQ(lm.levelFile, "Data/level/lv120");
}

TEST_F(EditorLoadTest, ARefusedSaveKeepsTheOldFileAndTheSelectedLevel) {
  EditorLevel lv = SmallLevel(2, 2, "7");
  std::string path, error;
  ASSERT_TRUE(editor_actions::Save(lv, path, error)) << error;
  const std::string before = ReadFile(path);
  // The successful save selected level 7. Moving the selection to 3 makes it visible if a refused
  // save touches it.
  DataManager::iSelectNowLv = 3;
  lv.move = "lots";
  EXPECT_FALSE(editor_actions::Save(lv, path, error));
  EXPECT_EQ(ReadFile(path), before);
  EXPECT_EQ(DataManager::iSelectNowLv, 3);
  // The valid move count is put back so that the name is the only reason left for a refusal. The
  // name starts like a variant of level 1 and then climbs out of the level folder.
  lv.move = "25";
  lv.level = "1_/../../../x";
  EXPECT_FALSE(editor_actions::Save(lv, path, error));
  EXPECT_NE(error.find("not a level name"), std::string::npos);
  EXPECT_EQ(DataManager::iSelectNowLv, 3);
  // Nothing was written anywhere else in the data folder.
  size_t files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(temp() / "data"))
    files += entry.is_regular_file();
  // The data folder starts empty for each test, so the one file is that of the first, accepted
  // save.
  EXPECT_EQ(files, 1u);
}

TEST_F(EditorLoadTest, LoadingALevelLeavesThePlayersStateAlone) {
  // The checks after the load mean something only if the key is absent beforehand.
  ASSERT_FALSE(engine::Prefs::HasKey("DB_Level_Type"));
  EditorLevel lv;
  std::string error;
  ASSERT_TRUE(editor_actions::Load(lv, 50, error)) << error;
  EXPECT_EQ(lv.level, "50");
  EXPECT_EQ(lv.mRow, 9);
  EXPECT_EQ(lv.levelType, editor_text::kFloorType);
  // The selection is the one piece of shared state checked here that a load does change; the
  // stored keys and the net flag stay as they were.
  EXPECT_EQ(DataManager::iSelectNowLv, 50);
  EXPECT_FALSE(engine::Prefs::HasKey("DB_Level_Type"));
  EXPECT_FALSE(engine::Prefs::HasKey(DBKey::Day("FB_levelnum")));
  EXPECT_FALSE(LevelManager::isNetLoadOver);
  // A missing level changes nothing.
  const EditorLevel before = lv;
  // The level already holds level 50, so a failed load that cleared or half filled it would show
  // in the name.
  EXPECT_FALSE(editor_actions::Load(lv, 9999, error));
  EXPECT_NE(error.find("lv9999"), std::string::npos);
  EXPECT_EQ(lv.level, before.level);
  EXPECT_EQ(DataManager::iSelectNowLv, 50);
}

// The number field of a top that is no door, which the editor gives back by the top's kind.
void ClearTopNumbers(Json& doc) {
  for (Json& row : doc["board"]["top"])
    for (Json& cell : row) {
      std::string text = cell.get<std::string>();
      const std::string key = LevelManager::GetTopKeyByID(text);
      // Doors keep their number, because it belongs to the level and must survive the round trip;
      // an empty cell has nothing to clear.
      if (key == "@" || key == "O" || key == "I") continue;
      const size_t a = text.find('#'), b = text.find('#', a + 1);
      // Replaces what stands between the first two separators: in "SZ2#20#0110#" they are at 3 and
      // 6, which gives "SZ2#0#0110#". The side flags stay and are still compared.
      cell = text.substr(0, a + 1) + "0" + text.substr(b);
    }
}

// Every shipped level survives a load into the editor: saving it again gives the same level
// (the same document, with the tutorial flag the editor does not hold and the number fields of
// tops that are no doors left aside).
TEST_F(EditorLoadTest, EveryShippedLevelSurvivesALoadAndASave) {
  int checked = 0;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::string(FRUVELLE_SOURCE_ASSETS) + "/Data/level")) {
    const std::string name = entry.path().stem().string();
    SCOPED_TRACE(name);
    const std::string text = ReadFile(entry.path());
    // A new level for each file, so nothing from the previous one can hide a field the loader
    // missed.
    EditorLevel lv;
    std::string error;
    ASSERT_TRUE(EditorLevelLoader::FillFromText(text, name, data(), lv, error)) << error;
    LevelFileWriter::Output out;
    ASSERT_TRUE(LevelFileWriter::Write(lv, data(), out, error)) << error;
    Json original = Json::parse(text);
    // Removed from the original only. The size check below would fail if the writer put the flag
    // into its own document.
    original.erase("isOpenGuide");
    Json written = Json::parse(out.text);
    ClearTopNumbers(original);
    ClearTopNumbers(written);
    // Comparing key by key ignores the order of the top-level fields, but the dumped text still
    // fixes the order inside each value. A field the writer left out is created as null by the
    // lookup and fails against the original's value.
    for (auto it = original.begin(); it != original.end(); ++it)
      EXPECT_EQ(written[it.key()].dump(), it.value().dump()) << it.key();
    // The loop walks only the original's keys; this finds fields that the writer added.
    EXPECT_EQ(written.size(), original.size());
    ++checked;
  }
  // An empty folder would pass the loop without checking a level, so the count has to show that
  // the shipped set was really read.
  EXPECT_GT(checked, 600);
}

}  // namespace
