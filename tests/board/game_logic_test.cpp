// The frame loop of a level: the 0.05 s tick on the game clock, the gates of the drop pass and
// the removal step, the busy pieces that close input, the start board's 1001 attempts and the
// level given up when it cannot be played, the aspect fix of the play area and the tutorial
// step after the guided swap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoardTest.h"
#include "board/CandyObj.h"
#include "board/CandyObjAnim.h"
#include "board/CandySpawner.h"
#include "board/DropController.h"
#include "board/GameLogic.h"
#include "board/GameScene.h"
#include "board/Resolution.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "foundation/DataManager.h"
#include "foundation/LoadingScene.h"
#include "hud/Guide.h"
#include "level/LevelManager.h"
#include "level/PassLevel.h"
#include "match/RemoveControlle.h"
#include "ui/ShortMessage.h"

namespace {

// The frames, counted from the call, on which `count` grows during `frames` headless frames.
template <typename F>
std::vector<int> FramesWhereCountGrows(int frames, F count) {
  std::vector<int> out;
  int last = count();
  for (int f = 1; f <= frames; ++f) {
    engine::World::StepHeadless();
    if (count() != last) out.push_back(f);
    last = count();
  }
  return out;
}

std::vector<int> EveryNth(int n, int upTo, int first) {
  std::vector<int> out;
  for (int f = first; f <= upTo; f += n) out.push_back(f);
  return out;
}

// Keeps the screen size and restores it when the test ends.
class ScreenSize {
 public:
  ScreenSize(int w, int h) : w_(engine::Camera::screenWidth()), h_(engine::Camera::screenHeight()) {
    engine::Camera::SetScreenSize(w, h);
  }
  ~ScreenSize() { engine::Camera::SetScreenSize(w_, h_); }

 private:
  int w_, h_;
};

}  // namespace

// ---- the tick ------------------------------------------------------------------------------

// The test of the tick by itself, on a component whose object never wakes.
class GameLogicTick : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::World::Reset();
    engine::GameObject* go = engine::GameObject::Create("GameLogic");
    go->SetActive(false);
    logic = go->AddComponent<GameLogic>();
  }
  void TearDown() override {
    engine::Time::SetTimeScale(1);
    engine::World::Reset();
  }
  std::vector<int> TickFrames(int frames) {
    int ticks = 0;
    return FramesWhereCountGrows(frames, [&] { return logic->DelayUpdata() ? ++ticks : ticks; });
  }
  GameLogic* logic = nullptr;
};

TEST_F(GameLogicTick, TicksWhenExactly50MillisecondsHavePassedAndNotBefore) {
  // Frame n of the headless clock starts at n / 60 s: frames 1 and 2 are short of 0.05 s,
  // frame 3 is exactly there. Over ten seconds every third frame ticks, none drifts to a
  // fourth.
  EXPECT_EQ(TickFrames(600), EveryNth(3, 600, 3));
  EXPECT_FLOAT_EQ(logic->checkTime, 10.0f);
}

TEST_F(GameLogicTick, FollowsTheGameClocksTimeScale) {
  engine::Time::SetTimeScale(0.5f);
  EXPECT_EQ(TickFrames(60), EveryNth(6, 60, 6));
  engine::Time::SetTimeScale(0);
  EXPECT_TRUE(TickFrames(30).empty());
}

// ---- the frame step in a level --------------------------------------------------------------

class GameLogicTest : public BoardTest {
 protected:
  void TearDown() override {
    DataManager::isPanda = false;
    DataManager::isPlayDebug = false;
    BoardTest::TearDown();
  }
  // The map change of a level given up goes through the loading scene; here it ends there.
  static void RegisterLoadingScene() {
    engine::Scenes::Register(kLoadingSceneName, [] {});
  }
  // A 5 x 5 level of four colours, built.
  void BuildPlain(int level) {
    WriteLevel(level, 5, 5, {});
    ASSERT_TRUE(Build(level));
    ASSERT_TRUE(GameLogic::action);
  }
  static GameLogic& Logic() { return *GameLogic::action; }
  static std::vector<int> DropFrames(int frames) {
    return FramesWhereCountGrows(frames, [] { return Logic().Counts().dropPasses; });
  }
  static std::vector<int> RemovalFrames(int frames) {
    return FramesWhereCountGrows(frames, [] { return Logic().Counts().removalSteps; });
  }
  static int ErrorLinesWith(const std::string& fragment) {
    int n = 0;
    for (const engine::LogLine& line : engine::Log::TakeEntries())
      if (line.level == engine::LogLevel::Error && line.text.find(fragment) != std::string::npos)
        ++n;
    return n;
  }
  // The toasts alive, by their text.
  static std::vector<std::string> Toasts() {
    std::vector<std::string> out;
    for (engine::GameObject* go : engine::GameObject::All())
      if (ShortMessage* m = go->GetComponent<ShortMessage>(); m && m->SMText)
        out.push_back(m->SMText->text());
    return out;
  }
};

