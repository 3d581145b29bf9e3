// The driver against hostile scripts: files that are not regular files, commands that would hold
// it for hours, extra arguments, a swap of a cell with itself, pop-ups outside their scene, and
// swaps and drags while a scene change takes the board away.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "../common/DriverRun.h"
#include "app/Driver.h"

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

// Feeds the driver program scripts it must refuse or outlive, and matches answers to script lines
// by index. The fixture gives each of its tests a folder named from the process id and the test
// name; Drive runs a whole script there in a new process, and ErrorOf picks the error text out of
// an answer. The exit status is not seen on this path, so a run cut short shows up as too few
// answers, which is why the size is asserted before an index is used. MaxArguments is tested
// directly, without starting the program.
class DriverHardeningTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("fruvelle-hardening-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Calls within one test share the store folder, so a later run starts from what an earlier one
  // left there.
  std::vector<Json> Drive(const std::string& script) {
    return driver_test::RunDriver(dir_, script, "--seed 7");
  }
  // Gives an empty string when there is no error field, and also for a line that did not parse,
  // since contains is false on a discarded value.
  static std::string ErrorOf(const Json& answer) {
    return answer.contains("error") ? answer["error"].get<std::string>() : "";
  }
  fs::path dir_;
};

TEST_F(DriverHardeningTest, OnlyRegularFilesAreReadOrWritten) {
  const fs::path fifo = dir_ / "pipe";
  // A plain open of a pipe for reading waits for a writer, and none comes here, so a driver that
  // tried it would hang the test.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const fs::path big = dir_ / "big.txt";
  // The comma expression creates the file first, because resize_file needs an existing one, then
  // yields its path. Setting the size to one byte over the limit avoids writing the data.
  fs::resize_file((std::ofstream(big), big), Driver::kMaxReadBytes + 1);
  const fs::path shot = dir_ / "shot.png";
  const std::vector<Json> out = Drive(
      "table-parse " + fifo.string() + "\n" + "table-parse /dev/zero\n" + "table-parse " +
      big.string() + "\n" + "table-parse " + dir_.string() + "\n" + "screenshot " + fifo.string() +
      "\n" + "screenshot " + dir_.string() + "\n" + "screenshot " + shot.string() + "\n");
  ASSERT_EQ(out.size(), 7u);
  EXPECT_EQ(ErrorOf(out[0]), "cannot read " + fifo.string() + ": not a regular file");
  EXPECT_EQ(ErrorOf(out[1]), "cannot read /dev/zero: not a regular file");
  EXPECT_NE(ErrorOf(out[2]).find("larger than 16777216 bytes"), std::string::npos) << out[2];
  EXPECT_EQ(ErrorOf(out[3]), "cannot read " + dir_.string() + ": not a regular file");
  EXPECT_EQ(ErrorOf(out[4]), "cannot write " + fifo.string() + ": not a regular file");
  EXPECT_EQ(ErrorOf(out[5]), "cannot write " + dir_.string() + ": not a regular file");
  EXPECT_EQ(out[6].value("ok", false), true) << out[6];
  EXPECT_TRUE(fs::is_regular_file(shot));
}

TEST_F(DriverHardeningTest, LongRunsAndExtraArgumentsAreRefused) {
  // At 60 frames a second, 36000 frames are the 600 seconds that wait allows. The third line keeps
  // its count in range, so only the extra argument can cause its refusal.
  const std::vector<Json> out = Drive(
      "frames 10000000\n"
      "wait 86400\n"
      "frames 36000 1\n"
      "frames 2 extra\n"
      "key back now\n"
      "quit please\n"
      "prefs get a b\n"
      "prefs dump all\n"
      "log everything\n"
      "ads ready on twice\n"
      "prefs set s string two words\n"
      "prefs get s\n"
      "frames 2\n"
      "wait 1.5\n");
  ASSERT_EQ(out.size(), 14u);
  EXPECT_EQ(ErrorOf(out[0]), "frames wants 0 to 36000");
  EXPECT_EQ(ErrorOf(out[1]), "wait wants 0 to 600 seconds");
  EXPECT_EQ(ErrorOf(out[2]), "too many arguments; usage: frames N");
  for (size_t i = 3; i < 10; ++i)
    EXPECT_EQ(ErrorOf(out[i]).rfind("too many arguments; usage: ", 0), 0u) << i << " " << out[i];
  // A value that is the rest of the line keeps its spaces.
  EXPECT_EQ(out[11]["value"], "two words");
  // Frame 2 shows that no refused line moved the clock; wait 1.5 then adds 1.5 x 60 = 90 frames.
  EXPECT_EQ(out[12]["frame"], 2);
  EXPECT_EQ(out[13]["frame"], 2 + 90);
}

