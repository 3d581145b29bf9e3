// What a tutorial's "TASK" step raises and puts back: the first goal counter; on a level with no
// goal counter the boss counter; on a level with neither, nothing (and nothing fails).
#include <gtest/gtest.h>

#include "HudTest.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "hud/Guide.h"
#include "level/Bubble.h"
#include "level/PassLevel.h"

namespace {

// A counter whose background carries a renderer, drawn in its normal order.
Bubble* Counter(const char* name) {
  Bubble* counter = Asleep<Bubble>(name);
  engine::GameObject* bg = engine::GameObject::Create("_BG");
  bg->AddComponent<engine::SpriteRenderer>()->SetSortingOrder(Bubble::kOrderBG);
  counter->_BG = bg;
  return counter;
}

int Order(const Bubble* counter) {
  return counter->_BG->GetComponent<engine::SpriteRenderer>()->sortingOrder();
}

class GuideTaskTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    rules = Asleep<PassLevel>("PassLevel");
    PassLevel::action = rules;
    guide = Asleep<Guide>("Guide");
    guide->SpecialUI = "TASK";
  }
  PassLevel* rules = nullptr;
  Guide* guide = nullptr;
};

TEST_F(GuideTaskTest, TheFirstGoalCounterElseTheBossCounterIsPutBack) {
  Bubble* goal = Counter("goal");
  Bubble* boss = Counter("boss");
  rules->AllTargetBubbles.push_back(goal);
  rules->Sprite_boss = boss;
  goal->GuideEnhanceSprite();
  boss->GuideEnhanceSprite();
  guide->TakeDownStep();
  EXPECT_EQ(Order(goal), Bubble::kOrderBG) << "the goal counter goes first";
  EXPECT_EQ(Order(boss), Bubble::kLiftedBG) << "the boss counter only without goal counters";

  rules->AllTargetBubbles.clear();
  guide->TakeDownStep();
  EXPECT_EQ(Order(boss), Bubble::kOrderBG);

  rules->Sprite_boss.reset();
  guide->TakeDownStep();  // neither: nothing to put back
}

}  // namespace