TEST_F(GameLogicTest, TheStartUpBuildsTheBoardAtTheEndOfTheFirstFrame) {
  WriteLevel(960, 5, 4, {});
  DataManager::iSelectNowLv = 960;
  GameScene::Build();
  ASSERT_TRUE(GameLogic::action);
  EXPECT_FALSE(LevelManager::isNetLoadOver);
  Frame();
  EXPECT_TRUE(LevelManager::isNetLoadOver);
  EXPECT_TRUE(GameLogic::action->StartUpDone());
  ASSERT_TRUE(CandySpawner::spawn);
  EXPECT_EQ(CandySpawner::spawn->CandyObjArray.width(), 5);
  EXPECT_EQ(CandySpawner::spawn->CandyObjArray.height(), 4);
  EXPECT_GE(GameLogic::action->Counts().startBoardAttempts, 1);
  EXPECT_TRUE(GameLogic::action->isSetScale);
  EXPECT_EQ(GameLogic::action->mainCameraS.get(), engine::Camera::main());
}

TEST_F(GameLogicTest, DropPassAndRemovalStepRunOnEveryTickAndOnlyThen) {
  BuildPlain(961);  // built on frame 1: the first tick is on frame 3
  EXPECT_EQ(DropFrames(60), EveryNth(3, 60, 2));
  EXPECT_EQ(RemovalFrames(30), EveryNth(3, 30, 2));
}

TEST_F(GameLogicTest, AReshuffleStopsTheTickAndItsClock) {
  BuildPlain(962);
  DropFrames(3);
  const float lastTick = Logic().checkTime;
  const GameLogic::StepCounts before = Logic().Counts();
  PassLevel::action->isRestChange = true;
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_EQ(Logic().checkTime, lastTick);
  EXPECT_EQ(Logic().Counts().dropPasses, before.dropPasses);
  EXPECT_EQ(Logic().Counts().removalSteps, before.removalSteps);
  // Once it ends, the next frame ticks at once: more than 0.05 s has passed.
  PassLevel::action->isRestChange = false;
  Frame();
  EXPECT_EQ(Logic().checkTime, engine::Time::time());
  EXPECT_EQ(Logic().Counts().dropPasses, before.dropPasses + 1);
}

TEST_F(GameLogicTest, PandaSwapAndDebugPlayStillDropButRemoveNothing) {
  struct Case {
    bool panda, debug, removes;
  };
  const Case cases[] = {
      {false, false, true}, {true, false, false}, {false, true, false}, {true, true, false}};
  BuildPlain(963);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "isPanda " << c.panda << ", isPlayDebug " << c.debug);
    DataManager::isPanda = c.panda;
    DataManager::isPlayDebug = c.debug;
    const GameLogic::StepCounts before = Logic().Counts();
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_EQ(Logic().Counts().dropPasses - before.dropPasses, 10);
    EXPECT_EQ(Logic().Counts().removalSteps - before.removalSteps, c.removes ? 10 : 0);
  }
}

TEST_F(GameLogicTest, AMissingObjectSkipsOnlyItsOwnStep) {
  BuildPlain(964);
  engine::DestroyImmediate(DropController::Controlle->gameObject());
  EXPECT_TRUE(DropFrames(30).empty());
  EXPECT_EQ(RemovalFrames(30).size(), 10u);

  engine::DestroyImmediate(RemoveControlle::Controlle->gameObject());
  EXPECT_TRUE(RemovalFrames(30).empty());

  // Without the rules object there is no tick at all: its clock stands still.
  const float lastTick = Logic().checkTime;
  engine::DestroyImmediate(PassLevel::action->gameObject());
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_EQ(Logic().checkTime, lastTick);
}

