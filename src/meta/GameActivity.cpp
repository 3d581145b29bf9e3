/*
 * Picks one timed event to run from the activated ids and answers how long it still lasts. IEStart
 * reads the table, lets InitActivateDb load the stored state, and then lets LoginOpenActivity keep
 * the running event or start another through Choose. That order matters, because LoginOpenActivity
 * works on the members InitActivateDb fills. The end time has no member: it is read from storage
 * through ReadActivateNow whenever it is needed.
 */
#include "meta/GameActivity.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/services/Clock.h"
#include "foundation/ConfigTable.h"
#include "foundation/DataManager.h"
#include "foundation/PersistentRules.h"
#include "foundation/Util.h"

namespace {

constexpr const char* kNow = "db_iNowActivity";
constexpr const char* kEnd = "db_Activate_Now";
constexpr const char* kList = "db_ActivateNumber";

std::string CoolKey(int id) {
  return "db_Activate_cd_" + std::to_string(id);
}

int Column(int id, const char* column) {
  return ConfigTable::ToInt(DataManager::Instance().dDataActivity[std::to_string(id)][column]);
}

}  // namespace

void GameActivity::Awake() {
  ApplyRuleA(this, activity);
}

int GameActivity::ReadActivateNow() {
  DataManager& dm = DataManager::Instance();
  // INT_MIN as the default marks "no int found", so a stored 0 is still returned as 0 and doesn't
  // fall through to the text.
  const int v = dm.GetDBKey(kEnd, INT_MIN);
  if (v != INT_MIN) return v;
  const std::string text = dm.GetDBKey(kEnd, std::string());
  int parsed = 0;
  const auto r = std::from_chars(text.data(), text.data() + text.size(), parsed);
  // The whole text has to be one number that fits an int: "1700000000" is accepted, while an empty
  // text or "17x" gives 0, which callers take as no end time.
  return !text.empty() && r.ec == std::errc() && r.ptr == text.data() + text.size() ? parsed : 0;
}

void GameActivity::SaveActivateNow(int unixSeconds) {
  DataManager::Instance().SaveDBKey(kEnd, unixSeconds);
}

int GameActivity::TodayAt23() {
  const engine::Clock::LocalTime t = engine::Clock::LocalAt(engine::Clock::NowUnixMs());
  return int(engine::Clock::LocalToUnix(t.year, t.month, t.day, 23, 0, 0));
}

void GameActivity::IEStart() {
  DataManager& dm = DataManager::Instance();
  for (const ConfigTable::Row& row : dm.dDataActivity) {
    try {
      if (row["typeid"] != "70") continue;
      // Both values are converted before either member is set, so a row that throws leaves the
      // previous pair intact.
      const int id = ConfigTable::ToInt(row.key());
      const int power = ConfigTable::ToInt(row["power"]);
      infinite_power_id = id;
      isopeninfinite_power_num = power;
    } catch (const std::exception&) {
      // A broken row is skipped.
    }
  }
  // The key contains the id found above, so this has to follow the loop: id 12 reads
  // "GameActivity12".
  if (dm.GetDBKey("GameActivity" + std::to_string(infinite_power_id), 0) != 0)
    isopeninfinite_power = false;
  InitActivateDb();
  try {
    LoginOpenActivity();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("GameActivity: the start-up stopped: ") + e.what());
  }
}

void GameActivity::InitActivateDb() {
  DataManager& dm = DataManager::Instance();
  iNowActivity = dm.GetDBKey(kNow, 0);
  LActivateNumber = ParseActivateList(dm.GetDBKey(kList, std::string()));
}

