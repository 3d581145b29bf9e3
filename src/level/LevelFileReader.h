#pragma once
// Reads and checks one level file: the whole text is parsed and every member the game uses is
// checked before anything is handed on, so a caller can take all of it or nothing.
//
// Root members, in reading order: "name" (text), "isOpenGuide" (optional: "1" or the number 1
// is a tutorial level), "Objective" (below), "levelMasteryScore1" to "levelMasteryScore3"
// (integers), "iPandaScore" (optional integer, 50000 otherwise), "gemSpawnChance" (object of
// "GameObj" key to integer weight, at least one), "board" ("visibleSize" {"width", "height"},
// and the layers "sub", "top", "obj", "ice", "transfer", "barrier": at least "height" rows of at
// least "width" cell strings, the first row the top board row; a number cell reads as its
// decimal text). Other members are ignored.
//
// "Objective": "imove", "levelTpye" (integers; levelTpye 1 common, 2 tiger, 3 wolf, 4 floor
// tile, any other number common); wolf levels then "wolfHp", "wolfbout" (integers), "wolfskill"
// and "wolftarget" (objects of key to integer); the others "target" (array of objects of goal
// key to count) and, for common and floor-tile levels, "targetPeople" (object of ordinal to
// animal name); "RemainMoveChangeSkill" (optional; entries up to the first that is not an
// integer).
//
// Checked in the cells (only the visible width x height part; the rest is ignored):
//   "sub"       field 0 a "GameSub" key
//   "obj"       field 0 "@" or a "GameObj" key; field 1 "@" or a decimal number when field 0
//               is a key; field 2 a decimal part index; field 3 "@", "G" or a "GameObj" key
//   "top"       field 0 "@" or a "GameTop" key; field 1 a decimal door number for the doors
//               "O" and "I"; field 2 four characters "0"/"1" for rope keys (containing "SZ")
//   "ice"       field 0 "X" or an "Ice" key, and a field 1
//   "transfer"  field 0 "N" or a "GameTransfer" key, and a field 1
//   "barrier"   field 0 "N" or a "GameBarrier" key
// Goal keys ("target", "wolftarget") must be keys of "GameObj", "GameBarrier", "Ice" or
// "GameTop" (the key cache).

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "level/LevelManager.h"

class DataManager;

class LevelFileReader {
 public:
  // The largest board a level may have (the shipped levels and the editor stay within it; the
  // board, its layout and the move search are sized for phone boards of about 9 x 10).
  static constexpr int kMaxWidth = 12;
  static constexpr int kMaxHeight = 12;

  struct Content {
    std::string name;
    bool isOpenGuide = false;
    int imove = 0;
    int levelTpyeValue = 1;  // as written in the file
    LevelsType levelTpye = LevelsType::COMMON;
    bool bDIBAN = false;
    int wolfHp = 0;
    int wolfbout = 0;
    std::vector<LevelManager::LevelObject> wolfSkill, wolfTarget, target;
    std::vector<LevelManager::LevelObjectPeople> targetPeople;
    std::vector<LevelManager::LevelMoveChangeSkill> remainMoveChangeSkill;
    int score1 = 0, score2 = 0, score3 = 0;
    int iPandaScore = 50000;
    std::vector<LevelManager::LevelObject> gemSpawnChance;
    LevelManager::Size size;
    LevelManager::TextGrid sub, top, obj, ice, transfer, barrier;
    std::shared_ptr<nlohmann::ordered_json> document;
  };

  // Reads `text` as the level file `source` (the name used in messages) against the loaded
  // tables of `data`. True with `out` filled; false with `error` set and `out` unspecified.
  static bool Read(std::string_view text, const std::string& source, const DataManager& data,
                   Content& out, std::string& error);
};
