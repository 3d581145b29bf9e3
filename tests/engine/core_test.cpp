// Objects, hooks, destroy timing, references, scenes and the frame order.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

std::vector<std::string> g_events;

class Recorder : public Component {
 public:
  std::string tag;
  void Awake() override { g_events.push_back(tag + ":Awake"); }
  void OnEnable() override { g_events.push_back(tag + ":OnEnable"); }
  void Start() override { g_events.push_back(tag + ":Start"); }
  void Update() override { g_events.push_back(tag + ":Update"); }
  void LateUpdate() override { g_events.push_back(tag + ":LateUpdate"); }
  void OnDisable() override { g_events.push_back(tag + ":OnDisable"); }
  void OnDestroy() override { g_events.push_back(tag + ":OnDestroy"); }
};

Recorder* AddRecorder(GameObject* go, std::string tag) {
  // Awake runs inside AddComponent, so the tag goes in through a pre-built object.
  auto r = std::make_unique<Recorder>();
  r->tag = std::move(tag);
  return static_cast<Recorder*>(go->AddComponentObject(std::move(r)));
}

class CoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Reset();
    Log::SetEcho(false);
    Log::Clear();
    g_events.clear();
  }
  void TearDown() override { World::Reset(); }
};

TEST_F(CoreTest, HooksRunInOrderAcrossFrames) {
  GameObject* go = GameObject::Create("a");
  AddRecorder(go, "a");
  EXPECT_EQ(g_events, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
  g_events.clear();
  World::StepHeadless();
  EXPECT_EQ(g_events, (std::vector<std::string>{"a:Start", "a:Update", "a:LateUpdate"}));
  g_events.clear();
  go->SetActive(false);
  World::StepHeadless();
  EXPECT_EQ(g_events, (std::vector<std::string>{"a:OnDisable"}));
}

TEST_F(CoreTest, InactiveObjectWakesOnlyWhenActivated) {
  GameObject* parent = GameObject::Create("p");
  parent->SetActive(false);
  GameObject* child = GameObject::Create("c", parent->transform());
  AddRecorder(child, "c");
  EXPECT_TRUE(g_events.empty());
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
  parent->SetActive(true);
  EXPECT_EQ(g_events, (std::vector<std::string>{"c:Awake", "c:OnEnable"}));
}

TEST_F(CoreTest, DestroyTakesEffectAtTheEndOfTheFrame) {
  GameObject* go = GameObject::Create("victim");
  AddRecorder(go, "v");
  World::StepHeadless();
  Ref<GameObject> ref(go);
  Destroy(go);
  EXPECT_TRUE(ref);  // still usable for the rest of the frame
  EXPECT_EQ(GameObject::Find("victim"), go);
  g_events.clear();
  World::StepHeadless();
  EXPECT_FALSE(ref);
  EXPECT_EQ(GameObject::Find("victim"), nullptr);
  // The frame still ran its Update before the destroy phase.
  EXPECT_EQ(g_events,
            (std::vector<std::string>{"v:Update", "v:LateUpdate", "v:OnDisable", "v:OnDestroy"}));
}

TEST_F(CoreTest, DestroyAfterDelayAndImmediate) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  Ref<GameObject> ra(a), rb(b);
  Destroy(a, 0.1f);
  DestroyImmediate(b);
  EXPECT_FALSE(rb);
  for (int i = 0; i < 5; ++i) World::StepHeadless();
  EXPECT_TRUE(ra);  // frame 5 = 0.0833 s
  World::StepHeadless();
  EXPECT_FALSE(ra);  // frame 6 = 0.1 s
}

