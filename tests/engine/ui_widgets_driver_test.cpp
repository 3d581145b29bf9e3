// The widget gallery through the headless driver: what the screenshot shows inside each
// widget's rectangle, and the UI commands (press, type, ui-key, pick, scroll, ui-tree).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/render/Texture.h"

namespace {

using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

// A run ends in one of three states: answered, without UI commands, or neither. The last comes
// after a failure that Run has already reported, and SKIP_WITHOUT_UI_COMMANDS then stops the test
// at its assertion.
struct DriverRun {
  std::vector<Json> answers;  // one for each script line, once the driver answered
  bool answered = false;
  bool hasUiCommands = true;
};

class DriverGalleryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char tmpl[] = "/tmp/fruvelle-widgets-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override {
    // With an error_code remove_all reports a failure instead of throwing, so a leftover directory
    // does not fail the test.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  // Runs the gallery in the driver with the script (after load-template) and returns the
  // answers of the script's own lines.
  DriverRun Run(const std::vector<std::string>& lines) {
    std::string script = dir_ + "/script.txt";
    {
      // The inner block closes the stream, which flushes the script to disk before the driver is
      // started to read it.
      std::ofstream out(script);
      out << "load-template Prefabs/Gallery\n";
      for (const std::string& l : lines) out << l << "\n";
    }
    // The dummy SDL drivers let this run without a display or sound device. The shell sees each
    // path in single quotes, so blanks are fine but a quote inside a path would end it early.
    // stderr is dropped so that only stdout is parsed as answers.
    std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '") +
                      FRUVELLE_DRIVER + "' --data-dir '" + dir_ + "/data' --assets '" +
                      FRUVELLE_TEST_DATA "/gallery' --screen 540x960 --script '" + script +
                      "' 2>/dev/null";
    fs::create_directories(dir_ + "/data");
    DriverRun run;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) {
      ADD_FAILURE() << "cannot start the driver";
      return run;
    }
    // An answer may be split between two reads, so the whole output is collected before it is cut
    // into lines.
    std::string all;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) all.append(buf, n);
    pclose(p);
    size_t start = 0;
    std::vector<Json> answers;
    while (start < all.size()) {
      size_t end = all.find('\n', start);
      // A last line without a newline still counts: end becomes the size, and start = end + 1 then
      // ends the loop.
      if (end == std::string::npos) end = all.size();
      std::string line = all.substr(start, end - start);
      // With exceptions off, a line that is not JSON becomes a discarded value. It still takes its
      // place in the list, so the answers after it keep their index.
      if (!line.empty()) answers.push_back(Json::parse(line, nullptr, false));
      start = end + 1;
    }
    if (answers.empty()) {
      ADD_FAILURE() << "the driver answered nothing";
      return run;
    }
    const Json& first = answers.front();
    // The first answer belongs to load-template. If the driver does not know that command, the run
    // is marked for skipping and not as failed.
    if (first.contains("error") &&
        first["error"].get<std::string>().find("unknown command") != std::string::npos) {
      run.hasUiCommands = false;
      return run;
    }
    EXPECT_TRUE(first.value("ok", false)) << first.dump();
    run.answered = true;
    // The load-template answer is dropped here, so answers[i] belongs to lines[i].
    run.answers.assign(answers.begin() + 1, answers.end());
    EXPECT_EQ(run.answers.size(), lines.size());
    // A short answer list has already failed the check above; filling it up with null values keeps
    // the tests' fixed indexes inside the vector.
    run.answers.resize(lines.size());
    return run;
  }

  std::string dir_;
};

// This must be a macro: GTEST_SKIP and ASSERT_TRUE return from the function they stand in, which
// has to be the test body itself.
#define SKIP_WITHOUT_UI_COMMANDS(run)                                                      \
  if (!(run).hasUiCommands)                                                                \
    GTEST_SKIP() << "this driver has no UI commands yet (RegisterUiDriverCommands is not " \
                    "called by the driver)";                                               \
  ASSERT_TRUE((run).answered)

// Every node of a ui-tree answer by its path.
void Flatten(const Json& node, const std::string& parent, std::map<std::string, Json>* out) {
  // A root's path is its bare name, so the tree of "Gallery/Toggles" gives "Toggles/Toggle1" and
  // not "Gallery/Toggles/Toggle1". Siblings with the same name share a path, and the last one
  // visited stays in the map.
  std::string path = parent.empty() ? node["name"].get<std::string>()
                                    : parent + "/" + node["name"].get<std::string>();
  (*out)[path] = node;
  if (node.contains("children"))
    for (const Json& c : node["children"]) Flatten(c, path, out);
}

std::map<std::string, Json> TreeOf(const Json& answer) {
  std::map<std::string, Json> out;
  for (const Json& root : answer["tree"]) Flatten(root, "", &out);
  return out;
}

