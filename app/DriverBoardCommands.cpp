/*
 * Loads a level by its number and reports the board as JSON, through the commands level and board.
 * level first gets the game past its start scene, then loads GameScene, steps frames until the
 * start-up is done and answers with a summary. board steps nothing: it reads the spawners of the
 * current scene as they stand, so a level has to be loaded before it. Both work on the game's
 * shared spawn, action and DataManager statics, not on state kept here.
 */
#include "DriverBoardCommands.h"

#include <algorithm>
#include <string>

#include "Driver.h"
#include "board/CandySpawner.h"
#include "board/GameLogic.h"
#include "board/GameScene.h"
#include "board/GribSpawner.h"
#include "engine/app/App.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "foundation/DataManager.h"
#include "foundation/GameControllerStart.h"
#include "foundation/StartScene.h"
#include "level/LevelManager.h"
#include "obstacles/TopSpawner.h"

namespace {

using Json = Driver::Json;

// An upper bound: the wait ends as soon as the scene changes, and this count stops a start that
// hangs.
constexpr long kBootFrames = 1200;  // the start scene's load bar takes about two seconds
// Also a bound with room to spare; the loop in level leaves early once StartUpDone answers true.
constexpr int kStartFrames = 10;    // the level scene's start-up takes one frame

// Runs the start scene until the first scene has replaced it.
void EnsureBooted() {
  if (!engine::App::running()) throw DriverError("the game is not running");
  // Costs no frames when the start scene is already gone, so level can call this each time it
  // runs.
  for (long i = 0; i < kBootFrames && engine::Scenes::activeSceneName() == kStartSceneName; ++i)
    Driver::StepFrames(1);
  // Tested before the scene name, because a failed start-up can also leave the start scene active,
  // and its own message says more than "did not finish".
  if (GameControllerStart::StartupFailed())
    throw DriverError("the game did not start: " + GameControllerStart::startupError);
  if (engine::Scenes::activeSceneName() == kStartSceneName)
    throw DriverError("the start scene did not finish");
}

// Builds one string a row, highest row first, so the list reads like the screen with row 0 at the
// bottom: for a height of 9, entry 0 is row 8. Columns are split by a space because keys can be
// several characters long, and an empty token becomes "." so that the columns still line up by
// count.
template <typename F>
Json Rows(int height, int width, F token) {
  Json rows = Json::array();
  for (int row = height - 1; row >= 0; --row) {
    std::string line;
    for (int col = 0; col < width; ++col) {
      if (col) line += ' ';
      std::string t = token(row, col);
      line += t.empty() ? "." : t;
    }
    rows.push_back(line);
  }
  return rows;
}

// Call it once the board is built. Parts that are absent are left out of the answer, apart from
// "pieces", which is then 0. Pieces are counted over the whole CandyObjArray, not over the visible
// size reported beside it.
Json LevelAnswer(int level) {
  const LevelManager& lm = LevelManager::Instance();
  Json out{{"level", level}, {"file", lm.levelFile}};
  out["size"] = Json{{"width", lm.GribVisibleSize.width}, {"height", lm.GribVisibleSize.height}};
  int pieces = 0;
  if (CandySpawner* spawner = CandySpawner::spawn.get())
    for (int r = 0; r < spawner->CandyObjArray.height(); ++r)
      for (int c = 0; c < spawner->CandyObjArray.width(); ++c)
        if (spawner->PieceAt(r, c)) ++pieces;
  out["pieces"] = pieces;
  if (GribSpawner* grib = GribSpawner::spawn.get()) out["frame"] = grib->cornerCount();
  if (engine::GameObject* board = GameScene::Board()) {
    engine::Vector3 p = board->transform()->position();
    out["container"] = Json::array({p.x, p.y});
  }
  if (engine::Camera* cam = engine::Camera::main()) {
    engine::Vector3 p = cam->transform()->position();
    out["camera"] = Json{{"x", p.x}, {"y", p.y}, {"size", cam->orthographicSize()}};
  }
  return out;
}

// The layer of a top: 2 and 1 for the box covers, 3 to 1 for the chain covers, the highest
// wall level for a rope top (0 without walls), 1 for every other top.
int TopLayer(const TopObj& top) {
  const std::string& k = top.top.Key;
  if (k == "X2") return 2;
  // The last character is the layer, so "bgdj3" gives 3. A key with another digit there falls
  // through and ends as 1.
  if (k.size() == 5 && k.compare(0, 4, "bgdj") == 0 && k[4] >= '1' && k[4] <= '3')
    return k[4] - '0';
  if (k.find("SZ") == std::string::npos) return 1;
  int layer = 0;
  // Paired by index with levels below: top1 goes with topKey1, and so on. A side whose flag is off
  // is skipped, whatever its key says.
  const bool walls[4] = {top.top1, top.top2, top.top3, top.top4};
  const std::string* levels[4] = {&top.topKey1, &top.topKey2, &top.topKey3, &top.topKey4};
  for (int side = 0; side < 4; ++side) {
    if (!walls[side]) continue;
    const std::string& level = *levels[side];
    // "SZB" is singled out because 'B' - '0' would give 18. With "SZ2" on one side and "SZB" on
    // another the values are 2 and 5, and the layer is 5.
    const int n = level == "SZB" ? 5 : (level.size() == 3 ? level[2] - '0' : 0);
    layer = std::max(layer, n);
  }
  return layer;
}

// Goes up from row 0, unlike the grids of Rows, and leaves out cells without a top. The "flea" and
// "walls" parts appear just for the keys they concern, so a reader has to test for them.
Json TopList(const TopSpawner& tops, int h, int w) {
  Json list = Json::array();
  for (int r = 0; r < h; ++r)
    for (int c = 0; c < w; ++c) {
      const TopObj* top = tops.TopAt(r, c);
      if (!top) continue;
      Json t{{"row", r},
             {"col", c},
             {"key", top->top.Key},
             {"layer", TopLayer(*top)},
             {"locked", tops.CheckLock(r, c)},
             {"isRemove", top->isRemove},
             {"isDrop", top->isDrop}};
      if (top->top.Key == "T" || top->top.Key == "T2")
        t["flea"] = Json{{"isJump", top->isJump},
                         {"LockTop", top->LockTop},
                         {"noJump", top->noJump},
                         {"jumplock", top->jumplock}};
      if (top->top.Key.find("SZ") != std::string::npos) {
        Json walls = Json::object();
        const bool on[4] = {top->top1, top->top2, top->top3, top->top4};
        const std::string* levels[4] = {&top->topKey1, &top->topKey2, &top->topKey3, &top->topKey4};
        // The names follow the order of the flags: top1 is up, top2 down, top3 left and top4
        // right. Sides without a wall are left out, so a rope top without walls shows an empty
        // object.
        const char* sides[4] = {"up", "down", "left", "right"};
        for (int side = 0; side < 4; ++side)
          if (on[side]) walls[sides[side]] = *levels[side];
        t["walls"] = std::move(walls);
      }
      list.push_back(std::move(t));
    }
  return list;
}

}  // namespace

