// Skeleton: tracks, the Start / Event / Complete / End callbacks on exact frames, queued
// animations, skins, several tracks, bone poses, bone followers and drawing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/BoneFollower.h"
#include "engine/anim/RegisterAnim.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/res/Instantiate.h"
#include "engine/res/Resources.h"
#include "engine/res/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

// Runs Skeleton components through headless world steps and compares what they report, pose and
// draw with exact expectations. The fixture's listeners append each callback to a shared log, and
// Take empties that log, so an expectation covers only what happened since the last Take. A step
// lasts 1/60 s and the frame count restarts with the world, so a key at 0.5 s is due on frame 30.
// Tests that read pixels start Graphics themselves, then reset the world before shutting it down.
class SkeletonTest : public ::testing::Test {
 protected:
  // The log is cleared last, so messages from the setup itself don't reach the tests that count
  // log lines.
  void SetUp() override {
    World::Reset();
    Resources::AddRoot(std::string(FRUVELLE_TEST_DATA) + "/anim");
    SkeletonData::ClearCache();
    RegisterAnimComponents();
    Log::Clear();
  }
  // The world is reset before the roots and the resource cache, so the test's objects go before
  // the resources they were built from.
  void TearDown() override {
    World::Reset();
    Resources::ResetRoots();
    Resources::ClearCache();
  }

  // A skeleton whose every callback is written to `calls` as "frame kind animation[ event]".
  Skeleton* MakeArm(const char* name = "Arm") {
    GameObject* go = GameObject::Create(name);
    Skeleton* s = go->AddComponent<Skeleton>();
    s->SetSkeleton("Anim/Skeletons/Arm");
    Record(s);
    return s;
  }
  // `note` returns one listener for each kind. The inner lambda copies the `kind` pointer, which
  // stays valid because it points to a string literal. The listeners also hold the fixture, whose
  // `calls` still exists when TearDown resets the world.
  void Record(Skeleton* s) {
    auto note = [this](const char* kind) {
      return [this, kind](TrackEntry& e) {
        // The frame number is read when the callback fires, not when the listener is added, so the
        // strings pin the exact frame.
        calls.push_back(std::to_string(Time::frameCount()) + " " + kind + " " + e.animationName());
      };
    };
    s->AddStartListener(note("start"));
    s->AddCompleteListener(note("complete"));
    s->AddEndListener(note("end"));
    s->AddEventListener([this](TrackEntry& e, const SkeletonEvent& ev) {
      calls.push_back(std::to_string(Time::frameCount()) + " event " + e.animationName() + " " +
                      ev.name);
      // Kept as a copy so that a test can check the event's values after the callback has
      // returned.
      lastEvent = ev;
    });
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) World::StepHeadless();
  }
  // std::exchange hands back the collected strings and leaves `calls` empty in one go.
  std::vector<std::string> Take() { return std::exchange(calls, {}); }

  std::vector<std::string> calls;
  SkeletonEvent lastEvent;
};

using Calls = std::vector<std::string>;

// "once" lasts 1 s. Its "start" event comes with the first step rather than inside SetAnimation,
// "hit" comes at 0.5 s on frame 30, and on frame 60 Complete must come before End.
TEST_F(SkeletonTest, OneShotFiresCompleteThenEndAtItsDuration) {
  Skeleton* s = MakeArm();
  TrackEntry* e = s->SetAnimation(0, "once", false);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(Take(), Calls{"0 start once"});  // Start is reported inside SetAnimation
  // Listeners added to the entry itself run as well as those added to the skeleton. `e` is not
  // used again after the track has ended.
  Calls own;
  e->AddCompleteListener([&](TrackEntry&) { own.push_back("complete"); });
  e->AddEndListener([&](TrackEntry&) { own.push_back("end"); });
  Steps(59);
  EXPECT_EQ(Take(), (Calls{"1 event once start", "30 event once hit"}));
  EXPECT_EQ(lastEvent.intValue, 3);             // the key's own value
  EXPECT_EQ(lastEvent.stringValue, "default");  // the event's default
  EXPECT_FLOAT_EQ(lastEvent.time, 0.5f);
  Steps(1);  // frame 60: exactly 1 s
  EXPECT_EQ(Take(), (Calls{"60 complete once", "60 end once"}));
  EXPECT_EQ(own, (Calls{"complete", "end"}));
  EXPECT_EQ(s->GetCurrent(0), nullptr);
  // Another full second proves that a finished animation neither restarts nor reports its end
  // twice.
  Steps(60);
  EXPECT_TRUE(Take().empty());
}

