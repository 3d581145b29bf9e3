// The level file writer: the file byte for byte, the cell strings of every layer, the goal
// members of every level type, and what it refuses to write.
// GCC 12 reports a false -Wrestrict for short string literals assigned inside lambdas (its
// bug 105329).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
#include <nlohmann/json.hpp>

#include "EditorTest.h"
#include "editor/EditorTypes.h"
#include "editor/LevelFileWriter.h"
#include "foundation/DataManager.h"

namespace {

using T = EditorObjType;
using Json = nlohmann::ordered_json;

// Runs small levels through LevelFileWriter and checks the text, file name and numbers it returns,
// or the message it refuses with. Tests start from a valid SmallLevel, change it by painting or by
// setting fields, then read the written text back as JSON. Rows are counted from the bottom in the
// editor and from the top in the file, so lookups turn the row index over.
class LevelFileWriterTest : public EditorTest {
 protected:
  std::string Write(const EditorLevel& lv) {
    LevelFileWriter::Output out;
    std::string error;
    // A failed write is recorded but does not stop here; the text is still returned, and parsing
    // an empty one in Document throws.
    EXPECT_TRUE(LevelFileWriter::Write(lv, data(), out, error)) << error;
    return out.text;
  }
  // The document of a written file (the layout is plain JSON).
  Json Document(const EditorLevel& lv) { return Json::parse(Write(lv)); }
  // The cell string of one layer at editor (row, col).
  std::string CellOf(const EditorLevel& lv, const char* layer, int row, int col) {
    const Json doc = Document(lv);
    return doc["board"][layer][size_t(lv.mRow - 1 - row)][size_t(col)].get<std::string>();
  }
  std::string Refusal(const EditorLevel& lv) {
    LevelFileWriter::Output out;
    std::string error;
    EXPECT_FALSE(LevelFileWriter::Write(lv, data(), out, error));
    // A refusal must also leave no partial text in the output, so a caller has nothing to save by
    // mistake.
    EXPECT_TRUE(out.text.empty());
    return error;
  }
};

TEST_F(LevelFileWriterTest, ATwoByTwoBiscuitLevelIsWrittenByteForByte) {
  EditorLevel lv = SmallLevel(2, 2, "7");
  PaintAt(lv, T::OBJ, "A", 1, 0);
  PaintAt(lv, T::SKILL, "B_1", 0, 1);
  PaintAt(lv, T::BARRIER, "CO1", 0, 0);
  LevelFileWriter::Output out;
  std::string error;
  ASSERT_TRUE(LevelFileWriter::Write(lv, data(), out, error)) << error;
  // Compares raw text because a parsed comparison would miss changes in spacing and line breaks.
  EXPECT_EQ(out.text, Golden("lv7.txt"));
  EXPECT_EQ(out.fileName, "lv7.txt");
  EXPECT_EQ(out.playLevel, 7);
}

TEST_F(LevelFileWriterTest, CellStringsOfEveryLayer) {
  EditorLevel lv = SmallLevel(6, 4);
  PaintAt(lv, T::OBJ, "A", 0, 0);
  PaintAt(lv, T::OBJDROP, "DG", 0, 1);
  PaintAt(lv, T::OBJ, "C", 0, 2);
  PaintAt(lv, T::SKILL, "D_7", 1, 0);
  PaintAt(lv, T::OBJDROP, "DG", 1, 1);
  // Painting a special keeps the drop already there, so this cell really holds both and the writer
  // has to choose.
  PaintAt(lv, T::SKILL, "B_1", 1, 1);  // a special and a drop: only the special is written
  PaintAt(lv, T::TOP, "O", 2, 0, 3);
  PaintAt(lv, T::TOP, "I", 2, 1, 13);
  PaintAt(lv, T::TOP, "S", 2, 2, 21);
  PaintAt(lv, T::TOP, "SZ3", 2, 3, 34, 1);
  // The second rope joins the first on the same cell: the newer index 36 stays, with sides 1 and 3
  // both set.
  PaintAt(lv, T::TOP, "SZ3", 2, 3, 36, 3);
  PaintAt(lv, T::TRANSFER, "JU", 3, 0);
  PaintAt(lv, T::TRANSFER2, "Q", 3, 0);
  PaintAt(lv, T::TRANSFER, "JD", 3, 1);
  PaintAt(lv, T::TRANSFER2, "Z", 3, 1);
  PaintAt(lv, T::TRANSFER2, "Z", 3, 2);  // a mark alone is not written
  PaintAt(lv, T::BARRIER, "BK2", 3, 3);
  PaintAt(lv, T::SUB, "W", 4, 3);
  // A candy with a drop (painting one removes the other, a loaded file has both).
  lv.drop[0][2] = EditorLevel::MakePiece(T::OBJDROP, "DG", 0, false, data());

  const Json doc = Document(lv);
  auto cell = [&](const char* layer, int r, int c) {
    // Editor row 0 of this six-row grid is file row 6 - 1 - 0 = 5, the last one.
    return doc["board"][layer][size_t(lv.mRow - 1 - r)][size_t(c)].get<std::string>();
  };
  // The fields are the candy key, the special's number, the part of a multi-cell piece and the
  // forced drop; "@" stands for an absent one.
  EXPECT_EQ(cell("obj", 0, 0), "A#@#0#@#");
  EXPECT_EQ(cell("obj", 0, 1), "@#@#0#DG#");
  EXPECT_EQ(cell("obj", 0, 2), "C#@#0#DG#");
  EXPECT_EQ(cell("obj", 0, 3), "@#@#0#@#");
  // A special's table key is split at the underscore: "D_7" becomes candy D with number 7.
  EXPECT_EQ(cell("obj", 1, 0), "D#7#0#@#");
  EXPECT_EQ(cell("obj", 1, 1), "B#1#0#@#");
  EXPECT_EQ(cell("top", 2, 0), "O#3#0000#");
  // The index is written ten lower for this door, 13 - 10 = 3, and likewise 21 gives 11 and 36
  // gives 26 below, while the "O" door above keeps its 3.
  EXPECT_EQ(cell("top", 2, 1), "I#3#0000#");
  EXPECT_EQ(cell("top", 2, 2), "S#11#0000#");
  // The four digits are sides 1 to 4 in order, so sides 1 and 3 give 1010.
  EXPECT_EQ(cell("top", 2, 3), "SZ3#26#1010#");
  EXPECT_EQ(cell("top", 0, 0), "@#0#0#");
  // The number is the chain mark on the pipe: Q is written as 1 and Z as 2.
  EXPECT_EQ(cell("transfer", 3, 0), "JU#1#");
  EXPECT_EQ(cell("transfer", 3, 1), "JD#2#");
  EXPECT_EQ(cell("transfer", 3, 2), "N#0#");
  EXPECT_EQ(cell("barrier", 3, 3), "BK2#0#");
  EXPECT_EQ(cell("barrier", 0, 0), "N#0#");
  EXPECT_EQ(cell("sub", 4, 3), "W#@#0#@#");
  EXPECT_EQ(cell("ice", 0, 0), "X#0#N#");
  // The first row of every layer is the top editor row.
  EXPECT_EQ(doc["board"]["sub"][0][3].get<std::string>(), "X#@#0#@#");
  // Editor row 4 lands in file row 6 - 1 - 4 = 1.
  EXPECT_EQ(doc["board"]["sub"][1][3].get<std::string>(), "W#@#0#@#");
  EXPECT_EQ(doc["board"]["visibleSize"], Json::parse(R"({"width":4,"height":6})"));
}

TEST_F(LevelFileWriterTest, MultiCellPiecesWriteTheirCoveredCells) {
  EditorLevel lv = SmallLevel(6, 4);
  // The candy stays in its own layer under the machine, so the writer must let the covered cell
  // win over what is stored there.
  PaintAt(lv, T::OBJ, "A", 4, 3);  // overwritten by the machine's part
  PaintAt(lv, T::OBJ, "FM", 5, 2);
  PaintAt(lv, T::ICE, "A_3_2", 3, 0);  // shape 6, wide
  const Json doc = Document(lv);
  auto cell = [&](const char* layer, int r, int c) {
    return doc["board"][layer][size_t(lv.mRow - 1 - r)][size_t(c)].get<std::string>();
  };
  // The machine is 2 by 2 with its anchor at the top left. Parts count 0 at the anchor, 1 to the
  // right, 2 below and 3 diagonally, each cell repeating the key.
  EXPECT_EQ(cell("obj", 5, 2), "FM#@#0#@#");
  EXPECT_EQ(cell("obj", 5, 3), "FM#@#1#@#");
  EXPECT_EQ(cell("obj", 4, 2), "FM#@#2#@#");
  EXPECT_EQ(cell("obj", 4, 3), "FM#@#3#@#");
  EXPECT_EQ(cell("ice", 3, 0), "A_3_2#0#N#");
  // Ice does not number its parts: each of the five covered cells of this 3 by 2 piece holds 1,
  // and only the anchor holds 0.
  for (auto [r, c] : std::vector<std::pair<int, int>>{{3, 1}, {2, 0}, {2, 1}, {3, 2}, {2, 2}})
    EXPECT_EQ(cell("ice", r, c), "A_3_2#1#N#") << r << "," << c;
  EXPECT_EQ(cell("ice", 3, 3), "X#0#N#");
}

TEST_F(LevelFileWriterTest, GoalMembersFollowTheLevelType) {
  namespace t = editor_text;
  // One level serves all cases with the goals of several types filled in together, so each case
  // also shows that the other types' goals stay out of the file.
  EditorLevel lv = SmallLevel(2, 2);
  struct Case {
    int type;
    // The code in the file is not the editor's type: biscuit, ice cream, chocolate and order
    // levels all share code 1.
    int code;
    const char* goals;  // the members between "imove" and "RemainMoveChangeSkill"
  };
  const Case cases[] = {
      {t::kBiscuitType, 1, R"({"target":[{"CO1":12}],"targetPeople":{"1":"owl"}})"},
      {t::kFloorType, 4, R"({"target":[{"PDB":12}],"targetPeople":{"1":"owl"}})"},
      {t::kIceCreamType, 1, R"({"target":[{"A_1_1":7}],"targetPeople":{"1":"owl"}})"},
      {t::kChocolateType, 1, R"({"target":[{"CHO":8}],"targetPeople":{"1":"owl"}})"},
      {t::kOrderType, 1,
       R"({"target":[{"A":20},{"CO1":5}],"targetPeople":{"1":"elephant","2":"cow"}})"},
      {t::kTigerType, 2, R"({"target":[{"B":9}]})"},
      {t::kWolfType, 3,
       R"({"wolfHp":30,"wolfbout":4,"wolfskill":{"A":2},"wolftarget":{"B":5,"D":6}})"},
  };
  lv.goals.xuegao = "7";
  lv.goals.qiaokeli = "8";
  // The last field is an animal id: 3 is written as elephant and 1 as cow, under "1" and "2" for
  // the row's place in the list.
  lv.goals.order = {{true, "A", "20", "3"}, {true, "CO1", "5", "1"}};
  lv.goals.tiger = {{true, "B", "9", "1"}};
  lv.goals.wolfLife = "30";
  lv.goals.wolfHuihe = "4";
  lv.goals.wolfSkill = "A";
  lv.goals.wolfSkillNum = "2";
  lv.goals.wolf[1] = {true, "B", "5", "1"};
  // Only rows 1 and 3 are set here, so the wolf targets must come out as B and D with no entry for
  // the gaps.
  lv.goals.wolf[3] = {true, "D", "6", "1"};
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(t::kLevelTypeOptions[size_t(k.type)]));
    lv.levelType = k.type;
    const Json doc = Document(lv);
    // This is a copy, so the shared members can be erased until only the goal members are left to
    // compare.
    Json objective = doc["Objective"];
    EXPECT_EQ(objective["levelTpye"], k.code);
    EXPECT_EQ(objective["imove"], 25);
    std::vector<std::string> keys;
    for (auto it = objective.begin(); it != objective.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys.front(), "levelTpye");
    EXPECT_EQ(keys.back(), "RemainMoveChangeSkill");
    objective.erase("levelTpye");
    objective.erase("imove");
    objective.erase("RemainMoveChangeSkill");
    // Both sides are ordered JSON, so comparing the dumps also checks the order of the members.
    EXPECT_EQ(objective.dump(), Json::parse(k.goals).dump());
  }
}