// A delayed destroy counts scaled game time and happens at the end of the first frame at or
// after its time; until then the object lives on and takes its Updates.
TEST_F(CoreTest, DelayedDestroyEndsTheFirstFrameAtOrAfterItsTime) {
  struct Case {
    float delay, timeScale;
    int goesOnFrame;
  };
  for (Case c : {Case{0.1f, 1, 6}, Case{0.01f, 1, 1}, Case{0.1f, 0.5f, 12}, Case{1.0f, 2, 30}}) {
    SCOPED_TRACE("delay " + std::to_string(c.delay) + " scale " + std::to_string(c.timeScale));
    World::Reset();
    g_events.clear();
    Time::SetTimeScale(c.timeScale);
    GameObject* go = GameObject::Create("doomed");
    AddRecorder(go, "d");
    Ref<GameObject> ref(go);
    Destroy(go, c.delay);
    for (int i = 0; i < 100 && ref; ++i) World::StepHeadless();
    EXPECT_FALSE(ref);
    EXPECT_EQ(Time::frameCount(), c.goesOnFrame);
    // It was still updated in the frame at whose end it went.
    ASSERT_GE(g_events.size(), 3u);
    EXPECT_EQ(g_events[g_events.size() - 3], "d:LateUpdate");
    EXPECT_EQ(g_events.back(), "d:OnDestroy");
  }
  // A plain Destroy called meanwhile wins over the later delayed one.
  World::Reset();
  GameObject* go = GameObject::Create("twice");
  Ref<GameObject> ref(go);
  Destroy(go, 5);
  Destroy(go);
  World::StepHeadless();
  EXPECT_FALSE(ref);
}

TEST_F(CoreTest, RefToComponentNullsWithItsObjectAndChildren) {
  GameObject* root = GameObject::Create("root");
  GameObject* child = GameObject::Create("child", root->transform());
  Recorder* r = AddRecorder(child, "c");
  Ref<Recorder> ref(r);
  Ref<Component> base = ref;
  Destroy(root);
  World::StepHeadless();
  EXPECT_FALSE(ref);
  EXPECT_FALSE(base);
  EXPECT_EQ(ref.get(), nullptr);
}

TEST_F(CoreTest, FindByNameAndPath) {
  GameObject* canvas = GameObject::Create("Canvas");
  GameObject* bg = GameObject::Create("bgImage", canvas->transform());
  GameObject* quit = GameObject::Create("QuitButton", bg->transform());
  GameObject* text = GameObject::Create("QuitText", quit->transform());
  EXPECT_EQ(canvas->transform()->Find("bgImage/QuitButton/QuitText"), text->transform());
  EXPECT_EQ(canvas->transform()->Find("bgImage/Missing"), nullptr);
  EXPECT_EQ(GameObject::Find("QuitText"), text);
  EXPECT_EQ(GameObject::Find("Canvas/bgImage/QuitButton"), quit);
  quit->SetActive(false);
  EXPECT_EQ(GameObject::Find("QuitText"), nullptr);  // global find sees active objects only
  EXPECT_EQ(canvas->transform()->Find("bgImage/QuitButton/QuitText"), text->transform());
  EXPECT_EQ(text->path(), "Canvas/bgImage/QuitButton/QuitText");
}

TEST_F(CoreTest, ComponentsByType) {
  GameObject* root = GameObject::Create("root");
  GameObject* child = GameObject::Create("child", root->transform());
  Recorder* r1 = AddRecorder(root, "1");
  Recorder* r2 = AddRecorder(child, "2");
  EXPECT_EQ(root->GetComponent<Recorder>(), r1);
  EXPECT_EQ(child->GetComponentInParent<Recorder>(), r2);
  auto all = root->GetComponentsInChildren<Recorder>();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[1], r2);
  child->SetActive(false);
  EXPECT_EQ(root->GetComponentsInChildren<Recorder>().size(), 1u);
  EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true).size(), 2u);
  EXPECT_NE(root->GetComponent<Transform>(), nullptr);
}

TEST_F(CoreTest, TransformWorldConversionsAndReparenting) {
  GameObject* parent = GameObject::Create("parent");
  parent->transform()->SetLocalPosition({10, 0, 0});
  parent->transform()->SetLocalScale({2, 2, 1});
  parent->transform()->SetLocalRotationZ(90);
  GameObject* child = GameObject::Create("child", parent->transform());
  child->transform()->SetLocalPosition({1, 0, 0});
  Vector3 w = child->transform()->position();
  EXPECT_NEAR(w.x, 10, 1e-4);
  EXPECT_NEAR(w.y, 2, 1e-4);
  Vector3 back = parent->transform()->InverseTransformPoint(w);
  EXPECT_NEAR(back.x, 1, 1e-4);
  EXPECT_NEAR(back.y, 0, 1e-4);

  child->transform()->SetParent(nullptr, true);  // keeps the world position
  EXPECT_NEAR(child->transform()->localPosition().x, 10, 1e-4);
  EXPECT_NEAR(child->transform()->localPosition().y, 2, 1e-4);
  EXPECT_NEAR(child->transform()->localScale().x, 2, 1e-4);
  child->transform()->SetParent(parent->transform(), false);  // keeps the local values
  EXPECT_NEAR(child->transform()->localPosition().x, 10, 1e-4);
  EXPECT_EQ(parent->transform()->childCount(), 1);
}

