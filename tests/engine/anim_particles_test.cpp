// ParticleSystem: bursts, rate emission, lifetimes, stopping and clearing, stop actions,
// children, simulation space, determinism, templates and drawing.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/anim/ParticleRandom.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/RegisterAnim.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Sprite.h"
#include "engine/res/Instantiate.h"
#include "engine/res/Resources.h"
#include "engine/res/Template.h"
#include "engine/services/Random.h"

using namespace engine;

namespace {

class ParticleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Reset();
    Resources::AddRoot(std::string(FRUVELLE_TEST_DATA) + "/anim");
    RegisterAnimComponents();
    Random::Seed(1234);
  }
  void TearDown() override {
    World::Reset();
    Resources::ResetRoots();
    Resources::ClearCache();
  }

  // A system that emits nothing on its own until configured: no rate, no bursts, long lives.
  ParticleSystem* Make(const char* name = "Fx", Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    auto* ps = go->AddComponent<ParticleSystem>();  // plays on awake
    ps->rateOverTime = 0;
    ps->startLifetime = 10;
    ps->duration = 2;
    ps->looping = false;
    return ps;
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) World::StepHeadless();
  }
};

TEST_F(ParticleTest, BurstsEmitTheirCountAtTheirTime) {
  ParticleSystem* ps = Make();
  ps->bursts = {{0, 12, 12}, {0.5f, 3, 5}};
  EXPECT_EQ(ps->particleCount(), 0);  // emission happens in Update
  Steps(1);
  EXPECT_EQ(ps->particleCount(), 12);
  Steps(28);  // frame 29: 0.483 s
  EXPECT_EQ(ps->particleCount(), 12);
  Steps(1);  // frame 30: 0.5 s
  EXPECT_GE(ps->particleCount(), 15);
  EXPECT_LE(ps->particleCount(), 17);
  Steps(120);  // a one-shot cycle: bursts never come again
  EXPECT_LE(ps->particleCount(), 17);
}

TEST_F(ParticleTest, LoopingBurstsFireEveryCycleAndRepeatWithinOne) {
  ParticleSystem* ps = Make();
  ps->looping = true;
  ps->duration = 0.5f;
  ps->bursts = {{0, 2, 2}, {0.1f, 1, 1, 3, 0.1f}};  // 2 at 0; 1 at 0.1, 0.2, 0.3
  Steps(60);                                        // cycles start at 0, 0.5 and 1.0 s
  EXPECT_EQ(ps->particleCount(), 2 + 3 + 2 + 3 + 2);
}

TEST_F(ParticleTest, RateEmitsExactlyOverOneSecond) {
  struct Case {
    float rate;
    int frames, want;
  } cases[] = {{10, 60, 10}, {10, 59, 9}, {10, 30, 5}, {60, 60, 60}, {7, 120, 14}, {0.5f, 60, 0}};
  for (const Case& c : cases) {
    World::Reset();
    ParticleSystem* ps = Make();
    ps->looping = true;
    ps->rateOverTime = c.rate;
    Steps(c.frames);
    EXPECT_EQ(ps->particleCount(), c.want) << c.rate << " a second, " << c.frames << " frames";
  }
}

TEST_F(ParticleTest, StartDelayAndDurationBoundEmission) {
  ParticleSystem* ps = Make();
  ps->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
  ps->startDelay = 0.5f;
  ps->duration = 1;
  ps->rateOverTime = 10;
  ps->Play();
  Steps(30);
  EXPECT_EQ(ps->particleCount(), 0);
  Steps(60);  // one second of emission, then the one-shot cycle is over
  EXPECT_EQ(ps->particleCount(), 10);
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(ps->isPlaying());  // still playing while particles live
  Steps(60);
  EXPECT_EQ(ps->particleCount(), 10);
}

TEST_F(ParticleTest, ParticlesDieWhenTheirLifetimeIsUp) {
  ParticleSystem* ps = Make();
  ps->duration = 0.5f;
  ps->startLifetime = 1;
  ps->bursts = {{0, 5, 5}};
  Steps(59);
  EXPECT_EQ(ps->particleCount(), 5);
  Steps(1);  // frame 60: 1 s after the burst at 0
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->isStopped());
  EXPECT_FALSE(ps->isPlaying());

  // Rate-made particles count their age from their own emission time.
  World::Reset();
  ps = Make();
  ps->looping = true;
  ps->rateOverTime = 10;  // one at 0.1 s, 0.2 s, …
  ps->startLifetime = 0.25f;
  Steps(6);  // 0.1 s
  EXPECT_EQ(ps->particleCount(), 1);
  Steps(15);  // 0.35 s: the one made at 0.1 s has just died; 0.2 and 0.3 live
  EXPECT_EQ(ps->particleCount(), 2);
}