TEST_F(GameLogicTest, BusyPiecesCloseInputAndPiecesAtRestOrAboutToGoDoNot) {
  struct Case {
    CandyState state;
    bool busy;
  };
  const Case cases[] = {
      {CandyState::NONE, false},    {CandyState::MOVE, true},      {CandyState::MOVING, true},
      {CandyState::MOVEEND, false}, {CandyState::DROP, false},     {CandyState::CHANGE, false},
      {CandyState::REMOVE, false},  {CandyState::REMOVING, true},  {CandyState::REMOVEEND, false},
      {CandyState::WAIT, true},     {CandyState::WAITREMOVE, true}};
  BuildPlain(965);
  PassLevel::action->isRestChange = true;  // no drop pass or removal step meddles meanwhile
  // The piece looked at last: the top row of the last column.
  CandyObj* piece = Piece(4, 4);
  ASSERT_NE(piece, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("state ") + Name(c.state));
    piece->candy.State = c.state;
    EXPECT_EQ(GameLogic::AnyPieceBusy(*CandySpawner::spawn), c.busy);
    const int before = Logic().Counts().inputFrames;
    Frame();
    EXPECT_EQ(Logic().Counts().inputFrames - before, c.busy ? 0 : 1);
  }
  piece->candy.State = CandyState::NONE;

  // The landing shake and the square bomb's waiting jitter close input too.
  ASSERT_TRUE(piece->candyObjAnim);
  for (bool CandyObjAnim::*flag : {&CandyObjAnim::IsHighShaking, &CandyObjAnim::IsFouronShaking}) {
    piece->candyObjAnim.get()->*flag = true;
    EXPECT_TRUE(GameLogic::AnyPieceBusy(*CandySpawner::spawn));
    piece->candyObjAnim.get()->*flag = false;
  }
  EXPECT_FALSE(GameLogic::AnyPieceBusy(*CandySpawner::spawn));
}

TEST_F(GameLogicTest, NoInputBeforeTheBoardExists) {
  WriteLevel(966, 5, 5, {});
  DataManager::iSelectNowLv = 966;
  GameScene::Build();
  Frame();  // the frame step of this frame ran before the start-up built the board
  EXPECT_EQ(GameLogic::action->Counts().inputFrames, 0);
  EXPECT_EQ(GameLogic::action->Counts().dropPasses, 0);
  Frame();
  EXPECT_EQ(GameLogic::action->Counts().inputFrames, 1);
}

// ---- a level that cannot be played ----------------------------------------------------------

TEST_F(GameLogicTest, AStartBoardThatCannotBePlannedIsTried1001TimesAndLeavesNoPieceGrid) {
  // Two cells in a row never allow a move, so every plan fails. (No loading scene here: the
  // level scene stays, to be looked at.)
  WriteLevel(967, 2, 1, {});
  EXPECT_FALSE(Build(967));
  ASSERT_TRUE(GameLogic::action);
  EXPECT_EQ(Logic().Counts().startBoardAttempts, GameLogic::kStartBoardAttempts);
  EXPECT_EQ(GameLogic::kStartBoardAttempts, 1001);
  EXPECT_FALSE(Logic().StartUpDone());
  ASSERT_TRUE(CandySpawner::spawn);
  EXPECT_TRUE(CandySpawner::spawn->CandyObjArray.empty());
  EXPECT_EQ(DataManager::Instance().ChangeSceneType, EnumSceneType::LevelScene);
  // A dead board: no input, no drop pass, no removal step.
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(Logic().Counts().inputFrames, 0);
  EXPECT_EQ(Logic().Counts().dropPasses, 0);
  EXPECT_EQ(Logic().Counts().removalSteps, 0);
}

TEST_F(GameLogicTest, ALevelWithoutAStartBoardShowsOneErrorAndReturnsToTheMap) {
  RegisterLoadingScene();
  WriteLevel(968, 2, 1, {});
  DataManager::iSelectNowLv = 968;
  GameScene::Build();
  engine::Ref<GameLogic> logic = GameLogic::action;
  Frame();
  // The start-up gave up at the end of that frame, and the scene went on the way to the map.
  EXPECT_EQ(engine::Scenes::activeSceneName(), kLoadingSceneName);
  EXPECT_FALSE(logic);
  EXPECT_EQ(DataManager::Instance().ChangeSceneType, EnumSceneType::LevelScene);
  const std::string message =
      "Level 968 cannot be played: no start board could be made in 1001 attempts";
  EXPECT_EQ(ErrorLinesWith(message), 1);
  Frame();
  // The toast outlives the level scene.
  EXPECT_EQ(Toasts(), std::vector<std::string>{"    " + message + "    "});
}

