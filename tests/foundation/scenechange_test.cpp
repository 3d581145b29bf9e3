// Scene changes after start-up: ChangeScene's steps in their order (overlay with a hint, pop-ups
// closed, the target remembered, the loading scene), the loading scene's 0.1 s and its hint,
// when the overlay hides and which music starts for each target, the hint draws, the failures,
// the map's next-level button, and the first load that goes straight to its target.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "FoundationTest.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/res/Resources.h"
#include "engine/services/Random.h"
#include "engine/services/System.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/DataManager.h"
#include "foundation/LoadingScene.h"
#include "foundation/LoadingSceneUI.h"
#include "foundation/MusicController.h"
#include "foundation/SceneManager.h"
#include "foundation/SceneUi.h"
#include "foundation/SoundController.h"
#include "foundation/StartScene.h"
#include "foundation/UserManager.h"
#include "level/LevelManager.h"
#include "level_panels/PlayPanel.h"
#include "level_panels/RegisterLevelPanelComponents.h"
#include "map/MapBtn.h"
#include "map/MapController.h"
#include "ui/BaseUI.h"
#include "ui/BaseUIAnimation.h"
#include "ui/UIManager.h"

using engine::GameObject;
using engine::Ref;
using Strings = std::vector<std::string>;

namespace {

// A pop-up that is open when the scene changes.
class OpenPopup : public BaseUI {
 public:
  // Matches the key under which the test enters this pop-up in dicOpenUIs.
  EnumUIType GetUIType() const override { return EnumUIType::SettingUI; }
};

// Runs whole frames of 1/60 s, the unit behind the frame counts in these tests.
void Step(int frames = 1) {
  for (int i = 0; i < frames; ++i) engine::World::StepHeadless();
}

std::string Active() {
  return engine::Scenes::activeSceneName();
}

// The persistent overlay as the start scene builds it.
LoadingSceneUI* BuildOverlay() {
  GameObject* go = GameObject::CreateWith<engine::RectTransform>("LoadingSceneUI");
  // The object stays inactive until its references are set, so it becomes active fully wired.
  go->SetActive(false);
  go->AddComponent<engine::Canvas>()->SetSortingOrder(10000);
  auto* ui = go->AddComponent<LoadingSceneUI>();
  // The overlay must outlive the scene that builds it, since the tests still read it after two
  // scene switches.
  ui->isForEver = true;
  // OverlayShown finds the picture and the heading by these constant names, so both must be direct
  // children of the overlay.
  engine::Image* img =
      scene_ui::MakeStretchedImage(LoadingSceneUI::kLoadingImg, go->transform(), nullptr);
  ui->explain_ImgObj = img->gameObject();
  engine::Text* heading = scene_ui::MakeText(LoadingSceneUI::kLoadingText, go->transform(), "", 44,
                                             {640, 80}, {0, -420}, engine::Color::white());
  ui->LOADINGTEXT = heading;
  // The hint is a child of the heading, so switching the heading off hides it too.
  ui->LOADINGTEXT_X = scene_ui::MakeText("LOADINGTEXT_X", heading->transform(), "", 28, {640, 160},
                                         {0, -100}, engine::Color::white());
  go->SetActive(true);
  return ui;
}

// Builds a small Home scene with the music, sound and overlay objects that a scene change works
// on, then lets each test start the change and step frames. DataManager's statics and the
// singletons outlive a test, so they are reset on both sides of it.
class SceneChangeTest : public FoundationTest {
 protected:
  void SetUp() override {
    FoundationTest::SetUp();
    engine::TweenManager::Reset();
    UIManager::ResetInstanceForTests();
    // A fixed seed makes the random draws repeat from run to run.
    engine::Random::Seed(11);
    DataManager& dm = DataManager::Instance();
    dm.dDataLanguage =
        ConfigTable::Parse(engine::Resources::LoadText("Data/Language"), "Data/Language");
    DataManager::Language = "English";
    DataManager::LoadingSceneImageIndex = 0;
    DataManager::bClick = true;
    LoadingScene::Register();
    MapController::Register();
    for (const char* name : {"GameScene", "MainScene", "LevelEditor"})
      engine::Scenes::Register(name, [name] { GameObject::Create(std::string(name) + "Root"); });
    // The builder writes to this fixture's members, so Home may be loaded only while the fixture
    // is alive.
    engine::Scenes::Register("Home", [this] {
      music_ = GameObject::Create("MusicController")->AddComponent<MusicController>();
      GameObject::Create("SoundController")->AddComponent<SoundController>();
      GameObject::Create("BaseUIAnimation")->AddComponent<BaseUIAnimation>();
      overlay_ = BuildOverlay();
    });
    SceneManager::Instance().InitSceneInfo();
    ASSERT_TRUE(engine::Scenes::LoadImmediately("Home"));
    Step();
    // Drops what played while Home came up; later reads then hold only the plays of the change
    // under test.
    engine::Audio::TakePlays();
  }
  void TearDown() override {
    engine::World::Reset();
    engine::TweenManager::Reset();
    UIManager::ResetInstanceForTests();
    engine::Audio::TakePlays();
    DataManager::LoadingSceneImageIndex = 0;
    DataManager::bClick = true;
    FoundationTest::TearDown();
  }