// "loop" lasts 0.5 s, so it completes every 30 frames, with "beat" half way through each loop on
// frames 15, 45 and 75.
TEST_F(SkeletonTest, LoopFiresCompleteEveryLoopAndNeverEnds) {
  Skeleton* s = MakeArm();
  s->SetAnimation(0, "loop", true);
  Take();
  Steps(90);
  EXPECT_EQ(Take(), (Calls{"15 event loop beat", "30 complete loop", "45 event loop beat",
                           "60 complete loop", "75 event loop beat", "90 complete loop"}));
  ASSERT_NE(s->GetCurrent(0), nullptr);
  EXPECT_EQ(s->GetCurrent(0)->animationName(), "loop");
  // Track time keeps growing over the loops, 90 / 60 = 1.5 s, while animation time wraps at the
  // duration: 1.5 s is exactly three loops, so it is back at 0.
  EXPECT_NEAR(s->GetCurrent(0)->trackTime(), 1.5f, 1e-6);
  EXPECT_NEAR(s->GetCurrent(0)->animationTime(), 0.0f, 1e-6);
}

// An animation that is cut off gets End but no Complete, and End of the old one comes before Start
// of the new one. Both are reported inside the call, so they carry the current frame, 10, and not
// the next.
TEST_F(SkeletonTest, ReplacingOrClearingEndsTheOldAnimation) {
  Skeleton* s = MakeArm();
  s->SetAnimation(0, "loop", true);
  Steps(10);
  Take();
  s->SetAnimation(0, "once", false);
  EXPECT_EQ(Take(), (Calls{"10 end loop", "10 start once"}));
  Steps(5);
  s->ClearTrack(0);
  EXPECT_EQ(Take(), (Calls{"11 event once start", "15 end once"}));
  EXPECT_EQ(s->GetCurrent(0), nullptr);
  s->SetAnimation(0, "loop", true);
  s->SetAnimation(1, "wave", true);
  Take();
  // Clearing all tracks reports an End for each running one, track 0 before track 1.
  s->ClearTracks();
  EXPECT_EQ(Take(), (Calls{"15 end loop", "15 end wave"}));
}

TEST_F(SkeletonTest, AddAnimationQueuesAfterTheCurrentOne) {
  Skeleton* s = MakeArm();
  s->SetAnimation(0, "once", false);
  TrackEntry* next = s->AddAnimation(0, "loop", true);
  ASSERT_NE(next, nullptr);
  EXPECT_FALSE(next->started());
  Take();
  Steps(60);
  Calls got = Take();
  ASSERT_GE(got.size(), 3u);
  // Only the last three strings matter here, because the events of "once" come earlier in the same
  // log.
  EXPECT_EQ(Calls(got.end() - 3, got.end()),
            (Calls{"60 complete once", "60 end once", "60 start loop"}));
  EXPECT_EQ(s->GetCurrent(0), next);
  // "once" ends exactly on frame 60 with no time left over, so the next entry begins at 0.
  EXPECT_FLOAT_EQ(next->trackTime(), 0);
  Steps(15);
  EXPECT_EQ(Take(), Calls{"75 event loop beat"});

  // A delay counts from the start of the entry queued after; a looping entry queued with no
  // delay waits for the end of the loop in progress.
  s->AddAnimation(0, "wave", true, 0.1f);  // 0.1 s after "loop" started: already past
  Steps(1);
  EXPECT_EQ(Take(), (Calls{"76 end loop", "76 start wave"}));
  // "wave" took over on frame 76 with that frame's time: one frame in already.
  EXPECT_NEAR(s->GetCurrent(0)->trackTime(), 1 / 60.0, 1e-6);
  // These 9 steps lead to frame 85 and the next 49 to frame 134. "wave" counts from frame 75,
  // since it had 1/60 s on frame 76, so its 1 s loop ends on frame 135.
  Steps(9);
  s->AddAnimation(0, "once", false);
  Steps(49);
  EXPECT_TRUE(Take().empty());
  Steps(1);  // frame 135: wave's first loop of 1 s ends
  // The new entry's first event comes in the same frame as its Start, because the hand-over
  // happens inside the update. After a direct SetAnimation it waits for the next step.
  EXPECT_EQ(Take(),
            (Calls{"135 complete wave", "135 end wave", "135 start once", "135 event once start"}));
}

