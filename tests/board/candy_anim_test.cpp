// The piece animations on the game clock: falls by drop type and distance, landings by style,
// swaps, bounce-backs, the rope-wall bump, the jitters, the removal pop, and the special-piece
// and colour-bomb animations. Each test builds a board alone, moves its pieces by hand and steps
// headless frames of 1/60 s.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "BoardTest.h"
#include "board/CandyObj.h"
#include "board/CandyObjAnim.h"
#include "board/CandySpawner.h"
#include "board/DropController.h"
#include "board/GribSpawner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/res/Instantiate.h"
#include "engine/res/Resources.h"
#include "engine/res/Template.h"
#include "engine/tween/TweenManager.h"
#include "level/LevelManager.h"
#include "match/EffectSpawner.h"
#include "obstacles/TopSpawner.h"

namespace {

using engine::Vector3;
constexpr float S = 0.76f;           // one cell step
constexpr float kFrame = 1.0f / 60;  // one headless frame

class AnimTest : public BoardTest {
 protected:
  void TearDown() override {
    engine::TweenManager::Reset();
    BoardTest::TearDown();
  }

  // Builds only the board of the level (no frame loop, gravity or removal step: each test
  // moves its pieces by hand).
  bool Board(int level, int width, int height, const Layers& layers) {
    WriteLevel(level, width, height, layers);
    DataManager::iSelectNowLv = level;
    engine::Instantiate(engine::Resources::LoadTemplate("Prefabs/Board/GameBoard"));
    LevelManager::isNetLoadOver = false;
    if (!LevelManager::Instance().LoadLevelData(false, "")) return false;
    if (!GribSpawner::spawn || !TopSpawner::spawn || !CandySpawner::spawn) return false;
    GribSpawner::spawn->GribInit();
    TopSpawner::spawn->TopInit();
    return !CandySpawner::spawn->CandyInit() && !CandySpawner::spawn->CandyObjArray.empty();
  }

  // A board of one plain piece at [0, 0].
  CandyObj* OnePiece(int level) {
    if (!Board(level, 1, 1, {{"obj", {"A#@#0#@#"}}})) return nullptr;
    return Piece(0, 0);
  }

  // Steps frames until `done` holds; the game time that took, or -1 after `limit` seconds.
  static float TimeUntil(const std::function<bool()>& done, float limit = 6) {
    const float start = engine::Time::time();
    while (!done()) {
      if (engine::Time::time() - start > limit) return -1;
      Frame();
    }
    return engine::Time::time() - start;
  }
  static float Since(float start) { return engine::Time::time() - start; }
  static void Run(float seconds) {
    const float end = engine::Time::time() + seconds;
    while (engine::Time::time() < end - 1e-6f) Frame();
  }

