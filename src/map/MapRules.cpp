/*
 * Turns level numbers, gold amounts and seconds into the map's positions, gifts, coins and texts,
 * without keeping any state. The start position comes from the start page, which first clamps the
 * passed level to the DataManager cap. The timer texts raise negative seconds to 0 and then share
 * one joiner.
 */
#include "map/MapRules.h"

#include <algorithm>
#include <cstdio>

#include "foundation/DataManager.h"

namespace map_rules {

int ClampPassed(int passed) {
  return std::clamp(passed, 0, DataManager::iLevelMax);
}

int PageOfLevel(int level) {
  return (level - 1) / kButtonsPerPage;
}

int SlotOfLevel(int level) {
  // Levels must start at 1: level 14 gives slot 0 of page 1, but level 0 would give -1.
  return (level - 1) % kButtonsPerPage;
}

int LayoutSlotOfLevel(int level) {
  const int s = level % kLayoutSlots;
  return s == 0 ? kLayoutSlots : s;
}

int PictureOfPage(int page) {
  const int n = (page + 1) % 4;
  return n == 0 ? 4 : n;
}

int StartPage(int passed) {
  passed = ClampPassed(passed);
  return passed < 7 ? 0 : (passed - 1) / kButtonsPerPage;
}

float StartContentY(int passed, float buttonY) {
  // The content's y counts from the view's centre, so the button ends up about 200 below it: level
  // 14 with button y 300.7 gives -1280 - 300 - 200 = -1780.
  return -kPageHeight * float(StartPage(passed)) - float(int(buttonY)) - 200;
}

BoosterGift GiftForPassed(int passed) {
  switch (passed) {
    case 3:
      return {1, 0};
    case 5:
      return {4, 2};
    case 7:
      return {9, 9};
    case 8:
      return {3, 3};
    case 11:
      return {2, 4};
    case 13:
      return {10, 10};
    case 14:
      return {5, 5};
    case 17:
      return {11, 11};
    default:
      return {};
  }
}

bool RateUsAfter(int passed) {
  return passed == 20 || (passed > 0 && passed % 40 == 0);
}

GoldCoins CoinsFor(int gold) {
  GoldCoins c;
  if (gold > 1474) {
    c = {50, 170};
  } else if (gold > 574) {
    c = {20, 140};
  } else if (gold > 274) {
    c = {17, 110};
  } else if (gold > 124) {
    c = {10, 90};
  } else if (gold > 24) {
    c = {5, 50};
  } else {
    c = {5, 88};
  }
  // Gold 100 gives 5 coins of step 20; gold 3 divides to 0 and is raised to 1.
  c.step = std::max(1, gold / c.coins);
  return c;
}

bool MenuTapAccepted(int last, int now) {
  const int d = now - last;
  // A negative gap, as when the clock starts over, clears `last`, so the tap is accepted.
  if ((d >= 501 && d <= 4999) || d < 0) last = 0;
  return !(last > 0 && d < 500);
}

namespace {
std::string Join(std::initializer_list<long long> parts) {
  std::string out;
  char buf[24];
  for (long long p : parts) {
    std::snprintf(buf, sizeof buf, "%02lld", p);
    if (!out.empty()) out += ':';
    out += buf;
  }
  return out;
}
}  // namespace

std::string MinutesSeconds(long long s) {
  s = std::max(0LL, s);
  return Join({s / 60 % 60, s % 60});
}

std::string HoursMinutesSeconds(long long s) {
  s = std::max(0LL, s);
  return Join({s / 3600 % 24, s / 60 % 60, s % 60});
}

std::string DaysHoursMinutesSeconds(long long s) {
  s = std::max(0LL, s);
  return Join({s / 86400, s / 3600 % 24, s / 60 % 60, s % 60});
}

}  // namespace map_rules