// A transform's version is the newest change on its chain up to the root: after each change it
// is the clock's newest value for everything at or below what changed, and the same as before
// for everything else. Asked twice around every change, so a kept answer shows if it goes stale.
TEST_F(CoreTest, ATransformsVersionFollowsEveryChangeOnItsChainAndNoOther) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  GameObject* m = GameObject::Create("m", a->transform());
  GameObject* l1 = GameObject::Create("l1", m->transform());
  GameObject* l2 = GameObject::Create("l2", m->transform());
  GameObject* k = GameObject::Create("k", b->transform());
  const std::vector<std::pair<std::string, Transform*>> all = {
      {"a", a->transform()},   {"b", b->transform()},   {"m", m->transform()},
      {"l1", l1->transform()}, {"l2", l2->transform()}, {"k", k->transform()}};
  auto versions = [&] {
    std::vector<uint64_t> v;
    for (const auto& [name, t] : all) {
      v.push_back(t->version());
      EXPECT_EQ(t->version(), v.back()) << name << " asked again";
    }
    return v;
  };
  struct Change {
    const char* what;
    std::function<void()> apply;
    std::set<std::string> moved;  // the transforms whose chain changed
  };
  const std::vector<Change> changes = {
      {"root moved",
       [&] {
         a->transform()->SetLocalPosition({1, 2, 0});
       },
       {"a", "m", "l1", "l2"}},
      {"middle turned", [&] { m->transform()->SetLocalRotationZ(30); }, {"m", "l1", "l2"}},
      {"leaf scaled",
       [&] {
         l1->transform()->SetLocalScale({2, 2, 1});
       },
       {"l1"}},
      {"other tree moved",
       [&] {
         k->transform()->SetLocalPosition({0, 5, 0});
       },
       {"k"}},
      {"middle to the other root",
       [&] { m->transform()->SetParent(b->transform(), true); },
       {"m", "l1", "l2"}},
      {"leaf to the top", [&] { l2->transform()->SetParent(nullptr, true); }, {"l2"}},
      {"leaf under another leaf",
       [&] { l2->transform()->SetParent(k->transform(), false); },
       {"l2"}},
      {"second root moved",
       [&] {
         b->transform()->SetLocalPosition({-3, 0, 0});
       },
       {"b", "m", "l1", "l2", "k"}},
      {"the same value set again",
       [&] {
         l1->transform()->SetLocalPosition({0, 0, 0});
       },
       {"l1"}},
  };
  std::vector<uint64_t> before = versions();
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    c.apply();
    std::vector<uint64_t> after = versions();
    for (size_t i = 0; i < all.size(); ++i) {
      if (c.moved.count(all[i].first))
        EXPECT_EQ(after[i], Transform::changeClock()) << all[i].first;
      else
        EXPECT_EQ(after[i], before[i]) << all[i].first;
    }
    before = after;
  }
  // A new object has only its parents' changes, without moving the clock.
  const uint64_t clock = Transform::changeClock();
  GameObject* fresh = GameObject::Create("fresh", l1->transform());
  EXPECT_EQ(fresh->transform()->version(), l1->transform()->version());
  EXPECT_EQ(Transform::changeClock(), clock);
  EXPECT_EQ(versions(), before);
}

TEST_F(CoreTest, ReparentingUnderAnInactiveParentDeactivates) {
  GameObject* off = GameObject::Create("off");
  off->SetActive(false);
  GameObject* go = GameObject::Create("go");
  AddRecorder(go, "g");
  g_events.clear();
  go->transform()->SetParent(off->transform());
  EXPECT_FALSE(go->activeInHierarchy());
  EXPECT_EQ(g_events, (std::vector<std::string>{"g:OnDisable"}));
  // A cycle is refused.
  off->transform()->SetParent(go->transform());
  EXPECT_EQ(off->transform()->parent(), nullptr);
}

