// Goal counters and goal flights: the counters' row by number of goals, the digits and the
// check mark, the icon of a goal and its jar, the lift above the tutorial mask, the offset of a
// buried piece's icon, and the flights themselves: pop, bend, duration, landing order, what
// each landing counts and sounds, and the win at the landing of the last needed icon.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "LevelTest.h"
#include "board/BoardArt.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/res/Instantiate.h"
#include "engine/res/Resources.h"
#include "engine/services/Clock.h"
#include "engine/store/Prefs.h"
#include "engine/tween/TweenManager.h"
#include "foundation/ConfigTable.h"
#include "foundation/DataManager.h"
#include "foundation/GameController.h"
#include "foundation/SoundController.h"
#include "level/Bubble.h"
#include "level/CandyIco.h"
#include "level/LevelManager.h"
#include "level/PassLevel.h"
#include "level/RegisterLevelComponents.h"
#include "ui/BaseUIAnimation.h"
#include "ui/UI.h"

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

constexpr double kFrame = 1.0 / 60;
constexpr const char* kCounterTemplate = "Prefabs/Level/TargetNumObj";
constexpr const char* kIconTemplate = "Prefabs/Level/GCandyIco";

// Accepts a null object and gives null for it, as it does for an object without a renderer.
engine::SpriteRenderer* Renderer(GameObject* go) {
  return go ? go->GetComponent<engine::SpriteRenderer>() : nullptr;
}

// Builds the smallest scene in which a goal icon can fly: a parent for counters, one for icons,
// the animation object, sleeping level rules and a sound controller. A typical test makes a
// Counter, sends icons with Fly, calls Step and reads the count.
class GoalCounterTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    engine::TweenManager::Reset();
    // The virtual clock starts at a fixed time and moves only through Step, so sound repeat limits
    // do not depend on how fast the test runs.
    engine::Clock::SetVirtual(1.8e9);
    RegisterLevelComponents();
    BoardArt::ClearCache();
    centerBG_ = GameObject::Create("CenterBG");
    candyParent_ = GameObject::Create("CandyParent");
    anim_ = GameObject::Create("BaseUIAnimation")->AddComponent<BaseUIAnimation>();
    // The level rules, kept asleep: only their counters, their hand-over and their win.
    GameObject* rules = GameObject::Create("PassLevel");
    // Deactivated before the component is added, so its start-up does not run. That is why action
    // has to be assigned by hand below.
    rules->SetActive(false);
    rules_ = rules->AddComponent<PassLevel>();
    PassLevel::action = rules_;
    data().dDataAudio =
        ConfigTable::Parse("sounds\nkey,name,\nfly_in,fly_in,\nui_box2,ui_box2,\n", "Data/Audio");
    GameObject::Create("SoundController")->AddComponent<SoundController>();
    Step();  // the animation object's first frame
    // Set-up may have played or logged something; later checks expect exact lists.
    engine::Audio::TakePlays();
    engine::Log::Clear();
  }
  // Running tweens are dropped before the base destroys the objects they move. The clock is
  // process-wide, so it goes back to real time for the tests that follow.
  void TearDown() override {
    engine::TweenManager::Reset();
    UI::ResetInstanceForTests();
    LevelTest::TearDown();
    engine::Clock::UseRealTime();
    BoardArt::ClearCache();
  }

  // Frames of 1/60 s, the virtual clock (the sound limits) in step.
  static void Step(int frames = 1) {
    // Each pass advances two separate times: the world by one frame and the virtual clock by 16667
    // microseconds, the nearest whole number to 1/60 s.
    for (int i = 0; i < frames; ++i) {
      engine::World::StepHeadless();
      engine::Clock::AdvanceVirtualMicros(16667);
    }
  }
  // World time in seconds, the time that flights are measured in here, not the virtual clock.
  static double Now() { return double(engine::Time::timeUs()) / 1e6; }

  // Makes a counter as a level would have it: placed, styled, numbered and entered in the rules'
  // list of goal counters.
  Bubble* Counter(const std::string& key, int count, Vector3 at = {0, Bubble::kRowY, 0},
                  ObjType type = ObjType::CANDY) {
    GameObject* go = engine::Instantiate(engine::Resources::LoadTemplate(kCounterTemplate),
                                         centerBG_->transform());
    Bubble* b = go->GetComponent<Bubble>();
    go->transform()->SetLocalPosition(at);
    b->SetBubbleStyle(key, type);
    b->SetBubbleNumber(count);
    rules_->AllTargetBubbles.push_back(b);
    return b;
  }
  // A goal icon made at local `at` under the icons' parent and sent to `counter`.
  GameObject* Fly(Bubble* counter, Vector3 at, const std::string& key = "A") {
    GameObject* go = engine::Instantiate(engine::Resources::LoadTemplate(kIconTemplate),
                                         candyParent_->transform());
    go->transform()->SetLocalPosition(at);
    // No picture is needed, but the key is. Both key and position are set before GatherAnimation
    // starts the flight.
    go->GetComponent<CandyIco>()->SetSprite(nullptr, key);
    anim_->GatherAnimation(go, at, 0, 0, key, counter);
    return go;
  }

  // A Ref reads empty once its object is destroyed. The tests use the same type for icons, to see
  // when one is gone.
  Ref<GameObject> centerBG_, candyParent_;
  BaseUIAnimation* anim_ = nullptr;
  PassLevel* rules_ = nullptr;
};

