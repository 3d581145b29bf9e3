// The China sign-in's stamp script: the tick marks hide at first; a tap pops the stamp to full
// size in 0.4 s, plays the effect on the first tile for 1 s and shows the second tick mark.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "meta/SignAnim.h"
#include "tests/common/PanelFrames.h"

namespace {

TEST(SignAnimTest, ATapPopsTheStampAndSwapsTheTickMarks) {
  panel_test::StartPanelWorld();
  engine::GameObject* tile = engine::GameObject::Create("btn1");
  engine::GameObject* right1 = engine::GameObject::Create("right1");
  engine::GameObject* right2 = engine::GameObject::Create("right2");
  right1->transform()->SetParent(tile->transform(), false);
  right2->transform()->SetParent(tile->transform(), false);
  right2->AddComponent<engine::Image>();
  engine::GameObject* stamp = engine::GameObject::Create("OkNumber");
  stamp->SetActive(false);
  auto* anim = engine::GameObject::Create("SignChinaPanel")->AddComponent<SignAnim>();
  anim->Panel_btn1 = tile;
  anim->OkNumber = stamp;
  panel_test::Step();
  EXPECT_FALSE(right1->activeSelf());
  EXPECT_FALSE(right2->activeSelf());

  engine::Input::FeedPointerDown(100, 100);
  panel_test::Step();
  engine::Input::FeedPointerUp(100, 100);
  EXPECT_TRUE(stamp->activeSelf());
  EXPECT_LT(stamp->transform()->localScale().x, 0.5f);
  panel_test::StepFor(0.45);
  EXPECT_NEAR(stamp->transform()->localScale().x, 1.0f, 1e-3);
  EXPECT_FALSE(right2->activeSelf());
  panel_test::StepFor(0.55);
  EXPECT_TRUE(right2->activeSelf());
  EXPECT_FALSE(right1->activeSelf());
  panel_test::StepFor(0.6);
  EXPECT_NEAR(right2->transform()->localScale().x, 1.0f, 1e-3);
  EXPECT_NEAR(right2->GetComponent<engine::Image>()->color().a, 1.0f, 1e-3);
  panel_test::EndPanelWorld();
}

}  // namespace
