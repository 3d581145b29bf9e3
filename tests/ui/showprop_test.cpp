// The reward display (ShowProp): where the items stand, when they pop, their count labels, the
// fade and removal of the background, two displays at once and the lists that show nothing; and
// the pickup flights to the map's counters.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/services/Random.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "map/LevelSceneUI.h"
#include "popup_fixture.h"
#include "ui/PanelCanvas.h"

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

namespace {

class ShowPropTest : public PopupTest {
 protected:
  void SetUp() override {
    // Must come first: the base set-up resets the world, and a canvas created before it would be
    // lost.
    PopupTest::SetUp();
    canvas_ = PanelCanvas::Create();
  }
  // The backgrounds of displays now under the canvas.
  std::vector<GameObject*> Masks() const {
    // An object marked for destruction stays among its parent's children until the frame ends, so
    // it is left out here and in Named.
    std::vector<GameObject*> out;
    for (GameObject* child : canvas_->gameObject()->children())
      if (child->name() == "Bgmask" && !child->destroyPending()) out.push_back(child);
    return out;
  }
  static std::vector<GameObject*> Named(GameObject* parent, const std::string& name) {
    std::vector<GameObject*> out;
    for (GameObject* child : parent->children())
      if (child->name() == name && !child->destroyPending()) out.push_back(child);
    return out;
  }
  // Stops on the first frame at or after the given time, counted from the start of the test and
  // not from the call. The 1e-9 keeps rounding from adding a frame: StepUntil(0.08) ends after 5
  // frames, at about 0.083 s.
  static void StepUntil(double seconds) {
    while (Now() + 1e-9 < seconds) Step();
  }
  engine::Canvas* canvas_ = nullptr;
};

struct LayoutCase {
  int n;
  // Expected local positions under the background, in the order of the items.
  std::vector<Vector3> positions;
  friend void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.n << " items"; }
};

class ShowPropLayoutTest : public ShowPropTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(ShowPropLayoutTest, ItemsStandAtTheirPlacesUnderOneBackground) {
  const LayoutCase& c = GetParam();
  std::vector<int> types, nums;
  // Ids and counts both run from 1 to n, so the label "+3" can belong only to the third item and a
  // swapped order would show.
  for (int i = 0; i < c.n; ++i) {
    types.push_back(i + 1);
    nums.push_back(i + 1);
  }
  animation_->ShowProp(types, nums, nullptr);
  EXPECT_EQ(animation_->propNum, c.n);
  // The last of several items pops at 0.5 * (n - 1), a single one at 0.1. For n = 3 this waits
  // until 1.15 s, after the pop at 1.0 s but before that item's light goes at 2.0 s.
  StepUntil(0.1 + 0.5 * (c.n - 1) + 0.05);
  std::vector<GameObject*> masks = Masks();
  ASSERT_EQ(masks.size(), 1u);
  EXPECT_EQ(animation_->bgmaskObj.get(), masks[0]);
  EXPECT_EQ(masks[0]->transform()->localScale(), Vector3(0.8f, 0.8f, 0.8f));
  EXPECT_EQ(masks[0]->transform()->localPosition(), Vector3(0, 0, 0));
  std::vector<GameObject*> icons = Named(masks[0], "AwardImg");
  std::vector<GameObject*> lights = Named(masks[0], "Light");
  ASSERT_EQ(icons.size(), size_t(c.n));
  for (int i = 0; i < c.n; ++i) {
    EXPECT_EQ(icons[size_t(i)]->transform()->localPosition(), c.positions[size_t(i)]) << i;
    EXPECT_EQ(icons[size_t(i)]
                  ->transform()
                  ->Find("num")
                  ->gameObject()
                  ->GetComponent<engine::Text>()
                  ->text(),
              "+" + std::to_string(i + 1));
  }
  // The lights of the first items are gone already (a second each), the last one stands.
  ASSERT_FALSE(lights.empty());
  // Only the newest light is compared, as the number still standing depends on n: with two items
  // both remain at 0.65 s, because the first goes at 1.1 s.
  EXPECT_EQ(lights.back()->transform()->localPosition(), c.positions.back());
}

