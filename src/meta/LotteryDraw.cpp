/*
 * Does the wheel's arithmetic: stored text becomes checked numbers, weights become one chosen
 * segment, and lists go back to text. Randomness comes in through `range`, so a fixed sequence
 * gives a fixed result. Draw repeats DrawOnce until a free segment comes out; both change the
 * caller's `won` list, which the caller must store for the cycle to carry on.
 */
#include "meta/LotteryDraw.h"

#include <algorithm>
#include <charconv>

#include "engine/core/Log.h"
#include "engine/services/Random.h"

namespace lottery {

namespace {
bool Contains(const std::vector<int>& v, int x) {
  return std::find(v.begin(), v.end(), x) != v.end();
}

// Skips empty parts, so a trailing comma adds nothing, and turns a part that is not wholly a
// number or overflows int into -1: "3,,5x,7" gives 3, -1, 7. The -1 makes ParseOrder refuse the
// text, while ParseWon drops it.
std::vector<int> Numbers(std::string_view text) {
  std::vector<int> out;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t comma = text.find(',', start);
    const size_t end = comma == std::string_view::npos ? text.size() : comma;
    if (end > start) {
      int v = 0;
      const auto r = std::from_chars(text.data() + start, text.data() + end, v);
      out.push_back(r.ec == std::errc() && r.ptr == text.data() + end ? v : -1);
    }
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return out;
}
}  // namespace

int DefaultRange(int minInclusive, int maxExclusive) {
  return engine::Random::Range(minInclusive, maxExclusive);
}

std::string RandomList(const RangeFn& range) {
  std::vector<int> taken;
  std::string text;
  while (taken.size() < 8) {
    const int v = range(1, 9);
    // Repeats are drawn again, so `range` must be able to give each of 1 to 8 for the loop to end.
    if (v < 1 || v > 8 || Contains(taken, v)) continue;
    taken.push_back(v);
    text += std::to_string(v) + ",";
  }
  return text;
}

std::vector<int> ParseOrder(std::string_view text) {
  std::vector<int> rows = Numbers(text);
  if (rows.size() != 8) return {};
  std::vector<int> sorted = rows;
  std::sort(sorted.begin(), sorted.end());
  for (int i = 0; i < 8; ++i)
    if (sorted[size_t(i)] != i + 1) return {};
  return rows;
}

std::vector<int> ParseWon(std::string_view text) {
  std::vector<int> out;
  for (int v : Numbers(text))
    if (v >= 0 && v <= 7) out.push_back(v);
  return out;
}

std::string JoinWon(const std::vector<int>& won) {
  std::string text;
  for (int v : won) {
    if (!text.empty()) text += ",";
    text += std::to_string(v);
  }
  return text;
}

bool ParsePrize(std::string_view text, int& id, int& count) {
  const size_t comma = text.find(',');
  if (comma == std::string_view::npos) return false;
  auto whole = [](std::string_view s, int& v) {
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size();
  };
  int a = 0, b = 0;
  // Both halves are checked before an output is written, so a failure leaves the caller's values
  // alone; RewardOver relies on this. "5,2,1" fails because "2,1" is not one number.
  if (!whole(text.substr(0, comma), a) || !whole(text.substr(comma + 1), b)) return false;
  id = a;
  count = b;
  return true;
}

// Stored 0 gives tier 1, 3 gives 4, and 4 or more give 5, which WeightColumn reads as "imax0".
int NextTier(int stored) {
  return std::min(stored, 4) + 1;
}

std::string WeightColumn(int tier) {
  return "imax" + std::to_string(tier > 4 || tier < 0 ? 0 : tier);
}

int NextTime(int stopsBefore, int now) {
  if (stopsBefore == 0) return now + 120;
  if (stopsBefore == 1) return now + 300;
  return 0;
}

int DrawOnce(const std::vector<int>& weights, std::vector<int>& won, const RangeFn& range) {
  if (won.size() >= 8) won.clear();
  std::vector<int> w(8, 0);
  for (int s = 0; s < 8; ++s) {
    const int given = size_t(s) < weights.size() ? std::max(0, weights[size_t(s)]) : 0;
    w[size_t(s)] = Contains(won, s) ? 1 : given;
  }
  long long total = 0;
  // The extra 1 per segment keeps the total at 8 or more, so `range` gets a non-empty interval
  // even when the weights are all 0.
  for (int v : w) total += v + 1;
  const int r = range(0, int(std::min<long long>(total, 1 << 30)));
  long long running = 0;
  int chosen = 7;
  for (int s = 0; s < 8; ++s) {
    running += w[size_t(s)] + 1;
    if (running >= r) {
      chosen = s;
      break;
    }
  }
  // With segments 0 to 6 won the result is 7 whatever was drawn, so the last win needs no retries.
  if (won.size() == 7) {
    for (int s = 0; s < 8; ++s)
      if (!Contains(won, s)) chosen = s;
  } else if (Contains(won, chosen)) {
    return -1;
  }
  won.push_back(chosen);
  return chosen;
}

int Draw(const std::vector<int>& weights, std::vector<int>& won, const RangeFn& range,
         int maxTries) {
  for (int i = 0; i < maxTries; ++i) {
    const int k = DrawOnce(weights, won, range);
    if (k >= 0) return k;
  }
  // DrawOnce has already emptied a full list, so this matters only when maxTries is 0 or less.
  if (won.size() >= 8) won.clear();
  for (int s = 0; s < 8; ++s)
    if (!Contains(won, s)) {
      engine::Log::Warning("lottery: no free segment after " + std::to_string(maxTries) +
                           " draws; segment " + std::to_string(s) + " taken");
      won.push_back(s);
      return s;
    }
  return 0;  // not reached: fewer than eight are won here
}

}  // namespace lottery
