// Small rules of the China edition: the timed-gift windows, the evening draw, the gem counter
// and the reward cells.
#include <gtest/gtest.h>

#include "shop/ChinaRules.h"

namespace {

// Seconds since midnight, the unit the window rules take: 12:30:00 gives 43200 + 1800 = 45000.
double At(int h, int m, int s) {
  return h * 3600.0 + m * 60.0 + s;
}

TEST(ChinaRules, TheGiftWindowsExcludeBothEnds) {
  // Both comparisons are strict: 43200 is outside the noon window and 43201 is inside. The evening
  // case 0.001 s after 20:00 shows that fractions of a second count too.
  struct Case {
    double t;
    bool noon, evening;
  } cases[] = {
      {At(12, 0, 0), false, false},        {At(12, 0, 1), true, false},
      {At(12, 29, 59), true, false},       {At(12, 30, 0), false, false},
      {At(19, 59, 59), false, false},      {At(20, 0, 0), false, false},
      {At(20, 0, 0) + 0.001, false, true}, {At(20, 29, 59), false, true},
      {At(20, 30, 0), false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(china_rules::InNoonWindow(c.t), c.noon) << c.t;
    EXPECT_EQ(china_rules::InEveningWindow(c.t), c.evening) << c.t;
  }
}

// Draws up to 20 give item 9, 21 to 40 give item 10 and higher ones item 11, so the cases sit on
// both sides of each limit.
TEST(ChinaRules, EveningDrawsGiveTheThreePreLevelBoosters) {
  EXPECT_EQ(china_rules::EveningItem(1), 9);
  EXPECT_EQ(china_rules::EveningItem(20), 9);
  EXPECT_EQ(china_rules::EveningItem(21), 10);
  EXPECT_EQ(china_rules::EveningItem(40), 10);
  EXPECT_EQ(china_rules::EveningItem(41), 11);
  EXPECT_EQ(china_rules::EveningItem(99), 11);
}

// Digits are cut, not rounded: 25999 shows 2.5 and not 2.6. A zero decimal is dropped, so 20000
// shows a bare 2.
TEST(ChinaRules, GemCounterCutsTenThousandsToOneDecimal) {
  EXPECT_EQ(china_rules::GemText(0), "0");
  EXPECT_EQ(china_rules::GemText(9999), "9999");
  EXPECT_EQ(china_rules::GemText(10000), "1万");
  EXPECT_EQ(china_rules::GemText(12345), "1.2万");
  EXPECT_EQ(china_rules::GemText(20000), "2万");
  EXPECT_EQ(china_rules::GemText(25999), "2.5万");
}

// A cell needs a number on both sides of the bar with nothing after it; the result is true only
// then.
TEST(ChinaRules, RewardCellsAreAnIdAndACountOrNothing) {
  china_rules::Item item;
  EXPECT_TRUE(china_rules::ParseItem("6|2500", item));
  EXPECT_EQ(item.id, 6);
  EXPECT_EQ(item.count, 2500);
  for (const char* bad : {"", "0", "6", "6|", "|3", "a|3", "6|3x"})
    EXPECT_FALSE(china_rules::ParseItem(bad, item)) << bad;
}

}  // namespace
