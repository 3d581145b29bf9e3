// The frame loop passes over the per-frame hooks a component leaves empty: what one object of a
// type showed holds for every object of it, also those inactive when it was learnt, and a
// component that has its own hook is called every frame whatever others of its object do.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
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

// Many types, each with nothing of its own: what each one's first object taught must reach its
// later objects (never called, so they learn nothing themselves) and its sleepers, also after
// many more types were met since the lesson.
template <int N>
class Mute : public Component {};

template <int From, int... N>
std::vector<Component*> OneOfEach(GameObject* go, std::integer_sequence<int, N...>) {
  return {go->AddComponent<Mute<From + N>>()...};
}

TEST(FrameHooksTest, WhatEachOfManyTypesLearntReachesItsLaterObjectsAndSleepers) {
  World::Reset();
  constexpr int kEarly = 100, kLate = 300;  // types 0..99 first, 100..399 after their lesson
  const auto early = std::make_integer_sequence<int, kEarly>();
  const unsigned char all =
      Component::kNoFixedUpdate | Component::kNoUpdate | Component::kNoLateUpdate;
  GameObject* first = GameObject::Create("first");
  std::vector<Component*> teachers = OneOfEach<0>(first, early);
  GameObject* sleeping = GameObject::Create("sleeping");
  sleeping->SetActive(false);
  std::vector<Component*> sleepers = OneOfEach<0>(sleeping, early);
  for (int i = 0; i < 4; ++i) World::StepHeadless();
  for (Component* c : teachers) ASSERT_EQ(c->emptyHooks(), all);

  // Many more types learn their own lessons meanwhile.
  GameObject* crowd = GameObject::Create("crowd");
  std::vector<Component*> others =
      OneOfEach<kEarly>(crowd, std::make_integer_sequence<int, kLate>());
  for (int i = 0; i < 4; ++i) World::StepHeadless();
  for (Component* c : others) ASSERT_EQ(c->emptyHooks(), all);

  GameObject* later = GameObject::Create("later");
  std::vector<Component*> pupils = OneOfEach<0>(later, early);
  std::vector<Component*> laterOthers =
      OneOfEach<kEarly>(later, std::make_integer_sequence<int, kLate>());
  sleeping->SetActive(true);
  GameObject* stranger = GameObject::Create("stranger");
  Component* unknown = stranger->AddComponent<Mute<kEarly + kLate>>();
  for (int i = 0; i < 3; ++i) World::StepHeadless();
  for (int i = 0; i < kEarly; ++i) {
    EXPECT_EQ(pupils[size_t(i)]->emptyHooks(), 0) << "made after the lesson, type " << i;
    EXPECT_EQ(sleepers[size_t(i)]->emptyHooks(), 0) << "asleep during the lesson, type " << i;
  }
  for (size_t i = 0; i < laterOthers.size(); ++i)
    EXPECT_EQ(laterOthers[i]->emptyHooks(), 0) << "type " << kEarly + int(i);
  EXPECT_NE(unknown->emptyHooks(), 0) << "a type not met before learns from its own calls";
  World::Reset();
}

}  // namespace