TEST_F(CoreTest, SiblingOrder) {
  GameObject* p = GameObject::Create("p");
  GameObject* a = GameObject::Create("a", p->transform());
  GameObject* b = GameObject::Create("b", p->transform());
  GameObject* c = GameObject::Create("c", p->transform());
  a->transform()->SetAsLastSibling();
  EXPECT_EQ(p->transform()->GetChild(0)->gameObject(), b);
  EXPECT_EQ(p->transform()->GetChild(2)->gameObject(), a);
  c->transform()->SetSiblingIndex(0);
  EXPECT_EQ(p->transform()->GetChild(0)->gameObject(), c);
  EXPECT_EQ(a->transform()->GetSiblingIndex(), 2);
}

// Moves to every kind of place, with gaps left by destroyed siblings: the order is always the
// one of taking the child out and putting it back at its index.
TEST_F(CoreTest, SiblingMovesKeepTheOrderOfTakingOutAndPuttingBack) {
  GameObject* p = GameObject::Create("p");
  std::vector<GameObject*> expected;
  for (int i = 0; i < 40; ++i)
    expected.push_back(GameObject::Create("c" + std::to_string(i), p->transform()));
  uint32_t seed = 7;
  auto next = [&seed](uint32_t n) {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) % n;
  };
  for (int round = 0; round < 400; ++round) {
    if (round % 50 == 49) {  // a sibling goes, leaving a gap until the list is read
      GameObject* gone = expected[next(uint32_t(expected.size()))];
      expected.erase(std::find(expected.begin(), expected.end(), gone));
      DestroyImmediate(gone);
    }
    GameObject* moved = expected[next(uint32_t(expected.size()))];
    // Some indices lie outside the list; every third move is to the end.
    const int index = round % 3 == 0 ? 1 << 30 : int(next(uint32_t(expected.size()) + 4)) - 2;
    expected.erase(std::find(expected.begin(), expected.end(), moved));
    expected.insert(expected.begin() + std::clamp(index, 0, int(expected.size())), moved);
    if (round % 3 == 0)
      moved->transform()->SetAsLastSibling();
    else
      moved->transform()->SetSiblingIndex(index);
    ASSERT_EQ(p->children(), expected) << "round " << round;
    for (size_t i = 0; i < expected.size(); ++i)
      ASSERT_EQ(expected[i]->transform()->GetSiblingIndex(), int(i)) << "round " << round;
  }
}

// Switching a parent on or off reaches no object that is switched off itself, nor anything
// under it; switching that one on later wakes it and what is under it.
TEST_F(CoreTest, ActivationStopsAtObjectsSwitchedOffThemselves) {
  GameObject* parent = GameObject::Create("p");
  GameObject* on = GameObject::Create("on", parent->transform());
  GameObject* off = GameObject::Create("off", parent->transform());
  off->SetActive(false);
  GameObject* under = GameObject::Create("under", off->transform());
  AddRecorder(parent, "p");
  AddRecorder(on, "on");
  AddRecorder(off, "off");
  AddRecorder(under, "under");
  g_events.clear();
  parent->SetActive(false);
  EXPECT_EQ(g_events, (std::vector<std::string>{"p:OnDisable", "on:OnDisable"}));
  g_events.clear();
  parent->SetActive(true);
  EXPECT_EQ(g_events, (std::vector<std::string>{"p:OnEnable", "on:OnEnable"}));
  EXPECT_FALSE(off->activeInHierarchy());
  EXPECT_FALSE(under->activeInHierarchy());
  g_events.clear();
  off->SetActive(true);
  EXPECT_EQ(g_events, (std::vector<std::string>{"off:Awake", "off:OnEnable", "under:Awake",
                                                "under:OnEnable"}));
  EXPECT_TRUE(under->activeInHierarchy());
}

