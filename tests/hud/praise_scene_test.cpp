// The praise word as the level scene has it (the overlay's template "Prefabs/UI/GameUI"): a
// praise key shows its own picture, popping in and fading away again; any other sound key
// leaves the word hidden. "great" and "wonderful" burst their effect at the animated node, and
// "perfect" under the word; each is gone after its 2, 3 and 2 s.
#include <gtest/gtest.h>

#include "HudTest.h"
#include "engine/anim/Animator.h"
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

TEST_F(PraiseSceneTest, EachPraiseEffectBurstsInItsPlaceAndIsGoneAfterItsTime) {
  ASSERT_TRUE(overlay->FX_par_great && overlay->FX_par_amazing && overlay->FX_par_wonderful);
  engine::Transform* node = overlay->transform()->Find("Panel/Text_anim");
  ASSERT_TRUE(node);
  engine::Transform* wordNode = overlay->TextEffectObj->transform();
  struct Case {
    const char* key;
    engine::Transform* parent;
    double life;
  };
  for (const Case& c :
       {Case{"great", node, 2}, Case{"perfect", wordNode, 2}, Case{"wonderful", node, 3}}) {
    SCOPED_TRACE(c.key);
    const int before = c.parent->childCount();
    overlay->ShowEffectText(c.key);
    ASSERT_EQ(c.parent->childCount(), before + 1);
    engine::Transform* fx = c.parent->GetChild(before);
    EXPECT_TRUE(fx->gameObject()->GetComponent<engine::Animator>()) << "it plays";
    StepFor(0.3);
    int shown = 0;  // pieces of the burst on screen
    for (int i = 0; i < fx->childCount(); ++i)
      if (auto* img = fx->GetChild(i)->gameObject()->GetComponent<engine::Image>())
        if (img->color().a > 0.1f && fx->GetChild(i)->localScale().x > 0.1f) ++shown;
    EXPECT_GT(shown, 3);
    StepFor(c.life - 0.2);
    EXPECT_EQ(c.parent->childCount(), before) << "gone after " << c.life << " s";
  }
}

}  // namespace