TEST_F(ParticleTest, StopEmittingKeepsParticlesAndStopEmittingAndClearRemovesThem) {
  ParticleSystem* ps = Make();
  ps->looping = true;
  ps->rateOverTime = 30;
  ps->startLifetime = 1;
  Steps(30);
  ASSERT_EQ(ps->particleCount(), 15);
  ps->Stop();
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_FALSE(ps->isStopped());  // particles still alive
  Steps(10);
  EXPECT_EQ(ps->particleCount(), 15);  // none made, none old enough to die
  Steps(60);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->isStopped());

  ps->Play();
  Steps(30);
  EXPECT_EQ(ps->particleCount(), 15);
  ps->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->isStopped());
  Steps(5);
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleTest, PauseFreezesAndPlayResumes) {
  ParticleSystem* ps = Make();
  ps->looping = true;
  ps->rateOverTime = 10;
  ps->startLifetime = 1;
  Steps(30);
  ps->Pause();
  EXPECT_TRUE(ps->isPaused());
  float t = ps->time();
  Steps(100);
  EXPECT_EQ(ps->particleCount(), 5);
  EXPECT_FLOAT_EQ(ps->time(), t);
  ps->Play();
  Steps(30);
  EXPECT_EQ(ps->particleCount(), 10);
}

TEST_F(ParticleTest, StopActionDestroyRemovesTheObjectAfterTheLastParticle) {
  ParticleSystem* ps = Make();
  ps->duration = 0.5f;
  ps->startLifetime = 1;
  ps->bursts = {{0, 3, 3}};
  ps->stopAction = ParticleStopAction::Destroy;
  Ref<GameObject> go = ps->gameObject();
  Steps(59);
  EXPECT_TRUE(go);
  Steps(1);  // the last particle dies on frame 60; the object goes at the end of that frame
  EXPECT_FALSE(go);

  // Stopping with a clear destroys at once (end of frame) too; Disable switches it off.
  World::Reset();
  ps = Make();
  ps->looping = true;
  ps->rateOverTime = 10;
  ps->stopAction = ParticleStopAction::Disable;
  Steps(10);
  ps->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
  EXPECT_FALSE(ps->gameObject()->activeSelf());
}

TEST_F(ParticleTest, DestroyAfterRemovesTheObjectOnTime) {
  ParticleSystem* ps = Make();
  Ref<GameObject> go = ps->gameObject();
  ps->DestroyAfter(0.5f);
  Steps(29);
  EXPECT_TRUE(go);
  Steps(1);
  EXPECT_FALSE(go);
}

TEST_F(ParticleTest, MaxParticlesCapsEmission) {
  ParticleSystem* ps = Make();
  ps->maxParticles = 20;
  ps->bursts = {{0, 50, 50}};
  Steps(2);
  EXPECT_EQ(ps->particleCount(), 20);
}

TEST_F(ParticleTest, ChildrenPlayStopAndClearWithTheParent) {
  ParticleSystem* parent = Make("Parent");
  ParticleSystem* child = Make("Child", parent->transform());
  for (ParticleSystem* p : {parent, child}) {
    p->looping = true;
    p->rateOverTime = 10;
  }
  parent->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
  EXPECT_TRUE(child->isStopped());
  parent->Play(false);
  EXPECT_TRUE(parent->isPlaying());
  EXPECT_FALSE(child->isPlaying());
  parent->Play();
  EXPECT_TRUE(child->isPlaying());
  Steps(30);
  EXPECT_EQ(child->particleCount(), 5);
  parent->Clear();
  EXPECT_EQ(child->particleCount(), 0);
  parent->Pause();
  EXPECT_TRUE(child->isPaused());
  parent->Stop();
  EXPECT_FALSE(child->isPlaying());
  EXPECT_FALSE(parent->isPlaying());
}

