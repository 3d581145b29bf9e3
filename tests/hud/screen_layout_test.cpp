// The HUD's tall and wide layouts: the bars drawn at 0.9 on screens wider than 0.564, the
// characters lifted by 0.2 on 9:16 screens.
#include <gtest/gtest.h>

#include "HudTest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "hud/ScreenLayout.h"

namespace {

// Runs eight screen sizes through one loop: for each it sets the camera's size, builds a fresh bar
// and character, steps once and reads back the bar's scale and the character's position. The
// shrink and the lift are checked separately, so a size may get one, both or neither.
class ScreenLayoutTest : public HudTest {};

TEST_F(ScreenLayoutTest, WideScreensShrinkTallScreensLift) {
  struct Case {
    int w, h;
    float scale, lift;
  };
  const Case cases[] = {{720, 1280, 1, 0.2f},  // 0.5625: lifted, not shrunk
                        {540, 960, 1, 0.2f},   //
                        {564, 1000, 1, 0.2f},  // 0.564 itself is not wider
                        {600, 1000, 0.9f, 0},  // 0.6
                        {768, 1024, 0.9f, 0},  // 0.75
                        {1080, 2340, 1, 0},    // 0.46: neither
                        {560, 1000, 1, 0.2f},  // 0.56 and 0.57 are both 9:16
                        {570, 1000, 0.9f, 0.2f}};
  // The screen size is static and outlives this test, so it is kept here and put back after the
  // loop. The checks in the loop are EXPECTs, which go on after a failure; an ASSERT there would
  // return early and leave that case's size set.
  const int w0 = engine::Camera::screenWidth(), h0 = engine::Camera::screenHeight();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
    engine::Camera::SetScreenSize(c.w, c.h);
    engine::GameObject* bar = engine::GameObject::Create("bar");
    bar->AddComponent<GameScreenUI>();
    engine::GameObject* girl = engine::GameObject::Create("Girl");
    girl->transform()->SetLocalPosition({-0.1f, 2.55f, 0});
    girl->AddComponent<ScreenPeople>();
    Step();
    EXPECT_FLOAT_EQ(bar->transform()->localScale().x, c.scale);
    EXPECT_FLOAT_EQ(bar->transform()->localScale().y, c.scale);
    EXPECT_NEAR(girl->transform()->localPosition().y, 2.55f + c.lift, 1e-5f);
    EXPECT_FLOAT_EQ(girl->transform()->localPosition().x, -0.1f);
  }
  engine::Camera::SetScreenSize(w0, h0);
}

}  // namespace