// With nothing to queue after, the delay counts from the call: 0.5 s is 30 frames. Until then the
// entry exists but reports nothing and is not started.
TEST_F(SkeletonTest, AddAnimationOnAnEmptyTrackWaitsForItsDelay) {
  Skeleton* s = MakeArm();
  TrackEntry* e = s->AddAnimation(2, "once", false, 0.5f);
  EXPECT_TRUE(Take().empty());
  Steps(29);
  EXPECT_TRUE(Take().empty());
  Steps(1);
  EXPECT_EQ(Take(), (Calls{"30 start once", "30 event once start"}));
  EXPECT_TRUE(e->started());
}

TEST_F(SkeletonTest, CallbacksMaySetTheNextAnimation) {
  // The win reaction: "happy_generate" once, then on every completion "happy_loop" again.
  Skeleton* s = MakeArm();
  s->SetAnimation(0, "once", false);
  // Added after the recording listeners, so "complete" is logged before this one replaces the
  // animation. The replacement ends the old entry inside its own Complete callback, and that End
  // must appear once, not again when the update carries on.
  s->AddCompleteListener([s](TrackEntry&) { s->SetAnimation(0, "loop", true); });
  Take();
  Steps(60);
  Calls got = Take();
  EXPECT_EQ(Calls(got.end() - 3, got.end()),
            (Calls{"60 complete once", "60 end once", "60 start loop"}));
  Steps(30);
  // The looping entry is replaced on its first completion, 30 frames after frame 60, so an End and
  // a Start follow the Complete on frame 90.
  EXPECT_EQ(Take(),
            (Calls{"75 event loop beat", "90 complete loop", "90 end loop", "90 start loop"}));
}

// The update must stop touching the skeleton once a listener has destroyed it. "loop" on track 1
// completes on frame 30, long before "once" on track 0 would on frame 60, so the destroy comes in
// the middle of playback. The test doesn't use `s` after the steps, only the Ref, which turns
// false.
TEST_F(SkeletonTest, CallbackMayDestroyItsObjectAtOnce) {
  Skeleton* s = MakeArm();
  Ref<GameObject> go = s->gameObject();
  s->SetAnimation(0, "once", false);
  s->AddAnimation(1, "loop", true);
  s->AddCompleteListener([go](TrackEntry&) { DestroyImmediate(go.get()); });
  Steps(61);
  EXPECT_FALSE(go);
  Calls got = Take();
  ASSERT_FALSE(got.empty());
  EXPECT_EQ(got.back(), "30 complete loop");  // nothing was reported after the destroy
}

// Unlike ClearTracks, this reports no End for the running animation.
TEST_F(SkeletonTest, ReinitializeDropsTracksAndListenersSilently) {
  Skeleton* s = MakeArm();
  s->SetAnimation(0, "loop", true);
  Steps(5);
  Take();
  s->Reinitialize();
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(s->GetCurrent(0), nullptr);
  s->SetAnimation(0, "once", false);
  Steps(60);
  EXPECT_TRUE(Take().empty());  // the listeners were removed
}

// Time and callbacks must go on while nothing is visible, whether the renderer is off or alpha is
// 0, so that code waiting for End still gets it.
TEST_F(SkeletonTest, HiddenRendererKeepsTime) {
  for (int how = 0; how < 2; ++how) {
    World::Reset();
    calls.clear();
    Skeleton* s = MakeArm();
    if (how == 0) s->SetRendererEnabled(false);
    if (how == 1) s->SetAlpha(0);
    s->SetAnimation(0, "once", false);
    Steps(60);
    Calls got = Take();
    ASSERT_GE(got.size(), 2u);
    EXPECT_EQ(got.back(), "60 end once") << how;
  }
}