TEST_F(ParticleTest, LocalParticlesMoveWithTheObjectWorldOnesStay) {
  for (ParticleSpace space : {ParticleSpace::Local, ParticleSpace::World}) {
    World::Reset();
    ParticleSystem* ps = Make();
    ps->simulationSpace = space;
    ps->shape = ParticleShape::Point;
    ps->startSpeed = 0;
    ps->bursts = {{0, 1, 1}};
    ps->transform()->SetLocalPosition({3, 0, 0});
    Steps(1);
    ASSERT_EQ(ps->particleCount(), 1);
    ps->transform()->SetLocalPosition({5, 0, 0});
    Steps(1);
    // World position of the particle: local ones are stored relative to the object.
    Vector2 p = ps->particles()[0].position;
    Vector2 world =
        space == ParticleSpace::Local ? Vector2(ps->transform()->TransformPoint({p.x, p.y, 0})) : p;
    EXPECT_NEAR(world.x, space == ParticleSpace::Local ? 5 : 3, 1e-5);
  }
}

TEST_F(ParticleTest, GravityPullsDownInWorldSpace) {
  ParticleSystem* ps = Make();
  ps->shape = ParticleShape::Point;
  ps->startSpeed = 0;
  ps->gravityModifier = 1;
  ps->bursts = {{0, 1, 1}};
  ps->transform()->SetLocalRotationZ(90);  // the object's own axes do not change "down"
  Steps(61);
  Vector2 local = ps->particles()[0].position;
  Vector3 world = ps->transform()->TransformPoint({local.x, local.y, 0});
  EXPECT_NEAR(world.x, 0, 1e-3);
  EXPECT_NEAR(world.y, -0.5f * 9.81f, 0.15f);
}

std::vector<float> Snapshot(const ParticleSystem& ps) {
  std::vector<float> out;
  for (const Particle& p : ps.particles()) {
    out.push_back(p.position.x);
    out.push_back(p.position.y);
    out.push_back(p.size);
    out.push_back(p.rotation);
    out.push_back(float(p.lifetimeUs));
  }
  return out;
}

TEST_F(ParticleTest, RunsReplayExactlyForASeed) {
  auto run = [this](uint32_t seed, uint32_t ownSeed) {
    World::Reset();
    Random::Seed(seed);
    ParticleSystem* ps = Make();
    ps->randomSeed = ownSeed;
    ps->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    ps->looping = true;
    ps->rateOverTime = 20;
    ps->startLifetime = {0.5f, 2};
    ps->startSpeed = {1, 3};
    ps->startSize = {0.1f, 0.4f};
    ps->startRotation = {0, 360};
    ps->shape = ParticleShape::Cone;
    ps->Play();
    Steps(45);
    return Snapshot(*ps);
  };
  std::vector<float> a = run(7, 0), b = run(7, 0), c = run(8, 0);
  ASSERT_FALSE(a.empty());
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  // A system's own seed wins over the shared sequence.
  EXPECT_EQ(run(7, 99), run(8, 99));
}

// A world-space system starts each particle where the emitter is at that moment: after any
// change to its own transform, a parent's, or where it hangs, never where it was before.
TEST_F(ParticleTest, WorldSpaceParticlesStartWhereTheEmitterIsNow) {
  GameObject* root = GameObject::Create("root");
  GameObject* mid = GameObject::Create("mid", root->transform());
  GameObject* other = GameObject::Create("other");
  other->transform()->SetLocalPosition({-6, 2, 1});
  ParticleSystem* ps = Make("Fx", mid->transform());
  ps->simulationSpace = ParticleSpace::World;
  ps->shape = ParticleShape::Box;
  ps->boxSize = {0, 0};
  ps->startSpeed = 0;
  ps->maxParticles = 100;
  ps->transform()->SetLocalPosition({1, 0, 0.5f});
  Transform* r = root->transform();
  Transform* m = mid->transform();
  Transform* own = ps->transform();
  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  const Change changes[] = {
      {"nothing", [] {}},
      {"the root moves",
       [&] {
         r->SetLocalPosition({3, 4, 2});
       }},
      {"the middle turns", [&] { m->SetLocalRotationZ(90); }},
      {"the root grows",
       [&] {
         r->SetLocalScale({2, 2, 1});
       }},
      {"the emitter moves",
       [&] {
         own->SetLocalPosition({0, -1, 0});
       }},
      {"the middle hangs elsewhere", [&] { m->SetParent(other->transform(), false); }},
      {"an unrelated object moves",
       [&] {
         r->SetLocalPosition({0, 0, 0});
       }},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    c.apply();
    ps->Clear(false);
    ps->Emit(3);
    const Vector3 at = own->position();
    ASSERT_EQ(ps->particleCount(), 3);
    for (const Particle& p : ps->particles()) {
      EXPECT_EQ(p.position, (Vector2{at.x, at.y}));
      EXPECT_EQ(p.z, at.z);
    }
  }
}

