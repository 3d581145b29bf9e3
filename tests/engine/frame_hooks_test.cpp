// The frame loop passes over the per-frame hooks a component leaves empty: what one object of a
// type showed holds for every object of it, also those inactive when it was learnt, and a
// component that has its own hook is called every frame whatever others of its object do.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

int g_fixed = 0, g_updates = 0, g_late = 0;

class OnlyUpdate : public Component {
 public:
  void Update() override { ++g_updates; }
};

class OnlyLate : public Component {
 public:
  void LateUpdate() override { ++g_late; }
  void FixedUpdate() override { ++g_fixed; }
};

class Silent : public Component {};

TEST(FrameHooksTest, EmptyHooksAreLearntByTypeAndOwnHooksStillRunEveryFrame) {
  World::Reset();
  g_fixed = g_updates = g_late = 0;
  GameObject* a = GameObject::Create("a");
  a->AddComponent<OnlyUpdate>();
  a->AddComponent<OnlyLate>();
  a->AddComponent<Silent>();
  GameObject* sleeping = GameObject::Create("sleeping");
  sleeping->SetActive(false);
  Silent* later = sleeping->AddComponent<Silent>();
  sleeping->AddComponent<OnlyUpdate>();
  for (int i = 0; i < 3; ++i) World::StepHeadless();
  EXPECT_EQ(g_updates, 3);
  EXPECT_EQ(g_late, 3);
  EXPECT_GT(g_fixed, 0);
  EXPECT_EQ(a->GetComponent<OnlyUpdate>()->emptyHooks(),
            Component::kNoFixedUpdate | Component::kNoLateUpdate);
  EXPECT_EQ(a->GetComponent<OnlyLate>()->emptyHooks(), Component::kNoUpdate);
  EXPECT_EQ(later->emptyHooks(), 0) << "never called: it learns nothing itself";

  // Woken up, the sleeping object's own Update runs from its first frame.
  sleeping->SetActive(true);
  g_updates = 0;
  World::StepHeadless();
  EXPECT_EQ(g_updates, 2);
  // Objects made after the lesson start with it, and still run their own hooks.
  GameObject* fresh = GameObject::Create("fresh");
  fresh->AddComponent<OnlyUpdate>();
  fresh->AddComponent<Silent>();
  g_updates = g_late = 0;
  for (int i = 0; i < 2; ++i) World::StepHeadless();
  EXPECT_EQ(g_updates, 6);
  EXPECT_EQ(g_late, 2);
  World::Reset();
}

// Each one writes its number into the frame's list when its Update runs; the first frame it runs,
// `spawn` makes a new one (which waits for the next frame).
std::vector<int> g_order;
class Numbered : public Component {
 public:
  int number = 0;
  int spawn = -1;
  void Update() override {
    g_order.push_back(number);
    if (spawn >= 0) {
      GameObject::Create("spawned")->AddComponent<Numbered>()->number = spawn;
      spawn = -1;
    }
  }
};

TEST(FrameHooksTest, UpdatesRunInCreationOrderThroughDestroysAndRenumbering) {
  World::Reset();
  std::vector<GameObject*> objects;
  for (int i = 0; i < 700; ++i) {
    GameObject* go = GameObject::Create("n");
    if (i % 3 == 0) go->AddComponent<Silent>();
    go->AddComponent<Numbered>()->number = i;
    objects.push_back(go);
  }
  objects[10]->GetComponent<Numbered>()->spawn = 1000;
  g_order.clear();
  World::StepHeadless();
  std::vector<int> expected;
  for (int i = 0; i < 700; ++i) expected.push_back(i);
  EXPECT_EQ(g_order, expected) << "the one made during the pass waits for the next frame";
  expected.push_back(1000);

  // Most of them destroyed: the registry is compacted at the end of the frame.
  for (int i = 0; i < 700; ++i)
    if (i % 5 != 0) Destroy(objects[size_t(i)]);
  g_order.clear();
  World::StepHeadless();
  EXPECT_EQ(g_order, expected) << "destroyed at the end of the frame, they still ran in it";
  expected.clear();
  for (int i = 0; i < 700; i += 5) expected.push_back(i);
  expected.push_back(1000);
  for (int frame = 0; frame < 2; ++frame) {
    g_order.clear();
    World::StepHeadless();
    EXPECT_EQ(g_order, expected);
  }
  // Switched off and on again: back in its place.
  objects[20]->SetActive(false);
  g_order.clear();
  World::StepHeadless();
  EXPECT_EQ(std::count(g_order.begin(), g_order.end(), 20), 0);
  objects[20]->SetActive(true);
  g_order.clear();
  World::StepHeadless();
  EXPECT_EQ(g_order, expected);
  World::Reset();
}

}  // namespace
