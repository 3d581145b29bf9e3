// One game of the playtest: the game booted headless in this process, one level played to its
// end with a policy choosing every swap.
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "Driver.h"
#include "DriverGravityCommands.h"
#include "Playtest.h"
#include "board/CandyObj.h"
#include "board/CandySpawner.h"
#include "board/GameLogic.h"
#include "board/GribSpawner.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/res/Resources.h"
#include "foundation/DataManager.h"
#include "hud/GamePanelUI.h"
#include "hud/SkillLevel.h"
#include "level/Bubble.h"
#include "level/LevelManager.h"
#include "level/PassLevel.h"
#include "match/CalcScore.h"
#include "match/MoveSearch.h"
#include "match/RemoveControlle.h"
#include "obstacles/TopSpawner.h"
#include "ui/BaseUIAnimation.h"

namespace {

using Json = Driver::Json;
using Swap = MoveSearch::Swap;

constexpr int kQuietFrames = 6;       // as settle: one 0.05 s tick found nothing to do
constexpr long kSettleFrames = 1800;  // 30 s for a move's cascades, falls and obstacles
constexpr long kEndFrames = 900;      // 15 s for the win or the lose sequence to begin
constexpr long kStartFrames = 900;    // 15 s for the start banner and the first input
constexpr long kNoMoveFrames = 1800;  // 30 s without a legal swap (a reshuffle is due)
constexpr int kMostRefusals = 40;     // swaps in a row the board did not take
constexpr int kBoosterMovesLeft = 3;  // --boosters: they come in with this few moves left

// Steps frames until the board has been quiet for a while; false when it never was.
bool Settle(long bound, long& frames) {
  int quiet = 0;
  for (long i = 0; i < bound && quiet < kQuietFrames; ++i) {
    Driver::StepFrames(1);
    ++frames;
    quiet = DriverBoardQuiet() ? quiet + 1 : 0;
  }
  return quiet >= kQuietFrames;
}

// Goal pieces still asked for; counters that went below 0 count 0.
int GoalLeft() {
  int left = 0;
  if (PassLevel* rules = PassLevel::action.get())
    for (const engine::Ref<Bubble>& counter : rules->AllTargetBubbles)
      if (counter) left += std::max(0, counter->value);
  return left;
}

// Goal pieces flying to their counters.
int Flying() {
  const BaseUIAnimation* anim = BaseUIAnimation::action.get();
  return anim ? anim->flyCount : 0;
}

// Skips a running tutorial and closes stack panels that hold the input (a hint panel); true
// when something was closed.
bool ClosePanels(Driver& driver, long& frames) {
  bool closed = false;
  const Json tutorial = driver.Execute("tutorial");
  if (tutorial.contains("tutorial") && tutorial["tutorial"].is_object() &&
      tutorial["tutorial"].value("shown", false)) {
    driver.Execute("press skipBtnObj");
    Driver::StepFrames(60);
    frames += 60;
    closed = true;
  }
  for (int i = 0; i < 5; ++i) {
    const Json panels = driver.Execute("panels");
    if (!panels.contains("panels") || panels["panels"].empty()) break;
    if (panels["panels"].back().value("type", "") == "ReadyGo") break;  // goes by itself
    driver.Execute("close-panel");
    Driver::StepFrames(60);
    frames += 60;
    closed = true;
  }
  return closed;
}

// The cells of the lines of three or more through [r, c] on a board picture.
void LineCells(const MoveBoard& b, int r, int c, std::set<std::pair<int, int>>& out) {
  const int k = b.At(r, c).type;
  if (k == MoveCell::kNoMatch || k == MoveCell::kBlocked) return;
  for (auto [dr, dc] : {std::pair{0, 1}, std::pair{1, 0}}) {
    std::vector<std::pair<int, int>> line{{r, c}};
    for (int sign : {1, -1})
      for (int i = 1; b.At(r + sign * dr * i, c + sign * dc * i).type == k; ++i)
        line.emplace_back(r + sign * dr * i, c + sign * dc * i);
    if (line.size() >= 3) out.insert(line.begin(), line.end());
  }
}

// The level's goal keys that still ask for pieces.
struct Goals {
  std::vector<std::string> keys;
  bool Has(std::string_view key) const {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
  }
  // A piece of this key counts for a goal: its own key or its next level's ("GD2" for "GD").
  bool Counts(const std::string& pieceKey) const {
    for (const std::string& k : keys)
      if (!k.empty() && pieceKey.compare(0, k.size(), k) == 0) return true;
    return false;
  }
  bool AnyOtherThanColours() const {
    return std::any_of(keys.begin(), keys.end(), [](const std::string& k) {
      return !(k.size() == 1 && k[0] >= 'A' && k[0] <= 'F');
    });
  }
};

Goals OpenGoals() {
  Goals g;
  if (PassLevel* rules = PassLevel::action.get())
    for (const engine::Ref<Bubble>& counter : rules->AllTargetBubbles)
      if (counter && counter->value > 0) g.keys.push_back(counter->key);
  return g;
}

int GoalCredit(const MoveBoard& b, const Swap& s, const Goals& goals) {
  const MoveCell& a = b.At(s.r1, s.c1);
  const MoveCell& n = b.At(s.r2, s.c2);
  if ((a.skill > 0 && n.skill > 0) || a.skill == int(SkillType::C_SKILL) ||
      n.skill == int(SkillType::C_SKILL))
    return 100;
  MoveBoard swapped = b;
  std::swap(swapped.Edit(s.r1, s.c1).type, swapped.Edit(s.r2, s.c2).type);
  std::swap(swapped.Edit(s.r1, s.c1).target, swapped.Edit(s.r2, s.c2).target);
  std::swap(swapped.Edit(s.r1, s.c1).skill, swapped.Edit(s.r2, s.c2).skill);
  std::set<std::pair<int, int>> cells;
  LineCells(swapped, s.r1, s.c1, cells);
  LineCells(swapped, s.r2, s.c2, cells);
  if (cells.empty()) return 0;
  GribSpawner* grib = GribSpawner::spawn.get();
  TopSpawner* tops = TopSpawner::spawn.get();
  CandySpawner* pieces = CandySpawner::spawn.get();
  const bool floorGoal = goals.Has("PDB");
  const bool obstacleGoal = goals.AnyOtherThanColours();
  bool touchesFloor = false;
  if (floorGoal && grib)
    for (auto [r, c] : cells)
      if (BarrierObj* f = grib->BarrierAt(r, c); f && f->barrier.Key == "PDB") touchesFloor = true;
  int score = int(cells.size()) * 2 + (cells.size() >= 4 ? 8 : 0);
  std::set<std::pair<int, int>> beside;
  for (auto [r, c] : cells) {
    const MoveCell& m = swapped.At(r, c);
    if (m.target) score += 4;
    if (m.skill > 0) score += 6;
    if (grib) {
      BarrierObj* barrier = grib->BarrierAt(r, c);
      if (barrier && barrier->barrier.Key != "PDB") score += 5;
      if (floorGoal && touchesFloor && !barrier) score += 4;
      if (grib->IceAt(r, c)) score += 4;
    }
    if (tops && tops->TopAt(r, c)) score += 4;
    if (pieces)
      for (int up = r + 1; up < b.height(); ++up)
        if (CandyObj* p = pieces->PieceAt(up, c); p && p->candy.Key.rfind("DG", 0) == 0) {
          score += 3;
          break;
        }
    for (auto [dr, dc] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
      if (!cells.count({r + dr, c + dc})) beside.insert({r + dr, c + dc});
  }
  for (auto [r, c] : beside) {
    if (!b.Inside(r, c)) continue;
    CandyObj* piece = pieces ? pieces->PieceAt(r, c) : nullptr;
    if (piece && goals.Counts(piece->candy.Key))
      score += 10;  // a jelly, a chocolate or a machine the goals count
    else if (b.At(r, c).hintPiece)
      score += obstacleGoal ? 6 : 3;
    if (tops && tops->TopAt(r, c)) score += 2;
  }
  return score;
}

// What clearing a cell is worth to the open goals: a piece they count, the cover, ice, floor or
// top the cell holds, and the goal pieces beside it.
int CellWorth(int r, int c, const Goals& goals) {
  int worth = 0;
  if (CandySpawner* pieces = CandySpawner::spawn.get())
    if (CandyObj* p = pieces->PieceAt(r, c); p && goals.Counts(p->candy.Key)) worth += 10;
  if (GribSpawner* grib = GribSpawner::spawn.get()) {
    BarrierObj* barrier = grib->BarrierAt(r, c);
    if (barrier && barrier->barrier.Key != "PDB") worth += 5;
    if (!barrier && goals.Has("PDB")) worth += 4;
    if (grib->IceAt(r, c)) worth += 4;
  }
  if (TopSpawner* tops = TopSpawner::spawn.get(); tops && tops->TopAt(r, c)) worth += 4;
  // A piece the goals count beside it (a jelly, a chocolate, a machine) takes the hit.
  if (CandySpawner* pieces = CandySpawner::spawn.get())
    for (auto [dr, dc] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
      if (CandyObj* p = pieces->PieceAt(r + dr, c + dc); p && goals.Counts(p->candy.Key))
        worth += 6;
  return worth;
}

struct Booster {
  const char* name;  // as the driver's booster command names it
  Put_SkillType kind;
};
// The ones that clear pieces, strongest first (the shuffle only moves pieces).
constexpr Booster kBoosters[] = {{"brush", Put_SkillType::skill_brush},
                                 {"dropper", Put_SkillType::skill_dropper},
                                 {"cream", Put_SkillType::skill_cream},
                                 {"spoon", Put_SkillType::skill_spoon}};

// Spends one booster of the store through the HUD, as a player does (the driver's "booster KIND
// R C"), on the cell where it does most for the open goals; false when none could be used.
// Kinds the HUD refused (locked on this level, none left) go into `refused`.
bool UseBooster(Driver& driver, std::set<std::string>& refused, PlaytestGame& game) {
  CandySpawner* pieces = CandySpawner::spawn.get();
  if (!pieces) return false;
  const Goals goals = OpenGoals();
  const auto& grid = pieces->CandyObjArray;
  for (const Booster& b : kBoosters) {
    if (refused.count(b.name) || GamePanelUI::SkillCount(b.kind) <= 0) continue;
    int best = 0, bestRow = -1, bestCol = -1;
    for (int r = 0; r < grid.height(); ++r)
      for (int c = 0; c < grid.width(); ++c) {
        CandyObj* piece = pieces->PieceAt(r, c);
        if (!piece || !SkillLevel::ReleaseOk(b.kind, *piece)) continue;
        int worth = CellWorth(r, c, goals);
        if (b.kind == Put_SkillType::skill_brush) {
          for (int i = 0; i < grid.height(); ++i)
            if (i != r) worth += CellWorth(i, c, goals);
          for (int i = 0; i < grid.width(); ++i)
            if (i != c) worth += CellWorth(r, i, goals);
        } else if (b.kind == Put_SkillType::skill_dropper) {
          for (CandyObj* same : SkillLevel::DropperTargets(*piece))
            worth += CellWorth(same->candy.Position.row(), same->candy.Position.column(), goals);
        }
        if (worth > best) best = worth, bestRow = r, bestCol = c;
      }
    if (bestRow < 0) continue;
    const Json answer = driver.Execute("booster " + std::string(b.name) + " " +
                                       std::to_string(bestRow) + " " + std::to_string(bestCol));
    game.frames += answer.value("frames", 0L);
    if (answer.contains("error") || !answer.value("used", false)) {
      refused.insert(b.name);
      continue;
    }
    ++game.boostersUsed;
    return true;
  }
  return false;
}

Swap FromMap(const MoveMap& m) {
  for (const auto& [pos, dir] : m)
    if (dir != OrientationType::NONE) {
      const auto [r2, c2] = MoveSearch::Neighbour(pos.row(), pos.column(), dir);
      return Swap{pos.row(), pos.column(), r2, c2};
    }
  return Swap{-1, -1, -1, -1};
}

bool SameSwap(const Swap& x, const Swap& y) {
  return (x.r1 == y.r1 && x.c1 == y.c1 && x.r2 == y.r2 && x.c2 == y.c2) ||
         (x.r1 == y.r2 && x.c1 == y.c2 && x.r2 == y.r1 && x.c2 == y.c1);
}

using Refused = std::vector<Swap>;
bool WasRefused(const Refused& refused, const Swap& s) {
  return std::any_of(refused.begin(), refused.end(), [&](const Swap& r) { return SameSwap(r, s); });
}

// The policy's next swap; false when the board offers none (or only refused ones).
bool ChooseSwap(PlaytestPolicy policy, std::mt19937& rng, const Refused& refused, Swap& out) {
  MoveBoard b;
  if (!RemoveControlle::ReadMoveBoard(b)) return false;
  std::vector<Swap> swaps = MoveSearch::LegalSwaps(b);
  swaps.erase(std::remove_if(swaps.begin(), swaps.end(),
                             [&](const Swap& s) { return WasRefused(refused, s); }),
              swaps.end());
  if (swaps.empty()) return false;
  if (policy == PlaytestPolicy::Random) {
    out = swaps[std::uniform_int_distribution<size_t>(0, swaps.size() - 1)(rng)];
    return true;
  }
  // Swaps of two specials and colour bombs first, as the hint ranks them; a special-making
  // move (or a line with a special) is worth a bonus over what its lines credit.
  std::optional<Swap> special;
  if (RemoveControlle* finder = RemoveControlle::Controlle.get()) {
    const RemoveControlle::Hint hint = finder->FindHint(false);
    if (hint.move) {
      const Swap h = FromMap(*hint.move);
      using K = RemoveControlle::HintKind;
      const bool legal =
          std::any_of(swaps.begin(), swaps.end(), [&](const Swap& l) { return SameSwap(l, h); });
      if (h.r1 >= 0 && legal) {
        if (hint.kind == K::Pair || hint.kind == K::Bomb) {
          out = h;
          return true;
        }
        if (hint.kind == K::Special) special = h;
      }
    }
  }
  const Goals goals = OpenGoals();
  int best = -1;
  for (const Swap& s : swaps) {
    int score = GoalCredit(b, s, goals);
    if (special && SameSwap(*special, s)) score += 16;
    if (score > best) best = score, out = s;
  }
  return true;
}

}  // namespace

PlaytestGame PlayPlaytestGame(int level, int seed, const PlaytestOptions& options,
                              const std::string& storeDir) {
  PlaytestGame game;
  game.level = level;
  game.seed = seed;
  DriverOptions driverOptions;
  driverOptions.dataDir = storeDir;
  // The game's store is a folder of its own, removed when the game ends.
  driverOptions.storeForThisProcess = true;
  driverOptions.assetRoots = options.assetRoots;
  driverOptions.seed = uint32_t(seed);
  // Never destroyed: the game is the last thing its process does, and taking the world apart
  // would cost more than a short game.
  Driver& driver = *new Driver(driverOptions);
  driver.Boot();
  // Nothing reads the picture: frames skip collecting what they would draw.
  engine::World::SetPhaseHook(engine::FramePhase::Draw, nullptr);
  if (options.plain && level <= 100) {
    // The plain design: the game itself opens it only where the variant switch says so (and
    // never for levels 1 to 25), so it is played as a file given from outside.
    const std::string name = "Data/level/lv" + std::to_string(level);
    std::optional<std::string> path = engine::Resources::FindFile(name, {".txt"});
    if (!path) {
      game.error = "no file " + name + ".txt";
      return game;
    }
    DataManager::editorPlayFile = *path;
    DataManager::editorPlayLevel = level;
  }
  engine::Time::SetTimeScale(options.speed);
  const bool boosters = options.boosters && options.policy == PlaytestPolicy::Greedy;
  // The store holds the first start's gift of boosters; with --boosters their slots open as for
  // a player who has passed every level before this one.
  if (boosters) driver.Execute("prefs set DB_iNowPassLevelID int " + std::to_string(level - 1));
  const Json opened = driver.Execute("level " + std::to_string(level));
  if (opened.contains("error")) {
    game.error = opened["error"].get<std::string>();
    return game;
  }
  LevelManager& lm = LevelManager::Instance();
  game.file =
      options.plain && level <= 100 ? "Data/level/lv" + std::to_string(level) : lm.levelFile;
  game.kind = Name(lm.levelTpye);
  game.moveLimit = lm.iConfigMove;
  LevelManager::iNowMove += options.extraMoves;

  std::mt19937 rng(uint32_t(seed) * 2654435761u + uint32_t(level));
  long& frames = game.frames;
  // The start: the banner, a tutorial or a hint panel, until the swap input opens.
  for (long waited = 0;; waited += 30) {
    ClosePanels(driver, frames);
    GameLogic* logic = GameLogic::action.get();
    PassLevel* rules = PassLevel::action.get();
    if (logic && rules && rules->isStartGame && !logic->InputGate() && DriverBoardQuiet()) break;
    if (waited >= kStartFrames) {
      game.error = std::string("the swap input never opened: ") +
                   (logic && logic->InputGate() ? logic->InputGate() : "no level running");
      return game;
    }
    Driver::StepFrames(30);
    frames += 30;
  }

  Refused refused;
  std::set<std::string> refusedBoosters;
  std::string lastRefusal;
  Swap lastRefused{};
  long noMove = 0;
  auto finished = [&] { return PassLevel::isWinFlag || PassLevel::isLoseFlag; };
  while (!finished()) {
    if (!Settle(kSettleFrames, frames)) {
      game.error =
          "the board did not come to rest within 30 s after move " + std::to_string(game.movesUsed);
      break;
    }
    if (finished()) break;
    if (ClosePanels(driver, frames)) continue;
    if (LevelManager::iNowMove <= 0 || GoalLeft() == 0) {
      // The end of the moves or every goal met: the win or the lose sequence comes once the
      // goal pieces in flight have landed on their counters.
      long waited = 0;
      while (!finished() && waited < kEndFrames) {
        if (LevelManager::iNowMove <= 0 && GoalLeft() > 0 && waited >= 120 && Flying() == 0)
          break;  // out of moves with goals left: lost
        Driver::StepFrames(10);
        waited += 10;
        frames += 10;
      }
      if (!finished() && (GoalLeft() == 0 || LevelManager::iNowMove > 0))
        game.error = GoalLeft() == 0 ? "every goal met and the level not won within 15 s"
                                     : "the level stopped with moves left";
      break;
    }
    // About to lose: the boosters first (they cost no move).
    if (boosters && LevelManager::iNowMove <= kBoosterMovesLeft &&
        UseBooster(driver, refusedBoosters, game))
      continue;
    Swap s{};
    if (!ChooseSwap(options.policy, rng, refused, s)) {
      refused.clear();
      Driver::StepFrames(60);  // a dead board reshuffles
      frames += 60;
      noMove += 60;
      if (noMove >= kNoMoveFrames) {
        game.error = "no swap for 30 s after move " + std::to_string(game.movesUsed);
        if (const char* dump = std::getenv("FRUVELLE_PLAYTEST_DUMP"))
          std::ofstream(dump) << lastRefusal << "\n"
                              << driver
                                     .Execute("swap " + std::to_string(lastRefused.r2) + " " +
                                              std::to_string(lastRefused.c2) + " " +
                                              std::to_string(lastRefused.r1) + " " +
                                              std::to_string(lastRefused.c1))
                                     .dump()
                              << "\n"
                              << driver.Execute("hint").dump() << "\n"
                              << driver.Execute("board").dump(1) << "\n"
                              << driver.Execute("panels").dump() << "\n";
        break;
      }
      continue;
    }
    const int combosBefore = game.cascades;
    auto drag = [&](int r1, int c1, int r2, int c2) {
      return driver.Execute("swap " + std::to_string(r1) + " " + std::to_string(c1) + " " +
                            std::to_string(r2) + " " + std::to_string(c2));
    };
    Json answer = drag(s.r1, s.c1, s.r2, s.c2);
    if (!answer.contains("error") && answer.value("movesSpent", 0) == 0) {
      // The same swap a second later, dragged from the other piece: now and then the input
      // does not take a drag of a piece at rest (seen on jelly and cannon levels).
      frames += answer.value("frames", 0L) + 60;
      Driver::StepFrames(60);
      answer = drag(s.r2, s.c2, s.r1, s.c1);
      if (answer.value("movesSpent", 0) > 0) ++game.oneWayDrags;
    }
    if (answer.contains("error") &&
        answer["error"].get<std::string>().rfind("no piece on row", 0) == 0) {
      // A cannon shot took the piece between the choice and the drag: choose again.
      ++game.vanishedPieces;
      Driver::StepFrames(30);
      frames += 30;
      continue;
    }
    if (answer.contains("error")) {
      if (const char* dump = std::getenv("FRUVELLE_PLAYTEST_DUMP"))
        std::ofstream(dump) << "swap " << s.r1 << " " << s.c1 << " " << s.r2 << " " << s.c2 << "\n"
                            << driver.Execute("board").dump(1) << "\n";
      game.error = "swap refused with an error after move " + std::to_string(game.movesUsed) +
                   ": " + answer["error"].get<std::string>();
      break;
    }
    frames += answer.value("frames", 0L);
    if (answer.value("movesSpent", 0) > 0) {
      ++game.movesUsed;
      refused.clear();
      noMove = 0;
      if (!Settle(kSettleFrames, frames)) {
        game.error = "the board did not come to rest within 30 s after move " +
                     std::to_string(game.movesUsed);
        break;
      }
      game.cascades = combosBefore + std::max(0, CalcScore::iCombo - 1);
    } else {
      lastRefusal = answer.dump();
      lastRefused = s;
      refused.push_back(s);
      if (int(refused.size()) >= kMostRefusals) {
        game.error = "the board refused " + std::to_string(kMostRefusals) +
                     " legal swaps in a row after move " + std::to_string(game.movesUsed);
        break;
      }
    }
  }
  game.won = PassLevel::isWinFlag;
  if (PassLevel* rules = PassLevel::action.get())
    for (const engine::Ref<Bubble>& counter : rules->AllTargetBubbles)
      if (counter) game.goals.emplace_back(counter->key, counter->value);
  game.goalLeft = game.won ? 0 : GoalLeft();
  return game;
}
