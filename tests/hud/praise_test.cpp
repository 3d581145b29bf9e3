// The praise word of the in-level overlay: which picture, trigger and particle each praise key
// takes, where the particle goes and how long it lives, and that other keys change nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "HudTest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/res/Template.h"
#include "engine/ui/Image.h"
#include "hud/GameUI.h"

namespace {

using Particle = GameUI::PraiseParticle;

// One expected row of the key table: sprite is an index into ListImgText, trigger an animator
// trigger name, and lifetime counts seconds. The row for "great", for example, wants picture 1,
// trigger "show1", the Great particle and 2 s.
struct StyleCase {
  const char* key;
  int sprite;
  const char* trigger;
  Particle particle;
  float lifetime;  // 0: stays
};

class PraiseStyleTest : public ::testing::TestWithParam<StyleCase> {};

TEST_P(PraiseStyleTest, EachPraiseKeyHasItsPictureTriggerAndParticle) {
  const StyleCase c = GetParam();
  const auto style = GameUI::PraiseStyleOf(c.key);
  // Stops the test here when the key is unknown, because the checks below dereference the result.
  ASSERT_TRUE(style);
  EXPECT_EQ(style->sprite, c.sprite);
  // Compares the characters; EXPECT_EQ on two C strings would compare their addresses.
  EXPECT_STREQ(style->trigger, c.trigger);
  EXPECT_EQ(style->particle, c.particle);
  EXPECT_FLOAT_EQ(style->lifetime, c.lifetime);
}

// The last argument names each instance after its key, so a failure reads as ".../perfect" instead
// of an index. GoogleTest accepts only unique names of letters, digits and underscores, which a
// new key must respect too.
INSTANTIATE_TEST_SUITE_P(Keys, PraiseStyleTest,
                         ::testing::Values(StyleCase{"good", 0, "show1", Particle::None, 0},
                                           StyleCase{"great", 1, "show1", Particle::Great, 2},
                                           StyleCase{"perfect", 3, "show2", Particle::Amazing, 2},
                                           StyleCase{"wonderful", 5, "show2", Particle::Wonderful,
                                                     3}),
                         [](const auto& info) { return std::string(info.param.key); });

// The near misses show that the whole key must match exactly: "Good" differs only in case and
// "wonderful " only by a trailing space.
TEST(PraiseStyle, OtherKeysAreNoPraise) {
  // "nice" and "amazing" have pictures but are no praise the game shows.
  for (const char* key :
       {"", "Good", "colorbomb_idle", "combo_sound1", "wonderful ", "nice", "amazing"})
    EXPECT_FALSE(GameUI::PraiseStyleOf(key)) << key;
}

// An overlay as the scene builds it: the praise picture, the animated node "Panel/Text_anim"
// at (5, 7), six pictures and the three particle templates.
class PraiseTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    engine::GameObject* root = engine::GameObject::Create("GameUI");
    engine::GameObject* panel = engine::GameObject::Create("Panel", root->transform());
    anim_ = engine::GameObject::Create("Text_anim", panel->transform());
    // Differs from the (1, 2) in the particle templates, so a particle's position tells whether it
    // kept its template's place or took this node's.
    anim_->transform()->SetLocalPosition({5, 7, 0});
    word_ = engine::GameObject::Create("TextEffect", anim_->transform());
    word_->AddComponent<engine::Image>();
    ui_ = root->AddComponent<GameUI>();
    ui_->TextEffectObj = word_;
    // Six separate objects, so comparing pointers tells the pictures apart, and index 5, the
    // highest any praise key uses, is in range.
    for (int i = 0; i < 6; ++i) ui_->ListImgText.push_back(std::make_shared<engine::Sprite>());
    ui_->FX_par_great = Fx("FxGreat");
    ui_->FX_par_amazing = Fx("FxAmazing");
    ui_->FX_par_wonderful = Fx("FxWonderful");
  }

  // Builds a template in memory, with no asset file needed. The name must begin with "Fx", since
  // Particles() finds the instances by that prefix.
  static std::shared_ptr<const engine::Template> Fx(const std::string& name) {
    return engine::Template::Parse(
        R"({"name": ")" + name + R"(", "transform": {"position": [1, 2, 0]}})",
        "Prefabs/Test/" + name);
  }
  // The particles alive under a node.
  static std::vector<engine::GameObject*> Particles(engine::GameObject* under) {
    std::vector<engine::GameObject*> out;
    // The prefix test skips "TextEffect", which is also a child of the animated node, and alive()
    // leaves out a destroyed object that is still listed.
    for (engine::GameObject* c : under->children())
      if (c->name().rfind("Fx", 0) == 0 && c->alive()) out.push_back(c);
    return out;
  }
  engine::Image* word() { return word_->GetComponent<engine::Image>(); }

  GameUI* ui_ = nullptr;
  engine::GameObject* anim_ = nullptr;
  engine::GameObject* word_ = nullptr;
};

