// The removal step's services as the board sees them now: the move finder's answers, the locked
// cells, the score pop-up's credit, where and for how long the board effects show, and the
// colours of the L special's ball.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/res/Template.h"
#include "engine/store/Prefs.h"
#include "engine/tween/TweenManager.h"
#include "foundation/DataManager.h"
#include "level/LevelManager.h"
#include "level/PassLevel.h"
#include "match/EffectSpawner.h"
#include "match/RemoveControlle.h"
#include "match/SkillController.h"
#include "match/skill_ball.h"

namespace fs = std::filesystem;

namespace {

// Positions below are checked as column times S for x and row times S for y, so row 2, column 3
// sits at x 2.28, y 1.52.
constexpr float S = 0.76f;  // a cell

// Gives a test a fresh world, tween manager and preference store. The game classes keep their
// state in statics, which outlive a test, so they are cleared both before and after it.
class MatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::World::Reset();
    engine::TweenManager::Reset();
    engine::Log::SetEcho(false);
    engine::Log::Clear();
    // mkdtemp overwrites the trailing X characters in place, so it needs a writable buffer;
    // afterwards tmpl holds the path of the directory it made.
    std::string tmpl = (fs::temp_directory_path() / "fruvelle-match-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    temp_ = tmpl;
    ASSERT_TRUE(engine::Prefs::Open(temp_.string()));
    Reset();
  }
  void TearDown() override {
    // The static handles are dropped before the world that holds their components is reset.
    Reset();
    engine::World::Reset();
    engine::TweenManager::Reset();
    // The store is closed before the directory it was opened on is deleted.
    engine::Prefs::Close();
    std::error_code ec;
    // With the error_code overload a failed delete does not throw out of the teardown; the result
    // is ignored.
    fs::remove_all(temp_, ec);
  }
  // Also puts back the score and the win flag, which tests change: a flag left true would make the
  // next move finder test start on a won level.
  static void Reset() {
    DataManager::ResetInstanceForTests();
    LevelManager::ResetInstanceForTests();
    LevelManager::LevelScore = 0;
    PassLevel::isWinFlag = false;
    RemoveControlle::Controlle.reset();
    EffectSpawner::spawn.reset();
    SkillController::Controlle.reset();
  }
  // Runs whole frames until the engine clock has advanced by the given time. It takes at least one
  // step, even for 0 seconds, and may overshoot by part of a step, so callers leave a margin
  // around the lifetimes they check. The 1e-9 keeps rounding in the sum from costing an extra
  // frame.
  static void StepFor(double seconds) {
    const double end = Now() + seconds;
    do {
      engine::World::StepHeadless();
    } while (Now() < end - 1e-9);
  }
  static double Now() { return double(engine::Time::timeUs()) / 1e6; }

  // Builds a template with nothing but a name, which is how Live later finds the objects made from
  // it. The name is pasted into the JSON unescaped, so it must hold no quotes or backslashes.
  static std::shared_ptr<const engine::Template> Fx(const std::string& name) {
    return engine::Template::Parse(R"({"name": ")" + name + R"("})", "Prefabs/Test/" + name);
  }
  // The live children of a node, by name.
  static std::vector<engine::GameObject*> Live(engine::Transform* under, const std::string& name) {
    // Looks at direct children only and keeps their order, which callers use to tell the newest
    // effect (back) from earlier ones.
    std::vector<engine::GameObject*> out;
    for (engine::GameObject* c : under->gameObject()->children())
      if (c->name() == name && c->alive()) out.push_back(c);
    return out;
  }

 private:
  fs::path temp_;
};

// ---- move finder and locks
// ------------------------------------------------------------------------

TEST_F(MatchTest, TheMoveFinderAnswersOneEntryWhileWonAndNoMoveOtherwise) {
  RemoveControlle* rc =
      engine::GameObject::Create("RemoveControlle")->AddComponent<RemoveControlle>();
  EXPECT_EQ(RemoveControlle::Controlle.get(), rc);
  // Without a win the result is empty, which reads as false. The win flag is the one thing changed
  // before the next calls, and no board is ever dealt here, so the entry at (0, 0) comes from the
  // flag alone.
  EXPECT_FALSE(rc->CheckStalemate(false, false, false));
  PassLevel::isWinFlag = true;
  for (bool flag : {false, true}) {
    const auto moves = rc->CheckStalemate(flag, flag, flag);
    ASSERT_TRUE(moves);
    ASSERT_EQ(moves->size(), 1u);
    EXPECT_EQ(moves->begin()->first, Position(0, 0));
    EXPECT_EQ(moves->begin()->second, OrientationType::NONE);
  }
}