TEST_F(ParticleTest, TemplatesReadEveryField) {
  GameObject* go = Instantiate(Resources::LoadTemplate("Prefabs/Sparks"));
  auto* ps = go->GetComponent<ParticleSystem>();
  ASSERT_NE(ps, nullptr);
  EXPECT_FLOAT_EQ(ps->duration, 0.5f);
  EXPECT_FALSE(ps->looping);
  EXPECT_EQ(ps->maxParticles, 50);
  EXPECT_FLOAT_EQ(ps->startLifetime.min, 0.4f);
  EXPECT_FLOAT_EQ(ps->startLifetime.max, 0.6f);
  EXPECT_EQ(ps->simulationSpace, ParticleSpace::World);
  EXPECT_EQ(ps->shape, ParticleShape::Circle);
  EXPECT_TRUE(ps->emitFromEdge);
  EXPECT_FLOAT_EQ(ps->radius, 0.3f);
  ASSERT_EQ(ps->bursts.size(), 2u);
  EXPECT_EQ(ps->bursts[1].minCount, 2);
  EXPECT_EQ(ps->bursts[1].maxCount, 4);
  EXPECT_TRUE(ps->sizeOverLifetime);
  EXPECT_FLOAT_EQ(ps->sizeTo, 0);
  EXPECT_EQ(ps->colorOverLifetime.size(), 2u);
  EXPECT_EQ(ps->sprites().size(), 2u);
  EXPECT_EQ(ps->sortingOrder(), 12);
  EXPECT_EQ(ps->stopAction, ParticleStopAction::Destroy);
  EXPECT_NEAR(ps->startColor.g, 128 / 255.0f, 1e-4);
  auto* child = go->transform()->Find("pic_candy")->gameObject()->GetComponent<ParticleSystem>();
  ASSERT_NE(child, nullptr);
  EXPECT_FALSE(child->isPlaying());  // playOnAwake false
  EXPECT_TRUE(ps->isPlaying());
  // Edge emission: every particle starts on the circle around the object.
  Steps(1);
  ASSERT_EQ(ps->particleCount(), 8);
  for (const Particle& p : ps->particles())
    EXPECT_NEAR(Vector2::Distance(p.position - p.velocity * (1 / 60.0f), {0, 0}), 0.3f, 0.02f);
  // One-shot with stop action Destroy: gone once every particle has died.
  Ref<GameObject> ref = go;
  Steps(80);
  EXPECT_FALSE(ref);
}

