/*
 * Works out reminder times on a pause and records them in planned. The NotificationMessage
 * overloads form a chain: an hour becomes a full date, a full date becomes a Unix time, and only
 * that last form stores and compares.
 */
#include "foundation/GamePush.h"

#include "engine/services/Clock.h"
#include "foundation/DBKey.h"
#include "foundation/DataManager.h"
#include "foundation/PersistentRules.h"
#include "foundation/UserManager.h"
#include "foundation/Util.h"

void GamePush::Awake() {
  ApplyRuleB(this, GPUSH);
}

void GamePush::Start() {
  GPUSH = this;
}

void GamePush::OnApplicationPause(bool paused) {
  if (paused) PlanReminders();
}

void GamePush::PlanReminders() {
  DataManager& dm = DataManager::Instance();
  planned.clear();
  const int64_t now = Util::GetNowTime();
  // bPowerPush is set with the first lives reminder and not cleared here, so later pauses of this
  // object skip it.
  if (!bPowerPush && dm.GetDBKey(DBKey::DB_LoveCount, 0) < 5 &&
      UserManager::Instance().getLoveInfinite() == 0) {
    bPowerPush = true;
    const int full = dm.GetDBKey(DBKey::DB_FullLoveTime, 0);
    NotificationMessage("Your lives are full again!", now + (full - now), false, 1);
  }
  // The ids are days + 1, which gives 2, 3, 4 and 6 and leaves 1 to the lives reminder.
  for (int64_t days : {1, 2, 3, 5})
    NotificationMessage("Come back and play!", now + days * 86400, false, int(days) + 1);
}

bool GamePush::NotificationMessage(const std::string&, int64_t unixSeconds, bool, int) {
  // Stored before the check, so a time already past is listed too, though the result is false.
  planned.push_back(unixSeconds);
  return unixSeconds > Util::GetNowTime();
}

bool GamePush::NotificationMessage(const std::string& message, int hour, bool repeat, int id) {
  const engine::Clock::LocalTime t = engine::Clock::Local();
  return NotificationMessage(message, t.year, t.month, t.day, hour, 0, 0, repeat, id);
}

namespace {
// Days since 1970-01-01 of a civil date.
int64_t DaysFromCivil(int64_t y, int m, int d) {
  // Years are counted from March, so January 1970 belongs to 1969 and the leap day falls at the
  // year's end.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // For 1970-01-01: era 4, doe 135080, and 4 * 146097 + 135080 - 719468 = 0.
  return era * 146097 + doe - 719468;
}
int64_t FieldSeconds(int64_t y, int mo, int d, int h, int mi, int s) {
  return DaysFromCivil(y, mo, d) * 86400 + int64_t(h) * 3600 + int64_t(mi) * 60 + s;
}
}  // namespace

bool GamePush::NotificationMessage(const std::string& message, int year, int month, int day,
                                   int hour, int minute, int second, bool repeat, int id) {
  if (month < 1 || month > 12 || day < 1 || day > 31) return false;
  const engine::Clock::LocalTime t = engine::Clock::Local();
  const int64_t now = Util::GetNowTime();
  // Local fields read as if they were UTC, less the present time, give the zone offset: two hours
  // ahead makes 7200, so 09:00 becomes 07:00 UTC.
  const int64_t offset = FieldSeconds(t.year, t.month, t.day, t.hour, t.minute, t.second) - now;
  const int64_t at = FieldSeconds(year, month, day, hour, minute, second) - offset;
  return NotificationMessage(message, at, repeat, id);
}

void FruvelleLocalNotification::SendNotification(int, const std::string&, const std::string&,
                                                 uint32_t, bool, bool, bool, const std::string&,
                                                 NotificationExecuteMode) {
  if (GamePush::GPUSH) ++GamePush::iPushIDCount;
}