// ---- the row ----------------------------------------------------------------------------------

TEST_F(GoalCounterTest, CountersStandInTheirRowByNumberOfGoals) {
  // Rows are indexed by number of goals minus one. They are not all centred on zero: three goals
  // run from -1.3 to 1.0 in steps of 1.15, four from -1.215 to 1.785 in steps of 1.
  const std::vector<std::vector<float>> rows = {
      {0.2f},
      {-0.6f, 0.6f},
      {-1.3f, -0.15f, 1.0f},
      {-1.215f, -0.215f, 0.785f, 1.785f},
      {-2.4f, -1.2f, 0.0f, 1.2f, 2.4f},
  };
  for (int goals = 1; goals <= 5; ++goals) {
    SCOPED_TRACE(goals);
    // Compares the whole row exactly, and being fatal it also guards the indexing below.
    ASSERT_EQ(Bubble::CounterXs(goals), rows[size_t(goals - 1)]);
    for (int i = 0; i < goals; ++i) {
      // Starting at 9, 9, 9 shows that PlaceInRow writes all three coordinates.
      Bubble* b = Counter("A", 3, {9, 9, 9});
      b->PlaceInRow(goals, i);
      const Vector3 p = b->transform()->localPosition();
      EXPECT_FLOAT_EQ(p.x, rows[size_t(goals - 1)][size_t(i)]);
      EXPECT_FLOAT_EQ(p.y, 0.38f);
      EXPECT_FLOAT_EQ(p.z, 0);
    }
  }
  // Six goals (or none) have no row: the counters keep the template's place.
  EXPECT_TRUE(Bubble::CounterXs(6).empty());
  EXPECT_TRUE(Bubble::CounterXs(0).empty());
  Bubble* six = Counter("A", 3, {9, 9, 9});
  six->PlaceInRow(6, 0);
  EXPECT_EQ(six->transform()->localPosition(), Vector3(9, 9, 9));
}

// ---- the count --------------------------------------------------------------------------------

struct Place {
  int sprite;  // LNumber index; -1: hidden
  float x;
  float scaleX;
};