// A slot the chosen skin doesn't cover falls back to "default". An unknown skin returns false and
// leaves the current one in place.
TEST_F(SkeletonTest, SkinSwitchChangesAttachments) {
  Skeleton* s = MakeArm();
  EXPECT_EQ(s->skinName(), "default");
  ASSERT_NE(s->CurrentAttachment("body"), nullptr);
  EXPECT_EQ(s->CurrentAttachment("body")->spritePath, "Img/Red");
  EXPECT_TRUE(s->SetSkin("blue"));
  EXPECT_EQ(s->CurrentAttachment("body")->spritePath, "Img/Blue");
  EXPECT_EQ(s->CurrentAttachment("hand")->spritePath, "Img/Green");  // from "default"
  Log::Clear();
  EXPECT_FALSE(s->SetSkin("nope"));
  EXPECT_TRUE(Log::Contains("no skin \"nope\""));
  EXPECT_EQ(s->skinName(), "blue");
}

TEST_F(SkeletonTest, SlotTimelinesSwapAttachmentsAndFadeColours) {
  Skeleton* s = MakeArm();
  s->SetAnimation(0, "swap", false);
  // 29 steps are 0.483 s, just short of the attachment key at 0.5 s. Attachments switch on their
  // key, while the colour's alpha blends and is half way at 0.5 s.
  Steps(29);
  EXPECT_EQ(s->CurrentAttachment("hand")->name, "hand");  // before the first key: setup
  Steps(1);
  EXPECT_EQ(s->CurrentAttachment("hand")->name, "fist");
  EXPECT_NEAR(s->slots()[0].color.a, 0.5f, 1e-4);
  Steps(15);
  EXPECT_EQ(s->CurrentAttachment("hand"), nullptr);  // a null key hides the slot
  Steps(60);                                         // ended: its last frame stays
  EXPECT_EQ(s->CurrentAttachment("hand"), nullptr);
  EXPECT_NEAR(s->slots()[0].color.a, 0.0f, 1e-4);
  // The pose left by a finished animation stays until something resets it, as this call does.
  s->SetToSetupPose();
  EXPECT_EQ(s->CurrentAttachment("hand")->name, "hand");
}

// `hand` is fetched once and read again after later steps, so the pointer must stay valid and show
// the current pose.
TEST_F(SkeletonTest, BonesPoseThroughTheHierarchy) {
  Skeleton* s = MakeArm();
  const SkeletonBone* hand = s->FindBone("hand");
  ASSERT_NE(hand, nullptr);
  EXPECT_NEAR(hand->worldPosition().x, 2, 1e-5);  // setup: root → arm (+1) → hand (+1)
  EXPECT_NEAR(hand->worldPosition().y, 0, 1e-5);
  s->SetAnimation(0, "turn", false);
  Steps(30);  // arm turned 45 degrees
  // The arm pivots at x = 1 with the hand 1 unit along it, so at 45 degrees the hand is at (1 +
  // 0.707, 0.707).
  EXPECT_NEAR(hand->worldPosition().x, 1 + std::cos(kPi / 4), 1e-4);
  EXPECT_NEAR(hand->worldPosition().y, std::sin(kPi / 4), 1e-4);
  Steps(40);  // ended: held at 90 degrees
  EXPECT_NEAR(hand->worldPosition().x, 1, 1e-4);
  EXPECT_NEAR(hand->worldPosition().y, 1, 1e-4);
  EXPECT_NEAR(s->BoneWorldRotation(*hand), 90, 1e-3);
  // Through the object's transform.
  s->transform()->SetLocalPosition({10, 20, 0});
  s->transform()->SetLocalScale({2, 2, 1});
  // The hand is at (1, 1) inside the skeleton. Scaled by 2 and moved by (10, 20) it lands on (12,
  // 22), with no step needed after the transform changed.
  Vector3 w = s->BoneWorldPosition(*hand);
  EXPECT_NEAR(w.x, 12, 1e-4);
  EXPECT_NEAR(w.y, 22, 1e-4);
}

TEST_F(SkeletonTest, RotationsTakeTheShortWayBetweenKeys) {
  Skeleton* s = MakeArm();
  s->SetAnimation(0, "spin", false);  // 170 → -170: through 180, not through 0
  Steps(30);
  float r = s->FindBone("arm")->rotation;
  // Adding 360 before the fmod makes 180 and -180 compare equal, as either may be the stored form.
  EXPECT_NEAR(std::fmod(r + 360.0f, 360.0f), 180, 1e-3) << r;
}

