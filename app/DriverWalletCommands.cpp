/*
 * Registers one driver command that gathers gold, lives, booster stocks and timed boosters from
 * UserManager and DataManager into a single JSON object. The values are read when the command
 * runs, not at registration.
 */
#include "DriverWalletCommands.h"

#include <string>

#include "Driver.h"
#include "engine/app/App.h"
#include "engine/core/Time.h"
#include "foundation/DBKey.h"
#include "foundation/DataManager.h"
#include "foundation/GameTypes.h"
#include "foundation/UserManager.h"
#include "foundation/Util.h"

void RegisterWalletDriverCommands() {
  Driver::Register(
      "wallet",
      [](const DriverArgs&) -> Driver::Json {
        if (engine::App::running() && engine::Time::frameCount() == 0) Driver::StepFrames(1);
        DataManager& dm = DataManager::Instance();
        UserManager& user = UserManager::Instance();
        // The seconds left, without storing 0 for a period that has run out.
        const int end = dm.GetDBKey(DBKey::DB_LoveInfinite, 0);
        // An end of 1000 read at 940 leaves 60. Read at 1060 it gives -60, which the result below
        // turns into 0.
        const int left = end > 0 ? end - Util::GetNowTime() : 0;
        Driver::Json boosters = Driver::Json::object();
        // The stock's store key doubles as its JSON name, so a booster never stored still appears,
        // with 0.
        for (int t = 1; t <= 8; ++t) {
          const std::string key = DBKey::SkillStock(static_cast<Put_SkillType>(t));
          boosters[key] = dm.GetDBKey(key, 0);
        }
        // China edition: the gems and every timed booster with the seconds it has left.
        Driver::Json timed = Driver::Json::array();
        // One clock reading serves both the query and the subtraction, so the seconds are counted
        // from the moment the ends were chosen.
        const int now = Util::GetNowTime();
        for (int id = 1; id <= 12; ++id)
          for (long long end : UserManager::TimedBoosterEnds(id, now))
            timed.push_back({{"item", id}, {"secondsLeft", end - now}});
        return Driver::Json{{"gold", user.getGold()},
                            {"lives", user.getPower()},
                            {"unlimitedLivesSeconds", left > 0 ? left : 0},
                            {"boosters", std::move(boosters)},
                            {"gems", user.GetcnGb()},
                            {"lifePacks", {{"Love1", user.getLove1()}, {"Love5", user.getLove5()}}},
                            {"timedBoosters", std::move(timed)}};
      },
      "wallet");
}
