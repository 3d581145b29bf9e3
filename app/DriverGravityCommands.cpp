/*
 * Steps the game until the board has come to rest, then answers with the board command's grids.
 * DriverBoardQuiet judges a single moment from the pieces, the frame loop, the drop controller and
 * the level rules, and settle asks it after each frame until it has an unbroken run of quiet ones.
 * The board command is looked up by name when settle runs, so it must be registered by then.
 */
#include "DriverGravityCommands.h"

#include "Driver.h"
#include "board/CandyObj.h"
#include "board/CandySpawner.h"
#include "board/DropController.h"
#include "board/GameLogic.h"
#include "level/PassLevel.h"

namespace {

using Json = Driver::Json;

constexpr long kDefaultFrames = 600;
constexpr long kMostFrames = 36000;  // ten minutes of game time
constexpr int kQuietFrames = 6;      // 0.1 s: longer than one 0.05 s tick

}  // namespace

// Without a spawner there is nothing to wait for, so the answer is true; the other controllers are
// likewise skipped when absent.
bool DriverBoardQuiet() {
  CandySpawner* spawner = CandySpawner::spawn.get();
  if (!spawner) return true;
  for (int row = 0; row < spawner->CandyObjArray.height(); ++row)
    for (int col = 0; col < spawner->CandyObjArray.width(); ++col)
      if (CandyObj* piece = spawner->PieceAt(row, col); piece && piece->IsBusy()) return false;
  if (GameLogic* logic = GameLogic::action.get(); logic && logic->isUserMove) return false;
  if (DropController* drop = DropController::Controlle.get()) {
    if (drop->isUserTransfer) return false;
    if (drop->nowUserTransfer && !PassLevel::isWinFlag) return false;
  }
  // Cannon shots in flight, and the volley of a ready colour cannon with a target, are part of
  // the move.
  if (PassLevel* rules = PassLevel::action.get(); rules && rules->isFsqShooting()) return false;
  for (int row = 0; row < spawner->CandyObjArray.height(); ++row)
    for (int col = 0; col < spawner->CandyObjArray.width(); ++col)
      if (CandyObj* piece = spawner->PieceAt(row, col);
          piece && (piece->isFSQShooting || piece->isJNFSQShooting))
        return false;
  return true;
}

void RegisterGravityDriverCommands() {
  Driver::Register(
      "settle",
      [](const DriverArgs& a) -> Json {
        long bound = kDefaultFrames;
        if (a.size() >= 1) {
          const int n = a.Int(0);
          if (n < 0 || n > kMostFrames)
            throw DriverError("settle wants 0 to " + std::to_string(kMostFrames) + " frames");
          bound = n;
        }
        CandySpawner* spawner = CandySpawner::spawn.get();
        if (!spawner || spawner->CandyObjArray.empty())
          throw DriverError("no board in the current scene");
        long frames = 0;
        int quiet = 0;
        // One busy frame sets the run back to 0, even after five quiet ones. Since six are needed,
        // a bound of 5 or less can never answer "settled" true, and a bound of 0 steps nothing and
        // just reads the board.
        while (frames < bound && quiet < kQuietFrames) {
          Driver::StepFrames(1);
          ++frames;
          quiet = DriverBoardQuiet() ? quiet + 1 : 0;
        }
        Json out{{"settled", quiet >= kQuietFrames},
                 {"frames", frames},
                 {"gravity", bool(GameLogic::action) && bool(DropController::Controlle)}};
        const auto& commands = Driver::Commands();
        auto board = commands.find("board");
        if (board == commands.end()) throw DriverError("the board command is not registered");
        const Json grids = board->second.first(DriverArgs("board"));
        // The grids are merged in at the top level, so a key of the same name would replace one
        // set above.
        for (const auto& [key, value] : grids.items()) out[key] = value;
        return out;
      },
      "settle [MAXFRAMES]");
}
