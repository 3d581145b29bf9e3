// The board effects and score pop-ups as the level scene has them: the pop-up's digits (their
// sprite paths, places and order), its double credit and its life; the shipped effect
// templates with the children, clips and triggers the code looks up; the colour textures of
// the removal particles, the pie layers, the clip effects' lives, the hint blink, and effects
// that leave the game's random sequence alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "SkillBoard.h"
#include "board/CandyObj.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/res/Instantiate.h"
#include "engine/res/Resources.h"
#include "engine/res/Template.h"
#include "engine/services/Random.h"
#include "level/LevelManager.h"
#include "match/EffectSpawner.h"
#include "match/RegisterMatchComponents.h"
#include "match/SkillController.h"

namespace {

// Turns cells into local units: column 3 of row 2 stands at x = 3 * 0.76 = 2.28 and y = 1.52.
constexpr float S = 0.76f;  // a cell
using Digit = EffectSpawner::ScoreDigit;

// The scene's effect spawner as the level template makes it: only ParticleParent is named,
// every template comes from Prefabs/Effects.
class BoardEffectsTest : public SkillBoardTest {
 protected:
  // The components are registered before the template is instantiated, because the template names
  // EffectSpawner by a string that the engine must be able to resolve. In the JSON the field's
  // value is the name of the child node, which ends up as a reference to that node.
  void SetUp() override {
    SkillBoardTest::SetUp();
    RegisterMatchComponents();
    auto t = engine::Template::Parse(
        R"({"name": "Fx", "components": [{"type": "EffectSpawner",
            "ParticleParent": "ParticleParent"}], "children": [{"name": "ParticleParent"}]})",
        "Prefabs/Test/Fx");
    engine::GameObject* root = engine::Instantiate(t);
    ASSERT_NE(root, nullptr);
    scene_ = root->GetComponent<EffectSpawner>();
    ASSERT_NE(scene_, nullptr);
    parent_ = scene_->ParticleParent.get();
    ASSERT_NE(parent_, nullptr);
  }
  // Gives null when there is none and also when there are several, so a test that gets an object
  // knows it is the one just made. It still counts objects whose destruction is pending, unlike
  // Alive.
  engine::GameObject* Only(const std::string& name) const {
    engine::GameObject* found = nullptr;
    int count = 0;
    for (engine::GameObject* c : parent_->gameObject()->children())
      if (c->name() == name && c->alive()) found = c, ++count;
    return count == 1 ? found : nullptr;
  }
  int Alive(const std::string& name) const {
    int count = 0;
    for (engine::GameObject* c : parent_->gameObject()->children())
      if (c->name() == name && c->alive() && !c->destroyPending()) ++count;
    return count;
  }
  // Passes a null object through as null, so lookups can be nested, as in
  // Child(Only("Score_bubble"), "num"), and a single check afterwards catches a miss at either
  // step. The path may go down several levels, like "num/digit".
  static engine::GameObject* Child(engine::GameObject* go, const char* path) {
    engine::Transform* t = go ? go->transform()->Find(path) : nullptr;
    return t ? t->gameObject() : nullptr;
  }
  // Borrowed from the instantiated tree. A test that destroys the spawner's object must not use
  // either pointer afterwards.
  EffectSpawner* scene_ = nullptr;
  engine::Transform* parent_ = nullptr;
};

// ---- score pop-ups -----------------------------------------------------------------------------

