// The start scene: the persistent objects and their two rules, the start-up step, the first
// load bar and the road to level 1 or the map, the start-up error screen, the touch test and
// the scene registry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FoundationTest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/res/Resources.h"
#include "engine/services/Clock.h"
#include "engine/services/NativeBridge.h"
#include "engine/services/System.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/AdsManager.h"
#include "foundation/BeginLoad.h"
#include "foundation/DataManager.h"
#include "foundation/DebugManager.h"
#include "foundation/GameController.h"
#include "foundation/GameControllerStart.h"
#include "foundation/GamePush.h"
#include "foundation/InitGame.h"
#include "foundation/LoadingSceneUI.h"
#include "foundation/MusicController.h"
#include "foundation/PersistentRules.h"
#include "foundation/SceneManager.h"
#include "foundation/SoundController.h"
#include "foundation/StartScene.h"
#include "foundation/StartupErrorScreen.h"
#include "meta/GameActivity.h"
#include "shop/PayManager.h"
#include "ui/BaseUIAnimation.h"

namespace fs = std::filesystem;
using engine::GameObject;

// The static field of each persistent class.
template <typename T>
engine::Ref<T>& FieldOf();
// The primary template is only declared, so a class used with FieldOf needs a specialisation here
// or the test program fails to link. Each one returns a reference to the static field itself
// rather than a copy, so later reads see a reassignment and ApplyRuleA can be given the real
// field.
template <>
engine::Ref<InitGame>& FieldOf<InitGame>() {
  return InitGame::Action;
}
template <>
engine::Ref<GameController>& FieldOf<GameController>() {
  return GameController::Instance;
}
template <>
engine::Ref<MusicController>& FieldOf<MusicController>() {
  return MusicController::Music;
}
template <>
engine::Ref<SoundController>& FieldOf<SoundController>() {
  return SoundController::Sound;
}
template <>
engine::Ref<BaseUIAnimation>& FieldOf<BaseUIAnimation>() {
  return BaseUIAnimation::action;
}
template <>
engine::Ref<AdsManager>& FieldOf<AdsManager>() {
  return AdsManager::action;
}
template <>
engine::Ref<GamePush>& FieldOf<GamePush>() {
  return GamePush::GPUSH;
}
template <>
engine::Ref<DebugManager>& FieldOf<DebugManager>() {
  return DebugManager::action;
}
template <>
engine::Ref<PayManager>& FieldOf<PayManager>() {
  return PayManager::pay;
}
template <>
engine::Ref<GameActivity>& FieldOf<GameActivity>() {
  return GameActivity::activity;
}

