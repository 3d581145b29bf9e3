/*
 * Holds small rules of the China edition: time windows, storage keys, gem texts, item cells and a
 * daily limit. Most are plain calculations; GrantItemNoShow acts through PayManager, and
 * LoseSaleDue reads the stored count.
 */
#include "shop/ChinaRules.h"

#include <charconv>

#include "engine/core/Log.h"
#include "foundation/DataManager.h"
#include "foundation/InitGame.h"
#include "foundation/Util.h"
#include "shop/PayManager.h"

namespace china_rules {

namespace {
constexpr double kNoon = 12 * 3600.0, kEvening = 20 * 3600.0, kWindow = 30 * 60.0;

// The whole text must be a number: "12a" stops before the end and fails, and so does a leading
// space or plus sign.
bool ParseInt(std::string_view text, int& out) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && p == end;
}
}  // namespace

// Times are seconds of the day and both ends are excluded: 43200 is outside, 43201 inside, 45000
// outside again.
bool InNoonWindow(double t) {
  return t > kNoon && t < kNoon + kWindow;
}

bool InEveningWindow(double t) {
  return t > kEvening && t < kEvening + kWindow;
}

// The limits belong to the lower item: 20 gives 9, 21 gives 10, 41 gives 11.
int EveningItem(int r) {
  if (r <= 20) return 9;
  if (r <= 40) return 10;
  return 11;
}

std::string NoonKey(const std::string& d) {
  return "FreeDropsChinaUIAM" + d;
}

std::string EveningKey(const std::string& d) {
  return "FreeDropsChinaUIPM" + d;
}

std::string VipDayKey(const std::string& day) {
  return "DB_RewardChinaVIP_" + day;
}

std::string GemText(int gems) {
  if (gems < 10000) return std::to_string(gems);
  // 12345 gives 12 and reads "1.2万"; 20500 gives 20 and reads "2万", without a decimal.
  const int tenths = gems / 1000;  // ten-thousands x 10, cut towards zero
  std::string text = std::to_string(tenths / 10);
  if (tenths % 10 != 0) text += "." + std::to_string(tenths % 10);
  return text + "万";
}

// A cell is "id|count", so "9|3" is three of item 9. The output is written only when both halves
// parse.
bool ParseItem(std::string_view cell, Item& out) {
  if (cell.empty() || cell == "0") return false;
  const size_t bar = cell.find('|');
  if (bar == std::string_view::npos) return false;
  Item item;
  if (!ParseInt(cell.substr(0, bar), item.id) || !ParseInt(cell.substr(bar + 1), item.count))
    return false;
  out = item;
  return true;
}

void GrantItemNoShow(int id, int count) {
  if (PayManager* pay = PayManager::pay.get())
    pay->buyForIDSendRewardNoShow(id, count);
  else
    engine::Log::Error("no purchase manager: item " + std::to_string(id) + " x " +
                       std::to_string(count) + " is not granted");
}

std::string LoseSaleDayKey(const std::string& day) {
  return "DB_OPenSaleKey" + std::to_string(kLoseSaleKey) + day;
}

// Only compares the count and does not raise it. The day is part of the key, so a new day's key
// starts from the default 0.
bool LoseSaleDue() {
  if (!InitGame::isChina) return false;
  const std::string key = LoseSaleDayKey(Util::GetNowTime_Day());
  return DataManager::Instance().GetDBKey(key, 0) < kLoseSalesPerDay;
}

}  // namespace china_rules