TEST_F(GameLogicTest, ALevelThatDoesNotLoadShowsOneErrorAndReturnsToTheMap) {
  RegisterLoadingScene();
  DataManager::iSelectNowLv = 970;  // no such file
  GameScene::Build();
  Frame();
  EXPECT_EQ(engine::Scenes::activeSceneName(), kLoadingSceneName);
  EXPECT_EQ(DataManager::Instance().ChangeSceneType, EnumSceneType::LevelScene);
  EXPECT_FALSE(LevelManager::isNetLoadOver);
  const std::string message = "Level 970 cannot be played: " + LevelManager::Instance().loadError;
  EXPECT_FALSE(LevelManager::Instance().loadError.empty());
  EXPECT_EQ(ErrorLinesWith(message), 1);
  Frame();
  EXPECT_EQ(Toasts(), std::vector<std::string>{"    " + message + "    "});
}

// ---- the aspect fix ---------------------------------------------------------------------------

TEST(GameLogicAspect, ThePlayAreaMovesDownOnNarrowScreens) {
  struct Case {
    int w, h;
    float shift;
  };
  const Case cases[] = {{47, 100, 0.8f},     // 0.47 in single precision lies just below 0.47
                        {564, 1000, 0.0f},   // 0.564 in single precision lies just above 0.564
                        {1080, 2297, 0.5f},  // 0.4702
                        {1080, 2340, 0.8f},  // 0.4615
                        {540, 960, 0.5f},    // 0.5625
                        {600, 1000, 0.0f},  {768, 1024, 0.0f}, {100, 0, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
    EXPECT_EQ(GameLogic::AspectShift(c.w, c.h), c.shift);
  }
}

struct AspectCase {
  int w, h;
  float shift;
};

class GameLogicAspectScene : public GameLogicTest,
                             public testing::WithParamInterface<AspectCase> {};

TEST_P(GameLogicAspectScene, MovesThePlayAreaWithTheBoardInIt) {
  const AspectCase c = GetParam();
  ScreenSize screen(c.w, c.h);
  WriteLevel(971, 9, 9, {});
  ASSERT_TRUE(Build(971));
  ASSERT_TRUE(PassLevel::action && PassLevel::action->Screen_play);
  EXPECT_FLOAT_EQ(PassLevel::action->Screen_play->transform()->position().y, -c.shift);
  // The camera fit placed the container before the fix moved the play area.
  ASSERT_NE(GameScene::Board(), nullptr);
  const engine::Vector3 board = GameScene::Board()->transform()->position();
  EXPECT_NEAR(board.x, 0, 1e-5);
  EXPECT_NEAR(board.y, -3.92f - c.shift, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Screens, GameLogicAspectScene,
                         testing::Values(AspectCase{940, 2000, 0.8f}, AspectCase{564, 1000, 0},
                                         AspectCase{1080, 2297, 0.5f}));

// ---- the tutorial step after the guided swap ----------------------------------------------------

struct GuideCase {
  int guideAfterFrames;
  bool advanced;
};

class GameLogicGuide : public GameLogicTest, public testing::WithParamInterface<GuideCase> {};

// Two waits of one frame each, then eleven looks one frame apart: the last look is on the
// twelfth frame after the start.
TEST_P(GameLogicGuide, AdvancesATutorialThatAppearsWithinElevenLooks) {
  const GuideCase c = GetParam();
  BuildPlain(972);
  // The tutorial object appears only later in this test.
  if (Guide::action) engine::Destroy(Guide::action->gameObject());
  Guide::action.reset();
  Logic().GuideIE();
  for (int i = 0; i < c.guideAfterFrames; ++i) Frame();
  Guide* guide = engine::GameObject::Create("Guide")->AddComponent<Guide>();
  guide->isOpenGuide = true;
  guide->isguideCandyContr = 1;
  // An overlay, so the step routine goes on to load the next step: this level has no tutorial
  // file, so the tutorial closes.
  guide->_GuideUI = engine::GameObject::Create("GuideUI");
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_EQ(!guide->isOpenGuide, c.advanced);
}

INSTANTIATE_TEST_SUITE_P(Looks, GameLogicGuide,
                         testing::Values(GuideCase{0, true}, GuideCase{11, true},
                                         GuideCase{12, false}));
