// Tweens on the 60 fps frame clock: end values, exact timing, options, callbacks, control,
// targets that die, and callbacks that change the tween list while it is being stepped.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace engine::tween;

namespace {

class TweenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Reset();
    TweenManager::Reset();
    Log::SetEcho(false);
    Log::Clear();
    go = GameObject::Create("obj");
    tr = go->transform();
  }
  void TearDown() override {
    TweenManager::Reset();
    World::Reset();
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) World::StepHeadless();
  }
  // Steps until `frame` is set (by a callback storing Time::frameCount()); returns it.
  static int RunUntil(const int& frame, int maxFrames = 600) {
    for (int i = 0; i < maxFrames && frame < 0; ++i) World::StepHeadless();
    return frame;
  }
  static TweenCallback MarkFrame(int* frame) {
    return [frame] { *frame = Time::frameCount(); };
  }
  static TweenCallback Count(int* n) {
    return [n] { ++*n; };
  }
  GameObject* go = nullptr;
  Transform* tr = nullptr;
};

void ExpectVec(Vector3 got, Vector3 want, float tol = 1e-5f) {
  EXPECT_NEAR(got.x, want.x, tol);
  EXPECT_NEAR(got.y, want.y, tol);
  EXPECT_NEAR(got.z, want.z, tol);
}

// ---- end values ------------------------------------------------------------------------------

