#include "foundation/Util.h"

#include "engine/res/Resources.h"
#include "engine/services/Clock.h"
#include "foundation/DataManager.h"
#include "foundation/InitGame.h"

int64_t Util::RoundToSeconds(int64_t unixMs) {
  int64_t q = unixMs / 1000;
  int64_t r = unixMs % 1000;
  if (r < 0) {  // floor division for instants before 1970
    r += 1000;
    q -= 1;
  }
  if (r > 500 || (r == 500 && (q & 1) != 0)) ++q;
  return q;
}

std::string Util::GetTimeStamp() {
  return std::to_string(RoundToSeconds(engine::Clock::NowUnixMs()));
}

int Util::GetNowTime() {
  return static_cast<int>(RoundToSeconds(engine::Clock::NowUnixMs()));
}

std::string Util::GetNowTime_Day() {
  if (InitGame::Action && !InitGame::Action->sNetTime.empty()) return InitGame::Action->sNetTime;
  return engine::Clock::LocalDateKey();
}

std::string Util::GetLast_Day() {
  const engine::Clock::LocalTime now = engine::Clock::Local();
  // Noon of the day before: clear of any daylight-saving shift around midnight.
  return engine::Clock::LocalDateKeyAt(
      engine::Clock::LocalToUnix(now.year, now.month, now.day - 1, 12, 0, 0));
}

int Util::GetNowTime_FF() {
  const engine::Clock::LocalTime now = engine::Clock::Local();
  return now.minute * 100000 + now.second * 1000 + now.millisecond;
}

std::string Util::getInterNetTime() {
  if (DataManager::Instance().b_isGoolge)
    return InitGame::Action ? InitGame::Action->sNetTime : std::string();
  // Other builds ask the China time service; without its answer the device date stands in.
  const std::string& china = InitGame::sNetChinaTime;
  if (!china.empty() && china != "0") return china;
  return engine::Clock::LocalDateKey();
}

std::shared_ptr<engine::Sprite> Util::GetResourcesSprite(std::string_view path, int /*size1*/,
                                                         int /*size2*/) {
  return engine::Resources::TryLoadSprite(path);
}
