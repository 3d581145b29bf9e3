// The booster mode's top overlay from its template: closed on its first frame; the armed
// booster's icon and its explanation "SKILLREMARK<kind>" (0 for anything else); the panda
// layer's own line; nothing shown without the persistent animation holder; all hidden again on
// closing. And the board mask of the in-level overlay, shown and hidden with booster mode.
#include <gtest/gtest.h>

#include "HudTest.h"
#include "engine/core/GameObject.h"
#include "engine/res/Instantiate.h"
#include "engine/res/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/ConfigTable.h"
#include "foundation/DataManager.h"
#include "hud/GameUI.h"
#include "hud/SkillBg.h"
#include "ui/BaseUIAnimation.h"

namespace {

// Makes the booster overlay from its template with a small language table and steps it once, so
// that each test starts from the closed state. The tests then open it or name a booster kind, and
// read which objects are active and what the texts say. Icons and texts appear only with the
// animation holder, which a test adds through Animations(). The last test puts the board mask of
// GameUI through the same opening and closing.
class SkillBgTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    // The table and the language are set before the template is instantiated, so texts looked up
    // at start-up find their rows. The board mask test relies on this too, for "You win!".
    DataManager& dm = DataManager::Instance();
    dm.dDataLanguage = ConfigTable::Parse(
        "texts\n"
        "key,English,\n"
        "SKILLREMARK0,Tap a candy to use the booster.,\n"
        "SKILLREMARK3,Tap a candy to clear its row and column.,\n"
        "PANDASKILLREMARK,Panda Power!,\n"
        "WINPANEL_youwin,You win!,\n",
        "Data/Language");
    DataManager::Language = "English";
    auto tmpl = engine::Resources::TryLoadTemplate("Prefabs/UI/SkillBg");
    ASSERT_TRUE(tmpl);
    engine::GameObject* go = engine::Instantiate(tmpl, nullptr);
    ASSERT_TRUE(go);
    top = go->GetComponent<SkillBg>();
    ASSERT_TRUE(top);
    Step();
  }
  // Kept out of SetUp because one test needs the overlay without the holder. The step gives the
  // holder a frame before a booster is shown.
  void Animations() {
    engine::GameObject::Create("BaseUIAnimation")->AddComponent<BaseUIAnimation>();
    Step();
  }
  // A null reference counts as off, so a false result does not prove that the object exists.
  static bool On(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }

  SkillBg* top = nullptr;
};

TEST_F(SkillBgTest, ClosedOnItsFirstFrame) {
  EXPECT_EQ(SkillBg::action.get(), top);
  EXPECT_FALSE(On(top->overlay));
  EXPECT_FALSE(On(top->game_remark));
  for (const auto& icon : top->icons) EXPECT_FALSE(On(icon));
}

TEST_F(SkillBgTest, TheArmedBoostersIconAndTextThenClosed) {
  Animations();
  top->OpenSkill(false);
  top->ShowSkillIcon(Put_SkillType::skill_brush);
  EXPECT_TRUE(On(top->overlay));
  EXPECT_TRUE(On(top->maskBg->gameObject()));
  // The brush is icon index 2 but text number 3: the icons count from 0, while text 0 is the
  // general line.
  for (size_t i = 0; i < top->icons.size(); ++i) EXPECT_EQ(On(top->icons[i]), i == 2) << i;
  EXPECT_TRUE(On(top->game_remark));
  EXPECT_EQ(top->SKILLREMARK->text(), "Tap a candy to clear its row and column.");
  EXPECT_FALSE(On(top->pandaRemark)) << "the panda's line only for the panda";
  StepFor(0.8);
  EXPECT_NEAR(top->icons[2]->transform()->localScale().x, 1, 1e-3) << "popped in";
  top->CloseSkill(true, false);
  EXPECT_FALSE(On(top->overlay));
  EXPECT_FALSE(On(top->game_remark));
  EXPECT_FALSE(On(top->icons[2]));
}

TEST_F(SkillBgTest, AnyOtherKindShowsTheGeneralTextAndNoIcon) {
  Animations();
  top->ShowSkillIcon(Put_SkillType::play1);
  for (const auto& icon : top->icons) EXPECT_FALSE(On(icon));
  EXPECT_EQ(top->SKILLREMARK->text(), "Tap a candy to use the booster.");
  // Only the key is checked here; the table in SetUp has no row for SKILLREMARK5.
  EXPECT_EQ(SkillBg::RemarkKey(Put_SkillType::skill_cream), "SKILLREMARK5");
}

TEST_F(SkillBgTest, NothingWithoutTheAnimationHolder) {
  top->ShowSkillIcon(Put_SkillType::skill_brush);
  EXPECT_FALSE(On(top->icons[2]));
  EXPECT_FALSE(On(top->game_remark));
}

TEST_F(SkillBgTest, ThePandaLayerShowsItsLine) {
  Animations();
  top->OpenSkill(true);
  Step();
  EXPECT_TRUE(On(top->pandaRemark));
  EXPECT_EQ(top->PANDASKILLREMARK->text(), "Panda Power!");
  for (const auto& icon : top->icons) EXPECT_FALSE(On(icon));
  top->CloseSkill(true, false);
  EXPECT_FALSE(On(top->pandaRemark));
}

TEST_F(SkillBgTest, TheBoardMaskFollowsBoosterMode) {
  auto tmpl = engine::Resources::TryLoadTemplate("Prefabs/UI/GameUI");
  ASSERT_TRUE(tmpl);
  GameUI* overlay = engine::Instantiate(tmpl, nullptr)->GetComponent<GameUI>();
  ASSERT_TRUE(overlay && overlay->SkillMaskBg);
  Animations();
  EXPECT_FALSE(overlay->SkillMaskBg->gameObject()->activeSelf());
  EXPECT_EQ(overlay->youwin->text(), "You win!");
  // Read before opening, because the fade starts at alpha 0 and must end at this value.
  const float alpha = overlay->SkillMaskBg->color().a;
  overlay->OpenSkill();
  EXPECT_TRUE(overlay->SkillMaskBg->gameObject()->activeSelf());
  EXPECT_NEAR(overlay->SkillMaskBg->color().a, 0, 1e-3) << "fades in";
  StepFor(0.6);
  EXPECT_NEAR(overlay->SkillMaskBg->color().a, alpha, 1e-3);
  // Closed and opened again at once: it fades in to the same darkness.
  overlay->CloseSkill(true);
  EXPECT_FALSE(overlay->SkillMaskBg->gameObject()->activeSelf());
  overlay->OpenSkill();
  // The mask is closed 0.1 s into its opening. If the next opening took its target from a
  // half-faded colour, the mask would end too light.
  StepFor(0.1);
  overlay->CloseSkill(true);
  overlay->OpenSkill();
  StepFor(0.6);
  EXPECT_NEAR(overlay->SkillMaskBg->color().a, alpha, 1e-3);
}

}  // namespace