TEST_F(MatchTest, CellsOutsideTheBoardOrWithoutAPieceCannotMove) {
  RemoveControlle* rc =
      engine::GameObject::Create("RemoveControlle")->AddComponent<RemoveControlle>();
  // The size is columns first, while isLockMove takes the row first. Rows therefore run 0 to 8 and
  // columns 0 to 6, and the calls below step just past each end.
  LevelManager::Instance().GribVisibleSize = {7, 9};  // 7 columns, 9 rows
  EXPECT_TRUE(rc->isLockMove(0, 0));  // no board: no piece
  EXPECT_TRUE(rc->isLockMove(9, 0));  // row 9 of 9
  EXPECT_TRUE(rc->isLockMove(0, 7));  // column 7 of 7
  EXPECT_TRUE(rc->isLockMove(-1, 3));
  EXPECT_TRUE(rc->isLockMove(3, -1));
}

// ---- score pop-up -------------------------------------------------------------------------------

TEST_F(MatchTest, AScorePopUpCreditsItsScoreToTheLevel) {
  EffectSpawner* fx = engine::GameObject::Create("EffectSpawner")->AddComponent<EffectSpawner>();
  EXPECT_EQ(EffectSpawner::spawn.get(), fx);
  fx->CreateScoreBubble(2, 3, 60, 3);
  // The credit is there as soon as the call returns; no frame has been stepped.
  EXPECT_EQ(LevelManager::LevelScore, 60);
  // Zero and negative scores leave the total alone: it stays 60 and does not fall to -440.
  fx->CreateScoreBubble(2, 3, 0, 3);
  fx->CreateScoreBubble(2, 3, -500, 3);
  EXPECT_EQ(LevelManager::LevelScore, 60);
}

// ---- board effects ------------------------------------------------------------------------------

class EffectsTest : public MatchTest {
 protected:
  void SetUp() override {
    // The base setup must come first, because it resets the world and would take away the nodes
    // built below.
    MatchTest::SetUp();
    engine::GameObject* root = engine::GameObject::Create("EffectSpawner");
    parent_ = engine::GameObject::Create("ParticleParent", root->transform())->transform();
    fx_ = root->AddComponent<EffectSpawner>();
    fx_->ParticleParent = parent_;
  }
  // Both pointers are borrowed from the world and hold only until TearDown resets it.
  EffectSpawner* fx_ = nullptr;
  engine::Transform* parent_ = nullptr;
};

TEST_F(EffectsTest, ColourBombParticlesByNameAtTheCellOrTheBlockCentreForTheirDuration) {
  fx_->ColorStartParticle = Fx("start");
  fx_->ColorDownParticle = Fx("down");
  fx_->ColorTopParticle = Fx("top");
  fx_->ColorEndParticle = Fx("end");
  fx_->ColorTarget = Fx("target");
  fx_->CandyCCParticle = Fx("cc");
  struct Case {
    const char* name;
    const char* made;
  };
  for (const Case c : {Case{"ColorStart", "start"}, Case{"ColorDown", "down"},
                       Case{"ColorTop", "top"}, Case{"ColorEnd", "end"},
                       Case{"ColorTarget", "target"}, Case{"CC", "cc"}}) {
    fx_->PlayParticularParticle(c.name, 2, 3, 0.5f, 0);
    std::vector<engine::GameObject*> made = Live(parent_, c.made);
    ASSERT_FALSE(made.empty()) << c.name;
    EXPECT_FLOAT_EQ(made.back()->transform()->localPosition().x, 3 * S) << c.name;
    EXPECT_FLOAT_EQ(made.back()->transform()->localPosition().y, 2 * S) << c.name;
  }
  // A name of no particle shows nothing.
  const int before = parent_->childCount();
  fx_->PlayParticularParticle("Other", 2, 3, 0.5f, 0);
  EXPECT_EQ(parent_->childCount(), before);
  EXPECT_EQ(Live(parent_, "cc").size(), 1u);
  // Just past the 0.5 s given to each effect above, so all six must have gone.
  StepFor(0.55);
  for (const char* name : {"start", "down", "top", "end", "target", "cc"})
    EXPECT_TRUE(Live(parent_, name).empty()) << name;

  // With 100 as the last argument the effect moves half a cell right and half a cell down, to the
  // middle of the block: row 4, column 1 gives x 0.76 + 0.38 = 1.14 and y 3.04 - 0.38 = 2.66.
  fx_->PlayParticularParticle("ColorEnd", 4, 1, 2.0f, 100);  // a 2 x 2 wheel
  std::vector<engine::GameObject*> made = Live(parent_, "end");
  ASSERT_EQ(made.size(), 1u);
  EXPECT_FLOAT_EQ(made[0]->transform()->localPosition().x, 1 * S + S / 2);
  EXPECT_FLOAT_EQ(made[0]->transform()->localPosition().y, 4 * S - S / 2);
  StepFor(1.9);
  EXPECT_EQ(Live(parent_, "end").size(), 1u);
  // 1.9 + 0.15 = 2.05 s in total, just past the 2 s asked for.
  StepFor(0.15);
  EXPECT_TRUE(Live(parent_, "end").empty());
}

