// The characters beside the board (the girl, the panda), the boss bar of WOLF levels, and the
// picture and board layer of a goal key.
#include "LevelTest.h"
#include "engine/anim/RegisterAnim.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/res/ComponentRegistry.h"
#include "engine/res/Instantiate.h"
#include "engine/res/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/DataManager.h"
#include "level/GoalPicture.h"
#include "level/PassLevel.h"
#include "level/RegisterLevelComponents.h"
#include "level/SpriteGirl.h"
#include "level/WolfUI.h"
#include "level/player_pandaCs.h"

namespace {

// Adds component registration and time stepping to the shared fixture. Tests build an object, step
// at least one frame where its start-up matters, and then read the playing animation as text.
class CharactersTest : public LevelTest {
 protected:
  void SetUp() override {
    // The base goes first because it resets the world and adds the resource roots; the component
    // types must be registered before a template that uses them is instantiated.
    LevelTest::SetUp();
    engine::RegisterEngineComponents();
    engine::RegisterAnimComponents();
    RegisterLevelComponents();
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::World::StepHeadless();
  }
  // Frames that cover `seconds` of the 60 fps clock, and one more.
  static void Seconds(double seconds) { Frames(int(seconds * 60) + 1); }
  engine::GameObject* Make(const char* prefab) {
    engine::GameObject* go = engine::Instantiate(engine::Resources::LoadTemplate(prefab));
    EXPECT_NE(go, nullptr);
    return go;
  }
  // Gives track 0 as the animation name plus "loop" or "once", or "none" for an empty track, so
  // one string comparison checks both. The object must carry a Skeleton.
  static std::string Playing(engine::GameObject* go) {
    engine::TrackEntry* e = go->GetComponent<engine::Skeleton>()->GetCurrent(0);
    return e ? e->animationName() + (e->loop() ? " loop" : " once") : "none";
  }
};

// ---- the skeletons
// -------------------------------------------------------------------------------

TEST_F(CharactersTest, TheClipsHoldTheNamedAnimationsAndTheirPictures) {
  // The names are those the tests below expect to see playing, so a renamed animation fails here
  // with its own message.
  const std::pair<const char*, std::vector<const char*>> skeletons[] = {
      {"Anim/Skeletons/Girl", {"static", "happy_generate", "happy_loop", "sad"}},
      {"Anim/Skeletons/Panda", {"add", "static"}},
  };
  for (const auto& [path, animations] : skeletons) {
    SCOPED_TRACE(path);
    std::shared_ptr<const engine::SkeletonData> data = engine::SkeletonData::Load(path);
    // A fatal check, since the code below dereferences the data.
    ASSERT_TRUE(data);
    for (const char* name : animations) {
      const engine::SkeletonAnimation* a = data->FindAnimation(name);
      ASSERT_NE(a, nullptr) << name;
      EXPECT_GT(a->durationUs, 0) << name;
    }
    ASSERT_NE(data->defaultSkin(), nullptr);
    for (const auto& slot : data->defaultSkin()->slots)
      for (const auto& [name, attachment] : slot) {
        // Every slot of the default skin is walked, and a picture that did not resolve is reported
        // by its path.
        EXPECT_TRUE(attachment.sprite) << attachment.spritePath;
        EXPECT_GT(attachment.width, 0) << name;
      }
  }
  // Loading both skeletons must also be silent; a warning alone fails the test.
  EXPECT_TRUE(engine::Log::TakeLines().empty());
}

// ---- the girl
// ------------------------------------------------------------------------------------

TEST_F(CharactersTest, TheGirlStandsIdleThenCheersWithoutEnd) {
  engine::GameObject* girl = Make("Prefabs/Level/Girl");
  Frames(1);
  ASSERT_EQ(SpriteGirl::Instance.get(), girl->GetComponent<SpriteGirl>());
  EXPECT_EQ(Playing(girl), "static loop");

  SpriteGirl::Instance->PlayAnimationForHappy_Wolf();
  EXPECT_EQ(Playing(girl), "happy_generate once");
  // 0.6 s is 36 frames plus one. By then the one-shot cheer has ended and handed over to the loop.
  Seconds(0.6);
  EXPECT_EQ(Playing(girl), "happy_loop loop");
  // Four samples 49 frames apart cover a little over three seconds, which catches a loop that
  // stops or falls back to idle.
  for (int loop = 0; loop < 4; ++loop) {
    Seconds(0.8);
    EXPECT_EQ(Playing(girl), "happy_loop loop");
  }
}

TEST_F(CharactersTest, TheGirlIsSadOnceThenIdleAndTheWinHandlerNoLongerFires) {
  engine::GameObject* girl = Make("Prefabs/Level/Girl");
  Frames(1);
  SpriteGirl::Instance->PlayAnimationForHappy_Wolf();
  // Three frames after the cheer begins, the losing animation replaces it. A completion handler
  // left over from the cheer would later switch the girl to "happy_loop".
  Frames(3);
  // Leaves the log empty, so the single line expected below can come from PlayLoseAn alone.
  engine::Log::Clear();
  SpriteGirl::Instance->PlayLoseAn(false);
  std::vector<std::string> lines = engine::Log::TakeLines();
  ASSERT_EQ(lines.size(), 1u);
  // rfind with position 0 is a starts-with test; the text after the prefix is left open. The flag
  // is printed as "False", with a capital.
  EXPECT_EQ(lines[0].rfind(" sprite PlayLoseAn   False    ", 0), 0u) << lines[0];
  EXPECT_EQ(Playing(girl), "sad once");
  Seconds(1.2);
  EXPECT_EQ(Playing(girl), "static loop");
  // Two more seconds give a late handler time to show itself.
  Seconds(2);
  EXPECT_EQ(Playing(girl), "static loop");

  SpriteGirl::Instance->PlayLoseAn(true);
  // at(0) throws when nothing was logged, which fails the test instead of reading past the end.
  EXPECT_NE(engine::Log::TakeLines().at(0).find("True"), std::string::npos);
}

TEST_F(CharactersTest, ALiveGirlKeepsInstanceAndTheNextSceneGirlTakesIt) {
  engine::GameObject* first = Make("Prefabs/Level/Girl");
  Frames(1);
  // The second girl starts while the first is alive. She must not take Instance, yet she still
  // plays her own idle animation.
  engine::GameObject* second = Make("Prefabs/Level/Girl");
  Frames(1);
  EXPECT_EQ(SpriteGirl::Instance.get(), first->GetComponent<SpriteGirl>());
  EXPECT_EQ(Playing(second), "static loop");

  engine::Destroy(first);
  engine::Destroy(second);
  // The frame lets the destruction take effect. Instance then reads empty by itself, and that is
  // the condition for the third girl to take it.
  Frames(1);
  EXPECT_FALSE(SpriteGirl::Instance);
  engine::GameObject* third = Make("Prefabs/Level/Girl");
  Frames(1);
  EXPECT_EQ(SpriteGirl::Instance.get(), third->GetComponent<SpriteGirl>());
}

// ---- the panda
// -----------------------------------------------------------------------------------

TEST_F(CharactersTest, ThePandaEntersOnceThenStandsIdle) {
  engine::GameObject* panda = Make("Prefabs/Level/Panda");
  Frames(1);
  EXPECT_EQ(Playing(panda), "add once");
  // After 31 frames, about 0.52 s, the entrance is still running; after 55 more, about 1.43 s in
  // total, it must have given way to idle.
  Frames(30);
  EXPECT_EQ(Playing(panda), "add once");
  Seconds(0.9);
  EXPECT_EQ(Playing(panda), "static loop");
  Seconds(5);
  EXPECT_EQ(Playing(panda), "static loop");
}

// ---- the boss bar
// --------------------------------------------------------------------------------

TEST_F(CharactersTest, TheBossBarStaysFullAndRaisesItsOrderForTheTutorial) {
  // The bar is put together by hand, and its references are assigned before the first frame, so
  // its start-up code finds them.
  engine::GameObject* bar = engine::GameObject::Create("WolfUI");
  engine::GameObject* holder = engine::GameObject::Create("wolfF", bar->transform());
  engine::Canvas* canvas = holder->AddComponent<engine::Canvas>();
  canvas->SetSortingOrder(2);
  engine::Image* fill =
      engine::GameObject::Create("blood", holder->transform())->AddComponent<engine::Image>();
  // A start value other than 1 shows that the component itself fills the bar.
  fill->SetFillAmount(0.3f);
  engine::Text* text =
      engine::GameObject::Create("text", holder->transform())->AddComponent<engine::Text>();
  WolfUI* ui = bar->AddComponent<WolfUI>();
  ui->_wolfF = holder;
  ui->wolfBlood = fill;
  ui->txtwolfBlood = text;
  std::vector<engine::SpriteRenderer*> slots;
  for (int i = 0; i < 4; ++i) {
    engine::GameObject* slot = engine::GameObject::Create("slot", bar->transform());
    slots.push_back(slot->AddComponent<engine::SpriteRenderer>());
    ui->lWolf.emplace_back(slot);
  }
  Frames(1);
  EXPECT_EQ(WolfUI::action.get(), ui);
  EXPECT_FLOAT_EQ(fill->fillAmount(), 1.0f);
  EXPECT_EQ(text->text(), "100%");
  // Two seconds later the bar is still full, so nothing drains it over time.
  Frames(120);
  EXPECT_FLOAT_EQ(fill->fillAmount(), 1.0f);

  // The canvas goes from 2 to 1001 and the slots to 1002. Restoring gives 2 and 3, so the slots
  // stay one step above the canvas in both states.
  ui->GuideEnhanceSprite();
  EXPECT_EQ(canvas->sortingOrder(), 1001);
  for (auto* r : slots) EXPECT_EQ(r->sortingOrder(), 1002);
  ui->GuideRestoreSprite();
  EXPECT_EQ(canvas->sortingOrder(), 2);
  for (auto* r : slots) EXPECT_EQ(r->sortingOrder(), 3);

  // Without its canvas holder only the slots change.
  ui->_wolfF = nullptr;
  ui->GuideEnhanceSprite();
  // The canvas object still exists; the component has merely lost its reference to it, so the
  // restored order 2 must stay.
  EXPECT_EQ(canvas->sortingOrder(), 2);
  EXPECT_EQ(slots[0]->sortingOrder(), 1002);
}

// ---- goal pictures and layers
// --------------------------------------------------------------------

GoalPicture::SpriteList Sprites(int n) {
  // Each entry is a separate sprite object, so comparing pointers tells which index was picked.
  GoalPicture::SpriteList list;
  for (int i = 0; i < n; ++i) list.push_back(std::make_shared<engine::Sprite>());
  return list;
}

TEST_F(CharactersTest, AGoalKeyGivesThePictureOfItsTableRow) {
  // The lists are long enough for every index asked for below. Table numbers start at 1 and list
  // indices at 0: "DG" with "specialtype" 2 gives special[1].
  const GoalPicture::SpriteList candy = Sprites(8), barrier = Sprites(6), ice = Sprites(3),
                                top = Sprites(10), special = Sprites(3);
  // Lists holds pointers to the vectors, so these must outlive the lookups.
  GoalPicture::Lists lists{&candy, &barrier, &ice, &top, &special};
  const DataManager& dm = data();
  // "DG" is a cake ("special" "Y", "specialtype" 2, "type" 7): the special list decides.
  EXPECT_EQ(GoalPicture::Sprite(dm, "DG", lists), special[1]);
  EXPECT_EQ(GoalPicture::Sprite(dm, "A", lists), candy[0]);
  EXPECT_EQ(GoalPicture::Sprite(dm, "G", lists), candy[7]);
  EXPECT_EQ(GoalPicture::Sprite(dm, "CO1", lists), barrier[4]);
  EXPECT_EQ(GoalPicture::Sprite(dm, "A_1_1", lists), ice[0]);
  EXPECT_EQ(GoalPicture::Sprite(dm, "A_2_1", lists), ice[2]);
  EXPECT_EQ(GoalPicture::Sprite(dm, "I", lists), top[2]);
  EXPECT_EQ(GoalPicture::Sprite(dm, "SZ1", lists), top[8]);
  // A key of no table has no picture, silently.
  EXPECT_EQ(GoalPicture::Sprite(dm, "nothing", lists), nullptr);
  // Covers all the lookups above, the unknown key included.
  EXPECT_TRUE(engine::Log::TakeLines().empty());
}

TEST_F(CharactersTest, APictureNumberOutsideItsListOrNotANumberGivesNoneAndOneError) {
  const GoalPicture::SpriteList candy = Sprites(6), none;
  // Three ways for a list to fall short: too few entries, no entries, and a null list pointer.
  GoalPicture::Lists lists{&candy, &none, nullptr, &none, &none};
  const DataManager& dm = data();
  // Each key goes with a piece of text its error must contain: the name of the list, or the bad
  // value in quotes.
  const std::pair<const char*, const char*> cases[] = {
      {"FM", "CandySprite"},     // type 41 of 6
      {"PDB", "BarrierSprite"},  // empty list
      {"A_1_1", "IceSprite"},    // no list
      {"DG", "lSpecialSprite"},  // empty list
      {"BAD", "\"x\""},          // "type" is not a number
  };
  for (const auto& [key, fragment] : cases) {
    // Cleared for each key, so exactly one entry must belong to this lookup.
    engine::Log::Clear();
    EXPECT_EQ(GoalPicture::Sprite(dm, key, lists), nullptr) << key;
    std::vector<engine::LogLine> lines = engine::Log::TakeEntries();
    // Fatal, because lines[0] is read next; it ends the whole test and not just this case.
    ASSERT_EQ(lines.size(), 1u) << key;
    EXPECT_EQ(lines[0].level, engine::LogLevel::Error);
    EXPECT_NE(lines[0].text.find(key), std::string::npos) << lines[0].text;
    EXPECT_NE(lines[0].text.find(fragment), std::string::npos) << lines[0].text;
  }
}

TEST_F(CharactersTest, AGoalKeyGivesTheLayerOfItsTable) {
  const DataManager& dm = data();
  EXPECT_EQ(GoalPicture::TargetObjType(dm, "A"), ObjType::CANDY);
  EXPECT_EQ(GoalPicture::TargetObjType(dm, "CO1"), ObjType::BARRIER);
  // The layer numbers differ from the table order: Ice is 4, GameTop 3.
  EXPECT_EQ(GoalPicture::TargetObjType(dm, "A_1_1"), ObjType::ICE);
  // The cast pins the number itself, so reordering the enum fails here even though the names still
  // match.
  EXPECT_EQ(int(GoalPicture::TargetObjType(dm, "A_1_1")), 4);
  EXPECT_EQ(GoalPicture::TargetObjType(dm, "Z"), ObjType::TOP);
  EXPECT_EQ(int(GoalPicture::TargetObjType(dm, "Z")), 3);
  EXPECT_EQ(GoalPicture::TargetObjType(dm, "nothing"), ObjType::NONE);
}

TEST_F(CharactersTest, TheRulesObjectAnswersWithTheBoardsPictureLists) {
  // No frame is stepped before the check, so the component must register itself in action while it
  // is being added.
  PassLevel* rules = engine::GameObject::Create("PassLevel")->AddComponent<PassLevel>();
  EXPECT_EQ(PassLevel::action.get(), rules);
  EXPECT_EQ(rules->getTargetObjType("CO1"), ObjType::BARRIER);
  // The piece pictures come from the sprite list "Lists/CandySprite" of the build.
  std::shared_ptr<engine::Sprite> a = engine::Resources::TryLoadSprite("Img/Candy/A");
  // Without this check two null pointers would compare equal and the next line would pass.
  ASSERT_TRUE(a);
  EXPECT_EQ(rules->getNewSprite("A"), a);
  // Filled after the component exists, so getNewSprite has to read the list at the time of the
  // call.
  rules->lSpecialSprite = Sprites(2);
  EXPECT_EQ(rules->getNewSprite("DG"), rules->lSpecialSprite[1]);
}

}  // namespace