// One frame's order: input, fixed steps, Update, routines, tweens, LateUpdate, draw,
// end-of-frame routines, destroys, scene switch.
class FrameProbe : public Component {
 public:
  void FixedUpdate() override { g_events.push_back("Fixed"); }
  void Update() override {
    g_events.push_back("Update");
    if (!started) {
      started = true;
      StartRoutine(Body());
    }
  }
  void LateUpdate() override { g_events.push_back("LateUpdate"); }
  void OnDestroy() override { g_events.push_back("Destroy"); }
  Routine Body() {
    co_await NextFrame();
    g_events.push_back("Routine");
    co_await EndOfFrame();
    g_events.push_back("EndOfFrame");
    Destroy(gameObject());
    Scenes::Load("next");
  }
  bool started = false;
};

TEST_F(CoreTest, FrameOrderIsFixed) {
  Scenes::Register("first", [] { GameObject::Create("probe")->AddComponent<FrameProbe>(); });
  Scenes::Register("next", [] { g_events.push_back("SceneBuilt"); });
  ASSERT_TRUE(Scenes::LoadImmediately("first"));
  World::SetPhaseHook(FramePhase::Input, [] { g_events.push_back("Input"); });
  World::SetPhaseHook(FramePhase::Tweens, [] { g_events.push_back("Tweens"); });
  World::SetPhaseHook(FramePhase::Draw, [] { g_events.push_back("Draw"); });
  World::StepHeadless();  // 1/60 s: no fixed step is due yet
  g_events.clear();
  World::StepHeadless();  // 2/60 s: the first 1/50 s step is
  EXPECT_EQ(g_events,
            (std::vector<std::string>{"Input", "Fixed", "Update", "Routine", "Tweens", "LateUpdate",
                                      "Draw", "EndOfFrame", "Destroy", "SceneBuilt"}));
  World::SetPhaseHook(FramePhase::Input, nullptr);
  World::SetPhaseHook(FramePhase::Tweens, nullptr);
  World::SetPhaseHook(FramePhase::Draw, nullptr);
  EXPECT_EQ(Scenes::activeSceneName(), "next");
}

// Fixed steps come 50 times a second of scaled game time, each frame running the ones due.
TEST_F(CoreTest, FixedStepsComeFiftyTimesASecondOfGameTime) {
  struct Counter : Component {
    int steps = 0;
    std::vector<int> frames;  // frames that ran at least one step
    void FixedUpdate() override {
      ++steps;
      if (frames.empty() || frames.back() != Time::frameCount())
        frames.push_back(Time::frameCount());
    }
  };
  struct Case {
    float timeScale;
    int frames, steps;
  };
  for (Case c : {Case{1.0f, 60, 50}, Case{1.0f, 6, 5}, Case{0.5f, 60, 25}, Case{2.0f, 60, 100},
                 Case{0.0f, 60, 0}}) {
    SCOPED_TRACE("scale " + std::to_string(c.timeScale));
    World::Reset();
    Time::SetTimeScale(c.timeScale);
    Counter* counter = GameObject::Create("fixed")->AddComponent<Counter>();
    for (int i = 0; i < c.frames; ++i) World::StepHeadless();
    EXPECT_EQ(counter->steps, c.steps);
    if (c.timeScale == 1.0f && c.frames == 6) {  // 1/50 s steps fall due on frames 2 to 6
      EXPECT_EQ(counter->frames, (std::vector<int>{2, 3, 4, 5, 6}));
    }
  }
  // One made during a frame's Update takes the steps due in the next frame (it starts first).
  World::Reset();
  Time::SetTimeScale(2.0f);  // a step is due on every frame
  struct Spawner : Component {
    Counter* made = nullptr;
    void Update() override {
      if (!made) made = GameObject::Create("late")->AddComponent<Counter>();
    }
  };
  Spawner* spawner = GameObject::Create("spawner")->AddComponent<Spawner>();
  World::StepHeadless();
  ASSERT_NE(spawner->made, nullptr);
  EXPECT_EQ(spawner->made->steps, 0);
  World::StepHeadless();
  EXPECT_EQ(spawner->made->frames, (std::vector<int>{2}));
  Time::SetTimeScale(1.0f);
  // A disabled component takes no fixed steps.
  World::Reset();
  Counter* counter = GameObject::Create("fixed")->AddComponent<Counter>();
  counter->SetEnabled(false);
  for (int i = 0; i < 60; ++i) World::StepHeadless();
  EXPECT_EQ(counter->steps, 0);
}

