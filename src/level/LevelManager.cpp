/*
 * Turns the selected level's text into the model of the level being played, then keeps its score
 * and stars. A load has two halves: the text is found, parsed and checked into local values, and
 * after the last check these are moved into the members and the DataManager. The second half
 * depends on its order: old state is cleared first, and the move limit is set before the help
 * after losses is added to it. Grids keep raw cell strings, which the field helpers split on
 * request. A score change is rated against the loaded thresholds and passed to the HUD if one
 * exists.
 */
#include "level/LevelManager.h"

#include <array>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/res/Resources.h"
#include "engine/services/Files.h"
#include "engine/services/Random.h"
#include "foundation/DBKey.h"
#include "foundation/DataManager.h"
#include "foundation/Saturating.h"
#include "hud/GamePanelUI.h"
#include "hud/Guide.h"
#include "level/LevelFileReader.h"
#include "level/PassLevel.h"

namespace {

// Stored keys of the level load and the retry assistance.
constexpr const char* kLevelType = "DB_Level_Type";
constexpr const char* kLevel10Type = "DB_Level_10_Type";
constexpr const char* kLevelNum = "FB_levelnum";  // + day
constexpr const char* kIsReplay = "FB_isreplay";
constexpr const char* kLevelLose = "FB_LevelLose";  // + level
constexpr const char* kPlay3 = "skill_play3";

using Queues = std::array<std::vector<std::string>, 9>;

// A level whose only goal is cakes ("DG") and whose start board holds none can never be won:
// the refill brings a cake only after some goal was credited.
bool CakeLevelWithoutCake(const LevelFileReader::Content& content) {
  // Without goals the loop below would find no other goal and the level would count as a cake
  // level.
  if (content.target.empty()) return false;
  for (const LevelManager::LevelObject& goal : content.target)
    if (goal.key != "DG") return false;
  // Field 0 is the text before the first '#'; in a cell without '#' the search gives npos and the
  // whole string is compared.
  for (const auto& row : content.obj)
    for (const std::string& cell : row)
      if (cell.substr(0, cell.find('#')) == "DG") return false;
  return true;
}

// Pointers into the DataManager, so a loop can clear or fill the nine separate queue members by
// index; index 0 is level1.
std::array<std::vector<std::string>*, 9> QueuesOf(DataManager& dm) {
  return {&dm.level1, &dm.level2, &dm.level3, &dm.level4, &dm.level5,
          &dm.level6, &dm.level7, &dm.level8, &dm.level9};
}

// The scripted refill queues of levels 1 and 2 from "Level1_1" / "Level2_1": rows "1" up to the
// row count, each row's "col" a list of piece keys split at '|'; row k feeds queue k (k <= 9).
// An empty "col" gives no keys. Throws std::runtime_error with the message.
Queues ReadRefillQueues(const DataManager& dm, int level) {
  // Starts as nine empty queues, so a table with fewer than nine rows leaves the later ones empty.
  Queues queues;
  const ConfigTable& table = level == 1 ? dm.dDataLevel1_1 : dm.dDataLevel2_1;
  const std::string name = level == 1 ? "Level1_1" : "Level2_1";
  const std::string where =
      "Level " + std::to_string(level) + ": the refill table \"Data/" + name + "\"";
  if (!table.loaded()) throw std::runtime_error(where + " is not loaded");
  // Rows are looked up by key instead of walked in order, so a gap in the numbering is an error:
  // three rows keyed "1", "2" and "4" fail at "3".
  for (size_t k = 1; k <= table.size(); ++k) {
    const ConfigTable::Row* row = table.Find(std::to_string(k));
    if (!row)
      throw std::runtime_error(where + " has " + std::to_string(table.size()) +
                               " rows but no row \"" + std::to_string(k) +
                               "\" (rows are keyed \"1\" to the row count; a line feed at the "
                               "end of the file adds an empty row)");
    const std::string* col = row->Find("col");
    if (!col)
      throw std::runtime_error(where + ", row \"" + row->key() + "\" has no column \"col\"");
    // Skipped before the split, which would otherwise produce one empty key and look it up in
    // "GameObj".
    if (col->empty()) continue;
    std::vector<std::string> keys;
    size_t start = 0;
    // For "A|B" the first pass finds the bar at 1, takes "A" and restarts at 2; the second finds
    // no bar, takes "B" and ends. A trailing bar yields a last, empty key, which goes through the
    // same table check.
    while (true) {
      const size_t bar = col->find('|', start);
      std::string key =
          col->substr(start, bar == std::string::npos ? std::string::npos : bar - start);
      if (!dm.dDataGameObj.Contains(key))
        throw std::runtime_error(where + ", row \"" + row->key() + "\" column \"col\" (\"" + *col +
                                 "\"): the piece key \"" + key +
                                 "\" is not a row of the table \"GameObj\"");
      keys.push_back(std::move(key));
      if (bar == std::string::npos) break;
      start = bar + 1;
    }
    // Rows past the ninth have no queue: their keys are checked like the others and then dropped.
    if (k <= queues.size()) queues[k - 1] = std::move(keys);
  }
  return queues;
}

}  // namespace

