// The timed-booster counts of each booster kind: the unexpired entries of the kind's own list
// in the China edition, none in the global edition; the plain counts with select add them.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "foundation/InitGame.h"
#include "wallet_fixture.h"

namespace {

using TimedBoosterCountTest = ChinaWalletFixture;

// One booster kind with the two getters that should agree on its timed boosters. The getters have
// different names and arguments, so each row wraps its own pair in functions and one loop can
// check all the kinds.
struct Kind {
  const char* name;
  int itemId;  // "DB_Skill_Count_Time_" + item id
  std::function<int(UserManager&)> timed;
  std::function<int(UserManager&)> selected;  // the plain count with select
};

TEST_F(TimedBoosterCountTest, EachKindCountsOnlyItsOwnUnexpiredEntries) {
  const Kind kinds[] = {
      {"spoon", 1, [](UserManager& u) { return u.getSkill_spoonTime(); },
       [](UserManager& u) { return u.getSkill_spoon(true); }},
      {"shuffle", 2, [](UserManager& u) { return u.getSkill_xipaiTime(); },
       [](UserManager& u) { return u.getSkill_xipai(true); }},
      {"brush", 3, [](UserManager& u) { return u.getSkill_brushTime(); },
       [](UserManager& u) { return u.getSkill_brush(true); }},
      {"dropper", 4, [](UserManager& u) { return u.getSkill_dropperTime(); },
       [](UserManager& u) { return u.getSkill_dropper(true); }},
      {"cream", 5, [](UserManager& u) { return u.getSkill_creamTime(); },
       [](UserManager& u) { return u.getSkill_cream(true); }},
      {"play1", 9, [](UserManager& u) { return u.getSkill_playTime(1); },
       [](UserManager& u) { return u.getSkill_play(1, true); }},
      {"play2", 10, [](UserManager& u) { return u.getSkill_playTime(2); },
       [](UserManager& u) { return u.getSkill_play(2, true); }},
      {"play3", 11, [](UserManager& u) { return u.getSkill_playTime(3); },
       [](UserManager& u) { return u.getSkill_play(3, true); }},
  };
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.name);
    EXPECT_EQ(k.timed(user()), 0) << "nothing held";
    // Two live entries, one past and one ending within the minute.
    dm().SaveDBKey("DB_Skill_Count_Time_" + std::to_string(k.itemId),
                   std::to_string(kNow + 7200) + "," + std::to_string(kNow - 5) + "," +
                       std::to_string(kNow + 30) + "," + std::to_string(kNow + 86400));
    // Of the four ends, now - 5 has passed and now + 30 is less than a minute away; neither is
    // counted, which leaves now + 7200 and now + 86400.
    EXPECT_EQ(k.timed(user()), 2);
    EXPECT_EQ(k.selected(user()), 2) << "no stock: the timed ones only";
    for (const Kind& other : kinds)
      if (other.itemId != k.itemId) {
        // A getter that reads another kind's list would see the entries stored above.
        EXPECT_EQ(other.timed(user()), 0) << other.name;
      }
    // The list stays in the store here, so the zeros come from the edition flag alone. Afterwards
    // the flag goes back and the list is emptied, or the next kind would find these entries in its
    // check of the others.
    InitGame::isChina = false;
    EXPECT_EQ(k.timed(user()), 0) << "the global edition holds no timed boosters";
    EXPECT_EQ(k.selected(user()), 0);
    InitGame::isChina = true;
    dm().SaveDBKey("DB_Skill_Count_Time_" + std::to_string(k.itemId), "");
  }
}

TEST_F(TimedBoosterCountTest, APreLevelIndexOutsideOneToThreeHoldsNone) {
  // Indexes 1 to 3 map to item ids 9 to 11, that is index + 8. Without a range check, 0 and 4
  // would reach lists 8 and 12, so both get a live entry.
  dm().SaveDBKey("DB_Skill_Count_Time_12", std::to_string(kNow + 7200));
  dm().SaveDBKey("DB_Skill_Count_Time_8", std::to_string(kNow + 7200));
  for (int index : {-1, 0, 4, 99}) EXPECT_EQ(user().getSkill_playTime(index), 0) << index;
}

}  // namespace