  // Looks at the own active flags of the picture and the heading, not at the root object. Both
  // must be on to count as shown.
  bool OverlayShown() const {
    for (const char* child : {LoadingSceneUI::kLoadingImg, LoadingSceneUI::kLoadingText}) {
      GameObject* go = overlay_->transform()->Find(child)->gameObject();
      if (!go->activeSelf()) return false;
    }
    return true;
  }
  static std::string HintText(int index) {
    // Picture indices start at 0 and table keys at 1: index 2 reads "LOADINGTEXT3".
    return DataManager::Instance().LanguageText("LOADINGTEXT" + std::to_string(index + 1));
  }
  // Reading empties the record, so each call returns only the clips started since the call before.
  static Strings Clips() {
    Strings out;
    for (const engine::PlayRecord& p : engine::Audio::TakePlays()) out.push_back(p.clip);
    return out;
  }
  // Steps until the active scene is `name`; returns the frames run (-1: never within `limit`).
  int StepUntilActive(const std::string& name, int limit = 120) {
    // A frame runs before the first check, so success is at least 1 and callers can test for a
    // result above 0. The default limit is two seconds of game time.
    for (int i = 1; i <= limit; ++i) {
      Step();
      if (Active() == name) return i;
    }
    return -1;
  }

  Ref<MusicController> music_;
  Ref<LoadingSceneUI> overlay_;
};

TEST_F(SceneChangeTest, ChangeSceneRunsItsStepsInOrderAndTheLevelComesAfterATenthOfASecond) {
  GameObject* popupObj = GameObject::Create("SettingUI");
  OpenPopup* popup = popupObj->AddComponent<OpenPopup>();
  // Entered by hand in the table of open pop-ups, which is where ChangeScene has to find it.
  UIManager::Instance().dicOpenUIs[EnumUIType::SettingUI] = popupObj;
  ASSERT_FALSE(OverlayShown());

  SceneManager::Instance().ChangeScene(EnumSceneType::GameScene);
  // 1. The overlay shows a new hint and mutes the music.
  EXPECT_TRUE(OverlayShown());
  const int hint = DataManager::LoadingSceneImageIndex;
  EXPECT_NE(hint, 0);  // the first draw of a run never picks the first picture
  EXPECT_EQ(overlay_->iLastR, hint);
  // Checked before the hint is used as an index into this list.
  ASSERT_EQ(overlay_->LLoadingImg.size(), 5u);
  EXPECT_EQ(overlay_->explain_ImgObj->GetComponent<engine::Image>()->sprite(),
            overlay_->LLoadingImg[size_t(hint)]);
  EXPECT_EQ(overlay_->LOADINGTEXT->text(), DataManager::Instance().LanguageText("LOADINGTEXT"));
  EXPECT_EQ(overlay_->LOADINGTEXT_X->text(), HintText(hint));
  EXPECT_TRUE(music_->audiosource->mute());
  // 2. Every pop-up closes. 3. The target is remembered. 4. The current scene stays this frame.
  EXPECT_EQ(popup->State(), EnumObjectState::Closing);
  // The table is emptied at once, while the pop-up itself is still in its closing state.
  EXPECT_TRUE(UIManager::Instance().dicOpenUIs.empty());
  EXPECT_EQ(DataManager::Instance().ChangeSceneType, EnumSceneType::GameScene);
  EXPECT_EQ(Active(), "Home");

  Step();
  ASSERT_EQ(Active(), kLoadingSceneName);
  Step();
  // On its first frame the loading scene shows the overlay's hint.
  GameObject* hintLabel = GameObject::Find("LoadingCanvas/LOADINGTEXT_X");
  ASSERT_NE(hintLabel, nullptr);
  // Overlay and loading scene have to agree on the index, or the player would see the hint change
  // halfway through.
  EXPECT_EQ(hintLabel->GetComponent<engine::Text>()->text(), HintText(hint));
  auto* script = GameObject::Find("LoadingScene")->GetComponent<LoadingScene>();
  EXPECT_EQ(script->explain_ImgObj->GetComponent<engine::Image>()->sprite(),
            script->LLoadingImg.at(size_t(hint)));

  // 0.1 s later the level loads; the overlay hides in that frame and the level track starts.
  for (int i = 0; i < 30 && Active() == kLoadingSceneName; ++i) {
    EXPECT_TRUE(OverlayShown());
    // This read also empties the record, so the clip found after the loop started in the frame in
    // which the level arrived.
    EXPECT_TRUE(Clips().empty());
    Step();
  }
  ASSERT_EQ(Active(), "GameScene");
  // The loading scene started on the frame after the switch (3) and waited 0.1 s.
  EXPECT_NEAR(engine::Time::time(), 3.0 / 60 + 0.1, 1e-4);
  EXPECT_FALSE(OverlayShown());
  Strings clips = Clips();
  ASSERT_EQ(clips.size(), 1u);
  // Either level track is accepted; what matters is that exactly one starts.
  EXPECT_TRUE(clips[0] == "Audio/music/bg_level1" || clips[0] == "Audio/music/bg_level2")
      << clips[0];
  EXPECT_FALSE(music_->audiosource->mute());
  // Hiding drew again: the next draw must avoid another index.
  EXPECT_NE(overlay_->iLastR, hint);
}

TEST_F(SceneChangeTest, TheMapKeepsTheOverlayUpUntilItsPagesAreIn) {
  SceneManager::Instance().ChangeScene(EnumSceneType::LevelScene);
  ASSERT_GT(StepUntilActive("LevelScene"), 0);
  // Unlike a level, the map is already the active scene while the overlay is still up and no music
  // has started.
  EXPECT_TRUE(OverlayShown());
  EXPECT_TRUE(Clips().empty());
  ASSERT_TRUE(MapController::controller);
  int frames = 0;
  while (OverlayShown() && frames < 30) {
    Step();
    ++frames;
  }
  EXPECT_FALSE(OverlayShown());
  // 0.1 s is 6 frames, and about one more passes around it; 6 to 8 are accepted.
  EXPECT_NEAR(frames, 7, 1);  // the map's check every 0.1 s
  EXPECT_EQ(Clips(), Strings{"Audio/music/bg_map"});
  EXPECT_FALSE(music_->audiosource->mute());
}

struct MusicCase {
  EnumSceneType target;
  const char* scene;
  // The exact list of clips started by the change; empty means that no new track may start.
  Strings clips;
  // Defined as a friend inside the struct so that GoogleTest finds it; it shows the scene name for
  // a failing case.
  friend void PrintTo(const MusicCase& c, std::ostream* os) { *os << c.scene; }
};

class SceneMusicTest : public SceneChangeTest, public ::testing::WithParamInterface<MusicCase> {};

TEST_P(SceneMusicTest, TheTargetStartsItsMusicAndUnmutes) {
  const MusicCase& c = GetParam();
  SceneManager::Instance().ChangeScene(c.target);
  EXPECT_TRUE(music_->audiosource->mute());
  ASSERT_GT(StepUntilActive(c.scene), 0);
  // Ten frames outlast the map's delayed hiding, so one wait serves all targets.
  Step(10);
  EXPECT_FALSE(OverlayShown());
  EXPECT_EQ(Clips(), c.clips);
  EXPECT_FALSE(music_->audiosource->mute());
}

INSTANTIATE_TEST_SUITE_P(
    Targets, SceneMusicTest,
    ::testing::Values(MusicCase{EnumSceneType::MainScene, "MainScene", {"Audio/music/bg_title"}},
                      MusicCase{EnumSceneType::LevelScene, "LevelScene", {"Audio/music/bg_map"}},
                      // The editor keeps the track that plays; only the mute goes.
                      MusicCase{EnumSceneType::LevelEditor, "LevelEditor", {}}),
    [](const ::testing::TestParamInfo<MusicCase>& info) { return info.param.scene; });

TEST_F(SceneChangeTest, MusicSwitchedOffStaysMutedAfterTheChange) {
  music_->MusicOFF();
  // Separates the plays of the change from anything recorded while the music was switched off.
  engine::Audio::TakePlays();
  SceneManager::Instance().ChangeScene(EnumSceneType::MainScene);
  ASSERT_GT(StepUntilActive("MainScene"), 0);
  EXPECT_EQ(Clips(), Strings{"Audio/music/bg_title"});
  // The new track is started but stays silent: the end of a scene change lifts only its own mute,
  // not the player's setting.
  EXPECT_TRUE(music_->audiosource->mute());
}

TEST_F(SceneChangeTest, EachHintDrawDiffersFromTheOneBeforeAndTheFirstIsNeverTheFirstPicture) {
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    engine::Random::Seed(seed);
    // A last index of 0 is what keeps the first draw away from the first picture, and the local
    // variable starts at 0 to check just that.
    overlay_->iLastR = 0;  // a new run
    std::set<int> used;
    int last = 0;
    for (int i = 0; i < 60; ++i) {
      // Showing and hiding both draw a hint, so the two are alternated to check the rule across
      // them.
      if (i % 2 == 0)
        overlay_->ShowLoadingSceneUI();
      else
        overlay_->HideLoadingSceneUI();
      const int r = DataManager::LoadingSceneImageIndex;
      ASSERT_GE(r, 0);
      ASSERT_LT(r, 5);
      ASSERT_NE(r, last) << "seed " << seed << " draw " << i;
      last = r;
      used.insert(r);
    }
    // Avoiding the last index must not shut out a picture for good: 60 draws have to reach all
    // five.
    EXPECT_EQ(used.size(), 5u) << seed;
  }
}

