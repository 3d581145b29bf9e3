// Bad level files: each fails the load with one message naming the file, the member and the
// row and cell, and leaves the model, the refill queues and the store as they were.
#include <functional>
#include <nlohmann/json.hpp>

#include "LevelTest.h"
#include "engine/core/Log.h"
#include "engine/store/Prefs.h"
#include "foundation/DBKey.h"
#include "foundation/DataManager.h"

namespace {

using Json = nlohmann::ordered_json;

// What a failed load must not change.
struct Snapshot {
  // Holds copies taken from LevelManager, DataManager and Prefs, so a later load cannot alter a
  // snapshot already taken. To cover another value, add a field here and fill it in Take().
  int level;
  std::string name, file;
  int configMove, nowMove, levelMove, score, stars, m1, m2, m3, panda;
  LevelsType kind;
  std::vector<LevelManager::LevelObject> goals, spawn;
  LevelManager::Size size;
  LevelManager::TextGrid sub, top, obj, ice, transfer, barrier;
  // Address of the parsed document, for comparison only; it is never dereferenced. A load that
  // swapped in a newly parsed document would show here even if the content were equal.
  const void* document;
  // SetUp loads level 2, which fills these two with {"A", "B"} and {"C"}, so a failed load that
  // cleared or rewrote them is visible.
  std::vector<std::string> queue1, queue2;
  int levelsToday;
  // The defaulted comparison covers each field above, and it compiles only while LevelObject, Size
  // and TextGrid can themselves be compared with ==.
  bool operator==(const Snapshot&) const = default;
};

// Reads the current state without changing it. Tests call it before and after a load and compare
// the two results. Some values are static members of LevelManager, the others belong to its single
// instance.
Snapshot Take() {
  const LevelManager& lm = LevelManager::Instance();
  const DataManager& dm = DataManager::Instance();
  // The values are matched to the Snapshot fields by position, not by name. A new field must be
  // inserted at the same place in both lists. One appended to the struct but left out here would
  // be default-filled in both snapshots and would compare equal whatever the load did.
  return {lm.iLevelIndex,
          lm.LevelName,
          lm.levelFile,
          lm.iConfigMove,
          LevelManager::iNowMove,
          LevelManager::ilevelMove,
          LevelManager::LevelScore,
          lm.iStarResult,
          lm.levelMasteryScore1,
          lm.levelMasteryScore2,
          lm.levelMasteryScore3,
          lm.iPandaScore,
          lm.levelTpye,
          lm.ObjTarget,
          lm.gemSpawnChance,
          lm.GribVisibleSize,
          lm.sub,
          lm.top,
          lm.obj,
          lm.ice,
          lm.transfer,
          lm.barrier,
          lm.dJsonData.get(),
          dm.level1,
          dm.level2,
          engine::Prefs::GetInt(DBKey::Day("FB_levelnum"), 0)};
}

// One row of the table in EachBadMemberFailsWithItsPath: a label for failure output, one edit that
// spoils a good level, and the texts the resulting message has to contain.
struct BadCase {
  const char* what;
  // Edits the parsed document in place. It gets a fresh copy per case, so it may erase members
  // freely.
  std::function<void(Json&)> change;
  std::vector<std::string> fragments;  // all must be in the message
};

// Each test starts with level 2 loaded and a score on the board. The two helpers then run a load
// that must fail and check the return value, the message, the unchanged state and the log
// together.
class LevelBadFileTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    // A good level first, with a score, so that "as it was" is visible.
    ASSERT_TRUE(Load(2)) << model().loadError;
    // A successful load sets the score back to 0, so a failed load that reset the counters too
    // early would turn this 150 into 0 and break the snapshot comparison.
    model().AddScore(150);
    // ExpectLoadFails wants exactly one log line, so anything logged while setting up must be gone
    // before the test body starts.
    engine::Log::Clear();
  }

  // Loads `text` as level 120 ("lv120") and checks the failure.
  void ExpectFailure(const std::string& text, const std::vector<std::string>& fragments) {
    // The text must be in place before the load reads it. Repeated calls reuse the same name, so
    // each one replaces the level of the call before.
    WriteLevel("lv120", text);
    ExpectLoadFails(120, fragments);
  }

  // Loads level N from its resource and checks the failure.
  void ExpectLoadFails(int level, const std::vector<std::string>& fragments) {
    // Taken on each call, so several failing loads in one test are each compared with the state
    // just before them.
    const Snapshot before = Take();
    EXPECT_FALSE(Load(level));
    // Kept out of Snapshot because a failed load does change it: a good load leaves it true, a
    // failed one must leave it false.
    EXPECT_FALSE(LevelManager::isNetLoadOver);
    const std::string& message = model().loadError;
    // Each fragment is searched for on its own, so their order in the message is not checked.
    for (const std::string& f : fragments)
      EXPECT_NE(message.find(f), std::string::npos) << "\"" << f << "\" not in: " << message;
    EXPECT_TRUE(Take() == before) << "the model changed";
    // Logged once, as an error.
    std::vector<engine::LogLine> lines = engine::Log::TakeEntries();
    // Calls follow one another within a test, so this count relies on TakeEntries also emptying
    // the log; otherwise the second call would see two lines. It is an ASSERT because lines[0] is
    // read next, and it leaves this helper only, so a loop over cases goes on.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, engine::LogLevel::Error);
    EXPECT_EQ(lines[0].text, message);
  }
};

