// The map's panels as a player sees them: parts that must stay apart do not cover each other
// on screen, in every language and at the small and the tall screen. Each case names a text and
// the picture that once covered it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/common/DriverRun.h"

namespace {

using Json = nlohmann::ordered_json;

struct Apart {
  const char* panel;  // the stack panel type to open on the map
  const char* a;      // object paths
  const char* b;
};

const Apart kApart[] = {
    // The lottery's subtitle and the pointer on the wheel's rim.
    {"Lottery", "Canvas/LotteryPanel/bg_ft/title2", "Canvas/LotteryPanel/bg_ft/zhizhentop"},
    // The sale badge of the 1200-gold tile and the tile's bonus gold.
    {"BuyGold", "Canvas/BuyGoldPanel/bg/goldbg11/goldbg12/Buygrld/Lgold4/GBnumberText",
     "Canvas/BuyGoldPanel/bg/goldbg11/goldbg12/Buygrld/Lgold4/SaleObj"},
    // The consent's first check box and its text, and the terms' scroll view below them.
    {"Protocol", "Canvas/ProtocolPanel/select1Text",
     "Canvas/ProtocolPanel/bgImage/Select2ScrollView"},
    {"Protocol", "Canvas/ProtocolPanel/select1Toggle",
     "Canvas/ProtocolPanel/bgImage/Select2ScrollView"},
    {"Protocol", "Canvas/ProtocolPanel/select1Text",
     "Canvas/ProtocolPanel/bgImage/Select1ScrollView"},
    // The video-for-a-life line and the picture's plate above it.
    {"GoogleVideo", "Canvas/GoogleVideoPanel/bg/Image/Image1/Fail_InterFace_Restart (2)",
     "Canvas/GoogleVideoPanel/bg/Image"},
    // The booster pack's lower row of counts and the former price under them.
    {"BuyDaojuLb1", "Canvas/BuyDaojuLb1Panel/bg/Items/Item5/Count",
     "Canvas/BuyDaojuLb1Panel/bg/original"},
};

const char* const kLanguages[] = {
    "English", "German", "French", "Japanese", "Korean", "ChineseSimplified", "ChineseTraditional"};

// The screen rectangle [x, y, w, h] of the first "ui-tree" answer whose root is active.
Json RectOf(const Json& answer) {
  if (!answer.is_object() || !answer.contains("tree") || answer["tree"].empty()) return Json();
  const Json& node = answer["tree"][0];
  if (!node.value("active", false) || !node.contains("rect")) return Json();
  return node["rect"];
}

bool Overlap(const Json& a, const Json& b) {
  const double ax = a[0], ay = a[1], aw = a[2], ah = a[3];
  const double bx = b[0], by = b[1], bw = b[2], bh = b[3];
  return ax < bx + bw && bx < ax + aw && ay < by + bh && by < ay + ah;
}

class PanelLayoutDriverTest : public driver_test::StoreDirTest {};

TEST_F(PanelLayoutDriverTest, PartsThatMustStayApartDoNotCoverEachOther) {
  for (const char* screen : {"540x960", "1080x2340"}) {
    for (const char* lang : kLanguages) {
      std::string script = "wait 3\n";
      for (const Apart& c : kApart)
        script += std::string("open-panel ") + c.panel + "\nwait 1.5\nui-tree " + c.a +
                  "\nui-tree " + c.b + "\nclose-panel\nwait 1\n";
      const std::vector<Json> out = driver_test::RunDriver(
          dir_, script,
          std::string("--seed 5 --now 1798545600 --tz UTC --lang ") + lang + " --screen " + screen);
      std::vector<Json> rects;
      for (const Json& a : out)
        if (a.is_object() && a.contains("tree")) rects.push_back(RectOf(a));
      ASSERT_EQ(rects.size(), 2 * std::size(kApart)) << lang << " " << screen;
      for (size_t i = 0; i < std::size(kApart); ++i) {
        SCOPED_TRACE(std::string(lang) + " " + screen + ": " + kApart[i].a);
        const Json& a = rects[2 * i];
        const Json& b = rects[2 * i + 1];
        ASSERT_FALSE(a.is_null() || b.is_null()) << "not shown";
        EXPECT_FALSE(Overlap(a, b)) << a.dump() << " covers " << b.dump();
      }
    }
  }
}

// The out-of-moves offer shows the player's gold between the HUD's top and bottom bars; at the
// top right it covered the level's title and score.
TEST_F(PanelLayoutDriverTest, TheOutOfMovesOffersGoldStaysBetweenTheHudsBars) {
  for (const char* screen : {"540x960", "720x1280", "1080x2340"}) {
    SCOPED_TRACE(screen);
    // A new player each time: the driver's "level" starts the level as the first start of the
    // game does, which is when the offer knows it is in a level.
    std::filesystem::remove_all(dir_ / "store");
    std::filesystem::create_directories(dir_ / "store");
    const std::vector<Json> out =
        driver_test::RunDriver(dir_,
                               "level 13\nwait 3\nopen-panel LoseBuyStep\nwait 1.5\n"
                               "ui-tree Canvas/LoseBuyStepPanel/GoldObj\nlayout\n",
                               std::string("--seed 5 --screen ") + screen);
    Json gold, layout;
    for (const Json& a : out) {
      if (a.is_object() && a.contains("tree")) gold = RectOf(a);
      if (a.is_object() && a.contains("top")) layout = a;
    }
    ASSERT_FALSE(gold.is_null()) << "the gold display is not shown";
    ASSERT_FALSE(layout.is_null());
    // The bars' rectangles are [x1, y1, x2, y2]; the gold's is [x, y, w, h].
    double top = 1e9, bottom = -1e9;
    for (const Json& r : layout["top"]) top = std::min(top, double(r[1]));
    for (const Json& r : layout["bottom"]) bottom = std::max(bottom, double(r[3]));
    EXPECT_LE(double(gold[1]) + double(gold[3]), top) << gold.dump();
    EXPECT_GE(double(gold[1]), bottom) << gold.dump();
  }
}

// On a tall phone and on a tablet the canvas is narrower or shorter than the design: a panel
// that would run off the screen is drawn smaller, so its close button lies on the screen and
// closes it.
TEST_F(PanelLayoutDriverTest, OnTallAndSquareScreensPanelsStayOnScreenAndClose) {
  const struct {
    const char* panel;
    const char* close;
  } panels[] = {
      {"BuyGold", "Canvas/BuyGoldPanel/BgImage/S_CloseButton"},
      {"Lottery", "Canvas/LotteryPanel/bg_ft/S_CloseButton"},
      {"Challenge", "Canvas/ChallengePanel/bg/S_CloseButton"},
      {"AwardCatalogue", "Canvas/AwardCataloguePanel/S_CloseButton"},
      {"Setting", "Canvas/SettingPanel/Panel_ft/bg_ft/S_CloseButton"},
  };
  for (const char* screen : {"1080x2340", "768x1024"}) {
    std::string script = "wait 3\n";
    for (const auto& p : panels)
      script += std::string("open-panel ") + p.panel + "\nwait 1.5\nui-tree " + p.close +
                "\npress " + p.close + "\nwait 1.5\npanels\n";
    const std::vector<Json> out = driver_test::RunDriver(
        dir_, script, std::string("--seed 5 --now 1798545600 --tz UTC --screen ") + screen);
    const double w = std::stod(screen), h = std::stod(std::strchr(screen, 'x') + 1);
    std::vector<Json> rects, stacks;
    for (const Json& a : out) {
      if (a.is_object() && a.contains("tree")) rects.push_back(RectOf(a));
      if (a.is_object() && a.contains("panels") && a.contains("mask")) stacks.push_back(a);
    }
    ASSERT_EQ(rects.size(), std::size(panels)) << screen;
    // One "panels" answer from each open-panel and one after each close.
    ASSERT_EQ(stacks.size(), 2 * std::size(panels)) << screen;
    for (size_t i = 0; i < std::size(panels); ++i) {
      SCOPED_TRACE(std::string(screen) + " " + panels[i].panel);
      const Json& r = rects[i];
      ASSERT_FALSE(r.is_null());
      EXPECT_GE(double(r[0]), 0);
      EXPECT_GE(double(r[1]), 0);
      EXPECT_LE(double(r[0]) + double(r[2]), w);
      EXPECT_LE(double(r[1]) + double(r[3]), h);
      EXPECT_TRUE(stacks[2 * i + 1]["panels"].empty()) << stacks[2 * i + 1].dump();
    }
  }
}

// In a level: the out-of-moves offer's two buttons lie on its plate (the gold one, moved left
// for the video one, reached past the plate's edge), and the pause panel's warning sits clear
// of its Resume button.
TEST_F(PanelLayoutDriverTest, InALevelTheOffersButtonsLieOnItsPlateAndThePauseWarningIsClear) {
  for (const char* lang : {"English", "German", "French"}) {
    SCOPED_TRACE(lang);
    const std::vector<Json> out = driver_test::RunDriver(
        dir_,
        "level 13\nwait 3\nopen-panel LoseBuyStep\nwait 1.5\n"
        "ui-tree Canvas/LoseBuyStepPanel/bg\nui-tree Canvas/LoseBuyStepPanel/bg/Buy_Button\n"
        "ui-tree Canvas/LoseBuyStepPanel/bg/FreeBtn\nclose-panel\nwait 1\nclose-panel\nwait 1\n"
        "open-panel Pause\nwait 1.5\nui-tree Canvas/PausePanel/bg_ft/ExitUIRemark\n"
        "ui-tree Canvas/PausePanel/Resume\n",
        std::string("--seed 5 --lang ") + lang);
    std::vector<Json> rects;
    for (const Json& a : out)
      if (a.is_object() && a.contains("tree")) rects.push_back(RectOf(a));
    ASSERT_EQ(rects.size(), 5u);
    for (const Json& r : rects) ASSERT_FALSE(r.is_null());
    const Json& plate = rects[0];
    for (const Json& b : {rects[1], rects[2]}) {
      // Inside the plate, less its border.
      EXPECT_GE(double(b[0]), double(plate[0]) + 8) << b.dump() << " on " << plate.dump();
      EXPECT_LE(double(b[0]) + double(b[2]), double(plate[0]) + double(plate[2]) - 8)
          << b.dump() << " on " << plate.dump();
    }
    EXPECT_FALSE(Overlap(rects[1], rects[2]));
    EXPECT_FALSE(Overlap(rects[3], rects[4])) << rects[3].dump() << " " << rects[4].dump();
  }
}

}  // namespace