TEST_F(TweenTest, EveryTransformTweenEndsExactlyOnItsEndValue) {
  // The object sits under a moved parent, so world and local values differ.
  GameObject* parent = GameObject::Create("parent");
  parent->transform()->SetLocalPosition({10, 20, 1});
  tr->SetParent(parent->transform(), false);
  struct Case {
    const char* name;
    std::function<TweenPtr(Transform*)> make;
    std::function<Vector3(Transform*)> read;
    Vector3 expected;
  };
  auto local = [](Transform* t) { return t->localPosition(); };
  auto world = [](Transform* t) { return t->position(); };
  auto scale = [](Transform* t) { return t->localScale(); };
  auto rot = [](Transform* t) { return Vector3{t->localRotationZ(), t->rotationZ(), 0}; };
  const Case cases[] = {
      {"DoLocalMove",
       [](Transform* t) {
         return DoLocalMove(t, {3, -4, 5}, 0.3f);
       },
       local,
       {3, -4, 5}},
      {"DoLocalMoveX", [](Transform* t) { return DoLocalMoveX(t, 7, 0.3f); }, local, {7, 2, 3}},
      {"DoLocalMoveY", [](Transform* t) { return DoLocalMoveY(t, 7, 0.3f); }, local, {1, 7, 3}},
      {"DoLocalMoveZ", [](Transform* t) { return DoLocalMoveZ(t, 7, 0.3f); }, local, {1, 2, 7}},
      {"DoMove",
       [](Transform* t) {
         return DoMove(t, {0, 0, 0}, 0.3f);
       },
       world,
       {0, 0, 0}},
      {"DoMoveX", [](Transform* t) { return DoMoveX(t, 0, 0.3f); }, world, {0, 22, 4}},
      {"DoMoveY", [](Transform* t) { return DoMoveY(t, 0, 0.3f); }, world, {11, 0, 4}},
      {"DoMoveZ", [](Transform* t) { return DoMoveZ(t, 0, 0.3f); }, world, {11, 22, 0}},
      {"DoScale",
       [](Transform* t) {
         return DoScale(t, {2, 3, 4}, 0.3f);
       },
       scale,
       {2, 3, 4}},
      {"DoScale uniform",
       [](Transform* t) { return DoScale(t, 1.5f, 0.3f); },
       scale,
       {1.5f, 1.5f, 1.5f}},
      {"DoScaleX", [](Transform* t) { return DoScaleX(t, 2, 0.3f); }, scale, {2, 1, 1}},
      {"DoScaleY", [](Transform* t) { return DoScaleY(t, 2, 0.3f); }, scale, {1, 2, 1}},
      {"DoScaleZ", [](Transform* t) { return DoScaleZ(t, 2, 0.3f); }, scale, {1, 1, 2}},
      {"DoLocalRotateZ",
       [](Transform* t) { return DoLocalRotateZ(t, 90, 0.3f); },
       rot,
       {90, 90, 0}},
      {"DoLocalRotateZBy",
       [](Transform* t) { return DoLocalRotateZBy(t, -25, 0.3f); },
       rot,
       {-15, -15, 0}},
      {"DoRotateZ", [](Transform* t) { return DoRotateZ(t, 370, 0.3f); }, rot, {370, 370, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TweenManager::Reset();
    tr->SetLocalPosition({1, 2, 3});
    tr->SetLocalScale({1, 1, 1});
    tr->SetLocalRotationZ(10);
    int done = -1;
    c.make(tr)->OnComplete(MarkFrame(&done));
    int start = Time::frameCount();
    EXPECT_EQ(RunUntil(done) - start, 18);  // 0.3 s = 18 frames
    ExpectVec(c.read(tr), c.expected, 1e-4f);
    Frames(3);  // nothing moves after the end
    ExpectVec(c.read(tr), c.expected, 1e-4f);
  }
}

TEST_F(TweenTest, GenericTweensReachTheirEndAndPassThroughTheEasedMiddle) {
  float f = 2;
  Vector3 v{0, 0, 0};
  Color c{1, 0, 0, 1};
  Tween::To(
      nullptr, [&] { return f; }, [&](float x) { f = x; }, 6.0f, 1.0f)
      ->SetEase(Ease::Linear);
  Tween::To(
      nullptr, [&] { return v; }, [&](Vector3 x) { v = x; }, Vector3{2, 4, 6}, 1.0f)
      ->SetEase(Ease::InQuad);
  DoColor(
      nullptr, [&] { return c; }, [&](Color x) { c = x; }, Color{0, 1, 0, 0.5f}, 1.0f);
  Frames(30);  // half way
  EXPECT_NEAR(f, 4, 1e-5f);
  ExpectVec(v, {0.5f, 1, 1.5f});
  EXPECT_NEAR(c.r, 0.25f, 1e-5f);  // the default ease, OutQuad, at 0.5 is 0.75
  EXPECT_NEAR(c.g, 0.75f, 1e-5f);
  EXPECT_NEAR(c.a, 1 - 0.5f * 0.75f, 1e-5f);
  Frames(30);
  EXPECT_EQ(f, 6.0f);
  EXPECT_EQ(v, (Vector3{2, 4, 6}));
  EXPECT_EQ(c, (Color{0, 1, 0, 0.5f}));
  EXPECT_EQ(TweenManager::ActiveCount(), 0u);
}

TEST_F(TweenTest, FadeChangesOnlyTheAlphaAndLeavesColourChangesMadeMeanwhile) {
  Color c{0.2f, 0.4f, 0.6f, 1};
  DoFade(
      go, [&] { return c; }, [&](Color x) { c = x; }, 0, 0.5f)
      ->SetEase(Ease::Linear);
  Frames(15);
  EXPECT_NEAR(c.a, 0.5f, 1e-5f);
  c.r = 0.9f;  // someone else changes the colour
  Frames(15);
  EXPECT_EQ(c, (Color{0.9f, 0.4f, 0.6f, 0}));
}

// ---- timing ------------------------------------------------------------------------------------

TEST_F(TweenTest, CompletesOnTheFirstFrameAtOrAfterItsDuration) {
  struct Case {
    float seconds;
    int frame;
  };
  // 0.46 s: frame 27 is at 0.45 s, frame 28 at 0.4667 s. 0.1 s is exactly 6 frames.
  const Case cases[] = {{0.46f, 28}, {0.1f, 6}, {0.5f, 30}, {0.001f, 1}, {0, 1}, {1.0f, 60}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    World::Reset();
    TweenManager::Reset();
    tr = GameObject::Create("obj")->transform();
    int done = -1;
    DoLocalMoveX(tr, 1, c.seconds)->OnComplete(MarkFrame(&done));
    EXPECT_EQ(RunUntil(done), c.frame);
    EXPECT_EQ(tr->localPosition().x, 1.0f);
  }
}

class Spawner : public Component {
 public:
  std::function<void()> onFirstUpdate;
  void Update() override {
    if (onFirstUpdate) std::exchange(onFirstUpdate, nullptr)();
  }
};

TEST_F(TweenTest, TweenMadeInUpdateStepsInThatFramesTweenPhase) {
  // Made in frame 1's Update (at 16 666 us), a 0.1 s tween starts there and ends at 116 666 us:
  // frame 7.
  int started = -1, done = -1;
  go->AddComponent<Spawner>()->onFirstUpdate = [&] {
    DoLocalMoveX(tr, 1, 0.1f)->OnStart(MarkFrame(&started))->OnComplete(MarkFrame(&done));
  };
  EXPECT_EQ(RunUntil(done), 7);
  EXPECT_EQ(started, 1);
}

TEST_F(TweenTest, DelayCountsBeforeTheStartAndStartValuesAreReadAfterIt) {
  tr->SetLocalPosition({1, 0, 0});
  int started = -1, done = -1;
  DoLocalMoveX(tr, 3, 0.2f)
      ->SetDelay(0.3f)
      ->SetRelative()
      ->OnStart(MarkFrame(&started))
      ->OnComplete(MarkFrame(&done));
  Frames(10);
  EXPECT_EQ(tr->localPosition().x, 1.0f);  // untouched during the delay
  tr->SetLocalPosition({5, 0, 0});         // moved before the tween starts
  EXPECT_EQ(RunUntil(done), 30);
  EXPECT_EQ(started, 18);
  EXPECT_EQ(tr->localPosition().x, 8.0f);  // 5 + 3: start read at the start
}

TEST_F(TweenTest, CallbacksRunOnTheRightFramesAndInOrder) {
  std::vector<std::string> log;
  auto note = [&](std::string what) {
    return [&log, what] { log.push_back(what + "@" + std::to_string(Time::frameCount())); };
  };
  DoLocalMoveX(tr, 1, 0.05f)  // 3 frames
      ->SetDelay(0.1f)        // starts on frame 6
      ->OnStart(note("start"))
      ->OnUpdate(note("update"))
      ->OnStepComplete(note("step"))
      ->OnComplete(note("complete"))
      ->OnKill(note("kill"));
  Frames(20);
  const std::vector<std::string> want = {"start@6",  "update@6", "update@7",   "update@8",
                                         "update@9", "step@9",   "complete@9", "kill@9"};
  EXPECT_EQ(log, want);
}

TEST_F(TweenTest, OverlappingTweensOnOnePropertyFollowTheOneStartedLast) {
  // The press squash of a button: five scale tweens at once; the last two longest end
  // together, so the button rests at the last one's value.
  DoScale(tr, {0.7f, 0.7f, 1}, 0.1f);
  DoScale(tr, {0.7f, 0.95f, 1}, 0.1167f);
  DoScale(tr, {0.8f, 0.7f, 1}, 0.1167f);
  DoScale(tr, {0.75f, 0.85f, 1}, 0.083f);
  auto last = std::dynamic_pointer_cast<Tweener<Vector3>>(DoScale(tr, {0.8f, 0.8f, 1}, 0.083f));
  ASSERT_TRUE(last);
  Frames(3);
  // Each one read its start on frame 1, after the ones before it had stepped; the last one
  // sets the value each frame.
  Vector3 from = last->startValue();
  EXPECT_NE(from, (Vector3{1, 1, 1}));
  float t = Easing::Evaluate(Ease::OutQuad, 50000.0f / 83000.0f);
  ExpectVec(tr->localScale(), Vector3::Lerp(from, {0.8f, 0.8f, 1}, t));
  Frames(10);
  EXPECT_EQ(tr->localScale(), (Vector3{0.8f, 0.7f, 1}));
  EXPECT_FALSE(TweenManager::IsTweening(tr));
}

TEST_F(TweenTest, ALongerEarlierTweenTakesOverWhenTheLaterOneEnds) {
  DoLocalMoveX(tr, 10, 1.0f)->SetEase(Ease::Linear);
  DoLocalMoveX(tr, -10, 0.5f)->SetEase(Ease::Linear);
  Frames(15);
  // The second one started on frame 1 from where the first had just put x.
  const float from = 10 * 0.016666f;
  EXPECT_NEAR(tr->localPosition().x, from + (-10 - from) * 0.5f, 1e-4f);
  Frames(30);  // 0.75 s: the first one again, from its own start value 0
  EXPECT_NEAR(tr->localPosition().x, 7.5f, 1e-4f);
}

// ---- loops -------------------------------------------------------------------------------------

TEST_F(TweenTest, LoopsEndWhereTheirTypeSays) {
  struct Case {
    const char* name;
    int loops;
    LoopType type;
    float mid;  // x half way through the last loop
    float end;
  };
  const Case cases[] = {
      {"restart x3", 3, LoopType::Restart, 5, 10},
      {"yoyo x2", 2, LoopType::Yoyo, 5, 0},
      {"yoyo x3", 3, LoopType::Yoyo, 5, 10},
      {"incremental x3", 3, LoopType::Incremental, 25, 30},
      {"single", 1, LoopType::Yoyo, 5, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TweenManager::Reset();
    tr->SetLocalPosition({0, 0, 0});
    int steps = 0, completes = 0;
    DoLocalMoveX(tr, 10, 0.2f)  // 12 frames a loop
        ->SetEase(Ease::Linear)
        ->SetLoops(c.loops, c.type)
        ->OnStepComplete(Count(&steps))
        ->OnComplete(Count(&completes));
    Frames(12 * (c.loops - 1) + 6);
    EXPECT_NEAR(tr->localPosition().x, c.mid, 1e-4f);
    Frames(6);
    EXPECT_EQ(tr->localPosition().x, c.end);
    EXPECT_EQ(steps, c.loops);
    EXPECT_EQ(completes, 1);
    Frames(12);
    EXPECT_EQ(tr->localPosition().x, c.end);
    EXPECT_EQ(completes, 1);
  }
}

TEST_F(TweenTest, YoyoPlaysTheEaseBackwards) {
  DoLocalMoveX(tr, 10, 0.2f)->SetEase(Ease::InQuad)->SetLoops(2, LoopType::Yoyo);
  Frames(12 + 3);  // a quarter into the way back: the value of InQuad at 0.75
  EXPECT_NEAR(tr->localPosition().x, 10 * 0.75f * 0.75f, 1e-4f);
}

TEST_F(TweenTest, InfiniteLoopsNeverComplete) {
  int steps = 0, completes = 0;
  auto t = DoLocalMoveX(tr, 1, 0.1f)
               ->SetLoops(-1)
               ->OnStepComplete(Count(&steps))
               ->OnComplete(Count(&completes));
  Frames(600);
  EXPECT_EQ(steps, 100);
  EXPECT_EQ(completes, 0);
  EXPECT_TRUE(t->IsPlaying());
  EXPECT_EQ(t->CompletedLoops(), 100);
  t->Complete();  // no end to jump to
  EXPECT_TRUE(t->IsActive());
  EXPECT_EQ(t->Duration(), -1.0f);
}

// ---- control -----------------------------------------------------------------------------------

TEST_F(TweenTest, KillWithCompleteJumpsToTheEndAndRunsOnCompleteOnce) {
  int completes = 0, kills = 0;
  auto t = DoLocalMove(tr, {4, 5, 6}, 1.0f)
               ->SetDelay(0.5f)  // not even started yet
               ->OnComplete(Count(&completes))
               ->OnKill(Count(&kills));
  Frames(3);
  t->Kill(true);
  EXPECT_EQ(tr->localPosition(), (Vector3{4, 5, 6}));
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(kills, 1);
  EXPECT_FALSE(t->IsActive());
  t->Kill(true);
  t->Complete();
  Frames(120);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(kills, 1);
}

TEST_F(TweenTest, KillWithoutCompleteLeavesTheValueWhereItIs) {
  int completes = 0, kills = 0;
  auto t = DoLocalMoveX(tr, 10, 1.0f)
               ->SetEase(Ease::Linear)
               ->OnComplete(Count(&completes))
               ->OnKill(Count(&kills));
  Frames(30);
  t->Kill();
  Frames(60);
  EXPECT_NEAR(tr->localPosition().x, 5, 1e-4f);
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(kills, 1);
}

TEST_F(TweenTest, ByTargetControlsFindTheTransformTheObjectAndSequencesUsingThem) {
  GameObject* other = GameObject::Create("other");
  Color c{1, 1, 1, 1};
  auto own1 = DoLocalMoveX(tr, 1, 1.0f);
  auto own2 = DoScale(tr, 2.0f, 1.0f);
  auto fade = DoFade(
      go, [&] { return c; }, [&](Color x) { c = x; }, 0, 1.0f);
  auto seq = Sequence::Create();
  seq->Append(DoLocalMoveY(other->transform(), 1, 0.5f))->Append(DoLocalMoveY(tr, 1, 0.5f));
  auto foreign = DoLocalMoveX(other->transform(), 1, 1.0f);

  EXPECT_TRUE(TweenManager::IsTweening(tr));
  EXPECT_EQ(TweenManager::TweensOf(tr).size(), 3u);  // own1, own2 and the sequence
  EXPECT_EQ(TweenManager::TweensOf(go).size(), 4u);  // and the fade on the object
  EXPECT_EQ(TweenManager::PauseAll(tr), 3);
  EXPECT_FALSE(TweenManager::IsTweening(tr, true));
  EXPECT_TRUE(TweenManager::IsTweening(tr));
  EXPECT_EQ(TweenManager::PlayAll(tr), 3);
  EXPECT_EQ(TweenManager::KillAll(tr), 3);
  EXPECT_FALSE(own1->IsActive());
  EXPECT_FALSE(seq->IsActive());
  EXPECT_TRUE(fade->IsActive());
  EXPECT_TRUE(foreign->IsActive());
  EXPECT_TRUE(TweenManager::IsTweening(go));
  EXPECT_EQ(TweenManager::KillAll(go, true), 1);
  EXPECT_EQ(c.a, 0.0f);
  EXPECT_FALSE(TweenManager::IsTweening(go));
  Frames(60);
  EXPECT_EQ(other->transform()->localPosition().x, 1.0f);
}

// Every kind of target: an object stands for each of its own components (a plain or UI
// transform, a renderer, a game component), never for a child's, and a component stands only
// for itself.
TEST_F(TweenTest, AnObjectStandsForEachOfItsOwnComponentsOfEveryKindButNotForItsChildren) {
  GameObject* ui = GameObject::CreateWith<RectTransform>("ui");
  GameObject* child = GameObject::Create("child", tr);
  Color c{1, 1, 1, 1};
  auto fadeOn = [&](Object* target) {
    return DoFade(
        target, [&] { return c; }, [&](Color x) { c = x; }, 0, 1.0f);
  };
  struct Case {
    const char* what;
    Object* target;
    GameObject* owner;  // the object whose query must find it
  };
  const Case cases[] = {
      {"the object itself", go, go},
      {"its transform", tr, go},
      {"its renderer", go->AddComponent<SpriteRenderer>(), go},
      {"a game component", go->AddComponent<Spawner>(), go},
      {"a UI transform", ui->transform(), ui},
      {"a UI component", ui->AddComponent<Image>(), ui},
      {"a child's transform", child->transform(), child},
      {"a child's renderer", child->AddComponent<SpriteRenderer>(), child},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    TweenManager::Reset();
    auto tween = fadeOn(k.target);
    for (GameObject* query : {go, ui, child})
      EXPECT_EQ(TweenManager::IsTweening(query), query == k.owner) << query->name();
    // A component query finds only its own tweens, even when the tween is on its object.
    EXPECT_EQ(TweenManager::IsTweening(tr), k.target == tr);
    EXPECT_EQ(TweenManager::KillAll(child), k.owner == child ? 1 : 0);
    EXPECT_EQ(TweenManager::KillAll(go), k.owner == go ? 1 : 0);
    EXPECT_EQ(tween->IsActive(), k.owner == ui);
  }
}

TEST_F(TweenTest, KillByIdAndKillAll) {
  auto a = DoLocalMoveX(tr, 1, 1.0f)->SetId("fly");
  auto b = DoLocalMoveY(tr, 1, 1.0f)->SetId("fly");
  auto c = DoLocalMoveZ(tr, 1, 1.0f)->SetId("other");
  EXPECT_EQ(TweenManager::KillById("fly", true), 2);
  EXPECT_EQ(tr->localPosition(), (Vector3{1, 1, 0}));
  EXPECT_TRUE(c->IsActive());
  EXPECT_EQ(TweenManager::KillAll(), 1);
  EXPECT_EQ(TweenManager::ActiveCount(), 0u);
}

TEST_F(TweenTest, DestroyedTargetKillsItsTweensSilently) {
  GameObject* doomed = GameObject::Create("doomed");
  Transform* dt = doomed->transform();
  int callbacks = 0;
  auto t = DoLocalMoveX(dt, 10, 1.0f)
               ->OnUpdate([&] { ++callbacks; })
               ->OnComplete(Count(&callbacks))
               ->OnKill(Count(&callbacks));
  auto survivor = DoLocalMoveX(tr, 10, 1.0f);
  Frames(10);
  int updatesSoFar = callbacks;
  EXPECT_EQ(updatesSoFar, 10);
  Destroy(doomed);  // gone at the end of the next frame
  Frames(1);
  EXPECT_EQ(callbacks, 11);  // still stepped in the frame of the Destroy call
  Frames(1);
  EXPECT_FALSE(t->IsActive());
  EXPECT_EQ(callbacks, 11);  // no update, no complete, no kill callback
  t->Kill(true);             // harmless on a dead tween
  t->Restart();
  Frames(60);
  EXPECT_EQ(callbacks, 11);
  EXPECT_TRUE(survivor->IsActive() || survivor->IsComplete());
  EXPECT_EQ(tr->localPosition().x, 10.0f);
}

TEST_F(TweenTest, TargetDestroyedImmediatelyByAnEarlierCallbackIsNotTouched) {
  GameObject* doomed = GameObject::Create("doomed");
  Transform* dt = doomed->transform();
  int later = 0;
  // The first tween's update destroys the object the second animates, in the same pass.
  DoLocalMoveX(tr, 1, 1.0f)->OnUpdate([&] {
    if (Time::frameCount() == 5) DestroyImmediate(doomed);
  });
  auto victim = DoLocalMoveX(dt, 1, 1.0f)->OnUpdate(Count(&later));
  Frames(10);
  EXPECT_EQ(later, 4);
  EXPECT_FALSE(victim->IsActive());
}

TEST_F(TweenTest, NullTargetGivesATweenThatDiesQuietly) {
  int callbacks = 0;
  auto t = DoLocalMove(nullptr, {1, 1, 1}, 0.1f)->OnComplete(Count(&callbacks));
  t->Kill(true);  // nothing to jump to
  auto u = DoScale(nullptr, 2.0f, 0.1f)->OnComplete(Count(&callbacks));
  Frames(10);
  EXPECT_FALSE(t->IsActive());
  EXPECT_FALSE(u->IsActive());
  EXPECT_EQ(callbacks, 0);
}

TEST_F(TweenTest, PauseHoldsTheValueAndPlayResumesWhereItStopped) {
  int done = -1;
  auto t = DoLocalMoveX(tr, 10, 0.5f)->SetEase(Ease::Linear)->OnComplete(MarkFrame(&done));
  Frames(12);  // 0.2 s
  t->Pause();
  float held = tr->localPosition().x;
  EXPECT_NEAR(held, 4, 1e-4f);
  Frames(18);
  EXPECT_EQ(tr->localPosition().x, held);
  EXPECT_FALSE(t->IsPlaying());
  t->Play();
  EXPECT_EQ(RunUntil(done), 48);  // 30 frames of play plus 18 paused
}

TEST_F(TweenTest, UnscaledTweensIgnoreTheTimeScale) {
  int unscaledDone = -1, scaledDone = -1;
  DoLocalMoveX(tr, 1, 0.5f)->SetUpdate(true)->OnComplete(MarkFrame(&unscaledDone));
  auto scaled = DoLocalMoveY(tr, 1, 0.5f)->OnComplete(MarkFrame(&scaledDone));
  Time::SetTimeScale(0);
  EXPECT_EQ(RunUntil(unscaledDone), 30);
  EXPECT_EQ(tr->localPosition().y, 0.0f);
  Frames(30);
  EXPECT_EQ(scaledDone, -1);
  Time::SetTimeScale(2);  // twice as fast: 0.5 s of game time in 15 frames
  EXPECT_EQ(RunUntil(scaledDone), 75);
}

TEST_F(TweenTest, RestartGotoAndComplete) {
  int starts = 0, completes = 0;
  auto t = DoLocalMoveX(tr, 10, 0.5f)
               ->SetEase(Ease::Linear)
               ->SetAutoKill(false)
               ->OnStart(Count(&starts))
               ->OnComplete(Count(&completes));
  Frames(6);
  t->Goto(0.25f);
  EXPECT_NEAR(tr->localPosition().x, 5, 1e-4f);
  EXPECT_FALSE(t->IsPlaying());  // Goto pauses
  Frames(10);
  EXPECT_NEAR(tr->localPosition().x, 5, 1e-4f);
  t->Goto(0.1f, true);
  Frames(6);
  EXPECT_NEAR(tr->localPosition().x, 4, 1e-4f);
  t->Complete();
  EXPECT_EQ(tr->localPosition().x, 10.0f);
  EXPECT_EQ(completes, 1);
  EXPECT_TRUE(t->IsActive());  // auto-kill is off
  EXPECT_TRUE(t->IsComplete());
  t->Restart();
  EXPECT_EQ(tr->localPosition().x, 0.0f);
  EXPECT_EQ(starts, 1);
  Frames(1);
  EXPECT_EQ(starts, 2);
  Frames(29);
  EXPECT_EQ(completes, 2);
  EXPECT_EQ(tr->localPosition().x, 10.0f);
  t->Goto(0.5f);  // already at the end: not completed again
  EXPECT_EQ(completes, 2);
}

TEST_F(TweenTest, RestartByTargetRunsTheDelayAgainUnlessAskedNotTo) {
  int starts = 0;
  DoLocalMoveX(tr, 10, 0.5f)->SetDelay(0.2f)->OnStart(Count(&starts));
  Frames(20);
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(TweenManager::RestartAll(tr), 1);
  Frames(11);
  EXPECT_EQ(starts, 1);
  Frames(1);
  EXPECT_EQ(starts, 2);
  TweenManager::RestartAll(tr, false);
  Frames(1);
  EXPECT_EQ(starts, 3);
}

TEST_F(TweenTest, PunchesSwingAroundTheStartAndComeBackToIt) {
  tr->SetLocalScale({1, 1, 1});
  float maxX = 1, minX = 1;
  DoPunchScale(tr, {0.5f, 0, 0}, 0.5f, 6, 0.5f)->OnUpdate([&] {
    maxX = std::max(maxX, tr->localScale().x);
    minX = std::min(minX, tr->localScale().x);
  });
  Frames(30);
  EXPECT_EQ(tr->localScale(), (Vector3{1, 1, 1}));
  EXPECT_GT(maxX, 1.3f);
  EXPECT_LE(maxX, 1.5f);
  EXPECT_LT(minX, 0.95f);            // swings back past the start...
  EXPECT_GT(minX, 1 - 0.5f * 0.5f);  // ...but at most elasticity times as far
  // Elasticity 0 never crosses the start.
  tr->SetLocalPosition({0, 0, 0});
  float minY = 0;
  DoPunchPosition(tr, {0, 1, 0}, 0.5f, 8, 0)->OnUpdate([&] {
    minY = std::min(minY, tr->localPosition().y);
  });
  Frames(30);
  EXPECT_EQ(minY, 0.0f);
  EXPECT_EQ(tr->localPosition(), (Vector3{0, 0, 0}));
}

// ---- callbacks that change the tween list ----------------------------------------------------

TEST_F(TweenTest, CallbacksMayKillAndCreateTweensDuringTheStep) {
  GameObject* b = GameObject::Create("b");
  Transform* bt = b->transform();
  TweenPtr second;
  int made = -1;
  // The first tween, on its 5th update, kills the second (later in this same pass) and makes a
  // new one, which first steps on the next frame.
  DoLocalMoveX(tr, 1, 1.0f)->OnUpdate([&] {
    if (Time::frameCount() != 5) return;
    second->Kill();
    DoLocalMoveY(bt, 1, 0.1f)->OnStart(MarkFrame(&made));
  });
  second = DoLocalMoveX(bt, 10, 1.0f)->SetEase(Ease::Linear);
  Frames(5);
  EXPECT_NEAR(bt->localPosition().x, 10 * 4 / 60.0f, 1e-4f);  // not stepped on frame 5
  EXPECT_EQ(made, -1);
  Frames(1);
  EXPECT_EQ(made, 6);
  Frames(10);
  EXPECT_NEAR(bt->localPosition().x, 10 * 4 / 60.0f, 1e-4f);
  EXPECT_EQ(bt->localPosition().y, 1.0f);
}

TEST_F(TweenTest, ATweenMayKillOrRestartItselfFromItsOwnCallbacks) {
  int updates = 0;
  TweenPtr self;
  self = DoLocalMoveX(tr, 1, 1.0f)->OnUpdate([&] {
    if (++updates == 3) self->Kill();
  });
  Frames(10);
  EXPECT_EQ(updates, 3);

  // A loop made by restarting in OnComplete (auto-kill off).
  int completes = 0;
  TweenPtr again;
  again = DoLocalMoveY(tr, 1, 0.1f)->SetAutoKill(false)->OnComplete([&] {
    if (++completes < 3) again->Restart();
  });
  Frames(60);
  EXPECT_EQ(completes, 3);
  EXPECT_TRUE(again->IsComplete());
}

TEST_F(TweenTest, ResetInsideACallbackStopsEverything) {
  int later = 0;
  DoLocalMoveX(tr, 1, 1.0f)->OnUpdate([] {
    if (Time::frameCount() == 3) TweenManager::Reset();
  });
  DoLocalMoveY(tr, 1, 1.0f)->OnUpdate(Count(&later));
  Frames(10);
  EXPECT_EQ(later, 2);
  EXPECT_EQ(TweenManager::ActiveCount(), 0u);
}

TEST_F(TweenTest, ChainingReturnsTheSameTweenAndStateReadsBack) {
  auto t = DoLocalMoveX(tr, 1, 0.4f);
  EXPECT_EQ(t->ease(), Ease::OutQuad);  // the stated default
  auto same = t->SetDelay(0.1f)->SetLoops(2, LoopType::Yoyo)->SetEase(Ease::InBack)->SetId("x");
  EXPECT_EQ(same, t);
  EXPECT_EQ(t->target(), tr);
  EXPECT_FLOAT_EQ(t->delay(), 0.1f);
  EXPECT_EQ(t->loops(), 2);
  EXPECT_EQ(t->loopType(), LoopType::Yoyo);
  EXPECT_FLOAT_EQ(t->Duration(), 0.8f);
  EXPECT_FLOAT_EQ(t->Duration(false), 0.4f);
  Frames(6 + 30);  // delay, then 0.5 s
  EXPECT_NEAR(t->Elapsed(), 0.5f, 1e-5f);
  EXPECT_NEAR(t->Elapsed(false), 0.1f, 1e-5f);
  EXPECT_EQ(t->CompletedLoops(), 1);
}

// ---- alpha and fill of sprites and UI components (UiTweens.h) ---------------------------------

// One animated property: how to add its component, start the tween, and read the value (and
// the colour around an alpha, which must not change).
struct UiCase {
  const char* name;
  std::function<Component*(GameObject*)> add;
  std::function<TweenPtr(Component*, float end)> tween;
  std::function<float(Component*)> value;
  std::function<Color(Component*)> colour;  // empty for properties without a colour
};

const Color kStart{0.2f, 0.4f, 0.6f, 1};

// The alpha of a component's colour, whose red, green and blue must stay as they are.
template <typename T>
UiCase AlphaOfColour(const char* name) {
  return {name,
          [](GameObject* go) {
            T* c = go->AddComponent<T>();
            c->SetColor(kStart);
            return c;
          },
          [](Component* c, float end) { return DoFade(static_cast<T*>(c), end, 0.3f); },
          [](Component* c) { return static_cast<T*>(c)->color().a; },
          [](Component* c) { return static_cast<T*>(c)->color(); }};
}

const UiCase kUiCases[] = {
    AlphaOfColour<SpriteRenderer>("SpriteRenderer alpha"),
    AlphaOfColour<Image>("Image alpha"),
    AlphaOfColour<Text>("Text alpha"),
    {"CanvasGroup alpha",
     [](GameObject* go) { return go->AddComponent<CanvasGroup>(); },
     [](Component* c, float end) { return DoFade(static_cast<CanvasGroup*>(c), end, 0.3f); },
     [](Component* c) { return static_cast<CanvasGroup*>(c)->alpha(); },
     {}},
    {"Image fill amount",
     [](GameObject* go) {
       auto* i = go->AddComponent<Image>();
       i->SetType(Image::Type::Filled);
       return i;
     },
     [](Component* c, float end) { return DoFillAmount(static_cast<Image*>(c), end, 0.3f); },
     [](Component* c) { return static_cast<Image*>(c)->fillAmount(); },
     {}},
};

TEST_F(TweenTest, UiAlphaAndFillTweensMoveOnlyTheirProperty) {
  for (const UiCase& c : kUiCases) {
    SCOPED_TRACE(c.name);
    TweenManager::Reset();
    Component* comp = c.add(GameObject::Create("target"));
    ASSERT_FLOAT_EQ(c.value(comp), 1.0f);
    int done = -1;
    const int start = Time::frameCount();
    c.tween(comp, 0.0f)->SetEase(Ease::Linear)->OnComplete(MarkFrame(&done));
    Frames(9);  // 0.15 s of 0.3 s
    EXPECT_NEAR(c.value(comp), 0.5f, 1e-4f);
    if (c.colour) {
      Color mid = c.colour(comp);
      EXPECT_EQ((Color{mid.r, mid.g, mid.b, 1}), (Color{kStart.r, kStart.g, kStart.b, 1}));
    }
    Frames(20);
    EXPECT_EQ(done - start, 18);
    EXPECT_EQ(c.value(comp), 0.0f);
  }
}

TEST_F(TweenTest, UiTweensBelongToTheirComponentAndItsObject) {
  for (const UiCase& c : kUiCases) {
    SCOPED_TRACE(c.name);
    TweenManager::Reset();
    GameObject* target = GameObject::Create("target");
    Component* comp = c.add(target);
    c.tween(comp, 0.0f);
    EXPECT_TRUE(TweenManager::IsTweening(comp));
    EXPECT_TRUE(TweenManager::IsTweening(target));
    // Killed with completion through its object: the end value at once.
    EXPECT_EQ(TweenManager::KillAll(target, true), 1);
    EXPECT_EQ(c.value(comp), 0.0f);
    // A destroyed component takes its tween with it, silently.
    int callbacks = 0;
    c.tween(comp, 1.0f)->OnComplete(Count(&callbacks));
    Frames(3);
    Destroy(comp);
    Frames(30);
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(TweenManager::ActiveCount(), 0u);
  }
  // No component: a tween that dies on its first step without a callback.
  int callbacks = 0;
  DoFade(static_cast<Image*>(nullptr), 0, 0.1f)->OnComplete(Count(&callbacks));
  DoFillAmount(nullptr, 0, 0.1f)->OnComplete(Count(&callbacks));
  Frames(10);
  EXPECT_EQ(callbacks, 0);
  EXPECT_EQ(TweenManager::ActiveCount(), 0u);
}

}  // namespace
