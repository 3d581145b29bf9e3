#pragma once
// Small rules of the China edition shared by its panels and the map HUD: the timed-gift
// windows, the evening draw, the gem counter text and the reward cells of the star box.

#include <string>
#include <string_view>
#include <vector>

namespace china_rules {

// The noon (12:00 to 12:30) and evening (20:00 to 20:30) windows of the timed gift, on the
// local time of day in seconds; both ends excluded.
bool InNoonWindow(double secondsOfDay);
bool InEveningWindow(double secondsOfDay);
// The evening gift by a draw r in 1..99: up to 20 item 9, 21 to 40 item 10, else item 11.
int EveningItem(int r);
// The stored claim flags of today's timed gifts, by the network date d (empty: no date).
std::string NoonKey(const std::string& d);
std::string EveningKey(const std::string& d);
// The VIP reward's day key "DB_RewardChinaVIP_" + day.
std::string VipDayKey(const std::string& day);

// The map HUD's gem counter: below 10,000 the whole number; from 10,000 on the ten-thousands
// with one decimal cut towards zero, in its shortest form, and "万" (12,345 -> "1.2万").
std::string GemText(int gems);

// One reward cell "id|count" of the star box or a gift: false for "", "0" and anything that is
// not two integers joined by "|".
struct Item {
  int id = 0;
  int count = 0;
};
bool ParseItem(std::string_view cell, Item& out);

// Grants a reward item id with a count, showing nothing, through the purchase manager
// (PayManager::buyForIDSendRewardNoShow); without one it logs and grants nothing.
void GrantItemNoShow(int id, int count);

// The lose sale: a lost level's Retry in the China edition goes by the map, where the lives
// special (sale key 7, which no other opener shows) is offered before the level is played
// again; at most twice a day, counted when it opens ("DB_OPenSaleKey7" + day).
constexpr int kLoseSaleKey = 7;
constexpr int kLoseSalesPerDay = 2;
std::string LoseSaleDayKey(const std::string& day);
// The China edition and today's count below the limit.
bool LoseSaleDue();

}  // namespace china_rules
