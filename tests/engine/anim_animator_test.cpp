// Animator: controllers from JSON, triggers and conditions, exit times, clip events and
// state ends on exact frames of the virtual clock, keyed values on the object and children.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/anim/AnimCurve.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/RegisterAnim.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/res/Instantiate.h"
#include "engine/res/Resources.h"
#include "engine/res/Template.h"

using namespace engine;

namespace {

class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Reset();
    Resources::AddRoot(std::string(FRUVELLE_TEST_DATA) + "/anim");
    AnimatorController::ClearCache();
    RegisterAnimComponents();
    Log::Clear();
  }
  void TearDown() override {
    World::Reset();
    Resources::ResetRoots();
    Resources::ClearCache();
  }

  // A panel object with an "Icon" child carrying a sprite renderer, and its animator.
  Animator* MakePanel(const char* controller = "Anim/Controllers/Panel") {
    GameObject* go = GameObject::Create("Panel");
    GameObject* icon = GameObject::Create("Icon", go->transform());
    iconRenderer = icon->AddComponent<SpriteRenderer>();
    Animator* a = go->AddComponent<Animator>();
    a->SetController(controller);
    a->AddEventListener(
        [this](const std::string& e) { events.emplace_back(Time::frameCount(), e); });
    a->AddStateEndListener(
        [this](const std::string& s) { ends.emplace_back(Time::frameCount(), s); });
    return a;
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) World::StepHeadless();
  }
  // Frames on which `name` was reported.
  static std::vector<int> FramesOf(const std::vector<std::pair<int, std::string>>& list,
                                   const std::string& name) {
    std::vector<int> out;
    for (const auto& [frame, what] : list)
      if (what == name) out.push_back(frame);
    return out;
  }

  SpriteRenderer* iconRenderer = nullptr;
  std::vector<std::pair<int, std::string>> events, ends;
};

TEST_F(AnimatorTest, StartsInTheDefaultStateWithDefaultParameters) {
  Animator* a = MakePanel();
  EXPECT_TRUE(a->IsName("Idle"));
  EXPECT_FALSE(a->GetBool("open"));
  EXPECT_EQ(a->GetInteger("level"), 0);
  EXPECT_FLOAT_EQ(a->GetFloat("power"), 0.5f);
  EXPECT_FALSE(a->IsTriggerSet("show"));
}

TEST_F(AnimatorTest, TriggerMovesTheStateOnTheNextUpdateAndIsConsumed) {
  Animator* a = MakePanel();
  Steps(3);
  a->SetTrigger("show");
  EXPECT_TRUE(a->IsName("Idle"));  // nothing happens before the animator updates
  EXPECT_TRUE(a->IsTriggerSet("show"));
  Steps(1);
  EXPECT_TRUE(a->IsName("Show"));
  EXPECT_FALSE(a->IsTriggerSet("show"));
  EXPECT_FLOAT_EQ(a->stateTime(), 0);
  // A trigger nobody consumes stays set: "hide" only leads out of "Shown".
  a->SetTrigger("hide");
  Steps(2);
  EXPECT_TRUE(a->IsName("Show"));
  EXPECT_TRUE(a->IsTriggerSet("hide"));
  a->ResetTrigger("hide");
  EXPECT_FALSE(a->IsTriggerSet("hide"));
}

TEST_F(AnimatorTest, AnyStateTriggerRestartsTheStateItLeadsTo) {
  Animator* a = MakePanel();
  a->SetTrigger("show");
  Steps(10);
  EXPECT_TRUE(a->IsName("Show"));
  EXPECT_NEAR(a->stateTime(), 9 / 60.0, 1e-6);
  a->SetTrigger("show");
  Steps(1);
  EXPECT_TRUE(a->IsName("Show"));
  EXPECT_FLOAT_EQ(a->stateTime(), 0);
}

TEST_F(AnimatorTest, ExitTimeTransitionHappensOnTheFrameTheClipEnds) {
  // "Show" (0.5 s) is entered on frame 1 and leaves at exit time 1 on the frame its time
  // reaches 0.5 s: 30 frames later at speed 1, 15 at speed 2, 60 at speed 0.5.
  struct Case {
    float speed;
    int leaveFrame;
  } cases[] = {{1, 31}, {2, 16}, {0.5f, 61}};
  for (const Case& c : cases) {
    World::Reset();
    ends.clear();
    Animator* a = MakePanel();
    a->SetSpeed(c.speed);
    a->SetTrigger("show");
    Steps(1);
    ASSERT_TRUE(a->IsName("Show"));
    Steps(c.leaveFrame - 2);
    EXPECT_TRUE(a->IsName("Show")) << "speed " << c.speed << " frame " << Time::frameCount();
    Steps(1);
    EXPECT_TRUE(a->IsName("Shown")) << "speed " << c.speed << " frame " << Time::frameCount();
    EXPECT_EQ(FramesOf(ends, "Show"), std::vector<int>{c.leaveFrame}) << "speed " << c.speed;
  }
}