TEST_F(CoreTest, SceneLoadKeepsPersistentObjects) {
  Scenes::Register("one", [] { GameObject::Create("local"); });
  Scenes::Register("two", [] { GameObject::Create("local2"); });
  Scenes::LoadImmediately("one");
  GameObject* keep = GameObject::Create("keeper");
  Scenes::DontDestroyOnLoad(keep);
  Ref<GameObject> local(GameObject::Find("local"));
  Scenes::Load("two");
  EXPECT_TRUE(local);  // replaced only at the end of the frame
  World::StepHeadless();
  EXPECT_FALSE(local);
  EXPECT_NE(GameObject::Find("keeper"), nullptr);
  EXPECT_NE(GameObject::Find("local2"), nullptr);
  EXPECT_TRUE(keep->persistent());
}

TEST_F(CoreTest, UnknownSceneIsAnErrorAndChangesNothing) {
  Scenes::Register("one", [] { GameObject::Create("local"); });
  Scenes::LoadImmediately("one");
  Scenes::Load("nowhere");
  World::StepHeadless();
  EXPECT_EQ(Scenes::activeSceneName(), "one");
  EXPECT_TRUE(Log::Contains("nowhere"));
}

TEST_F(CoreTest, BackgroundLoadHoldsAtNinetyPercentUntilAllowed) {
  Scenes::Register("start", [] {});
  Scenes::Register("map", [] { GameObject::Create("mapRoot"); });
  Scenes::LoadImmediately("start");
  auto op = Scenes::LoadAsync("map");
  op->allowSceneActivation = false;
  EXPECT_EQ(op->progress(), 0.0f);
  // Progress climbs over a few frames, never past 0.9 while activation is held.
  std::vector<float> seen;
  for (int i = 0; i < 10; ++i) {
    World::StepHeadless();
    seen.push_back(op->progress());
  }
  EXPECT_GT(seen.front(), 0.0f);
  EXPECT_LT(seen.front(), 0.9f);
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  for (float p : seen) EXPECT_LE(p, 0.9f);
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(Scenes::activeSceneName(), "start");
  op->allowSceneActivation = true;
  World::StepHeadless();
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(Scenes::activeSceneName(), "map");
  EXPECT_NE(GameObject::Find("mapRoot"), nullptr);
}

TEST_F(CoreTest, BackgroundLoadThatMayActivateSwitchesOnceItIsReady) {
  Scenes::Register("start", [] { GameObject::Create("startRoot"); });
  Scenes::Register("map", [] { GameObject::Create("mapRoot"); });
  Scenes::LoadImmediately("start");
  Ref<GameObject> old(GameObject::Find("startRoot"));
  auto op = Scenes::LoadAsync("map");
  int switchedOn = -1;
  for (int i = 0; i < 10 && switchedOn < 0; ++i) {
    World::StepHeadless();
    EXPECT_EQ(op->isDone(), Scenes::activeSceneName() == "map");
    if (op->isDone()) switchedOn = Time::frameCount();
  }
  EXPECT_EQ(switchedOn, Scenes::kBackgroundLoadFrames + 1);
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  EXPECT_FALSE(old);
  // An unknown scene is done at once, reported, and changes nothing.
  auto bad = Scenes::LoadAsync("nowhere");
  EXPECT_TRUE(bad->isDone());
  EXPECT_TRUE(Log::Contains("nowhere"));
  World::StepHeadless();
  EXPECT_EQ(Scenes::activeSceneName(), "map");
}

TEST_F(CoreTest, HeadlessClockIsExact) {
  for (int i = 0; i < 6; ++i) World::StepHeadless();
  EXPECT_EQ(Time::frameCount(), 6);
  EXPECT_EQ(Time::timeUs(), 100000);
  for (int i = 0; i < 54; ++i) World::StepHeadless();
  EXPECT_EQ(Time::timeUs(), 1000000);
  Time::SetTimeScale(0.5f);
  for (int i = 0; i < 60; ++i) World::StepHeadless();
  EXPECT_NEAR(Time::time(), 1.5f, 1e-4);
  EXPECT_NEAR(Time::unscaledTime(), 2.0f, 1e-4);
}