  // The one tween moving the piece's root, or null.
  static engine::TweenPtr RootTween(CandyObj* piece) {
    auto tweens = engine::TweenManager::TweensOf(piece->gameObject());
    return tweens.size() == 1 ? tweens[0] : nullptr;
  }
  static size_t RenderTweens(CandyObj* piece) {
    return engine::TweenManager::TweensOf(piece->render.get()).size();
  }
  static Vector3 RenderPos(CandyObj* piece) { return piece->render->transform()->localPosition(); }
  static bool Collider(CandyObj* piece) {
    return piece->GetComponent<engine::BoxCollider2D>()->enabled();
  }
  static void UseStyle(CandyObj* piece, AnimationStyle style, CandyStyle candy) {
    // What the component works out from its style when it is made.
    piece->candyObjAnim->animationStyle = style;
    piece->candyObjAnim->candyStyle = candy;
    piece->candyObjAnim->speed = style == AnimationStyle::Pelloria   ? 4.0f
                                 : style == AnimationStyle::Brisquel ? 6.0f
                                                                     : 0.0f;
  }
};

// A motion that should end at `seconds` ends on the first frame at or after it.
::testing::AssertionResult EndsAt(float elapsed, float seconds) {
  if (elapsed >= seconds - 1e-5f && elapsed < seconds + kFrame + 1e-5f)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "ended after " << elapsed << " s, not on the first frame from " << seconds << " s";
}

// ---- falls ----------------------------------------------------------------------------------

TEST_F(AnimTest, ANineStepFallTakes0702AndAOneStepFall0234) {
  CandyObj* piece = OnePiece(960);
  ASSERT_NE(piece, nullptr);
  engine::Transform* root = piece->transform();

  root->SetLocalPosition({0, 9 * S, 0});
  float start = engine::Time::time();
  piece->DropTo(0, 0, 1, 1);
  EXPECT_EQ(piece->candy.State, CandyState::MOVE);
  EXPECT_FALSE(Collider(piece));
  EXPECT_TRUE(piece->candyObjAnim->isHighFall);
  ASSERT_NE(RootTween(piece), nullptr);
  EXPECT_NEAR(RootTween(piece)->Duration(), 0.702f, 1e-5f);
  EXPECT_EQ(RootTween(piece)->ease(), engine::Ease::InSine);
  // Ease-in: half way through the time, well under half of the way is done.
  Run(0.35f);
  const float done = 1 - root->localPosition().y / (9 * S);
  EXPECT_GT(done, 0.25f);
  EXPECT_LT(done, 0.33f);
  EXPECT_EQ(piece->candy.State, CandyState::MOVE);
  TimeUntil([&] { return piece->candy.State != CandyState::MOVE; });
  EXPECT_TRUE(EndsAt(Since(start), 0.702f));
  EXPECT_EQ(root->localPosition(), Vector3(0, 0, 0));
  EXPECT_TRUE(Collider(piece));
  // The hard landing puts the piece at rest at once.
  EXPECT_EQ(piece->candy.State, CandyState::NONE);
  EXPECT_FALSE(piece->candy.isShake);

  root->SetLocalPosition({0, S, 0});
  piece->DropTo(0, 0, 1, 1);
  EXPECT_FALSE(piece->candyObjAnim->isHighFall);
  EXPECT_TRUE(EndsAt(TimeUntil([&] { return piece->candy.State != CandyState::MOVE; }), 0.234f));
}

TEST_F(AnimTest, FallTimesFollowTheDistanceBands) {
  CandyObj* piece = OnePiece(961);
  ASSERT_NE(piece, nullptr);
  struct Case {
    float d;
    int n;
  } cases[] = {{0.5f, 1}, {0.999f, 1}, {1, 2},    {1.999f, 2}, {2, 3},    {2.999f, 3},
               {3, 4},    {3.499f, 4}, {3.5f, 5}, {3.999f, 5}, {4, 6},    {4.999f, 6},
               {5, 7},    {5.499f, 7}, {5.5f, 8}, {6.499f, 8}, {6.5f, 9}, {20, 9}};
  for (const Case& c : cases) {
    piece->transform()->SetLocalPosition({0, c.d, 0});
    piece->DropTo(0, 0, 1, 1);
    ASSERT_NE(RootTween(piece), nullptr) << c.d;  // the fall before was replaced
    EXPECT_NEAR(RootTween(piece)->Duration(), 0.26f * std::sqrt(float(c.n)) * 0.9f, 1e-5f) << c.d;
    EXPECT_EQ(piece->candyObjAnim->isHighFall, c.n >= 6) << c.d;
  }
  // A won level raises no high fall.
  PassLevel::isWinFlag = true;
  piece->transform()->SetLocalPosition({0, 4, 0});
  piece->DropTo(0, 0, 1, 1);
  EXPECT_FALSE(piece->candyObjAnim->isHighFall);
}

TEST_F(AnimTest, DropTypesChooseDurationAndEase) {
  CandyObj* piece = OnePiece(962);
  ASSERT_NE(piece, nullptr);
  const float diagonal = std::sqrt(2.0f) * S;
  struct Case {
    int type;
    Vector3 from;
    float seconds;
    engine::Ease ease;
  } cases[] = {
      {1, {0, S, 0}, 0.234f, engine::Ease::InSine},
      // Diagonal slide: 1.05 d, and 1.2 times more below a cell step and 0.08.
      {2, {S, S, 0}, 1.05f * diagonal * 0.126f, engine::Ease::Linear},
      {2, {S, 0, 0}, 1.05f * S * 1.2f * 0.126f, engine::Ease::Linear},
      {3, {0, S, 0}, S * 1.2f * 0.162f, engine::Ease::Linear},
      {3, {0, 2 * S, 0}, 2 * S * 0.162f, engine::Ease::Linear},
      {4, {0, S, 0}, 0.9f * S * 1.2f * 0.162f, engine::Ease::Linear},
      {4, {0, 2 * S, 0}, 0.9f * 2 * S * 0.162f, engine::Ease::Linear},
      {5, {0, 3, 0}, 0.12074767f, engine::Tween::kDefaultEase},
      {7, {0, S, 0}, 0.12074767f, engine::Tween::kDefaultEase},
      {6, {0, S, 0}, S * 0.552f * 0.9f, engine::Ease::Linear},
  };
  for (const Case& c : cases) {
    piece->transform()->SetLocalPosition(c.from);
    piece->DropTo(0, 0, c.type, 1);
    ASSERT_NE(RootTween(piece), nullptr) << c.type;
    EXPECT_NEAR(RootTween(piece)->Duration(), c.seconds, 1e-5f) << c.type;
    EXPECT_EQ(RootTween(piece)->ease(), c.ease) << c.type;
  }
  // One diagonal cell: about 0.142 s.
  EXPECT_NEAR(CandyObjAnim::FallDuration(2, diagonal), 0.142f, 5e-4f);
}

TEST_F(AnimTest, TheHardLandingBouncesAPieceAtRest) {
  CandyObj* piece = OnePiece(963);
  ASSERT_NE(piece, nullptr);
  piece->transform()->SetLocalPosition({0, S, 0});
  piece->DropTo(0, 0, 1, 1);
  TimeUntil([&] { return piece->candy.State != CandyState::MOVE; });
  EXPECT_EQ(piece->candy.State, CandyState::NONE);
  EXPECT_FALSE(piece->IsBusy());
  float highest = 0;
  const float bounce = TimeUntil([&] {
    highest = std::max(highest, RenderPos(piece).y);
    EXPECT_EQ(piece->candy.State, CandyState::NONE);
    return RenderTweens(piece) == 0;
  });
  EXPECT_TRUE(EndsAt(bounce, 0.26f));
  EXPECT_NEAR(highest, 0.06f, 0.005f);
  EXPECT_EQ(RenderPos(piece), Vector3(0, 0, 0));
}

TEST_F(AnimTest, AHardLandingOverAGapFallsOnWithoutItsBounce) {
  // One column: the piece lands on row 1 while row 0 is empty; the landing pulls the fall of
  // its column (drop type 3), so the piece moves on and does not bounce.
  ASSERT_TRUE(Board(964, 1, 3, {{"obj", {"@#@#0#G#", "A#@#0#@#", "@#@#0#G#"}}}));
  if (!DropController::Controlle)
    engine::GameObject::Create("DropController")->AddComponent<DropController>();
  CandyObj* piece = Piece(1, 0);
  ASSERT_NE(piece, nullptr);
  piece->DropTo(1, 0, 1, 1);  // from where it stands: a fall of one step all the same
  TimeUntil([&] { return Piece(0, 0) == piece; });
  EXPECT_EQ(piece->transform()->localPosition(), Vector3(0, S, 0));
  EXPECT_EQ(piece->candy.State, CandyState::MOVE);
  EXPECT_EQ(RenderTweens(piece), 0u);
  ASSERT_NE(RootTween(piece), nullptr);
  EXPECT_NEAR(RootTween(piece)->Duration(), S * 1.2f * 0.162f, 1e-5f);
  TimeUntil([&] { return piece->candy.State != CandyState::MOVE; });
  EXPECT_EQ(piece->transform()->localPosition(), Vector3(0, 0, 0));
  EXPECT_EQ(piece->candy.State, CandyState::NONE);
  EXPECT_EQ(RenderTweens(piece), 1u);  // now it bounces
}

TEST_F(AnimTest, DoorAndBeltArrivalsLandWithoutTheAnimation) {
  ASSERT_TRUE(Board(965, 2, 2,
                    {{"obj", {"A#@#0#@# B#@#0#@#", "@#@#0#G# @#@#0#G#"}},
                     {"top", {"@#0#0# @#0#0#", "O#1#0000# @#0#0#"}}}));
  CandyObj* door = Piece(1, 0);
  ASSERT_NE(door, nullptr);
  // Into a door exit: the piece starts one row above the exit, wherever it stood.
  door->transform()->SetLocalPosition({5, 5, 0});
  const float start = engine::Time::time();
  door->DropTo(0, 0, 5, 1);
  ASSERT_NE(RootTween(door), nullptr);
  EXPECT_NEAR(RootTween(door)->Duration(), 0.12074767f, 1e-6f);
  Frame();
  EXPECT_NEAR(door->transform()->localPosition().x, 0, 1e-6f);
  EXPECT_GT(door->transform()->localPosition().y, 0);
  EXPECT_LT(door->transform()->localPosition().y, S);
  bool wasMoving = false;
  TimeUntil([&] {
    wasMoving |= door->candy.State == CandyState::MOVING;
    return door->candy.State != CandyState::MOVE;
  });
  EXPECT_TRUE(EndsAt(Since(start), 0.12074767f));
  EXPECT_FALSE(wasMoving);
  EXPECT_EQ(door->candy.State, CandyState::NONE);
  EXPECT_EQ(RenderTweens(door), 0u);
  EXPECT_TRUE(door->candy.PlayMoveEndAnim);

  // One belt cell: d x 0.552 x 0.9, linear, no landing animation either.
  CandyObj* belt = Piece(1, 1);
  ASSERT_NE(belt, nullptr);
  belt->DropTo2(0, 1);
  EXPECT_EQ(Piece(0, 1), belt);
  ASSERT_NE(RootTween(belt), nullptr);
  EXPECT_NEAR(RootTween(belt)->Duration(), S * 0.552f * 0.9f, 1e-5f);
  EXPECT_TRUE(
      EndsAt(TimeUntil([&] { return belt->candy.State != CandyState::MOVE; }), S * 0.552f * 0.9f));
  EXPECT_EQ(belt->candy.State, CandyState::NONE);
  EXPECT_EQ(RenderTweens(belt), 0u);
  EXPECT_EQ(belt->transform()->localPosition(), Vector3(S, 0, 0));
}

// ---- landings by style ----------------------------------------------------------------------

TEST_F(AnimTest, LandingsByStyle) {
  CandyObj* piece = OnePiece(966);
  ASSERT_NE(piece, nullptr);
  CandyObjAnim* anim = piece->candyObjAnim.get();
  struct Case {
    AnimationStyle style;
    CandyStyle candy;
    MoveType lastPipe;
    float seconds;     // from the landing to rest
    Vector3 peak;      // the farthest `render` goes (position), or
    float peakScaleX;  // the widest it gets (0: not looked at)
  } cases[] = {
      {AnimationStyle::Brisquel, CandyStyle::Hard, MoveType::NONE, 0.3f, {0, 0.12f, 0}, 0},
      {AnimationStyle::Brisquel, CandyStyle::Soft, MoveType::NONE, 0.55f, {}, 1.25f},
      {AnimationStyle::Pelloria, CandyStyle::Soft, MoveType::NONE, 0.55f, {}, 1.25f},
      {AnimationStyle::Pelloria, CandyStyle::Soft, MoveType::RIGHT, 0.55f, {}, 1.25f},
      {AnimationStyle::Pelloria, CandyStyle::Hard, MoveType::UP, 0.3f, {0, -0.12f, 0}, 0},
      {AnimationStyle::Pelloria, CandyStyle::Hard, MoveType::DOWN, 0.3f, {0, 0.12f, 0}, 0},
      {AnimationStyle::Pelloria, CandyStyle::Hard, MoveType::lEFT, 0.3f, {0.12f, 0, 0}, 0},
      {AnimationStyle::Pelloria, CandyStyle::Hard, MoveType::RIGHT, 0.3f, {-0.12f, 0, 0}, 0},
      {AnimationStyle::Brisquel, CandyStyle::Hard, MoveType::lEFT, 0.3f, {0, 0.12f, 0}, 0},
      {AnimationStyle::Zestoria, CandyStyle::Hard, MoveType::NONE, 0, {}, 0},
      {AnimationStyle::None, CandyStyle::Soft, MoveType::NONE, 0, {}, 0},
  };
  for (const Case& c : cases) {
    const std::string what = std::to_string(int(c.style)) + "/" + std::to_string(int(c.candy)) +
                             "/" + std::to_string(int(c.lastPipe));
    UseStyle(piece, c.style, c.candy);
    anim->mMoveType = c.lastPipe;
    piece->candy.State = CandyState::MOVE;
    piece->DropEnd();  // the end of a fall
    if (c.seconds == 0) {
      EXPECT_EQ(piece->candy.State, CandyState::NONE) << what;
      continue;
    }
    EXPECT_EQ(piece->candy.State, CandyState::MOVING) << what;
    EXPECT_TRUE(piece->candy.isShake) << what;
    EXPECT_TRUE(piece->IsBusy()) << what;
    Vector3 far{};
    float widest = 1;
    const float took = TimeUntil([&] {
      const Vector3 p = RenderPos(piece);
      if (std::fabs(p.x) + std::fabs(p.y) > std::fabs(far.x) + std::fabs(far.y)) far = p;
      widest = std::max(widest, piece->render->transform()->localScale().x);
      return piece->candy.State == CandyState::NONE;
    });
    EXPECT_TRUE(EndsAt(took, c.seconds));
    EXPECT_FALSE(piece->candy.isShake) << what;
    if (c.peakScaleX > 0) {
      EXPECT_NEAR(widest, c.peakScaleX, 0.01f) << what;
    } else {
      EXPECT_NEAR(far.x, c.peak.x, 0.005f) << what;
      EXPECT_NEAR(far.y, c.peak.y, 0.005f) << what;
    }
    EXPECT_EQ(RenderPos(piece), Vector3(0, 0, 0)) << what;
    EXPECT_EQ(piece->render->transform()->localScale(), Vector3(1, 1, 1)) << what;
  }
}

TEST_F(AnimTest, APipePathBumpsAndLeavesItsDirection) {
  ASSERT_TRUE(Board(967, 3, 1, {{"obj", {"A#@#0#@# @#@#0#G# @#@#0#G#"}}}));
  CandyObj* piece = Piece(0, 0);
  ASSERT_NE(piece, nullptr);
  CandyObjAnim* anim = piece->candyObjAnim.get();
  piece->DropTo5({0, 2}, {{0, 1}}, 3);
  EXPECT_EQ(Piece(0, 2), piece);
  EXPECT_EQ(Piece(0, 0), nullptr);
  EXPECT_EQ(piece->candy.State, CandyState::MOVE);
  EXPECT_EQ(anim->mMoveType, MoveType::RIGHT);
  ASSERT_NE(RootTween(piece), nullptr);
  EXPECT_NEAR(RootTween(piece)->Duration(), 0.438f, 5e-4f);  // S x 3 / (4 x 1.3)
  EXPECT_EQ(RootTween(piece)->ease(), engine::Ease::InSine);
  // The path, then the bump against its direction, then rest.
  EXPECT_TRUE(EndsAt(TimeUntil([&] { return piece->candy.State == CandyState::NONE; }),
                     S * 3 / 5.2f + 0.3f));
  EXPECT_EQ(piece->transform()->localPosition(), Vector3(2 * S, 0, 0));

  // The first fall after a pipe lands without the animation ...
  piece->transform()->SetLocalPosition({2 * S, S, 0});
  piece->DropTo(0, 2, 1, 1);
  TimeUntil([&] { return piece->candy.State != CandyState::MOVE; });
  EXPECT_EQ(piece->candy.State, CandyState::NONE);
  EXPECT_EQ(RenderTweens(piece), 0u);
  // ... and every later one bumps the last pipe way instead of the hard landing.
  piece->transform()->SetLocalPosition({2 * S, S, 0});
  piece->DropTo(0, 2, 1, 1);
  TimeUntil([&] { return piece->candy.State != CandyState::MOVE; });
  EXPECT_EQ(piece->candy.State, CandyState::MOVING);
  const float landed = engine::Time::time();
  float leftmost = 0;
  TimeUntil([&] {
    leftmost = std::min(leftmost, RenderPos(piece).x);
    return piece->candy.State == CandyState::NONE;
  });
  EXPECT_NEAR(leftmost, -0.12f, 0.005f);
  EXPECT_TRUE(EndsAt(Since(landed), 0.3f));
}

TEST_F(AnimTest, ThePipeDirectionComesFromTheLastRealSegment) {
  CandyObj* piece = OnePiece(968);
  ASSERT_NE(piece, nullptr);
  CandyObjAnim* anim = piece->candyObjAnim.get();
  const Vector3 a{0, 0, 0}, up{0, S, 0}, right{S, 0, 0}, upRight{S, S, 0};
  struct Case {
    std::vector<Vector3> path;
    engine::Vector2 old;
    MoveType expected;
  } cases[] = {
      {{up}, {0, 0}, MoveType::DOWN},   // toward higher rows
      {{up, a}, {0, 0}, MoveType::UP},  // the last segment went down
      {{right}, {0, 0}, MoveType::RIGHT},
      {{right, a}, {0, 0}, MoveType::lEFT},
      {{up, up}, {0, 0}, MoveType::DOWN},                 // a repeated last point: the old position
      {{up, upRight, upRight}, {0, 0}, MoveType::RIGHT},  // ... or the point before it
  };
  for (const Case& c : cases) {
    anim->mMoveType = MoveType::NONE;
    piece->StartRoutine(anim->IEDrop2(c.old, c.path, 1));
    EXPECT_EQ(anim->mMoveType, c.expected);
  }
  engine::Log::Clear();
  anim->mMoveType = MoveType::UP;
  piece->StartRoutine(anim->IEDrop2({0, 0}, {upRight}, 1));
  EXPECT_EQ(anim->mMoveType, MoveType::UP);
  EXPECT_TRUE(engine::Log::Contains("找不到方向"));
}

// ---- swaps and bounces ----------------------------------------------------------------------

TEST_F(AnimTest, SwapMovesAndSwapWaits) {
  ASSERT_TRUE(Board(969, 2, 1, {{"obj", {"A#@#0#@# B#@#0#@#"}}}));
  CandyObj* piece = Piece(0, 0);
  ASSERT_NE(piece, nullptr);
  struct Case {
    AnimationStyle style;
    float move, wait;
  } cases[] = {{AnimationStyle::Pelloria, 0.1482f, 0.17f},
               {AnimationStyle::Brisquel, 0.0988f, 0.1067f}};
  for (const Case& c : cases) {
    UseStyle(piece, c.style, CandyStyle::Hard);
    EXPECT_NEAR(piece->candyObjAnim->GetOneTime(), c.wait, 1e-4f);
    const Vector3 to =
        piece->transform()->localPosition().x == 0 ? Vector3{S, 0, 0} : Vector3{0, 0, 0};
    piece->MoveTo(to);
    EXPECT_EQ(piece->candy.State, CandyState::MOVE);
    EXPECT_FALSE(Collider(piece));
    ASSERT_NE(RootTween(piece), nullptr);
    EXPECT_EQ(RootTween(piece)->ease(), engine::Ease::Linear);
    EXPECT_TRUE(EndsAt(TimeUntil([&] { return piece->candy.State == CandyState::NONE; }), c.move));
    EXPECT_EQ(piece->transform()->localPosition(), to);
    EXPECT_TRUE(Collider(piece));
  }
  // A piece whose removal started meanwhile stays in it.
  piece->MoveTo({0, 0, 0});
  piece->candy.State = CandyState::REMOVING;
  Run(0.2f);
  EXPECT_EQ(piece->candy.State, CandyState::REMOVING);
  EXPECT_TRUE(Collider(piece));
}

TEST_F(AnimTest, TheBounceBackReturnsToRestAt026) {
  ASSERT_TRUE(Board(970, 2, 1, {{"obj", {"A#@#0#@# B#@#0#@#"}}}));
  CandyObj* piece = Piece(0, 0);
  CandyObj* other = Piece(0, 1);
  ASSERT_NE(piece, nullptr);
  ASSERT_NE(other, nullptr);
  const Vector3 home = piece->render->transform()->position();
  const float start = engine::Time::time();
  piece->SetBackAnimation(other->gameObject());
  EXPECT_EQ(piece->candy.State, CandyState::MOVE);
  Run(0.1f);
  EXPECT_NEAR(piece->render->transform()->position().x, other->transform()->position().x, 1e-4f);
  float biggest = 1;
  TimeUntil([&] {
    biggest = std::max(biggest, piece->render->transform()->localScale().x);
    return piece->candy.State == CandyState::NONE;
  });
  EXPECT_TRUE(EndsAt(Since(start), 0.26f));
  EXPECT_GT(biggest, 1.5f);  // the second pulse
  EXPECT_NEAR(piece->render->transform()->position().x, home.x, 1e-5f);
  EXPECT_EQ(piece->render->transform()->localScale(), Vector3(1, 1, 1));
  EXPECT_EQ(piece->transform()->localPosition(), Vector3(0, 0, 0));  // the root stays
}

TEST_F(AnimTest, TheRopeWallBumpReturnsToRestAfter061) {
  CandyObj* piece = OnePiece(971);
  ASSERT_NE(piece, nullptr);
  auto* sprite = piece->render->GetComponent<engine::SpriteRenderer>();
  const Vector3 home = piece->transform()->position();
  const float start = engine::Time::time();
  piece->SetBackAnimation2(1);
  EXPECT_EQ(piece->candy.State, CandyState::MOVE);
  EXPECT_EQ(sprite->sortingOrder(), 5);
  Run(0.2f);
  EXPECT_NEAR(piece->transform()->position().y, home.y + 0.1f, 1e-4f);
  Run(0.25f);
  EXPECT_EQ(sprite->sortingOrder(), 2);
  EXPECT_NE(piece->transform()->localRotationZ(), 0.0f);  // the wobble
  TimeUntil([&] { return piece->candy.State == CandyState::NONE; });
  EXPECT_TRUE(EndsAt(Since(start), 0.61f));
  EXPECT_EQ(piece->transform()->position(), home);
  EXPECT_EQ(piece->transform()->localRotationZ(), 0.0f);
  EXPECT_EQ(piece->transform()->localScale(), Vector3(1, 1, 1));
}

// ---- jitters --------------------------------------------------------------------------------

TEST_F(AnimTest, TheWaitingJitterRunsOnOneTweenUntilReset) {
  CandyObj* piece = OnePiece(972);
  ASSERT_NE(piece, nullptr);
  CandyObjAnim* anim = piece->candyObjAnim.get();
  anim->FourShake();
  EXPECT_TRUE(piece->IsBusy());
  std::vector<Vector3> seen;
  for (int i = 0; i < 30; ++i) {
    Frame();
    const Vector3 p = RenderPos(piece);
    EXPECT_LE(std::fabs(p.x), 0.03f + 1e-6f);
    EXPECT_LE(std::fabs(p.y), 0.03f + 1e-6f);
    seen.push_back(p);
    ASSERT_EQ(RenderTweens(piece), 1u);  // the same tween all along: nothing new per step
  }
  EXPECT_NE(seen.front(), seen.back());
  anim->FourShake();  // already running: no second one
  EXPECT_EQ(RenderTweens(piece), 1u);

  // A fall stops it where it is; the end of the landing starts it again.
  piece->transform()->SetLocalPosition({0, S, 0});
  piece->DropTo(0, 0, 1, 1);
  EXPECT_EQ(RenderTweens(piece), 0u);
  TimeUntil([&] { return piece->candy.State != CandyState::MOVE; });
  Frame();
  EXPECT_TRUE(anim->IsFouronShaking);
  EXPECT_EQ(RenderTweens(piece), 2u);  // the bounce and the jitter

  anim->Reset();
  EXPECT_FALSE(piece->IsBusy());
  Run(0.3f);
  EXPECT_EQ(RenderTweens(piece), 0u);
  EXPECT_EQ(RenderPos(piece), Vector3(0, 0, 0));
}

// ---- removal pop ----------------------------------------------------------------------------

class AnimEffectsTest : public AnimTest {
 protected:
  // An effect spawner whose particles are empty objects named after what they show.
  void SetUp() override {
    AnimTest::SetUp();
    engine::GameObject* go = engine::GameObject::Create("Effects");
    effects_ = go->AddComponent<EffectSpawner>();
    effects_->ParticleParent = go->transform();
    auto named = [](const char* name) {
      return engine::Template::Parse(std::string(R"({"name": ")") + name + "\"}", "");
    };
    effects_->CandyParticle = named("CandyParticle");
    effects_->ChoParticle = named("ChoParticle");
    effects_->ColorStartParticle = named("ColorStart");
    effects_->ColorDownParticle = named("ColorDown");
    effects_->ColorTopParticle = named("ColorTop");
    effects_->ColorEndParticle = named("ColorEnd");
    effects_->ColorTarget = named("ColorTarget");
    effects_->CandyCCParticle = named("CC");
  }
  // How many particles of that name are alive.
  int Count(const char* name) const {
    int n = 0;
    engine::Transform* parent = effects_->ParticleParent.get();
    for (int i = 0; i < parent->childCount(); ++i)
      if (parent->GetChild(i)->gameObject()->name() == name) ++n;
    return n;
  }
  engine::Ref<EffectSpawner> effects_;
};

TEST_F(AnimEffectsTest, TheRemovalPopEndsThePiece) {
  ASSERT_TRUE(Board(973, 2, 1, {{"obj", {"A#@#0#@# CHO#@#0#@#"}}}));
  CandyObj* piece = Piece(0, 0);
  ASSERT_NE(piece, nullptr);
  engine::Ref<CandyObj> ref(piece);
  piece->candy.State = CandyState::REMOVING;
  piece->candyObjAnim->PlayRemove();
  EXPECT_EQ(Count("CandyParticle"), 1);
  // 0.01 s of pop, then the piece leaves 0.1 s later.
  Run(0.05f);
  EXPECT_EQ(Piece(0, 0), piece);
  Run(0.1f);
  EXPECT_FALSE(ref);
  EXPECT_EQ(Piece(0, 0), nullptr);

  // A square-merge piece shows no removal effect of its own.
  CandyObj* cho = Piece(0, 1);
  ASSERT_NE(cho, nullptr);
  cho->candy.isRemoveMove = true;
  cho->candyObjAnim->PlayRemove();
  EXPECT_EQ(Count("ChoParticle"), 0);
  cho->candy.isRemoveMove = false;
  cho->candyObjAnim->PlayRemove();
  EXPECT_EQ(Count("ChoParticle"), 1);
  // Neither does a chocolate piece on a level whose one goal is chocolate.
  LevelManager& level = LevelManager::Instance();
  level.ObjTarget = {{"CHO", 10}};
  level.isSingleRoom = true;
  cho->candyObjAnim->PlayRemove();
  EXPECT_EQ(Count("ChoParticle"), 1);
}

// ---- specials and colour bombs --------------------------------------------------------------

TEST_F(AnimEffectsTest, TheCreationPulse) {
  CandyObj* piece = OnePiece(974);
  ASSERT_NE(piece, nullptr);
  const float start = engine::Time::time();
  piece->candyObjAnim->Compose();
  float biggest = 1, smallest = 1;
  TimeUntil([&] {
    const Vector3 scale = piece->render->transform()->localScale();
    EXPECT_EQ(scale.z, 1.0f);
    biggest = std::max(biggest, scale.x);
    smallest = std::min(smallest, scale.x);
    return RenderTweens(piece) == 0;
  });
  EXPECT_TRUE(EndsAt(Since(start), 0.85f));
  EXPECT_NEAR(biggest, 1.3f, 0.01f);
  EXPECT_NEAR(smallest, 0.9f, 0.02f);
  EXPECT_EQ(piece->render->transform()->localScale(), Vector3(1, 1, 1));
}

TEST_F(AnimEffectsTest, AColourBombTargetHopsAndShakesUntilReset) {
  CandyObj* piece = OnePiece(975);
  ASSERT_NE(piece, nullptr);
  CandyObjAnim* anim = piece->candyObjAnim.get();
  anim->RemoveByC();
  EXPECT_TRUE(anim->onShaking);
  EXPECT_EQ(Count("ColorTarget"), 1);
  // The pulse: the shrink that starts at 0.2 s takes over before the growth reaches 1.3.
  float biggest = 1;
  for (int i = 0; i < 30; ++i, Frame())
    biggest = std::max(biggest, piece->render->transform()->localScale().x);
  EXPECT_GT(biggest, 1.2f);
  EXPECT_LT(biggest, 1.3f);
  EXPECT_EQ(piece->render->transform()->localScale(), Vector3(1, 1, 1));
  // The shake goes on by itself on one tween.
  EXPECT_EQ(RenderTweens(piece), 1u);
  EXPECT_LE(std::fabs(RenderPos(piece).x), 0.04f + 1e-6f);
  EXPECT_LE(std::fabs(RenderPos(piece).y), 0.04f + 1e-6f);
  anim->Reset();
  Run(0.1f);
  EXPECT_EQ(RenderTweens(piece), 0u);
  EXPECT_EQ(RenderPos(piece), Vector3(0, 0, 0));
}

TEST_F(AnimEffectsTest, MultiCellPiecesSkipTheColourBombButAWheelFires) {
  // A 2 x 2 candy machine (shape 4): no reaction to a colour bomb.
  ASSERT_TRUE(Board(976, 2, 2, {{"obj", {"FM#@#0#@# FM#@#1#@#", "FM#@#2#@# FM#@#3#@#"}}}));
  CandyObj* big = Piece(1, 0);
  ASSERT_NE(big, nullptr);
  ASSERT_FALSE(big->candyObjAnim->isUse);
  engine::GameObject* effect = engine::GameObject::Create("effect");
  big->candyObjAnim->RemoveByC();
  big->candyObjAnim->Color(effect);
  big->candyObjAnim->ColorDouble(effect);
  EXPECT_FALSE(big->candyObjAnim->onShaking);
  EXPECT_EQ(engine::TweenManager::ActiveCount(), 0u);
  EXPECT_EQ(Count("ColorStart"), 0);

  // The colour-wheel firing plays for every piece: REMOVE at once, its particles centred on
  // the two-by-two block, the effect gone after 4.4 s.
  engine::Ref<engine::GameObject> fx(effect);
  big->candyObjAnim->QPDouble(effect);
  EXPECT_EQ(big->candy.State, CandyState::REMOVE);
  EXPECT_EQ(Count("ColorStart"), 1);
  engine::Transform* parent = effects_->ParticleParent.get();
  const Vector3 at = parent->GetChild(parent->childCount() - 1)->localPosition();
  EXPECT_NEAR(at.x, 0.5f * S, 1e-5f);
  EXPECT_NEAR(at.y, S - 0.5f * S, 1e-5f);
  Run(0.25f);
  EXPECT_EQ(Count("CC"), 1);
  Run(4.1f);
  EXPECT_EQ(Count("ColorTop"), 1);
  EXPECT_EQ(Count("ColorEnd"), 1);
  EXPECT_TRUE(fx);
  Run(0.1f);
  EXPECT_FALSE(fx);
}

TEST_F(AnimEffectsTest, TheColourBombFiringEndsInTheBombsRemoval) {
  CandyObj* piece = OnePiece(977);
  ASSERT_NE(piece, nullptr);
  piece->candy.skillType = SkillType::C_SKILL;
  engine::GameObject* effect = engine::GameObject::Create("effect");
  effect->transform()->SetLocalScale({2, 2, 2});
  engine::Ref<engine::GameObject> fx(effect);
  piece->candyObjAnim->Color(effect);
  EXPECT_EQ(Count("ColorStart"), 1);
  EXPECT_EQ(effect->transform()->localScale(), Vector3(0, 0, 0));  // it grows from nothing
  Run(0.31f);
  EXPECT_EQ(Count("ColorDown"), 1);
  EXPECT_EQ(piece->transform()->localScale(), Vector3(0, 0, 0));
  Run(0.5f);
  EXPECT_EQ(Count("ColorTop"), 1);
  EXPECT_EQ(effect->transform()->localScale(), Vector3(2, 2, 2));  // its own scale
  Run(1.0f);
  EXPECT_EQ(Count("ColorEnd"), 1);
  EXPECT_EQ(piece->candy.skillType, SkillType::C_SKILL);
  Run(0.1f);
  EXPECT_FALSE(fx);
  EXPECT_EQ(piece->candy.skillType, SkillType::NONE);
  EXPECT_TRUE(piece->candy.isSkillRemove);
  EXPECT_EQ(piece->candy.State, CandyState::REMOVING);
}

TEST_F(AnimEffectsTest, TheTwoColourBombEffectGoesAfter24) {
  CandyObj* piece = OnePiece(978);
  ASSERT_NE(piece, nullptr);
  engine::Ref<engine::GameObject> fx(engine::GameObject::Create("effect"));
  const float start = engine::Time::time();
  piece->candyObjAnim->ColorDouble(fx.get());
  EXPECT_EQ(Count("ColorStart"), 1);
  Run(0.21f);
  EXPECT_EQ(Count("CC"), 1);
  EXPECT_EQ(piece->transform()->localScale(), Vector3(0, 0, 1));
  Run(2.1f);
  EXPECT_EQ(Count("ColorTop"), 1);
  EXPECT_EQ(Count("ColorEnd"), 1);
  EXPECT_TRUE(fx);
  EXPECT_GT(TimeUntil([&] { return !fx; }), 0);
  // Destroyed at the end of the frame that reaches 2.4 s.
  EXPECT_TRUE(EndsAt(engine::Time::time() - start, 2.4f));
}

TEST_F(AnimEffectsTest, AKnockBackStopsAtTheFirstBusyPiece) {
  ASSERT_TRUE(Board(979, 3, 1, {{"obj", {"A#@#0#@# B#@#0#@# A#@#0#@#"}}}));
  CandyObj* a = Piece(0, 0);
  CandyObj* b = Piece(0, 1);
  CandyObj* c = Piece(0, 2);
  ASSERT_TRUE(a && b && c);
  b->candy.State = CandyState::MOVE;  // falling
  // The blast at the cell right of the board: the first piece is pushed left.
  const float start = engine::Time::time();
  a->candyObjAnim->PlayBomb1({3 * S, 0}, {a, b, c});
  EXPECT_EQ(a->candy.State, CandyState::MOVING);
  EXPECT_EQ(b->candy.State, CandyState::MOVE);
  EXPECT_EQ(c->candy.State, CandyState::NONE);
  EXPECT_EQ(RenderTweens(c), 0u);
  float leftmost = 0;
  TimeUntil([&] {
    leftmost = std::min(leftmost, RenderPos(a).x);
    EXPECT_EQ(RenderPos(a).y, 0);  // level with the blast: no push up or down
    return a->candy.State == CandyState::NONE;
  });
  EXPECT_TRUE(EndsAt(Since(start), 0.5f));
  EXPECT_NEAR(leftmost, -0.15f, 1e-3f);
  EXPECT_EQ(RenderPos(a), Vector3(0, 0, 0));
}

TEST_F(AnimEffectsTest, FlightIntoABombAndTheSquareMergeSlide) {
  ASSERT_TRUE(Board(980, 2, 1, {{"obj", {"A#@#0#@# B#@#0#@#"}}}));
  CandyObj* flyer = Piece(0, 0);
  CandyObj* merger = Piece(0, 1);
  ASSERT_TRUE(flyer && merger);
  auto* sprite = flyer->render->GetComponent<engine::SpriteRenderer>();
  flyer->candyObjAnim->ColorCCHittedColorCandy({S, 0, 0});
  EXPECT_EQ(sprite->sortingOrder(), 3);
  Run(0.2f);
  EXPECT_NEAR(flyer->transform()->localScale().x, 1.3f, 0.01f);
  Run(0.21f);
  EXPECT_EQ(flyer->transform()->localPosition(), Vector3(S, 0, 0));
  EXPECT_EQ(flyer->transform()->localScale(), Vector3(1, 1, 1));
  EXPECT_EQ(flyer->render->transform()->localScale(), Vector3(0, 0, 0));

  merger->candy.isRemoveMove = true;
  merger->candyObjAnim->MoveToBySkillCompound({0, 0, 0});
  EXPECT_EQ(merger->candy.State, CandyState::MOVE);
  EXPECT_FALSE(Collider(merger));
  ASSERT_NE(RootTween(merger), nullptr);
  EXPECT_NEAR(RootTween(merger)->Duration(), 0.2f, 1e-6f);
  EXPECT_TRUE(EndsAt(TimeUntil([&] { return merger->candy.State != CandyState::MOVE; }), 0.2f));
  EXPECT_FALSE(merger->render->activeSelf());
  EXPECT_EQ(merger->candy.State, CandyState::REMOVING);
}

TEST(CandyObjAnimTemplate, TheStyleComesFromTheTemplate) {
  engine::World::Reset();
  RegisterBoardComponents();
  auto t = engine::Template::Parse(
      R"({"name": "piece", "components": [{"type": "CandyObj"}],
          "children": [{"name": "render", "components": [
            {"type": "CandyObjAnim", "animationStyle": "Brisquel", "candyStyle": "Soft"}]}]})",
      "");
  engine::GameObject* go = engine::Instantiate(t);
  auto* anim = go->transform()->Find("render")->gameObject()->GetComponent<CandyObjAnim>();
  ASSERT_NE(anim, nullptr);
  EXPECT_EQ(anim->animationStyle, AnimationStyle::Brisquel);
  EXPECT_EQ(anim->candyStyle, CandyStyle::Soft);
  EXPECT_EQ(anim->speed, 6.0f);
  EXPECT_EQ(anim->candyObjScript.get(), go->GetComponent<CandyObj>());
  engine::World::Reset();
}

}  // namespace
