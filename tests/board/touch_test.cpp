// The touch input on a built board: the press picks a piece, a drag past 40 pixels chooses a
// neighbour, the gates, rope walls, the tutorial and the swap rules decide, and an accepted swap
// exchanges the two pieces in the grid and spends one move. The frame loop is kept out of the
// way (GameLogic disabled): each frame steps the engine and then runs the touch input, as the
// frame loop does, while no piece is busy.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "BoardTest.h"
#include "board/CandyObj.h"
#include "board/CandySpawner.h"
#include "board/CellObj.h"
#include "board/DropController.h"
#include "board/GameLogic.h"
#include "board/GribSpawner.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/res/Resources.h"
#include "foundation/DataManager.h"
#include "foundation/SoundController.h"
#include "hud/Guide.h"
#include "hud/SkillLevel.h"
#include "level/LevelManager.h"
#include "level/PassLevel.h"
#include "match/CalcScore.h"
#include "match/RemoveControlle.h"
#include "obstacles/BarrierObj.h"
#include "tests/common/DriverRun.h"
#include "ui/BasePanel.h"
#include "ui/UI.h"

namespace {

using Rows = std::vector<std::string>;

constexpr int kLevel = 30;  // a level without scripted refills

// The board of most tests, top row first. Dragging B (row 1, column 2) right or up, or A (row 1,
// column 3) left or A (row 2, column 2) down, makes a row of three A; swapping E (row 4, column
// 0) with F (row 4, column 1) makes nothing. CHO (row 0, column 2) does not move.
const Rows kBoard = {
    "E F E F E",    // row 4
    "F E F E F",    // row 3
    "C D A D C",    // row 2
    "A A B A C",    // row 1
    "D C CHO C D",  // row 0
};

void ResetTouchStatics() {
  PassLevel::isLevelStart = false;
  PassLevel::isWinFlag = false;
  PassLevel::isLevelSwitch = true;
  PassLevel::iMoveCount = 0;
  DataManager::bSkillIng = false;
  DataManager::isPlayDebug = false;
  DataManager::isPanda = false;
  DataManager::NowPanda = false;
  DataManager::iPandaCount = 0;
  LevelManager::iNowMove = 0;
  CalcScore::iCombo = 1;
  SoundController::iSonudLv = 1;
  SoundController::iCombonTime = 1;
  GameLogic::action.reset();
  RemoveControlle::Controlle.reset();
  DropController::Controlle.reset();
  Guide::action.reset();
  SkillLevel::action.reset();
  UI::ResetInstanceForTests();
}

// A layer of `height` rows of `fill` with some cells set, top row first.
Rows LayerWith(const std::map<std::pair<int, int>, std::string>& cells, const std::string& fill,
               int width = 5, int height = 5) {
  Rows rows;
  for (int row = height - 1; row >= 0; --row) {
    std::string line;
    for (int col = 0; col < width; ++col) {
      auto it = cells.find({row, col});
      line += (col ? " " : "") + (it == cells.end() ? fill : it->second);
    }
    rows.push_back(line);
  }
  return rows;
}

std::string LogText() {
  std::string out;
  for (const std::string& line : engine::Log::TakeLines()) out += line + "\n";
  return out;
}

class TouchTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    engine::Input::Reset();
    engine::Input::InstallFrameHook();
    ResetTouchStatics();
  }
  void TearDown() override {
    engine::Input::Reset();
    ResetTouchStatics();
    BoardTest::TearDown();
  }

  // Builds a 5 x 5 level of `obj` (keys, or whole cell strings) with `extra` layers, gives the
  // scene its rules, removal and gravity objects when it has none, and opens every input gate.
  void Start(const Rows& obj = kBoard, Layers extra = {}) {
    Rows cells;
    for (const std::string& row : obj) {
      std::istringstream in(row);
      std::string line;
      for (std::string token; in >> token;)
        line += (line.empty() ? "" : " ") +
                (token.find('#') == std::string::npos ? token + "#@#0#@#" : token);
      cells.push_back(line);
    }
    extra["obj"] = cells;
    WriteLevel(kLevel, 5, 5, extra);
    ASSERT_TRUE(Build(kLevel)) << LevelManager::Instance().loadError << " " << LogText();
    logic = Ensure<GameLogic>(GameLogic::action.get(), "GameLogic");
    rules = Ensure<PassLevel>(PassLevel::action.get(), "PassLevel");
    removal = Ensure<RemoveControlle>(RemoveControlle::Controlle.get(), "RemoveControlle");
    drop = Ensure<DropController>(DropController::Controlle.get(), "DropController");
    // The frame loop and the level rules stay out of the way: this test runs the input itself.
    logic->SetEnabled(false);
    rules->SetEnabled(false);
    if (UI::HasInstance()) UI::Instance().ClearUI();  // the start banner
    camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    OpenGates();
  }

  template <typename T>
  static T* Ensure(T* existing, const char* name) {
    return existing ? existing : engine::GameObject::Create(name)->AddComponent<T>();
  }

  void OpenGates() {
    PassLevel::isLevelStart = true;
    PassLevel::isWinFlag = false;
    PassLevel::isLevelSwitch = true;
    rules->isStartGame = true;
    rules->isRestChange = false;
    logic->isTouch = true;
    logic->mGameState = GameState::NONE;
    LevelManager::iNowMove = 20;
  }

  // One frame of the engine, then the touch input while no piece is busy.
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      Frame();
      if (!AnyBusy()) logic->CandySelecter();
    }
  }
  static bool AnyBusy() {
    CandySpawner* spawner = CandySpawner::spawn.get();
    for (int r = 0; r < spawner->CandyObjArray.height(); ++r)
      for (int c = 0; c < spawner->CandyObjArray.width(); ++c)
        if (CandyObj* piece = spawner->PieceAt(r, c); piece && piece->IsBusy()) return true;
    return false;
  }

  // The screen point of a cell's centre, in whole pixels.
  engine::Vector3 ScreenOf(int row, int col) const {
    CandySpawner* spawner = CandySpawner::spawn.get();
    const engine::Transform* parent =
        spawner->CandyParent ? spawner->CandyParent->transform() : spawner->transform();
    engine::Vector3 p = camera->WorldToScreenPoint(
        parent->TransformPoint(DataManager::Instance().GetPositionByRowCol(row, col)));
    return {std::round(p.x), std::round(p.y), 0};
  }

  void Press(int row, int col) {
    finger = ScreenOf(row, col);
    engine::Input::FeedPointerDown(finger.x, finger.y);
    Step();
  }
  // Moves the held finger by (dx, dy) pixels in `steps` even frames.
  void MoveBy(float dx, float dy, int steps = 4) {
    const engine::Vector3 from = finger;
    for (int i = 1; i <= steps; ++i) {
      finger = {from.x + dx * float(i) / float(steps), from.y + dy * float(i) / float(steps), 0};
      engine::Input::FeedPointerMove(finger.x, finger.y);
      Step();
    }
  }
  void Release() {
    engine::Input::FeedPointerUp(finger.x, finger.y);
    Step();
  }
  // A whole drag from a cell's centre, released at the end.
  void Drag(int row, int col, float dx, float dy) {
    Press(row, col);
    MoveBy(dx, dy);
    Release();
  }

  // Whether the pieces that stood on the two cells at the call now stand on each other's cell.
  struct Pair {
    engine::Ref<CandyObj> a, b;
    int ar, ac, br, bc;
    bool Exchanged() const {
      return a && b && Piece(br, bc) == a.get() && Piece(ar, ac) == b.get() &&
             a->candy.Position == Position(float(br), float(bc)) &&
             b->candy.Position == Position(float(ar), float(ac));
    }
    bool InPlace() const { return Piece(ar, ac) == a.get() && Piece(br, bc) == b.get(); }
  };
  static Pair PairOf(int ar, int ac, int br, int bc) {
    return {Piece(ar, ac), Piece(br, bc), ar, ac, br, bc};
  }

  GameLogic* logic = nullptr;
  PassLevel* rules = nullptr;
  RemoveControlle* removal = nullptr;
  DropController* drop = nullptr;
  engine::Camera* camera = nullptr;
  engine::Vector3 finger{};
};