// Makes its checks directly instead of through ExpectLoadFails, so the log is not examined for
// this case.
TEST_F(LevelBadFileTest, AMissingResourceNamesTheFile) {
  const Snapshot before = Take();
  EXPECT_FALSE(Load(999));
  EXPECT_NE(model().loadError.find("\"Data/level/lv999\""), std::string::npos) << model().loadError;
  EXPECT_TRUE(Take() == before);
  EXPECT_FALSE(LevelManager::isNetLoadOver);
}

TEST_F(LevelBadFileTest, TextThatIsNotAJsonObject) {
  // The object is never closed after its comma, so parsing itself fails and the message has to
  // give the position.
  ExpectFailure("{\"name\": \"120\",", {"\"Data/level/lv120\"", "not valid JSON", "line 1"});
  // This is valid JSON and gets through the parser; it must be turned down by the separate check
  // that the root is an object.
  ExpectFailure("[1, 2]", {"\"Data/level/lv120\"", "one JSON object"});
  // An empty file counts as a parse error, not as a level without members.
  ExpectFailure("", {"\"Data/level/lv120\"", "not valid JSON"});
}

// Applies one edit at a time to the good level lv101, so the expected message can have just one
// cause.
TEST_F(LevelBadFileTest, EachBadMemberFailsWithItsPath) {
  // The indices below depend on the shape of lv101: 9 rows of 3 cells and two goals. Erasing row 8
  // therefore leaves 8 rows, erasing cell 2 leaves 2 cells, and a pushed goal lands at index 2. If
  // that fixture changes, these numbers must follow. The "imove too big" value is 2 to the power
  // 32, which would become 0 if it were cut to 32 bits instead of being range-checked.
  const std::vector<BadCase> cases = {
      // Missing required members.
      {"no name", [](Json& d) { d.erase("name"); }, {"\"name\" is missing"}},
      {"no Objective", [](Json& d) { d.erase("Objective"); }, {"\"Objective\" is missing"}},
      {"no imove",
       [](Json& d) { d["Objective"].erase("imove"); },
       {"\"Objective\".\"imove\" is missing"}},
      {"no levelTpye",
       [](Json& d) { d["Objective"].erase("levelTpye"); },
       {"\"Objective\".\"levelTpye\" is missing"}},
      {"no target",
       [](Json& d) { d["Objective"].erase("target"); },
       {"\"Objective\".\"target\" is missing"}},
      {"no targetPeople",
       [](Json& d) { d["Objective"].erase("targetPeople"); },
       {"\"Objective\".\"targetPeople\" is missing"}},
      {"wolf without wolfbout",
       [](Json& d) {
         // This level type makes the load ask for wolfbout as well. wolfHp is supplied on the next
         // line so that it cannot be the member reported as missing.
         d["Objective"]["levelTpye"] = 3;
         d["Objective"]["wolfHp"] = 5;
       },
       {"\"Objective\".\"wolfbout\" is missing"}},
      {"no second threshold",
       [](Json& d) { d.erase("levelMasteryScore2"); },
       {"\"levelMasteryScore2\" is missing"}},
      {"no spawn list",
       [](Json& d) { d.erase("gemSpawnChance"); },
       {"\"gemSpawnChance\" is missing"}},
      {"no board", [](Json& d) { d.erase("board"); }, {"\"board\" is missing"}},
      {"no visibleSize",
       [](Json& d) { d["board"].erase("visibleSize"); },
       {"\"board\".\"visibleSize\" is missing"}},
      {"no height",
       [](Json& d) { d["board"]["visibleSize"].erase("height"); },
       {"\"board\".\"visibleSize\".\"height\" is missing"}},
      {"no transfer layer",
       [](Json& d) { d["board"].erase("transfer"); },
       {"\"board\".\"transfer\" is missing"}},
      // Wrong JSON types.
      {"name a number", [](Json& d) { d["name"] = 101; }, {"\"name\" must be a text", "101"}},
      {"imove a text",
       [](Json& d) { d["Objective"]["imove"] = "20"; },
       {"\"Objective\".\"imove\" must be an integer", "\"20\""}},
      {"imove a fraction",
       [](Json& d) { d["Objective"]["imove"] = 20.5; },
       {"\"Objective\".\"imove\" must be an integer", "20.5"}},
      {"imove too big",
       [](Json& d) { d["Objective"]["imove"] = 4294967296LL; },
       {"\"Objective\".\"imove\" must be an integer"}},
      {"threshold null",
       [](Json& d) { d["levelMasteryScore3"] = nullptr; },
       {"\"levelMasteryScore3\" must be an integer", "null"}},
      {"Objective an array",
       [](Json& d) { d["Objective"] = Json::array(); },
       {"\"Objective\" must be an object"}},
      {"target an object",
       [](Json& d) { d["Objective"]["target"] = Json::object(); },
       {"\"Objective\".\"target\" must be an array"}},
      {"target element a number",
       [](Json& d) { d["Objective"]["target"].push_back(5); },
       {"\"Objective\".\"target\"[2] must be an object"}},
      {"goal count a text",
       [](Json& d) { d["Objective"]["target"][0]["B"] = "12"; },
       {"\"Objective\".\"target\"[0].\"B\" must be an integer"}},
      {"animal a number",
       [](Json& d) { d["Objective"]["targetPeople"]["2"] = 3; },
       {"\"Objective\".\"targetPeople\".\"2\" must be a text"}},
      {"spawn weight a text",
       [](Json& d) { d["gemSpawnChance"]["A"] = "2"; },
       {"\"gemSpawnChance\".\"A\" must be an integer"}},
      {"empty spawn list",
       [](Json& d) { d["gemSpawnChance"] = Json::object(); },
       {"\"gemSpawnChance\" names no piece key"}},
      {"width a text",
       [](Json& d) { d["board"]["visibleSize"]["width"] = "3"; },
       {"\"board\".\"visibleSize\".\"width\" must be an integer"}},
      {"no rows",
       [](Json& d) { d["board"]["visibleSize"]["height"] = 0; },
       {"\"board\".\"visibleSize\" must give at least one column and one row"}},
      {"board too wide",
       [](Json& d) { d["board"]["visibleSize"]["width"] = 300; },
       {"\"board\".\"visibleSize\" asks for a board of width 300", "at most 12 columns"}},
      {"board too tall",
       [](Json& d) { d["board"]["visibleSize"]["height"] = 13; },
       {"\"board\".\"visibleSize\" asks for a board", "height 13", "12 rows"}},
      {"layer an object",
       [](Json& d) { d["board"]["ice"] = Json::object(); },
       {"\"board\".\"ice\" must be an array"}},
      {"row a text",
       [](Json& d) { d["board"]["barrier"][4] = "N#0#"; },
       {"\"board\".\"barrier\", file row 4 must be an array"}},
      {"cell a bool",
       [](Json& d) { d["board"]["top"][1][2] = true; },
       {"\"board\".\"top\", file row 1, cell 2 must be a cell string"}},
      // Too few rows or cells.
      {"too few rows",
       [](Json& d) { d["board"]["obj"].erase(8); },
       {"\"board\".\"obj\" has 8 rows, fewer than the 9"}},
      {"too few cells",
       [](Json& d) { d["board"]["top"][3].erase(2); },
       {"\"board\".\"top\", file row 3 has 2 cells, fewer than the 3"}},
      // A null cell.
      {"null cell",
       [](Json& d) { d["board"]["obj"][2][1] = nullptr; },
       {"\"board\".\"obj\", file row 2, cell 1 is null"}},
      // Keys that their tables lack.
      {"unknown piece",
       [](Json& d) { d["board"]["obj"][3][0] = "Q#@#0#@#"; },
       {"\"board\".\"obj\", file row 3, cell 0 (\"Q#@#0#@#\")", "\"Q\"", "\"GameObj\""}},
      {"unknown refill key",
       [](Json& d) { d["board"]["obj"][5][2] = "@#@#0#QQ#"; },
       {"file row 5, cell 2", "\"QQ\"", "\"GameObj\""}},
      {"unknown cell kind",
       [](Json& d) { d["board"]["sub"][6][1] = "Y#@#0#@#"; },
       {"\"board\".\"sub\", file row 6, cell 1", "\"Y\"", "\"GameSub\""}},
      {"unknown top",
       [](Json& d) { d["board"]["top"][7][0] = "QT#0#0#"; },
       {"\"board\".\"top\", file row 7, cell 0", "\"QT\"", "\"GameTop\""}},
      {"unknown buried piece",
       [](Json& d) { d["board"]["ice"][0][1] = "B_9#0#N#"; },
       {"\"board\".\"ice\", file row 0, cell 1", "\"B_9\"", "\"Ice\""}},
      {"unknown belt",
       [](Json& d) { d["board"]["transfer"][4][1] = "LQQ#0#"; },
       {"\"board\".\"transfer\", file row 4, cell 1", "\"LQQ\"", "\"GameTransfer\""}},
      {"unknown barrier",
       [](Json& d) { d["board"]["barrier"][8][2] = "CO9#0#"; },
       {"\"board\".\"barrier\", file row 8, cell 2", "\"CO9\"", "\"GameBarrier\""}},
      {"unknown spawn key",
       [](Json& d) { d["gemSpawnChance"]["H"] = 1; },
       {"\"gemSpawnChance\".\"H\"", "\"GameObj\""}},
      {"unknown goal key",
       [](Json& d) { d["Objective"]["target"][1]["XX"] = 3; },
       {"\"Objective\".\"target\"[1].\"XX\"", "goal key \"XX\""}},
      // Cells that the board could not read.
      {"too few fields",
       [](Json& d) { d["board"]["obj"][4][0] = "A#@#"; },
       {"\"board\".\"obj\", file row 4, cell 0 (\"A#@#\") has too few fields"}},
      {"special id not a number",
       [](Json& d) { d["board"]["obj"][4][1] = "A#x#0#@#"; },
       {"file row 4, cell 1", "special id \"x\""}},
      {"part index not a number",
       [](Json& d) { d["board"]["obj"][4][2] = "@#@#a#@#"; },
       {"file row 4, cell 2", "part index \"a\""}},
      {"door without number",
       [](Json& d) { d["board"]["top"][5][0] = "O#x#0000#"; },
       {"\"board\".\"top\", file row 5, cell 0", "door number \"x\""}},
      {"short rope flags",
       [](Json& d) { d["board"]["top"][5][1] = "SZ1#0#10#"; },
       {"\"board\".\"top\", file row 5, cell 1", "rope flags \"10\""}},
  };
  for (const BadCase& c : cases) {
    // All cases fail inside the same helper lines, so this label is what tells them apart in the
    // output.
    SCOPED_TRACE(c.what);
    // Parsed anew for each case so that edits do not pile up. The ordered JSON type keeps the
    // members in file order when the document is written out again.
    Json doc = Json::parse(FixtureText("Data/level/lv101"));
    c.change(doc);
    std::vector<std::string> fragments = c.fragments;
    // The content comes from lv101 but is stored as lv120, so the message must name the file that
    // was loaded.
    fragments.push_back("\"Data/level/lv120\"");
    ExpectFailure(doc.dump(), fragments);
  }
}

