#pragma once
// Shared set-up of the level editor's tests: a fresh store and data folder in a temporary
// folder, fresh singletons, the game's own tables loaded from its assets, and helpers that
// build small levels.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "editor/EditorLevel.h"

class DataManager;

class EditorTest : public ::testing::Test {
 public:
  static DataManager& data();
  // Paints with a brush of `type` and `key` (index and rope side as given).
  static void PaintAt(EditorLevel& lv, EditorObjType type, const std::string& key, int row, int col,
                      int index = 0, int side = 0);
  // A level with an R x C grid, a biscuit goal, two spawn colours and 25 moves.
  static EditorLevel SmallLevel(int rows, int cols, const std::string& name = "7");
  static std::string ReadFile(const std::filesystem::path& path);
  static std::string Golden(const std::string& name);
  const std::filesystem::path& temp() const { return temp_; }

 protected:
  void SetUp() override;
  void TearDown() override;

 private:
  std::filesystem::path temp_;
};