void RegisterBoardDriverCommands() {
  Driver::Register(
      "level",
      [](const DriverArgs& a) -> Json {
        a.ExpectAtLeast(1, "level N");
        const int level = a.Int(0);
        // Refused before EnsureBooted, so a wrong number does not cost the frames of the start
        // scene.
        if (level < 1 || level > DataManager::iLevelMax)
          throw DriverError("level wants 1 to " + std::to_string(DataManager::iLevelMax));
        EnsureBooted();
        RegisterGameScene();
        // Has to be in place before frames are stepped, since the level is loaded on the scene's
        // first frame.
        DataManager::iSelectNowLv = level;
        engine::Scenes::Load("GameScene");
        // The scene comes in at the end of the next frame; its frame loop loads the level on
        // the scene's first frame and builds the board at the end of it; one more frame draws
        // the board.
        Driver::StepFrames(1);
        // The single frame above has to come first. Without it the loop would still see the old
        // scene: another name would end it at once, and a GameScene already on show could pass for
        // the new one with its start-up done.
        for (int i = 0; i < kStartFrames && engine::Scenes::activeSceneName() == "GameScene" &&
                        !(GameLogic::action && GameLogic::action->StartUpDone());
             ++i)
          Driver::StepFrames(1);
        // When the game logic gave up and said why, that text is the answer; the general message
        // below covers the remaining cases.
        if (!GameLogic::abandoned.empty()) throw DriverError(GameLogic::abandoned);
        if (engine::Scenes::activeSceneName() != "GameScene" || !GribSpawner::spawn ||
            !GameLogic::action || !GameLogic::action->StartUpDone())
          throw DriverError("the game scene did not build its board");
        Driver::StepFrames(1);
        return LevelAnswer(level);
      },
      "level N");

  Driver::Register(
      "board",
      [](const DriverArgs&) -> Json {
        GribSpawner* grib = GribSpawner::spawn.get();
        CandySpawner* candies = CandySpawner::spawn.get();
        TopSpawner* tops = TopSpawner::spawn.get();
        // Demanded together, as the answer needs all three and the lambdas below use the pointers
        // without testing them again.
        if (!grib || !candies || !tops) throw DriverError("no board in the current scene");
        const int h = grib->height(), w = grib->width();
        Json out = Json::object();
        out["size"] = Json{{"width", w}, {"height", h}};
        // The grids share h and w and the same row order, so one position in cells, pieces, tops
        // and the others means the same cell.
        out["cells"] = Rows(h, w, [&](int r, int c) {
          CellObj* cell = grib->CellAt(r, c);
          return cell ? cell->cell.Key : std::string();
        });
        out["pieces"] = Rows(h, w, [&](int r, int c) {
          CandyObj* piece = candies->PieceAt(r, c);
          return piece ? piece->candy.Key : std::string();
        });
        out["tops"] = Rows(h, w, [&](int r, int c) { return tops->TopKeyAt(r, c); });
        out["barriers"] = Rows(h, w, [&](int r, int c) {
          BarrierObj* barrier = grib->BarrierAt(r, c);
          return barrier ? barrier->barrier.Key : std::string();
        });
        out["buried"] = Rows(h, w, [&](int r, int c) {
          IceCreamObj* ice = grib->IceAt(r, c);
          return ice ? ice->ice.Key : std::string();
        });
        out["belts"] = Rows(h, w, [&](int r, int c) {
          BeltObj* belt = grib->BeltAt(r, c);
          return belt ? belt->belt.Key : std::string();
        });
        Json list = Json::array();
        // Runs over the array's own bounds, not h and w, and gives real row numbers from 0 up. A
        // piece at row 0 is therefore first here but on the last line of the "pieces" grid.
        for (int r = 0; r < candies->CandyObjArray.height(); ++r)
          for (int c = 0; c < candies->CandyObjArray.width(); ++c)
            if (CandyObj* piece = candies->PieceAt(r, c))
              list.push_back(Json{{"row", r},
                                  {"col", c},
                                  {"key", piece->candy.Key},
                                  {"CandyType", piece->candy.CandyType},
                                  {"skillType", Name(piece->candy.skillType)},
                                  {"state", Name(piece->candy.State)}});
        out["pieceList"] = std::move(list);
        // Cells whose top locks their piece for the move search and the reshuffle.
        out["locked"] = Rows(h, w, [&](int r, int c) {
          return tops->TopAt(r, c) && tops->CheckLock(r, c) ? std::string("L") : std::string();
        });
        out["topList"] = TopList(*tops, h, w);
        return out;
      },
      "board");
}
