// The praise word as the level scene has it (the overlay's template "Prefabs/UI/GameUI"): a
// praise key shows its own picture, popping in and fading away again; any other sound key
// leaves the word hidden.
#include <gtest/gtest.h>

#include "HudTest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/res/Instantiate.h"
#include "engine/res/Resources.h"
#include "engine/ui/Image.h"
#include "hud/GameUI.h"

namespace {

class PraiseSceneTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    auto tmpl = engine::Resources::TryLoadTemplate("Prefabs/UI/GameUI");
    ASSERT_TRUE(tmpl);
    overlay = engine::Instantiate(tmpl, nullptr)->GetComponent<GameUI>();
    ASSERT_TRUE(overlay && overlay->TextEffectObj);
    word = overlay->TextEffectObj->GetComponent<engine::Image>();
    ASSERT_TRUE(word);
    Step();
  }
  GameUI* overlay = nullptr;
  engine::Image* word = nullptr;
};

TEST_F(PraiseSceneTest, APraiseWordPopsInWithItsPictureAndFades) {
  ASSERT_EQ(overlay->ListImgText.size(), 6u);
  for (const auto& sprite : overlay->ListImgText) EXPECT_TRUE(sprite);
  overlay->ShowEffectText("colorbomb_idle");
  StepFor(0.5);
  EXPECT_NEAR(word->color().a, 0, 1e-3) << "not a praise key";

  overlay->ShowEffectText("perfect");
  EXPECT_EQ(word->sprite(), overlay->ListImgText[3]);
  StepFor(0.5);
  EXPECT_NEAR(word->color().a, 1, 1e-3);
  EXPECT_GT(overlay->TextEffectObj->transform()->localScale().x, 0.9f);
  StepFor(1.5);
  EXPECT_NEAR(word->color().a, 0, 1e-3) << "gone again";

  overlay->ShowEffectText("great");
  EXPECT_EQ(word->sprite(), overlay->ListImgText[1]);
  StepFor(0.4);
  EXPECT_NEAR(word->color().a, 1, 1e-3);
}

}  // namespace