LevelManager::LevelManager() = default;
LevelManager::~LevelManager() = default;

std::string LevelManager::GetLevelFileName(int level) {
  // Returns before the draw, so an invalid level number stores nothing.
  if (level < 1) return "";
  DataManager& dm = DataManager::Instance();
  // The draw is made once and stored, so later calls read the same value and a level keeps
  // resolving to the same file.
  if (dm.GetDBKey(kLevelType, 0) == 0) dm.SaveDBKey(kLevelType, engine::Random::Range(1, 3));
  return LevelFileNameFor(level, dm.GetDBKey(kLevelType, 0));
}

std::string LevelManager::LevelFileNameFor(int level, int levelType) {
  if (level < 1) return "";
  const std::string base = "Data/level/lv" + std::to_string(level);
  if (level <= 25) return base + "_1";
  if (level <= 100) return levelType == 2 ? base + "_1" : base;
  return base;
}

// Returns false in each case, so a failing step of the load can record its message, log it and
// leave in one return statement.
bool LevelManager::Fail(std::string message) {
  loadError = std::move(message);
  engine::Log::Error(loadError);
  return false;
}

bool LevelManager::LoadLevelData(bool bwww, std::string_view swwwstr) {
  // Cleared ahead of the first check, so each failing return below leaves it false; it turns true
  // again at the end of a successful load.
  isNetLoadOver = false;
  DataManager& dm = DataManager::Instance();
  const int level = DataManager::iSelectNowLv;

  // Read and check everything first; nothing of the model changes before the file is good.
  const std::string file = GetLevelFileName(level);
  std::string source;
  std::string text;
  // Order of sources: text handed in by the caller wins, then the editor's saved file if it
  // belongs to this level, then the level's resource.
  if (bwww) {
    source = "level text of level " + std::to_string(level);
    text = std::string(swwwstr);
  } else if (!DataManager::editorPlayFile.empty() && DataManager::editorPlayLevel == level) {
    source = DataManager::editorPlayFile;
    std::string why;
    if (!engine::Files::Read(source, &text, &why))
      return Fail("The editor's level file \"" + source + "\" cannot be read: " + why);
  } else {
    // The name is empty for levels below 1. It matters in this branch alone, since the other two
    // sources do not use the name.
    if (file.empty())
      return Fail("Level " + std::to_string(level) + " has no level file: levels count from 1");
    std::optional<std::string> found = engine::Resources::TryLoadText(file);
    if (!found)
      return Fail("Level file \"" + file + "\" of level " + std::to_string(level) +
                  " is missing or unreadable");
    source = file;
    text = std::move(*found);
  }
  LevelFileReader::Content content;
  std::string error;
  // The reader fills a local Content, so whatever it holds after a failure is discarded with it.
  if (!LevelFileReader::Read(text, source, dm, content, error)) return Fail(std::move(error));
  // This is logged but does not fail the load; the level still starts.
  if (CakeLevelWithoutCake(content))
    engine::Log::Error("Level " + std::to_string(level) +
                       ": its only goal is cakes \"DG\" and its start board holds no cake; "
                       "no cake will ever come");
  Queues queues;
  // The refill tables are read here, into a local, although they are stored much later: a broken
  // table has to fail the load while the model is still untouched.
  if (level == 1 || level == 2) {
    try {
      queues = ReadRefillQueues(dm, level);
    } catch (const std::exception& e) {
      return Fail(e.what());
    }
  }

  // 1. The per-level state.
  bBuySetup = true;
  bBuySetupOne = 0;
  videoSetup = 0;
  dm.bRateUsUIOpen = false;
  DataManager::NowPanda = false;
  DataManager::isPanda = false;
  DataManager::iPandaCount = 0;
  // The guide object may not exist yet, in which case there is no flag to reset.
  if (Guide* guide = Guide::action.get()) guide->isOpenGuide = false;
  isSingleRoom = false;
  levelMasteryScore1 = levelMasteryScore2 = levelMasteryScore3 = 0;
  iStarResult = 0;
  isOpenGuide = false;
  isPlayTipWinUI = false;
  PassLevel::isLevelStart = false;
  PassLevel::isWinFlag = false;
  LevelScore = 0;
  iNowMove = 0;
  bPowerFlag = true;
  iConfigMove = 0;
  gemSpawnChanceAll.clear();
  gemSpawnChance.clear();
  ObjTarget.clear();
  ObjTargetPeople.clear();
  RemainMoveChangeSkill.clear();
  ObjWolfTarget.clear();
  ObjWolfSkill.clear();
  iAllTarget = 0;
  iLevelIndex = level;
  bPower = true;
  iPandaScore = 0;

  // 2. One more level start today.
  const std::string dayKey = DBKey::Day(kLevelNum);
  // The count is kept under a key for the day and stops at the integer limit instead of wrapping.
  // Failed loads have already returned and are not counted.
  dm.SaveDBKey(dayKey, SaturatingAdd(dm.GetDBKey(dayKey, 0), 1));

  // 3. The refill queues (filled for levels 1 and 2 only).
  for (std::vector<std::string>* q : QueuesOf(dm)) q->clear();
  if (dm.GetDBKey(kLevel10Type, 0) != 2) dm.SaveDBKey(kLevel10Type, 2);
  // A level given as text has no file to name, and its source is just a label for messages, so the
  // field is left empty.
  levelFile = bwww ? std::string() : source;
  if (level == 1 || level == 2) {
    auto targets = QueuesOf(dm);
    // Each queue is replaced whole, including those the table gave no keys.
    for (size_t k = 0; k < targets.size(); ++k) *targets[k] = std::move(queues[k]);
  }

  // 4. The document.
  dJsonData = std::move(content.document);

  // 5. Name and tutorial flag.
  LevelName = std::move(content.name);
  isOpenGuide = content.isOpenGuide;

  // 6. Moves.
  bLose = true;
  iConfigMove = content.imove;
  // Both counts start at the file's limit, but the help after losses is added to iNowMove alone.
  // With imove 20 on level 30 after one loss, iNowMove becomes 25 while iConfigMove and ilevelMove
  // stay 20.
  iNowMove = content.imove;
  dm.SkillRow = -1;
  dm.SkillCol = -1;
  // Has to be reset before ApplyRetryAssistance runs, because that call may set it again.
  dm.bRetryAdd2Skill = false;

  // 7. Help after losses.
  ApplyRetryAssistance(level);

  // 8. Counters of the extra-move offers and the goals.
  bDIBAN = false;
  ilevelMove = iConfigMove;
  ifiveadd = 0;
  addnum = 0;
  AllTargetNum = 0;
  RemoveTargetNum = 0;
  LoseTargetNum1 = LoseTargetNum2 = LoseTargetNum3 = LoseTargetNum4 = 0;

  // 9, 10. Kind and goals.
  levelTpye = content.levelTpye;
  bDIBAN = content.bDIBAN;
  // The goal lists of the kind not taken here stay empty from step 1, so a wolf level has
  // iAllTarget 0 and isSingleRoom false.
  if (levelTpye == LevelsType::WOLF) {
    wolfHp = content.wolfHp;
    wolfbout = content.wolfbout;
    ObjWolfSkill = std::move(content.wolfSkill);
    ObjWolfTarget = std::move(content.wolfTarget);
  } else {
    ObjTarget = std::move(content.target);
    iAllTarget = int(ObjTarget.size());
    isSingleRoom = iAllTarget == 1;
    // Floor-tile levels pass this test too, since they are stored as COMMON with bDIBAN set.
    if (levelTpye == LevelsType::COMMON) ObjTargetPeople = std::move(content.targetPeople);
  }

  // 11, 12. Kept skill entries, thresholds, panda threshold.
  RemainMoveChangeSkill = std::move(content.remainMoveChangeSkill);
  levelMasteryScore1 = content.score1;
  levelMasteryScore2 = content.score2;
  levelMasteryScore3 = content.score3;
  iPandaScore = content.iPandaScore;

  // 13. Spawn lists.
  gemSpawnChance = std::move(content.gemSpawnChance);
  // Appends, so it relies on the clear in step 1; otherwise the list would grow by six entries
  // with each load.
  for (const char* key : {"A", "B", "C", "D", "E", "F"}) gemSpawnChanceAll.push_back({key, 1});

  // 14. The board.
  GribVisibleSize = content.size;
  sub = std::move(content.sub);
  top = std::move(content.top);
  obj = std::move(content.obj);
  ice = std::move(content.ice);
  barrier = std::move(content.barrier);
  transfer = std::move(content.transfer);
  // Shared by the instances because it is a function-local static. The first successful load gets
  // 1, and failed loads do not advance it, so an unchanged number means unchanged layers.
  static uint64_t loads = 0;
  layersVersion_ = ++loads;

  // 15. Ready.
  loadError.clear();
  isNetLoadOver = true;
  dm.bLoseTip = false;
  return true;
}

