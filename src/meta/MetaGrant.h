#pragma once
// Reward grants shared by the daily features (sign-in, lottery, challenges, treasure box).

#include <string>
#include <string_view>
#include <vector>

namespace meta_grant {

// The parts of a "|"-separated table cell ("6|5|8"), empty parts skipped.
std::vector<std::string> SplitBar(std::string_view cell);

// The lottery's own item decoder: 1-5 boosters, 6 gold (with the map's flying coins when the
// map is shown), 7 lives, 8 and 14 unlimited lives of n half hours, 9-11 pre-level boosters;
// any other id grants nothing. True when something was granted.
bool WheelGrant(int id, int n);

// A reward by item id through the map's dispatcher (MapController::SendReward), in any scene.
void SendReward(int id, int count);

}  // namespace meta_grant
