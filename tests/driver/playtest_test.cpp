// The playtest's options, level lists, per-level summary and reports (the games themselves are
// played by the Play.CampaignSample ctest, one process each).
#include "Playtest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(Playtest, LevelListsTakeRangesAndSingleLevelsAndRefuseTheRest) {
  struct Case {
    const char* text;
    std::vector<int> levels;
  };
  // The parsed list comes out sorted and without repeats: "9,3-4,3" expands to 9, 3, 4, 3 and must
  // end as 3, 4, 9.
  const Case good[] = {
      {"5", {5}}, {"1-4", {1, 2, 3, 4}}, {"9,3-4,3", {3, 4, 9}}, {"637-637", {637}}};
  for (const Case& c : good) {
    std::vector<int> out;
    std::string error;
    EXPECT_TRUE(ParseLevelList(c.text, out, error)) << c.text << ": " << error;
    EXPECT_EQ(out, c.levels) << c.text;
  }
  for (const char* bad : {"", "0", "4-2", "1-", "-3", "a", "1,,2", "3 4", "1-99999999999"}) {
    // The list starts with a 7 so that the last check can tell an untouched output from one that
    // was cleared or partly filled before the refusal.
    std::vector<int> out{7};
    std::string error;
    EXPECT_FALSE(ParseLevelList(bad, out, error)) << bad;
    EXPECT_NE(error.find("bad level list"), std::string::npos) << bad;
    EXPECT_EQ(out, std::vector<int>{7}) << bad;
  }
}

// Takes args by value because the program name goes in front as argv[0]. The insert comes before
// the pointers are taken, since it may move the strings. argv has no closing null, so only the
// count marks its end.
bool Parse(std::vector<std::string> args, PlaytestOptions& o, std::string& error) {
  args.insert(args.begin(), "fruvelle-playtest");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  return ParsePlaytestOptions(int(argv.size()), argv.data(), o, error);
}

TEST(Playtest, OptionsHaveTheirDefaultsAndRefuseBadValues) {
  PlaytestOptions o;
  std::string error;
  ASSERT_TRUE(Parse({}, o, error)) << error;
  EXPECT_EQ(o.levels.size(), 637u);
  EXPECT_EQ(o.seeds, 20);
  EXPECT_EQ(o.policy, PlaytestPolicy::Greedy);
  EXPECT_FALSE(o.plain);
  EXPECT_FALSE(o.boosters);
  EXPECT_GE(o.jobs, 1);

  // The options still hold the defaults of the first parse, so "3-5" has to replace the 637
  // levels, not add to them.
  ASSERT_TRUE(Parse({"--levels", "3-5", "--seeds", "2", "--policy", "random", "--jobs", "3",
                     "--variant", "plain", "--json", "a.json", "--csv", "b.csv", "--boosters"},
                    o, error))
      << error;
  EXPECT_EQ(o.levels, (std::vector<int>{3, 4, 5}));
  EXPECT_EQ(o.seeds, 2);
  EXPECT_EQ(o.policy, PlaytestPolicy::Random);
  EXPECT_EQ(o.jobs, 3);
  EXPECT_TRUE(o.plain);
  EXPECT_EQ(o.jsonPath, "a.json");
  EXPECT_EQ(o.csvPath, "b.csv");
  EXPECT_TRUE(o.boosters);

  for (const std::vector<std::string>& bad :
       std::vector<std::vector<std::string>>{{"--seeds", "0"},
                                             {"--seeds"},
                                             {"--policy", "clever"},
                                             {"--variant", "_1"},
                                             {"--jobs", "-2"},
                                             {"--levels", "x"},
                                             {"--colour"}}) {
    PlaytestOptions p;
    EXPECT_FALSE(Parse(bad, p, error)) << bad[0];
    EXPECT_FALSE(error.empty());
  }
}

