// The in-level boosters' rules that need no board: the dropper's colour match, the cream's draw,
// the press gates of the booster bar (a refused press plays not even the press animation), a
// count of 0 asking the purchase panel, the badges, the lifted button and arming while armed.
#include <gtest/gtest.h>

#include "HudTest.h"
#include "board/CandyObj.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/DataManager.h"
#include "foundation/UserManager.h"
#include "hud/GamePanelUI.h"
#include "hud/SkillLevel.h"
#include "level/PassLevel.h"
#include "ui/BaseUIAnimation.h"

namespace {

// Two keys match when they are equal or when one is the other plus "_B", in either order. The
// sibling rule is not a plain suffix test: "A" and "F" have a sibling, while "G" with "G_B" and
// the two-letter "AB" with "AB_B" do not match.
TEST(BoosterRules, TheDropperTakesALetterAndItsBSiblingAlike) {
  struct Case {
    const char* a;
    const char* b;
    bool same;
  };
  const Case cases[] = {{"A", "A", true},     {"A", "A_B", true},  {"A_B", "A", true},
                        {"F", "F_B", true},   {"A", "B_B", false}, {"A_B", "B", false},
                        {"G", "G_B", false},  {"A", "B", false},   {"A_B", "A_B", true},
                        {"AB", "AB_B", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " / " + c.b);
    EXPECT_EQ(SkillLevel::SameColourKey(c.a, c.b), c.same);
  }
}

// The cases sit on both ends of each range, so a boundary moved by one fails: 1 to 24 gives H, 25
// to 49 V, 50 to 79 L and 80 to 99 T.
TEST(BoosterRules, TheCreamKindFollowsItsDraw) {
  struct Case {
    int r;
    SkillType kind;
  };
  const Case cases[] = {{1, SkillType::H_SKILL},  {24, SkillType::H_SKILL},
                        {25, SkillType::V_SKILL}, {49, SkillType::V_SKILL},
                        {50, SkillType::L_SKILL}, {79, SkillType::L_SKILL},
                        {80, SkillType::T_SKILL}, {99, SkillType::T_SKILL}};
  for (const Case& c : cases) EXPECT_EQ(SkillLevel::CreamKind(c.r), c.kind) << c.r;
}

// The booster bar opened from its template, with the press animation and the booster logic already
// in the world before the display's first frame.
class BoosterBarPressTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    engine::GameObject::Create("BaseUIAnimation")->AddComponent<BaseUIAnimation>();
    skills_ = engine::GameObject::Create("SkillLevel")->AddComponent<SkillLevel>();
    hud_ = OpenHud();
    ASSERT_NE(hud_, nullptr);
    // The frame stepped by OpenHud starts the start-show window, which would gate every press;
    // both flags are set here so that a test begins with the gate open.
    DataManager::bClick = true;
    DataManager::Instance().bplayGameSkill = false;
  }
  void TearDown() override {
    // ResetState leaves bClick alone and some tests end with the lock taken, so it is released
    // here for the next test.
    DataManager::bClick = true;
    HudTest::TearDown();
  }
  GamePanelUI* hud_ = nullptr;
  SkillLevel* skills_ = nullptr;
};

TEST_F(BoosterBarPressTest, AGatedPressPlaysNotEvenItsAnimation) {
  DataManager& dm = DataManager::Instance();
  // Lambdas without captures convert to plain function pointers, which lets one table drive both
  // static flags and a flag of the singleton.
  struct Gate {
    const char* name;
    void (*set)(bool);
  };
  const Gate gates[] = {
      {"start show", [](bool on) { DataManager::Instance().bplayGameSkill = on; }},
      {"booster", [](bool on) { DataManager::bSkillIng = on; }},
      {"won", [](bool on) { PassLevel::isWinFlag = on; }},
  };
  for (const Gate& g : gates) {
    SCOPED_TRACE(g.name);
    g.set(true);
    EXPECT_STREQ(hud_->SkillPressGate(), g.name);
    hud_->spoonSkill();
    // The press animation sets bClick to false, so a lock still open shows that the press stopped
    // at the gate.
    EXPECT_TRUE(DataManager::bClick) << "no press animation (it takes the click lock)";
    // Cleared before the next case, so that only one gate is closed at a time and the reported
    // name is unambiguous.
    g.set(false);
  }
  // Tested apart from the table, because this flag is also the one the other cases read as their
  // result.
  DataManager::bClick = false;
  EXPECT_STREQ(hud_->SkillPressGate(), "click lock");
  DataManager::bClick = true;
  EXPECT_EQ(hud_->SkillPressGate(), nullptr);
  hud_->spoonSkill();
  EXPECT_FALSE(DataManager::bClick) << "an open gate plays the press animation";
  (void)dm;
}

