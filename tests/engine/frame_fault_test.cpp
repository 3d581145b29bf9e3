// A fault inside one component's call in a frame: logged once, and the frame, the other
// components and the later frames go on (a stored value without its table row once threw out of
// every frame and ended the window game).
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

int g_updates = 0;
int g_lateUpdates = 0;

class Faulty : public Component {
 public:
  void Start() override { throw std::runtime_error("frame-fault-test start"); }
  void Update() override { throw std::runtime_error("frame-fault-test update"); }
};

class Counter : public Component {
 public:
  void Update() override { ++g_updates; }
  void LateUpdate() override { ++g_lateUpdates; }
};

TEST(FrameFaultTest, AFaultyComponentNeitherStopsTheFrameNorFloodsTheLog) {
  World::Reset();
  Log::SetEcho(false);
  Log::Clear();
  g_updates = g_lateUpdates = 0;
  GameObject::Create("faulty")->AddComponent<Faulty>();
  GameObject::Create("counter")->AddComponent<Counter>();
  GameObject* doomed = GameObject::Create("doomed");
  Destroy(doomed);
  for (int i = 0; i < 5; ++i) EXPECT_NO_THROW(World::StepHeadless());
  EXPECT_EQ(g_updates, 5);
  EXPECT_EQ(g_lateUpdates, 5);
  EXPECT_EQ(GameObject::Find("doomed"), nullptr);  // the frame's end ran
  std::vector<std::string> lines = Log::TakeLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("Start"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("frame-fault-test start"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("Update"), std::string::npos) << lines[1];
  EXPECT_NE(lines[1].find("\"faulty\""), std::string::npos) << lines[1];
  EXPECT_NE(lines[1].find("the game goes on"), std::string::npos) << lines[1];
  World::Reset();
}

}  // namespace