// Gives extra moves and skill flags to a player retrying a level not yet passed. The amount
// depends on the level range and the stored losses of this level. It adds to iNowMove, so the move
// limit must already be set.
void LevelManager::ApplyRetryAssistance(int level) {
  DataManager& dm = DataManager::Instance();
  // The stored flag can switch the replay state on but not off; a value other than 1 leaves
  // isreplay as it was.
  if (dm.GetDBKey(kIsReplay, 0) == 1) DataManager::isreplay = true;
  // Comes second so that it overrides the stored flag: a level at or below the highest passed one
  // gets no help.
  if (dm.GetDBKey(DBKey::DB_iNowPassLevelID, 0) >= level) DataManager::isreplay = false;
  if (!DataManager::isreplay) return;

  const int losses = dm.GetDBKey(DBKey::Numbered(kLevelLose, level), 0);
  int moves = 0;
  bool play3 = true;
  // Up to level 100 any loss count other than 1 gets the larger help. Level 30 gives 5 moves after
  // one loss and 8 moves plus two skill flags after two; level 80 gives 3 and 5.
  if (level <= 100) {
    const bool low = level <= 50;
    if (losses == 1) {
      moves = low ? 5 : 3;
    } else {
      moves = low ? 8 : 5;
      dm.bRetryAdd2Skill = true;
      dm.bRetrySkill1 = true;
    }
    // Set for each loss count in this range, unlike the retry flags above.
    dm.bSelectPlaySkill3 = true;
  } else if (level <= 151) {
    if (losses == 1) {
      moves = 0;
    } else if (losses == 2) {
      // The middle step adds moves without a skill: level 120 gives 0, 3 and 5 moves after one,
      // two and three losses, and the flags come with the third.
      moves = 3;
    } else {
      moves = 5;
      dm.bRetryAdd2Skill = true;
      dm.bRetrySkill2 = true;
    }
    dm.bSelectPlaySkill3 = true;
  } else {
    // Above level 151 neither the stored skill_play3 count nor bSelectPlaySkill3 is touched.
    play3 = false;
    if (losses == 1) {
      moves = 3;
    } else if (losses == 2) {
      // The same 3 moves as after one loss; the second loss adds bRetrySkill1, and further losses
      // raise the moves to 5 and add bRetrySkill2.
      moves = 3;
      dm.bRetrySkill1 = true;
    } else {
      moves = 5;
      dm.bRetrySkill1 = true;
      dm.bRetrySkill2 = true;
    }
  }
  iNowMove += moves;
  if (play3) dm.SaveDBKey(kPlay3, dm.GetDBKey(kPlay3, 0) + 1);
}