TEST_F(LevelFileWriterTest, SpawnColoursPandaScoreAndNames) {
  EditorLevel lv = SmallLevel(1, 3, "12_1");
  // Colour A appears twice: the later row replaces the value, 10 becoming 3, but A keeps its first
  // place before C.
  lv.goals.spawn = {{true, "A", "10", "1"}, {true, "C", "4", "1"}, {true, "A", "3", "1"}};
  lv.panda = "1";
  LevelFileWriter::Output out;
  std::string error;
  ASSERT_TRUE(LevelFileWriter::Write(lv, data(), out, error)) << error;
  const Json doc = Json::parse(out.text);
  EXPECT_EQ(doc["gemSpawnChance"].dump(), R"({"A":3,"C":4})");
  // A panda setting of "1" is written as 50000, while "2" further down is written as the plain
  // number 2.
  EXPECT_EQ(doc["iPandaScore"], 50000);
  EXPECT_EQ(out.pandaScore, 50000);
  EXPECT_EQ(doc["name"], "12_1");
  EXPECT_EQ(out.fileName, "lv12_1.txt");
  // The variant suffix stays in the name and the file name but is dropped from the level number to
  // play.
  EXPECT_EQ(out.playLevel, 12);
  EXPECT_EQ(doc["board"]["obj"].size(), 1u);  // a 1 x N grid writes one row
  lv.panda = "2";
  EXPECT_EQ(Document(lv)["iPandaScore"], 2);
}