TEST_F(BoosterBarPressTest, APressWhileTheLevelIsNotReadyArmsNothing) {
  UserManager::Instance().AddSkill(2, Put_SkillType::skill_brush);
  hud_->skill_brush();  // no level rules: the board is never ready
  // Longer than the 0.2 s button delay, so a press that was going to act would have done so by
  // now.
  StepFor(0.3);
  // Despite its name this flag stands for any armed booster: arming the brush sets it as well.
  // With two brushes held, the press must not ask for a purchase either.
  EXPECT_FALSE(skills_->bskill_spoon);
  EXPECT_EQ(DataManager::Instance().OpenBuySkillSwitchIconType, Put_SkillType::NONE);
}

// Follows the dropper's count through 3, 2, 0 and 1, asking for a redraw after each change, while
// the cream stays at none as the contrast.
TEST_F(BoosterBarPressTest, BadgesShowTheCountsAndAPlusForNone) {
  UserManager& user = UserManager::Instance();
  user.AddSkill(3, Put_SkillType::skill_dropper);
  hud_->ResetSkillIconAll();
  ASSERT_NE(hud_->SkillBadge(Put_SkillType::skill_dropper), nullptr);
  // The plus picture (the plate's child "iImage") stands in place of an empty booster's count.
  const auto& dropperPlus = hud_->SkillBadgePluses[size_t(Put_SkillType::skill_dropper) - 1];
  // The badge arrays run by booster kind, which starts at 1, so an entry is found at the kind
  // minus one: the cream, kind 5, is at index 4.
  const auto& creamPlus = hud_->SkillBadgePluses[size_t(Put_SkillType::skill_cream) - 1];
  ASSERT_TRUE(dropperPlus && creamPlus);
  EXPECT_EQ(creamPlus->name(), "iImage");
  EXPECT_EQ(hud_->SkillBadge(Put_SkillType::skill_dropper)->text(), "3");
  EXPECT_FALSE(dropperPlus->activeInHierarchy());
  EXPECT_EQ(hud_->SkillBadge(Put_SkillType::skill_cream)->text(), "");
  EXPECT_TRUE(creamPlus->activeInHierarchy());
  user.DelSkillConut(Put_SkillType::skill_dropper);
  hud_->ResetSkillIcon(Put_SkillType::skill_dropper);
  EXPECT_EQ(hud_->SkillBadge(Put_SkillType::skill_dropper)->text(), "2");
  // The plates: red under a count, green under the plus.
  ASSERT_TRUE(hud_->RedImg && hud_->GreenImg);
  const auto& dropper = hud_->SkillBadgePlates[size_t(Put_SkillType::skill_dropper) - 1];
  const auto& cream = hud_->SkillBadgePlates[size_t(Put_SkillType::skill_cream) - 1];
  ASSERT_TRUE(dropper && cream);
  EXPECT_EQ(dropper->sprite(), hud_->RedImg);
  EXPECT_EQ(cream->sprite(), hud_->GreenImg);
  user.DelSkillConut(Put_SkillType::skill_dropper);
  user.DelSkillConut(Put_SkillType::skill_dropper);
  hud_->ResetSkillIcon(Put_SkillType::skill_dropper);
  EXPECT_EQ(hud_->SkillBadge(Put_SkillType::skill_dropper)->text(), "");
  EXPECT_TRUE(dropperPlus->activeInHierarchy());
  EXPECT_EQ(dropper->sprite(), hud_->GreenImg);
  // Bought again: the count comes back and the plus goes.
  user.AddSkill(1, Put_SkillType::skill_dropper);
  hud_->ResetSkillIcon(Put_SkillType::skill_dropper);
  EXPECT_EQ(hud_->SkillBadge(Put_SkillType::skill_dropper)->text(), "1");
  EXPECT_FALSE(dropperPlus->activeInHierarchy());
}

TEST_F(BoosterBarPressTest, ALockedBoosterHidesItsBadgeWithItsPlate) {
  // A stored 1 means locked. It has to be saved before InitSuoSkill, which applies the stored
  // locks to the buttons.
  DataManager::Instance().SaveDBKey("DB_SkillOpen_1", 1);  // the spoon, slot 1
  hud_->InitSuoSkill();
  const auto& plate = hud_->SkillBadgePlates[size_t(Put_SkillType::skill_spoon) - 1];
  ASSERT_TRUE(plate);
  EXPECT_FALSE(hud_->SkillBadge(Put_SkillType::skill_spoon)->gameObject()->activeSelf());
  EXPECT_FALSE(plate->gameObject()->activeSelf());
  // None of it is held, yet a locked slot shows no plus picture either.
  for (int n = GamePanelUI::SkillCount(Put_SkillType::skill_spoon); n > 0; --n)
    UserManager::Instance().DelSkillConut(Put_SkillType::skill_spoon);
  ASSERT_EQ(GamePanelUI::SkillCount(Put_SkillType::skill_spoon), 0);
  hud_->ResetSkillIcon(Put_SkillType::skill_spoon);
  const auto& plus = hud_->SkillBadgePluses[size_t(Put_SkillType::skill_spoon) - 1];
  ASSERT_TRUE(plus);
  // Checked through the hierarchy, because the plus is a child of the plate: hiding the plate
  // hides it whatever its own flag says.
  EXPECT_FALSE(plus->activeInHierarchy());
  // Takes a slot number, not a booster kind; for the spoon both happen to be 1.
  hud_->unSkill(1);
  EXPECT_TRUE(hud_->SkillBadge(Put_SkillType::skill_spoon)->gameObject()->activeSelf());
  EXPECT_TRUE(plate->gameObject()->activeSelf());
  // The count is still 0, so the plus appears as soon as the plate is back.
  EXPECT_TRUE(plus->activeInHierarchy());
}