// ---- cell strings ----------------------------------------------------------------------------

namespace {

// Field k of a cell string, or false when the string has fewer fields.
bool FieldOf(std::string_view cell, size_t k, std::string_view& out) {
  // Skips k separators, then takes the text up to the next one or the end. In "A#@#0#@#" field 1
  // is "@". Field 4 begins right after the last '#', so it exists and is empty, while field 5
  // fails. The result is a view into the cell string and lives no longer than that string.
  size_t start = 0;
  for (size_t i = 0; i < k; ++i) {
    const size_t at = cell.find('#', start);
    if (at == std::string_view::npos) return false;
    start = at + 1;
  }
  const size_t end = cell.find('#', start);
  out = cell.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
  return true;
}

}  // namespace

// Returns a copy, so the result outlives the cell string, unlike that of LayerField.
std::string LevelManager::CellField(std::string_view cell, size_t k) {
  std::string_view field;
  if (!FieldOf(cell, k, field))
    throw std::out_of_range("the cell string \"" + std::string(cell) + "\" has no field " +
                            std::to_string(k));
  return std::string(field);
}

std::string_view LevelManager::LayerField(const TextGrid& layer, int row, int col, size_t k) {
  // The row is tested before it is used as an index, and the column against that row's own length,
  // as rows need not be equally long.
  if (row < 0 || col < 0 || size_t(row) >= layer.size() || size_t(col) >= layer[size_t(row)].size())
    return {};
  std::string_view field;
  // A cell outside the layer, a missing field and an empty field look the same to the caller; use
  // CellField where a missing field must be noticed.
  return FieldOf(layer[size_t(row)][size_t(col)], k, field) ? field : std::string_view{};
}