TEST_F(AnimatorTest, ClipEventsFireOnTheirFramesAtSixtyFps) {
  Animator* a = MakePanel();
  a->SetTrigger("show");  // Show entered on frame 1
  Steps(40);
  EXPECT_EQ(FramesOf(events, "half"), std::vector<int>{16});  // 0.25 s after frame 1
  EXPECT_EQ(FramesOf(events, "done"), std::vector<int>{31});  // 0.5 s, same frame as its end
  // "Shown" is a shared clip file: a 0.2 s loop with "pulse" at 0.1 s, entered on frame 31.
  EXPECT_EQ(FramesOf(events, "pulse"), (std::vector<int>{37}));
  EXPECT_TRUE(a->IsName("Shown"));
}

TEST_F(AnimatorTest, LoopingStateFiresItsEventsAndEndEveryLoop) {
  MakePanel();  // "Idle" loops 1 s with "tick" at 0; it was entered before frame 1
  Steps(121);
  EXPECT_EQ(FramesOf(events, "tick"), (std::vector<int>{1, 60, 120}));
  EXPECT_EQ(FramesOf(ends, "Idle"), (std::vector<int>{60, 120}));
}

TEST_F(AnimatorTest, KeyedValuesFollowTheClipOnTheObjectAndItsChild) {
  Animator* a = MakePanel();
  Steps(15);  // Idle at 0.25 s: scale halfway from 1 to 2 at 0.5 s
  EXPECT_NEAR(a->transform()->localScale().x, 1.5f, 1e-4);
  EXPECT_NEAR(a->transform()->localScale().y, 1.5f, 1e-4);
  EXPECT_FLOAT_EQ(a->transform()->localScale().z, 1);  // [x, y] keys leave z alone
  Steps(15);
  EXPECT_NEAR(a->transform()->localScale().x, 2.0f, 1e-4);

  a->SetTrigger("show");
  Steps(1);  // Show at 0
  Transform* icon = a->transform()->Find("Icon");
  EXPECT_NEAR(iconRenderer->color().a, 0, 1e-5);
  EXPECT_EQ(iconRenderer->sprite()->resourcePath(), "Img/Red");
  Steps(6);  // 0.1 s
  EXPECT_NEAR(iconRenderer->color().a, 0.2f, 1e-4);
  EXPECT_FLOAT_EQ(icon->localPosition().y, 0);  // stepped: holds until the next key
  Steps(9);                                     // 0.25 s
  EXPECT_EQ(iconRenderer->sprite()->resourcePath(), "Img/Blue");
  EXPECT_FLOAT_EQ(icon->localPosition().y, 3);
  EXPECT_NEAR(iconRenderer->color().a, 0.5f, 1e-4);
}

// Setters added while an animator runs are used from the next frame on, by every curve of
// that property, and each state's curves find their own property's setters.
TEST_F(AnimatorTest, SettersAddedLaterAndStateChangesReachEveryCurve) {
  auto controller = AnimatorController::Parse(R"({
    "defaultState": "Glow",
    "states": [
      {"name": "Glow", "clip": {"length": 1.0, "loop": true, "curves": [
        {"path": "", "property": "test.glow", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]},
        {"path": "", "property": "positionX", "keys": [{"time": 0, "value": 5}, {"time": 1, "value": 5}]}]}},
      {"name": "Still", "clip": {"length": 1.0, "loop": true, "curves": [
        {"path": "", "property": "positionX", "keys": [{"time": 0, "value": -2}, {"time": 1, "value": -2}]},
        {"path": "", "property": "test.glow", "keys": [{"time": 0, "value": 9}, {"time": 1, "value": 9}]}]}}
    ]})",
                                              "Anim/Controllers/GlowTest");
  ASSERT_TRUE(controller);
  GameObject* go = GameObject::Create("Lamp");
  Animator* a = go->AddComponent<Animator>();
  a->SetController(controller);
  Steps(30);
  EXPECT_TRUE(Log::Contains("\"test.glow\" cannot be animated"));
  EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 5);

  // A setter that passes first, then one that takes the value.
  int asked = 0;
  float glow = -1;
  Animator::AddPropertySetter("test.glow", [&](GameObject&, const AnimValue&) {
    ++asked;
    return false;
  });
  Steps(1);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(glow, -1);
  Animator::AddPropertySetter("test.glow", [&](GameObject& target, const AnimValue& v) {
    if (&target != go) return false;
    glow = v.v[0];
    return true;
  });
  Steps(15);  // 46 frames into a 60-frame loop
  EXPECT_EQ(asked, 16);
  EXPECT_NEAR(glow, 46 / 60.0f, 1e-4);

  // Another state: its curves in another order, each with its own property's setters.
  a->Play("Still");
  Steps(2);
  EXPECT_FLOAT_EQ(go->transform()->localPosition().x, -2);
  EXPECT_FLOAT_EQ(glow, 9);
  a->Play("Glow", 0.5f);
  Steps(1);
  EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 5);
  EXPECT_NEAR(glow, 0.5f, 0.02f);
}

