// The booster-unlock, lose, exit and quit panels on their generated bindings: opened through
// the stack they bind their nodes and wire their buttons; the booster-unlock panel unlocks its
// booster's HUD button, the lose panel marks the loss and its close button leaves for the map
// in place of the generated close, and the exit and quit confirmations leave by one step.
// (The start banner, the level-complete splash and the pause panel have files of their own.)
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LevelPanelTest.h"
#include "engine/app/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/res/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "foundation/DataManager.h"
#include "foundation/GameController.h"
#include "hud/GamePanelUI.h"
#include "level/LevelManager.h"
#include "level/PassLevel.h"
#include "level_panels/ExitPanel.h"
#include "level_panels/GameQuitPanel.h"
#include "level_panels/LosePanel.h"
#include "level_panels/UnlookPanel.h"
#include "ui/BtnAnimationBase.h"

namespace {

// The component T on the node at `path` below a panel (null when there is none).
template <typename T>
T* At(BasePanel* panel, const char* path) {
  engine::Transform* t = panel->transform()->Find(path);
  return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

// A tap on the centre of the node at `path` below a panel, placed on the screen by the
// panel's canvas (laid out first, so that the node's world position is its place on screen).
void TapNode(BasePanel* panel, const char* path) {
  engine::Transform* t = panel->transform()->Find(path);
  ASSERT_NE(t, nullptr) << path;
  engine::Canvas* canvas = panel->GetComponentInParent<engine::Canvas>();
  ASSERT_NE(canvas, nullptr);
  canvas->rootCanvas()->UpdateRootLayout();
  const engine::Vector3 world = t->position();
  const engine::Vector2 at = canvas->rootCanvas()->WorldToScreen({world.x, world.y});
  engine::Input::FeedPointerDown(at.x, at.y);
  LevelPanelTest::Step();
  engine::Input::FeedPointerUp(at.x, at.y);
  LevelPanelTest::Step();
}

// ---- bindings
// ------------------------------------------------------------------------------------

// Every button of the four panels carries one press animation of its kind, added by the
// binding, with the panel's handler as its action.
TEST_F(LevelPanelTest, ThePanelsBindTheirNodesAndWireEveryButtonWithItsKind) {
  struct Wired {
    const char* path;
    BtnType kind;
  };
  struct Case {
    UIPanelType type;
    std::vector<Wired> buttons;
  };
  const Case cases[] = {
      {UIPanelType::GameQuit,
       {{"bgImage/QuitButton", BtnType::NONE},
        {"bgImage/keepButton", BtnType::NONE},
        {"bgImage/S_CloseButton", BtnType::STATIC}}},
      {UIPanelType::Exit,
       {{"bg_ft/S_Close_Button", BtnType::STATIC},
        {"Continue_Button", BtnType::NONE},
        {"Sure_Button", BtnType::NONE}}},
      {UIPanelType::Lose,
       {{"bg_ft/Retryt_Button", BtnType::NONE},
        {"bg_ft/S_CloseButton", BtnType::STATIC},
        {"bg_ft/Retryt_Button2", BtnType::NONE},
        {"bg_ft/RestreBtn", BtnType::NONE}}},
      {UIPanelType::Unlook, {{"Panel/S_ClaimButton", BtnType::STATIC}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Name(c.type));
    engine::Log::Clear();
    Open(c.type);
    BasePanel* panel = Live<BasePanel>(c.type);
    ASSERT_NE(panel, nullptr) << ui().lastError;
    EXPECT_FALSE(engine::Log::Contains("UI error :"));
    for (const Wired& w : c.buttons) {
      SCOPED_TRACE(w.path);
      engine::Button* button = At<engine::Button>(panel, w.path);
      ASSERT_NE(button, nullptr);
      auto anims = button->gameObject()->GetComponents<BtnAnimationBase>();
      ASSERT_EQ(anims.size(), 1u);
      EXPECT_EQ(anims[0]->btnType, w.kind);
      EXPECT_TRUE(anims[0]->action);
    }
    ui().ClosePanel(false, false);
    StepFor(0.5);
  }
}

TEST_F(LevelPanelTest, GameQuitBindsEveryFieldOfItsRecordByNodePath) {
  Open(UIPanelType::GameQuit);
  GameQuitPanel* panel = GameQuitPanel::panel;
  ASSERT_TRUE(panel) << ui().lastError;
  EXPECT_EQ(Live<GameQuitPanel>(UIPanelType::GameQuit), panel);
  EXPECT_STREQ(GameQuitPanelBase::kTemplatePath, "Prefabs/UI/GameQuitPanel");
  const GameQuitPanelDetail& d = panel->detail;
  struct Field {
    const engine::Component* bound;
    const engine::Component* expected;
    const char* name;
  };
  const Field fields[] = {
      {d.bgImage_Image.get(), At<engine::Image>(panel, "bgImage"), "bgImage_Image"},
      {d.titleText_Text.get(), At<engine::Text>(panel, "bgImage/titleText"), "titleText_Text"},
      {d.titleText_Shadow.get(), At<engine::Shadow>(panel, "bgImage/titleText"),
       "titleText_Shadow"},
      {d.CenterText_Text.get(), At<engine::Text>(panel, "bgImage/CenterText"), "CenterText_Text"},
      {d.QuitButton_Image.get(), At<engine::Image>(panel, "bgImage/QuitButton"),
       "QuitButton_Image"},
      {d.QuitButton_Button.get(), At<engine::Button>(panel, "bgImage/QuitButton"),
       "QuitButton_Button"},
      {d.QuitText_Text.get(), At<engine::Text>(panel, "bgImage/QuitButton/QuitText"),
       "QuitText_Text"},
      {d.keepButton_Image.get(), At<engine::Image>(panel, "bgImage/keepButton"),
       "keepButton_Image"},
      {d.keepButton_Button.get(), At<engine::Button>(panel, "bgImage/keepButton"),
       "keepButton_Button"},
      {d.keepText_Text.get(), At<engine::Text>(panel, "bgImage/keepButton/keepText"),
       "keepText_Text"},
      {d.S_CloseButton_Image.get(), At<engine::Image>(panel, "bgImage/S_CloseButton"),
       "S_CloseButton_Image"},
      {d.S_CloseButton_Button.get(), At<engine::Button>(panel, "bgImage/S_CloseButton"),
       "S_CloseButton_Button"},
  };
  for (const Field& f : fields) {
    SCOPED_TRACE(f.name);
    ASSERT_NE(f.expected, nullptr);  // the template has the node and the component
    EXPECT_EQ(f.bound, f.expected);
  }
}

// The close button keeps the generated close; the quit button runs the panel's own quit and
// leaves the panel where it is.
TEST_F(LevelPanelTest, GameQuitButtonsQuitOrCloseWhenTapped) {
  Open(UIPanelType::GameQuit);
  GameQuitPanel* panel = GameQuitPanel::panel;
  ASSERT_TRUE(panel) << ui().lastError;
  StepFor(0.8);  // dropped in
  ASSERT_EQ(panel->phase(), BasePanel::Phase::Shown);

  TapNode(panel, "bgImage/QuitButton");
  StepFor(0.3);  // an ordinary button acts 0.2 s after the click
  EXPECT_TRUE(engine::App::quitRequested());
  EXPECT_EQ(ui().GetUICount(), 1);
  EXPECT_EQ(panel->phase(), BasePanel::Phase::Shown);

  TapNode(panel, "bgImage/S_CloseButton");
  Step();  // a STATIC button acts 0.01 s after the click
  EXPECT_EQ(ui().GetUICount(), 0);
  EXPECT_EQ(panel->phase(), BasePanel::Phase::Exiting);
  StepFor(1.0);
  EXPECT_FALSE(GameQuitPanel::panel);
}

TEST_F(LevelPanelTest, GameQuitKeepClosesWhenTapped) {
  Open(UIPanelType::GameQuit);
  GameQuitPanel* panel = GameQuitPanel::panel;
  ASSERT_TRUE(panel) << ui().lastError;
  StepFor(0.8);
  TapNode(panel, "bgImage/keepButton");
  StepFor(0.3);
  EXPECT_EQ(ui().GetUICount(), 0);
  EXPECT_EQ(panel->phase(), BasePanel::Phase::Exiting);
}

// ---- booster unlock
// -------------------------------------------------------------------------------

TEST_F(LevelPanelTest, UnlockClaimUnlocksTheBoosterOfFreeDropsIdOnTheHud) {
  GamePanelUI* hud = engine::GameObject::Create("GamePanelUI")->AddComponent<GamePanelUI>();
  auto button = [](const char* name) {
    auto* b = engine::GameObject::Create(name)->AddComponent<engine::Button>();
    b->SetInteractable(false);
    return b;
  };
  hud->Skill2_Btn = button("Skill2_Btn");
  hud->Skill4_Btn = button("Skill4_Btn");
  DataManager::Instance().FreeDropsID = 2;  // the shuffle: HUD button Skill4_Btn

  Open(UIPanelType::Unlook);
  UnlookPanel* panel = UnlookPanel::panel;
  ASSERT_TRUE(panel) << ui().lastError;
  EXPECT_EQ(panel->index, 2);
  ASSERT_TRUE(panel->detail.SkillImg_Image);
  EXPECT_EQ(panel->detail.SkillImg_Image.get(), At<engine::Image>(panel, "Panel/SkillImg"));
  // The icon and Claim show at the gift box's "use" event.
  EXPECT_FALSE(panel->detail.S_ClaimButton_Button->gameObject()->activeSelf());
  StepFor(1.0);
  EXPECT_TRUE(panel->detail.S_ClaimButton_Button->gameObject()->activeSelf());
  EXPECT_EQ(panel->detail.SkillImg_Image->sprite(),
            engine::Resources::TryLoadSprite("Img/ShowIcon/boosters_icon_2"));

  panel->OnS_ClaimButton();
  EXPECT_TRUE(hud->Skill4_Btn->interactable());
  EXPECT_FALSE(hud->Skill2_Btn->interactable());
  EXPECT_EQ(panel->phase(), BasePanel::Phase::Exiting);
}

// ---- lose panel
// -----------------------------------------------------------------------------------

TEST_F(LevelPanelTest, LosePanelMarksTheLevelLostWhenItOpens) {
  EXPECT_FALSE(PassLevel::isLoseFlag);
  Open(UIPanelType::Lose);
  ASSERT_TRUE(LosePanel::panel) << ui().lastError;
  EXPECT_TRUE(PassLevel::isLoseFlag);
}

TEST_F(LevelPanelTest, LoseRetryAndCloseSetTheReplayRequest) {
  struct Case {
    int level;
    bool close;
    bool replayRequest;  // back to the map with bReplay and iReplay
  };
  for (const Case c : {Case{1, false, false}, Case{2, false, false}, Case{3, false, true},
                       Case{2, true, true}, Case{40, true, true}}) {
    SCOPED_TRACE("level " + std::to_string(c.level) + (c.close ? " close" : " retry"));
    DataManager::ResetInstanceForTests();
    DataManager::isreplay = false;
    DataManager::iSelectNowLv = c.level;
    LevelManager::Instance().iLevelIndex = c.level == 1 ? 0 : c.level;  // level 1: not yet set
    LosePanel* panel = engine::GameObject::Create("Lose")->AddComponent<LosePanel>();
    if (c.close) {
      panel->OnS_CloseButton();
    } else {
      panel->OnRetryt_Button();
      StepFor(0.25);  // the retry runs after the button's own wait
    }
    DataManager& dm = DataManager::Instance();
    EXPECT_TRUE(DataManager::isreplay);
    EXPECT_EQ(dm.bReplay, c.replayRequest);
    if (c.replayRequest) {
      EXPECT_EQ(dm.iReplay, LevelManager::Instance().iLevelIndex);
      EXPECT_EQ(dm.ChangeSceneType, EnumSceneType::LevelScene);
    } else {
      EXPECT_EQ(LevelManager::Instance().iLevelIndex, c.level);
      EXPECT_EQ(dm.ChangeSceneType, EnumSceneType::GameScene);
    }
  }
}

// The close button is overridden: it leaves for the map with a replay request, where the
// generated close would only pop the panel.
TEST_F(LevelPanelTest, LoseCloseButtonLeavesForTheMapWhenTapped) {
  // Not the first loss ever, whose hint mask takes the first tap.
  DataManager::Instance().SaveDBKey("DB_ReteryTime", 1);
  DataManager::iSelectNowLv = 5;
  LevelManager::Instance().iLevelIndex = 5;
  Open(UIPanelType::Lose);
  LosePanel* panel = LosePanel::panel;
  ASSERT_TRUE(panel) << ui().lastError;
  StepFor(0.8);
  TapNode(panel, "bg_ft/S_CloseButton");
  Step();
  DataManager& dm = DataManager::Instance();
  EXPECT_TRUE(DataManager::isreplay);
  EXPECT_TRUE(dm.bReplay);
  EXPECT_EQ(dm.iReplay, 5);
  EXPECT_EQ(dm.ChangeSceneType, EnumSceneType::LevelScene);
}

// ---- exit and quit
// -------------------------------------------------------------------------------

TEST_F(LevelPanelTest, ExitConfirmQuitsFromTheTitleAndTheStartScene) {
  for (EnumSceneType scene : {EnumSceneType::None, EnumSceneType::MainScene}) {
    DataManager::Instance().ChangeSceneType = scene;
    ExitPanel* panel = engine::GameObject::Create("Exit")->AddComponent<ExitPanel>();
    panel->OnSure_Button();
    EXPECT_TRUE(engine::App::quitRequested());
    EXPECT_EQ(DataManager::Instance().ChangeSceneType, scene);
  }
}

TEST_F(LevelPanelTest, ExitConfirmLeavesAMapOrALevelByOneStep) {
  struct Case {
    EnumSceneType from, to;
  };
  for (const Case c : {Case{EnumSceneType::LevelScene, EnumSceneType::MainScene},
                       Case{EnumSceneType::GameScene, EnumSceneType::LevelScene},
                       Case{EnumSceneType::LevelEditor, EnumSceneType::LevelScene}}) {
    SCOPED_TRACE(int(c.from));
    DataManager::Instance().ChangeSceneType = c.from;
    ExitPanel* panel = engine::GameObject::Create("Exit")->AddComponent<ExitPanel>();
    panel->OnSure_Button();
    EXPECT_EQ(DataManager::Instance().ChangeSceneType, c.to);
  }
}

TEST_F(LevelPanelTest, ExitConfirmEndsTheFirstLaunchFunnelStepAndAPendingReplay) {
  GameController* gc = engine::GameObject::Create("GameController")->AddComponent<GameController>();
  ASSERT_EQ(GameController::Instance.get(), gc);
  DataManager& dm = DataManager::Instance();
  dm.ChangeSceneType = EnumSceneType::GameScene;
  dm.bOpenReplay = true;
  gc->launchType = 1;
  ExitPanel* panel = engine::GameObject::Create("Exit")->AddComponent<ExitPanel>();
  panel->OnSure_Button();
  EXPECT_EQ(gc->launchType, 3);
  EXPECT_FALSE(dm.bOpenReplay);

  gc->launchType = 2;  // only the first launch's step changes
  dm.ChangeSceneType = EnumSceneType::GameScene;
  panel->OnSure_Button();
  EXPECT_EQ(gc->launchType, 2);
}

TEST_F(LevelPanelTest, ExitContinueAndCloseOnlyCloseThePanel) {
  for (int which = 0; which < 2; ++which) {
    Open(UIPanelType::Exit);
    ASSERT_TRUE(ExitPanel::panel) << ui().lastError;
    ExitPanel* panel = ExitPanel::panel;
    const EnumSceneType before = DataManager::Instance().ChangeSceneType;
    if (which == 0)
      panel->OnContinue_Button();
    else
      panel->OnS_Close_Button();
    EXPECT_EQ(panel->phase(), BasePanel::Phase::Exiting);
    EXPECT_EQ(DataManager::Instance().ChangeSceneType, before);
    StepFor(1.0);
    EXPECT_FALSE(ExitPanel::panel);
  }
}

TEST_F(LevelPanelTest, GameQuitKeepAndCloseCloseAndQuitEndsTheApp) {
  for (int which = 0; which < 2; ++which) {
    Open(UIPanelType::GameQuit);
    ASSERT_TRUE(GameQuitPanel::panel) << ui().lastError;
    GameQuitPanel* panel = GameQuitPanel::panel;
    if (which == 0)
      panel->OnkeepButton();
    else
      panel->OnS_CloseButton();
    EXPECT_EQ(panel->phase(), BasePanel::Phase::Exiting);
    StepFor(1.0);
    EXPECT_FALSE(GameQuitPanel::panel);
    EXPECT_EQ(ui().GetUICount(), 0);
  }
  Open(UIPanelType::GameQuit);
  GameQuitPanel::panel->OnQuitButton();
  EXPECT_TRUE(engine::App::quitRequested());
}

}  // namespace
