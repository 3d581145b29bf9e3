// The limited-time marker through the driver: with a timed booster held in the China edition the
// booster bar's badge and the pre-level button show the marker and count it; the global edition
// holds no timed boosters and shows none. An empty pre-level booster shows the plus picture in
// place of its count.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/common/DriverRun.h"

namespace {

using Json = nlohmann::ordered_json;
// 2026-03-10 12:00:00 UTC; the timed boosters end a day later.
constexpr long long kNow = 1773144000;

class TimedBoosterDriverTest : public driver_test::StoreDirTest {
 protected:
  // Every slot open; after the start-up bookkeeping (the first "wallet" runs it, and the China
  // edition's first start gives one of each booster) one spoon and one dropper in stock, no
  // pre-level boosters, one timed spoon (item 1) and one timed striped special (pre-level
  // booster 2, item 10); then `script`.
  std::vector<Json> Run(const char* edition, const std::string& script) {
    const std::string end = std::to_string(kNow + 86400);
    const std::string head =
        "prefs set DB_iNowPassLevelID int 25\nwallet\nprefs set skill_spoon int 1\n"
        "prefs set skill_dropper int 1\nprefs set skill_play1 int 0\n"
        "prefs set skill_play2 int 0\nprefs set DB_Skill_Count_Time_1 string " +
        end + "\nprefs set DB_Skill_Count_Time_10 string " + end + "\n";
    return driver_test::RunDriver(
        dir_, head + script,
        "--seed 3 --lang English --tz UTC --now " + std::to_string(kNow) + " --edition " + edition);
  }
  // Every node of a ui-tree answer by its path below the root.
  static void Flatten(const Json& node, const std::string& path, std::map<std::string, Json>* out) {
    (*out)[path] = node;
    if (node.contains("children"))
      for (const Json& c : node["children"])
        Flatten(
            c,
            path.empty() ? c["name"].get<std::string>() : path + "/" + c["name"].get<std::string>(),
            out);
  }
  static std::map<std::string, Json> Tree(const Json& answer) {
    std::map<std::string, Json> out;
    if (answer.contains("tree") && !answer["tree"].empty()) Flatten(answer["tree"][0], "", &out);
    return out;
  }
  static bool Active(const std::map<std::string, Json>& t, const std::string& path) {
    auto it = t.find(path);
    EXPECT_NE(it, t.end()) << "no node " << path;
    return it != t.end() && it->second.value("active", false);
  }
  static std::string TextOf(const std::map<std::string, Json>& t, const std::string& path) {
    auto it = t.find(path);
    EXPECT_NE(it, t.end()) << "no node " << path;
    return it != t.end() ? it->second.value("text", "?") : "?";
  }
};

constexpr const char* kHud = "ui-tree GamePanelUI/img_buttom\n";
constexpr const char* kPlay = "ui-tree PlayPanel/bg/SkillFather\n";

TEST_F(TimedBoosterDriverTest, TheBoosterBarMarksAndCountsATimedBoosterInTheChinaEdition) {
  for (const char* edition : {"china", "global"}) {
    SCOPED_TRACE(edition);
    const bool china = edition == std::string("china");
    std::vector<Json> a = Run(edition, std::string("level 20\nwait 4\n") + kHud + "wallet\n");
    ASSERT_GE(a.size(), 2u);
    const std::map<std::string, Json> t = Tree(a[a.size() - 2]);
    ASSERT_FALSE(t.empty()) << a[a.size() - 2].dump();
    EXPECT_EQ(Active(t, "SkillSlot1/Skill1_Btn/Gskill_spoon_xianshi"), china);
    EXPECT_EQ(TextOf(t, "SkillSlot1/Skill1_Btn/Gskill_spoon"), china ? "2" : "1")
        << "the stock and the timed one";
    EXPECT_FALSE(Active(t, "SkillSlot4/Skill2_Btn/Gskill_dropper_xianshi")) << "none held";
    EXPECT_EQ(TextOf(t, "SkillSlot4/Skill2_Btn/Gskill_dropper"), "1");
    // The store holds both entries in either edition; only the China edition counts them.
    EXPECT_EQ(a.back()["timedBoosters"].size(), 2u) << a.back().dump();
  }
}

TEST_F(TimedBoosterDriverTest, ThePreLevelButtonMarksATimedBoosterAndShowsThePlusWhenEmpty) {
  for (const char* edition : {"china", "global"}) {
    SCOPED_TRACE(edition);
    const bool china = edition == std::string("china");
    std::vector<Json> a = Run(edition, std::string("change-scene LevelScene\nwait 5\n"
                                                   "open-panel Play\nwait 1\n") +
                                           kPlay);
    const std::map<std::string, Json> t = Tree(a.back());
    ASSERT_FALSE(t.empty()) << a.back().dump();
    // Pre-level booster 1: none at all; the plus picture, no count, no marker.
    EXPECT_TRUE(Active(t, "S_SkillPlayButton1/addimage"));
    EXPECT_FALSE(Active(t, "S_SkillPlayButton1/CountText"));
    EXPECT_FALSE(Active(t, "S_SkillPlayButton1/xianshi"));
    // Pre-level booster 2: a timed one in the China edition, nothing in the global edition.
    EXPECT_EQ(Active(t, "S_SkillPlayButton2/xianshi"), china);
    EXPECT_EQ(Active(t, "S_SkillPlayButton2/addimage"), !china);
    EXPECT_EQ(Active(t, "S_SkillPlayButton2/CountText"), china);
    if (china) {
      EXPECT_EQ(TextOf(t, "S_SkillPlayButton2/CountText"), "1");
    }
  }
}

}  // namespace