TEST_F(CoreTest, ComponentDestroyKeepsTheObject) {
  GameObject* go = GameObject::Create("go");
  Recorder* r = AddRecorder(go, "r");
  Ref<Recorder> ref(r);
  Destroy(r);
  World::StepHeadless();
  EXPECT_FALSE(ref);
  EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
  EXPECT_NE(GameObject::Find("go"), nullptr);
}

TEST_F(CoreTest, OnDestroyMayDestroyOthers) {
  struct Chain : Component {
    Ref<GameObject> next;
    void OnDestroy() override {
      if (next) Destroy(next.get());
    }
  };
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  a->AddComponent<Chain>()->next = b;
  Ref<GameObject> rb(b);
  Destroy(a);
  World::StepHeadless();
  EXPECT_FALSE(rb);
}

}  // namespace

namespace {
TEST_F(CoreTest, ObjectDestroyedInItsFirstFrameNeverStarts) {
  GameObject* root = GameObject::Create("doomed");
  GameObject* child = GameObject::Create("child", root->transform());
  AddRecorder(child, "c");
  Destroy(root);
  g_events.clear();
  World::StepHeadless();
  EXPECT_EQ(g_events, (std::vector<std::string>{"c:OnDisable", "c:OnDestroy"}));
}
}  // namespace

// A retired object is as good as destroyed at the end of the frame (Refs to it, its children
// and its components read null, its routines stop, a delayed destroy from before misses it)
// but the same memory comes back, inactive, to be used again under a fresh identity.
TEST_F(CoreTest, RetiredObjectComesBackUnderAFreshIdentity) {
  GameObject* root = GameObject::Create("piece");
  GameObject* child = GameObject::Create("render", root->transform());
  Recorder* r = AddRecorder(child, "r");
  World::StepHeadless();
  Ref<GameObject> oldRoot(root), oldChild(child);
  Ref<Recorder> oldComponent(r);
  const uint64_t oldId = root->instanceId();
  int ticks = 0;
  r->StartRoutine([](int* n) -> Routine {
    for (;;) {
      ++*n;
      co_await NextFrame();
    }
  }(&ticks));
  Destroy(root, 0.5f);
  GameObject* kept = nullptr;
  const uint64_t made = Object::ConstructedCount();
  Retire(root, [&](GameObject* go) { kept = go; });
  EXPECT_TRUE(oldRoot);  // usable for the rest of this frame
  EXPECT_TRUE(root->destroyPending());
  g_events.clear();
  World::StepHeadless();
  EXPECT_EQ(kept, root);
  EXPECT_FALSE(oldRoot);
  EXPECT_FALSE(oldChild);
  EXPECT_FALSE(oldComponent);
  EXPECT_NE(root->instanceId(), oldId);
  EXPECT_FALSE(root->activeSelf());
  EXPECT_FALSE(root->destroyPending());
  EXPECT_EQ(g_events, (std::vector<std::string>{"r:Update", "r:LateUpdate", "r:OnDisable"}));
  const int ticksWhenRetired = ticks;

  // Back in play: new Refs work, the old ones stay null, nothing new was made, and the delayed
  // destroy meant for the old identity does not take the reused object.
  g_events.clear();
  root->SetActive(true);
  Ref<GameObject> fresh(root);
  for (int i = 0; i < 40; ++i) World::StepHeadless();
  EXPECT_TRUE(fresh);
  EXPECT_FALSE(oldRoot);
  EXPECT_EQ(ticks, ticksWhenRetired);
  EXPECT_EQ(Object::ConstructedCount(), made);
  ASSERT_GE(g_events.size(), 2u);
  EXPECT_EQ(g_events[0], "r:OnEnable");
  EXPECT_EQ(g_events[1], "r:Update");  // Start ran once, in its first life
}

// Destroyed before the end of the frame, a retired object is simply gone.
TEST_F(CoreTest, RetiredObjectDestroyedMeanwhileIsNotKept) {
  GameObject* go = GameObject::Create("piece");
  Ref<GameObject> ref(go);
  bool kept = false;
  Retire(go, [&](GameObject*) { kept = true; });
  DestroyImmediate(go);
  World::StepHeadless();
  EXPECT_FALSE(kept);
  EXPECT_FALSE(ref);
}