TEST(ScoreDigitsTest, DigitsAndOffsetsByTheSizeOfTheScore) {
  // Digits stand 0.34 apart and are centred on zero, so the first of n digits sits at -(n - 1) *
  // 0.17: three start at -0.34 and four at -0.51. A score below 10 is padded to two digits, 5
  // becoming 0 and 5. From 10000 up, and at zero or below, the list is empty.
  struct Case {
    int score;
    std::vector<Digit> digits;
  };
  const Case cases[] = {
      {5, {{0, -0.17f}, {5, 0.17f}}},
      {60, {{6, -0.17f}, {0, 0.17f}}},
      {99, {{9, -0.17f}, {9, 0.17f}}},
      {500, {{5, -0.34f}, {0, 0}, {0, 0.34f}}},
      {1234, {{1, -0.51f}, {2, -0.17f}, {3, 0.17f}, {4, 0.51f}}},
      {9999, {{9, -0.51f}, {9, -0.17f}, {9, 0.17f}, {9, 0.51f}}},
      {10000, {}},
      {12000, {}},
      {0, {}},
      {-60, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(EffectSpawner::ScoreDigits(c.score), c.digits) << c.score;
  EXPECT_EQ(EffectSpawner::ScoreDigitPath(3, 6), "Img/score/score_3_6");
  EXPECT_EQ(EffectSpawner::ScoreDigitPath(1, 0), "Img/score/score_1_0");
}

TEST_F(BoardEffectsTest, APopUpOf60ShowsItsDigitsAQuarterSecondLaterAndCreditsTwice) {
  // The arguments are row, column, score and colour. The first credit comes at once; the bubble
  // and the second credit both wait 0.25 s, which is why the score is read before and after the
  // step.
  scene_->CreateScoreBubble(2, 3, 60, 3);
  EXPECT_EQ(LevelManager::LevelScore, 60);
  EXPECT_EQ(Alive("Score_bubble"), 0);
  StepFor(0.25);
  EXPECT_EQ(LevelManager::LevelScore, 120);
  engine::GameObject* bubble = Only("Score_bubble");
  ASSERT_NE(bubble, nullptr);
  EXPECT_FLOAT_EQ(bubble->transform()->localPosition().x, 3 * S);
  EXPECT_FLOAT_EQ(bubble->transform()->localPosition().y, 2 * S);
  engine::GameObject* group = Child(bubble, "num");
  ASSERT_NE(group, nullptr);
  // Child 0 of the group is the template digit; the shown digits d0 and d1 are placed beside it,
  // from left to right. Their offsets count from its x, not from the group's origin.
  engine::Transform* digitTemplate = group->transform()->GetChild(0);
  const float x0 = digitTemplate->localPosition().x;
  struct Expect {
    const char* node;
    const char* sprite;
    float dx;
  };
  for (const Expect e :
       {Expect{"d0", "Img/score/score_3_6", -0.17f}, Expect{"d1", "Img/score/score_3_0", 0.17f}}) {
    engine::GameObject* d = Child(group, e.node);
    ASSERT_NE(d, nullptr) << e.node;
    auto* r = d->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(r, nullptr) << e.node;
    ASSERT_NE(r->sprite(), nullptr) << e.node;
    EXPECT_EQ(r->sprite()->resourcePath(), e.sprite);
    EXPECT_EQ(r->sortingOrder(), 200);
    EXPECT_FLOAT_EQ(d->transform()->localPosition().x, x0 + e.dx) << e.node;
    EXPECT_FLOAT_EQ(d->transform()->localScale().x, 1) << e.node;  // two digits: full size
  }
  StepFor(0.05);
  EXPECT_EQ(group->GetComponent<engine::Animator>()->currentStateName(), "Up");
  // The bubble is now 1.95 s old and must still be there; the next step takes it to 2.05 s, just
  // past its 2 s life.
  StepFor(1.9);
  EXPECT_EQ(Alive("Score_bubble"), 1);
  StepFor(0.1);
  EXPECT_EQ(Alive("Score_bubble"), 0);  // 2 s after it appeared
}

TEST_F(BoardEffectsTest, LargerScoresSpreadTheirDigitsAndOverTenThousandShowsNone) {
  scene_->CreateScoreBubble(0, 0, 1234, 9);  // colour 9 shows the digits of colour 1
  StepFor(0.25);
  engine::GameObject* group = Child(Only("Score_bubble"), "num");
  ASSERT_NE(group, nullptr);
  const float x0 = group->transform()->GetChild(0)->localPosition().x;
  // Read from the template digit rather than written as a number: with four digits the shown ones
  // keep this scale, where a two-digit score has them at 1.
  const float scale = group->transform()->GetChild(0)->localScale().x;
  const char* paths[] = {"Img/score/score_1_1", "Img/score/score_1_2", "Img/score/score_1_3",
                         "Img/score/score_1_4"};
  const float dx[] = {-0.51f, -0.17f, 0.17f, 0.51f};
  for (int i = 0; i < 4; ++i) {
    engine::GameObject* d = Child(group, ("d" + std::to_string(i)).c_str());
    ASSERT_NE(d, nullptr) << i;
    EXPECT_EQ(d->GetComponent<engine::SpriteRenderer>()->sprite()->resourcePath(), paths[i]);
    EXPECT_FLOAT_EQ(d->transform()->localPosition().x, x0 + dx[i]) << i;
    EXPECT_FLOAT_EQ(d->transform()->localScale().x, scale) << i;  // the template digit's
  }
  // Waits until the first bubble is gone; with two in the list Only would return null for the
  // second.
  StepFor(2.0);

  LevelManager::LevelScore = 0;
  scene_->CreateScoreBubble(0, 0, 12000, 2);
  StepFor(0.3);
  engine::GameObject* empty = Only("Score_bubble");
  ASSERT_NE(empty, nullptr);
  engine::GameObject* quiet = Child(empty, "num");
  // A score without digits still makes its bubble and both credits; the group just stays in Idle,
  // with no digit added.
  EXPECT_EQ(quiet->transform()->childCount(), 1);  // the bare template digit only
  EXPECT_EQ(quiet->GetComponent<engine::Animator>()->currentStateName(), "Idle");
  EXPECT_EQ(LevelManager::LevelScore, 24000);
  StepFor(2.0);
  EXPECT_EQ(Alive("Score_bubble"), 0);
}

TEST_F(BoardEffectsTest, APopUpWhoseWaitOutlivesTheSceneCreditsNothingMore) {
  scene_->CreateScoreBubble(0, 0, 500, 1);
  // The spawner goes while the 0.25 s wait is running. The first 500 has already been credited and
  // stays; the second credit must be dropped, and 0.4 s is long enough for it to have come.
  engine::Destroy(scene_->gameObject());
  StepFor(0.4);
  EXPECT_EQ(LevelManager::LevelScore, 500);
}

// ---- the shipped templates ---------------------------------------------------------------------

TEST_F(BoardEffectsTest, EveryEffectTemplateIsThereWithThePartsTheCodeLooksUp) {
  for (const auto* t : {&scene_->CandyParticle,
                        &scene_->CakeParticle,
                        &scene_->ChoParticle,
                        &scene_->PieParticle,
                        &scene_->par_resist,
                        &scene_->HuaSuoParticle,
                        &scene_->JellyFXObj,
                        &scene_->BianseFx,
                        &scene_->TopDoorParticle,
                        &scene_->BarrierIceParticle,
                        &scene_->BarrierCookieParticle,
                        &scene_->ColorRound,
                        &scene_->ColorStartParticle,
                        &scene_->ColorDownParticle,
                        &scene_->ColorTopParticle,
                        &scene_->ColorEndParticle,
                        &scene_->ColorTarget,
                        &scene_->CandyCCParticle,
                        &scene_->CandyCompose,
                        &scene_->ExplodeCircle,
                        &scene_->CandyImpulse,
                        &scene_->parCompose,
                        &scene_->par_block_cake,
                        &scene_->par_block_pie,
                        &scene_->Score_bubble})
    EXPECT_TRUE(*t);
  EXPECT_EQ(scene_->ParticleTexture.size(), 6u);
  EXPECT_EQ(scene_->PieParticleTexture.size(), 3u);
  EXPECT_EQ(scene_->DoorParticleTexture.size(), 2u);

  struct Part {
    EffectSpawner::TemplatePtr tmpl;
    const char* child;
  };
  for (const Part& p :
       {Part{scene_->CandyParticle, "pic_candy"}, Part{scene_->PieParticle, "pie_1"},
        Part{scene_->TopDoorParticle, "particle"}, Part{scene_->par_block_pie, "pie_1"},
        Part{scene_->par_block_pie, "pie_2"}, Part{scene_->par_block_pie, "pie_3"},
        Part{scene_->par_block_pie, "jam"}}) {
    engine::GameObject* made = engine::Instantiate(p.tmpl);
    EXPECT_NE(Child(made, p.child), nullptr) << p.tmpl->name() << " " << p.child;
  }
  struct Clips {
    EffectSpawner::TemplatePtr tmpl;
    std::vector<const char*> names;
  };
  for (const Clips& c :
       {Clips{scene_->CandyImpulse, {"h", "v", "x", "aoe", "b_h", "b_v", "l_x", "l_s"}},
        Clips{scene_->ExplodeCircle, {"add", "add_big"}}, Clips{scene_->CandyCompose, {"add"}}}) {
    engine::GameObject* made = engine::Instantiate(c.tmpl);
    auto* sk = made->GetComponentInChildren<engine::Skeleton>();
    ASSERT_NE(sk, nullptr) << c.tmpl->name();
    for (const char* name : c.names) {
      EXPECT_TRUE(sk->HasAnimation(name)) << c.tmpl->name() << " " << name;
      EXPECT_GT(sk->AnimationDuration(name), 0.1f) << c.tmpl->name() << " " << name;
    }
  }

  // The blasts' objects: the stripe draws a sprite, the colour-bomb effect and ball react to
  // their triggers, and the pop-up's digit group to "up".
  SkillController* sc =
      engine::Instantiate(
          engine::Template::Parse(R"({"name": "Sc", "components": [{"type": "SkillController"}]})",
                                  "Prefabs/Test/Sc"))
          ->GetComponent<SkillController>();
  // The Sc template sets no fields, so all three prefabs have to be filled in without being named
  // there.
  ASSERT_TRUE(sc->Candy2xPrefab && sc->Candy2cPrefab && sc->caiqiu_flyball);
  EXPECT_NE(engine::Instantiate(sc->Candy2xPrefab)->GetComponent<engine::SpriteRenderer>(),
            nullptr);
  struct Triggers {
    engine::GameObject* animated;
    std::vector<const char*> names;
  };
  engine::GameObject* bubble = engine::Instantiate(scene_->Score_bubble);
  for (const Triggers& t :
       {Triggers{Child(engine::Instantiate(sc->Candy2cPrefab), "Candy2C"), {"Play", "Play_Long"}},
        Triggers{engine::Instantiate(sc->caiqiu_flyball), {"fly", "remove"}},
        Triggers{Child(bubble, "num"), {"up"}}}) {
    ASSERT_NE(t.animated, nullptr);
    auto* animator = t.animated->GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr) << t.animated->name();
    for (const char* name : t.names) EXPECT_TRUE(animator->HasParameter(name)) << name;
  }
  engine::GameObject* digit = Child(bubble, "num/digit");
  ASSERT_NE(digit, nullptr);
  // The renderers found on d0 and d1 in the pop-up tests therefore come from the spawner's code,
  // not from the template.
  EXPECT_EQ(digit->GetComponent<engine::SpriteRenderer>(), nullptr);  // a bare node
}

// ---- particles and clips -----------------------------------------------------------------------

TEST_F(BoardEffectsTest, RemovalParticlesTakeTheTextureOfTheirColourAndPieBits) {
  for (int colour = 1; colour <= 6; ++colour) {
    scene_->PlayRemoveEffect(0, 0, colour, 0);
    engine::GameObject* fx = nullptr;
    // Destroy only marks an object, so effects of earlier colours can still be in the list.
    // Skipping the pending ones leaves the newest; Only would count them all and return null.
    for (engine::GameObject* c : parent_->gameObject()->children())
      if (c->name() == "CandyParticle" && !c->destroyPending()) fx = c;
    ASSERT_NE(fx, nullptr);
    auto* ps = Child(fx, "pic_candy")->GetComponent<engine::ParticleSystem>();
    ASSERT_EQ(ps->sprites().size(), 1u);
    EXPECT_EQ(ps->sprites()[0], scene_->ParticleTexture[size_t(colour - 1)]) << colour;
    engine::Destroy(fx);
  }
  for (auto [kind, entry] :
       {std::pair{19, 0}, std::pair{20, 1}, std::pair{21, 2}, std::pair{22, 2}}) {
    // Kinds 19, 20 and 21 map to entries 0, 1 and 2, and 22 shares entry 2 with 21.
    scene_->PlayRemoveEffect(0, 0, kind, 0);
    engine::GameObject* fx = Only("PieParticle");
    ASSERT_NE(fx, nullptr) << kind;
    auto* ps = Child(fx, "pie_1")->GetComponent<engine::ParticleSystem>();
    EXPECT_EQ(ps->sprites()[0], scene_->PieParticleTexture[size_t(entry)]) << kind;
    engine::DestroyImmediate(fx);
  }
  StepFor(1.05);
  EXPECT_EQ(Alive("CandyParticle"), 0);
}

TEST_F(BoardEffectsTest, ThePieEffectShowsOnlyTheLayersOfItsKind) {
  struct Case {
    int iType;
    std::vector<const char*> shown;
  };
  // Kind 7 shows the same layers as kind 3: in these cases the jam comes with the third layer and
  // stays hidden with the first two.
  for (const Case& c : {Case{1, {"pie_1"}}, Case{2, {"pie_2"}}, Case{3, {"pie_3", "jam"}},
                        Case{7, {"pie_3", "jam"}}}) {
    scene_->PieAnimation(nullptr, 1, 1, c.iType);
    engine::GameObject* fx = Only("par_block_pie");
    ASSERT_NE(fx, nullptr);
    for (const char* layer : {"pie_1", "pie_2", "pie_3", "jam"}) {
      const bool shown = std::find_if(c.shown.begin(), c.shown.end(), [layer](const char* s) {
                           return std::string(s) == layer;
                         }) != c.shown.end();
      auto* ps = Child(fx, layer)->GetComponent<engine::ParticleSystem>();
      // A hidden layer stays in the tree with its renderer switched off, so Child finds all four
      // layers for each kind.
      EXPECT_EQ(ps->rendererEnabled(), shown) << c.iType << " " << layer;
    }
    engine::DestroyImmediate(fx);
  }
}

TEST_F(BoardEffectsTest, UnknownNamesAndBarrierTypesShowNothing) {
  scene_->PlayParticularParticle("Sparkle", 0, 0, 1, 0);
  scene_->PlayBarrierRemoveEffect(0, 0, 9);
  // Must come before the two valid types below, which add children. Types 4 and 5 give the ice and
  // cookie effects; 9 matches nothing.
  EXPECT_TRUE(parent_->gameObject()->children().empty());
  scene_->PlayBarrierRemoveEffect(0, 0, 4);
  scene_->PlayBarrierRemoveEffect(0, 0, 5);
  EXPECT_EQ(Alive("BarrierIceParticle"), 1);
  EXPECT_EQ(Alive("BarrierCookieParticle"), 1);
}

TEST_F(BoardEffectsTest, BlastClipsGoWhenTheyEndAndTheAreaBlastAddsItsCircle) {
  scene_->playImpulse(2, 2, "h");
  EXPECT_EQ(Alive("CandyImpulse"), 1);
  scene_->playImpulse(2, 2, "aoe");
  EXPECT_EQ(Alive("ExplodeCircle"), 1);
  EXPECT_EQ(Alive("parCompose"), 1);
  scene_->playImpulse(2, 2, "no such clip");
  // One object each for "h", "aoe" and the unknown clip: a wrong name still makes the object, so
  // it needs a life of its own, as no clip end will ever remove it.
  EXPECT_EQ(Alive("CandyImpulse"), 3);
  StepFor(0.7);
  EXPECT_EQ(Alive("CandyImpulse"), 1);  // the unknown clip's object goes after 1 s
  EXPECT_EQ(Alive("ExplodeCircle"), 0);
  EXPECT_EQ(Alive("parCompose"), 1);  // a timed effect: 1.2 s
  StepFor(0.55);
  EXPECT_EQ(Alive("CandyImpulse"), 0);
  EXPECT_EQ(Alive("parCompose"), 0);
}

TEST_F(BoardEffectsTest, EffectsLeaveTheGamesRandomSequenceAlone) {
  engine::Random::Seed(99);
  // Takes the first number after seed 99, then seeds again so the effects start from the same
  // point. A single draw by any of them would move the sequence on, and the last line would read a
  // later number.
  const uint32_t expected = engine::Random::NextUInt();
  engine::Random::Seed(99);
  scene_->PlayRemoveEffect(0, 0, 2, 0);
  scene_->PlayParticularParticle("ColorEnd", 0, 0, 2, 0);
  scene_->playImpulse(0, 0, "aoe");
  StepFor(0.2);
  EXPECT_EQ(engine::Random::NextUInt(), expected);
}

// ---- the idle hint -----------------------------------------------------------------------------

TEST_F(BoardEffectsTest, TheHintBlinksThePieceAndItsNeighbourThreeTimes) {
  // The first string is row 1, so Up from the A at (0, 1) leads to the B at (1, 1). The B at (0,
  // 2) is the control that must not blink.
  ASSERT_TRUE(Board({"A B C", "C A B"}));
  CandyObj* piece = Piece(0, 1);
  CandyObj* above = Piece(1, 1);
  CandyObj* aside = Piece(0, 2);
  auto alpha = [](CandyObj* p) {
    return p->render->GetComponent<engine::SpriteRenderer>()->color().a;
  };
  scene_->CandyTip(piece, OrientationType::NONE);
  StepFor(0.1);
  EXPECT_FLOAT_EQ(alpha(piece), 1);
  EXPECT_FALSE(piece->Tips->activeSelf());

  scene_->CandyTip(piece, OrientationType::Up);
  const double start = Now();
  // Steps to a time counted from the start of the blink instead of adding up steps, so rounding to
  // frames does not build up over the checks.
  auto at = [start](double t) { StepFor(start + t - Now()); };
  at(0.18);
  EXPECT_LT(alpha(piece), 0.2f);
  EXPECT_LT(alpha(above), 0.2f);
  EXPECT_FLOAT_EQ(alpha(aside), 1);
  EXPECT_TRUE(piece->Tips->activeSelf());
  EXPECT_TRUE(above->Tips->activeSelf());
  // Fading out and back in three times: near the end of each step.
  for (const double t : {0.38, 0.58, 0.78, 0.98}) {
    at(t);
    // Each fade takes about 0.2 s: out by 0.2, in by 0.4, out by 0.6, and so on. So 0.58 and 0.98
    // fall at the end of a fade out, 0.38 and 0.78 at the end of a fade in.
    const bool out = t == 0.58 || t == 0.98;
    EXPECT_EQ(alpha(piece) < 0.2f, out) << t;
    EXPECT_EQ(alpha(above) < 0.2f, out) << t;
  }
  // The sixth and last fade ends at about 1.2 s; after it both pieces are opaque and their Tips
  // objects are off again.
  at(1.25);
  EXPECT_GT(alpha(piece), 0.99f);
  EXPECT_GT(alpha(above), 0.99f);
  EXPECT_FALSE(piece->Tips->activeSelf());
  EXPECT_FALSE(above->Tips->activeSelf());
}

}  // namespace
