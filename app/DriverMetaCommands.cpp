/*
 * Reports the daily features from the saved key-value data and lets a script switch the timed
 * event. The daily command reads sign-in, lottery and challenge records through DataManager, many
 * under keys that end in the day's text, and adds the state of GameActivity. The event command
 * drives that same GameActivity and then refreshes the map's HUD.
 */
#include "DriverMetaCommands.h"

#include <string>

#include "Driver.h"
#include "foundation/ConfigTable.h"
#include "foundation/DBKey.h"
#include "foundation/DataManager.h"
#include "foundation/Util.h"
#include "map/LevelSceneUI.h"
#include "meta/GameActivity.h"
#include "meta/LotteryDraw.h"
#include "meta/SignPanel.h"

namespace {

using Json = Driver::Json;

// Builds one entry for each of the three slots. An id of 0 marks an empty slot, which answers with
// slot and id alone; so does an id that has no table row.
Json Challenges() {
  DataManager& dm = DataManager::Instance();
  Json slots = Json::array();
  for (int slot = 1; slot <= 3; ++slot) {
    const int id = dm.GetDBKey(DBKey::ChallengeSlot(slot), 0);
    Json s{{"slot", slot}, {"id", id}};
    if (id > 0)
      if (const ConfigTable::Row* row = dm.dDataChallenge.Find(std::to_string(id))) {
        const std::string* kind = row->Find("titlekey");
        const std::string* number = row->Find("number");
        s["kind"] = kind ? *kind : "";
        // Progress is looked up by kind and id together, so a row without a titlekey reports 0.
        s["count"] = kind ? dm.getChallenge(*kind, id) : 0;
        s["number"] = number ? *number : "";
      }
    slots.push_back(s);
  }
  return slots;
}

}  // namespace

void RegisterMetaDriverCommands() {
  Driver::Register(
      "daily",
      [](const DriverArgs&) -> Json {
        DataManager& dm = DataManager::Instance();
        // Read once, so that all the dated keys below belong to the same day even if midnight
        // passes during the call. A new day finds no value under them and gets the defaults, while
        // undated keys carry over.
        const std::string day = Util::GetNowTime_Day();
        const int now = Util::GetNowTime();
        Json out = Json::object();
        out["day"] = day;
        out["sign"] = Json{{"signedToday", dm.GetDBKey("DB_GGQianDaoBooL" + day, 0)},
                           {"count", dm.GetDBKey("DB_GGQianDaoCount", 0)},
                           {"rewarded", dm.GetDBKey("DB_Sgin_" + day, 0)}};
        // The stored time is turned into a remaining wait: 1000 against a now of 940 gives 60, and
        // a time already past gives 0.
        const int next = dm.GetDBKey("DB_Lottey_NextTime", 0);
        Json won = Json::array();
        for (int k : lottery::ParseWon(dm.GetDBKey("DB_ZhuanpanOldData" + day, std::string())))
          won.push_back(k);
        Json order = Json::array();
        for (int r :
             lottery::ParseOrder(dm.GetDBKey("DB_ZhuanpansResultList" + day, std::string())))
          order.push_back(r);
        out["lottery"] = Json{{"spins", dm.GetDBKey("DB_Lottey_DayNumber" + day, 0)},
                              {"paidSpin", dm.GetDBKey("DB_Lottey_ChargesPaid", 0) == 1},
                              {"waitSeconds", next > now ? next - now : 0},
                              {"order", order},
                              {"won", won}};
        out["challenges"] = Challenges();
        out["challengeSkipUsed"] = dm.GetDBKey("DB_ChallengeRes" + day, 0) == 1;
        out["catalogueStep"] = dm.GetDBKey(DBKey::db_AwardCatalogueNumber, 0);
        // A missing manager reads as zeros here, whereas the event command refuses to run without
        // one.
        GameActivity* a = GameActivity::activity.get();
        out["event"] = Json{{"id", a ? a->iNowActivity : 0},
                            {"secondsLeft", a ? a->SecondsLeft() : 0},
                            {"daysLeft", a ? a->getOpenActivityDay() : 0}};
        return out;
      },
      "daily (sign-in, lottery, challenges, award catalogue and timed event of today)");
  Driver::Register(
      "event",
      [](const DriverArgs& a) -> Json {
        GameActivity* activity = GameActivity::activity.get();
        if (!activity) throw DriverError("no timed-event manager");
        const int id = a.Int(0);
        // Checked before anything is activated, so an unknown id leaves the running event alone.
        if (!DataManager::Instance().dDataActivity.Find(std::to_string(id)))
          throw DriverError("no event " + std::to_string(id) + " in Data/GameActivity");
        activity->ActivateEvent(id);
        // The manager makes its own choice here, so the event in the answer can differ from the ID
        // given.
        activity->LoginOpenActivity();
        if (LevelSceneUI* hud = LevelSceneUI::action) hud->loadActivity();
        return Json{{"event", activity->iNowActivity}, {"secondsLeft", activity->SecondsLeft()}};
      },
      "event ID (activate a timed event and choose the running one again)");
}