// An object answers alive() from its own flag; a Ref made at the same moment reads the shared
// one. The two must agree through every way a life ends or starts again.
namespace {

class Probe : public Component {
 public:
  std::function<void()> onDestroy;
  void OnDestroy() override {
    if (onDestroy) onDestroy();
  }
};

struct LifeCheck {
  const char* what;
  Object* object;
  bool alive;
};

void ExpectLivesAgree(const std::vector<LifeCheck>& checks, const char* when) {
  for (const LifeCheck& c : checks) {
    SCOPED_TRACE(std::string(when) + ": " + c.what);
    EXPECT_EQ(c.object->alive(), c.alive);
    EXPECT_EQ(Ref<Object>(c.object).get() != nullptr, c.alive);
  }
}

}  // namespace

TEST_F(CoreTest, AnObjectsOwnLifeFlagAgreesWithItsRefsThroughEveryEnd) {
  struct Tree {
    GameObject* root;
    GameObject* child;
    Recorder* rootPart;
    Recorder* childPart;
    std::vector<LifeCheck> Expect(bool root, bool child, bool rootPart, bool childPart) const {
      return {{"root", this->root, root},
              {"child", this->child, child},
              {"root's component", this->rootPart, rootPart},
              {"child's component", this->childPart, childPart},
              {"root's transform", this->root->transform(), root},
              {"child's transform", this->child->transform(), child}};
    }
  };
  auto make = [] {
    Tree t;
    t.root = GameObject::Create("root");
    t.child = GameObject::Create("child", t.root->transform());
    t.rootPart = AddRecorder(t.root, "r");
    t.childPart = AddRecorder(t.child, "c");
    return t;
  };

  {  // Untouched, then a whole tree at once: the memory stays until the end of the frame.
    Tree t = make();
    ExpectLivesAgree(t.Expect(true, true, true, true), "made");
    World::StepHeadless();
    ExpectLivesAgree(t.Expect(true, true, true, true), "a frame later");
    DestroyImmediate(t.root);
    ExpectLivesAgree(t.Expect(false, false, false, false), "tree destroyed at once");
    World::StepHeadless();
  }
  {  // One component, then one child.
    Tree t = make();
    DestroyImmediate(t.childPart);
    ExpectLivesAgree(t.Expect(true, true, true, false), "component destroyed at once");
    DestroyImmediate(t.child);
    ExpectLivesAgree(t.Expect(true, false, true, false), "child destroyed at once");
    World::StepHeadless();
    ExpectLivesAgree({{"root", t.root, true}, {"root's component", t.rootPart, true}},
                     "a frame later");
    DestroyImmediate(t.root);
  }
  {  // At the end of the frame: looked at from a later destroy of the same batch.
    Tree t = make();
    GameObject* watcher = GameObject::Create("watcher");
    auto* probe = static_cast<Probe*>(watcher->AddComponentObject(std::make_unique<Probe>()));
    bool looked = false;
    probe->onDestroy = [&] {
      looked = true;
      ExpectLivesAgree(t.Expect(false, false, false, false), "destroyed at the end of the frame");
    };
    Destroy(t.root);
    Destroy(watcher);
    ExpectLivesAgree(t.Expect(true, true, true, true), "destroy pending");
    World::StepHeadless();
    EXPECT_TRUE(looked);
  }
  {  // Retired: dead under the old identity, alive again under the new one.
    Tree t = make();
    Ref<GameObject> old(t.root);
    GameObject* kept = nullptr;
    Retire(t.root, [&](GameObject* go) { kept = go; });
    World::StepHeadless();
    ASSERT_EQ(kept, t.root);
    EXPECT_FALSE(old);
    ExpectLivesAgree(t.Expect(true, true, true, true), "retired and renewed");
    DestroyImmediate(t.childPart);
    ExpectLivesAgree(t.Expect(true, true, true, false), "renewed, then a component destroyed");
    DestroyImmediate(t.root);
    ExpectLivesAgree(t.Expect(false, false, false, false), "renewed, then destroyed");
  }
}