TEST_F(GoalCounterTest, CountsDrawAsDigitsOrTheCheckMark) {
  struct Case {
    int n;
    Place p1, p2, p3;
  };
  const Place off{-1, 0, 0};
  // One digit uses the third place alone, two digits the first and second, and three digits all of
  // them, narrowed to 0.8: 507 gives 5, 0, 7. Zero and negative counts show entry 10, the check
  // mark, in the third place. 1000 is drawn as 999.
  const std::vector<Case> cases = {
      {9, off, off, {9, -0.007f, 1}},
      {1, off, off, {1, -0.007f, 1}},
      {10, {1, -0.08f, 1}, {0, 0.08f, 1}, off},
      {99, {9, -0.08f, 1}, {9, 0.08f, 1}, off},
      {100, {1, -0.14f, 0.8f}, {0, -0.022f, 0.8f}, {0, 0.102f, 0.8f}},
      {507, {5, -0.14f, 0.8f}, {0, -0.022f, 0.8f}, {7, 0.102f, 0.8f}},
      {0, off, off, {10, -0.007f, 1}},
      {-1, off, off, {10, -0.007f, 1}},
      {-40, off, off, {10, -0.007f, 1}},
      {1000, {9, -0.14f, 0.8f}, {9, -0.022f, 0.8f}, {9, 0.102f, 0.8f}},  // cannot be drawn
  };
  Bubble* b = Counter("A", 100);  // the three places all shown before each case
  ASSERT_EQ(b->LNumber.size(), 11u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    // Going back to 100 shows every place again, so a place expected to be hidden must be hidden
    // by this very count.
    b->SetBubbleNumber(100);
    b->SetBubbleNumber(c.n);
    // The stored value is the raw count: -40 stays -40 under the check mark, and 1000 stays 1000
    // although 999 is drawn.
    EXPECT_EQ(b->value, c.n);
    const std::pair<GameObject*, Place> places[] = {
        {b->Number1.get(), c.p1}, {b->Number2.get(), c.p2}, {b->Number3.get(), c.p3}};
    for (const auto& [go, want] : places) {
      ASSERT_TRUE(go);
      SCOPED_TRACE(go->name());
      ASSERT_EQ(go->activeSelf(), want.sprite >= 0);
      // A hidden place may keep an old picture and position, so nothing more is compared for it.
      if (want.sprite < 0) continue;
      EXPECT_EQ(Renderer(go)->sprite(), b->LNumber[size_t(want.sprite)]);
      EXPECT_FLOAT_EQ(go->transform()->localPosition().x, want.x);
      EXPECT_FLOAT_EQ(go->transform()->localPosition().y, 0.023f);
      EXPECT_EQ(go->transform()->localScale(), Vector3(want.scaleX, 1, 1));
    }
  }
  // Digit sprites are all different pictures, the check mark too.
  for (size_t i = 0; i < 11; ++i)
    for (size_t j = i + 1; j < 11; ++j) EXPECT_NE(b->LNumber[i], b->LNumber[j]) << i << " " << j;
}

// ---- the icon and the jar ---------------------------------------------------------------------

