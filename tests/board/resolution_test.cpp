// The camera fit of a level: the camera's size by the screen's shape, and the board container
// placed so that a board of any size sits where a 9 x 9 board does.
#include "board/Resolution.h"

#include <gtest/gtest.h>

#include "BoardTest.h"
#include "board/GameLogic.h"
#include "board/GameScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "foundation/DataManager.h"
#include "level/LevelManager.h"

namespace {

class ScreenSize {
 public:
  ScreenSize(int w, int h) : w_(engine::Camera::screenWidth()), h_(engine::Camera::screenHeight()) {
    engine::Camera::SetScreenSize(w, h);
  }
  ~ScreenSize() { engine::Camera::SetScreenSize(w_, h_); }

 private:
  int w_, h_;
};

}  // namespace

TEST(ResolutionFit, CameraSizeByScreenShape) {
  struct Case {
    float aspect, size, fitted;
  };
  const Case cases[] = {{0.5625f, 6.4f, 6.4f},  // 9:16 already sees 7.2 units across
                        {0.45f, 6.4f, 8.0f},    // sees 5.76: widened to 7.2 / 0.9
                        {0.5f, 8.0f, 8.0f},     // sees 8 units: left alone
                        {0.75f, 6.4f, 6.0f},    // wider than 0.6093: 6 whatever the scene set
                        {0.75f, 3.0f, 6.0f},    // ... even after step 1 widened it
                        {0.6093f, 6.4f, 6.4f},  // 0.6093 itself is not wider
                        {0.7f, 10.0f, 6.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "aspect " << c.aspect << ", size " << c.size);
    EXPECT_FLOAT_EQ(Resolution::FitCameraSize(c.aspect, c.size), c.fitted);
  }
}

TEST(ResolutionFit, ContainerByBoardSize) {
  struct Case {
    int width, height;
    bool editor;
    float x, y;
  };
  const Case cases[] = {{9, 9, false, 0, -3.92f},     {7, 8, false, 0.76f, -3.54f},
                        {5, 6, false, 1.52f, -2.78f}, {10, 12, false, -0.38f, -5.06f},
                        {9, 9, true, 0, 1},           {7, 8, true, 0.76f, 1},
                        {3, 12, true, 2.28f, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << (c.editor ? " editor" : ""));
    const engine::Vector3 p = Resolution::ContainerPosition(c.width, c.height, c.editor);
    EXPECT_NEAR(p.x, c.x, 1e-5);
    EXPECT_NEAR(p.y, c.y, 1e-5);
    EXPECT_EQ(p.z, 0);
  }
}

// setScale on live objects: the main camera, and the container under a parent that is not at
// the origin (the fit sets the container's world position).
class ResolutionTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    camera = cam->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(6.4f);
    engine::GameObject* parent = engine::GameObject::Create("Screen_play");
    parent->transform()->SetPosition({1, 2, 0});
    board = engine::GameObject::Create("Board", parent->transform());
    board->transform()->SetLocalPosition({5, 5, 3});
    fit = board->AddComponent<Resolution>();
  }
  engine::Camera* camera = nullptr;
  engine::GameObject* board = nullptr;
  Resolution* fit = nullptr;
};

TEST_F(ResolutionTest, PublishesItselfOnTheBoardContainer) {
  EXPECT_EQ(Resolution::resolution.get(), fit);
  EXPECT_EQ(fit->m_tranform.get(), board->transform());
  EXPECT_FLOAT_EQ(fit->devWidth, 7.2f);
}

TEST_F(ResolutionTest, FitsTheMainCameraAndPlacesTheContainer) {
  struct Case {
    int w, h;
    int width, height;
    EnumSceneType scene;
    float size, x, y;
  };
  const Case cases[] = {{540, 960, 9, 9, EnumSceneType::GameScene, 6.4f, 0, -3.92f},
                        {450, 1000, 7, 8, EnumSceneType::GameScene, 8.0f, 0.76f, -3.54f},
                        {768, 1024, 7, 8, EnumSceneType::GameScene, 6.0f, 0.76f, -3.54f},
                        {540, 960, 7, 8, EnumSceneType::LevelEditor, 6.4f, 0.76f, 1},
                        {450, 1000, 9, 12, EnumSceneType::LevelEditor, 8.0f, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << " x " << c.h << ", board " << c.width << " x "
                                    << c.height << ", scene " << Name(c.scene));
    ScreenSize screen(c.w, c.h);
    camera->SetOrthographicSize(6.4f);
    LevelManager::Instance().GribVisibleSize = {c.width, c.height};
    DataManager::Instance().ChangeSceneType = c.scene;
    fit->setScale();
    EXPECT_FLOAT_EQ(camera->orthographicSize(), c.size);
    const engine::Vector3 p = board->transform()->position();
    EXPECT_NEAR(p.x, c.x, 1e-5);
    EXPECT_NEAR(p.y, c.y, 1e-5);
    EXPECT_NEAR(p.z, 0, 1e-5);
  }
}