TEST_F(SkeletonTest, HigherTracksOverrideTheBonesTheyKey) {
  Skeleton* s = MakeArm();
  s->SetAnimation(0, "turn", true);
  s->SetAnimation(1, "wave", true);  // arm held at 45
  s->SetAnimation(2, "move", true);  // root moves; nothing else
  Steps(30);
  const SkeletonBone* arm = s->FindBone("arm");
  EXPECT_NEAR(arm->rotation, 45, 1e-4);
  EXPECT_NEAR(s->FindBone("root")->x, 1, 1e-4);  // half way to 2
  s->ClearTrack(1);
  EXPECT_NEAR(arm->rotation, 45, 1e-4);  // track 0 at 0.5 s: 45 too
  Steps(15);
  // At 0.75 s "turn" gives 0.75 * 90 = 67.5, where "wave" would still hold 45, so track 0 has the
  // arm again.
  EXPECT_NEAR(arm->rotation, 67.5f, 1e-3);
  // Clearing puts the bones back at once, without a step, whereas an animation that ends by itself
  // leaves its last frame.
  s->ClearTracks();  // back to the setup pose
  EXPECT_NEAR(arm->rotation, 0, 1e-5);
  EXPECT_NEAR(s->FindBone("root")->x, 0, 1e-5);
}

TEST_F(SkeletonTest, UnknownAnimationWarnsOnceAndChangesNothing) {
  Skeleton* s = MakeArm();
  s->SetAnimation(0, "loop", true);
  Take();
  Log::Clear();
  EXPECT_EQ(s->SetAnimation(0, "nope", false), nullptr);
  EXPECT_EQ(s->AddAnimation(0, "nope", false), nullptr);
  // Both failed calls name the same animation and share one warning. The lines are taken before
  // the queries below, so those don't count.
  auto lines = Log::TakeLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("no animation \"nope\""), std::string::npos);
  EXPECT_TRUE(Take().empty());
  ASSERT_NE(s->GetCurrent(0), nullptr);
  EXPECT_EQ(s->GetCurrent(0)->animationName(), "loop");
  EXPECT_FALSE(s->HasAnimation("nope"));
  EXPECT_TRUE(s->HasAnimation("once"));
  EXPECT_FLOAT_EQ(s->AnimationDuration("loop"), 0.5f);
  EXPECT_FLOAT_EQ(s->AnimationDuration("turn"), 1);  // the last key's time
  EXPECT_FLOAT_EQ(s->AnimationDuration("nope"), 0);
}

// The error must name the path and come once, even though the skeleton is then asked to animate
// and is stepped twice. Only lines at Error level are counted.
TEST_F(SkeletonTest, BrokenSkeletonLogsOneErrorAndDoesNothing) {
  for (const char* path : {"Anim/Skeletons/Bad", "Anim/Skeletons/Missing"}) {
    World::Reset();
    Log::Clear();
    GameObject* go = GameObject::Create("X");
    Skeleton* s = go->AddComponent<Skeleton>();
    s->SetSkeleton(path);
    EXPECT_EQ(s->SetAnimation(0, "once", false), nullptr);
    Steps(2);
    int errors = 0;
    for (const LogLine& l : Log::TakeEntries())
      if (l.level == LogLevel::Error) {
        ++errors;
        EXPECT_NE(l.text.find(path), std::string::npos) << l.text;
      }
    EXPECT_EQ(errors, 1) << path;
    EXPECT_EQ(s->data(), nullptr);
  }
}

// 2 * 0.5 = 1, so the first run takes the normal 60 frames. The 0.5 belongs to that entry alone:
// the second run plays at 4, and 1 s / 4 is 15 frames, ending on frame 75.
TEST_F(SkeletonTest, TimeScalesMultiply) {
  Skeleton* s = MakeArm();
  s->timeScale = 2;
  TrackEntry* e = s->SetAnimation(0, "once", false);
  e->timeScale = 0.5f;
  Steps(60);
  EXPECT_EQ(Take().back(), "60 end once");
  s->timeScale = 4;
  s->SetAnimation(0, "once", false);
  Take();
  Steps(15);
  EXPECT_EQ(Take().back(), "75 end once");
}