TEST_F(SceneChangeTest, AnUnregisteredTargetStopsTheChangeInTheLoadingScene) {
  engine::Log::Clear();
  SceneManager::Instance().ChangeScene(EnumSceneType::StartGame);
  // Half a second is well beyond the 0.1 s wait, so a change that still went through would have
  // shown by now.
  Step(30);
  EXPECT_EQ(Active(), kLoadingSceneName);
  EXPECT_TRUE(engine::Log::Contains("This Scene is not register! ID: StartGame"));
  // Nothing hides the overlay when the target has no scene, so each target of ChangeScene needs
  // its registration.
  EXPECT_TRUE(OverlayShown());
}

TEST_F(SceneChangeTest, WithoutTheOverlayTheChangeStillWorksSilently) {
  // Destroyed at once, not at the end of the frame, so the static reference is already empty when
  // the change starts.
  engine::DestroyImmediate(overlay_->gameObject());
  ASSERT_FALSE(LoadingSceneUI::action);
  SceneManager::Instance().ChangeScene(EnumSceneType::LevelScene);
  ASSERT_GT(StepUntilActive("LevelScene"), 0);
  Step(20);
  // The map's track depends on the overlay: without it the scene arrives and no clip starts, even
  // after the usual delay.
  EXPECT_TRUE(Clips().empty());
  EXPECT_EQ(DataManager::Instance().ChangeSceneType, EnumSceneType::LevelScene);
}