// In a level the frame loop fits once, on its first frame, and never again.
TEST_F(BoardTest, TheLevelFitsTheCameraOnceOnItsFirstFrame) {
  ScreenSize screen(450, 1000);  // aspect 0.45: the fit widens the scene camera to size 8
  WriteLevel(980, 7, 8, {});
  ASSERT_TRUE(Build(980));
  ASSERT_TRUE(GameLogic::action);
  EXPECT_TRUE(GameLogic::action->isSetScale);
  engine::Camera* camera = engine::Camera::main();
  ASSERT_NE(camera, nullptr);
  EXPECT_FLOAT_EQ(camera->orthographicSize(), 8.0f);
  ASSERT_NE(GameScene::Board(), nullptr);
  // Placed at (0.76, -3.54), then moved down 0.8 with the play area by the aspect fix.
  EXPECT_NEAR(GameScene::Board()->transform()->position().x, 0.76f, 1e-5);
  EXPECT_NEAR(GameScene::Board()->transform()->position().y, -3.54f - 0.8f, 1e-5);

  camera->SetOrthographicSize(5);
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_FLOAT_EQ(camera->orthographicSize(), 5.0f);
}

// Keeping the board clear of the HUD's bars: a 720 x 1280 screen with a camera of size 6.4 sees
// 100 pixels a unit, so the numbers below read as hundredths of pixels.
TEST(ResolutionFit, KeepsTheBoardBetweenTheBars) {
  struct Case {
    const char* what;
    Resolution::Span board;
    bool counters;
    Resolution::Span jar;
    float top, topOverJar, bottom;  // the bars' reach in pixels
    float cameraY, drop, scale;
  };
  const Case cases[] = {
      // Clear of both bars as it stands: nothing moves.
      {"fits", {-4.7f, 2.04f}, true, {2.65f, 3.6f}, 257, 230, 150, 0, 0, 1},
      // 10 rows after the aspect fix: the bottom bar covers 0.5 of the frame with the margin;
      // the camera comes down by that much and the board top still clears the top bar.
      {"camera down", {-5.3f, 2.54f}, false, {}, 257, 230, 150, -0.5f, 0, 1},
      // The same with the jar high above: the jar comes down toward the board just enough to
      // clear the top bar from that camera.
      {"jar down", {-5.3f, 2.3f}, true, {2.9f, 3.85f}, 257, 230, 150, -0.5f, 0.35f, 1},
      // Too tall for the room the bars leave (8.8 with the margins against 8.73): the bars are
      // drawn at 0.98, the camera where the bottom bar just clears the board.
      {"bars smaller", {-5.3f, 3.3f}, false, {}, 257, 230, 150, -0.47f, 0, 0.98f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Resolution::HudFit fit =
        Resolution::FitBetweenBars(c.board, c.counters ? &c.jar : nullptr, 0, 6.4f, 1280,
                                   {c.top, c.topOverJar, c.bottom}, 0.1f, 0.15f);
    EXPECT_NEAR(fit.cameraY, c.cameraY, 0.011f);
    EXPECT_NEAR(fit.countersDrop, c.drop, 0.011f);
    EXPECT_NEAR(fit.barScale, c.scale, 0.005f);
    // Whatever was done, the board and the jar end up between the bars.
    const float unit = 1280 / 12.8f;
    const float screenBottom = fit.cameraY - 6.4f, screenTop = fit.cameraY + 6.4f;
    EXPECT_GE(c.board.bottom - 0.1f, screenBottom + c.bottom * fit.barScale / unit - 1e-3f);
    EXPECT_LE(c.board.top + 0.1f, screenTop - c.top * fit.barScale / unit + 1e-3f);
    if (c.counters) {
      EXPECT_LE(c.jar.top - fit.countersDrop + 0.1f,
                screenTop - c.topOverJar * fit.barScale / unit + 1e-3f);
      EXPECT_GE(c.jar.bottom - fit.countersDrop, c.board.top + 0.15f - 1e-3f);
    }
  }
}

TEST(ResolutionFit, NothingFitsGivesTheSmallestBarsAndCentresTheBoard) {
  const Resolution::HudFit fit =
      Resolution::FitBetweenBars({-6, 6}, nullptr, 1, 6.4f, 1280, {230, 230, 150}, 0.1f, 0.15f);
  EXPECT_FLOAT_EQ(fit.barScale, Resolution::kMinBarScale);
  // Midway between the camera heights at which each bar, at that scale, would just clear the
  // board: -0.6 for the bottom one, 1.08 for the top one.
  EXPECT_NEAR(fit.cameraY, 0.24f, 1e-4f);
}