std::string LevelManager::GetSubKeyByID(std::string_view cell) {
  return CellField(cell, 0);
}
std::string LevelManager::GetObjKeyByID(std::string_view cell) {
  return CellField(cell, 0);
}
std::string LevelManager::GetObjCreateSkillByID(std::string_view cell) {
  return CellField(cell, 1);
}
std::string LevelManager::GetObjPicByID(std::string_view cell) {
  return CellField(cell, 2);
}
std::string LevelManager::GetObjCreateCandy(std::string_view cell) {
  return CellField(cell, 3);
}
std::string LevelManager::GetTopKeyByID(std::string_view cell) {
  return CellField(cell, 0);
}
std::string LevelManager::GetTopIndexByID(std::string_view cell) {
  return CellField(cell, 1);
}
std::string LevelManager::GetTopTransferByID(std::string_view cell) {
  return CellField(cell, 2);
}

CreateSkillType LevelManager::GetCreateSkillTypeForID(int id) {
  switch (id) {
    case 1:
      return CreateSkillType::H_SKILL;
    case 2:
      return CreateSkillType::V_SKILL;
    case 3:
      return CreateSkillType::L_SKILL;
    case 4:
      return CreateSkillType::T_SKILL;
    case 7:
      return CreateSkillType::C_SKILL;
    default:
      return CreateSkillType::NONE;
  }
}

// ---- score and stars -------------------------------------------------------------------------

LevelManager::StarRating LevelManager::RateStars(int s, int m1, int m2, int m3) {
  // The tests run from the highest threshold down and the first match wins. With 1000, 2000 and
  // 4000, a score of 3000 gives 2 stars and 1000 / 2000 = 0.5, while exactly 2000 gives 1 star and
  // a full 1.0. Above m3 the value is not capped: 14000 gives 2.0.
  if (s > m3) return {3, float(s - m3) / 5000.0f};
  // Here m2 < s <= m3, so the divisor is positive; the next line has the same guarantee for m1 and
  // m2.
  if (s > m2) return {2, float(s - m2) / float(m3 - m2)};
  if (s > m1) return {1, float(s - m1) / float(m2 - m1)};
  return {0, float(s) / float(m1)};
}

void LevelManager::AddScore(int iScore) {
  // The rating is redone from the new total, not from the amount added, so a negative amount can
  // also take stars away.
  LevelScore += iScore;
  const StarRating rating =
      RateStars(LevelScore, levelMasteryScore1, levelMasteryScore2, levelMasteryScore3);
  iStarResult = rating.stars;
  // Score and stars are already stored at this point, so they stay right without a HUD; the label
  // is tested separately because a HUD may lack it.
  if (GamePanelUI* hud = GamePanelUI::action) {
    hud->UpdateScoreprogressUI(rating.stars, rating.progress);
    if (engine::Text* label = hud->GameScoreText) label->SetText(std::to_string(LevelScore));
  }
}
