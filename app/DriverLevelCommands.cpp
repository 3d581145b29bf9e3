/*
 * Loads a level into the shared LevelManager and answers the resulting model as JSON. The handler
 * first makes sure the configuration tables are in place, then passes the level number through a
 * static of DataManager, runs the load and hands the manager to LevelJson. The loaded level stays
 * in the manager after the command.
 */
#include "DriverLevelCommands.h"

#include <string>

#include "Driver.h"
#include "engine/app/App.h"
#include "foundation/DataManager.h"
#include "foundation/GameControllerStart.h"
#include "level/LevelManager.h"

namespace {

using Json = Driver::Json;

// The tables are loaded on the start scene's first frame: run it when the script asks first.
void EnsureTables() {
  // isLoad is true while the tables are still waiting to be loaded. It is read again after the
  // stepped frame to see whether that frame did the work, and a startup failure is reported first
  // because its message is more exact.
  DataManager& dm = DataManager::Instance();
  if (dm.isLoad && engine::App::running()) Driver::StepFrames(1);
  if (GameControllerStart::StartupFailed())
    throw DriverError("the game did not start: " + GameControllerStart::startupError);
  if (dm.isLoad) throw DriverError("the configuration tables are not loaded yet");
}

// The caller names the number's key, as the same pairs hold counts, weights or skill values
// depending on the list.
Json Objects(const std::vector<LevelManager::LevelObject>& list, const char* valueName) {
  Json out = Json::array();
  for (const LevelManager::LevelObject& o : list)
    out.push_back(Json{{"key", o.key}, {valueName, o.value}});
  return out;
}

Json Grid(const LevelManager::TextGrid& grid) {
  Json rows = Json::array();
  for (const std::vector<std::string>& row : grid) rows.push_back(row);
  return rows;
}

Json LevelJson(const LevelManager& lm) {
  Json people = Json::array();
  for (const LevelManager::LevelObjectPeople& p : lm.ObjTargetPeople)
    people.push_back(Json{{"key", p.key}, {"animal", Name(p.value)}});
  Json remain = Json::array();
  for (const LevelManager::LevelMoveChangeSkill& r : lm.RemainMoveChangeSkill)
    remain.push_back(Json{{"skill", Name(r.key)}, {"value", r.value}});

  Json out = Json::object();
  out["level"] = lm.iLevelIndex;
  out["file"] = lm.levelFile;
  out["name"] = lm.LevelName;
  out["kind"] = Name(lm.levelTpye);
  out["floorTiles"] = lm.bDIBAN;
  out["isOpenGuide"] = lm.isOpenGuide;
  out["moves"] = lm.iConfigMove;
  out["movesLeft"] = LevelManager::iNowMove;
  out["goals"] = Objects(lm.ObjTarget, "count");
  out["goalAnimals"] = std::move(people);
  // Other kinds of level leave the wolf keys out altogether, so a script must test for them.
  if (lm.levelTpye == LevelsType::WOLF) {
    out["wolfHp"] = lm.wolfHp;
    out["wolfbout"] = lm.wolfbout;
    out["wolfGoals"] = Objects(lm.ObjWolfTarget, "count");
    out["wolfSkills"] = Objects(lm.ObjWolfSkill, "value");
  }
  out["thresholds"] =
      Json::array({lm.levelMasteryScore1, lm.levelMasteryScore2, lm.levelMasteryScore3});
  out["iPandaScore"] = lm.iPandaScore;
  out["spawn"] = Objects(lm.gemSpawnChance, "weight");
  out["remainMoveChangeSkill"] = std::move(remain);
  out["size"] = Json{{"width", lm.GribVisibleSize.width}, {"height", lm.GribVisibleSize.height}};
  out["grids"] =
      Json{{"sub", Grid(lm.sub)}, {"top", Grid(lm.top)},           {"obj", Grid(lm.obj)},
           {"ice", Grid(lm.ice)}, {"transfer", Grid(lm.transfer)}, {"barrier", Grid(lm.barrier)}};
  return out;
}

}  // namespace

void RegisterLevelDriverCommands() {
  Driver::Register(
      "level-load",
      [](const DriverArgs& a) -> Json {
        a.ExpectAtLeast(1, "level-load N");
        const int level = a.Int(0);
        EnsureTables();
        // The call to LoadLevelData carries no level number, so this must be set before it.
        // Nothing here restores the old value when the load fails.
        DataManager::iSelectNowLv = level;
        LevelManager& lm = LevelManager::Instance();
        LevelManager::isNetLoadOver = false;
        if (!lm.LoadLevelData(false, "")) throw DriverError(lm.loadError);
        return LevelJson(lm);
      },
      "level-load N");
}