struct Rgb {
  int r, g, b;
};

Rgb PixelAt(const engine::Texture& t, double x, double y) {
  // Screen y grows upwards; the picture's rows downwards.
  int px = int(x), py = t.height() - 1 - int(y);
  // Red is in the lowest byte, then green, then blue: 0xFF2C2420 gives r 0x20, g 0x24, b 0x2C.
  uint32_t w = t.PixelAt(px, py);
  return {int(w & 255), int((w >> 8) & 255), int((w >> 16) & 255)};
}

// One channel is enough to differ, and a distance equal to the tolerance still counts as the same:
// with 24, red 32 matches 56 but not 57.
bool Differs(Rgb a, Rgb b, int tolerance = 24) {
  return std::abs(a.r - b.r) > tolerance || std::abs(a.g - b.g) > tolerance ||
         std::abs(a.b - b.b) > tolerance;
}

// The share of the rectangle's pixels that are not the gallery's background.
double Covered(const engine::Texture& t, const Json& rect) {
  const Rgb background{0x20, 0x24, 0x2C};
  double x0 = rect[0], y0 = rect[1], w = rect[2], h = rect[3];
  int total = 0, other = 0;
  // A one-pixel rim is left out on each side, where edges may be blended or rounded. With y0 = 10
  // and h = 20 the rows 11 to 28 are read.
  for (int y = int(y0) + 1; y < int(y0 + h) - 1; ++y)
    for (int x = int(x0) + 1; x < int(x0 + w) - 1; ++x) {
      ++total;
      other += Differs(PixelAt(t, x + 0.5, y + 0.5), background);
    }
  // A rectangle too small to have an inside gives 0 instead of a division by zero, and so misses
  // any positive share.
  return total ? double(other) / total : 0;
}

// A rect is x, y, width, height from its lower left corner: [100, 200, 40, 20] has its centre at
// [120, 210].
Json CenterOf(const Json& rect) {
  return Json::array(
      {double(rect[0]) + double(rect[2]) / 2, double(rect[1]) + double(rect[3]) / 2});
}

TEST_F(DriverGalleryTest, ScreenshotShowsEveryWidget) {
  std::string shot = dir_ + "/gallery.png";
  // Both answers come from one run with no input between them, so the tree's rectangles describe
  // what the picture shows.
  DriverRun run = Run({"screenshot " + shot, "ui-tree Gallery"});
  SKIP_WITHOUT_UI_COMMANDS(run);
  ASSERT_TRUE(run.answers[0].value("ok", false)) << run.answers[0].dump();
  auto tree = TreeOf(run.answers[1]);
  std::shared_ptr<engine::Texture> t = engine::Texture::LoadFile(shot);
  ASSERT_NE(t, nullptr);
  // The picture is as wide as the --screen argument, so tree coordinates can be used as pixels
  // without scaling.
  ASSERT_EQ(t->width(), 540);

  struct Want {
    const char* node;
    double share;  // at least this share of its rectangle is drawn
  };
  const Want wants[] = {
      {"Gallery/Buttons/OkButton", 0.6},
      {"Gallery/Buttons/CancelButton", 0.6},
      {"Gallery/Buttons/DisabledButton", 0.9},
      {"Gallery/Toggles/Toggle1/Background", 0.9},
      {"Gallery/Slider/Fill Area/Fill", 0.3},
      {"Gallery/Scrollbar", 0.9},
      {"Gallery/Slider/Handle Slide Area/Handle", 0.9},
      {"Gallery/ScrollView", 0.9},
      {"Gallery/InputField", 0.9},
      {"Gallery/Dropdown", 0.9},
      {"Gallery/Images/SimpleImage", 0.3},
      {"Gallery/Images/SlicedImage", 0.6},
      {"Gallery/Images/FilledImage", 0.1},
      {"Gallery/Texts/English", 0.03},
      {"Gallery/Texts/Chinese", 0.05},
      {"Gallery/Texts/Japanese", 0.05},
      {"Gallery/Texts/Korean", 0.05},
      {"Gallery/ScrollView/Viewport/Content/Item0", 0.9},
  };
  for (const Want& w : wants) {
    SCOPED_TRACE(w.node);
    // operator[] on the map would insert a null node for a missing path, so its presence is
    // asserted before the lookup.
    ASSERT_TRUE(tree.count(w.node));
    const Json& rect = tree[w.node]["rect"];
    EXPECT_GE(Covered(*t, rect), w.share) << rect.dump();
  }
  // Only the toggle that is on shows its checkmark.
  const Rgb blue{0x2A, 0x7F, 0xFF};
  Json c1 = CenterOf(tree["Gallery/Toggles/Toggle1/Background/Checkmark"]["rect"]);
  Json c2 = CenterOf(tree["Gallery/Toggles/Toggle2/Background/Checkmark"]["rect"]);
  EXPECT_FALSE(Differs(PixelAt(*t, c1[0], c1[1]), blue, 12));
  EXPECT_TRUE(Differs(PixelAt(*t, c2[0], c2[1]), blue, 12));
  // An item below the scroll view's viewport is clipped: the background shows there.
  const Json& item4 = tree["Gallery/ScrollView/Viewport/Content/Item4"]["rect"];
  Json c4 = CenterOf(item4);
  // Makes sure the item's centre really lies below the view's lower edge; otherwise the background
  // check after it would prove nothing about clipping.
  EXPECT_LT(double(c4[1]), double(tree["Gallery/ScrollView"]["rect"][1]));
  EXPECT_FALSE(Differs(PixelAt(*t, c4[0], c4[1]), {0x20, 0x24, 0x2C}, 4));
}