TEST_F(BoosterBarPressTest, ArmingLiftsTheButtonAndASecondBoosterChangesNothing) {
  skills_->Createskill_brush();
  EXPECT_TRUE(skills_->bskill_spoon);
  EXPECT_TRUE(skills_->bskill_spoon_Switch);
  // Arming gives the button a canvas of its own to draw it above the rest; leaving booster mode
  // removes that canvas again, so its presence tells whether the button is lifted.
  engine::Canvas* lifted = hud_->SkillButtonOfType(Put_SkillType::skill_brush)
                               ->gameObject()
                               ->GetComponent<engine::Canvas>();
  ASSERT_NE(lifted, nullptr);
  EXPECT_EQ(lifted->sortingOrder(), 101);
  EXPECT_TRUE(hud_->_img_buttom->activeSelf());
  // The brush is still armed, so this call must leave the chosen kind as it was.
  skills_->Createskill_cream();
  EXPECT_EQ(skills_->put_SkillType, Put_SkillType::skill_brush);
  skills_->CloseSkill();
  EXPECT_FALSE(skills_->bskill_spoon || skills_->bskill_spoon_Switch);
  EXPECT_EQ(hud_->SkillButtonOfType(Put_SkillType::skill_brush)
                ->gameObject()
                ->GetComponent<engine::Canvas>(),
            nullptr);
  EXPECT_FALSE(hud_->_img_buttom->activeSelf());
  EXPECT_EQ(skills_->put_SkillType, Put_SkillType::skill_brush) << "kept after leaving";
}

// The press on an armed booster cancels it only when the button delay ends: still armed at 0.1 s,
// free at 0.25 s.
TEST_F(BoosterBarPressTest, TappingTheArmedButtonAgainCancelsAfterTheButtonDelay) {
  skills_->CreateSkill_spoon();
  hud_->spoonSkill();
  EXPECT_TRUE(skills_->bskill_spoon);
  StepFor(0.1);
  EXPECT_TRUE(skills_->bskill_spoon) << "not before 0.2 s";
  StepFor(0.15);
  EXPECT_FALSE(skills_->bskill_spoon);
}

TEST_F(BoosterBarPressTest, ACancelTapDuringTheClickLockKeepsBoosterMode) {
  skills_->CreateSkill_spoon();
  // Locked only after arming, so it is the cancelling tap alone that meets the lock. The wait of
  // 0.3 s outlasts the delay that cancels in the test above.
  DataManager::bClick = false;
  hud_->spoonSkill();
  StepFor(0.3);
  EXPECT_TRUE(skills_->bskill_spoon);
}

}  // namespace

namespace {

// The shuffle asks for the reshuffle; when none can run it frees the board and gives the
// booster back.
TEST_F(BoosterBarPressTest, AShuffleThatRunsNothingFreesTheBoardAndGivesTheBoosterBack) {
  UserManager& user = UserManager::Instance();
  user.AddSkill(2, Put_SkillType::skill_xipai);
  engine::GameObject* go = engine::GameObject::Create("piece");
  CandyObj* piece = go->AddComponent<CandyObj>();
  piece->candy.Key = "A";
  ASSERT_TRUE(SkillLevel::ReleaseOk(Put_SkillType::skill_xipai, *piece));
  // The pass without level rules has to come first, since the rules object made in the second pass
  // stays in the world.
  for (bool withRules : {false, true}) {
    SCOPED_TRACE(withRules);
    if (withRules) {
      PassLevel* rules = engine::GameObject::Create("PassLevel")->AddComponent<PassLevel>();
      // One frame lets the rules publish themselves as PassLevel::action before the shuffle looks
      // for them.
      Step();
      ASSERT_EQ(PassLevel::action.get(), rules);
      rules->isRestChange = true;  // a reshuffle already on its way
    }
    skills_->Createskill_xipai();
    EXPECT_TRUE(skills_->KillCandy(go));
    EXPECT_FALSE(DataManager::bSkillIng);
    EXPECT_FALSE(skills_->bskill_spoon);
    // Still 2 after both passes: a use that reshuffles nothing costs nothing, though KillCandy
    // reports true.
    EXPECT_EQ(user.getSkill_xipai(), 2);
  }
}

}  // namespace