// A non-empty error marks a game that could not be played. The fixed limit of 20 and file "f" turn
// up again in the CSV row checked below.
PlaytestGame Game(int level, int seed, bool won, int moves, int goalLeft, int cascades,
                  std::string error = {}) {
  PlaytestGame g;
  g.level = level, g.seed = seed, g.won = won, g.movesUsed = moves, g.goalLeft = goalLeft;
  g.cascades = cascades, g.error = std::move(error), g.moveLimit = 20, g.file = "f";
  return g;
}

TEST(Playtest, TheSummaryCountsWinsMediansAndUnplayableGamesByLevel) {
  // Levels and seeds are out of order on purpose: the summary has to group the games and sort the
  // levels itself.
  const std::vector<PlaytestGame> games = {
      Game(7, 2, true, 12, 0, 6),   Game(3, 1, false, 20, 5, 10),
      Game(7, 1, true, 9, 0, 3),    Game(7, 3, false, 20, 4, 11),
      Game(3, 2, false, 20, 8, 10), Game(3, 3, false, 4, 9, 0, "the board did not come to rest")};
  const std::vector<PlaytestLevel> levels = SummarisePlaytest(games);
  ASSERT_EQ(levels.size(), 2u);
  EXPECT_EQ(levels[0].level, 3);
  EXPECT_EQ(levels[0].wins, 0);
  EXPECT_EQ(levels[0].games, 3);
  // Level 3 has no win to take a median from, which shows as -1.
  EXPECT_DOUBLE_EQ(levels[0].movesMedian, -1);
  // The two real losses leave 5 and 8, so the median is 6.5; counting the 9 of the broken game
  // would make it 8.
  EXPECT_DOUBLE_EQ(levels[0].goalLeftMedian, 6.5);  // the unplayable game is not a loss
  ASSERT_EQ(levels[0].errors.size(), 1u);
  EXPECT_EQ(levels[0].errors[0].first, 3);
  EXPECT_EQ(levels[1].wins, 2);
  // Only the wins count here: 12 and 9 moves give 10.5, and the lost game's 20 stays out.
  EXPECT_DOUBLE_EQ(levels[1].movesMedian, 10.5);
  // Only the loss counts here; the zeros of the two wins would pull the median to 0.
  EXPECT_DOUBLE_EQ(levels[1].goalLeftMedian, 4);
  // Totals are divided, not averaged per game: 6 + 3 + 11 cascades over 12 + 9 + 20 moves.
  EXPECT_DOUBLE_EQ(levels[1].cascadesPerMove, 20.0 / 41.0);

  PlaytestOptions o;
  const auto report = PlaytestReportJson(o, levels, games, 1.0);
  EXPECT_EQ(report["neverWon"], nlohmann::ordered_json::array({3}));
  EXPECT_EQ(report["unplayable"], nlohmann::ordered_json::array({3}));
  // Two wins in three games, rounded to three decimals in the report.
  EXPECT_EQ(report["levels"][1]["winRate"], 0.667);
  EXPECT_EQ(report["games"].size(), games.size());
  // A game survives the trip through its JSON line (how a game's process answers).
  PlaytestGame back;
  // Game 5 is the one with an error text, so the trip covers that field too.
  ASSERT_TRUE(PlaytestGameFromJson(PlaytestGameJson(games[5]), back));
  EXPECT_EQ(back.error, games[5].error);
  EXPECT_EQ(back.goalLeft, 9);
  EXPECT_FALSE(PlaytestGameFromJson(nlohmann::ordered_json::parse("{\"level\": 1}"), back));
  EXPECT_FALSE(PlaytestGameFromJson(nlohmann::ordered_json::parse("[1]"), back));
  const std::string csv = PlaytestCsv(levels);
  EXPECT_NE(csv.find("3,f,,20,3,0,0.000,-1,6.5,"), std::string::npos) << csv;
  EXPECT_NE(csv.find("seed 3: the board did not come to rest"), std::string::npos);
}

}  // namespace