TEST_F(DriverGalleryTest, UiCommandsDriveTheWidgets) {
  // One driver process runs these lines in order, and later lines build on the state earlier ones
  // leave. A line added in the middle shifts the index of each answer after it.
  DriverRun run = Run({
      "log",                            // -: what the start-up logged
      "press Gallery/Toggles/Toggle2",  // 0
      "ui-tree Gallery/Toggles",        // 1
      "type nowhere",                   // 2
      "press Gallery/InputField",       // 3
      "type Ann",                       // 4
      "ui-key Backspace",               // 5
      "type a  Lee",                    // 6
      "ui-key Return",                  // 7
      "pick Gallery/Dropdown 한국어",   // 8
      "ui-tree Gallery/Dropdown",       // 9
      "pick Gallery/Dropdown Klingon",  // 10
      "scroll Gallery/ScrollView 150",  // 11
      "press Gallery/CoveredButton",    // 12
      "press Gallery/Nothing/Here",     // 13
      "press Buttons/OkButton",         // 14
      "log",                            // 15
  });
  SKIP_WITHOUT_UI_COMMANDS(run);
  // Leaves out the answer to the first "log", so that a[i] matches the numbers in the script: a[8]
  // is run.answers[9], the first pick.
  std::vector<Json> a(run.answers.begin() + 1, run.answers.end());
  EXPECT_TRUE(a[0].value("ok", false)) << a[0].dump();
  auto toggles = TreeOf(a[1]);
  // Pressing Toggle2 also has to switch Toggle1 off, so the two act as a group.
  EXPECT_EQ(toggles["Toggles/Toggle1"]["isOn"], false);
  EXPECT_EQ(toggles["Toggles/Toggle2"]["isOn"], true);

  EXPECT_NE(a[2].value("error", "").find("no input field is being edited"), std::string::npos);
  EXPECT_EQ(a[4]["text"], "Ann");
  // Backspace turns "Ann" into "An", and typing "a  Lee" then gives "Ana  Lee". Both blanks must
  // survive, so the command may not split or trim its text.
  EXPECT_EQ(a[5]["field"]["text"], "An");
  EXPECT_EQ(a[6]["text"], "Ana  Lee");
  EXPECT_EQ(a[7]["field"]["editing"], false);

  EXPECT_EQ(a[8]["value"], 3) << a[8].dump();
  EXPECT_EQ(a[8]["open"], false);
  auto dropdown = TreeOf(a[9]);
  EXPECT_EQ(dropdown["Dropdown/Label"]["text"], "한국어");
  EXPECT_FALSE(dropdown.count("Dropdown/Dropdown List"));
  EXPECT_NE(a[10].value("error", "").find("no option \"Klingon\""), std::string::npos)
      << a[10].dump();

  ASSERT_TRUE(a[11].value("ok", false)) << a[11].dump();
  // The bounds are loose on purpose of the check: after a scroll by 150 the content must have
  // moved by more than 100, not by an exact amount.
  EXPECT_GT(double(a[11]["content"][1]), 100);
  EXPECT_LT(double(a[11]["normalized"][1]), 1);

  // A press on a covered button is refused, and the error names the object in the way.
  EXPECT_NE(a[12].value("error", "").find("covered by \"Gallery/Cover\""), std::string::npos)
      << a[12].dump();
  EXPECT_NE(a[13].value("error", "").find("no object"), std::string::npos) << a[13].dump();
  // A path that starts below the root is accepted too, and the answer gives the full one.
  EXPECT_EQ(a[14]["path"], "Gallery/Buttons/OkButton") << a[14].dump();
  // The fragment "rror" matches both "Error" and "error".
  for (const Json& l : a[15]["lines"])
    EXPECT_EQ(l.get<std::string>().find("rror"), std::string::npos) << l;
}

}  // namespace