std::vector<int> GameActivity::ParseActivateList(std::string_view s) {
  std::vector<int> ids;
  size_t start = 0;
  while (start < s.size()) {
    size_t bar = s.find('|', start);
    if (bar == std::string_view::npos) bar = s.size();
    // Empty parts are dropped silently and the last id needs no closing bar: "2||x|4" gives 2 and
    // 4, with one log line for "x".
    if (bar > start) {
      int id = 0;
      const auto r = std::from_chars(s.data() + start, s.data() + bar, id);
      if (r.ec == std::errc() && r.ptr == s.data() + bar)
        ids.push_back(id);
      else
        engine::Log::Error("GameActivity: \"" +
                           std::string(s.substr(start, std::min<size_t>(bar - start, 32))) +
                           "\" in db_ActivateNumber is not an event id; skipped");
    }
    start = bar + 1;
  }
  return ids;
}

int GameActivity::Choose(int minHours) const {
  DataManager& dm = DataManager::Instance();
  const int now = Util::GetNowTime();
  int best = 0, chosen = 0;
  for (int id : LActivateNumber) {
    const int o = Column(id, "order");
    // Only a strictly higher order replaces the choice, so on a tie the id earlier in the list
    // wins, and an order of 0 or less is never chosen.
    if (o <= best) continue;
    if (minHours > 0 && Column(id, "duration_time") < minHours) continue;
    const int cd = dm.GetDBKey(CoolKey(id), 0);
    // best rises only for an id that is ready, so an event still cooling down doesn't block one of
    // lower order.
    if (cd == 0 || cd <= now) {
      chosen = id;
      best = o;
    }
  }
  return chosen;
}

void GameActivity::LoginOpenActivity() {
  DataManager& dm = DataManager::Instance();
  const int now = Util::GetNowTime();
  const int end = ReadActivateNow();
  // An event that is still running is kept as it is; its end and cool-down are not written again.
  if (iNowActivity != 0 && end != 0 && end > now) return;
  const int chosen = Choose(0);
  if (chosen == 0) {
    iNowActivity = 0;
    return;
  }
  iNowActivity = chosen;
  dm.SaveDBKey(kNow, chosen);
  const int d = Column(chosen, "duration_time");
  const int newEnd = now + d * 3600;
  SaveActivateNow(d == -1 ? now : newEnd);
  // The cool-down is stored at the start but counted from the end: 48 hours of running time and 24
  // of cool-down block the id for 72 hours from now.
  dm.SaveDBKey(CoolKey(chosen), newEnd + Column(chosen, "activity_cd_time") * 3600);
}

bool GameActivity::isActivity(int iactivityid) const {
  for (int id : LActivateNumber)
    if (id == iactivityid) return true;
  return false;
}

void GameActivity::SaveActivateNumber() const {
  // An empty list leaves the stored text untouched.
  if (LActivateNumber.empty()) return;
  std::string s;
  for (int id : LActivateNumber) s += std::to_string(id) + "|";
  DataManager::Instance().SaveDBKey(kList, s);
}

void GameActivity::ActivateEvent(int id) {
  if (isActivity(id)) return;
  LActivateNumber.push_back(id);
  SaveActivateNumber();
}

int GameActivity::getOpenActivityID() const {
  try {
    // This only asks; nothing is started or saved. The 42-hour minimum also rules out events with
    // a duration of -1.
    return Choose(42);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("GameActivity: ") + e.what());
    return 0;
  }
}

int GameActivity::getOpenActivityDay() const {
  const int e = ReadActivateNow();
  if (iNowActivity == 0 || e == 0 || e <= Util::GetNowTime()) return 0;
  const int t = TodayAt23();
  // Days are counted in steps from 23:00 today: an end up to then gives 0, up to 23:00 tomorrow 1,
  // up to 23:00 the day after 2, and anything later 100.
  if (e <= t) return 0;
  if (e <= t + 86400) return 1;
  if (e > t + 172800) return 100;
  return 2;
}

int GameActivity::SecondsLeft() const {
  if (iNowActivity == 0) return 0;
  const int left = ReadActivateNow() - Util::GetNowTime();
  return left > 0 ? left : 0;
}