TEST_F(SceneChangeTest, AnUnplayableLevelReturnsToTheMapThroughTheLoadingScene) {
  SceneManager::Instance().ChangeScene(EnumSceneType::GameScene);
  ASSERT_GT(StepUntilActive("GameScene"), 0);
  engine::Log::Clear();
  SceneManager::Instance().ReturnToMap("GameScene: level 12 cannot be loaded");
  EXPECT_TRUE(engine::Log::Contains("GameScene: level 12 cannot be loaded"));
  EXPECT_TRUE(OverlayShown());
  // The return takes the normal route, with the loading scene active one frame after the call.
  EXPECT_EQ(StepUntilActive(kLoadingSceneName), 1);
  EXPECT_GT(StepUntilActive("LevelScene"), 0);
}

TEST_F(SceneChangeTest, TheMapsNextLevelButtonLeadsIntoTheLevel) {
  RegisterLevelPanelComponents();  // the pre-level panel
  DataManager& dm = DataManager::Instance();
  // The map and the level's panel take their data from these tables, so they are filled before the
  // map loads.
  for (auto [table, name] : {std::pair{&dm.dDataMapBtnConf, "Data/MapBtnConf"},
                             std::pair{&dm.dDataLevelSelect, "Data/levelSelect"}})
    *table = ConfigTable::Parse(engine::Resources::LoadText(name), name);
  // Set before the map is built: with 7 levels passed, the next-level button must stand for level
  // 8.
  UserManager::Instance().iNowPassLevelID = 7;
  SceneManager::Instance().ChangeScene(EnumSceneType::LevelScene);
  ASSERT_GT(StepUntilActive("LevelScene"), 0);
  // Leaves time for the map to finish building and for the overlay to go before the button is
  // used.
  Step(40);
  MapController* map = MapController::controller;
  ASSERT_NE(map, nullptr);
  ASSERT_TRUE(map->NextLevelBtn);
  EXPECT_EQ(map->NextLevelBtn->Level(), 8);
  // The tap opens the level's pre-level panel; its start leads into the level.
  map->NextLevelBtn->gameObject()->GetComponent<engine::Button>()->onClick.Invoke();
  // The tap itself sets both the selection and the level manager's index, before the panel has had
  // a frame to open.
  EXPECT_EQ(DataManager::iSelectNowLv, 8);
  EXPECT_EQ(LevelManager::Instance().iLevelIndex, 8);
  Step(30);
  ASSERT_TRUE(PlayPanel::panel);
  PlayPanel::panel->OnStartButton();
  EXPECT_EQ(DataManager::Instance().ChangeSceneType, EnumSceneType::GameScene);
  EXPECT_GT(StepUntilActive("GameScene"), 0);
}