TEST_F(GoalCounterTest, TheIconComesFromTheGoalsTableAndTheJarFromItsColour) {
  struct Case {
    const char* key;
    ObjType type;
    const char* list;
    int entry;  // -1: no icon
    int jar;
  };
  // The jar follows the key and not the type: "A" has jar 0 even with type NONE, where no icon is
  // found, and "F" has jar 5. The other keys here share jar 6. "A_2_1" gives ice entry 0, while
  // GoalPicture gives the third ice picture for the same key, so the two choices must not be
  // merged.
  const Case cases[] = {
      {"A", ObjType::CANDY, "CandySprite", 0, 0},
      {"F", ObjType::CANDY, "CandySprite", 5, 5},
      {"CHO", ObjType::CANDY, "CandySprite", 11, 6},
      {"BK1", ObjType::BARRIER, "BarrierSprite", 0, 6},
      {"CO1", ObjType::BARRIER, "BarrierSprite", 4, 6},
      {"O", ObjType::TOP, "TopSprite", 1, 6},
      {"A_2_1", ObjType::ICE, "IceSprite", 0, 6},
      {"A", ObjType::NONE, "", -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    GameObject* go = engine::Instantiate(engine::Resources::LoadTemplate(kCounterTemplate),
                                         centerBG_->transform());
    Bubble* b = go->GetComponent<Bubble>();
    // A scale other than 1 shows that SetBubbleStyle resets it.
    go->transform()->SetLocalScale({0.3f, 0.3f, 1});
    b->SetBubbleStyle(c.key, c.type);
    EXPECT_EQ(b->key, c.key);
    EXPECT_EQ(go->transform()->localScale(), Vector3(1, 1, 1));
    const auto& icon = Renderer(b->BubbleSprite.get())->sprite();
    if (c.entry < 0) {
      EXPECT_FALSE(icon);
    } else {
      // Checked first, since a missing icon would equal a missing art entry.
      ASSERT_TRUE(icon);
      EXPECT_EQ(icon, BoardArt::Entry(c.list, c.entry));
    }
    Step();  // the counter starts: its jar
    ASSERT_EQ(b->guanzi.size(), 7u);
    EXPECT_EQ(b->BGguanzi->sprite(), b->guanzi[size_t(c.jar)]);
  }
}

TEST_F(GoalCounterTest, BuriedPieceIconsPickTheirPictureBand) {
  // The picture depends on the band that resType falls in: 11 gives entry 0, 12 and 22 both give
  // entry 11, and 23 gives entry 22. For 40 the entry is 39, past the 30 pictures loaded below.
  data().dDataIce = ConfigTable::Parse(
      "ice\nkey,resType,shape,direction,\nS,11,2,1,\nM,12,2,1,\nL,22,2,1,\nXL,23,2,1,\n"
      "XXL,40,2,1,\n",
      "Data/Ice");
  // The scene's picture list, long enough for every band but the last.
  GameController* gc = GameObject::Create("GameController")->AddComponent<GameController>();
  gc->IceSprite.clear();
  for (int i = 0; i < 30; ++i) gc->IceSprite.push_back(std::make_shared<engine::Sprite>());
  for (auto [key, entry] : {std::pair{"S", 0}, {"M", 11}, {"L", 11}, {"XL", 22}}) {
    SCOPED_TRACE(key);
    EXPECT_EQ(Bubble::StyleSprite(key, ObjType::ICE), gc->IceSprite[size_t(entry)]);
  }
  // A picture beyond the list leaves the icon as it is, and says so.
  Bubble* b = Counter("S", 3, {0, Bubble::kRowY, 0}, ObjType::ICE);
  const auto before = Renderer(b->BubbleSprite.get())->sprite();
  // Drops earlier lines, so the message checked below comes from this one call.
  engine::Log::Clear();
  b->SetBubbleStyle("XXL", ObjType::ICE);
  EXPECT_EQ(Renderer(b->BubbleSprite.get())->sprite(), before);
  EXPECT_TRUE(engine::Log::Contains("IceSprite has no entry 39"));
}

TEST_F(GoalCounterTest, TheTutorialLiftsEveryPartAndPutsItBack) {
  Bubble* b = Counter("A", 12);
  // Reads the orders afresh at each call: background, icon, number background, then the three
  // digits.
  auto orders = [b] {
    std::vector<int> out;
    for (GameObject* go : {b->_BG.get(), b->_BubbleSprite.get(), b->_NoBG.get(), b->Number1.get(),
                           b->Number2.get(), b->Number3.get()})
      out.push_back(Renderer(go)->sortingOrder());
    return out;
  };
  EXPECT_EQ(orders(), (std::vector<int>{5, 6, 7, 8, 8, 8}));
  // Every part rises by the same 996, from 5 to 1001 and from 8 to 1004, so the parts keep their
  // order among themselves. With a count of 12 the third digit is hidden, yet it is lifted too.
  b->GuideEnhanceSprite();
  EXPECT_EQ(orders(), (std::vector<int>{1001, 1002, 1003, 1004, 1004, 1004}));
  b->GuideRestoreSprite();
  EXPECT_EQ(orders(), (std::vector<int>{5, 6, 7, 8, 8, 8}));
  // Missing parts are skipped.
  b->_NoBG.reset();
  b->Number2.reset();
  // The call must get past the two empty references and still lift the background.
  b->GuideEnhanceSprite();
  EXPECT_EQ(Renderer(b->_BG.get())->sortingOrder(), 1001);
}

// ---- where an icon starts ---------------------------------------------------------------------

TEST_F(GoalCounterTest, BuriedPieceIconsStartAtTheCentreOfThePiece) {
  // The offsets run from the centre of the piece's first cell to the centre of the piece, half a
  // cell for each further column or row. Row "i", shape 12 in direction 1, is 3 wide and 4 high:
  // (3-1)/2 = 1 cell right and (4-1)/2 = 1.5 cells down. Direction 2 swaps width and height. A
  // single cell, a key outside the table and a shape that is not a number all give zero.
  data().dDataIce = ConfigTable::Parse(
      "ice\nkey,resType,shape,direction,\n"
      "a,1,2,1,\nb,2,2,2,\nc,3,4,1,\nd,3,4,2,\ne,4,6,1,\nf,5,6,2,\ng,6,8,1,\nh,7,8,2,\n"
      "i,8,12,1,\nj,9,12,2,\nk,0,1,0,\nbad,1,x,1,\n",
      "Data/Ice");
  const float s = DataManager::CandySzie;
  const std::pair<const char*, Vector3> cases[] = {
      {"a", {0, -s / 2, 0}},
      {"b", {s / 2, 0, 0}},
      {"c", {s / 2, -s / 2, 0}},
      {"d", {s / 2, -s / 2, 0}},
      {"e", {s / 2, -s, 0}},
      {"f", {s, -s / 2, 0}},
      {"g", {s / 2, -1.5f * s, 0}},
      {"h", {1.5f * s, -s / 2, 0}},
      {"i", {s, -1.5f * s, 0}},
      {"j", {1.5f * s, -s, 0}},
      {"k", {0, 0, 0}},
      {"A", {0, 0, 0}},
      {"bad", {0, 0, 0}},
  };
  for (const auto& [key, want] : cases) {
    SCOPED_TRACE(key);
    EXPECT_EQ(CandyIco::GetPos(key), want);
  }
}

// ---- the flight -------------------------------------------------------------------------------

TEST_F(GoalCounterTest, IconsBendAwayFromTheirCounterAndEndAtItsPlace) {
  struct Case {
    Vector3 from, target;
    bool wide;
    Vector3 bend, end;
  };
  // The bend lies one unit from the start in x, towards the counter: -2 gives -1 and 3 gives 2. A
  // start level with the counter goes left, from 1 to 0. The wide form uses two units. In y it is
  // the midpoint less 0.25, here -1.56. The bend has z -2, while the end keeps the icon's own z,
  // as the -0.5 case shows.
  const Case cases[] = {
      {{-2, -3, -2}, {1, 0.38f, 0}, false, {-1, (-3 + 0.38f) / 2 - 0.25f, -2}, {1, 0.38f, -2}},
      {{3, -3, -2}, {1, 0.38f, 0}, false, {2, (-3 + 0.38f) / 2 - 0.25f, -2}, {1, 0.38f, -2}},
      {{1, -1, -0.5f}, {1, 0.38f, 0}, false, {0, (-1 + 0.38f) / 2 - 0.25f, -2}, {1, 0.38f, -0.5f}},
      {{-2, -3, -2}, {1, 0.38f, 0}, true, {0, (-3 + 0.38f) / 2 - 0.25f, -2}, {1, 0.38f, -2}},
      {{3, -3, -2}, {1, 0.38f, 0}, true, {1, (-3 + 0.38f) / 2 - 0.25f, -2}, {1, 0.38f, -2}},
  };
  for (const Case& c : cases) {
    const std::vector<Vector3> path = CandyIco::FlightPath(c.from, c.target, c.wide);
    // The path holds the bend and the end; the start is not part of it.
    ASSERT_EQ(path.size(), 2u);
    EXPECT_FLOAT_EQ(path[0].x, c.bend.x);
    EXPECT_FLOAT_EQ(path[0].y, c.bend.y);
    EXPECT_FLOAT_EQ(path[0].z, c.bend.z);
    EXPECT_EQ(path[1], c.end);
  }
}

TEST_F(GoalCounterTest, FlightsTakeTimeByTheirLength) {
  // The speed is 5.2 units per second, and lengths below 4.3 count as 4.3, so short flights take
  // about 0.83 s. Beyond 6.3 the time is fixed at about 1.02 s, so a flight of 6.4 units is
  // quicker than one of 6.3.
  const std::pair<float, float> cases[] = {
      {0.5f, 4.3f / 5.2f}, {4.3f, 0.8269231f}, {5.0f, 5.0f / 5.2f},
      {6.3f, 1.2115384f},  {6.4f, 1.0192308f}, {20.0f, 1.0192308f},
  };
  for (auto [length, seconds] : cases)
    EXPECT_NEAR(BaseUIAnimation::FlightDuration(length), seconds, 1e-6) << length;
}

TEST_F(GoalCounterTest, IconsCountFromTheirPopToTheirLandingAndLandInFlightOrder) {
  LevelManager::AllTargetNum = 5;
  LevelManager::RemoveTargetNum = 0;
  Bubble* b = Counter("A", 2);
  // Three icons at 6.3, 6.4 and 2 units: the middle one has the longest flight.
  Ref<GameObject> icons[] = {Fly(b, {6.3f, 0.38f, -2}), Fly(b, {-6.4f, 0.38f, -2}),
                             Fly(b, {0, 0.38f - 2, -2})};
  // Flights are counted from the call to GatherAnimation, before any icon has taken off.
  EXPECT_EQ(anim_->flyCount, 3);
  EXPECT_EQ(icons[0]->transform()->localScale(), Vector3(0.5f, 0.5f, 1));
  EXPECT_FALSE(icons[0]->GetComponent<CandyIco>()->renderer()->enabled());

  const double start = Now();
  // A pop of 0.1 s plus the flight time by length. This gives about 1.31, 1.12 and 0.93 s, so the
  // icons land in the reverse of the order in which they were made.
  const double expected[] = {0.1 + 1.2115384, 0.1 + 1.0192308, 0.1 + 4.3 / 5.2};
  std::vector<int> order;
  std::vector<int> shown;    // the count after each landing
  std::vector<int> removed;  // RemoveTargetNum after each landing
  std::vector<bool> winLog;  // "Win~~~2" at each landing
  double landedAt[3] = {0, 0, 0};
  bool tookOff = false;
  // The three-second limit ends the loop if an icon never lands; the check of the order then
  // fails.
  while (order.size() < 3 && Now() - start < 3) {
    Step();
    // Two frames after the pop the icon must have moved under the counters' parent, so that its
    // position and the counter's are in the same space.
    if (!tookOff && Now() - start > 0.1 + 2 * kFrame) {
      tookOff = true;
      EXPECT_EQ(icons[0]->transform()->parent(), centerBG_->transform());
      EXPECT_TRUE(icons[0]->GetComponent<CandyIco>()->renderer()->enabled());
      EXPECT_FLOAT_EQ(icons[0]->GetComponent<CandyIco>()->distanceToTarget, 6.3f);
      EXPECT_EQ(icons[0]->transform()->localScale(), Vector3(1.1f, 1.1f, 1));
    }
    // Read before the log is cleared, so the message is tied to the frame in which the landing
    // happened.
    const bool won = engine::Log::Contains("Win~~~2");
    engine::Log::Clear();
    for (int i = 0; i < 3; ++i) {
      // A time above zero marks an icon already recorded, and a Ref that still holds means it is
      // still flying.
      if (landedAt[i] > 0 || icons[i]) continue;
      landedAt[i] = Now() - start;
      order.push_back(i);
      shown.push_back(b->value);
      removed.push_back(LevelManager::RemoveTargetNum);
      winLog.push_back(won);
    }
  }
  ASSERT_EQ(order, (std::vector<int>{2, 1, 0}));
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_GE(landedAt[i], expected[i] - 1e-6);
    // Pop and flight may each end up to a frame late, as they are seen only at frame steps.
    EXPECT_LE(landedAt[i], expected[i] + 2 * kFrame + 1e-6);
  }
  // The third icon is one more than the goal needs and still counts, taking the value to -1; the
  // check mark stays.
  EXPECT_EQ(shown, (std::vector<int>{1, 0, -1}));
  // The second landing meets the goal and raises the number by five, from 1 to 6; the others add
  // one each.
  EXPECT_EQ(removed, (std::vector<int>{1, 6, 7}));
  // Every landing that finds the goals met starts the win again (the win runs once).
  EXPECT_EQ(winLog, (std::vector<bool>{false, true, true}));
  EXPECT_TRUE(PassLevel::isWinFlag);
  EXPECT_TRUE(b->Number3->activeSelf());
  EXPECT_EQ(Renderer(b->Number3.get())->sprite(), b->LNumber[10]);
  EXPECT_EQ(anim_->flyCount, 0);
  // All three landings are saved as collected candies, the surplus one included.
  EXPECT_EQ(engine::Prefs::GetInt("DB_NowPsscandy", 0), 3);
}