// The follower is given no skeleton and uses the one on its parent. The hand is 2 units right of
// the arm's object, so (-1, 1) gives (1, 1). With the arm at 90 degrees its offset is (1, 1),
// which gives (0, 2).
TEST_F(SkeletonTest, BoneFollowerTracksItsBoneEachLateUpdate) {
  Skeleton* s = MakeArm();
  s->transform()->SetLocalPosition({-1, 1, 0});
  GameObject* child = GameObject::Create("Lizi", s->transform());
  auto* f = child->AddComponent<BoneFollower>();
  f->SetBoneName("hand");
  f->followRotation = true;
  Steps(1);
  EXPECT_NEAR(child->transform()->position().x, 1, 1e-4);
  EXPECT_NEAR(child->transform()->position().y, 1, 1e-4);
  s->SetAnimation(0, "turn", false);
  Steps(61);
  EXPECT_NEAR(child->transform()->position().x, 0, 1e-4);
  EXPECT_NEAR(child->transform()->position().y, 2, 1e-4);
  EXPECT_NEAR(child->transform()->rotationZ(), 90, 1e-3);
  Log::Clear();
  f->SetBoneName("tail");
  // A missing bone is looked for on both steps but logged once.
  Steps(2);
  EXPECT_EQ(Log::TakeLines().size(), 1u);
}

TEST_F(SkeletonTest, TemplatesSetSkinAndFirstAnimation) {
  auto t = Template::Parse(R"({"name": "Jelly", "components": [
      {"type": "Skeleton", "skeleton": "Anim/Skeletons/Arm", "skin": "blue",
       "animation": "loop", "loop": true, "sortingOrder": 7, "timeScale": 2}],
      "children": [{"name": "bone", "components": [
        {"type": "BoneFollower", "skeleton": "", "bone": "hand"}]}]})",
                           "Prefabs/Jelly");
  GameObject* go = Instantiate(t);
  auto* s = go->GetComponent<Skeleton>();
  ASSERT_NE(s, nullptr);
  ASSERT_NE(s->data(), nullptr);
  EXPECT_EQ(s->skinName(), "blue");
  EXPECT_EQ(s->sortingOrder(), 7);
  // The first animation is already on track 0 when Instantiate returns, before any step.
  ASSERT_NE(s->GetCurrent(0), nullptr);
  EXPECT_EQ(s->GetCurrent(0)->animationName(), "loop");
  EXPECT_TRUE(s->GetCurrent(0)->loop());
  auto* f = go->transform()->Find("bone")->gameObject()->GetComponent<BoneFollower>();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->skeleton(), s);
  Steps(1);
  EXPECT_NEAR(f->transform()->position().x, 2, 1e-4);
}

// ---- drawing ---------------------------------------------------------------------------------

uint32_t PixelAt(const std::vector<uint32_t>& px, int w, int h, const Camera& cam, Vector2 world) {
  Vector3 s = cam.WorldToScreenPoint({world.x, world.y, 0});
  // Screen y counts up from the bottom while pixel rows count down from the top, hence the flip:
  // in an image 960 high, y = 580 is row 380.
  int col = int(std::floor(s.x)), row = int(std::floor(float(h) - s.y));
  // A point outside the image reads as 0, which Near accepts as black.
  if (col < 0 || row < 0 || col >= w || row >= h) return 0;
  return px[size_t(row) * size_t(w) + size_t(col)];
}

// Red is in the lowest byte, then green, then blue, and the top byte is ignored. Each channel may
// be off by 8.
bool Near(uint32_t word, int r, int g, int b) {
  return std::abs(int(word & 255) - r) <= 8 && std::abs(int((word >> 8) & 255) - g) <= 8 &&
         std::abs(int((word >> 16) & 255) - b) <= 8;
}

