/*
 * Gives each editor test reset singletons and its own temporary folder, then fills the shared
 * DataManager with the tables the editor works with. SetUp resets the global state, opens the
 * store and data folder inside the temporary folder, and loads the tables last. The singletons and
 * static fields outlive a test, so TearDown resets them again before it deletes the folder.
 * PaintAt uses that same DataManager and so relies on SetUp having run.
 */
#include "EditorTest.h"

#include <stdlib.h>

#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/res/Resources.h"
#include "engine/services/Files.h"
#include "engine/store/Prefs.h"
#include "foundation/DataManager.h"
#include "foundation/FileManager.h"
#include "level/LevelManager.h"

namespace fs = std::filesystem;

void EditorTest::SetUp() {
  engine::World::Reset();
  engine::Log::SetEcho(false);
  engine::Log::Clear();
  DataManager::ResetInstanceForTests();
  LevelManager::ResetInstanceForTests();
  FileManager::ResetInstanceForTests();
  DataManager::iSelectNowLv = 1;
  DataManager::editorPlayFile.clear();
  DataManager::editorPlayLevel = 0;
  LevelManager::isNetLoadOver = false;
  // mkdtemp replaces the six X in place, so the string must be writable and holds the real folder
  // name afterwards.
  std::string tmpl = (fs::temp_directory_path() / "fruvelle-editor-XXXXXX").string();
  ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
  temp_ = tmpl;
  fs::create_directories(temp_ / "store");
  fs::create_directories(temp_ / "data");
  engine::Prefs::Open((temp_ / "store").string());
  engine::Files::SetDataDir((temp_ / "data").string());
  DataManager& dm = DataManager::Instance();
  dm.dDataGameSub = dm.LoadData("", "GameSub", false, "");
  dm.dDataGameObj = dm.LoadData("", "GameObj", false, "");
  dm.dDataGameTop = dm.LoadData("", "GameTop", false, "");
  dm.dDataGameBarrier = dm.LoadData("", "GameBarrier", false, "");
  dm.dDataIce = dm.LoadData("", "Ice", false, "");
  dm.dDataGameTransfer = dm.LoadData("", "GameTransfer", false, "");
  dm.dDataSkill = dm.LoadData("", "skill", false, "");
  dm.dDataLevel1_1 = dm.LoadData("", "Level1_1", false, "");
  dm.dDataLevel2_1 = dm.LoadData("", "Level2_1", false, "");
  dm.initKeyCache();
  // Drops whatever the table loading logged, so a test sees only its own messages.
  engine::Log::Clear();
}

void EditorTest::TearDown() {
  engine::World::Reset();
  engine::Files::SetDataDir("");
  engine::Prefs::Close();
  DataManager::editorPlayFile.clear();
  DataManager::editorPlayLevel = 0;
  DataManager::ResetInstanceForTests();
  LevelManager::ResetInstanceForTests();
  FileManager::ResetInstanceForTests();
  // With an error code, a failed removal does not throw out of the clean-up.
  std::error_code ec;
  fs::remove_all(temp_, ec);
}

DataManager& EditorTest::data() {
  return DataManager::Instance();
}

// A failed ASSERT leaves only this helper; the calling test carries on.
void EditorTest::PaintAt(EditorLevel& lv, EditorObjType type, const std::string& key, int row,
                         int col, int index, int side) {
  EditorBrush brush{type, key, index, side};
  ASSERT_TRUE(lv.Paint(brush, row, col, data())) << key << " at " << row << "," << col;
}

EditorLevel EditorTest::SmallLevel(int rows, int cols, const std::string& name) {
  EditorLevel lv;
  lv.CreateMap(rows, cols);
  lv.level = name;
  lv.move = "25";
  lv.levelType = 1;  // biscuit
  lv.goals.binggan = "12";
  lv.goals.spawn = {{true, "A", "10", "1"}, {true, "B", "10", "1"}};
  return lv;
}

// Binary mode keeps the bytes as they are for exact comparisons. A file that cannot be opened
// reads as an empty string.
std::string EditorTest::ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

std::string EditorTest::Golden(const std::string& name) {
  return ReadFile(fs::path(FRUVELLE_TEST_DATA) / "golden" / name);
}
