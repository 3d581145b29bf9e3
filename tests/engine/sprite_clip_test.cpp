// A sprite clipped to a rectangle of the world draws nothing outside it (pieces entering the
// board from above appear from behind its top edge).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

class SpriteClipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Reset();
    ASSERT_TRUE(Graphics::Init(GraphicsMode::Headless, 540, 960));
    GameObject* go = GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    camera = go->AddComponent<Camera>();
    camera->SetOrthographicSize(4.8f);  // 100 pixels a unit
    camera->SetBackgroundColor(Color::FromBytes(0, 0, 0));
  }
  void TearDown() override {
    World::Reset();
    Graphics::Shutdown();
  }
  // Red where the sprite drew at a world point.
  bool RedAt(Vector3 world) {
    int w = 0, h = 0;
    const std::vector<uint32_t> px = Graphics::ReadPixels(&w, &h);
    const Vector3 s = camera->WorldToScreenPoint(world);
    const int col = int(std::floor(s.x)), row = int(std::floor(float(h) - s.y));
    if (col < 0 || row < 0 || col >= w || row >= h) return false;
    return (px[size_t(row) * size_t(w) + size_t(col)] & 255) > 128;
  }
  Camera* camera = nullptr;
};

TEST_F(SpriteClipTest, NothingIsDrawnOutsideTheWorldClip) {
  GameObject* go = GameObject::Create("Piece");
  auto* sr = go->AddComponent<SpriteRenderer>();
  const uint32_t red = 230u | 20u << 8 | 20u << 16 | 255u << 24;
  sr->SetSprite(Sprite::FromTexture(
      Texture::FromPixels(100, 100, std::vector<uint32_t>(100 * 100, red)), 100.0f));
  go->transform()->SetLocalPosition({0, 0, 0});  // one unit square around the origin
  Graphics::DrawFrame();
  EXPECT_TRUE(RedAt({0, 0.3f, 0}));
  // Clipped at y = 0: the upper half is gone, the lower half stays.
  sr->SetWorldClip(Rect(-100, -100, 200, 100));
  Graphics::DrawFrame();
  EXPECT_FALSE(RedAt({0, 0.3f, 0}));
  EXPECT_TRUE(RedAt({0, -0.3f, 0}));
  // Wholly outside: nothing; the clip follows the camera.
  camera->transform()->SetLocalPosition({0, 0.4f, -10});
  sr->SetWorldClip(Rect(-100, -100, 200, 99.2f));
  Graphics::DrawFrame();
  EXPECT_FALSE(RedAt({0, -0.3f, 0}));
  sr->SetWorldClip(std::nullopt);
  Graphics::DrawFrame();
  EXPECT_TRUE(RedAt({0, 0.3f, 0}));
}

}  // namespace