namespace {

// First frames, scene changes asked for with Load and end-of-frame destruction happen while a
// frame runs, so a test has to step before it checks their results.
void Step(int frames = 1) {
  for (int i = 0; i < frames; ++i) engine::World::StepHeadless();
}

// A scene to change to in the rule tests.
void RegisterEmptyScene() {
  // The scene builds a single unrelated object, so whatever is still alive after a change to it
  // survived by being persistent.
  engine::Scenes::Register("EmptyTestScene", [] { GameObject::Create("Nothing"); });
}

// ---- rule A ----------------------------------------------------------------------------------

template <typename T>
class RuleATest : public FoundationTest {};

using RuleAClasses = ::testing::Types<InitGame, GameController, MusicController, SoundController,
                                      BaseUIAnimation, AdsManager, PayManager, GameActivity>;
// Every TYPED_TEST of the suite runs once per class in the list. A class added to the list also
// needs its FieldOf specialisation above.
TYPED_TEST_SUITE(RuleATest, RuleAClasses);

// Rule A: the first object takes the static field and becomes persistent as soon as the component
// is added. A later copy finds the field taken and marks its own object for destruction, leaving
// the field as it was.
TYPED_TEST(RuleATest, ALaterCopyDestroysItselfAndTheFirstSurvivesSceneChanges) {
  using T = TypeParam;
  RegisterEmptyScene();
  GameObject* firstObj = GameObject::Create("First");
  T* first = firstObj->AddComponent<T>();
  ASSERT_EQ(FieldOf<T>().get(), first);
  EXPECT_TRUE(firstObj->persistent());

  // Held through a Ref because the object is destroyed during the Step below. The Ref then reads
  // as false, where a raw pointer would be left dangling.
  engine::Ref<GameObject> second = GameObject::Create("Second");
  T* copy = second->AddComponent<T>();
  EXPECT_EQ(FieldOf<T>().get(), first);
  EXPECT_TRUE(second->destroyPending());  // gone at the end of the frame
  EXPECT_FALSE(second->persistent());
  (void)copy;
  Step();
  EXPECT_FALSE(second);
  EXPECT_EQ(FieldOf<T>().get(), first);

  // The same object applying the rule again changes nothing.
  EXPECT_TRUE(ApplyRuleA(first, FieldOf<T>()));
  // ApplyRuleA returned true because the field already points at this very object. The holder must
  // not be mistaken for a copy and destroyed.
  EXPECT_FALSE(firstObj->destroyPending());

  // Load only asks for the change; the new scene is in place after the next Step.
  engine::Scenes::Load("EmptyTestScene");
  Step();
  EXPECT_EQ(FieldOf<T>().get(), first);
}

// A copy lives until the end of its frame, so code can still write to it. Here 7 goes into the
// doomed component and the survivor must keep its 2.
TEST_F(FoundationTest, ASecondCopyLeavesTheSurvivorsFieldsAlone) {
  GameObject* a = GameObject::Create("GameController");
  a->AddComponent<GameController>()->launchType = 2;
  GameObject* b = GameObject::Create("GameController");
  b->AddComponent<GameController>()->launchType = 7;
  Step();
  EXPECT_EQ(GameController::Instance->launchType, 2);

  GameObject::Create("InitGame")->AddComponent<InitGame>();
  Step();
  InitGame::Action->iDB_FirstLogin = 5;
  GameObject::Create("InitGame")->AddComponent<InitGame>();
  // The key is removed after the copy is created but before its first frame. Only a write during
  // the next two frames could bring it back, which is how a copy that still recorded the first
  // launch would show up.
  engine::Prefs::DeleteKey("DB_FirstLogin1");
  Step(2);
  EXPECT_EQ(InitGame::Action->iDB_FirstLogin, 5);
  // The copy on its way out ran no bookkeeping of its own.
  EXPECT_FALSE(engine::Prefs::HasKey("DB_FirstLogin1"));
  EXPECT_EQ(InitGame::Action->gameObject()->name(), "InitGame");
}

TEST_F(FoundationTest, TheLoadingOverlayFollowsRuleAOnlyWhenItIsForEver) {
  auto make = [](bool forEver) {
    GameObject* go = GameObject::Create("LoadingSceneUI");
    // The object is built while inactive because rule A acts as soon as a component is added to an
    // active object. Holding activation back lets isForEver and both children be in place before
    // the component starts and looks at them.
    go->SetActive(false);
    GameObject::Create(LoadingSceneUI::kLoadingImg, go->transform());
    GameObject::Create(LoadingSceneUI::kLoadingText, go->transform());
    auto* ui = go->AddComponent<LoadingSceneUI>();
    ui->isForEver = forEver;
    go->SetActive(true);
    return ui;
  };
  // Without the flag the overlay leaves the static field empty and stays an ordinary scene object,
  // yet it still hides its picture and text on activation.
  LoadingSceneUI* plain = make(false);
  EXPECT_FALSE(LoadingSceneUI::action);
  EXPECT_FALSE(plain->gameObject()->persistent());
  EXPECT_FALSE(plain->transform()->Find(LoadingSceneUI::kLoadingImg)->gameObject()->activeSelf());
  EXPECT_FALSE(plain->transform()->Find(LoadingSceneUI::kLoadingText)->gameObject()->activeSelf());

  LoadingSceneUI* forever = make(true);
  EXPECT_EQ(LoadingSceneUI::action.get(), forever);
  EXPECT_TRUE(forever->gameObject()->persistent());
  // This third overlay is for ever too, but the field is already held, so it goes the way of any
  // rule A copy. The plain overlay never took the field and does not count.
  engine::Ref<GameObject> late = make(true)->gameObject();
  Step();
  EXPECT_FALSE(late);
  EXPECT_EQ(LoadingSceneUI::action.get(), forever);
  // Showing the overlay after the copy has been destroyed proves that the survivor still reaches
  // its own children.
  forever->ShowLoadingSceneUI();
  EXPECT_TRUE(forever->transform()->Find(LoadingSceneUI::kLoadingImg)->gameObject()->activeSelf());
}

// ---- rule B ----------------------------------------------------------------------------------

template <typename T>
class RuleBTest : public FoundationTest {};

using RuleBClasses = ::testing::Types<GamePush, DebugManager>;
// These two classes keep the first object persistent as under rule A, but they tolerate copies, so
// they need a suite of their own.
TYPED_TEST_SUITE(RuleBTest, RuleBClasses);

// Rule B: a copy is neither destroyed nor made persistent. Creating it leaves a taken field alone,
// but its first frame stores the copy there without checking, so the newest object ends up in the
// field.
TYPED_TEST(RuleBTest, ALaterCopyStaysInItsSceneAndTakesTheFieldOnItsFirstFrame) {
  using T = TypeParam;
  RegisterEmptyScene();
  GameObject* firstObj = GameObject::Create("First");
  T* first = firstObj->AddComponent<T>();
  EXPECT_EQ(FieldOf<T>().get(), first);
  EXPECT_TRUE(firstObj->persistent());
  // This uses up the first object's own first frame. The change of field after the next Step can
  // then come only from the copy.
  Step();

  engine::Ref<GameObject> second = GameObject::Create("Second");
  T* copy = second->AddComponent<T>();
  EXPECT_EQ(FieldOf<T>().get(), first);  // on creation: the field is set, nothing happens
  EXPECT_FALSE(second->destroyPending());
  EXPECT_FALSE(second->persistent());
  Step();
  EXPECT_TRUE(second);
  EXPECT_EQ(FieldOf<T>().get(), copy);  // its first frame stored it again

  // The copy lives and dies with its scene; the first one carries on.
  engine::Scenes::Load("EmptyTestScene");
  // The field followed the copy, so it reads empty once the copy is destroyed, although the first
  // object is still alive. Nothing puts the first one back, so users of these fields must allow
  // for an empty one.
  Step();
  EXPECT_FALSE(second);
  EXPECT_FALSE(FieldOf<T>());
  EXPECT_TRUE(firstObj->alive());
}

TEST_F(FoundationTest, TheDebugPanelIsHiddenOnItsFirstFrameAndCollectsMessages) {
  GameObject* go = GameObject::Create("DebugManager");
  GameObject* panel = GameObject::Create("ShowDebugMsgBg", go->transform());
  auto* debug = go->AddComponent<DebugManager>();
  debug->ShowDebugMsgBg = panel;
  Step();
  EXPECT_FALSE(panel->activeSelf());
  debug->showLog();
  EXPECT_TRUE(panel->activeSelf());
  // str_old is static and may hold text logged before this point, so it is emptied to make the
  // exact comparison below possible.
  DebugManager::str_old.clear();
  // Both values of the flag append to str_old in the same way, each message followed by a carriage
  // return and a line feed.
  debug->ShowMsg("one", false);
  debug->ShowMsg("two", true);
  EXPECT_EQ(DebugManager::str_old, "one\r\ntwo\r\n");
  debug->ClearMsg();
  EXPECT_EQ(DebugManager::str_old, "");
}

// ---- the start scene -------------------------------------------------------------------------

class StartSceneTest : public FoundationTest {
 protected:
  // The base fixture comes first because WriteTables builds on its temp() folder. Fixing the
  // language keeps the results independent of the machine's own; a test that wants another one
  // overrides it again before its first Step.
  void SetUp() override {
    FoundationTest::SetUp();
    engine::System::SetLanguageOverride(engine::SystemLanguage::English);
    WriteTables({});
  }
  // Taken by value because a missing Language table is filled in from the fixture, while one
  // passed by the caller is kept. A test may call this again before Boot to replace the default
  // set.
  void WriteTables(std::map<std::string, std::string> tables) {
    if (!tables.contains("Language")) tables["Language"] = ReadFileText(Fixture("Language.txt"));
    WriteTableSet(temp() / "assets", tables);
    UseAssetRoot(temp() / "assets");
  }
  // The scene's objects exist on return, but their first frame has not run, so tables and
  // configuration are still unread and a test can change them. A failed ASSERT here leaves only
  // Boot, not the calling test.
  void Boot() {
    RegisterGameScenes();
    ASSERT_TRUE(engine::Scenes::LoadImmediately(kStartSceneName));
  }
  // Returns a marker instead of failing when the bar is gone, since the scene may change while a
  // test is stepping.
  std::string Num() {
    GameObject* go = GameObject::Find("StartCanvas/LoadingBar/LoadingNum");
    return go ? go->GetComponent<engine::Text>()->text() : "<gone>";
  }
  // Steps until the active scene changes (at most `limit` frames); returns the frames run.
  int StepUntilSceneChanges(int limit) {
    // The name is copied, so it keeps the old value for the comparison after the active scene
    // changes.
    const std::string start = engine::Scenes::activeSceneName();
    for (int i = 1; i <= limit; ++i) {
      Step();
      if (engine::Scenes::activeSceneName() != start) return i;
    }
    // A negative result also fails a caller that expects more than some number of frames, so a
    // load that never finishes is not taken for a quick one.
    return -1;
  }
};

TEST_F(StartSceneTest, HoldsTheStartUpComponentsAndOneCopyOfEachPersistentObject) {
  Boot();
  for (const char* name : {"GameControllerStart", "BeginLoad", "StartCanvas/LoadingBar/bar_fill",
                           "StartCanvas/LoadingText", "StartCanvas/logo", "StartCanvas/bg"})
    EXPECT_NE(GameObject::Find(name), nullptr) << name;
  EXPECT_TRUE(InitGame::Action);
  EXPECT_TRUE(GameController::Instance);
  EXPECT_TRUE(MusicController::Music);
  EXPECT_TRUE(SoundController::Sound);
  EXPECT_TRUE(BaseUIAnimation::action);
  EXPECT_TRUE(AdsManager::action);
  EXPECT_TRUE(GamePush::GPUSH);
  EXPECT_TRUE(DebugManager::action);
  EXPECT_TRUE(LoadingSceneUI::action);
  EXPECT_TRUE(PayManager::pay);
  EXPECT_TRUE(GameActivity::activity);
  EXPECT_TRUE(GameControllerStart::Instance);
  EXPECT_EQ(GameControllerStart::lLanguage.size(), 7u);
  // The overlay starts hidden.
  EXPECT_FALSE(GameObject::Find("LoadingSceneUI/Loading_img"));
  // Find by path does not return an inactive object, so a null result stands for hidden. The
  // overlay test above goes through transform()->Find instead, which does reach inactive children.
  EXPECT_FALSE(GameObject::Find("LoadingSceneUI/LOADINGTEXT"));
  auto* bar = GameObject::Find("StartCanvas/LoadingBar/bar_fill")->GetComponent<engine::Image>();
  EXPECT_EQ(bar->type(), engine::Image::Type::Filled);
  EXPECT_EQ(bar->fillMethod(), engine::Image::FillMethod::Horizontal);
  EXPECT_FLOAT_EQ(bar->fillAmount(), 0);
}

TEST_F(StartSceneTest, TheFirstFrameLoadsTablesRegistersScenesAndPicksTheLanguage) {
  // Set before Boot because the first frame reads the system language and picks the texts and the
  // font from it.
  engine::System::SetLanguageOverride(engine::SystemLanguage::German);
  Boot();
  Step();
  DataManager& dm = DataManager::Instance();
  EXPECT_FALSE(dm.isLoad);
  EXPECT_EQ(engine::Time::targetFrameRate(), 60);
  EXPECT_EQ(DataManager::Language, "German");
  EXPECT_EQ(dm.LanguageText("Hello"), "Hallo");
  // Texts and font are chosen separately: German texts are used together with the font at index 1,
  // the second of the seven entries.
  EXPECT_EQ(DataManager::MyTMP_FontAsset, GameControllerStart::lLanguage[1]);  // LanguageTp English
  EXPECT_TRUE(engine::Prefs::HasKey("iPowerTimeDKey"));
  ASSERT_TRUE(SceneManager::Instance().dicSceneInfos);
  EXPECT_EQ(SceneManager::Instance().dicSceneInfos->size(), 4u);
  EXPECT_TRUE(AdsManager::action->InitOver);
  EXPECT_FALSE(dm.isOpenSign);
  EXPECT_FALSE(GameObject::Find("DebugManager/ShowDebugMsgBg"));  // hidden on its first frame
}

TEST_F(StartSceneTest, TheFirstLaunchGoesToLevelOneBehindTheBar) {
  Boot();
  std::vector<std::string> shown;  // the percentage after each frame
  bool changed = false;
  // The limit of 400 frames turns a load that never ends into a failed test instead of an endless
  // loop.
  for (int frame = 0; frame < 400 && !changed; ++frame) {
    Step();
    changed = engine::Scenes::activeSceneName() == "GameScene";
    // Nothing is recorded for the frame that changes the scene, because the bar no longer exists
    // by then. The list therefore ends at 99%.
    if (!changed) shown.push_back(Num());
  }
  ASSERT_TRUE(changed);
  // 0 % while the scene loads in the background, then 1 % to 100 %, one per frame; the switch
  // happens at the end of the frame that shows 100 %.
  ASSERT_GE(shown.size(), 100u);
  // The last 99 entries are 1% to 99% and the rest are 0%. With 110 entries, zeros is 11: index 11
  // gives 11 - 11 + 1 = 1% and index 109 gives 99%. The size check above also keeps this unsigned
  // subtraction from wrapping.
  const size_t zeros = shown.size() - 99;  // the frame showing 100% switched the scene
  for (size_t i = 0; i < zeros; ++i) EXPECT_EQ(shown[i], "0%") << "frame " << i + 1;
  for (size_t i = zeros; i < shown.size(); ++i)
    EXPECT_EQ(shown[i], std::to_string(i - zeros + 1) + "%") << "frame " << i + 1;
  // At 60 frames a second, 0.1 s is 6 frames; the other 3 are the least expected from the
  // background load.
  EXPECT_GE(zeros, 6u + 3u);  // the 0.1 s wait and the background load's own frames

  DataManager& dm = DataManager::Instance();
  EXPECT_EQ(dm.ChangeSceneType, EnumSceneType::GameScene);
  EXPECT_EQ(GameController::Instance->launchType, 1);
  EXPECT_EQ(InitGame::Action->iDB_FirstLogin, 1);
  // This stored 1 is what sends the next launch to the map, as the following test shows by saving
  // it beforehand.
  EXPECT_EQ(dm.GetDBKey("DB_FirstLogin1", 0), 1);
  // The start scene is gone, the persistent objects carry on, the start-up helpers stay usable.
  EXPECT_FALSE(GameObject::Find("BeginLoad"));
  // GameControllerStart is not persistent, so its instance goes with the scene. The font list and
  // TouchChecker are static and must work without it, as the last two checks confirm.
  EXPECT_FALSE(GameControllerStart::Instance);
  EXPECT_TRUE(InitGame::Action && GameController::Instance && PayManager::pay &&
              GameActivity::activity && LoadingSceneUI::action && BaseUIAnimation::action);
  EXPECT_EQ(GameControllerStart::lLanguage.size(), 7u);
  EXPECT_EQ(GameControllerStart::TouchChecker({10, 10, 0}), nullptr);
}

TEST_F(StartSceneTest, ALaterLaunchGoesToTheMap) {
  // Saved before Boot because the start-up step reads it to choose between level 1 and the map.
  DataManager::Instance().SaveDBKey("DB_FirstLogin1", 1);
  Boot();
  // The bar alone takes 100 frames at one percent each, and the wait before it adds more, so a
  // change within 100 frames would mean the bar was skipped.
  EXPECT_GT(StepUntilSceneChanges(400), 100);
  EXPECT_EQ(engine::Scenes::activeSceneName(), "LevelScene");
  EXPECT_EQ(DataManager::Instance().ChangeSceneType, EnumSceneType::LevelScene);
  EXPECT_EQ(GameController::Instance->launchType, 2);
  EXPECT_EQ(InitGame::Action->iDB_FirstLogin, 1);
}

TEST_F(StartSceneTest, TheLoadingDotsCycleEveryHalfSecond) {
  Boot();
  GameObject* go = GameObject::Find("StartCanvas/LoadingText");
  // A Ref, because the start scene may be left within the 100 frames and take the text with it;
  // the loop then stops instead of reading a destroyed component.
  engine::Ref<engine::Text> dots = go->GetComponent<engine::Text>();
  std::vector<std::pair<int, std::string>> changes;
  std::string last = dots->text();
  for (int frame = 1; frame <= 100 && dots; ++frame) {
    Step();
    if (dots && dots->text() != last) changes.push_back({frame, last = dots->text()});
  }
  ASSERT_GE(changes.size(), 2u);
  // The text of the scene is "Loading"; the routine writes it again at 0.5 s (no change), then
  // "Loading." at 1.0 s and "Loading.." at 1.5 s.
  EXPECT_EQ(changes[0], (std::pair<int, std::string>{61, "Loading."}));
  // Half a second is 30 frames and the routine starts in frame 1, so it writes in frames 31, 61
  // and 91. The write in frame 31 repeats "Loading" and is not recorded as a change.
  EXPECT_EQ(changes[1], (std::pair<int, std::string>{91, "Loading.."}));
}

TEST_F(StartSceneTest, ABrokenTableStopsTheStartUpOnAnErrorScreen) {
  WriteTables({{"Sign", "days\nkey,reward,\n1,a,\n1,b,"}});
  Boot();
  engine::Log::Clear();
  // Far more frames than a good start needs, so the unchanged scene shows that the load never
  // began. It also gives a repeated error message time to appear, while exactly one is expected.
  Step(300);
  EXPECT_EQ(engine::Scenes::activeSceneName(), kStartSceneName);  // no load started
  // A find result of 0 means the message begins with the table and line, not merely that it
  // contains them.
  EXPECT_EQ(GameControllerStart::startupError.find("Data/Sign line 4"), 0u)
      << GameControllerStart::startupError;
  GameObject* text = GameObject::Find(StartupErrorScreen::kTextPath);
  ASSERT_NE(text, nullptr);
  EXPECT_NE(text->GetComponent<engine::Text>()->text().find("Data/Sign line 4"), std::string::npos);
  std::vector<std::string> lines = engine::Log::TakeLines();
  int errors = 0;
  for (const std::string& l : lines) errors += l.find("The game cannot start") != std::string::npos;
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(
      GameObject::Find("StartCanvas/LoadingBar/LoadingNum")->GetComponent<engine::Text>()->text(),
      "0%");
}

TEST_F(StartSceneTest, AMissingConfigurationFileIsShownToo) {
  Boot();
  // Removing the file after Boot is early enough, since the scene is only built at that point and
  // the configuration is read in the frames that follow.
  fs::remove(temp() / "assets" / "Data" / "Config.json");
  engine::Resources::SetRoots({(temp() / "assets").string()});
  Step(20);
  EXPECT_EQ(GameControllerStart::startupError.find("Data/Config: "), 0u)
      << GameControllerStart::startupError;
  EXPECT_NE(GameObject::Find(StartupErrorScreen::kTextPath), nullptr);
}

TEST_F(StartSceneTest, TouchCheckerFindsTheColliderUnderAPoint) {
  Boot();
  GameObject* button = GameObject::Create("CloseArea");
  button->transform()->SetPosition({100, 200, 0});
  button->AddComponent<engine::BoxCollider2D>()->SetSize({50, 40});
  // The point is 10 units from the collider's position on both axes, within half its size of 25 by
  // 20. The point in the next check is 200 and 100 units away, beyond the whole box, so the answer
  // is null.
  EXPECT_EQ(GameControllerStart::TouchChecker({110, 210, 99}), button);  // z is ignored
  EXPECT_EQ(GameControllerStart::TouchChecker({300, 300, 0}), nullptr);
}

TEST_F(StartSceneTest, InitGameRecordsTheLaunchDayAndAnswersRewardTime) {
  Boot();
  Step();
  InitGame* init = InitGame::Action;
  ASSERT_NE(init, nullptr);
  // Eight characters is the length of a day written like "20240201" below. Pausing the application
  // is what saves this day under DB_PlayGame.
  EXPECT_EQ(init->sTime.size(), 8u);
  init->OnApplicationPause(true);
  EXPECT_EQ(DataManager::Instance().GetDBKey("DB_PlayGame", ""), init->sTime);

  // The number below is in milliseconds and falls 0.123 s after midnight UTC on 1 February 2024.
  // In a zone one hour behind, that moment is still 31 January, so the zone is fixed first.
  engine::Clock::SetTimeZone("UTC");
  // The message names its target by object and method, so the object must keep the name
  // "InitGame". Pump has to run before the result is read.
  EXPECT_TRUE(engine::NativeBridge::Send("InitGame", "RewardTime", "1706745600123"));
  engine::NativeBridge::Pump();
  EXPECT_EQ(InitGame::sNetChinaTime, "20240201");
  // A lone "0" is accepted and stored as it is, unlike the short and the non-numeric text below,
  // which leave the last value in place.
  init->RewardTime("0");
  EXPECT_EQ(InitGame::sNetChinaTime, "0");
  init->RewardTime("17067");  // too short: ignored
  init->RewardTime("17067x5600");
  EXPECT_EQ(InitGame::sNetChinaTime, "0");
  engine::Clock::SetTimeZone("");
}

TEST_F(StartSceneTest, AddChallengeFillsTheFirstEmptySlotWithANewId) {
  Boot();
  Step();
  InitGame* init = InitGame::Action;
  DataManager& dm = DataManager::Instance();
  // With true the new challenge gets id 1. With false the id comes from 2 to 20 and differs from
  // the one already in use, which is why the checks below compare ranges instead of exact values.
  EXPECT_TRUE(init->AddChallenge(true));
  EXPECT_EQ(dm.GetDBKey("DB_ChallengeID1", 0), 1);
  EXPECT_TRUE(init->AddChallenge(false));
  int second = dm.GetDBKey("DB_ChallengeID2", 0);
  EXPECT_GE(second, 2);
  EXPECT_LE(second, 20);
  EXPECT_TRUE(init->AddChallenge(false));
  int third = dm.GetDBKey("DB_ChallengeID3", 0);
  EXPECT_NE(third, second);
  // All three slots are filled by now, so the call reports failure and must not overwrite the last
  // one.
  EXPECT_FALSE(init->AddChallenge(false));  // no slot is empty
  EXPECT_EQ(dm.GetDBKey("DB_ChallengeID3", 0), third);
}

// ---- the scene registry ----------------------------------------------------------------------

TEST_F(FoundationTest, SceneRegistryRegistersOnceAndLogsUnknownKinds) {
  SceneManager& sm = SceneManager::Instance();
  // The registry is a single shared object, so this check depends on registrations from earlier
  // tests not carrying over.
  EXPECT_FALSE(sm.dicSceneInfos);
  EXPECT_EQ(sm.GetSceneName(EnumSceneType::MainScene), std::nullopt);
  // TakeLines empties the log as it returns it, so each later check sees only the lines written
  // since the previous one.
  EXPECT_EQ(engine::Log::TakeLines(),
            std::vector<std::string>{"This Scene is not register! ID: MainScene"});

  sm.InitSceneInfo();
  EXPECT_EQ(sm.GetSceneName(EnumSceneType::MainScene), "MainScene");
  EXPECT_EQ(sm.GetSceneName(EnumSceneType::LevelScene), "LevelScene");
  EXPECT_EQ(sm.GetSceneName(EnumSceneType::GameScene), "GameScene");
  EXPECT_EQ(sm.GetSceneName(EnumSceneType::LevelEditor), "LevelEditor");
  EXPECT_TRUE(engine::Log::TakeLines().empty());
  const SceneInfoData& info = sm.dicSceneInfos->at(EnumSceneType::GameScene);
  EXPECT_TRUE(info.Params.scriptType.empty());
  EXPECT_TRUE(info.Params.params.empty());

  // These two kinds are left out of InitSceneInfo, so they give no name and one log line each,
  // just as an empty registry does.
  EXPECT_EQ(sm.GetSceneName(EnumSceneType::StartGame), std::nullopt);
  EXPECT_EQ(sm.GetSceneName(EnumSceneType::None), std::nullopt);
  EXPECT_EQ(engine::Log::TakeLines(),
            (std::vector<std::string>{"This Scene is not register! ID: StartGame",
                                      "This Scene is not register! ID: None"}));

  // A second registration of a kind, or a second InitSceneInfo, keeps what is there.
  sm.RegisterScene(EnumSceneType::GameScene, "Other", "Script", {});
  sm.InitSceneInfo();
  EXPECT_EQ(sm.GetSceneName(EnumSceneType::GameScene), "GameScene");
  EXPECT_EQ(sm.dicSceneInfos->size(), 4u);
  // Every registered name is a scene the engine can load.
  RegisterGameScenes();
  // Two registries have to agree: SceneManager turns a kind into a name, and the engine turns that
  // name into a scene. A name known only to the first could be looked up but not loaded.
  for (const auto& [kind, entry] : *sm.dicSceneInfos)
    EXPECT_TRUE(engine::Scenes::IsRegistered(entry.SceneName)) << entry.SceneName;
  EXPECT_TRUE(engine::Scenes::IsRegistered("LoadingScene"));
}

}  // namespace
