// Loading level files into the level model: which file serves a level, what each member turns
// into, the optional members, the level kinds, the row order of the layers and the cell
// strings of the "obj" layer.
#include <nlohmann/json.hpp>

#include "LevelTest.h"
#include "engine/core/Log.h"
#include "engine/store/Prefs.h"
#include "foundation/DBKey.h"
#include "foundation/DataManager.h"
#include "level/PassLevel.h"

namespace {

using Json = nlohmann::ordered_json;
using LO = LevelManager::LevelObject;
using People = LevelManager::LevelObjectPeople;

// Fixture for the loader tests. Load(n) comes from LevelTest, writes its result into the shared
// model() and returns false on failure, with the reason in model().loadError. A test therefore
// checks Load first and then reads the fields, and a later Load in the same test overwrites what
// an earlier one left.
class LevelLoadTest : public LevelTest {
 protected:
  // lv101 with a change, loaded as level 120 (a plain "lv120" file).
  bool LoadChanged(const std::function<void(Json&)>& change) {
    // The fixture text is parsed afresh on each call, so a change made by one case of a loop does
    // not leak into the next. The ordered Json type keeps the members in file order through the
    // edit and the dump, which matters because the goal and skill lists are expected in that
    // order.
    Json doc = Json::parse(FixtureText("Data/level/lv101"));
    change(doc);
    // The same file is rewritten by each call. A number above 100 loads its plain "lv" file
    // whatever the stored level type is, so no "_1" variant has to be written beside it.
    WriteLevel("lv120", doc.dump());
    return Load(120);
  }
};

// ---- which file serves a level -----------------------------------------------------------------

TEST_F(LevelLoadTest, TheVariantFollowsTheLevelNumberAndTheStoredLevelType) {
  struct Case {
    int level;
    int storedType;
    const char* name;  // each fixture's "name" is its file's stem
  };
  // The pairs sit on both sides of the two limits. Level 25 reads "25_1" for either type, 26 and
  // 100 follow the type, with 2 giving the "_1" file, and 101 ignores it again.
  const Case cases[] = {
      {25, 1, "25_1"}, {25, 2, "25_1"},   {26, 1, "26"},   {26, 2, "26_1"},
      {100, 1, "100"}, {100, 2, "100_1"}, {101, 1, "101"}, {101, 2, "101"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + ", DB_Level_Type " +
                 std::to_string(c.storedType));
    // The type has to be stored before the load, which reads it to pick the file; left unset, the
    // load would draw one instead.
    engine::Prefs::SetInt("DB_Level_Type", c.storedType);
    ASSERT_TRUE(Load(c.level)) << model().loadError;
    EXPECT_EQ(model().LevelName, c.name);
    EXPECT_EQ(model().levelFile, std::string("Data/level/lv") + c.name);
    // The variant shows up in the file and in LevelName alone; iLevelIndex stays the plain number,
    // so 26 played from "lv26_1" is still level 26.
    EXPECT_EQ(model().iLevelIndex, c.level);
    EXPECT_EQ(engine::Prefs::GetInt("DB_Level_Type", 0), c.storedType);
  }
}

TEST_F(LevelLoadTest, AnUnsetLevelTypeIsDrawnFromOneAndTwoAndStored) {
  // A key left in the store would skip the draw and let the test pass without testing it.
  ASSERT_FALSE(engine::Prefs::HasKey("DB_Level_Type"));
  ASSERT_TRUE(Load(26)) << model().loadError;
  const int drawn = engine::Prefs::GetInt("DB_Level_Type", 0);
  ASSERT_TRUE(drawn == 1 || drawn == 2) << drawn;
  // The draw is random, so the expected file is derived from the stored value instead of being
  // fixed.
  EXPECT_EQ(model().LevelName, drawn == 2 ? "26_1" : "26");
  // The draw happens once; later loads keep it.
  ASSERT_TRUE(Load(100));
  EXPECT_EQ(engine::Prefs::GetInt("DB_Level_Type", 0), drawn);
  EXPECT_EQ(model().LevelName, drawn == 2 ? "100_1" : "100");
}

// ---- the members
// ---------------------------------------------------------------------------------

TEST_F(LevelLoadTest, TheEditorLaidOutFileFillsTheModel) {
  ASSERT_TRUE(Load(101)) << model().loadError;
  const LevelManager& lm = model();
  // The flag is static and tells the level scene that it may build its goals; PassLevel waits for
  // it before it creates the counters.
  EXPECT_TRUE(LevelManager::isNetLoadOver);
  EXPECT_EQ(lm.loadError, "");
  EXPECT_EQ(lm.LevelName, "101");
  EXPECT_TRUE(lm.isOpenGuide);
  EXPECT_EQ(lm.levelTpye, LevelsType::COMMON);
  EXPECT_FALSE(lm.bDIBAN);
  // One number from the file starts three fields: the configured moves, the moves left and the
  // level's move count. iNowMove and ilevelMove are static, so they outlive a single model object.
  EXPECT_EQ(lm.iConfigMove, 20);
  EXPECT_EQ(LevelManager::iNowMove, 20);
  EXPECT_EQ(LevelManager::ilevelMove, 20);
  // Every member of every "target" element, in array then member order.
  EXPECT_EQ(lm.ObjTarget, (std::vector<LO>{{"A", 10}, {"B", 12}, {"CO1", 5}}));
  // This counts goals, not pieces: three entries give 3, although they ask for 10 + 12 + 5 = 27
  // pieces.
  EXPECT_EQ(lm.iAllTarget, 3);
  EXPECT_FALSE(lm.isSingleRoom);
  // "tiger" is not one of the animals: it reads as cow.
  EXPECT_EQ(lm.ObjTargetPeople, (std::vector<People>{{"1", SpritePeopleType::owl},
                                                     {"2", SpritePeopleType::cow},
                                                     {"3", SpritePeopleType::dog}}));
  ASSERT_EQ(lm.RemainMoveChangeSkill.size(), 3u);
  EXPECT_EQ(lm.RemainMoveChangeSkill[0].key, SkillType::C_5_SKILL);
  EXPECT_EQ(lm.RemainMoveChangeSkill[1].key, SkillType::V_SKILL);
  EXPECT_EQ(lm.RemainMoveChangeSkill[2].key, SkillType::H_SKILL);
  EXPECT_EQ(lm.RemainMoveChangeSkill[2].value, 150);
  EXPECT_EQ(lm.levelMasteryScore1, 1000);
  EXPECT_EQ(lm.levelMasteryScore2, 2000);
  EXPECT_EQ(lm.levelMasteryScore3, 3000);
  EXPECT_EQ(lm.iPandaScore, 50000);  // not in the file
  // File order, not key order.
  EXPECT_EQ(lm.gemSpawnChance, (std::vector<LO>{{"C", 1}, {"A", 2}, {"B", 3}}));
  // The full list holds one entry of 1 for A to F, whatever the file lists: gemSpawnChance has
  // just C, A and B here.
  EXPECT_EQ(lm.gemSpawnChanceAll,
            (std::vector<LO>{{"A", 1}, {"B", 1}, {"C", 1}, {"D", 1}, {"E", 1}, {"F", 1}}));
  // Size is width first, then height: 3 columns by 9 rows, which the loop below confirms on each
  // layer with 9 rows of 3 cells.
  EXPECT_EQ(lm.GribVisibleSize, (LevelManager::Size{3, 9}));
  ASSERT_TRUE(lm.dJsonData);
  EXPECT_EQ(lm.dJsonData->at("name"), "101");
  for (const LevelManager::TextGrid* grid :
       {&lm.sub, &lm.top, &lm.obj, &lm.ice, &lm.transfer, &lm.barrier}) {
    ASSERT_EQ(grid->size(), 9u);
    for (const auto& row : *grid) EXPECT_EQ(row.size(), 3u);
  }
}

TEST_F(LevelLoadTest, TheFirstFileRowIsTheTopBoardRow) {
  ASSERT_TRUE(Load(101)) << model().loadError;
  const LevelManager& lm = model();
  // File row 0 is grid row 8 of 9, file row 8 grid row 0; the columns keep their order.
  EXPECT_EQ(lm.obj[8], (std::vector<std::string>{"@#@#0#G#", "@#@#0#D#", "A#5#0#@#"}));
  // Grid row = height - 1 - file row, so grid row 7 is file row 9 - 1 - 7 = 1. Reading the file
  // without this flip would turn the board upside down.
  EXPECT_EQ(lm.obj[7], (std::vector<std::string>{"A#1#0#@#", "B#@#0#C#", "C#7#0#@#"}));
  EXPECT_EQ(lm.obj[0], (std::vector<std::string>{"F#@#0#@#", "E#@#0#@#", "D#@#0#@#"}));
  // The other layers have to be flipped in the same way as "obj"; if one were not, its floor,
  // barriers or tops would lie under the wrong pieces.
  EXPECT_EQ(lm.sub[8], (std::vector<std::string>{"K#@#0#@#", "X#@#0#@#", "W#@#0#@#"}));
  EXPECT_EQ(lm.sub[0], (std::vector<std::string>{"N#@#0#@#", "E#@#0#@#", "X#@#0#@#"}));
  EXPECT_EQ(lm.barrier[8], (std::vector<std::string>{"CO1#0#", "N#0#", "PDB#0#"}));
  EXPECT_EQ(lm.top[6], (std::vector<std::string>{"SZ1#0#1001#", "O#3#0000#", "I#3#0000#"}));
  EXPECT_EQ(lm.top[0][0], "Z#0#0000#");
  // Row 4 is the middle one and maps to itself (8 - 4 = 4), so this line checks the column order
  // and not the flip.
  EXPECT_EQ(lm.transfer[4], (std::vector<std::string>{"LVUD#1#", "LVUD#0#", "LVUD#2#"}));
  EXPECT_EQ(lm.ice[1][0], "A_1_1#0#N#");
  EXPECT_EQ(lm.ice[0][0], "A_1_1#1#N#");
}

TEST_F(LevelLoadTest, ObjCellsReadThroughTheAccessors) {
  ASSERT_TRUE(Load(101)) << model().loadError;
  // Grid row 8 is the top row, whose three cells were compared as whole strings in the test above;
  // here they are taken apart field by field.
  const auto& top = model().obj[8];
  // "@#@#0#G#": no start piece, and "G" keeps the cell empty at the start.
  EXPECT_EQ(LevelManager::GetObjKeyByID(top[0]), "@");
  EXPECT_EQ(LevelManager::GetObjCreateCandy(top[0]), "G");
  // "@#@#0#D#": the forced key is the start piece and every refill of the cell.
  EXPECT_EQ(LevelManager::GetObjKeyByID(top[1]), "@");
  EXPECT_EQ(LevelManager::GetObjCreateCandy(top[1]), "D");
  // "A#5#0#@#": a plain "A"; special id 5 means none.
  EXPECT_EQ(LevelManager::GetObjKeyByID(top[2]), "A");
  EXPECT_EQ(LevelManager::GetObjCreateSkillByID(top[2]), "5");
  // The accessor returns text, so the caller converts it. That works for a cell with a numeric
  // special id; the "@" of a cell such as "@#@#0#G#" would make std::stoi throw.
  EXPECT_EQ(
      LevelManager::GetCreateSkillTypeForID(std::stoi(LevelManager::GetObjCreateSkillByID(top[2]))),
      CreateSkillType::NONE);
  EXPECT_EQ(LevelManager::GetObjPicByID(top[2]), "0");
  EXPECT_EQ(LevelManager::GetObjCreateCandy(top[2]), "@");
  // "A#1#0#@#" carries H_SKILL.
  EXPECT_EQ(LevelManager::GetCreateSkillTypeForID(
                std::stoi(LevelManager::GetObjCreateSkillByID(model().obj[7][0]))),
            CreateSkillType::H_SKILL);
  // Tops: door number and rope flags.
  EXPECT_EQ(LevelManager::GetTopKeyByID(model().top[6][1]), "O");
  // A top cell has its own field order: key, index, then the rope flags. "O#3#0000#" thus gives
  // "O", "3" and "0000", while field 1 of an "obj" cell is the special id.
  EXPECT_EQ(LevelManager::GetTopIndexByID(model().top[6][1]), "3");
  EXPECT_EQ(LevelManager::GetTopTransferByID(model().top[6][0]), "1001");
  EXPECT_EQ(LevelManager::GetSubKeyByID(model().sub[8][0]), "K");
}

TEST_F(LevelLoadTest, AccessorsFailOnAStringWithTooFewFields) {
  EXPECT_EQ(LevelManager::GetObjCreateCandy("A#@#0#@#"), "@");
  EXPECT_EQ(LevelManager::CellField("A#@#0#@#", 4), "");  // the empty piece after the last '#'
  // "A#@#" splits into "A", "@" and an empty piece, so the create field at index 3 is missing and
  // the read throws instead of returning an empty key.
  EXPECT_THROW(LevelManager::GetObjCreateCandy("A#@#"), std::out_of_range);
  EXPECT_THROW(LevelManager::GetTopTransferByID("@#0"), std::out_of_range);
  // An empty string still has its first piece, which is empty, so asking for the key gives "" and
  // does not throw.
  EXPECT_EQ(LevelManager::GetSubKeyByID(""), "");
}

TEST_F(LevelLoadTest, SpecialIdsMapToCreateSkillTypes) {
  // The valid ids are not one closed range: 1 to 4 and 7 give a special, while 5 and 6 between
  // them give none. 0, -1 and 8 check that ids outside the range fall back to NONE too.
  const std::pair<int, CreateSkillType> cases[] = {
      {1, CreateSkillType::H_SKILL}, {2, CreateSkillType::V_SKILL}, {3, CreateSkillType::L_SKILL},
      {4, CreateSkillType::T_SKILL}, {5, CreateSkillType::NONE},    {6, CreateSkillType::NONE},
      {7, CreateSkillType::C_SKILL}, {0, CreateSkillType::NONE},    {-1, CreateSkillType::NONE},
      {8, CreateSkillType::NONE},
  };
  for (auto [id, kind] : cases) EXPECT_EQ(LevelManager::GetCreateSkillTypeForID(id), kind) << id;
}

TEST_F(LevelLoadTest, IsOpenGuideIsTrueOnlyForTextOneAndNumberOne) {
  // The text is compared and not converted, which is why "01" reads as false although it would
  // parse to 1. A null or an unexpected word is not a load error either; it just leaves the guide
  // off.
  const std::pair<Json, bool> cases[] = {
      {"1", true},      {1, true},  {"0", false},  {"yes", false},
      {nullptr, false}, {0, false}, {"01", false},
  };
  for (const auto& [value, expected] : cases) {
    SCOPED_TRACE(value.dump());
    ASSERT_TRUE(LoadChanged([&](Json& d) { d["isOpenGuide"] = value; })) << model().loadError;
    EXPECT_EQ(model().isOpenGuide, expected);
  }
  // A missing member has the same effect as "0": the load succeeds and the flag is false.
  ASSERT_TRUE(LoadChanged([](Json& d) { d.erase("isOpenGuide"); }));
  EXPECT_FALSE(model().isOpenGuide);
}

TEST_F(LevelLoadTest, LevelKindsFromLevelTpye) {
  struct Case {
    int value;
    LevelsType kind;
    bool diban;
  };
  // Values without a kind of their own (0, 5, -1) fall back to COMMON. 4 is COMMON as well and
  // differs from 1 by the floor flag alone, so code that needs floor tile levels has to test
  // bDIBAN and not the kind.
  const Case cases[] = {
      {1, LevelsType::COMMON, false}, {0, LevelsType::COMMON, false},
      {5, LevelsType::COMMON, false}, {-1, LevelsType::COMMON, false},
      {4, LevelsType::COMMON, true},  {2, LevelsType::TIGER, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("levelTpye " + std::to_string(c.value));
    ASSERT_TRUE(LoadChanged([&](Json& d) { d["Objective"]["levelTpye"] = c.value; }))
        << model().loadError;
    EXPECT_EQ(model().levelTpye, c.kind);
    EXPECT_EQ(model().bDIBAN, c.diban);
    // The ordinary goals are read for tiger levels too; it is the animals that depend on the kind.
    EXPECT_EQ(model().iAllTarget, 3);
    // Common levels (floor tiles included) read the goal animals, tigers do not.
    EXPECT_EQ(model().ObjTargetPeople.size(), c.kind == LevelsType::COMMON ? 3u : 0u);
  }
}

TEST_F(LevelLoadTest, AWolfLevelLoadsWithoutTargetAndTargetPeople) {
  ASSERT_TRUE(Load(201)) << model().loadError;
  const LevelManager& lm = model();
  EXPECT_EQ(lm.levelTpye, LevelsType::WOLF);
  EXPECT_EQ(lm.wolfHp, 30);
  EXPECT_EQ(lm.wolfbout, 3);
  EXPECT_EQ(lm.ObjWolfSkill, (std::vector<LO>{{"A", 2}, {"B", 1}}));
  // A wolf level keeps its goals in ObjWolfTarget. ObjTarget stays empty and iAllTarget 0, so code
  // that walks the ordinary goals finds nothing to do here.
  EXPECT_EQ(lm.ObjWolfTarget, (std::vector<LO>{{"A", 10}, {"CO1", 4}}));
  EXPECT_TRUE(lm.ObjTarget.empty());
  EXPECT_EQ(lm.iAllTarget, 0);
  EXPECT_FALSE(lm.isSingleRoom);
  EXPECT_TRUE(lm.ObjTargetPeople.empty());
}

TEST_F(LevelLoadTest, ATigerLevelLoadsWithoutTargetPeople) {
  ASSERT_TRUE(Load(202)) << model().loadError;
  EXPECT_EQ(model().levelTpye, LevelsType::TIGER);
  EXPECT_EQ(model().ObjTarget, (std::vector<LO>{{"B", 5}}));
  EXPECT_TRUE(model().isSingleRoom);
  EXPECT_TRUE(model().ObjTargetPeople.empty());
}

TEST_F(LevelLoadTest, AFloorTileLevelIsCommonWithTheFloorFlag) {
  ASSERT_TRUE(Load(203)) << model().loadError;
  EXPECT_EQ(model().levelTpye, LevelsType::COMMON);
  EXPECT_TRUE(model().bDIBAN);
  EXPECT_EQ(model().ObjTarget, (std::vector<LO>{{"PDB", 6}}));
  EXPECT_EQ(model().ObjTargetPeople, (std::vector<People>{{"1", SpritePeopleType::owl}}));
  EXPECT_EQ(model().iPandaScore, 1234);
}

TEST_F(LevelLoadTest, TargetElementsGiveOneGoalPerMember) {
  ASSERT_TRUE(LoadChanged([](Json& d) { d["Objective"]["target"] = Json::array(); }));
  EXPECT_TRUE(model().ObjTarget.empty());
  EXPECT_EQ(model().iAllTarget, 0);
  // isSingleRoom needs exactly one goal: with none it is false, with one it becomes true below,
  // and the three goals of lv101 make it false again.
  EXPECT_FALSE(model().isSingleRoom);
  ASSERT_TRUE(
      LoadChanged([](Json& d) { d["Objective"]["target"] = Json::parse(R"([{"D": 4}])"); }));
  EXPECT_EQ(model().ObjTarget, (std::vector<LO>{{"D", 4}}));
  EXPECT_TRUE(model().isSingleRoom);
  ASSERT_TRUE(LoadChanged([](Json& d) {
    // The members of all elements are joined into one list: two from the first, none from the
    // empty element and one from the last make 3 goals. "D" stays ahead of "A_1_1" because the
    // order is the file's and not alphabetical.
    d["Objective"]["target"] = Json::parse(R"([{"D": 4, "A_1_1": 2}, {}, {"Z": 3}])");
  }));
  EXPECT_EQ(model().ObjTarget, (std::vector<LO>{{"D", 4}, {"A_1_1", 2}, {"Z", 3}}));
}

// The refill brings a cake only after a goal credit: a level that wants nothing but cakes and
// starts without one can never be won, and says so when it loads.
TEST_F(LevelLoadTest, ACakeOnlyLevelWithoutACakeIsReportedWhenItLoads) {
  // The level number in the text is the one LoadChanged loads under.
  const char* report = "Level 120: its only goal is cakes";
  struct Case {
    const char* target;
    bool cake;
    bool reported;
  };
  // The report needs both conditions. A cake already on the board silences it, and so does a
  // second goal, since crediting "D" can bring the first cake.
  for (const Case& c : {Case{R"([{"DG": 3}])", false, true}, Case{R"([{"DG": 3}])", true, false},
                        Case{R"([{"DG": 3}, {"D": 4}])", false, false}}) {
    // Without this the report of the first case would still be in the log and the two silent cases
    // would fail.
    engine::Log::Clear();
    ASSERT_TRUE(LoadChanged([&](Json& d) {
      d["Objective"]["target"] = Json::parse(c.target);
      // File row 0, column 1 is the top row's middle cell; the key "DG" there puts a cake on the
      // board from the start.
      if (c.cake) d["board"]["obj"][0][1] = "DG#@#0#@#";
    }));
    EXPECT_EQ(engine::Log::Contains(report), c.reported) << c.target << " cake " << c.cake;
  }
}

TEST_F(LevelLoadTest, OptionalMembersFailSoftly) {
  // iPandaScore: 50000 when missing or not an integer.
  for (const Json& v : {Json("7000"), Json(7.5), Json(nullptr), Json::array()}) {
    // A value of the wrong type must not fail the load. The text "7000" is not converted and 7.5
    // is not cut to 7; both give the default.
    ASSERT_TRUE(LoadChanged([&](Json& d) { d["iPandaScore"] = v; })) << v.dump();
    EXPECT_EQ(model().iPandaScore, 50000) << v.dump();
  }
  ASSERT_TRUE(LoadChanged([](Json& d) { d["iPandaScore"] = 7000; }));
  EXPECT_EQ(model().iPandaScore, 7000);

  // RemainMoveChangeSkill: the entries before the first bad one; none when missing.
  ASSERT_TRUE(LoadChanged([](Json& d) {
    // V_SKILL with 120 and X_SKILL with 9 are taken. "150" is text, so reading stops there, and
    // the valid C_5_SKILL entry with 80 behind it is lost: two entries remain.
    d["Objective"]["RemainMoveChangeSkill"] =
        Json::parse(R"({"V_SKILL": 120, "X_SKILL": 9, "H_SKILL": "150", "C_5_SKILL": 80})");
  }));
  ASSERT_EQ(model().RemainMoveChangeSkill.size(), 2u);
  EXPECT_EQ(model().RemainMoveChangeSkill[0].key, SkillType::V_SKILL);
  EXPECT_EQ(model().RemainMoveChangeSkill[1].key, SkillType::C_5_SKILL);  // any other name
  EXPECT_EQ(model().RemainMoveChangeSkill[1].value, 9);
  ASSERT_TRUE(LoadChanged([](Json& d) { d["Objective"].erase("RemainMoveChangeSkill"); }));
  EXPECT_TRUE(model().RemainMoveChangeSkill.empty());
  // A number in place of the object counts as no entries, just like the missing member above.
  ASSERT_TRUE(LoadChanged([](Json& d) { d["Objective"]["RemainMoveChangeSkill"] = 5; }));
  EXPECT_TRUE(model().RemainMoveChangeSkill.empty());
}

TEST_F(LevelLoadTest, LayersLargerThanTheVisibleSizeLoadAndTheRestIsIgnored) {
  // Beyond 2 x 2 the layers of lv204 hold nulls and unknown keys.
  ASSERT_TRUE(Load(204)) << model().loadError;
  EXPECT_EQ(model().GribVisibleSize, (LevelManager::Size{2, 2}));
  ASSERT_EQ(model().obj.size(), 2u);
  // The flip counts from the visible height, so grid row 1 is file row 2 - 1 - 1 = 0. Counting
  // from the larger height of the file would pick up the nulls beyond the visible part.
  EXPECT_EQ(model().obj[1], (std::vector<std::string>{"A#@#0#@#", "@#@#0#@#"}));
  EXPECT_EQ(model().obj[0], (std::vector<std::string>{"@#@#0#@#", "B#@#0#@#"}));
}

TEST_F(LevelLoadTest, ANumberCellReadsAsItsDecimalText) {
  // "sub" cells need only their kind; a table with a numeric kind key accepts a number cell.
  data().dDataGameSub = ConfigTable::Parse(
      "Cells.\nkey,isnull,ismovedown,\nX,N,Y,\nW,Y,Y,\nE,Y,N,\nN,N,N,\nK,N,Y,\n7,N,Y,",
      "Data/GameSub");
  ASSERT_TRUE(LoadChanged([](Json& d) { d["board"]["sub"][0][0] = 7; })) << model().loadError;
  EXPECT_EQ(model().sub[8][0], "7");
}

TEST_F(LevelLoadTest, ALoadResetsThePerLevelStateAndCountsTheDay) {
  DataManager& dm = data();
  ASSERT_TRUE(Load(101));
  LevelManager& lm = model();
  // 5000 lies above the third threshold of 3000, which gives the three stars that the second load
  // has to clear.
  lm.AddScore(5000);
  ASSERT_EQ(lm.iStarResult, 3);
  // From here each field gets a value other than the one a load sets, so a reset that is left out
  // shows up below. bLose, bBuySetup and bPowerFlag go to false because the load sets them to
  // true.
  lm.isPlayTipWinUI = true;
  lm.bLose = false;
  lm.bBuySetup = false;
  lm.bBuySetupOne = 2;
  lm.videoSetup = 1;
  lm.bPowerFlag = false;
  lm.ResTime = 1800;
  lm.editorlevelType = 6;
  LevelManager::ifiveadd = 1;
  LevelManager::addnum = 2;
  LevelManager::AllTargetNum = 27;
  LevelManager::RemoveTargetNum = 9;
  LevelManager::LoseTargetNum3 = 4;
  PassLevel::isLevelStart = true;
  PassLevel::isWinFlag = true;
  dm.bRateUsUIOpen = true;
  DataManager::NowPanda = DataManager::isPanda = true;
  DataManager::iPandaCount = 3;
  dm.SkillRow = dm.SkillCol = 4;
  dm.bLoseTip = true;

  ASSERT_TRUE(Load(202));
  EXPECT_EQ(LevelManager::LevelScore, 0);
  EXPECT_EQ(lm.iStarResult, 0);
  EXPECT_FALSE(lm.isPlayTipWinUI);
  EXPECT_FALSE(lm.isOpenGuide);
  EXPECT_TRUE(lm.bLose);
  EXPECT_TRUE(lm.bBuySetup);
  EXPECT_EQ(lm.bBuySetupOne, 0);
  EXPECT_EQ(lm.videoSetup, 0);
  EXPECT_TRUE(lm.bPowerFlag);
  EXPECT_EQ(lm.ResTime, 1800);       // not the load's
  EXPECT_EQ(lm.editorlevelType, 6);  // the editor's
  EXPECT_EQ(LevelManager::ifiveadd, 0);
  EXPECT_EQ(LevelManager::addnum, 0);
  EXPECT_EQ(LevelManager::AllTargetNum, 0);
  EXPECT_EQ(LevelManager::RemoveTargetNum, 0);
  EXPECT_EQ(LevelManager::LoseTargetNum3, 0);
  // The new level's own move count, in place of the 20 that lv101 left in this static field.
  EXPECT_EQ(LevelManager::ilevelMove, 15);
  EXPECT_FALSE(PassLevel::isLevelStart);
  EXPECT_FALSE(PassLevel::isWinFlag);
  EXPECT_FALSE(dm.bRateUsUIOpen);
  EXPECT_FALSE(DataManager::NowPanda);
  EXPECT_FALSE(DataManager::isPanda);
  EXPECT_EQ(DataManager::iPandaCount, 0);
  // -1 stands for no cell here, since 0 is a real row and column index.
  EXPECT_EQ(dm.SkillRow, -1);
  EXPECT_EQ(dm.SkillCol, -1);
  EXPECT_FALSE(dm.bLoseTip);
  EXPECT_EQ(lm.gemSpawnChanceAll.size(), 6u);  // refilled, not appended
  // The counter is kept per day and is not part of the reset: the loads of 101 and 202 make 2.
  EXPECT_EQ(engine::Prefs::GetInt(DBKey::Day("FB_levelnum"), 0), 2);
  EXPECT_EQ(engine::Prefs::GetInt("DB_Level_10_Type", 0), 2);
}

}  // namespace