TEST_F(LevelFileWriterTest, RefusesWhatTheGameCouldNotPlayOrThatLeavesTheFolder) {
  struct Case {
    const char* what;
    // Makes the one change that should cause the refusal, on a level that is otherwise valid.
    std::function<void(EditorLevel&)> change;
    const char* reason;  // part of the message
  };
  const Case cases[] = {
      {"a path in the level name", [](EditorLevel& l) { l.level = "1_/../../../x"; },
       "not a level name"},
      {"a folder in the level name", [](EditorLevel& l) { l.level = "../7"; }, "not a level name"},
      {"level 0", [](EditorLevel& l) { l.level = "0"; }, "not a level name"},
      {"a variant other than _1", [](EditorLevel& l) { l.level = "7_2"; }, "not a level name"},
      {"an empty level name", [](EditorLevel& l) { l.level = ""; }, "not a level name"},
      {"a move count that is no number", [](EditorLevel& l) { l.move = "ten"; }, "move count"},
      {"no moves", [](EditorLevel& l) { l.move = "0"; }, "at least 1"},
      {"a star score that is no number", [](EditorLevel& l) { l.score2 = "x"; }, "star score 2"},
      {"an empty order list",
       [](EditorLevel& l) {
         l.levelType = editor_text::kOrderType;
         l.goals.order.clear();
       },
       "no goal"},
      {"an order row without a key",
       [](EditorLevel& l) {
         l.levelType = editor_text::kOrderType;
         // A default row must stop the write, not be skipped as if the list were shorter.
         l.goals.order = {EditorGoalRow{}};
       },
       "no goal key"},
      {"a bad animal id",
       [](EditorLevel& l) {
         l.levelType = editor_text::kOrderType;
         // This field takes an id such as "1"; the animal's name is refused although the file
         // itself contains names.
         l.goals.order = {{true, "A", "3", "cow"}};
       },
       "animal id"},
      {"a wolf level without a target",
       [](EditorLevel& l) { l.levelType = editor_text::kWolfType; }, "no target"},
      {"an empty tiger list", [](EditorLevel& l) { l.levelType = editor_text::kTigerType; },
       "no goal"},
      {"no spawn colour", [](EditorLevel& l) { l.goals.spawn.clear(); }, "spawn colour"},
      {"a goal key the game lacks",
       [](EditorLevel& l) {
         l.levelType = editor_text::kTigerType;
         // The key is well formed but names no piece, unlike the quoted key below, which fails as
         // a key.
         l.goals.tiger = {{true, "NOPE", "3", "1"}};
       },
       "could not read"},
      {"a key with a quote",
       [](EditorLevel& l) {
         l.goals.spawn = {{true, "A\"", "3", "1"}};
       },
       "not a table key"},
      {"a cell without a kind", [](EditorLevel& l) { l.cell[1][2].reset(); },
       "row 1, column 2 has no cell kind"},
      {"a machine off the grid",
       [](EditorLevel& l) {
         // The piece is put straight into the layer. From row 0, column 2 a 2 by 2 machine would
         // need row -1 and column 3 of a 3 by 3 grid.
         l.candy[0][2] = EditorLevel::MakePiece(T::OBJ, "FM", 0, false, data());
       },
       "reaches outside the grid"},
      {"ice off the grid",
       [](EditorLevel& l) {
         l.ice[2][2] = EditorLevel::MakePiece(T::ICE, "A_1_2", 0, false, data());
       },
       "reaches outside the grid"},
      {"an empty grid", [](EditorLevel& l) { l.CreateMap(0, 0); }, "grid is empty"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // A fresh level for each case keeps one case's damage from causing the next refusal.
    EditorLevel lv = SmallLevel(3, 3);
    k.change(lv);
    const std::string error = Refusal(lv);
    // Matching part of the message shows that the write failed for the intended reason and not for
    // some other one.
    EXPECT_NE(error.find(k.reason), std::string::npos) << error;
  }
}

}  // namespace
