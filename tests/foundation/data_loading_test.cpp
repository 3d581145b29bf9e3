// Loading the configuration file and the 32 tables once, in their order, and the key cache
// over the four board-object tables.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "FoundationTest.h"
#include "engine/core/Log.h"
#include "foundation/DataManager.h"
#include "foundation/TableError.h"

namespace fs = std::filesystem;

namespace {

// Runs the start-up load of the configuration and the tables against asset folders written into a
// temporary directory, then checks either what DataManager holds or which TableError it threw. The
// usual path is to write a complete table set with a few texts replaced, make that folder the only
// asset root and call LocalStaticLoadData. The files must be in place before that call, because
// the load runs once and later calls read nothing. The tests share the DataManager singleton, so
// they rely on it being unloaded again when a test begins.
class DataLoadingTest : public FoundationTest {
 protected:
  // WriteTableSet and UseOnlyAssetRoot must be given the same folder, or the load would search a
  // place where nothing was written.
  fs::path Root() { return temp() / "assets"; }
  // Loads a table set written with the given tables, searching only that set.
  void Load(const std::map<std::string, std::string>& tables, const std::string* config = nullptr) {
    // With a null config the set still gets a configuration file of its own;
    // LoadsConfigTablesAndRunSystemInOrder reads fdelay1 as 0.1 that way.
    WriteTableSet(Root(), tables, config);
    UseOnlyAssetRoot(Root());
    DataManager::Instance().LocalStaticLoadData();
  }
};

TEST_F(DataLoadingTest, LoadsConfigTablesAndRunSystemInOrder) {
  Load({{"GameObj", "pieces\nkey,type,remove,\nA,1,Y,\nB,2,N,"},
        {"Audio", "sounds\nkey,name,\nbutton,button.mp3,"}});
  DataManager& dm = DataManager::Instance();
  // The load clears isLoad, so false means that the one load has been used up, not that it is
  // still to come.
  EXPECT_FALSE(dm.isLoad);
  EXPECT_EQ(DataManager::RunSystem, 1);
  EXPECT_FALSE(DataManager::isLocalPackage);
  EXPECT_FLOAT_EQ(dm.Config.fdelay1, 0.1f);
  EXPECT_FLOAT_EQ(dm.Config.fdelay2, 0.2f);
  EXPECT_FLOAT_EQ(dm.Config.fspeed1, 1.5f);
  EXPECT_FLOAT_EQ(dm.Config.fspeed2, 2.5f);  // a text holding a number
  ASSERT_TRUE(dm.dJsonData);
  EXPECT_TRUE(dm.dJsonData->contains("MoveToConfig"));
  EXPECT_EQ(dm.dDataGameObj["B"]["remove"], "N");
  EXPECT_EQ(dm.dDataAudio["button"]["name"], "button.mp3");
  // Checking name() as well as loaded() catches a table that was read into the wrong member:
  // TableByName would still find a loaded table, but its name would not match.
  for (const std::string& name : DataManager::TableNames()) {
    ASSERT_NE(dm.TableByName(name), nullptr) << name;
    EXPECT_TRUE(dm.TableByName(name)->loaded()) << name;
    EXPECT_EQ(dm.TableByName(name)->name(), "Data/" + name);
  }
  // The count and the two ends pin the order only roughly; the tests that stop at a broken table
  // check neighbours in the middle.
  EXPECT_EQ(DataManager::TableNames().size(), 32u);
  EXPECT_EQ(DataManager::TableNames().front(), "BuyGold");
  EXPECT_EQ(DataManager::TableNames().back(), "AwardCatalogue");
}

TEST_F(DataLoadingTest, LoadingTwiceParsesOnce) {
  // The first load sees type 1 for A. The set written next has 9 for A, a new row Z and no Audio
  // table, so a second reading would show up as a changed value, an extra row or a TableError.
  Load({{"GameObj", "pieces\nkey,type,\nA,1,"}});
  // Change the resources on disk: a second call must not read them again.
  WriteTableSet(Root(), {{"GameObj", "pieces\nkey,type,\nA,9,\nZ,2,"}, {"Audio", "<missing>"}});
  DataManager::Instance().LocalStaticLoadData();
  EXPECT_EQ(DataManager::Instance().dDataGameObj["A"]["type"], "1");
  EXPECT_FALSE(DataManager::Instance().dDataGameObj.Contains("Z"));
}

TEST_F(DataLoadingTest, KeyCacheTakesTheFirstTableAndLogsTheRest) {
  // "T" stands in GameObj and GameTop; "X" in GameBarrier and Ice; GameTop ends with a line
  // feed (the key ""), Ice holds "X" twice across tables only.
  Load({{"GameObj", "pieces\nkey,type,\nA,1,\nT,2,"},
        {"GameBarrier", "barriers\nkey,type,\nX,1,"},
        {"Ice", "buried\nkey,type,\nX,1,\nI,2,"},
        {"GameTop", "tops\nkey,type,\nT,1,\nTop,2,\n"}});
  // The cache maps a row key to the table that holds it. The tables are entered in the order
  // GameObj, GameBarrier, Ice, GameTop, and the first one to bring a key keeps it: T is 2 in
  // GameObj and 1 in GameTop, and stays with GameObj.
  const auto& cache = DataManager::Instance().htDataCache;
  EXPECT_EQ(cache.at("A"), dDataType::dDataGameObj);
  EXPECT_EQ(cache.at("T"), dDataType::dDataGameObj);
  EXPECT_EQ(cache.at("X"), dDataType::dDataGameBarrier);
  EXPECT_EQ(cache.at("I"), dDataType::dDataIce);
  EXPECT_EQ(cache.at("Top"), dDataType::dDataGameTop);
  // The empty key from GameTop's closing line feed is logged, but never entered.
  EXPECT_FALSE(cache.contains(""));
  EXPECT_FALSE(cache.contains("missing"));
  std::vector<std::string> lines = engine::Log::TakeLines();
  // The lines come in table order, Ice before GameTop. The key follows "for" without a space, so a
  // repeated X ends in "forX" and the empty key leaves a bare "for".
  EXPECT_EQ(lines, (std::vector<std::string>{"ERROR   dDataIce key error forX",
                                             "ERROR   dDataGameTop key error forT",
                                             "ERROR   dDataGameTop key error for"}));
}

// An empty key is an error even in GameObj, where no earlier table could have taken it. The texts
// are compared whole, and GameObj's message ends in a space while the other three do not.
TEST_F(DataLoadingTest, EmptyKeysOfEachTableAreLoggedWithTheirMessage) {
  Load({{"GameObj", "x\nkey,type,\nA,1,\n"},
        {"GameBarrier", "x\nkey,type,\nB,1,\n"},
        {"Ice", "x\nkey,type,\nC,1,\n"},
        {"GameTop", "x\nkey,type,\nD,1,\n"}});
  std::vector<std::string> lines = engine::Log::TakeLines();
  EXPECT_EQ(lines,
            (std::vector<std::string>{
                "ERROR   dDataGameObj key error for ", "ERROR   dDataGameBarrier key error for",
                "ERROR   dDataIce key error for", "ERROR   dDataGameTop key error for"}));
}

TEST_F(DataLoadingTest, AMissingTableStopsTheLoadingThere) {
  // The text "<missing>" makes WriteTableSet leave that table's file out.
  WriteTableSet(Root(), {{"PayGold", "<missing>"}});
  UseOnlyAssetRoot(Root());
  DataManager& dm = DataManager::Instance();
  try {
    dm.LocalStaticLoadData();
    // FAIL returns from the test at once, so the checks after the catch run only when the load
    // threw.
    FAIL() << "loaded without Data/PayGold";
  } catch (const TableError& e) {
    EXPECT_EQ(e.resource(), "Data/PayGold");
    EXPECT_NE(std::string(e.what()).find("Data/PayGold"), std::string::npos);
  }
  // The order here is GamePush, PayGold, PayGoldChina. Tables read before the failure stay loaded,
  // so a caller that catches the error is left with a partly filled DataManager.
  EXPECT_TRUE(dm.dDataGamePush.loaded());  // before it in the order
  EXPECT_FALSE(dm.dDataPayGold.loaded());
  EXPECT_FALSE(dm.dDataPayGoldChina.loaded());  // after it: not loaded
  EXPECT_FALSE(dm.dDataAwardCatalogue.loaded());
  // The exception ended the load before any key was cached.
  EXPECT_TRUE(dm.htDataCache.empty());
  // The one-shot flag was cleared: a second call does not retry.
  EXPECT_NO_THROW(dm.LocalStaticLoadData());
}

TEST_F(DataLoadingTest, AMalformedTableNamesItsLine) {
  WriteTableSet(Root(), {{"Sign", "days\nkey,reward,\n1,a,\n2,b,c,d,"}});
  UseOnlyAssetRoot(Root());
  try {
    DataManager::Instance().LocalStaticLoadData();
    FAIL();
  } catch (const TableError& e) {
    EXPECT_EQ(e.resource(), "Data/Sign");
    EXPECT_EQ(e.line(), 4);
  }
  // Challenge comes before Sign in the order, so it is complete; Sign itself must not count as
  // loaded after a failed parse.
  EXPECT_TRUE(DataManager::Instance().dDataChallenge.loaded());
  EXPECT_FALSE(DataManager::Instance().dDataSign.loaded());
}

struct BadConfig {
  const char* text;
  // The line the TableError must carry, or 0 when the error belongs to no line.
  int line;
  // A part of the message, not the whole of it.
  const char* words;
};

// GoogleTest finds this by argument-dependent lookup and prints the text in reports; without it
// the struct would be shown as raw bytes.
void PrintTo(const BadConfig& c, std::ostream* os) {
  *os << c.text;
}

// Names are taken by position, so the array needs one entry for each value of the suite below, in
// the same order. GoogleTest requires them to be unique and free of spaces and punctuation.
std::string ConfigCaseName(const ::testing::TestParamInfo<BadConfig>& info) {
  static const char* const names[] = {"BrokenJson",         "NoMoveToConfig",  "MissingMember",
                                      "TextThatIsNoNumber", "BooleanMember",   "NumberBeyondJson",
                                      "NumberBeyondAFloat", "TextBeyondAFloat"};
  return names[info.index];
}

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one from DataLoadingTest.
class ConfigFileTest : public DataLoadingTest, public ::testing::WithParamInterface<BadConfig> {};

TEST_P(ConfigFileTest, ABadConfigurationStopsBeforeTheTables) {
  const std::string text = GetParam().text;
  // No table is replaced, so the configuration is the only thing that can stop this load.
  WriteTableSet(Root(), {}, &text);
  UseOnlyAssetRoot(Root());
  try {
    DataManager::Instance().LocalStaticLoadData();
    FAIL() << text;
  } catch (const TableError& e) {
    EXPECT_EQ(e.resource(), "Data/Config");
    EXPECT_EQ(e.line(), GetParam().line) << e.what();
    EXPECT_NE(std::string(e.what()).find(GetParam().words), std::string::npos) << e.what();
  }
  // BuyGold is the first table of the order; if it is not loaded, the load stopped before the
  // tables.
  EXPECT_FALSE(DataManager::Instance().dDataBuyGold.loaded());
}

// The two large numbers fail at different stages. 1e400 does not fit a double, so the JSON parser
// rejects the whole text and the line is 0. 1e39 fits a double but exceeds the largest float,
// about 3.4e38, so it parses and the check of the member rejects it with its line. The same limit
// holds for a number written as text, as in "1e39". A missing member is reported on the line of
// "MoveToConfig", here 2, as it has no line of its own.
INSTANTIATE_TEST_SUITE_P(
    Faults, ConfigFileTest,
    ::testing::Values(
        BadConfig{"{\n\"MoveToConfig\": {\n\"fdelay1\": 0.1,\n\"fdelay2\": ,\n}}", 4,
                  "not valid JSON"},
        BadConfig{"{\"Other\": {}}", 0, "\"MoveToConfig\""},
        BadConfig{"{\n\"MoveToConfig\": {\"fdelay1\": 1, \"fdelay2\": 1, \"fspeed1\": 1}}", 2,
                  "lacks the member \"fspeed2\""},
        BadConfig{"{\"MoveToConfig\": {\"fdelay1\": 1, \"fdelay2\": 1,\n\"fspeed1\": \"fast\", "
                  "\"fspeed2\": 1}}",
                  2, "\"fspeed1\" of \"MoveToConfig\" is not a number"},
        BadConfig{"{\"MoveToConfig\": {\"fdelay1\": true, \"fdelay2\": 1, \"fspeed1\": 1, "
                  "\"fspeed2\": 1}}",
                  1, "\"fdelay1\""},
        BadConfig{"{\"MoveToConfig\": {\"fdelay1\": 1e400, \"fdelay2\": 1, \"fspeed1\": 1, "
                  "\"fspeed2\": 1}}",
                  0, "not valid JSON"},
        BadConfig{"{\"MoveToConfig\": {\"fdelay1\": 1, \"fdelay2\": 1,\n\"fspeed1\": 1e39, "
                  "\"fspeed2\": 1}}",
                  2, "\"fspeed1\" of \"MoveToConfig\" is out of range"},
        BadConfig{"{\"MoveToConfig\": {\"fdelay1\": 1, \"fdelay2\": 1, \"fspeed1\": 1, "
                  "\"fspeed2\": \"1e39\"}}",
                  1, "\"fspeed2\" of \"MoveToConfig\""}),
    ConfigCaseName);

// Damaged board tables stop start-up naming the table, the row and the column, instead of
// starting a game that cannot be played.
struct BadColumn {
  // Also the name of the test case, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  // The table's name without the "Data/" that the error puts before it.
  const char* table;
  const char* text;
  int line;
  const char* words;
};

void PrintTo(const BadColumn& c, std::ostream* os) {
  *os << c.name;
}

class TableColumnTest : public DataLoadingTest, public ::testing::WithParamInterface<BadColumn> {};

TEST_P(TableColumnTest, ADamagedColumnStopsStartUpNamingIt) {
  const BadColumn& c = GetParam();
  // Only the damaged table is replaced, so the error must come from it.
  WriteTableSet(Root(), {{c.table, c.text}});
  UseOnlyAssetRoot(Root());
  try {
    DataManager::Instance().LocalStaticLoadData();
    FAIL() << c.name << " loaded";
  } catch (const TableError& e) {
    EXPECT_EQ(e.resource(), std::string("Data/") + c.table);
    EXPECT_EQ(e.line(), c.line) << e.what();
    EXPECT_NE(std::string(e.what()).find(c.words), std::string::npos) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, TableColumnTest,
    ::testing::Values(
        BadColumn{"TypeAtTheIntLimit", "GameObj", "p\nkey,type,move,\nA,1,Y,\nG,-2147483648,Y,", 4,
                  "row \"G\", column \"type\": -2147483648 is out of range"},
        BadColumn{"TypeNotANumber", "GameTop", "t\nkey,type,\nSZ,x1,", 3,
                  "row \"SZ\", column \"type\": \"x1\" is not a whole number"},
        BadColumn{"BarrierTypeTooBig", "GameBarrier", "b\nkey,type,\nBK1,100,", 3,
                  "row \"BK1\", column \"type\": 100 is out of range (0 to 99)"},
        BadColumn{"PlainColourOfKindZero", "GameObj", "p\nkey,type,\nA,1,\nB,0,", 4,
                  "row \"B\", column \"type\": 0: the plain colour B is kind 2"},
        BadColumn{"FlagNeitherYesNorNo", "GameObj", "p\nkey,type,move,\nA,1,yes,", 3,
                  "row \"A\", column \"move\": \"yes\" is neither Y nor N"},
        BadColumn{"NextLevelWithoutItsRow", "GameBarrier", "b\nkey,type,nextlevel,\nBK2,2,BK9,", 3,
                  "row \"BK2\", column \"nextlevel\": \"BK9\" is no row of the table"},
        BadColumn{"PlainCellThatIsAHole", "GameSub", "s\nkey,isnull,ismovedown,\nX,Y,Y,", 3,
                  "row \"X\", column \"isnull\": the plain cell must be N"},
        BadColumn{"ChallengeTargetNotANumber", "Challenge",
                  "c\nid,title,titlekey,number,\n1,T,pass,many,", 3,
                  "row \"1\", column \"number\""},
        BadColumn{"StarBoxThatNeedsNoStar", "WinStartReward",
                  "w\nbox,istart,istartcount,reward1,reward2,reward3,\n1,0,0,1|1,0,,", 3,
                  "row \"1\", column \"istart\": 0 is out of range"},
        BadColumn{"StarBoxRewardWithoutACount", "WinStartReward",
                  "w\nbox,istart,istartcount,reward1,reward2,reward3,\n1,10,0,1|1,6,,", 3,
                  "row \"1\", column \"reward2\""},
        BadColumn{"ChinaTilePriceNotANumber", "BuyDaojuChina",
                  "t\ntile,btype,iCount,iconid,price,price1,bname,intro,\n1,1,3,1,cheap,0,a,b,", 3,
                  "row \"1\", column \"price\""},
        BadColumn{"ChinaProductWithAFractionOfGems", "PayGoldChina",
                  "c\nproduct,pid,Gold,money,cngb,\nFruvelle_1,p,60,6,1.5,", 3,
                  "row \"Fruvelle_1\", column \"cngb\""}),
    [](const ::testing::TestParamInfo<BadColumn>& info) { return std::string(info.param.name); });

TEST_F(DataLoadingTest, AChinaProductWithoutAPayGoldRowStopsStartUp) {
  const std::string gold =
      "p\nproduct,money,Gold,GooglePay,isActivity,spoon,dropper,brush,cream,xipai,"
      "unlimitedlives,\nFruvelle_1,6,0,Fruvelle_1,0,0,0,0,0,0,0,";
  const std::string china =
      "c\nproduct,pid,Gold,money,desc,cngb,xiaotili,datili,play1,play2,play3,spoon,dropper,"
      "brush,cream,xipai,unlimitedlives,\nFruvelle_1,g6,60,6,d,6000,0,0,0,0,0,0,0,0,0,0,0,\n"
      "Fruvelle_2,g12,130,12,d,13000,0,0,0,0,0,0,0,0,0,0,0,";
  WriteTableSet(Root(), {{"PayGold", gold}, {"PayGoldChina", china}});
  UseOnlyAssetRoot(Root());
  try {
    DataManager::Instance().LocalStaticLoadData();
    FAIL() << "loaded";
  } catch (const TableError& e) {
    EXPECT_EQ(e.resource(), "Data/PayGoldChina");
    EXPECT_EQ(e.line(), 4) << e.what();
    EXPECT_NE(std::string(e.what()).find("\"Fruvelle_2\" is no row of PayGold"), std::string::npos)
        << e.what();
  }
}

// Ties the column checks to the real data: a check made stricter than the shipped tables allow
// fails here.
TEST_F(DataLoadingTest, TheShippedTablesPassTheColumnChecks) {
  UseOnlyAssetRoot(FRUVELLE_SOURCE_ASSETS);
  EXPECT_NO_THROW(DataManager::Instance().LocalStaticLoadData());
}

TEST_F(DataLoadingTest, AMissingConfigurationFileIsNamed) {
  WriteTableSet(Root());
  fs::remove(Root() / "Data" / "Config.json");
  UseOnlyAssetRoot(Root());
  try {
    DataManager::Instance().LocalStaticLoadData();
    FAIL();
  } catch (const TableError& e) {
    EXPECT_EQ(e.resource(), "Data/Config");
    EXPECT_EQ(e.line(), 0);
  }
}

TEST_F(DataLoadingTest, LoadDataParsesAGivenTextInsteadOfTheResource) {
  // No resource called Remote is written, so the row can only come from the text passed in. The
  // second argument still gives the table its name.
  ConfigTable t = DataManager::Instance().LoadData("ignored", "Remote", true, "x\nkey,v,\nK,1,");
  EXPECT_EQ(t["K"]["v"], "1");
  EXPECT_EQ(t.name(), "Data/Remote");
}

// The tables and configuration file the game ships all load.
TEST_F(DataLoadingTest, TheShippedDataLoads) {
  // The asset roots stay as the base fixture left them, unlike in the tests that narrow the search
  // to one folder.
  DataManager& dm = DataManager::Instance();
  ASSERT_NO_THROW(dm.LocalStaticLoadData());
  for (const std::string& name : DataManager::TableNames())
    EXPECT_TRUE(dm.TableByName(name)->loaded()) << name;
  EXPECT_TRUE(dm.dDataLanguage.HasColumn("English"));
  EXPECT_TRUE(dm.dDataLanguage.Contains("LOADINGTEXT"));
}

}  // namespace
