// The driver's level-load command: what it answers for a good file and for a bad one.
#include <nlohmann/json.hpp>

#include "Driver.h"
#include "DriverLevelCommands.h"
#include "LevelTest.h"
#include "foundation/DataManager.h"

namespace {

// Runs command lines through a real Driver on top of the shared level fixture and compares the
// JSON answers.
class DriverLevelTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    RegisterLevelDriverCommands();
  }
  // Each call uses a new Driver, so what one command leaves for later checks lives in the game's
  // own statics and singletons.
  Driver::Json Ask(const std::string& line) {
    Driver driver(DriverOptions{});
    return driver.Execute(line);
  }
};

TEST_F(DriverLevelTest, LevelLoadAnswersTheModel) {
  Driver::Json answer = Ask("level-load 101");
  // Fatal, with the whole answer as message, so a failed load is not reported as a row of missing
  // fields.
  ASSERT_FALSE(answer.contains("error")) << answer.dump();
  EXPECT_EQ(answer["level"], 101);
  EXPECT_EQ(answer["file"], "Data/level/lv101");
  EXPECT_EQ(answer["name"], "101");
  EXPECT_EQ(answer["kind"], "COMMON");
  EXPECT_EQ(answer["floorTiles"], false);
  EXPECT_EQ(answer["moves"], 20);
  // Whole arrays are compared, so the order of the goals matters as well as their counts.
  EXPECT_EQ(answer["goals"], Driver::Json::parse(
                                 R"([{"key":"A","count":10},{"key":"B","count":12},
                                     {"key":"CO1","count":5}])"));
  EXPECT_EQ(answer["thresholds"], Driver::Json::parse("[1000, 2000, 3000]"));
  EXPECT_EQ(answer["spawn"], Driver::Json::parse(
                                 R"([{"key":"C","weight":1},{"key":"A","weight":2},
                                     {"key":"B","weight":3}])"));
  EXPECT_EQ(answer["size"], Driver::Json::parse(R"({"width": 3, "height": 9})"));
  // Grids as the model holds them: row 0 is the bottom row.
  ASSERT_EQ(answer["grids"]["obj"].size(), 9u);
  // Index 8 is the top one of nine rows; its three strings are the three columns of width 3.
  EXPECT_EQ(answer["grids"]["obj"][8],
            Driver::Json::parse(R"(["@#@#0#G#", "@#@#0#D#", "A#5#0#@#"])"));
  for (const char* layer : {"sub", "top", "obj", "ice", "transfer", "barrier"})
    EXPECT_EQ(answer["grids"][layer].size(), 9u) << layer;
  // The command also changes the shared state: the level is selected and marked as loaded.
  EXPECT_EQ(DataManager::iSelectNowLv, 101);
  EXPECT_TRUE(LevelManager::isNetLoadOver);
}

TEST_F(DriverLevelTest, LevelLoadAnswersTheWolfValues) {
  Driver::Json answer = Ask("level-load 201");
  EXPECT_EQ(answer["kind"], "WOLF");
  EXPECT_EQ(answer["wolfHp"], 30);
  EXPECT_EQ(answer["wolfGoals"][1], Driver::Json::parse(R"({"key":"CO1","count":4})"));
}

TEST_F(DriverLevelTest, LevelLoadAnswersTheError) {
  Driver::Json answer = Ask("level-load 998");
  ASSERT_TRUE(answer.contains("error")) << answer.dump();
  // The message must name the resource path, quotes included.
  EXPECT_NE(answer["error"].get<std::string>().find("\"Data/level/lv998\""), std::string::npos)
      << answer.dump();
  // A missing argument and one that is not a number are answered with an error text. If "error"
  // were absent, indexing would give null and the check would fail.
  EXPECT_TRUE(Ask("level-load")["error"].is_string());
  EXPECT_TRUE(Ask("level-load x")["error"].is_string());
}

}  // namespace
