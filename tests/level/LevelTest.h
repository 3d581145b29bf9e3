#pragma once
// Shared set-up of the level tests: a fresh store in a temporary folder, fresh singletons and
// statics, the small tables of tests/level/data loaded, and the fixture folder as the first
// resource root (a test's own files, written with WriteLevel, come before it).

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "level/LevelManager.h"

class DataManager;

class LevelTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  DataManager& data();
  // Loads the small tables of tests/level/data into a (fresh) DataManager.
  void LoadTables();
  LevelManager& model() { return LevelManager::Instance(); }
  // Selects level N and loads it from its resource.
  bool Load(int level);
  // Writes "Data/level/<stem>.txt" into this test's own resource root.
  void WriteLevel(const std::string& stem, const std::string& text);
  // The text of a fixture file of tests/level/data ("Data/level/lv101").
  static std::string FixtureText(const std::string& resourcePath);
  const std::filesystem::path& temp() const { return temp_; }

 private:
  std::filesystem::path temp_;
};

// The shared statics of the level model, the rules' gates and the HUD back at their start.
void ResetLevelStatics();