TEST_F(EffectsTest, DoorParticlesSitAboveAnExitAndBelowAnEntrance) {
  fx_->TopDoorParticle = Fx("door");
  // The last argument picks the side: 2 lifts the effect by 0.3 and 1 lowers it by 0.3, so on row
  // 3 they stand at y 2.58 and 1.98.
  fx_->PlayDoorEffect(3, 2, 2);
  fx_->PlayDoorEffect(3, 2, 1);
  std::vector<engine::GameObject*> made = Live(parent_, "door");
  ASSERT_EQ(made.size(), 2u);
  EXPECT_FLOAT_EQ(made[0]->transform()->localPosition().y, 3 * S + 0.3f);
  EXPECT_FLOAT_EQ(made[1]->transform()->localPosition().y, 3 * S - 0.3f);
  EXPECT_FLOAT_EQ(made[1]->transform()->localPosition().x, 2 * S);
  StepFor(1.05);
  EXPECT_TRUE(Live(parent_, "door").empty());
}

TEST_F(EffectsTest, RemovalParticlesByPieceKind) {
  fx_->CandyParticle = Fx("candy");
  fx_->CakeParticle = Fx("cake");
  fx_->ChoParticle = Fx("cho");
  fx_->PieParticle = Fx("pie");
  fx_->par_resist = Fx("resist");
  fx_->HuaSuoParticle = Fx("huasuo");
  struct Case {
    int kind;
    const char* made;  // "" for none
  };
  // The kinds sit at the edges of the ranges: 7 and 8 part candy from cake, 11 and 12 cake from
  // cho, 18 and 19 cho from pie. 23, 53, 68 and 100 fall outside and give no template.
  for (const Case c : {Case{1, "candy"}, Case{6, "candy"}, Case{7, "candy"}, Case{8, "cake"},
                       Case{11, "cake"}, Case{12, "cho"}, Case{18, "cho"}, Case{19, "pie"},
                       Case{22, "pie"}, Case{54, "resist"}, Case{58, "huasuo"}, Case{67, "huasuo"},
                       Case{0, ""}, Case{23, ""}, Case{53, ""}, Case{68, ""}, Case{100, ""}}) {
    const auto t = fx_->RemoveEffectTemplate(c.kind);
    if (*c.made == 0)
      EXPECT_FALSE(t) << c.kind;
    else
      EXPECT_EQ(t ? t->name() : "", c.made) << c.kind;
  }
  fx_->PlayRemoveEffect(1, 1, 9, 5.0f);  // the removal time does not change the life
  // Kind 30 has no template, so only the cake of the call before is added.
  fx_->PlayRemoveEffect(1, 1, 30, 5.0f);
  EXPECT_EQ(parent_->gameObject()->children().size(), 1u);
  StepFor(1.05);
  EXPECT_TRUE(Live(parent_, "cake").empty());
}

TEST_F(EffectsTest, JellyCakeAndPieEffectsLiveTheirTimes) {
  fx_->JellyFXObj = Fx("jelly");
  fx_->par_block_cake = Fx("cakefx");
  fx_->par_block_pie = Fx("piefx");
  fx_->PlayJellyFX(0, 0);
  fx_->CakeAnimation(nullptr, 0, 1);
  fx_->PieAnimation(nullptr, 0, 2, 3);
  // The waits add up to 1.15, 1.25 and 1.55 s: the cake effect ends between the first two, the
  // jelly between the last two, and the pie by the last.
  StepFor(1.15);
  EXPECT_EQ(Live(parent_, "cakefx").size(), 1u);
  StepFor(0.1);
  EXPECT_TRUE(Live(parent_, "cakefx").empty());
  EXPECT_EQ(Live(parent_, "jelly").size(), 1u);
  StepFor(0.3);
  EXPECT_TRUE(Live(parent_, "jelly").empty());
  EXPECT_TRUE(Live(parent_, "piefx").empty());
}