TEST_F(GoalCounterTest, TheWinWaitsForTheLastCounterAndOnlyColoursCountAsCandies) {
  Bubble* a = Counter("A", 1, {-0.6f, 0.38f, 0});
  Bubble* top = Counter("O", 2, {0.6f, 0.38f, 0}, ObjType::TOP);
  Fly(a, {0, -3, -2});
  Fly(top, {0, -3, -2}, "O");
  // 70 frames are about 1.17 s. These flights are shorter than 4.3 units and so need 0.1 + 0.83 s,
  // which leaves time to spare.
  Step(70);
  EXPECT_EQ(a->value, 0);
  EXPECT_EQ(top->value, 1);
  // "A" is finished but "O" still needs one, so one counter at zero is not enough to win.
  EXPECT_FALSE(engine::Log::Contains("Win~~~2"));
  EXPECT_FALSE(PassLevel::isWinFlag);
  Fly(top, {0, -3, -2}, "O");
  Step(70);
  EXPECT_EQ(top->value, 0);
  EXPECT_TRUE(engine::Log::Contains("Win~~~2"));
  EXPECT_TRUE(PassLevel::isWinFlag);
  EXPECT_EQ(engine::Prefs::GetInt("DB_NowPsscandy", 0), 1);  // the one "A"
}