TEST_F(SkeletonTest, DrawsEachAttachmentWhereItsBonePlacesIt) {
  ASSERT_TRUE(Graphics::Init(GraphicsMode::Headless, 540, 960));
  GameObject* camGo = GameObject::Create("Main Camera");
  camGo->SetTag("MainCamera");
  auto* cam = camGo->AddComponent<Camera>();
  // The orthographic size is half the view's height, so 960 pixels cover 9.6 units.
  cam->SetOrthographicSize(4.8f);  // 100 pixels a unit
  cam->SetBackgroundColor(Color::black());
  Skeleton* s = MakeArm();
  s->transform()->SetLocalPosition({-1, 1, 0});

  int w = 0, h = 0;
  Steps(1);
  Graphics::DrawFrame();
  auto px = Graphics::ReadPixels(&w, &h);
  EXPECT_TRUE(Near(PixelAt(px, w, h, *cam, {-1, 1}), 230, 20, 20));  // body on the root
  EXPECT_TRUE(Near(PixelAt(px, w, h, *cam, {1, 1}), 20, 230, 20));   // hand 2 units right
  // The hand is centred on x = 1 and reaches 0.25 to each side, so 1.3 is just past its edge at
  // 1.25. The next point, 0.2, is in the gap between body and hand.
  EXPECT_TRUE(Near(PixelAt(px, w, h, *cam, {1.3f, 1}), 0, 0, 0));    // hand is 0.5 wide
  EXPECT_TRUE(Near(PixelAt(px, w, h, *cam, {0.2f, 1}), 0, 0, 0));

  s->SetAnimation(0, "turn", false);
  Steps(60);  // arm at 90 degrees: the hand is now above the arm's root
  Graphics::DrawFrame();
  px = Graphics::ReadPixels(&w, &h);
  // The arm's pivot is at (0, 1) in the world, and the hand now stands 1 unit above it.
  EXPECT_TRUE(Near(PixelAt(px, w, h, *cam, {0, 2}), 20, 230, 20));
  EXPECT_TRUE(Near(PixelAt(px, w, h, *cam, {1, 1}), 0, 0, 0));

  s->SetRendererEnabled(false);
  Graphics::DrawFrame();
  px = Graphics::ReadPixels(&w, &h);
  EXPECT_TRUE(Near(PixelAt(px, w, h, *cam, {0, 2}), 0, 0, 0));
  // The world's objects must go while the graphics are still up, so the reset comes before
  // Shutdown. TearDown's own reset then finds an empty world.
  World::Reset();
  Graphics::Shutdown();
}

TEST_F(SkeletonTest, InsideACanvasItDrawsWithTheCanvas) {
  // An overlay canvas on a 540 x 960 screen scales the 720 x 1280 reference by 0.75; a
  // skeleton unit is 100 reference units there, 75 pixels.
  ASSERT_TRUE(Graphics::Init(GraphicsMode::Headless, 540, 960));
  GameObject* canvasGo = GameObject::CreateWith<RectTransform>("Canvas");
  canvasGo->AddComponent<Canvas>();
  GameObject* go = GameObject::CreateWith<RectTransform>("Demo", canvasGo->transform());
  Skeleton* s = go->AddComponent<Skeleton>();
  s->SetSkeleton("Anim/Skeletons/Arm");
  auto at = [](const std::vector<uint32_t>& px, int w, int x, int y) {
    return px[size_t(960 - 1 - y) * size_t(w) + size_t(x)];
  };
  Steps(1);
  Graphics::DrawFrame();
  int w = 0, h = 0;
  auto px = Graphics::ReadPixels(&w, &h);
  EXPECT_TRUE(Near(at(px, w, 270, 480), 230, 20, 20));  // body at the canvas centre
  // The body reaches 37.5 pixels from the centre at 270, so 305 is inside its edge at 307.5. The
  // point at 345 lies between that edge and the hand, which begins at about 401.
  EXPECT_TRUE(Near(at(px, w, 305, 480), 230, 20, 20));  // 75 pixels wide
  EXPECT_TRUE(Near(at(px, w, 345, 480), 0, 0, 0));
  EXPECT_TRUE(Near(at(px, w, 420, 480), 20, 230, 20));  // hand 2 units = 150 pixels right
  // Under an overlay canvas world units are screen pixels, so the bone's world x equals the pixel
  // column: 270 + 2 * 75 = 420.
  EXPECT_NEAR(s->BoneWorldPosition(*s->FindBone("hand")).x, 420, 1e-3);
  // Canvas groups fade it.
  go->AddComponent<CanvasGroup>()->SetAlpha(0);
  // No step runs between the alpha change and this draw, so the group's alpha must be picked up
  // when drawing.
  Graphics::DrawFrame();
  px = Graphics::ReadPixels(&w, &h);
  EXPECT_TRUE(Near(at(px, w, 270, 480), 0, 0, 0));
  World::Reset();
  Graphics::Shutdown();
}

}  // namespace
