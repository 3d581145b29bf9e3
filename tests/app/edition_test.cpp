// The window program's command line and the edition option it shares with the driver.
#include "Edition.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Driver.h"

namespace {
// Owns the words and exposes them as main would receive them. The program name is inserted before
// the pointers are taken, since inserting moves the strings. The closing null is not counted:
// {"--edition", "china"} gives four pointers and an argc of 3. Don't copy an Args, as the copy's
// pointers would still lead to the first object's strings.
struct Args {
  explicit Args(std::vector<std::string> words) : words_(std::move(words)) {
    words_.insert(words_.begin(), "fruvelle");
    for (auto& w : words_) argv_.push_back(w.data());
    argv_.push_back(nullptr);
  }
  int argc() const { return int(argv_.size()) - 1; }
  char** argv() { return argv_.data(); }

 private:
  std::vector<std::string> words_;
  std::vector<char*> argv_;
};
}  // namespace

// With no words the default must be global, and when the option is repeated the last value wins.
TEST(WindowOptions, PicksTheEdition) {
  struct Case {
    std::vector<std::string> words;
    bool china;
  };
  const std::vector<Case> cases = {
      {{}, false},
      {{"--edition", "china"}, true},
      {{"--edition", "global"}, false},
      {{"--edition", "china", "--edition", "global"}, false},
  };
  for (const auto& c : cases) {
    Args args(c.words);
    BootOptions options;
    if (!c.words.empty()) options.china = !c.china;  // a named edition sets it either way
    std::string error;
    ASSERT_TRUE(ParseWindowOptions(args.argc(), args.argv(), options, error)) << error;
    EXPECT_EQ(options.china, c.china) << (c.words.empty() ? "" : c.words.back());
    EXPECT_TRUE(error.empty());
  }
}

// An empty value counts as a wrong name, while an absent one has its own message. Names are
// case-sensitive, and a valid edition does not excuse an unknown option after it.
TEST(WindowOptions, RefusesAnythingElseWithOneMessage) {
  struct Case {
    std::vector<std::string> words;
    std::string error;
  };
  const std::vector<Case> cases = {
      {{"--edition", "moon"}, "--edition is global or china"},
      {{"--edition", "China"}, "--edition is global or china"},
      {{"--edition", ""}, "--edition is global or china"},
      {{"--edition"}, "--edition needs a value"},
      {{"--lang", "de"}, "unknown option --lang"},
      {{"china"}, "unknown option china"},
      {{"--edition", "china", "--developer"}, "unknown option --developer"},
  };
  for (const auto& c : cases) {
    Args args(c.words);
    BootOptions options;
    std::string error;
    EXPECT_FALSE(ParseWindowOptions(args.argc(), args.argv(), options, error)) << c.error;
    EXPECT_EQ(error, c.error);
  }
}

// The driver has its own parser and keeps the edition as a string, so this pins both the accepted
// names and the refusal text to those of the window program.
TEST(WindowOptions, TheDriverTakesTheSameNames) {
  for (const std::string name : {"global", "china", "moon"}) {
    Args args({"--edition", name});
    DriverOptions options;
    std::string error;
    const bool ok = Driver::ParseOptions(args.argc(), args.argv(), options, error);
    EXPECT_EQ(ok, name != "moon") << name;
    if (ok) {
      EXPECT_EQ(options.edition, name);
    } else {
      EXPECT_EQ(error, "--edition is global or china");
    }
  }
}