// A template's systems are read from their JSON once and copied into later builds: every build
// must still get exactly its own node's settings, untouched by what was done to an earlier
// build's systems, with a read that logs logging on every build, and new contents or a new
// registration read afresh.
TEST_F(ParticleTest, EveryBuildOfATemplateGetsItsOwnNodesSettings) {
  auto sparks = Resources::LoadTemplate("Prefabs/Sparks");
  GameObject* first = Instantiate(sparks);
  const std::string built = Template::FromObject(first)->ToJson();
  // What the game does to one build's systems stays there.
  for (ParticleSystem* ps : first->GetComponentsInChildren<ParticleSystem>(true)) {
    ps->duration = 9;
    ps->bursts.clear();
    ps->colorOverLifetime.push_back({0.5f, Color::black()});
    ps->SetSprite(nullptr);
    ps->SetSortingOrder(-3);
    ps->SetRendererEnabled(false);
    ps->randomSeed = 77;
  }
  for (int i = 0; i < 3; ++i) {
    GameObject* again = Instantiate(sparks);
    EXPECT_EQ(Template::FromObject(again)->ToJson(), built) << "build " << i + 2;
  }
  // Registering the type again renews the plan; the settings are the same.
  RegisterAnimComponents();
  EXPECT_EQ(Template::FromObject(Instantiate(sparks))->ToJson(), built);

  // A read that logs is read again, so its message comes out every time.
  auto odd = Template::Parse(R"({"name": "Odd", "components": [
      {"type": "ParticleSystem", "duration": 2, "simulationSpace": "sideways"}]})",
                             "Prefabs/Odd");
  for (int i = 0; i < 3; ++i) {
    Log::Clear();
    auto* ps = Instantiate(odd)->GetComponent<ParticleSystem>();
    EXPECT_TRUE(Log::Contains("simulationSpace")) << "build " << i + 1;
    EXPECT_EQ(ps->duration, 2.0f);
  }
  // New contents under the same path: the new settings, not the ones kept for the old.
  for (float duration : {3.0f, 4.0f}) {
    auto t = Template::Parse(
        R"({"name": "Odd", "components": [{"type": "ParticleSystem", "duration": )" +
            std::to_string(duration) + R"(, "sprite": "Img/Red", "sortingOrder": 5}]})",
        "Prefabs/Odd");
    for (int i = 0; i < 2; ++i) {
      auto* ps = Instantiate(t)->GetComponent<ParticleSystem>();
      EXPECT_EQ(ps->duration, duration);
      EXPECT_EQ(ps->sprites().size(), 1u);
      EXPECT_EQ(ps->sortingOrder(), 5);
    }
  }
}

TEST_F(ParticleTest, DrawsParticlesWhereTheyAre) {
  ASSERT_TRUE(Graphics::Init(GraphicsMode::Headless, 540, 960));
  GameObject* camGo = GameObject::Create("Main Camera");
  camGo->SetTag("MainCamera");
  auto* cam = camGo->AddComponent<Camera>();
  cam->SetOrthographicSize(4.8f);
  cam->SetBackgroundColor(Color::black());
  ParticleSystem* ps = Make();
  ps->shape = ParticleShape::Point;
  ps->startSpeed = 0;
  ps->startSize = 1;
  ps->bursts = {{0, 1, 1}};
  ps->SetSprite(Resources::LoadSprite("Img/Green"));
  ps->transform()->SetLocalPosition({1, -2, 0});
  Steps(1);
  Graphics::DrawFrame();
  int w = 0, h = 0;
  auto px = Graphics::ReadPixels(&w, &h);
  auto at = [&](Vector2 world) {
    Vector3 s = cam->WorldToScreenPoint({world.x, world.y, 0});
    return px[size_t(int(float(h) - s.y)) * size_t(w) + size_t(int(s.x))];
  };
  uint32_t centre = at({1, -2});
  EXPECT_NEAR(int((centre >> 8) & 255), 230, 8);
  EXPECT_NEAR(int(centre & 255), 20, 8);
  EXPECT_EQ(at({1.7f, -2}) & 0xFFFFFF, 0u);  // 1 unit wide
  ps->SetRendererEnabled(false);
  Graphics::DrawFrame();
  px = Graphics::ReadPixels(&w, &h);
  EXPECT_EQ(at({1, -2}) & 0xFFFFFF, 0u);
  EXPECT_EQ(ps->particleCount(), 1);
  World::Reset();
  Graphics::Shutdown();
}

}  // namespace

// The particles' lazy generator gives std::mt19937's numbers for every seed, before and after
// it hands over to a full generator (past the 227th draw), and again after a new seeding.
TEST(ParticleRandomTest, DrawsTheSequenceOfTheStandardGenerator) {
  for (uint32_t seed : {0u, 1u, 5489u, 0x80000000u, 0xffffffffu, 2654435761u}) {
    engine::ParticleRandom lazy(seed);
    std::mt19937 ref(seed);
    for (int i = 0; i < 1500; ++i) ASSERT_EQ(lazy(), uint32_t(ref())) << seed << " draw " << i;
    // Seeded again mid-way, at a few lengths on either side of the hand-over.
    for (int length : {0, 1, 226, 227, 228, 700}) {
      lazy.Seed(seed + 7);
      ref.seed(seed + 7);
      for (int i = 0; i < length; ++i) ASSERT_EQ(lazy(), uint32_t(ref())) << seed << " " << i;
    }
  }
  engine::ParticleRandom unseeded;
  std::mt19937 standard;
  for (int i = 0; i < 300; ++i) ASSERT_EQ(unseeded(), uint32_t(standard()));
}
