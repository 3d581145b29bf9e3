// The overlays drawn: the pay wait screen and a toast over a plain white world, read back
// from the headless frame. Pixels that matter are checked, with a tolerance, never whole
// pictures.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/ui/RectTransform.h"
#include "ui/ShortMessage.h"
#include "widgets_fixture.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

struct Rgb {
  int r, g, b;
};

// Colours of the art (art/UI/Widgets) over white.
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kGold{255, 214, 107};  // the spinner's leading dot
// The dim (#000000A6) over white.
constexpr Rgb kDimmed{90, 90, 90};
// The toast's fill (#3a1457 at 0.9) over white.
constexpr Rgb kToastFill{78, 44, 104};

::testing::AssertionResult Near(uint32_t word, Rgb want, int tolerance = 12) {
  int r = word & 255, g = (word >> 8) & 255, b = (word >> 16) & 255;
  if (std::abs(r - want.r) <= tolerance && std::abs(g - want.g) <= tolerance &&
      std::abs(b - want.b) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "pixel is (" << r << ", " << g << ", " << b << "), expected about (" << want.r << ", "
         << want.g << ", " << want.b << ")";
}

class OverlayPixelsTest : public WidgetsTest {
 protected:
  void SetUp() override {
    WidgetsTest::SetUp();
    ASSERT_TRUE(engine::Graphics::Init(engine::GraphicsMode::Headless, 540, 960));
    GameObject* cam = GameObject::Create("Main Camera");
    cam->transform()->SetLocalPosition({0, 0, -10});
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(6.4f);
    camera->SetBackgroundColor(engine::Color::white());
    controller = NewController();
  }
  void TearDown() override {
    WidgetsTest::TearDown();
    engine::Graphics::Shutdown();
    engine::Camera::SetScreenSize(540, 960);
  }

  void Frame() {
    engine::Graphics::DrawFrame();
    pixels = engine::Graphics::ReadPixels(&w, &h);
  }
  // The pixel under a screen point (y up).
  uint32_t At(float sx, float sy) const {
    int col = int(std::floor(sx)), row = int(std::floor(float(h) - sy));
    if (col < 0 || row < 0 || col >= w || row >= h) return 0;
    return pixels[size_t(row) * w + col];
  }
  // A point of a node's rectangle in screen pixels, by fractions of its width and height from
  // its lower-left corner (the overlay canvases' world space is the screen).
  static Vector2 PointOf(GameObject* node, float fx, float fy) {
    Vector3 corners[4];
    static_cast<engine::RectTransform*>(node->transform())->GetWorldCorners(corners);
    return {corners[0].x + (corners[2].x - corners[0].x) * fx,
            corners[0].y + (corners[2].y - corners[0].y) * fy};
  }

  GameController* controller = nullptr;
  std::vector<uint32_t> pixels;
  int w = 0, h = 0;
};

TEST_F(OverlayPixelsTest, ThePayWaitScreenDimsTheScreenAndShowsItsSpinner) {
  Frame();
  EXPECT_TRUE(Near(At(10, 10), kWhite));  // nothing yet

  GameObject* overlay = controller->ShowPayLoading();
  ASSERT_NE(overlay, nullptr);
  Step();
  Frame();
  EXPECT_EQ(w, 540);
  // The dim covers every corner.
  for (Vector2 p : {Vector2{5, 5}, Vector2{535, 5}, Vector2{5, 955}, Vector2{535, 955}})
    EXPECT_TRUE(Near(At(p.x, p.y), kDimmed)) << p.x << ", " << p.y;
  // The spinner's leading dot: at the top of its picture (centre 20 of 128 pixels down).
  GameObject* spinner = overlay->transform()->Find("loading")->gameObject();
  Vector2 dot = PointOf(spinner, 0.5f, 1 - 20.0f / 128);
  EXPECT_TRUE(Near(At(dot.x, dot.y), kGold));
  // The panel behind it, below the spinner ring: dark purple, not the dim.
  GameObject* bg = overlay->transform()->Find("bg")->gameObject();
  Vector2 panel = PointOf(bg, 0.5f, 0.12f);
  uint32_t p = At(panel.x, panel.y);
  int r = p & 255, g = (p >> 8) & 255, b = (p >> 16) & 255;
  EXPECT_GT(b, g + 20) << r << " " << g << " " << b;
  EXPECT_LT(r, 120);
}

TEST_F(OverlayPixelsTest, AToastIsDrawnWhereItsMessageRisesTo) {
  GameObject* toast = controller->ShowToast("Gold_Less");
  ASSERT_NE(toast, nullptr);
  StepSeconds(1.1);  // risen, not yet fading
  Frame();
  GameObject* sm = toast->GetComponent<ShortMessage>()->SM;
  // Inside the pill, left of the text: the fill; the gold rim just inside its top edge.
  Vector2 fill = PointOf(sm, 0.03f, 0.5f);
  EXPECT_TRUE(Near(At(fill.x, fill.y), kToastFill));
  Vector2 rim = PointOf(sm, 0.5f, 1 - 4.0f / 112);
  EXPECT_TRUE(Near(At(rim.x, rim.y), kGold, 30));
  // Outside it the world shows.
  Vector2 above = PointOf(sm, 0.5f, 1.5f);
  EXPECT_TRUE(Near(At(above.x, above.y), kWhite));
  // Once it has faded nothing of it is left.
  StepSeconds(2.1);
  Frame();
  EXPECT_TRUE(Near(At(fill.x, fill.y), kWhite));
}

}  // namespace