// Either edit alone would fail the load. Objective is read before board, so the bad imove must be
// the one reported, and ExpectFailure's log check rules out a second line for the null cell.
TEST_F(LevelBadFileTest, TheFirstFailureInReadingOrderIsReported) {
  Json doc = Json::parse(FixtureText("Data/level/lv101"));
  doc["Objective"]["imove"] = "x";
  doc["board"]["obj"][0][0] = nullptr;
  ExpectFailure(doc.dump(), {"\"Objective\".\"imove\""});
}

TEST_F(LevelBadFileTest, AGivenLevelTextFailsTheSameWay) {
  const Snapshot before = Take();
  // The level number is set by hand because LoadLevelData is called directly here, with the level
  // text as its argument.
  DataManager::iSelectNowLv = 120;
  // The name is present, so the first member found missing is Objective.
  EXPECT_FALSE(model().LoadLevelData(true, "{\"name\": \"x\"}"));
  EXPECT_NE(model().loadError.find("\"Objective\" is missing"), std::string::npos)
      << model().loadError;
  EXPECT_TRUE(Take() == before);
}

// Level 1's own file is good, so these failures come from the refill table alone, and
// ExpectLoadFails is used without writing a level.
TEST_F(LevelBadFileTest, ABrokenRefillTableFailsLevelOneAndKeepsTheQueues) {
  // A gap: rows "1" and "3" make a count of 2, so row "2" is looked for.
  data().dDataLevel1_1 = ConfigTable::Parse("Refills.\ncolumn,col,\n1,A,\n3,B,", "Data/Level1_1");
  // Row "1" is valid and comes before the gap. Filling the queues while reading would leave the
  // first one as {"A"} instead of {"A", "B"}, so the whole table has to be checked before any
  // queue is touched.
  ExpectLoadFails(1, {"\"Data/Level1_1\"", "no row \"2\""});
  // The empty row that a final line feed makes.
  data().dDataLevel1_1 = ConfigTable::Parse("Refills.\ncolumn,col,\n1,A,\n", "Data/Level1_1");
  // The count is 2 again although just one row has a name, so the search for row "2" fails in the
  // same way.
  ExpectLoadFails(1, {"\"Data/Level1_1\"", "no row \"2\""});
  // A key that is not a piece.
  data().dDataLevel1_1 = ConfigTable::Parse("Refills.\ncolumn,col,\n1,A|Q,", "Data/Level1_1");
  // The cell is split at the bar into "A" and "Q". The first is a known piece, so the message must
  // single out the second and its row.
  ExpectLoadFails(1, {"\"Data/Level1_1\"", "row \"1\"", "\"Q\"", "\"GameObj\""});
  // A row without the column.
  data().dDataLevel1_1 = ConfigTable::Parse("Refills.\ncolumn,other,\n1,A,", "Data/Level1_1");
  ExpectLoadFails(1, {"\"Data/Level1_1\"", "no column \"col\""});
}

// There is no resource name to quote for such a number, so the message gives the level number
// instead.
TEST_F(LevelBadFileTest, ALevelBelowOneHasNoFile) {
  const Snapshot before = Take();
  EXPECT_FALSE(Load(0));
  EXPECT_NE(model().loadError.find("Level 0"), std::string::npos) << model().loadError;
  EXPECT_TRUE(Take() == before);
}

// loadError describes the latest load only. A message left over from level 999 would make the good
// load of 101 look failed to code that tests whether the text is empty.
TEST_F(LevelBadFileTest, AGoodLoadAfterABadOneClearsTheMessage) {
  EXPECT_FALSE(Load(999));
  EXPECT_FALSE(model().loadError.empty());
  ASSERT_TRUE(Load(101));
  EXPECT_TRUE(model().loadError.empty());
  // The failed load set this to false, so the good one has to raise it again.
  EXPECT_TRUE(LevelManager::isNetLoadOver);
}

}  // namespace
