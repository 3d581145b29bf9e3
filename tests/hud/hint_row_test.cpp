// A "GameGuide" row as the hint panel reads it: the template number, the three lists cut to
// the shortest, times read as decimals whatever the locale, and the rows that open no panel.
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "foundation/ConfigTable.h"
#include "hud/HintRow.h"

namespace {

ConfigTable Table(const std::string& row) {
  return ConfigTable::Parse("hint rows\nlevel,Number,Animation,Explain,ATime,\n" + row + ",\n",
                            "Data/GameGuide");
}

TEST(HintRow, AGoodRowGivesItsTemplateAndItsCycle) {
  const HintRow r = ReadHintRow(Table("5,2,ice_1|ice_2,Guide_Ice_1|Guide_Ice_2,2|3"), 5, 26);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.Number, 2);
  EXPECT_EQ(r.ANames, (std::vector<std::string>{"ice_1", "ice_2"}));
  EXPECT_EQ(r.Explains, (std::vector<std::string>{"Guide_Ice_1", "Guide_Ice_2"}));
  EXPECT_EQ(r.ATimes, (std::vector<float>{2, 3}));
}

TEST(HintRow, FractionsAreReadWithoutTheLocale) {
  const char* old = std::setlocale(LC_NUMERIC, nullptr);
  const std::string saved = old ? old : "C";
  std::setlocale(LC_NUMERIC, "de_DE.UTF-8");  // a comma locale, where it exists
  const HintRow r = ReadHintRow(Table("3,0,a|b,x|y,1.5|0.25"), 3, 1);
  std::setlocale(LC_NUMERIC, saved.c_str());
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.ATimes, (std::vector<float>{1.5f, 0.25f}));
}

TEST(HintRow, ListsOfUnequalLengthAreCutToTheShortest) {
  const HintRow r = ReadHintRow(Table("7,3,a|b|c,x|y,4|4|4"), 7, 26);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.ANames.size(), 2u);
  EXPECT_EQ(r.Explains.size(), 2u);
  EXPECT_EQ(r.ATimes.size(), 2u);
}

TEST(HintRow, RowsThatOpenNoPanel) {
  struct Case {
    const char* row;
    int level;
    const char* fragment;
  };
  const Case cases[] = {
      {"3,0,a,x,4", 4, "no such row"},
      {"3,26,a,x,4", 3, "Number"},
      {"3,-1,a,x,4", 3, "Number"},
      {"3,one,a,x,4", 3, "Number"},
      {"3,0,a,x,4s", 3, "ATime"},
      {"3,0,a,x,1|5", 3, nullptr},  // two times, one clip: cut, fine
      {"3,0,a|b,x|y,4|", 3, "ATime"},
      {"3,0,a,x,0", 3, "ATime"},
      {"3,0,a,x,-2", 3, "ATime"},
      {"3,0,,x,4", 3, "no clip"},
  };
  for (const Case& c : cases) {
    const HintRow r = ReadHintRow(Table(c.row), c.level, 26);
    if (!c.fragment) {
      EXPECT_TRUE(r.ok) << c.row << ": " << r.error;
      continue;
    }
    EXPECT_FALSE(r.ok) << c.row;
    EXPECT_NE(r.error.find(c.fragment), std::string::npos) << c.row << ": " << r.error;
    EXPECT_NE(r.error.find("GameGuide row"), std::string::npos) << r.error;
  }
}

}  // namespace