TEST_F(AnimatorTest, PlayJumpsToAStateAtANormalizedTime) {
  Animator* a = MakePanel();
  a->Play("Show", 0.5f);
  EXPECT_TRUE(a->IsName("Show"));
  EXPECT_NEAR(a->normalizedTime(), 0.5f, 1e-6);
  EXPECT_NEAR(iconRenderer->color().a, 0.5f, 1e-4);  // the pose is written at once
  Steps(1);
  // The start time's events fire on the first update: "half" sits exactly at 0.25 s.
  EXPECT_EQ(FramesOf(events, "half"), std::vector<int>{1});
  Steps(14);
  EXPECT_TRUE(a->IsName("Shown"));
}

TEST_F(AnimatorTest, BoolIntAndFloatConditions) {
  Animator* a = MakePanel();
  struct Step {
    const char* what;
    float value;
    const char* state;
  } steps[] = {
      {"open", 1, "Open"},      {"open", 0, "Idle"},       {"level", 1, "Idle"},
      {"level", 2, "Level2"},   {"level", 3, "Level2"},    {"level", 1, "Idle"},
      {"power", 0.75f, "Idle"}, {"power", 0.8f, "Strong"}, {"power", 0.1f, "Idle"},
  };
  for (const Step& s : steps) {
    std::string name = s.what;
    if (name == "open") a->SetBool(name, s.value != 0);
    if (name == "level") a->SetInteger(name, int(s.value));
    if (name == "power") a->SetFloat(name, s.value);
    Steps(1);
    EXPECT_TRUE(a->IsName(s.state))
        << name << " = " << s.value << " gives " << a->currentStateName();
  }
  EXPECT_EQ(a->GetInteger("level"), 1);
  EXPECT_FLOAT_EQ(a->GetFloat("power"), 0.1f);
}

TEST_F(AnimatorTest, LoopingExitTimeIsCheckedAtThatPointOfEachLoop) {
  // "Spin" (1 s loop) leaves for "Once" on "go" at exit time 0.5 of a loop.
  Animator* a = MakePanel("Anim/Controllers/Pulse");
  a->SetTrigger("go");
  Steps(1);  // Spin entered on frame 1
  ASSERT_TRUE(a->IsName("Spin"));
  Steps(40);  // 0.666 s: past this loop's exit point; "go" is set after it
  a->SetTrigger("go");
  Steps(1);
  EXPECT_TRUE(a->IsName("Spin"));
  Steps(48);  // frame 90: 1.483 s
  EXPECT_TRUE(a->IsName("Spin"));
  Steps(1);  // frame 91: 1.5 s, the next loop's exit point
  EXPECT_TRUE(a->IsName("Once"));
}

TEST_F(AnimatorTest, UnknownNamesWarnOnceAndChangeNothing) {
  Animator* a = MakePanel();
  Log::Clear();
  a->SetTrigger("nope");
  a->SetTrigger("nope");
  a->SetBool("level", true);  // an int parameter, not a bool
  a->Play("Nowhere");
  Steps(2);
  auto lines = Log::TakeEntries();
  int warnings = 0;
  for (const LogLine& l : lines) {
    EXPECT_EQ(l.level, LogLevel::Warning) << l.text;
    ++warnings;
  }
  EXPECT_EQ(warnings, 3);
  EXPECT_TRUE(a->IsName("Idle"));
  EXPECT_EQ(a->GetInteger("level"), 0);
}

TEST_F(AnimatorTest, BrokenControllersLogOneErrorAndTheAnimatorDoesNothing) {
  for (const char* path :
       {"Anim/Controllers/Broken", "Anim/Controllers/BadJson", "Anim/Controllers/Missing"}) {
    World::Reset();
    Log::Clear();
    Animator* a = MakePanel(path);
    a->SetTrigger("show");
    a->SetTrigger("show");
    Steps(3);
    auto lines = Log::TakeEntries();
    int errors = 0;
    for (const LogLine& l : lines)
      if (l.level == LogLevel::Error) {
        ++errors;
        EXPECT_NE(l.text.find(path), std::string::npos) << l.text;
      }
    EXPECT_EQ(errors, 1) << path;
    EXPECT_EQ(a->currentStateName(), "");
    EXPECT_EQ(a->controller(), nullptr);
  }
}