constexpr float kCell = 57;  // about one cell on the 540 x 960 test screen

// ---- an accepted swap ---------------------------------------------------------------------

TEST_F(TouchTest, AnAcceptedSwapExchangesThePiecesAndSpendsOneMove) {
  Start();
  EXPECT_EQ(logic->InputGate(), nullptr);
  CalcScore::iCombo = 4;
  SoundController::iSonudLv = 5;
  SoundController::iCombonTime = 3;
  const Pair pair = PairOf(1, 2, 1, 3);

  Press(1, 2);
  EXPECT_EQ(logic->Pointer.get(), pair.a->gameObject());
  MoveBy(kCell, 0);
  // The grid changes at once; the swap waits for its animation before the removal step.
  EXPECT_TRUE(pair.Exchanged());
  EXPECT_EQ(LevelManager::iNowMove, 19);
  EXPECT_EQ(PassLevel::iMoveCount, 1);
  EXPECT_TRUE(logic->isUserMove);
  EXPECT_TRUE(logic->ishold);
  EXPECT_FALSE(LevelManager::Instance().bPowerFlag);
  EXPECT_EQ(CalcScore::iCombo, 1);
  EXPECT_EQ(SoundController::iSonudLv, 1);
  EXPECT_EQ(SoundController::iCombonTime, 1);
  EXPECT_TRUE(pair.a->candy.isSelect);
  EXPECT_FALSE(pair.b->candy.isSelect);
  EXPECT_TRUE(removal->isChange);
  EXPECT_FALSE(removal->isJelly);

  // The rest of the press does nothing, however far the finger goes.
  MoveBy(0, 2 * kCell);
  EXPECT_EQ(LevelManager::iNowMove, 19);
  EXPECT_TRUE(logic->ishold);

  // One swap time (0.17 s) later both pieces are handed over and the move may spread jelly.
  Step(12);
  EXPECT_FALSE(removal->isChange);
  EXPECT_TRUE(removal->isJelly);
  EXPECT_EQ(pair.b->transform()->localPosition(),
            DataManager::Instance().GetPositionByRowCol(1, 2));

  // Lifting the finger ends the press once the board is idle again (the line's removal).
  Release();
  Step(30);
  EXPECT_FALSE(logic->ishold);
  EXPECT_FALSE(logic->Pointer);
  EXPECT_FALSE(logic->Selected);
}

