#pragma once
// The prize wheel's rules, apart from its panel: the day's segment order, the weight tiers and
// the weighted draw that gives each of the eight segments once per cycle of eight wins.
// Segment indices are 0 to 7; rows of the table "zhuanpan" are 1 to 8.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lottery {

// A uniform integer in [minInclusive, maxExclusive) (engine::Random::Range by default).
using RangeFn = std::function<int(int, int)>;
int DefaultRange(int minInclusive, int maxExclusive);

// A new segment order: rows 1 to 8 as drawn, each once, each followed by a comma ("3,1,...,").
std::string RandomList(const RangeFn& range = DefaultRange);
// The rows of a stored order; empty unless it holds rows 1 to 8 each exactly once.
std::vector<int> ParseOrder(std::string_view text);
// Won segment indices from "DB_ZhuanpanOldData" (empty parts and values outside 0..7 skipped).
std::vector<int> ParseWon(std::string_view text);
std::string JoinWon(const std::vector<int>& won);
// The prize stored at Stop, "id,count"; false when the text is empty or damaged.
bool ParsePrize(std::string_view text, int& id, int& count);

// The tier a draw stores and uses after `stored` draws today: min(stored, 4) + 1.
int NextTier(int stored);
// The weight column of a tier: "imax" + tier, tiers above 4 reading "imax0".
std::string WeightColumn(int tier);
// The map button's wait after the day's a-th stop (a counted before it): now + 120 for the
// first, now + 300 for the second, 0 for later ones.
int NextTime(int stopsBefore, int now);

// One weighted draw over the eight segments (weights by segment, not by row). `won` is the
// cycle's list; a full list starts a new cycle first. Returns the index, or -1 when the draw
// fell on a segment already won (the caller draws again); the index is appended to `won`.
// With seven won the eighth is forced.
int DrawOnce(const std::vector<int>& weights, std::vector<int>& won, const RangeFn& range);
// Draws until a segment comes out, at most `maxTries` times; then takes the first segment not
// yet won, so the draw always ends.
int Draw(const std::vector<int>& weights, std::vector<int>& won, const RangeFn& range,
         int maxTries = 64);

}  // namespace lottery