TEST_F(AnimatorTest, ReenablingResetsToTheDefaultStateUnlessKept) {
  for (bool keep : {false, true}) {
    World::Reset();
    Animator* a = MakePanel();
    a->SetKeepAnimatorStateOnDisable(keep);
    a->SetInteger("level", 2);
    Steps(1);
    ASSERT_TRUE(a->IsName("Level2"));
    a->gameObject()->SetActive(false);
    a->gameObject()->SetActive(true);
    EXPECT_EQ(a->currentStateName(), keep ? "Level2" : "Idle") << keep;
    EXPECT_EQ(a->GetInteger("level"), keep ? 2 : 0) << keep;
    // Disabling the component itself does the same.
    a->SetInteger("level", 2);
    Steps(1);
    a->SetEnabled(false);
    a->SetEnabled(true);
    EXPECT_EQ(a->currentStateName(), keep ? "Level2" : "Idle") << keep;
  }
}

TEST_F(AnimatorTest, ListenerThatPlaysAnotherStateStopsTheOldStatesEvents) {
  Animator* a = MakePanel();
  a->AddEventListener([a](const std::string& e) {
    if (e == "half") a->Play("Open");
  });
  a->Play("Show", 0.5f);  // "half" sits at the start time, "done" at the end
  Steps(1);
  EXPECT_EQ(FramesOf(events, "half"), std::vector<int>{1});
  EXPECT_TRUE(a->IsName("Open")) << a->currentStateName();
  EXPECT_TRUE(FramesOf(events, "done").empty());
  Steps(1);  // the new state runs normally from the next frame: "open" is false, back to Idle
  EXPECT_TRUE(a->IsName("Idle"));
}

TEST_F(AnimatorTest, ListenerMayDestroyTheAnimatorsObjectAtOnce) {
  Animator* a = MakePanel();
  Ref<GameObject> go = a->gameObject();
  a->AddEventListener([go](const std::string& e) {
    if (e == "half") DestroyImmediate(go.get());
  });
  a->SetTrigger("show");
  Steps(40);
  EXPECT_FALSE(go);
  EXPECT_TRUE(FramesOf(events, "done").empty());
}

TEST_F(AnimatorTest, TemplatesNameTheController) {
  auto t = Template::Parse(R"({"name": "Tile", "components": [
      {"type": "Animator", "controller": "Anim/Controllers/Panel", "speed": 2,
       "keepAnimatorStateOnDisable": true}],
      "children": [{"name": "Icon", "components": [{"type": "SpriteRenderer"}]}]})",
                           "Prefabs/Tile");
  GameObject* go = Instantiate(t);
  auto* a = go->GetComponent<Animator>();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->controllerPath(), "Anim/Controllers/Panel");
  EXPECT_FLOAT_EQ(a->speed(), 2);
  EXPECT_TRUE(a->keepAnimatorStateOnDisable());
  EXPECT_TRUE(a->IsName("Idle"));
  a->SetTrigger("show");
  Steps(1);
  EXPECT_TRUE(a->IsName("Show"));
  // A copy of the live object gets the same controller and starts in its default state.
  GameObject* copy = Instantiate(go);
  auto* b = copy->GetComponent<Animator>();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->controllerPath(), "Anim/Controllers/Panel");
  EXPECT_TRUE(b->IsName("Idle"));
}

TEST(AnimCurveTest, CurvesMapTheFractionBetweenKeys) {
  AnimCurve linear;
  AnimCurve stepped;
  stepped.kind = AnimCurve::Kind::Stepped;
  AnimCurve bezier;  // the familiar "ease" timing curve
  bezier.kind = AnimCurve::Kind::Bezier;
  bezier.c1x = 0.25f;
  bezier.c1y = 0.1f;
  bezier.c2x = 0.25f;
  bezier.c2y = 1.0f;
  AnimCurve eased;
  eased.kind = AnimCurve::Kind::Eased;
  eased.ease = Ease::InQuad;
  struct Case {
    const AnimCurve* curve;
    float t, want;
  } cases[] = {
      {&linear, 0.3f, 0.3f}, {&stepped, 0.99f, 0.0f},  {&stepped, 1.0f, 1.0f},
      {&bezier, 0.0f, 0.0f}, {&bezier, 0.5f, 0.8024f}, {&bezier, 1.0f, 1.0f},
      {&eased, 0.5f, 0.25f}, {&linear, 1.5f, 1.0f},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.curve->Apply(c.t), c.want, 1e-3) << c.t;
}

}  // namespace
