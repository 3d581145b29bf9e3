// GameController: the picture lists and templates it holds, what it logs for those not made
// yet, the booster inventory text and the pay wait screen.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/res/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "widgets_fixture.h"

namespace {

using engine::GameObject;

// Loads each list a second time by its resource name and compares it with the controller's field.
// A name without a built list must give an empty field, so the test holds while art is still being
// added.
TEST_F(WidgetsTest, TheListsComeFromTheBuiltSpriteLists) {
  GameController* gc = NewController();
  ASSERT_EQ(GameController::Instance.get(), gc);
  struct Case {
    const char* name;
    // A reference to the controller's own list, so no list is copied and the controller must
    // outlive the cases.
    const GameController::SpriteList& list;
  } cases[] = {{"CandySprite", gc->CandySprite},
               {"SpecialCandySprite", gc->SpecialCandySprite},
               {"Skill_H", gc->Skill_H},
               {"Skill_V", gc->Skill_V},
               {"Skill_L", gc->Skill_L},
               {"Skill_T", gc->Skill_T},
               {"Skill_SL", gc->Skill_SL},
               {"Skill_ST", gc->Skill_ST},
               {"CellSprite", gc->CellSprite},
               {"TopSprite", gc->TopSprite},
               {"BarrierSprite", gc->BarrierSprite},
               {"IceSprite", gc->IceSprite},
               {"IceSpriteSkill2", gc->IceSpriteSkill2},
               {"MapBtnType1", gc->MapBtnType1},
               {"MapBtnType2", gc->MapBtnType2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto built = engine::Resources::TryLoadSprites(std::string("Lists/") + c.name);
    if (!built) {
      EXPECT_TRUE(c.list.empty());  // not drawn yet
      continue;
    }
    // Stops the test on a length mismatch, since the loop below indexes both lists by the same i.
    ASSERT_EQ(c.list.size(), built->size());
    for (size_t i = 0; i < c.list.size(); ++i) EXPECT_EQ(c.list[i], (*built)[i]) << i;
  }
  // The colours are the first six pieces; the two cell tones are two pictures.
  ASSERT_GE(gc->CandySprite.size(), 6u);
  ASSERT_EQ(gc->CellSprite.size(), 2u);
  EXPECT_NE(gc->CellSprite[0], gc->CellSprite[1]);
  // This field is a single picture rather than a list, so it is compared with the first sprite of
  // its resource.
  if (auto g7 = engine::Resources::TryLoadSprites("Lists/Skil_G_7")) {
    EXPECT_EQ(gc->Skil_G_7, g7->front());
  }
  // The two overlays are made.
  EXPECT_TRUE(gc->ShortMessageCanvasObj);
  EXPECT_TRUE(gc->PayLoadingCanvasObj);
}

TEST_F(WidgetsTest, WhatIsNotMadeYetStaysEmptyAndIsLoggedInOneLine) {
  // Points the resources at a folder holding one template, jellyObj, so that everything else the
  // controller asks for is missing. The cache is cleared after the roots change, or sprites loaded
  // earlier could still be found. Both steps must come before the controller is made, and TearDown
  // restores the roots.
  std::filesystem::path root = temp() / "assets";
  std::filesystem::create_directories(root / "Prefabs/Board");
  std::ofstream(root / "Prefabs/Board/jellyObj.json") << R"({"name": "jelly"})";
  engine::Resources::SetRoots({root.string()});
  engine::Resources::ClearCache();
  engine::Log::Clear();
  GameController* gc = NewController();
  EXPECT_TRUE(gc->CandySprite.empty());
  EXPECT_FALSE(gc->Skil_G_7);
  EXPECT_FALSE(gc->ShortMessageCanvasObj);
  EXPECT_TRUE(gc->jellyObj);
  // Taking the lines also empties the log. The count of 2 at the end therefore covers just the two
  // failed overlay calls, one line each.
  std::vector<std::string> lines = engine::Log::TakeLines();
  ASSERT_EQ(lines.size(), 1u);
  for (const char* name :
       {"Lists/CandySprite", "Lists/Skil_G_7", "Lists/MapBtnType1", "Prefabs/Board/CandyMachine",
        "Prefabs/Effects/par_door_out", "Prefabs/Widgets/ShortMessageCanvas"})
    EXPECT_NE(lines[0].find(name), std::string::npos) << name << " in " << lines[0];
  EXPECT_EQ(lines[0].find("jellyObj"), std::string::npos) << lines[0];

  // Without their templates the overlays show nothing and say why.
  EXPECT_EQ(gc->ShowToast("x"), nullptr);
  EXPECT_EQ(gc->ShowPayLoading(), nullptr);
  // The flag must stay false when no overlay could be made, or the game would believe a wait
  // screen is up.
  EXPECT_FALSE(DataManager::Instance().payLoadingShow);
  EXPECT_EQ(engine::Log::TakeLines().size(), 2u);
}

TEST_F(WidgetsTest, ACopyLoadsNothingAndLeavesTheSurvivorAlone) {
  GameController* first = NewController();
  // A mark on the first controller: if the copy replaced or reset it, the 2 would be lost.
  first->launchType = 2;
  engine::Log::Clear();
  engine::Ref<GameObject> copyObj = GameObject::Create("GameController");
  GameController* copy = copyObj->AddComponent<GameController>();
  // The copy is inspected before the frame is stepped, because it is destroyed during that frame
  // and the plain pointer is of no use afterwards. The Ref then reads as empty, which shows that
  // it went.
  EXPECT_TRUE(copy->CandySprite.empty());
  EXPECT_FALSE(copy->ShortMessageCanvasObj);
  EXPECT_TRUE(engine::Log::TakeLines().empty());
  Step();
  EXPECT_FALSE(copyObj);
  EXPECT_EQ(GameController::Instance.get(), first);
  EXPECT_EQ(first->launchType, 2);
  EXPECT_FALSE(first->CandySprite.empty());
}

TEST_F(WidgetsTest, GetSkillCountListsTheEightBoostersFromTheStore) {
  GameController* gc = NewController();
  // The format is id#count, joined by a bar, in id order. With an empty store each count is 0.
  EXPECT_EQ(gc->GetSkillCount(), "1#0|2#0|3#0|4#0|5#0|6#0|7#0|8#0");
  DataManager& dm = DataManager::Instance();
  // Each key feeds one fixed id: spoon is 1, xipai 2, brush 3, dropper 4 and play3 8. Saving 12
  // under skill_xipai thus turns 2#0 into 2#12 and leaves its neighbours alone.
  dm.SaveDBKey("skill_spoon", 3);
  dm.SaveDBKey("skill_xipai", 12);
  dm.SaveDBKey("skill_dropper", 4);
  dm.SaveDBKey("skill_play3", 1);
  EXPECT_EQ(gc->GetSkillCount(), "1#3|2#12|3#0|4#4|5#0|6#0|7#0|8#1");
  dm.SaveDBKey("skill_brush", -2);  // read at the call, written as it stands
  EXPECT_EQ(gc->GetSkillCount(), "1#3|2#12|3#-2|4#4|5#0|6#0|7#0|8#1");
}

TEST_F(WidgetsTest, ThePayWaitScreenCoversTheScreenUntilTheRoadRemovesIt) {
  GameController* gc = NewController();
  EXPECT_FALSE(DataManager::Instance().payLoadingShow);
  // Held as a Ref, so the later checks can ask whether the overlay still exists without touching a
  // destroyed object.
  engine::Ref<GameObject> overlay = gc->ShowPayLoading();
  ASSERT_TRUE(overlay);
  EXPECT_TRUE(DataManager::Instance().payLoadingShow);
  ASSERT_TRUE(overlay->GetComponent<engine::Canvas>());
  GameObject* mask = overlay->transform()->Find("Mask")->gameObject();
  EXPECT_TRUE(mask->GetComponent<engine::Image>()->raycastTarget());  // blocks taps
  EXPECT_TRUE(overlay->transform()->Find("loading"));
  StepSeconds(10);
  EXPECT_TRUE(overlay);  // it does not leave by itself
  // It belongs to the scene: a scene change takes it.
  engine::Scenes::Register("WidgetsEmpty", [] {});
  engine::Scenes::Load("WidgetsEmpty");
  Step();
  EXPECT_FALSE(overlay);
  // The controller outlives the scene change that took the overlay, so the two have different
  // lifetimes.
  EXPECT_TRUE(GameController::Instance);
}

}  // namespace