// No frame is stepped after the component is added, so the overlay must already be published by
// then.
TEST_F(PraiseTest, TheOverlayPublishesItself) {
  EXPECT_EQ(GameUI::action.get(), ui_);
}

TEST_F(PraiseTest, PerfectShowsItsPictureAndAnAmazingParticleUnderTheWordForTwoSeconds) {
  ui_->ShowEffectText("perfect");
  EXPECT_EQ(word()->sprite(), ui_->ListImgText[3]);
  std::vector<engine::GameObject*> fx = Particles(word_);
  ASSERT_EQ(fx.size(), 1u);
  EXPECT_EQ(fx[0]->name(), "FxAmazing");
  EXPECT_FLOAT_EQ(fx[0]->transform()->localPosition().x, 1);  // the template's own place
  EXPECT_TRUE(Particles(anim_).empty());
  // 1.9 s is just short of the 2 s lifetime; the next step brings the total to 2.05 s, just past
  // it.
  StepFor(1.9);
  EXPECT_EQ(Particles(word_).size(), 1u);
  StepFor(0.15);
  EXPECT_TRUE(Particles(word_).empty());
}

TEST_F(PraiseTest, WonderfulPlacesItsParticleAtTheAnimatedNodesPlaceForThreeSeconds) {
  ui_->ShowEffectText("wonderful");
  EXPECT_EQ(word()->sprite(), ui_->ListImgText[5]);
  std::vector<engine::GameObject*> fx = Particles(anim_);
  ASSERT_EQ(fx.size(), 1u);
  EXPECT_EQ(fx[0]->name(), "FxWonderful");
  // The particle is a child of the node and yet has the node's own (5, 7) as its local position,
  // not zero and not the template's (1, 2).
  EXPECT_FLOAT_EQ(fx[0]->transform()->localPosition().x, 5);
  EXPECT_FLOAT_EQ(fx[0]->transform()->localPosition().y, 7);
  StepFor(1.0);
  ui_->ShowEffectText("wonderful");  // a second praise 1 s later: its own particle and clock
  EXPECT_EQ(Particles(anim_).size(), 2u);
  // Now 3.05 s after the first praise and 2.05 s after the second, so only the first particle has
  // passed its 3 s. One more second takes the second to 3.05 s.
  StepFor(2.05);
  EXPECT_EQ(Particles(anim_).size(), 1u);
  StepFor(1.0);
  EXPECT_TRUE(Particles(anim_).empty());
}

TEST_F(PraiseTest, GreatsParticleGoesAfterTwoSecondsAndGoodHasNone) {
  ui_->ShowEffectText("great");
  EXPECT_EQ(word()->sprite(), ui_->ListImgText[1]);
  // Follows in the same frame: the picture changes at once, while the particle of "great" must
  // live on and "good" must add none.
  ui_->ShowEffectText("good");
  EXPECT_EQ(word()->sprite(), ui_->ListImgText[0]);
  StepFor(1.9);
  std::vector<engine::GameObject*> fx = Particles(anim_);
  ASSERT_EQ(fx.size(), 1u);
  EXPECT_EQ(fx[0]->name(), "FxGreat");
  EXPECT_TRUE(Particles(word_).empty());
  StepFor(0.2);
  EXPECT_TRUE(Particles(anim_).empty()) << "destroyed after 2 s like the others";
}

TEST_F(PraiseTest, AnyOtherKeyChangesNothing) {
  const auto before = word()->sprite();
  ui_->ShowEffectText("colorbomb_idle");
  ui_->ShowEffectText("");
  EXPECT_EQ(word()->sprite(), before);
  EXPECT_TRUE(Particles(anim_).empty());
  EXPECT_TRUE(Particles(word_).empty());
}

}  // namespace