TEST_F(GoalCounterTest, LandingSoundsKeepTheirRepeatLimit) {
  Bubble* b = Counter("A", 9);
  Bubble* co = Counter("CO1", 9, {2, 0.38f, 0}, ObjType::BARRIER);
  Fly(b, {0, -3, -2});
  Fly(b, {1, -3, -2});  // the same length: both land in one frame
  Fly(co, {3, -3, -2}, "CO1");
  Step(70);
  std::vector<std::string> clips;
  for (const engine::PlayRecord& r : engine::Audio::TakePlays()) clips.push_back(r.clip);
  // Three landings give two sounds: the second "A" icon falls within the repeat limit of the
  // first, while the "CO1" icon has a clip of its own.
  EXPECT_EQ(clips, (std::vector<std::string>{"Audio/fly_in", "Audio/ui_box2"}));
  // More than a second has passed since the last landing, so the same clip may play again.
  Fly(b, {0, -3, -2});
  Step(70);
  clips.clear();
  for (const engine::PlayRecord& r : engine::Audio::TakePlays()) clips.push_back(r.clip);
  EXPECT_EQ(clips, (std::vector<std::string>{"Audio/fly_in"}));
}

TEST_F(GoalCounterTest, IconsOfACO1CounterTakeTheWiderBend) {
  // The same flight, relative to its counter, to an "A" counter and to a "CO1" counter.
  Bubble* plain = Counter("A", 3, {0, 0.38f, 0});
  Bubble* wide = Counter("CO1", 3, {10, 0.38f, 0}, ObjType::BARRIER);
  // Both icons start 3 units left of their counter and at the same height, so the bend is the only
  // difference. Relative to the counter it lies at x -2 for "A" and -1 for "CO1".
  Ref<GameObject> toPlain = Fly(plain, {-3, -4, -2});
  Ref<GameObject> toWide = Fly(wide, {7, -4, -2}, "CO1");
  Step(30);  // 0.4 s into the flight
  ASSERT_TRUE(toPlain && toWide);
  const Vector3 p = toPlain->transform()->localPosition();
  // Taking off the counter's x of 10 brings both positions to the same origin.
  const Vector3 w = toWide->transform()->localPosition() - Vector3(10, 0, 0);
  EXPECT_GT(w.x, p.x + 0.3f);  // further to the right
  // The flights are about 5.3 units long and end near 1.12 s with the pop; 70 frames in all go
  // past that.
  Step(40);
  EXPECT_EQ(plain->value, 2);
  EXPECT_EQ(wide->value, 2);
}

