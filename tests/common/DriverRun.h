// Runs the fruvelle-driver program on a script from a test and reads its answers, one JSON
// object a line. Test-only: included by the test sources that drive the program.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace driver_test {

// Writes `script` to dir/script.txt and runs the driver on it with its store in dir/store and
// `options` (e.g. "--seed 3") between the store and the script; stderr is dropped. Returns
// every non-empty line of the output parsed as JSON (a line that does not parse is a discarded
// value), or nothing when the program cannot be started.
inline std::vector<nlohmann::ordered_json> RunDriver(const std::filesystem::path& dir,
                                                     const std::string& script,
                                                     const std::string& options) {
  std::ofstream(dir / "script.txt") << script;
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const std::string cmd = std::string("\"") + FRUVELLE_DRIVER + "\" --data-dir \"" +
                          (dir / "store").string() + "\" " + options + " --script \"" +
                          (dir / "script.txt").string() + "\" 2>/dev/null";
  std::vector<nlohmann::ordered_json> answers;
  FILE* pipe = popen(cmd.c_str(), "r");
  if (!pipe) return answers;
  std::string out;
  std::array<char, 4096> buf{};
  while (size_t n = fread(buf.data(), 1, buf.size(), pipe)) out.append(buf.data(), n);
  pclose(pipe);
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);)
    if (!line.empty()) answers.push_back(nlohmann::ordered_json::parse(line, nullptr, false));
  return answers;
}

// A fixture whose every test gets a fresh temporary folder `dir_` with an empty "store" folder
// in it (the driver's player store), removed when the test ends.
class StoreDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (std::filesystem::temp_directory_path() / "fruvelle-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
    std::filesystem::create_directories(dir_ / "store");
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  std::filesystem::path dir_;
};

}  // namespace driver_test
