/*
 * Gives each foundation test a private store in a temporary folder and returns the process-wide
 * singletons and statics to known values before and after it. Tests that need tables write them
 * with WriteTableSet and then register the folder as an asset root. A fixture that overrides SetUp
 * or TearDown has to call the ones here, or state leaks between tests.
 */
#include "FoundationTest.h"

#include <stdlib.h>

#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/res/Resources.h"
#include "engine/services/NativeBridge.h"
#include "engine/services/System.h"
#include "engine/store/Prefs.h"
#include "foundation/DataManager.h"
#include "foundation/UserManager.h"
#include "level/LevelManager.h"
#include "foundation/GameControllerStart.h"
#include "foundation/InitGame.h"
#include "foundation/SceneManager.h"

namespace fs = std::filesystem;

// Table names come from DataManager, so a key in `tables` that is not among them is ignored.
// "<missing>" only skips the write: a file left under `root` by an earlier call stays there.
void WriteTableSet(const fs::path& root, const std::map<std::string, std::string>& tables,
                   const std::string* config) {
  fs::create_directories(root / "Data");
  for (const std::string& name : DataManager::TableNames()) {
    auto it = tables.find(name);
    if (it != tables.end() && it->second == "<missing>") continue;
    std::ofstream out(root / "Data" / (name + ".txt"), std::ios::binary);
    if (it != tables.end())
      out << it->second;
    else
      out << "The " << name << " table of the test.\nkey,";
  }
  std::ofstream out(root / "Data" / "Config.json", std::ios::binary);
  if (config)
    out << *config;
  else
    out << R"({"MoveToConfig": {"fdelay1": 0.1, "fdelay2": 0.2, "fspeed1": 1.5, "fspeed2": "2.5"}})";
}

std::string Fixture(const std::string& name) {
  return std::string(FRUVELLE_TEST_DATA) + "/" + name;
}

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string ReadFileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A static that tests change has to be added here, or be reset by the fixture that uses it.
void ResetFoundationState() {
  DataManager::ResetInstanceForTests();
  SceneManager::ResetInstanceForTests();
  UserManager::ResetInstanceForTests();
  LevelManager::ResetInstanceForTests();
  DataManager::Language.clear();
  DataManager::LanguageTp = LanguageType::English;
  DataManager::MyTMP_FontAsset.reset();
  DataManager::RunSystem = 0;
  DataManager::isLocalPackage = true;
  DataManager::iSelectNowLv = 1;
  GameControllerStart::startupError.clear();
  InitGame::isChina = false;
  InitGame::sNetChinaTime.clear();
}

void FoundationTest::SetUp() {
  engine::World::Reset();
  engine::NativeBridge::Reset();
  engine::System::Reset();
  engine::Log::SetEcho(false);
  engine::Log::Clear();
  ResetFoundationState();
  // mkdtemp replaces the trailing X characters in place, so it needs a writable string, which then
  // holds the real path.
  std::string tmpl = (fs::temp_directory_path() / "fruvelle-foundation-XXXXXX").string();
  ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
  temp_ = tmpl;
  fs::create_directories(temp_ / "store");
  engine::Prefs::Open((temp_ / "store").string());
}

void FoundationTest::TearDown() {
  engine::World::Reset();
  engine::Resources::ResetRoots();
  engine::Resources::ClearCache();
  engine::Prefs::Close();
  ResetFoundationState();
  // With an error code remove_all does not throw, so a failed clean-up does not fail the test.
  std::error_code ec;
  fs::remove_all(temp_, ec);
}

void FoundationTest::UseAssetRoot(const fs::path& root) {
  engine::Resources::AddRoot(root.string());
}

void FoundationTest::UseOnlyAssetRoot(const fs::path& root) {
  engine::Resources::SetRoots({root.string()});
}
