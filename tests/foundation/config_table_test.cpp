// The table text format: header and row cells, dropped last cells, no trimming, kept carriage
// returns, rows in file order, and the errors that stop the loading.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "FoundationTest.h"
#include "foundation/ConfigTable.h"
#include "foundation/TableError.h"
#include "foundation/TableLookupError.h"

namespace {

ConfigTable ParseFixture(const std::string& name) {
  return ConfigTable::Parse(ReadFileText(Fixture(name)), "Data/" + name);
}

std::vector<std::string> Keys(const ConfigTable& t) {
  std::vector<std::string> out;
  for (const ConfigTable::Row& r : t) out.push_back(r.key());
  return out;
}

TEST(ConfigTableTest, EdgeCasesOfTheFormat) {
  ConfigTable t = ParseFixture("EdgeCases.txt");
  // A four-cell header (key, a, b and an empty last cell) gives the columns a and b.
  EXPECT_EQ(t.columns(), (std::vector<std::string>{"a", "b"}));
  // Rows in file order; the final line feed gives one last row with the key "".
  EXPECT_EQ(Keys(t), (std::vector<std::string>{"K", "Short", "Two", "One", " Spaced", ""}));

  EXPECT_EQ(t["K"]["a"], "1");
  EXPECT_EQ(t["K"]["b"], "2");
  // Three cells: the last one is dropped, so only a is there.
  EXPECT_EQ(t["Short"]["a"], "1");
  EXPECT_FALSE(t["Short"].Contains("b"));
  // Two cells or one: a key without columns.
  EXPECT_EQ(t["Two"].size(), 0u);
  EXPECT_EQ(t["One"].size(), 0u);
  EXPECT_EQ(t[""].size(), 0u);
  // No trimming anywhere.
  EXPECT_EQ(t[" Spaced"]["a"], " x ");
  EXPECT_FALSE(t.Contains("Spaced"));
}

TEST(ConfigTableTest, HeaderCellsAreNotTrimmed) {
  ConfigTable t = ParseFixture("SpacedHeader.txt");
  EXPECT_EQ(t.columns(), (std::vector<std::string>{" a", "b"}));
  EXPECT_EQ(t["K"][" a"], "1");
  EXPECT_FALSE(t["K"].Contains("a"));
}

TEST(ConfigTableTest, CarriageReturnsStayInTheLastCell) {
  ConfigTable t = ParseFixture("CrLf.txt");
  // The header's "\r" falls into its dropped last cell.
  EXPECT_EQ(t.columns(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(t["K"]["b"], "2");
  // Without the trailing comma the "\r" sticks to the last value, which is then dropped.
  EXPECT_EQ(t["L"]["a"], "3");
  EXPECT_FALSE(t["L"].Contains("b"));
  EXPECT_EQ(Keys(t), (std::vector<std::string>{"K", "L", ""}));

  // A header without its trailing comma loses its last column.
  ConfigTable lost = ConfigTable::Parse("x\nkey,a,b\nK,1,", "Data/T");
  EXPECT_EQ(lost.columns(), (std::vector<std::string>{"a"}));
  EXPECT_THROW(ConfigTable::Parse("x\nkey,a,b\nK,1,2,", "Data/T"), TableError);
  ConfigTable inValue = ConfigTable::Parse("x\nkey,a,b,\nK,1,2\r,", "Data/T");
  EXPECT_EQ(inValue["K"]["b"], "2\r");
}

TEST(ConfigTableTest, LookupsOfMissingRowsAndColumnsRaise) {
  ConfigTable t = ParseFixture("EdgeCases.txt");
  EXPECT_THROW(t["Nope"], TableLookupError);
  EXPECT_THROW(t["K"]["c"], TableLookupError);
  EXPECT_THROW(t["k"], TableLookupError);  // keys are compared exactly, case included
  EXPECT_EQ(t.Find("Nope"), nullptr);
  EXPECT_EQ(t["K"].Find("c"), nullptr);
  try {
    (void)t["K"]["c"];
  } catch (const TableLookupError& e) {
    EXPECT_NE(std::string(e.what()).find("Data/EdgeCases.txt"), std::string::npos) << e.what();
  }
}

struct BadTable {
  const char* fixture;
  int line;           // line of the fault, from 1
  const char* words;  // a part of the message
};

void PrintTo(const BadTable& c, std::ostream* os) {
  *os << c.fixture;
}

class ConfigTableErrorTest : public ::testing::TestWithParam<BadTable> {};

TEST_P(ConfigTableErrorTest, NamesTheResourceAndTheLine) {
  const BadTable& c = GetParam();
  try {
    ParseFixture(c.fixture);
    FAIL() << c.fixture << " parsed";
  } catch (const TableError& e) {
    EXPECT_EQ(e.resource(), std::string("Data/") + c.fixture);
    EXPECT_EQ(e.line(), c.line);
    std::string what = e.what();
    EXPECT_NE(what.find(c.words), std::string::npos) << what;
    EXPECT_NE(what.find("line " + std::to_string(c.line)), std::string::npos) << what;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ConfigTableErrorTest,
    ::testing::Values(BadTable{"DuplicateKey.txt", 5, "\"K\" is there twice"},
                      BadTable{"LongRow.txt", 4, "more than the 4 of the header"},
                      BadTable{"RepeatedColumn.txt", 4, "\"a\" a second time"},
                      BadTable{"CutWithNul.txt", 5, "holds a NUL byte (byte 8 of the line)"},
                      BadTable{"BadUtf8.txt", 4, "is not valid UTF-8 text (byte 6 of the line)"}),
    [](const ::testing::TestParamInfo<BadTable>& info) {
      std::string name = info.param.fixture;
      return name.substr(0, name.find('.'));
    });

TEST(ConfigTableTest, RepeatedColumnsOnlyFailForRowsThatReachThem) {
  // The first row of RepeatedColumn.txt stops before the repeat and is fine.
  ConfigTable t = ConfigTable::Parse("x\nkey,a,a,\nK,1,", "Data/T");
  EXPECT_EQ(t["K"]["a"], "1");
}

TEST(ConfigTableTest, TwoEmptyLinesRepeatTheEmptyKey) {
  try {
    ConfigTable::Parse("x\nkey,a,\nK,1,\n\n", "Data/T");
    FAIL();
  } catch (const TableError& e) {
    EXPECT_EQ(e.line(), 5);
  }
}

TEST(ConfigTableTest, AMissingHeaderLineIsAnError) {
  EXPECT_THROW(ConfigTable::Parse("only a description", "Data/T"), TableError);
  EXPECT_THROW(ConfigTable::Parse("", "Data/T"), TableError);
  ConfigTable headerOnly = ConfigTable::Parse("x\nkey,", "Data/T");
  EXPECT_TRUE(headerOnly.empty());
  EXPECT_TRUE(headerOnly.loaded());
}

TEST(ConfigTableTest, CellConversions) {
  EXPECT_EQ(ConfigTable::ToInt("42"), 42);
  EXPECT_EQ(ConfigTable::ToInt(" -7 "), -7);
  EXPECT_EQ(ConfigTable::ToInt("+3"), 3);
  EXPECT_FLOAT_EQ(ConfigTable::ToFloat("0.99"), 0.99f);
  EXPECT_FLOAT_EQ(ConfigTable::ToFloat("-1.5"), -1.5f);
  for (const char* bad : {"", "1.5", "12a", "2147483648", "Y", "1 2"})
    EXPECT_THROW(ConfigTable::ToInt(bad), std::invalid_argument) << bad;
  for (const char* bad : {"", "abc", "1,5", "nan", "inf"})
    EXPECT_THROW(ConfigTable::ToFloat(bad), std::invalid_argument) << bad;
}

}  // namespace