TEST_F(EffectsTest, WithoutTemplatesNothingShows) {
  fx_->PlayJellyFX(0, 0);
  fx_->PlayRemoveEffect(0, 0, 1, 0);
  fx_->PlayParticularParticle("ColorStart", 0, 0, 1, 0);
  fx_->PlayDoorEffect(0, 0, 2);
  // The null nodes are accepted as well when there is no ring template.
  fx_->PlayCCRound(nullptr, 0, 0, nullptr);
  EXPECT_TRUE(parent_->gameObject()->children().empty());
}

TEST_F(EffectsTest, TheColourBombRingGoesUnderThePieceAndTheVisualShows) {
  fx_->ColorRound = Fx("ring");
  engine::GameObject* piece = engine::GameObject::Create("piece");
  engine::GameObject* render = engine::GameObject::Create("render", piece->transform());
  engine::GameObject* cc = engine::GameObject::Create("Skill_cc", piece->transform());
  // Starts hidden, so the check after the call proves that PlayCCRound switched it on.
  cc->SetActive(false);
  fx_->PlayCCRound(render, 2, 2, cc);
  EXPECT_TRUE(cc->activeSelf());
  std::vector<engine::GameObject*> ring = Live(render->transform(), "ring");
  ASSERT_EQ(ring.size(), 1u);
  EXPECT_FLOAT_EQ(ring[0]->transform()->localPosition().x, 0);
  StepFor(5);
  EXPECT_EQ(Live(render->transform(), "ring").size(), 1u);  // as long as the piece
}

TEST_F(MatchTest, TheTwoBombEffectIsPlacedAtItsCell) {
  SkillController* sc =
      engine::GameObject::Create("SkillController")->AddComponent<SkillController>();
  EXPECT_EQ(SkillController::Controlle.get(), sc);
  EXPECT_EQ(sc->CCEffect(1, 1), nullptr);  // no template yet
  sc->CCEffectObj = Fx("cc");
  engine::GameObject* made = sc->CCEffect(2, 5);
  ASSERT_NE(made, nullptr);
  EXPECT_FLOAT_EQ(made->transform()->localPosition().x, 5 * S);
  EXPECT_FLOAT_EQ(made->transform()->localPosition().y, 2 * S);
}

// ---- L special's ball
// ----------------------------------------------------------------------------

TEST_F(MatchTest, TheBallTakesTheSpritesOfItsColour) {
  engine::GameObject* obj = engine::GameObject::Create("skill_ballObj");
  engine::GameObject* ballNode = engine::GameObject::Create("ball", obj->transform());
  engine::GameObject* diNode = engine::GameObject::Create("di", obj->transform());
  engine::GameObject* bubbles = engine::GameObject::Create("pt_paopao", obj->transform());
  auto* ballR = ballNode->AddComponent<engine::SpriteRenderer>();
  auto* diR = diNode->AddComponent<engine::SpriteRenderer>();
  auto* ps = bubbles->AddComponent<engine::ParticleSystem>();
  // Added last, because the component looks up its child nodes by name while it is being added;
  // they must already exist.
  skill_ball* ball = obj->AddComponent<skill_ball>();
  ASSERT_EQ(ball->ball.get(), ballNode);  // found by name
  ASSERT_EQ(ball->di.get(), diNode);
  ASSERT_EQ(ball->pt_paopao.get(), bubbles);
  // The sprites are blank but separate objects, and the checks compare pointers, so a match proves
  // which index was used.
  for (int i = 0; i < 6; ++i) {
    ball->lball.push_back(std::make_shared<engine::Sprite>());
    ball->ldi.push_back(std::make_shared<engine::Sprite>());
    ball->Lpt_paopao.push_back(std::make_shared<engine::Sprite>());
  }
  for (int colour = 1; colour <= 6; ++colour) {
    ball->SetSkillStyle(colour);
    EXPECT_EQ(ballR->sprite(), ball->lball[size_t(colour - 1)]) << colour;
    EXPECT_EQ(diR->sprite(), ball->ldi[size_t(colour - 1)]) << colour;
    // One sprite after each call shows that the particle's sprite is replaced, not added to the
    // earlier ones.
    ASSERT_EQ(ps->sprites().size(), 1u);
    EXPECT_EQ(ps->sprites()[0], ball->Lpt_paopao[size_t(colour - 1)]) << colour;
  }
  // Colours run from 1 to 6 and map to index colour - 1. Values outside that range do not index
  // the lists; the ball shows the sixth sprite, the one colour 6 set last.
  for (int outside : {0, 7, -1}) {
    ball->SetSkillStyle(outside);
    EXPECT_EQ(ballR->sprite(), ball->lball[5]) << outside;
  }
}

}  // namespace
