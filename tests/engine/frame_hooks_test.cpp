// The frame loop passes over the per-frame hooks a component leaves empty: what one object of a
// type showed holds for every object of it, also those inactive when it was learnt, and a
// component that has its own hook is called every frame whatever others of its object do.
#include <gtest/gtest.h>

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

}  // namespace
