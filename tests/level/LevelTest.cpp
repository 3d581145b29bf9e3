/*
 * Gives each level test a world of its own and takes it away again. SetUp clears the engine and
 * the game statics, makes a temporary folder, registers the resource roots and then loads the
 * tables. Load and WriteLevel work on that state, so they need SetUp to have run. TearDown undoes
 * the process-wide parts, because singletons, caches and statics outlive a fixture object.
 */
#include "LevelTest.h"

#include <stdlib.h>

#include <fstream>
#include <iterator>

#include "engine/anim/SkeletonData.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/res/Resources.h"
#include "engine/services/Random.h"
#include "engine/store/Prefs.h"
#include "foundation/DataManager.h"
#include "hud/GamePanelUI.h"
#include "level/PassLevel.h"
#include "level/SpriteGirl.h"
#include "level/WolfUI.h"

namespace fs = std::filesystem;

// The singletons go first, then the plain statics, which would otherwise carry scores, moves and
// win flags into the next test. It runs at both ends of a test.
void ResetLevelStatics() {
  DataManager::ResetInstanceForTests();
  LevelManager::ResetInstanceForTests();
  DataManager::iSelectNowLv = 1;
  DataManager::isreplay = false;
  DataManager::NowPanda = false;
  DataManager::isPanda = false;
  DataManager::iPandaCount = 0;
  LevelManager::isNetLoadOver = false;
  LevelManager::LevelScore = 0;
  LevelManager::iNowMove = 0;
  LevelManager::AllTargetNum = 0;
  LevelManager::RemoveTargetNum = 0;
  LevelManager::ilevelMove = 0;
  LevelManager::ifiveadd = 0;
  LevelManager::addnum = 0;
  LevelManager::LoseTargetNum1 = LevelManager::LoseTargetNum2 = 0;
  LevelManager::LoseTargetNum3 = LevelManager::LoseTargetNum4 = 0;
  PassLevel::action.reset();
  PassLevel::isWinFlag = false;
  PassLevel::isLoseFlag = false;
  PassLevel::isLevelStart = false;
  GamePanelUI::action.reset();
  SpriteGirl::Instance.reset();
  WolfUI::action.reset();
}

void LevelTest::SetUp() {
  engine::World::Reset();
  engine::Log::SetEcho(false);
  engine::Log::Clear();
  // A fixed seed makes random draws repeat from run to run.
  engine::Random::Seed(7);
  ResetLevelStatics();
  // mkdtemp overwrites the six X characters in place, so it needs a writable buffer that holds the
  // whole path.
  std::string tmpl = (fs::temp_directory_path() / "fruvelle-level-XXXXXX").string();
  ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
  temp_ = tmpl;
  fs::create_directories(temp_ / "store");
  fs::create_directories(temp_ / "assets" / "Data" / "level");
  engine::Prefs::Open((temp_ / "store").string());
  engine::Resources::AddRoot(FRUVELLE_TEST_DATA);
  engine::Resources::AddRoot((temp_ / "assets").string());
  engine::SkeletonData::ClearCache();

  LoadTables();
}

void LevelTest::LoadTables() {
  DataManager& dm = DataManager::Instance();
  dm.dDataGameSub = dm.LoadData("", "GameSub", false, "");
  dm.dDataGameObj = dm.LoadData("", "GameObj", false, "");
  dm.dDataGameTop = dm.LoadData("", "GameTop", false, "");
  dm.dDataGameBarrier = dm.LoadData("", "GameBarrier", false, "");
  dm.dDataIce = dm.LoadData("", "Ice", false, "");
  dm.dDataGameTransfer = dm.LoadData("", "GameTransfer", false, "");
  dm.dDataLevel1_1 = dm.LoadData("", "Level1_1", false, "");
  dm.dDataLevel2_1 = dm.LoadData("", "Level2_1", false, "");
  dm.initKeyCache();
  dm.isLoad = false;
  // Drops what loading logged, so that tests expecting an empty log or exactly one line count
  // their own output.
  engine::Log::Clear();
}

void LevelTest::TearDown() {
  engine::World::Reset();
  engine::Resources::ResetRoots();
  engine::Resources::ClearCache();
  engine::SkeletonData::ClearCache();
  engine::Prefs::Close();
  ResetLevelStatics();
  // With an error code remove_all does not throw, so a folder that cannot be deleted does not fail
  // the test.
  std::error_code ec;
  fs::remove_all(temp_, ec);
}

DataManager& LevelTest::data() {
  return DataManager::Instance();
}

bool LevelTest::Load(int level) {
  DataManager::iSelectNowLv = level;
  // Cleared first, so a true value afterwards comes from this load.
  LevelManager::isNetLoadOver = false;
  return model().LoadLevelData(false, "");
}

void LevelTest::WriteLevel(const std::string& stem, const std::string& text) {
  // Binary mode keeps the line endings exactly as the test wrote them.
  std::ofstream out(temp_ / "assets" / "Data" / "level" / (stem + ".txt"), std::ios::binary);
  out << text;
}

std::string LevelTest::FixtureText(const std::string& resourcePath) {
  std::ifstream in(std::string(FRUVELLE_TEST_DATA) + "/" + resourcePath + ".txt", std::ios::binary);
  // The stream iterators keep whitespace and line ends; a file that cannot be opened gives an
  // empty string.
  return std::string((std::istreambuf_iterator<char>(in)), {});
}
