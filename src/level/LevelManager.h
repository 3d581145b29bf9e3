#pragma once
// The level being played: what its level file defines (kind, move limit, goals, star
// thresholds, spawn list, board size and the six layer grids of cell strings) and the counters
// of the current level (moves left, score, stars). One instance for the whole run; every load
// overwrites the per-level part.
//
// Which file serves level N (DataManager::iSelectNowLv):
//   1 to 25      "Data/level/lv" N "_1"
//   26 to 100    "Data/level/lv" N "_1" when the stored "DB_Level_Type" is 2, else "lv" N
//   101 and up   "Data/level/lv" N
// ("DB_Level_Type" is drawn from 1 and 2 and stored when it still reads 0.)
//
// Grids are indexed [row][column] with row 0 the bottom row of the board: file row i becomes
// grid row height - 1 - i. A cell string is a list of fields, each followed by '#'; the
// accessors below return one field.
//
// A load reads and checks the whole file before it changes anything: a missing resource, a
// missing required member, a value of the wrong JSON type, a layer with too few rows or cells,
// a null cell, a cell with too few fields or a bad number in it, a key that its table lacks
// (cells, goals, spawn list) or a broken refill table of levels 1 and 2 fails the load with one
// message (logged as an error, kept in loadError) naming the file, the member and the row and
// cell. A failed load leaves the model and the store exactly as they were, except that
// isNetLoadOver reads false and a first draw of "DB_Level_Type" stays stored.
//
// While the level editor's save-and-play plays a level it has just saved
// (DataManager::editorPlayFile, for the level DataManager::editorPlayLevel), a load of that
// level reads that file from the editor's folder instead of the level's resource.

#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/GameTypes.h"
#include "level/SpritePeopleType.h"
#include "ui/Singleton.h"

class LevelManager : public Singleton<LevelManager> {
 public:
  // One goal (piece key, count), one wolf goal or skill, or one spawn entry (key, weight).
  struct LevelObject {
    std::string key;
    int value = 0;
    bool operator==(const LevelObject&) const = default;
  };
  // The animal of one goal ("targetPeople" member name, animal).
  struct LevelObjectPeople {
    std::string key;
    SpritePeopleType value = SpritePeopleType::cow;
    bool operator==(const LevelObjectPeople&) const = default;
  };
  // One "RemainMoveChangeSkill" entry.
  struct LevelMoveChangeSkill {
    SkillType key = SkillType::NONE;
    int value = 0;
    bool operator==(const LevelMoveChangeSkill&) const = default;
  };
  // Visible board size: columns, rows.
  struct Size {
    int width = 0;
    int height = 0;
    bool operator==(const Size&) const = default;
  };
  // Stars reached by a score and the star bar's value (see AddScore).
  struct StarRating {
    int stars = 0;
    float progress = 0;
  };
  // Cell strings [row][column], row 0 at the bottom.
  using TextGrid = std::vector<std::vector<std::string>>;

  LevelManager();
  ~LevelManager() override;

  // Loads the selected level (DataManager::iSelectNowLv). With bwww false the text comes from
  // the level's resource; with bwww true swwwstr is the level text itself. True when loaded;
  // false with loadError set (and logged) when the file is missing or bad.
  bool LoadLevelData(bool bwww = false, std::string_view swwwstr = {});

  // The resource path of level N's file by the variant rule (may store the first draw of
  // "DB_Level_Type"). "" for a level below 1.
  static std::string GetLevelFileName(int level);
  // The same for a given "DB_Level_Type" value, without reading or storing it.
  static std::string LevelFileNameFor(int level, int levelType);

  // Cell-string accessors: field k of the string split at '#'. std::out_of_range when the
  // string has no field k.
  static std::string GetSubKeyByID(std::string_view cell);          // "sub" 0: cell kind
  static std::string GetObjKeyByID(std::string_view cell);          // "obj" 0: piece or "@"
  static std::string GetObjCreateSkillByID(std::string_view cell);  // "obj" 1: special or "@"
  static std::string GetObjPicByID(std::string_view cell);          // "obj" 2: part index
  static std::string GetObjCreateCandy(std::string_view cell);      // "obj" 3: "@", "G", key
  static std::string GetTopKeyByID(std::string_view cell);          // "top" 0: top or "@"
  static std::string GetTopIndexByID(std::string_view cell);        // "top" 1: door number
  static std::string GetTopTransferByID(std::string_view cell);     // "top" 2: rope flags
  // Field k of a cell string (the accessors above are this with a fixed k).
  static std::string CellField(std::string_view cell, size_t k);
  // Field k of the cell string at [row, col] of a layer, read in place: "" outside the layer or
  // when the string has no field k. Valid while the layer is unchanged.
  static std::string_view LayerField(const TextGrid& layer, int row, int col, size_t k);