TEST_F(GoalCounterTest, AnIconGoneBeforeItLandsStopsCounting) {
  Bubble* b = Counter("A", 3);
  GameObject* early = Fly(b, {0, -3, -2});
  GameObject* late = Fly(b, {0, -3, -2});
  EXPECT_EQ(anim_->flyCount, 2);
  // An icon can disappear before or after take-off, and flyCount must drop in both cases, or the
  // game would go on waiting for an icon that is gone.
  engine::Destroy(early);  // during the pop
  Step();
  EXPECT_EQ(anim_->flyCount, 1);
  // 21 frames in total are 0.35 s, well past the 0.1 s pop and before the landing.
  Step(20);
  engine::Destroy(late);  // in flight
  Step();
  EXPECT_EQ(anim_->flyCount, 0);
  // Longer than a whole flight, so a landing still scheduled for a destroyed icon would show up as
  // a lower count.
  Step(70);
  EXPECT_EQ(b->value, 3);
  EXPECT_EQ(anim_->flyCount, 0);

  // Without level rules to hand it to, a popped icon goes at once.
  PassLevel::action.reset();
  Ref<GameObject> orphan = Fly(b, {0, -3, -2});
  EXPECT_EQ(anim_->flyCount, 1);
  // Eight frames are 0.13 s, just past the pop, so the icon goes at the hand-over and not at the
  // end of a flight.
  Step(8);
  EXPECT_FALSE(orphan);
  EXPECT_EQ(anim_->flyCount, 0);
}

}  // namespace
