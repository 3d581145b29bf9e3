#pragma once
// The numbers of the level map that do not depend on a scene: where a level lies, which
// picture a page shows, where the map opens, the booster gifts after a first win, the coins of
// a gold fly-in, the menu debounce and the timer texts.

#include <string>

namespace map_rules {

inline constexpr int kButtonsPerPage = 13;
inline constexpr int kLayoutSlots = 52;  // 4 pages x 13, repeating
inline constexpr float kPageWidth = 720;
inline constexpr float kPageHeight = 1280;
inline constexpr float kAvatarHeight = 125;  // the avatar stands this far above its button

// The passed level as the map lays it out: 0 to DataManager::iLevelMax (a debug command can
// store more).
int ClampPassed(int passed);
// Level L (1 to 637) lies on page (L - 1) div 13 (page 0 at the bottom) in button slot
// (L - 1) mod 13, and uses layout slot ((L - 1) mod 52) + 1.
int PageOfLevel(int level);
int SlotOfLevel(int level);
int LayoutSlotOfLevel(int level);
// The background picture of page d: 1 to 4 in turn.
int PictureOfPage(int page);
// The page the map opens on: 0 below passed 7, else the page of the passed level.
int StartPage(int passed);
// The scroll content's local y that shows the passed level (passed >= 7), from the y of its
// button on its page.
float StartContentY(int passed, float buttonY);

// The booster gift of a first win: the "DB_SkillOpen_" key number and the gift id shown
// (0: none). Level 3 names key 1 but gives nothing.
struct BoosterGift {
  int key = 0;
  int giftId = 0;
};
BoosterGift GiftForPassed(int passed);
// Rate-us is offered after the first win of level 20 and of every multiple of 40.
bool RateUsAfter(int passed);

// The gold fly-in: coins, their spread around the start point and each coin's step of the
// roll-up (at least 1, so small amounts count up too).
struct GoldCoins {
  int coins = 0;
  int spread = 0;
  int step = 1;
};
GoldCoins CoinsFor(int gold);

// The menu button's debounce on the "mmssfff" clock: true when a tap at `now` may toggle after
// the last accepted one at `last`.
bool MenuTapAccepted(int last, int now);

// Two-digit timer texts: "MM:SS" (hours dropped), "HH:MM:SS" (days dropped) and
// "DD:HH:MM:SS". Negative seconds count as 0.
std::string MinutesSeconds(long long seconds);
std::string HoursMinutesSeconds(long long seconds);
std::string DaysHoursMinutesSeconds(long long seconds);

}  // namespace map_rules