TEST_F(TouchTest, EachDirectionChoosesItsNeighbour) {
  struct Case {
    const char* name;
    int row, col;
    float dx, dy;
    int toRow, toCol;
  } cases[] = {
      {"right", 1, 2, kCell, 0, 1, 3},
      {"left", 1, 3, -kCell, 0, 1, 2},
      {"up", 1, 2, 0, kCell, 2, 2},
      {"down", 2, 2, 0, -kCell, 1, 2},
      {"a tie is vertical", 1, 2, kCell, kCell, 2, 2},
      {"mostly up", 1, 2, kCell - 1, kCell, 2, 2},
      {"mostly right", 1, 2, kCell, kCell - 1, 1, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    Start();
    const Pair pair = PairOf(c.row, c.col, c.toRow, c.toCol);
    Drag(c.row, c.col, c.dx, c.dy);
    EXPECT_TRUE(pair.Exchanged());
    EXPECT_EQ(LevelManager::iNowMove, 19);
  }
}

TEST_F(TouchTest, ADragOfFortyPixelsChoosesNothingAndFortyOneDoes) {
  Start();
  const Pair pair = PairOf(1, 2, 1, 3);
  Press(1, 2);
  MoveBy(40, 0);
  EXPECT_TRUE(pair.InPlace());
  EXPECT_FALSE(logic->Selected);
  EXPECT_FLOAT_EQ(logic->xMoveDistance, 40);
  Step(5);  // held still: still nothing
  EXPECT_TRUE(pair.InPlace());
  EXPECT_EQ(LevelManager::iNowMove, 20);
  MoveBy(1, 0, 1);
  EXPECT_TRUE(pair.Exchanged());
  EXPECT_EQ(LevelManager::iNowMove, 19);
}

// ---- a swap that makes no line ------------------------------------------------------------

TEST_F(TouchTest, ASwapThatMakesNoLineBouncesBackAndCostsNothing) {
  Start();
  const Pair pair = PairOf(4, 0, 4, 1);
  const engine::Vector3 homeA = pair.a->transform()->localPosition();
  const engine::Vector3 homeB = pair.b->transform()->localPosition();
  Press(4, 0);
  MoveBy(kCell, 0);
  EXPECT_TRUE(pair.InPlace());
  EXPECT_EQ(LevelManager::iNowMove, 20);
  EXPECT_EQ(PassLevel::iMoveCount, 0);
  EXPECT_FALSE(logic->isUserMove);
  EXPECT_FALSE(removal->isChange);
  // The refused target stays chosen: the rest of the press does nothing.
  EXPECT_EQ(logic->Selected.get(), pair.b->gameObject());
  MoveBy(0, -2 * kCell);
  EXPECT_TRUE(pair.InPlace());
  EXPECT_EQ(Piece(3, 0)->candy.Position, Position(3, 0));
  // The bounce ends at rest where the pieces started.
  Step(40);
  EXPECT_EQ(pair.a->candy.State, CandyState::NONE);
  EXPECT_EQ(pair.b->candy.State, CandyState::NONE);
  EXPECT_EQ(pair.a->transform()->localPosition(), homeA);
  EXPECT_EQ(pair.b->transform()->localPosition(), homeB);
  Release();
  EXPECT_FALSE(logic->Selected);
}

TEST_F(TouchTest, AColourBombBouncesOffAPieceThatIsNoPlainColour) {
  // The bomb (row 4, column 3) next to a cake (row 4, column 4).
  Rows board = kBoard;
  board[0] = "E F E A#7#0#@# DG";
  Start(board);
  ASSERT_EQ(Piece(4, 3)->candy.skillType, SkillType::C_SKILL);
  ASSERT_GE(Piece(4, 4)->candy.CandyType, 7);
  const Pair pair = PairOf(4, 3, 4, 4);
  Drag(4, 3, kCell, 0);
  EXPECT_TRUE(pair.InPlace());
  EXPECT_EQ(LevelManager::iNowMove, 20);
}

// ---- what may be picked and swapped --------------------------------------------------------

CandyObj* At(int row, int col) {
  return CandySpawner::spawn->PieceAt(row, col);
}

// One drag of B (row 1, column 2) to the right, which swaps, under a condition that may stop it.
struct Condition {
  const char* name;
  std::map<std::pair<int, int>, std::string> tops;  // cell -> top cell string
  std::function<void()> set;
  bool swaps;
};

void PrintTo(const Condition& c, std::ostream* os) {
  *os << c.name;
}

class TouchConditionTest : public TouchTest, public ::testing::WithParamInterface<Condition> {};

TEST_P(TouchConditionTest, DragRight) {
  const Condition& c = GetParam();
  Layers layers;
  if (!c.tops.empty()) layers["top"] = LayerWith(c.tops, "@#0#0#");
  Start(kBoard, layers);
  if (c.set) c.set();
  const Pair pair = PairOf(1, 2, 1, 3);
  Drag(1, 2, kCell, 0);
  EXPECT_EQ(pair.Exchanged(), c.swaps);
  EXPECT_EQ(pair.InPlace(), !c.swaps);
  EXPECT_EQ(LevelManager::iNowMove, c.swaps ? 19 : 20);
}

INSTANTIATE_TEST_SUITE_P(
    Picks, TouchConditionTest,
    ::testing::Values(
        Condition{"nothing_in_the_way", {}, nullptr, true},
        Condition{"a_lock_on_the_dragged_piece", {{{1, 2}, "Z#0#0#"}}, nullptr, false},
        Condition{"a_lock_on_the_target", {{{1, 3}, "Z#0#0#"}}, nullptr, false},
        Condition{"a_top_that_lets_it_move", {{{1, 2}, "S#0#0#"}}, nullptr, true},
        Condition{"the_dragged_piece_is_not_at_rest",
                  {},
                  [] { At(1, 2)->candy.State = CandyState::REMOVE; },
                  false},
        Condition{"the_target_kind_does_not_move", {}, [] { At(1, 3)->candy.Key = "CHO"; }, false},
        Condition{"a_colour_wheel_fires", {}, [] { At(4, 4)->isUseQP = true; }, false}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Gates, TouchConditionTest,
    ::testing::Values(
        Condition{"isLevelStart", {}, [] { PassLevel::isLevelStart = false; }, false},
        Condition{"isWinFlag", {}, [] { PassLevel::isWinFlag = true; }, false},
        Condition{
            "bplayGameSkill", {}, [] { DataManager::Instance().bplayGameSkill = true; }, false},
        Condition{"bSkillIng", {}, [] { DataManager::bSkillIng = true; }, false},
        Condition{"isTouch", {}, [] { GameLogic::action->isTouch = false; }, false},
        Condition{"isLevelSwitch", {}, [] { PassLevel::isLevelSwitch = false; }, false},
        Condition{"bskill_spoon_Switch",
                  {},
                  [] {
                    engine::GameObject::Create("SkillLevel")
                        ->AddComponent<SkillLevel>()
                        ->bskill_spoon_Switch = true;
                  },
                  false},
        Condition{
            "isUserTransfer", {}, [] { DropController::Controlle->isUserTransfer = true; }, false},
        Condition{"nowUserTransfer",
                  {},
                  [] { DropController::Controlle->nowUserTransfer = true; },
                  false},
        Condition{
            "bGameingOpenUI", {}, [] { DataManager::Instance().bGameingOpenUI = true; }, false},
        Condition{
            "mGameState", {}, [] { GameLogic::action->mGameState = GameState::WAITREMOVE; }, false},
        Condition{"isRestChange", {}, [] { PassLevel::action->isRestChange = true; }, false},
        Condition{"isStartGame", {}, [] { PassLevel::action->isStartGame = false; }, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Rope walls: a drag up is walled by an upper wall on the dragged piece's cell or a lower wall
// on the target's, and so on for each direction; a wall on another side does not matter.
struct Wall {
  const char* name;
  int row, col;  // the dragged piece
  float dx, dy;
  std::pair<int, int> wallCell;
  const char* sides;  // upper, lower, left, right
  bool walled;
};

void PrintTo(const Wall& w, std::ostream* os) {
  *os << w.name;
}

class TouchWallTest : public TouchTest, public ::testing::WithParamInterface<Wall> {};

TEST_P(TouchWallTest, Drag) {
  const Wall& w = GetParam();
  Start(kBoard,
        {{"top", LayerWith({{w.wallCell, std::string("SZ1#0#") + w.sides + "#"}}, "@#0#0#")}});
  const int toRow = w.row + (w.dy > 0 ? 1 : w.dy < 0 ? -1 : 0);
  const int toCol = w.col + (w.dx > 0 ? 1 : w.dx < 0 ? -1 : 0);
  const Pair pair = PairOf(w.row, w.col, toRow, toCol);
  const engine::Vector3 home = pair.a->transform()->position();
  Press(w.row, w.col);
  MoveBy(w.dx, w.dy);
  EXPECT_EQ(pair.InPlace(), w.walled);
  if (w.walled) {
    // The dragged piece bumps toward the wall and is busy meanwhile.
    EXPECT_EQ(pair.a->candy.State, CandyState::MOVE);
    const engine::Vector3 moved = pair.a->transform()->position();
    EXPECT_GT((moved.x - home.x) * w.dx + (moved.y - home.y) * w.dy, 0);
  }
  EXPECT_EQ(pair.Exchanged(), !w.walled);
  EXPECT_EQ(LevelManager::iNowMove, w.walled ? 20 : 19);
  if (w.walled) {
    EXPECT_FALSE(logic->Selected);  // the bump clears the target
  }
  Release();
  if (w.walled) {
    Step(60);  // the bump ends at rest where the piece started
    ASSERT_TRUE(pair.a);
    EXPECT_EQ(pair.a->candy.State, CandyState::NONE);
    EXPECT_EQ(pair.a->transform()->localPosition(),
              DataManager::Instance().GetPositionByRowCol(w.row, w.col));
  }
}

INSTANTIATE_TEST_SUITE_P(
    RopeWalls, TouchWallTest,
    ::testing::Values(
        Wall{"up_upper_wall_of_the_dragged_cell", 1, 2, 0, kCell, {1, 2}, "1000", true},
        Wall{"up_lower_wall_of_the_target", 1, 2, 0, kCell, {2, 2}, "0100", true},
        Wall{"up_past_a_lower_wall_of_the_dragged_cell", 1, 2, 0, kCell, {1, 2}, "0100", false},
        Wall{"down_lower_wall_of_the_dragged_cell", 2, 2, 0, -kCell, {2, 2}, "0100", true},
        Wall{"down_upper_wall_of_the_target", 2, 2, 0, -kCell, {1, 2}, "1000", true},
        Wall{"down_past_an_upper_wall_of_the_dragged_cell", 2, 2, 0, -kCell, {2, 2}, "1000", false},
        Wall{"left_left_wall_of_the_dragged_cell", 1, 3, -kCell, 0, {1, 3}, "0010", true},
        Wall{"left_right_wall_of_the_target", 1, 3, -kCell, 0, {1, 2}, "0001", true},
        Wall{"left_past_a_right_wall_of_the_dragged_cell", 1, 3, -kCell, 0, {1, 3}, "0001", false},
        Wall{"right_right_wall_of_the_dragged_cell", 1, 2, kCell, 0, {1, 2}, "0001", true},
        Wall{"right_left_wall_of_the_target", 1, 2, kCell, 0, {1, 3}, "0010", true},
        Wall{"right_past_a_left_wall_of_the_dragged_cell", 1, 2, kCell, 0, {1, 2}, "0010", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TouchTest, AnOpenPanelRefusesInput) {
  Start();
  auto* panel = engine::GameObject::Create("panel")->AddComponent<BasePanel>();
  UI::Instance().panelStack.push_back(panel);
  EXPECT_STREQ(logic->InputGate(), "panel");
  const Pair pair = PairOf(1, 2, 1, 3);
  Drag(1, 2, kCell, 0);
  EXPECT_TRUE(pair.InPlace());
  UI::Instance().panelStack.clear();
  EXPECT_EQ(logic->InputGate(), nullptr);
  Drag(1, 2, kCell, 0);
  EXPECT_TRUE(pair.Exchanged());
}

TEST_F(TouchTest, EachClosedGateIsNamed) {
  Start();
  PassLevel::isLevelStart = false;
  EXPECT_STREQ(logic->InputGate(), "isLevelStart");
  OpenGates();
  rules->isStartGame = false;
  EXPECT_STREQ(logic->InputGate(), "isStartGame");
  OpenGates();
  drop->nowUserTransfer = true;
  EXPECT_STREQ(logic->InputGate(), "nowUserTransfer");
  drop->nowUserTransfer = false;
  PassLevel::action.reset();
  EXPECT_STREQ(logic->InputGate(), "PassLevel");  // no rules object: no input
}

TEST_F(TouchTest, WithNoMoveLeftNoSwapHappensAndTheCountStaysAtZero) {
  Start();
  LevelManager::iNowMove = -2;
  const Pair pair = PairOf(1, 2, 1, 3);
  Drag(1, 2, kCell, 0);
  EXPECT_TRUE(pair.InPlace());
  EXPECT_EQ(LevelManager::iNowMove, 0);
}

// ---- where the drag is measured from --------------------------------------------------------

TEST_F(TouchTest, APressOnAnImmovablePiecePicksTheFirstMovablePieceTheFingerReaches) {
  Start();
  const Pair pair = PairOf(1, 2, 2, 2);  // B above CHO, A above B
  Press(0, 2);
  EXPECT_FALSE(logic->Pointer);
  // Up in steps of 10 pixels: B is picked when the finger reaches it (about half a cell up)
  // and the drag is measured from there, so the swap comes only 40 pixels later.
  int swappedAt = 0;
  for (int step = 1; step <= 12 && !swappedAt; ++step) {
    MoveBy(0, 10, 1);
    if (pair.Exchanged()) swappedAt = step * 10;
  }
  EXPECT_GT(swappedAt, 40 + int(kCell) / 2);
  EXPECT_LE(swappedAt, 40 + int(kCell) / 2 + 20);
  EXPECT_EQ(LevelManager::iNowMove, 19);
}

TEST_F(TouchTest, DraggingOffTheBoardDropsThePickAndTheFingerPicksAgain) {
  Start();
  CandyObj* corner = Piece(4, 0);
  Press(4, 0);
  EXPECT_EQ(logic->Pointer.get(), corner->gameObject());
  MoveBy(0, kCell);  // above the top row: no neighbour
  EXPECT_FALSE(logic->Pointer);
  EXPECT_FALSE(logic->Selected);
  EXPECT_EQ(Piece(4, 0), corner);
  MoveBy(0, -kCell, 1);  // back onto the piece: picked again, measured from here
  EXPECT_EQ(logic->Pointer.get(), corner->gameObject());
  EXPECT_EQ(logic->startFingerPos.y, finger.y);
  EXPECT_EQ(LevelManager::iNowMove, 20);
}

// ---- the tutorial and the free swaps -------------------------------------------------------

TEST_F(TouchTest, ATutorialStepAllowsOnlyItsGuidedSwap) {
  Start();
  Guide* guide = engine::GameObject::Create("Guide")->AddComponent<Guide>();
  guide->GuideObj = std::vector<std::vector<std::string>>(5, std::vector<std::string>(5, "0"));
  guide->GuideObj[1][2] = "2";
  guide->GuideObj[1][3] = "2";
  guide->isOpenGuide = true;

  guide->isguideCandyContr = 0;  // a step that shows something: no swap at all
  const Pair right = PairOf(1, 2, 1, 3);
  Drag(1, 2, kCell, 0);
  EXPECT_TRUE(right.InPlace());

  guide->isguideCandyContr = 1;  // the guided swap: only the two marked cells
  const Pair up = PairOf(1, 2, 2, 2);
  Drag(1, 2, 0, kCell);
  EXPECT_TRUE(up.InPlace());
  Drag(1, 2, kCell, 0);
  EXPECT_TRUE(right.Exchanged());
  EXPECT_EQ(LevelManager::iNowMove, 19);
}

TEST_F(TouchTest, DebugPlayAndThePandaSwapExchangeWithoutSpendingAMove) {
  struct Case {
    const char* name;
    bool debug, panda;
    int pandaCount;
    // The swap E-F makes no line; with the free swap the pieces change places anyway.
    bool exchanged;
    int moves;
    bool pandaAfter;
    int pandaCountAfter;
  } cases[] = {
      {"debug play", true, false, 0, true, 20, false, 0},
      {"the panda swap arms", false, true, 0, true, 20, true, 1},
      {"the armed panda swap is used up and the swap is judged", false, true, 1, false, 20, false,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    Start();
    DataManager::isPlayDebug = c.debug;
    DataManager::isPanda = c.panda;
    DataManager::iPandaCount = c.pandaCount;
    const Pair pair = PairOf(4, 0, 4, 1);
    Drag(4, 0, kCell, 0);
    EXPECT_EQ(pair.Exchanged(), c.exchanged);
    EXPECT_EQ(LevelManager::iNowMove, c.moves);
    EXPECT_EQ(DataManager::isPanda, c.pandaAfter);
    EXPECT_EQ(DataManager::iPandaCount, c.pandaCountAfter);
    EXPECT_FALSE(removal->isChange);
    EXPECT_FALSE(logic->isUserMove);
  }
}

// ---- the rules of the grid ----------------------------------------------------------------

TEST_F(TouchTest, DistanceAndThePointQuery) {
  Start();
  CandySpawner* spawner = CandySpawner::spawn.get();
  auto go = [](int r, int c) { return Piece(r, c)->gameObject(); };
  EXPECT_TRUE(spawner->DistanceChecker(go(1, 2), go(1, 3)));
  EXPECT_TRUE(spawner->DistanceChecker(go(1, 2), go(2, 2)));
  EXPECT_FALSE(spawner->DistanceChecker(go(1, 2), go(2, 3)));  // diagonal
  EXPECT_FALSE(spawner->DistanceChecker(go(1, 2), go(1, 4)));
  EXPECT_EQ(spawner->CandyTouchChecker(ScreenOf(3, 1)), go(3, 1));
  EXPECT_EQ(spawner->CandyTouchChecker(ScreenOf(6, 1)), nullptr);  // above the board
}

TEST_F(TouchTest, AHundredPieceMakesALineOnlyWithAPartnerThatIsNotOne) {
  // Pieces of colour 1 whose "specialtype" is "100".
  DataManager& dm = DataManager::Instance();
  std::string pieces = engine::Resources::LoadText("Data/GameObj");
  while (!pieces.empty() && (pieces.back() == '\n' || pieces.back() == '\r')) pieces.pop_back();
  pieces += "\nH100,1,100,1,N,,,Y,Y,Y,Y,Y,N,Y,N,,Y,";
  dm.dDataGameObj = dm.LoadData("", "GameObj", true, pieces);
  dm.initKeyCache();
  Start({
      "E F E F A",           // row 4
      "H100 A B H100 F",     // row 3
      "C D F D C",           // row 2
      "H100 H100 B H100 C",  // row 1
      "D C CHO C D",
  });
  // Row 1: a "100" piece moving into B's cell finds only more of them.
  EXPECT_FALSE(CandySpawner::CheckCanRemvoe(Piece(1, 3), Piece(1, 2)));
  // A plain piece of the same colour (the A of row 4) makes the line with them.
  EXPECT_TRUE(CandySpawner::CheckCanRemvoe(Piece(4, 4), Piece(1, 2)));
  // Row 3: a "100" piece with a plain partner makes it.
  EXPECT_TRUE(CandySpawner::CheckCanRemvoe(Piece(3, 3), Piece(3, 2)));
  // One partner in a row and none in the column: no line.
  EXPECT_FALSE(CandySpawner::CheckCanRemvoe(Piece(2, 1), Piece(2, 2)));
}

TEST_F(TouchTest, SwapCandyPositionExchangesCellsAndSlots) {
  Start();
  CandyObj* a = Piece(3, 0);
  CandyObj* b = Piece(3, 1);
  CandySpawner::SwapCandyPosition(a, b);
  EXPECT_EQ(Piece(3, 1), a);
  EXPECT_EQ(Piece(3, 0), b);
  EXPECT_EQ(a->candy.Position, Position(3, 1));
  EXPECT_EQ(b->candy.Position, Position(3, 0));
}

TEST_F(TouchTest, ColourWheelMarksAreClearedBeforeEachSwapTest) {
  Rows board = kBoard;
  board[0] = "E F E F QP";
  Start(board);
  CandyObj* wheel = Piece(4, 4);
  wheel->isQingpingList.fill(true);
  CandyObj* plain = Piece(4, 3);
  plain->isQingpingList.fill(true);
  CandySpawner::ClearisQingpingList();
  for (bool filled : wheel->isQingpingList) EXPECT_FALSE(filled);
  for (bool filled : plain->isQingpingList) EXPECT_TRUE(filled);  // only colour wheels
}

// ---- the tutorial highlight ---------------------------------------------------------------

TEST_F(TouchTest, TheTutorialHighlightRaisesAndRestoresTheMarkedCells) {
  Start(kBoard, {{"barrier", LayerWith({{{1, 2}, "BK1#0#"}}, "N#0#")}});
  CandySpawner* spawner = CandySpawner::spawn.get();
  spawner->GuideRestoreSprite();  // no tutorial: nothing happens
  Guide* guide = engine::GameObject::Create("Guide")->AddComponent<Guide>();
  guide->GuideObj = std::vector<std::vector<std::string>>(5, std::vector<std::string>(5, "0"));
  guide->GuideObj[1][2] = "1";
  guide->GuideObj[3][3] = "x";  // not a number: not marked

  auto pieceOrder = [](int r, int c) {
    return Piece(r, c)->render->GetComponent<engine::SpriteRenderer>()->sortingOrder();
  };
  auto cellOrder = [](int r, int c) {
    return GribSpawner::spawn->CellAt(r, c)
        ->render->GetComponent<engine::SpriteRenderer>()
        ->sortingOrder();
  };
  auto barrierOrder = [] {
    return GribSpawner::spawn->BarrierAt(1, 2)
        ->GetComponentInChildren<engine::SpriteRenderer>(true)
        ->sortingOrder();
  };
  ASSERT_NE(GribSpawner::spawn->BarrierAt(1, 2), nullptr);
  spawner->GuideEnhanceSprite();
  EXPECT_EQ(pieceOrder(1, 2), 1001);
  EXPECT_EQ(cellOrder(1, 2), 1000);
  EXPECT_EQ(barrierOrder(), 1000);
  EXPECT_EQ(pieceOrder(3, 3), 2);
  EXPECT_EQ(pieceOrder(2, 2), 2);
  EXPECT_EQ(cellOrder(2, 2), 0);
  spawner->GuideRestoreSprite();
  EXPECT_EQ(pieceOrder(1, 2), 2);
  EXPECT_EQ(cellOrder(1, 2), 0);
  EXPECT_EQ(barrierOrder(), 0);
}

// ---- the driver's swap ----------------------------------------------------------------------

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

TEST(SwapDriver, DragsBetweenTwoCellsAndAnswersWhatTheSwapDid) {
  std::string tmpl = (fs::temp_directory_path() / "fruvelle-swap-XXXXXX").string();
  ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
  const fs::path dir = tmpl;
  fs::create_directories(dir / "store");
  fs::create_directories(dir / "assets" / "Data" / "level");
  Rows obj;
  for (const std::string& row : kBoard) {
    std::istringstream in(row);
    std::string line;
    for (std::string key; in >> key;) line += (line.empty() ? "" : " ") + key + "#@#0#@#";
    obj.push_back(line);
  }
  auto layer = [](const Rows& rows, const char* empty) {
    return board_test::Layer(rows, 5, 5, empty);
  };
  const std::string level =
      R"({"name": "30", "Objective": {"levelTpye": 1, "imove": 20, "target": [{"A": 10}],)"
      R"( "targetPeople": {"1": "cow"}}, "levelMasteryScore1": 1000,)"
      R"( "levelMasteryScore2": 2000, "levelMasteryScore3": 3000,)"
      R"( "gemSpawnChance": {"A": 1, "B": 1, "C": 1, "D": 1},)"
      R"( "board": {"visibleSize": {"width": 5, "height": 5}, "sub": )" +
      layer({}, "X#@#0#@#") + R"(, "top": )" + layer({}, "@#0#0#") + R"(, "obj": )" +
      layer(obj, "@#@#0#@#") + R"(, "ice": )" + layer({}, "X#0#N#") + R"(, "transfer": )" +
      layer({}, "N#0#") + R"(, "barrier": )" + layer({}, "N#0#") + "}}";
  for (const char* name : {"lv30.txt", "lv30_1.txt"})
    std::ofstream(dir / "assets" / "Data" / "level" / name) << level;

  std::vector<Json> answers = driver_test::RunDriver(
      dir, "level 30\nwait 2\nswap 4 0 4 1\nswap 1 2 1 3\nswap 5 0 4 0\nswap 0 2 1\n",
      "--assets \"" + (dir / "assets").string() + "\" --seed 3");
  fs::remove_all(dir);
  ASSERT_EQ(answers.size(), 6u);
  ASSERT_FALSE(answers[0].contains("error")) << answers[0].dump();
  // E and F make nothing: they bounce back, no move is spent.
  const Json& bounced = answers[2];
  ASSERT_FALSE(bounced.contains("error")) << bounced.dump();
  EXPECT_FALSE(bounced.contains("gate")) << "input stayed closed: " << bounced.dump();
  EXPECT_EQ(bounced["exchanged"], false);
  EXPECT_EQ(bounced["movesSpent"], 0);
  EXPECT_EQ(bounced["from"], Json::parse("[4, 0]"));
  // B to the right makes a row of three A: accepted, one move spent.
  const Json& accepted = answers[3];
  ASSERT_FALSE(accepted.contains("error")) << accepted.dump();
  EXPECT_EQ(accepted["exchanged"], true);
  EXPECT_EQ(accepted["movesSpent"], 1);
  EXPECT_EQ(accepted["moves"], 19);
  EXPECT_FALSE(accepted.contains("running")) << accepted.dump();
  // Off the board, and a line too short.
  EXPECT_TRUE(answers[4].contains("error"));
  EXPECT_TRUE(answers[5].contains("error"));
}

}  // namespace