// Up to three items share one row at about 150; from four on there are two rows, at 250 and 0. The
// third of three is expected at 150.5, half a unit above its neighbours.
INSTANTIATE_TEST_SUITE_P(
    Layouts, ShowPropLayoutTest,
    ::testing::Values(
        LayoutCase{1, {{0, 150, 0}}}, LayoutCase{2, {{-150, 150, 0}, {150, 150, 0}}},
        LayoutCase{3, {{-250, 150, 0}, {0, 150, 0}, {250, 150.5f, 0}}},
        LayoutCase{4, {{-150, 250, 0}, {150, 250, 0}, {-150, 0, 0}, {150, 0, 0}}},
        LayoutCase{5, {{-250, 250, 0}, {0, 250, 0}, {250, 250, 0}, {-150, 0, 0}, {150, 0, 0}}},
        LayoutCase{
            6, {{-250, 250, 0}, {0, 250, 0}, {250, 250, 0}, {-250, 0, 0}, {0, 0, 0}, {250, 0, 0}}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) {
      return std::to_string(info.param.n) + "Items";
    });

TEST_F(ShowPropTest, EachItemPopsAtItsOwnDelay) {
  animation_->ShowProp({1, 2, 3, 4}, {1, 1, 1, 1}, nullptr);
  std::vector<double> appeared;
  // Number of icons already timed. Each frame adds the current time once for every icon beyond it;
  // nothing is removed before 2.0 s, so the count only grows.
  size_t seen = 0;
  while (Now() < 2.0) {
    Step();
    std::vector<GameObject*> masks = Masks();
    const size_t now = masks.empty() ? 0 : Named(masks[0], "AwardImg").size();
    for (; seen < now; ++seen) appeared.push_back(Now());
  }
  ASSERT_EQ(appeared.size(), 4u);
  // The first item waits 0.1 s instead of 0. Each is seen on the first frame at or after its
  // delay, hence the tolerance of one frame.
  const double delays[] = {0.1, 0.5, 1.0, 1.5};
  for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(appeared[i], delays[i], 1.0 / 60 + 1e-6) << i;
}

TEST_F(ShowPropTest, OneItemPopsFadesFromTwoPointThreeAndGoesAtThreePointThree) {
  animation_->ShowProp({3}, {5}, nullptr);
  StepUntil(0.08);
  EXPECT_TRUE(Masks().empty());
  StepUntil(0.1);
  ASSERT_EQ(Masks().size(), 1u);
  // Held as a Ref, like the light below, because both are destroyed during the test and are asked
  // later whether they still live.
  Ref<GameObject> mask = Masks()[0];
  GameObject* icon = Named(mask, "AwardImg").at(0);
  engine::Transform* label = icon->transform()->Find("num");
  Ref<GameObject> light = Named(mask, "Light").at(0);

  // The pop from 0.1 s: icon 1.5 at 0.4 s, 0.8 at 0.8 s, 1 at 1.2 s; the label 0.1 s behind.
  StepUntil(0.4);
  EXPECT_NEAR(icon->transform()->localScale().x, 1.5, 1e-3);
  StepUntil(0.5);
  EXPECT_NEAR(label->localScale().x, 1.5, 1e-3);
  EXPECT_NEAR(label->localScale().z, 1.5, 1e-3);
  StepUntil(0.8);
  EXPECT_NEAR(icon->transform()->localScale().x, 0.8, 1e-3);
  StepUntil(1.2);
  EXPECT_NEAR(icon->transform()->localScale().y, 1.0, 1e-3);
  // The label runs 0.1 s late, so it is still short of full size at the moment the icon arrives.
  EXPECT_LT(label->localScale().y, 0.999);
  StepUntil(1.3);
  EXPECT_NEAR(label->localScale().y, 1.0, 1e-3);
  // The light goes a second after it came.
  EXPECT_FALSE(light);

  engine::CanvasGroup* group = mask->GetComponent<engine::CanvasGroup>();
  // The next three stops lie just before the fade, in its middle and just after its end, which
  // puts the fade between about 2.3 s and 2.8 s.
  StepUntil(2.29);
  EXPECT_FLOAT_EQ(group->alpha(), 1);
  StepUntil(2.55);
  EXPECT_GT(group->alpha(), 0.05f);
  EXPECT_LT(group->alpha(), 0.95f);
  StepUntil(2.81);
  EXPECT_FLOAT_EQ(group->alpha(), 0);
  // Stops round up to a frame: 3.27 s becomes frame 197, about 3.283 s, and 3.34 s becomes frame
  // 201, 3.35 s. The removal at 3.3 s falls between them. The background thus outlives its fade by
  // about half a second.
  StepUntil(3.27);
  EXPECT_TRUE(mask);
  StepUntil(3.34);
  EXPECT_FALSE(mask);
}

TEST_F(ShowPropTest, AThreeItemDisplayIsGoneAboutFourPointThreeSecondsAfterTheCall) {
  animation_->ShowProp({1, 2, 3}, {1, 1, 1}, nullptr);
  StepUntil(0.2);
  Ref<GameObject> mask = Masks().at(0);
  // Two items more move the end by one second, from 3.3 s for a single item to 4.3 s.
  StepUntil(4.28);
  EXPECT_TRUE(mask);
  StepUntil(4.34);
  EXPECT_FALSE(mask);
}

TEST_F(ShowPropTest, CountsShowAsPlusTheCountAndZeroHidesTheLabel) {
  animation_->ShowProp({1, 2, 3, 4, 5}, {5, 0, -2, -24, -3}, nullptr);
  // The fifth item pops at 2.0 s, so all five labels exist just after it.
  StepUntil(2.05);
  std::vector<GameObject*> icons = Named(Masks().at(0), "AwardImg");
  ASSERT_EQ(icons.size(), 5u);
  auto label = [&](size_t i) { return icons[i]->transform()->Find("num")->gameObject(); };
  EXPECT_EQ(label(0)->GetComponent<engine::Text>()->text(), "+5");
  EXPECT_FALSE(label(1)->activeSelf());
  EXPECT_EQ(label(2)->GetComponent<engine::Text>()->text(), "+1");
  // -2 and -24 both read "+1", while -3 below keeps its sign behind the plus: only particular
  // negative counts are replaced, not every one.
  EXPECT_EQ(label(3)->GetComponent<engine::Text>()->text(), "+1");
  EXPECT_EQ(label(4)->GetComponent<engine::Text>()->text(), "+-3");
}

TEST_F(ShowPropTest, TheIconShowsTheItemsPictureAndAnUnknownIdNone) {
  animation_->ShowProp({3, 99}, {1, 1}, nullptr);
  StepUntil(0.55);
  std::vector<GameObject*> icons = Named(Masks().at(0), "AwardImg");
  ASSERT_EQ(icons.size(), 2u);
  EXPECT_NE(icons[0]->GetComponent<engine::Image>()->sprite(), nullptr);
  // An unknown id still gets its icon object and its place in the layout; only the sprite is null.
  EXPECT_EQ(icons[1]->GetComponent<engine::Image>()->sprite(), nullptr);
  EXPECT_TRUE(engine::Log::Contains("道具大小1=(1.0, 1.0, 1.0)"));
}

TEST_F(ShowPropTest, TheDisplayGoesUnderTheGivenParent) {
  GameObject* parent = GameObject::CreateWith<engine::RectTransform>("Shop", canvas_->transform());
  // With a parent given, nothing may land under the canvas itself, where a null parent puts the
  // background. Masks looks only at direct children, so it does not find the one under "Shop".
  animation_->ShowProp({1}, {1}, parent);
  StepUntil(0.12);
  EXPECT_TRUE(Masks().empty());
  EXPECT_EQ(Named(parent, "Bgmask").size(), 1u);
}

TEST_F(ShowPropTest, ListsThatShowNothing) {
  engine::Log::Clear();
  animation_->ShowProp({}, {}, nullptr);
  animation_->ShowProp({1, 2, 3, 4, 5, 6, 7}, {1, 1, 1, 1, 1, 1, 1}, nullptr);
  // Has to stand before the next call, which does log. Empty lists and lists of seven lie outside
  // the layout table and end silently.
  EXPECT_FALSE(engine::Log::Contains("ShowProp"));
  // Fewer counts than items: checked first, so not even the first item comes.
  animation_->ShowProp({1, 2, 3}, {1, 2}, nullptr);
  EXPECT_TRUE(engine::Log::Contains("ShowProp: 3 items but 2 counts"));
  // Longer than the 1.0 s delay of a third item, so an item that came late would be caught too.
  StepUntil(1.5);
  EXPECT_TRUE(Masks().empty());
}

TEST_F(ShowPropTest, TwoDisplaysAtOnceKeepTheirOwnBackgrounds) {
  animation_->ShowProp({1, 2, 3}, {1, 1, 1}, nullptr);
  StepUntil(0.3);
  animation_->ShowProp({4}, {1}, nullptr);
  // The first display's third item pops at 1.0 s, after the second display has made its own
  // background. It must still land on the first one, although bgmaskObj is a single field on the
  // shared animation object.
  StepUntil(1.05);
  std::vector<GameObject*> masks = Masks();
  ASSERT_EQ(masks.size(), 2u);
  EXPECT_EQ(Named(masks[0], "AwardImg").size(), 3u);
  EXPECT_EQ(Named(masks[1], "AwardImg").size(), 1u);
  Ref<GameObject> first = masks[0], second = masks[1];
  // Each fades and goes on its own timing: the second (one item, popped at 0.4 s) fades from
  // 2.6 s and goes at 3.6 s; the first (three items) fades from 3.3 s and goes at 4.3 s.
  StepUntil(3.15);
  // At 3.15 s the two are furthest apart: the second finished fading at about 3.1 s, the first
  // starts at 3.3 s.
  EXPECT_FLOAT_EQ(second->GetComponent<engine::CanvasGroup>()->alpha(), 0);
  EXPECT_FLOAT_EQ(first->GetComponent<engine::CanvasGroup>()->alpha(), 1);
  StepUntil(3.58);
  EXPECT_TRUE(second);
  StepUntil(3.64);
  EXPECT_FALSE(second);
  EXPECT_TRUE(first);
  StepUntil(4.28);
  EXPECT_TRUE(first);
  StepUntil(4.34);
  EXPECT_FALSE(first);
}

TEST_F(ShowPropTest, TheLayoutTableHasSixSizes) {
  // Sizes outside 1 to 6 give an empty list instead of being cut to the nearest layout.
  for (int n : {0, 7, -1}) EXPECT_TRUE(BaseUIAnimation::AwardLayout(n).empty()) << n;
  for (int n = 1; n <= 6; ++n) {
    std::vector<BaseUIAnimation::AwardSlot> slots = BaseUIAnimation::AwardLayout(n);
    ASSERT_EQ(slots.size(), size_t(n));
    // For six items the times are 0.1, 0.5, 1.0, 1.5, 2.0 and 2.5 s; the first slot alone departs
    // from 0.5 * i.
    for (int i = 0; i < n; ++i) EXPECT_FLOAT_EQ(slots[size_t(i)].fTime, i == 0 ? 0.1f : 0.5f * i);
  }
}

// ---- pickups -----------------------------------------------------------------------------------

TEST_F(ShowPropTest, APickupPopsInAndReachesItsCounterBetweenOneAndAHalfAndTwoSeconds) {
  for (uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
    // The flight has a random part, so several fixed seeds are tried; the limits must hold for
    // each and a failure can be repeated.
    engine::Random::Seed(seed);
    // The clock runs on from one seed to the next, so times here are measured from this point.
    const double start = Now();
    GameObject* coin = GameObject::CreateWith<engine::RectTransform>("Coin", canvas_->transform());
    coin->transform()->SetLocalPosition({0, 0, 0});
    Ref<GameObject> ref = coin;
    animation_->GoldAnimation(coin, {200, 560, 0}, 5);
    EXPECT_EQ(coin->transform()->localScale(), Vector3(0, 0, 0));
    Vector3 last;
    while (ref && Now() - start < 3) {
      // Read before the step, because the coin may be gone after it; what remains is the position
      // one frame before removal, which explains the tolerance of 20 units.
      last = ref->transform()->localPosition();
      Step();
    }
    EXPECT_FALSE(ref) << seed;
    const double took = Now() - start;
    EXPECT_GE(took, 1.5 - 1e-6) << seed;
    EXPECT_LE(took, 2.0 + 1.0 / 60) << seed;
    EXPECT_NEAR(last.x, 200, 20) << seed;  // the last frame before it went
  }
}

TEST_F(ShowPropTest, AGoldPickupStartsTheMapsGoldCountAndALifePickupDoesNot) {
  LevelSceneUI* hud = GameObject::Create("LevelSceneUI")->AddComponent<LevelSceneUI>();
  GameObject* life = GameObject::CreateWith<engine::RectTransform>("Life", canvas_->transform());
  // The life pickup goes first, while isUpdate is still false. After a gold pickup the flag would
  // be true and could no longer show that a life leaves it alone.
  animation_->LiveAnimation(life, {0, 500, 0}, 5);
  // A flight takes at most 2.0 s, so the life pickup has arrived by now and its effect, if it had
  // one, would be visible.
  StepUntil(2.1);
  EXPECT_FALSE(hud->isUpdate);
  GameObject* coin = GameObject::CreateWith<engine::RectTransform>("Coin", canvas_->transform());
  Ref<GameObject> ref = coin;
  animation_->GoldAnimation(coin, {0, 500, 0}, 5);
  while (ref) Step();
  EXPECT_TRUE(hud->isUpdate);
}

TEST_F(ShowPropTest, ALifePickupFliesTheSameWay) {
  GameObject* star = GameObject::CreateWith<engine::RectTransform>("Star", canvas_->transform());
  Ref<GameObject> ref = star;
  animation_->LiveAnimation(star, {-200, 560, 0}, 1);
  // The first second is the pop alone: full size is reached, yet the position is still the
  // starting one. The flight takes up the rest of the time.
  StepUntil(1.0);
  EXPECT_TRUE(ref);
  EXPECT_EQ(star->transform()->localPosition(), Vector3(0, 0, 0));  // it only pops so far
  EXPECT_NEAR(star->transform()->localScale().x, 1, 1e-3);
  StepUntil(2.05);
  EXPECT_FALSE(ref);
}

}  // namespace