  // 1 H_SKILL, 2 V_SKILL, 3 L_SKILL, 4 T_SKILL, 7 C_SKILL; every other number NONE.
  static CreateSkillType GetCreateSkillTypeForID(int id);

  // Adds to LevelScore and rates the stars; the HUD (GamePanelUI::action, when there is one)
  // shows the score and the star bar.
  void AddScore(int iScore);
  int GetScore() const { return LevelScore; }
  // Stars and bar value of score s against the thresholds, compared strictly (a score equal
  // to a threshold does not reach it): above m3 3 stars, p = (s - m3) / 5000; above m2
  // 2, p = (s - m2) / (m3 - m2); above m1 1, p = (s - m1) / (m2 - m1); else 0, p = s / m1.
  static StarRating RateStars(int s, int m1, int m2, int m3);

  // ---- what the level file defines ---------------------------------------------------------
  int iLevelIndex = 0;
  std::string LevelName;
  LevelsType levelTpye = LevelsType::COMMON;  // a floor-tile level is COMMON with bDIBAN
  bool bDIBAN = false;
  bool isOpenGuide = false;
  int iConfigMove = 0;
  std::vector<LevelObject> ObjTarget;
  int iAllTarget = 0;
  bool isSingleRoom = false;
  std::vector<LevelObjectPeople> ObjTargetPeople;           // only the level editor reads them
  std::vector<LevelMoveChangeSkill> RemainMoveChangeSkill;  // kept; no rule reads them
  int wolfHp = 0;
  int wolfbout = 0;
  std::vector<LevelObject> ObjWolfTarget;
  std::vector<LevelObject> ObjWolfSkill;
  int levelMasteryScore1 = 0;
  int levelMasteryScore2 = 0;
  int levelMasteryScore3 = 0;
  int iPandaScore = 0;
  // The spawn list in file order with the file's weights (draws are uniform over the keys).
  std::vector<LevelObject> gemSpawnChance;
  // "A" to "F", weight 1 each: replaces gemSpawnChance once the level is won.
  std::vector<LevelObject> gemSpawnChanceAll;
  Size GribVisibleSize;
  TextGrid sub, top, obj, ice, transfer, barrier;
  // A number that changes whenever a load replaces the layers above (they do not change in
  // between), unique over every instance: 0 before any load.
  uint64_t layersVersion() const { return layersVersion_; }
  // Guided cells of a tutorial level; filled by the tutorial reader, not by the level load.
  TextGrid GuideObj;
  // The level file as parsed (an ordered JSON document).
  std::shared_ptr<nlohmann::ordered_json> dJsonData;

  // ---- counters and state of the current level ---------------------------------------------
  int iStarResult = 0;
  bool isPlayTipWinUI = false;
  bool bLose = true;
  bool bBuySetup = true;
  int bBuySetupOne = 0;
  int videoSetup = 0;
  int ResTime = 300;  // seconds per regenerated life; start-up sets 1800
  int editorlevelType = 0;
  bool bPowerFlag = true;
  bool bPower = true;

  // The resource (or the editor's file) of the last load ("" for a given text) and the message of
  // the last failed load ("" after a successful one).
  std::string levelFile;
  std::string loadError;

  static inline bool isNetLoadOver = false;
  static inline int LevelScore = 0;
  static inline int iNowMove = 0;
  static inline int AllTargetNum = 0;
  static inline int RemoveTargetNum = 0;
  static inline int ilevelMove = 0;
  static inline int ifiveadd = 0;
  static inline int addnum = 0;
  static inline int LoseTargetNum1 = 0;
  static inline int LoseTargetNum2 = 0;
  static inline int LoseTargetNum3 = 0;
  static inline int LoseTargetNum4 = 0;

 private:
  bool Fail(std::string message);
  void ApplyRetryAssistance(int level);
  uint64_t layersVersion_ = 0;
};