// ---- the first load ----------------------------------------------------------------------------

class FirstLoadTest : public FoundationTest {
 protected:
  // No Home scene here: these tests run the real start scene, which builds the overlay and music
  // itself. The language is fixed so that the machine's own setting has no influence.
  void SetUp() override {
    FoundationTest::SetUp();
    engine::System::SetLanguageOverride(engine::SystemLanguage::English);
    engine::TweenManager::Reset();
    UIManager::ResetInstanceForTests();
    engine::Audio::TakePlays();
  }
  void TearDown() override {
    engine::World::Reset();
    engine::TweenManager::Reset();
    UIManager::ResetInstanceForTests();
    engine::Audio::TakePlays();
    FoundationTest::TearDown();
  }
};

TEST_F(FirstLoadTest, ALaterLaunchGoesStraightToTheMapWithoutTheOverlayAndTheMapStartsItsTrack) {
  // This key tells a later launch from the first one, so it must be stored before the start scene
  // loads.
  DataManager::Instance().SaveDBKey("DB_FirstLogin1", 1);
  RegisterGameScenes();
  MapController::Register();
  ASSERT_TRUE(engine::Scenes::LoadImmediately(kStartSceneName));
  Strings scenes{Active()};
  bool overlayEverShown = false;
  // Stops as soon as the map's controller exists; 400 frames, under seven seconds, is the limit if
  // it never does.
  for (int i = 0; i < 400 && !MapController::controller; ++i) {
    Step();
    // Only changes are recorded, so a stop in the loading scene would appear as an extra entry in
    // the list.
    if (scenes.back() != Active()) scenes.push_back(Active());
    // Checked on each frame and kept once true, so even a one-frame flash counts. The reference is
    // tested first because the overlay does not exist until the start scene has built it.
    overlayEverShown =
        overlayEverShown || (LoadingSceneUI::action && LoadingSceneUI::action->IsShown());
  }
  EXPECT_EQ(scenes, (Strings{kStartSceneName, "LevelScene"}));
  // Discards the plays of the start; the 12 frames after it cover the map's wait of about 7, so
  // its track is the only one left.
  engine::Audio::TakePlays();
  Step(12);
  EXPECT_FALSE(overlayEverShown);
  std::vector<engine::PlayRecord> plays = engine::Audio::TakePlays();
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0].clip, "Audio/music/bg_map");
  // The map's arrival drew a hint even though the overlay never showed.
  EXPECT_NE(DataManager::LoadingSceneImageIndex, 0);

  // A later change passes through the loading scene with the overlay up.
  SceneManager::Instance().ChangeScene(EnumSceneType::GameScene);
  // The overlay is up as soon as the call returns, one frame before the scene switches.
  EXPECT_TRUE(LoadingSceneUI::action->IsShown());
  Step();
  EXPECT_EQ(Active(), kLoadingSceneName);
}

TEST_F(FirstLoadTest, TheVeryFirstLaunchGoesStraightToLevelOneAndKeepsTheTitleTrack) {
  // Nothing is stored beforehand, which is what makes this the first launch.
  RegisterGameScenes();
  MapController::Register();
  ASSERT_TRUE(engine::Scenes::LoadImmediately(kStartSceneName));
  Strings scenes{Active()};
  for (int i = 0; i < 400 && Active() != "GameScene"; ++i) {
    Step();
    if (scenes.back() != Active()) scenes.push_back(Active());
  }
  // Gives a late level track time to start, so that the clip check below would catch it.
  Step(20);
  EXPECT_EQ(scenes, (Strings{kStartSceneName, "GameScene"}));
  EXPECT_FALSE(LoadingSceneUI::action->IsShown());
  Strings clips;
  // The record was last emptied in SetUp, so this list covers the whole launch. A level reached
  // through ChangeScene would have added its own track.
  for (const engine::PlayRecord& p : engine::Audio::TakePlays()) clips.push_back(p.clip);
  EXPECT_EQ(clips, Strings{"Audio/music/bg_title"});  // played at start-up, nothing after
}

}  // namespace
