// The move finder's driver commands on a shipped level: the hint and the search that found it,
// every swap the board takes, and replacing a piece for a test board, with their refusals.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/common/DriverRun.h"

namespace fs = std::filesystem;

namespace {

TEST(DriverMoveCommands, HintSwapsAndPut) {
  const fs::path dir =
      fs::temp_directory_path() / ("fruvelle-driver-moves-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  // Level 150 (no tutorial); the test puts its specials on row 1 (from the bottom), columns 0 and
  // 1, next to a plain piece.
  const auto a = driver_test::RunDriver(dir,
                                        "hint\n"
                                        "level 150\n"
                                        "frames 300\n"
                                        "hint\n"
                                        "put 1 0 A C_SKILL\n"
                                        "hint\n"
                                        "put 1 1 B H_SKILL\n"
                                        "hint\n"
                                        "swaps\n"
                                        "put 1 0 NOPE\n"
                                        "put 1 0 A F_SKILL\n"
                                        "put 40 0 A\n",
                                        "--seed 3");
  fs::remove_all(dir);
  ASSERT_EQ(a.size(), 12u);
  EXPECT_TRUE(a[0].contains("error"));  // no level yet
  ASSERT_TRUE(a[1].value("ok", false)) << a[1].dump();
  // Some move: the mover first, then the neighbour it is dragged to.
  ASSERT_TRUE(a[3]["move"].is_array()) << a[3].dump();
  const auto& m = a[3]["move"];
  EXPECT_EQ(
      std::abs(m[0].get<int>() - m[2].get<int>()) + std::abs(m[1].get<int>() - m[3].get<int>()), 1);
  EXPECT_FALSE(a[3]["kind"].get<std::string>().empty());
  // A colour bomb next to a plain piece: the bomb's swap, tried right first.
  EXPECT_EQ(a[4]["skill"], "C_SKILL");
  EXPECT_EQ(a[5]["kind"], "bomb") << a[5].dump();
  EXPECT_EQ(a[5]["move"], nlohmann::ordered_json::parse("[1,0,1,1]"));
  // Two neighbouring specials: the later one in scan order moves onto the first.
  EXPECT_EQ(a[7]["kind"], "pair") << a[7].dump();
  EXPECT_EQ(a[7]["move"], nlohmann::ordered_json::parse("[1,1,1,0]"));
  // The pair is one of the swaps the board takes, listed once, lower or left cell first.
  bool listed = false;
  for (const auto& s : a[8]["swaps"]) {
    EXPECT_TRUE(s[0] < s[2] || (s[0] == s[2] && s[1] < s[3])) << s.dump();
    listed = listed || s == nlohmann::ordered_json::parse("[1,0,1,1]");
  }
  EXPECT_TRUE(listed) << a[8].dump();
  for (size_t i : {9u, 10u, 11u}) EXPECT_TRUE(a[i].contains("error")) << a[i].dump();
}

}  // namespace