// An optional argument in brackets counts, so swap allows 4 + 1 = 5, while a note in parentheses
// does not. A spaced bar separates forms chosen by the first argument, but on|off is one argument.
// Dots, or a first argument that fits no form, lift the limit.
TEST(DriverUsageTest, MaxArgumentsFollowsTheUsageLine) {
  struct Case {
    const char* usage;
    const char* line;
    size_t most;
  };
  constexpr size_t kAny = std::numeric_limits<size_t>::max();
  const Case cases[] = {
      {"frames N", "frames 1", 1},
      {"quit", "quit", 0},
      {"swap R1 C1 R2 C2 [FRAMES] (board rows from the bottom)", "swap 1 2 3 4", 5},
      {"prefs get KEY | set KEY TYPE VALUE... | dump", "prefs get k", 2},
      {"prefs get KEY | set KEY TYPE VALUE... | dump", "prefs set k string a b", kAny},
      {"prefs get KEY | set KEY TYPE VALUE... | dump", "prefs dump", 1},
      {"prefs get KEY | set KEY TYPE VALUE... | dump", "prefs nope", kAny},
      {"ads ready on|off | fail-next | status", "ads ready on", 2},
      {"ui-key Return|Backspace|Delete", "ui-key Return", 1},
      {"native OBJECT METHOD [TEXT...]", "native a b", kAny},
      {"ui-tree [ROOT...] (names (nested), active flags)", "ui-tree", kAny},
      {"key back", "key back", 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Driver::MaxArguments(c.usage, DriverArgs(c.line)), c.most)
        << c.usage << " / " << c.line;
}

TEST_F(DriverHardeningTest, SwapOfACellWithItselfAndLevelPopupsOverTheMapAreRefused) {
  const std::vector<Json> out = Drive(
      "level 1\n"
      "swap 3 3 3 3\n"
      "change-scene LevelScene\n"
      "frames 120\n"
      "open-ui GamePanelUI\n"
      "open-ui PauseUI\n");
  ASSERT_EQ(out.size(), 6u);
  ASSERT_EQ(out[0].value("ok", false), true) << out[0];
  EXPECT_EQ(ErrorOf(out[1]), "swap wants two different cells");
  EXPECT_EQ(ErrorOf(out[4]).rfind("GamePanelUI not opened: it belongs to the level scene", 0), 0u)
      << out[4];
  EXPECT_EQ(ErrorOf(out[5]).rfind("PauseUI not opened: it belongs to the level scene", 0), 0u)
      << out[5];
}

// Leaving a level through its exit panel swaps the scene a few frames after the confirm; a swap
// or a drag in those frames must not reach the board that the change destroys.
TEST_F(DriverHardeningTest, InputDuringTheSceneChangeAfterTheExitPanelIsSafe) {
  const std::string exitLevel =
      "level 250\n"
      "open-panel Exit\n"
      "frames 30\n"
      "press Sure_Button\n";
  // Each pass is a new process that moves the swap three frames later, to land before, during and
  // after the scene change.
  for (int before = 0; before <= 12; before += 3) {
    const std::string n = std::to_string(before);
    const std::vector<Json> out =
        Drive(exitLevel + "frames " + n + "\nswap 3 3 3 4\nframes 30\nscene\n");
    ASSERT_EQ(out.size(), 8u) << "the driver died after " << n << " frames";
    const std::string swap = ErrorOf(out[5]);
    // The swap may still be taken, lose its board on the way or find none; which one depends on
    // the frame, so each outcome is accepted.
    EXPECT_TRUE(swap.empty() || swap == "the scene changed: no board any more" ||
                swap == "no board in the current scene")
        << swap;
    EXPECT_NE(out[7]["scene"], "GameScene");
  }
  // A finger dragged over the board (player input, not the driver's swap) in the same frames.
  for (int before = 0; before <= 12; before += 4) {
    const std::vector<Json> out = Drive(exitLevel + "frames " + std::to_string(before) +
                                        "\ndrag 270 420 270 520 12\nframes 30\nscene\n");
    ASSERT_EQ(out.size(), 8u) << "the driver died after " << before << " frames";
    EXPECT_EQ(out[5].value("ok", false), true) << out[5];
  }
}

}  // namespace
